// Start-up, one instance, the status menu and start at login.
#include "TrayFixture.h"

#include "App.h"
#include "AboutWin.h"
#include "Errors.h"
#include "Extensions.h"
#include "TestSupport.h"
#include "Folders.h"
#include "LoginItem.h"
#include "NamedLock.h"
#include "Preferences.h"
#include "TrayPreferencesWin.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTest>

#include <algorithm>

using namespace traytest;

namespace {
// Tests start the app through Event_Open() and send commands to StatusItemHandler or trigger menu
// actions. Programs the tray would start are collected in launched.
class TrayStart : public TrayTest {
 protected:
  // Gives the first action with this tag, or null when there is none; the callers use the result
  // unchecked.
  QAction* tagged(int tag) const {
    // Separators are skipped because missing data converts to 0, which is also the tag of
    // Preferences.
    for (QAction* a : app->mMacMenu->actions())
      if (!a->isSeparator() && a->data().toInt() == tag)
        return a;
    return nullptr;
  }
  // Not part of the set-up, since one test needs the folder to be absent at first.
  void makeAutostartFolder() { QDir().mkpath(vdt::desktop::autostartFolder()); }
  const QString loginItem = QStringLiteral("com.korvel.VerdantoTray");
};
} // namespace

// The test itself holds the lock as the first instance would. Event_Open() has to return false
// before it makes a status item or a preferences file.
TEST_F(TrayStart, ASecondInstanceLeavesAtOnceAndTouchesNothing) {
  vdt::desktop::NamedLock running("VerdantoTray");
  ASSERT_TRUE(running.tryLock());
  makeApp();
  EXPECT_FALSE(app->Event_Open());
  EXPECT_EQ(app->mMutex, nullptr);
  EXPECT_EQ(app->mStatusItem, nullptr);
  EXPECT_FALSE(QFileInfo::exists(trayPrefsPath()));
  // Destroying the refused app must not release a lock it did not get.
  app.reset();
  EXPECT_TRUE(running.isHeld());
}

TEST_F(TrayStart, WithoutAFileItStoresOffOffAndOneWeek) {
  makeApp();
  ASSERT_TRUE(app->Event_Open());
  EXPECT_EQ(storedKey("StartTray"), "False");
  EXPECT_EQ(storedKey("RemindMe"), "False");
  EXPECT_EQ(storedKey("WeekReminder"), "0");
  // The tray has no main window. With Qt's default, closing the About or Preferences window would
  // end the whole program.
  EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
  const QWidgetList windows = QApplication::topLevelWidgets();
  EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }));
  // The main program sees the tray through the lock.
  vdt::desktop::NamedLock probe("VerdantoTray");
  // The lock excludes other NamedLock objects even in the same process, which lets the test probe
  // it from here.
  EXPECT_FALSE(probe.tryLock());
  // Closing removes the icon and gives the lock back, so that the next start or the main program
  // finds it free.
  app->Event_Close();
  EXPECT_EQ(app->mStatusItem, nullptr);
  EXPECT_TRUE(probe.tryLock());
}

TEST_F(TrayStart, TheMenuCarriesItsCommandsByTag) {
  makeApp();
  ASSERT_TRUE(app->Event_Open());
  QStringList titles;
  QList<int> tags;
  // Separators are written as "-" and -1, so both lists also check where they stand.
  for (QAction* a : app->mMacMenu->actions()) {
    titles << (a->isSeparator() ? "-" : a->text());
    tags << (a->isSeparator() ? -1 : a->data().toInt());
  }
  EXPECT_EQ(titles, QStringList({"Profile Reminder", "-", "Preferences", "Refresh Status", "About", "-", "Exit"}));
  // Tags follow their own numbering and not the menu's order, so entries can be moved without
  // touching the handler.
  EXPECT_EQ(tags, QList<int>({3, -1, 0, 1, 2, -1, 4}));
  EXPECT_EQ(app->mStatusItem->contextMenu(), app->mMacMenu);
  EXPECT_FALSE(app->mGreenIcon.isNull());
  EXPECT_FALSE(app->mRedIcon.isNull());
  EXPECT_EQ(app->mGreenIcon.availableSizes().value(0), QSize(15, 15));
}

// With nothing due, the item starts the program itself; with something due, it holds the submenu,
// whose entries start the same program.
TEST_F(TrayStart, ProfileReminderOpensTheProfilingProgramOrItsSubmenu) {
  makeApp();
  ASSERT_TRUE(app->Event_Open());
  tagged(tray::App::TagProfileReminder)->trigger();
  const QString program = bundles + "/Verdanto Display.app/Contents/MacOS/Verdanto Display";
  EXPECT_EQ(launched, QStringList({program}));
  // Eight days against the one-week default of seven.
  addDisplay("A", clock.addDays(-8));
  app->CheckProfiles();
  EXPECT_EQ(app->mProfileReminderItem->menu(), app->mMacReminderMenu);
  app->mMacReminderMenu->actions().first()->trigger();
  EXPECT_EQ(launched, QStringList({program, program}));
  // With the profiling program missing there is no message of the tray's own.
  QDir(bundles + "/Verdanto Display.app").removeRecursively();
  // The launch is still attempted and counted as the third one; the tray does not look for the
  // program first.
  app->StatusItemHandler(app->mMacReminderMenu->actions().first());
  EXPECT_EQ(launched.size(), 3);
}

// Once the display's profile is renewed, the item opens the program again
// rather than an empty submenu.
TEST_F(TrayStart, ProfileReminderOpensTheProgramAgainOnceNothingIsDue) {
  makeApp();
  addDisplay("A", clock.addDays(-8));
  ASSERT_TRUE(app->Event_Open());
  ASSERT_EQ(app->mProfileReminderItem->menu(), app->mMacReminderMenu);
  // An empty engine again, so that A is replaced by its renewed record and not listed twice.
  useFakeEngine();
  addDisplay("A", clock.addDays(-1));
  app->CheckProfiles();
  EXPECT_EQ(app->mProfileReminderItem->menu(), nullptr);
  tagged(tray::App::TagProfileReminder)->trigger();
  EXPECT_EQ(launched, QStringList({bundles + "/Verdanto Display.app/Contents/MacOS/Verdanto Display"}));
  // Due again, the submenu comes back.
  useFakeEngine();
  addDisplay("A", clock.addDays(-30));
  app->CheckProfiles();
  EXPECT_EQ(app->mProfileReminderItem->menu(), app->mMacReminderMenu);
  // One entry after three checks: each check rebuilds the submenu instead of adding to it.
  EXPECT_EQ(app->mMacReminderMenu->actions().size(), 1);
}

TEST_F(TrayStart, PreferencesAndAboutOpenOneWindowEach) {
  makeApp();
  ASSERT_TRUE(app->Event_Open());
  QString title;
  // Runs while the preferences window is being opened as a modal dialog, so the command given
  // inside it meets a window that is still open.
  onModal = [&](QDialog* window) {
    title = window->windowTitle();
    window->show();
    // Chosen again while the window is open: it comes forward, no second one.
    app->StatusItemHandler(tagged(tray::App::TagPreferences));
    window->hide();
  };
  app->StatusItemHandler(tagged(tray::App::TagPreferences));
  // A second window would have gone through onModal again and raised the count to 2.
  EXPECT_EQ(modalRuns, 1);
  EXPECT_EQ(title, "Set Reminder Preferences");

  // About is not modal: the first call returns with the window open, and the second has to find it
  // again.
  app->StatusItemHandler(tagged(tray::App::TagAbout));
  app->StatusItemHandler(tagged(tray::App::TagAbout));
  int abouts = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<tray::AboutWin*>(w) && w->isVisible())
      ++abouts;
  EXPECT_EQ(abouts, 1);
  // Closed here, as the window would otherwise stay open after this test.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<tray::AboutWin*>(w))
      w->close();
  // A command without a known tag does nothing.
  QAction stray("stray");
  // The known tags run from 0 to 4.
  stray.setData(17);
  app->StatusItemHandler(&stray);
}

TEST_F(TrayStart, StartAtLoginFollowsTheBundleAndTheAutostartFolder) {
  makeApp();
  // No autostart folder: nothing is made or installed, and the choice is stored.
  ASSERT_FALSE(QFileInfo::exists(vdt::desktop::autostartFolder()));
  app->Event_Open();
  // The arguments are start at login, remind me and the week choice. The choice is stored although
  // there is no folder to install the login item in.
  app->savePreferences(true, false, 1);
  EXPECT_FALSE(QFileInfo::exists(vdt::desktop::autostartFolder()));
  EXPECT_EQ(storedKey("StartTray"), "True");

  makeAutostartFolder();
  app->savePreferences(true, true, 2);
  ASSERT_TRUE(vdt::desktop::isLoginItemInstalled(loginItem));
  const QString entry = QString::fromUtf8(vdt::test::readFile(vdt::desktop::loginItemPath(loginItem)));
  // The entry has to name the tray's own program inside its bundle, since that is what the desktop
  // starts at login.
  EXPECT_TRUE(entry.contains("Verdanto Tray.app/Contents/MacOS/VerdantoTray")) << entry.toStdString();
  EXPECT_EQ(storedKey("RemindMe"), "True");
  EXPECT_EQ(storedKey("WeekReminder"), "2");

  app->savePreferences(false, true, 2);
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled(loginItem));
  // Switching off a second time finds no entry to remove and must not fail.
  app->savePreferences(false, true, 2);
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled(loginItem));

  // The tray's own bundle missing: start at login is forced off.
  app->savePreferences(true, true, 2);
  ASSERT_TRUE(vdt::desktop::isLoginItemInstalled(loginItem));
  // The bundle is derived from the path of the running program, so a path into a folder that does
  // not exist makes it missing.
  app->executableFile = bundles + "/Gone.app/Contents/MacOS/VerdantoTray";
  app->savePreferences(true, true, 2);
  // The call asked for start at login, yet "False" is stored and the entry of the save before is
  // removed. Setting and login item stay in step.
  EXPECT_EQ(storedKey("StartTray"), "False");
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled(loginItem));
}

// Installing the login item needs the resources and comes before the preferences are stored. When
// it throws, the file keeps its old values: "0" and not the 3 passed in.
TEST_F(TrayStart, NoResourcesWithStartAtLoginOnStoresNothing) {
  makeApp();
  ASSERT_TRUE(app->Event_Open());
  makeAutostartFolder();
  QDir(resources).removeRecursively();
  // Without this, the lookup would still be directed to the folder that was just removed.
  Extensions::setResourceFolderOverride(QString());
  EXPECT_THROW(app->savePreferences(true, true, 3), vdt::shell::MissingObjectException);
  EXPECT_EQ(storedKey("WeekReminder"), "0");
}

TEST_F(TrayStart, TheMainProgramsSettingsReachTheSameFileAndItsTestOfTheLock) {
  makeApp();
  ASSERT_TRUE(app->Event_Open());
  {
    ::App mainProgram;
    mainProgram.executableFile = bundles + "/Verdanto.app/Contents/MacOS/Verdanto";
    QStringList started;
    // Records the path instead of starting a process, and reports success.
    mainProgram.launch = [&](const QString& p) {
      started << p;
      return true;
    };
    mainProgram.messageBox = [](const QString&) {};
    // The main program's own code saves here, in the same process, while the tray in app still
    // holds the lock.
    mainProgram.saveTrayPreferences(false, true, 3);
    // The tray runs: the main program starts no second one.
    EXPECT_TRUE(started.isEmpty());
  }
  EXPECT_EQ(storedKey("WeekReminder"), "3");
  // The tray stored this stamp at start-up. It survives because the main program's save keeps the
  // keys it does not set.
  EXPECT_EQ(storedKey("ProfileLastChecked"), "2026-06-15 12:00:00");
}

// Runs the built program in two real processes without the fixture, so that the lock is tested
// between processes and the exit code can be read.
TEST(TrayProgram, StartedTwiceOneRunsAndTheSecondLeavesAtOnce) {
  const QString program = VDT_BUNDLE_ROOT "/Verdanto Tray.app/Contents/MacOS/VerdantoTray";
  ASSERT_TRUE(QFileInfo::exists(program));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Lets Qt run without a display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  // In a build with the address sanitizer, a leak report at exit would change the exit code, which
  // has to be 0 below.
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  // The variable may name an engine chosen by the tests; without it the program finds its engine
  // as usual.
  env.remove("VDT_VANTOR_LIBRARY");
  QProcess first, second;
  first.setProcessEnvironment(env);
  second.setProcessEnvironment(env);
  first.start(program, QStringList());
  ASSERT_TRUE(first.waitForStarted());
  // The first one holds the lock once its start-up ran.
  vdt::desktop::NamedLock probe("VerdantoTray");
  QDeadlineTimer limit(90000);
  // Asks about the lock without taking it, since holding it even briefly could make the first
  // program leave. The loop also ends when that program dies, so a crash is reported at once and
  // not after 90 seconds.
  while (!probe.isHeldElsewhere() && !limit.hasExpired() && first.state() == QProcess::Running)
    QTest::qWait(50);
  ASSERT_TRUE(probe.isHeldElsewhere()) << first.readAllStandardError().toStdString();
  second.start(program, QStringList());
  ASSERT_TRUE(second.waitForFinished(60000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  // The second start must have no effect on the first, which still runs and still holds the lock.
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_TRUE(probe.isHeldElsewhere());
  first.kill();
  first.waitForFinished(10000);
}
