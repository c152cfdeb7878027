// The measurement panels against the simulated instruments: the colorimeter
// "Qe Display 3" and the third-generation handheld "Za Dav 3" read the
// painted screen of the virtual "DDC Panel" (or the room's light), and the
// panels follow them from connection to a kept reading. Each test runs in a
// process of its own, so the shared controllers start fresh.

#include "DeviceDisplayMeasurementBase.h"
#include "DeviceIdentifiers.h"
#include "DisplayPatchMeasureDelegate.h"
#include "QeD3DisplayMeasurementBase.h"
#include "ZaDavDisplayMeasurementBase.h"

#include "Customization.h"
#include "DeviceCenter.h"
#include "DeviceController.h"
#include "InstrumentsTestSupport.h"
#include "Logger.h"
#include "MessagePresenter.h"
#include "TitleWidget.h"
#include "WorkflowModel.h"
#include "YxyColorValue.h"

#include "Binder.h"
#include "VirtualMonitor.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString instrumentsDisplayLog() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + "DisplayLogger.txt")->filePath());
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ScreenPatch : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// Y, x, y of the reading a delegate was handed.
struct KeptReading {
  double Y = -1, x = -1, y = -1;
  void take(KvCT::MeasuredColorValue& m) {
    KvCT::ColorValue* v = nullptr;
    KvCT::YxyColorValue* yxy = nullptr;
    if (m.colorValue(KvCT::KvCS_Yxy, v) && v->toYxy(yxy)) {
      Y = yxy->Y();
      x = yxy->x();
      y = yxy->y();
    }
  }
};

class PanelInstruments : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::virtualMonitor().reset();
    vdt::binder::vantor().reset();
    ASSERT_EQ(vdt::binder::virtualMonitor().call<int32_t()>("VmReset"), VM_OK);
    ASSERT_EQ((vdt::binder::virtualMonitor().call<int32_t(int32_t, const char*)>("VmAttach", 0, "DDC Panel")), VM_OK);
    instrtest::useSimulator("");
    KorvelDevice::DeviceCenter::sharedInstance();
    instrtest::kvCall<void(double)>("KvSimulatorSetNoise", 0.0);
    MessagePresenter::setPresenter([](MessagePresenter::Kind, QWidget*, const QString&, const QString&) {});
    WorkflowModel::setWorkflowType(1, 1);
    // Beside the panel's window, which the tests keep at the screen's left.
    const QRect g = QGuiApplication::screens().front()->geometry();
    centre = QPoint(g.right() - 40, g.bottom() - 40);
    instrtest::kvCall<void(int64_t, int64_t)>("KvSimulatorSetInstrumentPosition", centre.x(), centre.y());
  }
  void TearDown() override {
    panel.reset();
    instrtest::detachAndSettle();
    MessagePresenter::setPresenter(nullptr);
  }

  // The instrument attached and its events delivered.
  void attach(const char* model) {
    instrtest::attach(model);
    pump();
  }
  static void pump() {
    for (int i = 0; i < 20 && instrtest::runUntilIdle() > 0; ++i)
      QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  // Runs the simulator's clock on, for answers that take their time.
  static void runFor(int ms) {
    for (int t = 0; t < ms; t += 100) {
      instrtest::kvCall<int64_t(int64_t)>("KvSimulatorRunFor", 100);
      QCoreApplication::processEvents();
    }
    pump();
  }
  void makePanel(DisplayPatchMeasureDelegate& delegate, int kind, int mode) {
    panel.reset(DeviceDisplayMeasurementBase::createMeasurementPanel(&delegate, kind, mode));
    ASSERT_NE(panel, nullptr);
    status.reset(panel->statusControlWidget());
    panel->setGeometry(QGuiApplication::screens().front()->geometry().left(),
                       QGuiApplication::screens().front()->geometry().top(), 600, 500);
    panel->resetPanel();
    panel->show();
    pump();
  }
  void paintWhite() {
    patch = std::make_unique<ScreenPatch>();
    patch->setGeometry(QGuiApplication::screens().front()->geometry());
    patch->showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(patch.get()));
    patch->repaint();
  }
  // The white the panel's light gives at the instrument, as the monitor
  // models it.
  double whiteLuminance() const {
    double xyz[3] = {};
    vdt::binder::virtualMonitor().call<int32_t(int32_t, double, double, double, int32_t, int32_t, double*)>(
        "VmModelXYZ", 0, 255.0, 255.0, 255.0, centre.x(), centre.y(), xyz);
    return xyz[1];
  }
  QStackedWidget* stack(const char* name) const { return panel->findChild<QStackedWidget*>(name); }
  QPushButton* button(const char* name) const { return panel->findChild<QPushButton*>(name); }
  QString currentPage() const { return stack("deviceStackedWidget")->currentWidget()->objectName(); }
  QString currentMeasurePage() const { return stack("measurementStackedWidget")->currentWidget()->objectName(); }
  void savePicture(const char* name) {
    panel->grab().save(QStringLiteral("/tmp/%1.png").arg(name));
  }

  QPoint centre;
  std::unique_ptr<ScreenPatch> patch;
  std::unique_ptr<QWidget> status;
  std::unique_ptr<DeviceDisplayMeasurementBase> panel;
};

}  // namespace

TEST_F(PanelInstruments, TheColorimeterKeepsARoomOf1000LuxAs137Point5) {
  instrtest::kvCall<void(double, double)>("KvSimulatorSetAmbient", 5000.0, 1000.0);
  attach("Qe Display 3");
  WhiteLuminanceMeasureDelegate delegate;
  KeptReading kept;
  QObject::connect(&delegate, &DisplayPatchMeasureDelegate::sgKeepMeasurement,
                   [&kept](KvCT::MeasuredColorValue& m) { kept.take(m); });
  makePanel(delegate, 17, DeviceDisplayMeasurementBase::MeasureAmbient);
  ASSERT_EQ(currentPage(), "measurementPage");
  // The diffuser is away from the lens: no reading yet.
  EXPECT_FALSE(button("measureButton")->isEnabled());
  EXPECT_EQ(panel->findChild<QLabel*>("ambientMeasureInstructionsLabel")->text(),
            "Ambient diffuser is not covering the lens. Please rotate.");
  savePicture("dpanels-colorimeter-ambient-rotate");

  ASSERT_TRUE(instrtest::kvCall<bool(const char*, const char*)>("KvSimulatorSetDiffuser", "Qed3", "ambient"));
  pump();
  ASSERT_TRUE(button("measureButton")->isEnabled());
  button("measureButton")->click();
  EXPECT_EQ(panel->waitCursorCount(), 1);
  runFor(3000);
  EXPECT_EQ(panel->waitCursorCount(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(currentMeasurePage(), "shoeSolePage");
  ASSERT_TRUE(panel->isMeasurementAccepted());
  savePicture("dpanels-colorimeter-ambient-read");
  button("keepMeasurementButton")->click();
  EXPECT_NEAR(kept.Y, 137.5, 1e-6);
  EXPECT_FALSE(panel->isListening());
}

TEST_F(PanelInstruments, TheColorimeterReadsThePaintedWhiteInTheBooth) {
  instrtest::kvCall<void(double, double)>("KvSimulatorSetAmbient", 5000.0, 0.0);
  attach("Qe Display 3");
  paintWhite();
  WhitePatchMeasureDelegate delegate;
  makePanel(delegate, 18, DeviceDisplayMeasurementBase::MeasurePaperInBooth);
  ASSERT_EQ(currentPage(), "measurementPage");
  ASSERT_TRUE(button("measureButton")->isEnabled());
  QSignalSpy kept(panel.get(), &DeviceDisplayMeasurementBase::sgMeasurementKept);
  button("measureButton")->click();
  runFor(3000);
  ASSERT_TRUE(panel->isMeasurementAccepted());
  KvCT::ColorValue* v = nullptr;
  KvCT::YxyColorValue* yxy = nullptr;
  ASSERT_TRUE(panel->measurement().colorValue(KvCT::KvCS_Yxy, v) && v->toYxy(yxy));
  EXPECT_NEAR(yxy->Y(), whiteLuminance(), 0.02 * whiteLuminance());
  EXPECT_GT(yxy->Y(), 100);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  savePicture("dpanels-colorimeter-booth-read");
}

TEST_F(PanelInstruments, AColorimeterReadingThatCannotBeUsedEndsTheWaitCursor) {
  attach("Qe Display 3");
  WhitePatchMeasureDelegate delegate;
  makePanel(delegate, 17, DeviceDisplayMeasurementBase::MeasurePaperInBooth);
  KorvelDevice::DeviceController* colorimeter = KorvelDevice::DeviceController::controllerForDevice("Qed3");
  ASSERT_NE(colorimeter, nullptr);
  button("measureButton")->click();
  ASSERT_EQ(panel->waitCursorCount(), 1);
  const int before = instrumentsDisplayLog().count("QeD3DisplayMeasurementBase:181");
  panel->deviceControllerDidReceiveMeasurement(colorimeter, {});
  EXPECT_EQ(instrumentsDisplayLog().count("QeD3DisplayMeasurementBase:181"), before + 1);
  EXPECT_EQ(panel->waitCursorCount(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(panel->isMeasurementAccepted());
  // The real reading that follows finds no cursor of the panel's to take.
  runFor(3000);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PanelInstruments, TheHandheldCalibratesWithCalibrateAndReadsTheSecondDisplay) {
  instrtest::kvCall<void(double, double)>("KvSimulatorSetAmbient", 5000.0, 0.0);
  attach("Za Dav 3");
  paintWhite();
  WhitePatchMeasureDelegate delegate;
  KeptReading kept;
  QObject::connect(&delegate, &DisplayPatchMeasureDelegate::sgKeepMeasurement,
                   [&kept](KvCT::MeasuredColorValue& m) { kept.take(m); });
  makePanel(delegate, 0, DeviceDisplayMeasurementBase::MeasureSecondDisplay);
  EXPECT_EQ(panel->identifier(), KorvelDevice::kKvDeviceIdentifierZaDav3());
  runFor(1000);
  ASSERT_EQ(currentPage(), "calibrationPage");
  EXPECT_EQ(stack("calibrationStackedWidget")->currentWidget()->objectName(), "secondDisplayPage");
  savePicture("dpanels-handheld-calibrate");

  // A failure of the third generation's own command proves it was sent.
  instrtest::kvCall<void(const char*, const char*, int64_t)>("KvSimulatorScriptCommandFailure", "Za Dav 3",
                                                             "Calibrate", 5);
  button("calibrateButton")->click();
  runFor(2000);
  EXPECT_TRUE(panel->findChild<TitleWidget*>("calibrationTitleWidget")->text().contains("Calibration failed"));
  EXPECT_TRUE(button("calibrateButton")->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  button("calibrateButton")->click();
  runFor(2000);
  ASSERT_EQ(currentPage(), "measurementPage");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  button("measureButton")->click();
  runFor(3000);
  ASSERT_TRUE(panel->isMeasurementAccepted());
  EXPECT_EQ(currentMeasurePage(), "shoeSolePage");
  savePicture("dpanels-handheld-read");
  button("keepMeasurementButton")->click();
  EXPECT_NEAR(kept.Y, whiteLuminance(), 0.03 * whiteLuminance());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PanelInstruments, AFailedCalibrationWithTheRetryFlagIsStartedAgainOnce) {
  attach("Za Dav 3");
  WhitePatchMeasureDelegate delegate;
  makePanel(delegate, 1, DeviceDisplayMeasurementBase::MeasurePaperInBooth);
  runFor(1000);
  ASSERT_EQ(currentPage(), "calibrationPage");
  auto* handheld = dynamic_cast<ZaDavDisplayMeasurementBase*>(panel.get());
  ASSERT_NE(handheld, nullptr);
  KorvelDevice::DeviceController* c =
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3());
  auto* title = panel->findChild<TitleWidget*>("calibrationTitleWidget");
  // The first failure starts the calibration again: the buttons wait.
  handheld->deviceControllerDidCalibrate(c, true, 7);
  EXPECT_FALSE(button("calibrateButton")->isEnabled());
  EXPECT_FALSE(title->text().contains("Calibration failed"));
  // The second is reported, whatever the flag says.
  handheld->deviceControllerDidCalibrate(c, true, 7);
  EXPECT_TRUE(title->text().contains("Calibration failed. Please retry."));
  EXPECT_TRUE(button("calibrateButton")->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  runFor(2000);
}
