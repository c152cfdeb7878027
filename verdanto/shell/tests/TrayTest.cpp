// The tray reminder's preferences, login item and start.
#include "App.h"
#include "Folders.h"
#include "LoginItem.h"
#include "NamedLock.h"
#include "ShellFixture.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
// Builds a pretend Applications folder and an App whose messages and program starts are recorded
// instead of carried out. The resources member stands before app because members are built in
// order: the resource override is then in place before App is constructed, and is cleared only
// after App is gone.
struct Suite {
  TestResources resources;
  QString folder = vdt::test::makeTempFolder("Applications");
  App app;
  QStringList messages;
  QStringList launched;

  explicit Suite(bool trayPresent = true) {
    QDir().mkpath(folder + "/Verdanto.app/Contents/MacOS");
    if (trayPresent)
      QDir().mkpath(folder + "/Verdanto Tray.app/Contents/MacOS");
    resources.file("com.korvel.VerdantoTray.plist", "[Desktop Entry]\nName=Verdanto Tray\n");
    app.executableFile = folder + "/Verdanto.app/Contents/MacOS/Verdanto";
    app.messageBox = [this](const QString& m) { messages << m; };
    // Reports success without starting a process, so the tray's lock stays free unless a test
    // takes it.
    app.launch = [this](const QString& p) {
      launched << p;
      return true;
    };
    Preferences::Initialize("VIZi3");
  }
  // Opens the file anew at each call, so the tests see what was stored on disk and not what App
  // holds in memory.
  PreferenceFile trayFile() const { return PreferenceFile(Preferences::userPrefsPath("VerdantoTray")); }
};
const char* notFound =
    "The system tray application could not be found. The application will not start automatically.";
} // namespace

TEST(Tray, BundleIsFoundBesideTheProgramsBundle) {
  Suite s;
  EXPECT_EQ(s.app.getTrayApp(), s.folder + "/Verdanto Tray.app");
}

TEST(Tray, StartAtLoginInstallsTheLoginItemAndStartsTheTray) {
  Suite s;
  // The arguments are start at login, remind, and the week value, stored as StartTray, RemindMe
  // and WeekReminder.
  s.app.saveTrayPreferences(true, true, 2);
  EXPECT_TRUE(s.messages.isEmpty());
  ASSERT_TRUE(vdt::desktop::isLoginItemInstalled("com.korvel.VerdantoTray"));
  const QString entry = QString::fromUtf8(vdt::test::readFile(vdt::desktop::loginItemPath("com.korvel.VerdantoTray")));
  EXPECT_TRUE(entry.contains("Verdanto Tray.app/Contents/MacOS/VerdantoTray")) << entry.toStdString();
  // The program inside the bundle is started, not the bundle folder.
  EXPECT_EQ(s.launched, QStringList({s.folder + "/Verdanto Tray.app/Contents/MacOS/VerdantoTray"}));
  const PreferenceFile tray = s.trayFile();
  EXPECT_EQ(tray.StringValue("StartTray"), "True");
  EXPECT_EQ(tray.StringValue("RemindMe"), "True");
  EXPECT_EQ(tray.StringValue("WeekReminder"), "2");
  const QString text = QString::fromUtf8(vdt::test::readFile(Preferences::userPrefsPath("VerdantoTray")));
  // On disk the key is in lower case, though it is asked for as StartTray above.
  EXPECT_TRUE(text.contains("key=\"starttray\""));
}

TEST(Tray, UntickedRemovesTheLoginItemAndStillStartsTheTray) {
  Suite s;
  // Installs the login item first, so that the second call has one to remove. The start recorded
  // here is cleared before that call.
  s.app.saveTrayPreferences(true, false, 0);
  s.launched.clear();
  s.app.saveTrayPreferences(false, false, 0);
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled("com.korvel.VerdantoTray"));
  EXPECT_EQ(s.launched.size(), 1);
  EXPECT_EQ(s.trayFile().StringValue("StartTray"), "False");
  EXPECT_EQ(s.trayFile().IntegerValue("WeekReminder"), 0);
  EXPECT_TRUE(s.messages.isEmpty());
}

TEST(Tray, RunningTrayIsNotStartedAgain) {
  Suite s;
  // A held lock of this name is how App tells that the tray is running. The local object keeps it
  // to the end of the test; the preferences are stored all the same.
  vdt::desktop::NamedLock running("VerdantoTray");
  ASSERT_TRUE(running.tryLock());
  s.app.saveTrayPreferences(true, true, 3);
  EXPECT_TRUE(s.launched.isEmpty());
  EXPECT_EQ(s.trayFile().StringValue("WeekReminder"), "3");
}

TEST(Tray, MissingBundleSaysSoOnceAndStoresStartTrayFalse) {
  Suite s(false);
  s.app.saveTrayPreferences(true, true, -1);
  // Both the login item and the start need the bundle, yet only one message may appear.
  EXPECT_EQ(s.messages, QStringList({notFound}));
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled("com.korvel.VerdantoTray"));
  EXPECT_TRUE(s.launched.isEmpty());
  // Start was asked for, but what is stored is the outcome. The other two values are stored as
  // given, including -1.
  EXPECT_EQ(s.trayFile().StringValue("StartTray"), "False");
  EXPECT_EQ(s.trayFile().StringValue("RemindMe"), "True");
  EXPECT_EQ(s.trayFile().StringValue("WeekReminder"), "-1");
}

TEST(Tray, ALoginItemThatCannotBeInstalledIsNotReportedAsOn) {
  Suite s;
  // Takes away the login item's template, which the constructor wrote, while the tray bundle stays
  // in place.
  QFile::remove(s.resources.root + "/com.korvel.VerdantoTray.plist");
  bool on = true;
  // The flag is passed by reference: it goes in as the wish and comes back as the result, here
  // false.
  s.app.setAutoStart(on);
  EXPECT_FALSE(on);
  EXPECT_EQ(s.messages.size(), 1);
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled("com.korvel.VerdantoTray"));
}

TEST(Tray, NoAutostartFolderLeavesTheLoginItemAndStoresThePreferences) {
  Suite s;
  // A file where the folder would be: it can be neither made nor used.
  vdt::test::writeFile(vdt::desktop::autostartFolder(), "not a folder");
  s.app.saveTrayPreferences(true, true, 1);
  // The failed login item must not keep the other values from being stored.
  EXPECT_EQ(s.trayFile().StringValue("RemindMe"), "True");
  EXPECT_EQ(s.trayFile().StringValue("WeekReminder"), "1");
}

// The tray reminder writes its file too: storing the three keys keeps every
// other key in the file as it is on disk at that moment.
TEST(Tray, StoringKeepsTheTrayRemindersOtherKeys) {
  Suite s;
  PreferenceFile tray = s.trayFile();
  // With two arguments StringValue sets a value, with one it reads it.
  tray.StringValue("StartTray", "True");
  tray.StringValue("LastReminder", "2026-12-01");
  tray.Save();
  // App was built before this file was written, so storing from a copy loaded earlier would lose
  // LastReminder.
  s.app.saveTrayPreferences(false, true, 2);
  const PreferenceFile after = s.trayFile();
  EXPECT_EQ(after.StringValue("LastReminder"), "2026-12-01");
  EXPECT_EQ(after.StringValue("StartTray"), "False");
  EXPECT_EQ(after.StringValue("RemindMe"), "True");
  EXPECT_EQ(after.StringValue("WeekReminder"), "2");
  // The lock file for these preferences must be gone once they are stored.
  EXPECT_FALSE(QFile::exists(vdt::desktop::FileLock::lockFilePath(Preferences::userPrefsPath("VerdantoTray"))));
}
