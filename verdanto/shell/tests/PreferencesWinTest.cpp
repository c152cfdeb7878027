// The window in which the user sets the tray reminder's preferences: its
// skinned controls, what it reads from the tray reminder's file, and what OK
// stores there while the tray reminder writes the same file.
#include "App.h"
#include "Hooks.h"
#include "NamedLock.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "PreferencesWin.h"
#include "SkinFixture.h"
#include "TestSupport.h"
#include "kvCheckButton.h"
#include "kvLabel.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// The skin is declared first because the colours after it are initialised from its pictures. Each
// kept colour is what a later pixel check expects to find on screen.
struct Suite {
  skintest::TestSkin skin;
  QColor checkOff = skin.picture("checkbox", "Checkbox", {16, 16});
  QColor checkOn = skin.picture("checkbox", "CheckboxChecked", {16, 16});
  QColor button = skin.picture("pushbutton", "normal", {40, 31});
  QColor popupFill = skin.picture("popup", "PopupFill", {4, 20});
  QString folder = vdt::test::makeTempFolder("Applications");
  App app;
  QStringList messages;
  QStringList launched;

  Suite() {
    skin.picture("checkbox", "CheckboxHover", {16, 16});
    skin.picture("pushbutton", "down", {40, 31});
    skin.picture("popup", "PopupLeft", {8, 20});
    skin.picture("popup", "PopupHandle", {20, 20});
    vdt::test::writeFile(skin.root() + "/com.korvel.VerdantoTray.plist", "[Desktop Entry]\nName=Verdanto Tray\n");
    // The program and the tray program lie side by side in one folder, and executableFile names
    // the first of them, so the second can be found from it.
    QDir().mkpath(folder + "/Verdanto.app/Contents/MacOS");
    QDir().mkpath(folder + "/Verdanto Tray.app/Contents/MacOS");
    app.executableFile = folder + "/Verdanto.app/Contents/MacOS/Verdanto";
    // Messages and launches are recorded instead of carried out. The launch reports success, so
    // the tests start no real process and can count the attempts.
    app.messageBox = [this](const QString& m) { messages << m; };
    app.launch = [this](const QString& p) {
      launched << p;
      return true;
    };
  }
  static QString trayPath() { return Preferences::userPrefsPath("VerdantoTray"); }
  // Opens the file anew at each call, so a test sees what is on disk and not what some earlier
  // object holds.
  static PreferenceFile trayFile() { return PreferenceFile(trayPath()); }
  // Starts from what the file already holds and saves without Update; tests call it before the
  // window opens, when nobody else is writing.
  static void writeTray(const QMap<QString, QString>& entries) {
    PreferenceFile tray = trayFile();
    for (auto it = entries.begin(); it != entries.end(); ++it)
      tray.StringValue(it.key(), it.value());
    tray.Save();
  }
};
} // namespace

TEST(PreferencesWindow, BuiltFromTheSkinnedControls) {
  Suite s;
  PreferencesWin w;
  EXPECT_EQ(w.size(), QSize(710, 360));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMinMaxButtonsHint);
  const struct {
    QWidget* control;
    const char* name;
    // Positions are relative to the parent. Rectangle1 starts at 0, 0 of the window, so the
    // numbers of its children are window positions too, and the pixel checks below rely on that.
    QRect geometry;
  } table[] = {
      {w.Rectangle1, "Rectangle1", {0, 0, 710, 360}},
      {w.S_RemindToProfile, "S_RemindToProfile", {86, 70, 449, 20}},
      {w.S_StartTrayOnStartup, "S_StartTrayOnStartup", {86, 196, 594, 20}},
      {w.PM_WeekSelector, "PM_WeekSelector", {547, 70, 133, 20}},
      {w.B_OK, "B_OK", {448, 308, 100, 31}},
      {w.B_Cancel, "B_Cancel", {580, 308, 100, 31}},
      {w.S_ProfileReminder, "S_ProfileReminder", {34, 32, 134, 20}},
      {w.S_Tray, "S_Tray", {34, 166, 134, 20}},
      {w.CB_RemindMe, "CB_RemindMe", {58, 72, 16, 16}},
      {w.CB_StartTray, "CB_StartTray", {58, 198, 16, 16}},
      {w.Separator1, "Separator1", {34, 142, 538, 4}},
      {w.Separator2, "Separator2", {30, 250, 538, 4}},
  };
  for (const auto& row : table) {
    ASSERT_NE(row.control, nullptr) << row.name;
    EXPECT_EQ(row.control->objectName(), row.name);
    EXPECT_EQ(row.control->geometry(), row.geometry) << row.name;
    // Rectangle1 is the parent of the other controls and so is left out of this check.
    if (row.control != w.Rectangle1) {
      EXPECT_EQ(row.control->parentWidget(), w.Rectangle1) << row.name;
    }
    EXPECT_EQ(row.control->focusPolicy(), Qt::NoFocus) << row.name;
  }
  EXPECT_EQ(w.S_RemindToProfile->text(), "Remind me to re-profile this display every");
  EXPECT_EQ(w.S_StartTrayOnStartup->text(), "Start Tray on system startup");
  EXPECT_EQ(w.S_ProfileReminder->text(), "Profile Reminder:");
  EXPECT_EQ(w.S_Tray->text(), "Tray:");
  for (kvLabel* label : {w.S_RemindToProfile, w.S_StartTrayOnStartup, w.S_ProfileReminder, w.S_Tray}) {
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(label->font().family(), "DejaVu Sans");  // the skin's font, applied at open
    EXPECT_EQ(label->font().pixelSize(), 12);
  }
  EXPECT_EQ(w.B_OK->Caption(), "OK");
  EXPECT_EQ(w.B_Cancel->Caption(), "Cancel");
  EXPECT_EQ(w.B_OK->backgroundColor(), QColor(52, 57, 66));
  EXPECT_EQ(w.PM_WeekSelector->backgroundColor(), QColor(52, 57, 66));
  ASSERT_EQ(w.PM_WeekSelector->ListCount(), 4);
  const char* rows[] = {"week", "2 weeks", "3 weeks", "4 weeks"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(w.PM_WeekSelector->List(i), rows[i]);

  // What the window shows: the workflow colour inside a black border, the
  // skin's pictures for the boxes, the buttons and the pop-up.
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QImage shot = w.grab().toImage();
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(709, 359), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(52, 57, 66));
  // The middle of the first box: 58 + 8 and 72 + 8. The next line does the same for the second
  // box, 198 + 8.
  EXPECT_EQ(shot.pixelColor(66, 80), s.checkOff);
  EXPECT_EQ(shot.pixelColor(66, 206), s.checkOff);
  // One pixel inside the top left corner of OK at 448, 308; the next check takes the last pixel of
  // Cancel, 580 + 100 - 1 and 308 + 31 - 1.
  EXPECT_EQ(shot.pixelColor(449, 309), s.button);
  EXPECT_EQ(shot.pixelColor(679, 338), s.button);
  // The pop-up covers 547 to 679 across, so 600 is well clear of the end pictures, 8 and 20 wide,
  // and shows the fill.
  EXPECT_EQ(shot.pixelColor(600, 72), s.popupFill);
}

TEST(PreferencesWindow, ReadsTheTrayFileTable) {
  struct Case {
    const char* start;
    const char* remind;
    const char* week;
    bool startTicked, remindTicked;
    int row;
  };
  // The boxes are stricter than BooleanValue: the text must be "true" in any case, so "1" and
  // "True " leave a box empty. The week becomes a row number: "2.9" is cut to 2, "7" is held at
  // the last row 3, "-5" gives -1 for no row, and letters give 0.
  const Case cases[] = {
      {"true", "TRUE", "2", true, true, 2},  {"1", "yes", "2.9", false, false, 2},
      {"True ", "True", "7", false, true, 3}, {"False", "False", "-5", false, false, -1},
      {"", "", "letters", false, false, 0},
  };
  for (const auto& c : cases) {
    Suite s;
    PreferenceFile tray = s.trayFile();
    // The empty text in the last case is not written at all, so that case also covers missing
    // keys.
    tray.StringValue("StartTray", c.start);
    tray.StringValue("RemindMe", c.remind);
    tray.StringValue("WeekReminder", c.week);
    tray.Save();
    PreferencesWin w;
    EXPECT_EQ(w.CB_StartTray->Value(), c.startTicked) << c.start;
    EXPECT_EQ(w.CB_RemindMe->Value(), c.remindTicked) << c.remind;
    EXPECT_EQ(w.PM_WeekSelector->ListIndex(), c.row) << c.week;
    // Showing the window opens nothing again: the boxes keep what was read.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.CB_StartTray->Value(), c.startTicked) << c.start;
    EXPECT_EQ(w.CB_RemindMe->Value(), c.remindTicked) << c.remind;
    EXPECT_EQ(w.PM_WeekSelector->ListIndex(), c.row) << c.week;
  }
}

TEST(PreferencesWindow, OkWithNothingChangedWritesTheDefaultsAndNoProgramKey) {
  Suite s;
  // A program preference changed and not saved before the window opens.
  Preferences::user().StringValue("LastUsedWorkflow", "verify");
  // Keeping a copy of the pointer keeps the object alive, so a replacement could not reuse its
  // address and pass the comparisons below unnoticed.
  const auto programPrefs = Preferences::userPrefs;
  {
    PreferencesWin w;
    EXPECT_EQ(Preferences::userPrefs, programPrefs);
    // Called directly, without a click, since the test is about what is stored; the tray file does
    // not exist until this point.
    w.B_OK_Action();
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(Preferences::userPrefs, programPrefs);
  EXPECT_EQ(Preferences::user().StringValue("LastUsedWorkflow"), "verify");
  const PreferenceFile tray = s.trayFile();
  // All three keys are written even though the user touched nothing, with "False" and "0" as the
  // values of an untouched window.
  EXPECT_EQ(tray.StringValue("StartTray"), "False");
  EXPECT_EQ(tray.StringValue("RemindMe"), "False");
  EXPECT_EQ(tray.StringValue("WeekReminder"), "0");
  EXPECT_FALSE(tray.hasKey("LastUsedWorkflow"));
  EXPECT_EQ(s.launched.size(), 1);  // the tray reminder was not running
  // Quitting later writes the program's key into its own file only.
  Preferences::saveUserPrefs();
  EXPECT_EQ(PreferenceFile(Preferences::userPrefsPath("VIZi3")).StringValue("lastusedworkflow"), "verify");
  EXPECT_FALSE(s.trayFile().hasKey("lastusedworkflow"));
}

TEST(PreferencesWindow, OkStoresTheEditedValuesThroughTheButton) {
  Suite s;
  s.writeTray({{"StartTray", "False"}, {"RemindMe", "False"}, {"WeekReminder", "0"}});
  PreferencesWin w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The middle of a box 16 pixels wide and high; the click on OK below likewise aims at the middle
  // of its 100 by 31.
  QTest::mouseClick(w.CB_RemindMe, Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_TRUE(w.CB_RemindMe->Value());
  // The row is set in code, which spares the test from opening the menu; OK reads the list index
  // either way. Row 2 shows "3 weeks" but is stored as "2".
  w.PM_WeekSelector->setListIndex(2);
  QTest::mouseClick(w.B_OK, Qt::LeftButton, {}, QPoint(50, 15));
  EXPECT_FALSE(w.isVisible());
  const PreferenceFile tray = s.trayFile();
  EXPECT_EQ(tray.StringValue("StartTray"), "False");
  EXPECT_EQ(tray.StringValue("RemindMe"), "True");
  EXPECT_EQ(tray.StringValue("WeekReminder"), "2");
}

TEST(PreferencesWindow, CancelWritesNothingAndLabelsToggleTheirBoxes) {
  Suite s;
  // No tray file is written first, so both boxes start empty and the last checks can tell that
  // Cancel created nothing.
  PreferencesWin w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // A press on the sentence and a release outside it still toggles.
  QTest::mousePress(w.S_RemindToProfile, Qt::LeftButton);
  QTest::mouseRelease(w.S_RemindToProfile, Qt::LeftButton, {}, QPoint(-50, -50));
  EXPECT_TRUE(w.CB_RemindMe->Value());
  // Two clicks on the same sentence show that it toggles its box and does not merely tick it.
  QTest::mouseClick(w.S_StartTrayOnStartup, Qt::LeftButton);
  EXPECT_TRUE(w.CB_StartTray->Value());
  QTest::mouseClick(w.S_StartTrayOnStartup, Qt::LeftButton);
  EXPECT_FALSE(w.CB_StartTray->Value());
  // The group titles do not react.
  QTest::mouseClick(w.S_ProfileReminder, Qt::LeftButton);
  QTest::mouseClick(w.S_Tray, Qt::LeftButton);
  EXPECT_TRUE(w.CB_RemindMe->Value());
  EXPECT_FALSE(w.CB_StartTray->Value());
  // A changed row gives Cancel something to throw away, besides the ticked reminder box.
  w.PM_WeekSelector->setListIndex(3);
  QTest::mouseClick(w.B_Cancel, Qt::LeftButton, {}, QPoint(50, 15));
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(QFile::exists(s.trayPath()));
  EXPECT_TRUE(s.launched.isEmpty());
}

// The tray reminder keeps writing its file while the window is open; OK
// stores the window's three keys into the file as it is then and keeps what
// the tray reminder stored meanwhile.
TEST(PreferencesWindow, OkKeepsWhatTheTrayChangedWhileTheWindowWasOpen) {
  Suite s;
  s.writeTray({{"StartTray", "True"}, {"RemindMe", "True"}, {"WeekReminder", "1"}, {"LastReminder", "2026-11-01"}});
  // The window reads its values here, before the tray's change, so what it holds is already out of
  // date when OK runs.
  PreferencesWin w;
  // The tray reminder, through the same locked update.
  PreferenceFile::Update(s.trayPath(), [](PreferenceFile& tray) {
    tray.StringValue("LastReminder", "2026-12-16");
    tray.StringValue("SnoozedDisplay", "DELL U2720Q");
  });
  // One click turns the stored "True" into "False". RemindMe is left alone and must come back as
  // it was read.
  QTest::mouseClick(w.S_StartTrayOnStartup, Qt::LeftButton);
  w.PM_WeekSelector->setListIndex(3);
  w.B_OK_Action();
  const PreferenceFile tray = s.trayFile();
  // OK must not write back the whole file as it was at opening: that would restore the date
  // 2026-11-01 and drop SnoozedDisplay, which the window knows nothing of.
  EXPECT_EQ(tray.StringValue("LastReminder"), "2026-12-16");
  EXPECT_EQ(tray.StringValue("SnoozedDisplay"), "DELL U2720Q");
  EXPECT_EQ(tray.StringValue("StartTray"), "False");
  EXPECT_EQ(tray.StringValue("RemindMe"), "True");
  EXPECT_EQ(tray.StringValue("WeekReminder"), "3");
}

// While the tray reminder holds the file's lock, OK waits for it and then
// works on what the tray reminder wrote.
TEST(PreferencesWindow, OkWaitsForTheTrayToFinishItsWrite) {
  Suite s;
  s.writeTray({{"RemindMe", "False"}});
  PreferencesWin w;
  // Set from within the update, when the lock is already held, so the main thread cannot reach OK
  // too early.
  std::atomic<bool> inside{false};
  std::thread tray([&] {
    PreferenceFile::Update(s.trayPath(), [&](PreferenceFile& file) {
      inside = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      // Stored after the pause: an OK that did not wait would read the file without this key, and
      // one of the two writes would be lost.
      file.StringValue("LastReminder", "2026-12-17");
    });
  });
  while (!inside)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(QFile::exists(vdt::desktop::FileLock::lockFilePath(s.trayPath())));
  // Ticks the box that was read as "False", so the result must hold a change from each side.
  QTest::mouseClick(w.S_RemindToProfile, Qt::LeftButton);
  w.B_OK_Action();
  tray.join();
  const PreferenceFile file = s.trayFile();
  EXPECT_EQ(file.StringValue("LastReminder"), "2026-12-17");
  EXPECT_EQ(file.StringValue("RemindMe"), "True");
  EXPECT_FALSE(QFile::exists(vdt::desktop::FileLock::lockFilePath(s.trayPath())));
}

TEST(PreferencesWindow, TheMenuItemBringsAnOpenWindowForward) {
  Suite s;
  // Connects the window to the shell's menu action; the hook is cleared again at the end so that
  // it does not outlast this test.
  PreferencesWin::registerWithShell();
  PreferencesWin open;
  open.show();
  EXPECT_TRUE(s.app._FilePreferences_Action());  // returns at once: no second modal window
  int count = 0;
  // Goes through hidden top-level windows as well, so a second window would be counted even if it
  // had not been shown.
  for (QWidget* w : QApplication::topLevelWidgets())
    count += qobject_cast<PreferencesWin*>(w) != nullptr;
  EXPECT_EQ(count, 1);
  // The next menu call must find no open window. The object itself lives on, which is why the
  // search below also asks for isVisible.
  open.close();

  // Without one open: a new modal window with its title, closed after OK.
  QString title;
  // The menu call does not return while its modal window is open, so the closing has to be
  // arranged beforehand. The timer fires inside that window's event loop, notes the title and
  // cancels; without it the test would hang.
  QTimer::singleShot(50, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<PreferencesWin*>(w); p && p->isVisible()) {
        title = p->windowTitle();
        p->B_Cancel_Action();
      }
  });
  EXPECT_TRUE(s.app._FilePreferences_Action());
  EXPECT_EQ(title, "Set Reminder Preferences");
  Hooks::showPreferences = nullptr;
}
