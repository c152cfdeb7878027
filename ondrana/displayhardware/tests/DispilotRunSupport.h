#pragma once
// A dispilot run on the virtual monitor behind the offscreen screen: the
// noiseless colorimeter on the screen's centre reads what the page paints,
// the display listed for the selector, the monitor controllers made by the
// creator the program registers at start, and the page over the model the
// display model factory makes.

#include "displayhardware/DisplayDDCPageModel.h"
#include "display/DisplayControllers.h"
#include "displayhardware/DisplayDDCPageView.h"

#include "display/tests/VirtualPanelSupport.h"

#include "app/Customization.h"
#include "settings/DeviceSettings.h"
#include "displayhardware/DisplayHardwareRegistration.h"
#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "settings/DisplaySelector.h"
#include "display/DisplayTimings.h"
#include "settings/MessagePresenter.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace dispilottest {

class DispilotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = DisplayTimings::setCurrent(DisplayTimings{1, 1, 1, 1, 1, 1, 1, 1, 5000});
    ::setenv("VDT_QUILLONDDC_LIBRARY", VDT_FRAMEWORKS_DIR "/libQuillonDDC.so", 1);
    vdt::binder::quillonDDC().reset();
    screen = QGuiApplication::screens().front()->geometry();
    instrument = paneltest::attachColorimeterOnPanel(screen.center());
    ASSERT_NE(instrument, nullptr);
    instrument->proceed();
    instrtest::runUntilIdle();

    options = DisplayProfileOptionsInfo::instance();
    savedOptions = *options;
    options->displayIndex = 0;
    options->luminanceKind = DisplayProfileOptionsInfo::LuminancePreset;
    options->luminance = 120.0;
    options->whitePointKind = DisplayProfileOptionsInfo::Illuminant;
    options->illuminantIndex = 2;
    options->ddcFailed = true;

    listed = DisplaySelector::instance()->displays();
    DisplayInfo panel;
    panel.name = QString::fromUtf8(panelModel());
    panel.displayIndex = 0;
    panel.isAppleDisplay = appleDisplay();
    options->isAppleDisplay = appleDisplay();
    DisplaySelector::instance()->setDisplays({panel});
    ASSERT_EQ(VmAttach(0, panelModel()), VM_OK);
    DeviceSettings::instance()->setDefaultDisplayDeviceName(kQeDisplayDeviceName);

    // The program's main window, whose screen the page covers.
    new QMenuBar(&mainWindow);
    mainWindow.setGeometry(screen.adjusted(100, 100, -100, -100));
    mainWindow.show();
    registerDisplayHardwareServices();
    factory = std::make_unique<DisplayModelFactory>(options, &measurement, nullptr, nullptr);
    model = factory->ddcPageModel();
    ASSERT_NE(model, nullptr);
    view = std::make_unique<DisplayDDCPageView>(model, KorvelDevice::kQed3DeviceIdentifier());
    done = std::make_unique<QSignalSpy>(model, &DisplayDDCPageModel::sgCalibrationDone);
    back = std::make_unique<QSignalSpy>(model, &DisplayDDCPageModel::sgDDCError);
    pump.setInterval(1);
    QObject::connect(&pump, &QTimer::timeout, [] { instrtest::runUntilIdle(); });
    pump.start();
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
  }
  void TearDown() override {
    done = std::make_unique<QSignalSpy>(model, &DisplayDDCPageModel::sgCalibrationDone);
    back = std::make_unique<QSignalSpy>(model, &DisplayDDCPageModel::sgDDCError);
    MessagePresenter::setPresenter({});
    view.reset();
    factory.reset();
    DisplayControllers::setCreator(nullptr);
    DisplayControllers::rebuild(nullptr);
    DisplaySelector::instance()->setDisplays(listed);
    *options = savedOptions;
    instrtest::detachAndSettle();
    DisplayTimings::setCurrent(saved);
  }

  // The virtual monitor behind the screen and whether it is listed as a
  // display whose backlight the system sets.
  virtual const char* panelModel() const { return "DDC Panel"; }
  virtual bool appleDisplay() const { return false; }

  // Activates the page over the controller and runs until the page ends
  // the run one way or the other.
  bool runPage(BaseDisplayController* controller) {
    model->setController(controller);
    view->activate();
    return runUntil([&] { return !done->isEmpty() || !back->isEmpty(); });
  }

  // The controller the program makes for the display, built for the
  // colorimeter.
  BaseDisplayController* controllerOfDisplay() {
    DisplayControllers::rebuild(nullptr);
    return DisplayControllers::forWindow(nullptr);
  }

  // Runs the event loop (the instrument framework pumped) until the
  // condition holds or the time is up.
  static bool runUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
    return vdt::test::runEventsUntil(done, timeoutMs);
  }

  int vcp(int code) {
    int32_t current = -1, maximum = -1;
    EXPECT_EQ(VmGetVcp(0, code, &current, &maximum), VM_OK);
    return current;
  }
  // The panel's white where the instrument reads, as Y, x, y.
  std::array<double, 3> modelWhite() {
    double xyz[3] = {};
    EXPECT_EQ(VmModelXYZ(0, 255, 255, 255, screen.center().x(), screen.center().y(), xyz), VM_OK);
    const double sum = xyz[0] + xyz[1] + xyz[2];
    return {xyz[1], xyz[0] / sum, xyz[1] / sum};
  }

  DisplayTimings saved;
  QRect screen;
  QWidget mainWindow;
  QTimer pump;
  KorvelDevice::DeviceController* instrument = nullptr;
  DisplayProfileOptionsInfo* options = nullptr;
  DisplayProfileOptionsInfo savedOptions;
  QList<DisplayInfo> listed;
  DisplayMeasurementInfo measurement;
  std::unique_ptr<DisplayModelFactory> factory;
  DisplayDDCPageModel* model = nullptr;
  std::unique_ptr<DisplayDDCPageView> view;
  QStringList boxes;
  std::unique_ptr<QSignalSpy> done;
  std::unique_ptr<QSignalSpy> back;
};


}  // namespace dispilottest
