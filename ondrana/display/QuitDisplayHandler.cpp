#include "display/QuitDisplayHandler.h"

#include "core/DisplayProfileOptionsInfo.h"
#include "display/CalibrationLoginItem.h"
#include "display/DisplayControllers.h"
#include "display/DisplayProfileUtil.h"
#include "core/Logger.h"
#include "settings/PowerAwareApplication.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"

#include <QFileInfo>

QuitDisplayHandler::QuitDisplayHandler(DisplayProfileOptionsInfo* options) : options_(options) {}

QuitDisplayHandler::~QuitDisplayHandler() = default;

void QuitDisplayHandler::aboutToQuit() {
  // A monitor that runs no saved profile keeps adjusted gets its settings
  // back, as the profile of before does.
  DisplayControllers::putBackSettingsOfBefore();
  const WorkflowKind workflow = RunningWorkflow::kind();
  if (!isDisplayProfiling(workflow) || !options_) {
    // Another workflow's run may still show a display through the stand-in.
    for (const QString& failure : CalibrationLoginItem::putBackProfilesBeforeRuns())
      logDisplayError(LOG_LOCATION, failure);
    return;
  }
  Utilities::instance()->stopSystemActivityTimer();
  if (PowerAwareApplication* application = PowerAwareApplication::instance())
    application->allowSleep();

  QString profile;
  if (!options_->savedProfilePath.isEmpty() && QFileInfo(options_->savedProfilePath).isFile())
    profile = options_->savedProfilePath;
  else if (const QString before = DisplayProfileUtil::profileBeforeRun(options_->currentProfilePath,
                                                                         options_->displayIndex);
           !before.isEmpty() && QFileInfo(before).isFile())
    profile = before;
  if (profile.isEmpty()) {
    // A display that had no profile before the run has none again, rather
    // than the linear profile the run measured through.
    QString error;
    if (DisplayProfileUtil::wearsLinearProfile(options_->displayIndex) &&
        !DisplayProfileUtil::removeProfile(options_->displayIndex, error))
      logDisplayError(LOG_LOCATION, error);
    return;
  }
  // Installing the profile loads its curves into the video card, replacing
  // whatever test curves the run left there.
  QString error;
  const bool installed = DisplayProfileUtil::installActivateProfile(profile, options_->displayIndex, error);
  logDisplayInfo(QStringLiteral("Installing and Loading profile with name [ %1 ] with result [%2]")
                     .arg(profile)
                     .arg(installed ? 1 : 0));
}
