#pragma once
// The second-generation scanning table: the dual modes besides single scan
// and spot, the mode chosen by workflow, and the instrument's mode and
// position recognition set from the checked radio before the rows are read.

#include "measurement/QeTarvoMeasurementView.h"

class QeTarvoGen2MeasurementView : public QeTarvoMeasurementView {
  Q_OBJECT
 public:
  explicit QeTarvoGen2MeasurementView(MeasurementModel* model);

  using QeTarvoMeasurementView::on_dualSpotMode_clicked;
  bool supportsDualScan() override { return true; }
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  // Dual spot (4) counts as spot here.
  void setMeasurementMode(int mode) override;
  // The mode asked for at the scanning step confirmed: the scan goes on.
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  // A refused mode stops the run there, with the table's reason.
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;

 public slots:
  void onUpdateView() override;
  void on_dualSpotMode_clicked(bool checked);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The scanning mode sent at the scanning step and not yet confirmed:
  // the rows are read only in the mode the radios chose, so the run waits
  // for the table's answer (a table without the dual scan refuses it).
  std::string awaitedMode_;
  // The table refused it, and the run stopped there.
  bool modeRefused_ = false;
};
