#pragma once
// The companion applications the launcher strip offers: discovery under the
// launcher's folders, launching with or without a file, asking one to quit.
//
// On this platform an application is a folder whose name ends in ".app"
// holding "Contents/Info.plist", an XML property list: "LaunchApp" true asks
// for the application to be listed, "CFBundleIdentifier" names it,
// "CFBundleIconFile" names its icon in "Contents/Resources" and
// "CFBundleExecutable" its program in "Contents/MacOS". The folders searched,
// in this order: the folder that holds the program's own bundle,
// "/usr/local/share", the application-support folder and the desktop folder.

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVector>

struct AppInfo {
  qint32 appIndex = 0;
  QString appID;
  QString iconPath;
  QString name;
  QString toolTip;
  QString path;
  bool visible = true;
};

// The launcher's folders, in search order.
QStringList launcherRootFolders();

// Appends the identifiers of the program's white list (":/macapps.txt"),
// one a line, carriage returns, line feeds and tabs removed.
void ReadMacWhiteList(QStringList& list);
// Appends the applications under the launcher's folders that ask to be
// listed or whose identifier is on the white list, breadth first, indices
// from 0. Folder links are followed, each folder searched once.
void FindApplicationsWithLaunchTag(QVector<AppInfo>& apps, QStringList& whiteList);
// The white list read afresh, then the applications found with it.
void FindAppsForLaunch(QVector<AppInfo>& apps);
// Starts the application's program, with the file as its only argument when
// one is given ("file://" taken out of it).
void LaunchApp(const QString& path, const QString& file);
// Asks the first running process of the named application (a bundle's name
// or path) to quit; false when none runs.
bool TerminateApp(const QString& name);

// Starts the bundle's program with the text as its only argument when it is
// not empty, as it is.
void launchBundle(const QString& path, const QString& argument);

// The scan itself, over given folders; skipAddressBook leaves out folders
// whose path contains "AddressBook".
void findLaunchableApplications(const QStringList& roots, QVector<AppInfo>& apps, const QStringList& whiteList,
                                bool skipAddressBook);
