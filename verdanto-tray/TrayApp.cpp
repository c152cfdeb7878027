/*
 * Runs a tray icon that turns red when a display's profile is older than the chosen number of
 * weeks. Opening takes a single-instance lock, builds the icon and menu, normalises the stored
 * settings, starts watching the preference file and the timer, then makes the first check. Each
 * check rebuilds the icon, tooltip, reminder submenu and message list from the engine's displays,
 * and posts a notification per overdue display if reminders are on. Menu clicks are routed by the
 * integer tag stored in each action. Settings live both in the shared in-memory preferences and on
 * disk, so writes go to both and outside changes are read back through the watcher.
 */
#include "TrayApp.h"

#include "AboutWin.h"
#include "DefaultLocalization.h"
#include "Errors.h"
#include "FileActions.h"
#include "Folders.h"
#include "LoginItem.h"
#include "NamedLock.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TrayLocalize.h"
#include "TrayPreferencesWin.h"
#include "TrayVantor.h"
#include "VerdantoVersion.h"
#include "checkTimer.h"
#include "myNotificationCenter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimeZone>

namespace tray {

namespace {
App* theTrayApp = nullptr;
const QString kTrayLock = QStringLiteral("VerdantoTray");
const QString kLoginItemName = QStringLiteral("com.korvel.VerdantoTray");
const QString kLoginItemFile = QStringLiteral("com.korvel.VerdantoTray.plist");
const QString kTrayExecutable = QStringLiteral("Contents/MacOS/VerdantoTray");
const QString kDisplayBundle = QStringLiteral("Verdanto Display.app");
const QString kDisplayExecutable = QStringLiteral("Contents/MacOS/Verdanto Display");

// Exact, case-sensitive match: "true", "1" and an empty value all count as off.
bool trayTrue(const QString& text) { return text == QLatin1String("True"); }

// For /A/T.app/Contents/MacOS/VerdantoTray this gives /A/T.app/Contents/Resources, as cleanPath
// folds the "..". The general resource folder wins when VDT_VERDANTO_RESOURCES is set and not
// empty, or when the bundle has no such folder.
QString trayResourceFolder(const QString& executable) {
  // The bundle's Resources beside the folder of the executable.
  const QString folder = QDir::cleanPath(QFileInfo(executable).absolutePath() + QStringLiteral("/../Resources"));
  const QString override = Extensions::GetResourceFolder();
  if (!qEnvironmentVariableIsEmpty("VDT_VERDANTO_RESOURCES") || !QFileInfo(folder).isDir())
    return override;
  return folder;
}

// Takes the text after the first line starting with "Name=", which is 5 characters long, so
// "Name=Tray" gives "Tray". A file that can't be opened or has no such line gives the fixed name.
QString loginItemName(const QString& source) {
  QFile file(source);
  if (file.open(QIODevice::ReadOnly | QIODevice::Text))
    for (const QByteArray& line : file.readAll().split('\n'))
      if (line.startsWith("Name="))
        return QString::fromUtf8(line.mid(5)).trimmed();
  return QStringLiteral("Verdanto Tray");
}

QIcon statusIcon(const QString& folder, const QString& name) {
  QPixmap picture(folder + QLatin1Char('/') + name);
  // Scaling a null pixmap makes Qt print a warning, so an unreadable picture skips it and ends as
  // an empty icon.
  if (!picture.isNull())
    picture = picture.scaled(15, 15, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return QIcon(picture);
}
} // namespace

App::App() {
  theTrayApp = this;
  version = {VERDANTO_VERSION_MAJOR, VERDANTO_VERSION_MINOR, VERDANTO_VERSION_REVISION, VERDANTO_VERSION_STAGE,
             VERDANTO_BUILD_NUMBER};
  executableFile = QCoreApplication::applicationFilePath();
  // The clock, program start and modal loop are replaceable function members, so callers can
  // substitute them. The clock and the modal loop are called without a check and must stay set.
  now = [] { return QDateTime::currentDateTimeUtc(); };
  launch = [](const QString& program) { return vdt::desktop::startDetached({program, {}}); };
  runModal = [](QDialog* window) { window->exec(); };
  // The hook captures this object, which is why the destructor clears it before tearing anything
  // down.
  vdt::desktop::GuardedApplication::setCrashHook(
      [this](const vdt::desktop::CrashReport& report) { Event_UnhandledException(report); });
}

App::~App() {
  vdt::desktop::GuardedApplication::setCrashHook(nullptr);
  Event_Close();
  if (theTrayApp == this)
    theTrayApp = nullptr;
}

App* App::instance() { return theTrayApp; }

// Returns false, with no icon or menu made, when another holder has the lock. On success the lock
// is kept until Event_Close.
bool App::Event_Open() {
  mMutex = std::make_unique<vdt::desktop::NamedLock>(kTrayLock);
  if (!mMutex->tryLock()) {
    mMutex.reset();
    return false;
  }
  hideDockIcon();
  mStatusItem = new QSystemTrayIcon(this);
  const QString resources = trayResourceFolder(executableFile);
  mGreenIcon = statusIcon(resources, QStringLiteral("Greencolorbrio.png"));
  mRedIcon = statusIcon(resources, QStringLiteral("Redcolorbrio.png"));
  mStatusItem->setIcon(mGreenIcon);
  redIcon = false;

  mMacMenu = new QMenu();
  mMacReminderMenu = new QMenu(mMacMenu);
  // The tag in the action's data is what StatusItemHandler switches on; an action without one is
  // ignored there.
  auto item = [this](const QString& title, int tag) {
    QAction* a = mMacMenu->addAction(title);
    a->setData(tag);
    return a;
  };
  mProfileReminderItem = item(Localize::klProfileReminder(), TagProfileReminder);
  mMacMenu->addSeparator();
  item(Localize::klPreferences(), TagPreferences);
  item(Localize::klRefreshStatus(), TagRefreshStatus);
  item(DefaultLocalization::klAbout(), TagAbout);
  mMacMenu->addSeparator();
  item(Localize::klExit(), TagExit);
  // Every item of the menu and of its submenus, at any depth, comes here.
  connect(mMacMenu, &QMenu::triggered, this, [this](QAction* a) {
    vdt::desktop::GuardedApplication::guarded([&] { StatusItemHandler(a); }, QStringLiteral("status menu"));
  });
  mStatusItem->setContextMenu(mMacMenu);
  mStatusItem->show();

  Preferences::Initialize(QStringLiteral("VerdantoTray"));
  PreferenceFile& prefs = Preferences::user();
  const bool start = trayTrue(prefs.StringValue(QStringLiteral("StartTray")));
  const bool remind = trayTrue(prefs.StringValue(QStringLiteral("RemindMe")));
  const qint64 week = weekIndex(prefs.StringValue(QStringLiteral("WeekReminder")));
  // Writes the values back in normal form: a week index of 9 is stored as "3", and anything but
  // "True" as "False". It also brings the login item in line with StartTray.
  savePreferences(start, remind, week);
  // The main program changes the reminder settings in the same file.
  watchPreferences();
  // The timer comes first: a first check that fails must not stop the later
  // ones.
  theTimer = new checkTimer(this);
  theTimer->setInterval(kCheckIntervalMs);
  theTimer->setSingleShot(false);
  theTimer->start();
  CheckProfiles();
  return true;
}

// Returns true only when the file has just been added to the watch, not when it was watched
// already or doesn't exist. The folder handler relies on this to reload only for a file that is
// new to the watch. Safe to call repeatedly: the watcher and its connections are made once.
bool App::watchPreferences() {
  const QString file = Preferences::user().File();
  if (file.isEmpty())
    return false;
  if (!prefsWatcher) {
    prefsWatcher = new QFileSystemWatcher(this);
    // The watch is renewed before the reload, and the reload runs whatever the renewal returned,
    // since the signal itself means the file changed.
    connect(prefsWatcher, &QFileSystemWatcher::fileChanged, this, [this] {
      watchPreferences();
      ReloadReminderPreferences();
    });
    // A save replaces the file, which can end the watch on it, and a file
    // made later was never watched: the folder's change brings them in. Other
    // changes of the folder (lock files among them) are not the file's.
    connect(prefsWatcher, &QFileSystemWatcher::directoryChanged, this, [this] {
      if (watchPreferences())
        ReloadReminderPreferences();
    });
  }
  const QString folder = QFileInfo(file).absolutePath();
  if (!prefsWatcher->directories().contains(folder) && QFileInfo(folder).isDir())
    prefsWatcher->addPath(folder);
  if (prefsWatcher->files().contains(file) || !QFileInfo::exists(file))
    return false;
  return prefsWatcher->addPath(file);
}

// Copies the two reminder keys from disk into the shared in-memory preferences; StartTray is not
// taken over. On a missing file, a lock timeout or a file without properties it returns false and
// memory keeps its values.
bool App::ReloadReminderPreferences() {
  PreferenceFile& prefs = Preferences::user();
  const QString file = prefs.File();
  if (file.isEmpty() || !QFileInfo::exists(file))
    return false;
  // Read under the lock every writer of the file takes, so that a save in
  // progress is never read half-way.
  vdt::desktop::FileLock lock(file);
  if (!lock.lock(kPreferencesLockWaitMs))
    return false;
  const PreferenceFile current(file);
  if (!current.hasProperties())
    return false;
  for (const QString& key : {QStringLiteral("RemindMe"), QStringLiteral("WeekReminder")})
    if (current.hasKey(key))
      prefs.StringValue(key, current.StringValue(key));
  return true;
}

// Can run more than once, since every pointer is cleared after use. The icon goes before the menu
// it shows.
void App::Event_Close() {
  if (mStatusItem) {
    mStatusItem->hide();
    delete mStatusItem;
    mStatusItem = nullptr;
  }
  // QSystemTrayIcon does not own its context menu, so it is deleted here. The submenu and the
  // reminder item are children of this menu and go with it; their pointers are only cleared.
  delete mMacMenu;
  mMacMenu = nullptr;
  mMacReminderMenu = nullptr;
  mProfileReminderItem = nullptr;
  if (mMutex) {
    mMutex->unlock();
    mMutex.reset();
  }
}

bool App::Event_UnhandledException(const vdt::desktop::CrashReport&) { return true; }

void App::hideDockIcon() {
  // No window at start, and closing the windows does not end the tray.
  QGuiApplication::setQuitOnLastWindowClosed(false);
}

void App::StatusItemHandler(QAction* item) {
  if (!item)
    return;
  bool ok = false;
  const int tag = item->data().toInt(&ok);
  if (!ok)
    return;
  switch (tag) {
    case TagPreferences: {
      // The modal loop below still delivers tray clicks, so a second click can arrive while the
      // window is open; it raises that window instead of stacking another.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<PreferencesWin*>(w); open && open->isVisible()) {
          open->raise();
          open->activateWindow();
          return;
        }
      PreferencesWin window;
      window.setWindowTitle(Localize::klSetupReminderPreferences());
      runModal(&window);
      window.close();
      break;
    }
    case TagRefreshStatus:
      CheckProfiles();
      break;
    case TagAbout:
      AboutWin::present(version);
      break;
    case TagProfileReminder:
      openDisplayApp();
      break;
    case TagExit:
      // Only asks the event loop to end; the icon and lock are released later by Event_Close.
      QCoreApplication::exit(0);
      break;
    default:
      break;
  }
}

// From /A/T.app/Contents/MacOS two steps up give /A/T.app. An empty string means the path has too
// few levels.
QString App::getTrayApp() const {
  QDir dir = QFileInfo(executableFile).absoluteDir();  // MacOS
  for (int i = 0; i < 2; ++i)                              // Contents, the bundle
    if (!dir.cdUp())
      return QString();
  return dir.absolutePath();
}

// Three steps up from /A/T.app/Contents/MacOS reach /A, so the display program is expected beside
// the tray's bundle. Its existence is not tested here.
QString App::getDisplayApp() const {
  QDir dir = QFileInfo(executableFile).absoluteDir();
  for (int i = 0; i < 3; ++i)  // Contents, the bundle, the folder holding it
    if (!dir.cdUp())
      throw vdt::shell::MissingObjectException("no folder holds the tray's bundle");
  return dir.filePath(kDisplayBundle);
}

QString App::getDisplayProgram() const { return getDisplayApp() + QLatin1Char('/') + kDisplayExecutable; }

void App::openDisplayApp() {
  // A missing bundle brings no message of the tray's own.
  if (launch)
    launch(getDisplayProgram());
}

// The argument is in and out: it is set to false when the tray's bundle can't be found, so the
// caller stores what can really be started. With no autostart folder nothing is installed or
// removed, and the argument keeps its value.
void App::setAutoStart(bool& startAtLogin) {
  const QString bundle = getTrayApp();
  if (bundle.isEmpty() || !QFileInfo::exists(bundle))
    startAtLogin = false;
  // The autostart folder belongs to the desktop: a missing one is not made.
  const QString agents = vdt::desktop::autostartFolder();
  if (!QFileInfo(agents).isDir())
    return;
  if (startAtLogin) {
    const QString resources = trayResourceFolder(executableFile);
    if (resources.isEmpty())
      throw vdt::shell::MissingObjectException("the tray's resources folder is missing");
    const QString source = resources + QLatin1Char('/') + kLoginItemFile;
    vdt::desktop::installLoginItem({kLoginItemName, loginItemName(source), bundle + QLatin1Char('/') + kTrayExecutable,
                                    {}});
  } else if (vdt::desktop::isLoginItemInstalled(kLoginItemName)) {
    vdt::desktop::removeLoginItem(kLoginItemName);
  }
}

void App::savePreferences(bool startAtLogin, bool remind, qint64 week) {
  // Must come before the strings are made, because it may turn startAtLogin off. If it throws, no
  // preference has been changed.
  setAutoStart(startAtLogin);
  const QString start = startAtLogin ? QStringLiteral("True") : QStringLiteral("False");
  const QString reminders = remind ? QStringLiteral("True") : QStringLiteral("False");
  // A whole number without separators; 0 is written "0".
  const QString weeks = QString::number(week);
  PreferenceFile& prefs = Preferences::user();
  prefs.StringValue(QStringLiteral("StartTray"), start);
  prefs.StringValue(QStringLiteral("RemindMe"), reminders);
  prefs.StringValue(QStringLiteral("WeekReminder"), weeks);
  // The main program writes this file too: only the tray's keys are stored,
  // into the file as it is on disk now.
  PreferenceFile::Update(prefs.File(), [&](PreferenceFile& file) {
    file.StringValue(QStringLiteral("StartTray"), start);
    file.StringValue(QStringLiteral("RemindMe"), reminders);
    file.StringValue(QStringLiteral("WeekReminder"), weeks);
  });
}

qint64 App::weekIndex(const QString& stored) {
  // A stored index outside the four choices would make every display overdue
  // (or none): it is held to them.
  return qBound<qint64>(0, Extensions::LeadingInteger(stored), 3);
}

// Stands for "no profile". It lies so far back that adding even the longest interval, 28 days,
// leaves the display overdue.
QDateTime App::noProfileMoment() { return QDateTime(QDate(1990, 1, 1), QTime(0, 0, 0), Qt::UTC); }

// Parts that form no real date or time, such as month 13, fall back to the 1990 moment, so that
// display is reported as overdue.
QDateTime App::creationMoment(int year, int month, int day, int hour, int minute, int second) {
  const QDate date(year, month, day);
  const QTime time(hour, minute, second);
  if (!date.isValid() || !time.isValid())
    return noProfileMoment();
  return QDateTime(date, time, Qt::UTC);
}

// Starts from a clean state and derives everything again, so a display profiled since the last
// check drops out. The icon is red if at least one display is overdue, while the tooltip names the
// last one found.
void App::CheckProfiles() {
  PreferenceFile& prefs = Preferences::user();
  mDisps = Vantor::getDisplayInfos();
  const qint64 weeks = weekIndex(prefs.StringValue(QStringLiteral("WeekReminder"))) + 1;
  // A stored index of 1 gives 2 weeks, hence 14 days.
  const qint64 intervalDays = 7 * weeks;
  const QDateTime moment = now().toUTC();
  if (mStatusItem) {
    mStatusItem->setToolTip(QString());
    mStatusItem->setIcon(mGreenIcon);
  }
  redIcon = false;
  if (mMacReminderMenu)
    mMacReminderMenu->clear();
  // No empty submenu under "Profile Reminder": without a display to
  // re-profile the item opens the display program again.
  if (reminderMenuHung && mProfileReminderItem) {
    mProfileReminderItem->setMenu(nullptr);
    reminderMenuHung = false;
    if (mStatusItem)
      mStatusItem->setContextMenu(mMacMenu);
  }
  msgs.clear();
  // A throw here comes after the reset, so no old entries remain, and before ProfileLastChecked is
  // written, so that keeps the time of the last completed check.
  if (!mDisps)
    throw std::runtime_error("the engine gave no display list");
  const QList<std::shared_ptr<KvDisplayInfo>> displays = *mDisps;
  for (int i = 0; i < displays.size(); ++i) {
    // The same index selects the display in the list and its profile in the engine, so both must
    // count in the same order.
    const std::shared_ptr<kvUniString> path = Vantor::KvDisplayProfilePath(int32_t(i));
    QDateTime created = noProfileMoment();
    if (path) {
      const Vantor::KvDateTime t = Vantor::KvProfileCreationTime(path);
      created = creationMoment(t.year, t.month, t.day, t.hour, t.minute, t.second);
    }
    const QDateTime due = created.addDays(intervalDays);
    // Compared in whole seconds and strictly: with 14 days, a profile made on 1 March at 10:00:00
    // is overdue from 15 March 10:00:01, not at 10:00:00.
    if (!(moment.toSecsSinceEpoch() > due.toSecsSinceEpoch()))
      continue;
    QString text = Localize::klNeedsToBeReprofiled();
    const int at = text.indexOf(QLatin1String("{0}"));
    // "{0}" is 3 characters long; a translation without it is shown as it stands, with no display
    // name.
    if (at >= 0)
      text.replace(at, 3, displays.at(i)->DisplayName());
    mDisplayText = text;
    msgs.append(mDisplayText);
    if (mMacReminderMenu) {
      QAction* entry = mMacReminderMenu->addAction(mDisplayText);
      // Entries carry the same tag as the parent item, so clicking one opens the display program,
      // whichever display it names.
      entry->setData(int(TagProfileReminder));
      for (QAction* a : mMacReminderMenu->actions())
        if (a->text() == mDisplayText) {
          a->setEnabled(true);
          break;
        }
    }
    if (mStatusItem) {
      mStatusItem->setToolTip(mDisplayText);
      mStatusItem->setIcon(mRedIcon);
    }
    redIcon = true;
    // Reminders off silences only the notification; the icon, tooltip and submenu still show the
    // overdue display.
    if (trayTrue(prefs.StringValue(QStringLiteral("RemindMe"))))
      post(displays.at(i));
  }
  if (!msgs.isEmpty() && mProfileReminderItem && mMacReminderMenu) {
    // An item with a submenu opens that instead of starting the display program, so it is attached
    // only when there are entries.
    mProfileReminderItem->setMenu(mMacReminderMenu);
    reminderMenuHung = true;
    if (mStatusItem)
      mStatusItem->setContextMenu(mMacMenu);
  }
  const QString checked = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  prefs.StringValue(QStringLiteral("ProfileLastChecked"), checked);
  // The time is in UTC. Only this key is put into the file on disk, leaving the main program's
  // settings alone.
  PreferenceFile::Update(prefs.File(), [&](PreferenceFile& file) {
    file.StringValue(QStringLiteral("ProfileLastChecked"), checked);
  });
}

// Expects mDisplayText to hold this display's message already, as CheckProfiles sets it just
// before. The notification centre is made at the first post, reused afterwards and owned by this
// object, so its callback may capture it.
void App::post(const std::shared_ptr<KvDisplayInfo>& display) {
  if (!nsnc) {
    nsnc = new myNotificationCenter(this);
    nsnc->openDisplayApp = [this] { openDisplayApp(); };
  }
  un = std::make_shared<UserNotification>();
  un->hasActionButton = true;
  un->actionButtonTitle = Localize::klProfileDisplay();
  un->otherButtonTitle = Localize::klDismiss();
  un->title = display->DisplayName();
  un->informativeText = mDisplayText;
  nsnc->ScheduleNotification(*un);
}

} // namespace tray
