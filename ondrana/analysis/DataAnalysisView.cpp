/*
 * Drives the page that compares two data sets and shows the statistics with pass or fail. The
 * flags _dataSetALoaded, _dataSetBLoaded and _resultsShown hold its state, and updateButtonStates
 * derives the buttons from them, so it has to run after a flag changes. showEvent is the main
 * path: it drops results that no longer belong to a complete reading, picks criteria for the
 * workflow kind, then either runs the analysis (report mode 0) or shows statistics already at hand
 * (mode 1). onClearResults takes the results away but keeps the data sets marked as loaded, so the
 * analysis can be run again.
 */
#include "analysis/DataAnalysisView.h"
#include "display/DisplayQAReferenceInfo.h"
#include "common/Pictures.h"

#include "common/ConnectionHelpers.h"
#include "settings/CrossLibraryLinker.h"
#include "core/Product.h"
#include "analysis/DataAnalysisModel.h"
#include "core/PrinterQAInfo.h"
#include "core/Logger.h"
#include "analysis/MeasurementDetailModel.h"
#include "settings/OndranaSettings.h"
#include "widgets/PatchGridScene.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "analysis/StandardCriteria.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Null when there is no settings model; callers test for that before using it.
ReferenceQASettingsModel* referenceSettings() { return ReferenceQASettingsModel::instance(); }

// Gives -1 without a settings model, which selectCriteriaForControlWedge takes as "leave the
// criteria alone".
int controlWedgeType() { return referenceSettings() ? referenceSettings()->controlWedgeType() : -1; }

} // namespace

// Looks the text up in the translation context "QWidget", not in one named after this class, so
// translations of the page's texts must be filed under that context.
QString DataAnalysisView::pageText(const char* text) { return QCoreApplication::translate("QWidget", text); }

int DataAnalysisView::wedgeType() { return controlWedgeType(); }

DataAnalysisView::DataAnalysisView(DataAnalysisModel* model) : QWidget(nullptr), _model(model) {
  _notAvailableText = pageText("N/A");
  _passedIcon = pictures::pixmap(QStringLiteral(":/printerqa/Passed-Icon-Small-13x13.png"));
  _failedIcon = pictures::pixmap(QStringLiteral(":/printerqa/Failed-Icon-Small-13x13.png"));
  _referenceFileText = _notAvailableText;

  // Creates the child widgets, so it must come before the first use of a label, button or view
  // below.
  setupUi(this);
  lblDataAnalysisIcon->setPixmap(
      QPixmap(Product::workflowButtonResourcePrefix() + QStringLiteral("IconQAReport.png")));
  _measurementCompleteLbl->setText(_notAvailableText);
  _referenceFileLbl->setText(_referenceFileText);
  _dataCompareSelectorWidget->show();
  _secondDataSetShown = true;
  _refMeasurementWidget->hide();
  // An empty rectangle keeps fitGrid from scaling the view until there is a grid to fit.
  _gridRect.setWidth(0);
  _gridRect.setHeight(0);
  _dataViewStackedWidget->setCurrentIndex(1);

  _scene = new PatchGridScene(_graphicsView);
  _graphicsView->setScene(_scene);
  _graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // These connections are matched as text at run time: changing a slot's name or parameter types
  // still compiles, but the connection then fails.
  assertConnect(_scene, SIGNAL(sgPatchMouseHover(const QAbstractItemModel*, int)), this,
                SLOT(onPatchMouseHover(const QAbstractItemModel*, int)));
  assertConnect(_scene, SIGNAL(sgPatchMouseExit()), this, SLOT(onPatchMouseExit()));
  assertConnect(this, SIGNAL(sgAnnotationsChanged()), _scene, SLOT(onModelAnnotationsChanged()));
  assertConnect(_aveargeDeltaEThresholdSlider, SIGNAL(dataChanged(float)), this,
                SLOT(onAverageDeltaEThresholdChanged(float)));
  assertConnect(_maxDeltaEThresholdSlider, SIGNAL(dataChanged(float)), this, SLOT(onMaxDeltaEThresholdChanged(float)));
  // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex. Code that
  // sets the index itself must call the handler too, as showEvent does.
  assertConnect(_cbxQADeltaE, SIGNAL(activated(int)), this, SLOT(onDeltaESelectionChanged(int)));
  assertConnect(_cbTestCriteria, SIGNAL(activated(int)), this, SLOT(onIsoStandardSelectionChanged(int)));

  // The standards were built with _standards, in the order the page names them.
  updateButtonStates();
  // Has to be set before the choices are filled, because fillDeltaETypeChoices looks this type up
  // to select its entry.
  _deltaEType = QualityStandards::initialDeltaEType();
  fillDeltaETypeChoices(false);
  showDeltaEType();
  fillIsoStandardChoices();
}

// This body runs before QWidget's destructor deletes the child widgets, so the detail model still
// exists while the scene lets go of its items.
DataAnalysisView::~DataAnalysisView() {
  // The scene's items point into the detail model, which the control owns.
  if (_scene) _scene->clearScene();
}

// Maps a result row, slots 1 to 17, to its widgets in the order container, caption, value,
// tolerance and test mark. Any other slot gives five null pointers, so a caller has to test them
// before use.
DataAnalysisView::RowWidgets DataAnalysisView::rowWidgets(int slot) const {
  switch (slot) {
  case 1: return {_deltaELine1LineWidget, _deltaELabelLine1, _deltaELine1ValLbl, _deltaELine1TolLbl, _deltaELine1TestLbl};
  case 2: return {_deltaELine2Frame, _deltaELabelLine2, _deltaELine2ValLbl, _deltaELine2TolLbl, _deltaELine2TestLbl};
  case 3: return {_deltaELine3Frame, _deltaELabelLine3, _deltaELine3ValLbl, _deltaELine3TolLbl, _deltaELine3TestLbl};
  case 4: return {_deltaELine4Frame, _deltaELabelLine4, _deltaELine4ValLbl, _deltaELine4TolLbl, _deltaELine4TestLbl};
  case 5: return {_deltaELine5Widget, _deltaELine5Label, _deltaELine5ValLbl, _deltaELine5TolLbl, _deltaELine5TestLbl};
  case 6: return {_deltaELine6Widget, _deltaELine6Label, _deltaELine6ValLbl, _deltaELine6TolLbl, _deltaELine6TestLbl};
  case 7: return {_deltaELine7Widget, _deltaELine7Label, _deltaELine7ValLbl, _deltaELine7TolLbl, _deltaELine7TestLbl};
  case 8:
    return {_maxDeltaELine1Widget, _maxDeltaELine1Label, _maxDeltaELine1ValLbl, _maxDeltaELine1TolLbl,
            _maxDeltaELine1TestLbl};
  case 9:
    return {_maxDeltaELine2Widget, _maxDeltaELine2Label, _maxDeltaELine2ValLbl, _maxDeltaELine2TolLbl,
            _maxDeltaELine2TestLbl};
  case 10:
    return {_maxDeltaELine3Widget, _maxDeltaELine3Label, _maxDeltaELine3ValLbl, _maxDeltaELine3TolLbl,
            _maxDeltaELine3TestLbl};
  case 11: return {_deltaHLine1Widget, _deltaHLine1Label, _deltaHLine1ValLbl, _deltaHLine1TolLbl, _deltaHLine1TestLbl};
  case 12: return {_deltaHLine2Widget, _deltaHLine2Label, _deltaHLine2ValLbl, _deltaHLine2TolLbl, _deltaHLine2TestLbl};
  case 13: return {_deltaChLine1Widget, _deltaCLine1Label, _deltaCLine1ValLbl, _deltaCLine1TolLbl, _deltaCLine1TestLbl};
  case 14: return {_deltaChLine2Widget, _deltaCLine2Label, _deltaCLine2ValLbl, _deltaCLine2TolLbl, _deltaCLine2TestLbl};
  case 15:
    return {_stdDevAllResults, _sdevLabelLine1, _sigmaTotalValLabel, _avgDeltaEOuterGamutTolLbl_4,
            _avgDeltaEOuterGamutTestLbl_4};
  // Slots 16 and 17 share one container, so hiding or showing the container for one of them does
  // the same to the other.
  case 16:
    return {_stdDev9010Widget, _sigmaBest90Label, _sigmaBest90ValLabel, _avgDeltaEOuterGamutTolLbl_5,
            _avgDeltaEOuterGamutTestLbl_5};
  case 17:
    return {_stdDev9010Widget, _sigmaWorst10Label, _sigmaWorst10ValLabel, _avgDeltaEOuterGamutTolLbl_6,
            _avgDeltaEOuterGamutTestLbl_6};
  default: return {nullptr, nullptr, nullptr, nullptr, nullptr};
  }
}

// Mode 1 is the QA report and mode 0 the data analysis. The mode decides what the save button
// writes and whether showEvent runs the analysis; the Delta E selector is visible in mode 1 only.
void DataAnalysisView::setReportMode(int mode) {
  _reportMode = mode;
  deltaESelectorWidget->setVisible(mode == 1);
}

// The second data set's selector and the reference measurement panel take turns: exactly one of
// them is set visible.
void DataAnalysisView::setSecondDataSetShown(bool shown) {
  _dataCompareSelectorWidget->setVisible(shown);
  _secondDataSetShown = shown;
  _refMeasurementWidget->setVisible(!shown);
}

void DataAnalysisView::showAnalyzeButton(bool show) { _AnalyzeButton->setVisible(show); }

// Scales the whole grid into the view without distorting it; does nothing while the rectangle has
// no width or no height.
void DataAnalysisView::fitGrid() {
  if (_gridRect.width() > 0 && _gridRect.height() > 0)
    _graphicsView->fitInView(_gridRect, Qt::KeepAspectRatio);
}

void DataAnalysisView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitGrid();
}

// Qt connects this slot by its name, on_ plus the object name plus the signal, when the form is
// set up. Renaming the slot or the button breaks the link without a compile error.
void DataAnalysisView::on_btnSaveReport_clicked() {
  if (_reportMode == 1)
    onSaveAsQAReportButtonPressed();
  else if (_reportMode == 0)
    onSaveAsDataAnalysisButtonPressed();
}

// ---- standards, choice boxes and buttons

bool DataAnalysisView::japanWedge() const { return referenceSettings() && referenceSettings()->usesSpecialWedge(true); }

// Same query as japanWedge with the opposite argument; false as well when there is no settings
// model.
bool DataAnalysisView::proofWedge() const { return referenceSettings() && referenceSettings()->usesSpecialWedge(false); }

bool DataAnalysisView::isIdeAllianceWedge() const { return QualityStandards::isIdeAllianceWedge(controlWedgeType()); }

bool DataAnalysisView::isFograMediaWedge() const { return QualityStandards::isFograMediaWedge(controlWedgeType()); }

// Tells whether the readings behind the results are complete. Only display and projector QA are
// tested, and they need both data sets loaded and a reference record that confirms it; every other
// kind passes.
bool DataAnalysisView::checkReadWhole() const {
  const WorkflowKind kind = WorkFlow::currentKind();
  if (kind != WorkflowKind::DisplayQA && kind != WorkflowKind::ProjectorQA)
    return true;
  const DisplayQAReferenceInfo* check = _model ? _model->getDisplayQAReferenceInfo() : nullptr;
  return _dataSetALoaded && _dataSetBLoaded && check && check->checkReadWhole();
}

// A complete check may go to the trend unless the record says that the trend holds it already,
// which prevents a second entry for the same check.
bool DataAnalysisView::checkForTheTrend() const {
  const DisplayQAReferenceInfo* check = _model ? _model->getDisplayQAReferenceInfo() : nullptr;
  return checkReadWhole() && !(check && check->trendHoldsTheCheck());
}

void DataAnalysisView::updateButtonStates() {
  // Analysis is offered only while no results are shown; onClearResults makes it available again.
  _AnalyzeButton->setEnabled(_dataSetALoaded && _dataSetBLoaded && !_resultsShown);
  // A report or trend entry is made of a check read whole, never of the
  // results of none.
  const bool judged = _resultsShown && checkReadWhole();
  btnSaveReport->setEnabled(judged && _deviceValuesUsable);
  // Unlike saving a report, adding to the trend does not depend on usable device values.
  btnAddToTrending->setEnabled(_resultsShown && checkForTheTrend());
  btnIDEAlliance->setEnabled(_resultsShown && _deviceValuesUsable);
  btnIDEAlliance->hide();
}

// Offers types 6 and 5 for Japan Color, otherwise 5 and 1. The type is kept as item data because
// the position differs between the lists: type 5 is at index 1 in the first and index 0 in the
// second. If the current type is not offered, for example 1 in the Japan Color list, that is
// logged, the first entry stays selected and _deltaEType keeps its value.
void DataAnalysisView::fillDeltaETypeChoices(bool japanColor) {
  _cbxQADeltaE->clear();
  for (int type : japanColor ? QList<int>{6, 5} : QList<int>{5, 1})
    _cbxQADeltaE->addItem(CrossLibraryLinker::deltaEFormulaNames.value(type), type);
  const int index = _cbxQADeltaE->findData(_deltaEType);
  if (index < 0)
    logError(LOG_LOCATION, QStringLiteral("Current DeltaE type not found; could not set combobox."));
  else
    _cbxQADeltaE->setCurrentIndex(index);
}

// The item data, 0 or 1, is the code that _isoStandard holds and that the criteria are looked up
// by.
void DataAnalysisView::fillIsoStandardChoices() {
  _cbTestCriteria->clear();
  _cbTestCriteria->addItem(pageText("ISO 12647-7:2016"), 0);
  _cbTestCriteria->addItem(pageText("ISO 12647-8:2021"), 1);
  const int index = _cbTestCriteria->findData(_isoStandard);
  if (index < 0)
    logError(LOG_LOCATION, QStringLiteral("Current ISO Standard type not found; could not set combobox."));
  else
    _cbTestCriteria->setCurrentIndex(index);
}

// Reads the standard's code from the entry and picks the criteria for it together with the current
// wedge, so it has to run again when the wedge changes. Index 1 gives code 1; an index of -1 has
// no item data, the conversion fails and code 0 is used.
void DataAnalysisView::onIsoStandardSelectionChanged(int index) {
  bool ok = false;
  int code = _cbTestCriteria->itemData(index).toInt(&ok);
  _currentCriteria = nullptr;
  if (!ok) {
    _isoStandard = 0;
    code = 0;
  } else {
    // Leaves the page without criteria, since the pointer was cleared above, and does not refresh
    // the statistics.
    if (code == -1) return;
    _isoStandard = code;
  }
  _currentCriteria = _standards.forIsoStandard(code, controlWedgeType());
  onUpdateStats();
}

void DataAnalysisView::showDeltaEType() {
  // Composed as the page always has; shown nowhere.
  (void)QualityStandards::deltaETypeText(_deltaEType);
}

// ---- life cycle and workflow kinds

void DataAnalysisView::setPageTitle(const QString& text) { _pageTitleLbl->setText(text); }

// Puts the given widget into the criteria area, where the layout makes it a child of the
// container. A null widget is ignored and leaves the area as it was.
void DataAnalysisView::setCriteriaSelector(QWidget* widget) {
  if (!widget) return;
  _criteriaWidget = widget;
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(widget);
  // QWidget::setLayout does not replace an existing layout, so the old one has to be deleted
  // first. Deleting a layout does not delete the widgets in it.
  delete _criteriaWidgetContainer->layout();
  _criteriaWidgetContainer->setLayout(layout);
  widget->show();
  // The signals depend on the kind of widget: a selector sends settings to the page and the model,
  // a pass/fail display receives the verdict. Any other widget is shown without connections.
  if (auto* selector = qobject_cast<CriteriaSelectorWidget*>(widget)) {
    assertConnect(selector, SIGNAL(sgSetDeltaEType(eDeltaEType, bool)), this, SLOT(onSetDeltaEType(eDeltaEType, bool)));
    // Connected before the page's own slot, and Qt calls slots in the order of connection, so the
    // model has the new illuminant by the time the page clears its results. The observer angle
    // below follows the same order.
    assertConnect(selector, SIGNAL(sgSetIlluminant(int)), _model, SLOT(setIlluminant(int)));
    assertConnect(selector, SIGNAL(sgSetIlluminant(int)), this, SLOT(onIlluminantChanged(int)));
    assertConnect(selector, SIGNAL(sgSetObserverAngle(int)), _model, SLOT(setObserverAngle(int)));
    assertConnect(selector, SIGNAL(sgSetObserverAngle(int)), this, SLOT(onObserverChanged(int)));
    assertConnect(this, SIGNAL(sgSetComboboxesEnabled(bool)), selector, SLOT(on_set_comboboxes_enabled(bool)));
  } else if (auto* passFail = qobject_cast<CriteriaPassFailWidget*>(widget)) {
    assertConnect(this, SIGNAL(sgSetCriteriaResult(bool)), passFail, SLOT(onSetCriteriaResult(bool)));
    assertConnect(this, SIGNAL(sgClearCriteriaResult()), passFail, SLOT(onClearCriteriaResult()));
  }
}

// Ignores its argument and asks RunningWorkflow for the kind. Without a criteria widget it returns
// at once, so the thresholds are not read and no record is cleared; setCriteriaSelector has to
// come first.
void DataAnalysisView::setWorkflowType(WorkflowKind) {
  if (!_criteriaWidget) return;
  struct HelpKeys {
    const char *criteria, *reference, *measurement;
  };
  const WorkflowKind kind = RunningWorkflow::kind();
  HelpKeys keys{"undefinedCriteriaHelp", "undefinedRefHelp", "undefinedMeasHelp"};
  if (kind == WorkflowKind::DisplayQA)
    keys = {"dispqaresultfordisplayqa", "dispreferencedataanalysis", "dispmeasurementdataanalysis"};
  else if (kind == WorkflowKind::ProjectorQA)
    keys = {"dispqaresultfordisplayqa", "dispmeasurementdataanalysis", "dispreferencedataanalysis"};
  else if (kind == WorkflowKind::PrinterQA)
    keys = {"qaresultforprinter", "measurementdataanalysis", "referencedataanalysis"};
  if (kind == WorkflowKind::DisplayQA || kind == WorkflowKind::ProjectorQA) {
    OndranaSettings* settings = OndranaSettings::instance();
    // Reads what hideEvent stored, with 15 and 50 when nothing is stored. The sliders and
    // tolerances get the values later, in applyThresholds.
    _averageThreshold = settings->value(QStringLiteral("DisplayQAAverageDeltaEThreshold"), 15.0).toDouble();
    _maximumThreshold = settings->value(QStringLiteral("DisplayQAMaxDeltaEThreshold"), 50.0).toDouble();
    // Each kind of QA clears the other's record, so that readings of an earlier workflow are not
    // taken for this one's.
    if (_model) _model->clearPrinterQAInfo();
  } else if (kind == WorkflowKind::PrinterQA) {
    if (_model) _model->clearDisplayQAReferenceInfo();
  }
  _criteriaWidget->setWhatsThis(QString::fromLatin1(keys.criteria));
  for (QWidget* w : {static_cast<QWidget*>(measLbl), static_cast<QWidget*>(_measurementCompleteLbl)})
    w->setWhatsThis(QString::fromLatin1(keys.measurement));
  for (QWidget* w : {static_cast<QWidget*>(_referenceFileLbl), static_cast<QWidget*>(refLbl)})
    w->setWhatsThis(QString::fromLatin1(keys.reference));
}

void DataAnalysisView::useDisplayQualityCriteria() {
  _currentCriteria = _standards.displayQuality();
  _extraStatisticsShown = false;
  _deltaEExtraStatWidget->hide();
  _deltaHExtraStatWidget->hide();
}

// Picks the criteria by the number range of the wedge. A number in none of the ranges, such as 7,
// keeps the criteria chosen before but still shows the extra statistics; -1 changes nothing at
// all.
void DataAnalysisView::selectCriteriaForControlWedge() {
  const int wedge = controlWedgeType();
  if (wedge == -1) return;
  if (wedge >= 0 && wedge <= 5)
    _currentCriteria = _standards.ideAlliance();
  else if (wedge >= 8 && wedge <= 10)
    _currentCriteria = _standards.iso126477();
  else if (wedge >= 11 && wedge <= 13)
    _currentCriteria = _standards.japanColor54();
  else if (wedge == 14 || wedge == 15)
    _currentCriteria = _standards.japanColor(wedge);
  _extraStatisticsShown = true;
  _deltaEExtraStatWidget->show();
  _deltaHExtraStatWidget->show();
}

// Marks both data sets as not loaded and returns to the ISO 12647-7 criteria. The reference label
// itself gets the new text from the next showEvent; results on display are not removed here.
void DataAnalysisView::resetDataSetLabel() {
  _currentCriteria = _standards.iso126477();
  _referenceFileText = _notAvailableText;
  _measurementCompleteLbl->setText(_notAvailableText);
  _dataSetALoaded = _dataSetBLoaded = false;
  updateButtonStates();
}

void DataAnalysisView::onClearResults() {
  for (QWidget* w : {_deltaELine1LineWidget, _deltaELine2Frame, _deltaELine3Frame, _deltaELine4Frame,
                     _deltaELine5Widget, _deltaELine6Widget, _deltaELine7Widget, _maxDeltaELine1Widget,
                     _maxDeltaELine2Widget, _maxDeltaELine3Widget, _deltaHLine1Widget, _deltaHLine2Widget,
                     _deltaChLine1Widget, _deltaChLine2Widget, _stdDevAllResults, _stdDev9010Widget})
    w->hide();
  // Only the label is reset. _referenceFileText keeps the name, and showEvent writes it back.
  _referenceFileLbl->setText(_notAvailableText);
  _measurementCompleteLbl->setText(_notAvailableText);
  // Must come before the rows are removed below, because the scene's items point into the detail
  // model.
  _scene->clearScene();
  emit sgClearCriteriaResult();
  // The loaded flags stay set, so with both data sets present the update below enables the Analyze
  // button again.
  _resultsShown = false;
  updateButtonStates();
  if (MeasurementDetailModel* detail = _measurementDetailControl->detailModel()) {
    // The rows go; the data sets and mappers stay for the next comparison.
    detail->removeRows(0, detail->rowCount());
  }
}

// Values worked out under the old illuminant no longer apply, so they are removed; the page does
// not start a new analysis here.
void DataAnalysisView::onIlluminantChanged(int) { onClearResults(); }

void DataAnalysisView::onObserverChanged(int) { onClearResults(); }

// Results belong to one Delta E formula, so a new type clears them. They are worked out again only
// on request and only in mode 0.
void DataAnalysisView::onSetDeltaEType(eDeltaEType deType, bool performAnalysis) {
  _deltaEType = deType;
  showDeltaEType();
  onClearResults();
  updateButtonStates();
  if (performAnalysis && _reportMode == 0) onPerformDataAnalysis();
}

void DataAnalysisView::on__AnalyzeButton_clicked(bool) {
  if (!(_dataSetALoaded && _dataSetBLoaded)) return;
  // Runs from the event loop 50 ms later, so this handler finishes first, including the line
  // below. With this page as the context object, the call is dropped if the page is destroyed in
  // the meantime.
  QTimer::singleShot(50, this, &DataAnalysisView::onPerformDataAnalysis);
  btnSaveReport->setEnabled(_deviceValuesUsable && checkReadWhole());
}

// Brings sliders, thresholds and criteria to the same values and refreshes the statistics. Without
// criteria only the tolerances are skipped.
void DataAnalysisView::applyThresholds() {
  _aveargeDeltaEThresholdSlider->setData(float(_averageThreshold));
  _maxDeltaEThresholdSlider->setData(float(_maximumThreshold));
  // The sliders work in float, so the thresholds are rounded the same way and the judgement uses
  // the value the slider was given: 15.0 stays 15.0, while 2.3 becomes about 2.29999995.
  _averageThreshold = double(float(_averageThreshold));
  _maximumThreshold = double(float(_maximumThreshold));
  // Tolerance 1 takes the average threshold, tolerance 10 below the maximum.
  if (_currentCriteria) _currentCriteria->setTolerance(1, _averageThreshold);
  onUpdateStats();
  if (_currentCriteria) _currentCriteria->setTolerance(10, _maximumThreshold);
  onUpdateStats();
}

// Brings the page up to date each time it appears. The order matters: outdated results go first,
// then labels and criteria are set, and the statistics come last because they need the criteria.
void DataAnalysisView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_model) _pageTitleLbl->setText(_model->getTitle());
  const bool japan = japanWedge();
  measuredPatchesHdrLbl->setText(japan ? pageText("Measured (Colors)") : pageText("Measured (Patches)"));
  // Print QA with its wedge not read whole judges nothing, and says why: a
  // verdict still held is an earlier wedge's (a workflow opened without
  // readings brings none of its own).
  const PrinterQAInfo* qa = _model && WorkFlow::currentKind() == WorkflowKind::PrinterQA ? _model->printerQAInfo() : nullptr;
  // qa is null outside printer QA, so this test cannot clear the results of another workflow.
  if (qa && !qa->controlWedgeReadWhole() && (_dataSetALoaded || _dataSetBLoaded)) {
    _dataSetALoaded = _dataSetBLoaded = false;
    onClearResults();
  }
  // So does display QA over a check let go (another reference chosen over
  // it): the results shown are of readings that are gone.
  const WorkflowKind shownKind = WorkFlow::currentKind();
  if ((shownKind == WorkflowKind::DisplayQA || shownKind == WorkflowKind::ProjectorQA) && !checkReadWhole() &&
      (_dataSetALoaded || _dataSetBLoaded || _resultsShown)) {
    _dataSetALoaded = _dataSetBLoaded = false;
    onClearResults();
  }
  // Written after the clearing above, because onClearResults sets both labels to "N/A".
  _measurementCompleteLbl->setText(_dataSetBLoaded               ? pageText("Completed")
                                   : qa && !qa->controlWedgeReadWhole() ? pageText("Not measured")
                                                                        : _notAvailableText);
  _referenceFileLbl->setText(_referenceFileText);
  const bool bothLoaded = _dataSetALoaded && _dataSetBLoaded;
  _AnalyzeButton->setEnabled(bothLoaded);
  btnAddToTrending->setEnabled(bothLoaded && checkForTheTrend());

  const WorkflowKind kind = WorkFlow::currentKind();
  const bool displayQA = kind == WorkflowKind::DisplayQA || kind == WorkflowKind::ProjectorQA;
  _deltaESettingsWidget->setVisible(displayQA);
  btnAddToTrending->setVisible(displayQA);
  btnIDEAlliance->setVisible(kind == WorkflowKind::PrinterQA);
  if (kind == WorkflowKind::PrinterQA) {
    const bool standardChoice = isIdeAllianceWedge() || isFograMediaWedge();
    // Called directly because the wedge may have changed since the last show, and the criteria
    // depend on it as well as on the chosen standard.
    if (standardChoice)
      onIsoStandardSelectionChanged(_cbTestCriteria->currentIndex());
    else if (referenceSettings())
      japanTestCriteriaLabel->setText(referenceSettings()->qaStandardName());
    // Shown again after a kind that hid the row.
    testCriteriaLabel->show();
    _cbTestCriteria->setVisible(standardChoice);
    japanTestCriteriaLabel->setVisible(!standardChoice);
    _deltaEType = japan ? 1 : 5;
    // With entries 5 and 1 in the box, a Japan wedge finds type 1 at index 1 and any other wedge
    // type 5 at index 0. A type that is not in the box falls back to the first entry.
    int index = _cbxQADeltaE->findData(_deltaEType, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) index = 0;
    _cbxQADeltaE->setCurrentIndex(index);
    onDeltaESelectionChanged(index);
    onUpdateStats();
  } else {
    testCriteriaLabel->hide();
    _cbTestCriteria->hide();
    japanTestCriteriaLabel->hide();
  }

  // Mode 1 does not run the analysis; it only refreshes the statistics and marks them as shown.
  if (_reportMode == 1 && !_resultsShown) {
    if (displayQA) applyThresholds();
    onUpdateStats();
    _resultsShown = true;
    updateButtonStates();
  } else if (_reportMode == 0 && !_resultsShown) {
    onPerformDataAnalysis();
    // Results count as shown only when both data sets were there to compare. Otherwise the flag
    // stays false and the next show tries again.
    if (_dataSetALoaded && _dataSetBLoaded) {
      onUpdateStats();
      _resultsShown = true;
      updateButtonStates();
    }
  } else {
    // Results already on display are kept and only fitted to the view; display and projector QA
    // also apply the thresholds again.
    fitGrid();
    if (displayQA) {
      applyThresholds();
      onUpdateStats();
    }
  }
  updateCalibrationWarning();
  if (_deltaEWarningPending) {
    // Delayed by half a second so that the page can appear before the warning. Clearing the flag
    // makes one request give one warning, however often the page is shown.
    QTimer::singleShot(500, this, &DataAnalysisView::onShowDeltaEWarning);
    _deltaEWarningPending = false;
  }
}

// Stores the thresholds whenever the page is hidden, under the same keys that setWorkflowType
// reads; the two places have to change together.
void DataAnalysisView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  OndranaSettings* settings = OndranaSettings::instance();
  settings->setValue(QStringLiteral("DisplayQAAverageDeltaEThreshold"), _averageThreshold);
  settings->setValue(QStringLiteral("DisplayQAMaxDeltaEThreshold"), _maximumThreshold);
}
