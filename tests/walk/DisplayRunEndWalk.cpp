// Display runs that never reach their end, as sessions end them: the
// session's SIGTERM in the middle of a second run, a run killed outright,
// and a close request on the main window, and on the run's own window,
// while a run measures. The first
// two run in processes of their own before this suite's program starts; the
// next login (the login entry's loader, started as the desktop starts it) and
// the next start of the program find the user's own profile on the screen.
#include "DisplayWalk.h"

#include "Folders.h"
#include "LoginItem.h"
#include "Screens.h"
#include "TestSupport.h"
#include "display/CalibrationLoginItem.h"
#include "widgets/KvGlossyButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace walk {

namespace {

// The user's profile of the first run, in their profile folder.
const QString kUsersProfile = QStringLiteral("Ideal before the session ends.icc");

QString usersProfile() { return QDir(vdt::desktop::userIccFolder()).filePath(kUsersProfile); }

QByteArray contents(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the screen wears now, read from the profile file of its own (the
// screens' folder holds one for the one screen).
QByteArray screenWears() {
  const QStringList installed = vdt::desktop::installedScreenProfiles();
  return installed.size() == 1 ? contents(installed.first()) : QByteArray();
}

QStringList& findings() {
  static QStringList list;
  return list;
}

// Runs a program to its end in the walk's home, with the walk's own
// environment and the variables given; its wait status.
int runToEnd(const std::vector<std::string>& command, std::vector<std::string> variables = {}) {
  variables.push_back(std::string(kSharedHomeVariable) + "=" + vdt::test::homeFolder().toStdString());
  std::vector<char*> environment;
  for (std::string& variable : variables)
    environment.push_back(variable.data());
  for (char** inherited = environ; *inherited; ++inherited) {
    const std::string name = std::string(*inherited).substr(0, std::string(*inherited).find('='));
    if (std::none_of(variables.begin(), variables.end(),
                     [&](const std::string& given) { return given.compare(0, name.size() + 1, name + "=") == 0; }))
      environment.push_back(*inherited);
  }
  environment.push_back(nullptr);
  std::vector<char*> argv;
  for (const std::string& argument : command)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execve(argv[0], argv.data(), environment.data());
    ::_exit(127);
  }
  int status = -1;
  if (child < 0 || ::waitpid(child, &status, 0) != child)
    return -1;
  return status;
}

std::string describeEnd(int status) {
  if (WIFEXITED(status))
    return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// A new login: the desktop starts the program the login entry names, as its
// Exec line gives it.
void newLogin(const QString& when) {
  const QString entry = vdt::desktop::loginItemPath(QLatin1String(CalibrationLoginItem::kName));
  const QString text = QString::fromUtf8(contents(entry));
  const QRegularExpressionMatch exec = QRegularExpression(QStringLiteral("^Exec=(.*)$"),
                                                          QRegularExpression::MultilineOption)
                                           .match(text);
  if (!exec.hasMatch()) {
    findings() << when + QStringLiteral(": the login starts no calibration loader (%1)").arg(entry);
    return;
  }
  std::vector<std::string> command;
  for (const QString& argument : QProcess::splitCommand(exec.captured(1)))
    command.push_back(argument.toStdString());
  // The sanitizers' leak check passes over the offscreen platform's screen,
  // which Qt makes once per process and keeps, as the test executables'
  // own suppressions do.
  const QString suppressions = vdt::test::makeTempFolder() + QStringLiteral("/lsan.supp");
  vdt::test::writeFile(suppressions, "leak:QGuiApplicationPrivate::createPlatformIntegration\n");
  const int status = runToEnd(command, {"ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0:fast_unwind_on_malloc=0",
                                        "LSAN_OPTIONS=suppressions=" + suppressions.toStdString()});
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    findings() << when + QStringLiteral(": the login's loader ended with %1")
                             .arg(QString::fromStdString(describeEnd(status)));
}

void expectUsersProfileWorn(const QString& when) {
  const QByteArray profile = contents(usersProfile());
  if (profile.isEmpty())
    findings() << when + QStringLiteral(": the user's profile %1 was never saved").arg(usersProfile());
  else if (screenWears() != profile)
    findings() << when + QStringLiteral(": the screen wears %1 bytes (%2), not the user's profile")
                             .arg(screenWears().size())
                             .arg(vdt::desktop::installedScreenProfiles().join(QStringLiteral(", ")));
}

// A run started from Measurement and on the full screen; with standIn,
// once the display wears something else than before, the run's stand-in.
void startARun(DisplayWalk& walk, bool standIn = true) {
  ASSERT_NO_FATAL_FAILURE(walk.startProfiling(QStringLiteral("QeDisplay")));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 19 && DisplayWalk::shown(QStringLiteral("btnStartMeasurement")); },
                        20000))
      << DisplayWalk::describeScreen();
  answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
  const QByteArray before = screenWears();
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnStartMeasurement")));
  ASSERT_TRUE(waitUntil([&] { return DisplayWalk::runWindow() && (!standIn || screenWears() != before); }, 20000))
      << "no run on the screen, or the screen as before it\n" << DisplayWalk::describeScreen();
}

} // namespace

// Runs the processes of DisplayWalkEndedBySignal and DisplayWalkDied and
// the login after the first; what was wrong goes to the walks of
// DisplayWalkRunEnded.
static void runTheRunsThatNeverEnd(const char* program) {
  // The first run saves the user's profile; a second one is under way when
  // the session ends.
  int status = runToEnd({program, "--gtest_filter=DisplayWalkEndedBySignal.*"});
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    findings() << QStringLiteral("the process ended by the session's SIGTERM ended with %1")
                      .arg(QString::fromStdString(describeEnd(status)));
  expectUsersProfileWorn(QStringLiteral("after the session's end"));
  newLogin(QStringLiteral("the login after the session's end"));
  expectUsersProfileWorn(QStringLiteral("after the login after the session's end"));
  // A run killed outright, which no handler sees: the next start puts back
  // what it covered.
  status = runToEnd({program, "--gtest_filter=DisplayWalkDied.*"});
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
    findings() << QStringLiteral("the run to be killed ended with %1").arg(QString::fromStdString(describeEnd(status)));
  if (screenWears() == contents(usersProfile()))
    findings() << QStringLiteral("the killed run had not put its stand-in on the screen");
}

[[maybe_unused]] const bool registered = (beforeTheStart()["DisplayWalkRunEnded"] = runTheRunsThatNeverEnd, true);

TEST_F(DisplayWalkEndedBySignal, TheSessionEndsDuringASecondRun) {
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(measure(false, false));
  QString profile;
  ASSERT_NO_FATAL_FAILURE(saveProfile(kUsersProfile, &profile));
  ASSERT_NO_FATAL_FAILURE(startARun(*this));
  // The session's end, as the desktop ends it; the program waits in its
  // event loop as it does between a user's clicks.
  QEventLoop waiting;
  QTimer::singleShot(30000, &waiting, [&] { waiting.exit(1); });
  ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
  EXPECT_EQ(waiting.exec(), 0) << "the program did not end at the session's end";
  answers::forgetExpected();
}

TEST_F(DisplayWalkDied, ARunIsKilledOutright) {
  ASSERT_NO_FATAL_FAILURE(startARun(*this));
  ::kill(::getpid(), SIGKILL);
}

TEST_F(DisplayWalkRunEnded, TheNextLoginAndStartFindTheUsersProfile) {
  EXPECT_TRUE(findings().isEmpty()) << findings().join(QLatin1Char('\n')).toStdString();
  // The start put the profile of before back, curves and all, and keeps no
  // record of the run that died.
  ASSERT_NO_FATAL_FAILURE(expectProfileInstalledWithItsCalibration(usersProfile()));
  const QFileInfo screen(vdt::desktop::screens().value(0).profilePath);
  EXPECT_EQ(screen.absoluteDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{screen.fileName()})
      << "the screens' folder keeps more than the screen's profile";
  // And the login after it loads the same.
  findings().clear();
  newLogin(QStringLiteral("the login after the start"));
  expectUsersProfileWorn(QStringLiteral("after the login after the start"));
  EXPECT_TRUE(findings().isEmpty()) << findings().join(QLatin1Char('\n')).toStdString();
}

// The first start's run measured the patches alone, without Dispilot or
// the manual adjustment (which a new user finds ticked): a later start offers
// the same.
TEST_F(DisplayWalkRunEnded, TheWayOfAdjustingTheDisplayIsKeptFromStartToStart) {
  ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 19 && shown(QStringLiteral("btnStartMeasurement")); }, 20000))
      << describeScreen();
  for (const char* name : {"enableDDCCheckBox", "preCalCheckBox"}) {
    auto* box = shown<QCheckBox>(QLatin1String(name));
    ASSERT_NE(box, nullptr) << name;
    EXPECT_FALSE(box->isChecked()) << name;
  }
  // The choices in view for the screenshot.
  for (QWidget* up = shown(QStringLiteral("preCalCheckBox")); up; up = up->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(up)) {
      area->ensureWidgetVisible(shown(QStringLiteral("preCalCheckBox")));
      break;
    }
  keepScreenshot();
}

TEST_F(DisplayWalkRunEnded, ACloseRequestDuringARunLeavesAWindow) {
  ASSERT_NO_FATAL_FAILURE(startARun(*this, false));
  // The window manager's close request on the main window, answered Cancel.
  const auto asked = answers::message(QStringLiteral("A display measurement is running"), QStringLiteral("Cancel"),
                                      [](QWidget* box) {
                                        box->grab().save(QStringLiteral(VDT_WALK_OUTPUT
                                                                        "/DisplayWalkRunEnded.TheCloseRequestAsked.png"));
                                      });
  QCoreApplication::postEvent(frame()->windowHandle(), new QCloseEvent);
  EXPECT_TRUE(waitUntil([&] { return *asked; }, 10000)) << "the close request was not asked about";
  QTest::qWait(200);
  EXPECT_TRUE(frame()->isVisible()) << "the main window went while the run measures";
  ASSERT_NE(runWindow(), nullptr) << "the run went";
  // The run cancelled once its measuring page offers Cancel (Next on the
  // pages before it): the program's window is still there, the screen wears
  // the user's profile again.
  bool cancelled = false;
  ASSERT_TRUE(waitUntil(
      [&] {
        QStackedWidget* run = runWindow();
        if (!run)
          return true;
        for (const char* name : {"cancelButton", "nextButton"})
          for (auto* button : run->findChildren<QAbstractButton*>(QLatin1String(name)))
            if (button->isVisible() && button->isEnabled() && !cancelled) {
              cancelled = QLatin1String(name) == QLatin1String("cancelButton");
              click(button);
              return false;
            }
        return false;
      },
      120000))
      << describeScreen();
  EXPECT_TRUE(cancelled) << "the run ended before its Cancel";
  EXPECT_TRUE(frame()->isVisible());
  EXPECT_EQ(screenWears(), contents(usersProfile()));
  answers::forgetExpected();
}

// The window manager's close request on the run's own full-screen window
// (Alt+F4 there): the run never goes on unseen, reading whatever the screen
// shows then. Cancel keeps the run in view; OK ends it as its Cancel does,
// and the screen wears the user's profile again. The Measurement step is
// there to start the next run.
TEST_F(DisplayWalkRunEnded, ACloseRequestOnTheRunWindowEndsTheRun) {
  ASSERT_NO_FATAL_FAILURE(startARun(*this, false));
  QStackedWidget* run = runWindow();
  ASSERT_NE(run, nullptr);
  ASSERT_NE(run->windowHandle(), nullptr);
  const auto keptOn = answers::message(QStringLiteral("Closing its window stops it"), QStringLiteral("Cancel"),
                                       [](QWidget* box) {
                                         box->grab().save(QStringLiteral(VDT_WALK_OUTPUT
                                                                         "/DisplayWalkRunEnded.TheRunWindowAsked.png"));
                                       });
  QCoreApplication::postEvent(run->windowHandle(), new QCloseEvent);
  EXPECT_TRUE(waitUntil([&] { return *keptOn; }, 10000))
      << "the run window's close asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QTest::qWait(200);
  ASSERT_EQ(runWindow(), run) << "the run window went, with its run going on";
  EXPECT_TRUE(frame()->isVisible());

  const auto ended = answers::message(QStringLiteral("Closing its window stops it"), QStringLiteral("OK"));
  QCoreApplication::postEvent(run->windowHandle(), new QCloseEvent);
  ASSERT_TRUE(waitUntil([&] { return *ended && !runWindow(); }, 60000))
      << "the run did not end; " << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n"
      << describeScreen();
  EXPECT_TRUE(frame()->isVisible());
  EXPECT_EQ(screenWears(), contents(usersProfile()));
  // No run goes on behind the main window: nothing more is measured, no
  // word that a measurement is done, and the step offers its start again.
  ASSERT_TRUE(waitUntil(
      [] {
        auto* start = shown<QAbstractButton>(QStringLiteral("btnStartMeasurement"));
        return currentStep() == 19 && start && start->isEnabled();
      },
      20000))
      << describeScreen();
  QTest::qWait(500);
  EXPECT_EQ(runWindow(), nullptr);
  EXPECT_EQ(screenWears(), contents(usersProfile()));
  keepScreenshot();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
}

// The window manager's close request on the run window while the patches
// are read, and on the main window, each answered Cancel after a pause: the
// run waits under the question, reads the interrupted patch again and goes
// on to its end. The walks' reading check finds every reading of the patch
// the run showed. A run then stopped by the close, answered OK, takes the
// Measurement step's tick with it.
TEST_F(DisplayWalkRunEnded, ACloseCancelledDuringThePatchesReadsOnlyThePatches) {
  for (const bool mainWindow : {false, true}) {
    SCOPED_TRACE(mainWindow ? "the main window's close" : "the run window's close");
    ASSERT_NO_FATAL_FAILURE(startProfiling(QStringLiteral("QeDisplay")));
    ASSERT_NO_FATAL_FAILURE(clickNext());
    RunWindowClose close(QStringLiteral("DisplayMeasureTestPatchesView"), mainWindow);
    ASSERT_NO_FATAL_FAILURE(measure(false, false, nullptr, std::ref(close)));
    ASSERT_TRUE(close.answered()) << "the run ended before the close was answered";
    EXPECT_EQ(runReadings().askedUnderAWindow, 0);
    EXPECT_GT(runReadings().answered, close.readingsAtTheAnswer()) << "nothing was read after Cancel";
    ASSERT_NO_FATAL_FAILURE(expectChartDrawnAsMeasured());
    // The finished run is left unsaved for the next.
    answers::message(QStringLiteral("no profile or measurement file keeps its readings"), QStringLiteral("No"));
  }
  answers::forgetExpected();
  // The last run measured: the Measurement step has its tick. Measured
  // again from it and stopped by the run window's close, answered OK, the
  // tick goes with the measurements the run discards.
  const auto measurementStep = [] { return shown<KvGlossyButton>(QStringLiteral("_displayPatchesMeasurementButton")); };
  ASSERT_TRUE(measurementStep() && measurementStep()->isGreen()) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 20; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_displayPatchesMeasurementButton")));
  // Re-Measure asks first over the run no file keeps: No lets it go.
  const auto letGo =
      answers::message(QStringLiteral("no profile or measurement file keeps its readings"), QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(startRun(false, false));
  EXPECT_TRUE(*letGo) << "Re-Measure asked nothing";
  ASSERT_TRUE(nextUntilRunPage("DisplayMeasureTestPatchesView")) << "the run ended before its patches\n" << describeScreen();
  QStackedWidget* run = runWindow();
  ASSERT_NE(run, nullptr) << "the run ended before its patches";
  const auto stopped = answers::message(QStringLiteral("Closing its window stops it"), QStringLiteral("OK"));
  QCoreApplication::postEvent(run->windowHandle(), new QCloseEvent);
  ASSERT_TRUE(waitUntil([&] { return *stopped && !runWindow() && currentStep() == 19; }, 60000)) << describeScreen();
  EXPECT_FALSE(measurementStep() && measurementStep()->isGreen()) << "the tick stayed over the emptied chart";
  keepScreenshot(QStringLiteral("DisplayWalkRunEnded.TheTickGoesWithAStoppedRun"));
  answers::forgetExpected();
}

} // namespace walk
