// Installing this program's own display profile where the desktop has real
// video-card ramps (X11 with RandR gamma, under Xvfb) and where it has none
// (the minimal platform, as on Wayland), and the login entry that installs it
// again at the next login. Each suite runs in one process of its platform
// (CMake registers them).

#include "Binder.h"
#include "displayprofile/tests/BundledEngine.h"
#include "display/CalibrationLoginItem.h"
#include "display/DisplayProfileUtil.h"
#include "LoginItem.h"
#include "Screens.h"
#include "displayprofile/tests/ScreenProfileSupport.h"
#include "TestSupport.h"
#include "settings/Utilities.h"
#include "VideoCardRamps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

using vdt::desktop::VideoCardRamps;

namespace {

const QString kLinearProfile = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/Profiles/Korvel_LinearProfile.icc");

QString ownProfile(const QTemporaryDir& folder) {
  useBundledEngine();
  const QString path = folder.filePath(QStringLiteral("screen.icc"));
  EXPECT_TRUE(saveScreenProfile(path));
  return path;
}

const QString kBundleProgram = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/MacOS/Verdanto Display");
const QString kBundleLoader = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/MacOS/load-calibration");

QString loginEntry() { return vdt::desktop::loginItemPath(QLatin1String(CalibrationLoginItem::kName)); }

// No screen with a profile and no login entry, as before the first install.
void nothingInstalled() {
  for (const QString& file : vdt::desktop::installedScreenProfiles())
    ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(vdt::desktop::removeLoginItem(QLatin1String(CalibrationLoginItem::kName)));
}

// The display program, as it runs from its bundle, installs the profile on
// the first screen.
void installFromTheBundle(const QString& profile) {
  Utilities::setExecutablePath(kBundleProgram);
  QString error;
  const bool installed = DisplayProfileUtil::installActivateProfile(profile, 0, error);
  Utilities::setExecutablePath(QString());
  ASSERT_TRUE(installed) << error.toStdString();
}

struct LoaderRun {
  int exitCode = -1;
  QString errors;
};

// What the session does with the login entry: starts its Exec line, with
// the session's environment (none of the tests' library overrides).
LoaderRun startAsTheSessionDoes() {
  const QStringList command = vdt::test::desktopEntryCommand(loginEntry());
  EXPECT_EQ(command, QStringList{kBundleLoader}) << "the entry starts the bundle's loader alone";
  if (command.isEmpty())
    return {};
  QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
  for (const QString& name : session.keys())
    if (name.startsWith(QLatin1String("VDT_")))
      session.remove(name);
  // Qt's platform plugin and fonts keep what they make until the process ends.
  session.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  QProcess loader;
  loader.setProcessEnvironment(session);
  loader.start(command.first(), command.mid(1));
  LoaderRun run;
  if (!loader.waitForFinished(60000) || loader.exitStatus() != QProcess::NormalExit)
    return run;
  run.exitCode = loader.exitCode();
  run.errors = QString::fromUtf8(loader.readAllStandardError());
  return run;
}

}  // namespace

TEST(DisplayInstallX11, AtTheNextLoginTheEntrysLoaderPutsTheCurvesAndTheProfileBack) {
  ASSERT_TRUE(VideoCardRamps::onX11());
  QTemporaryDir folder;
  const QString profile = ownProfile(folder);
  std::vector<uint16_t> curves;
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(profile, curves));
  ASSERT_NO_FATAL_FAILURE(nothingInstalled());
  ASSERT_NO_FATAL_FAILURE(installFromTheBundle(profile));
  ASSERT_TRUE(QFileInfo::exists(loginEntry()));
  const vdt::desktop::ScreenInfo screen = vdt::desktop::screens().value(0);
  const QByteArray installed = vdt::test::readFile(screen.profilePath);
  // A new session: linear ramps and no profile on the root window.
  ASSERT_EQ(VideoCardRamps::set(screen.name, linearRamps()), VideoCardRamps::Status::Ok);
  ASSERT_TRUE(VideoCardRamps::setScreenProfileProperty(0, QByteArray()));
  const LoaderRun run = startAsTheSessionDoes();
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  std::vector<uint16_t> ramp;
  ASSERT_EQ(VideoCardRamps::get(screen.name, ramp), VideoCardRamps::Status::Ok);
  EXPECT_EQ(ramp, curves);
  EXPECT_EQ(VideoCardRamps::screenProfileProperty(0), installed);
  EXPECT_TRUE(QFileInfo::exists(loginEntry()));
  QFile::remove(screen.profilePath);
}

TEST(DisplayInstallX11, TheEntryStaysWhileAnyScreenHasAProfileAndGoesWithTheLast) {
  ASSERT_TRUE(VideoCardRamps::onX11());
  QTemporaryDir folder;
  const QString profile = ownProfile(folder);
  ASSERT_NO_FATAL_FAILURE(nothingInstalled());
  ASSERT_NO_FATAL_FAILURE(installFromTheBundle(profile));
  const QString connected = vdt::desktop::screens().value(0).profilePath;
  // The profile of a monitor that is not plugged in at this login.
  const QString unplugged = vdt::desktop::screenProfilePath(QStringLiteral("HDMI-9"));
  ASSERT_TRUE(QFile::copy(connected, unplugged));
  ASSERT_TRUE(QFile::remove(connected));
  LoaderRun run = startAsTheSessionDoes();
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_TRUE(QFileInfo::exists(loginEntry()));
  ASSERT_TRUE(QFile::remove(unplugged));
  run = startAsTheSessionDoes();
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_FALSE(QFileInfo::exists(loginEntry()));
}

TEST(DisplayInstallX11, TheScreensRampHoldsTheProfilesCurves) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  ASSERT_TRUE(VideoCardRamps::onX11());
  QTemporaryDir folder;
  const QString profile = ownProfile(folder);
  std::vector<uint16_t> curves;
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(profile, curves));
  QString error;
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(profile, 0, error)) << error.toStdString();
  std::vector<uint16_t> ramp;
  ASSERT_EQ(VideoCardRamps::get(vdt::desktop::screens().value(0).name, ramp), VideoCardRamps::Status::Ok);
  EXPECT_EQ(ramp, curves);
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(kLinearProfile, 0, error)) << error.toStdString();
  ASSERT_EQ(VideoCardRamps::get(vdt::desktop::screens().value(0).name, ramp), VideoCardRamps::Status::Ok);
  EXPECT_EQ(ramp, linearRamps());
}

TEST(DisplayInstallMinimal, AnOwnProfileFailsWithTheReason) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("minimal"));
  QTemporaryDir folder;
  const QString profile = ownProfile(folder);
  QString error;
  EXPECT_FALSE(DisplayProfileUtil::installActivateProfile(profile, 0, error));
  const QStringList lines = error.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("Failed to set Luts from profile: %1").arg(profile));
  EXPECT_EQ(lines[1], QStringLiteral("This desktop does not let programs set video-card curves: the profile is "
                                     "installed without its calibration curves."));
  // Linear curves are what the display shows anyway.
  EXPECT_TRUE(DisplayProfileUtil::installActivateProfile(kLinearProfile, 0, error)) << error.toStdString();
}

TEST(DisplayInstallMinimal, TheLoginLoaderSaysWhenTheDesktopTakesNoCurves) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("minimal"));
  QTemporaryDir folder;
  const QString profile = ownProfile(folder);
  ASSERT_NO_FATAL_FAILURE(nothingInstalled());
  Utilities::setExecutablePath(kBundleProgram);
  QString error;
  EXPECT_FALSE(DisplayProfileUtil::installActivateProfile(profile, 0, error));
  Utilities::setExecutablePath(QString());
  // The profile is installed without its curves; the loader fails the same way.
  const LoaderRun run = startAsTheSessionDoes();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("this desktop does not let programs set video-card curves")))
      << run.errors.toStdString();
  EXPECT_TRUE(QFileInfo::exists(loginEntry()));
  QFile::remove(vdt::desktop::screens().value(0).profilePath);
}

// A copy of the previous profile that an earlier version kept among the
// screens' profiles keeps the entry no longer: no screen's profile is left.
TEST(DisplayInstallMinimal, ACopyAnEarlierVersionKeptAmongTheScreensProfilesKeepsTheEntryNoLonger) {
  QTemporaryDir folder;
  ASSERT_NO_FATAL_FAILURE(nothingInstalled());
  ASSERT_TRUE(QDir().mkpath(vdt::desktop::screenProfileFolder()));
  const QString earlier = QDir(vdt::desktop::screenProfileFolder()).filePath(QStringLiteral("beforeProfile.icc"));
  ASSERT_TRUE(QFile::copy(ownProfile(folder), earlier));
  ASSERT_TRUE(vdt::desktop::installLoginItem({QLatin1String(CalibrationLoginItem::kName),
                                               QStringLiteral("Verdanto Display Calibration"),
                                               CalibrationLoginItem::loaderProgram(kBundleProgram), {}}));
  const LoaderRun run = startAsTheSessionDoes();
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_FALSE(QFileInfo::exists(loginEntry()));
  EXPECT_FALSE(QFileInfo::exists(earlier));
}
