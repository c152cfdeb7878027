// The three bundles, with every library in each Frameworks folder, and the
// programs start and stay up.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "NamedLock.h"

#include <algorithm>
#include <functional>

#include <csignal>
#include <dlfcn.h>

namespace {
const QString root = QStringLiteral(VDT_BUNDLE_ROOT);

struct Program {
  const char* bundle;
  const char* executable;
};
const Program programs[] = {
    {"Verdanto.app", "Verdanto"},
    {"Verdanto Tray.app", "VerdantoTray"},
    {"Verdanto Display.app", "Verdanto Display"},
};
// Each loads from its own bundle: the instrument framework and the DDC
// library and the monitors' calibration library find the monitors' library
// beside them, the target recognition the engine.
const char* libraries[] = {"libVantor.so",         "libKorvelDevice.so",   "libMarluneColor.so",
                           "Swatchform.so",        "Nocto.so",             "libKorvelStandard.so",
                           "libPressel.so",        "libVirtualMonitor.so", "libQuillonDDC.so",
                           "libTemperon.so",       "libVantorDigitalCamera.so"};
} // namespace

TEST(Bundles, EachBundleHasItsFoldersAndEveryLibrary) {
  for (const auto& p : programs) {
    const QString contents = root + "/" + p.bundle + "/Contents";
    EXPECT_TRUE(QFileInfo(contents + "/MacOS/" + p.executable).isExecutable()) << p.bundle;
    EXPECT_TRUE(QDir(contents + "/Resources").exists()) << p.bundle;
    for (const char* lib : libraries) {
      const QString path = contents + "/Frameworks/" + lib;
      ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
      void* h = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
      EXPECT_NE(h, nullptr) << path.toStdString() << ": " << ::dlerror();
    }
  }
}

TEST(Bundles, TheDisplayBundleCarriesItsCalibrationLoader) {
  // The display program's login entry starts it at the next login.
  EXPECT_TRUE(QFileInfo(root + "/Verdanto Display.app/Contents/MacOS/load-calibration").isExecutable());
}

TEST(Bundles, EachBundleCarriesTheProfilingResourceProfiles) {
  // The profiling program looks in "Profiles" (case for case), the main
  // program in "profiles"; one is a link to the other, so that the main
  // program, which reads both, lists each profile once.
  const char* names[] = {"CMYK_1-Profile.icc", "CMYK_2-Profile.icc", "CMYK_3-Profile.icc", "CMYK_4-Profile.icc",
                         "labpreview.icc",     "cmykPreview.icc",    "Korvel_LinearProfile.icc",
                         "sRGB-Profile.icc",   "Lab-Profile.icm",    "CMYK-Profile.icc",   "XYZ-Profile.icc"};
  for (const auto& p : programs) {
    const QString resources = root + "/" + p.bundle + "/Contents/Resources/";
    EXPECT_EQ(QFileInfo(resources + "Profiles").canonicalFilePath(), QFileInfo(resources + "profiles").canonicalFilePath());
    for (const char* folder : {"Profiles", "profiles"}) {
      for (const char* name : names) {
        const QFileInfo file(root + "/" + p.bundle + "/Contents/Resources/" + folder + "/" + name);
        EXPECT_TRUE(file.isFile() && file.size() > 128) << file.filePath().toStdString();
      }
    }
  }
}

TEST(Bundles, SiblingsAreFourFoldersUpFromEachExecutable) {
  for (const auto& p : programs) {
    QDir dir(root + "/" + p.bundle + "/Contents/MacOS/");
    const QString exe = dir.filePath(p.executable);
    QDir up = QFileInfo(exe).dir();  // MacOS
    for (int i = 0; i < 3; ++i)
      up.cdUp();  // Contents, bundle, folder of bundles
    for (const auto& other : programs)
      EXPECT_TRUE(QDir(up.filePath(other.bundle)).exists()) << other.bundle;
  }
}

TEST(Bundles, EachProgramStartsAndStaysUpUntilClosed) {
  for (const auto& p : programs) {
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    proc.start(root + "/" + p.bundle + "/Contents/MacOS/" + p.executable, QStringList());
    ASSERT_TRUE(proc.waitForStarted(10000)) << p.executable;
    EXPECT_FALSE(proc.waitForFinished(2000)) << p.executable << " exited early with " << proc.exitCode();
    EXPECT_EQ(proc.state(), QProcess::Running) << p.executable;
    proc.terminate();
    if (!proc.waitForFinished(5000)) {
      proc.kill();
      proc.waitForFinished(5000);
    }
  }
}

TEST(Bundles, ProfilingProgramRunsOnceAndASecondStartLeavesItsLogAlone) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  const QString exe = root + "/Verdanto Display.app/Contents/MacOS/Verdanto Display";
  const QString log = env.value("XDG_STATE_HOME", QDir::homePath() + "/.local/state") +
                      "/Verdanto Display/Verdanto DisplayLogger.txt";
  QFile::remove(log);
  QProcess first;
  first.setProcessEnvironment(env);
  first.start(exe, QStringList());
  ASSERT_TRUE(first.waitForStarted(10000));
  // The settings files of a first run. The program writes them while it
  // starts, which on a loaded machine takes a while: wait for them to be
  // complete (or for the program to end), never a fixed time.
  const QString data = env.value("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
  const QString config = env.value("XDG_CONFIG_HOME", QDir::homePath() + "/.config");
  const auto workflowKeys = [&] {
    return QSettings(data + "/Verdanto/Verdanto Display/RuDaR2WorkflowSettings.ini", QSettings::IniFormat)
        .allKeys()
        .size();
  };
  const auto firstUseKeys = [&] {
    QStringList keys = QSettings(config + "/Verdanto/Verdanto Display.conf", QSettings::IniFormat).allKeys();
    // Each display the engine finds is marked connected under a name that
    // depends on the screen the run has: those marks are not first-use keys.
    static const QRegularExpression connectedMark(QStringLiteral("^Devices/Displays/[^/]+/DisplayConnected$"));
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [](const QString& key) { return connectedMark.match(key).hasMatch(); }),
               keys.end());
    keys.sort();
    return keys;
  };
  // The workflow defaults a first run stores, the preview choices of the
  // display profile page and of the printer profile settings page (each the
  // built-in picture and its custom flag) among them.
  constexpr int kFirstRunWorkflowKeys = 21;
  const QStringList expectedFirstUse{"AllowAnalytics", "AnalyticsClientId", "Last Device Selection Index",
                                     "Scanner Target Type"};
  {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000 && !first.waitForFinished(200) &&
           !(QFileInfo(log).isFile() && workflowKeys() == kFirstRunWorkflowKeys && firstUseKeys() == expectedFirstUse)) {
    }
  }
  ASSERT_EQ(first.state(), QProcess::Running) << "exited early with " << first.exitCode();
  ASSERT_TRUE(QFileInfo(log).isFile()) << log.toStdString();
  EXPECT_EQ(workflowKeys(), kFirstRunWorkflowKeys);
  EXPECT_EQ(firstUseKeys(), expectedFirstUse);
  // What the first instance has written once it has settled (the size stays
  // the same for a second and a half).
  QByteArray firstLines;
  {
    QElapsedTimer waited;
    waited.start();
    qint64 size = -1;
    int steady = 0;
    while (steady < 3 && waited.elapsed() < 30000) {
      QThread::msleep(500);
      const qint64 now = QFileInfo(log).size();
      steady = now == size ? steady + 1 : 0;
      size = now;
    }
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    firstLines = f.readAll();
  }
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(exe, QStringList());
  ASSERT_TRUE(second.waitForStarted(10000));
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The second start neither truncated nor wrote over the first's log.
  EXPECT_TRUE(f.readAll().startsWith(firstLines));
  EXPECT_EQ(first.state(), QProcess::Running);
  first.terminate();
  if (!first.waitForFinished(5000)) {
    first.kill();
    first.waitForFinished(5000);
  }
}

namespace {
// Waits for the condition while the process runs, up to the limit.
bool waitWhileRunning(QProcess& process, const std::function<bool()>& condition, int limitMs) {
  QElapsedTimer waited;
  waited.start();
  while (!condition()) {
    if (waited.elapsed() > limitMs || process.waitForFinished(200))
      return condition();
  }
  return true;
}

QStringList previewFolders(const QString& temporary) {
  return QDir(temporary).entryList({QStringLiteral("verdanto-preview-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}
} // namespace

// The session's end (SIGTERM) and Ctrl+C (SIGINT) quit the main program as
// a quit does: it ends by itself with 0, the preferences file holds the
// window's place and the last workflow, and its temporary folder is gone.
TEST(Bundles, TheMainProgramQuitsOnTheSessionsEndAsAQuitDoes) {
  for (const int signal : {SIGTERM, SIGINT}) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    env.insert("TMPDIR", temporary.path());
    const QString preferences =
        env.value("XDG_CONFIG_HOME", QDir::homePath() + "/.config") + QStringLiteral("/VIZi3.xml");
    QFile::remove(preferences);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(root + "/Verdanto.app/Contents/MacOS/Verdanto", QStringList());
    ASSERT_TRUE(program.waitForStarted(10000));
    // Started: the preview's temporary folder is made as the window opens.
    ASSERT_TRUE(waitWhileRunning(program, [&] { return !previewFolders(temporary.path()).isEmpty(); }, 120000))
        << "the program made no temporary folder; it ended with " << program.exitCode();
    ASSERT_EQ(program.state(), QProcess::Running);
    ASSERT_FALSE(QFileInfo::exists(preferences)) << "the start wrote the preferences already";
    ::kill(pid_t(program.processId()), signal);
    ASSERT_TRUE(program.waitForFinished(60000)) << "signal " << signal;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "signal " << signal;
    EXPECT_EQ(program.exitCode(), 0) << "signal " << signal;
    QFile written(preferences);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << preferences.toStdString() << " was not written";
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("vdtmainwindow_width") && text.contains("lastusedworkflow")) << text.toStdString();
    EXPECT_EQ(previewFolders(temporary.path()), QStringList()) << "signal " << signal;
  }
}

// The same signals end the tray reminder as its Quit item does: it ends by
// itself with 0 and lets go of its lock, which a process ended by the
// signal leaves behind.
TEST(Bundles, TheTrayQuitsOnTheSessionsEndAsItsQuitDoes) {
  const QString lock = vdt::desktop::NamedLock::lockFilePath(QStringLiteral("VerdantoTray"));
  for (const int signal : {SIGTERM, SIGINT}) {
    QFile::remove(lock);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess tray;
    tray.setProcessEnvironment(env);
    tray.setProcessChannelMode(QProcess::ForwardedChannels);
    tray.start(root + "/Verdanto Tray.app/Contents/MacOS/VerdantoTray", QStringList());
    ASSERT_TRUE(tray.waitForStarted(10000));
    ASSERT_TRUE(waitWhileRunning(tray, [&] { return QFileInfo::exists(lock); }, 120000))
        << "the tray took no lock; it ended with " << tray.exitCode();
    ::kill(pid_t(tray.processId()), signal);
    ASSERT_TRUE(tray.waitForFinished(60000)) << "signal " << signal;
    EXPECT_EQ(tray.exitStatus(), QProcess::NormalExit) << "signal " << signal;
    EXPECT_EQ(tray.exitCode(), 0) << "signal " << signal;
    EXPECT_FALSE(QFileInfo::exists(lock)) << "signal " << signal;
  }
}
