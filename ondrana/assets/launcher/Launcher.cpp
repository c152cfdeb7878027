/*
 * Finds application bundles on disk, lists those meant for the launcher, and starts them or asks
 * them to quit. walkBundles() is the one search: the listing runs it to the end, while
 * TerminateApp() stops it at the first name that matches. Starting and quitting both find the
 * program through readBundle() and executableOf(), where an empty result means there is nothing to
 * act on. FindAppsForLaunch() is the full listing: read the white list, clear the old entries,
 * search the root folders.
 */
#include "assets/launcher/Launcher.h"

#include "Folders.h"
#include "DesktopFolder.h"
#include "FileActions.h"
#include "Processes.h"
#include "PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPair>
#include <QSet>

#include <csignal>
#include <dirent.h>
#include <sys/stat.h>
#include <mutex>
#include <queue>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser; the
// white list lives in this static library.
static void initWhiteList() { Q_INIT_RESOURCE(whitelist); }

namespace {

// ok separates a folder that is no bundle from a bundle whose property list gave no values.
struct Bundle {
  bool ok = false;
  QVariantMap info;
};

// A folder is a bundle when it holds a Contents folder; its Info.plist may
// be missing or unreadable, which reads as no values.
Bundle readBundle(const QString& path) {
  Bundle bundle;
  if (!QFileInfo(path + QStringLiteral("/Contents")).isDir()) return bundle;
  bundle.ok = true;
  vdt::desktop::readPropertyList(path + QStringLiteral("/Contents/Info.plist"), bundle.info);
  return bundle;
}

// An empty result means that the property list names no program; whether the named file exists is
// not checked here.
QString executableOf(const QString& bundlePath, const QVariantMap& info) {
  const QString name = info.value(QStringLiteral("CFBundleExecutable")).toString();
  return name.isEmpty() ? QString() : bundlePath + QStringLiteral("/Contents/MacOS/") + name;
}

// The sub-folders of a folder (links to folders among them), by name; none
// when it cannot be listed. Its identity (device and inode) through id, so
// that a folder reached again through a link is not searched twice.
QStringList subFolders(const QString& folder, QPair<quint64, quint64>& id, bool& listed) {
  QStringList names;
  listed = false;
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return names;
  struct stat own;
  // The identity is read from the open directory and not from its path, so it belongs to the very
  // folder being listed.
  if (::fstat(::dirfd(dir), &own) != 0) {
    ::closedir(dir);
    return names;
  }
  listed = true;
  id = {quint64(own.st_dev), quint64(own.st_ino)};
  const QByteArray prefix = QFile::encodeName(folder) + '/';
  while (dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    // Only "." and ".." are skipped; other names that start with a dot are kept.
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    bool isFolder = entry->d_type == DT_DIR;
    // Some file systems report no entry type, and a link says nothing about its target, so both
    // are looked up with stat(). A broken link fails there and is left out.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat target;
      isFolder = ::stat((prefix + name).constData(), &target) == 0 && S_ISDIR(target.st_mode);
    }
    if (isFolder) names << QFile::decodeName(name);
  }
  ::closedir(dir);
  // readdir() promises no order; sorting keeps the search order, and with it the application
  // indices, repeatable.
  names.sort();
  return names;
}

// Walks the folders breadth first, each once, and hands every bundle to
// visit; visit returns false to stop.
template <class Visit>
void walkBundles(const QStringList& roots, bool skipAddressBook, Visit visit) {
  // First in, first out: all roots are searched before any of their sub-folders, so a bundle near
  // the top is met before a deeper one.
  std::queue<QString> folders;
  for (const QString& root : roots) folders.push(root);
  QSet<QPair<quint64, quint64>> visited;
  while (!folders.empty()) {
    const QString folder = folders.front();
    folders.pop();
    // The whole path is tested, so everything below such a folder is left out too.
    if (skipAddressBook && folder.contains(QLatin1String("AddressBook"))) continue;
    QPair<quint64, quint64> id;
    bool listed = false;
    const QStringList entries = subFolders(folder, id, listed);
    // Links that lead back into searched folders end here.
    if (!listed || visited.contains(id)) continue;
    visited.insert(id);
    for (const QString& entry : entries) {
      const QString path = folder + QLatin1Char('/') + entry;
      // A bundle goes to visit and is not searched itself, so applications nested inside it are
      // not found.
      if (entry.endsWith(QLatin1String(".app"), Qt::CaseInsensitive)) {
        if (!visit(QFileInfo(path))) return;
      } else {
        folders.push(path);
      }
    }
  }
}

} // namespace

// From "/opt/x/Main.app/Contents/MacOS" the three steps up lead to "/opt/x".
QStringList launcherRootFolders() {
  // The program lies in <bundle>/Contents/MacOS.
  const QString besideBundle = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../.."));
  return {besideBundle, QStringLiteral("/usr/local/share"), vdt::desktop::applicationSupportFolder(),
          vdt::desktop::desktopFolder()};
}

void ReadMacWhiteList(QStringList& list) {
  static std::once_flag registered;
  // The resource must be registered before the file is opened, or the path would not be found.
  std::call_once(registered, initWhiteList);
  QFile file(QStringLiteral(":/macapps.txt"));
  if (!file.open(QIODevice::ReadOnly)) {
    QMessageBox::information(nullptr, QStringLiteral("Error opening WhiteList file"), file.errorString(), QMessageBox::Ok);
    return;
  }
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    // Text from a NUL byte onwards is dropped before decoding.
    const int nul = line.indexOf('\0');
    if (nul >= 0) line.truncate(nul);
    QString text = QString::fromUtf8(line);
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    list << text;
  }
}

void findLaunchableApplications(const QStringList& roots, QVector<AppInfo>& apps, const QStringList& whiteList,
                                bool skipAddressBook) {
  // Counts only the applications accepted in this call. It equals the position in apps when the
  // list starts out empty, which FindAppsForLaunch() ensures by clearing it.
  qint32 index = 0;
  walkBundles(roots, skipAddressBook, [&](const QFileInfo& entry) {
    const Bundle bundle = readBundle(entry.filePath());
    if (!bundle.ok) return true;
    const QString identifier = bundle.info.value(QStringLiteral("CFBundleIdentifier")).toString();
    const bool launchable = bundle.info.value(QStringLiteral("LaunchApp")).toBool();
    // Either condition is enough, and a missing LaunchApp value reads as false. Returning true
    // here means carry on with the search.
    if (!launchable && !whiteList.contains(identifier)) return true;
    AppInfo app;
    app.appIndex = index++;
    app.appID = identifier;
    const QString icon = bundle.info.value(QStringLiteral("CFBundleIconFile")).toString();
    app.iconPath = icon.isEmpty() ? QString() : entry.filePath() + QStringLiteral("/Contents/Resources/") + icon;
    // Only the last suffix goes: "Tool.2.app" is listed as "Tool.2".
    app.name = entry.completeBaseName();
    app.toolTip = app.name;
    app.path = entry.filePath();
    apps.append(app);
    return true;
  });
}

void FindApplicationsWithLaunchTag(QVector<AppInfo>& apps, QStringList& whiteList) {
  findLaunchableApplications(launcherRootFolders(), apps, whiteList, false);
}

void FindAppsForLaunch(QVector<AppInfo>& apps) {
  QStringList whiteList;
  ReadMacWhiteList(whiteList);
  apps.clear();
  FindApplicationsWithLaunchTag(apps, whiteList);
}

void launchBundle(const QString& path, const QString& argument) {
  const QString program = executableOf(path, readBundle(path).info);
  if (program.isEmpty()) return;
  QStringList arguments;
  if (!argument.isEmpty()) arguments << argument;
  vdt::desktop::startDetached({program, arguments});
}

void LaunchApp(const QString& path, const QString& file) {
  launchBundle(path, QString(file).remove(QStringLiteral("file://")));
}

// An absolute path to an existing folder is taken as the bundle itself. Any other text must equal
// a bundle's name without ".app", case included, and the first match in search order wins.
bool TerminateApp(const QString& name) {
  QString bundlePath;
  if (QFileInfo(name).isAbsolute() && QFileInfo(name).isDir()) {
    bundlePath = name;
  } else {
    walkBundles(launcherRootFolders(), false, [&](const QFileInfo& entry) {
      if (entry.completeBaseName() != name) return true;
      bundlePath = entry.filePath();
      return false;
    });
  }
  if (bundlePath.isEmpty()) return false;
  // Links are resolved on both sides of the comparison below, so a program started through a link
  // is still recognised. A program file that does not exist gives an empty path and ends the
  // attempt.
  const QString program = QFileInfo(executableOf(bundlePath, readBundle(bundlePath).info)).canonicalFilePath();
  if (program.isEmpty()) return false;
  for (const vdt::desktop::RunningProcess& process : vdt::desktop::runningProcesses()) {
    if (QFileInfo(process.executable).canonicalFilePath() != program) continue;
    // True means that the signal was sent, not that the process has ended. Further processes of
    // the same program are left running.
    return ::kill(pid_t(process.pid), SIGTERM) == 0;
  }
  return false;
}
