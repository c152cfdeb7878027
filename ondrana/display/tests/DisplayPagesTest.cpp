// The ambient, flare, contrast clip, brightness, contrast and white point
// pages on the virtual "DDC Panel" (native 7100 K, 180 cd/m2), read by the
// simulated colorimeter on the screen's centre through the pages' own
// controller callbacks, with the page timings shrunk.
#include "display/tests/VirtualPanelSupport.h"
#include "ExportedFunctions.h"
#include "display/DisplayAmbientPageModel.h"
#include "display/DisplayAmbientPageView.h"
#include "display/DisplayContrastClipTestModel.h"
#include "display/DisplayContrastClipTestView.h"
#include "display/DisplayFlarePageModel.h"
#include "display/DisplayFlarePageView.h"
#include "display/DisplayMeasurePreCalBrightnessModel.h"
#include "display/DisplayMeasurePreCalBrightnessView.h"
#include "display/DisplayMeasurePreCalContrastModel.h"
#include "display/DisplayMeasurePreCalContrastView.h"
#include "app/DisplayModelFactory.h"
#include "display/DisplayWhitePointModel.h"
#include "display/DisplayWhitePointView.h"
#include "display/QeD3DisplayPageViews.h"
#include "display/ZaDavDisplayPageViews.h"

#include "displayprofile/tests/DisplayLogLines.h"
#include "display/tests/PreCalTestSupport.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayTimings.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "core/MeasuredColorValue.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "core/tests/PatchMakers.h"
#include "display/QualityIndicator.h"
#include "VirtualMonitor.h"
#include "workflow/WorkflowModel.h"
#include "instruments/ZaDavDeviceController.h"
#include "TestPictures.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using KorvelDevice::DeviceController;

namespace {

// The colorimeter's ambient page, counting the readings that reach it.
class ColorimeterAmbientPage : public QeD3DisplayAmbientPageView {
 public:
  using QeD3DisplayAmbientPageView::QeD3DisplayAmbientPageView;
  // Counts before passing the reading on, so readings the page then throws away are counted too.
  // Tests wait on this number where the page itself shows nothing.
  void deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override {
    ++readings;
    QeD3DisplayAmbientPageView::deviceControllerDidReceiveMeasurement(controller, measurements);
  }
  // Calls the handler and not the button, so it takes effect even while the button is disabled.
  void clickNext() { onNextPageClicked(); }
  void clickPrevious() { onPreviousPageClicked(); }
  int readings = 0;
};

// Gives the loop pages' Next and Previous to the test.
template <class Page>
class Clickable : public Page {
 public:
  using Page::Page;
  // The this-> is required: Page depends on the template parameter, so the compiler does not look
  // into it for a bare name.
  void clickNext() { this->onNextPageClicked(); }
  void clickPrevious() { this->onPreviousPageClicked(); }
};

// Sets up a virtual panel, a simulated colorimeter on the middle of the screen and a factory over
// fresh records for each test. Pages made through makePage() are owned here and listen to a device
// controller, so readings reach them by the same callbacks as in the program. Nothing moves by
// itself: a test has to pump the event loop and the simulator to get a reading.
class ScreenPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // setCurrent() hands back the timings it replaces. They are kept for TearDown, because the
    // setting is not part of the fixture and would otherwise carry over to later tests.
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0});
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    paneltest::usePanel();
    // An ASSERT that fails inside a helper leaves only that helper. This line turns such a failure
    // into the end of SetUp, after which the test body is not run.
    ASSERT_FALSE(::testing::Test::HasFailure());
    // The 250 is the room light: the ambient test expects it back in ambientLux, and the flare
    // test expects its reflection on top of the panel's black.
    instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 250.0);
    screen = QGuiApplication::screens().front()->geometry();
    instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), screen.center().x(),
                      screen.center().y());
    // The pages take the screen of the program's main window.
    mainWindow.menuBar()->addMenu(QStringLiteral("File"));
    // winId() makes Qt create the native window, so the main window belongs to a screen without
    // ever being shown.
    mainWindow.winId();
    instrtest::attach("Qe Display 3");
    // Attaching is only finished once the simulator has gone idle. The controller is looked up
    // after that, and the second run below lets what proceed() started come to its end.
    instrtest::runUntilIdle();
    controller = DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
    // Without a controller the test ends here. TearDown still runs, with both of its lists empty.
    ASSERT_NE(controller, nullptr);
    controller->proceed();
    instrtest::runUntilIdle();

    options.whitePointKind = DisplayProfileOptionsInfo::Illuminant;
    options.illuminantIndex = 2;  // D65
    options.pageFlagB = true;
    options.adjustBrightness = options.adjustContrast = options.adjustRGBGains = true;
  }
  void TearDown() override {
    // The order counts. The pages are taken off their controllers while both still exist, then
    // destroyed, and only then is the instrument detached, so the reports of a detach cannot reach
    // a deleted page.
    for (auto [page, to] : listening_)
      to->removeListener(page);
    pages_.clear();
    instrtest::detachAndSettle();
    DisplayTimings::setCurrent(saved_);
  }

  template <class Page, class Model>
  Page* makePage(Model* model) {
    // Ties the page to the colorimeter, whatever its class is. The last test relies on this to
    // give handheld pages a controller that is not theirs.
    return makePageFor<Page>(model, KorvelDevice::kQed3DeviceIdentifier(), controller);
  }
  template <class Page, class Model>
  Page* makePageFor(Model* model, const std::string& identifier, DeviceController* to) {
    auto page = std::make_unique<Page>(model, identifier);
    Page* raw = page.get();
    // The controller keeps the bare pointer, so the page has to be taken off again before it is
    // destroyed; the list filled on the next line is what TearDown uses for that.
    to->addListener(raw);
    listening_.emplace_back(raw, to);
    // Ownership goes to the fixture. The pointer returned is good until TearDown, and a test must
    // not delete it.
    pages_.push_back(std::move(page));
    return raw;
  }
  // A handheld attached beside the colorimeter, with its controller.
  DeviceController* attachHandheld(const char* model, const std::string& identifier) {
    instrtest::attach(model);
    instrtest::runUntilIdle();
    DeviceController* handheld = DeviceController::controllerForDevice(identifier);
    // May return null, and the caller has to check it: the ASSERT macros only work in functions
    // that return void.
    if (handheld) {
      handheld->proceed();
      instrtest::runUntilIdle();
    }
    return handheld;
  }
  static std::string ledPattern() { return instrtest::ledPattern("Qed3"); }

  // Runs the event loop and the simulated instruments until done or a
  // generous number of rounds.
  static bool pumpUntil(const std::function<bool()>& done, int rounds = 600) {
    // The condition is asked before each round and once more at the end, so one that already holds
    // costs no time, and one met in the last round still counts.
    for (int i = 0; i < rounds && !done(); ++i) {
      // Two clocks have to move. Qt's timers and queued calls need the event loop, which gets 2 ms
      // here, and the simulated instruments advance through KvSimulatorRunFor. With 600 rounds the
      // real wait is at least 1.2 seconds before the call gives up and returns false.
      QEventLoop loop;
      QTimer::singleShot(2, &loop, &QEventLoop::quit);
      loop.exec();
      instrtest::kvCall(VDT_FN(KvSimulatorRunFor), 20);
    }
    return done();
  }
  static void pumpRounds(int rounds) {
    // A condition that never holds uses up every round. This is for showing that something does
    // not happen.
    pumpUntil([] { return false; }, rounds);
  }

  bool setDiffuser(const char* position) {
    const bool ok = instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", position);
    // Lets the report of the new position reach the page, so a test can look at the button and the
    // light right after this call.
    instrtest::runUntilIdle();
    return ok;
  }

  static void pressKey(QWidget* page) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // sendEvent() delivers the key straight to the page and returns once it has been handled, so
    // neither the keyboard focus nor the event loop matters.
    QCoreApplication::sendEvent(page, &press);
  }

  QRect screen;
  QMainWindow mainWindow;
  DeviceController* controller = nullptr;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo measurement;
  DisplayModelFactory factory{&options, &measurement, nullptr, nullptr};

 private:
  DisplayTimings saved_;
  // Remembers which controller each page was added to, since a test with a handheld has two
  // controllers in use.
  std::vector<std::pair<BaseDeviceView*, DeviceController*>> listening_;
  std::vector<std::unique_ptr<BaseDeviceView>> pages_;
};

// Every key reads the room's light, but Esc: it leaves as Previous does.
TEST_F(ScreenPages, EscOnTheAmbientPageLeavesInsteadOfReading) {
  options.veilguard = options.lumisense = true;
  options.ambientLux = -1;
  auto* page = makePage<ColorimeterAmbientPage>(factory.ambientPageModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  page->startPage();
  // Leaving takes no pumping: the page change is expected as soon as sendEvent() has returned.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &escape);
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes.first().at(0).value<ePageAction>(), PageActionBack);
  EXPECT_FALSE(page->isVisible());
  EXPECT_EQ(options.ambientLux, -1) << "nothing read";
}

TEST_F(ScreenPages, AmbientPageWaitsForTheDiffuserThenStoresTheRoomLight) {
  options.veilguard = options.lumisense = true;
  options.ambientLux = -1;
  auto* page = makePage<ColorimeterAmbientPage>(factory.ambientPageModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  page->startPage();
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(page->geometry(), screen);
  EXPECT_FALSE(page->indicatorWindow()->nextButton()->isEnabled()) << "the diffuser is not over the sensor";
  EXPECT_TRUE(page->instructionLabel()->text().startsWith("<p>Place your QeDisplay on your work surface"));
  // The colorimeter's light flashes while the diffuser is in the wrong place and pulses slowly
  // once it is right. The flare page uses the same two patterns for the opposite position.
  EXPECT_EQ(ledPattern(), "FLASH 0.1 0.1 128");
  EXPECT_EQ(page->pictureLabel()->pixmap(Qt::ReturnByValue).toImage(),
            QPixmap(":/deviceimages/QeD3/QeD3-AmbientMeasurement_sm.png").toImage());

  // Keys before the diffuser: the reading is of the screen, not the room,
  // and the page keeps waiting; a second key while it runs is ignored.
  pressKey(page);
  pressKey(page);
  ASSERT_TRUE(pumpUntil([&] { return page->readings > 0; }));
  // More rounds after the first reading, so that one asked for by the second key would have time
  // to arrive and be counted.
  pumpRounds(20);
  EXPECT_EQ(page->readings, 1) << "one measure command for two keys";
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(options.ambientLux, -1);

  ASSERT_TRUE(setDiffuser("ambient"));
  EXPECT_TRUE(page->indicatorWindow()->nextButton()->isEnabled());
  EXPECT_EQ(ledPattern(), "PULSE 7.5 1.4 128");
  EXPECT_EQ(page->pictureLabel()->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/deviceimages/QeD3/QeD3-AmbientMode_sm.png").toImage());
  page->grab().save(vdt::test::picturePath(QStringLiteral("dr4-colorimeter-ambient.png")));
  // A reading started with the instrument's own button never counts.
  page->clickNext();
  // Next has just asked for a reading. Calling this by hand with true marks it as begun on the
  // instrument, so it arrives, raises the count and is then dropped.
  page->deviceControllerDidBeginMeasurement(controller, true);
  ASSERT_TRUE(pumpUntil([&] { return page->readings > 1; }));
  pumpRounds(5);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(options.ambientLux, -1);
  // The mark held for that one reading only. A key now starts one that is stored, and 3 percent of
  // 250 allows 242.5 to 257.5.
  pressKey(page);
  ASSERT_TRUE(pumpUntil([&] { return changes.count() > 0; }));
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  EXPECT_NEAR(options.ambientLux, 250.0, 250.0 * 0.03);
  EXPECT_FALSE(page->isVisible());
  EXPECT_FALSE(page->indicatorWindow()->isVisible());
  EXPECT_TRUE(displayLogHas("hidePage"));
}

TEST_F(ScreenPages, AmbientPageLuxComesFromTheLuxRepresentationOnly) {
  // The name has to match in case, so "lux" is passed over, and of the LUX values only the first
  // is used: 312.5 and not 7. The result -1 means that the measurement has no lux.
  const struct {
    std::vector<patchtest::RepresentationFields> reps;
    double lux;
  } cases[] = {
      {{{"XYZ", {1, 2, 3}, ""}, {"LUX", {312.5, 7}, ""}}, 312.5},
      {{{"XYZ", {1, 2, 3}, ""}, {"lux", {99}, ""}}, -1},
      {{{"XYZ", {1, 2, 3}, ""}}, -1},
  };
  for (const auto& c : cases) {
    const KorvelDevice::Measurement m = patchtest::makeMeasurement("SingleAmbientLight", c.reps);
    KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
    EXPECT_EQ(DisplayAmbientPageView::luxOf(m, value), c.lux);
  }
}

TEST_F(ScreenPages, FlarePageKeepsFiveBlackReadingsWithThePanelsFlare) {
  options.veilguard = true;
  options.ambientLux = 250;
  auto* page = makePage<Clickable<QeD3DisplayFlarePageView>>(factory.flarePageModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  std::vector<std::pair<int, int>> progress;
  // The maximum is noted with each value, so a bar with the wrong range would be caught as well as
  // a wrong step.
  QObject::connect(page->progressBar(), &QProgressBar::valueChanged,
                   [&](int value) { progress.emplace_back(value, page->progressBar()->maximum()); });
  page->startPage();
  EXPECT_TRUE(page->pictureLabel()->isVisible());
  EXPECT_FALSE(page->progressBar()->isVisible());
  pressKey(page);  // a key starts the series like Next
  EXPECT_TRUE(page->progressBar()->isVisible());
  EXPECT_FALSE(page->indicatorWindow()->nextButton()->isEnabled());
  EXPECT_FALSE(page->indicatorWindow()->previousButton()->isEnabled());
  pressKey(page);  // ignored while the series runs
  ASSERT_TRUE(pumpUntil([&] { return changes.count() > 0; }));
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  // The steps 0 to 4 match the five readings the model keeps, and the last step to 5 fills the bar
  // as the series ends.
  const std::vector<std::pair<int, int>> expected = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
  EXPECT_EQ(progress, expected);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is back";

  // Black of the panel plus the room light its screen reflects at 250 lx.
  ASSERT_EQ(measurement.flareMeasurements().size(), 5u);
  // The room light set in SetUp has to be part of what was read, so the panel's own black alone
  // would not match.
  paneltest::expectPanelFlare(measurement.flareMeasurements(), screen.center(), 250.0);
  EXPECT_FALSE(page->isVisible());
}

TEST_F(ScreenPages, FlareSeriesCutShortEndsTheRunAndGivesThePointerBack) {
  auto* page = makePage<Clickable<QeD3DisplayFlarePageView>>(factory.flarePageModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  page->startPage();
  page->clickNext();
  // The pointer is hidden with an override cursor, which applies to the whole application. Each
  // way out of the series has to restore it, or it would stay hidden on the pages that follow.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
  // With two readings in, the series is under way but short of the six it needs, so there is
  // something that could wrongly be stored.
  ASSERT_TRUE(pumpUntil([&] { return factory.flarePageModel()->count() >= 2; }));
  page->deviceControllerStepChanged(controller, 6);  // the controller reports an error
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionBack);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(page->isVisible());
  // A page that still asked for readings after hiding would send a second page change or fill the
  // record in these rounds.
  pumpRounds(20);
  EXPECT_EQ(changes.count(), 1) << "no reading is asked for a hidden page";
  EXPECT_TRUE(measurement.flareMeasurements().empty());
  // Started again: a new series from the first reading.
  page->startPage();
  // startPage() alone clears the readings left over from the series that was cut short.
  EXPECT_EQ(factory.flarePageModel()->count(), 0);
  page->hidePage();
}

TEST_F(ScreenPages, ClipTestPassesAndFailsWithTheContrastAtItsTop) {
  auto* page = makePage<DisplayContrastClipTestView>(factory.contrastClipTestModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  // At a contrast of 50 the light grey stays clearly below white. At 100 the two merge, which the
  // clip test reports as failed.
  const struct {
    int contrast;
    bool passed;
  } cases[] = {{50, true}, {100, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(VmSetVcp(0, VM_VCP_CONTRAST, c.contrast), VM_OK);
    // The opposite of the expected result is set first, so the page has to write the field itself.
    options.contrastClipResult = !c.passed;
    changes.clear();
    page->showPage(PageActionNext);
    EXPECT_FALSE(page->indicatorWindow()->nextButton()->isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return changes.count() > 0; })) << c.contrast;
    EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
    EXPECT_EQ(options.contrastClipResult, c.passed) << c.contrast;
    EXPECT_FALSE(page->isVisible());
  }
  EXPECT_TRUE(displayLogHas("Contrast Clip Test: White: "));

  // Not adjusting the contrast: passed on at once, in the direction given.
  options.adjustContrast = false;
  changes.clear();
  // The page sends its signal from within showPage(), which is why the count is checked without
  // pumping. Back has to stay Back: a skipped page that answered Next would send a user who is
  // going back forward again.
  page->showPage(PageActionBack);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionBack);
  EXPECT_FALSE(page->isVisible());
}

TEST_F(ScreenPages, BrightnessPageReadsPrimariesThenWhiteAndPointsDown) {
  using Page = Clickable<DisplayMeasurePreCalBrightnessView>;
  options.luminance = 120;
  auto* page = makePage<Page>(factory.preCalBrightnessPageModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  page->showPage(PageActionNext);
  EXPECT_EQ(page->patchColor(), QColor(Qt::red));
  EXPECT_FALSE(page->indicatorWindow()->nextButton()->isEnabled());
  EXPECT_EQ(page->statusLabel()->text(), "Measurement in progress. Please wait....");
  EXPECT_FALSE(page->luminanceBlock()->isVisible());
  // The patch turns white once blue has been taken. Next is already free at that point, before any
  // white has been read.
  ASSERT_TRUE(pumpUntil([&] { return page->patchColor() == QColor(Qt::white); }));
  EXPECT_TRUE(page->indicatorWindow()->nextButton()->isEnabled()) << "blue was read";
  EXPECT_TRUE(page->luminanceBlock()->isVisible());
  EXPECT_TRUE(page->statusLabel()->text().startsWith("Adjust your display's brightness"));
  // The label shows dashes until the first white has been evaluated, so this waits for a real
  // figure.
  ASSERT_TRUE(pumpUntil([&] { return page->atTargetLabel()->text() != "---"; }));
  EXPECT_EQ(page->targetLabel()->text(), "120");
  // The panel's white at D65 is brighter than 120 cd/m2: turn it down. The
  // indicator compares what the white gives at D65, which is less than the
  // panel's bluer white gives as the instrument reads it; both are shown.
  const int atTarget = page->atTargetLabel()->text().toInt();
  EXPECT_TRUE(page->atTargetLabel()->isVisible());
  EXPECT_GT(atTarget, 130);
  EXPECT_LT(atTarget, 185);
  const int measured = page->measuredLabel()->text().toInt();
  // The blue surplus of a 7100 K white counts in what the instrument reads but is lost when the
  // display is brought to D65, so the measured figure has to be the higher one.
  EXPECT_GT(measured, atTarget);
  EXPECT_LT(measured, 190);
  const double level = page->indicatorWindow()->qualityIndicator()->findChild<QualityIndicator_IndicatorV*>()->level();
  // The bar stops at 1 where the model's level would go on: 160 against 120 would be 40 * 0.05 =
  // 2.0 and is drawn as 1.0. The tolerance covers the fraction cut from the label, which is worth
  // up to 0.05.
  EXPECT_NEAR(level, std::min((atTarget - 120) * 0.05, 1.0), 0.06);
  // A positive level means too bright, and its mark points the way the user has to turn the
  // control.
  EXPECT_TRUE(qualityMarks(level, 0.1).down);
  page->indicatorWindow()->grab().save(vdt::test::picturePath(QStringLiteral("brightness-window.png")));

  // Next during a reading waits for it, then the page goes on.
  page->clickNext();
  EXPECT_EQ(changes.count(), 0);
  ASSERT_TRUE(pumpUntil([&] { return changes.count() > 0; }));
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  EXPECT_FALSE(page->isVisible());

  // Shown again: from red.
  page->showPage(PageActionNext);
  EXPECT_EQ(page->patchColor(), QColor(Qt::red));
  page->clickPrevious();
  // The list still holds the Next from before, so Back is the second entry, at index 1.
  ASSERT_TRUE(pumpUntil([&] { return changes.count() > 1; }));
  EXPECT_EQ(changes.at(1).at(0).value<ePageAction>(), PageActionBack);
}

TEST_F(ScreenPages, BrightnessPageNamesAChangedNativeLuminance) {
  using Page = Clickable<DisplayMeasurePreCalBrightnessView>;
  options.luminanceKind = DisplayProfileOptionsInfo::LuminanceNative;
  options.nativeLuminance = 120;
  // Being 4 below the native 120 is enough to open the page. A difference of 2, as the model's own
  // test shows, would have it skipped.
  options.whitePointPageLuminance = 116;
  auto* page = makePage<Page>(factory.preCalBrightnessPageModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  page->showPage(PageActionNext);
  ASSERT_TRUE(page->isVisible());
  ASSERT_TRUE(pumpUntil([&] { return page->indicatorWindow()->nextButton()->isEnabled(); }));
  // U+00B2 is the superscript two of cd/m2. Only the start of the text is compared, up to the
  // figure that has to come from nativeLuminance.
  EXPECT_TRUE(page->statusLabel()->text().startsWith(
      QStringLiteral("<html><b>Your target(Native) luminance measured 120 cd/m") + QChar(0x00B2) + ". After"))
      << page->statusLabel()->text().toStdString();
  EXPECT_EQ(page->targetLabel()->text(), "120");
  // At the display's own white the luminance read is the one compared.
  EXPECT_FALSE(page->atTargetLabel()->isVisible());
  page->clickNext();
  ASSERT_TRUE(pumpUntil([&] { return changes.count() > 0; }));
}

TEST_F(ScreenPages, AStoppedLoopStillLetsTheUserLeave) {
  using Page = Clickable<DisplayMeasurePreCalBrightnessView>;
  auto* page = makePage<Page>(factory.preCalBrightnessPageModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  page->showPage(PageActionNext);
  // Waits for a reading to be on its way, so that the stop falls in the middle of one. The model
  // acts on a stop when the next reading reaches it.
  ASSERT_TRUE(pumpUntil([&] { return page->isReadingOut(); }));
  // The model ends the loop at the reading that is out; none follows it.
  page->cancelProcess();
  ASSERT_TRUE(pumpUntil([&] { return !page->isReadingOut(); }));
  // Rounds in which a loop that was still running would have sent another reading out.
  pumpRounds(10);
  EXPECT_FALSE(page->isReadingOut());
  EXPECT_TRUE(page->isVisible());
  // Next normally waits for the reading that is out. None is coming any more, so the page has to
  // leave without one, or the user could not get away from it.
  page->clickNext();
  ASSERT_TRUE(pumpUntil([&] { return changes.count() > 0; }));
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
  EXPECT_FALSE(page->isVisible());
}

TEST_F(ScreenPages, ContrastPageFollowsAFailedClipTest) {
  using Page = Clickable<DisplayMeasurePreCalContrastView>;
  // Both lines are needed: the contrast at its top makes the grey merge with white, and the failed
  // clip test is what lets the page show at all.
  ASSERT_EQ(VmSetVcp(0, VM_VCP_CONTRAST, 100), VM_OK);
  options.contrastClipResult = false;
  auto* page = makePage<Page>(factory.preCalContrastPageModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  page->showPage(PageActionNext);
  EXPECT_EQ(page->patchColor(), QColor(Qt::white));
  ASSERT_TRUE(pumpUntil([&] { return page->indicatorWindow()->nextButton()->isEnabled(); }));
  EXPECT_TRUE(page->statusLabel()->text().startsWith("Adjust your display's contrast control"));
  // Grey clipped to white: turn the contrast down.
  auto* bar = page->indicatorWindow()->qualityIndicator()->findChild<QualityIndicator_IndicatorV*>();
  // A positive level asks for less contrast, as on the brightness page it asks for less light.
  EXPECT_GT(bar->level(), 0.1);
  // The user lowers the contrast: the grey parts from white.
  ASSERT_EQ(VmSetVcp(0, VM_VCP_CONTRAST, 50), VM_OK);
  // The page keeps on reading while the user turns the control, so the bar follows without the
  // page being started again.
  ASSERT_TRUE(pumpUntil([&] { return bar->level() < 0.1; }));
  page->clickNext();
  ASSERT_TRUE(pumpUntil([&] { return changes.count() > 0; }));

  options.contrastClipResult = true;  // the clip test passed: not needed
  changes.clear();
  page->showPage(PageActionNext);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_FALSE(page->isVisible());
}

TEST_F(ScreenPages, WhitePointPageArrowsMoveToTheCentreAsBlueGainIsLowered) {
  using Page = Clickable<DisplayWhitePointView>;
  auto* page = makePage<Page>(factory.whitePointModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  QualityIndicatorRGB* rgb = page->indicatorWindow()->rgbIndicator();
  page->showPage(PageActionNext);
  EXPECT_FALSE(page->indicatorWindow()->nextButton()->isEnabled());
  // The bars appear with the first evaluated white, which comes after the three primaries. By then
  // Next must be free and the readout visible.
  ASSERT_TRUE(pumpUntil([&] { return rgb->blueBar()->isShown(); }));
  EXPECT_TRUE(page->indicatorWindow()->nextButton()->isEnabled());
  EXPECT_TRUE(page->readout()->isVisible());
  EXPECT_EQ(page->readout()->findChild<QLabel*>("targetX")->text(), "x: 0.313");
  const QString current = page->readout()->findChild<QLabel*>("currentCCT")->text();
  // The panel has not been adjusted yet, so its native 7100 K must be read back, within 150 K.
  EXPECT_NEAR(current.chopped(2).toDouble(), 7100, 150) << current.toStdString();
  // Every figure of the readout shows whole inside the indicator window.
  pumpRounds(2);
  page->indicatorWindow()->grab().save(vdt::test::picturePath(QStringLiteral("drest-white-point-window.png")));
  for (QLabel* text : page->readout()->findChildren<QLabel*>()) {
    SCOPED_TRACE(text->objectName().toStdString());
    // A label narrower than its size hint would cut its text. The check below it maps the label's
    // corner into the window's coordinates, as a label can be wide enough and still stick out over
    // the edge.
    EXPECT_GE(text->width(), text->sizeHint().width());
    EXPECT_TRUE(page->indicatorWindow()->rect().contains(
        QRect(text->mapTo(page->indicatorWindow(), QPoint(0, 0)), text->size())));
  }

  // The panel's native 7100 K against D65: red up, blue down.
  EXPECT_TRUE(qualityMarks(rgb->redBar()->level(), 0.02).up);
  // Too much blue is a positive level and points down, too little red is a negative one and points
  // up, with 0.02 as the limit for the check mark.
  EXPECT_TRUE(qualityMarks(rgb->blueBar()->level(), 0.02).down);

  // As on the monitor's menu: blue gain down a step at a time until every
  // indicator shows its check mark.
  auto centred = [&] { return precal::rgbIndicatorsCentred(rgb); };
  double blue = rgb->blueBar()->level();
  int gain = 100;
  // The lower limit of 80 ends the loop if the indicators never settle, so a fault shows as a
  // failed check after it and not as a test that hangs.
  while (!centred() && gain > 80) {
    ASSERT_EQ(VmSetVcp(0, VM_VCP_BLUE_GAIN, --gain), VM_OK);
    const double before = rgb->blueBar()->level();
    // A different level shows that a reading has come in since the gain was set, but part of it
    // may date from before the change. That is why some rounds more are run before the value is
    // compared.
    ASSERT_TRUE(pumpUntil([&] { return rgb->blueBar()->level() != before; })) << gain;
    pumpRounds(8);  // a white read wholly at the new gain
    // Each step has to lower the level, compared with the settled value of the step before and not
    // with one taken in between.
    EXPECT_LT(rgb->blueBar()->level(), blue) << "blue moves down with its gain";
    blue = rgb->blueBar()->level();
  }
  // Asked again, because the loop also ends when the gain has reached 80.
  EXPECT_TRUE(centred()) << gain;
  EXPECT_LT(gain, 100);
  // The page leaves the luminance it read in the options, where the brightness page compares it
  // with the native one.
  EXPECT_GT(options.whitePointPageLuminance, 100);

  page->clickNext();
  ASSERT_TRUE(pumpUntil([&] { return changes.count() > 0; }));
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionNext);
}

TEST_F(ScreenPages, PagesNotNeededPassTheActionOn) {
  // With these three off nothing is left to adjust by hand, so none of the loop pages has work to
  // do, although the three adjust options are still on.
  options.pageFlagA = options.pageFlagB = options.ddcFailed = false;
  auto* whitePoint = makePage<DisplayWhitePointView>(factory.whitePointModel());
  auto* brightness = makePage<DisplayMeasurePreCalBrightnessView>(factory.preCalBrightnessPageModel());
  auto* contrast = makePage<DisplayMeasurePreCalContrastView>(factory.preCalContrastPageModel());
  for (BaseDeviceView* page : std::vector<BaseDeviceView*>{whitePoint, brightness, contrast}) {
    QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
    // The signal has to come from within the call, and with the action that was passed in, so that
    // going back passes over skipped pages in the right direction.
    page->showPage(PageActionBack);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionBack);
    EXPECT_FALSE(page->isVisible());
  }
}

}  // namespace

TEST_F(ScreenPages, ColorimeterFlarePageWantsTheDiffuserAtTheRearAndPulsesBeforeGoingBack) {
  // The ambient position, which the ambient page asks for, is the wrong one here: with the
  // diffuser over the sensor the instrument could not read the screen.
  ASSERT_TRUE(setDiffuser("ambient"));
  auto* page = makePage<Clickable<QeD3DisplayFlarePageView>>(factory.flarePageModel());
  QSignalSpy changes(page, &BaseDeviceView::sgChangePage);
  page->startPage();
  EXPECT_TRUE(page->instructionLabel()->text().startsWith("<p>Pull the instrument 12 inches (30cm) away"));
  EXPECT_FALSE(page->indicatorWindow()->nextButton()->isEnabled());
  EXPECT_EQ(ledPattern(), "FLASH 0.1 0.1 128");
  EXPECT_EQ(page->pictureLabel()->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/deviceimages/QeD3/QeD3-DisplayMeasure01_sm.png").toImage());
  ASSERT_TRUE(setDiffuser("display"));
  EXPECT_TRUE(page->indicatorWindow()->nextButton()->isEnabled());
  EXPECT_EQ(ledPattern(), "PULSE 7.5 1.4 128");
  EXPECT_EQ(page->pictureLabel()->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/deviceimages/QeD3/QeD3-FlareMeasure_sm.png").toImage());
  page->grab().save(vdt::test::picturePath(QStringLiteral("dr4-colorimeter-flare.png")));

  // Moved to the wrong place once more, so the light is flashing at the moment the page is left.
  ASSERT_TRUE(setDiffuser("ambient"));
  EXPECT_EQ(ledPattern(), "FLASH 0.1 0.1 128");
  page->clickPrevious();
  // The light belongs to the instrument and would flash on after the page has gone, so leaving has
  // to set the resting pattern.
  EXPECT_EQ(ledPattern(), "PULSE 7.5 1.4 128") << "the indicator rests again";
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).value<ePageAction>(), PageActionBack);
  EXPECT_FALSE(page->isVisible());
}

TEST_F(ScreenPages, ThirdGenerationAmbientPageWaitsForTheAmbientHeadThenAsksForTheAmbientMode) {
  DeviceController* handheld = attachHandheld("Za Dav 3", KorvelDevice::kKvDeviceIdentifierZaDav3());
  ASSERT_NE(handheld, nullptr);
  auto* zadav3 = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(handheld);
  ASSERT_NE(zadav3, nullptr);
  // The standard head is put on before the page starts, so the page meets the wrong head from its
  // first moment.
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetHead), "Za Dav 3", "Standard"));
  instrtest::runUntilIdle();
  auto* page = makePageFor<ZaDav3DisplayAmbientPageView>(factory.ambientPageModel(),
                                                          KorvelDevice::kKvDeviceIdentifierZaDav3(), handheld);
  page->startPage();
  EXPECT_TRUE(page->instructionLabel()->text().contains("ATTACH THE AMBIENT DIFFUSER HEAD TO THE \"Za Dav 3\""));
  EXPECT_EQ(page->pictureLabel()->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/Transmissive/Ambient_Measure_Large.png").toImage());
  // Without the head: no Next in any mode, and nothing is asked of the instrument.
  const std::string startMode = handheld->mode();
  // Mode, wanted mode and step are noted now. If none of them has changed after the reports below,
  // the page has sent the instrument nothing.
  const std::string startWanted = zadav3->wantedMode();
  const KorvelDevice::DeviceControllerStep startStep = handheld->currentStep();
  for (const std::string& mode :
       {KorvelDevice::kKvDeviceModeSpotEmission(), KorvelDevice::kKvDeviceModeSpotAmbientLight(), std::string()}) {
    // Reports are made up for a wrong mode, the very mode the page needs and an empty one. None
    // may enable Next, so the head is what decides first.
    page->deviceControllerModeChanged(handheld, mode);
    EXPECT_FALSE(page->indicatorWindow()->nextButton()->isEnabled()) << mode;
  }
  pumpRounds(5);
  EXPECT_EQ(zadav3->wantedMode(), startWanted);
  EXPECT_EQ(handheld->currentStep(), startStep);
  EXPECT_EQ(handheld->mode(), startMode);

  // The head mounted: the page asks for the ambient mode and lets the user on.
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetHead), "Za Dav 3", "Ambient"));
  // Setting the mode takes the instrument some time. Next is enabled only when that is done, so it
  // is waited for and not checked at once.
  ASSERT_TRUE(pumpUntil([&] { return page->indicatorWindow()->nextButton()->isEnabled(); }));
  EXPECT_EQ(zadav3->wantedMode(), KorvelDevice::kKvDeviceModeSpotAmbientLight());
  EXPECT_EQ(handheld->mode(), KorvelDevice::kKvDeviceModeSpotAmbientLight());
  page->grab().save(vdt::test::picturePath(QStringLiteral("dr4-handheld3-ambient.png")));
  page->hidePage();
}

TEST_F(ScreenPages, ThirdGenerationFlarePageWantsTheAmbientHeadOffAndTheEmissionMode) {
  DeviceController* handheld = attachHandheld("Za Dav 3", KorvelDevice::kKvDeviceIdentifierZaDav3());
  ASSERT_NE(handheld, nullptr);
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetHead), "Za Dav 3", "Ambient"));
  instrtest::runUntilIdle();
  auto* page = makePageFor<ZaDav3DisplayFlarePageView>(factory.flarePageModel(),
                                                        KorvelDevice::kKvDeviceIdentifierZaDav3(), handheld);
  page->startPage();
  EXPECT_TRUE(page->instructionLabel()->text().contains("REMOVE THE AMBIENT DIFFUSER HEAD from the \"Za Dav 3\""));
  EXPECT_EQ(page->pictureLabel()->pixmap(Qt::ReturnByValue).toImage(), QPixmap(":/Transmissive/ZaDav3_Flare_Measure_Screen.png").toImage());
  // Gives the page time to enable Next by mistake before the check that it is still off.
  pumpRounds(5);
  EXPECT_FALSE(page->indicatorWindow()->nextButton()->isEnabled()) << "the ambient head is still on";
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetHead), "Za Dav 3", "Standard"));
  ASSERT_TRUE(pumpUntil([&] { return page->indicatorWindow()->nextButton()->isEnabled(); }));
  EXPECT_EQ(handheld->mode(), KorvelDevice::kKvDeviceModeSpotEmission());
  page->hidePage();
}

TEST_F(ScreenPages, OlderHandheldPagesAskForTheirModeAtEveryReportAndShowTheSecondGenerationPictures) {
  DeviceController* handheld = attachHandheld("Za Dav 2", KorvelDevice::kKvDeviceIdentifierZaDav());
  ASSERT_NE(handheld, nullptr);
  auto* older = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(handheld);
  ASSERT_NE(older, nullptr);
  // The page pictures depend on the hardware generation, so the simulated handheld has to report
  // the second one for the comparisons below to mean anything.
  ASSERT_TRUE(older->isSecondGenerationHardware(older->device()));
  auto* ambient = makePageFor<ZaDavDisplayAmbientPageView>(factory.ambientPageModel(),
                                                            KorvelDevice::kKvDeviceIdentifierZaDav(), handheld);
  auto* flare = makePageFor<ZaDavDisplayFlarePageView>(factory.flarePageModel(),
                                                        KorvelDevice::kKvDeviceIdentifierZaDav(), handheld);
  EXPECT_EQ(ambient->instrumentPixmap().toImage(), QPixmap(":/deviceimages/ZaDavGen2/QeP_AmbientLight_sm.png").toImage());
  EXPECT_EQ(flare->instrumentPixmap().toImage(), QPixmap(":/deviceimages/ZaDavGen2/QeP-FlareMeasure_sm.png").toImage());
  // Two missing pictures would both be null and compare as equal. These two lines make sure that
  // the comparisons above were made with real pictures.
  EXPECT_FALSE(ambient->instrumentPixmap().isNull());
  EXPECT_FALSE(flare->instrumentPixmap().isNull());

  // In another mode each report asks for the ambient mode, which this
  // handheld does not offer: Next stays off.
  ASSERT_NE(handheld->mode(), KorvelDevice::kKvDeviceModeSpotAmbientLight());
  ambient->startPage();
  EXPECT_FALSE(ambient->indicatorWindow()->nextButton()->isEnabled());
  EXPECT_EQ(older->wantedMode(), KorvelDevice::kKvDeviceModeSpotAmbientLight());
  EXPECT_EQ(older->currentStep(), 200u) << "the mode is being set";
  pumpRounds(10);
  // Puts the wanted mode back to emission by hand. Without this it would still be the ambient mode
  // from the first request, and the check after the report could not show that the page had asked
  // a second time.
  older->selectMode(KorvelDevice::kKvDeviceModeSpotEmission());
  ambient->deviceControllerModeChanged(handheld, KorvelDevice::kKvDeviceModeSpotEmission());
  EXPECT_EQ(older->wantedMode(), KorvelDevice::kKvDeviceModeSpotAmbientLight()) << "asked again";
  EXPECT_FALSE(ambient->indicatorWindow()->nextButton()->isEnabled());
  ambient->hidePage();

  // The flare page takes its own instrument whoever reports, and asks for
  // the emission mode back.
  flare->startPage();
  // The report carries the right mode but no controller. Next stays off even so, until the mode
  // the page asks for has been set on its own handheld.
  flare->deviceControllerModeChanged(nullptr, KorvelDevice::kKvDeviceModeSpotEmission());
  EXPECT_FALSE(flare->indicatorWindow()->nextButton()->isEnabled());
  EXPECT_EQ(older->wantedMode(), KorvelDevice::kKvDeviceModeSpotEmission());
  ASSERT_TRUE(pumpUntil([&] { return flare->indicatorWindow()->nextButton()->isEnabled(); }));
  EXPECT_EQ(handheld->mode(), KorvelDevice::kKvDeviceModeSpotEmission());
  flare->hidePage();
}

TEST_F(ScreenPages, InstrumentPagesKeepNextDisabledForAMissingOrForeignController) {
  // All six pages are made with the colorimeter's controller, and no handheld is attached. For the
  // four handheld pages that controller is therefore a foreign one.
  auto* qeAmbient = makePage<QeD3DisplayAmbientPageView>(factory.ambientPageModel());
  auto* qeFlare = makePage<QeD3DisplayFlarePageView>(factory.flarePageModel());
  auto* zaAmbient = makePage<ZaDavDisplayAmbientPageView>(factory.ambientPageModel());
  auto* zaFlare = makePage<ZaDavDisplayFlarePageView>(factory.flarePageModel());
  auto* za3Ambient = makePage<ZaDav3DisplayAmbientPageView>(factory.ambientPageModel());
  auto* za3Flare = makePage<ZaDav3DisplayFlarePageView>(factory.flarePageModel());
  const std::string ambientMode = KorvelDevice::kKvDeviceModeSpotAmbientLight();
  const std::string emission = KorvelDevice::kKvDeviceModeSpotEmission();
  // The modes are those the pages want, so only the controller can be the reason for Next to stay
  // off. The colorimeter pages have no row with the real controller, since for them it is the
  // right one.
  const struct {
    DisplayReadingPromptView* page;
    DeviceController* reporter;
    std::string mode;
  } cases[] = {
      {qeAmbient, nullptr, ambientMode},  {qeFlare, nullptr, emission},    {zaAmbient, nullptr, ambientMode},
      {zaAmbient, controller, ambientMode}, {za3Ambient, nullptr, ambientMode}, {za3Ambient, controller, ambientMode},
      {za3Flare, nullptr, emission},      {za3Flare, controller, emission},   {zaFlare, controller, emission},
  };
  const std::string before = ledPattern();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page->metaObject()->className());
    // Enabled first, so a page that simply ignored the two reports would leave Next on and fail
    // the check.
    c.page->indicatorWindow()->setNextEnabled(true);
    c.page->deviceControllerModeChanged(c.reporter, c.mode);
    c.page->deviceControllerAttributesChanged(c.reporter, {});
    EXPECT_FALSE(c.page->indicatorWindow()->nextButton()->isEnabled());
  }
  // The colorimeter is attached throughout and would show a new light pattern if one of these
  // reports had been answered with a command for its light.
  EXPECT_EQ(ledPattern(), before) << "nothing was sent to the colorimeter";
}
