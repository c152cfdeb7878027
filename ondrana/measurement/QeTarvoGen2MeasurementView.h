#pragma once
// The second-generation scanning table: the dual modes besides single scan
// and spot, the mode chosen by workflow, and the instrument's mode and
// position recognition set from the checked radio before the rows are read.

#include "QeTarvoMeasurementView.h"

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

 public slots:
  void onUpdateView() override;
  void on_dualSpotMode_clicked(bool checked);

 protected:
  void showEvent(QShowEvent* event) override;
};
