/*
 * Answers the profile page's questions from the records it was handed and starts the build from
 * them. The running workflow's kind decides which measurements are enough, whether a source
 * profile is checked and which build createProfile starts. The profile name lives in the settings
 * record: proposed on first request, replaced by the chart's title when the chart changes, cleared
 * by a workflow reset while resetProfileName_ is set. The hot folders live in WorkflowSettings. A
 * running build reads the same records on its thread, so they must outlive it.
 */
#include "printerprofile/PrinterIccProfileModel.h"

#include "build/CreateProfileThread.h"
#include "build/PrinterProfileBuild.h"
#include "measurement/MeasurementModel.h"
#include "printerprofile/REZParametersModel.h"
#include "core/LightingInfo.h"
#include "core/Logger.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"

#include <QFileInfo>
#include <QLocale>

PrinterIccProfileModel::PrinterIccProfileModel(TestChartInfo* chart, ProfileSettingsInfo* settings,
                                               LightingInfo* lighting, REZInfo* rez, PlusNColorInfo* plusNColors,
                                               QObject* parent)
    : IccProfileModel(parent), chart_(chart), settings_(settings), lighting_(lighting), rez_(rez),
      plusNColors_(plusNColors) {}

PrinterIccProfileModel::~PrinterIccProfileModel() {
  // The build reads the records this model was handed: it ends first.
  if (CreateProfileThread* thread = profilingThread())
    thread->wait();
  // The global is cleared just when it still points here; a model registered after this one keeps
  // its place.
  if (gPrinterIccProfileModel == this)
    gPrinterIccProfileModel = nullptr;
}

void PrinterIccProfileModel::clearProfileName() {
  if (settings_)
    settings_->profileFileName.clear();
}

void PrinterIccProfileModel::setProfileName(const QString& name) {
  if (settings_)
    settings_->profileFileName = name;
}

// Reading the name can write it: the first call with an empty name stores the proposal, so later
// calls return that same text even if the title has changed meanwhile. clearProfileName makes the
// next call propose again.
QString PrinterIccProfileModel::profileName() {
  if (settings_ && !settings_->profileFileName.isEmpty())
    return settings_->profileFileName;
  const QString name = proposedProfileName();
  setProfileName(name);
  return name;
}

QString PrinterIccProfileModel::proposedProfileName() {
  QString base = chartTitle();
  const QLocale::Language language = QLocale().language();
  // Under these two languages the title is replaced by the patch count: a chart of 1617 patches
  // gives the translated "Chart 1617 Patches" as the base, and a null chart counts as 0.
  if (language == QLocale::Chinese || language == QLocale::Japanese)
    base = tr("Chart %1 Patches").arg(chart_ ? chart_->getNumberOfPatches() : 0);
  return defaultProfileName(base);
}

QString PrinterIccProfileModel::measurementDeviceName() {
  return chart_ ? chart_->getMeasurementDeviceName() : IccProfileModel::measurementDeviceName();
}

bool PrinterIccProfileModel::isDataComplete() {
  // The build reads the chart's patch lists on its own thread; until it
  // reports they are not read here (and no second build may start anyway).
  if (isProfiling())
    return false;
  const WorkflowSession session = RunningWorkflow::session();
  if (!chart_ || chart_->getPatches(QStringLiteral("Core"), session).isEmpty())
    return false;
  // Compensation compares conditions, so one measured condition is not enough: both 0 and 2 must
  // be measured, and the REZ record must hold patches and a found N8 patch, whose index may be 0
  // but not negative. Other workflows need just the chart's selected condition.
  if (session.kind == WorkflowKind::PrinterProfileREZ)
    return chart_->hasMeasuredCorePatchesForCondition(0, session) && chart_->hasMeasuredCorePatchesForCondition(2, session) && rez_ &&
           rez_->hasPatches() && rez_->getN8Index() >= 0;
  return chart_->hasMeasuredCorePatchesForCondition(chart_->getSelectedMeasurementCondition(), session);
}

// Passes without looking at the disk for other workflows or a null chart. errorMessage is written
// on failure alone, so a caller reads it after false.
bool PrinterIccProfileModel::validateProfileCreation(QString& errorMessage) {
  if (RunningWorkflow::kind() != WorkflowKind::PrinterProfileOptimization || !chart_)
    return true;
  const QString path = chart_->getOptimizeProfile();
  if (QFileInfo::exists(path))
    return true;
  // The log gets the full path, the user just the file name.
  logError(LOG_LOCATION, QStringLiteral("Could not find profile path [%1] for optimization. Perhaps the internal name "
                                        "no longer matches the real file name on disk.")
                             .arg(path));
  errorMessage = tr("The selected profile \"%1\" could not be found on your computer.\nPlease go back and select a "
                    "valid profile on the Patch Set page.")
                     .arg(QFileInfo(path).fileName());
  return false;
}

// Both refusals below report through sgProfileCreationFinish with false and status 1, the same
// signal the page handles for a finished build, so a caller learns of them there and not from a
// return value.
void PrinterIccProfileModel::createProfile(const QString& name) {
  // A typed name or a chart title may hold a folder part.
  if (!isPlainProfileName(name)) {
    logError(LOG_LOCATION, QStringLiteral("Refused the profile name \"%1\": not a plain file name.").arg(name));
    emit sgProfileCreationFinish(false, tr("The profile name \"%1\" is not a valid file name.").arg(name), 1);
    return;
  }
  if (!chart_ || !settings_ || !lighting_) {
    logError(LOG_LOCATION, QStringLiteral("No chart, settings or lighting to build the printer profile from."));
    emit sgProfileCreationFinish(false, QString(), 1);
    return;
  }
  // The base call comes first: the thread, the temporary path and the running build used below are
  // fetched after it has set up this run.
  IccProfileModel::createProfile(name);
  CreateProfileThread* thread = profilingThread();
  // Without a REZ record the compensation workflow falls through to the ordinary printer build,
  // which takes the current measurement condition as well.
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ && rez_)
    thread->startREZCreation(*chart_, *settings_, *lighting_, *rez_, temporaryProfilePath(), runningREZBuild());
  else
    thread->startPrinterCreation(*chart_, *settings_, *lighting_, temporaryProfilePath(),
                                 WorkFlow::currentMeasurementCondition(), runningPrinterBuild());
}

QString PrinterIccProfileModel::hotFolderPath() { return WorkflowSettings::instance()->lastHotFolderSelected(); }

// The "nothing selected" state is recognised by its translated text, so whoever stores it must use
// the same WorkflowSettings::tr("None"), as removeHotFolder does.
bool PrinterIccProfileModel::isHotFolderSelected() {
  return hotFolderPath() != WorkflowSettings::tr("None");
}

int PrinterIccProfileModel::measuredPatchCount() {
  return chart_ ? chart_->getPatches(QStringLiteral("Core"), RunningWorkflow::session()).size() : 0;
}

bool PrinterIccProfileModel::hasMeasurements() { return chart_ && chart_->hasMeasuredColor(); }

QList<KvCT::Patch> PrinterIccProfileModel::measuredPatches() {
  return chart_ ? chart_->getPatches(QStringLiteral("Core"), RunningWorkflow::session()) : QList<KvCT::Patch>();
}

bool PrinterIccProfileModel::includeCxfData() { return settings_ && settings_->enableCxfData(); }

void PrinterIccProfileModel::setIncludeCxfData(bool include) {
  if (settings_)
    settings_->setEnableCxfData(include);
}

QString PrinterIccProfileModel::chartTitle() const { return chart_ ? chart_->getTitle() : QString(); }

void PrinterIccProfileModel::setChartTitle(const QString& title) {
  if (chart_)
    chart_->setTitle(title);
}

QStringList PrinterIccProfileModel::hotFolders() const { return WorkflowSettings::instance()->hotFolder(); }

// The selection counts towards the page's readiness, which is therefore worked out again after the
// new folder is stored.
void PrinterIccProfileModel::selectHotFolder(const QString& folder) {
  WorkflowSettings::instance()->setLastHotFolderSelected(folder);
  updateReadyToMakeProfile();
}

// The new folder becomes the selection as well as the last entry. sgUpdateView goes out once both
// are stored, so a listener that reads them back finds them in step.
void PrinterIccProfileModel::addHotFolder(const QString& folder) {
  selectHotFolder(folder);
  QStringList folders = hotFolders();
  folders << folder;
  WorkflowSettings::instance()->setHotFolder(folders);
  emit sgUpdateView();
}

// The first remaining folder becomes the selection, whichever one was removed: taking B from A, B,
// C selects A.
void PrinterIccProfileModel::removeHotFolder(const QString& folder) {
  QStringList folders = hotFolders();
  folders.removeOne(folder);
  WorkflowSettings::instance()->setHotFolder(folders);
  // With no folder left nothing is selected.
  selectHotFolder(folders.isEmpty() ? WorkflowSettings::tr("None") : folders.first());
  emit sgUpdateView();
}

void PrinterIccProfileModel::resetForWorkflow(WorkflowKind workflowType, int colorSpace) {
  resetForWorkflowType();
  if (resetProfileName_)
    clearProfileName();
  if (workflowType != WorkflowKind::PrinterProfileEasy || !settings_)
    return;
  // The defaults go in first and the workflow's own values are laid over them; the other way
  // round, the defaults could overwrite what is set here.
  settings_->setDefaults(true);
  if (plusNColors_)
    settings_->setPlusNColorInfo(plusNColors_, false);
  settings_->setDeviceColorSpace(colorSpace);
  // Color space 1 gets a total ink limit of 400 with maximum and intelligent black switched on;
  // other values get 300 and keep the black settings the defaults gave.
  if (colorSpace == 1) {
    settings_->useMaximumBlack = true;
    settings_->setIntelligentBlack(true);
    settings_->setTotalInkLimit(400);
  } else {
    settings_->setTotalInkLimit(300);
  }
}

// The flag stays until the next call and starts as true, so a reset before the first call clears
// the name; after false, resets keep it.
void PrinterIccProfileModel::onInitializeData(bool ok) { resetProfileName_ = ok; }

// The bare title is stored, without the date a proposal carries. An empty title leaves the name
// empty, and the next profileName() then proposes one. The name is set before the base handler
// runs, so that anything it triggers sees the new one.
void PrinterIccProfileModel::onTestChartInfoUpdated() {
  if (settings_)
    settings_->profileFileName = chartTitle();
  IccProfileModel::onTestChartInfoUpdated();
}
