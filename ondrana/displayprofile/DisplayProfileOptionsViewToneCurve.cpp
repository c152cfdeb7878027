// The smaller groups of the display options page: the tone curve, the flare
// and ambient-light switches, the presets and the warm-up message.

#include "displayprofile/DisplayProfileOptionsView.h"

#include "core/Product.h"
#include "displayprofile/DisplayOptionNames.h"
#include "displayprofile/DisplayOptionsPageRules.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "core/Logger.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSettings>

// The curve type goes to the model first. If the rules say this type follows the colour space, the
// model is then asked for that space's curve, and the slider and the stored gamma both take its
// value.
void DisplayProfileOptionsView::on_gammaComboBox_activated(const QString& gammaTypeSelected) {
  model->setGammaType(gammaTypeSelected);
  if (DisplayOptionsPageRules::toneCurveTakesColorSpaceGamma(gammaTypeSelected)) {
    QString name;
    double gamma = 0;
    model->colorSpaceToneCurve(name, gamma);
    // The name starts empty, so an answer that leaves it empty keeps the slider and the stored
    // gamma as they were.
    if (!name.isEmpty()) {
      ui->gammaTss->setData(float(gamma));
      model->setGammaValue(gamma);
    }
  }
  ui->gammaTss->setEnabled(DisplayOptionsPageRules::toneCurveGammaEditable(gammaTypeSelected));
}

// Moving the slider can also change the curve type: the rules compare the new value with the
// current kind and pick item 0, item 1 or no switch.
void DisplayProfileOptionsView::on_gammaTss_dataChanged(float gammaValue) {
  const QMap<int, QString> names = DisplayOptionNames::gammaKindNames();
  switch (DisplayOptionsPageRules::gammaSliderStep(gammaValue, model->gammaKind())) {
    case DisplayOptionsPageRules::GammaSliderStep::SwitchToStandard:
      ui->gammaComboBox->setCurrentIndex(0);
      // QComboBox does not emit activated for setCurrentIndex, so the handler is called by hand.
      on_gammaComboBox_activated(names.value(0));
      break;
    case DisplayOptionsPageRules::GammaSliderStep::SwitchToCustom:
      ui->gammaComboBox->setCurrentIndex(1);
      on_gammaComboBox_activated(names.value(1));
      break;
    case DisplayOptionsPageRules::GammaSliderStep::ValueOnly: break;
  }
  // Stored last, because the handler above may have put the colour space's gamma in the model; the
  // value the user set must win.
  model->setGammaValue(gammaValue);
}

void DisplayProfileOptionsView::on_chkFlare_clicked(bool checked) {
  model->setFlareEnabled(checked);
  logDisplayInfo(QStringLiteral("DisplayProfileOptionsView::on_chkFlare_clicked ====="));
  invalidateMeasurements();
}

void DisplayProfileOptionsView::on_chkLumisense_clicked(bool checked) {
  model->setAmbientLightControl(checked);
  logDisplayInfo(QStringLiteral("DisplayProfileOptionsView::on_chkLumisense_clicked ====="));
  invalidateMeasurements();
}

// Refilling also applies the remembered preset, through the direct call at the end.
void DisplayProfileOptionsView::refillPresets() {
  QComboBox* box = ui->presetCombobox;
  box->clear();
  const QDir folder(WorkspaceUtilities::displayProfileOptionsPath());
  for (const QString& file : folder.entryList({QStringLiteral("*.dpxf")}, QDir::Files, QDir::Name))
    box->addItem(DisplayOptionsPageRules::presetName(file));
  const QString last = WorkflowSettings::instance()->lastPresetSelected();
  // A remembered name without a file gives -1, which leaves the box with no selection.
  box->setCurrentIndex(box->findText(last, Qt::MatchExactly | Qt::MatchCaseSensitive));
  on_presetCombobox_activated(last);
}

void DisplayProfileOptionsView::on_presetCombobox_activated(const QString& presetSelected) {
  WorkflowSettings::instance()->setLastPresetSelected(presetSelected);
  // The extension is added back here, so "Office" loads Office.dpxf by the same path as a dropped
  // file.
  onDisplayProfileOptionsDropped(QDir(WorkspaceUtilities::displayProfileOptionsPath())
                                     .filePath(presetSelected + QStringLiteral(".dpxf")));
}

void DisplayProfileOptionsView::on_chkWarmupMessage_clicked(bool checked) {
  // A tick means hide, hence the negation.
  ui->warmupMessageWidget->setVisible(!checked);
  QSettings(Product::organizationName(), Product::applicationName())
      .setValue(QStringLiteral("HideWarmupMessage"), checked);
}
