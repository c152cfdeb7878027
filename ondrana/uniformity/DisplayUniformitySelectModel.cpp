/*
 * Carries the selection page's choices into the shared uniformity settings and tells the page
 * about them by signals. It keeps no copy of its own, so each getter reads the settings as they
 * stand.
 */
#include "uniformity/DisplayUniformitySelectModel.h"

#include "display/DisplayUniformityInfo.h"
#include "core/ProfilesDirectory.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"

#include <QFileInfo>

DisplayUniformitySelectModel::DisplayUniformitySelectModel(DisplayUniformityInfo* info, QObject* parent)
    : QObject(parent), info_(info) {}

void DisplayUniformitySelectModel::rebuildPatches() { info_->createUniformityPatches(1); }

void DisplayUniformitySelectModel::setGridType(int key) {
  info_->setGridType(key);
  // Rebuilt after the kind is set, because the number of cells depends on it.
  info_->createUniformityPatches(1);
}

QString DisplayUniformitySelectModel::profileFileName() const {
  return QFileInfo(info_->displayProfilePath).fileName();
}

void DisplayUniformitySelectModel::setDisplay(const DisplayInfo& display, int displayIndex) {
  info_->displayName = display.name;
  info_->displayIndex = displayIndex;
  // Set before the signal, since the page reads the profile's file name back in its slot.
  info_->displayProfilePath = ProfilesDirectory::instance()->defaultDisplayProfile(displayIndex);
  emit sgUpdateView();
}

void DisplayUniformitySelectModel::notifyWorkflowChanged() {
  WorkflowSettings::instance()->setNeedToClearCalibration(true);
  emit sgWorkflowChanged(RunningWorkflow::kind());
}
