/*
 * Connects the profile page to the current scanner workflow and the stored settings, keeping no
 * copy of either. The workflow is looked up anew in each method that needs it, so a replaced
 * workflow takes effect at the next call. Hot folder changes write the settings, refresh the ready
 * state through selectHotFolder and, when the list changes, signal the page.
 */
#include "scanner/ScannerIccProfileModel.h"

#include "build/CreateProfileThread.h"
#include "core/Logger.h"
#include "settings/OndranaSettings.h"
#include "settings/OptionLists.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "core/WorkflowSettings.h"

#include <algorithm>

ScannerIccProfileModel::ScannerIccProfileModel(QObject* parent) : IccProfileModel(parent) {}

ScannerIccProfileModel* gScannerIccProfileModel = nullptr;

ScannerIccProfileModel::~ScannerIccProfileModel() {
  // Another instance's end must not clear the pointer to the shared model.
  if (gScannerIccProfileModel == this)
    gScannerIccProfileModel = nullptr;
}

void ScannerIccProfileModel::clearProfileName() {
  if (ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance())
    workflow->setProfileName(QString());
}

void ScannerIccProfileModel::setProfileName(const QString& name) {
  if (ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance())
    workflow->setProfileName(name);
}

QString ScannerIccProfileModel::profileName() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  if (!workflow)
    return QString();
  // Reading the name can write it: the default is stored in the workflow, so later reads return
  // the same name.
  if (workflow->profileName().isEmpty())
    workflow->setProfileName(defaultProfileName(QStringLiteral("Scanner")));
  return workflow->profileName();
}

bool ScannerIccProfileModel::isDataComplete() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  return workflow && workflow->isReadyForProfile();
}

void ScannerIccProfileModel::createProfile(const QString& name) {
  // A refused name starts no build, but the finish signal still goes out so that a waiting page
  // can end its building state.
  if (!isPlainProfileName(name)) {
    logError(LOG_LOCATION, QStringLiteral("Refused the profile name \"%1\": not a plain file name.").arg(name));
    emit sgProfileCreationFinish(false, tr("The profile name \"%1\" is not a valid file name.").arg(name), 1);
    return;
  }
  IccProfileModel::createProfile(name);
  profilingThread()->startScannerCreation(temporaryProfilePath(), &ScannerProfileWorkflow::buildCurrent);
}

QString ScannerIccProfileModel::hotFolderPath() { return WorkflowSettings::instance()->lastHotFolderSelected(); }

// Compares with the same translated text that removeHotFolder stores as its placeholder.
bool ScannerIccProfileModel::isHotFolderSelected() { return hotFolderPath() != WorkflowSettings::tr("None"); }

int ScannerIccProfileModel::measuredPatchCount() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  return workflow ? workflow->patches().size() : 0;
}

bool ScannerIccProfileModel::hasMeasurements() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  return workflow && workflow->hasReferenceColors();
}

QList<KvCT::Patch> ScannerIccProfileModel::measuredPatches() {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  return workflow ? workflow->patches() : QList<KvCT::Patch>();
}

QStringList ScannerIccProfileModel::hotFolders() const { return WorkflowSettings::instance()->hotFolder(); }

void ScannerIccProfileModel::selectHotFolder(const QString& folder) {
  WorkflowSettings::instance()->setLastHotFolderSelected(folder);
  updateReadyToMakeProfile();
}

// The folder goes to the end of the list without a check for duplicates.
void ScannerIccProfileModel::addHotFolder(const QString& folder) {
  selectHotFolder(folder);
  QStringList folders = hotFolders();
  folders << folder;
  WorkflowSettings::instance()->setHotFolder(folders);
  emit sgUpdateView();
}

// Takes out the first matching entry and selects the head of what remains: from A and B, removing
// A selects B.
void ScannerIccProfileModel::removeHotFolder(const QString& folder) {
  QStringList folders = hotFolders();
  folders.removeOne(folder);
  // The list keeps an entry to select: "None" when nothing else is left.
  if (folders.isEmpty())
    folders << WorkflowSettings::tr("None");
  WorkflowSettings::instance()->setHotFolder(folders);
  selectHotFolder(folders.first());
  emit sgUpdateView();
}

void ScannerIccProfileModel::setIccVersion(const QString& versionText) {
  ScannerProfileWorkflow* workflow = ScannerProfileWorkflow::getInstance();
  // Without a workflow the setting is not stored either.
  if (!workflow)
    return;
  OndranaSettings::instance()->setValue(QStringLiteral("Scanner Icc Version"), versionText);
  const QMap<int, QString> names = OptionLists::iccVersionNames();
  // An unknown text gives 0, and a negative key is raised to 0.
  const int c = std::max(0, names.key(versionText, 0));
  // Key 2 is passed on as choice 1 with a second value of 2; other keys pass unchanged with -1, so
  // key 1 becomes (1, -1).
  workflow->setIccVersionChoice(c == 2 ? 1 : c, c == 2 ? 2 : -1);
}
