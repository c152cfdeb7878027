#pragma once
// The smallest model a workflow could make, shared by the model's and the
// page's tests.

#include "profileviews/IccProfileModel.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QList>
#include <QString>

// The smallest model a workflow could make: its name and hot folder kept
// in members, data complete on request.
class TestIccProfileModel : public IccProfileModel {
 public:
  void clearProfileName() override { name.clear(); }
  void setProfileName(const QString& n) override { name = n; }
  QString profileName() override { return name.isEmpty() ? (name = defaultProfileName(QString())) : name; }
  bool isDataComplete() override { return dataComplete; }
  QString hotFolderPath() override { return hotFolder.isEmpty() ? tr("None") : hotFolder; }
  bool isHotFolderSelected() override { return !hotFolder.isEmpty(); }
  int measuredPatchCount() override { return patchCount; }
  bool hasMeasurements() override { return patchCount > 0; }
  QList<KvCT::Patch> measuredPatches() override { return {}; }
  bool isAmbientMonitoringAvailable() override { return false; }

  QString name;
  QString hotFolder;
  bool dataComplete = true;
  int patchCount = 0;
};

// Where the tests start: the system profile folder in a private folder (the
// machine's is never touched), printer profiling, the user level alone.
inline void startPrinterProfiling(const QString& systemFolder) {
  qputenv("VDT_SYSTEM_ICC_FOLDER", systemFolder.toUtf8());
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  WorkflowSettings::instance()->setSaveToSystemFolder(false);
  WorkflowSettings::instance()->setSaveToUserFolder(true);
}
