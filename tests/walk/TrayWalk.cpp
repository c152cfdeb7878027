// The tray reminder as a user meets it: started as its main starts it (the
// bundle's engine and resources, a private home, no setting made), on a
// display whose installed profile was made longer ago than the reminder
// interval, which without a setting is one week. The user looks at the
// status icon, its tooltip and its menu, and uses the menu's commands.

#include "Folders.h"
#include "GuardedApplication.h"
#include "Screens.h"
#include "TestSupport.h"
#include "TrayApp.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const QString kTrayContents = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Tray.app/Contents");
// The display program installs this profile while it measures; any display
// profile of the bundle serves as the one the user made.
const QString kDisplayProfile =
    QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/Resources/Profiles/Korvel_LinearProfile.icc");

// The profile the user made at that moment, installed for the screen as
// the display program installs it.
void installProfileMadeAt(const QDateTime& madeUtc) {
  QByteArray profile = vdt::test::readFile(kDisplayProfile);
  ASSERT_GE(profile.size(), 128);
  // The header's creation date: year, month, day, hour, minute, second,
  // 16 bits each from byte 24. The profile ID, a digest of the bytes, no
  // longer fits them and is cleared (zeros: no ID).
  const QDate day = madeUtc.date();
  const QTime time = madeUtc.time();
  const int fields[] = {day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()};
  for (int i = 0; i < 6; ++i)
    qToBigEndian<quint16>(quint16(fields[i]), profile.data() + 24 + 2 * i);
  std::fill(profile.begin() + 84, profile.begin() + 100, '\0');
  const QString installed = vdt::desktop::screenProfilePath(QGuiApplication::primaryScreen()->name());
  QDir().mkpath(QFileInfo(installed).absolutePath());
  QFile::remove(installed);
  vdt::test::writeFile(installed, profile);
}

QString trayPreferences() { return vdt::desktop::preferencesFolder() + QStringLiteral("/VerdantoTray.xml"); }

bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 20000); }

} // namespace

class TrayWalk : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    // What the bundle's own layout gives the tray: its engine and resources.
    ::setenv("VDT_VANTOR_LIBRARY", QFile::encodeName(kTrayContents + "/Frameworks/libVantor.so").constData(), 1);
    ::setenv("VDT_VIRTUALMONITOR_LIBRARY",
             QFile::encodeName(kTrayContents + "/Frameworks/libVirtualMonitor.so").constData(), 1);
    ::setenv("VDT_VERDANTO_RESOURCES", QFile::encodeName(kTrayContents + "/Resources").constData(), 1);
    ASSERT_FALSE(QFileInfo::exists(trayPreferences())) << "the user has set nothing";
    // The user profiled the display eight days ago.
    ASSERT_NO_FATAL_FAILURE(installProfileMadeAt(QDateTime::currentDateTimeUtc().addDays(-8)));
    // The same start as the tray's main.
    QCoreApplication::setApplicationName(QStringLiteral("VerdantoTray"));
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    reminder = std::make_unique<tray::App>();
    bool first = false;
    vdt::desktop::GuardedApplication::guarded([&] { first = reminder->Event_Open(); }, QStringLiteral("start-up"));
    ASSERT_TRUE(first) << "another tray reminder runs";
  }
  static void TearDownTestSuite() { reminder.reset(); }

 protected:
  // The status item, as the desktop shows it.
  static QSystemTrayIcon* statusItem() { return reminder ? reminder->findChild<QSystemTrayIcon*>() : nullptr; }

  // The middle of the round mark, as the panel shows it at its size;
  // invalid while no opaque mark is shown.
  static QColor markColour() {
    const QImage mark = statusItem()->icon().pixmap(15, 15).toImage();
    const QColor c = mark.isNull() ? QColor() : mark.pixelColor(7, 7);
    return c.isValid() && c.alpha() > 200 ? c : QColor();
  }
  static bool showsRed() {
    const QColor c = markColour();
    return c.isValid() && c.red() > 2 * c.green() && c.red() > 2 * c.blue();
  }
  static bool showsGreen() {
    const QColor c = markColour();
    return c.isValid() && c.green() > 2 * c.red() && c.green() > 2 * c.blue();
  }

  // The status menu as a click on the icon opens it.
  static QMenu* openStatusMenu() {
    QMenu* menu = statusItem()->contextMenu();
    if (!menu)
      return nullptr;
    menu->popup(QGuiApplication::primaryScreen()->geometry().center());
    return waitUntil([&] { return menu->isVisible(); }) ? menu : nullptr;
  }
  static QAction* item(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
      if (a->text() == caption)
        return a;
    return nullptr;
  }
  static void choose(QMenu* menu, QAction* action) {
    const QPoint at = menu->actionGeometry(action).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
  }

  // The icon as the panel shows it, kept as <name>.png for a person to look at.
  static void keepIcon(const QString& name) {
    QDir().mkpath(QStringLiteral(VDT_WALK_OUTPUT));
    const QString file = QStringLiteral(VDT_WALK_OUTPUT "/%1.png").arg(name);
    EXPECT_TRUE(statusItem()->icon().pixmap(15, 15).save(file)) << file.toStdString();
  }

  static std::unique_ptr<tray::App> reminder;
};

std::unique_ptr<tray::App> TrayWalk::reminder;

TEST_F(TrayWalk, AProfileOlderThanAWeekTurnsTheTrayRed) {
  ASSERT_NE(statusItem(), nullptr);
  EXPECT_TRUE(statusItem()->isVisible());
  EXPECT_TRUE(showsRed());
  const QString display = QGuiApplication::primaryScreen()->name();
  const QString reminderText = QStringLiteral("%1 needs to be re-profiled.").arg(display);
  EXPECT_EQ(statusItem()->toolTip(), reminderText);
  // The first item of the menu holds the reminder.
  QMenu* menu = openStatusMenu();
  ASSERT_NE(menu, nullptr);
  QAction* profileReminder = item(menu, QStringLiteral("Profile Reminder"));
  ASSERT_NE(profileReminder, nullptr);
  ASSERT_NE(profileReminder->menu(), nullptr) << "no reminder under \"Profile Reminder\"";
  choose(menu, profileReminder);
  QMenu* reminders = profileReminder->menu();
  ASSERT_TRUE(waitUntil([&] { return reminders->isVisible(); }));
  ASSERT_EQ(reminders->actions().size(), 1);
  EXPECT_EQ(reminders->actions().first()->text(), reminderText);
  EXPECT_TRUE(reminders->actions().first()->isEnabled());
  menu->close();
  keepIcon(QStringLiteral("TrayWalk.Red"));
}

// Goes on from the walk above: the user profiles the display anew.
TEST_F(TrayWalk, ANewProfileAndRefreshStatusTurnItGreen) {
  ASSERT_NE(statusItem(), nullptr);
  ASSERT_TRUE(showsRed()) << "the walk before leaves the tray red";
  ASSERT_NO_FATAL_FAILURE(installProfileMadeAt(QDateTime::currentDateTimeUtc()));
  QMenu* menu = openStatusMenu();
  ASSERT_NE(menu, nullptr);
  QAction* refresh = item(menu, QStringLiteral("Refresh Status"));
  ASSERT_NE(refresh, nullptr);
  choose(menu, refresh);
  ASSERT_TRUE(waitUntil([] { return showsGreen(); }));
  EXPECT_TRUE(statusItem()->toolTip().isEmpty());
  EXPECT_FALSE(menu->isVisible());
  keepIcon(QStringLiteral("TrayWalk.Green"));
  // Nothing to remind of: "Profile Reminder" opens no empty submenu, it is
  // the command that opens the display program again.
  menu = openStatusMenu();
  ASSERT_NE(menu, nullptr);
  QAction* profileReminder = item(menu, QStringLiteral("Profile Reminder"));
  ASSERT_NE(profileReminder, nullptr);
  EXPECT_EQ(profileReminder->menu(), nullptr);
  EXPECT_TRUE(menu->grab().save(QStringLiteral(VDT_WALK_OUTPUT "/TrayWalk.GreenMenu.png")));
  menu->close();
}
