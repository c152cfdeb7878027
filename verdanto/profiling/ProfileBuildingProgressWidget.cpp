/*
 * Shows a running build on page 0 of a stack and its outcome on page 1. The container hands over
 * the job's data, then calls Run; from there the signals of PBEngine drive the page. Its end
 * report picks the text and picture, turns to page 1, tells the container about a finished profile
 * and, if theSession is held, saves that session. Both buttons on the outcome page turn back to
 * page 0 before they call the container.
 */
#include "ProfileBuildingProgressWidget.h"

#include "DefaultLocalization.h"
#include "Errors.h"
#include "Extensions.h"
#include "GlobalAccess.h"
#include "GraphicsLibrary.h"
#include "Localize.h"
#include "kvLabel.h"
#include "SessionFileName.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>

#include <cmath>

std::function<void(const QString&)> ProfileBuildingProgressWidget::messageHandler;

namespace {
QLabel* progressLabel(QWidget* parent, const QString& text, const QRect& place, bool bold = false) {
  return kvLabel::white(text, parent, place, bold);
}
} // namespace

// Truncates instead of rounding, so a job at 0.999 shows 99 and 100 appears only when the fraction
// reaches 1.
int64_t ProfileBuildingProgressWidget::percentOf(double fraction) { return int64_t(std::trunc(100.0 * fraction)); }

ProfileBuildingProgressWidget::ProfileBuildingProgressWidget(QWidget* parent) : kvContainerControl(parent) {
  resize(421, 269);
  theStep = new QStackedWidget(this);
  theStep->setGeometry(0, 0, 421, 269);
  auto* building = new QWidget(theStep);
  auto* result = new QWidget(theStep);
  theStep->addWidget(building);
  theStep->addWidget(result);

  StaticText2 = progressLabel(building, Localize::klProfileBuilding(), {0, 0, 343, 20}, true);
  StaticText1 = progressLabel(building, Localize::klBePatientThisWillTakeACoupleMinutes(), {0, 23, 401, 20});
  working = new WorkingIndicator(building);
  working->setGeometry(45, 63, 128, 128);
  // Given as a function, so the colour is looked up at each call and not fixed when the page is
  // made.
  working->getBackgroundColor = [] {
    return Extensions::ConvertColorForDisplay(GlobalAccess::workflowBackgroundColour());
  };
  CancelBuildButton = new kvPushButton(building);
  CancelBuildButton->setGeometry(45, 211, 128, 31);
  // Stays disabled until the engine reports the begin, because before that there is no running
  // build to cancel.
  CancelBuildButton->setEnabled(false);

  ProfileBuildStatus = progressLabel(result, Localize::klStatus(), {0, 0, 410, 20});
  resultImage = new QLabel(result);
  resultImage->setGeometry(11, 39, 128, 128);
  GoHome = new kvPushButton(result);
  GoHome->setGeometry(0, 218, 150, 31);
  ReturnToBuild = new kvPushButton(result);
  ReturnToBuild->setGeometry(162, 218, 200, 31);

  auto initialise = [](kvPushButton* button, const QString& caption) {
    // The caption is captured by value, because the button can call the function after this
    // lambda's reference parameter is gone.
    button->captionOnInitialization([caption] { return caption; });
    // Captions are there before the buttons first open, too.
    button->setCaption(caption);
  };
  initialise(CancelBuildButton, DefaultLocalization::klCancel());
  initialise(GoHome, Localize::klHome());
  initialise(ReturnToBuild, Localize::klReturnToProfileSettings());

  PBEngine = new ProfileBuildingThread(this);
  connect(PBEngine, &ProfileBuildingThread::started, this, &ProfileBuildingProgressWidget::started);
  connect(PBEngine, &ProfileBuildingThread::progress, this, &ProfileBuildingProgressWidget::progress);
  connect(PBEngine, &ProfileBuildingThread::profileBuilt, this, &ProfileBuildingProgressWidget::profileBuilt);
  connect(CancelBuildButton, &kvPushButton::Action, this, &ProfileBuildingProgressWidget::CancelBuildButton_Action);
  // The stack goes back first, so HasBeenBuilt already answers false when the container's callback
  // runs. GoHome follows the same path and calls goHomeRequested last, after the container has
  // returned to its build settings.
  connect(ReturnToBuild, &kvPushButton::Action, this, [this] {
    theStep->setCurrentIndex(0);
    if (returnToBuildSettings)
      returnToBuildSettings();
  });
  connect(GoHome, &kvPushButton::Action, this, [this] {
    theStep->setCurrentIndex(0);
    if (returnToBuildSettings)
      returnToBuildSettings();
    if (goHomeRequested)
      goHomeRequested();
  });
  // Connected after the pages were added, which had already made page 0 current. The call below
  // then changes nothing, so stepChanged does not run before the container could set its
  // callbacks.
  connect(theStep, &QStackedWidget::currentChanged, this, &ProfileBuildingProgressWidget::stepChanged);
  theStep->setCurrentIndex(0);
}

ProfileBuildingProgressWidget::~ProfileBuildingProgressWidget() = default;

void ProfileBuildingProgressWidget::SetNewProfileData(const QVector<kvMeasuredPatchPtr>& patches,
                                                      const QString& outputFile,
                                                      const std::shared_ptr<KvProfilePrinterParams>& settings,
                                                      const kvSessionDataPtr& session) {
  // Only stores the job; nothing starts before Run. The session is kept beside it until the build
  // ends, when profileBuilt decides whether to save it.
  PBEngine->SetNewProfileData(patches, outputFile, settings);
  theStep->setCurrentIndex(0);
  theSession = session;
}

void ProfileBuildingProgressWidget::setOptimizationInformation(const QString& profileToOptimise,
                                                               const QString& outputFile,
                                                               const QVector<kvMeasuredPatchPtr>& patches) {
  PBEngine->setOptimizationInformation(profileToOptimise, outputFile, patches);
}

void ProfileBuildingProgressWidget::Run() {
  // Must come before DoRun: a refused start ends inside that call and turns to page 1 at once.
  // Resetting the page afterwards would hide the failure.
  theStep->setCurrentIndex(0);
  PBEngine->DoRun();
}

void ProfileBuildingProgressWidget::Reset() {
  theStep->setCurrentIndex(0);
  // Without a session, a later successful end writes no session file. PBEngine is not touched, so
  // this does not cancel a build.
  theSession.reset();
}

void ProfileBuildingProgressWidget::started() {
  CancelBuildButton->setEnabled(true);
  working->SetTheProgress(0);
}

void ProfileBuildingProgressWidget::progress(double fraction) { working->SetTheProgress(percentOf(fraction)); }

void ProfileBuildingProgressWidget::CancelBuildButton_Action() {
  // Acts on the most recently started build through the static members, not on PBEngine directly.
  // The page does not turn here; the outcome appears when the end report arrives in profileBuilt.
  ProfileBuildingThread::CancelCurrent();
  CancelBuildButton->setEnabled(false);
  working->SetTheProgress(-1);
}

void ProfileBuildingProgressWidget::stepChanged() {
  const bool result = theStep->currentIndex() == 1;
  if (result) {
    // Asked each time the outcome page is shown, because the same page serves both kinds of job.
    // An optimisation has no build settings to return to, so only GoHome remains visible.
    const bool optimisation = getIsOptimizationWorkflow ? getIsOptimizationWorkflow() : false;
    ReturnToBuild->setVisible(!optimisation);
    GoHome->setVisible(true);
  }
  working->setEnabled(!result);
}

void ProfileBuildingProgressWidget::profileBuilt(const KvProfileRefPtr& profile) {
  working->SetTheProgress(-1);
  CancelBuildButton->setEnabled(false);
  const QString group = QStringLiteral("measurement display");
  // A null profile stands for a failed, refused or cancelled build alike. Only hadCanceled tells a
  // cancel apart, and only in the text; the fail picture is the same.
  if (!profile) {
    ProfileBuildStatus->setText(PBEngine->hadCanceled ? Localize::klProfileCanceled()
                                                      : Localize::klErrorBuildingProfile());
    resultImage->setPixmap(QPixmap::fromImage(GraphicsLibrary::NamedImage(QStringLiteral("fail"), group)));
  } else {
    ProfileBuildStatus->setText(Localize::klProfileSuccessfullyBuilt());
    resultImage->setPixmap(QPixmap::fromImage(GraphicsLibrary::NamedImage(QStringLiteral("pass"), group)));
  }
  // The stack emits currentChanged only when the index really changes, so on page 1 the buttons
  // would not be updated without the direct call.
  if (theStep->currentIndex() == 1)
    stepChanged();  // a second end on the result page still asks the container
  else
    theStep->setCurrentIndex(1);
  update();
  if (!profile)
    return;
  // The container is told before the session is saved, and theSession is tested only afterwards. A
  // callback that calls Reset therefore prevents the save.
  if (profilebuilt)
    profilebuilt(profile);
  update();
  if (theSession)
    saveSession(profile);
}

void ProfileBuildingProgressWidget::saveSession(const KvProfileRefPtr& profile) {
  const QString folder = GlobalAccess::getSessionFolder();
  if (folder.isEmpty())
    return;
  const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
  // The file is reserved before anything is written to it, which is why the failure path below has
  // to remove it.
  const QString file =
      SessionFileName::reserveFile(folder, SessionFileName::secondsSince1904(now), profile->GetDescription());
  try {
    // Thrown inside the try, so a name that cannot be reserved and a failed write end in the same
    // message.
    if (file.isEmpty())
      throw vdt::shell::SaveFailedException("no new file can be made in " + folder.toStdString());
    theSession->SaveToFile(file);
    // Set only after the write succeeded; a failed save leaves the previous value in place.
    lastSessionFile = file;
  } catch (const std::exception& error) {
    // The profile is built; only its session is lost. Say so, and leave no
    // empty file behind.
    if (!file.isEmpty())
      QFile::remove(file);
    showMessage(QStringLiteral("The profile was built, but its session could not be saved for rebuilding: %1")
                    .arg(QString::fromUtf8(error.what())));
  }
}

void ProfileBuildingProgressWidget::showMessage(const QString& text) {
  if (messageHandler)
    messageHandler(text);
  else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QMessageBox::warning(window(), QString(), text);
}
