/*
 * Runs the life of the desktop program from start-up to quit and answers the menu commands in
 * between. Start-up loads the preferences and the region, checks the version file, and only then
 * registers the menu handlers and shows the windows. Work that belongs to other modules goes
 * through Hooks, each tested for being set before it is called. The ways to quit meet in
 * Event_CancelClose, which closes the windows, saves the preferences and releases the scanning
 * table. The flag quitDone_ is shared by these ways, so that the steps are not repeated and
 * nothing is asked once they have begun.
 */
#include "App.h"

#include "ConfigurationUtilities.h"
#include "CrashLog.h"
#include "CrashStack.h"
#include "Documentation.h"
#include "Errors.h"
#include "FileActions.h"
#include "Folders.h"
#include "Hooks.h"
#include "LoadingConfiguration.h"
#include "Localize.h"
#include "LoginItem.h"
#include "MenuBar1.h"
#include "NamedLock.h"
#include "Nocto.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "AppFileTypes.h"
#include "Utilities.h"
#include "VerdantoVersion.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {
// Set by the constructor and cleared by the destructor; it does not own the object.
App* theApp = nullptr;
const QString loginItemName = QStringLiteral("com.korvel.VerdantoTray");
const QString loginItemSource = QStringLiteral("com.korvel.VerdantoTray.plist");
const QString trayBundle = QStringLiteral("Verdanto Tray.app");
const QString trayExecutable = QStringLiteral("Contents/MacOS/VerdantoTray");

// Takes the text after "Name=" from the first line that begins with it, without surrounding
// blanks. A file that cannot be opened, an empty path included, or one without such a line gives
// the fixed name at the end.
QString loginItemDisplayName(const QString& source) {
  QFile file(source);
  if (file.open(QIODevice::ReadOnly | QIODevice::Text))
    for (const QByteArray& line : file.readAll().split('\n'))
      if (line.startsWith("Name="))
        return QString::fromUtf8(line.mid(5)).trimmed();
  return QStringLiteral("Verdanto Tray");
}
} // namespace

// The Qt application object must exist already, since the executable's path and the signals
// connected below come from it. The functions set here are defaults that may be replaced
// afterwards.
App::App() {
  theApp = this;
  AppFileTypes::Initialize();
  version = {VERDANTO_VERSION_MAJOR, VERDANTO_VERSION_MINOR, VERDANTO_VERSION_REVISION, VERDANTO_VERSION_STAGE,
             VERDANTO_BUILD_NUMBER};
  forDebug = qEnvironmentVariable("VDT_PROFILE_DEBUG") == QLatin1String("1");
  executableFile = QCoreApplication::applicationFilePath();
  messageBox = [](const QString& message) {
    QMessageBox box;
    box.setText(message);
    box.exec();
  };
  chooseProfileFile = [] {
    return QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                        AppFileTypes::qtDialogFilter(AppFileTypes::IccProfile().filterName()));
  };
  launch = [](const QString& program) { return vdt::desktop::startDetached({program, {}}); };
  Utilities::trackWindows();
  // The hook keeps a pointer to this object, which is why the destructor takes it away again.
  vdt::desktop::GuardedApplication::setCrashHook(
      [this](const vdt::desktop::CrashReport& report) { Event_UnhandledException(report); });
  // Without a graphical application the cast gives null, and the activation state is then simply
  // not followed.
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationActive)
        Event_Activate();
      else
        Event_Deactivate();
    });
  }
  // Covers an end of the event loop that did not come through quit(), such as the closing of the
  // last window. If the quit steps have not run yet they run here, guarded so that an exception in
  // them is caught and does not pass through Qt's signal code.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
    if (!quitDone_)
      vdt::desktop::GuardedApplication::guarded([this] { Event_CancelClose(); }, QStringLiteral("quit"));
    Event_Close();
  });
}

App::~App() {
  vdt::desktop::GuardedApplication::setCrashHook(nullptr);
  // Leaves the pointer alone if another instance has taken it over in the meantime.
  if (theApp == this)
    theApp = nullptr;
}

App* App::instance() { return theApp; }

// ---- Start-up and quit ------------------------------------------------------

void App::Event_Open() {
  QGuiApplication::setQuitOnLastWindowClosed(true);
  FirstLoad = true;
  // Must come before the steps below that read preferences, such as the update check item and the
  // row threshold.
  Preferences::Initialize(QStringLiteral("VIZi3"));
  if (Hooks::loadProfiles)
    Hooks::loadProfiles();
  if (Hooks::registerDeviceSource)
    Hooks::registerDeviceSource(QStringLiteral("Verdanto"));
  if (Hooks::loadDevicePreferences)
    Hooks::loadDevicePreferences();
  // CheckVersion fails while the current region is empty, so the region has to be loaded first.
  ConfigurationUtilities::loadCurrentRegion();
  if (!CheckVersion()) {
    messageBox(Localize::klUnknownFile());
    QCoreApplication::exit(0);
    return;
  }
  MenuBar1& bar = MenuBar1::instance();
  registerMenuHandlers();
  // The preference is stored the other way round from the menu item: a stored "do not check" of
  // true shows the item without its tick.
  bar.item(QStringLiteral("HelpAutoUpdateCheckatLaunch"))
      ->setChecked(!Preferences::user().BooleanValue(QStringLiteral("DontCheckForUpdatesOnLaunch")));
  // Zero or a negative number counts as not set and leaves the threshold in force as it is.
  const double threshold = Preferences::user().DoubleValue(QStringLiteral("WrongRowDeThreshold"));
  if (threshold > 0 && Hooks::setWrongRowDeThreshold)
    Hooks::setWrongRowDeThreshold(threshold);
  if (OculaEnabled) {
    if (Hooks::createOcula)
      Hooks::createOcula();
    AddOculaMjenu();
  }
  auto* loading = new LoadingConfiguration();
  loading->show();
  // repaint draws at once. An ordinary update would wait for the event loop, which gets no turn
  // while the main window is being made below.
  loading->Label1()->repaint();
  if (Hooks::mainWindow) {
    if (QWidget* window = Hooks::mainWindow())
      window->show();
  }
  addPrintableTargetsMenu();
  FirstLoad = false;
}

void App::Event_Activate() { activated = true; }
void App::Event_Deactivate() { activated = false; }

bool App::Event_CancelClose() {
  // Set before the windows are closed, because a window asks quitting() to learn whether it may
  // still put a question. It also keeps aboutToQuit from running these steps a second time.
  quitDone_ = true;
  const QList<QWidget*> windows = Utilities::openWindows();
  for (int i = windows.size() - 1; i >= 0; --i)
    if (QWidget* w = windows.at(i))
      w->close();
  if (Hooks::saveDevicePreferences)
    Hooks::saveDevicePreferences();
  // Only a failed save is caught here. An exception of another type leaves the method and ends in
  // the guarded call around it.
  try {
    Preferences::saveUserPrefs();
  } catch (const vdt::shell::SaveFailedException& e) {
    // The previous file stays as it was; the scanning table is still released.
    qWarning("The preferences could not be saved: %s", e.what());
  }
  if (Hooks::releaseScanningTable)
    Hooks::releaseScanningTable(QStringLiteral("Release"));
  // False means that the close is not cancelled; by this point the steps are done and there is no
  // way back.
  return false;
}

void App::Event_Close() {}

void App::Quit() { quit(true); }

void App::QuitBySignal(int signal) {
  qWarning("Signal %d: the program quits as a quit does, asking nothing.", signal);
  // The result of the quit steps is not looked at, and the event loop is ended below in any case.
  // If quit() returned before running them, the aboutToQuit handler still does so.
  quit(false);
  // Also when a quit step failed, and from a dialog's own loop; a signal
  // before the event loop runs ends it as soon as it starts.
  QCoreApplication::quit();
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// mayAsk goes to the confirmQuit hook, whose refusal ends the attempt before anything has changed.
// The hook is passed over once the steps have begun. The flag is tested again afterwards because
// an open question lets events through: a signal arriving then runs the whole quit, and the later
// answer must not start it again.
void App::quit(bool mayAsk) {
  if (!quitDone_ && Hooks::confirmQuit && !Hooks::confirmQuit(mayAsk))
    return;
  // A signal may have quit while the question was open.
  if (quitDone_)
    return;
  // Here the event loop ends only when the steps ran through without an exception.
  const bool ok = vdt::desktop::GuardedApplication::guarded([this] { Event_CancelClose(); }, QStringLiteral("quit"));
  if (ok)
    QCoreApplication::quit();
}

// The exception line is always there, while the message and the place appear only when known. A
// report with the type std::bad_alloc and nothing else gives "Exception: std::bad_alloc" followed
// directly by the stack.
QStringList App::crashLines(const vdt::desktop::CrashReport& report) {
  // What is known of the error, where it was caught, and the call stack that
  // was recorded when it was thrown.
  QStringList lines;
  lines << QStringLiteral("Exception: ") + (report.type.isEmpty() ? QStringLiteral("unknown") : report.type);
  if (!report.message.isEmpty())
    lines << QStringLiteral("Message: ") + report.message;
  if (!report.context.isEmpty())
    lines << QStringLiteral("Caught in: ") + report.context;
  lines << CrashStack::current();
  return lines;
}

bool App::Event_UnhandledException(const vdt::desktop::CrashReport& report) {
  CrashLog::report(crashLines(report));
  return true;
}

// ---- Version file and update checks -------------------------------------------

bool App::CheckVersion() {
  // Each test guards the one after it: no region, no configuration folder, no flavour folder, no
  // file, no readable content. The first that fails ends the check with the members unchanged.
  if (ConfigurationUtilities::currentRegion.isEmpty())
    return false;
  const QString configuration = ConfigurationUtilities::getConfigurationFolder();
  if (configuration.isEmpty())
    return false;
  const QString flavour = configuration + QStringLiteral("/flavour");
  if (!QFileInfo(flavour).exists())
    return false;
  const QString file = flavour + QStringLiteral("/flavour.xml");
  if (!QFileInfo(file).exists())
    return false;
  const auto dict = Extensions::XMLFileToDict(file);
  // Both keys are required, but of the version only its presence is tested here; the update
  // address is the value that is kept.
  if (!dict || !dict->hasKey(QStringLiteral("version")) || !dict->hasKey(QStringLiteral("updateurlmac")))
    return false;
  updateURL = dict->value(QStringLiteral("updateurlmac")).toString();
  // The two step values are optional. A missing key leaves the member as it was, which is 0 after
  // construction.
  if (dict->hasKey(QStringLiteral("optimizestepsize")))
    OptimizationStepSize = Extensions::LeadingInteger(dict->value(QStringLiteral("optimizestepsize")).toString());
  if (dict->hasKey(QStringLiteral("optimizestepcount")))
    OptimizationStepCount = Extensions::LeadingInteger(dict->value(QStringLiteral("optimizestepcount")).toString());
  return true;
}

void App::CheckForUpdates(bool interactive) {
  if (!Nocto::CheckForUpdates(updateURL, interactive))
    messageBox(Localize::klErrorCheckingForUpdates());
}

bool App::hasLibraryFolder() {
  const QString resources = Extensions::GetResourceFolder();
  // The test for an empty folder is needed, since without it the path would be "/library" at the
  // root of the file system.
  return !resources.isEmpty() && QFileInfo::exists(resources + QStringLiteral("/library"));
}

bool App::_HelpCheckForUpdates_Action() {
  CheckForUpdates(true);
  return true;
}

bool App::_HelpAutoUpdateCheckatLaunch_Action() {
  QAction* item = MenuBar1::instance().item(QStringLiteral("HelpAutoUpdateCheckatLaunch"));
  // The item is switched first and the preference then stores its opposite: ticking the item
  // writes false. Event_Open reads it back with the same inversion.
  item->setChecked(!item->isChecked());
  Preferences::user().BooleanValue(QStringLiteral("DontCheckForUpdatesOnLaunch"), !item->isChecked());
  return true;
}

// ---- The tray reminder ---------------------------------------------------------

QString App::getTrayApp() const {
  // Finds the tray bundle beside the program's own bundle. From /Apps/Main.app/Contents/MacOS/main
  // the folder is MacOS, and three steps up lead through Contents and Main.app to /Apps, where the
  // bundle's name is appended. Whether it exists is left to the callers; an empty result means
  // that there were not enough folders above.
  QDir dir = QFileInfo(executableFile).absoluteDir();  // MacOS
  for (int i = 0; i < 3; ++i)                              // Contents, bundle, its folder
    if (!dir.cdUp())
      return QString();
  return dir.filePath(trayBundle);
}

// The flag goes in as the wish and is turned off when the tray bundle is missing or the login item
// cannot be installed. With a missing bundle the method carries on, so that the second branch
// below removes a login item that would point to nothing.
void App::setAutoStart(bool& on) {
  const QString tray = getTrayApp();
  if (tray.isEmpty() || !QFileInfo::exists(tray)) {
    messageBox(Localize::klTrayAppNotFound());
    on = false;
  }
  const QString agents = vdt::desktop::autostartFolder();
  if (!QFileInfo(agents).isDir())
    QDir().mkpath(agents);
  // Looks again because creating the folder may have failed.
  if (!QFileInfo(agents).isDir())
    return;
  if (on) {
    // The login item is made from the one in the resources; when it cannot be
    // installed the tray reminder does not start at login, and StartTray says so.
    const QString source = Extensions::GetResourceFolder().isEmpty()
                               ? QString()
                               : Extensions::GetResourceFolder() + QLatin1Char('/') + loginItemSource;
    vdt::desktop::LoginItem item{loginItemName, loginItemDisplayName(source), tray + QLatin1Char('/') + trayExecutable,
                                 {}};
    // The order matters: the installation is tried only when the source file is there.
    if (source.isEmpty() || !QFileInfo::exists(source) || !vdt::desktop::installLoginItem(item)) {
      on = false;
      messageBox(QStringLiteral("The tray application could not be set to start when you log in."));
    }
  } else if (vdt::desktop::isLoginItemInstalled(loginItemName)) {
    vdt::desktop::removeLoginItem(loginItemName);
  }
}

void App::saveTrayPreferences(bool start, bool remind, qint64 week) {
  // Works on the local copy of start and may turn it off. It has to run before the preferences are
  // written, so that StartTray records what was achieved and not what was wished.
  setAutoStart(start);
  vdt::desktop::NamedLock lock(QStringLiteral("VerdantoTray"));
  // Getting the lock means that no running tray reminder holds it. It is given back before the
  // launch, since the new process could otherwise find it taken.
  if (lock.tryLock()) {
    lock.unlock();
    const QString tray = getTrayApp();
    if (!tray.isEmpty() && QFileInfo::exists(tray) && launch)
      launch(tray + QLatin1Char('/') + trayExecutable);
  }
  // The tray reminder writes this file too: only these three keys are
  // stored, into the file as it is now, under the file's lock.
  PreferenceFile::Update(Preferences::userPrefsPath(QStringLiteral("VerdantoTray")), [&](PreferenceFile& tray) {
    tray.StringValue(QStringLiteral("StartTray"), start ? QStringLiteral("True") : QStringLiteral("False"));
    tray.StringValue(QStringLiteral("RemindMe"), remind ? QStringLiteral("True") : QStringLiteral("False"));
    tray.StringValue(QStringLiteral("WeekReminder"), QString::number(week));
  });
}

// ---- Menu commands -------------------------------------------------------------

void App::registerMenuHandlers() {
  // A second call would add the enabling pass to the menu bar once more, so the registration
  // happens once per object.
  if (handlersRegistered_)
    return;
  handlersRegistered_ = true;
  MenuBar1& bar = MenuBar1::instance();
  bar.setHandler(QStringLiteral("FileAbout"), [this] { return _FileAbout_Action(); }, this);
  bar.setHandler(QStringLiteral("FileGamutViewer"), [this] { return _FileGamutViewer_Action(); }, this);
  bar.setHandler(QStringLiteral("FilePreferences"), [this] { return _FilePreferences_Action(); }, this);
  bar.setHandler(QStringLiteral("FileProfileInfo"), [this] { return _FileProfileInfo_Action(); }, this);
  bar.setHandler(QStringLiteral("HelpDocumentation"), [this] { return _HelpDocumentation_Action(); }, this);
  bar.setHandler(QStringLiteral("HelpReleaseNotes"), [this] { return _HelpReleaseNotes_Action(); }, this);
  bar.setHandler(QStringLiteral("MeasurementsRowIdentificationThreshold"), [this] { return _MeasurementsRowIdentificationThreshold_Action(); }, this);
  bar.setHandler(QStringLiteral("HelpCheckForUpdates"), [this] { return _HelpCheckForUpdates_Action(); }, this);
  bar.setHandler(QStringLiteral("HelpAutoUpdateCheckatLaunch"), [this] { return _HelpAutoUpdateCheckatLaunch_Action(); }, this);
  // Quit returns nothing, so the handler itself reports the command as dealt with.
  bar.setHandler(QStringLiteral("FileQuit"), [this] {
    Quit();
    return true;
  }, this);
  bar.addEnabler([this] { Event_EnableMenuItems(); }, this);
}

void App::Event_EnableMenuItems() {
  MenuBar1& bar = MenuBar1::instance();
  // An item that the menu bar does not have is skipped, so one name can be missing without
  // stopping the rest of the pass.
  auto enable = [&](const char* name, bool on = true) {
    if (QAction* a = bar.item(QString::fromLatin1(name)))
      a->setEnabled(on);
  };
  enable("FileAbout");
  enable("MeasurementsPreconfiguredPrintTargets");
  enable("HelpDocumentation");
  enable("MeasurementsRowIdentificationThreshold");
  enable("FileProfileInfo");
  if (QAction* info = bar.item(QStringLiteral("FileProfileInfo")))
    info->setText(Localize::klProfileInfoAndVerify());
  enable("HelpCheckForUpdates");
  enable("HelpAutoUpdateCheckatLaunch");
  enable("FileGamutViewer");
  // The item is usable only while release notes can be found; the command looks them up again
  // before opening them.
  enable("HelpReleaseNotes", !Documentation::localisedDocument(QStringLiteral("ReleaseNotes.pdf")).isEmpty());
}

bool App::_FileAbout_Action() {
  if (Hooks::showAbout)
    Hooks::showAbout();
  return true;
}

bool App::_FileGamutViewer_Action() {
  if (Hooks::showGamutViewer)
    Hooks::showGamutViewer();
  return true;
}

bool App::_FilePreferences_Action() {
  if (Hooks::showPreferences)
    Hooks::showPreferences();
  return true;
}

bool App::_FileProfileInfo_Action() {
  // A missing chooser gives an empty path and is treated like a cancelled dialog: nothing is
  // shown.
  const QString path = chooseProfileFile ? chooseProfileFile() : QString();
  if (path.isEmpty())
    return true;
  if (!Hooks::inspectProfile)
    return true;
  // The tests go from general to particular. Colour space and device class mean something only for
  // a valid profile, so validity comes first, and each failure shows its own message and ends the
  // command.
  const Hooks::ProfileFacts facts = Hooks::inspectProfile(path);
  if (!facts.valid) {
    // Unreadable, damaged or no profile at all: say so rather than doing nothing.
    messageBox(Utilities::unreadableProfileMessage(path));
    return true;
  }
  if (facts.colorSpace != 9) {
    messageBox(Localize::klOnlyCMYKProfilesSupported());
    return true;
  }
  // "prtr" is the ICC signature of the output device class, so display and scanner profiles end
  // here.
  if (facts.deviceClass != QLatin1String("prtr")) {
    messageBox(Localize::klOnlyPrinterProfilesSupported());
    return true;
  }
  if (Hooks::showProfileInfo)
    Hooks::showProfileInfo(path);
  return true;
}

bool App::_HelpDocumentation_Action() {
  Documentation::show();
  return true;
}

bool App::_HelpReleaseNotes_Action() {
  const QString notes = Documentation::localisedDocument(QStringLiteral("ReleaseNotes.pdf"));
  if (!notes.isEmpty() && Documentation::opener)
    Documentation::opener(notes);
  return true;
}

bool App::_MeasurementsRowIdentificationThreshold_Action() {
  if (Hooks::showRowIdentificationThreshold)
    Hooks::showRowIdentificationThreshold();
  return true;
}

// Adds one menu item for each visible folder in "targets", sorted by name; plain files are passed
// over. Without the menu, the configuration or the folder nothing is added and nothing is
// reported.
void App::addPrintableTargetsMenu() {
  MenuBar1& bar = MenuBar1::instance();
  if (!bar.menu(QStringLiteral("MeasurementsPreconfiguredPrintTargets")))
    return;
  const QString configuration = ConfigurationUtilities::getConfigurationFolder();
  if (configuration.isEmpty())
    return;
  const QString targets = configuration + QStringLiteral("/targets");
  if (!QFileInfo(targets).isDir())
    return;
  const QFileInfoList entries = QDir(targets).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (entry.isHidden() || !entry.isDir())
      continue;
    const QString folder = entry.absoluteFilePath();
    QAction* item = nullptr;
    // With the hook set, the item is made wholly by it. The other branch makes a simple item that
    // opens the folder and is greyed out when the folder has gone.
    if (Hooks::createPrintableChartMenu) {
      item = Hooks::createPrintableChartMenu(folder, &bar);
    } else {
      item = new QAction(entry.fileName(), &bar);
      connect(item, &QAction::triggered, item, [folder] { vdt::desktop::openPath(folder); });
      // The enabling pass may run after the item has been deleted. QPointer turns null at that
      // moment, where a plain pointer would still refer to the dead action.
      QPointer<QAction> guard(item);
      bar.addEnabler([guard, folder] {
        if (guard)
          guard->setEnabled(QFileInfo(folder).isDir());
      }, item);
    }
    bar.appendItem(QStringLiteral("MeasurementsPreconfiguredPrintTargets"), item);
  }
}

void App::AddOculaMjenu() {
  MenuBar1& bar = MenuBar1::instance();
  if (!bar.menu(QStringLiteral("InstrumentMenu")))
    return;
  auto* separator = new QAction(QStringLiteral("-"), &bar);
  separator->setSeparator(true);
  bar.appendItem(QStringLiteral("InstrumentMenu"), separator);
  // The hook may return null, in which case no submenu is added. A menu is put into the bar
  // through its menuAction, since appendItem takes actions.
  if (Hooks::createOculaMenu)
    if (QMenu* menu = Hooks::createOculaMenu())
      bar.appendItem(QStringLiteral("InstrumentMenu"), menu->menuAction());
}
