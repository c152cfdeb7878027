#include "measurement/QeTarvoGen2MeasurementView.h"

#include "common/ConnectionHelpers.h"
#include "instruments/DeviceIdentifiers.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"

#include <QLabel>
#include <QCheckBox>
#include <QRadioButton>

QeTarvoGen2MeasurementView::QeTarvoGen2MeasurementView(MeasurementModel* model) : QeTarvoMeasurementView(model) {
  assertConnect(ui_.dualSpotMode, SIGNAL(clicked(bool)), this, SLOT(on_dualSpotMode_clicked(bool)));
}

void QeTarvoGen2MeasurementView::setMeasurementMode(int mode) { applyMeasurementMode(mode, mode == 3 || mode == 4); }

void QeTarvoGen2MeasurementView::on_dualSpotMode_clicked(bool checked) {
  if (checked) chooseMeasurementMode(4);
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
  const WorkflowKind type = RunningWorkflow::kind();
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
  // A new step but the failed one: the run that was refused is over; and
  // a run that left the scanning step waits for no mode.
  if (step != 6) modeRefused_ = false;
  if (step != 105) awaitedMode_.clear();
  if (step != 105) {
    QeTarvoMeasurementView::deviceControllerStepChanged(controller, step);
    return;
  }
  if (ui_.dualSpotMode->isChecked()) {
    awaitedMode_ = KorvelDevice::kKvDeviceModeSpotReflectanceDual();
    controller->setMode(awaitedMode_);
  } else if (ui_.dualScan->isChecked()) {
    awaitedMode_ = KorvelDevice::kKvDeviceModeScanningReflectanceDual();
    controller->setMode(awaitedMode_);
    controller->setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionPosition());
  } else {
    awaitedMode_ = KorvelDevice::kKvDeviceModeScanningReflectance();
    controller->setMode(awaitedMode_);
    controller->setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionBasic());
  }
  setPatchDoubleClick(false);
  // The rows are read once the table has taken the mode; without a table
  // to answer there is nothing to wait for.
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
  if (controller->currentStep() == 105) controller->proceed();
}

void QeTarvoGen2MeasurementView::deviceControllerError(KorvelDevice::DeviceController* controller, int code) {
  if (!awaitedMode_.empty()) {
    // The table refused the scanning mode: the run ends here with its
    // reason, before the corners are checked or a row is read.
    awaitedMode_.clear();
    modeRefused_ = true;
  } else if (modeRefused_ && controller->currentStep() == 6) {
    // The recognition sent with the refused mode is refused in its turn:
    // the user has been told why the run stopped.
    return;
  }
  QeTarvoMeasurementView::deviceControllerError(controller, code);
}
