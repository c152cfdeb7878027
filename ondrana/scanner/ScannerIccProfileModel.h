#pragma once
// The scanner profile page's model: the profile name, the patches and the
// version choice live in the current scanner workflow, the hot folders in
// the workflow settings. Without a scanner workflow it reads as empty and
// writes nothing. The build runs on the profiling thread, which has the
// current scanner workflow build.

#include "core/Step.h"
#include "profileviews/IccProfileModel.h"

#include <QString>
#include <QStringList>

class ScannerIccProfileModel;

// The main frame's own model, made once for the run with the profile page;
// null until it is made and after it is gone.
extern ScannerIccProfileModel* gScannerIccProfileModel;

class ScannerIccProfileModel : public IccProfileModel {
  Q_OBJECT
 public:
  explicit ScannerIccProfileModel(QObject* parent = nullptr);
  ~ScannerIccProfileModel() override;

  void clearProfileName() override;
  void setProfileName(const QString& name) override;
  // The workflow's name; an empty one first becomes "Scanner_<dd-MM-yy>"
  // with the profile extension.
  QString profileName() override;
  bool isDataComplete() override;
  void createProfile(const QString& name) override;
  // The last selected hot folder, or the translated "None".
  QString hotFolderPath() override;
  bool isHotFolderSelected() override;
  int measuredPatchCount() override;
  bool hasMeasurements() override;
  QList<KvCT::Patch> measuredPatches() override;
  bool isAmbientMonitoringAvailable() override { return false; }
  // A scanner build saves no monitor calibration.
  bool saveCalibrationData() override { return true; }

  QStringList hotFolders() const;
  void selectHotFolder(const QString& folder);
  void addHotFolder(const QString& folder);
  void removeHotFolder(const QString& folder);
  void profileCreated() {}
  // Stores the version text and sets the workflow's version choice.
  void setIccVersion(const QString& versionText);

 signals:
  void sgWorkflowButtonPressed(Step step);
  void sgUpdateView();
};
