#pragma once
// The smallest model a workflow could make, shared by the model's and the
// page's tests.

#include "IccProfileModel.h"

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

