// The tray's preferences window.
#include "TrayFixture.h"

#include "Folders.h"
#include "LoginItem.h"
#include "Preferences.h"
#include "TestSupport.h"
#include "TrayPreferencesWin.h"
#include "kvCheckButton.h"
#include "kvLabel.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>

using namespace traytest;

namespace {
// Each test starts with an application whose Event_Open has already succeeded and makes its own
// PreferencesWin.
class TrayPrefsWindow : public TrayTest {
 protected:
  void SetUp() override {
    TrayTest::SetUp();
    makeApp();
    ASSERT_TRUE(app->Event_Open());
  }
  // Sends the event straight to target, so the point may lie outside the widget, and the handler
  // has run by the time this returns.
  static void press(QWidget* target, const QPoint& at, QEvent::Type type) {
    QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
  }
};
} // namespace

TEST_F(TrayPrefsWindow, NoFileBothOffOneWeekAndOKWritesAllThree) {
  // Removed after start-up and before the window is made, so the window finds no stored values
  // whatever start-up wrote.
  QFile::remove(trayPrefsPath());
  tray::PreferencesWin window;
  EXPECT_FALSE(window.startTray->Value());
  EXPECT_FALSE(window.remindMe->Value());
  EXPECT_EQ(window.weekSelector->ListIndex(), 0);
  EXPECT_EQ(window.weekSelector->Text(), "week");
  EXPECT_EQ(window.okButton->Caption(), "OK");
  EXPECT_EQ(window.cancelButton->Caption(), "Cancel");
  EXPECT_EQ(window.size(), QSize(710, 360));
  window.okButton_Action();
  EXPECT_EQ(storedKey("StartTray"), "False");
  EXPECT_EQ(storedKey("RemindMe"), "False");
  // The row number is stored, not the text week.
  EXPECT_EQ(storedKey("WeekReminder"), "0");
  EXPECT_TRUE(window.isHidden());
}

TEST_F(TrayPrefsWindow, TheStoredWeekSelectsItsRowHeldToTheFourChoices) {
  // The number is cut to a whole one and held to rows 0 to 3: 2.9 gives 2, 9 gives 3, -5 gives 0,
  // and empty text gives 0. OK then replaces the odd text with the row.
  const struct {
    const char* stored;
    int row;
    const char* saved;
  } cases[] = {{"2.9", 2, "2"}, {"9", 3, "3"}, {"-5", 0, "0"}, {"1", 1, "1"}, {"", 0, "0"}};
  for (const auto& c : cases) {
    storeKeys({{"WeekReminder", c.stored}});
    tray::PreferencesWin window;
    EXPECT_EQ(window.weekSelector->ListIndex(), c.row) << c.stored;
    window.okButton_Action();
    EXPECT_EQ(storedKey("WeekReminder"), c.saved) << c.stored;
  }
}

TEST_F(TrayPrefsWindow, OnlyTheTextTrueSwitchesOn) {
  const struct {
    const char* stored;
    bool on;
  } cases[] = {{"True", true}, {"False", false}, {"1", false}, {"", false}};
  for (const auto& c : cases) {
    storeKeys({{"StartTray", c.stored}, {"RemindMe", c.stored}});
    tray::PreferencesWin window;
    EXPECT_EQ(window.startTray->Value(), c.on) << c.stored;
    EXPECT_EQ(window.remindMe->Value(), c.on) << c.stored;
  }
}

TEST_F(TrayPrefsWindow, APressOnALabelTogglesItsBoxWhereverItIsReleased) {
  tray::PreferencesWin window;
  window.show();
  // Taken from the window, so the check holds whichever way start-up left the box.
  const bool before = window.remindMe->Value();
  press(window.S_RemindReProfile, QPoint(5, 5), QEvent::MouseButtonPress);
  // A release that toggled as well would put the box back, so this also shows that a press and its
  // release count once.
  press(window.S_RemindReProfile, QPoint(900, 400), QEvent::MouseButtonRelease);
  EXPECT_EQ(window.remindMe->Value(), !before);
  press(window.S_RemindReProfile, QPoint(5, 5), QEvent::MouseButtonPress);
  press(window.S_RemindReProfile, QPoint(5, 5), QEvent::MouseButtonRelease);
  EXPECT_EQ(window.remindMe->Value(), before);
  press(window.S_StartTray, QPoint(3, 3), QEvent::MouseButtonPress);
  press(window.S_StartTray, QPoint(-50, -50), QEvent::MouseButtonRelease);
  // Takes the box to be off at first; one toggle then leaves it on.
  EXPECT_TRUE(window.startTray->Value());
  if (const char* dir = std::getenv("VDT_SCREENSHOT_DIR"))
    window.grab().save(QDir(dir).filePath("tray-prefs.png"));
}

TEST_F(TrayPrefsWindow, CancelWritesNothing) {
  // The folder exists beforehand, so the login item's absence at the end cannot come from a
  // missing folder.
  QDir().mkpath(vdt::desktop::autostartFolder());
  // The whole file is compared, so a rewrite that changed only its layout would fail too.
  const QByteArray before = vdt::test::readFile(trayPrefsPath());
  tray::PreferencesWin window;
  window.startTray->setValue(true);
  window.remindMe->setValue(true);
  window.weekSelector->setListIndex(3);
  window.cancelButton_Action();
  EXPECT_EQ(vdt::test::readFile(trayPrefsPath()), before);
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled("com.korvel.VerdantoTray"));
}

TEST_F(TrayPrefsWindow, OpeningShowsWhatTheMainProgramStoredAndOKKeepsItsOtherKeys) {
  storeKeys({{"RemindMe", "True"}, {"WeekReminder", "2"}, {"MainProgramKey", "kept"}});
  // Made before AnotherKey is stored: an OK that wrote back the contents read at opening would
  // lose that key.
  tray::PreferencesWin window;
  EXPECT_TRUE(window.remindMe->Value());
  EXPECT_EQ(window.weekSelector->ListIndex(), 2);
  // The file changes again under the open window.
  storeKeys({{"AnotherKey", "also kept"}});
  window.weekSelector->setListIndex(1);
  window.okButton_Action();
  EXPECT_EQ(storedKey("WeekReminder"), "1");
  EXPECT_EQ(storedKey("MainProgramKey"), "kept");
  EXPECT_EQ(storedKey("AnotherKey"), "also kept");
  // The program's own preferences object has to give the new value as well as the file.
  EXPECT_EQ(Preferences::user().StringValue("WeekReminder"), "1");
}
