#include "DisplayInstructionPageModel.h"

#include "DisplayProfileUtil.h"
#include "Logger.h"
#include "WorkflowModel.h"

DisplayInstructionPageModel::DisplayInstructionPageModel(QObject* parent) : QObject(parent) {}

void DisplayInstructionPageModel::setPreviousProfile(const QString& profilePath, int displayIndex) {
  previousProfilePath_ = profilePath;
  displayIndex_ = displayIndex;
}

bool DisplayInstructionPageModel::restoreDisplayProfile() {
  const int kind = WorkflowModel::workflowType();
  if (kind < 1 || kind > 4)
    return false;
  QString error;
  if (DisplayProfileUtil::installActivateProfile(previousProfilePath_, displayIndex_, error))
    return true;
  logDisplayError(LOG_LOCATION, QStringLiteral("DisplayInstructionPageModel::restoreDisplayProfile(): %1").arg(error));
  return false;
}
