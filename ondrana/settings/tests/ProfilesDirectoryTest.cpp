#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/CoreHooks.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "core/ProfilesDirectory.h"
#include "Screens.h"
#include "settings/SettingsRegistration.h"
#include "settings/tests/SettingsTestSupport.h"
#include "engine/VantorSDKWrapper.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
struct Folders {
  QString resources = vdt::test::makeTempFolder(QStringLiteral("resources")) + QLatin1Char('/');
  QString data = vdt::test::makeTempFolder(QStringLiteral("data")) + QStringLiteral("/Profiles/");
};

// The calibrating panel's profile, installed from the program's built-in
// linear profile in the folder's resources; the path the desktop keeps.
QString installLinearProfile(const ProfilesDirectory& d) {
  auto& engine = vdt::binder::vantor();
  const QString linear = d.linearProfile();
  const int64_t path = engine.call(VDT_FN(KvUniStringCreate), linear.toUtf8().constData());
  int64_t error = -1;
  EXPECT_EQ(engine.call(VDT_FN(KvInstallActivateDisplayProfile), path, 0, &error), 1);
  engine.call(VDT_FN(KvUniStringRelease), path);
  if (error != 0) {
    ADD_FAILURE() << "the engine did not install the profile: " << error;
    return QString();
  }
  return vdt::desktop::screenProfilePath(QGuiApplication::primaryScreen()->name());
}

void useCalibratingPanel() {
  // The engine and the virtual monitors of the bundle; the screen stands for
  // a calibrating panel, which the display list knows by maker and serial.
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
  ::setenv("VIRTUALMONITOR", "Calibrating Panel", 1);
  vdt::binder::vantor().reset();
  QDir().mkpath(FolderUtils::instance()->productDataFolder());
  vdt::test::writeFile(FolderUtils::instance()->productDataFolder() + "displayTechTypes.xml", "<DisplayList/>");
  Logger::instance(QStringLiteral("Verdanto DisplayDisplayLogger.txt"));
}
} // namespace

TEST(ProfilesDirectory, ElevenPathsInTheirFolders) {
  Folders f;
  ProfilesDirectory d(f.resources, f.data);
  EXPECT_EQ(d.labProfile(), f.resources + "Lab-Profile.icm");
  EXPECT_EQ(d.srgbProfile(), f.resources + "sRGB-Profile.icc");
  EXPECT_EQ(d.cmykProfile(), f.resources + "CMYK-Profile.icc");
  EXPECT_EQ(d.xyzProfile(), f.resources + "XYZ-Profile.icc");
  EXPECT_EQ(d.labPreviewProfile(), f.resources + "labpreview.icc");
  EXPECT_EQ(d.cmykPreviewProfile(), f.resources + "cmykPreview.icc");
  EXPECT_EQ(d.linearProfile(), f.resources + "Korvel_LinearProfile.icc");
  EXPECT_EQ(d.cmyk1Profile(), f.data + "CMYK_1-Profile.icc");
  EXPECT_EQ(d.cmyk4Profile(), f.data + "CMYK_4-Profile.icc");
}

TEST(ProfilesDirectory, CopiesAreMadeOnceAndNeverOverwritten) {
  Folders f;
  for (int i = 1; i <= 4; ++i)
    vdt::test::writeFile(f.resources + QStringLiteral("CMYK_%1-Profile.icc").arg(i), "resource " + QByteArray::number(i));
  ProfilesDirectory d(f.resources, f.data);
  EXPECT_EQ(vdt::test::readFile(d.cmyk2Profile()), QByteArray("resource 2"));
  EXPECT_FALSE(QFileInfo::exists(f.data + "CMYK_3-Profile.icc"));  // only what was asked for
  vdt::test::writeFile(d.cmyk2Profile(), "the user's edit");
  EXPECT_EQ(vdt::test::readFile(d.cmyk2Profile()), QByteArray("the user's edit"));
  // The user deletes the folder: the next request makes it again.
  ASSERT_TRUE(QDir(f.data).removeRecursively());
  EXPECT_EQ(vdt::test::readFile(d.cmyk2Profile()), QByteArray("resource 2"));
  // A missing resource gives the path all the same.
  QFile::remove(f.resources + "CMYK_4-Profile.icc");
  EXPECT_EQ(d.cmyk4Profile(), f.data + "CMYK_4-Profile.icc");
  EXPECT_FALSE(QFileInfo::exists(d.cmyk4Profile()));
}

TEST(ProfilesDirectory, ProgramFolders) {
  ProfilesDirectory* d = ProfilesDirectory::instance();
  EXPECT_EQ(d, ProfilesDirectory::instance());
  // The bundle's resources folder, with "Contents/MacOS/.." already resolved.
  EXPECT_TRUE(d->labProfile().endsWith(QLatin1String("/Resources/Profiles/Lab-Profile.icm")))
      << d->labProfile().toStdString();
  EXPECT_FALSE(d->labProfile().contains(QLatin1String("/../")));
  EXPECT_EQ(d->cmyk1Profile(), FolderUtils::instance()->productDataFolder() + "Profiles/CMYK_1-Profile.icc");
}

TEST(ProfilesDirectory, DefaultDisplayProfileFailuresAreLogged) {
  // The display list is the engine wrapper's, as the program's start sets it.
  registerSettingsServices();
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
  // The engine wrapper's display-technology table, empty: its reader then
  // writes no line of its own.
  QDir().mkpath(FolderUtils::instance()->productDataFolder());
  vdt::test::writeFile(FolderUtils::instance()->productDataFolder() + "displayTechTypes.xml", "<DisplayList/>");
  Logger::instance(QStringLiteral("Verdanto DisplayDisplayLogger.txt"));
  Folders f;
  ProfilesDirectory d(f.resources, f.data);
  EXPECT_EQ(d.defaultDisplayProfile(7), QString());
  EXPECT_EQ(d.defaultDisplayProfile(-1), QString());
  // The offscreen display has no profile file.
  EXPECT_EQ(d.defaultDisplayProfile(0), QString());
  // The display list also writes information lines (refresh rates): count the errors.
  const QStringList all = settingstest::logLines(QStringLiteral("Verdanto DisplayDisplayLogger.txt"));
  QStringList lines = all.filter(QStringLiteral("ERROR"));
  ASSERT_EQ(lines.size(), 2);
  for (QString& line : lines)
    line = line.mid(line.indexOf(QLatin1String(" : ")) + 3);
  EXPECT_EQ(lines[0], QStringLiteral("Unable to get display AdapterID for displayIndex [7]"));
  EXPECT_EQ(lines[1], QStringLiteral("Unable to get display AdapterID for displayIndex [-1]"));
  // A display without a profile is no fault: one information line says so.
  const QStringList unassigned = all.filter(QStringLiteral("No profile is assigned to displayIndex [0]."));
  ASSERT_EQ(unassigned.size(), 1);
  EXPECT_TRUE(unassigned.first().contains(QStringLiteral("  INFO  ")));
}

TEST(ProfilesDirectory, DefaultDisplayProfileIsTheInstalledOne) {
  registerSettingsServices();
  useCalibratingPanel();
  // The program's built-in linear profile, in its resources folder.
  Folders f;
  ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROFILE_DIR "/Korvel_LinearProfile.icc"),
                          f.resources + "Korvel_LinearProfile.icc"));
  ProfilesDirectory d(f.resources, f.data);
  const QString installed = installLinearProfile(d);
  ASSERT_FALSE(installed.isEmpty());
  EXPECT_EQ(d.defaultDisplayProfile(0), installed);
  EXPECT_EQ(vdt::test::readFile(installed), vdt::test::readFile(d.linearProfile()));
  const QList<DisplayInfo> displays = VantorSDKWrapper::instance()->displayList();
  ASSERT_EQ(displays.size(), 1);
  EXPECT_EQ(displays[0].manufacturerId, QStringLiteral("Korvel Virtual"));
  EXPECT_EQ(displays[0].serialNumber, QStringLiteral("KVC00001"));
  EXPECT_EQ(displays[0].hardwareId, QStringLiteral("Korvel Virtual Calibrating Panel"));
}

// Without the program's start (a part tried alone) the folder reads the
// engine's display list itself and finds the same display and profile; a
// display the list does not hold has none.
TEST(ProfilesDirectory, WithoutTheStartTheEnginesDisplayListFindsTheInstalledOne) {
  CoreHooks::displayAdapterId = nullptr;
  useCalibratingPanel();
  Folders f;
  ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROFILE_DIR "/Korvel_LinearProfile.icc"),
                          f.resources + "Korvel_LinearProfile.icc"));
  ProfilesDirectory d(f.resources, f.data);
  const QString installed = installLinearProfile(d);
  ASSERT_FALSE(installed.isEmpty());
  EXPECT_EQ(d.defaultDisplayProfile(0), installed);
  EXPECT_EQ(d.defaultDisplayProfile(1), QString());
  EXPECT_EQ(d.defaultDisplayProfile(-1), QString());
  const QStringList errors =
      settingstest::logLines(QStringLiteral("Verdanto DisplayDisplayLogger.txt")).filter(QStringLiteral("ERROR"));
  ASSERT_EQ(errors.size(), 2);
  EXPECT_TRUE(errors[0].endsWith(QLatin1String("Unable to get display AdapterID for displayIndex [1]")))
      << errors[0].toStdString();
  EXPECT_TRUE(errors[1].endsWith(QLatin1String("Unable to get display AdapterID for displayIndex [-1]")))
      << errors[1].toStdString();
}
