// The luminance and contrast groups of the display options page: the target
// white luminance with its pages, the row that takes it from the measured
// white, the instrument's luminance limit, and the target contrast ratio or
// black point.

#include "displayprofile/DisplayProfileOptionsView.h"

#include "core/Product.h"
#include "displayprofile/DisplayOptionsPageRules.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "settings/OptionLists.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "core/MeasuredColorValue.h"
#include "core/XYZColorValue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <cmath>

// The page is chosen before the stack is shown, so a hidden stack does not come up with the page
// of an earlier choice.
void DisplayProfileOptionsView::showLuminancePage(QWidget* page) {
  ui->luminanceStackedWidget->setCurrentWidget(page);
  ui->luminanceStackedWidget->show();
}

void DisplayProfileOptionsView::on_luminanceComboBox_activated(const QString& luminance) {
  const int code = codeOfLabel(luminanceChoices, luminance);
  // A refused choice leaves the stored choice as it was.
  if (code >= 0 && !handleLuminanceSelection(code, true))
    return;
  // Remembers the last choice. Code and kind are both stored because the kind alone is ambiguous:
  // codes 7 and 8 both lead to LuminanceFromFile. The luminance is cut to whole units, so 120.7 is
  // remembered as 120.
  WorkflowSettings* settings = WorkflowSettings::instance();
  settings->setLastLuminanceValue(int(std::trunc(model->options()->luminance)));
  settings->setLastLuminanceTypeSelected(code);
  settings->setLastLuminanceSourceSelected(model->luminanceKind());
}

// Applies one entry of the luminance list to model and page. Codes 0 to 4 are presets, 5 is
// native, 6 the slider, 7 a saved measurement, 8 a new measurement and 9 the value already
// measured; above 9 only the page is hidden. With invalidate set, existing readings are put in
// question by the change. Returns false when the choice was refused or the readings were kept, and
// callers must then not remember it.
bool DisplayProfileOptionsView::handleLuminanceSelection(int code, bool invalidate) {
  // Any choice first takes the page out of measuring, since the user may be leaving entry 8. Entry
  // 8 sets all of this up again further down.
  ui->deviceStatusForLuminance->hide();
  ui->sameAsWhiteWidget->show();
  setMeasurementControls(false);
  // The device stack is shared with the white point, so a white point measurement under way keeps
  // its panel.
  if (!measuringWhitePoint)
    ui->deviceStackedWidget->setCurrentWidget(ui->shoeSolePage);
  // Leaving a running luminance measurement. The flag falls first, so the refreshes see the
  // measurement as over. The white point list is rebuilt because onDeviceOnline may have taken its
  // measuring entry out while the instrument was away.
  if (measuringLuminance) {
    measuringLuminance = false;
    onUpdateWhitePoints(RunningWorkflow::kind());
    onUpdateView();
  }
  bool measuring = false;
  if (code > 9) {
    ui->luminanceStackedWidget->hide();
  } else if (code == 5) {
    // Checked before the model is touched, so the previous kind survives a refusal.
    // on_cbContrastRatio_activated holds the other half of the rule: with a native white, no fixed
    // black point can be chosen.
    if (model->hasFixedBlackPoint()) {
      refuseLuminance(tr("To select Native luminance, \nyou cannot have a contrast ratio with a fixed black point."));
      return false;
    }
    model->setLuminanceKind(DisplayProfileOptionsInfo::LuminanceNative);
    model->setNativeLuminance();
    ui->luminanceStackedWidget->hide();
    onDrawXyPlot();
  } else if (code == 6) {
    model->setLuminanceKind(DisplayProfileOptionsInfo::LuminanceCustom);
    // The slider delivers fractions and the model takes whole values: 159.8 becomes 159.
    model->setCustomLuminance(int(std::trunc(ui->luminanceSliderTss->data())));
    showLuminancePage(ui->manualLumPage);
    onDrawXyPlot();
  } else if (code == 7) {
    showLuminancePage(ui->measureLumPage);
    // The list shows names without their suffix, so it is added back for the model. With no saved
    // measurement the page appears, but the model keeps its luminance.
    if (!savedMeasurementNames.isEmpty())
      model->setLuminanceFromFile(ui->cbLuminanceMeasurements->currentText() + QStringLiteral(".cxf"),
                                  DisplayProfileOptionsInfo::LuminanceFromFile);
    onDrawXyPlot();
  } else if (code == 8) {
    // Must be read before the kind is overwritten on the next line: onCancelled puts this value
    // back.
    previousLuminanceKind = model->luminanceKind();
    model->setLuminanceKind(DisplayProfileOptionsInfo::LuminanceFromFile);
    // Raised before the panel is started, because onDeviceOnline consults it to decide which list
    // to adjust.
    measuringLuminance = true;
    ui->luminanceStackedWidget->setCurrentWidget(ui->takeLumMeasurementPage);
    ui->cbLumMeasureModes->setCurrentIndex(0);
    ui->luminanceStackedWidget->show();
    ui->deviceStatusForLuminance->show();
    // Setting the index from code does not raise the box's activated signal, so the handler is
    // called by hand with the first source. It builds the measurement panel.
    on_cbLumMeasureModes_activated(OptionLists::measureSourceChoices(true).value(0));
    measuring = true;
  } else if (code == 9) {
    model->setLuminanceKind(DisplayProfileOptionsInfo::LuminanceMeasured);
    showLuminancePage(ui->fromMeasurementLumPage);
    ui->lblFromLumMeasurementType->setText(DisplayOptionsPageRules::measureModeLabel(luminanceMeasureMode));
    onDrawXyPlot();
  } else if (code >= 0) {
    model->setLuminanceKind(DisplayProfileOptionsInfo::LuminancePreset);
    model->setLuminancePreset(code);
    ui->luminanceStackedWidget->hide();
    onDrawXyPlot();
  }
  // Starting a measurement does not touch the readings yet, as no new target exists. The question
  // comes when the user keeps the result, in readingsLetGoForAKeptMeasurement.
  if (invalidate && !measuring) {
    logDisplayInfo(QStringLiteral("DisplayProfileOptionsView::handleLuminanceSelection ======"));
    // Kept over readings: the luminance is put back, and not remembered.
    if (!invalidateMeasurements())
      return false;
  }
  showHighLuminanceWarning(code);
  return true;
}

// Shows why the choice was turned down and puts the list back to the last index. That does not
// raise activated, so the selection handler does not run a second time.
void DisplayProfileOptionsView::refuseLuminance(const QString& text) {
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                         Product::applicationName(), text);
  ui->luminanceComboBox->setCurrentIndex(lastLuminanceIndex);
}

// Depending on the chosen entry, the product's restriction and the current target, either the
// instrument's limit is checked again or the warning is simply shown.
void DisplayProfileOptionsView::showHighLuminanceWarning(int code) {
  if (DisplayOptionsPageRules::refreshesLuminanceWarning(code, Product::restrictsLuminanceTargets(),
                                                         model->options()->luminance))
    updateInstrumentLuminanceWarning(WorkflowSettings::instance()->lastLuminanceValue());
  else
    ui->luminanceWarningWidget->show();
}

// Moving the slider counts as choosing entry 6, but with invalidate off, so the selection itself
// asks nothing about readings. The value is stored before the warning is updated, and the target
// is settled last through keepTargetAsTheUserSetIt.
void DisplayProfileOptionsView::on_luminanceSliderTss_dataChanged(float value) {
  handleLuminanceSelection(6, false);
  const int cdm2 = int(std::trunc(value));
  WorkflowSettings::instance()->setLastLuminanceValue(cdm2);
  updateInstrumentLuminanceWarning(cdm2);
  onDrawXyPlot();
  keepTargetAsTheUserSetIt();
}

// Brings the list in line with options that are already set. Changing the index here does not
// raise activated, so the model is not written back. A code the list does not offer falls back to
// the first entry.
void DisplayProfileOptionsView::setStandardLuminaceInComboBox(int code) {
  const int item = itemOfChoice(ui->luminanceComboBox, luminanceChoices, code);
  ui->luminanceComboBox->setCurrentIndex(item >= 0 ? item : 0);
  onDrawXyPlot();
  showHighLuminanceWarning(code);
}

// Ticked, the luminance follows the white point and its own controls are locked. Unticked, the
// list entry still showing is applied again as if just chosen, including the question about
// readings. Other handlers call this directly to re-apply the current state of the box.
void DisplayProfileOptionsView::on_chkSameAsWhite_stateChanged(int state) {
  if (state == Qt::Checked) {
    model->setLuminanceSameAsWhite();
    // The user's own tick asks nothing; the handlers that re-apply the box
    // after a door of their own leave what Stay puts back to that door.
    if (sender() == ui->chkSameAsWhite)
      keepTargetAsTheUserSetIt();
  } else {
    const int code = codeOfLabel(luminanceChoices, ui->luminanceComboBox->currentText());
    if (code >= 0)
      handleLuminanceSelection(code, true);
  }
  // A partly checked state counts as unticked, so the luminance controls stay usable.
  const bool free = state != Qt::Checked;
  ui->luminanceComboBox->setEnabled(free);
  ui->luminanceStackedWidget->setEnabled(free);
}

// Decides from the chosen white point whether the luminance can be taken from it. Codes 8 and 10
// allow it and apply the box at once; 9 leaves everything alone; any other code disables the box
// and makes the luminance a target of its own again.
void DisplayProfileOptionsView::updateSameAsWhiteWidget(int whitePointSelection) {
  if (whitePointSelection == 8 || whitePointSelection == 10) {
    ui->sameAsWhiteWidget->setEnabled(true);
    on_chkSameAsWhite_stateChanged(ui->chkSameAsWhite->checkState());
    return;
  }
  // Entry 9 is the one onDeviceOnline withdraws from the white point list while a luminance is
  // measured; choosing it must not disturb the box.
  if (whitePointSelection == 9)
    return;
  const int code = codeOfLabel(luminanceChoices, ui->luminanceComboBox->currentText());
  // Applies the luminance entry again without asking about readings. Entry 8 is left out because
  // applying it would start a new measurement.
  if (code >= 0 && code != 8)
    handleLuminanceSelection(code, false);
  ui->sameAsWhiteWidget->setEnabled(false);
  ui->luminanceComboBox->setEnabled(true);
  ui->luminanceStackedWidget->setEnabled(true);
}

void DisplayProfileOptionsView::onSetLuminance(int code) {
  ui->luminanceStackedWidget->hide();
  setStandardLuminaceInComboBox(code);
}

// Native luminance has no value to edit, so its page is hidden before entry 5 is shown in the
// list.
void DisplayProfileOptionsView::onSetNativeLuminance() {
  ui->luminanceStackedWidget->hide();
  setStandardLuminaceInComboBox(5);
}

// Page, slider and list all have to follow the options: 140 moves the slider to 140 and selects
// entry 6.
void DisplayProfileOptionsView::onSetCustomLuminance(int lumCd) {
  showLuminancePage(ui->manualLumPage);
  ui->luminanceSliderTss->setData(float(lumCd));
  setStandardLuminaceInComboBox(6);
}

void DisplayProfileOptionsView::onSetMeasuredLuminance(const QString& path) {
  showLuminancePage(ui->measureLumPage);
  // The list holds bare names, so the path is reduced the same way before the search: "booth.cxf"
  // is looked up as "booth", with case respected.
  const QString name = QFileInfo(path).completeBaseName();
  const int item = ui->cbLuminanceMeasurements->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  ui->cbLuminanceMeasurements->setCurrentIndex(item >= 0 ? item : 0);
  setStandardLuminaceInComboBox(7);
  model->loadAmbientMeasurement(name, false);
}

void DisplayProfileOptionsView::onSetSameAsWhiteLuminance() {
  // Done here by hand, because on_chkSameAsWhite_stateChanged, which otherwise locks these two, is
  // kept silent below.
  ui->luminanceStackedWidget->setEnabled(false);
  ui->luminanceComboBox->setEnabled(false);
  // The box's own slot must not run again: the options already say so.
  const QSignalBlocker quiet(ui->chkSameAsWhite);
  ui->chkSameAsWhite->setChecked(true);
  ui->sameAsWhiteWidget->setEnabled(true);
  onDrawXyPlot();
}

// Shows a luminance that came from an earlier measurement, with its source read back from the
// model so that the label names the mode really used.
void DisplayProfileOptionsView::onSetLumFromMeasurement() {
  showLuminancePage(ui->fromMeasurementLumPage);
  luminanceMeasureMode = model->luminanceMeasureSource();
  ui->lblFromLumMeasurementType->setText(DisplayOptionsPageRules::measureModeLabel(luminanceMeasureMode));
  // The list is rebuilt with the measured entry on offer before entry 9 is selected. In the other
  // order setStandardLuminaceInComboBox might not find it and would fall back to the first entry.
  onUpdateLuminanceComboBox(true);
  setStandardLuminaceInComboBox(9);
}

// The value itself is not needed here; the signal only prompts a new drawing of the plot.
void DisplayProfileOptionsView::onLuminanceMeasured(double) { onDrawXyPlot(); }

// ---- Contrast ratio and black point

void DisplayProfileOptionsView::on_cbContrastRatio_activated(const QString& contrast) {
  const QMap<int, QString> choices = OptionLists::blackPointChoices();
  // A label missing from the choices gives 0 and is handled as native contrast. The default branch
  // is therefore reached only by a listed code that has no case of its own.
  const int code = choices.key(contrast, 0);
  // Cases that turn the choice down fill in this text and leave the switch; message and restoring
  // of the list are then handled in one place below.
  QString refusal;
  const QString nativeRefusal =
      tr("To select a fixed black point, \nyou must also select a fixed white point (white luminance cannot be Native).");
  switch (code) {
    case 0:
      model->setNativeContrast();
      ui->contrastRatioStackedWidget->hide();
      break;
    case 1:
      model->setContrastRatio(int(std::trunc(ui->contrastRatioTss->data())));
      showContrastPage(ui->customRatioPage);
      break;
    case 2:
      model->setIso287Contrast();
      ui->contrastRatioStackedWidget->hide();
      break;
    case 3:
      if (fillContrastProfiles())
        showContrastPage(ui->fromPrinterProfilePage);
      else
        ui->cbContrastRatio->setCurrentIndex(0);
      break;
    case 4:
      // A fixed black point needs a fixed white. This mirrors the check in
      // handleLuminanceSelection, so neither order of choosing brings native white and fixed black
      // together.
      if (model->isLuminanceNative()) {
        refusal = nativeRefusal;
        break;
      }
      // Fills and checks the field before its page appears, so the user does not see an empty
      // value.
      updateCustomBlackLuminance();
      showContrastPage(ui->customBlackPointPage);
      break;
    case 5:
      if (model->isLuminanceNative()) {
        refusal = nativeRefusal;
        break;
      }
      ui->contrastRatioStackedWidget->hide();
      showBlackLuminanceMeasurementPage();
      break;
    default: refusal = tr("Internal error: Unrecognized contrast ratio."); break;
  }
  if (!refusal.isEmpty()) {
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                           Product::applicationName(), refusal);
    // Back to the last accepted entry. The index is remembered only below, after a choice went
    // through, so a refused one cannot become the fallback.
    ui->cbContrastRatio->setCurrentIndex(lastContrastIndex);
    return;
  }
  lastContrastIndex = ui->cbContrastRatio->currentIndex();
}

void DisplayProfileOptionsView::showContrastPage(QWidget* page) {
  ui->contrastRatioStackedWidget->setCurrentWidget(page);
  ui->contrastRatioStackedWidget->show();
}

// Fills the profile list and takes the contrast from the preselected profile. Returns false with
// no profiles, or when that profile gives no ratio; the caller then does not open the profile
// page.
bool DisplayProfileOptionsView::fillContrastProfiles() {
  QComboBox* box = ui->cbProfileContrastRatio;
  box->clear();
  const QMap<QString, QFileInfo>& profiles = model->contrastProfiles();
  if (profiles.isEmpty())
    return false;
  // The file name is what the user sees; the full path travels as item data, where
  // on_cbProfileContrastRatio_activated picks it up.
  for (const QFileInfo& profile : profiles)
    box->addItem(profile.fileName(), QDir::toNativeSeparators(profile.canonicalFilePath()));
  QString path = model->contrastProfilePath();
  if (!path.isEmpty()) {
    const int item = box->findText(QFileInfo(path).fileName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(item >= 0 ? item : 0);
  } else {
    // With no profile chosen before, the first one in the map's key order is used, which is also
    // the first item in the box.
    path = profiles.first().absoluteFilePath();
    box->setCurrentIndex(0);
  }
  if (!model->setContrastFromProfile(path)) {
    warnContrastProfile(path);
    return false;
  }
  return true;
}

void DisplayProfileOptionsView::warnContrastProfile(const QString& path) {
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                            tr("Could not calculate contrast ratio from profile: %1").arg(path));
}

void DisplayProfileOptionsView::on_cbProfileContrastRatio_activated(int index) {
  const QString path = ui->cbProfileContrastRatio->itemData(index).toString();
  if (!model->setContrastFromProfile(path))
    warnContrastProfile(path);
}

// The model takes whole ratios, so 350.9 is set as 350.
void DisplayProfileOptionsView::on_contrastRatioTss_dataChanged(float data) {
  model->setContrastRatio(int(std::trunc(data)));
}

// Takes the black luminance from the field into the model. An empty field is filled with the
// stored value; text that is no number, or a value out of range, brings a warning and the stored
// value comes back. With 0.5 stored, typing "abc" ends with "0.500" in the field and the model
// unchanged.
void DisplayProfileOptionsView::updateCustomBlackLuminance() {
  QLineEdit* field = ui->edCustomBlackPointLum;
  const QString stored = QString::number(model->customBlackLuminance(), 'f', 3);
  const QString text = field->text();
  double value = model->customBlackLuminance();
  if (text.isEmpty()) {
    field->setText(stored);
  } else {
    bool ok = false;
    value = text.toDouble(&ok);
    if (!ok) {
      MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                                tr("Input is not a valid floating-point number: %1").arg(text));
      field->setText(stored);
      return;
    }
  }
  if (DisplayOptionsPageRules::acceptsBlackLuminance(value)) {
    model->setCustomBlackLuminance(value);
    return;
  }
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                            tr("Black luminance must be between %1 and %2.").arg(0.3, 0, 'g', 6).arg(10.0, 0, 'g', 6));
  field->setText(stored);
}

void DisplayProfileOptionsView::on_edCustomBlackPointLum_returnPressed() {
  // Qt sends returnPressed and then editingFinished for one press of Return. The flag lets the
  // second handler skip its turn; otherwise a wrong entry could be processed and warned about
  // twice.
  returnPressedInBlackEdit = true;
  updateCustomBlackLuminance();
}

void DisplayProfileOptionsView::on_edCustomBlackPointLum_editingFinished() {
  if (returnPressedInBlackEdit) {
    returnPressedInBlackEdit = false;
    return;
  }
  // Reached when the field loses focus without Return, so a value typed and then left is still
  // applied.
  updateCustomBlackLuminance();
}

void DisplayProfileOptionsView::showBlackLuminanceMeasurementPage() {
  // The black point uses the same panel as the white targets, but with a fixed target instead of
  // one picked from a list of modes.
  startMeasurementPage(&blackLuminanceDelegate, 1);
}

void DisplayProfileOptionsView::onKeepMeasuredBlackLuminance(KvCT::MeasuredColorValue& value) {
  Logger::instance(Product::applicationName() + QStringLiteral("DisplayLogger.txt"))
      ->debug(QStringLiteral("Sources/Display/DisplayProfileOptionsView:%1").arg(__LINE__),
              QStringLiteral("DisplayProfileOptionsView::onKeepMeasuredBlackLuminance()"));
  KvCT::ColorValue* color = nullptr;
  KvCT::XYZColorValue* xyz = nullptr;
  // The conditions run in order: the reading must offer an XYZ value before it is converted. Only
  // Y, the luminance, is used; if a step fails, the model keeps its earlier black luminance.
  if (value.colorValue(KvCT::KvCS_XYZ, color) && color && color->toXYZ(xyz))
    model->setMeasuredBlackLuminance(xyz->Y());
  else
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              tr("Error processing the measurement. Black point not applied."));
  // Cleared after success and failure alike, so the refreshed page no longer counts as measuring.
  measuringWhitePoint = false;
  measuringLuminance = false;
  onUpdateView();
}
