#pragma once
// The measurement page of the third-generation handheld: single scan and
// spot with M0, M1, M2 and REZ, the M3 modes, strip scanning with position
// recognition and the row's number of patches, precision calibration and
// lamp-restore simulation from the settings, the instrument's LED with
// sounds, and each scanned strip matched in either direction and filed.

#include "measurement/ZaDavBaseMeasurementView.h"

class ZaDav3MeasurementView : public ZaDavBaseMeasurementView {
  Q_OBJECT
 public:
  explicit ZaDav3MeasurementView(MeasurementModel* model, QWidget* parent = nullptr);

  bool supportsM3Modes() override { return true; }
  KorvelDevice::ZaDavDeviceController* deviceController() override;

  void deviceControllerStepChanged(DeviceController* controller, KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(DeviceController* controller, const Measurements& measurements) override;

  void setupDeviceControls() override;
  void deviceBecameOnline(DeviceController* controller) override;
  void handleDeviceMeasurementMode(int desiredMode) override;
  void applyMeasurementModeToDevice() override;
  bool processMeasurementsReceivedPerRow(const Measurements& measurements) override;
  bool acceptsController(DeviceController* controller) override;
  void signalMeasurementResult(int result) override;
  QColor defaultReferenceColor() override { return QColor(210, 210, 210, 0); }
  void onControllerReady(DeviceController* controller) override;

  // Position recognition and the selected row's number of patches, in the
  // two plain scanning modes.
  // again: the row's patch count is sent even when unchanged.
  void configureStripScanning(DeviceController* controller, bool again = false);

 public slots:
  void onProfileDropped(QString profileName) override;
  void onMeasurementDropped(QString fileName) override;
  void onUpdateView() override;
  void onColorPatchSelected(int rowIndex, int columnIndex) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void prepareRowAfterCancel() override;

 private:
  KorvelDevice::ZaDav3DeviceController* thirdGeneration();
  bool chartDeviceIsThirdGeneration() const;
  // The set-up after a dropped file: the steps again, the aperture, strips.
  void prepareAfterDrop();
  void afterAFileLoaded(bool averaged) override;
  void completeChart(DeviceController* controller);

  // Set when the page is shown: the next ready step offers its row anew.
  bool offerRowWhenReady_ = false;
};
