// A set-up of the simulated scanning table through the wizard: calibration,
// the three corners taught with the instrument's button, the switch to
// scanning, and the canvas scanning the chart on exactly those corners.
#include "WizardFixture.h"

#include "KvMeasurementColorRef.h"
#include "KvMeasurementRef.h"
#include "KvMeasurementSetRef.h"
#include "Localize.h"
#include "NavigationBar.h"
#include "TarvoCoordinate.h"
#include "kvPushButton.h"

using namespace wizardtest;
using namespace canvastest;

namespace {

class TarvoTeachTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    printed = makeChart(8, 2, 3, 4, 0);
    printPages(printed);
    KvSimulatorSetTablePage(0);
    ASSERT_NE(attachTable(), nullptr);
    listener.watchCommands(QStringLiteral("Qe Tarvo"));
  }
  // Shown and started by the host, the table's start mode confirmed, then
  // calibrated: the first corner is due.
  void calibrate() {
    auto& w = openWizard();
    w.Started();
    settle();
    ASSERT_TRUE(w.calibrateButton()->isEnabled());
    click(w.calibrateButton());
    ASSERT_EQ(w.page(), 1);
    ASSERT_TRUE(NavigationBar::locked);
    settle();
    ASSERT_EQ(w.page(), 2);
  }
  // The patch the user aims at on each corner page.
  std::pair<int64_t, int64_t> cornerPatch(int corner) const {
    const std::pair<int64_t, int64_t> patches[3] = {{0, 0}, {printed.rows - 1, 0}, {printed.rows - 1, printed.columns - 1}};
    return patches[corner];
  }
  static std::shared_ptr<TarvoCoordinate> corner(int k) {
    const std::shared_ptr<TarvoCoordinate> all[3] = {TarvoCoordinate::TopLeftPosition, TarvoCoordinate::BottomLeftPosition,
                                                     TarvoCoordinate::BottomRightPosition};
    return all[k];
  }
  // A "Measure" answer of the table carrying the colours given as
  // (colour space, x, y).
  static std::shared_ptr<KvDeviceCommandResponseRef> measureAnswer(
      const std::vector<std::array<const char*, 3>>& colours, int64_t code = 0) {
    auto measurement = std::make_shared<KvMeasurementRef>();
    for (const auto& c : colours) {
      auto colour = std::make_shared<KvMeasurementColorRef>();
      colour->setColorSpace(KvStringRef::fromText(QString::fromLatin1(c[0])));
      colour->setAttribute(KvStringRef::fromText(QStringLiteral("x")), KvStringRef::fromText(QString::fromLatin1(c[1])));
      colour->setAttribute(KvStringRef::fromText(QStringLiteral("y")), KvStringRef::fromText(QString::fromLatin1(c[2])));
      measurement->addColor(colour);
    }
    auto set = std::make_shared<KvMeasurementSetRef>();
    set->addMeasurement(measurement);
    auto response = std::make_shared<KvDeviceCommandResponseRef>(std::make_shared<KvDeviceCommandRef>(QStringLiteral("Measure")));
    response->setMeasurementSet(set);
    response->setCode(code);
    return response;
  }
  PrintedChart printed;
  instest::Listener listener;
};

TEST_F(TarvoTeachTest, ATaughtTableScansTheChartOnExactlyTheCornersItReported) {
  calibrate();
  std::pair<QString, QString> reported[3];
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const auto patch = cornerPatch(k);
    reported[k] = pressAtPatch(patch.first, patch.second);
    EXPECT_EQ(wizard->page(), 3 + k);
    ASSERT_NE(corner(k), nullptr);
    EXPECT_EQ(corner(k)->getX(), reported[k].first);
    EXPECT_EQ(corner(k)->getY(), reported[k].second);
    EXPECT_EQ(beeps, k + 1);
  }
  EXPECT_TRUE(shownMessages.isEmpty());
  click(wizard->measureButton());
  settle();
  ASSERT_EQ(ready, 1);
  EXPECT_EQ(wizard->page(), 0);

  // The host shows its viewer and has the canvas scan: the wizard no longer
  // counts as active, and the scan's answers leave it alone.
  hostActive = false;
  openCanvas();
  show(printed);
  listener.clear();
  canvas->measureQeTarvoChart();
  settle();
  EXPECT_TRUE(messages.empty());
  const auto measures = listener.sent(QStringLiteral("Measure"));
  ASSERT_EQ(measures.size(), size_t(printed.rows));
  EXPECT_EQ(measuredOnPage(0), printed.rows * printed.columns);
  EXPECT_LT(worstOnPage(printed, 0, 0), 0.5);
  EXPECT_FALSE(NavigationBar::locked);
  EXPECT_EQ(wizard->page(), 0);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(corner(k)->getX(), reported[k].first);
}

// What the table is sent with each scan command: its corner arguments.
class CornerWatcher : public KvDeviceCommandObserver {
 public:
  void commandReceived(const std::shared_ptr<KvDeviceCommandRef>& command) override {
    if (command->command()->toText() != QLatin1String("Measure"))
      return;
    QStringList values;
    for (const char* key : {"TopLeftX", "TopLeftY", "BotLeftX", "BotLeftY", "BotRightX", "BotRightY"})
      values << command->argument(QString::fromLatin1(key))->toText();
    scans.push_back(values);
  }
  std::vector<QStringList> scans;
};

TEST_F(TarvoTeachTest, TheCornersGoToTheTableAsTheTableWroteThem) {
  calibrate();
  QStringList taught;
  for (int k = 0; k < 3; ++k) {
    const auto patch = cornerPatch(k);
    const auto position = pressAtPatch(patch.first, patch.second);
    taught << position.first << position.second;
  }
  ASSERT_EQ(wizard->page(), 5);
  click(wizard->measureButton());
  settle();
  hostActive = false;
  CornerWatcher watcher;
  centre()->registerCommandObserver(&watcher, QStringLiteral("Qe Tarvo"), true);
  openCanvas();
  show(printed);
  canvas->measureQeTarvoChart();
  settle();
  ASSERT_EQ(watcher.scans.size(), size_t(printed.rows));
  for (const auto& scan : watcher.scans)
    EXPECT_EQ(scan, taught);
  EXPECT_EQ(taught[0], QStringLiteral("25.00"));  // the table's own writing, two decimals
}

// A reading that brings no position leaves the corner page: nothing is stored,
// the user is told and presses again.
TEST_F(TarvoTeachTest, ACornerWhoseReadingFailedIsReadAgainOnTheSamePage) {
  calibrate();
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    KvSimulatorScriptNextReading("Qe Tarvo", KV_SIM_READ_FAIL, 14);
    const auto patch = cornerPatch(k);
    shownMessages.clear();
    const int beepsBefore = beeps;
    pressAtPatch(patch.first, patch.second);
    EXPECT_EQ(wizard->page(), 2 + k);
    EXPECT_EQ(corner(k), nullptr);
    EXPECT_EQ(shownMessages, QStringList{Localize::klErrorMeasuring()});
    EXPECT_EQ(beeps, beepsBefore);
    const auto position = pressAtPatch(patch.first, patch.second);
    EXPECT_EQ(wizard->page(), 3 + k);
    ASSERT_NE(corner(k), nullptr);
    EXPECT_EQ(corner(k)->getX(), position.first);
  }
}

TEST_F(TarvoTeachTest, AnAnswerWithoutASpectralPositionLeavesTheCornerUntaught) {
  calibrate();
  const std::vector<std::vector<std::array<const char*, 3>>> unusable = {
      {},                                  // a reading of nothing
      {{"Lab", "25.00", "30.00"}},        // no spectral colour
      {{"Spectral", "  ", "30.00"}},       // a blank position
      {{"Spectral", "25.00", ""}}};
  for (const auto& colours : unusable) {
    shownMessages.clear();
    wizard->commandResponseReceived(measureAnswer(colours));
    EXPECT_EQ(wizard->page(), 2);
    EXPECT_EQ(TarvoCoordinate::TopLeftPosition, nullptr);
    EXPECT_EQ(shownMessages.size(), 1);
  }
  wizard->commandResponseReceived(measureAnswer({{"Spectral", "25.00", "30.00"}}, 14));
  EXPECT_EQ(wizard->page(), 2);
  EXPECT_EQ(TarvoCoordinate::TopLeftPosition, nullptr);
}

TEST_F(TarvoTeachTest, ThePositionIsTheFirstSpectralColoursTrimmed) {
  calibrate();
  wizard->commandResponseReceived(
      measureAnswer({{"Lab", "1", "2"}, {"Spectral", " 31.50 ", "\t42.25  "}, {"Spectral", "99", "99"}}));
  EXPECT_EQ(wizard->page(), 3);
  ASSERT_NE(TarvoCoordinate::TopLeftPosition, nullptr);
  EXPECT_EQ(TarvoCoordinate::TopLeftPosition->getX(), QStringLiteral("31.50"));
  EXPECT_EQ(TarvoCoordinate::TopLeftPosition->getY(), QStringLiteral("42.25"));
}

TEST_F(TarvoTeachTest, GoingBackReplacesOnlyTheCornerTaughtAgain) {
  calibrate();
  pressAtPatch(0, 0);
  const auto bottomLeft = pressAtPatch(printed.rows - 1, 0);
  ASSERT_EQ(wizard->page(), 4);
  click(wizard->goBackButton(4));
  click(wizard->goBackButton(3));
  ASSERT_EQ(wizard->page(), 2);
  const auto topLeft = pressAtPatch(0, 1);
  EXPECT_EQ(wizard->page(), 3);
  EXPECT_EQ(TarvoCoordinate::TopLeftPosition->getX(), topLeft.first);
  EXPECT_EQ(TarvoCoordinate::BottomLeftPosition->getY(), bottomLeft.second);
}

TEST_F(TarvoTeachTest, AFailedCalibrationReturnsToThePlacePageWithItsMessage) {
  KvSimulatorScriptCommandFailure("Qe Tarvo", "Calibrate", 14);
  auto& w = openWizard();
  int pageWhenTold = -1;
  MeasuringAlerts::showMessage = [&](const QString& text) {
    pageWhenTold = w.page();
    shownMessages << text;
  };
  w.Started();
  settle();
  click(w.calibrateButton());
  settle();
  EXPECT_EQ(w.page(), 0);
  EXPECT_EQ(pageWhenTold, 0);
  EXPECT_EQ(shownMessages, QStringList{Localize::klERRORCalibratingQeTarvo()});
  EXPECT_TRUE(w.calibrateButton()->isEnabled());
  EXPECT_TRUE(NavigationBar::locked);  // until Cancel or the end of a scan
  click(w.calibrateButton());  // and again, now without a failure
  settle();
  EXPECT_EQ(w.page(), 2);
}

TEST_F(TarvoTeachTest, ReadingsOutsideTheCornerPagesOrWhileInactiveChangeNothing) {
  calibrate();
  for (int k = 0; k < 3; ++k) {
    const auto patch = cornerPatch(k);
    pressAtPatch(patch.first, patch.second);
  }
  ASSERT_EQ(wizard->page(), 5);
  const auto bottomRight = TarvoCoordinate::BottomRightPosition;
  pressAtPatch(1, 1);  // page 5
  EXPECT_EQ(wizard->page(), 5);
  EXPECT_EQ(TarvoCoordinate::BottomRightPosition, bottomRight);
  click(wizard->startOverButton());
  settle();
  pressAtPatch(1, 1);  // page 0
  EXPECT_EQ(wizard->page(), 0);
  EXPECT_EQ(TarvoCoordinate::BottomRightPosition, bottomRight);
  wizard->steps()->setValue(2);
  hostActive = false;
  pressAtPatch(1, 1);
  EXPECT_EQ(wizard->page(), 2);
  EXPECT_EQ(TarvoCoordinate::BottomRightPosition, bottomRight);
  wizard->isActive = nullptr;  // no host answer counts as inactive
  hostActive = true;
  pressAtPatch(1, 1);
  EXPECT_EQ(wizard->page(), 2);
}

} // namespace
