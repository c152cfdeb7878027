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
  const WorkflowKind type = WorkflowModel::workflowKind();
  int mode = 1;
  if (type == WorkflowKind::PrinterProfileREZ) {
    ui_.spotMode->hide();
    ui_.singleScan->hide();
    ui_.dualSpotMode->show();
    ui_.dualScan->setVisible(supportsDualScan());
    mode = 4;
  } else if (type == WorkflowKind::PrinterProfileLinearization) {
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
    if (type == WorkflowKind::PrinterQA && qa && qa->controlWedgeType() == 14) {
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
  if (ui_.dualSpotMode->isChecked()) {
    controller->setMode(KorvelDevice::kKvDeviceModeSpotReflectanceDual());
  } else if (ui_.dualScan->isChecked()) {
    controller->setMode(KorvelDevice::kKvDeviceModeScanningReflectanceDual());
    controller->setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionPosition());
  } else {
    controller->setMode(KorvelDevice::kKvDeviceModeScanningReflectance());
    controller->setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionBasic());
  }
  setPatchDoubleClick(false);
  controller->proceed();
}
