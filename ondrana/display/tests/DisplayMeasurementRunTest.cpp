// A display run started from the measurement page's Start Measurement
// button on the "DDC Panel": the full-screen host over the program's page
// maker shows the instruction page, the test-patch page reads both passes
// with the simulated instrument, builds the profile and loads its curves,
// and the diffuser page ends the run; the page then marks its step and
// shows the measured patches. With the colorimeter, and with the handheld
// after its calibration on the page; under Xvfb the screen's ramp holds the
// profile's curves; on the minimal platform the curves cannot be loaded.

#include "displayprofile/tests/DisplayLogLines.h"
#include "ExportedFunctions.h"
#include "displayprofile/tests/PanelLoopSupport.h"
#include "display/tests/TestPatchLoopSupport.h"
#include "display/tests/VirtualPanelSupport.h"

#include "widgets/ColorChart.h"
#include "widgets/ConfirmationMessage.h"
#include "instruments/DeviceController.h"
#include "display/DeviceDisplayMeasurementBase.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "app/DisplayDeviceFactory.h"
#include "displayprofile/DisplayInstructionPageView.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayMeasurementView.h"
#include "app/DisplayModelFactory.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProfileUtil.h"
#include "display/DisplayQAReferenceInfo.h"
#include "display/DisplayTimings.h"
#include "display/DisplayUniformityInfo.h"
#include "app/FullScreenStackedWidget.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "core/LabColorValue.h"
#include "settings/MessagePresenter.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "Screens.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "VideoCardRamps.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using KorvelDevice::DeviceController;

namespace {

// The program's main window as the pages find it: a window with a menu bar.
class StandInMainWindow : public QWidget {
 public:
  StandInMainWindow() { new QMenuBar(this); }
};

class MeasurementPageRun : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0, 0, 0, 1, 1});
    savedDevice_ = DeviceSettings::instance()->defaultDisplayDeviceRecord();
    WorkFlow::createInstance(WorkflowKind::DisplayProfile);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    setTestPatchRunCancelled(false);
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    paneltest::usePanel();
    screen = QGuiApplication::screens().front()->geometry();
    instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), screen.center().x(),
                      screen.center().y());
    // A dark room, as the panel's black lies below the 300:1 target's.
    instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 0.0);
    mainWindow.setGeometry(screen);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    // D65, 120 cd/m2, gamma 2.2, the small plan.
    testpatchloop::PanelTargets::setTargets(options, 0, 1);
    options.displayIndex = 0;
    record.setPatches(2, {testpatchloop::labPatch(52, 40, 20), testpatchloop::labPatch(70, -20, 45)});
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title,
                                          const QString& text) { boxes << title + ": " + text; });
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      notes << box.text();
      return int(QMessageBox::Ok);
    });
    pump.setInterval(1);
    QObject::connect(&pump, &QTimer::timeout, [] {
      instrtest::kvCall(VDT_FN(KvSimulatorRunFor), 20);
      instrtest::runUntilIdle();
    });
    pump.start();
  }
  void TearDown() override {
    pump.stop();
    view.reset();
    host.reset();
    pages.reset();
    measurement.reset();
    models.reset();
    options.releaseDisplayProfileObject();
    instrtest::detachAndSettle();
    MessagePresenter::setPresenter({});
    ConfirmationMessage::setRunner(nullptr);
    DeviceSettings::instance()->setDefaultDisplayDeviceName(savedDevice_);
    DisplayTimings::setCurrent(saved_);
    setTestPatchRunCancelled(false);
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  // The instrument chosen and attached, then the program's makers, the host
  // and the page over them, as the main frame makes them; the page shown.
  void usePage(const char* model, const QString& deviceName) {
    DeviceSettings::instance()->setDefaultDisplayDeviceName(deviceName);
    instrtest::attach(model);
    instrtest::runUntilIdle();
    models = std::make_unique<DisplayModelFactory>(&options, &record, &qa, &uniformity);
    pages = std::make_unique<DisplayDeviceFactory>(models.get());
    host = std::make_unique<FullScreenStackedWidget>(&options, pages.get());
    measurement.reset(qobject_cast<DisplayMeasurementModel*>(models->createMeasurementModel()));
    ASSERT_NE(measurement, nullptr);
    measurement->setHost(host.get());
    view = std::make_unique<DisplayMeasurementView>(measurement.get(), host.get());
    view->setGeometry(screen.adjusted(0, 0, -screen.width() / 3, -screen.height() / 3));
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // Neither dispilot nor the manual pre-calibration: the run goes from
    // the instructions straight to the test patches.
    for (const char* name : {"enableDDCCheckBox", "preCalCheckBox"}) {
      auto* box = view->findChild<QCheckBox*>(QLatin1String(name));
      ASSERT_NE(box, nullptr);
      box->setChecked(false);
    }
  }

  DisplayMeasureTestPatchesModel* testPatchesModel() const {
    return qobject_cast<DisplayMeasureTestPatchesModel*>(models->measureTestPatchesModel());
  }
  QPushButton* startButton() const { return view->findChild<QPushButton*>(QStringLiteral("btnStartMeasurement")); }

  // Presses Start Measurement and walks the chain as a user would: Next on
  // the instruction pages once it is offered (the diffuser over the lens on
  // the colorimeter's last page), the test-patch page measuring by itself.
  // True when the page heard the run's end.
  // screenShowsPatches false: the platform shows no painted patch (the
  // instrument reads the same light for black and white), so the
  // instruction page's screen test is passed on for it.
  bool runFromThePage(QSignalSpy& marks, bool screenShowsPatches = true) {
    QSignalSpy built(testPatchesModel(), &DisplayMeasureTestPatchesModel::sgProfilingDone);
    QObject::connect(testPatchesModel(), &DisplayMeasureTestPatchesModel::sgProfilingDone,
                     [this](int status) {
                       profilingStatus = status;
                       if (status == 0)
                         rampAtProfile = screenRamp();
                     });
    startButton()->click();
    bool diffuserSet = false;
    const bool ended = vdt::test::runEventsUntil(
        [&] {
          if (!marks.isEmpty())
            return true;
          if (!patchPageShot.isEmpty())
            takePatchPageShot();
          auto* page = qobject_cast<DisplayInstructionPageView*>(host->currentPage());
          if (!page || !page->indicatorWindow())
            return false;
          QPushButton* next = page->indicatorWindow()->nextButton();
          if (!screenShowsPatches && !page->inherits("QeD3DisplayInstructionAmbientView") && next->isEnabled()) {
            emit page->sgChangePage(PageActionNext, WorkflowModel::workflowKind());
            page->hidePage();
            return false;
          }
          if (page->inherits("QeD3DisplayInstructionAmbientView") && !diffuserSet) {
            diffuserSet = true;
            instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", "ambient");
          }
          if (next->isEnabled() && next->isVisible())
            next->click();
          return false;
        },
        120000);
    if (!ended) {
      BaseDeviceView* page = host->currentPage();
      ADD_FAILURE() << "host visible " << host->isVisible() << ", page "
                    << (page ? page->metaObject()->className() : "none") << ", kind "
                    << DeviceSettings::instance()->defaultDisplayDeviceKind() << ", boxes "
                    << boxes.join('|').toStdString() << "\n"
                    << displayLogLines().mid(std::max(0, int(displayLogLines().size()) - 40)).join(QLatin1Char(10)).toStdString();
    }
    return ended;
  }

  // The whole screen once the test-patch page has measured a few patches of
  // its first pass: the painted patch with the indicator window beside it.
  void takePatchPageShot() {
    auto* page = qobject_cast<DisplayMeasureTestPatchesView*>(host->currentPage());
    if (!page || !page->isVisible() || testPatchesModel()->index() < 3)
      return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(patchPageShot);
    patchPageShot.clear();
  }

  // The ramp the profile's curves reached: the virtual monitor's, and under
  // X11 also the screen's own.
  std::vector<uint16_t> screenRamp() {
    std::vector<uint16_t> held(768);
    VmGetRamps(0, held.data(), held.data() + 256, held.data() + 512, 256);
    if (vdt::desktop::VideoCardRamps::onX11()) {
      std::vector<uint16_t> crtc;
      if (vdt::desktop::VideoCardRamps::get(vdt::desktop::screens().value(0).name, crtc) ==
          vdt::desktop::VideoCardRamps::Status::Ok)
        crtcAtProfile = crtc;
    }
    return held;
  }

  // What a finished profiling run must have left: the step marked, the
  // chart filled with every measured patch, the curves of the new profile
  // on the panel while it was measured, and the measured white on target.
  void expectAMeasuredRun(QSignalSpy& marks,
                          const QString& pageShot = vdt::test::picturePath(QStringLiteral("display-measurement-after-run.png"))) {
    ASSERT_EQ(marks.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_EQ(marks.first(), (QList<QVariant>{19, true}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(profilingStatus, 0);
    EXPECT_TRUE(measurement->measurementsDone());
    EXPECT_EQ(record.patches(0).size(), 11);
    EXPECT_GE(record.patches(1).size(), 64);
    EXPECT_TRUE(record.hasMeasurements(2));
    const int patches = measurement->allPatches().size();
    EXPECT_EQ(view->chart()->items().size(), patches);
    EXPECT_GE(patches, 11 + 64 + 2);
    const QString profile = testPatchesModel()->temporaryProfilePath();
    std::vector<uint16_t> curves;
    ASSERT_TRUE(DisplayProfileUtil::extractLutData(profile, curves));
    EXPECT_EQ(rampAtProfile, curves);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
      EXPECT_EQ(crtcAtProfile, curves);
    const panelloop::Vec3 white{options.measuredWhite.X(), options.measuredWhite.Y(), options.measuredWhite.Z()};
    EXPECT_LE(panelloop::deltaUv(white, 0.3127, 0.3290), 0.002);
    EXPECT_NEAR(white[1], 120.0, 1.2);
    // The page is back and offers the next run at once.
    EXPECT_FALSE(host->isVisible());
    EXPECT_TRUE(vdt::test::runEventsUntil([&] { return startButton()->isEnabled(); }, 5000));
    EXPECT_EQ(startButton()->text(), QStringLiteral("Re-Measure"));
    EXPECT_FALSE(measurement->isRunning());
    view->grab().save(pageShot);
  }

  QRect screen;
  StandInMainWindow mainWindow;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
  std::unique_ptr<DisplayModelFactory> models;
  std::unique_ptr<DisplayDeviceFactory> pages;
  std::unique_ptr<FullScreenStackedWidget> host;
  std::unique_ptr<DisplayMeasurementModel> measurement;
  std::unique_ptr<DisplayMeasurementView> view;
  QTimer pump;
  QStringList boxes;
  QStringList notes;
  // Where the run saves a picture of its test-patch page; none when empty.
  QString patchPageShot;
  int profilingStatus = -1;
  std::vector<uint16_t> rampAtProfile;
  std::vector<uint16_t> crtcAtProfile;

 private:
  DisplayTimings saved_;
  QString savedDevice_;
};

}  // namespace

TEST_F(MeasurementPageRun, TheColorimeterRunStartedOnThePageEndsMeasuredWithItsChartFilled) {
  if (QGuiApplication::platformName() == QLatin1String("minimal"))
    GTEST_SKIP() << "the minimal platform has its own run";
  usePage("Qe Display 3", kQeDisplayDeviceName);
  // The colorimeter needs no calibration: the page offers Start at once.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return startButton()->isEnabled(); }, 20000));
  QSignalSpy marks(view.get(), &DisplayMeasurementView::sgWorkflowStepSetGreen);
  ASSERT_TRUE(runFromThePage(marks));
  expectAMeasuredRun(marks);
}

TEST_F(MeasurementPageRun, TheHandheldRunsAfterItsCalibrationOnThePage) {
  if (QGuiApplication::platformName() == QLatin1String("minimal"))
    GTEST_SKIP() << "the minimal platform has its own run";
  usePage("Za Dav 3", kZaDav3DeviceName);
  auto* calibrate = view->findChild<QPushButton*>(QStringLiteral("btnCalibrate"));
  ASSERT_NE(calibrate, nullptr);
  // Uncalibrated, the handheld offers Calibrate, not Start.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return calibrate->isEnabled(); }, 20000));
  EXPECT_FALSE(startButton()->isEnabled());
  calibrate->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return startButton()->isEnabled(); }, 30000));
  EXPECT_EQ(calibrate->text(), QStringLiteral("Re-Calibrate"));
  QSignalSpy marks(view.get(), &DisplayMeasurementView::sgWorkflowStepSetGreen);
  patchPageShot = vdt::test::picturePath(QStringLiteral("display-handheld-test-patches-%1.png").arg(QGuiApplication::platformName()));
  ASSERT_TRUE(runFromThePage(marks));
  EXPECT_TRUE(patchPageShot.isEmpty()) << "the test-patch page was never seen measuring";
  expectAMeasuredRun(marks, vdt::test::picturePath(QStringLiteral("display-handheld-after-run-%1.png").arg(QGuiApplication::platformName())));
}

// A new workflow started after the handheld reached its calibration page
// asks the next measurement for a fresh calibration: the one the user then
// makes on the page is that one and stays, Start offered, no second
// Calibrate asked for.
TEST_F(MeasurementPageRun, TheHandheldCalibratedAfterANewWorkflowStaysCalibrated) {
  // The basic workflow asks for the calibration on the page's own panel.
  WorkflowModel::setWorkflowType(WorkflowKind::BasicDisplayProfile, 0);
  usePage("Za Dav 3", kZaDav3DeviceName);
  auto* calibrate = view->findChild<QPushButton*>(QStringLiteral("calibrateButton"));
  ASSERT_NE(calibrate, nullptr);
  const auto asked = [&] { return calibrate->isVisible() && calibrate->isEnabled(); };
  ASSERT_TRUE(vdt::test::runEventsUntil(asked, 20000));
  view->hide();
  std::unique_ptr<QObject> settings(models->createProfileOptionsModel());
  auto* optionsModel = qobject_cast<DisplayProfileOptionsModel*>(settings.get());
  ASSERT_NE(optionsModel, nullptr);
  optionsModel->initiateWorkflow(false);
  view->show();
  ASSERT_TRUE(vdt::test::runEventsUntil(asked, 20000));
  calibrate->click();
  const auto offered = [&] { return startButton()->isVisible() && startButton()->isEnabled(); };
  ASSERT_TRUE(vdt::test::runEventsUntil(offered, 30000));
  // The instrument's answers after the calibration leave it as it is.
  EXPECT_FALSE(vdt::test::runEventsUntil([&] { return !offered(); }, 3000))
      << "the calibration was thrown away; the page shows "
      << view->findChild<QStackedWidget*>(QStringLiteral("colorGridStackWidget"))->currentWidget()->objectName().toStdString();
  EXPECT_EQ(view->findChild<QPushButton*>(QStringLiteral("btnCalibrate"))->text(), QStringLiteral("Re-Calibrate"));
}

TEST_F(MeasurementPageRun, OnTheMinimalPlatformTheCurvesCannotBeLoadedAndNothingIsClaimed) {
  if (QGuiApplication::platformName() != QLatin1String("minimal"))
    GTEST_SKIP() << "the minimal platform's own run";
  usePage("Qe Display 3", kQeDisplayDeviceName);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return startButton()->isEnabled(); }, 20000));
  QSignalSpy marks(view.get(), &DisplayMeasurementView::sgWorkflowStepSetGreen);
  ASSERT_TRUE(runFromThePage(marks, false));
  EXPECT_EQ(profilingStatus, 82);
  EXPECT_TRUE(displayLogHas("Failed to apply luts from profile: "));
  ASSERT_EQ(marks.size(), 1);
  EXPECT_EQ(marks.first(), (QList<QVariant>{QVariant::fromValue(Step::DisplayMeasurement), false}));
  EXPECT_FALSE(measurement->measurementsDone());
  EXPECT_EQ(boxes, QStringList{"Application Error: Failed to apply video LUTs. This may be due to error during "
                               "measurements. Please start over..."});
}

// With the instruments' world at a fraction of real time every pause of the
// pages takes that fraction, rounded up, and none drops to nothing; the
// limit on a monitor's own adjustment stays. A person's pace keeps them all.
TEST(DisplayTimingsAtPace, EveryPauseTakesThePacesFractionAndTheLimitStays) {
  const DisplayTimings own;
  const DisplayTimings tenth = own.atPace(0.1);
  EXPECT_EQ(tenth.patchSettleMs, 20);
  EXPECT_EQ(tenth.readingStepMs, 25);
  EXPECT_EQ(tenth.monitorCommandMs, 50);
  EXPECT_EQ(tenth.runStartMs, 100);
  EXPECT_EQ(tenth.measureDelayMs, 10);
  EXPECT_EQ(tenth.pageStartMs, 50);
  EXPECT_EQ(tenth.runEndMs, 50);
  EXPECT_EQ(tenth.brightnessStepMs, 200);
  EXPECT_EQ(tenth.readingTimeoutMs, own.readingTimeoutMs);
  EXPECT_EQ(DisplayTimings{3}.atPace(0.1).patchSettleMs, 1);
  for (const double whole : {1.0, 0.0, -0.5, 2.0}) {
    const DisplayTimings kept = own.atPace(whole);
    EXPECT_EQ(kept.patchSettleMs, own.patchSettleMs) << whole;
    EXPECT_EQ(kept.brightnessStepMs, own.brightnessStepMs) << whole;
  }
}
