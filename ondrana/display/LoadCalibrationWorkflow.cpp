/*
 * Turns the page's choices into the state that decides whether a profile is installed. Choosing a
 * display fills the shared DisplayProfileOptionsInfo and a private copy, and choosing a file has
 * the active window's controller load it and name its profile. The finish slot installs only when
 * a display is held and the profile was found on disk, so both choices must come before it. An
 * Exception in the file and profile steps is logged and shows up only as cleared state.
 */
#include "display/LoadCalibrationWorkflow.h"
#include "display/DisplayControllers.h"

#include "display/BaseDisplayController.h"
#include "core/Product.h"
#include "display/DisplayProfileUtil.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "engine/VantorSDKWrapper.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Looks the controller up afresh on each call, because it depends on the window active at that
// moment. Throwing on null sends a missing controller down the same catch path as any other failed
// step.
BaseDisplayController* controllerOrThrow() {
  BaseDisplayController* controller = DisplayControllers::forWindow(QApplication::activeWindow());
  if (!controller)
    throw Exception(QStringLiteral("No display controller."));
  return controller;
}

void logFailure(const QString& location, const Exception& failure) { logDisplayError(location, failure.message()); }
}  // namespace

LoadCalibrationWorkflow::LoadCalibrationWorkflow(QObject* parent) : WorkFlow(toWorkflowKind(kWorkflowType), parent) {}

// Defined here because the header only forward-declares DisplayInfo, and unique_ptr needs the
// complete type to delete it.
LoadCalibrationWorkflow::~LoadCalibrationWorkflow() = default;

LoadCalibrationWorkflow* LoadCalibrationWorkflow::getInstance() {
  try {
    // The cast gives null when the current workflow is of another kind. The catch below gives the
    // same answer, so callers need only one null test.
    return qobject_cast<LoadCalibrationWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    return nullptr;
  }
}

void LoadCalibrationWorkflow::onSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset) {
  DisplayProfileOptionsInfo::instance()->setCalibrationPreset(preset);
}

void LoadCalibrationWorkflow::onSelectFile(const QString& path) {
  // Whatever an earlier file loaded no longer stands for this one: a step
  // that fails must not leave that file's profile to be installed.
  calibrationLoaded_ = false;
  associatedProfilePath_.clear();
  profileExists_ = false;
  try {
    BaseDisplayController* controller = controllerOrThrow();
    const QFileInfo file(path);
    // The folder goes first because loadCalibration gets just a name. For "/cal/Office.v2.xml" the
    // folder is "/cal" and the name "Office.v2", since only the last suffix is dropped.
    controller->setCalibrationPath(file.absoluteDir().canonicalPath());
    calibrationLoaded_ = controller->loadCalibration(file.completeBaseName());
    updateAssociatedProfile();
  } catch (const Exception& failure) {
    logFailure(LOG_LOCATION, failure);
  }
}

void LoadCalibrationWorkflow::updateAssociatedProfile() {
  associatedProfilePath_.clear();
  profileExists_ = false;
  try {
    BaseDisplayController* controller = controllerOrThrow();
    QString path;
    // A refused lookup and an empty path count as the same failure, and both leave the members as
    // cleared above.
    if (!controller->associatedProfilePath(path) || path.isEmpty())
      throw Exception(QStringLiteral("No associated profile."));
    associatedProfilePath_ = path;
    // The path is kept even when no file is there, so a set path with profileExists_ false means
    // the profile is named but missing.
    profileExists_ = QFileInfo::exists(path);
  } catch (const Exception& failure) {
    logFailure(LOG_LOCATION, failure);
  }
}

void LoadCalibrationWorkflow::onSelectDisplay(const DisplayInfo& display) {
  calibrationLoaded_ = false;
  // A copy of its own, because the reference need not outlive the slot call while the finish slot
  // reads the display later.
  selectedDisplay_ = std::make_unique<DisplayInfo>(display);
  DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  options->name = display.name;
  options->displayId = QString::number(display.displayId);
  options->isAppleDisplay = display.isAppleDisplay;
  // The customisation hands out the controller of the display at this index.
  options->displayIndex = display.displayIndex;
  options->displayText1 = display.serialNumber;
  options->displayText2 = display.manufacturerId;
}

void LoadCalibrationWorkflow::onLoadCalibrationFinished(bool success) {
  if (!success || !profileExists_ || !selectedDisplay_)
    return;
  QString error;
  // The profile utilities address a display by its place in the list.
  if (DisplayProfileUtil::installActivateProfile(associatedProfilePath_, selectedDisplay_->displayIndex, error))
    return;
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                         Product::applicationName(),
                         tr("Could not apply the associated profile.\n\n%1.\n").arg(error));
}
