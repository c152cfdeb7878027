#pragma once
// A display run through the main frame's own display objects on the
// virtual "DDC Panel", read by the noiseless simulated colorimeter on the
// screen's centre: the records, the frame and the helpers a test of a run
// presses its way through with.

#include "app/tests/MainFrameTestPages.h"
#include "ExportedFunctions.h"
#include "display/tests/TestPatchLoopSupport.h"
#include "display/tests/VirtualPanelSupport.h"

#include "widgets/ConfirmationMessage.h"
#include "core/DeviceColorValues.h"
#include "settings/DeviceSettings.h"
#include "app/DisplayDeviceFactory.h"
#include "displayprofile/DisplayInstructionPageView.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProfileUtil.h"
#include "display/DisplayQAReferenceInfo.h"
#include "display/DisplayTimings.h"
#include "display/DisplayUniformityInfo.h"
#include "display/DisplayWorkflowModel.h"
#include "app/FullScreenStackedWidget.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "TestSupport.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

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
#include <functional>
#include <memory>

using KorvelDevice::DeviceController;

namespace displayrun {

// Y of a patch's emissive reading; -1 without one.
inline double readingY(const KvCT::Patch& patch) {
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
    instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 0.0);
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
    host = frame->pages().fullScreenStack.data();
    factory = frame->pages().displayDeviceFactory.data();
    loop = frame->pages().displayTestPatchesModel.data();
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
    instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), at.x(), at.y());
  }
  static void setDiffuser(const char* position) {
    ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", position));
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
  // A profiling run with flare and room light on and no lux known, in a
  // room of 250 lx; true once it starts at the room-light page.
  bool startInALitRoom() {
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    options.veilguard = true;
    options.lumisense = true;
    options.ambientLux = -1;
    instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 250.0);
    host->showOnScreen(0, false, false);
    return waitForPage("QeD3DisplayAmbientPageView");
  }
  // A whole profiling run of the panel from the instruction page; true
  // when it ended with success. The run starts on the host itself unless
  // start starts it (as the measurement page's button does).
  bool profilePanel(const std::function<void()>& start = {}) {
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    QSignalSpy done(host, qOverload<bool>(&FullScreenStackedWidget::sgMeasurementsDone));
    if (start)
      start();
    else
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
