// The settings page's binding: a record into the controls, each control
// into the model's record, the section heads, the rendering and table-size
// presets and the two "Use Default" boxes.

#include "printerprofile/PrinterProfileSettingsView.h"

#include "widgets/KvShrinkWidget.h"
#include "settings/OptionLists.h"
#include "core/OverrideCursor.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "core/Settings.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace profilesettingscontrols {

// The item carrying a code's name; a name no item carries leaves the box.
void chooseNamed(QComboBox* box, const QMap<int, QString>& names, int code) {
  // A code without a name, or a name the box does not list, leaves the current choice in place, so
  // the box can go on showing an earlier record's value.
  if (!names.contains(code)) return;
  const int index = box->findText(names.value(code), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) box->setCurrentIndex(index);
}

// The key whose name is the text; 0 when none.
int keyNamed(const QMap<int, QString>& names, const QString& text) {
  // QMap iterates in ascending key order, so if two keys carried the same text the lower key would
  // be returned.
  for (auto it = names.constBegin(); it != names.constEnd(); ++it)
    if (it.value() == text) return it.key();
  // Callers cannot tell "not found" from a real key 0, which the table-size presets use as a size
  // code.
  return 0;
}

// Truncates toward zero, so 49.9 gives 49 and -0.5 gives 0.
int wholePart(double value) { return static_cast<int>(std::trunc(value)); }

// Decides the default smoothing kind: these two workflows get median smoothing when the advanced
// defaults are ticked.
bool isTransmissiveWorkflow() {
  const WorkflowKind workflow = RunningWorkflow::kind();
  return workflow == WorkflowKind::PrinterTransmissiveProfile ||
         workflow == WorkflowKind::PrinterTarvoTransmissiveProfile;
}

}  // namespace profilesettingscontrols

using namespace profilesettingscontrols;

// Raises the model's own signal, so the model must exist. Callers write the record first, so that
// whoever answers the signal reads the new value.
void PrinterProfileSettingsView::refresh() { emit model->sgRefreshPreviewImage(); }

// Called after each edit of a separation value. Only the first edit after the defaults were
// applied does anything; unticking the box runs its slot with Unchecked, which returns at once and
// leaves the values alone.
void PrinterProfileSettingsView::separationChanged() {
  if (!separationsAtDefaults) return;
  _defaultSeparationsCheckBox->setChecked(false);
  separationsAtDefaults = false;
}

void PrinterProfileSettingsView::advancedChanged() {
  if (!advancedAtDefaults) return;
  advancedAtDefaults = false;
  _defaultAdvancedCheckBox->setChecked(false);
}

// Switching on disables the black-generation controls and swaps in the no-entry page. Switching
// off only enables the controls; returning to the earlier page is left to the check box's slot.
void PrinterProfileSettingsView::setFullBlack(bool on) {
  onEnableBlackgenerationControls(!on);
  if (on) {
    // The page is remembered only when another one is showing. Without this test a second call
    // would store the no-entry page itself as the page to return to.
    if (_stackedWidget->currentWidget() != _noEntryPage) {
      previousPage = _stackedWidget->currentWidget();
      _stackedWidget->setCurrentWidget(_noEntryPage);
    }
  }
}

void PrinterProfileSettingsView::onProfileSettingsUpdated(const ProfileSettingsInfo& info) {
  // Updates arriving while applyCustomTableSize has the flag up are dropped, so they cannot refill
  // the controls halfway through its writes.
  if (!model || settingsUpdateBlocked) return;
  _printerProfileSettingsLabel->setText(titleString);

  // The ink limit's upper end follows the colour space; a record above it
  // keeps 300 unless it is an RGB (or chartless) record.
  const int maximum = 300 + 100 * info.deviceColorSpace();
  // With colour space 1 the maximum is 400: a limit of 350 leaves the upper end at 400, while 450
  // brings both the upper end and the shown value down to 300.
  const int limit = wholePart(info.totalInkLimit());
  int upper = maximum;
  if (limit > maximum) upper = (maximum >= 200 && maximum <= 300) ? maximum : 300;
  _inkLimitTss->setUpperLimit(upper);
  _inkLimitTss->setLowerLimit(120);
  _inkLimitTss->setData(std::min(limit, upper));

  _intelligentBlackCheckBox->setChecked(info.intelligentBlack());
  _blackWidthTss->setData(info.blackWidth());
  _maxBlackNeutralAmountTss->setData(wholePart(info.maxBlack()));
  _blackStartHueLikenessTss->setData(info.blackStart());
  _chromeAdaptComboBox->setCurrentIndex(info.chromaticAdaptation());
  // With an extra ink selected this slider shows that ink's mode, so black's curve type must not
  // overwrite it.
  if (curveChannel == 0 && info.blackCurveType() >= 0 && info.blackCurveType() <= 7)
    _separationRangeTss->setData(info.blackCurveType());
  chooseNamed(_perceptualRenderingComboBox, profileStyleNames(), info.perceptualType());
  _smoothnessTss->setData(wholePart(info.smoothness()));
  // The contrast and saturation sliders are centred on zero while the record is centred on 50: a
  // stored 90 shows as 40. The change slots add the 50 back.
  _contrastTss->setData(wholePart(info.contrast()) - 50);
  _saturationTss->setData(wholePart(info.saturation()) - 50);
  _neutralizeGrayTss->setData(wholePart(info.neutralizeGray()));

  aToBTableSize = info.aToBTableSize();
  // Setting the index from code does not emit Qt's activated signal, which the size slots listen
  // to, so filling these boxes does not switch the table choice to custom.
  chooseNamed(_aToBTableSizeComboBox, Settings::aToBTableSizeChoices(), aToBTableSize);
  bToATableSize = info.bToATableSize();
  chooseNamed(_bToATableSizeComboBox, Settings::bToATableSizeChoices(), bToATableSize);
  chooseNamed(_tableSizeComboBox, Settings::profileSizeChoices(), info.tableType());

  if (info.useMaximumBlack) {
    // Called directly because setChecked emits nothing when the box is already ticked. If the tick
    // does change, the slot repeats the call without harm.
    setFullBlack(true);
    _maxBlackCheckBox->setChecked(true);
  } else {
    onEnableBlackgenerationControls(true);
    _maxBlackCheckBox->setChecked(false);
  }

  const int version = info.iccVersion();
  // Choice 5 is stored as ICC version 4 with embedded version 5, so both fields are needed to
  // recognise it. Version 4 with embedded -1 falls through to index 1.
  if (version == 2)
    _versionComboBox->setCurrentIndex(0);
  else if (version == 5 || (version == 4 && info.embeddedProfileVersion() == 5))
    _versionComboBox->setCurrentIndex(2);
  else
    _versionComboBox->setCurrentIndex(1);
  _bitDepthComboBox->setCurrentIndex(info.tableBitDepth() == 8 ? 1 : 0);
  if (RunningWorkflow::testChartColorSpace() == 1) onRefreshPreviewImage();

  _cmyk0Button->setChecked(true);
  // The smoothing shown is always that of the record the page writes.
  _smoothingTypeCombo->setCurrentIndex(record().useMedianSmoothing ? 1 : 0);
  // Must follow the smoothing combo: a change of its index runs a slot that puts defaultSmoothness
  // on this slider.
  _smoothnessTss->setData(static_cast<float>(record().smoothness()));
  onUpdateWhitePointValues();
}

void PrinterProfileSettingsView::onInkLimitDataChanged(float value) {
  // Keeps the same floor of 120 as the slider's lower limit.
  record().setTotalInkLimit(std::max(120.0, static_cast<double>(value)));
  refresh();
  separationChanged();
}

void PrinterProfileSettingsView::on__maxBlackCheckBox_stateChanged(int state) {
  if (!model) return;
  if (state == Qt::Checked) {
    record().useMaximumBlack = true;
    refresh();
    setFullBlack(true);
  } else {
    record().useMaximumBlack = false;
    refresh();
    onEnableBlackgenerationControls(true);
    // No page has been remembered if full black was never switched on through setFullBlack; the
    // curve page is then the one to show.
    if (!previousPage) previousPage = _curveWidgetPage;
    _stackedWidget->setCurrentWidget(previousPage);
  }
  separationChanged();
}

void PrinterProfileSettingsView::on__intelligentBlackCheckBox_stateChanged(int state) {
  const bool on = state != Qt::Unchecked;
  // Black and the extra inks share these controls. Channel 0 edits black's own settings, a higher
  // number the values of that extra ink in the record.
  if (curveChannel > 0) {
    record().setPlusInkEnabled(curveChannel, on);
  } else {
    record().setIntelligentBlack(on);
    refresh();
  }
  separationChanged();
}

void PrinterProfileSettingsView::onBlackStartHueLikenessDataChanged(float value) {
  // Extra inks keep the fraction, while black's start is cut to a whole number: 30.7 is passed to
  // the model as 30.
  if (curveChannel > 0)
    record().setPlusInkValue2(curveChannel, value);
  else
    model->setBlackStart(static_cast<int>(value));
  separationChanged();
}

void PrinterProfileSettingsView::onMaxBlackNeutralAmountDataChanged(float value) {
  if (curveChannel > 0)
    record().setPlusInkValue1(curveChannel, value);
  else
    model->setMaximumBlack(value);
  separationChanged();
}

void PrinterProfileSettingsView::onSeparationsRangeDataChanged(float value) {
  // An extra ink accepts modes 0 to 4, black 0 to 7. A value outside the range is not stored, but
  // the curve is still updated from what is stored already.
  const float highest = curveChannel > 0 ? 4 : 7;
  if (value >= 0 && value <= highest) {
    if (curveChannel > 0)
      record().setPlusInkMode(curveChannel, static_cast<int>(value));
    else
      model->setBlackCurveType(static_cast<int>(value));
  }
  model->updateCurve(curveChannel);
  separationChanged();
}

void PrinterProfileSettingsView::onBlackWidthDataChanged(float value) {
  record().setBlackWidth(static_cast<int>(value));
  refresh();
  separationChanged();
}

void PrinterProfileSettingsView::onContrastDataChanged(float value) {
  record().setContrast(value + 50);
  refresh();
  // Moves the preset box to its first entry without running the preset slot, since activated fires
  // only on a user's choice. Otherwise the preset would overwrite the value just set.
  _perceptualRenderingComboBox->setCurrentIndex(0);
  record().setPerceptualType(0);
}

void PrinterProfileSettingsView::onSaturationDataChanged(float value) {
  record().setSaturation(value + 50);
  refresh();
  _perceptualRenderingComboBox->setCurrentIndex(0);
  record().setPerceptualType(0);
}

void PrinterProfileSettingsView::onNeutralizeGrayDataChanged(float value) {
  // Stored as shown, without the offset of 50 that contrast and saturation use.
  record().setNeutralizeGray(value);
  refresh();
  _perceptualRenderingComboBox->setCurrentIndex(0);
  record().setPerceptualType(0);
}

void PrinterProfileSettingsView::onSmoothnessDataChanged(float value) {
  record().setSmoothness(value);
  refresh();
  advancedChanged();
}

void PrinterProfileSettingsView::on__smoothingTypeCombo_currentIndexChanged(int index) {
  if (!model) return;
  // Index 1 means median; any other index, including -1 for no selection, means not median. A
  // change of kind also puts the slider back to the default smoothness.
  record().useMedianSmoothing = index == 1;
  _smoothnessTss->setData(defaultSmoothness);
  _defaultAdvancedCheckBox->setChecked(false);
}

void PrinterProfileSettingsView::on__chromeAdaptComboBox_currentIndexChanged(int index) {
  // Qt reports -1 when a combo box loses its selection, and that index has no item data to store.
  if (!model || index < 0) return;
  // The code stored comes from the item's data, whereas onProfileSettingsUpdated uses the code as
  // an index. The two agree only while each item's data equals its position.
  record().setChromaticAdaptation(_chromeAdaptComboBox->itemData(index).toInt());
  advancedChanged();
  emit sgUpdateWhitePointValues();
}

void PrinterProfileSettingsView::on__versionComboBox_activated(const QString& versionSelected) {
  // Goes from the shown text to its key and from there to the version code, so the text must match
  // a name exactly.
  const int code = OptionLists::iccVersionForIndex(keyNamed(OptionLists::iccVersionNames(), versionSelected));
  record().setIccVersion(code == 5 ? 4 : code);
  // Writing -1 for the other versions clears an earlier 5, which would otherwise make version 4
  // read back as choice 5.
  record().setEmbeddedProfileVersion(code == 5 ? 5 : -1);
  advancedChanged();
}

// The first change of a size or the bit depth puts the table choice on
// "Custom".
void PrinterProfileSettingsView::applyCustomTableSize() {
  if (customTableSize) return;
  settingsUpdateBlocked = true;
  _tableSizeComboBox->setCurrentIndex(0);
  record().setTableType(0);
  customTableSize = true;
  settingsUpdateBlocked = false;
}

void PrinterProfileSettingsView::on__bitDepthComboBox_activated(int index) {
  const int bits = index == 1 ? 8 : 16;
  // Choosing the depth already in the record is no change and must not turn a preset into custom.
  if (bits == record().tableBitDepth()) return;
  record().setTableBitDepth(bits);
  applyCustomTableSize();
}

void PrinterProfileSettingsView::on__aToBTableSizeComboBox_activated(const QString& text) {
  aToBTableSize = keyNamed(Settings::aToBTableSizeChoices(), text);
  // The new size is in the record before the table choice turns to custom. The list key is stored,
  // not the text.
  record().setAToBTableSize(aToBTableSize);
  applyCustomTableSize();
}

void PrinterProfileSettingsView::on__bToATableSizeComboBox_activated(const QString& text) {
  bToATableSize = keyNamed(Settings::bToATableSizeChoices(), text);
  record().setBToATableSize(bToATableSize);
  applyCustomTableSize();
}

void PrinterProfileSettingsView::on__tableSizeComboBox_activated(int index) {
  if (index < 0 || settingsUpdateBlocked) return;
  record().setTableType(_tableSizeComboBox->itemData(index).toInt());
  chooseTableSizePreset(index);
}

// Index 0 keeps the present sizes. Index 1 sets size code 2 with 16 bits, index 2 size code 0 with
// 8 bits; other indexes change nothing.
void PrinterProfileSettingsView::chooseTableSizePreset(int index) {
  if (index == 0) {
    customTableSize = true;
    return;
  }
  if (index != 1 && index != 2) return;
  const int size = index == 1 ? 2 : 0;
  const int bits = index == 1 ? 16 : 8;
  // Lowered so that the next single change of a size or bit depth moves the choice to custom
  // again.
  customTableSize = false;
  chooseNamed(_aToBTableSizeComboBox, Settings::aToBTableSizeChoices(), size);
  chooseNamed(_bToATableSizeComboBox, Settings::bToATableSizeChoices(), size);
  _bitDepthComboBox->setCurrentIndex(bits == 8 ? 1 : 0);
  aToBTableSize = size;
  bToATableSize = size;
  // The boxes' slots do not run for changes made from code, so the record is written here.
  record().setAToBTableSize(size);
  record().setBToATableSize(size);
  record().setTableBitDepth(bits);
}

void PrinterProfileSettingsView::on__perceptualRenderingComboBox_activated(int index) {
  if (index < 0 || settingsUpdateBlocked) return;
  record().setPerceptualType(_perceptualRenderingComboBox->itemData(index).toInt());
  choosePerceptualPreset(index);
}

void PrinterProfileSettingsView::choosePerceptualPreset(int index) {
  struct Preset {
    double contrastAndSaturation;
    double neutralGrey;
  };
  // Contrast and saturation share the first figure. Index 1 stores 90 for both, shown as 40 on the
  // sliders, and 75 for neutral grey.
  static const Preset presets[] = {{50, 50}, {90, 75}, {75, 25}};
  if (index < 0 || index > 2) return;
  const Preset& preset = presets[index];
  _contrastTss->setData(preset.contrastAndSaturation - 50);
  record().setContrast(preset.contrastAndSaturation);
  refresh();
  _saturationTss->setData(preset.contrastAndSaturation - 50);
  record().setSaturation(preset.contrastAndSaturation);
  refresh();
  _neutralizeGrayTss->setData(preset.neutralGrey);
  record().setNeutralizeGray(preset.neutralGrey);
  refresh();
}

void PrinterProfileSettingsView::on__separationSettingsButton_clicked(bool checked) {
  _separationSettingsWidget->setVisible(checked);
}

void PrinterProfileSettingsView::on__perceptualRenderingButton_clicked(bool checked) {
  _perceptualRenderingWidget->setVisible(checked);
  // The open or closed state is also kept in the workflow settings, apart from the widget.
  WorkflowSettings::instance()->setPerceptualNodeExpanded(checked);
}

void PrinterProfileSettingsView::on__tablesButton_clicked(bool checked) {
  _tablesWidget->setVisible(checked);
  WorkflowSettings::instance()->setTablesNodeExpanded(checked);
}

void PrinterProfileSettingsView::on__advancedSettingsButton_clicked(bool checked) {
  _advancedSettingsWidget->setVisible(checked);
  WorkflowSettings::instance()->setAdvancedNodeExpanded(checked);
}

void PrinterProfileSettingsView::on__defaultSeparationsCheckBox_stateChanged(int state) {
  // Only ticking applies the defaults; unticking leaves all values as they are.
  if (!model || state != Qt::Checked) return;
  ScopedWaitCursor wait;
  const int cs = RunningWorkflow::testChartColorSpace();
  if (cs == 1)
    _previewButton->setChecked(true);
  else if (cs >= 2 && cs <= 5)
    _cmyk0Button->setChecked(true);
  else if (cs != 0)
    return;

  // Same rule as the slider's maximum: colour space 0 gives 300, 1 gives 400 and 5 gives 800.
  const float inkLimit = static_cast<float>((cs + 3) * 100);
  _inkLimitTss->setData(inkLimit);
  record().setTotalInkLimit(std::max(120.0f, inkLimit));
  refresh();
  separationChanged();

  // These two ticks reach the record through their own slots. Clearing full black also brings the
  // previous page back.
  _maxBlackCheckBox->setChecked(false);
  _intelligentBlackCheckBox->setChecked(true);

  _blackWidthTss->setData(50);
  record().setBlackWidth(50);
  refresh();
  separationChanged();

  _separationRangeTss->setData(4);
  // The mode, start and amount defaults go to the selected channel only; other extra inks keep
  // theirs.
  if (curveChannel > 0)
    record().setPlusInkMode(curveChannel, 4);
  else
    model->setBlackCurveType(4);
  model->updateCurve(curveChannel);
  separationChanged();

  _blackStartHueLikenessTss->setData(30);
  if (curveChannel > 0)
    record().setPlusInkValue2(curveChannel, 30);
  else
    model->setBlackStart(30);
  separationChanged();

  _maxBlackNeutralAmountTss->setData(100);
  if (curveChannel > 0)
    record().setPlusInkValue1(curveChannel, 100);
  else
    model->setMaximumBlack(100);
  separationChanged();

  // Raised last: with the flag already up, the separationChanged calls above would untick the box
  // being ticked.
  separationsAtDefaults = true;
}

void PrinterProfileSettingsView::on__defaultAdvancedCheckBox_stateChanged(int state) {
  if (!model || state != Qt::Checked) return;
  const bool median = isTransmissiveWorkflow();
  {
    // A change of kind here must not untick the box being ticked.
    const QSignalBlocker quiet(_smoothingTypeCombo);
    _smoothingTypeCombo->setCurrentIndex(median ? 1 : 0);
  }
  // The combo's signal is blocked above, so its slot cannot write this.
  record().useMedianSmoothing = median;
  _smoothnessTss->setData(defaultSmoothness);
  record().setSmoothness(defaultSmoothness);
  refresh();
  advancedChanged();
  record().setChromaticAdaptation(0);
  _chromeAdaptComboBox->setCurrentIndex(0);
  _versionComboBox->setCurrentIndex(1);
  // Version 4 with embedded -1 is the pair that onProfileSettingsUpdated shows as index 1.
  record().setIccVersion(4);
  record().setEmbeddedProfileVersion(-1);
  // Raised after the adaptation box is set, because a change there runs a slot that calls
  // advancedChanged.
  advancedAtDefaults = true;
}
