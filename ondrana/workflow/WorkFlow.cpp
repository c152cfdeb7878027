/*
 * Keeps the one current workflow of the process and supplies the behaviour its kinds inherit.
 * createInstance() detaches and deletes the old object, publishes the new one, and only then runs
 * setup() and attachViews(); tryLoadAttributes() puts a trial object in that place for a single
 * load. Views, frame pages and several workflow kinds are reached through callbacks that must be
 * installed beforehand. Each workflow also records a measurement condition for data sets 0 and 1;
 * when the two differ, it builds the advice texts and lets the user choose in a dialog.
 */
#include "workflow/WorkFlow.h"

#include "core/CoreHooks.h"
#include "formats/cxf3/MeasurementDocumentModel.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/MeasurementConditionNames.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "widgets/ResolveMismatchDialog.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <mutex>

// Null until assigned; WorkFlow::iccProfileModel() picks one of the two by workflow kind.
IccProfileModel* gPrinterIccProfileModel = nullptr;
IccProfileModel* gDisplayIccProfileModel = nullptr;

namespace {

// Which workflow is current changes on the interface thread only, but the
// profile-building thread reads it: both go through this lock.
std::recursive_mutex currentWorkflowLock;
WorkFlow* currentWorkflow = nullptr;
// Written by each WorkFlow constructor, whether or not the object ever becomes current, so code
// that builds a temporary workflow has to put the old number back.
int lastConstructedType = 0;
WorkFlow::AttachMeasurementView attachMeasurementView;
WorkFlow::DetachMeasurementView detachMeasurementView;
WorkFlow::PageFolderWorkflowMaker pageFolderWorkflowMaker;
WorkFlow::FramePagesConnector framePagesConnector;
// When set, replaces the built-in timer, so the dialog pause can be run on a controlled clock.
std::function<qint64()> mismatchDialogClock;

WorkFlow* lockedCurrent() {
  std::lock_guard<std::recursive_mutex> lock(currentWorkflowLock);
  return currentWorkflow;
}

void setCurrent(WorkFlow* workflow) {
  std::lock_guard<std::recursive_mutex> lock(currentWorkflowLock);
  currentWorkflow = workflow;
}

// How long after a mismatch dialog closes further requests for one are dropped.
constexpr int kMismatchDialogBlockMs = 2000;

// Only differences between two readings matter, so the built-in timer may start at zero on its
// first use. An elapsed timer is used rather than the time of day, which can be set back.
qint64 mismatchDialogNow() {
  if (mismatchDialogClock) return mismatchDialogClock();
  static QElapsedTimer steady = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  return steady.elapsed();
}

QString longConditionName(eIlluminationMode condition) {
  return MeasurementConditionNames::instance()->nameOf(condition, eIllumStringLong, QString());
}

// The device colour space of a chart's "Core" targets, -1 when it has none
// or they are not of a printer kind.
int coreTargetColorSpace(TestChartInfo& chart) {
  // The first patch with a target colour decides for the whole chart; later patches are not
  // compared with it.
  for (const KvCT::Patch& patch : chart.getCorePatches()) {
    KvCT::ColorValue* target = nullptr;
    if (patch.targetColor(target) && target) return deviceColorSpaceForColorSpace(target->colorSpace());
  }
  return -1;
}

// The OK boxes go through the program's message presenter, so tests and runs
// without a window system never block on them.
void presentMessage(MessagePresenter::Kind kind, const QString& text) {
  OverrideCursor arrow(Qt::ArrowCursor);
  MessagePresenter::show(kind, MessagePresenter::ownerWindow(), QCoreApplication::applicationName(), text);
}

QString shortConditionName(int condition) {
  return MeasurementConditionNames::instance()->nameOf(static_cast<eIlluminationMode>(condition), eIllumStringShort,
                                                       QString());
}

} // namespace

// Index 0 and 1 of the labels are the two data sets of the condition check, and the names appear
// in its dialog and advice. Work that depends on the derived class belongs in setup(), since a
// virtual call from this constructor would not reach an override.
WorkFlow::WorkFlow(WorkflowKind workflowType, QObject* parent) : QObject(parent) {
  lastConstructedType = toNumber(workflowType);
  if (workflowType == WorkflowKind::DataAnalysis) {
    dataSetLabel[0] = tr("Measured Data");
    dataSetLabel[1] = tr("Target Data");
  } else if (workflowType == WorkflowKind::PrinterProfileOptimization) {
    dataSetLabel[0] = tr("Measurements");
    dataSetLabel[1] = tr("Profile");
  } else {
    dataSetLabel[0] = tr("Measurements");
    dataSetLabel[1] = tr("Reference");
  }
}

WorkFlow::~WorkFlow() { withdraw(); }

// Clears the pointer only when it names this object, so destroying a trial or an already replaced
// workflow leaves the current one in place.
void WorkFlow::withdraw() {
  std::lock_guard<std::recursive_mutex> lock(currentWorkflowLock);
  if (currentWorkflow == this) currentWorkflow = nullptr;
}

// The lock is released before the pointer is returned; it covers the read, not the use that
// follows. withCurrent() covers both.
WorkFlow* WorkFlow::getInstance() {
  WorkFlow* current = lockedCurrent();
  if (!current)
    throw Exception(QStringLiteral("[%1] WorkFlow::getInstance: No WorkFlow object.").arg(LOG_LOCATION));
  return current;
}

// The lock is held for the whole callback, and createInstance() needs it before it can delete the
// object, so the workflow cannot be replaced from another thread meanwhile. The lock is recursive,
// so the callback may call getInstance() itself. It receives null when no workflow is current.
void WorkFlow::withCurrent(const std::function<void(WorkFlow*)>& use) {
  std::lock_guard<std::recursive_mutex> lock(currentWorkflowLock);
  use(currentWorkflow);
}

// The old workflow is gone before the new one is made, so when make() throws or returns null, no
// workflow is current. The returned object belongs to this class and is deleted by the next call.
WorkFlow* WorkFlow::createInstance(WorkflowKind workflowType) {
  if (WorkFlow* old = lockedCurrent()) {
    old->detachViews();
    // Detaching may already have replaced it: whichever is current now goes,
    // and it stops being current before its destructor runs.
    WorkFlow* leaving = nullptr;
    {
      std::lock_guard<std::recursive_mutex> lock(currentWorkflowLock);
      leaving = currentWorkflow;
      currentWorkflow = nullptr;
    }
    delete leaving;
  }
  WorkFlow* made = make(workflowType);
  setCurrent(made);
  if (!made) return nullptr;
  // The object is already current here, so code called from setup() or attachViews() that asks
  // getInstance() finds it. Setup comes first so that the views attach to a prepared workflow.
  made->setup();
  made->attachViews();
  return made;
}

// Answers whether a workflow of this kind can read the file, using a throwaway object. The current
// workflow and the type number are both put back afterwards, on success and on a failed load
// alike.
bool WorkFlow::tryLoadAttributes(WorkflowKind workflowType, const QString& path) {
  const int constructedBefore = lastConstructedType;
  std::unique_ptr<WorkFlow> trial(make(workflowType));
  if (!trial) {
    lastConstructedType = constructedBefore;
    return false;
  }
  // Switched off before the load, so that conditions read by the trial do not bring up the
  // mismatch dialog.
  trial->setMismatchCheckEnabled(false);
  trial->setup();
  WorkFlow* previous = nullptr;
  {
    // Code reached from the load that asks for the current workflow gets the trial, not the one it
    // stands in for.
    std::lock_guard<std::recursive_mutex> lock(currentWorkflowLock);
    previous = currentWorkflow;
    currentWorkflow = trial.get();
  }
  bool read = false;
  try {
    QMap<QString, QString> attributes;
    read = trial->loadAttributes(path, attributes);
  } catch (const std::exception& error) {
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
    read = false;
  }
  // The previous workflow returns before the trial is destroyed, so withdraw() finds another
  // object current and leaves it alone. In the other order, a reading thread could briefly see no
  // workflow at all.
  setCurrent(previous);
  lastConstructedType = constructedBefore;
  trial.reset();
  return read;
}

// Display kinds are sorted out first, the five kinds below go to the installed maker, and the rest
// get the plain base class. Without a maker those five throw rather than fall back to a base
// object that lacks their behaviour.
WorkFlow* WorkFlow::make(WorkflowKind workflowType) {
  if (isDisplayWorkflow(workflowType))
    return new DisplayWorkflow(workflowType);
  switch (workflowType) {
    case WorkflowKind::BasicScannerProfile:
    case WorkflowKind::ScannerProfile:
    case WorkflowKind::DeviceLinkProfile:
    case WorkflowKind::MeasureChart:
    case WorkflowKind::MeasureReferenceChart:
      if (!pageFolderWorkflowMaker)
        throw Exception(QStringLiteral("[%1] WorkFlow::make: no maker of the scanner, device-link and measure-chart "
                                       "workflows.")
                            .arg(LOG_LOCATION));
      return pageFolderWorkflowMaker(workflowType);
    default:
      return new WorkFlow(workflowType);
  }
}

void WorkFlow::setPageFolderWorkflowMaker(PageFolderWorkflowMaker maker) { pageFolderWorkflowMaker = std::move(maker); }

bool WorkFlow::hasPageFolderWorkflowMaker() { return bool(pageFolderWorkflowMaker); }

void WorkFlow::setMeasurementViewHost(AttachMeasurementView attach, DetachMeasurementView detach) {
  attachMeasurementView = std::move(attach);
  detachMeasurementView = std::move(detach);
}

bool WorkFlow::hasMeasurementViewHost() { return attachMeasurementView && detachMeasurementView; }

void WorkFlow::setFramePagesConnector(FramePagesConnector connector) { framePagesConnector = std::move(connector); }

bool WorkFlow::hasFramePagesConnector() { return bool(framePagesConnector); }

void WorkFlow::connectFramePages(bool attached) {
  if (framePagesConnector) framePagesConnector(*this, attached);
}

// Returns true or throws, never false. A chart without a colour space is judged by its core
// targets, and when those give none either, the user is asked. Only a confirmed answer is written
// to the chart; a space derived from the targets serves for the comparison alone.
bool WorkFlow::checkChartColorSpace(TestChartInfo* chart) {
  const int workflowSpace = WorkflowModel::testChartColorSpace();
  int chartSpace = chart->colorSpace;
  if (chartSpace == -1) {
    chartSpace = coreTargetColorSpace(*chart);
    if (chartSpace == -1) {
      if (!confirmChartColorSpace(workflowSpace)) throw Exception(tr("Command canceled."));
      chart->colorSpace = workflowSpace;
      chartSpace = workflowSpace;
    }
  }
  if (chartSpace == workflowSpace) return true;
  showError(tr("Chart not loaded.\n\nChart colorspace (%1) does not match the current workflow colorspace (%2).")
                .arg(Settings::deviceColorSpaceChoices.value(chartSpace),
                     Settings::deviceColorSpaceChoices.value(workflowSpace)));
  throw Exception(tr("Command canceled."));
}

bool WorkFlow::confirmChartColorSpace(int colorSpace) {
  return showQuestion(tr("The colorspace of this workflow is set to %1.\nThe chart does not contain a colorspace "
                         "setting.\nDoes it contain measurements of %1 patches?")
                          .arg(Settings::deviceColorSpaceChoices.value(colorSpace)));
}

// This is the kind last constructed, 0 before the first, and not necessarily that of the object
// returned by getInstance().
int WorkFlow::currentType() { return lastConstructedType; }

void WorkFlow::showError(const QString& text) { presentMessage(MessagePresenter::Kind::Critical, text); }

void WorkFlow::showInformation(const QString& text) { presentMessage(MessagePresenter::Kind::Information, text); }

void WorkFlow::showWarning(const QString& text) { presentMessage(MessagePresenter::Kind::Warning, text); }

bool WorkFlow::showQuestion(const QString& text) { return MessagePresenter::askYesNoOverActiveWindow(text); }

void WorkFlow::setCurrentStep(Step) {}

// The path goes unused here; the custom attributes are the whole result.
bool WorkFlow::saveAttributes(const QString&, QMap<QString, QString>& attributes) {
  return saveCustomAttributes(attributes);
}

bool WorkFlow::loadAttributes(const QString&, QMap<QString, QString>& attributes) {
  return loadCustomAttributes(attributes);
}

// Adds nothing and reports success, so an override can call it first and carry on, as
// MeasurePrintChartWorkflow does.
bool WorkFlow::saveCustomAttributes(QMap<QString, QString>&) { return true; }

bool WorkFlow::loadCustomAttributes(const QMap<QString, QString>&) { return true; }

MeasurementModel* gMeasurementModel = nullptr;

MeasurementModel* WorkFlow::measurementModel() { return gMeasurementModel; }

// The choice follows currentType(), not this object. Kinds that are neither printer profiling nor
// display profiling have no profile model and get null.
IccProfileModel* WorkFlow::iccProfileModel() {
  const WorkflowKind kind = toWorkflowKind(currentType());
  switch (kind) {
    case WorkflowKind::PrinterProfileEasy:
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileREZ:
    case WorkflowKind::PrinterTransmissiveProfile:
    case WorkflowKind::PrinterTarvoTransmissiveProfile:
      return gPrinterIccProfileModel;
    default:
      return isDisplayProfiling(kind) ? gDisplayIccProfileModel : nullptr;
  }
}

bool WorkFlow::cancelProfileBuild() { return true; }

void WorkFlow::layChartOnGrid(TestChartInfo&) {}

// Does nothing when no workflow is current, so callers need not check first.
void WorkFlow::layOnCurrentGrid(TestChartInfo& chart) {
  WorkFlow* current = nullptr;
  try {
    current = getInstance();
  } catch (const std::exception&) {
    return;  // no workflow runs
  }
  current->layChartOnGrid(chart);
}

// Null both when no hook is installed and when the hook has no document; measurementChart() passes
// that null on.
MeasurementDocumentModel* WorkFlow::measurementDocument() {
  return CoreHooks::measurementDocument ? CoreHooks::measurementDocument() : nullptr;
}

TestChartInfo* WorkFlow::measurementChart() {
  MeasurementDocumentModel* model = measurementDocument();
  return model ? model->testChartInfo() : nullptr;
}

void WorkFlow::setUseLegacyTestChart(bool legacy) {
  if (!measurementModel()) {
    logInfo(QStringLiteral("%1: Internal error - MeasurementModel not defined in Workflow.").arg(LOG_LOCATION));
    return;
  }
  if (TestChartInfo* chart = measurementChart()) chart->setUseLegacyTestChart(legacy);
}

bool WorkFlow::canImport(Step) { return false; }

void WorkFlow::drawChartPreview(QGraphicsScene*, const QTransform&, QRectF&) {}

void WorkFlow::extensionHook() {}

void WorkFlow::setUsesPrinterAndPaper(bool uses) { usesPrinterAndPaper_ = uses; }

bool WorkFlow::usesPrinterAndPaper() const { return usesPrinterAndPaper_; }

QString WorkFlow::workflowName() const { return QStringLiteral("Workflow"); }

// The colour space can refuse the chart, while the size check only informs. Thanks to the order, a
// refused chart does not also bring up the size message.
bool WorkFlow::checkImport(TestChartInfo* chart) { return checkColorSpace(chart) && checkPatchSize(chart); }

bool WorkFlow::checkColorSpace(TestChartInfo* chart) {
  if (Settings::printerTypeNames().contains(chart->colorSpace)) return true;
  showError(tr("Cannot import this file.\n\nColorspace setting not found or not supported."));
  return false;
}

bool WorkFlow::checkPatchSize(TestChartInfo* chart) {
  if (currentKind() == WorkflowKind::PatchSetEditor) return true;
  // One side below 0.01 is enough for the notice: 0 × 8 triggers it, 8 × 8 does not. The import
  // goes on either way.
  if (chart->getPatchSizeHeightValue() < 0.01 || chart->getPatchSizeWidthValue() < 0.01)
    showInformation(tr("This file does not contain patch size information.\n\nDefault values for the patch size "
                       "will be applied.\nAll patches will be imported, but the layout on the page may change."));
  return true;
}

void WorkFlow::setup() {}

void WorkFlow::attachViews() {
  if (attachMeasurementView) attachMeasurementView(measurementModel());
}

void WorkFlow::detachViews() {
  if (detachMeasurementView) detachMeasurementView();
}

int WorkFlow::measurementCondition(int dataSet) const { return measurementConditions_.value(dataSet, -1); }

void WorkFlow::clearMeasurementCondition(int dataSet) { measurementConditions_.remove(dataSet); }

// Nothing is compared until both sets have a condition: recording 1 for set 0 returns early, and
// recording 2 for set 1 then starts the mismatch handling, whereas another 1 would clear the
// message.
void WorkFlow::setMeasurementCondition(int dataSet, int condition) {
  changedInDialog_ = false;
  // A recorded condition is replaced only after clearMeasurementCondition.
  if (measurementConditions_.contains(dataSet)) return;
  measurementConditions_.insert(dataSet, condition);
  const int own = measurementCondition(dataSet);
  const int other = measurementCondition(dataSet == 0 ? 1 : 0);
  if (own == -1 || other == -1) return;
  if (own != other) {
    // Has to precede resolveMismatch(), which copies the headline and advice built here into the
    // dialog.
    checkMeasurementConditionMismatch();
    resolveMismatch();
  } else {
    clearMismatchMessage();
  }
}

void WorkFlow::setMismatchDialogClock(std::function<qint64()> msecsNow) { mismatchDialogClock = std::move(msecsNow); }

// Asks the user to pick conditions that agree, and records the choice when the dialog is accepted.
// It returns without asking during the pause after an earlier dialog or while the check is
// disabled.
void WorkFlow::resolveMismatch() {
  // The flag alone would stay set when no event loop ran the unblock timer;
  // the clock decides.
  if (dialogBlocked_ && mismatchDialogNow() >= dialogBlockedUntil_) dialogBlocked_ = false;
  if (dialogBlocked_ || !checkEnabled_) return;

  KvCT::IlluminationModeList lists[2];
  illuminationModes(0, lists[0]);
  illuminationModes(1, lists[1]);
  // With no modes on either side there is nothing to choose, so the message is dropped even though
  // the recorded conditions differ.
  if (lists[0].isEmpty() && lists[1].isEmpty()) {
    clearMismatchMessage();
    return;
  }

  ResolveMismatchDialog dialog(MessagePresenter::ownerWindow());
  dialog.setMessage(mismatchHeadline);
  for (int set = 0; set < 2; ++set) {
    // The dialog counts its rows from 1, the data sets from 0.
    const int side = set + 1;
    dialog.setRowLabel(side, dataSetLabel[set]);
    QStringList choices;
    for (eIlluminationMode mode : lists[set]) choices << longConditionName(mode);
    // A set that offers no conditions to choose from shows the one it has,
    // rather than the form's placeholder.
    if (choices.isEmpty()) {
      const int recordedCondition = measurementCondition(set);
      const QString own =
          recordedCondition >= 0 ? longConditionName(static_cast<eIlluminationMode>(recordedCondition)) : QString();
      choices << (own.isEmpty() ? tr("Unknown") : own);
    }
    dialog.loadChoices(side, choices);
    // A recorded condition that its list does not contain leaves the dialog's own selection as it
    // is.
    const int recorded = lists[set].indexOf(static_cast<eIlluminationMode>(measurementCondition(set)));
    if (recorded >= 0) dialog.setSelectedChoice(side, recorded);
  }
  dialog.setAdvice(mismatchAdvice);
  dialog.setAgreedDescription(tr("Measurement Conditions Match."));

  bool accepted = false;
  {
    OverrideCursor arrow(Qt::ArrowCursor);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (accepted) {
    for (int set = 0; set < 2; ++set) {
      // A set without choices, or a position its list does not hold, keeps
      // its recorded condition.
      const int position = dialog.selectedChoice(set + 1);
      if (position < 0 || position >= lists[set].size()) continue;
      const int chosen = lists[set].at(position);
      // An unchanged choice neither raises the flag nor sends the signal.
      if (chosen == measurementCondition(set)) continue;
      changedInDialog_ = true;
      // Written directly, because setMeasurementCondition() does not replace a recorded condition
      // and would start this handling again.
      measurementConditions_.insert(set, chosen);
      emit sgUpdateIllumination(chosen);
    }
    // If the chosen conditions still differ, only the texts are rebuilt; no second dialog follows.
    if (measurementCondition(0) == measurementCondition(1))
      clearMismatchMessage();
    else
      checkMeasurementConditionMismatch();
  }
  // The pause starts when the dialog closes, after a cancel too. Closed at 10000 ms, it drops
  // requests up to 11999 and lets one through at 12000.
  dialogBlocked_ = true;
  dialogBlockedUntil_ = mismatchDialogNow() + kMismatchDialogBlockMs;
  // With this as the context object, Qt drops the call if the workflow is destroyed before the
  // time is up.
  QTimer::singleShot(kMismatchDialogBlockMs, this, &WorkFlow::onUnblockMconditionDialog);
}

// The first standard recorded for a data set stays; later calls for that set have no effect.
void WorkFlow::setCalibrationStandard(int dataSet, int standard) {
  if (!calibrationStandards_.contains(dataSet)) calibrationStandards_.insert(dataSet, standard);
}

int WorkFlow::calibrationStandard(int dataSet) const { return calibrationStandards_.value(dataSet, -1); }

void WorkFlow::setIlluminationModes(int dataSet, const KvCT::IlluminationModeList& modes) {
  illuminationModes_.insert(dataSet, modes);
}

// A set asked for the first time gets an empty list stored, so the caller's list is overwritten in
// every case and an unknown set reads as one without modes.
void WorkFlow::illuminationModes(int dataSet, KvCT::IlluminationModeList& modes) {
  if (!illuminationModes_.contains(dataSet)) illuminationModes_.insert(dataSet, KvCT::IlluminationModeList());
  modes = illuminationModes_.value(dataSet);
}

// One shared mode is enough. An empty list on either side gives false.
bool WorkFlow::haveCommonIlluminationMode() {
  KvCT::IlluminationModeList setB;
  KvCT::IlluminationModeList setA;
  illuminationModes(1, setB);
  illuminationModes(0, setA);
  for (eIlluminationMode mode : setB)
    if (setA.contains(mode)) return true;
  return false;
}

// Rebuilds the message, the short condition names and the advice from the current records, without
// showing anything. Data set labels are lower-cased because they stand inside a sentence.
void WorkFlow::checkMeasurementConditionMismatch() {
  mismatchHeadline = tr("Measurement Condition Mismatch.\n\nThis can increase color deviations on papers that contain "
                        "Optical Brightening Agents.\n");
  mismatchMessage = mismatchHeadline;
  conditionName[0] = shortConditionName(measurementCondition(0));
  conditionName[1] = shortConditionName(measurementCondition(1));

  const QString a = dataSetLabel[0].toLower();
  const QString b = dataSetLabel[1].toLower();
  if (!haveCommonIlluminationMode()) {
    mismatchAdvice = tr("\nFor best results, either use %1 with a matching measurement condition, or select a %2 "
                        "with a matching measurement condition.")
                         .arg(a, b);
    return;
  }
  // A common mode exists here, so both counts are at least 1. The advice addresses the side that
  // has a choice: with three modes in set 0 and one in set 1, the user is told to select the
  // condition that matches the label of set 1.
  const int countA = illuminationModes_.value(0).size();
  const int countB = illuminationModes_.value(1).size();
  if (countA > 1 && countB > 1)
    mismatchAdvice = tr("\nFor best results, select a pair of measurement conditions that match.");
  else if (countA > 1)
    mismatchAdvice = tr("\nFor best results, select the measurement condition that matches the %1.").arg(b);
  else if (countB > 1)
    mismatchAdvice = tr("\nFor best results, select the matching %1 measurement condition.").arg(b);
}

// Unlike MeasurePrintChartWorkflow::getInstance(), this logs an error before returning null, so it
// suits callers that expect a display workflow to be running.
DisplayWorkflow* DisplayWorkflow::getInstance() {
  DisplayWorkflow* display = nullptr;
  try {
    display = qobject_cast<DisplayWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    // No current workflow counts as one of another kind.
  }
  if (!display) logError(LOG_LOCATION, QStringLiteral("DisplayWorkflow error."));
  return display;
}

// Reads data set 0 inside withCurrent(), so the workflow cannot be replaced between finding it and
// asking it. The result is -1 both without a workflow and without a recorded condition.
int WorkFlow::currentMeasurementCondition() {
  int condition = -1;
  withCurrent([&condition](WorkFlow* current) {
    if (current)
      condition = current->measurementCondition(0);
  });
  return condition;
}
