/*
 * Fills the export form from a copy of the caller's options and writes each change of a control
 * back into that copy. The constructor builds the form, sets the controls through updateControls,
 * which first shapes them by the chart's first patch, and then fills the density and illuminant
 * lists. The slots are bound by object name and the check box slots also run when code changes a
 * box, so the order in which options are read and controls are set matters. chooseCustomOptions
 * hands the copy back only on acceptance.
 */
#include "widgets/CGATSOptionsDialog.h"
#include "core/DensityStatusNames.h"

#include "formats/cgats/CGATSDialogRunner.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/Product.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "settings/OndranaSettings.h"
#include "core/OverrideCursor.h"
#include "core/TestChartInfo.h"
#include "settings/WorkspaceUtilities.h"
#include "core/RunningWorkflow.h"
#include "settings/MessagePresenter.h"

#include <QApplication>
#include <QFileDialog>

#include <memory>

namespace {

Logger* dialogLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
}

// A partially checked box counts as on.
bool isOn(int state) { return state != Qt::Unchecked; }

}  // namespace

CGATSOptionsDialog::CGATSOptionsDialog(TestChartInfo* chart, const CGATSOptionsInfo& options, QWidget* parent)
    : QDialog(parent), m_testChart(chart), m_options(options) {
  setupUi(this);
  m_options.selectedCGATSVersion = 2;
  // All six radio buttons share one parent, and Qt would treat them as a single exclusive set. The
  // three groups keep scale, range and separator independent, so the default of each pair is
  // checked after the grouping.
  m_scaleGroup.addButton(_zeroToOneRadioButton);
  m_scaleGroup.addButton(_zeroToHundredRadioButton);
  m_rangeGroup.addButton(_380To730RadioButton);
  m_rangeGroup.addButton(_400To700RadioButton);
  m_separatorGroup.addButton(_periodRadioButton);
  m_separatorGroup.addButton(_commaRadioButton);
  _zeroToOneRadioButton->setChecked(true);
  _380To730RadioButton->setChecked(true);
  _periodRadioButton->setChecked(true);
  updateControls();
  fillDensityStandards();
  fillIlluminants();
}

CGATSOptionsDialog::~CGATSOptionsDialog() = default;

// The override cursor is taken down so that the dialog does not look busy. It is not put back, so
// a caller that still wants it must set it again.
bool CGATSOptionsDialog::chooseCustomOptions(TestChartInfo& chart, CGATSOptionsInfo& options) {
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  CGATSOptionsDialog dialog(&chart, options, MessagePresenter::ownerWindow());
  if (CGATSDialogRunner::current().run(dialog) != QDialog::Accepted) return false;
  options = dialog.options();
  return true;
}

void CGATSOptionsDialog::updateControls() {
  static const char* const conditionNames[] = {"M0 (UV Included)", "M1 (D50)", "M2 (UV Excluded)"};
  // Has to be read before setupForChartData: refilling the combo box runs its slot, which resets
  // selectedMeasurementCondition to -1.
  const int condition = m_options.selectedMeasurementCondition;
  setupForChartData();
  int index = 0;
  if (condition >= 0 && condition <= 2) {
    // The list holds only the conditions the first patch has, so the position is searched by text.
    // Condition 1 looks for "M1 (D50)"; if it is found, selecting it makes the slot store 1 again.
    // If not, index 0 stays selected and the condition stays -1, meaning all data sets.
    const int found = _measurementConditionComboBox->findText(QLatin1String(conditionNames[condition]),
                                                              Qt::MatchContains);
    if (found >= 0) index = found;
  }
  _measurementConditionComboBox->setCurrentIndex(index);
  _idCheckBox->setChecked(m_options.writeSampleID);
  _nameCheckBox->setChecked(m_options.writeSAMPLE_NAME);
  // This box's slot listens to activated, which only a user's choice emits, so setting the index
  // here does not write to the options.
  _sampleNameComboBox->setCurrentIndex(m_options.writeSAMPLE_NAMELocationCode ? 1 : 0);
  // Each check runs its slot, which reads the record again: take the
  // values first.
  const CGATSOptionsInfo wanted = m_options;
  _xyzCheckBox->setChecked(wanted.writeXYZ);
  _xyYCheckBox->setChecked(wanted.writexyY);
  _inkColorsCheckBox->setChecked(wanted.writeInkColorValues);
  _LabCheckBox->setChecked(wanted.writeLab);
  _LchCheckBox->setChecked(wanted.writeLch);
  _spectrumCheckBox->setChecked(wanted.writeSpectrum);
  _densityCheckBox->setChecked(wanted.writeDensity);
  _minusPaperCheckBox->setChecked(wanted.writeMinusPaper);
  (wanted.use0_1Scale ? _zeroToOneRadioButton : _zeroToHundredRadioButton)->setChecked(true);
  (wanted.use380_730Range ? _380To730RadioButton : _400To700RadioButton)->setChecked(true);
  (wanted.usePeriodSeparator ? _periodRadioButton : _commaRadioButton)->setChecked(true);
  // Set by hand because the radio slots listen to clicked, which setChecked does not emit.
  _commaNoteLabel->setVisible(!wanted.usePeriodSeparator);
}

// Offers only what the first patch can supply; later patches are not looked at. Without patches
// the condition list keeps its single entry for all data sets and the other controls stay as the
// form built them.
void CGATSOptionsDialog::setupForChartData() {
  _measurementConditionComboBox->clear();
  _measurementConditionComboBox->addItem(tr("Save all available data sets"));
  const QList<KvCT::Patch>& patches = m_testChart->getPatches(QStringLiteral("Core"), RunningWorkflow::session());
  if (patches.isEmpty()) return;
  KvCT::Patch first(patches.first());
  _measurementConditionComboBox->addItems(first.mConditionList().toStringList(eIllumStringLong));
  _measurementConditionComboBox->setCurrentIndex(0);
  updateColorSpaceLabel();

  // The ink option as it was passed in, not the patch itself, decides between the device value box
  // and the button that generates such values.
  const bool hasTargets = m_options.writeInkColorValues;
  lblColorSpace->setEnabled(hasTargets);
  _generateTargetColorsButton->setVisible(!hasTargets);
  _inkColorsCheckBox->setEnabled(hasTargets);
  _inkColorsCheckBox->setChecked(hasTargets);

  // Only the three results count; found just receives the pointer. A spectrum alone is enough for
  // XYZ, xyY, Lab and LCh, since these can be computed from it, while densities, illuminant,
  // observer and range need the spectrum itself. A patch with Lab only therefore gets Lab and LCh
  // enabled and the rest of these fields disabled.
  KvCT::MeasuredColorValue* found = nullptr;
  const bool s = findMeasuredColorValueOfTypes(&first, colorSpaceList(KvCT::KvCS_Spectral), found);
  const bool l = findMeasuredColorValueOfTypes(&first, colorSpaceList(KvCT::KvCS_Lab), found);
  const bool x = findMeasuredColorValueOfTypes(&first, colorSpaceList(KvCT::KvCS_XYZ), found);

  _xyzCheckBox->setChecked(false);
  _xyYCheckBox->setChecked(false);
  for (QWidget* widget : {static_cast<QWidget*>(_xyzCheckBox), static_cast<QWidget*>(_xyYCheckBox),
                          static_cast<QWidget*>(_xyzLabel), static_cast<QWidget*>(_xyYLabel)})
    widget->setEnabled(x || s);
  for (QWidget* widget : {static_cast<QWidget*>(_LabCheckBox), static_cast<QWidget*>(_LabLabel),
                          static_cast<QWidget*>(_LchCheckBox), static_cast<QWidget*>(_LchLabel)})
    widget->setEnabled(l || s);
  _LabCheckBox->setChecked(l || s);
  _LchCheckBox->setChecked(false);
  // A box runs its slot only when its state really changes. The form starts this one checked, so
  // with a spectrum the caller's writeSpectrum survives for updateControls to apply; without one
  // the box is unchecked and the option becomes false.
  _spectrumCheckBox->setChecked(s);
  _spectrumCheckBox->setEnabled(s);
  _densityCheckBox->setChecked(false);
  for (QWidget* widget : std::initializer_list<QWidget*>{
           _spectrumLabel, _cbCieIlluminants, _cbCieObservers, _label_Illuminant, _label_Observer, _label_Density,
           _densityCheckBox, _densityStandardsComboBox, _minusPaperCheckBox, _minusPaperLabel, _label_Range,
           _380To730RadioButton, _400To700RadioButton})
    widget->setEnabled(s);
  if (s) _380To730RadioButton->setChecked(true);
}

// Names the first device space in the table for which the first patch has a target, so the order
// of the table decides if there are several. The text is emptied when none matches and left alone
// when the chart has no patches.
void CGATSOptionsDialog::updateColorSpaceLabel() {
  const QList<KvCT::Patch>& patches = m_testChart->getPatches(QStringLiteral("Core"), RunningWorkflow::session());
  if (patches.isEmpty()) return;
  const struct {
    KvCT::KvColorSpace space;
    const char* name;
  } spaces[] = {{KvCT::KvCS_RGB, "RGB"},     {KvCT::KvCS_CMYK, "CMYK"},
                {KvCT::KvCS_5Color, "5Color"}, {KvCT::KvCS_6Color, "6Color"},
                {KvCT::KvCS_7Color, "7Color"}, {KvCT::KvCS_8Color, "8Color"}};
  for (const auto& entry : spaces) {
    KvCT::ColorValue* target = nullptr;
    if (patches.first().targetColor(entry.space, target) && target) {
      lblColorSpace->setText(QLatin1String(entry.name));
      return;
    }
  }
  lblColorSpace->setText(QString());
}

void CGATSOptionsDialog::fillDensityStandards() {
  _densityStandardsComboBox->clear();
  const QMap<int, QString>& names = DensityStatusNames::densityStatusNames();
  for (auto it = names.cbegin(); it != names.cend(); ++it) _densityStandardsComboBox->addItem(it.value(), it.key());
  const QString selected = OndranaSettings::instance()->selectedDensityType();
  // The writer names the densities after the setting, as it stands.
  m_options.densityType = selected;
  // Looks the key up from the name. A name that is not in the map gives -1, which normally matches
  // no item, and the box falls back to its first entry; densityType keeps the name from the
  // settings.
  const int at = _densityStandardsComboBox->findData(names.key(selected, -1));
  _densityStandardsComboBox->setCurrentIndex(at >= 0 ? at : 0);
}

void CGATSOptionsDialog::fillIlluminants() {
  _cbCieIlluminants->clear();
  const QMap<int, LightingInfo> lightings = LightingInfo::standardIlluminants();
  // The map key travels as item data, and on__cbCieIlluminants_activated stores that key rather
  // than the position in the list.
  for (auto it = lightings.cbegin(); it != lightings.cend(); ++it)
    _cbCieIlluminants->addItem(it.value().name(), it.key());
  _cbCieIlluminants->setCurrentIndex(0);
}

// Reads the condition from the text because the same position can mean different conditions: if a
// patch has no M0, index 1 may be M1. Text without any of the three marks, such as the first
// entry, gives -1, which updateControls turns back into index 0.
void CGATSOptionsDialog::on__measurementConditionComboBox_currentIndexChanged(const QString& text) {
  int condition = -1;
  if (text.contains(QLatin1String("M0"), Qt::CaseInsensitive)) condition = 0;
  else if (text.contains(QLatin1String("M1"), Qt::CaseInsensitive)) condition = 1;
  else if (text.contains(QLatin1String("M2"), Qt::CaseInsensitive)) condition = 2;
  m_options.selectedMeasurementCondition = condition;
}

void CGATSOptionsDialog::on__idCheckBox_stateChanged(int state) { m_options.writeSampleID = isOn(state); }
void CGATSOptionsDialog::on__nameCheckBox_stateChanged(int state) { m_options.writeSAMPLE_NAME = isOn(state); }
void CGATSOptionsDialog::on__sampleNameComboBox_activated(int index) {
  m_options.writeSAMPLE_NAMELocationCode = index != 0;
}
void CGATSOptionsDialog::on__xyzCheckBox_stateChanged(int state) { m_options.writeXYZ = isOn(state); }
void CGATSOptionsDialog::on__xyYCheckBox_stateChanged(int state) { m_options.writexyY = isOn(state); }
void CGATSOptionsDialog::on__inkColorsCheckBox_stateChanged(int state) {
  m_options.writeInkColorValues = isOn(state);
}
void CGATSOptionsDialog::on__LabCheckBox_stateChanged(int state) { m_options.writeLab = isOn(state); }
void CGATSOptionsDialog::on__LchCheckBox_stateChanged(int state) { m_options.writeLch = isOn(state); }

// The range applies to the written spectrum only, so its buttons follow this box.
void CGATSOptionsDialog::on__spectrumCheckBox_stateChanged(int state) {
  m_options.writeSpectrum = isOn(state);
  _380To730RadioButton->setEnabled(isOn(state));
  _400To700RadioButton->setEnabled(isOn(state));
}

// Besides the dialog's copy this writes the application setting at once, so the setting keeps the
// new value even if the dialog is cancelled. The density standard and minus paper slots do the
// same.
void CGATSOptionsDialog::on__densityCheckBox_stateChanged(int state) {
  m_options.writeDensity = isOn(state);
  OndranaSettings::instance()->setIncludeDensity(isOn(state));
}

void CGATSOptionsDialog::on__densityStandardsComboBox_activated(const QString& densitySelected) {
  OndranaSettings::instance()->setSelectedDensityType(densitySelected);
  m_options.densityType = densitySelected;
}

void CGATSOptionsDialog::on__cbCieIlluminants_activated(int index) {
  m_options.illuminant = _cbCieIlluminants->itemData(index).toInt();
}

// Relies on the order of the form's items: index 0 is the 2 degree observer, index 1 the 10 degree
// one.
void CGATSOptionsDialog::on__cbCieObservers_activated(int index) { m_options.observer = index == 1 ? 1 : 0; }

void CGATSOptionsDialog::on__minusPaperCheckBox_stateChanged(int state) {
  m_options.writeMinusPaper = isOn(state);
  OndranaSettings::instance()->setMinusPaper(isOn(state));
}

// Both buttons of a pair write one flag. A clicked radio button arrives with checked true, so the
// 0 to 100 button stores false in use0_1Scale; the range and separator pairs work the same way.
void CGATSOptionsDialog::on__zeroToOneRadioButton_clicked(bool checked) { m_options.use0_1Scale = checked; }
void CGATSOptionsDialog::on__zeroToHundredRadioButton_clicked(bool checked) { m_options.use0_1Scale = !checked; }
void CGATSOptionsDialog::on__380To730RadioButton_clicked(bool checked) { m_options.use380_730Range = checked; }
void CGATSOptionsDialog::on__400To700RadioButton_clicked(bool checked) { m_options.use380_730Range = !checked; }
void CGATSOptionsDialog::on__periodRadioButton_clicked(bool checked) {
  m_options.usePeriodSeparator = checked;
  _commaNoteLabel->setVisible(!checked);
}
void CGATSOptionsDialog::on__commaRadioButton_clicked(bool checked) {
  m_options.usePeriodSeparator = !checked;
  _commaNoteLabel->setVisible(checked);
}

void CGATSOptionsDialog::on__generateTargetColorsButton_clicked() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Select Profile"),
                                                    WorkspaceUtilities::colorSyncProfilesPath(0),
                                                    tr("Profiles (*.icc *.icm)"));
  if (!path.isEmpty()) generateTargetColors(path);
}

// Takes a measured value of each patch to Lab and from there through the profile to a device
// colour, which becomes the patch's target. The first patch that fails ends the run with false. A
// chart without patches passes with true.
bool CGATSOptionsDialog::generateTargetColors(const QString& profilePath) {
  const int colorSpace = KvCT::ColorValue::getProfileColorSpace(profilePath);
  OverrideCursor wait(Qt::WaitCursor);
  if (colorSpace == -1) {
    dialogLog()->error(LOG_LOCATION,
                       QStringLiteral("CGATSOptionsDialog::extractImageColors(): colorspace is undefined."));
    return false;
  }
  const std::vector<KvCT::KvColorSpace>& printSpaces = KvCT::ColorValue::printMeasurementColorSpaces();
  const ColorSpaceList spaces(printSpaces.begin(), printSpaces.end());
  // On a copy: a patch that fails leaves the chart's targets as they were.
  QList<KvCT::Patch> patches = m_testChart->getPatches(QStringLiteral("Core"), RunningWorkflow::session());
  for (KvCT::Patch& patch : patches) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::LabColorValue lab;
    KvCT::ColorValue* converted = nullptr;
    const bool found = findMeasuredColorValueOfTypes(&patch, spaces, measured) && measured->convertToDefaultLab(lab);
    const bool ok = found && lab.convertWithProfile(profilePath, converted) && converted;
    // Takes ownership before the result is checked, so a colour that was allocated is freed on the
    // failing path too.
    const std::unique_ptr<KvCT::ColorValue> device(converted);
    if (!ok) {
      dialogLog()->error(LOG_LOCATION,
                         QStringLiteral("Failed to convert LAB values to profile color space. Profiler[ %1 ]")
                             .arg(profilePath));
      return false;
    }
    patch.setTargetColor(device.get());
  }
  // Reached only when every patch was converted. The list has to be stored before
  // updateColorSpaceLabel, which reads the chart's first patch again.
  m_testChart->setCorePatches(patches);
  // The box is only made available; writeInkColorValues changes when the user ticks it.
  _inkColorsCheckBox->setEnabled(true);
  updateColorSpaceLabel();
  m_testChart->colorSpace = colorSpace;
  return true;
}
