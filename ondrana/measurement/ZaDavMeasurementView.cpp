/*
 * Turns the shared handheld page into one that offers a single measurement condition. Device
 * callbacks go to the base class first in most cases, and then the low-resolution box and the
 * recognition setting are brought in line with the controller. A delivery enters
 * deviceControllerDidReceiveMeasurement, loses its first reading for charts imported from XML, and
 * is stored before the selection moves on. For a row, the count, conversion and order checks must
 * all pass before any patch is written.
 */
#include "measurement/ZaDavMeasurementView.h"

#include "instruments/DeviceIdentifiers.h"
#include "engine/Exception.h"
#include "core/MeasuredColor.h"
#include "measurement/MeasurementModel.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "measurement/ZaDavCalibration.h"
#include "instruments/ZaDavDeviceController.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <numeric>

using KorvelDevice::DeviceController;
using KorvelDevice::ZaDavDeviceController;

ZaDavMeasurementView::ZaDavMeasurementView(MeasurementModel* model, QWidget* parent)
    : ZaDavBaseMeasurementView(model, new ZaDavDeviceStatusControl, new ZaDavCalibration(parent), parent) {}

// Only chart mode 3 asks for spots; a missing chart and every other mode value mean scanning.
std::string ZaDavMeasurementView::desiredMode() {
  TestChartInfo* info = chart();
  return info && info->getMeasurementMode() == 3 ? KorvelDevice::kKvDeviceModeSpotReflectance()
                                                  : KorvelDevice::kKvDeviceModeScanningReflectance();
}

QColor ZaDavMeasurementView::defaultReferenceColor() { return QColor::fromRgba64(0xFFFF, 0xFFFF, 0xFFFF, 0); }

void ZaDavMeasurementView::showEvent(QShowEvent* event) {
  // Mode 2 is replaced in the chart itself, ahead of the base class, so that the base handler
  // already finds mode 1 there.
  if (TestChartInfo* info = chart())
    if (info->getMeasurementMode() == 2)
      info->setMeasurementMode(1);
  ZaDavBaseMeasurementView::showEvent(event);
  if (DeviceController* controller = deviceController()) {
    useBasicRecognition(controller);
    refreshLowResolutionControls(controller);
    selectFirstPatchIfCalibrated(controller);
  }
}

void ZaDavMeasurementView::setupDeviceControls() {
  ZaDavBaseMeasurementView::setupDeviceControls();
  ui_.dualScan->hide();
  ui_.dualSpotMode->hide();
  ui_.lblLowResolutionTestChart->show();
  ui_.lowResolutionTestChartCheckBox->show();
  ui_.spotMode->setText(tr("Spot (M0)"));
  ui_.spotModeM3->hide();
  ui_.scanModeM3->hide();
}

void ZaDavMeasurementView::onControllerReady(DeviceController* controller) {
  statusPanel_->deviceAvailable(controller);
  // A controller of another kind gives null here and so gets the M0 captions, the same as a
  // handheld without the filter.
  auto* handheld = dynamic_cast<ZaDavDeviceController*>(controller);
  const bool m2 = handheld && handheld->hasUVCutFilter();
  ui_.spotMode->setText(m2 ? tr("Spot (M2)") : tr("Spot (M0)"));
  ui_.singleScan->setText(m2 ? tr("Single scan (M2)") : tr("Single scan (M0)"));
}

void ZaDavMeasurementView::refreshLowResolutionControls(DeviceController* controller) {
  auto* handheld = dynamic_cast<ZaDavDeviceController*>(controller);
  // Null or a foreign controller leaves the box disabled and unticked. The short circuit on
  // available also keeps lowResolutionScan from being called through a null pointer.
  const bool available = handheld && handheld->hasLowResolution();
  ui_.lblLowResolutionTestChart->setEnabled(available);
  ui_.lowResolutionTestChartCheckBox->setEnabled(available);
  ui_.lowResolutionTestChartCheckBox->setChecked(available && handheld->lowResolutionScan());
}

void ZaDavMeasurementView::useBasicRecognition(DeviceController* controller) {
  auto* handheld = dynamic_cast<ZaDavDeviceController*>(controller);
  // Spot mode and other hardware make this a no-op, so showEvent, deviceBecameOnline and step 200
  // can call it without testing first.
  if (handheld && handheld->isSecondGenerationHardware(handheld->device()) &&
      handheld->mode() == KorvelDevice::kKvDeviceModeScanningReflectance())
    handheld->useBasicRecognition();
}

void ZaDavMeasurementView::deviceControllerStepChanged(DeviceController* controller,
                                                       KorvelDevice::DeviceControllerStep step) {
  if (!dynamic_cast<ZaDavDeviceController*>(controller))
    return;
  // Steps up to 1 pass even from a controller that acceptsController refuses; from 2 on a refused
  // one is ignored.
  if (step > 1 && !acceptsController(controller))
    return;
  ZaDavBaseMeasurementView::deviceControllerStepChanged(controller, step);
  if (step == 200)
    useBasicRecognition(controller);
}

void ZaDavMeasurementView::deviceControllerDidBeginCalibration(DeviceController* controller) {
  ZaDavBaseMeasurementView::deviceControllerDidBeginCalibration(controller);
  refreshLowResolutionControls(dynamic_cast<ZaDavDeviceController*>(controller));
}

void ZaDavMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) {
  ZaDavBaseMeasurementView::deviceControllerDidCalibrate(controller, byButton, code);
  refreshLowResolutionControls(dynamic_cast<ZaDavDeviceController*>(controller));
}

void ZaDavMeasurementView::deviceControllerError(DeviceController* controller, int code) {
  ZaDavBaseMeasurementView::deviceControllerError(controller, code);
  refreshLowResolutionControls(dynamic_cast<ZaDavDeviceController*>(controller));
}

void ZaDavMeasurementView::deviceBecameOnline(DeviceController* controller) {
  ZaDavBaseMeasurementView::deviceBecameOnline(controller);
  // Done after the base call, so the button ends hidden whatever the base did with it.
  ui_.dualScan->hide();
  if (dynamic_cast<ZaDavDeviceController*>(controller)) {
    useBasicRecognition(controller);
    refreshLowResolutionControls(controller);
  }
}

void ZaDavMeasurementView::handleDeviceMeasurementMode(int desired) {
  const bool strips = desired != 3;
  ui_.lblLowResolutionTestChart->setVisible(strips);
  ui_.lowResolutionTestChartCheckBox->setVisible(strips);
  ZaDavBaseMeasurementView::handleDeviceMeasurementMode(desired);
}

void ZaDavMeasurementView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const Measurements& measurements) {
  if (!controller || !acceptsController(controller))
    return;
  if (refusedAfterCancel())
    return;
  // The delivery is const, so the dropped reading is taken from a copy: 21 readings of an imported
  // chart leave 20 to store. The empty check matters because erasing from an empty vector is
  // undefined.
  std::vector<KorvelDevice::Measurement> readings = measurements;
  if (referenceFromXml() && !readings.empty())
    readings.erase(readings.begin());
  startMeasurement();
  // After a refused reading the selection stays, so the same row or spot can be read again.
  if (processMeasurementReceived(controller, readings))
    advanceAfterReading(controller);
}

int ZaDavMeasurementView::lastRowColumnOffset(int absoluteRow) {
  TestChartInfo* info = chart();
  if (!info || !referenceFromXml())
    return 0;
  const QList<int> rowsPerPage = info->layoutValues();
  if (rowsPerPage.isEmpty() || currentPage_ != rowsPerPage.size() || currentPage_ != info->getNumberPatchPages())
    return 0;
  // The rows of all pages add up to the number of the chart's last row, counted from 1; any
  // earlier row starts at column 0.
  if (absoluteRow != std::accumulate(rowsPerPage.begin(), rowsPerPage.end(), 0))
    return 0;
  // Empty places of the last row: 10 columns, 20 rows and 193 patches give 200 - 193 = 7, so its
  // three readings go to columns 7 to 9. A full row gives 0.
  return info->getNumberPatchColumns() * absoluteRow - info->getCorePatches().size();
}

bool ZaDavMeasurementView::processMeasurementsReceivedPerRow(
    const Measurements& measurements) {
  const int row = scene_->selectedRow();
  const int absoluteRow = currentRowNumber();
  try {
    if (!checkRowPatchCount(measurements)) {
      signalMeasurementResult(2);
      return false;
    }
    // The short last row of a Tessvane chart lies in its last columns.
    const int firstColumn = lastRowColumnOffset(absoluteRow);
    QList<KvCT::MeasuredColor> colours;
    if (!convertMeasurements(measurements, colours)) {
      signalMeasurementResult(2);
      return false;
    }
    int referenceCount = 0;
    // The selected row counts from 1 and stored rows from 0, hence row - 1. A negative order means
    // checkRowOrder has already signalled result 2; for order 4 it has shown the message and
    // played the sound, but the signal is left to this method.
    const int order = checkRowOrder(colours, row - 1, firstColumn, referenceCount);
    if (order < 0)
      return false;
    if (order == 4) {
      signalMeasurementResult(3);
      return false;
    }
    signalMeasurementResult(1);
    return storeRowReadings(colours, order, referenceCount, row - 1, firstColumn);
  } catch (Exception* error) {
    // The exception is thrown as a pointer, so this handler owns it and has to delete it.
    delete error;
    refuseInvalidRow();
    return false;
  }
}
