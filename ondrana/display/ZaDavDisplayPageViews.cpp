#include "display/ZaDavDisplayPageViews.h"

#include "instruments/DeviceIdentifiers.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "display/QeD3DisplayPageViews.h"
#include "instruments/ZaDavDeviceController.h"

#include <QLabel>

using KorvelDevice::DeviceController;
using KorvelDevice::ZaDav3DeviceController;
using KorvelDevice::ZaDavDeviceController;

namespace {

bool isSecondGeneration(const std::string& identifier) {
  auto* handheld = dynamic_cast<ZaDavDeviceController*>(DeviceController::controllerForDevice(identifier));
  return handheld && handheld->isSecondGenerationHardware(handheld->device());
}

// Next only in the wanted mode; an instrument in another mode is asked for
// the wanted one.
void requireMode(DisplayReadingPromptView* page, ZaDavDeviceController* handheld, const std::string& wanted) {
  if (!handheld) {
    page->indicatorWindow()->setNextEnabled(false);
    return;
  }
  const bool right = handheld->mode() == wanted;
  if (!right)
    handheld->selectMode(wanted);
  page->indicatorWindow()->setNextEnabled(right);
}

// The third generation: the ambient head must be mounted (ambient page) or
// off (flare page) before anything is asked of the instrument.
void requireHeadAndMode(DisplayReadingPromptView* page, DeviceController* controller, bool headWanted,
                        const std::string& wanted) {
  auto* handheld = dynamic_cast<ZaDav3DeviceController*>(controller);
  if (!handheld) {
    page->indicatorWindow()->setNextEnabled(false);
    return;
  }
  const bool headRight = handheld->hasAmbientHead() == headWanted;
  const bool modeRight = handheld->mode() == wanted;
  if (headRight && !modeRight)
    handheld->selectMode(wanted);
  page->indicatorWindow()->setNextEnabled(headRight && modeRight);
}

QString quoted(const std::string& identifier) { return QString::fromStdString(identifier); }

}  // namespace

QString ZaDavDisplayAmbientPageView::instructionText() const {
  return tr("Place your \"%1\" on your work surface under the lighting conditions you normally use to view your "
            "printed output.<p><font color='white'><b>BE SURE TO ATTACH THE AMBIENT DIFFUSER HEAD TO THE "
            "\"%1\".</b></font><p>Click \"Next\" when you are ready.</p>")
      .arg(quoted(deviceIdentifier()));
}

QPixmap ZaDavDisplayAmbientPageView::instrumentPixmap() const {
  return instrumentPagePicture(isSecondGeneration(deviceIdentifier())
                     ? QStringLiteral(":/deviceimages/ZaDavGen2/QeP_AmbientLight_sm.png")
                     : QStringLiteral(":/deviceimages/QePLuminationAmbient_sm.png"));
}

void ZaDavDisplayAmbientPageView::onDeviceMode(DeviceController* controller, const std::string&) {
  pictureLabel()->setPixmap(instrumentPixmap());
  requireMode(this, dynamic_cast<ZaDavDeviceController*>(controller), KorvelDevice::kKvDeviceModeSpotAmbientLight());
}

QPixmap ZaDav3DisplayAmbientPageView::instrumentPixmap() const {
  return instrumentPagePicture(QStringLiteral(":/Transmissive/Ambient_Measure_Large.png"));
}

void ZaDav3DisplayAmbientPageView::onDeviceMode(DeviceController* controller, const std::string&) {
  pictureLabel()->setPixmap(instrumentPixmap());
  requireHeadAndMode(this, controller, true, KorvelDevice::kKvDeviceModeSpotAmbientLight());
}

void ZaDav3DisplayAmbientPageView::deviceControllerAttributesChanged(
    DeviceController* controller, const std::map<std::string, std::string>& changes) {
  ZaDavDisplayAmbientPageView::deviceControllerAttributesChanged(controller, changes);
  onDeviceMode(controller, std::string());
}

QString ZaDavDisplayFlarePageView::instructionText() const {
  return tr("Pull your \"%1\" 12 inches (30cm) away from the surface of your display. At eye level, aim your "
            "instrument optics at the center of your display.<p><font color='white'><b>BE SURE TO REMOVE THE "
            "AMBIENT DIFFUSER HEAD from the \"%1\".</b></font><p>Click \"Next\" when you are ready.</p>")
      .arg(quoted(deviceIdentifier()));
}

QPixmap ZaDavDisplayFlarePageView::instrumentPixmap() const {
  return instrumentPagePicture(isSecondGeneration(deviceIdentifier())
                     ? QStringLiteral(":/deviceimages/ZaDavGen2/QeP-FlareMeasure_sm.png")
                     : QStringLiteral(":/deviceimages/ZaDav-FlareMeasure_sm.png"));
}

void ZaDavDisplayFlarePageView::onDeviceMode(DeviceController*, const std::string&) {
  pictureLabel()->setPixmap(instrumentPixmap());
  // The page's own instrument, whoever reported.
  requireMode(this, dynamic_cast<ZaDavDeviceController*>(DeviceController::controllerForDevice(deviceIdentifier())),
              KorvelDevice::kKvDeviceModeSpotEmission());
}

QPixmap ZaDav3DisplayFlarePageView::instrumentPixmap() const {
  return instrumentPagePicture(QStringLiteral(":/Transmissive/ZaDav3_Flare_Measure_Screen.png"));
}

void ZaDav3DisplayFlarePageView::onDeviceMode(DeviceController* controller, const std::string&) {
  pictureLabel()->setPixmap(instrumentPixmap());
  requireHeadAndMode(this, controller, false, KorvelDevice::kKvDeviceModeSpotEmission());
}

void ZaDav3DisplayFlarePageView::deviceControllerAttributesChanged(DeviceController* controller,
                                                                   const std::map<std::string, std::string>& changes) {
  ZaDavDisplayFlarePageView::deviceControllerAttributesChanged(controller, changes);
  onDeviceMode(controller, std::string());
}
