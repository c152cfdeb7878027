/*
 * Runs the strip and spot measuring page of the second-generation handheld by answering the
 * controller's callbacks. Most callbacks first ask isSecondGeneration and otherwise drop the call;
 * those that pass go to the base page, with the dual-scan handling added around it. In a dual
 * scan, scanning direction 1 is the forward pass and 2 the backward pass: an accepted forward
 * reading switches the instrument to 2, and a backward reading, good or bad, returns it to 1.
 * waitingForBackwardPass_ is set by the accepted forward pass and cleared by the light update, an
 * error, a cancel or the backward reading. Whenever the selected row may have changed,
 * prepareStripScanning tells the instrument how many patches to expect.
 */
#include "measurement/ZaDavGen2MeasurementView.h"

#include "instruments/DeviceIdentifiers.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/MeasuredColor.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "widgets/PatchGridScene.h"
#include "widgets/ReconnectWidget.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "measurement/ZaDavCalibration.h"
#include "instruments/ZaDavDeviceController.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QLabel>
#include <QLayout>
#include <QRadioButton>

using KorvelDevice::DeviceController;
using KorvelDevice::ZaDavDeviceController;
using KorvelDevice::ZaDavGen2DeviceController;

ZaDavGen2MeasurementView::ZaDavGen2MeasurementView(MeasurementModel* model, QWidget* parent)
    : ZaDavBaseMeasurementView(model, new ZaDav2DeviceStatusControl, new ZaDavCalibration(parent), parent) {
  // The reconnect panel follows the instrument's online state (the page
  // base hands it the status).
}

// A null controller gives false, because dynamic_cast of null is null, so callers need no check of
// their own. The UV light is required besides the hardware revision: a second-generation body
// without it is turned away by the callbacks that use this test.
bool ZaDavGen2MeasurementView::isSecondGeneration(DeviceController* controller) {
  auto* handheld = dynamic_cast<ZaDavDeviceController*>(controller);
  return handheld && handheld->isSecondGenerationHardware(handheld->device()) && handheld->hasUVLed();
}

// Null when there is no controller or it is of another type. inDualScan accepts that null, so the
// two can be chained, but direct calls on the result need a check.
ZaDavGen2DeviceController* ZaDavGen2MeasurementView::gen2Controller() {
  return dynamic_cast<ZaDavGen2DeviceController*>(deviceController());
}

bool ZaDavGen2MeasurementView::inDualScan(ZaDavGen2DeviceController* controller) {
  return controller && controller->mode() == KorvelDevice::kKvDeviceModeScanningReflectanceDual();
}

// Mode 1 is the single scan and 3 the spot reading, which becomes an emission reading in the
// transmissive workflow. Everything else ends in the dual scan, including mode 2 and the 0 used
// when there is no chart.
std::string ZaDavGen2MeasurementView::desiredMode() {
  TestChartInfo* info = chart();
  const int mode = info ? info->getMeasurementMode() : 0;
  if (mode == 1)
    return KorvelDevice::kKvDeviceModeScanningReflectance();
  if (mode == 3)
    return RunningWorkflow::kind() == WorkflowKind::PrinterTransmissiveProfile
               ? KorvelDevice::kKvDeviceModeSpotEmission()
               : KorvelDevice::kKvDeviceModeSpotReflectanceDual();
  return KorvelDevice::kKvDeviceModeScanningReflectanceDual();
}

// A light grey, 0xD2D2 in each 16-bit channel or 210 of 255, with alpha 0. It stands in the row
// check as the reference of a patch that has no target colour.
QColor ZaDavGen2MeasurementView::defaultReferenceColor() {
  QColor colour = QColor::fromRgba64(0xD2D2, 0xD2D2, 0xD2D2, 0);
  return colour;
}

// ---- Page

void ZaDavGen2MeasurementView::showEvent(QShowEvent* event) {
  // The page base's show, not the handheld base's: this page sets its own
  // controls below, after the handheld's (its banner, the instrument's
  // button in place of Measure, Cancel, patch picking).
  MeasurementViewBase::showEvent(event);
  // Has to precede the radio handling below, which adjusts the controls this call sets up.
  setupDeviceControls();
  DeviceController* controller = deviceController();
  // For any other instrument only the label changes; the radios and the device mode stay as the
  // setup left them.
  if (!controller || !isSecondGeneration(controller)) {
    ui_.spotMode->setText(tr("Spot (M0)"));
    return;
  }
  ui_.dualSpotMode->hide();
  ui_.spotMode->setText(tr("Spot (M0,M1,M2 and REZ)"));
  int mode = 0;
  // Two workflows dictate the mode whatever the chart says: REZ takes the dual scan (2),
  // linearization the single scan (1). In the others the chart's own mode is taken up again, 0
  // without a chart.
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::PrinterProfileREZ:
      ui_.spotMode->show();
      ui_.singleScan->hide();
      ui_.dualScan->setVisible(supportsDualScan());
      mode = 2;
      ui_.dualScan->setChecked(true);
      break;
    case WorkflowKind::PrinterProfileLinearization:
      ui_.spotMode->hide();
      ui_.singleScan->show();
      ui_.dualScan->hide();
      mode = 1;
      ui_.singleScan->setChecked(true);
      break;
    default:
      mode = chart() ? chart()->getMeasurementMode() : 0;
      ui_.spotMode->setVisible(supportsDualScan());
      ui_.singleScan->setVisible(supportsDualScan());
      ui_.dualScan->setVisible(supportsDualScan());
      (mode == 1 ? ui_.singleScan : ui_.dualScan)->setChecked(true);
      break;
  }
  ui_.dualSpotMode->hide();
  // setChecked does not emit clicked, so checking a radio above never reaches the on_..._clicked
  // slots. The mode has to be applied explicitly here.
  handleDeviceMeasurementMode(mode);
  selectFirstPatchIfCalibrated(controller);
  // The radios were shown and hidden after the page was laid out: lay it out
  // again now, or the first frame draws them over one another.
  for (QWidget* widget = ui_.MModeWidget; widget; widget = widget == this ? nullptr : widget->parentWidget())
    if (QLayout* layout = widget->layout())
      layout->activate();
}

void ZaDavGen2MeasurementView::onMeasurementDropped(QString fileName) {
  ZaDavBaseMeasurementView::onMeasurementDropped(fileName);
  // The loaded chart may have another number of patches on the selected row, so the instrument's
  // count is renewed after the base has loaded the file.
  prepareStripScanning(deviceController());
}

void ZaDavGen2MeasurementView::afterAFileLoaded(bool averaged) {
  ZaDavBaseMeasurementView::afterAFileLoaded(averaged);
  // A single file's load sets the instrument up on its own way out.
  if (averaged) prepareStripScanning(deviceController());
}

void ZaDavGen2MeasurementView::on_spotMode_clicked() { changeModeByClick(3); }

void ZaDavGen2MeasurementView::on_singleScan_clicked() { changeModeByClick(1); }

void ZaDavGen2MeasurementView::changeModeByClick(int newMode) {
  // Nothing changes on the instrument until the user agrees to lose the data.
  if (!modeChangeAgreed(newMode))
    return;
  // Must come before the mode change: resetScanningDirection acts only while the device is still
  // in the dual scanning mode. Called afterwards, it could find the device in another mode and
  // leave direction 2 in place.
  resetScanningDirection();
  handleDeviceMeasurementMode(newMode);
}

// Does nothing unless a second-generation controller is in one of the two strip scanning modes, so
// callers may call it after any event without testing the mode first.
void ZaDavGen2MeasurementView::prepareStripScanning(DeviceController* controller, bool again) {
  if (!isSecondGeneration(controller))
    return;
  // isSecondGeneration proves only the general handheld class and its hardware, so the narrower
  // type still needs its own check.
  auto* gen2 = dynamic_cast<ZaDavGen2DeviceController*>(controller);
  if (!gen2)
    return;
  const std::string mode = gen2->mode();
  if (mode != KorvelDevice::kKvDeviceModeScanningReflectanceDual() &&
      mode != KorvelDevice::kKvDeviceModeScanningReflectance())
    return;
  gen2->setRecognitionPosition();
  // The instrument finds as many patches on the strip as it is told: those
  // the chart has on the row about to be scanned (its columns on a full row).
  const int row = scene_ && scene_->hasSelection() ? scene_->selectedRow() - 1 : 0;
  // The scene counts rows from 1 and the patches from 0: with row 3 selected the index is 2, and
  // without a selection the first row is taken. If that row holds 8 patches on a chart of 10
  // columns, 8 is sent.
  if (again)
    gen2->offerPatchesPerLineAgain(expectedRowPatchCount(row));
  else
    gen2->setPatchesPerLine(expectedRowPatchCount(row));
}

// After a cancel the same row is usually scanned again with the same count, so the variant that
// sends an unchanged count is asked for.
void ZaDavGen2MeasurementView::prepareRowAfterCancel() { prepareStripScanning(deviceController(), true); }

void ZaDavGen2MeasurementView::resetInstrumentAfterCancel() {
  // A cancelled dual scan starts its next row with the forward pass.
  waitingForBackwardPass_ = false;
  resetScanningDirection();
}

// Returns a dual scan to the forward pass. Outside the dual mode, or when the direction is already
// 1, nothing is sent to the instrument.
void ZaDavGen2MeasurementView::resetScanningDirection() {
  ZaDavGen2DeviceController* gen2 = gen2Controller();
  if (inDualScan(gen2) && gen2->scanningDirection() != 1)
    gen2->setScanningDirection(1);
}

// ---- Controller callbacks

void ZaDavGen2MeasurementView::deviceControllerStepChanged(DeviceController* controller,
                                                           KorvelDevice::DeviceControllerStep step) {
  // Step 0 is passed on for every controller. Any other step needs second-generation hardware with
  // the UV light; the rest are dropped before the base sees them.
  auto* handheld = dynamic_cast<ZaDavDeviceController*>(controller);
  if (handheld && handheld->isSecondGenerationHardware(handheld->device())) {
    if (step != 0 && !handheld->hasUVLed())
      return;
  } else if (step != 0) {
    return;
  }
  ZaDavBaseMeasurementView::deviceControllerStepChanged(controller, step);
  if (step != 4 || !chart() || chart()->getMeasurementDevice() != 4)
    return;
  auto* gen2 = dynamic_cast<ZaDavGen2DeviceController*>(controller);
  // A step change must not undo a pass in progress. While the backward pass is awaited, resetting
  // to 1 would make the instrument treat it as another forward pass; while a measurement is
  // starting, the direction already chosen has to stand.
  if (!waitingForBackwardPass_ && !measurementStarting_ && inDualScan(gen2))
    gen2->setScanningDirection(1);
  prepareStripScanning(controller);
}

void ZaDavGen2MeasurementView::deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) {
  if (!isSecondGeneration(controller))
    return;
  // The flag brackets the base call, so a step change delivered from inside it finds
  // measurementStarting_ set and leaves the scanning direction alone.
  measurementStarting_ = true;
  ZaDavBaseMeasurementView::deviceControllerDidBeginMeasurement(controller, byButton);
  measurementStarting_ = false;
}

// This callback and the two after it only filter: the base does the work, and reports from any
// other instrument are ignored.
void ZaDavGen2MeasurementView::deviceControllerDidBeginCalibration(DeviceController* controller) {
  if (isSecondGeneration(controller))
    ZaDavBaseMeasurementView::deviceControllerDidBeginCalibration(controller);
}

void ZaDavGen2MeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) {
  if (isSecondGeneration(controller))
    ZaDavBaseMeasurementView::deviceControllerDidCalibrate(controller, byButton, code);
}

void ZaDavGen2MeasurementView::deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) {
  if (isSecondGeneration(controller))
    ZaDavBaseMeasurementView::deviceControllerCalibrationStatusChanged(controller, status);
}

void ZaDavGen2MeasurementView::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  if (!isSecondGeneration(controller))
    return;
  ZaDavBaseMeasurementView::deviceControllerModeChanged(controller, mode);
  // Entering the dual mode starts with a forward pass, whatever direction an earlier scan left
  // behind.
  if (mode == KorvelDevice::kKvDeviceModeScanningReflectanceDual())
    if (auto* gen2 = dynamic_cast<ZaDavGen2DeviceController*>(controller))
      gen2->setScanningDirection(1);
}

void ZaDavGen2MeasurementView::deviceControllerError(DeviceController* controller, int code) {
  if (!isSecondGeneration(controller))
    return;
  ZaDavBaseMeasurementView::deviceControllerError(controller, code);
  // After an error no light update is due any more. With the flag down, the next change to step 4
  // can set a dual scan back to the forward pass.
  waitingForBackwardPass_ = false;
}

void ZaDavGen2MeasurementView::deviceControllerAttributesChanged(DeviceController* controller,
                                                                 const std::map<std::string, std::string>& changes) {
  // Attribute reports matter only between an accepted forward pass and the light update that
  // follows it. The first report handled clears the flag, so later ones do not switch the light
  // again.
  if (!isSecondGeneration(controller) || !waitingForBackwardPass_)
    return;
  auto* gen2 = dynamic_cast<ZaDavGen2DeviceController*>(controller);
  const auto last = changes.find(KorvelDevice::kKvDeviceZaDavAttributeLastScanningDirection());
  if (last != changes.end()) {
    gen2->setIndicatorLed(last->second == KorvelDevice::kKvDeviceZaDavLastScanningDirectionLeftToRight() ? 4 : 5);
    waitingForBackwardPass_ = false;
    return;
  }
  // Reached when the report names the scanning direction but not the last one scanned; the last
  // direction is then read from the controller.
  if (changes.count(KorvelDevice::kKvDeviceZaDavAttributeScanningDirection())) {
    const std::string direction = gen2 ? gen2->lastScanningDirection() : std::string();
    // An empty or unknown direction matches neither branch: the light stays as it is, but the wait
    // still ends.
    if (direction == KorvelDevice::kKvDeviceZaDavLastScanningDirectionLeftToRight())
      gen2->setIndicatorLed(4);
    else if (direction == KorvelDevice::kKvDeviceZaDavLastScanningDirectionRightToLeft())
      gen2->setIndicatorLed(5);
    waitingForBackwardPass_ = false;
  }
}

void ZaDavGen2MeasurementView::deviceBecameOnline(DeviceController* controller) {
  ZaDavBaseMeasurementView::deviceBecameOnline(controller);
  // The base has handled every instrument by now; the two settings below apply to the second
  // generation alone. Each is tested separately, so both can start, precision calibration first.
  if (!isSecondGeneration(controller))
    return;
  auto* gen2 = dynamic_cast<ZaDavGen2DeviceController*>(controller);
  if (!gen2)
    return;
  if (precisionCalibrationWanted())
    gen2->startPrecisionCalibration();
  if (lampRestoreWanted())
    gen2->simulateLampRestore();
}

void ZaDavGen2MeasurementView::onControllerReady(DeviceController* controller) {
  // Checks the hardware revision only, without the UV light that isSecondGeneration also demands,
  // so the status panel hears of the instrument even where the other callbacks would turn it away.
  auto* handheld = dynamic_cast<ZaDavDeviceController*>(controller);
  if (handheld && handheld->isSecondGenerationHardware(handheld->device()))
    statusPanel_->deviceAvailable(controller);
}

void ZaDavGen2MeasurementView::beepAfter(unsigned milliseconds) {
  ZaDavGen2DeviceController* gen2 = gen2Controller();
  // On the backward pass the requested delay is cut to 1 millisecond: a call with 500 passes on 1.
  // Forward passes and single scans keep the caller's value.
  if (inDualScan(gen2) && gen2->scanningDirection() == 2)
    milliseconds = 1;
  ZaDavBaseMeasurementView::beepAfter(milliseconds);
}

// ---- Mode

bool ZaDavGen2MeasurementView::modeChangeAgreed(int newMode) {
  TestChartInfo* info = chart();
  // Without a second-generation controller or a chart there is no measured data to protect, so the
  // change goes ahead unasked.
  if (!gen2Controller() || !info)
    return true;
  const int current = info->getMeasurementMode();
  // Leaving mode 1 or entering it from 2 or 3 loses data; moving between 2 and 3 does not. So 1 to
  // 3 and 2 to 1 may ask, while 2 to 3 and an unchanged mode never do.
  const bool losesData = newMode != current && (current == 1 || (newMode == 1 && (current == 2 || current == 3)));
  if (!losesData || !info->hasMeasuredCorePatches(RunningWorkflow::session()))
    return true;
  if (confirmClearingMeasurements())
    return true;
  // The click has already moved the radio, so after a refusal the buttons are set back to the mode
  // the chart was measured in.
  showMeasurementModeButtons(current);
  return false;
}

void ZaDavGen2MeasurementView::handleDeviceMeasurementMode(int newMode) {
  // Checked here as well as in changeModeByClick, because showEvent applies a mode directly. A
  // refusal leaves the device mode untouched.
  if (!modeChangeAgreed(newMode))
    return;
  ZaDavBaseMeasurementView::handleDeviceMeasurementMode(newMode);
  ui_.WidgetChkBox->hide();
}

// ---- Measurements

void ZaDavGen2MeasurementView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const Measurements& measurements) {
  if (!isSecondGeneration(controller))
    return;
  auto* gen2 = dynamic_cast<ZaDavGen2DeviceController*>(controller);
  if (!gen2)
    return;
  // A reading that arrives after a cancel is dropped here, before startMeasurement or any change
  // of direction.
  if (refusedAfterCancel())
    return;
  std::vector<KorvelDevice::Measurement> readings = measurements;
  // Taken before processing, because convertRow and the row check can set the controller back to
  // 1. The code after processing must know which pass was delivered, not which comes next.
  const int direction = gen2->scanningDirection();
  // Such a strip carries one extra reading that is no chart patch: the first on a forward or
  // single scan, the last on a backward pass. Of 11 readings 10 remain, and it has to go before
  // the row's patch count is checked.
  if (referenceFromXml() && !readings.empty()) {
    if (direction == 1 || !inDualScan(gen2))
      readings.erase(readings.begin());
    else if (direction == 2)
      readings.pop_back();
  }
  startMeasurement();
  const bool ok = processMeasurementReceived(controller, readings);
  if (inDualScan(gen2)) {
    if (direction == 1) {
      // An accepted forward pass stores nothing and does not advance: the same row stays selected
      // for the second pass. After a refused one the direction remains 1, so the user simply
      // repeats it.
      if (ok) {
        gen2->setScanningDirection(2);
        waitingForBackwardPass_ = true;
        ui_._messageLabel->setText(
            tr("Forward scan complete: Please scan the row again in the opposite direction to complete the "
               "measurement"));
        Utilities::playAlert(0);
      }
      return;
    }
    // Applies whether or not the backward pass was accepted. A bad one therefore sends the user
    // back to the forward pass of the same row, since the return below keeps the selection.
    gen2->setScanningDirection(1);
    waitingForBackwardPass_ = false;
  }
  if (!ok)
    return;
  // Reached only with a stored reading: a spot, a single scan, or the backward pass of a dual
  // scan.
  advanceAfterReading(controller);
  // The controller readied itself for the next strip before the page moved
  // on: the instrument is told the patches of the row now selected.
  prepareStripScanning(controller);
}

bool ZaDavGen2MeasurementView::convertRow(const Measurements& measurements, QList<KvCT::MeasuredColor>& colours) {
  if (!ZaDavBaseMeasurementView::convertMeasurements(measurements, colours)) {
    signalMeasurementResult(2);
    return false;
  }
  ZaDavGen2DeviceController* gen2 = gen2Controller();
  // Only the first patch is examined, and it must carry exactly three measured conditions. Two
  // conditions, or an empty row, refuse the backward pass and set the direction to 1, so both
  // passes are repeated. The forward pass is not held to this.
  if (inDualScan(gen2) && gen2->scanningDirection() == 2 && (colours.isEmpty() || colours.first().count() != 3)) {
    gen2->setScanningDirection(1);
    signalMeasurementResult(2);
    ui_._messageLabel->setText(tr("Error: Incomplete dual measurement. Wait until the blue light on the device is "
                                  "flashing before starting backward scanning. Please scan row %1 again.")
                                   .arg(rowToScan()));
    return false;
  }
  return true;
}

bool ZaDavGen2MeasurementView::processMeasurementsReceivedPerRow(
    const Measurements& measurements) {
  ZaDavGen2DeviceController* gen2 = gen2Controller();
  if (!gen2)
    return false;
  const int row = scene_->selectedRow();
  try {
    // The count comes first: a strip with too many or too few readings cannot be matched to the
    // row's patches, and it is refused before any conversion.
    if (!checkRowPatchCount(measurements))
      return false;
    QList<KvCT::MeasuredColor> colours;
    if (!convertRow(measurements, colours))
      return false;
    int referenceCount = 0;
    // The row is passed as a 0-based index. A negative result refuses the row, 4 refuses it with
    // its own signal, and any other value goes on to storeRowReadings to place the readings.
    const int order = checkRowOrder(colours, row - 1, 0, referenceCount);
    if (order < 0)
      return false;
    if (order == 4) {
      // A refused order on the backward pass restarts the row from the forward pass. On the
      // forward pass the direction is already 1.
      if (inDualScan(gen2))
        gen2->setScanningDirection(1);
      signalMeasurementResult(3);
      return false;
    }
    // The forward pass only proves the row; the backward pass is stored.
    if (inDualScan(gen2) && gen2->scanningDirection() == 1)
      return true;
    signalMeasurementResult(1);
    // The exception is thrown as a pointer, so this handler owns it and has to delete it. The row
    // is then refused like any other invalid one.
    return storeRowReadings(colours, order, referenceCount, row - 1, 0);
  } catch (Exception* error) {
    delete error;
    refuseInvalidRow();
    return false;
  }
}
