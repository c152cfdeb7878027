#pragma once
// The base of every model that ends a profiling workflow with an ICC
// profile: it owns the building thread, saves the built profile into the
// chosen folders, loads existing profiles and gives the gamut of a profile.

#include "core/Patch.h"
#include "core/Step.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class CreateProfileThread;
class QTemporaryDir;

class IccProfileModel : public QObject {
  Q_OBJECT

 public:
  explicit IccProfileModel(QObject* parent = nullptr);
  ~IccProfileModel() override;

 signals:
  void sgProfileCreationFinish(bool result, QString lastError, int kvStatus);
  void sgReadyToMakeProfile(bool ready);
  void sgWorkFlowTypeChanged();
  void sgUpdateGamutView();
  void sgResetView();
  void sgProfileLoaded();
  void sgAnimateUpdate(Step step);
  void sgUpdateIndependentTitleString(QString titleString);

 public slots:
  void onProfilingThreadFinished(bool profileCreationResult, int kvStatus);
  virtual void resetForWorkflowType();
  virtual void loadProfile(const QString& path);

 protected slots:
  virtual void onTestChartInfoUpdated();

 public:
  virtual QString defaultProfileName(const QString& baseName);
  virtual void clearProfileName() = 0;
  virtual void setProfileName(const QString& name) = 0;
  virtual QString profileName() = 0;
  virtual QString measurementDeviceName();
  virtual void setProfilePath(const QString& path);
  virtual QString profilePath();
  // The profile of profilePath() was built and saved here, not opened.
  bool profileBuilt() const { return _profileBuilt; }
  virtual bool profileExists(const QString& name);
  virtual void setSaveToSystemFolder(int checkState);
  virtual void setSaveToUserFolder(int checkState);
  virtual bool isSaveToSystemFolder();
  virtual bool isSaveToUserFolder();
  virtual bool isUserFolderOptionVisible();
  virtual void updateReadyToMakeProfile();
  virtual void deleteProfilingThread();
  virtual bool isProfiling();
  virtual bool isDataComplete() = 0;
  virtual bool isAllowedToMakeProfile();
  virtual bool validateProfileCreation(QString& errorMessage);
  // Prepares a build; the subclass then hands its data and
  // temporaryProfilePath to the thread and starts it.
  virtual void createProfile(const QString& name);
  // The name becomes a file name in the chosen folders: a folder part in it
  // would write elsewhere. False for an empty name, ".", ".." and any name
  // with a separator.
  static bool isPlainProfileName(const QString& name);
  // The current profile's gamut boundary as (a*, b*, L*) vertices and
  // vertex-index triangles, new[] arrays the caller takes over (a
  // GamutDescription does). Throws Exception* when the engine fails.
  virtual void gamutBoundary(float** vertices, int** faces, int* vertexCount, int* faceCount);
  virtual void measuredGamutPoints(float** points, int* pointCount);
  virtual QString hotFolderPath() = 0;
  virtual bool isHotFolderSelected() = 0;
  virtual int measuredPatchCount() = 0;
  virtual bool hasMeasurements() = 0;
  virtual QList<KvCT::Patch> measuredPatches() = 0;
  virtual bool isAmbientMonitoringAvailable() = 0;
  virtual void cancelProfileCreation();
  virtual bool includeCxfData();
  virtual void setIncludeCxfData(bool include);
  virtual const QString& temporaryProfilePath();
  virtual bool saveCalibrationData();

 protected:
  CreateProfileThread* profilingThread() const { return _profilingThread; }

 private:
  // Copies the built profile to target without losing a profile already
  // installed there: beside it first, then renamed over it.
  bool installCopy(const QString& target);

  QString _profilePath;
  bool _profileBuilt = false;
  QString _tempProfilePath;
  QString _profileFileName;
  bool _profiling = false;
  // Cancel was pressed during this build.
  bool _cancelRequested = false;
  CreateProfileThread* _profilingThread = nullptr;
  // The build's own temporary folder: a fixed name in the shared temporary
  // folder would meet another user's or another build's file.
  std::unique_ptr<QTemporaryDir> _tempFolder;
};
