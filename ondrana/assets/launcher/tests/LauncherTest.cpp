// Companion applications in the private home's folders: which bundles are
// listed and in what order, the white list, a scan over folder links that
// lead back, launching with and without a file, and asking one to quit.
#include "DesktopFolder.h"
#include "Folders.h"
#include "assets/launcher/Launcher.h"
#include "assets/launcher/LauncherModel.h"
#include "assets/launcher/tests/LauncherTestBundles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using launchertest::argumentsOf;
using launchertest::makeBundle;

// Puts the number before each name, as in "0 Top", so that a comparison checks the numbering along
// with the order.
QStringList names(const QVector<AppInfo>& apps) {
  QStringList list;
  for (const AppInfo& app : apps) list << QString::number(app.appIndex) + " " + app.name;
  return list;
}

QString support() { return vdt::desktop::applicationSupportFolder(); }
QString desktop() { return vdt::desktop::desktopFolder(); }

} // namespace

// Bundles are created in a different order from the one expected. Top and Desk lie directly in the
// searched folders, Loud one folder down and Deep two, so they are numbered 0 to 3 by depth. Quiet
// has the key set to false and uses up no number.
TEST(Launcher, DeclaringBundlesAreListedBreadthFirstWithoutGaps) {
  makeBundle(support(), "Top.app", true, "com.example.top");
  makeBundle(support() + "/vendor/deep", "Deep.app", true, "com.example.deep");
  makeBundle(support() + "/vendor", "Quiet.app", false, "com.example.quiet");
  // The capital suffix checks that ".APP" is taken for a bundle as well.
  makeBundle(support() + "/vendor", "Loud.APP", true, "com.example.loud");
  makeBundle(desktop(), "Desk.app", true, "com.example.desk");
  // A folder named like a bundle without Contents is neither listed nor searched.
  QDir().mkpath(support() + "/Fake.app");
  makeBundle(support() + "/Fake.app", "Inside.app", true);
  // The model leaves this folder out, so Book must be missing from its list although its key is
  // true.
  makeBundle(support() + "/AddressBook", "Book.app", true);
  LauncherModel model;
  const QVector<AppInfo>& apps = *model.getInfo();
  EXPECT_EQ(names(apps), (QStringList{"0 Top", "1 Desk", "2 Loud", "3 Deep"}));
  ASSERT_GE(apps.size(), 1);
  EXPECT_EQ(apps[0].appID, "com.example.top");
  EXPECT_EQ(apps[0].toolTip, "Top");
  EXPECT_EQ(apps[0].path, support() + "/Top.app");
  // The path is built from the icon name in Info.plist; no such file is created by makeBundle().
  EXPECT_EQ(apps[0].iconPath, support() + "/Top.app/Contents/Resources/icon");
  EXPECT_TRUE(apps[0].visible);
  EXPECT_TRUE(model.ExtractAppIcon(apps[0].path).isNull());
  // The shipped white list is empty.
  EXPECT_TRUE(model.whiteList().isEmpty());

  // The free scan searches the address book too.
  QVector<AppInfo> all;
  QStringList none;
  FindApplicationsWithLaunchTag(all, none);
  // With this folder searched, Book takes number 2, which Loud has in the model's list.
  EXPECT_TRUE(names(all).contains("2 Book")) << names(all).join(",").toStdString();

  // A refresh lists everything again, shown again.
  (*model.getInfo())[0].visible = false;
  model.findApplications();
  EXPECT_TRUE(model.getInfo()->at(0).visible);
  EXPECT_EQ(model.getInfo()->size(), 4);
}

TEST(Launcher, TheWhiteListListsBundlesWithoutTheKey) {
  makeBundle(support(), "Listed.app", false, "com.example.listed");
  makeBundle(support(), "Other.app", false, "com.example.other");
  QVector<AppInfo> apps;
  // Both bundles have the key set to false, so Listed can get in through its identifier alone.
  findLaunchableApplications({support()}, apps, {"com.example.listed"}, true);
  EXPECT_EQ(names(apps), QStringList{"0 Listed"});
  // The line already there shows that reading appends to the list and does not replace it.
  QStringList lines{"kept"};
  ReadMacWhiteList(lines);
  EXPECT_EQ(lines, QStringList{"kept"});
}

TEST(Launcher, FolderLinksThatLeadBackEndTheScan) {
  makeBundle(support() + "/a", "Once.app", true);
  // Followed blindly, this link gives a/back/a/back and so on without end, and the next one
  // a/self/self. The bundle must still be listed once.
  ASSERT_TRUE(QFile::link(support(), support() + "/a/back"));
  ASSERT_TRUE(QFile::link(support() + "/a", support() + "/a/self"));
  QVector<AppInfo> apps;
  findLaunchableApplications({support()}, apps, {}, true);
  EXPECT_EQ(names(apps), QStringList{"0 Once"});
}

TEST(Launcher, LaunchingHandsTheFileAsTheOnlyArgument) {
  const QString bundle = makeBundle(support(), "Helper.app", true);
  LauncherModel model;
  model.launchApp(bundle, QString());
  EXPECT_TRUE(argumentsOf(bundle).isEmpty());
  model.launchApp(bundle, "/home/me/my file #1.txt");
  // The path arrives as one argument despite its spaces. argumentsOf() removed the notes of the
  // launch before, so these belong to this one.
  EXPECT_EQ(argumentsOf(bundle), QStringList{"/home/me/my file #1.txt"});
  // The free function also accepts a file address, and the program gets the plain path from it.
  LaunchApp(bundle, "file:///home/me/a b.txt");
  EXPECT_EQ(argumentsOf(bundle), QStringList{"/home/me/a b.txt"});
}

TEST(Launcher, TerminatingAsksTheRunningProgramToQuit) {
  // A script would run as a process of /bin/sh, whereas the copied program runs from the bundle's
  // own file.
  const QString bundle = makeBundle(support(), "Sleeper.app", true, "com.example.sleeper", "/bin/sleep");
  EXPECT_FALSE(TerminateApp("Sleeper"));
  QProcess sleeper;
  sleeper.start(bundle + "/Contents/MacOS/helper", {"30"});
  ASSERT_TRUE(sleeper.waitForStarted());
  // Asked repeatedly, as the new process may not be found at the first try; the first true ends
  // the wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return TerminateApp("Sleeper"); }, 5000));
  ASSERT_TRUE(sleeper.waitForFinished(5000));
  // QProcess reports an end by signal as CrashExit. Left alone, the program would sleep for 30
  // seconds and exit normally, well after the 5 seconds waited.
  EXPECT_EQ(sleeper.exitStatus(), QProcess::CrashExit);
  EXPECT_FALSE(TerminateApp("Nobody"));
}
