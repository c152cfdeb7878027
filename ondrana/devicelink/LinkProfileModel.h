#pragma once
// The model of the device-link profile page: a profile model whose name,
// completeness, build and hot folders are those of the current device-link
// workflow. Without a current device-link workflow it answers empty values
// and builds nothing.

#include "core/Step.h"
#include "profileviews/IccProfileModel.h"
#include "devicelink/LinkProfileSettingsModel.h"
#include "core/TestChartInfo.h"

#include <QStringList>

class LinkProfileModel : public IccProfileModel {
  Q_OBJECT
 public:
  LinkProfileModel();

  // The link name: "Default" again.
  void clearProfileName() override;
  void setProfileName(const QString& name) override;
  QString profileName() override;
  // Both profile files of the link exist.
  bool isDataComplete() override;
  // Prepares the build as every profile model does, then has the current
  // link workflow build into the temporary path on the building thread.
  void createProfile(const QString& name) override;
  // The hot folder chosen last ("LastHotFolderSelected").
  QString hotFolderPath() override;
  QString lastHotFolderSelected() { return hotFolderPath(); }
  bool isHotFolderSelected() override;
  // A link shows no measured patches and no display options.
  int measuredPatchCount() override;
  bool hasMeasurements() override;
  QList<KvCT::Patch> measuredPatches() override;
  bool isAmbientMonitoringAvailable() override;
  bool includeCxfData() override;
  void setIncludeCxfData(bool include) override;

  virtual QString chartTitle() const;
  virtual void setChartTitle(const QString& title);
  // The "HotFolder" list; one entry "None" before any was added.
  virtual QStringList hotFolders() const;
  // Stores the choice, then announces whether a build may start.
  virtual void setLastHotFolderSelected(const QString& folder);
  // Selects the folder and appends it (again, when listed already).
  virtual void addHotFolder(const QString& folder);
  // Removes its first entry and selects the list's first entry.
  virtual void removeHotFolder(const QString& folder);

  // The link's ICC version index of the record; -1 without a link workflow.
  int profileVersionIndex() const;
  void setProfileVersionIndex(int index);
  void setProfileVersion(const QString& versionText);
  bool isDataInitialized() const { return dataInitialized_; }

 signals:
  void sgWorkflowButtonPressed(Step step);
  void sgUpdateView();
  void sgEnableIterativeWorkflow(bool enable);

 public slots:
  void onInitializeData(bool initialized);

 private:
  TestChartInfo chart_;
  bool dataInitialized_ = true;
};
