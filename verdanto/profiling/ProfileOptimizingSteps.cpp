/*
 * Runs the optimisation page in two steps: a save page that collects what a build needs, and a
 * build page with the progress widget. The save button gathers the source file, the target file
 * and the measured patches, hands them to the widget and only then shows the build page. That page
 * change starts a one-second timer, and its end starts the engine. The result comes back through
 * the widget's callback, is kept in builtProfile_ and is passed on to the host.
 */
#include "ProfileOptimizingSteps.h"

#include "AppFileTypes.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "Localize.h"
#include "ProfileConfiguration.h"
#include "kvLabel.h"

#include <QFileInfo>
#include <QMessageBox>

// The same dialog and folder test as a new profile's build.
std::function<QString(QWidget*, const QString&, const QString&, const QString&)>
    ProfileOptimizingSteps::chooseSaveFile =
        [](QWidget* window, const QString& folder, const QString& suggestedName, const QString& filter) {
          // ProfileConfiguration's function is looked up at each call, not copied at start-up, so
          // a later replacement there takes effect here too. Without one the answer is empty, the
          // same as a cancelled dialog.
          return ProfileConfiguration::chooseSaveFile
                     ? ProfileConfiguration::chooseSaveFile(window, folder, suggestedName, filter)
                     : QString();
        };
std::function<bool(const QString&)> ProfileOptimizingSteps::folderWritable = [](const QString& folder) {
  return ProfileConfiguration::folderWritable && ProfileConfiguration::folderWritable(folder);
};
std::function<void(const QString&)> ProfileOptimizingSteps::messageHandler;

ProfileOptimizingSteps::ProfileOptimizingSteps(QWidget* parent) : kvContainerControl(parent) {
  resize(557, 321);
  theStep = new RefreshingPanel(this);
  theStep->setGeometry(0, 0, 557, 321);
  auto* savePage = new QWidget(theStep);
  auto* buildPage = new QWidget(theStep);
  theStep->addWidget(savePage);
  theStep->addWidget(buildPage);

  theOriginalProfileName = kvLabel::white(Localize::klNA(), savePage, {18, 64, 282, 20});
  StaticText2 = kvLabel::white(Localize::klOriginalProfile(), savePage, {0, 40, 220, 20}, true);
  StaticText3 = kvLabel::white(Localize::klTheProfileIsReadyToBeOptimized(), savePage, {0, 0, 435, 20}, true);
  StaticText1 = kvLabel::white(Localize::klOptimizationTarget(), savePage, {0, 99, 220, 20}, true);
  theOptimizationTarget = kvLabel::white(Localize::klNA(), savePage, {18, 123, 282, 20});
  SaveProfileButton = new kvPushButton(savePage);
  SaveProfileButton->setGeometry(0, 164, 180, 31);
  PBE = new ProfileBuildingProgressWidget(buildPage);
  PBE->setGeometry(0, 0, 537, 301);
  // Set before Change is connected below, so choosing the first page cannot reach theStep_Change,
  // which needs Timer1, before the timer exists.
  theStep->setValue(0);

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  Timer1->setSingleShot(true);

  connect(theStep, &RefreshingPanel::Change, this, [this] { theStep_Change(); });
  connect(SaveProfileButton, &kvPushButton::Initialization, this, [this] { SaveProfileButton_Initialization(); });
  connect(SaveProfileButton, &kvPushButton::Action, this, [this] { SaveProfileButton_Action(); });
  PBE->goHomeRequested = [this] { PBE_goHomeRequested(); };
  PBE->returnToBuildSettings = [this] { PBE_returnToBuildSettings(); };
  PBE->profilebuilt = [this](const KvProfileRefPtr& profile) { PBE_profilebuilt(profile); };
  PBE->getIsOptimizationWorkflow = [this] { return PBE_getIsOptimizationWorkflow(); };
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
}

ProfileOptimizingSteps::~ProfileOptimizingSteps() = default;

void ProfileOptimizingSteps::Open() {
  SaveProfileButton->Event_Open();
  PBE->Event_Open();
}

void ProfileOptimizingSteps::SetInfo(const QString& profileName, const QString& chartName) {
  // Going back to the save page first also takes back a build start that is still waiting in
  // Timer1.
  ping();
  theOriginalProfileName->setText(profileName);
  theOptimizationTarget->setText(chartName);
}

void ProfileOptimizingSteps::ping() { theStep->setValue(0); }

void ProfileOptimizingSteps::theStep_Change() {
  // A build starts only from the build page: a return to the save page
  // within the second takes the pending start back.
  if (theStep->Value() == 1)
    Timer1->start();
  else
    Timer1->stop();
}

void ProfileOptimizingSteps::SaveProfileButton_Initialization() {
  SaveProfileButton->setBackgroundColor(GlobalAccess::workflowBackgroundColour());
  SaveProfileButton->setCaption(Localize::klSaveOptimizedProfile());
}

// Each check returns before anything is changed, so a refusal or a cancelled dialog leaves the
// page shown and the last built profile as they were.
void ProfileOptimizingSteps::SaveProfileButton_Action() {
  const QString source = getSourceProfileLocation ? getSourceProfileLocation() : QString();
  // Without the file of a source profile there is nothing to optimise.
  if (source.isEmpty()) {
    showMessage(Localize::klErrorBuildingProfile());
    return;
  }
  const QFileInfo sourceInfo(source);
  // The dialog starts beside the source, unless that is the program's own
  // bundle: a shipped profile's optimised copy goes where the user's
  // profiles are.
  QString folder = sourceInfo.absolutePath();
  if (Extensions::IsInsideFolder(source, Extensions::GetResourceFolder())) {
    const QString profiles = ProfileConfiguration::profileSaveFolder();
    if (!profiles.isEmpty())
      folder = profiles;
  }
  const QString chosen = chooseSaveFile ? chooseSaveFile(window(), folder, Localize::klOptimize() + sourceInfo.fileName(),
                                                         AppFileTypes::IccProfile().qtFilter())
                                        : QString();
  if (chosen.isEmpty())
    return;
  // Tested only now because the user may have left the proposed folder in the dialog. An unset
  // test counts as not writable.
  if (!folderWritable || !folderWritable(QFileInfo(chosen).absolutePath())) {
    showMessage(Localize::klCannotWriteToDirectory());
    return;
  }
  // No callback, no chart and a chart without patches all end in the same empty list, so the one
  // test below covers the three.
  const kvChartMeasurementGridPtr chart = GetTarget ? GetTarget() : nullptr;
  const QVector<kvMeasuredPatchPtr> patches = chart ? chart->getMeasuredPatches(true) : QVector<kvMeasuredPatchPtr>();
  // Nothing measured to optimise against: say so rather than start a build
  // that can only fail.
  if (patches.isEmpty()) {
    showMessage(Localize::klErrorBuildingProfile());
    return;
  }
  builtProfile_.reset();
  // Must come before the page change: showing page 1 starts the timer that calls Run, which takes
  // no arguments and relies on what is set here.
  PBE->setOptimizationInformation(source, chosen, patches);
  theStep->setValue(1);
}

void ProfileOptimizingSteps::PBE_goHomeRequested() {
  theStep->setValue(0);
  if (goHome)
    goHome();
}

void ProfileOptimizingSteps::PBE_returnToBuildSettings() { theStep->setValue(0); }

void ProfileOptimizingSteps::PBE_profilebuilt(const KvProfileRefPtr& profile) {
  // Stored before the host is told, so a host that calls getBuiltProfile inside its ProfileBuilt
  // handler already gets the new profile.
  builtProfile_ = profile;
  if (ProfileBuilt)
    ProfileBuilt(profile);
}

void ProfileOptimizingSteps::Timer1_Action() {
  if (theStep->Value() != 1)
    return;
  // theStep is public, so the build page can also be shown without the save button; clearing here
  // keeps an older profile from passing as this build's result.
  builtProfile_.reset();
  PBE->Run();
}

void ProfileOptimizingSteps::showMessage(const QString& text) {
  if (messageHandler) {
    messageHandler(text);
    return;
  }
  QMessageBox::information(window(), QString(), text);
}
