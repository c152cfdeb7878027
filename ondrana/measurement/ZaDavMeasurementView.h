#pragma once
// The first-generation handheld's measurement page: one measurement
// condition (M0, or M2 with the UV cut filter), single-pass strips or spots,
// the low-resolution strip option, and the short last row of a reference
// chart read from a data-exchange file placed into its last columns.

#include "measurement/ZaDavBaseMeasurementView.h"

class ZaDavMeasurementView : public ZaDavBaseMeasurementView {
  Q_OBJECT
 public:
  explicit ZaDavMeasurementView(MeasurementModel* model, QWidget* parent = nullptr);

  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const Measurements& measurements) override;
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController* controller) override;
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController* controller, bool byButton, int code) override;
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController*,
                                         const std::map<std::string, std::string>&) override {}

  // The column of the first reading of a row: the empty places of the short
  // last row of a reference chart from a data-exchange file, else 0.
  int lastRowColumnOffset(int absoluteRow);

  void deviceBecameOnline(KorvelDevice::DeviceController* controller) override;
  bool processMeasurementsReceivedPerRow(const Measurements& measurements) override;
  void handleDeviceMeasurementMode(int desiredMode) override;
  std::string desiredMode() override;

  void setupDeviceControls() override;
  QColor defaultReferenceColor() override;
  void onControllerReady(KorvelDevice::DeviceController* controller) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refreshLowResolutionControls(KorvelDevice::DeviceController* controller);
  void useBasicRecognition(KorvelDevice::DeviceController* controller);
};
