/*
 * Shows one chart patch at a time: its target colours, Lab or LCh, XYZ or xyY, densities per
 * measurement condition, and its spectral curves. showPatch copies the patch, derives the
 * availability flags from it, and the sections, panels and curves then follow those flags, so the
 * flags must be refreshed first. Illuminant, observer, density standard, notation and paper
 * subtraction are kept in members or in the boxes themselves, and a changed choice reruns
 * updateMeasuredPanels on the stored patch. Values are recalculated from the spectrum where there
 * is one; otherwise the stored Lab or XYZ is used. The lighting model may be null, which leaves
 * the illuminant box empty and the patch without paper or ink names.
 */
#include "printerprofile/PatchViewerWidget.h"
#include "core/DensityStatusNames.h"

#include "core/ColorValueHelpers.h"
#include "core/DensityColorValue.h"
#include "core/LabColorValue.h"
#include "core/LchColorValue.h"
#include "printerprofile/LightingParametersModel.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchMeasurements.h"
#include "settings/OndranaSettings.h"
#include "core/PlusNColor.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <QVector>

namespace {

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString swatchStyle(const QColor& colour) {
  return QStringLiteral("background-color: rgb( %1, %2, %3 );")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue());
}

// The key of the density status name, 0 when none is.
int densityKeyOf(const QString& name) {
  // One reference serves both begin and end, so the two iterators belong to the same map even if
  // the function returns it by value.
  const QMap<int, QString>& names = DensityStatusNames::densityStatusNames();
  for (auto it = names.constBegin(); it != names.constEnd(); ++it)
    if (it.value() == name) return it.key();
  // An unknown name, such as an empty or outdated setting, thus selects the status with key 0.
  return 0;
}

// The reading's spectrum of the condition, or null.
KvCT::SpectralColorValue* spectrumOf(const KvCT::Patch& patch, eIlluminationMode condition) {
  // The lookups fill these pointers through reference arguments. Each result is tested before the
  // next step uses it, so a missing condition, a reading without a spectrum and a failed cast all
  // end in null. Callers must test for null and do not free the result.
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValue(KvCT::KvCS_Spectral, value) ||
      !value || !value->toSpectral(spectral))
    return nullptr;
  return spectral;
}

// The reading's stored colour value of the code, or null.
KvCT::ColorValue* storedValueOf(const KvCT::Patch& patch, eIlluminationMode condition, KvCT::KvColorSpace code) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValue(code, value)) return nullptr;
  return value;
}

void setRow(QLabel* const row[2], const QString& name, const QString& value) {
  row[0]->setText(name);
  row[1]->setText(value);
}

}  // namespace

PatchViewerWidget::PatchViewerWidget(LightingParametersModel* lightingModel, int plotMode)
    : QWidget(nullptr), _lightingModel(lightingModel) {
  setupUi(this);
  // Must be set before fillDensityStandards below, which selects the row from it.
  _densityStatusIndex = densityKeyOf(OndranaSettings::instance()->selectedDensityType());
  setObjectName(QStringLiteral("_patchViewerWidget"));

  _chromaticityWidget->hideLabels();
  _chromaticityWidget->hideDiagramSelectorAndLuminance();

  _cbCieIlluminants->clear();
  if (_lightingModel) {
    // The model's key travels as item data, because the row number need not equal it; the
    // activated handler reads the key back from there.
    const QMap<int, LightingInfo>& illuminants = _lightingModel->standardIlluminants();
    for (auto it = illuminants.constBegin(); it != illuminants.constEnd(); ++it)
      _cbCieIlluminants->addItem(it.value().name(), it.key());
  }
  _cbCieIlluminants->setCurrentIndex(0);

  _spectralCurvePlot->setupPlot(plotMode, true);
  fillDensityStandards();
}

PatchViewerWidget::~PatchViewerWidget() = default;

// Rows are added in ascending key order and the current row is then set from the density key. This
// only selects the right name while the keys run 0, 1, 2 and so on without gaps.
void PatchViewerWidget::fillDensityStandards() {
  _cbDensityStandards->clear();
  const QMap<int, QString>& names = DensityStatusNames::densityStatusNames();
  for (auto it = names.constBegin(); it != names.constEnd(); ++it) _cbDensityStandards->addItem(it.value());
  _cbDensityStandards->setCurrentIndex(_densityStatusIndex);
}

// Gathers the labels of one display column so that fillCondition can write any condition through
// the same code. Index 0 is the M0 column, which M3 and emissive readings also use, 1 is M1, and
// any other index gives M2. Within the Lab, XYZ and density rows the first label takes the name
// and the second the value, as setRow expects.
PatchViewerWidget::Column PatchViewerWidget::column(int index) const {
  switch (index) {
    case 0:
      return {{label_16, label_29, label_38, label_56},
              _visualLabelM0,
              {{_labelM0L, _labelM0L_val}, {_labelM0a, _labelM0a_val}, {_labelM0b, _labelM0b_val}},
              {{_labelM0X, _labelM0X_val}, {_labelM0Y, _labelM0Y_val}, {_labelM0Z, _labelM0Z_val}},
              {{_labelM0VISUAL, _labelM0VISUAL_val},
               {_labelM0RED, _labelM0RED_val},
               {_labelM0GREEN, _labelM0GREEN_val},
               {_labelM0BLUE, _labelM0BLUE_val}}};
    case 1:
      return {{label_23, label_32, label_41, label_59},
              _visualLabelM1,
              {{_labelM1L, _labelM1L_val}, {_labelM1a, _labelM1a_val}, {_labelM1b, _labelM1b_val}},
              {{_labelM1X, _labelM1X_val}, {_labelM1Y, _labelM1Y_val}, {_labelM1Z, _labelM1Z_val}},
              {{_labelM1VISUAL, _labelM1VISUAL_val},
               {_labelM1RED, _labelM1RED_val},
               {_labelM1GREEN, _labelM1GREEN_val},
               {_labelM1BLUE, _labelM1BLUE_val}}};
    default:
      return {{label_26, label_35, label_44, label_62},
              _visualLabelM2,
              {{_labelM2L, _labelM2L_val}, {_labelM2a, _labelM2a_val}, {_labelM2b, _labelM2b_val}},
              {{_labelM2X, _labelM2X_val}, {_labelM2Y, _labelM2Y_val}, {_labelM2Z, _labelM2Z_val}},
              {{_labelM2VISUAL, _labelM2VISUAL_val},
               {_labelM2RED, _labelM2RED_val},
               {_labelM2GREEN, _labelM2GREEN_val},
               {_labelM2BLUE, _labelM2BLUE_val}}};
  }
}

// ---- Showing a patch

void PatchViewerWidget::showPatch(KvCT::Patch* patch) {
  // A null pointer is ignored, and the widget goes on showing the earlier patch.
  if (patch) showPatch(*patch);
}

void PatchViewerWidget::showPatch(const KvCT::Patch& patch) {
  // The order from here on matters: the flags are read from _patch, the sections and the list of
  // conditions from the flags, and the target labels rely on _showTarget having checked the number
  // of colours.
  _patch = patch;
  updateDataAvailability();
  updateSectionVisibility();
  updateTargetValues();

  bool paperFound = false;
  if (_lightingModel && _lightingModel->testChartInfo())
    paperFound = PatchMeasurements::findWhitePatch(_paperPatch, _lightingModel->testChartInfo()->getPatches(QStringLiteral("Core"), RunningWorkflow::session()));
  // A chart without paper leaves none: an earlier chart's paper is not
  // subtracted from this one's patches.
  if (!paperFound) _paperPatch = KvCT::Patch();
  // Done before the panels are filled, because fillDensities may disable the box again when the
  // paper exists but has no density for the condition.
  _checkBoxMinusPaper->setEnabled(paperFound);

  updateMeasuredPanels();

  // Rows and columns count from 0 and are shown from 1, so row 0, column 4 reads "Row: 1
  // Column: 5"; the page is shown as stored. A negative id means none, while id 0 is a real one
  // and is shown.
  const KvCT::PatchLocation& place = _patch.location();
  const QString id = place.sampleId() < 0 ? tr("N/A") : QString::number(place.sampleId());
  const QString name = place.sampleName().isEmpty() ? tr("N/A") : place.sampleName();
  _sampleLabel->setText(tr("ID: %1    Name: %2").arg(id, name));
  _locationLabel->setText(tr("Row: %1    Column: %2    Page:%3")
                              .arg(place.row() + 1)
                              .arg(place.column() + 1)
                              .arg(place.page()));

  updateCurves();
}

// Kind 1 draws the emissive reading alone; every other kind draws the reflectance conditions.
void PatchViewerWidget::updateCurves() {
  if (_measurementKind == 1)
    updateEmittanceCurve();
  else
    updateReflectanceCurves();
}

void PatchViewerWidget::clearMeasurements() {
  _patch.clearMeasurements();
  _spectralCurvePlot->clearCurves();
  updateCurves();
}

// The kind serves both as the plot's mode and as the choice made in updateCurves. No curve is
// drawn here; the next showPatch or clearMeasurements draws according to the new kind.
void PatchViewerWidget::setMeasurementKind(int kind) {
  _measurementKind = kind;
  _spectralCurvePlot->setupPlot(kind, true);
  _reflectanceButton->setText(kind == 1 ? tr("Emittance") : tr("Reflectance"));
}

void PatchViewerWidget::setEmissive(bool emissive) { setMeasurementKind(emissive ? 1 : 0); }

// Changes the plot only: the choice of curves and the button text still follow _measurementKind.
void PatchViewerWidget::setPlotMode(int mode) { _spectralCurvePlot->setupPlot(mode, true); }

// ---- Sections

void PatchViewerWidget::updateSectionVisibility() {
  struct Section {
    int32_t flag;
    QPushButton* button;
    std::vector<QWidget*> controls;
  };
  // The positions count: _appliedSections is stored in this same order at the end of the method,
  // and the loop knows the emissive entry by its index 6. A section added or moved here needs the
  // same change in both places. The Lab and emissive entries share their controls, since emissive
  // readings are shown in the Lab section too.
  const Section sections[] = {
      {_showTarget, _targetButton, {_targetWidget, _lineTarget}},
      {_hasMeasurement, _sampleVisualizationButton, {_sampleVisualizationWidget, _lineSampleVisualization}},
      {_hasSpectral, _reflectanceButton, {_spectralWidget, _lineReflectance}},
      {_hasLab, _cieLabButton, {_cieLabWidget, _cbLabLch, _lineLab}},
      {_hasXYZ, _cieXYZButton, {_cieXYZWidget, _cbXYZxyY, _lineXYZ}},
      {_hasDensity, _densityButton, {_densityWidget, _lineDensity}},
      {_hasEmissive, _cieLabButton, {_cieLabWidget, _cbLabLch, _lineLab}},
  };
  const bool transmissive = RunningWorkflow::kind() == WorkflowKind::PrinterTransmissiveProfile;
  for (size_t i = 0; i < std::size(sections); ++i) {
    const Section& section = sections[i];
    if (i == 6 && !transmissive) continue;
    // A section whose flag has not changed is left alone, so one the user folded stays folded
    // while stepping through similar patches. If Lab is folded and the next patch also has Lab,
    // the flag is 1 both times and the section is not opened again.
    if (section.flag == _appliedSections[i]) continue;
    const bool on = section.flag == 1;
    section.button->setVisible(on);
    section.button->setChecked(on);
    for (QWidget* control : section.controls) control->setVisible(on);
  }

  // The order sets a priority: the first entry is the condition used for the point in the
  // chromaticity diagram. A patch with M0 and M2 readings therefore uses M0.
  _illuminationModes.clear();
  if (_hasM0 == 1) _illuminationModes.append(eIlluminationM0);
  if (_hasM1 == 1) _illuminationModes.append(eIlluminationM1);
  if (_hasM2 == 1) _illuminationModes.append(eIlluminationM2);
  if (_hasM3 == 1) _illuminationModes.append(eIlluminationM3);
  if (_hasEmissive == 1) _illuminationModes.append(eIlluminationEmissive);

  _cbCieIlluminants->setEnabled(_hasSpectral == 1);
  _cbCieObservers->setEnabled(_hasSpectral == 1);

  QWidget* const columns[3][4] = {
      {_widgetVisualSampleM0, _widgetLabM0, _widgetXxzM0, _widgetDensityM0},
      {_widgetVisualSampleM1, _widgetLabM1, _widgetXxzM1, _widgetDensityM1},
      {_widgetVisualSampleM2, _widgetLabM2, _widgetXxzM2, _widgetDensityM2},
  };
  const int32_t has[3] = {_hasM0, _hasM1, _hasM2};
  // This pass must come before the two below. For a patch with only M3 it hides the first column,
  // as _hasM0 is 0, and the M3 step then shows it again.
  for (int c = 0; c < 3; ++c)
    for (QWidget* widget : columns[c]) widget->setVisible(has[c] == 1);
  // M3 readings stand in the first column; emissive ones too, without
  // densities.
  if (_hasM3 == 1)
    for (QWidget* widget : columns[0]) widget->show();
  if (_hasEmissive == 1)
    for (int s = 0; s < 3; ++s) columns[0][s]->show();

  _appliedSections = {_showTarget, _hasMeasurement, _hasSpectral, _hasLab, _hasXYZ, _hasDensity, _hasEmissive};
}

// The plot gets its size by hand from the spectral section, so whatever changes that section's
// size has to call this.
void PatchViewerWidget::sizePlot() {
  _spectralCurvePlot->resize(_spectralWidget->width() - 40, _spectralWidget->height());
}

void PatchViewerWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _chromaticityWidget->redraw();
  sizePlot();
}

// Sizes may still be provisional before the widget is first shown, so the diagram and the plot are
// brought up to date here as well as on resizing.
void PatchViewerWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _chromaticityWidget->redraw();
  sizePlot();
}

void PatchViewerWidget::on__targetButton_clicked(bool checked) {
  _targetWidget->setVisible(checked);
  _lineTarget->setVisible(checked);
}

void PatchViewerWidget::on__sampleVisualizationButton_clicked(bool checked) {
  _sampleVisualizationWidget->setVisible(checked);
  sizePlot();
}

void PatchViewerWidget::on__reflectanceButton_clicked(bool checked) {
  _spectralWidget->setVisible(checked);
  sizePlot();
}

void PatchViewerWidget::on__cieLabButton_clicked(bool checked) {
  _cieLabWidget->setVisible(checked);
  sizePlot();
}

void PatchViewerWidget::on__cieXYZButton_clicked(bool checked) {
  _chromaticityWidget->redraw();
  _cieXYZWidget->setVisible(checked);
  sizePlot();
}

void PatchViewerWidget::on__densityButton_clicked(bool checked) {
  _densityWidget->setVisible(checked);
  sizePlot();
}

// ---- Choices

void PatchViewerWidget::on__cbDensityStandards_activated(const QString& densitySelected) {
  // The key has to be current before the panels are refreshed, since fillDensities reads it. The
  // setting keeps the name instead, and the constructor turns it back into a key.
  _densityStatusIndex = densityKeyOf(densitySelected);
  OndranaSettings::instance()->setSelectedDensityType(densitySelected);
  updateMeasuredPanels();
}

void PatchViewerWidget::on__cbCieIlluminants_activated(int index) {
  _illuminantType = _cbCieIlluminants->itemData(index, Qt::UserRole).toInt();
  updateMeasuredPanels();
}

void PatchViewerWidget::on__cbCieObservers_activated(int index) {
  // Only row 1 gives observer type 1; every other index, including -1 for no selection, gives 0.
  _observerType = index == 1 ? 1 : 0;
  updateMeasuredPanels();
}

// The index is not needed, because fillCondition asks the box itself which notation to write.
void PatchViewerWidget::on__cbLabLch_activated(int) { updateMeasuredPanels(); }

void PatchViewerWidget::on__cbXYZxyY_activated(int) { updateMeasuredPanels(); }

void PatchViewerWidget::on__checkBoxMinusPaper_stateChanged(int) {
  updateMeasuredPanels();
  // The refresh may have unchecked the box (no paper reading): the setting
  // keeps what the box shows, not the state that started the refresh.
  OndranaSettings::instance()->setMinusPaper(_checkBoxMinusPaper->isChecked());
}

// ---- Availability and target

void PatchViewerWidget::updateDataAvailability() {
  _showTarget = 0;
  KvCT::ColorValue* target = nullptr;
  if (RunningWorkflow::kind() != WorkflowKind::MeasureChart && _patch.targetColor(target) && target) {
    // The limits protect updateTargetValues, which has eight label pairs and picks its title with
    // n - 3: three colours give title 0 and eight give title 5.
    const size_t n = target->coordinates().size();
    if (n >= 3 && n <= 8) _showTarget = 1;
  }
  KvCT::MeasuredColorValue* found = nullptr;
  _hasSpectral = findMeasuredColorValueOfTypes(&_patch, colorSpaceList(KvCT::KvCS_Spectral), found) ? 1 : 0;
  // Densities are calculated from the spectrum only, so stored Lab or XYZ values do not make the
  // section available. Lab and XYZ below can come from either source.
  _hasDensity = _hasSpectral;
  _hasLab = (findMeasuredColorValueOfTypes(&_patch, colorSpaceList(KvCT::KvCS_Lab), found) || _hasSpectral) ? 1 : 0;
  _hasXYZ = (findMeasuredColorValueOfTypes(&_patch, colorSpaceList(KvCT::KvCS_XYZ), found) || _hasSpectral) ? 1 : 0;
  KvCT::MeasuredColorValue* measured = nullptr;
  _hasM0 = _patch.measuredColor(eIlluminationM0, measured) ? 1 : 0;
  _hasM1 = _patch.measuredColor(eIlluminationM1, measured) ? 1 : 0;
  _hasM2 = _patch.measuredColor(eIlluminationM2, measured) ? 1 : 0;
  _hasM3 = _patch.measuredColor(eIlluminationM3, measured) ? 1 : 0;
  _hasEmissive = _patch.measuredColor(eIlluminationEmissive, measured) ? 1 : 0;
  _hasMeasurement = (_hasM0 || _hasM1 || _hasM2 || _hasM3 || _hasEmissive) ? 1 : 0;
}

void PatchViewerWidget::updateTargetValues() {
  KvCT::ColorValue* target = nullptr;
  if (_showTarget == 0 || !_patch.targetColor(target) || !target) return;
  _targetColorLabel->setStyleSheet(QStringLiteral("background-color:rgb(%1, %2, %3);")
                                       .arg(target->displayRGB(-1).red())
                                       .arg(target->displayRGB(-1).green())
                                       .arg(target->displayRGB(-1).blue()));
  const std::vector<double> values = target->coordinates();
  const int n = int(values.size());
  QLabel* const names[8] = {_label1Color, _label2Color, _label3Color, _label4Color,
                            _label5Color, _label6Color, _label7Color, _label8Color};
  QLabel* const valueLabels[8] = {_label1Color_val, _label2Color_val, _label3Color_val, _label4Color_val,
                                  _label5Color_val, _label6Color_val, _label7Color_val, _label8Color_val};
  const QString titles[6] = {tr("RGB"), tr("CMYK"), tr("5 Color"), tr("6 Color"), tr("7 Color"), tr("8 Color")};
  // Safe indexing rests on the 3 to 8 check behind _showTarget: a CMYK target has n = 4 and takes
  // title 1.
  _targetButton->setText(titles[n - 3]);
  const QStringList fixedNames = n == 3 ? QStringList{QStringLiteral("R:"), QStringLiteral("G:"), QStringLiteral("B:")}
                                        : QStringList{QStringLiteral("C:"), QStringLiteral("M:"), QStringLiteral("Y:"),
                                                      QStringLiteral("K:")};
  const QString numbered[4] = {tr("5:"), tr("6:"), tr("7:"), tr("8:")};
  TestChartInfo* chart = _lightingModel ? _lightingModel->testChartInfo() : nullptr;
  // All eight label pairs are written each time, so a CMYK patch shown after a seven-colour one
  // leaves no text in the fifth to seventh places.
  for (int i = 0; i < 8; ++i) {
    valueLabels[i]->setText(i < n ? fixed(values[size_t(i)], 2) : QString());
    if (i >= n) {
      names[i]->setText(QString());
    } else if (i < fixedNames.size()) {
      names[i]->setText(fixedNames[i]);
    } else {
      // Inks beyond CMYK are numbered from 1 in the chart: the fifth colour has i = 4 and asks for
      // ink 1. If there is no chart or the ink has no name, numbered[0] gives "5:". Three-colour
      // targets never get here, as their names cover every i below n.
      const QString ink = chart ? chart->getPlusNColor(i - 3).getName() : QString();
      names[i]->setText(ink.isEmpty() ? numbered[i - 4] : QStringLiteral("%1:").arg(ink));
    }
  }
}

// ---- Measured colours

void PatchViewerWidget::updateMeasuredPanels() {
  const Column first = column(0);
  // The first column is shared, so headers left from an earlier M3 or emissive patch are set back
  // before this patch's own are written.
  for (QLabel* header : first.header) header->setText(QStringLiteral("M0"));
  // fillCondition only ever sets this to true, so a single condition with a convertible spectrum
  // is enough to keep the illuminant and observer boxes enabled.
  bool fromSpectrum = false;
  if (_hasEmissive == 1) {
    // Only three of the four headers change, as the density part is not shown for emissive
    // readings.
    for (int i = 0; i < 3; ++i) first.header[i]->setText(tr("Emissive"));
    fillCondition(eIlluminationEmissive, first, eIlluminationM0, fromSpectrum);
  }
  if (_hasM0 == 1) fillCondition(eIlluminationM0, first, eIlluminationM0, fromSpectrum);
  if (_hasM1 == 1) fillCondition(eIlluminationM1, column(1), eIlluminationM1, fromSpectrum);
  if (_hasM2 == 1) fillCondition(eIlluminationM2, column(2), eIlluminationM2, fromSpectrum);
  if (_hasM3 == 1) updateM3Panels(fromSpectrum);

  if (fromSpectrum) {
    _cbCieIlluminants->setEnabled(true);
    _cbCieObservers->setEnabled(true);
  } else {
    // Without a spectrum the values are the stored ones: the boxes show
    // what later conversions use.
    _cbCieIlluminants->setCurrentIndex(0);
    _cbCieIlluminants->setEnabled(false);
    _cbCieObservers->setCurrentIndex(0);
    _cbCieObservers->setEnabled(false);
    // Setting the row from code does not send activated, so the member has to be brought in line
    // by hand. With an empty box it keeps its value.
    if (_cbCieIlluminants->count() > 0) _illuminantType = _cbCieIlluminants->itemData(0, Qt::UserRole).toInt();
    _observerType = 0;
  }
  // Comes last because the conversion uses the illuminant and observer, which may just have been
  // reset.
  if (!_illuminationModes.isEmpty()) updateAchievedWhitePoint(_illuminationModes.first());
}

void PatchViewerWidget::updateM3Panels(bool& fromSpectrum) {
  const Column first = column(0);
  for (QLabel* header : first.header) header->setText(QStringLiteral("M3"));
  fillCondition(eIlluminationM3, first, eIlluminationM0, fromSpectrum);
}

// Fills one column from the best source the reading has: the spectrum first, then stored Lab, then
// stored XYZ. Only the spectrum can follow the chosen illuminant and observer. With stored Lab the
// XYZ rows are converted from it, even if the reading also holds XYZ. The paper argument is the
// condition under which the paper's density is looked up; it is separate because conditions
// sharing the first column pass M0.
void PatchViewerWidget::fillCondition(eIlluminationMode condition, const Column& column, eIlluminationMode paper,
                                      bool& fromSpectrum) {
  KvCT::LabColorValue lab;
  KvCT::XYZColorValue xyz;
  bool hasXYZ = false;
  // Writes the three rows in the notation of the box and colours the swatch. The swatch is taken
  // from Lab in both notations, so switching to LCh does not change it.
  auto writeLab = [&](KvCT::LabColorValue& value) {
    if (_cbLabLch->currentIndex() == 0) {
      setRow(column.lab[0], QStringLiteral("L:"), fixed(value.L(), 2));
      setRow(column.lab[1], QStringLiteral("a:"), fixed(value.a(), 2));
      setRow(column.lab[2], QStringLiteral("b:"), fixed(value.b(), 2));
    }
    column.swatch->setStyleSheet(swatchStyle(value.displayRGB(-1)));
    KvCT::LchColorValue lch;
    if (value.convertTo(lch) && _cbLabLch->currentIndex() == 1) {
      setRow(column.lab[0], QStringLiteral("L:"), fixed(lch.L(), 2));
      setRow(column.lab[1], QStringLiteral("c:"), fixed(lch.c(), 2));
      setRow(column.lab[2], QStringLiteral("h:"), fixed(lch.h(), 2));
    }
  };

  if (KvCT::SpectralColorValue* spectrum = spectrumOf(_patch, condition)) {
    if (spectrum->convertTo(lab, _illuminantType, _observerType)) {
      hasXYZ = spectrum->convertTo(xyz, _illuminantType, _observerType);
      fromSpectrum = true;
      writeLab(lab);
    }
    // Stands outside the test above because densities do not depend on the illuminant or observer
    // conversion.
    fillDensities(*spectrum, column, paper);
  } else if (KvCT::ColorValue* stored = storedValueOf(_patch, condition, KvCT::KvCS_Lab)) {
    KvCT::LabColorValue* storedLab = nullptr;
    if (stored->toLab(storedLab) && storedLab) {
      lab = *storedLab;
      writeLab(lab);
      hasXYZ = lab.convertTo(xyz);
    }
  } else if (KvCT::ColorValue* stored = storedValueOf(_patch, condition, KvCT::KvCS_XYZ)) {
    KvCT::XYZColorValue* storedXYZ = nullptr;
    if (stored->toXYZ(storedXYZ) && storedXYZ) {
      xyz = *storedXYZ;
      hasXYZ = true;
    }
  } else {
    return;
  }

  if (!hasXYZ) return;
  if (_cbXYZxyY->currentIndex() == 0) {
    setRow(column.xyz[0], QStringLiteral("X:"), fixed(xyz.X(), 3));
    setRow(column.xyz[1], QStringLiteral("Y:"), fixed(xyz.Y(), 3));
    setRow(column.xyz[2], QStringLiteral("Z:"), fixed(xyz.Z(), 3));
  }
  KvCT::YxyColorValue yxy;
  if (xyz.convertTo(yxy) && _cbXYZxyY->currentIndex() == 1) {
    setRow(column.xyz[0], QStringLiteral("x:"), fixed(yxy.x(), 3));
    setRow(column.xyz[1], QStringLiteral("y:"), fixed(yxy.y(), 3));
    setRow(column.xyz[2], QStringLiteral("Y:"), fixed(yxy.Y(), 3));
  }
}

// Calculates the visual density and the chosen standard from the spectrum and, if the box is
// checked, subtracts the paper's density channel by channel. A density of 1.45 on paper of 0.08 is
// shown as 1.37. Both paper lookups must succeed; otherwise nothing is subtracted and the box is
// switched off.
void PatchViewerWidget::fillDensities(const KvCT::SpectralColorValue& spectrum, const Column& column,
                                      eIlluminationMode paper) {
  const int standard = DensityStatusNames::densityStatusForIndex(_densityStatusIndex);
  KvCT::DensityColorValue paperVisual(KvCT::KvCS_DensityFirst);
  KvCT::DensityColorValue paperStandard{KvCT::KvColorSpace(standard)};
  if (_checkBoxMinusPaper->isChecked()) {
    const bool read = PatchMeasurements::densityOfPatch(_paperPatch, paper, paperVisual) &&
                      PatchMeasurements::densityOfPatch(_paperPatch, paper, paperStandard);
    if (read) {
      _checkBoxMinusPaper->setEnabled(true);
    } else {
      // Unchecking refreshes the panels at once with plain densities.
      _checkBoxMinusPaper->setChecked(false);
      _checkBoxMinusPaper->setEnabled(false);
      // The first lookup may have filled its value before the second failed. Fresh objects, the
      // same as for an unchecked box, keep half a paper reading out of the differences below.
      paperVisual = KvCT::DensityColorValue(KvCT::KvCS_DensityFirst);
      paperStandard = KvCT::DensityColorValue(KvCT::KvColorSpace(standard));
    }
  }
  KvCT::DensityColorValue visual(KvCT::KvCS_DensityFirst);
  KvCT::DensityColorValue density{KvCT::KvColorSpace(standard)};
  if (!spectrum.convertTo(visual) || !spectrum.convertTo(density)) return;
  // Keys above 4 stand for standards with a single value, which is read from the blue channel: key
  // 5 is labelled Type 1 and a higher one Type 2. The other three rows are blanked, as they may
  // still hold C, M and Y of the standard chosen before.
  if (_densityStatusIndex > 4) {
    setRow(column.density[0], _densityStatusIndex == 5 ? tr("Type 1:") : tr("Type 2:"),
           fixed(density.blue() - paperStandard.blue(), 2));
    for (int r = 1; r < 4; ++r) setRow(column.density[r], QString(), QString());
    return;
  }
  setRow(column.density[0], tr("Visual:"), fixed(visual.blue() - paperVisual.blue(), 2));
  // Each ink is judged by the light it absorbs: cyan by the red channel, magenta by green and
  // yellow by blue.
  setRow(column.density[1], QStringLiteral("C:"), fixed(density.red() - paperStandard.red(), 2));
  setRow(column.density[2], QStringLiteral("M:"), fixed(density.green() - paperStandard.green(), 2));
  setRow(column.density[3], QStringLiteral("Y:"), fixed(density.blue() - paperStandard.blue(), 2));
}

// Moves the point in the chromaticity diagram to the colour of the shown patch, from its spectrum
// or else its stored Lab. Whenever a value is missing or a conversion fails it returns early, and
// the point stays where it was.
void PatchViewerWidget::updateAchievedWhitePoint(eIlluminationMode condition) {
  if (condition == eIlluminationAmbient || condition == eIlluminationCustom || condition == eIlluminationNone) return;
  KvCT::XYZColorValue xyz;
  if (KvCT::SpectralColorValue* spectrum = spectrumOf(_patch, condition)) {
    KvCT::LabColorValue lab;
    if (!spectrum->convertTo(lab, _illuminantType, _observerType) ||
        !spectrum->convertTo(xyz, _illuminantType, _observerType))
      return;
  } else if (KvCT::ColorValue* stored = storedValueOf(_patch, condition, KvCT::KvCS_Lab)) {
    KvCT::LabColorValue* lab = nullptr;
    if (!stored->toLab(lab) || !lab || !lab->convertTo(xyz)) return;
  } else {
    return;
  }
  KvCT::YxyColorValue yxy;
  if (!xyz.convertTo(yxy)) return;
  _chromaticityWidget->setAchievedWhitePointUV(yxy.x(), yxy.y(), Qt::black);
}

// ---- Curves

void PatchViewerWidget::resetPlot() {
  // The axis starts again at 1.0, and stays there if no spectrum is drawn afterwards.
  _spectralCurvePlot->setValueAxisMaximum(1.0);
  _spectralCurvePlot->clearCurves();
}

// Adds the curve of one condition and does nothing when the patch has no spectrum for it, so
// callers may ask for conditions without checking. The maximum belongs to the caller and only
// grows: if one patch peaks at 1.12 and the next at 0.90, the axis stays at 1.12 and the two can
// be compared by eye.
void PatchViewerWidget::drawSpectrum(eIlluminationMode condition, const QString& name, double& maximum) {
  KvCT::SpectralColorValue* spectrum = spectrumOf(_patch, condition);
  if (!spectrum) return;
  const std::vector<double>& values = spectrum->coordinates();
  // The loop below reads exactly kSpectrumSize values, so a spectrum of another length is not
  // drawn.
  if (values.size() != size_t(SpectralCurvePlot::kSpectrumSize)) return;
  QVector<double> copy(SpectralCurvePlot::kSpectrumSize);
  for (int i = 0; i < copy.size(); ++i) {
    const double v = values[size_t(i)];
    if (v > maximum)
      maximum = v;
    // Negative readings are drawn on the zero line, -0.02 as 0; the patch's own spectrum stays
    // unchanged.
    copy[i] = v < 0 ? 0.0 : v;
  }
  _spectralCurvePlot->setValueAxisMaximum(maximum);
  _spectralCurvePlot->addSpectrum(copy, name);
}

void PatchViewerWidget::updateEmittanceCurve() {
  resetPlot();
  // Emittance has a maximum of its own, so its peaks do not stretch the reflectance axis.
  drawSpectrum(eIlluminationEmissive, QStringLiteral("M%1").arg(0), _emittanceMaximum);
  if (!_illuminationModes.isEmpty()) updateAchievedWhitePoint(_illuminationModes.first());
}

void PatchViewerWidget::updateReflectanceCurves() {
  resetPlot();
  // An M3 reading is drawn alone, in line with the panels, where it takes over the first column.
  const QList<eIlluminationMode> drawn = _hasM3 == 1 ? QList<eIlluminationMode>{eIlluminationM3}
                                                     : QList<eIlluminationMode>{eIlluminationM0, eIlluminationM1,
                                                                                eIlluminationM2};
  // For the M0 to M2 list, k is also the number in the curve's name. A missing condition is
  // skipped without renumbering, so a patch with M0 and M2 gets curves named M0 and M2.
  for (int k = 0; k < drawn.size(); ++k) drawSpectrum(drawn[k], QStringLiteral("M%1").arg(k), _reflectanceMaximum);
  if (!_illuminationModes.isEmpty()) updateAchievedWhitePoint(_illuminationModes.first());
}
