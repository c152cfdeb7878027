// Display runs through the main frame's own display objects (the page
// maker, the full-screen host and the test-patch model the program
// registers) on the virtual "DDC Panel", read by the noiseless simulated
// colorimeter on the screen's centre: a profiling run from the instruction
// page to the diffuser page, a run that starts with the room light, a
// projector run through the angle finder, a QA run, and the workflow file
// of a run reopened in a fresh process.

#include "../../app/tests/MainFrameTestPages.h"
#include "TestPatchLoopSupport.h"
#include "VirtualPanelSupport.h"

#include "ConfirmationMessage.h"
#include "DeviceColorValues.h"
#include "DeviceSettings.h"
#include "DisplayDeviceFactory.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayTimings.h"
#include "DisplayUniformityInfo.h"
#include "DisplayWorkflowModel.h"
#include "FullScreenStackedWidget.h"
#include "InstrumentsTestSupport.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MessagePresenter.h"
#include "MonitorCalibrationIndicatorWindow.h"
#include "TestSupport.h"
#include "WorkflowModel.h"
#include "XYZColorValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using KorvelDevice::DeviceController;

namespace displayrun {

// Y of a patch's emissive reading; -1 without one.
double readingY(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* emissive = nullptr;
  KvCT::ColorValue* xyz = nullptr;
  if (!patch.measuredColor(eIlluminationEmissive, emissive) || !emissive->colorValue(KvCT::KvCS_XYZ, xyz))
    return -1;
  return xyz->coordinates()[1];
}

// The records of a run and the program's frame over them, every folder's
// registration in place.
class DisplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DisplayTimings::setCurrent(DisplayTimings{0, 1, 0, 0, 0, 1, 1});
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    paneltest::usePanel();
    screen = QGuiApplication::screens().front()->geometry();
    placeInstrument(screen.center());
    // A dark room: the panel's black lies below the 300:1 target's.
    instrtest::kvCall<void(double, double)>("KvSimulatorSetAmbient", 5000.0, 0.0);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title,
                                          const QString& text) { boxes << title + ": " + text; });
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
    DeviceSettings::instance()->setDefaultDisplayDeviceName(kQeDisplayDeviceName);
    instrtest::attach("Qe Display 3");
    instrtest::runUntilIdle();
    setDiffuser("display");

    testpatchloop::PanelTargets::setTargets(options, 0, 1);
    models = std::make_unique<DisplayModelFactory>(&options, &record, &qa, &uniformity);
    frame = std::make_unique<MainFrame>(world.modelFactory.get(), models.get(), nullptr);
    frame->setGeometry(screen);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    host = frame->pageAs<FullScreenStackedWidget>(QStringLiteral("_fullScreenStack"));
    factory = frame->pageAs<DisplayDeviceFactory>(QStringLiteral("gDisplayDeviceFactory"));
    loop = frame->pageAs<DisplayMeasureTestPatchesModel>(QStringLiteral("gDisplayTestPatchesModel"));
    ASSERT_TRUE(host && factory && loop);
    instrtest::runUntilIdle();
    // The colorimeter on to its measuring step, as the main window's panel
    // leaves it.
    controller = DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
    ASSERT_NE(controller, nullptr);
    if (controller->currentStep() == 1)
      controller->proceed();
    instrtest::runUntilIdle();
    ASSERT_TRUE(factory->isDefaultDeviceConnected());
    pump.setInterval(1);
    QObject::connect(&pump, &QTimer::timeout, [] { instrtest::runUntilIdle(); });
    pump.start();
  }
  void TearDown() override {
    pump.stop();
    frame.reset();
    models.reset();
    options.releaseDisplayProfileObject();
    instrtest::detachAndSettle();
    MessagePresenter::setPresenter({});
    ConfirmationMessage::setRunner(nullptr);
    DisplayTimings::setCurrent(saved_);
  }

  static void placeInstrument(const QPoint& at) {
    instrtest::kvCall<void(int64_t, int64_t)>("KvSimulatorSetInstrumentPosition", at.x(), at.y());
  }
  static void setDiffuser(const char* position) {
    ASSERT_TRUE(instrtest::kvCall<bool(const char*, const char*)>("KvSimulatorSetDiffuser", "Qed3", position));
    instrtest::runUntilIdle();
  }
  // The current page's indicator window, whose Next and Previous the user
  // presses.
  MonitorCalibrationIndicatorWindow* indicator() const {
    BaseDeviceView* page = host->currentPage();
    return page ? page->findChild<MonitorCalibrationIndicatorWindow*>() : nullptr;
  }
  bool waitForPage(const char* className, int milliseconds = 20000) {
    return vdt::test::runEventsUntil(
        [&] { return host->currentPage() && host->currentPage()->inherits(className); }, milliseconds);
  }
  // Presses Next on the current page once it can be pressed.
  bool pressNext(int milliseconds = 20000) {
    if (!vdt::test::runEventsUntil(
            [&] { return indicator() && indicator()->nextButton()->isEnabled(); }, milliseconds))
      return false;
    indicator()->nextButton()->click();
    return true;
  }
  // A whole profiling run of the panel from the instruction page; true
  // when it ended with success.
  bool profilePanel() {
    WorkflowModel::setWorkflowType(1, 0);
    QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
    host->showOnScreen(0, false, false);
    if (!waitForPage("QeD3DisplayInstructionPageView") || !pressNext())
      return false;
    if (!waitForPage("QeD3DisplayInstructionAmbientView", 60000))
      return false;
    setDiffuser("ambient");
    if (!pressNext())
      return false;
    return vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 5000) && done.first().at(0).toBool();
  }

  QRect screen;
  mainframetest::MainFrameTestWorld world;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
  std::unique_ptr<DisplayModelFactory> models;
  std::unique_ptr<MainFrame> frame;
  FullScreenStackedWidget* host = nullptr;
  DisplayDeviceFactory* factory = nullptr;
  DisplayMeasureTestPatchesModel* loop = nullptr;
  DeviceController* controller = nullptr;
  QTimer pump;
  QStringList boxes;

 private:
  DisplayTimings saved_;
};

} // namespace displayrun

using namespace displayrun;

TEST_F(DisplayRun, AProfilingRunGoesFromTheInstructionPageThroughBothPassesToTheDiffuserPage) {
  record.setPatches(2, {testpatchloop::labPatch(52, 40, 20), testpatchloop::labPatch(70, -20, 45)});
  QSignalSpy built(loop, &DisplayMeasureTestPatchesModel::sgProfilingDone);
  QSignalSpy complete(host, &FullScreenStackedWidget::sgProcessComplete);
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  EXPECT_EQ(complete.size(), 1);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  EXPECT_FALSE(host->isVisible());
  EXPECT_EQ(factory->currentPage(), nullptr);

  // Both passes read what the page painted, then the profile was built and
  // its curves went into the panel.
  EXPECT_EQ(record.patches(0).size(), 11);
  EXPECT_GE(record.patches(1).size(), 64);
  EXPECT_EQ(record.patches(2).size(), 2);
  EXPECT_TRUE(record.hasMeasurements(1));
  EXPECT_TRUE(record.hasMeasurements(2));
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built.first().at(0).toInt(), 0);
  std::vector<uint16_t> curves, held(768);
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(loop->temporaryProfilePath(), curves));
  ASSERT_EQ(VmGetRamps(0, held.data(), held.data() + 256, held.data() + 512, 256), VM_OK);
  EXPECT_EQ(held, curves);
  // The measured white is the target's: D65 at 120 cd/m2.
  const double X = options.measuredWhite.X(), Y = options.measuredWhite.Y(), Z = options.measuredWhite.Z();
  const double d = X + 15 * Y + 3 * Z;
  const double e = -2 * 0.3127 + 12 * 0.3290 + 3;
  EXPECT_LE(std::hypot(4 * X / d - 4 * 0.3127 / e, 9 * Y / d - 9 * 0.3290 / e), 0.002);
  EXPECT_NEAR(Y, 120.0, 1.2);
}

TEST_F(DisplayRun, WithFlareAndRoomLightAndNoLuxKnownTheRunStartsWithTheRoomLight) {
  WorkflowModel::setWorkflowType(1, 0);
  options.veilguard = true;
  options.lumisense = true;
  options.ambientLux = -1;
  instrtest::kvCall<void(double, double)>("KvSimulatorSetAmbient", 5000.0, 250.0);
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  host->showOnScreen(0, false, false);
  ASSERT_TRUE(waitForPage("QeD3DisplayAmbientPageView"));
  QTest::qWait(20);
  ASSERT_NE(indicator(), nullptr);
  EXPECT_FALSE(indicator()->nextButton()->isEnabled());
  setDiffuser("ambient");
  ASSERT_TRUE(pressNext());
  // The room's light read, the flare page follows.
  ASSERT_TRUE(waitForPage("QeD3DisplayFlarePageView"));
  EXPECT_NEAR(options.ambientLux, 250.0, 2.5);
  // Going back there ends the run; nothing was measured that could fail.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return indicator() && indicator()->previousButton()->isEnabled(); },
                                        5000));
  indicator()->previousButton()->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 5000));
  EXPECT_TRUE(done.first().at(0).toBool());
  EXPECT_FALSE(host->isVisible());
}

TEST_F(DisplayRun, AProjectorRunPassesTheAngleFinderBeforeTheTestPatches) {
  WorkflowModel::setWorkflowType(2, 0);
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  host->showOnScreen(0, false, false);
  ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(waitForPage("DisplayProjectorAngleFinderPageView"));
  // Centred, the finder goes on by itself to the test patches, which start
  // on the first pass.
  ASSERT_TRUE(waitForPage("DisplayMeasureTestPatchesView"));
  EXPECT_TRUE(done.isEmpty());
  EXPECT_EQ(record.patches(0).size(), 11);
  auto* patches = qobject_cast<DisplayMeasureTestPatchesView*>(host->currentPage());
  ASSERT_NE(patches, nullptr);
  patches->cancelButton()->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 5000));
  EXPECT_FALSE(done.first().at(0).toBool());
  EXPECT_FALSE(host->isVisible());
}

TEST_F(DisplayRun, AQARunOfTheProfiledPanelStoresItsTwentyFourPatchesInLab) {
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  qa.referencePatches = testpatchloop::qaReferencePatches(24);
  qa.displayNumber = 0;
  qa.activeProfilePath = loop->temporaryProfilePath();
  setDiffuser("display");
  WorkflowModel::setWorkflowType(10, 0);
  QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
  host->showOnScreen(0);
  ASSERT_TRUE(waitForPage("QeD3DisplayInstructionPageView"));
  ASSERT_TRUE(pressNext());
  ASSERT_TRUE(waitForPage("DisplayMeasureQAPatchesView"));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !done.isEmpty(); }, 30000)) << boxes.join('\n').toStdString();
  EXPECT_TRUE(done.first().at(0).toBool());
  ASSERT_EQ(qa.displayPatches.size(), 24);
  for (const KvCT::Patch& patch : qa.displayPatches) {
    KvCT::MeasuredColorValue* emissive = nullptr;
    KvCT::ColorValue* lab = nullptr;
    ASSERT_TRUE(patch.measuredColor(eIlluminationEmissive, emissive));
    EXPECT_TRUE(emissive->colorValue(KvCT::KvCS_Lab, lab));
  }
}


namespace displayrun {

// What a run leaves for its workflow file: the patch counts of the four
// roles and the first reading's Y of each measured role.
QString runSummary(DisplayMeasurementInfo& record) {
  QStringList parts;
  for (int role = 0; role < 4; ++role) {
    const QList<KvCT::Patch> patches = record.patches(role);
    parts << QString::number(patches.size()) +
                 (patches.isEmpty() ? QString() : "/" + QString::number(readingY(patches.front()), 'f', 4));
  }
  return parts.join(',');
}

// The frame of a program started afresh: every folder's registration, the
// records empty, no instrument.
class DisplayWorkflowFresh : public ::testing::Test {
 protected:
  void SetUp() override {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title,
                                          const QString& text) { boxes << title + ": " + text; });
    models = std::make_unique<DisplayModelFactory>(&options, &record, &qa, &uniformity);
    frame = std::make_unique<MainFrame>(world.modelFactory.get(), models.get(), nullptr);
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    frame.reset();
    models.reset();
    options.releaseDisplayProfileObject();
  }
  mainframetest::MainFrameTestWorld world;
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  DisplayQAReferenceInfo qa;
  DisplayUniformityInfo uniformity;
  std::unique_ptr<DisplayModelFactory> models;
  std::unique_ptr<MainFrame> frame;
  QStringList boxes;
};

} // namespace displayrun

TEST_F(DisplayRun, TheWorkflowFileOfARunOpensInAFreshProgramWithTheSameOptionsAndMeasurements) {
  record.setPatches(2, {testpatchloop::labPatch(52, 40, 20), testpatchloop::labPatch(70, -20, 45)});
  ASSERT_TRUE(profilePanel()) << boxes.join('\n').toStdString();
  ASSERT_NE(gWorkflowModel, nullptr);
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("Office.Left.dwxf"));
  QSignalSpy saved(gWorkflowModel, &WorkflowModel::sgWorkflowSaved);
  gWorkflowModel->onSaveWorkFlow(file);
  ASSERT_EQ(saved.size(), 1);
  ASSERT_TRUE(saved.first().at(0).toBool());

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY_WORKFLOW_FILE"), file);
  env.insert(QStringLiteral("DISPLAY_WORKFLOW_RUN"), runSummary(record));
  env.insert(QStringLiteral("DISPLAY_WORKFLOW_WHITE"), QString::number(options.measuredWhite.Y(), 'f', 3));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=DisplayWorkflowFresh.DISABLED_OpensTheSavedRun")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST_F(DisplayWorkflowFresh, DISABLED_OpensTheSavedRun) {
  const QString file = QString::fromLocal8Bit(qgetenv("DISPLAY_WORKFLOW_FILE"));
  ASSERT_FALSE(file.isEmpty());
  WorkflowModel::setWorkflowType(0, -1);
  auto* displayModel = frame->pageAs<DisplayWorkflowModel>(QStringLiteral("_displayWorkflowModel"));
  ASSERT_NE(displayModel, nullptr);
  QSignalSpy title(displayModel, &DisplayWorkflowModel::sgUpdateIndependentTitleString);
  QSignalSpy dropped(displayModel, &DisplayWorkflowModel::sgWorkflowDropped);
  QSignalSpy loaded(gWorkflowModel, &WorkflowModel::sgWorkflowLoaded);
  gWorkflowModel->onWorkflowDropped(file);
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_TRUE(loaded.first().at(0).toBool());
  EXPECT_EQ(WorkflowModel::workflowType(), 1);
  EXPECT_EQ(runSummary(record).toStdString(), qgetenv("DISPLAY_WORKFLOW_RUN").toStdString());
  EXPECT_EQ(QString::number(options.measuredWhite.Y(), 'f', 3).toStdString(),
            qgetenv("DISPLAY_WORKFLOW_WHITE").toStdString());
  EXPECT_DOUBLE_EQ(options.luminance, 120.0);
  EXPECT_EQ(options.contrastRatio, 300);
  EXPECT_EQ(options.standardChartType, 0);
  // Everything before the last dot names the settings.
  EXPECT_EQ(options.name, "Office.Left");
  ASSERT_EQ(title.size(), 1);
  EXPECT_EQ(title.first().at(0).toString(), "Office.Left");
  EXPECT_EQ(dropped.size(), 1);
  EXPECT_NE(options.displayProfileObject, 0);
}

TEST_F(DisplayWorkflowFresh, ADamagedWorkflowFileChangesNothingAndSaysNothing) {
  QTemporaryDir folder;
  // A run of two patches saved, then cut short.
  record.setPatches(0, {testpatchloop::labPatch(50, 0, 0), testpatchloop::labPatch(60, 5, 5)});
  WorkflowModel::setWorkflowType(1, 0);
  const QString good = folder.filePath(QStringLiteral("run.dwxf"));
  ASSERT_TRUE(frame->pageAs<DisplayWorkflowModel>(QStringLiteral("_displayWorkflowModel"))
                  ->saveWorkflow(good, gWorkflowModel->workflowAttributes()));
  QFile whole(good);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray text = whole.readAll();
  const QString damaged = folder.filePath(QStringLiteral("damaged.dwxf"));
  QFile cut(damaged);
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(text.left(text.size() / 2));
  cut.close();

  record.setPatches(0, {testpatchloop::labPatch(30, 1, 1)});
  options.name = QStringLiteral("Mine");
  options.luminance = 90.0;
  WorkflowModel::setWorkflowType(3, 0);
  auto* displayModel = frame->pageAs<DisplayWorkflowModel>(QStringLiteral("_displayWorkflowModel"));
  QSignalSpy dropped(displayModel, &DisplayWorkflowModel::sgWorkflowDropped);
  QSignalSpy loaded(gWorkflowModel, &WorkflowModel::sgWorkflowLoaded);
  for (const QString& path : {damaged, folder.filePath(QStringLiteral("missing.pjxf"))}) {
    SCOPED_TRACE(path.toStdString());
    loaded.clear();
    gWorkflowModel->onWorkflowDropped(path);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_FALSE(loaded.first().at(0).toBool());
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_EQ(record.patches(0).size(), 1);
    EXPECT_EQ(options.name, "Mine");
    EXPECT_DOUBLE_EQ(options.luminance, 90.0);
    EXPECT_EQ(WorkflowModel::workflowType(), 3);
  }
}
