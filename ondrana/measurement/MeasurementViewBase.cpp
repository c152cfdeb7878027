/*
 * Ties a chart held by the model to a form: it draws the current page as a patch grid and mirrors
 * the model's printer, paper and conditions. Showing the widget connects the model's signals,
 * refreshes the chart and then attaches the controller; hiding it undoes this and returns to page
 * 1. Changes travel in a loop: a slot writes the user's choice to the model or its chart record,
 * and the update slots read the state back into the widgets. Drawing, page turning and
 * page-progress display share the page number, which counts from 1. Model, chart record, scene and
 * workflow can each be null, so most paths check them first.
 */
#include "measurement/MeasurementViewBase.h"

#include "widgets/ColorChartView.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "instruments/DeviceErrorMessage.h"
#include "instruments/DeviceStatusControlBase.h"
#include "measurement/IlluminationConditionWidget.h"
#include "widgets/KvDReconnectWidget.h"
#include "widgets/KvShrinkWidget.h"
#include "measurement/MeasurementConditionWidget.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "core/PatchCollection.h"
#include "widgets/PatchGridScene.h"
#include "core/PrinterTypes.h"
#include "widgets/ReconnectWidget.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "core/RunningWorkflow.h"
#include "measurement/ZaDavInstructions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

namespace measurementview {

// The current workflow, null when there is none.
WorkFlow* currentWorkflow() {
  // Stays null if withCurrent does not run the callback, so callers have to test the result.
  WorkFlow* current = nullptr;
  WorkFlow::withCurrent([&current](WorkFlow* workflow) { current = workflow; });
  return current;
}

// The print-QA settings' control wedge; -1 while there is no such model.
int qaWedgeType() {
  ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
  return qa ? qa->controlWedgeType() : -1;
}

bool qaUsesSpecialWedge() {
  ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
  return qa && qa->usesSpecialWedge(true);
}

// Null content is ignored, so optional widgets can be passed unchecked. The holder gets a layout
// only if it has none, since a widget can carry just one. setParent hides a widget in Qt, which is
// why show() has to come last.
void putInto(QWidget* holder, QWidget* content) {
  if (!content) return;
  if (!holder->layout()) new QVBoxLayout(holder);
  content->setParent(holder);
  holder->layout()->addWidget(content);
  content->show();
}

// QMap iterates in ascending key order, so the entries are sorted by type number and not by name.
// The number is kept as item data beside the text.
void fillTypes(QComboBox* combo, const QMap<int, QString>& names) {
  combo->clear();
  for (auto it = names.cbegin(); it != names.cend(); ++it) combo->addItem(it.value(), it.key());
}

}  // namespace measurementview

// Works without a model or chart: the averaging slider is then left as setupUi made it. The
// condition panel and device info start disabled, and are enabled by onUpdateIlluminationMode and
// showDeviceOnline once there is something to show.
MeasurementViewBase::MeasurementViewBase(MeasurementModel* model, DeviceStatusControlBase* statusPanel,
                                         PatchGridScene* scene, QWidget* instructionsWidget,
                                         QWidget* calibrationWidget)
    : QWidget(nullptr),
      model_(model),
      statusPanel_(statusPanel),
      calibrationWidget_(calibrationWidget),
      instructionsWidget_(instructionsWidget),
      scene_(scene) {
  setObjectName(QStringLiteral("MeasurementForm"));
  ui_.setupUi(this);
  setObjectName(QStringLiteral("_measurementViewBase"));
  if (TestChartInfo* record = chart())
    ui_.numberOfMeasurementPerPatch->setData(static_cast<float>(record->getMeasurementPerPatch()));
  measurementview::fillTypes(ui_.cbPrinterType, PrinterTypes::instance()->getPrintingProcesses());
  measurementview::fillTypes(ui_.cbPaperType, PrinterTypes::instance()->getPaperTypes());
  ui_.cbPaperType->setCurrentIndex(0);
  selectModelCondition(-1);
  measurementview::putInto(ui_.measurmentStatusWidget, statusPanel_);
  ui_._colorChartView->setInteractive(true);
  ui_._colorChartView->setAlignment(Qt::AlignCenter);
  ui_._colorChartView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // With the view as its parent the scene is deleted along with the view, so it must not be
  // deleted elsewhere.
  if (scene_) {
    scene_->setParent(ui_._colorChartView);
    ui_._colorChartView->setScene(scene_);
  }
  ui_._messageLabel->clear();
  ui_._paperPrinterWidget->show();
  ui_.printerButton->setChecked(false);
  ui_.paperButton->setChecked(false);
  ui_.printerWidget->hide();
  ui_.paperWidget->hide();
  // The button is connected only if there is a calibration widget. The slot is virtual, so the
  // connection made here still runs a derived view's override, although the derived part is not
  // constructed yet.
  if (calibrationWidget_) {
    measurementview::putInto(ui_.calibrationContent, calibrationWidget_);
    connect(ui_.calibrateBtn, &QPushButton::clicked, this, &MeasurementViewBase::on_calibrateButton_clicked);
  }
  measurementview::putInto(ui_.instructionsContent, instructionsWidget_);
  ui_.measurementCondWidget->setEnabled(false);
  ui_.singleScan->setChecked(true);
  ui_.deviceInfoWidget->setEnabled(false);
  ui_.illuminationWidget->setMeasurementConditions(KvCT::IlluminationModeList());
  // Both reconnect widgets get the address of the one deviceStatus_ member, which showDeviceOnline
  // and showDeviceOffline switch.
  ui_.kvdReconnectWidgetLayout->addWidget(new KvDReconnectWidget(&deviceStatus_, true));
  ui_.reconnectWidget->setDeviceStatus(&deviceStatus_);
  setAcceptDrops(true);
}

// The panel sits in the form as a child widget. Deleting it here takes it out of its parent's
// child list, so the QWidget destructor does not delete it a second time.
MeasurementViewBase::~MeasurementViewBase() {
  // Destroying the object drops its connections; naming the slots here would
  // find the base's, not the overrides they were connected to.
  delete statusPanel_;
  statusPanel_ = nullptr;
}

TestChartInfo* MeasurementViewBase::chart() const { return model_ ? model_->testChartInfo() : nullptr; }

void MeasurementViewBase::selectModelCondition(int condition) {
  if (model_) model_->setSelectedMeasurementCondition(condition);
}

// The minimum sizes hold up to 11 columns and 9 rows. A page of 8 columns and 5 rows gives 1100 +
// 200 = 1300 by 1000 + 200 = 1200; one of 24 columns and 15 rows gives 2400 + 200 = 2600 by 1600 +
// 200 = 1800. Without a chart both counts are 0 and the minimum applies.
QRectF MeasurementViewBase::chartRect() const {
  TestChartInfo* record = chart();
  const int rows = record ? record->getNumberOfRowsOnPage(currentPage_) : 0;
  const int columns = record ? record->getNumberOfColumnsOnPage(currentPage_) : 0;
  return QRectF(0, 0, std::max(1100, 100 * columns) + 200, std::max(1000, 100 * (rows + 1)) + 200);
}

// ---- Model signals

void MeasurementViewBase::connectModelSignals() {
  // Repeated calls connect nothing twice, which would make each slot run twice per signal. Without
  // a model the flag stays false, so a later call can still connect.
  if (signalsConnected_ || !model_) return;
  assertConnect(model_, SIGNAL(sgUpdatePrinterComboBox()), this, SLOT(onUpdatePrinterComboBox()));
  assertConnect(model_, SIGNAL(sgUpdatePaperComboBox()), this, SLOT(onUpdatePaperComboBox()));
  assertConnect(model_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
  assertConnect(model_, SIGNAL(sgTestChartUpdated(QString)), this, SLOT(onDrawPatchesAndUpdateUI(QString)));
  connectedWorkflow_ = measurementview::currentWorkflow();
  if (connectedWorkflow_)
    assertConnect(connectedWorkflow_, SIGNAL(sgUpdateIllumination(int)), this, SLOT(onUpdateIllumination(int)));
  connectedModel_ = model_;
  signalsConnected_ = true;
}

void MeasurementViewBase::disconnectModelSignals() {
  if (!signalsConnected_) return;
  // The QPointers turn null when their object is destroyed. Its connections went with it, so there
  // is nothing left to disconnect.
  if (connectedModel_) {
    assertDisconnect(connectedModel_, SIGNAL(sgUpdatePrinterComboBox()), this, SLOT(onUpdatePrinterComboBox()));
    assertDisconnect(connectedModel_, SIGNAL(sgUpdatePaperComboBox()), this, SLOT(onUpdatePaperComboBox()));
    assertDisconnect(connectedModel_, SIGNAL(sgUpdateView()), this, SLOT(onUpdateView()));
    assertDisconnect(connectedModel_, SIGNAL(sgTestChartUpdated(QString)), this,
                     SLOT(onDrawPatchesAndUpdateUI(QString)));
  }
  if (connectedWorkflow_)
    assertDisconnect(connectedWorkflow_, SIGNAL(sgUpdateIllumination(int)), this, SLOT(onUpdateIllumination(int)));
  connectedModel_ = nullptr;
  connectedWorkflow_ = nullptr;
  signalsConnected_ = false;
}

// ---- Pages

void MeasurementViewBase::drawCurrentPage() {
  // The same rectangle bounds the scene and is fitted into the view, so the whole page is visible
  // at its own proportions. The fit comes after the scene rectangle is set.
  const QRectF rect = chartRect();
  if (scene_) {
    scene_->resetScene();
    scene_->setSceneRect(rect);
    // The chart's own patches: a group without a name holds none.
    scene_->drawPage(model_, currentPage_, KvCT::kPatchKindCore);
  }
  ui_._colorChartView->fitInView(rect, Qt::KeepAspectRatio);
  const int pages = model_ ? model_->numberOfPages() : 0;
  ui_._pageLabel->setText(tr("Page %1/%2").arg(currentPage_).arg(pages));
}

// On page 1 of 3 only forward is enabled, on page 3 only back. Without a model the page count is
// 0, and on page 1 both are disabled.
void MeasurementViewBase::updatePageButtons() {
  const int pages = model_ ? model_->numberOfPages() : 0;
  ui_._pageForwardButton->setEnabled(currentPage_ < pages);
  ui_._pageBackButton->setEnabled(currentPage_ > 1);
}

// The group name is ignored; the current page is drawn whatever it says. The first patch or row
// can be selected only after drawing, because drawCurrentPage resets the scene.
void MeasurementViewBase::onDrawPatchesAndUpdateUI(QString) {
  drawCurrentPage();
  if (selectFirst_ && scene_) scene_->selectFirst();
  if (statusPanel_) {
    statusPanel_->setPageProgress(currentPage_, model_ ? model_->numberOfPages() : 0);
    statusPanel_->setVisible(true);
  }
}

// Does nothing on the last page or without a model, even if called while the button is enabled.
// The page is drawn through the virtual slot, so a derived view's override takes part.
void MeasurementViewBase::on__pageForwardButton_clicked() {
  if (!model_ || currentPage_ >= model_->numberOfPages()) return;
  ++currentPage_;
  onDrawPatchesAndUpdateUI(QString());
  updatePageButtons();
}

void MeasurementViewBase::on__pageBackButton_clicked() {
  if (currentPage_ <= 1) return;
  --currentPage_;
  onDrawPatchesAndUpdateUI(QString());
  updatePageButtons();
}

// Pages run from 1 to the model's count. Asking for the page already shown returns early, so its
// selection is not lost to a redraw. The page buttons are not updated here, so those that
// on_measureButton_clicked disabled stay disabled.
void MeasurementViewBase::setCurrentPage(int page) {
  if (!model_ || page < 1 || page > model_->numberOfPages() || page == currentPage_) return;
  currentPage_ = page;
  onDrawPatchesAndUpdateUI(QString());
}

void MeasurementViewBase::advancePatchSelection() {
  if (!scene_) return;
  scene_->invalidate(chartRect(), QGraphicsScene::ItemLayer);
  scene_->selectNext();
}

// Spot mode is tested first. The dual spot mode, which checkModeRadio selects for 4, has no value
// here and falls through to 0.
int MeasurementViewBase::selectedScanMode() const {
  if (ui_.spotMode->isChecked()) return 3;
  if (ui_.singleScan->isChecked()) return 1;
  if (ui_.dualScan->isChecked()) return 2;
  return 0;
}

void MeasurementViewBase::startMeasurement() {
  if (!model_) return;
  model_->startMeasurement();
  redrawPageKeepingSelection();
}

void MeasurementViewBase::redrawPageKeepingSelection() {
  if (!scene_) return;
  // Read before drawing, since drawCurrentPage resets the scene that holds the selection.
  const bool selected = scene_->hasSelection();
  const int row = scene_->selectedRow();
  const int column = scene_->selectedColumn();
  drawCurrentPage();
  if (!selected) return;
  // Outside patch selection the unit is a whole row, so the column is not needed to restore it.
  if (scene_->selectionMode() == PatchGridScene::kSelectPatches)
    scene_->selectPatch(row, column);
  else
    scene_->selectRow(row);
}

void MeasurementViewBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A graphics view keeps its old scale when resized, so the page has to be fitted again. While
  // hidden this is skipped; drawCurrentPage fits the page anyway.
  if (isVisible()) ui_._colorChartView->fitInView(chartRect(), Qt::KeepAspectRatio);
}

// The kind is read at each call, so one view can serve basic and full workflows in turn; showEvent
// asks again on each showing.
bool MeasurementViewBase::isFullMode() {
  const WorkflowKind type = RunningWorkflow::kind();
  return type != WorkflowKind::PrinterProfileEasy && type != WorkflowKind::PrinterProfileLinearization &&
         type != WorkflowKind::PrinterProfileVariant2 && type != WorkflowKind::PrinterProfileVariant3;
}

void MeasurementViewBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Connected before the model is asked to regenerate and update below, so that signals it sends
  // from there reach this page.
  connectModelSignals();
  // Basic workflows lead the user through connection, calibration and instructions, so they start
  // at the connection page. The others show the chart at once.
  if (MeasurementModel::isBasicWorkflow()) {
    ui_.stackedWidget->setCurrentIndex(kConnectionPage);
  } else {
    ui_.stackedWidget->setCurrentIndex(kMeasurementPage);
    drawCurrentPage();
  }
  if (model_) {
    model_->regenerateTestChart();
    onUpdateIlluminationMode(chart());
    const int wedge = measurementview::qaWedgeType();
    // True only for a printer QA workflow whose wedge is 14 or 15. Without a QA settings model the
    // wedge is -1, which gives false.
    model_->updateView(RunningWorkflow::kind() == WorkflowKind::PrinterQA && (wedge == 14 || wedge == 15));
  }
  attachToController();
  const bool full = isFullMode();
  ui_.spotMode->setVisible(full);
  ui_.lblBarcode->setVisible(full);
  ui_.barcodeCheckBox->setVisible(full);
  ui_.lblLowResolutionTestChart->setVisible(true);
  ui_.lowResolutionTestChartCheckBox->setVisible(true);
  ui_.dualScan->setVisible(supportsDualScan());
  ui_.spotModeM3->setVisible(supportsM3Modes());
  ui_.scanModeM3->setVisible(supportsM3Modes());
  // A full workflow shows the printer and paper panel only if it uses both; with no current
  // workflow the panel is hidden.
  if (full) {
    WorkFlow* workflow = measurementview::currentWorkflow();
    ui_._paperPrinterWidget->setVisible(workflow && workflow->usesPrinterAndPaper());
    ui_.label_4->show();
  } else {
    ui_._paperPrinterWidget->hide();
    ui_._measurementTitleLabel->setText(tr("Measure test chart patches"));
    ui_.label_4->hide();
  }
  ui_.calibrationContent->update();
  ui_._colorChartView->viewport()->update();
}

// Undoes showEvent in reverse order, the controller first and the signals last. The grid's items
// point into the chart's patch list, so none are left in the scene while the page is hidden and
// the chart may change. The next showing starts at page 1.
void MeasurementViewBase::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  currentPage_ = 1;
  if (scene_) scene_->removeAllItems();
  detachFromController();
  disconnectModelSignals();
}

// ---- Conditions

void MeasurementViewBase::onUpdateIlluminationMode(TestChartInfo* record) {
  // A chart without core patches leaves the condition widgets as they were, instead of emptying
  // them.
  if (!record || record->getCorePatches().isEmpty()) return;
  QList<int> conditions = record->getMeasurementConditions(RunningWorkflow::session());
  // Any non-empty list becomes just condition 4 here, so {0, 1, 2} turns into {4}. An empty list
  // stays empty, so the panel is still disabled below.
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ && !conditions.isEmpty()) conditions = {4};
  int selection = record->getSelectedMeasurementCondition();
  // Tested on the list as narrowed above: {0, 1} becomes {0}, while {4} holds no 0 and is left
  // alone. The record is set to 0 as well, so that list, shown selection and chart agree.
  if (measurementview::qaUsesSpecialWedge() && conditions.contains(0)) {
    conditions = {0};
    selection = 0;
    record->setSelectedMeasurementCondition(0);
  }
  KvCT::IlluminationModeList list;
  for (const int condition : conditions) list.append(static_cast<eIlluminationMode>(condition));
  ui_.illuminationWidget->setMeasurementConditions(list);
  ui_.illuminationWidget->setMeasurementConditionSelection(static_cast<eIlluminationMode>(selection));
  if (WorkFlow* workflow = measurementview::currentWorkflow()) {
    ui_.illuminationWidget->setWarning(workflow->mismatchMessage, workflow->dataSetLabel[0] + QStringLiteral(":"),
                                       workflow->conditionName[0], workflow->dataSetLabel[1] + QStringLiteral(":"),
                                       workflow->conditionName[1]);
  }
  ui_.illuminationWidget->onUpdateWidget();
  // Without conditions there is nothing to choose, so the panel is disabled and the geometry is
  // shown as a question mark.
  if (!conditions.isEmpty()) {
    ui_.measurementCondWidget->setEnabled(true);
    ui_.lblMeasGeo->setText(StringsFactory::instance()->measurementGeometry);
  } else {
    ui_.measurementCondWidget->setEnabled(false);
    ui_.lblMeasGeo->setText(tr("?"));
  }
}

// The record is written first because onUpdateIlluminationMode reads the selection back from it.
void MeasurementViewBase::onUpdateIllumination(int selected) {
  if (TestChartInfo* record = chart()) {
    record->setSelectedMeasurementCondition(selected);
    onUpdateIlluminationMode(record);
  }
}

// The workflow's mismatch check is off while the model takes the new condition, and on afterwards
// whatever its state was before. The pointer is fetched once, so both calls reach the same
// workflow.
void MeasurementViewBase::on_illuminationWidget_sgActiveIllumination(eIlluminationMode iMode) {
  WorkFlow* workflow = measurementview::currentWorkflow();
  if (workflow) workflow->setMismatchCheckEnabled(false);
  selectModelCondition(iMode);
  if (workflow) workflow->setMismatchCheckEnabled(true);
}

// ---- The model's view update

void MeasurementViewBase::onUpdateView() {
  // A chart comes only from a model, so past this check model_ is not null and is used below
  // without a test.
  TestChartInfo* record = chart();
  if (!record) return;
  WorkFlow* workflow = measurementview::currentWorkflow();
  if (workflow && workflow->usesPrinterAndPaper()) {
    onUpdatePrinterComboBox();
    onUpdatePaperComboBox();
  }
  onUpdateIlluminationMode(record);
  const WorkflowKind type = RunningWorkflow::kind();
  ui_.measurementConditionWidget->setMismatchWarningEnabled(type == WorkflowKind::PrinterQA ||
                                                            type == WorkflowKind::PrinterProfileOptimization);
  ui_.measurementConditionWidget->setTestChartInfo(record);
  // findText answers -1 for a name the list lacks; max turns that into 0, the first entry. The
  // comparison is case-sensitive.
  ui_.cbPrinterType->setCurrentIndex(std::max(0, ui_.cbPrinterType->findText(model_->printerTypeName(), Qt::MatchExactly | Qt::MatchCaseSensitive)));
  ui_.cbPaperType->setCurrentIndex(std::max(0, ui_.cbPaperType->findText(model_->paperTypeName(), Qt::MatchExactly | Qt::MatchCaseSensitive)));
  emit sgEnableWorkflowButton(1, true);
  emit sgEnableWorkflowButton(2, true);
  const QString title = record->getTitle();
  ui_._measurementTitleLabel->setText(title.isEmpty() ? tr("Default Measurement") : title);
  const int pages = model_->numberOfPages();
  // A new chart can have fewer pages than the old one: on page 4 of a chart that now has 2, the
  // view goes back to page 1. This has to come before the progress, buttons and drawing, which all
  // use the page number.
  if (currentPage_ > pages) currentPage_ = 1;
  if (statusPanel_) statusPanel_->setPageProgress(currentPage_, pages);
  updatePageButtons();
  drawCurrentPage();
}

// ---- Printer and paper

namespace measurementview {

// Fills the combo from the saved list; a chart name not in it is shown too.
void fillNameCombo(QComboBox* combo, QPushButton* minus, QStringList names, const QString& current,
                   const std::function<void(const QString&)>& setCurrent) {
  // With saved names A and B, an empty current name shows A and also stores it through setCurrent.
  // A current name C gives the list A, B, C with C shown; names is a copy, so the saved list does
  // not gain C. With no names at all the combo stays empty and the minus button is disabled.
  QString shown = current;
  if (shown.isEmpty() && !names.isEmpty()) {
    shown = names.first();
    setCurrent(shown);
  } else if (!shown.isEmpty() && !names.contains(shown, Qt::CaseSensitive)) {
    names.append(shown);
  }
  // Filling a combo and setting its index by code does not emit activated, which Qt sends only for
  // a user's choice. A refill is therefore not taken for one.
  combo->clear();
  combo->addItems(names);
  combo->setCurrentIndex(std::max(0, combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive)));
  minus->setEnabled(combo->count() > 0);
}

}  // namespace measurementview

// Runs on the model's signal and also directly from onUpdateView. If the chart names no printer,
// the first saved one is written to the model.
void MeasurementViewBase::onUpdatePrinterComboBox() {
  if (!model_) return;
  measurementview::fillNameCombo(ui_.cbPrinter, ui_.btnPrinterMinus, model_->printerNames(), model_->printerName(),
                                 [this](const QString& name) { model_->setPrinterName(name); });
}

void MeasurementViewBase::onUpdatePaperComboBox() {
  if (!model_) return;
  measurementview::fillNameCombo(ui_.cbPaper, ui_.btnPaperMinus, model_->paperNames(), model_->paperName(),
                                 [this](const QString& name) { model_->setPaperName(name); });
}

// An empty name adds nothing. The combo is not changed here; onUpdatePrinterComboBox refills it
// when the model signals.
void MeasurementViewBase::on_btnPrinterPlus_clicked() {
  QString name;
  if (MessagePresenter::askText(this, tr("Add printer"), tr("Printer name:"), name) && !name.isEmpty() && model_)
    model_->addPrinter(name);
}

void MeasurementViewBase::on_btnPaperPlus_clicked() {
  QString name;
  if (MessagePresenter::askText(this, tr("Add paper"), tr("Paper name:"), name) && !name.isEmpty() && model_)
    model_->addPaper(name);
}

// Removes the name the combo shows, which need not be in the saved list, as a chart's own name is
// listed too.
void MeasurementViewBase::on_btnPrinterMinus_clicked() {
  const QString name = ui_.cbPrinter->currentText();
  if (!name.isEmpty() && model_) model_->removePrinter(name);
}

void MeasurementViewBase::on_btnPaperMinus_clicked() {
  const QString name = ui_.cbPaper->currentText();
  if (!name.isEmpty() && model_) model_->removePaper(name);
}

// Only a null string is dropped; an empty one that is not null is passed on to the model.
void MeasurementViewBase::on_cbPrinter_activated(QString printerName) {
  if (!printerName.isNull() && model_) model_->setPrinterName(printerName);
}

void MeasurementViewBase::on_cbPaper_activated(QString paperName) {
  if (!paperName.isNull() && model_) model_->setPaperName(paperName);
}

// The type goes to the model as its text, not as the number in the item data. onUpdateView finds
// the entry again by that text, so both must be spelled alike.
void MeasurementViewBase::on_cbPrinterType_activated(QString printerType) {
  if (model_) model_->setPrinterType(printerType);
}

void MeasurementViewBase::on_cbPaperType_activated(QString paperType) {
  if (model_) model_->setPaperType(paperType);
}

// ---- Expanding panels

void MeasurementViewBase::on_instrumentButton_clicked(bool checked) { ui_.measurementInstrumentWidget->setVisible(checked); }
// The constructor unchecks this button and the paper one and hides both panels, so button state
// and visibility match from the start.
void MeasurementViewBase::on_printerButton_clicked(bool checked) { ui_.printerWidget->setVisible(checked); }
void MeasurementViewBase::on_paperButton_clicked(bool checked) { ui_.paperWidget->setVisible(checked); }
void MeasurementViewBase::on_averagingButton_clicked(bool checked) { ui_.averagingButtonWidget->setVisible(checked); }
void MeasurementViewBase::on_btnMeasurementConditions_clicked(bool checked) {
  ui_.measurementCondWidget->setVisible(checked);
}

// ---- Measuring

void MeasurementViewBase::on_measureButton_clicked() {
  // Both page buttons are disabled so that the page is not turned by hand during a measurement;
  // updatePageButtons sets them again. This base version only marks the chart's state and does not
  // call startMeasurement.
  ui_._pageBackButton->setEnabled(false);
  ui_._pageForwardButton->setEnabled(false);
  if (TestChartInfo* record = chart()) record->setMeasurementState(1, RunningWorkflow::kind());
}

// Only tells the user; nothing is stopped here.
void MeasurementViewBase::on_cancelButton_clicked() {
  ui_._messageLabel->setText(tr("Canceling measurements. Please wait..."));
}

QString MeasurementViewBase::decodeError(int responseCode) { return deviceErrorMessage(responseCode); }

bool MeasurementViewBase::verifyMeasurementData(int condition) {
  ScopedWaitCursor cursor;
  ui_._messageLabel->setText(tr("Verifying data please wait..."));
  update();
  // Without a model the result is 0, which counts as passed.
  const int result = model_ ? model_->verifyMeasurementOrder(static_cast<eIlluminationMode>(condition)) : 0;
  // Restored before the message box opens, so the user does not answer it under a wait cursor.
  cursor.restore();
  // 4 is the value of MeasurementOrder::kInvalid. Results 0 to 3, which include reversed and
  // shifted readings, pass without a message.
  if (result != 4) return true;
  Utilities::playAlertSound();
  MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                         Product::applicationName(),
                         tr("Some readings on your test chart are questionable and might prevent Ondrana from "
                            "successfully creating a profile.") +
                             QStringLiteral("\n\n") +
                             tr("Check if your test chart is damaged, dusty, or shows printing defects. Inspect the "
                                "measurements for faulty readings caused by bad alignment between instrument and "
                                "test chart. Re-measure questionable patches."));
  return false;
}

// ---- Instrument state

void MeasurementViewBase::showDeviceOnline(bool calibrated) {
  // An uncalibrated instrument leads to the calibration page in every workflow. Once calibrated, a
  // basic workflow with a page reset pending shows the instructions and clears the reset, so the
  // next call goes on to the measurement page. In the remaining cases the chart is shown and
  // drawn.
  deviceStatus_.setDeviceOnline(true);
  if (!calibrated) {
    ui_.stackedWidget->setCurrentIndex(kCalibrationPage);
  } else if (MeasurementModel::isBasicWorkflow() && model_ && model_->pageResetPending()) {
    ui_.stackedWidget->setCurrentIndex(kInstructionsPage);
    model_->clearPageReset();
  } else {
    ui_.stackedWidget->setCurrentIndex(kMeasurementPage);
    drawCurrentPage();
  }
  // The cast gives null for any other kind of instructions widget, or for none, and the text is
  // then left alone.
  if (MeasurementModel::isBasicWorkflow())
    if (auto* handheld = qobject_cast<ZaDavInstructions*>(instructionsWidget_))
      handheld->setInstructionsText(chart() ? chart()->getMeasurementDeviceName() : QString());
  ui_.deviceInfoWidget->setEnabled(true);
}

void MeasurementViewBase::showDeviceOffline() {
  // Only basic workflows go back to the connection page. The others keep the chart in view, so its
  // readings can still be looked at without an instrument.
  deviceStatus_.setDeviceOnline(false);
  if (MeasurementModel::isBasicWorkflow()) {
    ui_.stackedWidget->setCurrentIndex(kConnectionPage);
  } else {
    ui_.stackedWidget->setCurrentIndex(kMeasurementPage);
    drawCurrentPage();
  }
  ui_.deviceInfoWidget->setEnabled(false);
}

// Outside basic workflows the page shown is left as it is.
void MeasurementViewBase::showMeasurementPage() {
  if (MeasurementModel::isBasicWorkflow()) ui_.stackedWidget->setCurrentIndex(kMeasurementPage);
}

// For 1 to 3 the inverse of selectedScanMode; other values than 1 to 4 leave the choice unchanged.
// setChecked does not emit clicked, so the mode slots bound to clicks do not run.
void MeasurementViewBase::checkModeRadio(int mode) {
  switch (mode) {
    case 1: ui_.singleScan->setChecked(true); break;
    case 2: ui_.dualScan->setChecked(true); break;
    case 3: ui_.spotMode->setChecked(true); break;
    case 4: ui_.dualSpotMode->setChecked(true); break;
    default: break;
  }
}
