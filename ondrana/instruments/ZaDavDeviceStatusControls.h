#pragma once
// The status panels of the handheld spectrophotometers: the first and second
// generation (also embedded by the compact instrument's page), a variant
// that always shows the second generation, and the third generation.

#include "instruments/DeviceStatusControlBase.h"

class MeasurementDocumentModel;

class ZaDavDeviceStatusControl : public DeviceStatusControlBase {
  Q_OBJECT
 public:
  explicit ZaDavDeviceStatusControl(QWidget* parent = nullptr);

  void showDeviceNotFound() override;
  void deviceAvailable(KorvelDevice::DeviceController* controller) override;
  void deviceModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceError(KorvelDevice::DeviceController* controller, int code) override;
  void calibrationFinished(KorvelDevice::DeviceController* controller, int code) override;
  void calibrationStatusChanged(KorvelDevice::DeviceController* controller, int status) override;

  virtual QString notFoundTitle() const;
  virtual void updateDevicePicture(KorvelDevice::DeviceController* controller);
  // 1 ready, 0 not calibrated, -1 calibrating; anything else changes nothing.
  virtual void showCalibrationState(int status);

  const QPixmap& secondGenerationPicture() const { return secondGenerationPicture_; }
  const QPixmap& firstGenerationPicture() const { return firstGenerationPicture_; }

 protected:
  // The scan-mode and condition layers for the controller's mode, and the
  // condition layers for its illumination mode.
  virtual void showModePictures(KorvelDevice::DeviceController* controller);
  virtual void showConditionsByIllumination(KorvelDevice::DeviceController* controller);
  void logUnsupportedIllumination(int illumination);

 private:
  QPixmap secondGenerationPicture_;
  QPixmap firstGenerationPicture_;
};

class ZaDav2DeviceStatusControl : public ZaDavDeviceStatusControl {
  Q_OBJECT
 public:
  explicit ZaDav2DeviceStatusControl(QWidget* parent = nullptr);

  void updateDevicePicture(KorvelDevice::DeviceController* controller) override;
  virtual QString secondGenerationNotFoundTitle() const;
};

class ZaDav3DeviceStatusControl : public ZaDavDeviceStatusControl {
  Q_OBJECT
 public:
  // The chart holder (the page's model with its test chart) may be null.
  explicit ZaDav3DeviceStatusControl(const MeasurementDocumentModel* chartHolder, QWidget* parent = nullptr);

  QString notFoundTitle() const override;
  void updateDevicePicture(KorvelDevice::DeviceController* controller) override;
  virtual void loadDevicePicture();

  const QPixmap& thirdGenerationPicture() const { return thirdGenerationPicture_; }

 protected:
  void showModePictures(KorvelDevice::DeviceController* controller) override;
  void showConditionsByIllumination(KorvelDevice::DeviceController* controller) override;

 private:
  const MeasurementDocumentModel* chartHolder_;
  QPixmap thirdGenerationPicture_;
};
