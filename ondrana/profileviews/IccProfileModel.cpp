/*
 * Carries a profile from the build request to its installed file. createProfile prepares a
 * temporary folder and a thread, and the thread's finish signal leads to
 * onProfilingThreadFinished, which copies the result into the chosen folders, saves calibration
 * data and reports the outcome. _profilePath is the shared state: it is empty while there is no
 * current profile, and the gamut methods, the calibration save and the page read it, so it is set
 * before the signals that announce a profile. The choice of folders is kept in WorkflowSettings,
 * not here.
 */
#include "profileviews/IccProfileModel.h"
#include "display/DisplayControllers.h"

#include "display/BaseDisplayController.h"
#include "common/ConnectionHelpers.h"
#include "build/CreateProfileThread.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/EngineStrings.h"
#include "engine/Exception.h"
#include "core/FolderUtils.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "profileviews/ProfileGamut.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <Binder.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

IccProfileModel::IccProfileModel(QObject* parent) : QObject(parent) {}

// Blocks until a running build has ended. During destruction the virtual call reaches this class's
// deleteProfilingThread, not an override in a subclass.
IccProfileModel::~IccProfileModel() { deleteProfilingThread(); }

// The path is cleared before the signals because the page's gamut handler reads it: with an empty
// path it draws measured points instead of the old profile.
void IccProfileModel::resetForWorkflowType() {
  _profilePath.clear();
  emit sgWorkFlowTypeChanged();
  emit sgUpdateGamutView();
}

QString IccProfileModel::defaultProfileName(const QString& baseName) {
  QString name = baseName.isEmpty() ? tr("Default Profile Name") : baseName;
  // The check keeps the suffix from doubling: "Paper" and "Paper_opt" both become "Paper_opt"
  // before the date is added.
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileOptimization &&
      !name.endsWith(QLatin1String("_opt")))
    name += QLatin1String("_opt");
  name += QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("dd-MM-yy"));
  if (QFileInfo(name).completeSuffix().isEmpty())
    name += QLatin1String(".icc");
  return name;
}

// A default for models without a device. The text ends up in the workflow message the page posts
// to the tracker.
QString IccProfileModel::measurementDeviceName() { return QStringLiteral("Device not found"); }

void IccProfileModel::setProfilePath(const QString& path) { _profilePath = path; }

QString IccProfileModel::profilePath() { return _profilePath; }

// Looks in the places onProfilingThreadFinished installs to and uses the same suffix rule as
// createProfile, so the overwrite question is about the file that would really be replaced. A
// folder that is not chosen is not looked at.
bool IccProfileModel::profileExists(const QString& name) {
  const QString fileName = ProfileFolders::withProfileSuffix(name);
  // The file name is joined straight to the folder, so colorSyncProfilesPath has to return a path
  // with a trailing separator. Index 0 is the system folder and 1 the user's. The hot folder path
  // gets its separator here.
  if (isSaveToSystemFolder() && QFileInfo::exists(WorkspaceUtilities::colorSyncProfilesPath(0) + fileName))
    return true;
  if (isSaveToUserFolder() && QFileInfo::exists(WorkspaceUtilities::colorSyncProfilesPath(1) + fileName))
    return true;
  return isHotFolderSelected() && QFileInfo::exists(hotFolderPath() + QDir::separator() + fileName);
}

// Takes a Qt::CheckState, not a bool: a partly checked box (1) counts as off. The last destination
// may just have gone, so readiness is worked out again.
void IccProfileModel::setSaveToSystemFolder(int checkState) {
  WorkflowSettings::instance()->setSaveToSystemFolder(checkState == Qt::Checked);
  updateReadyToMakeProfile();
}

void IccProfileModel::setSaveToUserFolder(int checkState) {
  WorkflowSettings::instance()->setSaveToUserFolder(checkState == Qt::Checked);
  updateReadyToMakeProfile();
}

bool IccProfileModel::isSaveToSystemFolder() { return WorkflowSettings::instance()->saveToSystemFolder(); }

bool IccProfileModel::isSaveToUserFolder() { return WorkflowSettings::instance()->saveToUserFolder(); }

bool IccProfileModel::isUserFolderOptionVisible() { return true; }

void IccProfileModel::updateReadyToMakeProfile() { emit sgReadyToMakeProfile(isAllowedToMakeProfile()); }

// Returns with the pointer null, so the isRunning tests elsewhere do not touch a deleted thread.
// The caller, usually the interface thread, is blocked for as long as the build still takes.
void IccProfileModel::deleteProfilingThread() {
  // A running thread is waited for: deleting it would end the program, and
  // the build reads records its owner still holds.
  if (_profilingThread)
    _profilingThread->wait();
  delete _profilingThread;
  _profilingThread = nullptr;
}

// True from createProfile until the finish slot runs. It follows the flag, not the thread, so it
// is already true before the subclass starts the thread.
bool IccProfileModel::isProfiling() { return _profiling; }

// With the user folder chosen and complete data this is true, and it turns false for the length of
// a build. If no folder is chosen, isDataComplete is not asked.
bool IccProfileModel::isAllowedToMakeProfile() {
  const bool destination = isSaveToSystemFolder() || isSaveToUserFolder() || isHotFolderSelected();
  const bool allowed = destination && isDataComplete() && !_profiling;
  logDisplayInfo(QStringLiteral("IccProfileModel::isAllowedToMakeProfile() = %1.").arg(allowed ? 1 : 0));
  return allowed;
}

// A hook for subclasses. One that returns false should fill the string, because the page shows it
// in an error box.
bool IccProfileModel::validateProfileCreation(QString&) { return true; }

bool IccProfileModel::isPlainProfileName(const QString& name) {
  const QString trimmed = name.trimmed();
  // Separators are looked for in the untrimmed name, the dot names in the trimmed one: " .. " is
  // refused, while "a..b" passes. Both slashes are refused on every platform.
  return !trimmed.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         trimmed != QLatin1String(".") && trimmed != QLatin1String("..");
}

// Leaves the thread created but not started, because the subclass still has to give it the data.
// The file name, the temporary path and the finish connection must be in place before that start.
void IccProfileModel::createProfile(const QString& name) {
  _profileFileName = ProfileFolders::withProfileSuffix(name);
  // QTemporaryDir replaces the XXXXXX with characters that make the name unique. Assigning the new
  // object destroys the previous one, which removes the previous build's folder unless its
  // auto-remove was switched off.
  _tempFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/profile-XXXXXX"));
  _tempProfilePath = _tempFolder->path() + QDir::separator() + _profileFileName;
  deleteProfilingThread();
  _profilingThread = new CreateProfileThread(RunningWorkflow::kind());
  // An automatic connection is resolved when the signal is emitted: emitted from the building
  // thread, it is queued, and the slot runs in the thread this model lives in.
  assertConnect(_profilingThread, SIGNAL(sgProfilingThreadFinished(bool, int)), this,
                SLOT(onProfilingThreadFinished(bool, int)), Qt::AutoConnection);
  _profiling = true;
  _cancelRequested = false;
  VantorSDKWrapper::instance()->clearPendingBuildCancel();
  // There is no current profile until a copy has been installed, so a failed build leaves the path
  // empty.
  _profilePath.clear();
}

bool IccProfileModel::installCopy(const QString& target) {
  // "Paper.icc" is first written as "Paper.icc.partial". Being in the same folder keeps both names
  // on one file system, which rename needs.
  const QString beside = target + QStringLiteral(".partial");
  // QFile::copy refuses to overwrite, so a partial file left by an interrupted copy would make
  // this one fail.
  QFile::remove(beside);
  if (!QFile::copy(_tempProfilePath, beside))
    return false;
  // rename(2) replaces the installed profile in one step.
  if (std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(target).constData()) != 0) {
    QFile::remove(beside);
    return false;
  }
  return true;
}

// Status 0 and 79 count as built and lead to installation; other codes just sound the alert.
// Example: hot folder and system folder are chosen and the system copy fails. The hot folder copy
// becomes the current profile, status ends as 1, and the finish signal carries true with 1, so
// sgProfileLoaded is not sent.
void IccProfileModel::onProfilingThreadFinished(bool profileCreationResult, int kvStatus) {
  // Cleared first, so that whoever handles the signals below can already be allowed a new build.
  _profiling = false;
  QString failedPaths;
  int status = kvStatus;
  // A build cancelled too late for the engine to stop it is not installed.
  if (_cancelRequested && profileCreationResult && (status == 0 || status == 79)) {
    // The page announces 53 as a cancelled creation. Changing the status here also makes the next
    // test skip the installation.
    status = 53;
    QFile::remove(_tempProfilePath);
  }
  if (!profileCreationResult || (status != 0 && status != 79)) {
    Utilities::playAlertSound();
  } else {
    bool ok = true;
    bool anyWritten = false;
    // ok describes the latest copy, while failedPaths remembers earlier failures. _profilePath
    // ends as the last copy that worked, so the order of the calls below sets the preference: user
    // folder, then system folder, then hot folder.
    auto install = [&](const QString& target, bool failureIsStatus1) {
      ok = installCopy(target);
      if (ok) {
        // Only a written copy is the current profile.
        _profilePath = target;
        anyWritten = true;
      } else {
        failedPaths += target + QLatin1Char('\n');
        if (failureIsStatus1)
          status = 1;
      }
    };
    const bool hotFolderGone = isHotFolderSelected() && !QFileInfo(hotFolderPath()).isDir();
    if (isHotFolderSelected() && !hotFolderGone)
      install(hotFolderPath() + QDir::separator() + _profileFileName, false);
    if (isSaveToSystemFolder())
      install(WorkspaceUtilities::colorSyncProfilesPath(0) + _profileFileName, true);
    if (isSaveToUserFolder())
      install(WorkspaceUtilities::colorSyncProfilesPath(1) + _profileFileName, true);
    // True when no other copy was made or even failed. If the system folder was chosen too and its
    // copy failed, failedPaths is not empty and there is no fallback.
    const bool onlyHotFolderGone = hotFolderGone && !anyWritten && failedPaths.isEmpty();
    if (onlyHotFolderGone) {
      // The hot folder was the only place asked for and is gone: the profile
      // goes to the user's profiles folder rather than nowhere.
      failedPaths = hotFolderPath() + QLatin1Char('\n');
      ok = installCopy(WorkspaceUtilities::colorSyncProfilesPath(1) + _profileFileName);
      if (ok) {
        _profilePath = WorkspaceUtilities::colorSyncProfilesPath(1) + _profileFileName;
        anyWritten = true;
      }
    }
    if (anyWritten || failedPaths.isEmpty()) {
      QFile::remove(_tempProfilePath);
    } else if (_tempFolder) {
      // No copy was made: the built profile is all there is, so it stays.
      _tempFolder->setAutoRemove(false);
    }
    // The calibration is saved under _profilePath, so it has to follow the copies, and it is
    // skipped when the last copy failed.
    if (ok && saveCalibrationData()) {
      Utilities::playAlert(1);
    } else {
      status = 53;
      Utilities::playAlertSound();
    }
    if (!failedPaths.isEmpty()) {
      QString text = tr("Error saving the profile to:\n%1").arg(failedPaths);
      if (onlyHotFolderGone)
        text += tr("The hot folder no longer exists.\n");
      if (!anyWritten)
        text += tr("The profile is kept at:\n%1").arg(_tempProfilePath);
      else if (onlyHotFolderGone)
        text += tr("The profile was saved to:\n%1").arg(_profilePath);
      WorkFlow::showError(text);
      // Overrides the 53 set above: a copy that could not be saved is reported as an error, not as
      // a cancelled creation.
      status = 1;
    }
  }
  const QString lastError = _profilingThread ? _profilingThread->errorText() : QString();
  emit sgProfileCreationFinish(profileCreationResult, lastError, status);
  const WorkflowKind type = RunningWorkflow::kind();
  // The scanner kinds finish without this signal. Status 79 was installed above but does not count
  // as loaded here, because the test asks for exactly 0.
  if (type != WorkflowKind::BasicScannerProfile && type != WorkflowKind::ScannerProfile && status == 0 &&
      profileCreationResult) {
    // Set before the signal so that a receiver asking profileBuilt gets the answer for this
    // profile.
    _profileBuilt = true;
    emit sgProfileLoaded();
  }
}

void IccProfileModel::gamutBoundary(float** vertices, int** faces, int* vertexCount, int* faceCount) {
  *vertexCount = -1;
  *vertices = nullptr;
  *faces = nullptr;
  *faceCount = -1;
  // Needs measurements as well as a path. On this early return the caller sees counts of -1 and
  // null arrays and has nothing to free.
  if (measuredPatchCount() <= 0 || _profilePath.isEmpty() || !hasMeasurements())
    return;
  extractProfileBoundary(_profilePath, LOG_LOCATION, vertices, faces, vertexCount, faceCount);
}

void IccProfileModel::measuredGamutPoints(float** points, int* pointCount) {
  *pointCount = -1;
  *points = nullptr;
  if (!hasMeasurements())
    return;
  measuredLabPoints(measuredPatches(), points, pointCount);
}

// Ignored while a build runs, because the finish slot would then write its own path over the
// loaded one.
void IccProfileModel::loadProfile(const QString& path) {
  if (_profilingThread && _profilingThread->isRunning())
    return;
  using S = Step;
  static const std::vector<int> displaySteps = {
      toNumber(S::DisplayProfileOptions), toNumber(S::DisplayProfileSettings), toNumber(S::MonitorPatchSet),
      toNumber(S::DisplayMeasurement), toNumber(S::IccDisplayProfile)};
  static const std::vector<int> printerSteps = {toNumber(S::PatchSet), toNumber(S::TestChart),
                                                toNumber(S::Measurement), toNumber(S::REZ), toNumber(S::IccProfile)};
  static const std::vector<int> transmissiveSteps = {toNumber(S::TransmissiveTestChart1),
                                                     toNumber(S::TransmissiveLightSource),
                                                     toNumber(S::TransmissiveMeasurement1),
                                                     toNumber(S::TransmissiveProfileSettings),
                                                     toNumber(S::TransmissiveTestChart2),
                                                     toNumber(S::TransmissiveMeasurement2),
                                                     toNumber(S::TransmissiveBacklight),
                                                     toNumber(S::TransmissiveLighting),
                                                     toNumber(S::IccProfile)};
  static const std::vector<int> none;
  const WorkflowKind type = RunningWorkflow::kind();
  // The four lists are objects of the same type, so the conditional yields a reference and copies
  // no vector. Kinds not named here get the empty list and animate no step.
  const std::vector<int>& steps =
      (type == WorkflowKind::DisplayProfile || type == WorkflowKind::ProjectorProfile)       ? displaySteps
      : (type == WorkflowKind::PrinterProfilePro || type == WorkflowKind::PrinterProfileREZ) ? printerSteps
      : type == WorkflowKind::PrinterTransmissiveProfile                                     ? transmissiveSteps
                                                                                             : none;
  for (int step : steps)
    emit sgAnimateUpdate(toStep(step));
  // The profile's name comes from the description stored inside it, the title below from the file
  // name: "Paper.v2.icc" gives the title "Paper.v2".
  setProfileName(VantorSDKWrapper::instance()->profileDescription(path));
  _profilePath = path;
  _profileBuilt = false;
  emit sgUpdateIndependentTitleString(QFileInfo(path).completeBaseName());
  emit sgProfileLoaded();
}

void IccProfileModel::onTestChartInfoUpdated() {
  if (_profilingThread && _profilingThread->isRunning())
    return;
  // The profile was made from the earlier chart data, so it stops being the current one.
  _profilePath.clear();
  emit sgResetView();
}

// Asks for a stop and returns without waiting; the finish slot still runs. Kinds without a case
// below, such as display profiles, have just the flag, which keeps the finished profile from being
// installed.
void IccProfileModel::cancelProfileCreation() {
  if (_profiling)
    _cancelRequested = true;
  switch (RunningWorkflow::kind()) {
  case WorkflowKind::PrinterProfileEasy:
  case WorkflowKind::PrinterProfilePro:
  case WorkflowKind::PrinterProfileREZ:
  case WorkflowKind::PrinterTransmissiveProfile:
    VantorSDKWrapper::instance()->cancelProfileBuild();
    break;
  case WorkflowKind::PrinterProfileOptimization:
    VantorSDKWrapper::instance()->cancelProfileOptimization();
    break;
  case WorkflowKind::DeviceLinkProfile:
    try {
      WorkFlow::getInstance()->cancelProfileBuild();
    } catch (const std::exception&) {
      // No workflow runs, so no link is being built.
    }
    break;
  default:
    break;
  }
}

bool IccProfileModel::includeCxfData() { return false; }

void IccProfileModel::setIncludeCxfData(bool) {}

// Returns a reference to the member, so its text changes with the next createProfile. Copy it if
// it has to outlast the build.
const QString& IccProfileModel::temporaryProfilePath() { return _tempProfilePath; }

// True also means there was nothing to save: a fully native calibration, no controller for the
// active window, or a controller without support. False is kept for a save that was tried and
// failed.
bool IccProfileModel::saveCalibrationData() {
  const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  // All three settings have to be native. A native white point with a chosen gamma still goes on
  // to the controller.
  if (options->isNativeWhitePoint() && options->gammaKind == DisplayProfileOptionsInfo::GammaNative &&
      options->luminanceKind == DisplayProfileOptionsInfo::LuminanceNative) {
    logDisplayInfo(QStringLiteral("Calibration is NATIVE; no calibration data to save."));
    return true;
  }
  BaseDisplayController* controller = DisplayControllers::forWindow(QApplication::activeWindow());
  const QString folder = WorkspaceUtilities::calibrationsPath();
  if (!controller || !controller->isSaveCalibrationSupported())
    return true;
  if (!controller->setCalibrationPath(folder)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to set calibration directory path '%1'.").arg(folder));
    return false;
  }
  if (!controller->saveCalibration(_profilePath)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to save calibration data for '%1'.").arg(_profilePath));
    return false;
  }
  return true;
}
