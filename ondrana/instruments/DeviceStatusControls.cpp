#include "instruments/DeviceStatusControls.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/Logger.h"
#include "common/Pictures.h"
#include "core/Product.h"
#include "formats/cxf3/MeasurementDocumentModel.h"
#include "core/TestChartInfo.h"
#include "core/WorkflowSettings.h"

using KorvelDevice::DeviceController;

// ---- Colorimeter

QeD3DeviceStatusControl::QeD3DeviceStatusControl(QWidget* parent) : DeviceStatusControlBase(parent) {
  devicePicture_ = pictures::pixmap(Product::colorimeterPicture());
  setBarCodePicture(QPixmap());
  showDeviceNotFound();
}

void QeD3DeviceStatusControl::showDeviceNotFound() {
  showNotFoundLayers(tr("%1 not found").arg(WorkflowSettings::instance()->defaultDisplayDeviceName(QString())));
  setPageNumber(-1);
}

void QeD3DeviceStatusControl::showModePictures(DeviceController* controller) {
  const std::string mode = controller->mode();
  if (mode == KorvelDevice::kKvDeviceModeSpotEmission())
    setScanModePicture(picture(Screen));
  else if (mode == KorvelDevice::kKvDeviceModeSpotReflectance())
    setScanModePicture(picture(Spot));
  else if (mode == KorvelDevice::kKvDeviceModeSpotAmbientLight())
    setScanModePicture(picture(Ambient));
  else if (mode == KorvelDevice::kKvDeviceModeScanningReflectance())
    setScanModePicture(picture(SingleScan));
  else
    setScanModePicture(QPixmap());
}

void QeD3DeviceStatusControl::updateFromController(DeviceController* controller) {
  showModePictures(controller);
  showCalibrationStatus(controller->calibrationStatus());
}

void QeD3DeviceStatusControl::deviceAvailable(DeviceController* controller) {
  setDevicePicture(devicePicture_);
  setStandardPicture(picture(CalibrationStandard));
  clearError();
  updateFromController(controller);
}

void QeD3DeviceStatusControl::deviceModeChanged(DeviceController* controller, const std::string&) {
  updateFromController(controller);
}

void QeD3DeviceStatusControl::deviceError(DeviceController* controller, int code) {
  if (code <= 0)
    return;
  updateFromController(controller);
  showError(code);
}

void QeD3DeviceStatusControl::calibrationStarted() { setStatusMessage(tr("Calibrating device...")); }

void QeD3DeviceStatusControl::calibrationFinished(DeviceController* controller, int code) {
  if (code > 0) {
    setStatusMessage(tr("...error with calibration"));
    return;
  }
  clearError();
  showCalibrationStatus(controller->calibrationStatus());
}

void QeD3DeviceStatusControl::calibrationStatusChanged(DeviceController* controller, int) {
  showCalibrationStatus(controller->calibrationStatus());
}

// ---- Scanning tables

QeTarvoDeviceStatusControl::QeTarvoDeviceStatusControl(QWidget* parent) : DeviceStatusControlBase(parent) {
  devicePicture_ = devicePicture(QStringLiteral("QeTarvo"));
  setBarCodePicture(QPixmap());
  showDeviceNotFound();
}

QString QeTarvoDeviceStatusControl::notFoundTitle() const { return tr("QeTarvo 2 not found"); }

void QeTarvoDeviceStatusControl::showDeviceNotFound() { showNotFoundLayers(notFoundTitle()); }

void QeTarvoDeviceStatusControl::showModePictures(DeviceController* controller) {
  const std::string mode = controller->mode();
  if (mode == KorvelDevice::kKvDeviceModeSpotReflectance()) {
    setScanModePicture(picture(Spot));
    setConditionPictures(QPixmap(), QPixmap());
  } else if (mode == KorvelDevice::kKvDeviceModeScanningReflectance()) {
    setScanModePicture(picture(SingleScan));
    setConditionPictures(QPixmap(), picture(ConditionM0));
  } else if (mode == KorvelDevice::kKvDeviceModeSpotReflectanceDual()) {
    setScanModePicture(picture(Spot));
    setConditionPictures(QPixmap(), picture(ConditionM012));
  } else if (mode == KorvelDevice::kKvDeviceModeScanningReflectanceDual()) {
    setScanModePicture(picture(SingleScan));
    setConditionPictures(QPixmap(), picture(ConditionM012));
  } else {
    setScanModePicture(QPixmap());
  }
}

void QeTarvoDeviceStatusControl::deviceBecameReady(DeviceController* controller) {
  const int illumination = controller->illuminationMode();
  if (illumination == 0) {
    setConditionPictures(QPixmap(), picture(ConditionM0));
  } else if (illumination == 2) {
    setConditionPictures(QPixmap(), picture(ConditionUVCut));
  } else {
    setConditionPictures(QPixmap(), QPixmap());
    logError(LOG_LOCATION,
             QStringLiteral("QeTarvoDeviceStatusControl::deviceBecameReady(): Unsupported illumination mode %1.")
                 .arg(illumination));
  }
}

void QeTarvoDeviceStatusControl::refresh(DeviceController* controller) {
  showModePictures(controller);
  showCalibrationStatus(controller->calibrationStatus());
  deviceBecameReady(controller);
}

void QeTarvoDeviceStatusControl::deviceAvailable(DeviceController* controller) {
  setDevicePicture(devicePicture_);
  setStandardPicture(picture(CalibrationStandard));
  clearError();
  deviceBecameReady(controller);
  showModePictures(controller);
  showCalibrationStatus(controller->calibrationStatus());
  deviceBecameReady(controller);
}

void QeTarvoDeviceStatusControl::deviceModeChanged(DeviceController* controller, const std::string&) {
  showModePictures(controller);
}

void QeTarvoDeviceStatusControl::deviceError(DeviceController* controller, int code) {
  if (code <= 0)
    return;
  refresh(controller);
  showError(code);
}

void QeTarvoDeviceStatusControl::calibrationStarted() { setStatusMessage(tr("Calibrating device...")); }

void QeTarvoDeviceStatusControl::calibrationFinished(DeviceController* controller, int code) {
  refresh(controller);
  if (code > 0) {
    setStatusMessage(tr("...error with calibration"));
    return;
  }
  clearError();
  showCalibrationStatus(controller->calibrationStatus());
}

void QeTarvoDeviceStatusControl::measurementStarted() { setStatusMessage(tr("...measuring")); }

QeTarvo3DeviceStatusControl::QeTarvo3DeviceStatusControl(const MeasurementDocumentModel* model, QWidget* parent)
    : QeTarvoDeviceStatusControl(parent), model_(model) {
  // The base showed its own title while this panel was being built.
  showDeviceNotFound();
}

QString QeTarvo3DeviceStatusControl::notFoundTitle() const {
  if (model_ && model_->testChartInfo())
    return tr("%1 not found").arg(model_->testChartInfo()->getMeasurementDeviceName());
  return tr("%1 not found").arg(QStringLiteral("QeTarvo 3"));
}

void QeTarvo3DeviceStatusControl::deviceBecameReady(DeviceController* controller) {
  const int illumination = controller->illuminationMode();
  if (illumination == 0) {
    setConditionPictures(QPixmap(), picture(ConditionM012));
  } else if (illumination == 3) {
    setConditionPictures(QPixmap(), picture(ConditionM3));
  } else {
    setConditionPictures(QPixmap(), QPixmap());
    logError(LOG_LOCATION,
             QStringLiteral("QeTarvo3DeviceStatusControl::deviceBecameReady(): Unsupported illumination mode %1.")
                 .arg(illumination));
  }
}

// ---- Chart reader

QeSortaDeviceStatusControl::QeSortaDeviceStatusControl(const MeasurementDocumentModel* model, QWidget* parent)
    : DeviceStatusControlBase(parent), model_(model) {
  standardPicture_ = devicePicture(QStringLiteral("QeSorta"));
  xlPicture_ = devicePicture(QStringLiteral("QeSortaXL"));
  dualScanPicture_ = devicePicture(QStringLiteral("Dual-Scan"));
  showDeviceNotFound();
}

int QeSortaDeviceStatusControl::chartInstrument() const {
  if (model_ && model_->testChartInfo())
    return model_->testChartInfo()->getMeasurementDevice();
  return -1;
}

void QeSortaDeviceStatusControl::showDeviceNotFound() {
  QString name;
  switch (chartInstrument()) {
    case 14:
      name = QStringLiteral("QeSorta 2 XL");
      break;
    case 13:
      name = QStringLiteral("QeSorta 2");
      break;
    case 12:
      name = QStringLiteral("QeSorta XL");
      break;
    default:
      name = QStringLiteral("QeSorta");
      break;
  }
  showNotFoundLayers(tr("%1 not found").arg(name));
}

void QeSortaDeviceStatusControl::deviceAvailable(DeviceController* controller) {
  const int instrument = chartInstrument();
  setDevicePicture(instrument == 12 || instrument == 14 ? xlPicture_ : standardPicture_);
  setStandardPicture(picture(CalibrationStandard));
  clearError();
  const std::string mode = controller->mode();
  if (mode == KorvelDevice::kKvDeviceModeSpotReflectance())
    setScanModePicture(picture(SingleScan));
  else if (mode == KorvelDevice::kKvDeviceModeScanningReflectance())
    setScanModePicture(dualScanPicture_);
  else
    setScanModePicture(QPixmap());
  showCalibrationStatus(controller->calibrationStatus());
}

void QeSortaDeviceStatusControl::deviceError(DeviceController*, int code) {
  if (code > 0)
    showError(code);
}

void QeSortaDeviceStatusControl::measurementStarted() { setStatusMessage(tr("...measuring")); }

void QeSortaDeviceStatusControl::showDeviceMessage(DeviceController*, const QString& text) { setStatusMessage(text); }

void QeSortaDeviceStatusControl::showConditionPicture(int scanKind) {
  setConditionPictures(QPixmap(), scanKind == 2 ? picture(ConditionM0M2) : picture(ConditionUVCut));
}

void QeSortaDeviceStatusControl::showRezPicture() { setConditionPictures(QPixmap(), picture(ConditionRez)); }

void QeSortaDeviceStatusControl::showBarCode(bool on) { setBarCodePicture(on ? picture(BarCode) : QPixmap()); }
