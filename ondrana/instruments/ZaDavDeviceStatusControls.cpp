#include "instruments/ZaDavDeviceStatusControls.h"

#include "instruments/DeviceIdentifiers.h"
#include "core/Logger.h"
#include "formats/cxf3/MeasurementDocumentModel.h"
#include "core/TestChartInfo.h"
#include "instruments/ZaDavDeviceController.h"

using KorvelDevice::DeviceController;

ZaDavDeviceStatusControl::ZaDavDeviceStatusControl(QWidget* parent) : DeviceStatusControlBase(parent) {
  secondGenerationPicture_ = devicePicture(QStringLiteral("ZaDav2"));
  firstGenerationPicture_ = devicePicture(QStringLiteral("ZaDav"));
  setBarCodePicture(QPixmap());
  showDeviceNotFound();
}

QString ZaDavDeviceStatusControl::notFoundTitle() const { return tr("ZaDav 2 not found"); }

void ZaDavDeviceStatusControl::updateDevicePicture(DeviceController* controller) {
  auto* handheld = dynamic_cast<KorvelDevice::ZaDavGen2DeviceController*>(controller);
  if (!handheld) {
    setDevicePicture(QPixmap());
    return;
  }
  setDevicePicture(handheld->isSecondGenerationHardware(handheld->device()) ? secondGenerationPicture_
                                                                              : firstGenerationPicture_);
}

void ZaDavDeviceStatusControl::showCalibrationState(int status) {
  showCalibrationStatus(status);
  if (status == -1)
    setStatusMessage(tr("Calibrating device..."));
}

void ZaDavDeviceStatusControl::showDeviceNotFound() {
  showNotFoundLayers(notFoundTitle());
  setPageNumber(-1);
}

void ZaDavDeviceStatusControl::logUnsupportedIllumination(int illumination) {
  logError(LOG_LOCATION, QStringLiteral("ZaDavDeviceStatusControl::deviceBecameReady(): Unsupported illumination mode %1.")
                             .arg(illumination));
}

void ZaDavDeviceStatusControl::showConditionsByIllumination(DeviceController* controller) {
  const int illumination = controller->illuminationMode();
  if (illumination == 2) {
    setConditionPictures(QPixmap(), picture(ConditionUVCut));
  } else if (illumination == 0) {
    setConditionPictures(QPixmap(), picture(ConditionM0));
  } else {
    setConditionPictures(QPixmap(), QPixmap());
    logUnsupportedIllumination(illumination);
  }
}

void ZaDavDeviceStatusControl::showModePictures(DeviceController* controller) {
  const std::string mode = controller->mode();
  if (mode == KorvelDevice::kKvDeviceModeSpotEmission()) {
    setScanModePicture(picture(Screen));
    setConditionPictures(QPixmap(), QPixmap());
  } else if (mode == KorvelDevice::kKvDeviceModeSpotReflectance()) {
    setScanModePicture(picture(Spot));
    showConditionsByIllumination(controller);
  } else if (mode == KorvelDevice::kKvDeviceModeSpotReflectanceDual()) {
    setScanModePicture(picture(Spot));
    setConditionPictures(QPixmap(), picture(ConditionM012));
  } else if (mode == KorvelDevice::kKvDeviceModeSpotAmbientLight()) {
    setScanModePicture(picture(Ambient));
    setConditionPictures(QPixmap(), QPixmap());
  } else if (mode == KorvelDevice::kKvDeviceModeScanningReflectance()) {
    setScanModePicture(picture(SingleScan));
    showConditionsByIllumination(controller);
  } else if (mode == KorvelDevice::kKvDeviceModeScanningReflectanceDual()) {
    setScanModePicture(picture(DualScan));
    setConditionPictures(QPixmap(), picture(ConditionM012));
  } else {
    setScanModePicture(QPixmap());
    setConditionPictures(QPixmap(), QPixmap());
  }
}

void ZaDavDeviceStatusControl::deviceAvailable(DeviceController* controller) {
  updateDevicePicture(controller);
  setStandardPicture(picture(CalibrationStandard));
  clearError();
  showConditionsByIllumination(controller);
  showModePictures(controller);
  showCalibrationState(controller->calibrationStatus());
}

void ZaDavDeviceStatusControl::deviceModeChanged(DeviceController* controller, const std::string&) {
  showModePictures(controller);
  showCalibrationState(controller->calibrationStatus());
}

void ZaDavDeviceStatusControl::deviceError(DeviceController* controller, int code) {
  if (code <= 0)
    return;
  showModePictures(controller);
  showCalibrationState(controller->calibrationStatus());
  showError(code);
}

void ZaDavDeviceStatusControl::calibrationFinished(DeviceController* controller, int code) {
  if (code <= 0) {
    clearError();
    showCalibrationState(controller->calibrationStatus());
    return;
  }
  auto* handheld = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(controller);
  if (handheld && handheld->isSecondGenerationHardware(handheld->device()))
    setStatusMessage(tr("...error during calibration. Make sure the white tile protector is in the open position "
                        "and white tile is clean."));
  else
    setStatusMessage(tr("...error during calibration."));
}

void ZaDavDeviceStatusControl::calibrationStatusChanged(DeviceController*, int status) {
  showCalibrationState(status);
}

// ---- Always the second generation

ZaDav2DeviceStatusControl::ZaDav2DeviceStatusControl(QWidget* parent) : ZaDavDeviceStatusControl(parent) {
  setCalibrationState(secondGenerationNotFoundTitle(), QPixmap());
}

QString ZaDav2DeviceStatusControl::secondGenerationNotFoundTitle() const { return tr("ZaDav 2 not found"); }

void ZaDav2DeviceStatusControl::updateDevicePicture(DeviceController*) {
  setDevicePicture(secondGenerationPicture());
}

// ---- Third generation

ZaDav3DeviceStatusControl::ZaDav3DeviceStatusControl(const MeasurementDocumentModel* chartHolder, QWidget* parent)
    : ZaDavDeviceStatusControl(parent), chartHolder_(chartHolder) {
  setCalibrationState(notFoundTitle(), QPixmap());
  loadDevicePicture();
}

void ZaDav3DeviceStatusControl::loadDevicePicture() {
  thirdGenerationPicture_ = devicePicture(QStringLiteral("ZaDav3"));
  setBarCodePicture(QPixmap());
  showDeviceNotFound();
}

QString ZaDav3DeviceStatusControl::notFoundTitle() const {
  if (chartHolder_ && chartHolder_->testChartInfo())
    return tr("%1 not found").arg(chartHolder_->testChartInfo()->getMeasurementDeviceName());
  return tr("%1 not found").arg(QStringLiteral("ZaDav 3"));
}

void ZaDav3DeviceStatusControl::updateDevicePicture(DeviceController*) { setDevicePicture(thirdGenerationPicture_); }

void ZaDav3DeviceStatusControl::showConditionsByIllumination(DeviceController* controller) {
  const int illumination = controller->illuminationMode();
  if (illumination == 3) {
    setConditionPictures(QPixmap(), picture(ConditionM3));
  } else if (illumination == 0) {
    setConditionPictures(QPixmap(), picture(ConditionM012));
  } else {
    setConditionPictures(QPixmap(), QPixmap());
    logUnsupportedIllumination(illumination);
  }
}

void ZaDav3DeviceStatusControl::showModePictures(DeviceController* controller) {
  const std::string mode = controller->mode();
  if (mode == KorvelDevice::kKvDeviceModeSpotReflectance()) {
    setScanModePicture(picture(Spot));
    showConditionsByIllumination(controller);
  } else if (mode == KorvelDevice::kKvDeviceModeScanningReflectance()) {
    setScanModePicture(picture(SingleScan));
    showConditionsByIllumination(controller);
  } else if (mode == KorvelDevice::kKvDeviceModeSpotM3Reflectance()) {
    setScanModePicture(picture(Spot));
    setConditionPictures(QPixmap(), picture(ConditionM3));
    showConditionsByIllumination(controller);
  } else if (mode == KorvelDevice::kKvDeviceModeScanningM3Reflectance()) {
    setScanModePicture(picture(SingleScan));
    setConditionPictures(QPixmap(), picture(ConditionM3));
    showConditionsByIllumination(controller);
  } else if (mode == KorvelDevice::kKvDeviceModeSpotAmbientLight()) {
    setScanModePicture(picture(Ambient));
    setConditionPictures(QPixmap(), QPixmap());
  } else {
    setScanModePicture(QPixmap());
    setConditionPictures(QPixmap(), QPixmap());
  }
}
