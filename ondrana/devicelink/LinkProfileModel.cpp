#include "devicelink/LinkProfileModel.h"

#include "build/CreateProfileThread.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "core/WorkflowSettings.h"
#include "core/RunningWorkflow.h"

#include <QFileInfo>

LinkProfileModel::LinkProfileModel() = default;

void LinkProfileModel::clearProfileName() { setProfileName(LinkProfileWorkflow::tr("Default")); }

void LinkProfileModel::setProfileName(const QString& name) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance())
    link->record().linkProfileName = name;
}

QString LinkProfileModel::profileName() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  return link ? link->record().linkProfileName : QString();
}

bool LinkProfileModel::isDataComplete() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return false;
  const QString& source = link->profilePath(0);
  const QString& destination = link->profilePath(1);
  return !source.isEmpty() && !destination.isEmpty() && QFileInfo::exists(source) && QFileInfo::exists(destination);
}

void LinkProfileModel::createProfile(const QString& name) {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  IccProfileModel::createProfile(name);
  // The workflow's build writes where its own link model points.
  link->linkProfileModel().setProfilePath(temporaryProfilePath());
  profilingThread()->startLinkCreation(&link->record(), temporaryProfilePath(), &LinkProfileWorkflow::buildCurrent);
}

QString LinkProfileModel::hotFolderPath() { return WorkflowSettings::instance()->lastHotFolderSelected(); }

bool LinkProfileModel::isHotFolderSelected() { return hotFolderPath() != WorkflowSettings::tr("None"); }

int LinkProfileModel::measuredPatchCount() { return 0; }

bool LinkProfileModel::hasMeasurements() { return false; }

QList<KvCT::Patch> LinkProfileModel::measuredPatches() { return chart_.getPatches(QStringLiteral("Core"), RunningWorkflow::session()); }

bool LinkProfileModel::isAmbientMonitoringAvailable() { return false; }

bool LinkProfileModel::includeCxfData() { return false; }

void LinkProfileModel::setIncludeCxfData(bool) {}

QString LinkProfileModel::chartTitle() const { return QString(); }

void LinkProfileModel::setChartTitle(const QString&) {}

QStringList LinkProfileModel::hotFolders() const { return WorkflowSettings::instance()->hotFolder(); }

void LinkProfileModel::setLastHotFolderSelected(const QString& folder) {
  WorkflowSettings::instance()->setLastHotFolderSelected(folder);
  updateReadyToMakeProfile();
}

void LinkProfileModel::addHotFolder(const QString& folder) {
  setLastHotFolderSelected(folder);
  QStringList folders = hotFolders();
  folders << folder;
  WorkflowSettings::instance()->setHotFolder(folders);
  emit sgUpdateView();
}

void LinkProfileModel::removeHotFolder(const QString& folder) {
  QStringList folders = hotFolders();
  folders.removeOne(folder);
  WorkflowSettings::instance()->setHotFolder(folders);
  // With the last entry gone nothing is selected.
  setLastHotFolderSelected(folders.isEmpty() ? WorkflowSettings::tr("None") : folders.first());
  emit sgUpdateView();
}

int LinkProfileModel::profileVersionIndex() const {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  return link ? link->record().profileVersion : -1;
}

void LinkProfileModel::setProfileVersionIndex(int index) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance())
    link->record().profileVersion = index;
}

void LinkProfileModel::setProfileVersion(const QString& versionText) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance())
    link->setProfileVersion(versionText);
}

void LinkProfileModel::onInitializeData(bool initialized) { dataInitialized_ = initialized; }
