/*
 * Drives the colorimeter's measuring panels from its controller's callbacks. A step change picks
 * the page, a mode change compares the diffuser position with the mode the panel needs and sets
 * picture and Measure button, and a reading goes through handleReading into lastMeasurement, where
 * the delegate accepts or refuses it. The derived panels supply the mode name, the pictures and
 * their own page of the measurement stack. They call the base handler first and then set their
 * page, as the base selects only the shared one. lastMeasurement also decides which page a panel
 * shows when it is set up again.
 */
#include "display/QeD3DisplayMeasurementBase.h"
#include "common/Pictures.h"

#include "widgets/ChromaticityWidget.h"
#include "core/Product.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "instruments/DeviceStatusControls.h"
#include "display/DisplayPatchMeasureDelegate.h"
#include "settings/DisplaySelector.h"
#include "core/Logger.h"
#include "instruments/QeD3DeviceController.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TitleWidget.h"
#include "settings/Utilities.h"
#include "settings/WorkspaceUtilities.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"
#include "instruments/MeasurementColorValues.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using KorvelDevice::DeviceController;
using KorvelDevice::QeD3DeviceController;

namespace {


QLabel* centredLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// The prefix comes from the product, so these pictures can differ between products, while those
// given as full resource paths do not.
QString colorimeterPicture(const char* name) {
  return Product::colorimeterImagePrefix() + QString::fromLatin1(name);
}

}  // namespace

const char* const QeD3DisplayMeasurementBase::kIdentifier = "Qed3";

QeD3DisplayMeasurementBase::QeD3DisplayMeasurementBase(bool saveButtonHidden, bool isWhite)
    : DeviceDisplayMeasurementBase(saveButtonHidden, isWhite, new QeD3DeviceStatusControl(nullptr), kIdentifier),
      ambientPicture(QStringLiteral(":/deviceimages/QeD3/QeD3-AmbientMeasurement_sm.png")),
      displayPicture(colorimeterPicture("QeD3-DisplayMeasure01_sm.png")),
      projectorPicture(QStringLiteral(":/deviceimages/QeD3/QeD3-ProjectorMeasure01_sm.png")) {
  lastMeasurement.setMeasurementCondition(eIlluminationEmissive);
  // Both labels start as children of the panel; the derived constructors hand them to the
  // reflection containers of their own pages.
  calibrationLabel = centredLabel(this);
  calibrationLabel->setObjectName(QStringLiteral("calibrationPictureLabel"));
  measurementLabel = centredLabel(this);
  measurementLabel->setObjectName(QStringLiteral("measurementPictureLabel"));
}

QeD3DisplayMeasurementBase::~QeD3DisplayMeasurementBase() = default;

QString QeD3DisplayMeasurementBase::measurementsFolder() {
  return WorkspaceUtilities::colorimeterAmbientMeasurementsPath();
}

// Follows the controller's steps; steps without a case leave the panel as it is.
void QeD3DisplayMeasurementBase::deviceControllerStepChanged(DeviceController* controller,
                                                             KorvelDevice::DeviceControllerStep step) {
  // The cast also fails for a null controller, so controller can be used freely below.
  auto* colorimeter = dynamic_cast<QeD3DeviceController*>(controller);
  if (!colorimeter)
    return;
  switch (step) {
    case 0:
      if (auto* s = statusPanel())
        s->showDeviceNotFound();
      deviceStackedWidget->setCurrentWidget(connectionPage);
      emit sgDeviceCalibrationChanged(false);
      emit sgDeviceOnline(false);
      restoreCursor();
      break;
    case 1:
      // The panel is set up for the device before the controller is told to go on, so that steps
      // which follow from proceed() find it ready.
      deviceConnected(controller);
      controller->proceed();
      break;
    case 3:
      if (auto* s = statusPanel())
        s->deviceAvailable(controller);
      showMeasurementPage();
      // The current mode is replayed after the page is shown, and the order matters:
      // QeD3Ambient::showMeasurementPage enables the Measure button unconditionally, and checkMode
      // then turns it off again when the diffuser is in the wrong position.
      deviceControllerModeChanged(controller, controller->mode());
      break;
    case 6:
      // An instrument that lacks the panel's mode gets the error page; one that has it but is in
      // another mode starts its steps again. If the mode already fits, nothing is done.
      if (!controller->hasMode(measurementModeName()))
        deviceStackedWidget->setCurrentWidget(errorPage);
      else if (controller->mode() != measurementModeName())
        colorimeter->restartSteps();
      break;
    default:
      break;
  }
}

// Compares the reported mode with measurementModeName(). A match sets pulse mode, shows the
// panel's own picture and enables measuring; otherwise the button goes off, flash mode is set and
// the user is told how to turn the diffuser. A controller that is no colorimeter skips the two
// light settings but still gets text and picture.
void QeD3DisplayMeasurementBase::checkMode(DeviceController* controller, const std::string& mode) {
  if (auto* s = statusPanel())
    s->deviceModeChanged(controller, mode);
  auto* colorimeter = dynamic_cast<QeD3DeviceController*>(controller);
  if (mode == measurementModeName()) {
    if (colorimeter)
      colorimeter->setPulseMode();
    currentPicture = devicePicture;
    measureButton->setEnabled(true);
  } else {
    measureButton->setEnabled(false);
    if (colorimeter)
      colorimeter->setFlashMode();
    // For a panel that needs the ambient mode, a mismatch always lands in this first branch. The
    // two branches after it serve the emission panels, whose diffuser is still over the lens, and
    // differ only in where it should be turned to.
    if (mode != KorvelDevice::kKvDeviceModeSpotAmbientLight()) {
      currentPicture = ambientPicture;
      modeInstructionLabel()->setText(tr("Ambient diffuser is not covering the lens. Please rotate."));
    } else if (projectorMode) {
      currentPicture = projectorPicture;
      modeInstructionLabel()->setText(
          tr("Ambient diffuser is covering the lens. Please rotate to projector measurement position."));
    } else {
      currentPicture = displayPicture;
      modeInstructionLabel()->setText(tr("Ambient diffuser is covering the lens. Please rotate to the rear position."));
    }
  }
  emit sgDeviceModeChanged(QString::fromStdString(mode));
  // Comes last because each branch above may have changed currentPicture.
  updatePictures();
}

void QeD3DisplayMeasurementBase::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  checkMode(controller, mode);
}

void QeD3DisplayMeasurementBase::deviceControllerError(DeviceController* controller, int code) {
  if (auto* s = statusPanel())
    s->deviceError(controller, code);
  // An error can end a reading that is still waited for, so the cursor is given back here too.
  restoreCursor();
}

// Returns false when the reading gave no usable colour. True means only that a colour was found
// and shown: whether the delegate took it is in measurementAccepted.
bool QeD3DisplayMeasurementBase::handleReading(DeviceController* controller,
                                               const std::vector<KorvelDevice::Measurement>& measurements) {
  measurementStackedWidget->setCurrentWidget(chromaticityWidget->parentWidget());
  if (!controller)
    return false;
  // Values of the new reading are added to lastMeasurement, so the previous ones have to go first.
  resetLastMeasurement();
  // Only the last measurement of a batch counts; earlier ones are ignored.
  if (measurements.empty() || !KorvelDevice::addColorValues(lastMeasurement, measurements.back())) {
    logDisplayError(QStringLiteral("Sources/Display/DeviceMeasurement/QeD3DisplayMeasurementBase:181"),
                    QStringLiteral("QeD3DisplayMeasurementBase::deviceControllerDidReceiveMeasurement() --> adding "
                                   "the measurement's colour values failed"));
    // The reading has ended: the wait cursor goes.
    restoreCursor();
    return false;
  }
  KvCT::YxyColorValue yxy;
  bool haveYxy = false;
  KvCT::ColorValue* value = nullptr;
  KvCT::YxyColorValue* own = nullptr;
  // Yxy is preferred as delivered and XYZ is converted only when it is missing. The value is
  // copied into yxy, so it does not depend on lastMeasurement, which is rewritten or reset below.
  if (lastMeasurement.colorValue(KvCT::KvCS_Yxy, value) && value->toYxy(own)) {
    yxy = *own;
    haveYxy = true;
  } else if (KvCT::XYZColorValue* xyz = nullptr; lastMeasurement.colorValue(KvCT::KvCS_XYZ, value) && value->toXYZ(xyz)) {
    haveYxy = xyz->convertTo(yxy);
  }
  // A reading without a colour of its own (an illuminance alone) gives no
  // white: nothing is made up for it.
  if (!haveYxy) {
    logDisplayError(QStringLiteral("Sources/Display/DeviceMeasurement/QeD3DisplayMeasurementBase:202"),
                    QStringLiteral("QeD3DisplayMeasurementBase::deviceControllerDidReceiveMeasurement() --> Error XYZ "
                                   "measurement were not found or failed to convert to Yxy"));
    restoreCursor();
    return false;
  }
  measurementAccepted = false;
  chromaticityWidget->setLuminance(yxy.Y());
  chromaticityWidget->setWhitePoint(yxy.x(), yxy.y(), Qt::black);
  double luminance = 0;
  // Without a delegate no reading is accepted.
  if (measureDelegate && measureDelegate->acceptsMeasurement(yxy, luminance)) {
    // Stores Yxy explicitly, so a reading that came with XYZ alone can be found as Yxy too, which
    // is what QeD3Ambient looks up.
    lastMeasurement.color().setColorValue(new KvCT::YxyColorValue(yxy));
    measurementAccepted = true;
    if (auto* s = statusPanel())
      s->deviceAvailable(controller);
    errMeasureWidget->hide();
  } else {
    // A refused reading is not kept, though the chromaticity widget goes on showing it beside the
    // error message.
    resetLastMeasurement();
    errMeasureWidget->show();
  }
  updateKeepAndSave();
  restoreCursor();
  return true;
}

// The result is of no interest here; QeD3Ambient overrides this and goes on only when it is true.
void QeD3DisplayMeasurementBase::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  handleReading(controller, measurements);
}

void QeD3DisplayMeasurementBase::showMeasurementPage() {
  if (auto* t = measurementTitleWidget)
    t->setText(tr("QeDisplay connected. Ready to measure."));
  deviceStackedWidget->setCurrentWidget(measurementPage);
  measurementStackedWidget->show();
}

// Scales currentPicture afresh to the container's present size, so it has to run after a change of
// picture, on show and on resize. The reflection is repainted after the label has its new pixmap.
void QeD3DisplayMeasurementBase::updatePictures() {
  measurementLabel->setPixmap(scaledPicture(currentPicture, pictureSize(referenceContainer())));
  measureContainer()->repaintReflection();
}

// Leaves the instrument in pulse mode, as checkMode does for a matching mode, even if the panel is
// cancelled while it was flashing for a wrong position.
void QeD3DisplayMeasurementBase::onCancel() {
  if (auto* colorimeter = dynamic_cast<QeD3DeviceController*>(controller()))
    colorimeter->setPulseMode();
  DeviceDisplayMeasurementBase::onCancel();
}

// ---- QeD3DisplayMeasurement

QeD3DisplayMeasurement::QeD3DisplayMeasurement() : QeD3DisplayMeasurementBase(false, false) {
  // The panel offers no manual measuring, patch window, keeping or saving, so those controls are
  // hidden for good.
  for (QWidget* w : std::initializer_list<QWidget*>{cancelCalibrationButton, whitePatchButton, measureButton,
                                                    errMeasureWidget, keepMeasurementButton, saveButton,
                                                    cancelMeasurementButton, line})
    w->hide();
  devicePicture = pictures::pixmap(QStringLiteral(":/deviceimages/DevicePage_sm.png"));
  secondDisplayMeasureReflWidget->setContentWidget(measurementLabel);
  currentPicture = devicePicture;
  // The picture's page, without the patch window's instructions: the page
  // beside the panel says what to do.
  measurementStackedWidget->setCurrentIndex(SecondDisplayMeasurePage);
  secondDisplayMeasureInstructionsLabel->clear();
}

void QeD3DisplayMeasurement::resetPanel() {
  QeD3DisplayMeasurementBase::resetPanel();
  // Hidden again after the base reset, so it stays away whatever the reset did to the buttons.
  saveButton->hide();
}

// Mode changes do not pass through checkMode in this panel, but the step handler still compares
// the instrument's mode with this name.
std::string QeD3DisplayMeasurement::measurementModeName() const { return KorvelDevice::kKvDeviceModeSpotEmission(); }

void QeD3DisplayMeasurement::showMeasurementPage() {
  QeD3DisplayMeasurementBase::showMeasurementPage();
  measurementStackedWidget->setCurrentIndex(SecondDisplayMeasurePage);
  if (auto* s = statusPanel())
    s->setStatusMessage(QString());
  // The counterpart of the false sent when the device is lost: listeners learn here that the
  // instrument is ready.
  emit sgDeviceCalibrationChanged(true);
}

// Does not call checkMode, so button, picture, instruction text and the pulse or flash setting
// stay untouched; the change is only passed on. The controller's present mode is preferred to the
// reported one, which serves only when there is no controller.
void QeD3DisplayMeasurement::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  if (auto* s = statusPanel())
    s->deviceModeChanged(controller, mode);
  emit sgDeviceModeChanged(QString::fromStdString(controller ? controller->mode() : mode));
}

void QeD3DisplayMeasurement::setOnHolder(bool onHolder) {
  QeD3DisplayMeasurementBase::setOnHolder(onHolder);
  updatePictures();
}

// Opens the measurement page as soon as the device connects, without waiting for the step that
// calls showMeasurementPage.
void QeD3DisplayMeasurement::deviceConnected(DeviceController* controller) {
  deviceStackedWidget->setCurrentWidget(measurementPage);
  measurementStackedWidget->show();
  QeD3DisplayMeasurementBase::deviceConnected(controller);
}

void QeD3DisplayMeasurement::showEvent(QShowEvent* event) {
  // The page measures by itself; the panel follows no focus changes.
  QWidget::showEvent(event);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

// The container's size has changed, so the picture is scaled again; device events are pumped only
// while the panel is visible.
void QeD3DisplayMeasurement::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updatePictures();
  if (isVisible())
    Utilities::pumpDeviceEvents();
}

// ---- QeD3Ambient

QeD3Ambient::QeD3Ambient(bool saveButtonHidden, bool isWhite) : QeD3DisplayMeasurementBase(saveButtonHidden, isWhite) {
  devicePicture = QPixmap(colorimeterPicture("QeD3-AmbientMode_sm.png"));
  reflectionContainerAmbientCalWidget->setContentWidget(calibrationLabel);
  ambMeasureReflWidget->setContentWidget(measurementLabel);
  currentPicture = devicePicture;
  ambientMeasureInstructionsLabel->setText(placementText());
}

QString QeD3Ambient::placementText() {
  return tr("Place your instrument on your work surface next to your display. Click the Measure button when you are "
            "ready");
}

// Converts illuminance to a luminance that never falls below 80. 500 lux give 500 * 0.75 * 0.13 +
// 40 = 88.75; 100 lux give 49.75 and are raised to 80. The floor applies up to about 410 lux.
double QeD3Ambient::ambientLuminance(double lux) { return std::max(80.0, lux * 0.75 * 0.13 + 40.0); }

// The diffuser has to cover the lens for this panel, the opposite of the emission panels.
std::string QeD3Ambient::measurementModeName() const { return KorvelDevice::kKvDeviceModeSpotAmbientLight(); }

void QeD3Ambient::showMeasurementPage() {
  QeD3DisplayMeasurementBase::showMeasurementPage();
  KvCT::ColorValue* value = nullptr;
  // A Yxy value in lastMeasurement means that a reading is already held, and then ShoeSolePage is
  // shown instead of the page that asks for one. The value itself is not used.
  measurementStackedWidget->setCurrentIndex(lastMeasurement.colorValue(KvCT::KvCS_Yxy, value) ? ShoeSolePage
                                                                                         : AmbientMeasurePage);
  ambientMeasureInstructionsLabel->show();
  noAmbientWidget->hide();
  measureButton->setEnabled(true);
}

// Returns to the measuring page on each mode change. The placement text is put back after
// checkMode, because an earlier mismatch may have left an instruction to rotate the diffuser.
void QeD3Ambient::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  checkMode(controller, mode);
  measurementStackedWidget->setCurrentIndex(AmbientMeasurePage);
  if (mode == measurementModeName())
    ambientMeasureInstructionsLabel->setText(placementText());
}

// The base handling runs first and shows the reading with its measured luminance; the rest
// replaces that luminance with one derived from the illuminance.
void QeD3Ambient::deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                        const std::vector<KorvelDevice::Measurement>& measurements) {
  if (!handleReading(controller, measurements) || !controller)
    return;
  double lux = 0;
  // Without a lux value there is nothing to derive from, and the widget keeps what handleReading
  // put there.
  if (!lastMeasurement.lux(lux)) {
    logDisplayError(QStringLiteral("Sources/Display/DeviceMeasurement/QeD3Ambient:80"),
                    QStringLiteral("Measurement did not contain LUX colorspace representation. Current device mode %1")
                        .arg(QString::fromStdString(controller->mode())));
    return;
  }
  KvCT::ColorValue* value = nullptr;
  KvCT::YxyColorValue* yxy = nullptr;
  if (!lastMeasurement.colorValue(KvCT::KvCS_Yxy, value) || !value->toYxy(yxy))
    return;
  const double luminance = ambientLuminance(lux);
  // Writes through the pointer into lastMeasurement, so the reading that is kept carries the
  // derived luminance too. At 500 lux Y becomes 88.75 while x and y stay as measured.
  yxy->setCoordinates({luminance, yxy->x(), yxy->y()});
  chromaticityWidget->setIlluminanceAndLuminance(lux, luminance);
  chromaticityWidget->setWhitePoint(yxy->x(), yxy->y(), Qt::black);
}

void QeD3Ambient::showEvent(QShowEvent* event) {
  QeD3DisplayMeasurementBase::showEvent(event);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

void QeD3Ambient::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updatePictures();
}

// ---- QeD3PaperInBooth

QeD3PaperInBooth::QeD3PaperInBooth(bool saveButtonHidden, bool isWhite)
    : QeD3DisplayMeasurementBase(saveButtonHidden, isWhite) {
  devicePicture = pictures::pixmap(QStringLiteral(":/deviceimages/QeD3/QeD3-WhitePaper_sm.png"));
  paperInBoothCalReflWidget->setContentWidget(calibrationLabel);
  paperInBoothMeasureReflWidget->setContentWidget(measurementLabel);
  currentPicture = devicePicture;
  boothMeasureInstructionsLabel->setText(
      tr("Place your paper in the light booth. Point your device at the paper and click the Measure button."));
}

// Paper is read as a light source, so the diffuser must be off the lens.
std::string QeD3PaperInBooth::measurementModeName() const { return KorvelDevice::kKvDeviceModeSpotEmission(); }

void QeD3PaperInBooth::showMeasurementPage() {
  QeD3DisplayMeasurementBase::showMeasurementPage();
  KvCT::ColorValue* value = nullptr;
  // An XYZ value marks a held reading here, where QeD3Ambient looks for Yxy.
  measurementStackedWidget->setCurrentIndex(lastMeasurement.colorValue(KvCT::KvCS_XYZ, value) ? ShoeSolePage
                                                                                         : PaperInBoothMeasurePage);
}

void QeD3PaperInBooth::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  checkMode(controller, mode);
  measurementStackedWidget->setCurrentIndex(PaperInBoothMeasurePage);
  // Replaces a rotate instruction left by an earlier mismatch; while the mode is wrong, that
  // instruction stays.
  if (mode == measurementModeName())
    boothMeasureInstructionsLabel->setText(
        tr("Place your paper in the light booth. Point your device at the paper and click the Measure button."));
}

void QeD3PaperInBooth::showEvent(QShowEvent* event) {
  QeD3DisplayMeasurementBase::showEvent(event);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

void QeD3PaperInBooth::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

// ---- QeD3SecondDisplay

QeD3SecondDisplay::QeD3SecondDisplay(bool saveButtonHidden, bool isWhite)
    : QeD3DisplayMeasurementBase(saveButtonHidden, isWhite) {
  devicePicture = pictures::pixmap(QStringLiteral(":/deviceimages/QeD3/QeD3-DisplayCal_White_sm.png"));
  secondDisplayCalReflWidget->setContentWidget(calibrationLabel);
  secondDisplayMeasureReflWidget->setContentWidget(measurementLabel);
  currentPicture = devicePicture;
}

std::string QeD3SecondDisplay::measurementModeName() const { return KorvelDevice::kKvDeviceModeSpotEmission(); }

void QeD3SecondDisplay::showMeasurementPage() {
  QeD3DisplayMeasurementBase::showMeasurementPage();
  KvCT::ColorValue* value = nullptr;
  measurementStackedWidget->setCurrentIndex(lastMeasurement.colorValue(KvCT::KvCS_XYZ, value) ? ShoeSolePage
                                                                                         : SecondDisplayMeasurePage);
}

void QeD3SecondDisplay::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  checkMode(controller, mode);
  measurementStackedWidget->setCurrentIndex(SecondDisplayMeasurePage);
  if (mode == measurementModeName()) {
    // Instructions from the delegate take precedence; the general text serves when there is no
    // delegate or it has none to give.
    const QString own = measureDelegate ? measureDelegate->instructions() : QString();
    secondDisplayMeasureInstructionsLabel->setText(
        !own.isEmpty() ? own
                       : tr("Click the White Patch button and drag the white patch window to the target display. "
                            "Mount the device in the center of the white patch window and click the Measure button."));
  }
  // Runs after checkMode and overrides its button state: in this panel the white patch window has
  // to be visible for measuring.
  measureButton->setEnabled(isWhitePatchWindowVisible());
}

void QeD3SecondDisplay::onWhitePatch() { showWhitePatchWindow(); }

// With the patch window finished there is nothing to measure on the target display.
void QeD3SecondDisplay::onWhitePatchFinished(int) { measureButton->setEnabled(false); }

// The calibration has to suit the display being measured, which is the one the patch window stands
// on, not the one showing this panel. If the instrument already uses that display's technology
// key, the reading starts; otherwise the click selects the calibration and starts no reading from
// here.
void QeD3SecondDisplay::onTakeMeasurement() {
  // Without a visible patch window there is no target screen, and -1 skips the technology lookup
  // below.
  const int screen = isWhitePatchWindowVisible()
                         ? QApplication::desktop()->screenNumber(whitePatchWindow)
                         : -1;
  auto* colorimeter = dynamic_cast<QeD3DeviceController*>(controller());
  if (!colorimeter)
    return;
  const QString key = screen < 0 ? QString() : DisplaySelector::instance()->technologyKey(screen);
  if (key.toStdString() == colorimeter->calibrationInternalKey())
    QeD3DisplayMeasurementBase::onTakeMeasurement();
  else
    colorimeter->selectCalibration(key.toStdString(), false);
}

void QeD3SecondDisplay::showEvent(QShowEvent* event) {
  QeD3DisplayMeasurementBase::showEvent(event);
  // Set after the base handler so that it has the last word: hideEvent closes the patch window, so
  // a newly shown panel has none yet.
  measureButton->setEnabled(false);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

void QeD3SecondDisplay::hideEvent(QHideEvent* event) {
  // The patch window is separate from the panel and would otherwise stay on the target display
  // after the panel has gone.
  hideWhitePatchWindow();
  QeD3DisplayMeasurementBase::hideEvent(event);
}

// Rescales the picture to the new container size, as the other panels do.
void QeD3SecondDisplay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updatePictures();
  Utilities::pumpDeviceEvents();
}
