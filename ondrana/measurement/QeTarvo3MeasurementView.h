#pragma once
// The third-generation scanning table: its own controller and status panel,
// the M3 modes, the table model the chart was made for, the gap between
// patches and the patches per line, and the M3 mismatch dialog's cancel.

#include "measurement/QeTarvoMeasurementView.h"

namespace KorvelDevice {

class QeTarvo3DeviceController;

class QeTarvo3MeasurementView : public QeTarvoMeasurementView {
  Q_OBJECT
 public:
  explicit QeTarvo3MeasurementView(MeasurementModel* model);

  QeTarvoDeviceController* tableController() const override;
  QeTarvo3DeviceController* thirdController() const;
  void attachToController() override;
  bool supportsDualScan() override { return false; }

  void deviceControllerStepChanged(DeviceController* controller, DeviceControllerStep step) override;
  void deviceControllerError(DeviceController* controller, int code) override;
  void setMeasurementMode(int mode) override;
  void setupModeControls() override;
  void showDeviceReady(DeviceController* controller) override;
  void startReadingRows(QeTarvoDeviceController* controller) override;

  // Arranges the radios for the chart's mode and answers that mode.
  int selectModeButtons();
  // The M3 variant of a spot or scanning mode for a chart in an M3 mode.
  std::string modeForChart(const std::string& mode) const;
  bool hasHeadSensor(DeviceController* controller) const;
  // The gap of legacy charts: the last line of "tarvoLegacyGapSize.txt" in
  // the product data folder, 0.9 without the file.
  static float legacyGapSize();

 public slots:
  void onUpdateView() override;
  void on_measureButton_clicked() override;
  void onProfileDropped(QString profileName) override;
  void onMeasurementDropped(QString fileName) override;
  void on_spotModeM3_clicked() override;
  void on_scanModeM3_clicked() override;
  void setDesiredDevice();
  void onCancelMeasurement();

 protected:
  void showEvent(QShowEvent* event) override;
  bool readsTheSameConditions(int mode, int other) const override;

 private:
  void restartAfterDrop();
  void afterAFileLoaded(bool averaged) override;
};

} // namespace KorvelDevice
