#pragma once
// The second-generation handheld's measurement page: M0, M1, M2 (and REZ)
// in one reading, the dual-pass strip scan (forward, then the same row
// backward) with the instrument's light showing which way to scan next, the
// check that the backward pass brought the dual measurement, precision
// calibration and the lamp-restore simulation from the settings, and a
// question before a mode change throws measured data away.

#include "measurement/ZaDavBaseMeasurementView.h"

namespace KorvelDevice {
class ZaDavGen2DeviceController;
}

class ZaDavGen2MeasurementView : public ZaDavBaseMeasurementView {
  Q_OBJECT
 public:
  explicit ZaDavGen2MeasurementView(MeasurementModel* model, QWidget* parent = nullptr);

  bool waitingForBackwardPass() const { return waitingForBackwardPass_; }
  bool measurementStarting() const { return measurementStarting_; }

  // A handheld of revision E or later with the UV light.
  static bool isSecondGeneration(KorvelDevice::DeviceController* controller);

  bool supportsDualScan() override { return true; }

  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController* controller, bool byButton) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const Measurements& measurements) override;
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController* controller) override;
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController* controller, bool byButton, int code) override;
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController* controller, int status) override;
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController* controller,
                                         const std::map<std::string, std::string>& changes) override;

 public slots:
  void onMeasurementDropped(QString fileName) override;
  void on_spotMode_clicked() override;
  void on_singleScan_clicked() override;

 public:
  // The page's controller as the second generation's, or null.
  KorvelDevice::ZaDavGen2DeviceController* gen2Controller();

  void deviceBecameOnline(KorvelDevice::DeviceController* controller) override;
  void handleDeviceMeasurementMode(int newMode) override;
  std::string desiredMode() override;
  bool processMeasurementsReceivedPerRow(const Measurements& measurements) override;
  QColor defaultReferenceColor() override;
  void onControllerReady(KorvelDevice::DeviceController* controller) override;
  void beepAfter(unsigned milliseconds) override;
  // The base's conversion, then the backward pass of a dual scan must bring
  // the three conditions of a dual measurement.
  bool convertRow(const Measurements& measurements, QList<KvCT::MeasuredColor>& colours);

 protected:
  void showEvent(QShowEvent* event) override;
  void resetInstrumentAfterCancel() override;
  void prepareRowAfterCancel() override;

 private:
  // again: the row's patch count is sent even when unchanged.
  void prepareStripScanning(KorvelDevice::DeviceController* controller, bool again = false);
  void afterAFileLoaded(bool averaged) override;
  void resetScanningDirection();
  // A click on a mode radio: asks first where the change loses data.
  void changeModeByClick(int newMode);
  // False when the change would lose measured data and the user said no;
  // the radios then show the measured mode again.
  bool modeChangeAgreed(int newMode);
  // The device is in the dual scanning mode.
  bool inDualScan(KorvelDevice::ZaDavGen2DeviceController* controller);

  bool waitingForBackwardPass_ = false;
  bool measurementStarting_ = false;
};
