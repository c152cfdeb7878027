/*
 * Turns the colorimeter's mode reports into what its pages show. A report reaches a page's
 * onDeviceMode, which hands the mode it needs and two pictures to followColorimeterMode; that
 * helper sets the indicator, the picture and the Next button together. Controllers are not kept
 * here: they are cast from the one handed in or looked up again by identifier, and null means
 * there is no colorimeter to signal.
 */
#include "display/QeD3DisplayPageViews.h"

#include "core/Product.h"
#include "display/DeviceDisplayMeasurementBase.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DisplaySelector.h"
#include "core/Logger.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "instruments/QeD3DeviceController.h"

#include <QLabel>

#include <mutex>

using KorvelDevice::DeviceController;
using KorvelDevice::QeD3DeviceController;

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initDisplayVariantImages() { Q_INIT_RESOURCE(DisplayVariantImages); }

QPixmap instrumentPagePicture(const QString& resource) {
  // Pictures that need Q_INIT_RESOURCE are found only after it has run; before that QPixmap would
  // come back null for the same path. The flag makes it run a single time, even with calls from
  // several threads.
  static std::once_flag once;
  std::call_once(once, initDisplayVariantImages);
  DeviceDisplayMeasurementBase::registerDisplayPanelImages();
  return QPixmap(resource);
}

QPixmap colorimeterPagePicture(const char* name) {
  // Prefix and name are joined as they are, so the prefix has to end with its own separator.
  return instrumentPagePicture(Product::colorimeterImagePrefix() + QString::fromLatin1(name));
}

QPixmap colorimeterAmbientModePicture() { return colorimeterPagePicture("QeD3-AmbientMode_sm.png"); }

QPixmap colorimeterCoverLensPicture() {
  return instrumentPagePicture(QStringLiteral(":/deviceimages/QeD3/QeD3-AmbientMeasurement_sm.png"));
}

QeD3DeviceController* signalColorimeterPlacement(DeviceController* controller, bool placedRight) {
  auto* colorimeter = dynamic_cast<QeD3DeviceController*>(controller);
  if (colorimeter) {
    if (placedRight)
      colorimeter->setPulseMode();
    else
      colorimeter->setFlashMode();
  }
  return colorimeter;
}

namespace {

// Pulse and Next when the colorimeter is in the page's mode; else a quick
// flash, the picture of how to turn the diffuser and no Next. A report of no
// controller or another instrument's never lets the user go on: the page
// reads with the colorimeter.
void followColorimeterMode(DisplayReadingPromptView* page, DeviceController* controller, const std::string& mode,
                           const std::string& wanted, const QPixmap& rightPicture, const QPixmap& wrongPicture) {
  const bool right = mode == wanted;
  QeD3DeviceController* colorimeter = signalColorimeterPlacement(controller, right);
  page->pictureLabel()->setPixmap(right ? rightPicture : wrongPicture);
  // Both conditions count: with the right mode but a null controller the page shows rightPicture,
  // yet Next stays disabled.
  page->indicatorWindow()->setNextEnabled(right && colorimeter);
}

}  // namespace

QeD3DeviceController* colorimeterControllerFor(const std::string& identifier) {
  return dynamic_cast<QeD3DeviceController*>(DeviceController::controllerForDevice(identifier));
}

QString QeD3DisplayAmbientPageView::instructionText() const {
  return tr("<p>Place your QeDisplay on your work surface under the lighting conditions you normally use to view "
            "your printed output. Be sure the ambient diffuser is in place over the instrument optics.</p>"
            "<p>Click \"Next\" when you are ready</p>");
}

QPixmap QeD3DisplayAmbientPageView::instrumentPixmap() const { return colorimeterAmbientModePicture(); }

void QeD3DisplayAmbientPageView::onDeviceMode(DeviceController* controller, const std::string& mode) {
  followColorimeterMode(this, controller, mode, KorvelDevice::kKvDeviceModeSpotAmbientLight(), instrumentPixmap(),
                        colorimeterCoverLensPicture());
}

void QeD3DisplayAmbientPageView::onPreviousPageClicked() {
  // Looked up here because the slot is handed no controller. The base class still goes back when
  // no colorimeter is found.
  if (QeD3DeviceController* colorimeter = colorimeterControllerFor(deviceIdentifier()))
    colorimeter->setPulseMode();
  DisplayAmbientPageView::onPreviousPageClicked();
}

QString QeD3DisplayFlarePageView::instructionText() const {
  return QStringLiteral("<p>%1</p><p>%2</p>")
      .arg(tr("Pull the instrument 12 inches (30cm) away from the surface of your display. At eye level, aim your "
              "instrument optics at the center of your display. Be sure to rotate the ambient diffuser to instrument "
              "rear position."),
           tr("Click \"Next\" when you are ready."));
}

QPixmap QeD3DisplayFlarePageView::instrumentPixmap() const {
  return colorimeterPagePicture("QeD3-FlareMeasure_sm.png");
}

void QeD3DisplayFlarePageView::onDeviceMode(DeviceController* controller, const std::string& mode) {
  followColorimeterMode(this, controller, mode, KorvelDevice::kKvDeviceModeSpotEmission(), instrumentPixmap(),
                        colorimeterPagePicture("QeD3-DisplayMeasure01_sm.png"));
}

void QeD3DisplayFlarePageView::onPreviousPageClicked() {
  if (QeD3DeviceController* colorimeter = colorimeterControllerFor(deviceIdentifier()))
    colorimeter->setPulseMode();
  DisplayFlarePageView::onPreviousPageClicked();
}

void QeD3DisplayMeasureTestPatchesView::finishMeasurements(bool success, const QString& message) {
  // Asks for the colorimeter by its fixed identifier, not by one taken from the page. The signal
  // does not depend on success, so a failed run gets it too.
  if (QeD3DeviceController* colorimeter = colorimeterControllerFor(KorvelDevice::kQed3DeviceIdentifier()))
    colorimeter->setFinishedFlashMode();
  DisplayMeasureTestPatchesView::finishMeasurements(success, message);
}

const std::string& QeD3DisplayProjectorAngleFinderPageView::projectorCalibrationKey() {
  // Built on the first call and kept, so the returned reference stays valid. measureNextPatch
  // compares, stores and selects this same text, so the three uses cannot drift apart.
  static const std::string key = "Generic Type 22";
  return key;
}

void QeD3DisplayProjectorAngleFinderPageView::measureNextPatch() {
  QeD3DeviceController* colorimeter = colorimeterControllerFor(deviceIdentifier());
  // Leaves before setReady(false), so this call does not change the page's ready state when there
  // is nothing to measure with.
  if (!colorimeter) {
    logDisplayInfo("QeD3DisplayProjectorAngleFinderPageView:: Could not find Device Controller");
    return;
  }
  setReady(false);
  // A first patch with another correction selected ends in this branch without measure(), because
  // the selection brings its own reading. Once the keys match, a patch goes straight to measure()
  // below.
  if (colorimeter->calibrationInternalKey() != projectorCalibrationKey()) {
    // Without a model the key is stored for display 0.
    DisplaySelector::instance()->setTechnologyKey(model() ? model()->displayIndex() : 0,
                                                  QString::fromStdString(projectorCalibrationKey()));
    // With the screen mode: the colorimeter measures once both are set.
    colorimeter->selectCalibration(projectorCalibrationKey(), true);
    return;
  }
  colorimeter->measure();
}
