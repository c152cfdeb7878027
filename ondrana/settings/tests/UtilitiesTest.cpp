/*
 * Checks the helpers of Utilities against tables of cases and against the running system:
 * conversions, locale, files, sounds and pauses, addresses, windows, processes, the tray program
 * and the estimated time of a display measurement. Many of them lean on state shared by the whole
 * process, such as environment variables, the default locale, the program settings and the
 * replaceable hooks for sound, sleep and activity reports. Hooks that capture a test's locals are
 * set back to empty before the test ends, since a later call would reach variables that are gone.
 * The estimate tests attach simulated instruments and let their events settle before they ask.
 */
#include "instruments/DeviceCenter.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "settings/tests/SettingsTestSupport.h"
#include "settings/Utilities.h"
#include "core/WorkflowSettings.h"
#include "instruments/ZaDavDeviceController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>
#include <string>
#include <vector>

using settingstest::logLines;
using settingstest::RecordingPresenter;

namespace {

// Catches addresses the desktop would open, for the life of the object.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // The handler is found by the name "open" through the meta-object, so open() has to stay a slot
  // taking a QUrl and the class needs Q_OBJECT. Only https and file addresses are caught.
  UrlCatcher() {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
  }
  ~UrlCatcher() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  }
  std::vector<QUrl> opened;
 public slots:
  // Called directly from within QDesktopServices::openUrl, so a test can read opened right after
  // the call.
  void open(const QUrl& url) { opened.push_back(url); }
};

// A QSettings made without arguments finds its store by these two names, so this has to run before
// the first one is used.
void useProgramSettings() {
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  QCoreApplication::setApplicationName(QStringLiteral("Verdanto Display"));
}

} // namespace

// Each conversion is called through a plain function pointer. Zero and a negative length are
// converted like any other value.
TEST(Utilities, UnitConversions) {
  struct Case {
    double (*convert)(double);
    double in;
    double out;
  };
  const Case cases[] = {
      {Utilities::inchToMm, 1, 25.4},  {Utilities::mmToInch, 25.4, 1}, {Utilities::inchToCm, 2, 5.08},
      {Utilities::cmToInch, 5.08, 2},  {Utilities::mmToCm, 35, 3.5},    {Utilities::cmToMm, 2.5, 25},
      {Utilities::mmToInch, 0, 0},     {Utilities::cmToMm, -1.5, -15},
  };
  // The comparison allows a few units in the last place, since factors such as 25.4 have no exact
  // binary form.
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(c.convert(c.in), c.out) << c.in;
}

TEST(Utilities, FitSizeKeepsTheContentsProportions) {
  struct Case {
    int boxW, boxH, contentW, contentH;
    QSize expected;
  };
  // Content wider in proportion than the box fills its width: 1920x1080 in 640x480 gives 640 wide
  // and 640 * 1080 / 1920 = 360 high. Otherwise it fills the height: 480x640 in the same box gives
  // 480 high and 480 * 480 / 640 = 360 wide. The zero rows show that a missing height on either
  // side counts as 1:1 and does not divide by zero.
  const Case cases[] = {
      {400, 300, 100, 100, {300, 300}},   {300, 400, 100, 100, {300, 300}},
      {400, 300, 50, 0, {300, 300}},      // no content height: box wider than 1:1 gives width = box height
      {640, 480, 1920, 1080, {640, 360}}, {640, 480, 480, 640, {360, 480}},
      {300, 0, 100, 50, {300, 150}},      // no box height counts as 1:1
      {300, 400, 0, 50, {0, 400}},        // a content of no width fills the height
      {0, 400, 0, 50, {0, 0}},
      {1000, 10, 3, 1, {30, 10}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utilities::fitSize(c.boxW, c.boxH, c.contentW, c.contentH), c.expected)
        << c.boxW << "x" << c.boxH << " " << c.contentW << "x" << c.contentH;
}

TEST(Utilities, LanguagesFromTheLocaleAndThePreferredLanguages) {
  useProgramSettings();
  struct Case {
    const char* locale;
    QStringList preferred;
    QString normalized;
    QString code;
  };
  // For a Chinese locale the first preferred language decides, not the locale's own script: with
  // zh-Hans before zh-Hant the result is simplified. Other locales pass unchanged, even with
  // zh-Hant preferred, as the en_US row shows.
  const Case cases[] = {
      {"zh_Hant_TW", {QStringLiteral("zh-Hant"), QStringLiteral("en")}, QStringLiteral("zh_TW"), QStringLiteral("ZH-CHT")},
      {"zh_CN", {QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant")}, QStringLiteral("zh_CN"), QStringLiteral("ZH-CHS")},
      {"zh_Hant_TW", {}, QStringLiteral("zh_CN"), QStringLiteral("ZH-CHS")},  // empty list: not traditional
      {"fr_FR", {QStringLiteral("fr")}, QStringLiteral("fr_FR"), QStringLiteral("fr")},
      {"en_US", {QStringLiteral("zh-Hant")}, QStringLiteral("en_US"), QStringLiteral("en")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // The helpers take the preferred languages from the program settings, so each case writes its
    // own list over the last one.
    QSettings().setValue(QStringLiteral("AppleLanguages"), c.preferred);
    // languageCode() takes no argument and goes by the default locale, while
    // normalizedChineseLocale() gets the name handed in.
    QLocale::setDefault(QLocale(QLatin1String(c.locale)));
    EXPECT_EQ(Utilities::normalizedChineseLocale(QLatin1String(c.locale)), c.normalized);
    EXPECT_EQ(Utilities::languageCode(), c.code);
  }
  // The default locale holds for the whole process, so the last case's en_US must not reach later
  // tests.
  QLocale::setDefault(QLocale::c());
}

// The variables are cleared first so that the host's own values cannot answer. Each step then sets
// one that is asked earlier: USERNAME comes before HOSTNAME, and HOSTNAME before USER.
TEST(Utilities, UserNameFromTheFirstVariableSet) {
  ::unsetenv("USERNAME");
  ::unsetenv("USERDOMAIN");
  ::unsetenv("HOSTNAME");
  ::unsetenv("DOMAINNAME");
  ::unsetenv("COMPUTERNAME");
  ::setenv("USER", "ada", 1);
  EXPECT_EQ(Utilities::userNameFromEnvironment(), QStringLiteral("ada"));
  ::setenv("HOSTNAME", "lab-7", 1);
  EXPECT_EQ(Utilities::userNameFromEnvironment(), QStringLiteral("lab-7"));
  // A value with "=" in it is no answer: the next variable is asked.
  ::setenv("USERNAME", "a=b", 1);
  EXPECT_EQ(Utilities::userNameFromEnvironment(), QStringLiteral("lab-7"));
  ::setenv("USERNAME", "grace", 1);
  EXPECT_EQ(Utilities::userNameFromEnvironment(), QStringLiteral("grace"));
}

TEST(Utilities, TemporaryProfilesLiveInAFolderOfTheirOwn) {
  const QString one = Utilities::temporaryProfilePath(QStringLiteral("Display"), 3);
  // The dots of the version become underscores, so v2.1.0 gives v2_1_0 and the only dot left is
  // the one before icc.
  const QString two = Utilities::temporaryProfilePath(QStringLiteral("Printer"), QStringLiteral("v2.1.0"), 12);
  EXPECT_EQ(QFileInfo(one).fileName(), QStringLiteral("Display_3.icc"));
  EXPECT_EQ(QFileInfo(two).fileName(), QStringLiteral("Printer_v2_1_0_12.icc"));
  const QString folder = QFileInfo(one).absolutePath();
  EXPECT_EQ(QFileInfo(two).absolutePath(), folder);
  // Not the shared temporary folder itself, and only the user may enter.
  EXPECT_NE(QDir(folder), QDir(QDir::tempPath()));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // The mask keeps the bits of group and others, and none of them may be set.
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                               QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
            QFile::Permissions());
  QFile file(one);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // The result tells whether a file was removed: the second call finds nothing and answers false.
  EXPECT_TRUE(Utilities::removeFile(one));
  EXPECT_FALSE(Utilities::removeFile(one));
}

TEST(Utilities, AlertSoundsThreeTimesEachAfterAPause) {
  QElapsedTimer clock;
  std::vector<qint64> played;
  // The clock is captured by reference and read at each sound, so it has to be started before the
  // first alert.
  Utilities::setSoundPlayer([&] { played.push_back(clock.elapsed()); });
  clock.start();
  Utilities::playAlertSound();
  // Taken before the single alert below, so it covers three pauses of 250 ms, at least 750 in all.
  // Only lower limits are checked, since a busy host can stretch a pause.
  const qint64 total = clock.elapsed();
  Utilities::playAlert(1);
  Utilities::setSoundPlayer({});
  ASSERT_EQ(played.size(), 4u);
  EXPECT_GE(played[0], 250);  // a pause comes first, not a sound
  EXPECT_GE(played[1] - played[0], 250);
  EXPECT_GE(played[2] - played[1], 250);
  EXPECT_GE(total, 750);
}

TEST(Utilities, ReplacedSleeperTakesThePausesBetweenTheSounds) {
  std::vector<std::string> heard;
  Utilities::setSoundPlayer([&] { heard.push_back("beep"); });
  // Writes the pauses into the same list as the sounds, so the order of the two can be checked as
  // well as their number.
  Utilities::setSleeper([&](unsigned ms) { heard.push_back(std::to_string(ms)); });
  // The real sleep blocks the thread once a pause at least; the four pauses
  // taken by the replaced sleeper block it less often than that, however
  // long the host holds the thread up.
  vdt::test::ThreadBlockCounter blocked;
  Utilities::playAlertSound();
  // A direct call goes through the replaced sleeper too, and gives the closing "400" in the list.
  Utilities::sleepMs(400);
  const long long blocksWhileReplaced = blocked.count();
  Utilities::setSleeper({});
  Utilities::setSoundPlayer({});
  EXPECT_EQ(heard, (std::vector<std::string>{"250", "beep", "250", "beep", "250", "beep", "400"}));
  EXPECT_LT(blocksWhileReplaced, 4);
  QElapsedTimer clock;
  clock.start();
  // Counts afresh, so that only the real pause below is measured.
  blocked.start();
  Utilities::sleepMs(30);  // the real pause again
  EXPECT_GE(clock.elapsed(), 30);
  EXPECT_GE(blocked.count(), 1);
}

// The instruments' world at a test's pace: a pause takes that fraction of its
// time, rounded up to whole milliseconds; no fraction leaves it whole.
TEST(Utilities, APauseTakesThePaceFractionOfItsTime) {
  std::vector<unsigned> asked;
  Utilities::setSleeper([&](unsigned ms) { asked.push_back(ms); });
  // 500 * 0.1 gives 50, and 5 * 0.1 = 0.5 is rounded up to 1, so a short pause does not shrink to
  // nothing.
  Utilities::setPauseFraction(0.1);
  Utilities::sleepMs(500);
  Utilities::sleepMs(5);
  // Zero means no fraction and not no pause: the sleeper is asked for the full 500.
  Utilities::setPauseFraction(0);
  Utilities::sleepMs(500);
  // Replaced by the next line before any pause is taken, so 400 comes through whole. The fraction
  // is left at 1, which gives later tests their full pauses.
  Utilities::setPauseFraction(0.25);
  Utilities::setPauseFraction(1);
  Utilities::sleepMs(400);
  Utilities::setSleeper({});
  EXPECT_EQ(asked, (std::vector<unsigned>{50, 1, 500, 400}));
}

TEST(Utilities, ActivityTimerReportsAtOnceThenEveryThirtySeconds) {
  int reports = 0;
  Utilities::setActivityReporter([&] { ++reports; });
  Utilities* u = Utilities::instance();
  u->startSystemActivityTimer();
  // The first report comes from the start call itself, as no event loop has run yet.
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(u->isSystemActivityTimerRunning());
  // The timer is a child of the Utilities object, so it can be found from outside without an
  // accessor.
  QTimer* timer = u->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 30000);
  EXPECT_FALSE(timer->isSingleShot());
  // A second start while the timer runs adds neither a timer nor a report.
  u->startSystemActivityTimer();  // one timer at most
  EXPECT_EQ(u->findChildren<QTimer*>().size(), 1);
  EXPECT_EQ(reports, 1);
  // Fires the timer by hand instead of waiting 30 seconds. The braces build the private argument
  // that timeout() carries.
  emit timer->timeout({});
  EXPECT_EQ(reports, 2);
  u->stopSystemActivityTimer();
  EXPECT_FALSE(u->isSystemActivityTimerRunning());
  // The timer is gone as soon as stop returns, without an event loop having to run.
  EXPECT_TRUE(u->findChildren<QTimer*>().isEmpty());
  // Stopping without a timer has to do nothing.
  u->stopSystemActivityTimer();
  Utilities::setActivityReporter({});
}

TEST(Utilities, PlatformCodes) {
  Utilities* u = Utilities::instance();
  EXPECT_EQ(u->osVersion(), 4);
  EXPECT_FALSE(u->osFlag());
  EXPECT_FALSE(u->hasScreenHook());
  // There is no screen hook here, so switching it on leaves it reported as off.
  u->setScreenHookOn(true);
  EXPECT_FALSE(u->isScreenHookOn());
  EXPECT_TRUE(Utilities::isInternetAvailable());
  const QString arch = Utilities::processorArchitecture();
  EXPECT_TRUE(arch.isEmpty() || arch == QLatin1String("x86_64") || arch == QLatin1String("arm64")) << arch.toStdString();
  EXPECT_EQ(Utilities::kSuperscriptTwo, QStringLiteral("\u00B2"));
  EXPECT_EQ(Utilities::kRegisteredSign, QStringLiteral("\u00AE"));
}

TEST(Utilities, OpensOnlyValidAddresses) {
  UrlCatcher catcher;
  Utilities::openUrl(QStringLiteral("https://example.org/videos?id=3"));
  // The unclosed bracket makes the host malformed, and the empty string below gives an invalid
  // QUrl too. Neither is passed on, so one address is caught.
  Utilities::openUrl(QStringLiteral("http://[not valid"));
  Utilities::openUrl(QString());
  ASSERT_EQ(catcher.opened.size(), 1u);
  EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("https://example.org/videos?id=3")));
}

TEST(Utilities, VideoFallsBackToTheLocalFileBesideTheProgram) {
  UrlCatcher catcher;
  QTemporaryDir bundle;
  ASSERT_TRUE(QDir(bundle.path()).mkpath(QStringLiteral("MacOS/Video")));
  // The executable need not exist; its path only tells where the Video folder is looked for.
  Utilities::setExecutablePath(bundle.path() + QStringLiteral("/MacOS/Verdanto Display"));
  Utilities* u = Utilities::instance();
  u->videoName = QStringLiteral("Intro");
  u->videoAddress = QStringLiteral("https://example.org/intro");
  // False means that the online video could not be had. The same call is made again below once the
  // local file exists and then opens that file, while true opens the address.
  u->onVideoRequestFinished(false);  // no local file: nothing
  EXPECT_TRUE(catcher.opened.empty());
  QFile video(bundle.path() + QStringLiteral("/MacOS/Video/Intro.mov"));
  ASSERT_TRUE(video.open(QIODevice::WriteOnly));
  video.close();
  u->onVideoRequestFinished(false);
  u->onVideoRequestFinished(true);
  // Set back before the ASSERT, which would leave the test at once and keep the path for later
  // tests.
  Utilities::setExecutablePath(QString());
  ASSERT_EQ(catcher.opened.size(), 2u);
  EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(video.fileName()));
  EXPECT_EQ(catcher.opened[1], QUrl(QStringLiteral("https://example.org/intro")));
}

TEST(Utilities, MainWindowAndItsScreen) {
  // Needs a process without a main window at this point, so the checks of the fallback come before
  // the widgets are made.
  EXPECT_EQ(Utilities::mainWindow(), nullptr);
  // With no window to go by, a rectangle of 10x10 stands in for the screen, and one error line is
  // logged.
  EXPECT_EQ(Utilities::screenOfMainWindow(), QRect(0, 0, 10, 10));
  const QStringList lines = logLines(QStringLiteral("Verdanto DisplayLogger.txt"));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("ERROR  Utilities.cpp:1274 : Could not load the screenWidget.")))
      << lines[0].toStdString();
  EXPECT_FALSE(Utilities::isLargeDisplay());

  QWidget plain;
  QMainWindow main;
  main.setMenuBar(new QMenuBar);
  // Shown first, so that a visible window which is not the main one is there to be passed over.
  plain.show();
  main.show();
  EXPECT_EQ(Utilities::mainWindow(), &main);
  EXPECT_EQ(Utilities::screenOfMainWindow(), QGuiApplication::primaryScreen()->geometry());
  // With two windows visible only the presence of one is checked; after plain is hidden, main is
  // the one left.
  EXPECT_NE(Utilities::firstVisibleWindow(), nullptr);
  plain.hide();
  EXPECT_EQ(Utilities::firstVisibleWindow(), &main);
  EXPECT_EQ(Utilities::activeScreenNumber(), 0);
}

// ---- Processes and the tray program

TEST(Utilities, ProcessCountFindsThisProgramByItsFileName) {
  const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  // At least one and not exactly one, since another copy of this program may be running.
  EXPECT_GE(Utilities::processCount(self), 1);
  EXPECT_EQ(Utilities::processCount(self.left(self.size() - 1)), 0);  // the whole name, not a prefix
  EXPECT_EQ(Utilities::processCount(self.toUpper()), 0);              // case-sensitive
  EXPECT_EQ(Utilities::processCount(QStringLiteral("no-such-program-here")), 0);
  EXPECT_EQ(Utilities::processCount(QString()), 0);
}

namespace {

// The ids of running processes of that executable file.
std::vector<pid_t> processesOf(const QString& executable) {
  std::vector<pid_t> found;
  // The links under /proc name the resolved file, so the wanted path is resolved as well before
  // the bytes are compared.
  const QByteArray wanted = QFileInfo(executable).canonicalFilePath().toLocal8Bit();
  DIR* proc = opendir("/proc");
  // If /proc cannot be opened, the loop ends at once and the result is empty.
  while (dirent* e = proc ? readdir(proc) : nullptr) {
    char target[4096];
    const std::string link = std::string("/proc/") + e->d_name + "/exe";
    // readlink writes no closing zero, so n gives the length. Entries that are no processes, or
    // that may not be read, give -1 and are skipped.
    const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0 && QByteArray(target, int(n)) == wanted)
      found.push_back(pid_t(std::atoi(e->d_name)));
  }
  if (proc)
    closedir(proc);
  return found;
}

} // namespace

// One test, so that no other test of this program runs a tray meanwhile.
// The tray it launches is a private copy laid out as the bundles are, so
// that trays already running on the machine (a user's, another test's) are
// neither counted nor stopped: one of the built bundle's is started first.
TEST(Utilities, LaunchesTheBuiltTrayBundleOnceAndWarnsWhenItIsMissing) {
  const QString built = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Tray.app/Contents/MacOS/VerdantoTray");
  ASSERT_TRUE(QFileInfo(built).isExecutable()) << "the tray bundle is built with this test";
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  RecordingPresenter boxes;

  // A program without the tray beside its bundle.
  QTemporaryDir empty;
  // The tray is looked for beside this bundle, and the folder is empty, so the launch can only end
  // in the warning.
  Utilities::setExecutablePath(empty.path() + QStringLiteral("/Verdanto Display.app/Contents/MacOS/Verdanto Display"));
  Utilities::launchTrayProgram();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, MessagePresenter::Kind::Warning);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("VerdantoTray"));
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable to launch VerdantoTray. Please reinstall Ondrana."));
  // Emptied so that the check at the end sees only boxes from the launches below.
  boxes.shown.clear();

  // The trays this test starts, and only those, are stopped however it ends.
  struct StopStartedTrays {
    std::vector<pid_t> pids;
    // A destructor does this because a failing ASSERT returns from the test early, and the trays
    // are separate processes that would go on running.
    ~StopStartedTrays() {
      for (pid_t pid : pids)
        ::kill(pid, SIGTERM);
    }
  } stopper;
  // Looks every 50 ms, up to 100 times, so for about 5 seconds, and stops at the first round that
  // finds a process not listed in before. An empty result means that none came up.
  const auto waitFor = [](const QString& program, const std::vector<pid_t>& before) {
    std::vector<pid_t> started;
    for (int i = 0; i < 100 && started.empty(); ++i) {
      Utilities::sleepMs(50);
      for (pid_t pid : processesOf(program))
        if (std::find(before.begin(), before.end(), pid) == before.end()) started.push_back(pid);
    }
    return started;
  };

  // Another copy's tray runs already, under its own lock folder.
  QTemporaryDir otherRuntime;
  QProcess other;
  QProcessEnvironment otherEnvironment = QProcessEnvironment::systemEnvironment();
  // A runtime folder of its own keeps this tray's lock apart from that of the copy launched later,
  // so the two can run side by side.
  otherEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime.path());
  other.setProcessEnvironment(otherEnvironment);
  other.setProgram(built);
  // Taken before the start, so that trays of the built bundle already running are not mistaken for
  // the new one.
  const std::vector<pid_t> builtBefore = processesOf(built);
  qint64 otherPid = 0;
  ASSERT_TRUE(other.startDetached(&otherPid));
  // Noted before the wait, so the tray is stopped even if the next check fails.
  stopper.pids.push_back(pid_t(otherPid));
  ASSERT_EQ(waitFor(built, builtBefore), std::vector<pid_t>{pid_t(otherPid)});

  // This program's bundle beside its own tray: a copy of the tray's
  // executable with the built tray's frameworks and resources.
  QTemporaryDir bundles;
  const QString contents = bundles.path() + QStringLiteral("/Verdanto Tray.app/Contents");
  ASSERT_TRUE(QDir().mkpath(contents + QStringLiteral("/MacOS")));
  const QString builtContents = QFileInfo(built).absoluteDir().absoluteFilePath(QStringLiteral(".."));
  for (const QString& folder : {QStringLiteral("Frameworks"), QStringLiteral("Resources")})
    ASSERT_TRUE(QFile::link(QDir(builtContents).absoluteFilePath(folder), contents + QLatin1Char('/') + folder));
  const QString tray = contents + QStringLiteral("/MacOS/VerdantoTray");
  // A real copy and not a link: a link would resolve to the built file, and processesOf could not
  // tell the two trays apart. The frameworks and resources are only read, so links do for them.
  ASSERT_TRUE(QFile::copy(built, tray));
  const QString program = bundles.path() + QStringLiteral("/Verdanto Display.app/Contents/MacOS");
  ASSERT_TRUE(QDir().mkpath(program));
  Utilities::setExecutablePath(program + QStringLiteral("/Verdanto Display"));
  EXPECT_EQ(QFileInfo(Utilities::trayProgramPath()).canonicalFilePath(), QFileInfo(tray).canonicalFilePath());
  // Counted by file name, so this includes the other copy's tray; the launch may add exactly one
  // to it.
  const int namedBefore = Utilities::processCount(QStringLiteral("VerdantoTray"));
  Utilities::launchTrayProgram();
  // The copy lies in a new folder, so no tray of it can be running before and the list to leave
  // out is empty.
  const std::vector<pid_t> started = waitFor(tray, {});
  stopper.pids.insert(stopper.pids.end(), started.begin(), started.end());
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(Utilities::processCount(QStringLiteral("VerdantoTray")), namedBefore + 1);
  Utilities::launchTrayProgram();  // runs already: nothing more
  // Gives a wrongly started second tray time to appear. The ids must then be the same, which also
  // shows that the first was not replaced.
  Utilities::sleepMs(500);
  EXPECT_EQ(processesOf(tray), started);
  EXPECT_TRUE(boxes.shown.empty());
  Utilities::setExecutablePath(QString());
}

// ---- Display measurement estimates with the controllers and simulated handhelds

namespace {

// The simulator is chosen before the device center is asked for, and each test ends with the
// instruments detached, so none is left over for the next.
class DisplayEstimate : public ::testing::Test {
 protected:
  void SetUp() override {
    instrtest::useSimulator("");
    KorvelDevice::DeviceCenter::sharedInstance();
  }
  void TearDown() override { instrtest::detachAndSettle(); }

  // The instrument is not a parameter of the estimate but is read from the settings, so the name
  // is stored first. The 100 is the number of patches.
  static double estimateFor(const QString& deviceName) {
    DeviceSettings::instance()->setDefaultDisplayDeviceName(deviceName);
    return Utilities::instance()->estimatedDisplayMeasuringTime(100);
  }
  // Null when the controller is missing or of another class; the table test checks this before it
  // follows the pointer.
  static KorvelDevice::ZaDavGen2DeviceController* handheld() {
    return dynamic_cast<KorvelDevice::ZaDavGen2DeviceController*>(
        KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
  }
};

} // namespace

TEST_F(DisplayEstimate, HundredPatchesByInstrumentAndHandheldState) {
  ASSERT_NE(handheld(), nullptr);
  struct Case {
    const char* attached;  // nullptr: none
    const char* adaptive;  // the handheld's adaptive-measurement attribute, nullptr: left unset
    QString device;
    double expected;
  };
  // Kept as named strings because the table stores their c_str() pointers, which have to stay good
  // through the loop.
  const std::string yes = KorvelDevice::kKvDeviceTrue();
  const std::string no = KorvelDevice::kKvDeviceFalse();
  // For 100 patches, 90000 comes to 900 a patch, 230000 to 2300 and 325000 to 3250. An attached
  // handheld has to have adaptive measurements on for the longest time, and an attribute left
  // unset counts like false. For kZaDav2DeviceName it also has to be revision E, so with nothing
  // attached the answer stays 230000, while the kZaDav3 names then give 325000.
  const Case cases[] = {
      {nullptr, nullptr, kQeDisplayDeviceName, 90000},
      {nullptr, nullptr, kQeDisplayPlusDeviceName, 90000},
      {nullptr, nullptr, kZaDav3SADeviceName, 325000},  // no instrument: not accelerated
      {nullptr, nullptr, kZaDav3PlusDeviceName, 325000},
      {nullptr, nullptr, kZaDav2DeviceName, 230000},  // no instrument to show its revision
      {"Za Dav 2", nullptr, kZaDav3SADeviceName, 230000},  // adaptive measurements not on
      {"Za Dav 2", no.c_str(), kZaDav2DeviceName, 230000},
      {"Za Dav 2", yes.c_str(), kZaDav3SADeviceName, 325000},
      {"Za Dav 2", yes.c_str(), kZaDav2DeviceName, 325000},  // revision E
      {"Za Dav 1", yes.c_str(), kZaDav2DeviceName, 230000},  // revision C
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.attached ? c.attached : "none") << " " << (c.adaptive ? c.adaptive : "-")
                                    << " " << c.device.toStdString());
    // Removes the handheld of the case before, so that its attribute cannot carry over.
    instrtest::detachAndSettle();
    if (c.attached) {
      instrtest::attach(c.attached);
      if (c.adaptive)
        instrtest::setAttribute("Za Dav", KorvelDevice::kKvDeviceZaDavAttributeAdaptiveMeasurements().c_str(),
                                c.adaptive);
      // The controller learns of the handheld through events, so they have to run out before it is
      // available and the estimate means anything.
      instrtest::runUntilIdle();
      ASSERT_TRUE(handheld()->isAvailable());
    }
    EXPECT_DOUBLE_EQ(estimateFor(c.device), c.expected);
  }
}

TEST_F(DisplayEstimate, UnsupportedInstrumentAnswersMinusOneWithOneLogLine) {
  // Set through WorkflowSettings and read through DeviceSettings on the next line, which shows
  // that both see the same name. A kind of -1 stands for a name that is not known.
  WorkflowSettings::instance()->setDefaultDisplayDeviceName(QStringLiteral("QeTarvo 3"));
  ASSERT_EQ(DeviceSettings::instance()->defaultDisplayDeviceKind(), -1);
  EXPECT_EQ(Utilities::instance()->estimatedDisplayMeasuringTime(100), -1);
  const QStringList lines = logLines(QStringLiteral("Verdanto DisplayLogger.txt"));
  // The failed estimate is logged once, and the -1 above tells the caller that there is no time to
  // show.
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].endsWith(
      QStringLiteral("ERROR  Utilities.cpp:757 : Device is not supported for display estimation time")))
      << lines[0].toStdString();
}

#include "UtilitiesTest.moc"
