// The measurement panels against the simulated instruments: the colorimeter
// "Qe Display 3" and the third-generation handheld "Za Dav 3" read the
// painted screen of the virtual "DDC Panel" (or the room's light), and the
// panels follow them from connection to a kept reading. Each test runs in a
// process of its own, so the shared controllers start fresh.

#include "display/DeviceDisplayMeasurementBase.h"
#include "ExportedFunctions.h"
#include "instruments/DeviceIdentifiers.h"
#include "display/DisplayPatchMeasureDelegate.h"
#include "display/QeD3DisplayMeasurementBase.h"
#include "display/ZaDavDisplayMeasurementBase.h"
#include "display/ZaDavIlluminant.h"
#include "settings/DisplaySelector.h"
#include "instruments/QeD3DeviceController.h"
#include "widgets/SpectralCurvePlot.h"

#include "app/Customization.h"
#include "instruments/DeviceCenter.h"
#include "instruments/DeviceController.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "widgets/TitleWidget.h"
#include "workflow/WorkflowModel.h"
#include "core/YxyColorValue.h"

#include "Binder.h"
#include "VirtualMonitor.h"
#include "TestPictures.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QDialog>
#include <QSignalSpy>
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
    ASSERT_EQ(vdt::binder::virtualMonitor().call(VDT_FN(VmReset)), VM_OK);
    ASSERT_EQ((vdt::binder::virtualMonitor().call(VDT_FN(VmAttach), 0, "DDC Panel")), VM_OK);
    instrtest::useSimulator("");
    KorvelDevice::DeviceCenter::sharedInstance();
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    MessagePresenter::setPresenter([](MessagePresenter::Kind, QWidget*, const QString&, const QString&) {});
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 1);
    // Beside the panel's window, which the tests keep at the screen's left.
    const QRect g = QGuiApplication::screens().front()->geometry();
    centre = QPoint(g.right() - 40, g.bottom() - 40);
    instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), centre.x(), centre.y());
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
  static void pump() { instrtest::pumpWithEvents(); }
  // Runs the simulator's clock on, for answers that take their time.
  static void runFor(int ms) { instrtest::runSimulatorFor(ms); }
  // reset: the panel reset first, as the pages that reuse it do; the
  // uniformity and measuring pages show it as it was made.
  void makePanel(DisplayPatchMeasureDelegate& delegate, int kind, int mode, bool reset = true) {
    panel.reset(DeviceDisplayMeasurementBase::createMeasurementPanel(&delegate, kind, mode));
    ASSERT_NE(panel, nullptr);
    status.reset(panel->statusControlWidget());
    panel->setGeometry(QGuiApplication::screens().front()->geometry().left(),
                       QGuiApplication::screens().front()->geometry().top(), 600, 500);
    if (reset)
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
    vdt::binder::virtualMonitor().call(VDT_FN(VmModelXYZ), 0, 255.0, 255.0, 255.0, centre.x(), centre.y(), xyz);
    return xyz[1];
  }
  QStackedWidget* stack(const char* name) const { return panel->findChild<QStackedWidget*>(name); }
  QPushButton* button(const char* name) const { return panel->findChild<QPushButton*>(name); }
  QString currentPage() const { return stack("deviceStackedWidget")->currentWidget()->objectName(); }
  QString currentMeasurePage() const { return stack("measurementStackedWidget")->currentWidget()->objectName(); }
  void savePicture(const char* name) {
    panel->grab().save(vdt::test::picturePath(QStringLiteral("%1.png").arg(name)));
  }

  QPoint centre;
  std::unique_ptr<ScreenPatch> patch;
  std::unique_ptr<QWidget> status;
  std::unique_ptr<DeviceDisplayMeasurementBase> panel;
};

}  // namespace

TEST_F(PanelInstruments, TheColorimeterKeepsARoomOf1000LuxAs137Point5) {
  instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 1000.0);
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

  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", "ambient"));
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
  instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 0.0);
  attach("Qe Display 3");
  paintWhite();
  WhitePatchMeasureDelegate delegate;
  makePanel(delegate, 18, DeviceDisplayMeasurementBase::MeasurePaperInBooth);
  ASSERT_EQ(currentPage(), "measurementPage");
  ASSERT_TRUE(button("measureButton")->isEnabled());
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
  instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 0.0);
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
  instrtest::kvCall(VDT_FN(KvSimulatorScriptCommandFailure), "Za Dav 3",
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

// The handheld's calibration banner as a page that never resets the panel
// shows it: its picture, the yellow look and the instrument's name, never
// the form's placeholder word.
TEST_F(PanelInstruments, TheHandheldsCalibrationBannerHasItsPictureAndLookWithoutAReset) {
  attach("Za Dav 3");
  WhitePatchMeasureDelegate delegate;
  makePanel(delegate, 0, DeviceDisplayMeasurementBase::MeasureSecondDisplay, false);
  runFor(1000);
  ASSERT_EQ(currentPage(), "calibrationPage");
  auto* title = panel->findChild<TitleWidget*>("calibrationTitleWidget");
  ASSERT_NE(title, nullptr);
  savePicture("dpanels-handheld-calibrate-unreset");
  EXPECT_EQ(title->text(), QStringLiteral("ZaDav 3 connected. Calibration needed."));
  EXPECT_FALSE(title->pictureLabel()->pixmap(Qt::ReturnByValue).isNull()) << title->pictureLabel()->text().toStdString();
  EXPECT_TRUE(title->pictureLabel()->text().isEmpty()) << title->pictureLabel()->text().toStdString();
  EXPECT_EQ(title->styleSheet(), TitleWidget::notReadyStyleSheet());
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

TEST_F(PanelInstruments, TheColorimetersSecondDisplayMeasuresOnlyThroughAVisiblePatchWindowWithItsMatrix) {
  attach("Qe Display 3");
  DisplayInfo display;
  display.name = QStringLiteral("DDC Panel");
  DisplaySelector::instance()->setDisplays({display});
  DisplaySelector::instance()->setTechnologyKey(0, QStringLiteral("Generic Type 22"));
  WhitePatchMeasureDelegate delegate;
  makePanel(delegate, 17, DeviceDisplayMeasurementBase::MeasureSecondDisplay);
  auto* second = dynamic_cast<QeD3SecondDisplay*>(panel.get());
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(currentPage(), "measurementPage");
  EXPECT_FALSE(button("measureButton")->isEnabled());

  button("whitePatchButton")->click();
  ASSERT_NE(second->patchWindow(), nullptr);
  EXPECT_TRUE(second->patchWindow()->isVisible());
  EXPECT_EQ(second->patchWindow()->findChild<QLabel*>("label")->styleSheet(), "background-color: rgb(255, 255, 255);");
  EXPECT_TRUE(button("measureButton")->isEnabled());
  second->patchWindow()->reject();
  EXPECT_FALSE(button("measureButton")->isEnabled());
  // A mode report enables Measure only while the window shows.
  KorvelDevice::DeviceController* colorimeter = KorvelDevice::DeviceController::controllerForDevice("Qed3");
  panel->deviceControllerModeChanged(colorimeter, KorvelDevice::kKvDeviceModeSpotEmission());
  EXPECT_FALSE(button("measureButton")->isEnabled());
  button("whitePatchButton")->click();
  panel->deviceControllerModeChanged(colorimeter, KorvelDevice::kKvDeviceModeSpotEmission());
  EXPECT_TRUE(button("measureButton")->isEnabled());

  // The first click selects the display's matrix and reads nothing; the
  // second reads.
  auto* qed3 = dynamic_cast<KorvelDevice::QeD3DeviceController*>(colorimeter);
  ASSERT_NE(qed3->calibrationInternalKey(), "Generic Type 22");
  button("measureButton")->click();
  EXPECT_EQ(panel->waitCursorCount(), 0);
  runFor(1000);
  EXPECT_EQ(qed3->calibrationInternalKey(), "Generic Type 22");
  EXPECT_FALSE(panel->isMeasurementAccepted());
  button("measureButton")->click();
  EXPECT_EQ(panel->waitCursorCount(), 1);
  runFor(3000);
  EXPECT_EQ(panel->waitCursorCount(), 0);
  EXPECT_TRUE(panel->isMeasurementAccepted());
  savePicture("dpanels-colorimeter-second-display");
}

TEST_F(PanelInstruments, AnEmissionPanelTellsHowToTurnTheDiffuserForTheRunsSetUp) {
  attach("Qe Display 3");
  WhitePatchMeasureDelegate delegate;
  makePanel(delegate, 17, DeviceDisplayMeasurementBase::MeasurePaperInBooth);
  auto* colorimeter = dynamic_cast<QeD3DisplayMeasurementBase*>(panel.get());
  QLabel* sentence = panel->findChild<QLabel*>("boothMeasureInstructionsLabel");
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", "ambient"));
  pump();
  EXPECT_EQ(sentence->text(), "Ambient diffuser is covering the lens. Please rotate to the rear position.");
  EXPECT_EQ(colorimeter->shownPicture().toImage(),
            QPixmap(":/deviceimages/QeD3/QeD3-DisplayMeasure01_sm.png").toImage());
  EXPECT_FALSE(button("measureButton")->isEnabled());
  colorimeter->setOnHolder(true);
  panel->deviceControllerModeChanged(KorvelDevice::DeviceController::controllerForDevice("Qed3"),
                                     KorvelDevice::kKvDeviceModeSpotAmbientLight());
  EXPECT_EQ(sentence->text(),
            "Ambient diffuser is covering the lens. Please rotate to projector measurement position.");
  EXPECT_EQ(colorimeter->shownPicture().toImage(),
            QPixmap(":/deviceimages/QeD3/QeD3-ProjectorMeasure01_sm.png").toImage());
  savePicture("dpanels-colorimeter-projector-rotate");
  ASSERT_TRUE(instrtest::kvCall(VDT_FN(KvSimulatorSetDiffuser), "Qed3", "display"));
  pump();
  EXPECT_TRUE(button("measureButton")->isEnabled());
}

TEST_F(PanelInstruments, WithoutAnInstrumentTheThirdGenerationOffersReconnectingAndTheEarlierConnecting) {
  WhitePatchMeasureDelegate delegate;
  makePanel(delegate, 0, DeviceDisplayMeasurementBase::MeasureAmbient);
  EXPECT_EQ(currentPage(), "reconnectPage");
  savePicture("dpanels-handheld-reconnect");
  panel.reset();
  makePanel(delegate, 3, DeviceDisplayMeasurementBase::MeasureAmbient);
  EXPECT_EQ(currentPage(), "connectionPage");
}

TEST_F(PanelInstruments, TheDisplayPagesHandheldPanelOnTheHolderAsksForTheDarkShutter) {
  attach("Za Dav 3");
  ZaDav3DisplayMeasurement display;
  std::unique_ptr<QWidget> ownStatus(display.statusControlWidget());
  display.resetPanel();
  pump();
  runFor(1000);
  QLabel* text = display.findChild<QLabel*>("secondDisplayInstructionsLabel");
  EXPECT_EQ(text->text(),
            "Please position your device on the white calibration plate and push the measurement button on the device "
            "or the calibration button below.");
  display.setOnHolder(true);
  display.showCalibrationPage(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3()));
  EXPECT_EQ(text->text(),
            "Please position your device on the holder and close the dark calibration shutter. Press the measurement "
            "button on the device or the calibration button below.");
  display.disconnectSignals();
}

TEST_F(PanelInstruments, TheIlluminantPanelPlotsTheRoomsSpectrumAndKeepsItsLargestValue) {
  instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 800.0);
  attach("Za Dav 3");
  instrtest::kvCall(VDT_FN(KvSimulatorSetHead), "Za Dav 3", "Ambient");
  panel = std::make_unique<ZaDavIlluminant>(false, false, KorvelDevice::kKvDeviceIdentifierZaDav3());
  status.reset(panel->statusControlWidget());
  panel->setGeometry(0, 0, 600, 500);
  panel->resetPanel();
  panel->show();
  runFor(1000);
  std::vector<bool> kept;
  QObject::connect(panel.get(), &DeviceDisplayMeasurementBase::sgMeasurementKept,
                   [&kept](const KvCT::MeasuredColorValue&, bool isWhite) { kept.push_back(isWhite); });
  auto* illuminant = dynamic_cast<ZaDavIlluminant*>(panel.get());
  // The room's light is measured against the black calibration.
  ASSERT_EQ(currentPage(), "calibrationPage");
  EXPECT_EQ(stack("calibrationStackedWidget")->currentWidget()->objectName(), "ambientPage");
  button("calibrateButton")->click();
  runFor(2000);
  ASSERT_EQ(currentPage(), "measurementPage");
  button("measureButton")->click();
  runFor(3000);
  EXPECT_EQ(currentMeasurePage(), "illuminantPage");
  ASSERT_EQ(illuminant->plot()->curves().size(), 1);
  const double first = illuminant->largestValue();
  EXPECT_GT(first, 0);
  savePicture("dpanels-handheld-illuminant");
  instrtest::kvCall(VDT_FN(KvSimulatorSetAmbient), 5000.0, 400.0);
  button("measureButton")->click();
  runFor(3000);
  EXPECT_EQ(illuminant->plot()->curves().size(), 1);
  EXPECT_DOUBLE_EQ(illuminant->largestValue(), first);
  ASSERT_TRUE(panel->isMeasurementAccepted());
  button("keepMeasurementButton")->click();
  EXPECT_EQ(kept, std::vector<bool>{true});
}

TEST_F(PanelInstruments, AHandheldReadingThatCannotBeUsedEndsTheWaitCursorAndSendsNothing) {
  attach("Za Dav 3");
  WhitePatchMeasureDelegate delegate;
  makePanel(delegate, 0, DeviceDisplayMeasurementBase::MeasurePaperInBooth);
  runFor(1000);
  button("calibrateButton")->click();
  runFor(2000);
  ASSERT_EQ(currentPage(), "measurementPage");
  KorvelDevice::DeviceController* handheld =
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3());
  int received = 0;
  QObject::connect(panel.get(), &DeviceDisplayMeasurementBase::sgMeasurementReceived, [&received] { ++received; });
  button("measureButton")->click();
  ASSERT_EQ(panel->waitCursorCount(), 1);
  const int before = instrumentsDisplayLog().count("ZaDavDisplayMeasurementBase:338");
  panel->deviceControllerDidReceiveMeasurement(handheld, {});
  EXPECT_EQ(instrumentsDisplayLog().count("ZaDavDisplayMeasurementBase:338"), before + 1);
  EXPECT_EQ(received, 0);
  EXPECT_EQ(panel->waitCursorCount(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The reading that does come is handled as any other.
  runFor(3000);
  EXPECT_EQ(received, 1);
  EXPECT_TRUE(panel->isMeasurementAccepted());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PanelInstruments, TheDisplayPagesColorimeterPanelOnlyShowsTheInstrumentsState) {
  attach("Qe Display 3");
  QeD3DisplayMeasurement display;
  std::unique_ptr<QWidget> ownStatus(display.statusControlWidget());
  std::vector<bool> calibrated;
  QObject::connect(&display, &DeviceDisplayMeasurementBase::sgDeviceCalibrationChanged,
                   [&calibrated](bool on) { calibrated.push_back(on); });
  display.resetPanel();
  display.show();
  pump();
  EXPECT_EQ(display.findChild<QStackedWidget*>("deviceStackedWidget")->currentWidget()->objectName(),
            "measurementPage");
  ASSERT_FALSE(calibrated.empty());
  EXPECT_TRUE(calibrated.back());
  for (const char* name : {"measureButton", "keepMeasurementButton", "saveButton", "cancelMeasurementButton"})
    EXPECT_TRUE(display.findChild<QPushButton*>(name)->isHidden()) << name;
  display.grab().save(vdt::test::picturePath(QStringLiteral("dpanels-colorimeter-display-page.png")));
  display.disconnectSignals();
}

TEST_F(PanelInstruments, TheEarlierHandheldsDisplayPanelShowsTheHolderPictureOnTheHolder) {
  ZaDavDisplayMeasurement display;
  std::unique_ptr<QWidget> ownStatus(display.statusControlWidget());
  auto* picture = display.findChild<QLabel*>("displayPictureLabel");
  display.setOnHolder(false);
  const QImage plain = picture->pixmap()->toImage();
  display.setOnHolder(true);
  EXPECT_NE(picture->pixmap()->toImage(), plain);
  display.showCalibrationPage(nullptr);
  EXPECT_EQ(display.findChild<QLabel*>("secondDisplayInstructionsLabel")->text(),
            "Please position your device on the holder and close the dark calibration shutter. Press the measurement "
            "button on the device or the calibration button below.");
}
