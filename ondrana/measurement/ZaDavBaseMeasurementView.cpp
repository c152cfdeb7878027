/*
 * Runs the measuring page of the handhelds, led by the step numbers their controller reports. Step
 * 1 brings the page online, 2 asks for calibration, 3 and 4 select the next patch or row, and 0
 * takes everything back to offline. The chart holds the wanted mode, which is compared with the
 * instrument's; a difference restarts the steps. measuringCancelled_, calibrating_ and the scene's
 * selection together decide whether Cancel is enabled, so updateCancelButton has to follow a
 * change to them. Derived pages refine the steps, the mode handling and which controllers are
 * accepted.
 */
#include "measurement/ZaDavBaseMeasurementView.h"
#include "widgets/WidgetHooks.h"

#include "instruments/DeviceErrorMessage.h"
#include "common/ConnectionHelpers.h"
#include "measurement/DeviceBaseCalibration.h"
#include "measurement/MeasurementCompletion.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "widgets/TitleWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "measurement/ZaDavInstructions.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <tuple>

namespace measurementview {
bool qaUsesSpecialWedge();
}

namespace handheldview {

// The chart mode of each instrument mode, in the order of the radio buttons.
struct ModeEntry {
  int chartMode;
  // A function rather than its string, so the name is fetched at look-up and the table does not
  // depend on the strings being initialised before it.
  const std::string& (*deviceMode)();
};
// desiredMode searches by chartMode. Among the plain modes scanning is 1 and spot is 3, but in the
// M3 pair spot comes first with 5 and scanning is 6.
const ModeEntry kModes[] = {
    {1, KorvelDevice::kKvDeviceModeScanningReflectance},
    {2, KorvelDevice::kKvDeviceModeScanningReflectanceDual},
    {3, KorvelDevice::kKvDeviceModeSpotReflectance},
    {4, KorvelDevice::kKvDeviceModeSpotReflectanceDual},
    {5, KorvelDevice::kKvDeviceModeSpotM3Reflectance},
    {6, KorvelDevice::kKvDeviceModeScanningM3Reflectance},
};

// Qt returns null here when no window of the program is active, which is how onFocusChanged tells
// that the program went to the background.
QWidget* activeWindow() { return QApplication::activeWindow(); }

}  // namespace handheldview

ZaDavBaseMeasurementView::ZaDavBaseMeasurementView(MeasurementModel* model, DeviceStatusControlBase* statusPanel,
                                                   DeviceBaseCalibration* calibration, QWidget* parent)
    : MeasurementViewBase(model, statusPanel, new PatchGridScene, new ZaDavInstructions(model), calibration) {
  if (parent) setParent(parent);
  // Puts controls and flags into their state without an instrument. During construction a virtual
  // call ends in this class, so an override in a derived page is not reached from here.
  deviceBecameOffline();
  connectSignals();
  ui_._messageLabel->setText(QString());
}

ZaDavBaseMeasurementView::~ZaDavBaseMeasurementView() {
  // The controller must not call a page that is gone, and the wait cursor belongs to the whole
  // application, so both are given back here.
  unregister();
  endCalibrationCursor();
}

// ---- Listener registration

void ZaDavBaseMeasurementView::registerWith(DeviceController* controller) {
  // A null controller changes nothing: an earlier registration stays. With a different controller
  // the old one is left first, so the page hears one instrument at a time.
  if (!controller) return;
  if (registered_ && registered_ != controller) registered_->removeListener(this);
  registered_ = controller;
  controller->addListener(this);
}

void ZaDavBaseMeasurementView::unregister() {
  // Forgetting the pointer makes a second call do nothing, so hiding, losing focus and destruction
  // may follow one another.
  if (registered_) registered_->removeListener(this);
  registered_ = nullptr;
}

void ZaDavBaseMeasurementView::attachToController() { registerWith(deviceController()); }

void ZaDavBaseMeasurementView::detachFromController() { unregister(); }

KorvelDevice::ZaDavDeviceController* ZaDavBaseMeasurementView::deviceController() {
  return dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
      DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
}

void ZaDavBaseMeasurementView::connectSignals() {
  // These connections go by name at run time: renaming a slot or changing its arguments still
  // compiles but no longer connects.
  assertConnect(scene_, SIGNAL(sgColorSelected(int, int)), this, SLOT(onColorPatchSelected(int, int)));
  assertConnect(this, SIGNAL(sgDeviceCalibrationChanged(bool)), this, SLOT(onDeviceCalibrationChanged(bool)));
}

// ---- Show and hide

void ZaDavBaseMeasurementView::showEvent(QShowEvent* event) {
  MeasurementViewBase::showEvent(event);
  setupDeviceControls();
  KorvelDevice::ZaDavDeviceController* controller = deviceController();
  // Done before the step is looked at, so that a chart left in spot mode is already back to
  // scanning when the instrument is set up.
  if (controller) singleScanInBasicProfiling();
  // The flag keeps a repeated show from connecting twice, which would run onFocusChanged twice for
  // each change; hideEvent undoes the connection.
  if (!focusConnected_) {
    assertConnect(qApp, SIGNAL(focusChanged(QWidget*, QWidget*)), this, SLOT(onFocusChanged(QWidget*, QWidget*)));
    focusConnected_ = true;
  }
  // Having no controller counts as step 0, so both cases end in the same message that no device
  // was found.
  const KorvelDevice::DeviceControllerStep step = controller ? controller->currentStep() : 0;
  ui_.calibrateButton->setEnabled(step != 0);
  if (step != 0)
    onControllerReady(controller);
  else if (statusPanel_)
    statusPanel_->showDeviceNotFound();
  // This chart is read by scanning, so spot is hidden and mode 1 is set whatever the chart held
  // before.
  if (RunningWorkflow::kind() == WorkflowKind::PrinterQA && measurementview::qaUsesSpecialWedge()) {
    ui_.spotMode->hide();
    ui_.singleScan->setChecked(true);
    handleDeviceMeasurementMode(1);
  }
}

void ZaDavBaseMeasurementView::hideEvent(QHideEvent* event) {
  MeasurementViewBase::hideEvent(event);
  // After the page is shown again a hardware error may open its dialog once more, and a run
  // cancelled earlier no longer holds back the selection.
  hardwareErrorShown_ = false;
  measuringCancelled_ = false;
  // A hidden page no longer hears the instrument, so a calibration running
  // now ends unheard: its wait would otherwise hold Cancel off on every row
  // read after the page is shown again, and the wait cursor over the other
  // pages.
  if (calibrating_) {
    calibrating_ = false;
    ui_.deviceInfoWidget->setEnabled(true);
    endCalibrationCursor();
  }
  if (focusConnected_) {
    assertDisconnect(qApp, SIGNAL(focusChanged(QWidget*, QWidget*)), this, SLOT(onFocusChanged(QWidget*, QWidget*)));
    focusConnected_ = false;
  }
}

void ZaDavBaseMeasurementView::onFocusChanged(QWidget* oldWidget, QWidget* newWidget) {
  // Focus coming from nowhere means the program is active again. The page registers and restarts
  // the steps to catch up with what the instrument did meanwhile.
  if (!oldWidget && newWidget) {
    KorvelDevice::ZaDavDeviceController* controller = deviceController();
    registerWith(controller);
    if (controller) {
      controller->restartSteps();
      // The calibration may have ended while the page was not listening.
      // deviceControllerDidCalibrate was then not called, so its wait is ended here.
      if (calibrating_ && controller->calibrationStatus() == 1) {
        endCalibrationCursor();
        calibrating_ = false;
      }
    }
  } else if (oldWidget && !newWidget && !handheldview::activeWindow()) {
    // Only the program going to the background: a focused button that is
    // disabled while a row is read leaves the focus nowhere inside the
    // active window, and the page must go on hearing the instrument.
    unregister();
  }
}

void ZaDavBaseMeasurementView::setupDeviceControls() {
  ui_.measureBtn->hide();
  ui_.measureButton->hide();
  // The instrument's button starts each reading; Cancel stops the run.
  ui_.cancelButton->show();
  updateCancelButton();
  ui_.calibrationTitleWidget->setNotReadyLook();
  ui_.calibrationTitleWidget->setText(tr("ZaDav device connected. Calibration needed."));
  const WorkflowKind type = RunningWorkflow::kind();
  // Basic profiling offers no spot reading and the REZ workflow no single scan; other workflows
  // show both.
  ui_.spotMode->setVisible(type != WorkflowKind::PrinterProfileEasy);
  ui_.dualSpotMode->hide();
  ui_.singleScan->setVisible(type != WorkflowKind::PrinterProfileREZ);
  ui_.lblBarcode->hide();
  ui_.barcodeCheckBox->hide();
  ui_.numberOfMeasurementPerPatch->hide();
  ui_.averagingButton->hide();
  // The line is looked up by object name and may be absent from the form.
  if (QWidget* line = findChild<QWidget*>(QStringLiteral("_averageMeasurementLineFrame"))) line->hide();
  ui_.lblMpp->hide();
  if (scene_) scene_->setPatchPickingEnabled(true);
}

void ZaDavBaseMeasurementView::singleScanInBasicProfiling() {
  // Spot mode 3 is the one changed, since its button is hidden in this workflow; other modes stay.
  TestChartInfo* record = chart();
  if (record && RunningWorkflow::kind() == WorkflowKind::PrinterProfileEasy && record->getMeasurementMode() == 3)
    record->setMeasurementMode(1);
}

void ZaDavBaseMeasurementView::closeDetailPage() {
  // The hook is optional; nothing happens when none is installed.
  if (WidgetHooks::closeDetailPage) WidgetHooks::closeDetailPage();
}

// ---- Steps

void ZaDavBaseMeasurementView::deviceControllerStepChanged(DeviceController* controller,
                                                           KorvelDevice::DeviceControllerStep step) {
  auto* handheld = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(controller);
  if (!handheld) return;
  TestChartInfo* record = chart();
  const int chartMode = record ? record->getMeasurementMode() : 0;
  switch (step) {
    case 0:
      deviceBecameOffline();
      break;
    case 1:
      deviceBecameOnline(controller);
      // Going on comes after the page is online, because the steps that follow use the controls
      // and flags set there.
      controller->proceed();
      break;
    case 2: {
      singleScanInBasicProfiling();
      // A calibration in another mode than the chart's would not serve the run, so the steps start
      // over before the user is asked for one.
      if (controller->mode() != desiredMode()) {
        handheld->restartSteps();
        break;
      }
      ui_._messageLabel->clear();
      // Being asked to calibrate ends the cancelled state. The selection is cleared with it, so
      // Cancel is disabled until a row or patch is selected again.
      measuringCancelled_ = false;
      if (scene_) scene_->clearSelection();
      updateCancelButton();
      showDeviceOnline(false);
      const QString name = record ? record->getMeasurementDeviceName() : QString();
      // The panel shows the instrument there (a page shown over an
      // instrument that already waits for its calibration has seen no
      // connection step), and its wrapped message line holds the whole
      // instruction (its title line is one short line).
      onControllerReady(controller);
      if (statusPanel_)
        statusPanel_->setStatusMessage(
            tr("Place the %1 device on the calibration plate and click \"Calibrate\"").arg(name));
      ui_.calibrationTitleWidget->setNotReadyLook();
      ui_.calibrationTitleWidget->setText(tr("%1 device connected. Calibration needed.").arg(name));
      break;
    }
    case 3:
    case 4: {
      showDeviceOnline(true);
      // Selecting needs an instrument that is calibrated and in the chart's mode; otherwise the
      // steps start over.
      if (controller->calibrationStatus() == 1 && controller->mode() == desiredMode()) {
        showMeasurementModeButtons(record ? record->getMeasurementMode() : 0);
        if (scene_) {
          // After Cancel the page waits for the user to pick where to go on.
          if (!measuringCancelled_) {
            // With nothing read the run begins at the first place. With readings present, an
            // existing selection is respected, and without one the first unread place is searched
            // for.
            if (record && !record->hasMeasuredCorePatches(RunningWorkflow::session()))
              scene_->selectFirst();
            else if (!scene_->hasSelection())
              selectWhereMeasuringGoesOn();
          }
          if (step == 4) closeDetailPage();
          scene_->setSelectionMode(step == 3 ? 3 : 0);
          // Called even if the selection did not change, so that the prompt and the preparation in
          // derived pages follow the new step.
          if (!measuringCancelled_) onColorPatchSelected(scene_->selectedRow(), scene_->selectedColumn());
        }
      } else {
        handheld->restartSteps();
      }
      break;
    }
    case 6:
      singleScanInBasicProfiling();
      // A mode the instrument does not have is left alone here: restarting could not bring it
      // about.
      if (controller->hasMode(desiredMode()) && controller->mode() != desiredMode()) handheld->restartSteps();
      break;
    case 200:
      showMeasurementModeButtons(chartMode);
      handleDeviceMeasurementMode(chartMode);
      break;
    case 201:
      handheld->clearCalibration(false);
      break;
    default:
      break;
  }
}

void ZaDavBaseMeasurementView::deviceBecameOffline() {
  showDeviceOffline();
  if (statusPanel_) statusPanel_->showDeviceNotFound();
  emit sgDeviceCalibrationChanged(false);
  deviceReady_ = false;
  hardwareErrorShown_ = false;
  measuringCancelled_ = false;
  if (scene_) scene_->clearSelection();
  ui_._messageLabel->clear();
  ui_.calibrateButton->setEnabled(false);
  // Follows the clearing of the flags and the selection; with nothing selected the button comes
  // out disabled.
  updateCancelButton();
  endCalibrationCursor();
}

void ZaDavBaseMeasurementView::deviceBecameOnline(DeviceController* controller) {
  deviceReady_ = true;
  ui_.calibrateButton->setEnabled(true);
  // The calibration page is refreshed only if it is of this type; another widget or none is passed
  // over.
  if (auto* page = dynamic_cast<DeviceBaseCalibration*>(calibrationWidget_)) page->refreshCalibration();
  if (!dynamic_cast<KorvelDevice::ZaDavDeviceController*>(controller)) return;
  onControllerReady(controller);
  singleScanInBasicProfiling();
  ui_.deviceInfoWidget->setEnabled(true);
  ui_.calibrateButton->setEnabled(true);
}

// ---- Mode

std::string ZaDavBaseMeasurementView::desiredMode() {
  // Without a chart the mode is 0, which the table does not hold. Single scan is then ticked and
  // no mode name is returned.
  const int mode = chart() ? chart()->getMeasurementMode() : 0;
  for (const handheldview::ModeEntry& entry : handheldview::kModes)
    if (entry.chartMode == mode) return entry.deviceMode();
  ui_.singleScan->setChecked(true);
  return std::string();
}

bool ZaDavBaseMeasurementView::isSpotMode(const std::string& mode) {
  return mode == KorvelDevice::kKvDeviceModeSpotReflectance() ||
         mode == KorvelDevice::kKvDeviceModeSpotReflectanceDual() ||
         mode == KorvelDevice::kKvDeviceModeSpotM3Reflectance();
}

bool ZaDavBaseMeasurementView::isScanMode(const std::string& mode) {
  return mode == KorvelDevice::kKvDeviceModeScanningReflectance() ||
         mode == KorvelDevice::kKvDeviceModeScanningReflectanceDual() ||
         mode == KorvelDevice::kKvDeviceModeScanningM3Reflectance();
}

void ZaDavBaseMeasurementView::showMeasurementModeButtons(int mode) {
  const bool m3 = mode == 5 || mode == 6;
  // Modes 1 and 3 show the plain pair, 5 and 6 the M3 pair. The dual modes 2 and 4 hide the M3
  // buttons and leave the plain ones as they are; 0 changes no visibility.
  if (mode == 1 || mode == 3 || m3) {
    ui_.spotMode->setVisible(!m3);
    ui_.singleScan->setVisible(!m3);
    ui_.spotModeM3->setVisible(m3);
    ui_.scanModeM3->setVisible(m3);
  } else if (mode == 2 || mode == 4) {
    ui_.spotModeM3->hide();
    ui_.scanModeM3->hide();
  }
  // Qt's setChecked does not emit clicked, so ticking a button here does not run its click handler
  // and set the mode again.
  switch (mode) {
    case 2: ui_.dualScan->setChecked(true); break;
    case 3: ui_.spotMode->setChecked(true); break;
    case 4: ui_.dualSpotMode->setChecked(true); break;
    case 5: ui_.spotModeM3->setChecked(true); break;
    case 6: ui_.scanModeM3->setChecked(true); break;
    default: ui_.singleScan->setChecked(true); break;
  }
}

void ZaDavBaseMeasurementView::handleDeviceMeasurementMode(int mode) {
  // The chart is written first because applyMeasurementModeToDevice takes the wanted mode from it.
  if (TestChartInfo* record = chart()) record->setMeasurementMode(mode);
  showMeasurementModeButtons(mode);
  applyMeasurementModeToDevice();
}

void ZaDavBaseMeasurementView::applyMeasurementModeToDevice() {
  KorvelDevice::ZaDavDeviceController* controller = deviceController();
  if (!controller) return;
  const std::string wanted = desiredMode();
  // An instrument already in the wanted mode is not set again but told to go on, so the steps
  // continue in either case.
  if (controller->mode() != wanted)
    controller->selectMode(wanted);
  else
    controller->proceed();
}

void ZaDavBaseMeasurementView::on_singleScan_clicked() { handleDeviceMeasurementMode(1); }
void ZaDavBaseMeasurementView::on_dualScan_clicked() { handleDeviceMeasurementMode(2); }
void ZaDavBaseMeasurementView::on_spotMode_clicked() { handleDeviceMeasurementMode(3); }
void ZaDavBaseMeasurementView::on_spotModeM3_clicked() { handleDeviceMeasurementMode(5); }
void ZaDavBaseMeasurementView::on_scanModeM3_clicked() { handleDeviceMeasurementMode(6); }

void ZaDavBaseMeasurementView::on_lowResolutionTestChartCheckBox_toggled(bool on) {
  KorvelDevice::ZaDavDeviceController* controller = deviceController();
  if (!controller) return;
  // The chart keeps the choice even if the instrument has no low resolution; with no controller at
  // all, nothing is stored.
  if (TestChartInfo* record = chart()) record->setLowTestChartResolution(on);
  if (controller->hasLowResolution()) controller->setLowResolutionScan(on);
}

// ---- Selection prompt

void ZaDavBaseMeasurementView::onColorPatchSelected(int rowIndex, int columnIndex) {
  // Calls that announce a selection end here when there is none, leaving the prompt and the
  // cancelled state as they are.
  if (!scene_ || !scene_->hasSelection()) return;
  // Only the user picks a row while the run is cancelled: measuring goes on
  // there.
  const bool goingOn = measuringCancelled_;
  // The old value is kept above because prepareRowAfterCancel, at the end, still needs to know
  // that the run was cancelled. Clearing the flag first lets updateCancelButton enable Cancel for
  // the selected place.
  measuringCancelled_ = false;
  updateCancelButton();
  // The row as the page prints it: each page counts its rows from 1.
  const int row = rowIndex;
  // Row and column arrive counted from 1; columnLabel is given the column from 0, so column 1 asks
  // for label 0.
  if (selectedScanMode() == 3)
    ui_._messageLabel->setText(
        tr("Measuring row %1 column %2 on page %3").arg(row).arg(columnLabel(columnIndex - 1)).arg(currentPage_));
  else
    ui_._messageLabel->setText(tr("Measuring row %1 on page %2").arg(row).arg(currentPage_));
  if (goingOn)
    prepareRowAfterCancel();
}

// ---- Calibration

void ZaDavBaseMeasurementView::on_calibrateButton_clicked() { onCalibrateDevice(); }

void ZaDavBaseMeasurementView::onCalibrateDevice() {
  // This only starts the calibration. Its course is shown by deviceControllerDidBeginCalibration
  // and deviceControllerDidCalibrate when the controller calls them.
  if (KorvelDevice::ZaDavDeviceController* controller = deviceController()) controller->calibrate();
}

void ZaDavBaseMeasurementView::endCalibrationCursor() {
  // Qt stacks override cursors, so each one set must be restored once. The flag lets several ways
  // of ending a calibration call this without removing a cursor set elsewhere.
  if (!waitCursor_) return;
  QApplication::restoreOverrideCursor();
  waitCursor_ = false;
}

void ZaDavBaseMeasurementView::deviceControllerDidBeginCalibration(DeviceController* controller) {
  if (!acceptsController(controller)) return;
  if (statusPanel_) statusPanel_->calibrationStarted();
  ui_.calibrateButton->setEnabled(false);
  ui_.deviceInfoWidget->setEnabled(false);
  // Disabled directly for now; calibrating_ keeps updateCancelButton from enabling it until the
  // calibration has ended.
  ui_.cancelButton->setEnabled(false);
  calibrating_ = true;
  ui_.calibrationTitleWidget->setNotReadyLook();
  ui_.calibrationTitleWidget->setText(tr("ZaDav device connected. Calibrating..."));
  if (!waitCursor_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;
  }
}

void ZaDavBaseMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool, int code) {
  if (!acceptsController(controller)) return;
  if (statusPanel_) statusPanel_->calibrationFinished(controller, code);
  // Code 0 alone counts as success; the unnamed bool argument is not looked at.
  const bool success = code == 0;
  if (success) controller->proceed();
  ui_.calibrateButton->setEnabled(true);
  ui_.deviceInfoWidget->setEnabled(true);
  calibrating_ = false;
  if (success)
    ui_.calibrationTitleWidget->setReadyLook();
  else
    ui_.calibrationTitleWidget->setNotReadyLook();
  ui_.calibrationTitleWidget->setText(success ? tr("ZaDav device connected. Ready to measure.")
                                              : tr("ZaDav device connected. Calibration failed. Please retry."));
  emit sgDeviceCalibrationChanged(success);
  // Needs calibrating_ to be false already, or Cancel would stay disabled although a row is
  // selected.
  updateCancelButton();
  endCalibrationCursor();
}

void ZaDavBaseMeasurementView::onDeviceCalibrationChanged(bool calibrationStatus) {
  ui_.calibrateButton->setText(calibrationStatus ? tr("Re-Calibrate") : tr("Calibrate"));
  // The longer name is not cut.
  ui_.calibrateButton->setMinimumWidth(ui_.calibrateButton->sizeHint().width());
}

void ZaDavBaseMeasurementView::deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) {
  if (acceptsController(controller) && statusPanel_) statusPanel_->calibrationStatusChanged(controller, status);
}

void ZaDavBaseMeasurementView::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  // Sent before the controller is checked, so the page leaves its measuring state even when the
  // instrument is not accepted for this workflow.
  emit sgMeasurementInProgress(false);
  if (acceptsController(controller) && statusPanel_) statusPanel_->deviceModeChanged(controller, mode);
}

void ZaDavBaseMeasurementView::selectFirstPatchIfCalibrated(DeviceController* controller) {
  // Neither a selection already made nor a cancelled run is disturbed: after Cancel the user picks
  // the place.
  if (controller && controller->calibrationStatus() == 1 && scene_ && !scene_->hasSelection() && !measuringCancelled_)
    selectWhereMeasuringGoesOn();
}

void ZaDavBaseMeasurementView::afterAFileLoaded(bool) {
  // A selection made on the chart before loading need not fit the loaded one, so it is dropped and
  // Cancel follows it.
  if (scene_) scene_->clearSelection();
  updateCancelButton();
  if (TestChartInfo* record = chart(); record && record->hasMeasuredColors(record->getCorePatches()))
    emit sgMeasurementInProgress(false);
}

void ZaDavBaseMeasurementView::selectWhereMeasuringGoesOn() {
  if (!scene_) return;
  TestChartInfo* record = chart();
  // The list is held by value because `next` points into it and is still used after the page has
  // been changed.
  const QList<KvCT::Patch> patches = record ? record->getCorePatches() : QList<KvCT::Patch>();
  const KvCT::Patch* next = nullptr;
  bool anyRead = false;
  // Tuples compare from left to right, so the page counts first, then the row, then the column:
  // page 1, row 4, column 9 comes before page 2, row 0, column 0.
  const auto place = [](const KvCT::Patch& patch) {
    return std::make_tuple(patch.location().page(), patch.location().row(), patch.location().column());
  };
  // The whole list is searched for the smallest place without a reading, so the patches need not
  // be in printed order. A gap left in an earlier row is therefore offered before later rows.
  for (const KvCT::Patch& patch : patches) {
    if (patch.measuredColorCount() > 0)
      anyRead = true;
    else if (!next || place(patch) < place(*next))
      next = &patch;
  }
  // A chart read whole asks for no reading: Re-Measure or a click on it
  // takes one.
  if (anyRead && !next) {
    scene_->clearSelection();
    updateCancelButton();
    return;
  }
  // After the check above this is reached only when the chart has no patches or there is no chart.
  if (!next) {
    scene_->selectFirst();
    return;
  }
  // The page is turned before selecting, since the row and column below are places on that patch's
  // page. They count from 0 in the patch and from 1 in the scene, hence the added 1.
  setCurrentPage(next->location().page());
  updatePageButtons();
  if (scene_->selectionMode() == PatchGridScene::kSelectPatches)
    scene_->selectPatch(next->location().row() + 1, next->location().column() + 1);
  else
    scene_->selectRow(next->location().row() + 1);
  // As the first row's selection tells it.
  onColorPatchSelected(scene_->selectedRow(), scene_->selectedColumn());
}

// ---- Cancel

void ZaDavBaseMeasurementView::updateCancelButton() {
  // A selected row or patch is the one the next reading goes to.
  ui_.cancelButton->setEnabled(!measuringCancelled_ && !calibrating_ && scene_ && scene_->hasSelection());
}

QString ZaDavBaseMeasurementView::cancelledText() const {
  TestChartInfo* record = chart();
  const QList<KvCT::Patch> patches = record ? record->getCorePatches() : QList<KvCT::Patch>();
  // In spot mode the text counts patches, in the other modes rows; both counts cover the whole
  // chart and not just the page shown.
  const int measured = int(std::count_if(patches.cbegin(), patches.cend(),
                                         [](const KvCT::Patch& patch) { return patch.measuredColorCount() > 0; }));
  const int rows = MeasurementCompletion::rowsRead(patches);
  if (selectedScanMode() == 3) {
    if (measured == 0)
      return tr("Measuring cancelled. No patch was measured yet; click a patch of the chart to start measuring.");
    if (measured == 1)
      return tr("Measuring cancelled. The patch measured so far is kept; click a patch of the chart to go on "
                "measuring.");
    return tr("Measuring cancelled. The %1 patches measured so far are kept; click a patch of the chart to go on "
              "measuring.")
        .arg(measured);
  }
  if (rows == 0)
    return tr("Measuring cancelled. No row was measured yet; click a row of the chart to start measuring.");
  if (rows == 1)
    return tr("Measuring cancelled. The row measured so far is kept; click a row of the chart to go on measuring.");
  return tr("Measuring cancelled. The %1 rows measured so far are kept; click a row of the chart to go on measuring.")
      .arg(rows);
}

void ZaDavBaseMeasurementView::on_cancelButton_clicked() {
  // A second click does nothing, so the instrument is reset once for each cancelled run.
  if (measuringCancelled_) return;
  // Set before the instrument is reset: if the reset brings steps 3 or 4, they find the run
  // cancelled and select nothing.
  measuringCancelled_ = true;
  resetInstrumentAfterCancel();
  if (scene_) scene_->clearSelection();
  updateCancelButton();
  emit sgMeasurementInProgress(false);
  ui_._messageLabel->setText(cancelledText());
}

bool ZaDavBaseMeasurementView::refusedAfterCancel() {
  // True tells the caller to drop the reading. The run stays cancelled until a place is picked,
  // calibration is asked for, the instrument goes offline or the page is hidden, so each further
  // reading is refused in the same way.
  if (!measuringCancelled_) return false;
  emit sgMeasurementInProgress(false);
  ui_._messageLabel->setText(selectedScanMode() == 3
                                 ? tr("Measuring is cancelled: the reading was not stored. Click a patch of the "
                                      "chart to go on measuring.")
                                 : tr("Measuring is cancelled: the reading was not stored. Click a row of the chart "
                                      "to go on measuring."));
  signalMeasurementResult(2);
  return true;
}

// ---- Measuring

void ZaDavBaseMeasurementView::deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) {
  if (!acceptsController(controller)) return;
  showMeasurementPage();
  // An instrument at step 6 has to be told to go on before it measures.
  if (controller->currentStep() == 6) controller->proceed();
  emit sgMeasurementInProgress(true);
  // For a reading started at the instrument the beep comes after 400 + 500 = 900 milliseconds.
  if (byButton) {
    Utilities::sleepMs(400);
    beepAfter(500);
  }
}

void ZaDavBaseMeasurementView::beepAfter(unsigned milliseconds) {
  Utilities::sleepMs(milliseconds);
  Utilities::playAlert(1);
}

void ZaDavBaseMeasurementView::signalMeasurementResult(int result) {
  if (KorvelDevice::ZaDavDeviceController* controller = deviceController()) controller->setIndicatorLed(result);
}

bool ZaDavBaseMeasurementView::hasTargetColors() const {
  TestChartInfo* record = chart();
  if (!record) return false;
  const QList<KvCT::Patch>& patches = record->getCorePatches();
  // The first patch answers for the whole chart. Both the return value and the pointer are tested,
  // so a patch reporting success without a colour counts as having none.
  KvCT::ColorValue* target = nullptr;
  return !patches.isEmpty() && patches.first().targetColor(target) && target;
}

bool ZaDavBaseMeasurementView::acceptsController(DeviceController* controller) {
  auto* handheld = dynamic_cast<KorvelDevice::ZaDavDeviceController*>(controller);
  if (!handheld) return false;
  // Outside the REZ workflow each handheld is accepted. Within it, second-generation hardware with
  // a UV lamp is required; a refusal also disables calibration and writes to the status panel, so
  // this test is more than a query.
  if (RunningWorkflow::kind() != WorkflowKind::PrinterProfileREZ) return true;
  if (handheld->isSecondGenerationHardware(handheld->device()) && handheld->hasUVLed()) return true;
  ui_.deviceInfoWidget->setEnabled(false);
  if (statusPanel_) {
    statusPanel_->deviceError(controller, 9999);
    statusPanel_->setStatusMessage(tr("Device not supported for REZ scanning"));
  }
  ui_.calibrateButton->setEnabled(false);
  return false;
}

// ---- Errors

void ZaDavBaseMeasurementView::deviceControllerError(DeviceController* controller, int code) {
  // Ends the measuring state first, so that the page does not stay in it when the controller is
  // refused below.
  emit sgMeasurementInProgress(false);
  if (!acceptsController(controller)) return;
  // While calibration is awaited the error belongs to the status panel. In other steps it goes to
  // the message line, and a hardware error returns early so that the controls it disabled are not
  // enabled again below.
  if (controller->currentStep() == 2) {
    if (statusPanel_) statusPanel_->deviceError(controller, code);
  } else {
    ui_._messageLabel->setText(decodeError(code));
    if (handleHardwareError(code, controller)) return;
    Utilities::playAlertSound();
  }
  ui_._pageForwardButton->setEnabled(true);
  ui_._pageBackButton->setEnabled(true);
  ui_.deviceInfoWidget->setEnabled(true);
  ui_.calibrateButton->setEnabled(deviceReady_);
}

QString ZaDavBaseMeasurementView::decodeError(int responseCode) {
  // The row to scan again is named in most of these texts; codes not listed get the general text
  // of the base class.
  const QString row = rowToScan();
  switch (responseCode) {
    case 20:
      return tr("Error: The scan was started before the light source was ready. Press the scan button and wait 2 "
                "seconds before reading the row. Please scan row %1 again")
          .arg(row);
    case 25:
      return tr("Error reading strip. Make sure the printed target matches the number of columns expected to be "
                "measured. Please rescan row %1 again.")
          .arg(row);
    case 27:
      return tr("Error: An internal error has occurred. Please rescan row %1 again.").arg(row);
    case 63:
    case 64:
    case 67:
      return tr("Error: Incomplete measurement. Do not release the scan button until the entire row is read. Please "
                "scan row %1 again.")
          .arg(row);
    case 66:
      return tr("Error: Incomplete measurement. Please rescan row %1 at a slower speed.").arg(row);
    default:
      return MeasurementViewBase::decodeError(responseCode);
  }
}

bool ZaDavBaseMeasurementView::handleHardwareError(int code, DeviceController* controller) {
  const QString message = hardwareDiagnosticMessage(code, QStringLiteral("ZaDav 2"));
  // No diagnostic text means the code is no hardware error, and the caller treats it as an
  // ordinary failed reading.
  if (message.isEmpty()) return false;
  if (statusPanel_) {
    statusPanel_->deviceError(controller, code);
    statusPanel_->setStatusMessage(tr("Hardware error"));
  }
  // The dialog opens once however often the error is reported; hiding the page or losing the
  // instrument arms it again. The status panel is updated each time.
  if (!hardwareErrorShown_) {
    hardwareErrorShown_ = true;
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), tr("Hardware Error"),
                           message);
  }
  // With failed hardware neither paging nor calibrating is offered. deviceBecameOnline enables the
  // device panel and the calibrate button again when the instrument comes back.
  ui_._pageForwardButton->setEnabled(false);
  ui_._pageBackButton->setEnabled(false);
  ui_.deviceInfoWidget->setEnabled(false);
  ui_.lowResolutionTestChartCheckBox->setEnabled(false);
  ui_.calibrateButton->setEnabled(false);
  return true;
}
