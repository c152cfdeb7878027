// Targets taken from the instrument on the display options page: the white
// point, the white luminance and the black luminance through an embedded
// measurement panel, the saved measurement files offered instead, and the
// lock of the target controls while a measurement runs.

#include "displayprofile/DisplayProfileOptionsView.h"

#include "display/DeviceDisplayMeasurementBase.h"
#include "settings/DeviceSettings.h"
#include "displayprofile/DisplayOptionsPageRules.h"
#include "display/DisplayPatchMeasureDelegate.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "core/Logger.h"
#include "settings/OptionLists.h"
#include "core/RunningWorkflow.h"
#include "widgets/WidgetHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QStackedWidget>

// The label is translated with regard to the workflow, since the basic one has its own reading of
// it. The model learns the source before the panel is built, and changing the mode replaces a
// panel already open.
void DisplayProfileOptionsView::on_cbMeasureModes_activated(const QString& modeSelected) {
  whiteMeasureMode = DisplayOptionsPageRules::measureModeForLabel(
      modeSelected, RunningWorkflow::kind() == WorkflowKind::BasicDisplayProfile);
  model->setWhiteMeasureSource(whiteMeasureMode);
  startMeasurementPage(&whitePointDelegate, whiteMeasureMode);
}

// Luminance twin of on_cbMeasureModes_activated. handleLuminanceSelection also calls it directly
// to start with the first source.
void DisplayProfileOptionsView::on_cbLumMeasureModes_activated(const QString& modeSelected) {
  luminanceMeasureMode = DisplayOptionsPageRules::measureModeForLabel(
      modeSelected, RunningWorkflow::kind() == WorkflowKind::BasicDisplayProfile);
  model->setLuminanceMeasureSource(luminanceMeasureMode);
  startMeasurementPage(&whiteLuminanceDelegate, luminanceMeasureMode);
}

// There are two status areas: whatever is not a white point measurement uses the one of the
// luminance group.
QWidget* DisplayProfileOptionsView::statusAreaOf(const DisplayPatchMeasureDelegate* delegate) const {
  return delegate->isWhitePointMeasurement() ? ui->deviceStatusForWhitePoint : ui->deviceStatusForLuminance;
}

// Connects or disconnects the panel's three signals as one set. The flag makes repeated calls
// harmless: a second connect would run each slot twice per signal. Without a panel neither
// connections nor flag change.
void DisplayProfileOptionsView::connectDeviceView(bool on) {
  if (!deviceView)
    return;
  if (on && !deviceViewConnected) {
    connect(deviceView, &DeviceDisplayMeasurementBase::sgSavedMeasurements, this,
            &DisplayProfileOptionsView::onSavedMeasurements);
    connect(deviceView, &DeviceDisplayMeasurementBase::sgCancelled, this, &DisplayProfileOptionsView::onCancelled);
    connect(deviceView, &DeviceDisplayMeasurementBase::sgDeviceOnline, this,
            &DisplayProfileOptionsView::onDeviceOnline);
    deviceViewConnected = true;
  } else if (!on && deviceViewConnected) {
    disconnect(deviceView, &DeviceDisplayMeasurementBase::sgSavedMeasurements, this,
               &DisplayProfileOptionsView::onSavedMeasurements);
    disconnect(deviceView, &DeviceDisplayMeasurementBase::sgCancelled, this, &DisplayProfileOptionsView::onCancelled);
    disconnect(deviceView, &DeviceDisplayMeasurementBase::sgDeviceOnline, this,
               &DisplayProfileOptionsView::onDeviceOnline);
    deviceViewConnected = false;
  }
}

// Replaces the measurement panel with a new one for the given delegate. The old panel is taken out
// of its layouts, disconnected and deleted before the new one is created, so at most one panel
// belongs to the page. The target controls are locked from the start.
void DisplayProfileOptionsView::startMeasurementPage(DisplayPatchMeasureDelegate* delegate, int target) {
  ui->sameAsWhiteWidget->hide();
  setMeasurementControls(true);
  ui->deviceStackedWidget->setCurrentWidget(ui->devicePage);
  QWidget* statusArea = statusAreaOf(delegate);
  if (deviceView) {
    ui->devicePage->layout()->removeWidget(deviceView);
    deviceView->hide();
    // The status widget leaves whichever status area the earlier
    // measurement put it in; it is the page's to delete.
    QPointer<QWidget> status = deviceView->statusControlWidget();
    if (status) {
      // The widget sits in one of the two areas at most; removing it from a layout that does not
      // hold it does nothing, so both are simply tried.
      ui->deviceStatusForWhitePoint->layout()->removeWidget(status);
      ui->deviceStatusForLuminance->layout()->removeWidget(status);
      status->hide();
    }
    // Has to come before the delete, as it also resets deviceViewConnected. With the flag left on,
    // connectDeviceView(true) would skip the new panel and its results would not arrive.
    connectDeviceView(false);
    // The panel stops listening to its instrument before it goes.
    deviceView->disconnectSignals();
    delete deviceView;
    deviceView = nullptr;
    // If the panel took its status widget with it, the QPointer is null by now and the delete does
    // nothing; otherwise the widget is removed here.
    delete status.data();
  }
  // Settings given to this page take precedence over the shared ones when the default instrument
  // is looked up.
  deviceView = DeviceDisplayMeasurementBase::createMeasurementPanel(
      delegate, deviceSettings ? deviceSettings->defaultDisplayDeviceKind() : DeviceSettings::instance()->defaultDisplayDeviceKind(),
      target);
  if (!deviceView)
    return;
  // Connected before resetPanel, so a signal sent while the panel starts up is not missed.
  connectDeviceView(true);
  ui->devicePage->layout()->addWidget(deviceView);
  if (QWidget* status = deviceView->statusControlWidget()) {
    statusArea->layout()->addWidget(status);
    status->show();
  }
  deviceView->resetPanel();
  deviceView->show();
}

// Keeps the other group's list in step with the instrument. Offline during a white point
// measurement, luminance entry 8 disappears; offline during a luminance measurement, white point
// entry 9 does. Once the instrument is back, the lists are rebuilt and the controls locked again.
void DisplayProfileOptionsView::onDeviceOnline(bool deviceIsOnline) {
  if (deviceIsOnline) {
    setMeasurementControls(true);
    if (measuringWhitePoint)
      onUpdateLuminanceComboBox(model->hasWhiteLuminanceMeasurement());
    if (measuringLuminance)
      onUpdateWhitePoints(RunningWorkflow::kind());
    return;
  }
  const auto removeLabel = [](QComboBox* box, const ChoiceList& choices, int code) {
    for (const auto& choice : choices) {
      if (choice.first != code)
        continue;
      // Runs from the end because removing an item moves the later ones up; going forward, the
      // item after a removed one would be skipped.
      for (int item = box->count() - 1; item >= 0; --item)
        if (box->itemText(item) == choice.second)
          box->removeItem(item);
    }
  };
  if (measuringWhitePoint)
    removeLabel(ui->luminanceComboBox, luminanceChoices, 8);
  if (measuringLuminance)
    removeLabel(ui->whitePointComboBox, whitePointChoices, 9);
}

// A measurement was saved to a file and becomes the target. The flag falls first, so the refreshes
// below no longer see a measurement, and the saved list is refilled before the model takes the
// file, so the new name is already on offer.
void DisplayProfileOptionsView::onSavedMeasurements(const QString& fileName, bool isWhite) {
  if (isWhite)
    measuringWhitePoint = false;
  else
    measuringLuminance = false;
  ui->sameAsWhiteWidget->show();
  refillSavedMeasurements();
  onUpdateWhitePoints(RunningWorkflow::kind());
  onUpdateLuminanceComboBox(model->hasWhiteLuminanceMeasurement());
  if (isWhite) {
    model->setWhitePointFromFile(fileName);
    ui->sameAsWhiteWidget->setEnabled(true);
    // With the box ticked, the luminance has to follow the white point just loaded; unticked, its
    // own choice is applied again.
    on_chkSameAsWhite_stateChanged(ui->chkSameAsWhite->checkState());
  } else {
    model->setLuminanceFromFile(fileName, DisplayProfileOptionsInfo::LuminanceFromFile);
  }
  // Only the connections end here. The panel, whose signal is being handled, is not deleted until
  // startMeasurementPage replaces it.
  connectDeviceView(false);
}

// Asks whether existing display readings may go in favor of the kept measurement. True means go
// on: there were none, or the user gave them up and they are dropped. False means the caller must
// leave the model alone.
bool DisplayProfileOptionsView::readingsLetGoForAKeptMeasurement(bool isWhite) {
  if (!model->hasDisplayMeasurements())
    return true;
  if (WidgetHooks::readingsMayGoForASetting()) {
    dropMeasurements();
    return true;
  }
  // Stay: the reading is not taken, and the page is as before the
  // measurement began, as after its Cancel.
  if (isWhite)
    onUpdateLuminanceComboBox(model->hasWhiteLuminanceMeasurement());
  else
    onUpdateWhitePoints(RunningWorkflow::kind());
  putTargetsOfTheReadingsBack();
  return false;
}

// Ends the measuring state first, so the page is usable again whichever answer follows, and only
// then lets the model take the reading. The same-as-white box comes last, because it needs the new
// white point in the model.
void DisplayProfileOptionsView::onKeepWhitePointMeasurement(KvCT::MeasuredColorValue& value) {
  measuringWhitePoint = false;
  ui->sameAsWhiteWidget->show();
  connectDeviceView(false);
  logDisplayInfo(QStringLiteral("DisplayProfileOptionsView::onKeepWhitePointMeasurement ====="));
  // The one question over readings no file keeps comes before the reading
  // is taken: what follows the answer No (the luminance taken from this
  // white) has no readings left to ask about, and Stay goes no further.
  if (!readingsLetGoForAKeptMeasurement(true))
    return;
  model->keepWhitePointMeasurement(value);
  invalidateMeasurements();
  ui->sameAsWhiteWidget->setEnabled(true);
  on_chkSameAsWhite_stateChanged(ui->chkSameAsWhite->checkState());
}

// Same order as for the white point, but the same-as-white box is not applied again: a new
// luminance does not change the white it would be taken from.
void DisplayProfileOptionsView::onKeepWhiteLuminanceMeasurement(KvCT::MeasuredColorValue& value) {
  measuringLuminance = false;
  ui->sameAsWhiteWidget->show();
  connectDeviceView(false);
  logDisplayInfo(QStringLiteral("DisplayProfileOptionsView::onKeepWhiteLuminanceMeasurement ====="));
  if (!readingsLetGoForAKeptMeasurement(false))
    return;
  model->keepWhiteLuminanceMeasurement(value);
  invalidateMeasurements();
}

// Undoes the start of a measurement: the kind saved when it began goes back to the model, then the
// view is refreshed from it. The other group's list is rebuilt as well, since it may have lost its
// measuring entry while the instrument was offline.
void DisplayProfileOptionsView::onCancelled(bool isWhite) {
  if (isWhite) {
    measuringWhitePoint = false;
    ui->sameAsWhiteWidget->show();
    model->setWhitePointKind(previousWhitePointKind);
    onUpdateLuminanceComboBox(model->hasWhiteLuminanceMeasurement());
  } else {
    measuringLuminance = false;
    ui->sameAsWhiteWidget->show();
    model->setLuminanceKind(previousLuminanceKind);
    onUpdateWhitePoints(RunningWorkflow::kind());
  }
  onUpdateView();
  connectDeviceView(false);
}

void DisplayProfileOptionsView::onUpdateAmbientFilenames() { refillSavedMeasurements(); }

// A different white point can also change the luminance when the box is ticked, so the box is
// applied before the readings are invalidated; both targets are then final.
void DisplayProfileOptionsView::on_cbWhitePointMeasurements_activated(const QString& filename) {
  model->loadAmbientMeasurement(filename, true);
  ui->sameAsWhiteWidget->setEnabled(true);
  on_chkSameAsWhite_stateChanged(ui->chkSameAsWhite->checkState());
  logDisplayInfo(QStringLiteral("DisplayProfileOptionsView::on_cbWhitePointMeasurements_activated ====="));
  invalidateMeasurements();
}

// Only the luminance changes here, so there is no box to apply; the new target is settled through
// keepTargetAsTheUserSetIt.
void DisplayProfileOptionsView::on_cbLuminanceMeasurements_activated(const QString& filename) {
  model->loadAmbientMeasurement(filename, false);
  keepTargetAsTheUserSetIt();
}

// Removes the measurement showing in the list, not one passed in. The flag tells the model which
// target it served: true for the white point, false for the luminance.
void DisplayProfileOptionsView::on_rmWhiteMeasureButton_pressed() {
  model->removeAmbientMeasurement(ui->cbWhitePointMeasurements->currentText(), true);
}

void DisplayProfileOptionsView::on_rmLumMeasureButton_pressed() {
  model->removeAmbientMeasurement(ui->cbLuminanceMeasurements->currentText(), false);
}

void DisplayProfileOptionsView::onIlluminantSaveAsFilename(const QString& illuminantFileName) {
  model->loadMeasurementFile(illuminantFileName, true, true);
}
