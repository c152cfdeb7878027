/*
 * Loads the chosen control wedge into the settings model, draws its patches and sets the marks of
 * the workflow steps that depend on it. A choice by the user, a dropped wedge and a refilled list
 * lead to selectWedge, which loads only if the type differs from drawnType_; onUpdateView redraws
 * what the model already holds if its type is valid. The value -1 in drawnType_ forces the next
 * load. The combo box must be filled before a wedge can be selected, since types are looked up
 * among its entries.
 */
#include "printing/PatchWedgeView.h"

#include "widgets/BasePatchSetView.h"
#include "core/BaseSettings.h"
#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "core/OverrideCursor.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "printing/SampleChartView.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "widgets/WidgetHooks.h"


namespace patchwedgepage {
constexpr Step kWedgeStep = Step::TestChart;
constexpr Step kMeasurementStep = Step::Measurement;
constexpr Step kReferenceStep = Step::PrinterQAReference;
} // namespace patchwedgepage

PatchWedgeView::PatchWedgeView(ReferenceQASettingsModel* model, AssetsModel* assets, MeasurementModel* measurement,
                               TestChartModel* chartModel, QWidget* parent)
    : QWidget(parent), model_(model), assets_(assets), measurement_(measurement), chartModel_(chartModel) {
  ui_.setupUi(this);
  scene_ = new ColorChart(this);
  view_ = new ColorChartView(this);
  printqa::setUpSampleView(scene_, view_, ui_._reflectionContainerWidget);
}

PatchWedgeView::~PatchWedgeView() = default;

// Finds the entry by its visible name, so controlWedgeName has to give exactly the text that
// fillWedgeEntries put in, case included. Without a match the result is -1, which selectWedge
// takes as no wedge selected.
int PatchWedgeView::entryOfType(int type) const {
  return ui_._controlWedgeComboBox->findData(controlWedgeName(type), Qt::DisplayRole,
                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void PatchWedgeView::selectWedge(int index, bool keepDevice) {
  TestChartInfo* shared = model_ ? model_->sharedChart() : nullptr;
  if (!shared) return;
  if (index < 0 || index >= ui_._controlWedgeComboBox->count()) {
    shared->controlWedgeSelected = false;
    return;
  }
  const int type = ui_._controlWedgeComboBox->itemData(index).toInt();
  // Choosing the drawn wedge again loads nothing and leaves the step marks as they are.
  if (type == drawnType_) {
    shared->controlWedgeSelected = true;
    return;
  }
  {
    // The inner block ends the wait cursor before the signals below reach their receivers.
    ScopedWaitCursor busy;
    model_->loadControlWedge(type, keepDevice);
    onDrawControlWedgePatches();
  }
  drawnType_ = type;
  // The choice of a wedge is complete, but measurement and reference have to be done again for the
  // new one, so their marks are taken back.
  emit sgWorkflowStepSetGreen(patchwedgepage::kWedgeStep, true);
  emit sgWorkflowStepSetGreen(patchwedgepage::kMeasurementStep, false);
  emit sgWorkflowStepSetGreen(patchwedgepage::kReferenceStep, false);
  showComboTextAsTitle();
  shared->controlWedgeSelected = true;
}

void PatchWedgeView::on__controlWedgeComboBox_activated(int index) {
  // Another wedge takes the place of the one measured: its readings go only
  // after the question, and Stay keeps the wedge chosen before.
  QComboBox* combo = ui_._controlWedgeComboBox;
  // An index outside the list counts as the drawn type, so no question is asked and selectWedge
  // deals with the index.
  const int type = index >= 0 && index < combo->count() ? combo->itemData(index).toInt() : drawnType_;
  if (type != drawnType_ && !WidgetHooks::readingsMayGoForASetting()) {
    combo->setCurrentIndex(entryOfType(drawnType_));
    return;
  }
  selectWedge(index, false);
}

// Leaves the combo box and the drawing alone; the next selectWedge then loads even the type drawn
// last.
void PatchWedgeView::resetWedgeSelection() {
  drawnType_ = -1;
  emit sgWorkflowStepSetGreen(patchwedgepage::kWedgeStep, true);
  emit sgWorkflowStepSetGreen(patchwedgepage::kMeasurementStep, false);
  emit sgWorkflowStepSetGreen(patchwedgepage::kReferenceStep, false);
}

void PatchWedgeView::fillWedgeEntries() {
  QComboBox* combo = ui_._controlWedgeComboBox;
  combo->clear();
  const QMap<int, QString>& names = BaseSettings::controlWedgeNames();
  // QMap runs through its keys in ascending order, so the entries are sorted by type, not by name.
  // The type is kept as item data, because it need not equal the position in the list.
  for (auto it = names.cbegin(); it != names.cend(); ++it) combo->addItem(it.value(), it.key());
}

void PatchWedgeView::fillWedgeComboBox() {
  fillWedgeEntries();
  if (model_) selectWedge(entryOfType(model_->controlWedgeType()), true);
  if (chartModel_) chartModel_->refreshMeasurementDevice();
}

void PatchWedgeView::showComboTextAsTitle() {
  const QString text = ui_._controlWedgeComboBox->currentText();
  if (TestChartInfo* shared = model_ ? model_->sharedChart() : nullptr) shared->setTitle(text);
  ui_._patchWedgeTitleLabel->setText(text);
}

void PatchWedgeView::onUpdateView() {
  if (!model_) return;
  const int type = model_->controlWedgeType();
  // For a type such as -1 or 16 the page falls back to type 0, and resetting drawnType_ makes
  // selectWedge load it even if 0 was drawn last.
  if (type < 0 || type > 15) {
    drawnType_ = -1;
    selectWedge(entryOfType(0), false);
  } else {
    drawnType_ = type;
    ui_._controlWedgeComboBox->setCurrentIndex(entryOfType(type));
    onDrawControlWedgePatches();
  }
  showComboTextAsTitle();
}

// The arguments are ignored: the type is read from the model, which must already hold the dropped
// wedge. The fallback passes true for keepDevice, where onUpdateView passes false.
void PatchWedgeView::onControlWedgeDropped(int, KvCT::PatchList_t&) {
  if (!model_) return;
  const int type = model_->controlWedgeType();
  if (type >= 0 && type <= 15) {
    selectWedge(entryOfType(type), true);
  } else {
    drawnType_ = -1;
    selectWedge(entryOfType(0), true);
  }
  showComboTextAsTitle();
}

void PatchWedgeView::onControlWedgeMeasurementDropped(int, KvCT::PatchList_t&) { onUpdateView(); }

void PatchWedgeView::onDrawControlWedgePatches() {
  ScopedWaitCursor busy;
  if (!model_ || !model_->wedgeChart()) return;
  const KvCT::PatchList_t& patches = model_->wedgeChart()->getCorePatches();
  if (TestChartInfo* shared = model_->sharedChart()) ui_._patchWedgeTitleLabel->setText(shared->getTitle());
  emit sgUpdateMetaInfo(QStringLiteral("%1").arg(patches.size()));
  // Cleared before the check for an empty list, so a wedge without patches leaves no old ones on
  // display.
  scene_->clear();
  if (patches.isEmpty()) return;
  BasePatchSetView::layOutSampleGrid(scene_, patches, QStringLiteral("PatchWedgeView::onDrawControlWedgePatches()"));
  fitScene();
  ui_._reflectionContainerWidget->repaintReflection();
}

void PatchWedgeView::fitScene() {
  printqa::fitSampleScene(view_);
}

void PatchWedgeView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  TestChartInfo* shared = model_ ? model_->sharedChart() : nullptr;
  TestChartInfo* wedge = model_ ? model_->wedgeChart() : nullptr;
  // Only the number of patches is compared. If it differs, the shared chart takes over the wedge's
  // patches and device before onUpdateView draws.
  if (shared && wedge && shared->getCorePatches().size() != wedge->getCorePatches().size()) {
    shared->setCorePatches(wedge->getCorePatches());
    shared->setMeasurementDevice(wedge->getMeasurementDevice());
  }
  onUpdateView();
}

void PatchWedgeView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitScene();
}
