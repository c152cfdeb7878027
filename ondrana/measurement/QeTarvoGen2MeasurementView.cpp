#include "QeTarvoGen2MeasurementView.h"

#include "ConnectionHelpers.h"
#include "DeviceIdentifiers.h"
#include "ReferenceQASettingsModel.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include <QLabel>
#include <QCheckBox>
#include <QRadioButton>

QeTarvoGen2MeasurementView::QeTarvoGen2MeasurementView(MeasurementModel* model) : QeTarvoMeasurementView(model) {
  assertConnect(ui_.dualSpotMode, SIGNAL(clicked(bool)), this, SLOT(on_dualSpotMode_clicked(bool)));
}

void QeTarvoGen2MeasurementView::setMeasurementMode(int mode) { applyMeasurementMode(mode, mode == 3 || mode == 4); }

void QeTarvoGen2MeasurementView::on_dualSpotMode_clicked(bool checked) {
  if (checked) setMeasurementMode(4);
}

void QeTarvoGen2MeasurementView::onUpdateView() {
  QeTarvoMeasurementView::onUpdateView();
  TestChartInfo* record = chart();
  if (record && record->measurementDeviceCode() != 10 && record->getMeasurementMode() == 4)
    ui_.dualSpotMode->setChecked(true);
}

void QeTarvoGen2MeasurementView::showEvent(QShowEvent* event) {
  QeTarvoMeasurementView::showEvent(event);
  TestChartInfo* record = chart();
  const int type = WorkflowModel::workflowType();
  int mode = 1;
  if (type == 8) {
    ui_.spotMode->hide();
    ui_.singleScan->hide();
    ui_.dualSpotMode->show();
    ui_.dualScan->setVisible(supportsDualScan());
    mode = 4;
  } else if (type == 9) {
    ui_.spotMode->show();
    ui_.singleScan->show();
    ui_.dualSpotMode->setVisible(supportsDualScan());
    ui_.dualScan->setVisible(supportsDualScan());
    mode = 1;
  } else {
    mode = record ? record->getMeasurementMode() : 1;
    ui_.spotMode->show();
    ui_.singleScan->show();
    ui_.dualSpotMode->show();
    ui_.dualScan->setVisible(supportsDualScan());
    ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
    if (type == 13 && qa && qa->controlWedgeType() == 14) {
      // This wedge is read in one pass.
      if (mode == 2) {
        mode = 1;
        if (record) record->setMeasurementMode(1);
      }
      ui_.dualScan->hide();
    }
  }
  switch (mode) {
    case 1: ui_.singleScan->setChecked(true); break;
    case 3: ui_.spotMode->setChecked(true); break;
    case 4: ui_.dualSpotMode->setChecked(true); break;
    default: ui_.dualScan->setChecked(true); break;
  }
  ui_.lblBarcode->hide();
  ui_.barcodeCheckBox->hide();
  setMeasurementMode(mode);
}

void QeTarvoGen2MeasurementView::deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                                             KorvelDevice::DeviceControllerStep step) {
  if (step != 105) {
    QeTarvoMeasurementView::deviceControllerStepChanged(controller, step);
    return;
  }
  // The recognition goes with the scanning mode, once the table has taken it.
  if (ui_.dualSpotMode->isChecked()) {
    awaitedMode_ = KorvelDevice::kKvDeviceModeSpotReflectanceDual();
    awaitedRecognition_.clear();
  } else if (ui_.dualScan->isChecked()) {
    awaitedMode_ = KorvelDevice::kKvDeviceModeScanningReflectanceDual();
    awaitedRecognition_ = KorvelDevice::kKvDeviceZaDavRecognitionPosition();
  } else {
    awaitedMode_ = KorvelDevice::kKvDeviceModeScanningReflectance();
    awaitedRecognition_ = KorvelDevice::kKvDeviceZaDavRecognitionBasic();
  }
  setPatchDoubleClick(false);
  controller->setMode(awaitedMode_);
  // Without a table to answer there is nothing to wait for.
  if (!controller->device()) {
    awaitedMode_.clear();
    controller->proceed();
  }
}

void QeTarvoGen2MeasurementView::deviceControllerModeChanged(KorvelDevice::DeviceController* controller,
                                                             const std::string& mode) {
  QeTarvoMeasurementView::deviceControllerModeChanged(controller, mode);
  if (awaitedMode_.empty() || mode != awaitedMode_) return;
  awaitedMode_.clear();
  if (controller->currentStep() != 105) return;
  if (!awaitedRecognition_.empty()) controller->setRecognition(awaitedRecognition_);
  controller->proceed();
}

void QeTarvoGen2MeasurementView::deviceControllerError(KorvelDevice::DeviceController* controller, int code) {
  // The refusal of the scanning mode is this run's end: the corners are not
  // checked and no row is read in a mode the radios did not choose.
  awaitedMode_.clear();
  QeTarvoMeasurementView::deviceControllerError(controller, code);
}
