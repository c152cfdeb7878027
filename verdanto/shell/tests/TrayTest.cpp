// The tray reminder's preferences, login item and start, and the window in
// which the user sets them.
#include "App.h"
#include "Folders.h"
#include "LoginItem.h"
#include "NamedLock.h"
#include "PreferencesWin.h"
#include "ShellFixture.h"

#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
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
    app.launch = [this](const QString& p) {
      launched << p;
      return true;
    };
    Preferences::Initialize("VIZi3");
  }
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
  s.app.saveTrayPreferences(true, true, 2);
  EXPECT_TRUE(s.messages.isEmpty());
  ASSERT_TRUE(vdt::desktop::isLoginItemInstalled("com.korvel.VerdantoTray"));
  const QString entry = QString::fromUtf8(vdt::test::readFile(vdt::desktop::loginItemPath("com.korvel.VerdantoTray")));
  EXPECT_TRUE(entry.contains("Verdanto Tray.app/Contents/MacOS/VerdantoTray")) << entry.toStdString();
  EXPECT_EQ(s.launched, QStringList({s.folder + "/Verdanto Tray.app/Contents/MacOS/VerdantoTray"}));
  const PreferenceFile tray = s.trayFile();
  EXPECT_EQ(tray.StringValue("StartTray"), "True");
  EXPECT_EQ(tray.StringValue("RemindMe"), "True");
  EXPECT_EQ(tray.StringValue("WeekReminder"), "2");
  const QString text = QString::fromUtf8(vdt::test::readFile(Preferences::userPrefsPath("VerdantoTray")));
  EXPECT_TRUE(text.contains("key=\"starttray\""));
}

TEST(Tray, UntickedRemovesTheLoginItemAndStillStartsTheTray) {
  Suite s;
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
  vdt::desktop::NamedLock running("VerdantoTray");
  ASSERT_TRUE(running.tryLock());
  s.app.saveTrayPreferences(true, true, 3);
  EXPECT_TRUE(s.launched.isEmpty());
  EXPECT_EQ(s.trayFile().StringValue("WeekReminder"), "3");
}

TEST(Tray, MissingBundleSaysSoOnceAndStoresStartTrayFalse) {
  Suite s(false);
  s.app.saveTrayPreferences(true, true, -1);
  EXPECT_EQ(s.messages, QStringList({notFound}));
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled("com.korvel.VerdantoTray"));
  EXPECT_TRUE(s.launched.isEmpty());
  EXPECT_EQ(s.trayFile().StringValue("StartTray"), "False");
  EXPECT_EQ(s.trayFile().StringValue("RemindMe"), "True");
  EXPECT_EQ(s.trayFile().StringValue("WeekReminder"), "-1");
}

TEST(Tray, ALoginItemThatCannotBeInstalledIsNotReportedAsOn) {
  Suite s;
  QFile::remove(s.resources.root + "/com.korvel.VerdantoTray.plist");
  bool on = true;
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
  EXPECT_EQ(s.trayFile().StringValue("RemindMe"), "True");
  EXPECT_EQ(s.trayFile().StringValue("WeekReminder"), "1");
}

TEST(PreferencesWindow, ReadsTheTrayFileTable) {
  struct Case {
    const char* start;
    const char* remind;
    const char* week;
    bool startTicked, remindTicked;
    int row;
  };
  const Case cases[] = {
      {"true", "TRUE", "2", true, true, 2},  {"1", "yes", "2.9", false, false, 2},
      {"True ", "True", "7", false, true, 3}, {"False", "False", "-5", false, false, -1},
      {"", "", "letters", false, false, 0},
  };
  for (const auto& c : cases) {
    Suite s;
    PreferenceFile tray = s.trayFile();
    tray.StringValue("StartTray", c.start);
    tray.StringValue("RemindMe", c.remind);
    tray.StringValue("WeekReminder", c.week);
    tray.Save();
    PreferencesWin w;
    EXPECT_EQ(w.CB_StartTray->isChecked(), c.startTicked) << c.start;
    EXPECT_EQ(w.CB_RemindMe->isChecked(), c.remindTicked) << c.remind;
    EXPECT_EQ(w.PM_WeekSelector->ListIndex(), c.row) << c.week;
    EXPECT_EQ(w.PM_WeekSelector->count(), 4);
    EXPECT_EQ(w.PM_WeekSelector->itemText(0), "week");
    EXPECT_EQ(w.B_OK->text(), "OK");
    EXPECT_EQ(w.B_Cancel->text(), "Cancel");
    EXPECT_EQ(w.size(), QSize(710, 360));
  }
}

TEST(PreferencesWindow, OkWithNothingChangedWritesTheDefaultsAndNoProgramKey) {
  Suite s;
  // A program preference changed and not saved before the window opens.
  Preferences::user().StringValue("LastUsedWorkflow", "verify");
  const auto programPrefs = Preferences::userPrefs;
  {
    PreferencesWin w;
    EXPECT_EQ(Preferences::userPrefs, programPrefs);
    w.B_OK_Action();
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(Preferences::userPrefs, programPrefs);
  EXPECT_EQ(Preferences::user().StringValue("LastUsedWorkflow"), "verify");
  const PreferenceFile tray = s.trayFile();
  EXPECT_EQ(tray.StringValue("StartTray"), "False");
  EXPECT_EQ(tray.StringValue("RemindMe"), "False");
  EXPECT_EQ(tray.StringValue("WeekReminder"), "0");
  EXPECT_FALSE(tray.hasKey("LastUsedWorkflow"));
  // Quitting later writes the program's key into its own file only.
  Preferences::saveUserPrefs();
  EXPECT_EQ(PreferenceFile(Preferences::userPrefsPath("VIZi3")).StringValue("lastusedworkflow"), "verify");
  EXPECT_FALSE(s.trayFile().hasKey("lastusedworkflow"));
}

TEST(PreferencesWindow, CancelWritesNothingAndLabelsToggleTheirBoxes) {
  Suite s;
  PreferencesWin w;
  w.show();
  QTest::mousePress(w.S_RemindToProfile, Qt::LeftButton);
  QTest::mouseRelease(w.S_RemindToProfile, Qt::LeftButton, {}, QPoint(-50, -50));
  EXPECT_TRUE(w.CB_RemindMe->isChecked());
  QTest::mouseClick(w.S_StartTrayOnStartup, Qt::LeftButton);
  EXPECT_TRUE(w.CB_StartTray->isChecked());
  QTest::mouseClick(w.S_ProfileReminder, Qt::LeftButton);
  EXPECT_TRUE(w.CB_RemindMe->isChecked());
  w.PM_WeekSelector->setListIndex(3);
  w.B_Cancel_Action();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(QFile::exists(Preferences::userPrefsPath("VerdantoTray")));
  EXPECT_TRUE(s.launched.isEmpty());
}
