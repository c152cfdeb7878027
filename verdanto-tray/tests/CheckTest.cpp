// The display-profile age check.
#include "TrayFixture.h"

#include "Binder.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TrayVantor.h"
#include "Screens.h"
#include "TestSupport.h"
#include "checkTimer.h"
#include "myNotificationCenter.h"
#include "NamedLock.h"
#include "Extensions.h"

#include <lcms2.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

#include <cstdlib>
#include <ctime>

using namespace traytest;

namespace {
// Each test adds displays to the engine, starts the tray and reads what the check left behind:
// msgs, the icon flag, the tooltip, the submenu and the stored stamp. A display's age is the
// distance between the fixture's clock and the moment the display is added with, so moving clock
// ages all displays at once. Displays that the first check should see must be added before open().
class TrayCheck : public TrayTest {
 protected:
  // Start-up with the displays added so far; the first check runs in it.
  void open() {
    makeApp();
    // A failed assertion here leaves open() but not the test that called it, which goes on with
    // its next line.
    ASSERT_TRUE(app->Event_Open());
  }
  // Texts in menu order, which the tests expect to be the order of the display list.
  QStringList entries() const {
    QStringList out;
    for (QAction* a : app->mMacReminderMenu->actions())
      out << a->text();
    return out;
  }
};
} // namespace

// The days are (choice + 1) * 7. Text that is no number counts as choice 0, "2.9" loses its
// fraction and gives 21, "-5" is raised to choice 0 and "9" is lowered to choice 3, so 28.
TEST_F(TrayCheck, TheIntervalIsSevenDaysPerWeekChoiceAndEqualIsNotLate) {
  const struct {
    const char* stored;
    int days;
  } cases[] = {{"", 7}, {"0", 7}, {"1", 14}, {"2", 21}, {"3", 28}, {"x", 7}, {"2.9", 21},
               // Outside the four choices: held to them.
               {"-1", 7}, {"-5", 7}, {"9", 28}};
  for (const auto& c : cases) {
    // A fresh engine for each pass, or the displays of the pass before would be checked as well.
    useFakeEngine();
    storeKeys({{"WeekReminder", c.stored}});
    // The two displays stand on either side of the limit. For "1" with the clock at 15 June
    // 12:00:00, OnTime was made on 1 June at 12:00:00, exactly 14 days ago and not late; Late was
    // made one second earlier and is.
    const QDateTime due = clock.addDays(-c.days);
    addDisplay("OnTime", due);
    addDisplay("Late", due.addSecs(-1));
    open();
    // Set in memory as well as in the file, so the second check surely works with this pass's
    // choice.
    Preferences::user().StringValue("WeekReminder", c.stored);
    // Start-up has already checked once. A single message afterwards also shows that a check
    // replaces msgs and does not append to it.
    app->CheckProfiles();
    EXPECT_EQ(app->msgs, QStringList({"Late needs to be re-profiled."})) << c.stored;
    // The running app holds the tray's lock, with which the next pass's Event_Open() would return
    // false.
    app.reset();
  }
}

// A missing profile and a date of zeros both fall back to the start of 1990. That makes such
// displays overdue at today's dates without a special case in the age comparison.
TEST_F(TrayCheck, NoProfileOrNoValidRecordCountsAsProfiledIn1990) {
  addDisplayWithoutProfile("Bare");
  addDisplayRecord("Zeros", 0, 0, 0, 0, 0, 0);
  addDisplayRecord("Fresh", 2026, 6, 15, 11, 0, 0);
  // Seven days and one second after 1 January 1990 00:00:00, so the two fallback displays are just
  // late. Fresh was made in 2026, after this clock, and a profile from the future is not late.
  clock = QDateTime(QDate(1990, 1, 8), QTime(0, 0, 1), Qt::UTC);
  open();
  EXPECT_EQ(app->msgs, QStringList({"Bare needs to be re-profiled.", "Zeros needs to be re-profiled."}));
  // Exactly a week after 1 January 1990 is not late.
  clock = QDateTime(QDate(1990, 1, 8), QTime(0, 0, 0), Qt::UTC);
  // The same app checks again with the clock one second back; the messages of the first check must
  // be gone.
  app->CheckProfiles();
  EXPECT_TRUE(app->msgs.isEmpty());
  // 30 February and hour 25 are rejected as a whole. They are not rolled over to 2 March or to the
  // next day.
  EXPECT_EQ(tray::App::creationMoment(2026, 2, 30, 0, 0, 0), tray::App::noProfileMoment());
  EXPECT_EQ(tray::App::creationMoment(2026, 2, 3, 25, 0, 0), tray::App::noProfileMoment());
}

// An empty list is a successful check: it is stamped like one that found displays. The
// notification centre is not made while there is nothing to post, hence the null nsnc.
TEST_F(TrayCheck, NoDisplaysGreenEmptyAndStillStamped) {
  open();
  EXPECT_FALSE(app->redIcon);
  EXPECT_EQ(app->mStatusItem->toolTip(), "");
  EXPECT_TRUE(app->mMacReminderMenu->actions().isEmpty());
  EXPECT_EQ(app->nsnc, nullptr);
  EXPECT_EQ(storedKey("ProfileLastChecked"), "2026-06-15 12:00:00");
}

// The loop over the displays adds one menu entry for each overdue display but overwrites the
// tooltip and un, so the last one, B, remains in both.
TEST_F(TrayCheck, TwoOverdueDisplaysInListOrderTheLastOneInTheTooltip) {
  storeKeys({{"RemindMe", "True"}});
  addDisplay("A", clock.addDays(-30));
  addDisplay("B", clock.addDays(-40));
  open();
  EXPECT_EQ(entries(), QStringList({"A needs to be re-profiled.", "B needs to be re-profiled."}));
  for (QAction* a : app->mMacReminderMenu->actions()) {
    // An entry carries the same tag as the "Profile Reminder" item, so StatusItemHandler treats a
    // click on either as the same command.
    EXPECT_EQ(a->data().toInt(), int(tray::App::TagProfileReminder));
    EXPECT_TRUE(a->isEnabled());
  }
  EXPECT_TRUE(app->redIcon);
  EXPECT_EQ(app->mStatusItem->toolTip(), "B needs to be re-profiled.");
  EXPECT_EQ(app->mProfileReminderItem->menu(), app->mMacReminderMenu);
  ASSERT_NE(app->nsnc, nullptr);
  ASSERT_TRUE(app->un);
  EXPECT_EQ(app->un->title, "B");
  EXPECT_EQ(app->un->informativeText, "B needs to be re-profiled.");
  EXPECT_EQ(app->un->actionButtonTitle, "Profile Display");
  EXPECT_EQ(app->un->otherButtonTitle, "Dismiss");
  EXPECT_TRUE(app->un->hasActionButton);
}

// RemindMe governs the notification alone; icon and messages follow from the age.
TEST_F(TrayCheck, WithoutRemindersNoNotificationButStillRed) {
  // The stored text must be exactly "True". Lower-case "true" and an empty value both count as
  // off.
  for (const char* remind : {"False", "", "true"}) {
    useFakeEngine();
    storeKeys({{"RemindMe", remind}});
    addDisplay("A", clock.addDays(-30));
    open();
    EXPECT_TRUE(app->redIcon);
    EXPECT_EQ(app->msgs.size(), 1);
    EXPECT_EQ(app->nsnc, nullptr) << remind;
    app.reset();
  }
}

// With nothing to remind of, "Profile Reminder" holds no empty submenu: it
// opens the display program again.
TEST_F(TrayCheck, ARenewedProfileTurnsItGreenAndTakesTheEmptySubmenuOff) {
  addDisplay("A", clock.addDays(-30));
  open();
  EXPECT_TRUE(app->redIcon);
  // The new engine starts without displays, so adding A again replaces its old profile date and
  // does not create a second A.
  useFakeEngine();
  addDisplay("A", clock.addDays(-1));
  // The action is looked up by its tag and passed straight to the handler, which is the path a
  // click on Refresh Status takes to the check.
  app->StatusItemHandler([&] {
    for (QAction* a : app->mMacMenu->actions())
      if (a->data().toInt() == tray::App::TagRefreshStatus && !a->isSeparator())
        return a;
    // The cast gives both returns the type QAction*; with a bare nullptr the lambda's return type
    // could not be deduced.
    return static_cast<QAction*>(nullptr);
  }());
  EXPECT_FALSE(app->redIcon);
  EXPECT_EQ(app->mStatusItem->toolTip(), "");
  EXPECT_TRUE(app->mMacReminderMenu->actions().isEmpty());
  // Detaching the submenu matters as much as clearing it: an item that has a submenu opens that
  // instead of running its command.
  EXPECT_EQ(app->mProfileReminderItem->menu(), nullptr);
}

// The order inside the check is tested here: the old red state, entries and submenu are cleared
// first, then the list is fetched, and the stamp is written after that. An error on the list
// therefore leaves a cleared tray and the old stamp.
TEST_F(TrayCheck, AnEngineErrorOnTheListLeavesItGreenAndTheStampAlone) {
  addDisplay("A", clock.addDays(-30));
  open();
  const QString before = storedKey("ProfileLastChecked");
  setEngineError("KvGetDisplayList", 3);
  // Moved by a day so that a stamp written by mistake would differ from the one saved in before.
  clock = clock.addDays(1);
  EXPECT_ANY_THROW(app->CheckProfiles());
  EXPECT_FALSE(app->redIcon);
  EXPECT_EQ(app->mStatusItem->toolTip(), "");
  EXPECT_TRUE(app->mMacReminderMenu->actions().isEmpty());
  EXPECT_EQ(app->mProfileReminderItem->menu(), nullptr);
  EXPECT_TRUE(app->msgs.isEmpty());
  EXPECT_EQ(storedKey("ProfileLastChecked"), before);
}

TEST_F(TrayCheck, TheStampIsUtcWhateverTheLocalZone) {
  ::setenv("TZ", "Pacific/Kiritimati", 1);
  ::tzset();
  // This zone is 14 hours ahead of UTC, so the local time is already 13:30:05 on 1 January 2027. A
  // stamp in local time would differ in day, year and hour.
  clock = QDateTime(QDate(2026, 12, 31), QTime(23, 30, 5), Qt::UTC);
  open();
  // The stamp must be the same in the file and in the preferences held in memory.
  EXPECT_EQ(storedKey("ProfileLastChecked"), "2026-12-31 23:30:05");
  EXPECT_EQ(Preferences::user().StringValue("ProfileLastChecked"), "2026-12-31 23:30:05");
}

// Saving the stamp has to merge it into the file as it is now. Writing back the values read at
// start-up would drop SomethingElse and set StartTray to its old value.
TEST_F(TrayCheck, TheCheckKeepsWhatTheMainProgramStoredMeanwhile) {
  open();
  // The main program writes its keys while the tray runs.
  storeKeys({{"StartTray", "True"}, {"SomethingElse", "kept"}});
  clock = clock.addSecs(60);
  app->CheckProfiles();
  EXPECT_EQ(storedKey("SomethingElse"), "kept");
  EXPECT_EQ(storedKey("StartTray"), "True");
  EXPECT_EQ(storedKey("ProfileLastChecked"), "2026-06-15 12:01:00");
}

TEST_F(TrayCheck, TheFourHourTimerRunsFromTheStart) {
  open();
  ASSERT_NE(app->theTimer, nullptr);
  // Four hours in milliseconds: 4 * 60 * 60 * 1000.
  EXPECT_EQ(app->theTimer->interval(), 14400000);
  EXPECT_FALSE(app->theTimer->isSingleShot());
  EXPECT_TRUE(app->theTimer->isActive());
  clock = clock.addSecs(4 * 3600);
  // Calls the timer's handler directly, with the clock moved by hand to the moment it would have
  // fired.
  app->theTimer->Event_Action();
  EXPECT_EQ(storedKey("ProfileLastChecked"), "2026-06-15 16:00:00");
}

// Event_Open() must have the status item, the menu and the running timer in place before its first
// check. The exception then passes through it, yet the tray stays usable and the next tick tries
// again.
TEST_F(TrayCheck, AFirstCheckThatFailsIsCheckedAgainAtTheNextTick) {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/no-such-engine.so", 1);
  // Drops the engine binding already made, so that the next call looks for the library under the
  // new path.
  vdt::binder::vantor().reset();
  makeApp();
  EXPECT_THROW(app->Event_Open(), vdt::binder::FunctionNotFoundException);
  ASSERT_NE(app->mStatusItem, nullptr);
  // Five commands and two separators.
  EXPECT_EQ(app->mMacMenu->actions().size(), 7);
  ASSERT_NE(app->theTimer, nullptr);
  EXPECT_EQ(app->theTimer->interval(), 14400000);
  EXPECT_TRUE(app->theTimer->isActive());
  // A tick whose check fails again is reported, and the timer goes on.
  EXPECT_NO_THROW(app->theTimer->Event_Action());
  // The handler has to catch the error itself: the tick comes from the event loop, where there is
  // no caller to deal with an exception.
  EXPECT_TRUE(app->theTimer->isActive());
  EXPECT_FALSE(app->redIcon);

  // The engine is back: the timer's own next firing checks. Its interval is
  // shortened so that the firing comes now instead of in four hours.
  useFakeEngine();
  addDisplay("A", clock.addDays(-30));
  // Changing the interval of an active timer restarts it with the new value.
  app->theTimer->setInterval(1);
  // Waiting runs the event loop, without which the timer could not fire. The wait ends as soon as
  // the icon is red.
  EXPECT_TRUE(QTest::qWaitFor([&] { return app->redIcon; }, 30000));
  EXPECT_EQ(app->msgs, QStringList({"A needs to be re-profiled."}));
}

TEST_F(TrayCheck, TheMainProgramsReminderSettingsReachTheRunningTray) {
  // Ten days old: late for a one-week interval, not for two weeks.
  storeKeys({{"RemindMe", "False"}, {"WeekReminder", "1"}});
  // The age stays at 10 days while the limit moves: 14 days with "1", 7 with "0" and 21 with "2".
  // The display is therefore fine, then late, then fine again.
  addDisplay("A", clock.addDays(-10));
  open();
  EXPECT_TRUE(app->msgs.isEmpty());

  // The main program's preferences window stores into the same file, as the
  // tray does: under the file's lock, the file as it is now.
  storeKeys({{"RemindMe", "True"}, {"WeekReminder", "0"}});
  // No reload is called here. The change of the file has to reach Preferences::user() through the
  // event loop, which qWaitFor keeps running.
  EXPECT_TRUE(QTest::qWaitFor(
      [] {
        return Preferences::user().StringValue("WeekReminder") == "0" &&
               Preferences::user().StringValue("RemindMe") == "True";
      },
      30000));
  app->theTimer->Event_Action();
  EXPECT_EQ(app->msgs, QStringList({"A needs to be re-profiled."}));
  ASSERT_TRUE(app->un);
  EXPECT_EQ(app->un->title, "A");

  // A save that replaces the file again is seen too.
  storeKeys({{"WeekReminder", "2"}});
  EXPECT_TRUE(QTest::qWaitFor([] { return Preferences::user().StringValue("WeekReminder") == "2"; }, 30000));
  app->theTimer->Event_Action();
  EXPECT_TRUE(app->msgs.isEmpty());
}

// A reload that cannot get the lock returns false and keeps the values in memory, so a file that
// is half written is not taken in.
TEST_F(TrayCheck, SettingsAreReadOnlyUnderTheFilesLock) {
  storeKeys({{"WeekReminder", "1"}});
  open();
  {
    // Another program is writing the file: nothing is read meanwhile.
    vdt::desktop::FileLock writer(trayPrefsPath());
    ASSERT_TRUE(writer.lock(1000));
    PreferenceFile pending(trayPrefsPath());
    pending.StringValue("WeekReminder", "3");
    // The new value 3 is already on disk at this point, but the lock is still held.
    Extensions::DictToFile(pending.Properties(), trayPrefsPath());
    // The event loop does not run between the write and these checks, so no change notice can
    // alter the value in between.
    EXPECT_FALSE(app->ReloadReminderPreferences());
    EXPECT_EQ(Preferences::user().StringValue("WeekReminder"), "1");
  }
  // The writer's scope has ended and with it the lock, so the same call now succeeds and reads 3.
  EXPECT_TRUE(app->ReloadReminderPreferences());
  EXPECT_EQ(Preferences::user().StringValue("WeekReminder"), "3");
}

TEST_F(TrayCheck, ADisplayProfileOnTheDesktopThroughTheRealEngine) {
  useRealEngine();
  const auto screens = vdt::desktop::screens();
  ASSERT_FALSE(screens.isEmpty());
  // A profile whose header says it was made on 1 June 2026, 08:00:00.
  const QString profile = vdt::desktop::screenProfilePath(screens.first().name);
  // The profile's folder may not exist yet in the test's home, and writing the file needs it.
  QDir().mkpath(QFileInfo(profile).absolutePath());
  QByteArray bytes;
  {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    // Called without a buffer, it reports the size needed; the second call fills the buffer of
    // that size.
    ASSERT_TRUE(cmsSaveProfileToMem(srgb, nullptr, &size));
    bytes.resize(int(size));
    ASSERT_TRUE(cmsSaveProfileToMem(srgb, bytes.data(), &size));
    cmsCloseProfile(srgb);
  }
  // The header of an ICC profile is 128 bytes long, and the date patched in below lies within it.
  ASSERT_GT(bytes.size(), 128);
  // ICC numbers are stored with the high byte first: 2026 is 0x07EA and becomes 07 EA.
  auto put16 = [&](int at, int v) {
    bytes[at] = char((v >> 8) & 0xFF);
    bytes[at + 1] = char(v & 0xFF);
  };
  const int date[6] = {2026, 6, 1, 8, 0, 0};
  // The creation date is six 16-bit numbers from byte 24: the year in bytes 24 and 25, the seconds
  // in 34 and 35.
  for (int i = 0; i < 6; ++i)
    put16(24 + 2 * i, date[i]);
  vdt::test::writeFile(profile, bytes);
  // Exactly seven days after the profile's date, with the one-week default, so not late until the
  // clock moves on by a second.
  clock = QDateTime(QDate(2026, 6, 8), QTime(8, 0, 0), Qt::UTC);
  open();
  EXPECT_TRUE(app->msgs.isEmpty());
  clock = clock.addSecs(1);
  app->CheckProfiles();
  EXPECT_EQ(app->msgs, QStringList({screens.first().name + " needs to be re-profiled."}));
  EXPECT_TRUE(app->redIcon);
}
