/*
 * Gathers the helpers the rest of the program calls for its version, pauses and alerts, keeping
 * the display awake, locale codes, windows and screens, the tray program, and the selecting and
 * logging of measurements. Nearly all of them are independent calls; what they share is a little
 * process-wide state: the version numbers, the replaceable sound player, sleeper and activity
 * reporter, the pause fraction and the executable path. The setters for that state take effect
 * from the next call on, so they belong before the work that depends on them. The activity timer
 * and its inhibitor live in the single instance, which keepMachineAwake drives. The measurement
 * helpers read the current workflow from RunningWorkflow and write their logs through one small
 * file-and-stream type.
 */
#include "settings/Utilities.h"
#include "ExportedFunctions.h"

#include "Processes.h"

#include "Binder.h"
#include "core/ColorValueHelpers.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/DensityColorValue.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceSDKWrapper.h"
#include "settings/DeviceSettings.h"
#include "FileActions.h"
#include "core/FolderUtils.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/AppleCpuType.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/OverrideCursor.h"
#include "core/Patch.h"
#include "core/PatchMeasurements.h"
#include "settings/PowerAwareApplication.h"
#include "core/Settings.h"
#include "SleepInhibitor.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"
#include "instruments/ZaDavDeviceController.h"

#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <memory>
#include <unistd.h>

namespace {

// Major, minor, patch and build, in that order. Until one of the two setters runs, the program
// reports 1.0.0.0.
int versionParts[4] = {1, 0, 0, 0};

// A function-local static is built at the first call, so a setter may run before other static
// objects are ready. An empty player makes playAlert beep instead.
Utilities::SoundPlayer& soundPlayer() {
  static Utilities::SoundPlayer player;
  return player;
}

// An empty sleeper means that sleepMs blocks the thread itself; a set one receives the
// milliseconds after the pause fraction has been applied.
Utilities::Sleeper& sleeper() {
  static Utilities::Sleeper wait;
  return wait;
}

// A set reporter replaces the sleep inhibitor altogether: reportActivity returns before it would
// create one.
Utilities::ActivityReporter& activityReporter() {
  static Utilities::ActivityReporter reporter;
  return reporter;
}

// Stands in for the real application path while it is not empty. Both the tray program and the
// local help video are located from it.
QString& executablePathOverride() {
  static QString path;
  return path;
}

// Milliseconds between two activity reports. A system idle limit shorter than this could run out
// between them.
constexpr int kActivityIntervalMs = 30000;

// Temporary profiles go into a folder of this process alone, so another user
// cannot place or read a file under the names the program expects.
QString privateTemporaryFolder() {
  // Created at the first request and kept for the life of the process; QTemporaryDir replaces the
  // XXXXXX with random characters and deletes the folder with its contents when the static is
  // destroyed at exit. A path handed out earlier is therefore of no use to a later run.
  static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ondrana-XXXXXX"));
  return folder.isValid() ? folder.path() : QString();
}

// Matches zh anywhere in the name, so zh_CN, zh-Hant and a bare zh all count.
bool isChineseLocaleName(const QString& name) { return name.contains(QLatin1String("zh")); }

} // namespace

const QString Utilities::kSuperscriptTwo = QString(QChar(0x00B2));
const QString Utilities::kRegisteredSign = QString(QChar(0x00AE));

Utilities::Utilities() : QObject(nullptr) {}

// Defaulted here, where SleepInhibitor is a complete type, as destroying the owned inhibitor_
// requires.
Utilities::~Utilities() = default;

Utilities* Utilities::instance() {
  // Deliberately left on the heap without a delete: as a plain static, the QObject and its timer
  // would be destroyed at exit after the application object may be gone.
  static Utilities* object = new Utilities();
  return object;
}

// ---- The program's version

void Utilities::setApplicationVersion(const QString& version) {
  const QStringList sections = version.split(QLatin1Char('.'));
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const int value = sections.value(i).toInt(&ok, 10);
    versionParts[i] = ok ? value : 0;
  }
}

void Utilities::setApplicationVersionNumbers(int major, int minor, int patch, int build) {
  versionParts[0] = major;
  versionParts[1] = minor;
  versionParts[2] = patch;
  versionParts[3] = build;
}

QString Utilities::applicationShortVersion() {
  return QStringLiteral("%1.%2.%3").arg(versionParts[0]).arg(versionParts[1]).arg(versionParts[2]);
}

QString Utilities::applicationVersion() {
  return QStringLiteral("%1.%2.%3.%4").arg(versionParts[0]).arg(versionParts[1]).arg(versionParts[2]).arg(versionParts[3]);
}

// ---- Platform codes

int Utilities::osVersion() {
  // Every system this program runs on counts as the later one.
  if (osCode_ == 5)
    osCode_ = 4;
  // A stored 5 has been rewritten to 4 by now, so later readers of osCode_ see 4 as well. Other
  // codes pass through unchanged.
  return osCode_;
}

// False on every path; the call is there for its side effect on osCode_.
bool Utilities::osFlag() {
  osVersion();
  return false;
}

// ---- Keeping the display awake

void Utilities::reportActivity() {
  const ActivityReporter& reporter = activityReporter();
  if (reporter) {
    reporter();
    return;
  }
  // Built at the first report rather than with the instance, so a run that reports no activity, or
  // has its own reporter, creates no inhibitor.
  if (!inhibitor_)
    inhibitor_ = std::make_unique<vdt::desktop::SleepInhibitor>(QCoreApplication::applicationName());
  inhibitor_->simulateUserActivity();
}

// Starting twice is harmless: an existing timer is kept with its phase, and no second one is made.
// The timer needs a running event loop in the thread that owns the instance.
void Utilities::startSystemActivityTimer() {
  if (activityTimer_)
    return;
  activityTimer_ = new QTimer(this);
  activityTimer_->setInterval(kActivityIntervalMs);
  connect(activityTimer_, &QTimer::timeout, this, &Utilities::reportActivity);
  activityTimer_->start();
  // The first timeout comes a whole interval after the start, so this report covers the first 30
  // seconds.
  reportActivity();
}

void Utilities::stopSystemActivityTimer() {
  if (!activityTimer_)
    return;
  activityTimer_->stop();
  delete activityTimer_;
  // The null pointer is what marks the timer as stopped; without it, the next start would return
  // early and the next stop would delete the same timer again.
  activityTimer_ = nullptr;
}

// Requests are not counted: a single call with false stops the timer, however many calls with true
// came before. Two nested users would have to agree on who makes the last call.
void Utilities::keepMachineAwake(bool awake) {
  if (awake)
    instance()->startSystemActivityTimer();
  else
    instance()->stopSystemActivityTimer();
  // The timer works without this step, so a program whose application object is of another kind
  // still reports activity.
  if (PowerAwareApplication* application = PowerAwareApplication::instance())
    awake ? application->preventSleep() : application->allowSleep();
}

bool Utilities::isSystemActivityTimerRunning() const { return activityTimer_ && activityTimer_->isActive(); }

void Utilities::setActivityReporter(ActivityReporter reporter) { activityReporter() = std::move(reporter); }

// ---- Timing, sounds and the instrument framework

namespace {
double& pauseFraction() {
  static double fraction = 1.0;
  return fraction;
}
}  // namespace

void Utilities::setPauseFraction(double fraction) {
  // Keeps just the fractions strictly between 0 and 1; everything else, including NaN, for which
  // both comparisons fail, means full pauses. So 0.5 halves each pause, while 0, -2 and 1.5 all
  // leave it unchanged.
  pauseFraction() = fraction > 0 && fraction < 1 ? fraction : 1.0;
}

// Asks the instrument framework for its pace and falls back to 1.0 when the call throws or the
// answer lies outside the range above 0 up to 1. Callers thus get a usable factor even if the
// framework cannot be called.
double Utilities::devicePace() {
  try {
    const double pace = vdt::binder::korvelDevice().call(VDT_FN(KvDeviceCenterGetPace));
    return pace > 0 && pace <= 1 ? pace : 1.0;
  } catch (const std::exception&) {
    return 1.0;
  }
}

void Utilities::sleepMs(unsigned milliseconds) {
  // Rounding up keeps a short pause from vanishing: 250 ms at a fraction of 0.25 is 62.5 and
  // becomes 63, and 1 ms at 0.1 stays 1 ms.
  if (const double fraction = pauseFraction(); fraction < 1)
    milliseconds = static_cast<unsigned>(std::ceil(milliseconds * fraction));
  if (const Sleeper& wait = sleeper()) {
    wait(milliseconds);
    return;
  }
  // nanosleep rejects a nanosecond field of a full second or more, hence the split: 2500 ms
  // becomes 2 s and 500000000 ns.
  timespec wanted{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  timespec left{};
  // A signal ends nanosleep early with EINTR and puts the unslept time into left. Going on with
  // that remainder keeps the total pause; starting over with the first value would lengthen it at
  // each signal.
  while (nanosleep(&wanted, &left) != 0 && errno == EINTR)
    wanted = left;
}

void Utilities::setSoundPlayer(SoundPlayer player) { soundPlayer() = std::move(player); }

void Utilities::setSleeper(Sleeper wait) { sleeper() = std::move(wait); }

// The argument is ignored, so every code sounds the same.
void Utilities::playAlert(int) {
  const SoundPlayer& player = soundPlayer();
  if (player)
    player();
  else
    QApplication::beep();
}

void Utilities::playAlertSound() {
  for (int i = 0; i < 3; ++i) {
    // The pause comes before each sound, the first included, so that the three stay apart. It
    // blocks the calling thread for 750 ms in all at the full pause fraction, and sleepMs shortens
    // it along with other pauses.
    sleepMs(250);
    playAlert(1);
  }
}

// Gives the instrument framework one turn of its run loop. A failure thrown as a standard
// exception is dropped, so callers that poll in a loop cannot tell it from a turn without events.
void Utilities::pumpDeviceEvents() {
  try {
    vdt::binder::korvelDevice().call(VDT_FN(KvDeviceCenterRunLoopOnce));
  } catch (const std::exception&) {
  }
}

// ---- Locale and language

bool Utilities::isTraditionalChinese() {
  // The user's own language list, if the key exists, takes precedence even when it is empty; the
  // system's list is consulted only without the key. Only the first, most preferred language
  // counts: zh-Hant-TW first gives true, while en first and zh-Hant second gives false.
  const QSettings settings;
  QStringList languages = settings.value(QStringLiteral("AppleLanguages")).toStringList();
  if (!settings.contains(QStringLiteral("AppleLanguages")))
    languages = QLocale::system().uiLanguages();
  return !languages.isEmpty() && languages.first().contains(QLatin1String("Hant"));
}

// The region in the given name does not decide the result; the user's language list does. With
// zh-Hant preferred, even zh_CN comes back as zh_TW. Names that are not Chinese return untouched.
QString Utilities::normalizedChineseLocale(const QString& localeName) {
  if (!isChineseLocaleName(localeName))
    return localeName;
  return isTraditionalChinese() ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
}

QString Utilities::languageCode() {
  // This is the program's default locale, whereas isTraditionalChinese looks at the user's
  // language list. Outside Chinese the result is the first two letters of the name, so de_DE gives
  // de.
  const QLocale locale;
  if (locale.language() == QLocale::Chinese)
    return isTraditionalChinese() ? QStringLiteral("ZH-CHT") : QStringLiteral("ZH-CHS");
  return locale.name().left(2);
}

// Asks the system locale, not the program's default one, so a language chosen inside the program
// does not change the units.
bool Utilities::isMetricLocale() { return QLocale::system().country() != QLocale::UnitedStates; }

// ---- System

void Utilities::openUrl(const QString& address) { vdt::desktop::openAddress(address); }

QString Utilities::processorArchitecture() { return machineArchitecture(); }

// Tries the patterns in order of preference, each against the whole NAME=value entry. A pattern
// also matches longer names with the same beginning, as USER.* does for USER_ID=5, and what comes
// back can be a domain or host name.
QString Utilities::userNameFromEnvironment() {
  static const char* const patterns[] = {"USERNAME.*", "USERDOMAIN.*", "HOSTNAME.*",
                                         "DOMAINNAME.*", "COMPUTERNAME.*", "USER.*"};
  const QStringList environment = QProcessEnvironment::systemEnvironment().toStringList();
  for (const char* pattern : patterns) {
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    for (const QString& entry : environment) {
      if (!re.match(entry).hasMatch())
        continue;
      const QStringList parts = entry.split(QLatin1Char('='));
      // Exactly one equals sign is needed to tell the name from the value: USER=anna gives anna,
      // but USER=a=b has three parts. In that case the break gives up on this pattern and the next
      // one is tried.
      if (parts.size() == 2)
        return parts[1];
      break;
    }
  }
  return QString();
}

// The result is empty when the private folder could not be created, so check it before writing.
// The name test with number 3 gives test_3.icc in that folder; the file itself is not created
// here.
QString Utilities::temporaryProfilePath(const QString& name, int number) {
  const QString folder = privateTemporaryFolder();
  if (folder.isEmpty())
    return QString();
  return QDir::toNativeSeparators(folder + QLatin1Char('/') + name + QLatin1Char('_') + QString::number(number) +
                                  QStringLiteral(".icc"));
}

QString Utilities::temporaryProfilePath(const QString& first, const QString& second, int number) {
  const QString folder = privateTemporaryFolder();
  if (folder.isEmpty())
    return QString();
  // Dots are replaced in the second part alone, so that the one before icc stays the only dot it
  // can be confused with: base, v1.2 and 7 give base_v1_2_7.icc.
  QString dotted = second;
  dotted.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QDir::toNativeSeparators(folder + QStringLiteral("/%1_%2_%3.icc").arg(first, dotted).arg(number));
}

bool Utilities::removeFile(const QString& path) { return QFile::remove(path); }

// ---- Windows and screens

QWidget* Utilities::mainWindow() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* w : windows) {
    // The main window is recognised by having a menu bar somewhere below it. Any other top-level
    // widget that gains a menu bar could be returned instead, as the order of the list is not
    // defined.
    if (w->findChild<QMenuBar*>())
      return w;
  }
  return nullptr;
}

QWidget* Utilities::firstVisibleWindow() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* w : windows) {
    // isHidden is false for a minimised window too, so such a window can be returned. If none
    // qualifies, the active window is the fallback, and that may be null.
    if (w->isWindow() && !w->isHidden())
      return w;
  }
  return QApplication::activeWindow();
}

int Utilities::activeScreenNumber() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QWidget* active = QApplication::activeWindow();
  QScreen* screen = active ? active->screen() : nullptr;
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  // An index into QGuiApplication::screens, counted from 0; it is -1 when there is no screen at
  // all.
  return screens.indexOf(screen);
}

QRect Utilities::screenOfMainWindow() {
  QString missing;
  QScreen* screen = nullptr;
  QWidget* main = mainWindow();
  if (!main) {
    missing = QStringLiteral("screenWidget");
  } else if (QWindow* handle = main->windowHandle(); !handle) {
    // A widget has no window handle until its native window is created, so a call made before the
    // main window is first shown can end here.
    missing = QStringLiteral("window");
  } else if (!(screen = handle->screen())) {
    missing = QStringLiteral("pScreen");
  }
  if (!missing.isEmpty()) {
    logError(QStringLiteral("Utilities.cpp:1274"), QStringLiteral("Could not load the %1.").arg(missing));
    // Callers get a small valid rectangle rather than an empty one, so the log entry is the sign
    // that no screen was found.
    return QRect(0, 0, 10, 10);
  }
  return screen->geometry();
}

bool Utilities::isLargeDisplay() {
  QWidget* main = mainWindow();
  QWindow* handle = main ? main->windowHandle() : nullptr;
  QScreen* screen = handle ? handle->screen() : nullptr;
  if (!screen)
    return false;
  // Physical size in millimetres, not pixels, and both limits are exclusive: 597 x 336 counts as
  // large, 527 x 296 does not because of its height. The two projector workflows are excluded
  // whatever the size.
  const QSizeF mm = screen->physicalSize();
  const WorkflowKind workflow = RunningWorkflow::kind();
  return mm.width() > 500 && mm.height() > 300 && workflow != WorkflowKind::ProjectorProfile &&
         workflow != WorkflowKind::BasicProjectorProfile;
}

// Scales the content to the largest size that fits the box with its proportions kept. A box of 200
// x 100 and content of 50 x 50 have the ratios 2 and 1, so the height limits and the result is 100
// x 100. A zero height counts as a ratio of 1, which avoids the division.
QSize Utilities::fitSize(int boxWidth, int boxHeight, int contentWidth, int contentHeight) {
  const double boxRatio = boxHeight > 0 ? double(boxWidth) / double(boxHeight) : 1.0;
  const double contentRatio = contentHeight > 0 ? double(contentWidth) / double(contentHeight) : 1.0;
  if (boxRatio > contentRatio) {
    // The product is formed in 64 bits, since two large int sizes could overflow before the
    // division. The division drops the fraction, so the width does not exceed the box.
    const int width = contentHeight > 0 ? int(qint64(contentWidth) * boxHeight / contentHeight) : boxHeight;
    return QSize(width, boxHeight);
  }
  // The width limits here: a 100 x 200 box with 50 x 50 content gives a height of 50 * 100 / 50 =
  // 100.
  const int height = contentWidth > 0 ? int(qint64(contentHeight) * boxWidth / contentWidth) : boxWidth;
  return QSize(boxWidth, height);
}

// ---- The tray program

int Utilities::processCount(const QString& executableName) {
  int count = 0;
  for (const vdt::desktop::RunningProcess& process : vdt::desktop::runningProcesses())
    if (QFileInfo(process.executable).fileName() == executableName) ++count;
  return count;
}

void Utilities::setExecutablePath(const QString& path) { executablePathOverride() = path; }

QString Utilities::executablePath() {
  const QString& path = executablePathOverride();
  return path.isEmpty() ? QCoreApplication::applicationFilePath() : path;
}

QString Utilities::trayProgramPath() {
  // The suite's tray sits beside this program's bundle, as the main program
  // finds it: up from MacOS to Contents, the bundle and its folder.
  QDir folder = QFileInfo(executablePath()).absoluteDir();
  // For /Apps/Suite/Ondrana.app/Contents/MacOS/x the folder starts at MacOS, and the three steps
  // lead to Contents, Ondrana.app and Suite. A path with too few levels yields an empty result,
  // which launchTrayProgram treats as a failed start.
  for (int i = 0; i < 3; ++i) {
    if (!folder.cdUp())
      return QString();
  }
  return folder.filePath(QStringLiteral("Verdanto Tray.app/Contents/MacOS/VerdantoTray"));
}

void Utilities::launchTrayProgram() {
  const QString trayName = QStringLiteral("VerdantoTray");
  const QString path = trayProgramPath();
  // Only this program's own tray counts as running: a tray started from
  // another copy of the suite is not the one beside this bundle.
  const QString own = QFileInfo(path).canonicalFilePath();
  // canonicalFilePath resolves links and is empty for a file that does not exist. The check keeps
  // an empty path from matching a process whose executable is unknown.
  if (!own.isEmpty()) {
    for (const vdt::desktop::RunningProcess& process : vdt::desktop::runningProcesses())
      if (process.executable == own) return;
  }
  // All three conditions must hold for a silent return; a missing path, a file without execute
  // permission and a failed start end in the same warning.
  if (!path.isEmpty() && QFileInfo(path).isExecutable() && vdt::desktop::startDetached({path, {}}))
    return;
  MessagePresenter::warning(MessagePresenter::ownerWindow(), trayName,
                            QObject::tr("Unable to launch %1. Please reinstall Ondrana.").arg(trayName));
}

// ---- Display measurement

double Utilities::estimatedDisplayMeasuringTime(int patchCount) {
  using KorvelDevice::DeviceController;
  using KorvelDevice::ZaDavGen2DeviceController;
  const int kind = DeviceSettings::instance()->defaultDisplayDeviceKind();
  double perPatch = 0;
  switch (kind) {
    case 0:
    case 1:
    case 3: {
      auto* gen2 = dynamic_cast<ZaDavGen2DeviceController*>(
          DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
      // Accelerated: an instrument whose adaptive measurements are off.
      if (!gen2 || gen2->acceleratedMode())
        perPatch = 2300;
      else if (kind != 3)
        perPatch = 3250;
      else
        perPatch = gen2->isSecondGenerationHardware(gen2->device()) ? 3250 : 2300;
      // placeholder
      break;
    }
    case 17:
    case 18:
      perPatch = 900;
      break;
    default:
      logError(QStringLiteral("Utilities.cpp:757"), QStringLiteral("Device is not supported for display estimation time"));
      // A negative result means that no estimate exists, so test for it before adding or showing
      // the time.
      return -1;
  }
  // The per-patch figure times the count: 100 patches at 2300 give 230000.
  return double(float(patchCount)) * perPatch;
}

// ---- Help video

void Utilities::onVideoRequestFinished(bool success) {
  if (success)
    openUrl(videoAddress);
  else
    openLocalVideo();
}

void Utilities::openLocalVideo() {
  // A slash could lead out of the Video folder, so such a name opens nothing, just like an empty
  // one.
  if (videoName.isEmpty() || videoName.contains(QLatin1Char('/')))
    return;
  const QString path = QFileInfo(executablePath()).absolutePath() + QStringLiteral("/Video/") + videoName +
                       QStringLiteral(".mov");
  if (QFileInfo::exists(path))
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// ---- Messages at the end of a measurement

// The icons live in this static library: its resources are registered by
// hand, once.
static void registerMeasurementIcons() {
  static std::once_flag once;
  // Q_INIT_RESOURCE declares a function in the enclosing scope, so this code has to stay outside
  // any namespace or the link fails.
  std::call_once(once, [] { Q_INIT_RESOURCE(MeasurementIcons); });
}

namespace {

QString measurementIconPath(const char* file) {
  // Registration has to come before the path is used, as an unregistered resource path finds no
  // icon.
  registerMeasurementIcons();
  return Product::resourcePrefix() + QLatin1String(file);
}

} // namespace

// Fills both output arguments on every path. nextOnly matters only after a success, where it
// leaves out the advice to save.
void Utilities::measurementCompletedText(bool success, bool nextOnly, QString& text, QString& iconPath) {
  if (!success) {
    text = tr("Measurement completed with errors.\nVerify all parameters and re-measure if necessary");
    iconPath = measurementIconPath("RedX.png");
    return;
  }
  text = nextOnly ? tr("Measurement successfully completed.\nClick \"Next\" to continue to the next step.")
                  : tr("Measurement successfully completed.\nClick \"Save\" to keep your measurement\nfor future "
                       "use.\nClick \"Next\" to continue to the next step.");
  iconPath = measurementIconPath("glossycheckgreen.png");
}

// ---- Looks of push buttons and combo boxes

namespace {

// Each call makes a new effect, because a QGraphicsEffect can serve one widget at a time;
// installing it on a second one would remove it from the first.
QGraphicsDropShadowEffect* orangeShadow() {
  auto* shadow = new QGraphicsDropShadowEffect();
  shadow->setOffset(0, 0);
  shadow->setBlurRadius(20);
  shadow->setColor(QColor(255, 165, 50, 255));
  return shadow;
}

// Only the two classes themselves take a sheet; their subclasses do not.
void applyLook(QWidget* widget, QGraphicsDropShadowEffect* shadow, const QString& buttonSheet,
               const QString& comboSheet) {
  // className gives the exact class, whereas qobject_cast would accept subclasses as well.
  const QLatin1String className(widget->metaObject()->className());
  if (className == QLatin1String("QPushButton") && !buttonSheet.isEmpty())
    widget->setStyleSheet(buttonSheet);
  else if (className == QLatin1String("QComboBox") && !comboSheet.isEmpty())
    widget->setStyleSheet(comboSheet);
  // Runs for widgets of any class, even those that got no sheet. The widget takes ownership of the
  // shadow and deletes the effect it had before.
  if (shadow)
    widget->setGraphicsEffect(shadow);
}

QString gradientSheet(const char* widgetClass) {
  return QStringLiteral(
             "%1{background-color: QLinearGradient(x1 : 0, y1 : 0, x2 : 0, y2 : 1, stop : 0.1 #ffffff, stop: 0.2 "
             "#f5f5f5, stop:0.8 #d0d0d0);}%1:hover{background-color: QLinearGradient(x1:0, y1:0, x2:0, "
             "y2:1,stop:0.1 #f5f5f5, stop: 0.2 #e0e0e0, stop:0.8 #b8b8b8);}%1:pressed{background-color: "
             "QLinearGradient(x1:0, y1:0, x2:0, y2:1,stop:0.1 #f5f5f5, stop: 0.2 #e0e0e0, stop:0.8 #b8b8b8);}")
      .arg(QLatin1String(widgetClass));
}

QString blueSheet(const char* widgetClass) {
  // One arg call replaces every %1, so the class name lands in the normal, hover and pressed rules
  // alike.
  return QStringLiteral(
             "%1{background-color: rgb(30, 144, 255);}%1:hover{background-color: rgb(10, 120, 255);}%1:pressed{"
             "background-color: rgb(60, 170, 255);}")
      .arg(QLatin1String(widgetClass));
}

} // namespace

void Utilities::styleOrangeButton(QWidget* widget) {
  if (!widget)
    return;
  // The empty last sheet means that a combo box gets the orange shadow but keeps its own colours.
  applyLook(widget, orangeShadow(),
            QStringLiteral("QPushButton{background-color: rgb(255, 165, 50);}QPushButton:hover{background-color: "
                           "rgb(255, 120, 50);}QPushButton:pressed{background-color: rgb(255, 170, 60);}"),
            QString());
}

void Utilities::styleBlueButton(QWidget* widget) {
  if (!widget)
    return;
  applyLook(widget, orangeShadow(), blueSheet("QPushButton"), blueSheet("QComboBox"));
}

void Utilities::styleGradientButton(QWidget* widget) {
  if (!widget)
    return;
  // Without a shadow to set, applyLook leaves an existing effect in place, so a widget styled
  // orange or blue earlier keeps its glow.
  applyLook(widget, nullptr, gradientSheet("QPushButton"), gradientSheet("QComboBox"));
}

// ---- Patch and measurement utilities ----

int Utilities::cxfMeasurementType(int illuminationMode) {
  // Modes 0 to 4 map to 1, modes 5 and 6 to 0, and anything else to -1, which callers must tell
  // apart from the valid 0.
  if (illuminationMode >= 0 && illuminationMode <= 4)
    return 1;
  if (illuminationMode == 5 || illuminationMode == 6)
    return 0;
  return -1;
}

QString Utilities::primariesLogName(int primaries) {
  // "Cusyom_uv" is the name earlier logs carry; log readers match it.
  static const char* const names[] = {"AdobeRGB", "sRGB",      "Rec601", "Rec709", "DCIP3",    "SMPTEC",
                                      "Native",   "Custom_xy", "Cusyom_uv", "NTSC", "PAL-SECAM"};
  // The bounds follow the table's eleven entries, 0 to 10; adding a name means raising the upper
  // limit, and the order must stay as the index selects the text.
  if (primaries < 0 || primaries > 10)
    return QStringLiteral("Unknown");
  return QString::fromLatin1(names[primaries]);
}

// Cells are centred on multiples of cellSize, with 8 units cut off at each edge. Index 2 with size
// 40 has its centre at 80 and accepts positions above 68 and below 92. Sizes up to 17 leave no
// room between the margins, so only index 0, which accepts any position, can succeed.
bool Utilities::isInsideCell(int index, int cellSize, double position) {
  if (index == 0)
    return true;
  const int centre = index * cellSize;
  const int half = cellSize / 2;
  return position > centre - half + 8 && position < centre + half - 8;
}

bool Utilities::isDigits(const QByteArray& text) {
  if (text.isEmpty())
    return false;
  for (const char c : text) {
    // A minus sign passes at any place, so -12 and 1-2 are both accepted; a true result does not
    // promise that the text converts to a number.
    if (!((c >= '0' && c <= '9') || c == '-'))
      return false;
  }
  return true;
}

QString Utilities::spotInstrumentName(int instrumentKind) {
  // A kind that is not in the list gives an empty name rather than an error.
  return DeviceSDKWrapper::spotInstrumentNames().value(static_cast<MeasurementDevice>(instrumentKind));
}

bool Utilities::isSpotInstrumentName(const QByteArray& name) {
  const QString text = QString::fromUtf8(name);
  const auto names = DeviceSDKWrapper::spotInstrumentNames();
  for (const QString& known : names) {
    if (known == text)
      return true;
  }
  return false;
}

QString Utilities::measurementDeviceAttribute(const QMap<QString, QString>& attributes) {
  const auto it = attributes.constFind(QStringLiteral("MeasurementDevice"));
  return it == attributes.constEnd() ? QString() : it.value();
}

// Passes on the device name only if it equals a known spot instrument's name exactly, letter case
// included; otherwise the result is empty.
QString Utilities::instrumentNameFromMap(const QMap<QString, QString>& attributes) {
  const QString name = measurementDeviceAttribute(attributes);
  return isSpotInstrumentName(name.toUtf8()) ? name : QString();
}

// An empty result has three causes: the profile cannot be opened, its data cannot be parsed, or
// the attribute is absent. Only the first shows a box, and the second is just logged.
QString Utilities::anchorMeasurementDevice(const QString& profilePath) {
  // Reading a profile's embedded data needs no workflow of its own, so the
  // current one (and whatever the user has not saved in it) stays.
  int version = 0;
  // The CxF3 code logs why a profile's data cannot be opened.
  const std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openFromProfile(profilePath, version));
  if (!file) {
    // The box is the workflow's error box: the arrow cursor while it is open.
    OverrideCursor arrow(Qt::ArrowCursor);
    MessagePresenter::show(MessagePresenter::Kind::Critical, nullptr, Product::applicationName(),
                           QCoreApplication::translate("QObject", "Error opening profile file: \n'%1'.").arg(profilePath));
    return QString();
  }
  TestChartInfo chart;
  file->setSession(RunningWorkflow::session());
  if (!file->parseAndLoadAttributes(chart)) {
    logError(QStringLiteral("Utilities:1846"), QStringLiteral("Error loading anchor CxF data from profile '%1'.").arg(profilePath));
    return QString();
  }
  QMap<QString, QString> attributes;
  // The attributes are read after parseAndLoadAttributes has succeeded, so an unparsed file does
  // not get this far.
  file->customAttributes(attributes);
  return measurementDeviceAttribute(attributes);
}

// Shows the warning itself on a mismatch, so callers need only act on the false.
bool Utilities::checkMeasurementColorSpace(const TestChartInfo& chart) {
  const int current = RunningWorkflow::testChartColorSpace();
  if (chart.colorSpace == current)
    return true;
  const QString text = QCoreApplication::translate("Utilities",
                                                   "Measurement color space (%1) does not match the workflow color space (%2).")
                           .arg(Settings::deviceColorSpaceChoices.value(chart.colorSpace),
                                Settings::deviceColorSpaceChoices.value(current));
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(), text);
  return false;
}

void Utilities::markMeasurementEmissive(KvCT::MeasuredColor& measured, KvCT::ColorValue& referenceWhite) {
  KvCT::MeasuredColorValue* first = nullptr;
  // Does nothing when there is no first value, so an empty measurement passes through unchanged.
  if (measured.measuredColorByIndex(0, first) && first)
    PatchMeasurements::addLabAgainstWhite(*first, referenceWhite);
}

// Walks the readings once, in order, and takes the first one inside each patch's window. With a
// spacing of 40, readings at 0, 0.010 and 0.039 become 0, 10 and 39 mm: the first is taken for
// patch 0, the second lies outside 28 to 52 and is skipped, the third is taken for patch 1.
bool Utilities::selectMeasurementsByPosition(int patchCount, int patchSpacing, const std::vector<double>& positions,
                                             KvCT::ColorValue& referenceWhite,
                                             const std::vector<KvCT::MeasuredColor>& measurements,
                                             std::vector<KvCT::MeasuredColor>& selected) {
  // A row without patches has nothing to take a reading for.
  if (positions.empty() || patchCount <= 0)
    return false;
  int picked = 0;
  // A position without its measurement ends the walk like a missing one.
  const size_t available = std::min(positions.size(), measurements.size());
  for (size_t j = 0; picked < patchCount; ++j) {
    // Readings ran out before every patch had one. Those already appended to selected stay there,
    // so callers should discard it on false.
    if (j >= available)
      return false;
    const double millimetres = positions[j] * 1000.0;
    const int centre = picked * patchSpacing;
    const int half = patchSpacing / 2;
    if (picked == 0 || (millimetres > centre - half + 8 && millimetres < centre + half - 8)) {
      // Appends without clearing, so selected should come in empty. The white reference is then
      // applied to the new element, as the input is const.
      selected.push_back(measurements[j]);
      markMeasurementEmissive(selected.back(), referenceWhite);
      ++picked;
    }
  }
  return picked == patchCount;
}

int Utilities::patchCountOnRow(const QList<KvCT::Patch>& patches, int page, int row) {
  return int(std::count_if(patches.begin(), patches.end(), [page, row](const KvCT::Patch& patch) {
    return patch.location().page() == page && patch.location().row() == row;
  }));
}

namespace {
// A measurement log in "Logger/" of the log folder; not open when that
// folder is missing. Numbers as the C locale writes them, whatever the
// user's.
struct MeasurementLogFile {
  MeasurementLogFile(const QString& name, QIODevice::OpenMode mode)
      : file(FolderUtils::instance()->logFolder() + QStringLiteral("Logger/") + name) {
    if (file.open(mode | QIODevice::Text)) {
      stream.setDevice(&file);
      stream.setCodec("UTF-8");
      // A decimal comma from the user's locale would be read as a column separator.
      stream.setLocale(QLocale::c());
    }
  }
  bool isOpen() const { return file.isOpen(); }
  QFile file;
  // Declared after file so that it is destroyed first: its buffered text is flushed while the file
  // is still open. Swapping the two members could lose the end of a log.
  QTextStream stream;
};

const KvCT::MeasuredColorValue* firstValue(const KvCT::MeasuredColor& measured) {
  KvCT::MeasuredColorValue* value = nullptr;
  return measured.measuredColorByIndex(0, value) ? value : nullptr;
}
} // namespace

void Utilities::writeLabAndSpectral(QTextStream& stream, const KvCT::MeasuredColorValue* value) {
  if (!value)
    return;
  KvCT::ColorValue* labValue = nullptr;
  KvCT::ColorValue* spectralValue = nullptr;
  KvCT::LabColorValue* lab = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  // Lab and spectral data are both required before anything is written, so a row holds either all
  // its colour columns or none. Each value is followed by a comma, the last included.
  if (!value->colorValue(KvCT::KvCS_Lab, labValue) || !labValue->toLab(lab) ||
      !value->colorValue(KvCT::KvCS_Spectral, spectralValue) || !spectralValue->toSpectral(spectral))
    return;
  stream << lab->L() << ',' << lab->a() << ',' << lab->b() << ',';
  for (const double v : spectral->coordinates())
    stream << v << ',';
}

void Utilities::writeMeasurementLog(const QList<KvCT::Patch>& patches, QString& fileName, bool withSpectral) {
  PatchMeasurements::writeMeasurementLog(patches, fileName, withSpectral, RunningWorkflow::testChartColorSpace());
}

void Utilities::writeSingleMeasurementLog(const QString& baseName, const KvCT::MeasuredColor& measured) {
  MeasurementLogFile log(baseName + QStringLiteral(".csv"), QIODevice::WriteOnly | QIODevice::Truncate);
  if (!log.isOpen())
    return;
  // The two commas after the heading leave row and position blank, since a single measurement has
  // neither.
  log.stream << "row,position,L,a,b,spectrals\n,,";
  writeLabAndSpectral(log.stream, firstValue(measured));
  log.stream << '\n';
}

void Utilities::writeLightBoxLog(const std::vector<double>& positions, const std::vector<KvCT::MeasuredColor>& measured) {
  MeasurementLogFile log(QStringLiteral("LightBoxMeasurementsWithPositions.csv"),
                         QIODevice::WriteOnly | QIODevice::Truncate);
  if (!log.isOpen())
    return;
  log.stream << "row,position,L,a,b,spectrals\n";
  // The heading is already out, so lists of different lengths leave a file with the heading alone
  // instead of pairing values with wrong positions.
  if (positions.size() != measured.size())
    return;
  for (size_t i = 0; i < measured.size(); ++i) {
    // Rows are numbered from 1 and positions are scaled by 1000, so a first entry at 0.04 starts
    // with 1,40.
    log.stream << int(i + 1) << ',' << positions[i] * 1000.0 << ',';
    writeLabAndSpectral(log.stream, firstValue(measured[i]));
    log.stream << '\n';
  }
}

void Utilities::writeRowLog(const QString& baseName, int row, const std::vector<KvCT::MeasuredColor>& measured) {
  // Appending keeps earlier passes over the same row: each call adds a block set off by blank
  // lines and with its own heading.
  MeasurementLogFile log(QStringLiteral("%1_Row_%2.csv").arg(baseName).arg(row), QIODevice::Append);
  if (!log.isOpen())
    return;
  log.stream << "\n\n,column,L,a,b,spectrals\n";
  for (size_t i = 0; i < measured.size(); ++i) {
    log.stream << ',' << int(i + 1) << ',';
    writeLabAndSpectral(log.stream, firstValue(measured[i]));
    log.stream << '\n';
  }
}

// Codes that share a layout share a case. An unknown code, such as 8, returns false and leaves
// columns and rows as the caller set them, so they must not be used unless the result is true.
bool lightTemplateNumberOfColumnsAndRows(int templateCode, int& columns, int& rows) {
  switch (templateCode) {
  case 2:
    columns = 6;
    rows = 9;
    return true;
  case 3:
  case 4:
  case 5:
  case 6:
    columns = 9;
    rows = 12;
    return true;
  case 7:
    columns = 8;
    rows = 13;
    return true;
  case 15:
    columns = 7;
    rows = 8;
    return true;
  case 16:
    columns = 5;
    rows = 10;
    return true;
  default:
    return false;
  }
}
