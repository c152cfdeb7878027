// The first film chart measured through the main frame in the handheld film
// workflow: the 100-patch chart printed onto the virtual press and made
// translucent film, the light box under it measured on its page, then on the
// film chart page the substrate's back and the chart row by row through the
// box. Every patch passes the box's light as the film's dyes do; the
// measurement file goes out and comes back through the frame's routing.
#include "transmissive/tests/FilmMeasurementRunSupport.h"
#include "ExportedFunctions.h"
#include "settings/Utilities.h"

namespace filmmeasurerun {

class FilmMeasurementBySpace : public FilmMeasurementOnTheFrame, public ::testing::WithParamInterface<int> {};

}  // namespace filmmeasurerun

using namespace filmmeasurerun;

TEST_P(FilmMeasurementBySpace, TheBackSpotAndEveryRowPassTheBoxAsTheFilmDoes) {
  const int colorSpace = GetParam();
  printFirstChart(colorSpace, 1);
  if (HasFatalFailure()) return;
  measureLightBox();
  if (HasFatalFailure()) return;
  // The user lays the printed film on the box.
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetFilm), 1));

  TransmissiveMeasurementView* page = enterChartMeasurement();
  ASSERT_NE(page, nullptr);
  const lightboxrun::PageSteps steps(page, QStringLiteral("film-measure-%1").arg(colorSpace));
  steps.look("entered");
  ASSERT_TRUE(steps.reaches("backSpotMeasurePage")) << steps.current().toStdString();
  EXPECT_EQ(steps.child<QRadioButton>("spotModeTransmissive")->text(), QStringLiteral("Spot (Reflective)"));
  steps.child<QPushButton>("measureBackSideBtn")->click();
  instrtest::runSimulatorFor(3000);
  ASSERT_TRUE(steps.reaches("scanLightSourcePage")) << steps.current().toStdString();
  steps.look("set-up-chart");
  TestChartInfo& chart = *first->testChartInfo();
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getReflectiveBackspotPatches()));
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("BackspotMeasurementSpot.csv")));
  steps.child<QPushButton>("continueScanLightSourceBtn")->click();
  ASSERT_TRUE(steps.reaches("measurementPage")) << steps.current().toStdString();
  EXPECT_EQ(page->scene()->selectedRow(), 1);

  scanRows(page, steps);
  if (HasFatalFailure()) return;
  steps.look("completed");
  EXPECT_EQ(steps.message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  ASSERT_TRUE(chart.hasMeasuredColors(chart.getCorePatches()));
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("FirstChartMeasurements.csv")));
  expectFilmThroughTheBox(colorSpace, 1);
  if (HasFatalFailure()) return;

  // Out as ".tm1xf" and back into a cleared record through the frame.
  const QString saved = folder + "/First Film.tm1xf";
  answers.push_back(saved);
  steps.child<QPushButton>("exportMeasureDataBtn")->click();
  ASSERT_TRUE(QFileInfo::exists(saved)) << (boxes.empty() ? "" : boxes.back().toStdString());
  EXPECT_TRUE(dialogs.last().endsWith(QLatin1String("TransmissiveMeasurements1.tm1xf|Transmissive Measurement Files (*.tm1xf)")))
      << dialogs.last().toStdString();
  const QList<KvCT::Patch> measured = chart.getCorePatches();
  chart.clearMeasurements({KvCT::kPatchKindCore, KvCT::kPatchKindReflectiveBackspot});
  ASSERT_FALSE(chart.hasAnyMeasuredColor(chart.getCorePatches()));
  page->clearWhiteReference();
  frame->onTransmissiveDragnDropped(saved, Step::TransmissiveMeasurement1);
  pump();
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  ASSERT_TRUE(chart.hasMeasuredColors(chart.getCorePatches()));
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getReflectiveBackspotPatches()));
  ASSERT_EQ(chart.getCorePatches().size(), measured.size());
  for (int i = 0; i < measured.size(); ++i)
    EXPECT_EQ(lightboxrun::spectrumOf(chart.getCorePatches()[i]), lightboxrun::spectrumOf(measured[i])) << i;
  EXPECT_NE(page->whiteReference(), nullptr);
  EXPECT_TRUE(QFile::exists(logs + QStringLiteral("Trans_Chart1_import.csv")));
  steps.look("reloaded");
}

INSTANTIATE_TEST_SUITE_P(RgbAndCmyk, FilmMeasurementBySpace, ::testing::Values(0, 1));

TEST_F(FilmMeasurementOnTheFrame, ClearFilmSkipsTheBackSpot) {
  TransmissiveMeasurementView* page = chartStepOverFilm(0, 0);
  ASSERT_NE(page, nullptr);
  const lightboxrun::PageSteps steps(page, QStringLiteral("film-measure-clear"));
  ASSERT_TRUE(steps.reaches("scanLightSourcePage")) << steps.current().toStdString();
  steps.look("set-up-chart");
  EXPECT_FALSE(steps.child<TransmissiveMeasurementsStatusWidget>("reflectiveBackSpotMeasureStatus")->isVisible());
  steps.child<QPushButton>("continueScanLightSourceBtn")->click();
  ASSERT_TRUE(steps.reaches("measurementPage")) << steps.current().toStdString();
  scanRows(page, steps);
  if (HasFatalFailure()) return;
  EXPECT_EQ(steps.message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  TestChartInfo& chart = *first->testChartInfo();
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getReflectiveBackspotPatches()));
  expectFilmThroughTheBox(1, 0);
}

namespace {

// The patches of page 1's row (from 0) that hold a reading.
int measuredOnRow(TestChartInfo& chart, int row) {
  int measured = 0;
  for (const KvCT::Patch& patch : chart.getCorePatches())
    if (patch.location().page() == 1 && patch.location().row() == row && chart.hasMeasuredColors({patch}))
      ++measured;
  return measured;
}

}  // namespace

// The user clicks another row while the hand draws the handheld along the
// row the page asked for: that scan's reading lands on its own row, and the
// page then asks for the row clicked, which the next scan fills.
TEST_F(FilmMeasurementOnTheFrame, ARowClickedWhileAScanIsUnderWayLeavesItsReadingOnItsOwnRow) {
  TransmissiveMeasurementView* page = chartStepOverFilm(0, 0);
  ASSERT_NE(page, nullptr);
  const lightboxrun::PageSteps steps(page, QStringLiteral("film-measure-click-mid-scan"));
  ASSERT_TRUE(steps.reaches("scanLightSourcePage")) << steps.current().toStdString();
  steps.child<QPushButton>("continueScanLightSourceBtn")->click();
  ASSERT_TRUE(steps.reaches("measurementPage")) << steps.current().toStdString();
  TestChartInfo& chart = *first->testChartInfo();
  const int columns = chart.getNumberPatchColumns();
  ASSERT_GT(chart.getNumberOfRowsOnPage(1), 5);

  // The handheld's user scans the row (from 0) of the chart's first page,
  // which lies on the press's second page after the template; the clock
  // runs until the row holds its readings.
  const auto scan = [&](int row) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition), 1, row, 0);
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
    for (int t = 0; t < 6000 && measuredOnRow(chart, row) == 0; t += 100) {
      instrtest::kvCall(VDT_FN(KvSimulatorRunFor), 100);
      QCoreApplication::processEvents();
    }
    pump();
  };
  scan(0);
  ASSERT_EQ(measuredOnRow(chart, 0), columns) << steps.message().toStdString();
  ASSERT_EQ(page->scene()->selectedRow(), 2);

  // Row 5 is clicked once the page has heard that the scan of row 2 began.
  bool clicked = false;
  const QMetaObject::Connection onBegin =
      QObject::connect(page, &TransmissiveMeasurementView::sgMeasurementInProgress, page, [&](bool inProgress) {
        if (!inProgress || clicked) return;
        clicked = true;
        lightboxrun::clickChartRow(steps, 5);
      });
  scan(1);
  QObject::disconnect(onBegin);
  ASSERT_TRUE(clicked);
  steps.look("clicked-mid-scan");
  EXPECT_EQ(measuredOnRow(chart, 1), columns);
  EXPECT_EQ(measuredOnRow(chart, 4), 0);
  EXPECT_EQ(page->scene()->selectedRow(), 5);
  EXPECT_TRUE(steps.message().startsWith(QLatin1String("Measuring row 5 of "))) << steps.message().toStdString();

  scan(4);
  EXPECT_EQ(measuredOnRow(chart, 4), columns);
  EXPECT_EQ(page->scene()->selectedRow(), 6);
  expectFilmThroughTheBox(1, 0, 1, {0, 1, 4});
}

// The user scans the first row while the set-up page is still shown, then the
// second as Continue is clicked: the second scan's answers are heard while
// the page draws the chart and moves its cursor. They belong to the row the
// page asks for, the second; the first row and the white read on it stay.
TEST_F(FilmMeasurementOnTheFrame, AScanHeardAsContinueDrawsTheChartLandsOnTheRowAskedFor) {
  TransmissiveMeasurementView* page = chartStepOverFilm(1, 1);
  ASSERT_NE(page, nullptr);
  const lightboxrun::PageSteps steps(page, QStringLiteral("film-measure-scan-at-continue"));
  ASSERT_TRUE(steps.reaches("backSpotMeasurePage")) << steps.current().toStdString();
  steps.child<QPushButton>("measureBackSideBtn")->click();
  instrtest::runSimulatorFor(3000);
  ASSERT_TRUE(steps.reaches("scanLightSourcePage")) << steps.current().toStdString();
  TestChartInfo& chart = *first->testChartInfo();
  const int columns = chart.getNumberPatchColumns();

  // Row 1 (from 0, on the press's second page after the template) before
  // the click, once the instrument is set up for the film's rows.
  KorvelDevice::ZaDav3DeviceController* controller = TransmissiveMeasurementView::currentDeviceController();
  ASSERT_NE(controller, nullptr);
  for (int t = 0; t < 10000 && !(page->scene()->hasSelection() &&
                                 TransmissiveMeasurementView::recognisesFilmRows(controller)); t += 100) {
    instrtest::kvCall(VDT_FN(KvSimulatorRunFor), 100);
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(TransmissiveMeasurementView::recognisesFilmRows(controller));
  ASSERT_EQ(page->scene()->selectedRow(), 1);
  instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition), 1, 0, 0);
  instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
  for (int t = 0; t < 6000 && measuredOnRow(chart, 0) == 0; t += 100) {
    instrtest::kvCall(VDT_FN(KvSimulatorRunFor), 100);
    QCoreApplication::processEvents();
  }
  pump();
  ASSERT_EQ(measuredOnRow(chart, 0), columns) << steps.message().toStdString();
  ASSERT_NE(page->whiteReference(), nullptr);
  const std::vector<double> white = page->whiteReference()->coordinates();

  // Row 2 is scanned, and its answers heard, at the first moment of the
  // click that shows a row as selected; without such a moment, after it.
  const auto scanRowTwo = [] {
    instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition), 1, 1, 0);
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
    for (int turn = 0; turn < 20; ++turn)
      Utilities::pumpDeviceEvents();
  };
  bool heardInTheClick = false;
  const QMetaObject::Connection onSelected =
      QObject::connect(page->scene(), &PatchGridScene::sgColorSelected, page, [&](int, int) {
        if (heardInTheClick) return;
        heardInTheClick = true;
        scanRowTwo();
      });
  steps.child<QPushButton>("continueScanLightSourceBtn")->click();
  QObject::disconnect(onSelected);
  if (!heardInTheClick)
    scanRowTwo();
  pump();
  ASSERT_TRUE(steps.reaches("measurementPage")) << steps.current().toStdString();
  steps.look("scanned-at-continue");
  EXPECT_EQ(measuredOnRow(chart, 1), columns) << steps.message().toStdString();
  ASSERT_NE(page->whiteReference(), nullptr);
  EXPECT_EQ(page->whiteReference()->coordinates(), white);
  EXPECT_EQ(page->scene()->selectedRow(), 3);
  EXPECT_TRUE(steps.message().startsWith(QLatin1String("Measuring row 3 of "))) << steps.message().toStdString();
  expectFilmThroughTheBox(1, 1, 1, {0, 1});
}

namespace {

// Presses the handheld's button the moment its controller comes to a step:
// before the page's instructions for that step have reached the instrument.
class ButtonAtStep : public KorvelDevice::ZaDavDeviceControllerListener {
 public:
  explicit ButtonAtStep(std::function<bool(KorvelDevice::DeviceControllerStep)> when) : when_(std::move(when)) {}
  bool pressed = false;
  void deviceControllerStepChanged(KorvelDevice::DeviceController*, KorvelDevice::DeviceControllerStep step) override {
    if (pressed || !when_(step)) return;
    pressed = true;
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
  }
  void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController*, bool) override {}
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController*,
                                             const std::vector<KorvelDevice::Measurement>&) override {}
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController*) override {}
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController*, bool, int) override {}
  void deviceControllerModeChanged(KorvelDevice::DeviceController*, const std::string&) override {}
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerError(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController*,
                                         const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(KorvelDevice::DeviceController*) override {}

 private:
  std::function<bool(KorvelDevice::DeviceControllerStep)> when_;
};

}  // namespace

// The user presses the handheld's button as the page turns from the film's
// back to its chart, the instrument already scanning but not yet set up for
// the film's rows (it still recognises the light box template's): that scan
// is no row of the chart and no white of it. The chart then read row by row
// lands on its own rows, each relative to the chart's white patch.
TEST_F(FilmMeasurementOnTheFrame, AScanBeforeThePageSetUpTheFilmRowsIsNoRowOfTheChart) {
  TransmissiveMeasurementView* page = chartStepOverFilm(1, 1);
  ASSERT_NE(page, nullptr);
  const lightboxrun::PageSteps steps(page, QStringLiteral("film-measure-scan-before-set-up"));
  ASSERT_TRUE(steps.reaches("backSpotMeasurePage")) << steps.current().toStdString();
  KorvelDevice::ZaDav3DeviceController* controller = TransmissiveMeasurementView::currentDeviceController();
  ASSERT_NE(controller, nullptr);
  ButtonAtStep early([page](KorvelDevice::DeviceControllerStep step) {
    return step == 4 && page->chartPhase() == TransmissiveMeasurementView::FirstChart;
  });
  controller->addListener(&early);
  steps.child<QPushButton>("measureBackSideBtn")->click();
  instrtest::runSimulatorFor(3000);
  pump();
  controller->removeListener(&early);
  ASSERT_TRUE(early.pressed);
  TestChartInfo& chart = *first->testChartInfo();
  EXPECT_TRUE(chart.hasMeasuredColors(chart.getReflectiveBackspotPatches()));
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getCorePatches()));
  EXPECT_EQ(page->whiteReference(), nullptr);
  ASSERT_TRUE(steps.reaches("scanLightSourcePage")) << steps.current().toStdString();

  steps.child<QPushButton>("continueScanLightSourceBtn")->click();
  ASSERT_TRUE(steps.reaches("measurementPage")) << steps.current().toStdString();
  EXPECT_EQ(page->scene()->selectedRow(), 1);
  scanRows(page, steps);
  if (HasFatalFailure()) return;
  EXPECT_EQ(steps.message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  expectFilmThroughTheBox(1, 1);
}
