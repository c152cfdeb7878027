/*
 * Runs the reference step of print QA: it takes a measurement file, has the model load it and
 * draws its patches, marking those the control wedge also contains. A choice in the list, a drop
 * and an import all end in onMeasurementDropped, and a file from outside the reference folder is
 * first copied there. Failures are reported and lead to onResetReferenceChart.
 * currentReferenceFileName_ holds the chosen reference, empty for none, and fillingReferenceList_
 * keeps changes made to the list by code from loading a file.
 */
#include "printing/ReferenceQASettingsView.h"

#include "assets/AssetsModel.h"
#include "widgets/BasePatchSetView.h"
#include "widgets/ColorChart.h"
#include "widgets/ColorChartView.h"
#include "widgets/ColorSample.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/CxfFile.h"
#include "analysis/DataAnalysisModel.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "core/PrinterQAInfo.h"
#include "core/PrinterTypes.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "printing/SampleChartView.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>

namespace referenceqapage {

constexpr Step kReferenceStep = Step::PrinterQAReference;
constexpr int kCmykColorSpace = 1;

// QDir::filePath returns an absolute name unchanged, so pass a bare file name.
QString referenceFolderFile(const QString& fileName) {
  return QDir(WorkspaceUtilities::referenceMeasurementsPath(kCmykColorSpace)).filePath(fileName);
}

QString applicationName() { return Product::applicationName(); }

// True when the file lies in the reference folder itself, where the list,
// the report and a reopened workflow find a reference by its name.
bool inReferenceFolder(const QString& path) {
  // The canonical form resolves links and dots, so two spellings of the same folder compare equal.
  // It is empty for a folder that does not exist.
  const QString folder = QFileInfo(WorkspaceUtilities::referenceMeasurementsPath(kCmykColorSpace)).canonicalFilePath();
  // Without the empty check, a missing reference folder would match a file whose own folder is
  // missing too. A file in a subfolder does not count as inside.
  return !folder.isEmpty() && QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() == folder;
}

// The refusal of a file that gives no reference, with the reason when the
// file is no readable CxF3 document.
QString invalidMeasurementText(const QString& path) {
  return CxfFile::refusalWithReason(ReferenceQASettingsView::tr("Invalid measurement file"), path);
}

} // namespace referenceqapage


// setupUi comes first because the sample view is placed in a container it creates. The reset
// signal is connected here for the page's whole life, while the other model signals are heard only
// between show and hide.
ReferenceQASettingsView::ReferenceQASettingsView(ReferenceQASettingsModel* model, AssetsModel* assets,
                                                 MeasurementModel* measurement, QWidget* parent)
    : QWidget(parent), model_(model), assets_(assets), measurement_(measurement) {
  ui_.setupUi(this);
  scene_ = new ColorChart(this);
  view_ = new ColorChartView(this);
  printqa::setUpSampleView(scene_, view_, ui_._reflectionContainerWidget);
  if (model_) assertConnect(model_, SIGNAL(sgResetReferenceChart()), this, SLOT(onResetReferenceChart()));
}

// The scene and the view were created with this page as parent, so Qt deletes them.
ReferenceQASettingsView::~ReferenceQASettingsView() = default;

// ---- Showing and hiding

void ReferenceQASettingsView::showEvent(QShowEvent* event) {
  // Model updates are not heard while the page is hidden, so each show refills the list and
  // redraws from the model's current state.
  QWidget::showEvent(event);
  connectModelSignals();
  fillReferenceList();
  onUpdateView();
}

void ReferenceQASettingsView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  disconnectModelSignals();
}

void ReferenceQASettingsView::connectModelSignals() {
  // A second show without a hide in between must not connect again, or each signal would run its
  // slots twice.
  if (modelSignalsConnected_ || !model_) return;
  // One update first redraws, then starts the reference afresh.
  connect(model_, &ReferenceQASettingsModel::sgUpdateDeviceView, this, &ReferenceQASettingsView::onUpdateView);
  connect(model_, &ReferenceQASettingsModel::sgUpdateView, this, &ReferenceQASettingsView::onUpdateView);
  // Qt runs slots in the order they were connected, so this line has to stay below the one for
  // onUpdateView.
  connect(model_, &ReferenceQASettingsModel::sgUpdateView, this, &ReferenceQASettingsView::onInitializeReferenceFile);
  // The callback may be given null when no workflow is current. The connection is kept as a handle
  // because a different workflow may be current by the time the page is hidden.
  WorkFlow::withCurrent([this](WorkFlow* workflow) {
    if (workflow)
      workflowConnection_ =
          connect(workflow, &WorkFlow::sgUpdateIllumination, this, &ReferenceQASettingsView::onUpdateIllumination);
  });
  modelSignalsConnected_ = true;
}

void ReferenceQASettingsView::disconnectModelSignals() {
  // The flag is set only when there was a model, so model_ needs no null check below.
  if (!modelSignalsConnected_) return;
  disconnect(model_, &ReferenceQASettingsModel::sgUpdateDeviceView, this, &ReferenceQASettingsView::onUpdateView);
  disconnect(model_, &ReferenceQASettingsModel::sgUpdateView, this, &ReferenceQASettingsView::onUpdateView);
  disconnect(model_, &ReferenceQASettingsModel::sgUpdateView, this,
             &ReferenceQASettingsView::onInitializeReferenceFile);
  // Works without knowing the workflow, and does nothing if the connection was never made or its
  // sender is gone.
  disconnect(workflowConnection_);
  modelSignalsConnected_ = false;
}

void ReferenceQASettingsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitScene();
}

void ReferenceQASettingsView::fitScene() {
  printqa::fitSampleScene(view_);
}

// ---- The reference list

void ReferenceQASettingsView::fillReferenceList() {
  // Clearing, adding and selecting below all emit currentIndexChanged; the flag makes the slot
  // ignore it.
  fillingReferenceList_ = true;
  const QStringList names = assets_ ? assets_->referenceMeasurementFiles() : QStringList();
  QComboBox* list = ui_._referenceMeasurementComboBox;
  list->clear();
  if (names.isEmpty()) {
    // The flag stays set: a load by name that follows at once does nothing.
    MessagePresenter::warning(MessagePresenter::ownerWindow(), referenceqapage::applicationName(),
                              tr("No Reference measurements available"));
    return;
  }
  list->addItem(tr("Select..."));
  list->addItems(names);
  // Names that differ only in case are different references. With no match, the combo box stays on
  // "Select...", which became current as the first item added.
  const int current = list->findText(currentReferenceFileName_, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (current >= 0) list->setCurrentIndex(current);
  fillingReferenceList_ = false;
}

// Bound by name to the combo box, and also called directly by onReferenceChartNameChanged. The
// text is a bare file name, looked up in the reference folder.
void ReferenceQASettingsView::on__referenceMeasurementComboBox_currentIndexChanged(const QString& text) {
  if (fillingReferenceList_ || text == tr("Select...")) return;
  if (!text.isEmpty()) onMeasurementDropped(referenceqapage::referenceFolderFile(text));
}

// Returns true when a reference is chosen; otherwise it warns the user and returns false.
bool ReferenceQASettingsView::askForReferenceIfNone() {
  if (!currentReferenceFileName_.isEmpty()) return true;
  MessagePresenter::warning(this, referenceqapage::applicationName(),
                            tr("Please select a reference measurement to judge the control wedge against."));
  return false;
}

// The name is stored before the list is refilled, so that the refill selects it silently; the
// direct call then loads the file once. A full path is cut to its last part, as in /a/b/ref.mxf to
// ref.mxf.
void ReferenceQASettingsView::onReferenceChartNameChanged(const QString& fileName) {
  currentReferenceFileName_ = QFileInfo(fileName).fileName();
  fillReferenceList();
  on__referenceMeasurementComboBox_currentIndexChanged(currentReferenceFileName_);
}

// Forgets the name and puts the list back to "Select...". The samples are drawn from the model's
// reference patches, so they follow the model and not the cleared name.
void ReferenceQASettingsView::onInitializeReferenceFile() {
  currentReferenceFileName_.clear();
  fillReferenceList();
  drawMeasurementFilePatches();
}

// ---- Loading and importing

void ReferenceQASettingsView::showErrorAndReset(const QString& message) {
  MessagePresenter::warning(MessagePresenter::ownerWindow(), referenceqapage::applicationName(), message);
  onResetReferenceChart();
}

// Checks the file step by step, from cheap to costly, and hands it to the model only when it is
// readable and lies in the reference folder. The labels, the stored name and the signals follow
// once the model has accepted it; each failure before that leaves through fail.
void ReferenceQASettingsView::onMeasurementDropped(const QString& fullFilePath) {
  if (!model_) return;
  ScopedWaitCursor busy;
  // The wait cursor is taken away first, so it does not stay over the message box while the user
  // reads it.
  const auto fail = [&](const QString& message) {
    busy.restore();
    showErrorAndReset(message);
  };
  // A path without a leading slash is read from the root and not from the working directory:
  // a/ref.mxf becomes /a/ref.mxf.
  const QString path = fullFilePath.startsWith(QLatin1Char('/')) ? fullFilePath : QLatin1Char('/') + fullFilePath;
  {
    // Opened only to see whether it can be read; the block closes it again before the file is
    // parsed or copied.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly | QIODevice::Text)) {
      fail(tr("Unable to open %1 file").arg(path));
      return;
    }
  }
  // Case does not matter here: REF.MXF passes.
  if (!path.endsWith(QLatin1String(".mxf"), Qt::CaseInsensitive)) {
    fail(tr("Invalid measurement file"));
    return;
  }
  // A file that is no readable CxF3 document is refused with its reason in
  // one box, before the document's own box without one.
  if (CxfFile::refuseUnreadable(path, [&](const QString&) { fail(referenceqapage::invalidMeasurementText(path)); }))
    return;
  // A reference is known by its name in the reference folder: one from
  // elsewhere is taken into it as the step's Load takes it, and loaded from
  // there.
  if (!referenceqapage::inReferenceFolder(path)) {
    // The import may ask a question, so the cursor goes back first. It then calls this method
    // again with the copy, which passes the folder test and does not come back here.
    busy.restore();
    takeIntoReferenceFolder(path);
    return;
  }
  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> document;
  bool loaded = false;
  try {
    document.reset(Cxf3MeasurementFile::open(path, version));
    // A null document counts as not loaded, and so does an exception, since loaded then keeps its
    // false.
    loaded = document && model_->loadReferenceMeasurement(document.get());
  } catch (const std::exception& error) {
    // A file that is no measurement document is refused like one the model
    // cannot read.
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  if (!loaded) {
    fail(referenceqapage::invalidMeasurementText(path));
    return;
  }
  // Offered for the assets only once read: a broken file must not replace
  // one of the same name there.
  try {
    // This target follows the colour space of the running workflow, whereas the page's own
    // reference folder is fixed to kCmykColorSpace.
    if (WorkspaceUtilities::copyFileToAssets(
            WorkspaceUtilities::referenceMeasurementsPath(RunningWorkflow::testChartColorSpace()), path))
      emit sgRebuildAssetView(RunningWorkflow::kind());
  } catch (const std::exception& error) {
    // Without a workflow nothing is copied; the reference is still taken.
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  WorkFlow::withCurrent([](WorkFlow* workflow) {
    // Index 1 is the reference's data set, as in onUpdateIllumination. It is cleared before the
    // new reference is set, not after.
    if (workflow) workflow->clearMeasurementCondition(1);
  });
  // The file is readable by now; what can still fail is its match with the selected wedge.
  if (!model_->setReferenceMeasurement(path)) {
    fail(tr("The selected reference file does not include all colors found in the selected control wedge."));
    return;
  }
  const TestChartInfo* reference = model_->referenceChart();
  PrinterTypes* types = PrinterTypes::instance();
  ui_.lblPrinterInformation->setText(reference->getPrinterName());
  ui_.lblPrinterType->setText(types->getPrintingProcesses().value(reference->getPrinterType()));
  ui_.lblPaperInformation->setText(reference->getPaper());
  ui_.lblPaperType->setText(types->getPaperTypes().value(reference->getPaperType()));

  const QString fileName = QFileInfo(path).fileName();
  // The file is already loaded; without the flag, selecting its entry would load it a second time.
  fillingReferenceList_ = true;
  const int item =
      ui_._referenceMeasurementComboBox->findText(fileName, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (item >= 0) ui_._referenceMeasurementComboBox->setCurrentIndex(item);
  fillingReferenceList_ = false;
  // Set before the signals go out, so a receiver that asks the page finds the new name.
  currentReferenceFileName_ = fileName;
  emit sgReferenceFileSelected(currentReferenceFileName_);
  emit sgWorkflowStepSetGreen(referenceqapage::kReferenceStep, true);
  emit sgAnimateUpdate(referenceqapage::kReferenceStep);
  drawMeasurementFilePatches();
}

void ReferenceQASettingsView::onImportButtonPressed(Step step) {
  // The request carries its step; those meant for other steps are ignored.
  if (step != referenceqapage::kReferenceStep) return;
  const QString chosen = WorkflowFileDialog::getOpenFileName(
      this, tr("Load reference measurement file"), WorkspaceUtilities::measurementsPath(referenceqapage::kCmykColorSpace),
      tr("Measurement files (*%1)").arg(QLatin1String(".mxf")));
  // An empty name means the dialog was cancelled.
  if (chosen.isEmpty() || !QFileInfo::exists(chosen)) return;
  takeIntoReferenceFolder(chosen);
}

// Brings a file into the reference folder under its own name and then loads the copy. Both the
// import button and onMeasurementDropped come through here.
void ReferenceQASettingsView::takeIntoReferenceFolder(const QString& chosen) {
  // Read before it is copied: a file that is no measurement document must
  // not replace a reference of the same name.
  if (!std::unique_ptr<Cxf3MeasurementFile>(Cxf3MeasurementFile::openParsed(chosen))) {
    showErrorAndReset(referenceqapage::invalidMeasurementText(chosen));
    return;
  }
  const QString fileName = QFileInfo(chosen).fileName();
  const QString target = referenceqapage::referenceFolderFile(fileName);
  // Answering no leaves the file in the folder and the current reference as they are, without a
  // reset.
  if (QFileInfo::exists(target) &&
      !MessagePresenter::askYesNo(MessagePresenter::ownerWindow(), referenceqapage::applicationName(),
                                  tr("<%1> already exists.\nOverwite?").arg(fileName)))
    return;
  // The copy replaces the old one only once complete: a failed import keeps
  // the reference that was there.
  QDir().mkpath(QFileInfo(target).path());
  if (!WorkspaceUtilities::replaceWithCopy(chosen, target)) {
    showErrorAndReset(tr("Unable to copy file from %1 to %2").arg(chosen, target));
    return;
  }
  emit sgRebuildAssetView(WorkflowKind::PrinterQA);
  // Refilled before loading, so that onMeasurementDropped finds the new name in the list and can
  // select it.
  fillReferenceList();
  onMeasurementDropped(target);
}

// Runs on the model's reset signal and after each failed load. The stored name goes first, then
// the green mark, the list and the labels.
void ReferenceQASettingsView::onResetReferenceChart() {
  currentReferenceFileName_.clear();
  drawMeasurementFilePatches();
  emit sgWorkflowStepSetGreen(referenceqapage::kReferenceStep, false);
  // This does emit currentIndexChanged, but the slot ignores the "Select..." entry.
  ui_._referenceMeasurementComboBox->setCurrentIndex(0);
  for (QLabel* label : {ui_.lblPrinterInformation, ui_.lblPrinterType, ui_.lblPaperInformation, ui_.lblPaperType})
    label->setText(tr("N/A"));
}

// ---- Drawing and conditions

void ReferenceQASettingsView::drawMeasurementFilePatches() {
  if (!model_) return;
  const QList<KvCT::Patch> wedge = model_->wedgeChart()->getCorePatches();
  const QList<KvCT::Patch> reference =
      model_->printerQAInfo() ? model_->printerQAInfo()->referencePatches : QList<KvCT::Patch>();
  scene_->clear();
  if (TestChartInfo* shared = model_->sharedChart()) ui_._referenceQATitleLabel->setText(shared->getTitle());
  if (reference.isEmpty()) return;
  BasePatchSetView::layOutSampleGrid(scene_, reference,
                                     QStringLiteral("ReferenceQASettingsView::drawMeasurementFilePatches()"),
                                     [&wedge](ColorSample* sample) {
                                       KvCT::Patch found;
                                       // Each sample is marked by whether the wedge has a patch
                                       // with its CMYK target colour, within the tolerance of
                                       // findPatchByTargetColor. Only the answer counts here; the
                                       // patch found is not used.
                                       sample->highlightMatch = true;
                                       sample->isMatch =
                                           ReferenceQASettingsModel::findPatchByTargetColor(wedge, sample->patch(), found);
                                     });
  // The fit comes after the new samples are in the scene.
  fitScene();
  ui_._reflectionContainerWidget->repaintReflection();
}

// Brings the condition widgets and the samples in line with the model's reference chart. It runs
// on each show and on both of the model's update signals.
void ReferenceQASettingsView::onUpdateView() {
  if (!model_) return;
  TestChartInfo* reference = model_->referenceChart();
  const QList<KvCT::Patch>& patches = reference->getCorePatches();
  // The reference's condition is chosen before its list is given: a widget
  // without a choice takes the first offered condition and announces it,
  // which would judge the reference in another condition than its own.
  ui_.illumWidget->setMeasurementConditionSelection(eIlluminationMode(reference->getSelectedMeasurementCondition()));
  // The first patch stands for the whole reference: its conditions are the ones offered. Without
  // patches the list is empty.
  ui_.illumWidget->setMeasurementConditions(patches.isEmpty() ? KvCT::IlluminationModeList()
                                                              : patches.first().mConditionList());
  WorkFlow::withCurrent([this](WorkFlow* workflow) {
    if (workflow)
      ui_.illumWidget->setWarning(workflow->mismatchMessage, workflow->dataSetLabel[0] + QLatin1Char(':'),
                                  workflow->conditionName[0], workflow->dataSetLabel[1] + QLatin1Char(':'),
                                  workflow->conditionName[1]);
  });
  ui_.illumWidget->onUpdateWidget();
  // Without reference patches there is nothing to compare, so the warning is off.
  ui_.calWidget->setMismatchWarningEnabled(!patches.isEmpty());
  ui_.calWidget->setTestChartInfo(reference);
  // The casts give the list one element type; a QFrame, a QPushButton and a QWidget pointer
  // together would not let it be deduced.
  for (QWidget* criteria : {static_cast<QWidget*>(ui_.line), static_cast<QWidget*>(ui_._analysisCriteriaBtn),
                            ui_._analysisCriteriaWidget})
    criteria->hide();
  drawMeasurementFilePatches();
}

// Callers check model_ first, as it is used here unchecked. Without a workflow the condition is
// still set, just with no check to switch.
void ReferenceQASettingsView::applyReferenceCondition(int condition) {
  // The workflow's own mismatch question stays away while the reference
  // data set takes the condition.
  WorkFlow::withCurrent([this, condition](WorkFlow* workflow) {
    if (workflow) workflow->setMismatchCheckEnabled(false);
    model_->setReferenceMeasurementCondition(condition);
    // Has to be reached on each path that switched the check off, so add no early return above it.
    if (workflow) workflow->setMismatchCheckEnabled(true);
  });
}

// The user's choice on this page changes the reference's condition alone.
void ReferenceQASettingsView::on_illumWidget_sgActiveIllumination(eIlluminationMode condition) {
  if (model_) applyReferenceCondition(condition);
}

// A change coming from the workflow goes further than a choice on this page: the analysis, where
// present, takes it for data set 1, and the measurement model takes it as well as the reference.
void ReferenceQASettingsView::onUpdateIllumination(int condition) {
  if (!model_) return;
  if (DataAnalysisModel* analysis = DataAnalysisModel::instance()) analysis->setSelectedMeasurementCondition(1, condition);
  applyReferenceCondition(condition);
  if (measurement_) measurement_->setSelectedMeasurementCondition(condition);
}

void ReferenceQASettingsView::on__referenceDataButton_clicked(bool checked) { ui_._qaReferenceWidget->setVisible(checked); }

void ReferenceQASettingsView::on_btnMeasurementConditions_clicked(bool checked) { ui_.mConWidget->setVisible(checked); }
