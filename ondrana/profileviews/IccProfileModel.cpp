#include "IccProfileModel.h"

#include "BaseDisplayController.h"
#include "ConnectionHelpers.h"
#include "CreateProfileThread.h"
#include "Customization.h"
#include "DisplayProfileOptionsInfo.h"
#include "EngineStrings.h"
#include "Exception.h"
#include "FolderUtils.h"
#include "LabColorValue.h"
#include "LinkProfileWorkflow.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "Utilities.h"
#include "VantorSDKWrapper.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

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

IccProfileModel::~IccProfileModel() { deleteProfilingThread(); }

void IccProfileModel::resetForWorkflowType() {
  _profilePath.clear();
  emit sgWorkFlowTypeChanged();
  emit sgUpdateGamutView();
}

QString IccProfileModel::defaultProfileName(const QString& baseName) {
  QString name = baseName.isEmpty() ? tr("Default Profile Name") : baseName;
  if (WorkflowModel::workflowType() == 7 && !name.endsWith(QLatin1String("_opt")))
    name += QLatin1String("_opt");
  name += QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("dd-MM-yy"));
  if (QFileInfo(name).completeSuffix().isEmpty())
    name += QLatin1String(".icc");
  return name;
}

QString IccProfileModel::measurementDeviceName() { return QStringLiteral("Device not found"); }

void IccProfileModel::setProfilePath(const QString& path) { _profilePath = path; }

QString IccProfileModel::profilePath() { return _profilePath; }

bool IccProfileModel::profileExists(const QString& name) {
  const QString fileName = ProfileFolders::withProfileSuffix(name);
  if (isSaveToSystemFolder() && QFileInfo::exists(WorkspaceUtilities::colorSyncProfilesPath(0) + fileName))
    return true;
  if (isSaveToUserFolder() && QFileInfo::exists(WorkspaceUtilities::colorSyncProfilesPath(1) + fileName))
    return true;
  return isHotFolderSelected() && QFileInfo::exists(hotFolderPath() + QDir::separator() + fileName);
}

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

void IccProfileModel::deleteProfilingThread() {
  delete _profilingThread;
  _profilingThread = nullptr;
}

bool IccProfileModel::isProfiling() { return _profiling; }

bool IccProfileModel::isAllowedToMakeProfile() {
  const bool destination = isSaveToSystemFolder() || isSaveToUserFolder() || isHotFolderSelected();
  const bool allowed = destination && isDataComplete() && !_profiling;
  logDisplayInfo(QStringLiteral("IccProfileModel::isAllowedToMakeProfile() = %1.").arg(allowed ? 1 : 0));
  return allowed;
}

bool IccProfileModel::validateProfileCreation(QString&) { return true; }

void IccProfileModel::createProfile(const QString& name) {
  _profileFileName = ProfileFolders::withProfileSuffix(name);
  _tempFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/profile-XXXXXX"));
  _tempProfilePath = _tempFolder->path() + QDir::separator() + _profileFileName;
  deleteProfilingThread();
  _profilingThread = new CreateProfileThread(WorkflowModel::workflowType());
  assertConnect(_profilingThread, SIGNAL(sgProfilingThreadFinished(bool, int)), this,
                SLOT(onProfilingThreadFinished(bool, int)), Qt::AutoConnection);
  _profiling = true;
  _profilePath.clear();
}

bool IccProfileModel::installCopy(const QString& target) {
  const QString beside = target + QStringLiteral(".partial");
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

void IccProfileModel::onProfilingThreadFinished(bool profileCreationResult, int kvStatus) {
  _profiling = false;
  QString failedPaths;
  int status = kvStatus;
  if (!profileCreationResult || (status != 0 && status != 79)) {
    Utilities::playAlertSound();
  } else {
    bool ok = true;
    bool anyWritten = false;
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
    if (isHotFolderSelected() && QFileInfo(hotFolderPath()).isDir())
      install(hotFolderPath() + QDir::separator() + _profileFileName, false);
    if (isSaveToSystemFolder())
      install(WorkspaceUtilities::colorSyncProfilesPath(0) + _profileFileName, true);
    if (isSaveToUserFolder())
      install(WorkspaceUtilities::colorSyncProfilesPath(1) + _profileFileName, true);
    if (anyWritten || failedPaths.isEmpty()) {
      QFile::remove(_tempProfilePath);
    } else if (_tempFolder) {
      // No copy was made: the built profile is all there is, so it stays.
      _tempFolder->setAutoRemove(false);
    }
    if (ok && saveCalibrationData()) {
      Utilities::playAlert(1);
    } else {
      status = 53;
      Utilities::playAlertSound();
    }
    if (!failedPaths.isEmpty()) {
      QString text = tr("Error saving the profile to:\n%1").arg(failedPaths);
      if (!anyWritten)
        text += tr("The profile is kept at:\n%1").arg(_tempProfilePath);
      WorkFlow::showError(text);
      status = 1;
    }
  }
  const QString lastError = _profilingThread ? _profilingThread->errorText() : QString();
  emit sgProfileCreationFinish(profileCreationResult, lastError, status);
  const int type = WorkflowModel::workflowType();
  if (type != 16 && type != 17 && status == 0 && profileCreationResult)
    emit sgProfileLoaded();
}

namespace {

// The engine's gamut-boundary calls, released when it goes.
struct GamutBoundaryHandle {
  int64_t handle = 0;
  ~GamutBoundaryHandle() {
    if (handle)
      vdt::binder::vantor().call<uint8_t(int64_t)>("KvGamutBoundary3DRelease", handle);
  }
};

} // namespace

void IccProfileModel::gamutBoundary(float** vertices, int** faces, int* vertexCount, int* faceCount) {
  *vertexCount = -1;
  *vertices = nullptr;
  *faces = nullptr;
  *faceCount = -1;
  if (measuredPatchCount() <= 0 || _profilePath.isEmpty() || !hasMeasurements())
    return;
  auto& engine = vdt::binder::vantor();
  const int64_t path = createUniStringFromText(_profilePath);
  int64_t error = 0;
  GamutBoundaryHandle boundary;
  // The engine's declaration has no slot for a further flag: its third
  // argument is reserved and null.
  boundary.handle = engine.call<int64_t(int64_t, int32_t, void*, int64_t*)>("KvExtractGamutBoundary3DFromProfile",
                                                                            path, 3, nullptr, &error);
  engine.call<uint8_t(int64_t)>("KvUniStringRelease", path);
  if (!boundary.handle || error != 0)
    throw new Exception(QStringLiteral("%1 ---> Error generating gamut boundary in function "
                                       "KvCreateGamutBoundaryFromTarget() with Error status %2")
                            .arg(LOG_LOCATION)
                            .arg(error));
  const auto n = engine.call<int64_t(int64_t)>("KvGetNumberOfGamutBoundaryVertices", boundary.handle);
  std::unique_ptr<float[]> v(new float[3 * std::max<int64_t>(n, 0)]);
  for (int64_t i = 0; i < n; ++i) {
    int64_t color = 0;
    if (!engine.call<uint8_t(int64_t, int64_t, int64_t*)>("KvGetGamutBoundaryVertex", boundary.handle, i, &color))
      throw new Exception(
          QStringLiteral("%1 ---> Error generating gamut boundary in function KvGetGamutBoundaryVertex()")
              .arg(LOG_LOCATION));
    double lab[3] = {0, 0, 0};
    int64_t colorError = 0;
    engine.call<uint8_t(int64_t, double*, int64_t*)>("KvColorGetCoordinates", color, lab, &colorError);
    engine.call<uint8_t(int64_t)>("KvColorRelease", color);
    v[3 * i] = float(lab[1]);
    v[3 * i + 1] = float(lab[2]);
    v[3 * i + 2] = float(lab[0]);
  }
  const auto m = engine.call<int64_t(int64_t)>("KvGetNumberOfGamutBoundaryFaces", boundary.handle);
  std::unique_ptr<int[]> f(new int[3 * std::max<int64_t>(m, 0)]);
  for (int64_t i = 0; i < m; ++i) {
    int64_t ids[3] = {0, 0, 0};
    if (!engine.call<uint8_t(int64_t, int64_t, int64_t*)>("KvGetGamutBoundaryFaceIDs", boundary.handle, i, ids))
      throw new Exception(
          QStringLiteral("%1 ---> Error generating gamut boundary in function KvGetGamutBoundaryFaceIDs()")
              .arg(LOG_LOCATION));
    for (int k = 0; k < 3; ++k)
      f[3 * i + k] = int(ids[k]);
  }
  *vertices = v.release();
  *vertexCount = int(n);
  *faces = f.release();
  *faceCount = int(m);
}

void IccProfileModel::measuredGamutPoints(float** points, int* pointCount) {
  *pointCount = -1;
  *points = nullptr;
  const QList<KvCT::Patch> patches = measuredPatches();
  if (patches.isEmpty() || !hasMeasurements())
    return;
  std::unique_ptr<float[]> p(new float[3 * patches.size()]);
  for (int i = 0; i < patches.size(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::LabColorValue lab;
    if (!patches.at(i).measuredColor(eIlluminationMode(2), measured) || !measured ||
        !measured->convertToDefaultLab(lab))
      return;
    p[3 * i] = float(lab.a());
    p[3 * i + 1] = float(lab.b());
    p[3 * i + 2] = float(lab.L());
  }
  *points = p.release();
  *pointCount = int(patches.size());
}

void IccProfileModel::loadProfile(const QString& path) {
  if (_profilingThread && _profilingThread->isRunning())
    return;
  static const std::vector<int> displaySteps = {16, 17, 18, 19, 20};
  static const std::vector<int> printerSteps = {6, 7, 8, 11, 14};
  static const std::vector<int> transmissiveSteps = {59, 60, 61, 62, 63, 64, 65, 66, 14};
  static const std::vector<int> none;
  const int type = WorkflowModel::workflowType();
  const std::vector<int>& steps = (type == 1 || type == 2)   ? displaySteps
                                  : (type == 6 || type == 8) ? printerSteps
                                  : type == 29               ? transmissiveSteps
                                                             : none;
  for (int step : steps)
    emit sgAnimateUpdate(step);
  setProfileName(VantorSDKWrapper::instance()->profileDescription(path));
  _profilePath = path;
  emit sgUpdateIndependentTitleString(QFileInfo(path).completeBaseName());
  emit sgProfileLoaded();
}

void IccProfileModel::onTestChartInfoUpdated() {
  if (_profilingThread && _profilingThread->isRunning())
    return;
  _profilePath.clear();
  emit sgResetView();
}

void IccProfileModel::cancelProfileCreation() {
  switch (WorkflowModel::workflowType()) {
  case 5:
  case 6:
  case 8:
  case 29:
    VantorSDKWrapper::instance()->cancelProfileBuild();
    break;
  case 7:
    VantorSDKWrapper::instance()->cancelProfileOptimization();
    break;
  case 20:
    if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance())
      link->cancelProfileBuild();
    break;
  default:
    break;
  }
}

bool IccProfileModel::includeCxfData() { return false; }

void IccProfileModel::setIncludeCxfData(bool) {}

const QString& IccProfileModel::temporaryProfilePath() { return _tempProfilePath; }

bool IccProfileModel::saveCalibrationData() {
  const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  if (options->isNativeWhitePoint() && options->gammaKind == DisplayProfileOptionsInfo::GammaNative &&
      options->luminanceKind == DisplayProfileOptionsInfo::LuminanceNative) {
    logDisplayInfo(QStringLiteral("Calibration is NATIVE; no calibration data to save."));
    return true;
  }
  BaseDisplayController* controller = Customization::instance()->displayController(QApplication::activeWindow());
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
