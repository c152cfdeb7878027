// The full-screen test-patch page on the "DDC Panel": the simulated
// colorimeter reads what the page paints through both passes, the profile
// is built on its thread and its curves loaded, then white, black and the
// verification ramp; Cancel, the failure messages and the status bar; then
// a QA run of the profiled panel.

#include "displayprofile/tests/DisplayLogLines.h"
#include "display/DisplayControllers.h"
#include "ExportedFunctions.h"
#include "displayprofile/tests/PanelLoopSupport.h"
#include "display/tests/TestPatchLoopSupport.h"

#include "display/BaseDisplayController.h"
#include "app/Customization.h"
#include "instruments/DeviceController.h"
#include "TestSupport.h"
#include "core/DeviceColorValues.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/QeD3DeviceController.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayMeasureQAPatchesView.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProfileUtil.h"
#include "display/DisplayQAReferenceInfo.h"
#include "settings/DisplaySelector.h"
#include "display/DisplayTimings.h"
#include "display/DisplayUniformityInfo.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "core/LabColorValue.h"
#include "settings/MessagePresenter.h"
#include "display/QeD3DisplayPageViews.h"
#include "display/ScreenPatchesPainter.h"
#include "workflow/WorkflowModel.h"
#include "core/YxyColorValue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using KorvelDevice::DeviceController;

namespace {

// The file argument is joined to the folder and program name without a slash, so it is the tail of
// the file name. A log that cannot be opened gives an empty text, and the contains() checks on it
// fail.
QString pageLogText(const char* file) {
  QFile f(QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/Verdanto Display" + file);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The panel runs' targets: D65, 120 cd/m2, gamma 2.2, 300:1.
struct PanelTargets : panelloop::PanelMeasuringTest {
  using PanelMeasuringTest::setTargets;
};

// The program's main window as the pages find it: a window with a menu bar.
class StandInMainWindow : public QWidget {
 public:
  // Made as a child, so the window deletes the menu bar.
  StandInMainWindow() { new QMenuBar(this); }
};

// Joins the simulated panel and colorimeter to a real page and model. The page paints, the
// instrument reads the screen, and the controller hands the reading to the page as its listener.
// The pump keeps the device side moving while a test waits in the event loop, and message boxes
// end up in a list.
class TestPatchPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The timings are shared by the whole process, so the earlier ones are kept for TearDown() to
    // put back.
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0, 0, 0});
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
    // Both library paths are set before these resets, so that the next calls bind the libraries
    // named above and not one left by another test.
    vdt::binder::virtualMonitor().reset();
    vdt::binder::vantor().reset();
    instrtest::useSimulator("");
    ASSERT_EQ(VmReset(), VM_OK);
    // The panel becomes display 0, the number the tests pass when they read its ramps back or ask
    // for its colours.
    ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
    // Without noise the readings repeat, which the narrow limits on white and on the profile's
    // accuracy rely on.
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    screen = QGuiApplication::screens().front()->geometry();
    // The instrument stands at the centre of the screen. The accuracy check asks the panel for its
    // colours at the same point, so the two must be moved together.
    instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), screen.center().x(),
                      screen.center().y());
    // A dark room, as the panel's black lies below the 300:1 target's.
    instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 0.0);
    // The instrument is attached after the simulator has been set up, and its events are run
    // before the controller is looked up.
    instrtest::attach("Qe Display 3");
    instrtest::runUntilIdle();
    controller = DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
    ASSERT_NE(controller, nullptr);

    mainWindow.setGeometry(screen);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));

    PanelTargets::setTargets(options, 0, 1);
    // The factory gets the addresses of the fixture's own objects, so a test that fills record or
    // qa after SetUp() still changes what the model works with.
    factory = std::make_unique<DisplayModelFactory>(&options, &record, &qa, &uniformity);
    model = qobject_cast<DisplayMeasureTestPatchesModel*>(factory->measureTestPatchesModel());
    ASSERT_NE(model, nullptr);
    page = std::make_unique<DisplayMeasureTestPatchesView>(model, 17, KorvelDevice::kQed3DeviceIdentifier());
    // The controller holds a plain pointer to the page, so the page has to be removed from it
    // before it is deleted.
    controller->addListener(page.get());
    controller->proceed();
    instrtest::runUntilIdle();
    // A real box would stop the run until someone closed it. Copying doneCount at this moment lets
    // a test see whether the run had ended before its message opened.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + ": " + text;
      doneBeforeBox = doneCount;
    });
    pump.setInterval(1);
    // Runs the device's pending work every millisecond from the event loop, so a spy can wait
    // through a run of many readings.
    QObject::connect(&pump, &QTimer::timeout, [] { instrtest::runUntilIdle(); });
    pump.start();
  }
  // The order matters: the presenter captures this fixture and goes early, the page leaves the
  // controller before it is deleted, and the factory goes after the page that uses its model.
  void TearDown() override {
    pump.stop();
    MessagePresenter::setPresenter({});
    // Either can be null here: SetUp() may have stopped at a failed ASSERT, after which TearDown()
    // still runs, or a test has deleted the page itself.
    if (controller && page)
      controller->removeListener(page.get());
    page.reset();
    factory.reset();
    options.releaseDisplayProfileObject();
    instrtest::detachAndSettle();
    DisplayTimings::setCurrent(saved_);
  }

  QRect screen;
  DeviceController* controller = nullptr;
  StandInMainWindow mainWindow;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
  std::unique_ptr<DisplayModelFactory> factory;
  DisplayMeasureTestPatchesModel* model = nullptr;
  std::unique_ptr<DisplayMeasureTestPatchesView> page;
  QTimer pump;
  QStringList boxes;
  // Moves only in a test that connects it to the page's sgMeasurementsDone.
  int doneCount = 0;
  // The value of doneCount when the latest box opened; -1 while no box has opened.
  int doneBeforeBox = -1;

 private:
  DisplayTimings saved_;
};

KvCT::Patch spotColour(double L, double a, double b) {
  KvCT::Patch patch;
  patch.addTargetColor(new KvCT::LabColorValue(L, a, b, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  return patch;
}

}  // namespace

// A whole run started once and left alone: two passes, build, curve load, white, black and ramp.
// The checks then compare what the page and model stored with what the simulated panel really
// holds.
TEST_F(TestPatchPage, ARunReadsBothPassesBuildsTheProfileAndMeetsItsTargets) {
  record.setPatches(2, {spotColour(52, 40, 20), spotColour(70, -20, 45)});
  QSignalSpy done(page.get(), &DisplayMeasureTestPatchesView::sgMeasurementsDone);
  QSignalSpy built(model, &DisplayMeasureTestPatchesModel::sgProfilingDone);
  // Set on purpose: the start has to clear it, or the mark of an earlier cancelled run would carry
  // over into this one.
  setTestPatchRunCancelled(true);

  page->startMeasuring();
  EXPECT_FALSE(testPatchRunCancelled());
  // The two minutes are a ceiling for the whole run, the build on its thread included.
  ASSERT_TRUE(done.wait(120000));
  ASSERT_EQ(done.size(), 1);
  EXPECT_TRUE(done.first().at(0).toBool());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built.first().at(0).toInt(), 0);
  EXPECT_FALSE(page->isVisible());

  // Both passes, the second with its grid and the two re-targeted colours.
  EXPECT_EQ(record.patches(0).size(), 11);
  EXPECT_GE(record.patches(1).size(), 64);
  EXPECT_EQ(record.patches(2).size(), 2);
  EXPECT_TRUE(record.hasMeasurements(1));
  EXPECT_TRUE(record.hasMeasurements(2));

  // The panel holds the new profile's curves.
  const QString profile = model->temporaryProfilePath();
  std::vector<uint16_t> curves, held(768);
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(profile, curves));
  // The ramps are read back after the verification, so this also shows that the later readings
  // left the curves in place.
  ASSERT_EQ(VmGetRamps(0, held.data(), held.data() + 256, held.data() + 512, 256), VM_OK);
  EXPECT_EQ(held, curves);

  // The ramp: 19 readings kept, the first the black point; the black shown
  // before it was read and dropped.
  EXPECT_EQ(page->rampShown(), 19);
  EXPECT_EQ(page->rampRecorded(), 19);
  KvCT::MeasuredColorValue* rampBlack = nullptr;
  KvCT::ColorValue* value = nullptr;
  // These checks are fatal because the pointers they fill are used straight after.
  ASSERT_TRUE(page->qualityList().front().measuredColor(eIlluminationEmissive, rampBlack));
  ASSERT_TRUE(rampBlack->colorValue(KvCT::KvCS_XYZ, value));
  EXPECT_DOUBLE_EQ(options.measuredBlack.Y(), value->coordinates()[1]);

  // White: D65 at 120 cd/m2, and the profile's 'lumi' agrees.
  const panelloop::Vec3 white{options.measuredWhite.X(), options.measuredWhite.Y(), options.measuredWhite.Z()};
  EXPECT_LE(panelloop::deltaUv(white, 0.3127, 0.3290), 0.002);
  EXPECT_NEAR(white[1], 120.0, 1.2);
  cmsHPROFILE h = cmsOpenProfileFromFile(profile.toLocal8Bit().constData(), "r");
  ASSERT_NE(h, nullptr);
  // The pointer belongs to the profile, so it is read before cmsCloseProfile() and not freed here.
  const auto* lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigLuminanceTag));
  ASSERT_NE(lumi, nullptr);
  // Compared with the white just read and not with the 120 asked for: the tag may differ from the
  // reading by 1 %.
  EXPECT_NEAR(lumi->Y, white[1], 0.01 * white[1]);
  cmsCloseProfile(h);

  // 200 seeded colours through the loaded curves, as the panel shows them.
  std::vector<panelloop::Vec3> rgb, measured;
  // The fixed seed gives the same 200 colours on each run and platform, as the uint32_t arithmetic
  // wraps at 2^32 everywhere.
  uint32_t seed = 20261219;
  for (int i = 0; i < 200; ++i) {
    panelloop::Vec3 c{};
    for (double& v : c) {
      seed = seed * 1664525u + 1013904223u;
      // Takes bits 8 to 15, a value from 0 to 255. The lowest bits of such a generator repeat
      // after a few steps, so they are left out.
      v = double((seed >> 8) % 256);
    }
    panelloop::Vec3 xyz{};
    // Asks the panel directly, past the page and the instrument, so the check covers the profile
    // and not the reading of patches.
    ASSERT_EQ(VmModelXYZ(0, c[0], c[1], c[2], screen.center().x(), screen.center().y(), xyz.data()),
              VM_OK);
    rgb.push_back(c);
    measured.push_back(xyz);
  }
  // The two lists are matched by position, which is why each colour and its XYZ are appended
  // together above.
  const auto [mean, worst] = panelloop::profileAccuracy(profile, rgb, measured, white[1]);
  EXPECT_LE(mean, 0.8);
  EXPECT_LE(worst, 2.0);

  // The logs beside the display log.
  EXPECT_TRUE(pageLogText("MeasurementLogger.txt").contains("----------RGB to Yxy Values------------------- "));
  const QString quality = pageLogText("QualityLogger.txt");
  EXPECT_TRUE(quality.contains("Target White Point: 2"));
  EXPECT_TRUE(quality.contains("Target Luminance: 120"));
  EXPECT_TRUE(quality.contains("------Gray Ramp Measurements--------------"));
  // The rows count from 0, so 18 is the nineteenth and last ramp reading. The line break and tab
  // keep the number from matching inside another one.
  EXPECT_TRUE(quality.contains("\n18\t"));
  EXPECT_TRUE(displayLogHas("Begin Measure Patches"));
}

TEST_F(TestPatchPage, CancelEndsTheRunAndTheReadingOnItsWayIsDropped) {
  QSignalSpy done(page.get(), &DisplayMeasureTestPatchesView::sgMeasurementsDone);
  QSignalSpy progress(model, &DisplayMeasureTestPatchesModel::sgStatusMessage);
  page->startMeasuring();
  // Once the first progress text is out, one reading has been processed and the run is truly under
  // way.
  ASSERT_TRUE(progress.wait(30000));
  // Cancel while the next reading is out.
  page->measureNextPatch();
  // Kept before the click: if the late reading were processed, the model would have moved on from
  // this index.
  const int index = model->index();
  page->cancelButton()->click();
  // The click reports before it returns, without a turn of the event loop.
  ASSERT_EQ(done.size(), 1);
  EXPECT_FALSE(done.first().at(0).toBool());
  EXPECT_TRUE(testPatchRunCancelled());
  EXPECT_FALSE(page->isVisible());
  EXPECT_EQ(page->cancelButton()->text(), QStringLiteral("Canceling...."));
  EXPECT_FALSE(page->cancelButton()->isEnabled());
  // The event loop and the pump run on for 100 ms, time for the reading on its way to arrive and
  // be turned away.
  QTest::qWait(100);
  EXPECT_EQ(model->index(), index);
  EXPECT_EQ(done.size(), 1);
  EXPECT_TRUE(boxes.isEmpty());
}

// Feeds the page the codes a build can end with. 82 and 125 are the failed loads to the video card
// and to the monitor, 12 is a record that could not be handed to the engine; each has a text of
// its own.
TEST_F(TestPatchPage, AFailedBuildOrCurveLoadEndsTheRunWithItsMessage) {
  struct Case {
    int code;
    const char* message;
  };
  const Case cases[] = {
      {12, "Failed to process measurements. Please make sure that the device is properly hanging on the display and "
           "try again."},
      {82, "Failed to apply video LUTs. This may be due to error during measurements. Please start over..."},
      {125, "Failed to apply display LUTs. This may be due to error during measurements. Please start over..."},
      {7, "Failed to verify the profile. This may be due to error during measurements. Please start over..."}};
  // The presenter copies this count when a box opens, which is how the order of signal and box is
  // checked below.
  QObject::connect(page.get(), &DisplayMeasureTestPatchesView::sgMeasurementsDone, [this](bool) { ++doneCount; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    boxes.clear();
    const int before = doneCount;
    // The handler is called directly, so no run is needed to reach each code.
    page->onProfilingDone(c.code);
    EXPECT_EQ(doneCount, before + 1);
    EXPECT_EQ(doneBeforeBox, before + 1) << "the run ends before the box opens";
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Application Error: ") + c.message});
  }
  boxes.clear();
  // A failed end without a text of its own falls back to the general message.
  page->finishMeasurements(false, QString());
  EXPECT_EQ(boxes, QStringList{"Application Error: Ondrana detected an error in measurements. Start Over..."});
}

TEST_F(TestPatchPage, TheColorimetersPageFlashesTwiceWhenTheRunEndsThenEndsItAsTheBasePageDoes) {
  const auto ledPattern = [] { return instrtest::ledPattern("Qed3"); };
  // A second page on the same model, living on the stack beside the fixture's own page.
  QeD3DisplayMeasureTestPatchesView colorimeterPage(model, 17, KorvelDevice::kQed3DeviceIdentifier());
  controller->addListener(&colorimeterPage);
  static_cast<KorvelDevice::QeD3DeviceController*>(controller)->setPulseMode();
  // The pulse is checked before the run ends, so that the flash seen later must come from
  // finishMeasurements().
  ASSERT_EQ(ledPattern(), "PULSE 7.5 1.4 128");
  int done = 0;
  QObject::connect(&colorimeterPage, &DisplayMeasureTestPatchesView::sgMeasurementsDone, [&done](bool) { ++done; });
  boxes.clear();
  colorimeterPage.finishMeasurements(false, QString());
  EXPECT_EQ(ledPattern(), "FLASH 1 1 2");
  EXPECT_EQ(done, 1);
  EXPECT_EQ(boxes, QStringList{"Application Error: Ondrana detected an error in measurements. Start Over..."});
  // TearDown() knows only the fixture's page. Without this line the controller would keep a
  // pointer to a destroyed one.
  controller->removeListener(&colorimeterPage);
}

TEST_F(TestPatchPage, TheStatusBarShowsTextOrTheBusyBarAndTheVerifyingPatchIsTheNextOne) {
  // The page must be on screen first: a child of a hidden window reports itself as not visible
  // whatever its own setting.
  page->showPageOnly();
  // An empty text means busy with nothing to say, so the bar takes the label's place; the next
  // text swaps them back.
  page->onStatusMessage(QString());
  EXPECT_FALSE(page->statusLabel()->isVisible());
  EXPECT_TRUE(page->busyBar()->isVisible());
  page->onStatusMessage(QStringLiteral("Processing patch 1 of 3"));
  EXPECT_TRUE(page->statusLabel()->isVisible());
  EXPECT_FALSE(page->busyBar()->isVisible());

  // The model's first pass (black, white, red, ...): the patch shown while
  // the profile is built is the one after the first.
  ASSERT_TRUE(model->onPageShown());
  page->onShowDummyPatches();
  // Positions count from 0, so 1 is the white that follows black.
  EXPECT_EQ(page->verifyingPosition(), 1);
  EXPECT_EQ(page->patchColor(), model->patchColor(1));
  EXPECT_EQ(page->statusLabel()->text(), QStringLiteral("Verifying..."));
  EXPECT_FALSE(page->cancelButton()->isVisible());

  // The pointer: the arrow on a move, hidden again by the timer.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // sendEvent() delivers the move before it returns, so the cursor can be checked on the next
  // line.
  QApplication::sendEvent(page.get(), &move);
  EXPECT_EQ(page->cursor().shape(), Qt::ArrowCursor);
  // Called by hand in place of the timer.
  page->hideCursor();
  EXPECT_EQ(page->cursor().shape(), Qt::BlankCursor);
}

TEST_F(TestPatchPage, TheLuminanceAdjustmentShowsThePageWithoutStartingARun) {
  QSignalSpy progress(model, &DisplayMeasureTestPatchesModel::sgStatusMessage);
  page->startLuminanceAdjustment();
  EXPECT_TRUE(page->isVisible());
  EXPECT_TRUE(page->autoStart());
  // Nothing has changed right after the call: the page is up, but the new state arrives through
  // the event loop that the next line runs.
  EXPECT_EQ(model->state(), PreCalStatus_NotStarted);
  vdt::test::runEventsUntil([&] { return model->state() != PreCalStatus_NotStarted; });
  EXPECT_EQ(model->state(), PreCalStatus_UniformitySetLuminance);
  EXPECT_EQ(page->patchColor(), QColor(Qt::white));
}

namespace {

// A monitor that adjusts its own luminance: it writes down what the page
// asks of it, in order, and ends its adjustment when the test says so.
class RecordingMonitor : public BaseDisplayController {
 public:
  // The list is shared with the test's scope object, so it stays valid whichever of the two goes
  // first.
  explicit RecordingMonitor(std::shared_ptr<QStringList> calls)
      : BaseDisplayController(DisplayProfileOptionsInfo::instance(), "NoSuchInstrument"), calls_(std::move(calls)) {}
  // Claims success without attaching anything; in the test the readings are handed over by the
  // page.
  bool attachObservers() override { return true; }
  void startCalibration() override { *calls_ << "startCalibration"; }
  using BaseDisplayController::observerDone;
  // The null test comes first, then Y must be above 1.0. A white near 120 cd/m2 is written as a
  // plain "observerDone", a missing or dark reading as the longer text.
  void observerDone(const KvCT::YxyColorValue* yxy) override {
    *calls_ << (yxy && yxy->Y() > 1.0 ? "observerDone" : "observerDone without a reading");
  }
  void startLuminanceCalibration(double target) override {
    *calls_ << QStringLiteral("startLuminanceCalibration %1").arg(target);
  }
  bool finalizeCalibration() override {
    *calls_ << "finalizeCalibration";
    return true;
  }
  bool closeCurrentDisplay() override {
    *calls_ << "closeCurrentDisplay";
    return true;
  }

 private:
  std::shared_ptr<QStringList> calls_;
};

// The monitor controllers the customisation hands out while it lives, one
// for the panel as the first listed display.
struct MonitorControllerScope {
  // Both members are set before the body runs: listed still holds the old displays, and calls
  // exists when the creator below captures it.
  MonitorControllerScope() : listed(DisplaySelector::instance()->displays()) {
    DisplayInfo panel;
    panel.name = QStringLiteral("DDC Panel");
    // Takes the index of the shared options, so the listed panel and the options speak of the same
    // display.
    panel.displayIndex = DisplayProfileOptionsInfo::instance()->displayIndex;
    DisplaySelector::instance()->setDisplays({panel});
    DisplayControllers::setCreator(
        [calls = calls](const DisplayInfo&, QWidget*, const std::string&) -> BaseDisplayController* {
          return new RecordingMonitor(calls);
        });
    // Makes the controllers again with the new creator; it comes after the display list and the
    // creator are in place.
    DisplayControllers::rebuild(nullptr);
  }
  // Also runs when a failed ASSERT leaves the test early. The creator goes before the rebuild, so
  // that the rebuild makes no more recording monitors, and then the old list returns.
  ~MonitorControllerScope() {
    DisplayControllers::setCreator(nullptr);
    DisplayControllers::rebuild(nullptr);
    DisplaySelector::instance()->setDisplays(listed);
  }
  QList<DisplayInfo> listed;
  std::shared_ptr<QStringList> calls = std::make_shared<QStringList>();
};

}  // namespace

TEST_F(TestPatchPage, AMonitorThatAdjustsItselfTakesTheReadingsThenEndsWithTheRun) {
  MonitorControllerScope monitors;
  // A plain pointer, good only while monitors lives, as that object's destructor rebuilds the
  // controllers.
  BaseDisplayController* monitor = DisplayControllers::forWindow(nullptr);
  ASSERT_NE(monitor, nullptr);
  QSignalSpy done(page.get(), &DisplayMeasureTestPatchesView::sgMeasurementsDone);
  // The adjustment comes after the profile build (a uniformity correction
  // adjusts the monitor before white is read); the page is not told.
  {
    // Without the blocker the model's report would reach the page, which would carry on with the
    // run before the adjustment is tried.
    QSignalBlocker quiet(model);
    model->onProfilingThreadFinished(false, 0);
  }
  // No profile was built; the call with code 0 is enough to set this mark, without which the model
  // would not take white.
  ASSERT_TRUE(model->profilingDone());

  page->startLuminanceAdjustment();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !monitors.calls->isEmpty(); }, 10000));
  // The 120 is the luminance from the options' targets, passed on to the monitor unchanged.
  EXPECT_EQ(*monitors.calls, QStringList{"startLuminanceCalibration 120"});
  EXPECT_EQ(model->state(), PreCalStatus_UniformitySetLuminance);
  // While the monitor adjusts itself it holds the page's receiver, and through it tells the page
  // when it is done.
  ASSERT_EQ(monitor->calibrationReceiver(), page->calibrationReceiver());

  // A reading during the adjustment goes to the monitor; the page only waits.
  page->measureNextPatch();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return monitors.calls->size() == 2; }, 10000));
  EXPECT_EQ(monitors.calls->last(), "observerDone");
  // The reading went to the monitor alone, so the model's state has not moved.
  EXPECT_EQ(model->state(), PreCalStatus_UniformitySetLuminance);

  // The adjustment's end: the cell is let go and white is read.
  ASSERT_TRUE(monitor->calibrationReceiver()->calibrationComplete(1));
  // The receiver has to be gone before white is read, or the next reading would go to the monitor
  // again instead of the model.
  EXPECT_EQ(monitor->calibrationReceiver(), nullptr);
  EXPECT_EQ(model->state(), PreCalStatus_MeasureWhite);
  EXPECT_EQ(page->patchColor(), QColor(Qt::white));

  // White, black and the verification ramp; the run's end keeps the
  // monitor's calibration and closes the display.
  ASSERT_TRUE(done.wait(60000));
  EXPECT_EQ(page->rampRecorded(), 19);
  EXPECT_TRUE(done.first().at(0).toBool());
  // The whole order counts. A second "observerDone" would mean that white, black or a ramp reading
  // had gone to the monitor, and finalizeCalibration has to come before the display is closed.
  EXPECT_EQ(*monitors.calls, (QStringList{"startLuminanceCalibration 120", "observerDone", "finalizeCalibration",
                                          "closeCurrentDisplay"}));
  EXPECT_FALSE(page->isVisible());
  EXPECT_TRUE(boxes.isEmpty());

  // A page that goes away takes its cell back from the monitor.
  page->onSetTargetLuminance();
  EXPECT_EQ(monitor->calibrationReceiver(), page->calibrationReceiver());
  // Done by hand because TearDown() skips a page that is already null.
  controller->removeListener(page.get());
  page.reset();
  EXPECT_EQ(monitor->calibrationReceiver(), nullptr);
}

namespace {

// A QA run after the profiling run: 24 references read on the profiled panel.
class QAPatchPage : public TestPatchPage {
 protected:
  void SetUp() override {
    // The base comes first: it makes the factory and the controller used below.
    TestPatchPage::SetUp();
    qaModel = qobject_cast<DisplayMeasureQAPatchesModel*>(factory->measureQAPatchesModel());
    ASSERT_NE(qaModel, nullptr);
    qaPage = std::make_unique<DisplayMeasureQAPatchesView>(qaModel, KorvelDevice::kQed3DeviceIdentifier());
    // Both pages listen from here on; profilePanel() swaps them so that the readings of its run
    // reach one page only.
    controller->addListener(qaPage.get());
    qa.referencePatches = testpatchloop::qaReferencePatches(24);
    qa.displayNumber = 0;
  }
  // The QA page goes before the base's TearDown(), which deletes the factory whose model this page
  // uses.
  void TearDown() override {
    if (controller && qaPage)
      controller->removeListener(qaPage.get());
    qaPage.reset();
    TestPatchPage::TearDown();
  }
  // The profiling run that makes the panel's profile.
  QString profilePanel() {
    // The QA page would otherwise hear the profiling run's readings too. After a good run the two
    // pages change places; a failed one returns an empty path.
    controller->removeListener(qaPage.get());
    QSignalSpy done(page.get(), &DisplayMeasureTestPatchesView::sgMeasurementsDone);
    page->startMeasuring();
    if (!done.wait(120000) || !done.first().at(0).toBool())
      return {};
    controller->removeListener(page.get());
    controller->addListener(qaPage.get());
    return model->temporaryProfilePath();
  }

  DisplayMeasureQAPatchesModel* qaModel = nullptr;
  std::unique_ptr<DisplayMeasureQAPatchesView> qaPage;
};

}  // namespace

TEST_F(QAPatchPage, AQARunOfTwentyFourReferencesStoresTwentyFourLabPatches) {
  qa.activeProfilePath = profilePanel();
  // An empty path means the profiling run failed, and the QA run would then have no profile to
  // work with.
  ASSERT_FALSE(qa.activeProfilePath.isEmpty());
  QSignalSpy done(qaPage.get(), &DisplayMeasureQAPatchesView::sgMeasurementsDone);
  QSignalSpy modelDone(qaModel, &DisplayMeasureQAPatchesModel::sgMeasurementsDone);
  qaPage->startMeasuring();
  ASSERT_TRUE(done.wait(60000));
  EXPECT_TRUE(done.first().at(0).toBool());
  EXPECT_EQ(modelDone.size(), 1);
  EXPECT_FALSE(qaPage->isVisible());
  ASSERT_EQ(qa.displayPatches.size(), 24);
  // Each stored patch must carry an emissive reading that also answers as Lab, which shows that
  // the conversion after the last reading took place.
  for (const KvCT::Patch& patch : qa.displayPatches) {
    KvCT::MeasuredColorValue* emissive = nullptr;
    KvCT::ColorValue* lab = nullptr;
    ASSERT_TRUE(patch.measuredColor(eIlluminationEmissive, emissive));
    EXPECT_TRUE(emissive->colorValue(KvCT::KvCS_Lab, lab));
  }
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(QAPatchPage, CancelMidRunReportsFalseAndIgnoresTheLateReading) {
  // The path names no file, which does not matter here: the run is cancelled before the profile is
  // needed.
  qa.activeProfilePath = QStringLiteral("/nonexistent/display.icc");
  QSignalSpy done(qaPage.get(), &DisplayMeasureQAPatchesView::sgMeasurementsDone);
  QSignalSpy progress(qaModel, &DisplayMeasureQAPatchesModel::sgStatusMessage);
  qaPage->startMeasuring();
  ASSERT_TRUE(progress.wait(30000));
  qaPage->measureNextPatch();
  // Kept while a reading is still out; after the wait the same index shows that it was ignored.
  const int index = qaModel->index();
  qaPage->cancelButton()->click();
  ASSERT_EQ(done.size(), 1);
  EXPECT_FALSE(done.first().at(0).toBool());
  EXPECT_EQ(qaPage->cancelButton()->text(), QStringLiteral("Canceling...."));
  QTest::qWait(100);
  EXPECT_EQ(qaModel->index(), index);
  EXPECT_EQ(done.size(), 1);
  EXPECT_TRUE(qa.displayPatches.isEmpty());
  // No result message: the run never reached its conversion.
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(QAPatchPage, ARunWithoutReferencesEndsAtOnceAsFailed) {
  qa.referencePatches.clear();
  QSignalSpy done(qaPage.get(), &DisplayMeasureQAPatchesView::sgMeasurementsDone);
  qaPage->startMeasuring();
  // No wait is needed: the report comes before startMeasuring() returns.
  ASSERT_EQ(done.size(), 1);
  EXPECT_FALSE(done.first().at(0).toBool());
  EXPECT_FALSE(qaPage->isVisible());
}

// Run by its own CTest test on the minimal platform, whose desktop does not
// let programs set video-card curves: the run ends with 82 and claims
// nothing.
TEST_F(TestPatchPage, OnTheMinimalPlatformTheCurvesCannotBeLoaded) {
  // On other platforms the curves can be loaded and the run would succeed, so the test skips
  // itself there.
  if (QGuiApplication::platformName() != QLatin1String("minimal"))
    GTEST_SKIP() << "the minimal platform's own test";
  QSignalSpy done(page.get(), &DisplayMeasureTestPatchesView::sgMeasurementsDone);
  QSignalSpy built(model, &DisplayMeasureTestPatchesModel::sgProfilingDone);
  page->startMeasuring();
  ASSERT_TRUE(done.wait(120000));
  EXPECT_FALSE(done.first().at(0).toBool());
  ASSERT_EQ(built.size(), 1);
  // The patches and the build went through; 82 comes from the curve load after them, and the page
  // turns it into the video LUT message below.
  EXPECT_EQ(built.first().at(0).toInt(), 82);
  // Rules out the two together: a profile marked as installed and a model waiting for white.
  EXPECT_FALSE(options.profileInstalled && model->state() == PreCalStatus_MeasureWhite);
  EXPECT_EQ(boxes, QStringList{"Application Error: Failed to apply video LUTs. This may be due to error during "
                               "measurements. Please start over..."});
  EXPECT_TRUE(displayLogHas("Failed to apply luts from profile: "));
}

// A uniformity patch the monitor cannot be set to (here no monitor-calibration
// library at all) ends the uniformity patches as failed instead of escaping
// the page's painting; no reading follows.
TEST_F(TestPatchPage, AUniformityPatchTheMonitorCannotShowEndsThePatchesAsFailed) {
  QSignalSpy done(page.get(), &DisplayMeasureTestPatchesView::sgMeasurementsDone);
  // In the uniformity kind a patch is set on the monitor through its calibration library, which is
  // what fails here.
  model->setMeasurementKind(1);
  const int index = model->index();
  page->displayPatch(QColor(Qt::gray));
  ASSERT_EQ(done.size(), 1);
  EXPECT_FALSE(done.first().at(0).toBool());
  // The failure moves the kind on from 1 to 2, the one that goes with the white reading.
  EXPECT_EQ(model->measurementKind(), 2);
  EXPECT_TRUE(logHas("DisplayLogger.txt", QStringLiteral("ColorCalibrator failed to get instance.")));
  EXPECT_EQ(boxes.size(), 1);
  // Stands for a delayed reading that was already due when the patches ended; after the device
  // side has settled, the index must be where it was.
  page->onDelayedMeasureNextPatch();
  instrtest::runUntilIdle();
  EXPECT_EQ(model->index(), index);
}
