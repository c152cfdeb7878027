#pragma once
// The printer profile page's model: it names the profile after the test
// chart, tells whether the measured data are complete for the workflow,
// checks the profile an optimisation starts from, keeps the hot folders the
// finished profile is copied into, resets the settings for the basic
// workflow and starts the build on the profiling thread with the chart, the
// settings, the viewing light and, for brightener compensation, the REZ
// record. A new patch count makes the profile named for the old set stale.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "profileviews/IccProfileModel.h"

#include <QString>
#include <QStringList>

class LightingInfo;
class PlusNColorInfo;
class ProfileSettingsInfo;
class REZInfo;
class TestChartInfo;

class PrinterIccProfileModel : public IccProfileModel {
  Q_OBJECT
 public:
  // Whether the profile name is made anew from the chart (onInitializeData).
  bool resetsProfileName() const { return resetProfileName_; }
  // None of the records is owned; any may be null (the model then has no
  // data and builds nothing).
  PrinterIccProfileModel(TestChartInfo* chart, ProfileSettingsInfo* settings, LightingInfo* lighting, REZInfo* rez,
                         PlusNColorInfo* plusNColors, QObject* parent = nullptr);
  ~PrinterIccProfileModel() override;

  ProfileSettingsInfo* profileSettings() const { return settings_; }
  TestChartInfo* testChart() const { return chart_; }

  void clearProfileName() override;
  void setProfileName(const QString& name) override;
  // The settings' profile name, else one made from the chart's title
  // (stored as the settings' name).
  QString profileName() override;
  QString measurementDeviceName() override;
  bool isDataComplete() override;
  // Only an optimisation can fail: its source profile must exist.
  bool validateProfileCreation(QString& errorMessage) override;
  void createProfile(const QString& name) override;
  // The last selected hot folder, or the translated "None".
  QString hotFolderPath() override;
  bool isHotFolderSelected() override;
  int measuredPatchCount() override;
  bool hasMeasurements() override;
  QList<KvCT::Patch> measuredPatches() override;
  bool isAmbientMonitoringAvailable() override { return false; }
  bool includeCxfData() override;
  void setIncludeCxfData(bool include) override;
  // A printer build saves no monitor calibration.
  bool saveCalibrationData() override { return true; }

  QString chartTitle() const;
  void setChartTitle(const QString& title);
  QStringList hotFolders() const;
  void selectHotFolder(const QString& folder);
  void addHotFolder(const QString& folder);
  void removeHotFolder(const QString& folder);

 signals:
  void sgWorkflowButtonPressed(Step step);
  void sgUpdateView();

 public slots:
  // Called by the main frame when the workflow kind changes, right after the
  // settings model's setWorkflowType with the same values.
  void resetForWorkflow(WorkflowKind workflowType, int colorSpace);
  void onInitializeData(bool ok);
  void onTestChartInfoUpdated() override;

 protected:
  // The name made from the chart's title (or, under a Chinese or Japanese
  // locale, its patch count) and today's date; nothing is stored.
  QString proposedProfileName();

 private:
  TestChartInfo* chart_;
  ProfileSettingsInfo* settings_;
  LightingInfo* lighting_;
  REZInfo* rez_;
  PlusNColorInfo* plusNColors_;
  bool resetProfileName_ = true;
};
