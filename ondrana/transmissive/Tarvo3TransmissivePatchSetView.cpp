/*
 * Fits the general patch-set page to the film workflow on the scanning table: it adds an import
 * and an export button, hides the controls this workflow does not use and guards three settings. A
 * new patch count, dark/light ratio or ink limit passes through filmPatchesCleared first, and only
 * after a yes does the base class handle the value. In the other direction onUpdateView copies the
 * record into the controls with their signals blocked, so that a refresh is not taken for an edit.
 */
#include "transmissive/Tarvo3TransmissivePatchSetView.h"

#include "widgets/KvShrinkWidget.h"
#include "patchsets/PatchSetForm.h"
#include "patchsets/PatchSetModel.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "widgets/WidgetHooks.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tablepatchsetview {

// The step the patch-set file dialogs belong to.
constexpr Step kPatchSetFileStep = Step::PatchSet;
// The darkest the ratio slider shows is the ratio minus this.
constexpr int kRatioSliderOffset = 50;

// The film's patches go with a setting of the patch set: asked before they
// are cleared, and kept, the control shows the setting as it was.
template <class Control>
bool filmPatchesCleared(PatchSetModel& model, Control* control, float asItWas) {
  if (!WidgetHooks::readingsMayGoForASetting()) {
    // Without the blocker, writing the old value back could emit dataChanged, which would enter
    // the same slot again and ask a second time.
    const QSignalBlocker shown(control);
    control->setData(asItWas);
    return false;
  }
  model.testChartInfo()->clearPatches();
  return true;
}

QPushButton* addLeftButton(QWidget* area, QBoxLayout* layout, const QString& text, const char* name) {
  auto* button = new QPushButton(text, area);
  button->setObjectName(QString::fromLatin1(name));
  layout->addWidget(button, 0, Qt::AlignLeft);
  return button;
}

}  // namespace tablepatchsetview

using namespace tablepatchsetview;

Tarvo3TransmissivePatchSetView::Tarvo3TransmissivePatchSetView(PatchSetModel* model) : PatchSetView(model, nullptr) {
  const Ui::patchSetForm& ui = form();
  if (ui._importButtonWidget) {
    // The form gives the area its own column.
    auto* column = qobject_cast<QBoxLayout*>(ui._importButtonWidget->layout());
    // An area that comes without a box layout gets one here, since the button and the line below
    // need it.
    if (!column) column = new QVBoxLayout(ui._importButtonWidget);
    importButton_ = addLeftButton(ui._importButtonWidget, column, tr("Import Patch Set Data"), "importButton");
    auto* line = new QFrame(ui._importButtonWidget);
    // showEvent looks for a frame of this name and hides the one it finds, so the name has to stay
    // the same in both places.
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
  }
  if (ui._exportButtonWidget) {
    auto* row = qobject_cast<QBoxLayout*>(ui._exportButtonWidget->layout());
    if (!row) row = new QHBoxLayout(ui._exportButtonWidget);
    exportButton_ = addLeftButton(ui._exportButtonWidget, row, tr("Export Patch Set Data"), "exportButton");
    // The stretch follows the button and takes the spare width, which keeps the button at the
    // left.
    row->addStretch(1);
  }
  // Named after the slots: connected by name here, as the form's own are.
  if (importButton_) connect(importButton_, &QPushButton::clicked, this, &Tarvo3TransmissivePatchSetView::on_importButton_clicked);
  if (exportButton_) connect(exportButton_, &QPushButton::clicked, this, &Tarvo3TransmissivePatchSetView::on_exportButton_clicked);
}

Tarvo3TransmissivePatchSetView::~Tarvo3TransmissivePatchSetView() = default;

void Tarvo3TransmissivePatchSetView::on_importButton_clicked() { onImportButtonPressed(kPatchSetFileStep); }

void Tarvo3TransmissivePatchSetView::on_exportButton_clicked() { onSaveButtonPressed(kPatchSetFileStep); }

QString Tarvo3TransmissivePatchSetView::patchSetFolder() const {
  return WorkspaceUtilities::tableTransmissivePatchSetsPath(RunningWorkflow::testChartColorSpace());
}

void Tarvo3TransmissivePatchSetView::showEvent(QShowEvent* event) {
  // The base runs first, so that the showing and hiding below has the last word over what it sets
  // up.
  PatchSetView::showEvent(event);
  const Ui::patchSetForm& ui = form();
  // The cast gives both entries the same pointer type, without which the loop could not deduce the
  // type of the braced list.
  for (QWidget* shown : {ui._colorSpaceIndicatorWidget, static_cast<QWidget*>(ui._numberOfPatchesWidget)})
    if (shown) shown->show();
  if (ui._numberOfPatchesButton) ui._numberOfPatchesButton->setChecked(true);
  const QList<QWidget*> hidden = {ui._selectorWidget,        ui._patchesFromImageBtn,    ui._lblNumberOfPatches,
                                  ui._additionalPatchesButton, ui._additionalPatchesWidget, ui.lineOptimization,
                                  ui.label_7,                ui._patchSetLabel,          findChild<QFrame*>(QStringLiteral("line")),
                                  ui._lblSpotColorTotal,     ui._lblImageColorTotal,     ui._linearizationButton,
                                  ui._linearizationWidget,   ui.lineLinearization};
  for (QWidget* widget : hidden)
    if (widget) widget->hide();
  if (ui._inkSetupLabel) {
    // This runs at each showing; upper-casing a text that is already upper case changes nothing,
    // so repeating it does no harm.
    ui._inkSetupLabel->setText(ui._inkSetupLabel->text().toUpper());
    ui._inkSetupLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
  }
  for (QPushButton* button : {ui._numberOfPatchesButton, ui._inkLimitingButton})
    if (button) button->setText(button->text().toUpper());
  if (ui._colorChartWidget) ui._colorChartWidget->setFocus();
}

// Goes straight to QWidget, so any hide handling in PatchSetView is passed over.
void Tarvo3TransmissivePatchSetView::hideEvent(QHideEvent* event) { QWidget::hideEvent(event); }

void Tarvo3TransmissivePatchSetView::setupForColorSpace(int colorSpace) {
  PatchSetView::setupForColorSpace(colorSpace);
  const Ui::patchSetForm& ui = form();
  // Zero and negative values stand for no usable colour space here: the ratio and ink-limit
  // controls are then hidden and the ink button is unchecked.
  const bool shown = colorSpace > 0;
  const QList<QWidget*> inkAndRatio = {ui._darkLightRatioLabel, ui._darkLightRatioTss, ui._inkLimitingButton,
                                       ui._inkLimitingWidget, ui.lineInkLimiting};
  for (QWidget* widget : inkAndRatio)
    if (widget) widget->setVisible(shown);
  if (ui._inkLimitingButton) ui._inkLimitingButton->setChecked(shown);
}

void Tarvo3TransmissivePatchSetView::onUpdateView() {
  PatchSetView::onUpdateView();
  PatchSetModel* model = patchSetModel();
  if (!model) return;
  TestChartInfo* chart = model->testChartInfo();
  const Ui::patchSetForm& ui = form();
  {
    // Showing the record's values is no change of them.
    const QSignalBlocker count(ui._numberPatchesTss);
    const QSignalBlocker ratio(ui._darkLightRatioTss);
    const QSignalBlocker ink(ui._inkLimitingTss);
    // Unblocked, these three setData calls could reach the dataChanged slots below, which ask
    // about the readings and clear the patches.
    ui._numberPatchesTss->setData(float(chart->getCorePatches().size()));
    // The slider shows the ratio less the offset: the default ratio of 15 appears as 15 - 50 =
    // -35.
    ui._darkLightRatioTss->setData(float(chart->getDarkLightRatio() - kRatioSliderOffset));
    ui._inkLimitingTss->setData(float(chart->getInkLimit()));
    ui._scrambleCheckBox->setChecked(chart->getScramblePatches());
  }
  emit sgUpdatePageNumInfo(QString::number(model->getNumberOfPages()));
  emit sgUpdateGreenCheckMarks();
}

// The question comes before the base handler, so a refusal leaves the record alone and puts the
// old patch count back into the control. Without a model there is nothing to clear and the value
// goes straight to the base.
void Tarvo3TransmissivePatchSetView::on__numberPatchesTss_dataChanged(float data) {
  if (PatchSetModel* model = patchSetModel(); model && !filmPatchesCleared(*model, form()._numberPatchesTss, float(model->getNumberOfCorePatches())))
    return;
  PatchSetView::on__numberPatchesTss_dataChanged(data);
  // A new count also takes the green mark from the media, light box and chart measurement steps.
  for (Step step : {Step::TarvoTransMeasureMedia, Step::TarvoTransLightBox, Step::TarvoTransMeasurement}) emit sgWorkflowStepSetGreen(step, false);
}

void Tarvo3TransmissivePatchSetView::on__darkLightRatioTss_dataChanged(float data) {
  // The value to fall back on must be on the slider's scale, hence the same offset as in
  // onUpdateView.
  if (PatchSetModel* model = patchSetModel(); model && !filmPatchesCleared(*model, form()._darkLightRatioTss, float(model->getDarkLightRatio() - kRatioSliderOffset)))
    return;
  PatchSetView::on__darkLightRatioTss_dataChanged(data);
}

void Tarvo3TransmissivePatchSetView::on__inkLimitingTss_dataChanged(float data) {
  if (PatchSetModel* model = patchSetModel(); model && !filmPatchesCleared(*model, form()._inkLimitingTss, float(model->getInkLimit())))
    return;
  PatchSetView::on__inkLimitingTss_dataChanged(data);
}

// The load is called before the model is tested, so it is tried even without a model. The check
// marks are refreshed whether it succeeds or not.
void Tarvo3TransmissivePatchSetView::onLoadInPatchSetPage(const QString& path) {
  // The template's readings go with a patch set the file brings, never with
  // one the question kept or the page refused.
  if (PatchSetModel* model = patchSetModel(); loadInPatchSetPage(path) && model) {
    // Only the chart's and the template's readings are cleared; the two spot readings are not in
    // this list.
    model->testChartInfo()->clearMeasurements({KvCT::kPatchKindCore, KvCT::kPatchKindLightTable});
  }
  emit sgUpdateGreenCheckMarks();
}
