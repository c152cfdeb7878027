#include "TrayFixture.h"

#include "Binder.h"
#include "Extensions.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TestSupport.h"
#include "TrayVantor.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QProcess>

#include <cstdlib>

namespace traytest {

namespace {
vdt::binder::Library& lib() { return vdt::binder::vantor(); }
} // namespace

void useFakeEngine() {
  ::setenv("VDT_VANTOR_LIBRARY", TRAY_FAKE_VANTOR, 1);
  // Comes after the variable is set and before TrayFakeReset, which is itself called through the
  // binder.
  lib().reset();
  lib().call<void()>("TrayFakeReset");
  tray::Vantor::Error = 0;
}

void useRealEngine() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  lib().reset();
  tray::Vantor::Error = 0;
}

void addDisplayRecord(const char* name, int y, int mo, int d, int h, int mi, int s) {
  lib().call<void(const char*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)>(
      "TrayFakeAddDisplay", name, 1, y, mo, d, h, mi, s);
}

void addDisplay(const char* name, const QDateTime& c) {
  // The record carries no zone, so the time is turned to UTC first: 01:30 on 15 June 2026 at UTC+2
  // is stored as 2026, 6, 14, 23, 30, 0.
  const QDateTime u = c.toUTC();
  addDisplayRecord(name, u.date().year(), u.date().month(), u.date().day(), u.time().hour(), u.time().minute(),
                   u.time().second());
}

void addDisplayWithoutProfile(const char* name) {
  lib().call<void(const char*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)>(
      "TrayFakeAddDisplay", name, 0, 2026, 1, 1, 0, 0, 0);
}

void setEngineError(const char* fn, int64_t code) { lib().call<void(const char*, int64_t)>("TrayFakeSetError", fn, code); }

QStringList engineCalls(const QString& prefix) {
  const QStringList all = QString::fromUtf8(lib().call<const char*()>("TrayFakeCalls")).split('\n', Qt::SkipEmptyParts);
  QStringList out;
  // Only the start of a line is compared, so KvUniStringCopy also finds KvUniStringCopyCString; a
  // space after the name narrows it. An empty prefix takes every call.
  for (const QString& c : all)
    if (c.startsWith(prefix))
      out << c;
  return out;
}

int64_t liveStrings() { return lib().call<int64_t()>("TrayFakeLiveStrings"); }
int64_t liveDisplays() { return lib().call<int64_t()>("TrayFakeLiveDisplays"); }

QString trayPrefsPath() { return Preferences::userPrefsPath(QStringLiteral("VerdantoTray")); }

QString storedKey(const QString& key) { return PreferenceFile(trayPrefsPath()).StringValue(key); }

void storeKeys(const QList<QPair<QString, QString>>& keys) {
  PreferenceFile::Update(trayPrefsPath(), [&](PreferenceFile& f) {
    for (const auto& k : keys)
      f.StringValue(k.first, k.second);
  });
}

void TrayTest::SetUp() {
  useFakeEngine();
  bundles = vdt::test::makeTempFolder("bundles");
  const QString trayBundle = bundles + "/Verdanto Tray.app";
  QDir().mkpath(trayBundle + "/Contents/MacOS");
  QDir().mkpath(bundles + "/Verdanto Display.app/Contents/MacOS");
  resources = trayBundle + "/Contents/Resources";
  QDir().mkpath(resources + "/defaults");
  QFile::copy(TRAY_DEFAULTS_XML, resources + "/defaults/defaults.xml");
  QFile::copy(TRAY_LOGIN_ITEM, resources + "/com.korvel.VerdantoTray.plist");
  QProcess painter;
  painter.setProcessEnvironment([] {
    auto env = QProcessEnvironment::systemEnvironment();
    // In a build with the address sanitizer, a leak report would change the painter's exit code
    // and fail the check below.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    return env;
  }());
  painter.start(TRAY_TOOL_PAINTER, {resources});
  ASSERT_TRUE(painter.waitForFinished(30000));
  ASSERT_EQ(painter.exitCode(), 0);
  // The controls' skin pictures, as the bundle carries them.
  QDir graphics(TRAY_BUNDLE_GRAPHICS);
  QDirIterator it(graphics.absolutePath(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = resources + "/graphics/" + graphics.relativeFilePath(file);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(file, target);
  }
  Extensions::setResourceFolderOverride(resources);
}

void TrayTest::TearDown() {
  // The application goes first, while its resource folder is still set.
  app.reset();
  Extensions::setResourceFolderOverride(QString());
}

tray::App& TrayTest::makeApp() {
  app = std::make_unique<tray::App>();
  app->executableFile = bundles + "/Verdanto Tray.app/Contents/MacOS/VerdantoTray";
  // Reads clock at each call, so a test can move the time after the application is made.
  app->now = [this] { return clock; };
  app->launch = [this](const QString& program) {
    launched << program;
    return true;
  };
  // No window is run here: onModal plays the user's part, and without it only the count goes up.
  app->runModal = [this](QDialog* window) {
    ++modalRuns;
    if (onModal)
      onModal(window);
  };
  return *app;
}

} // namespace traytest
