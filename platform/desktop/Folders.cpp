/*
 * Works out the user's folders from the environment afresh at each call, keeping nothing between
 * calls. Most functions only compose a path, and the caller creates the folder with ensureFolder;
 * runtimeFolder creates its own fallback.
 */
#include "Folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vdt::desktop {
namespace {
// With XDG_CONFIG_HOME set to "conf", a relative path, the result is the home folder plus
// "/.config", just as when it is unset.
QString xdg(const char* var, const char* fallbackUnderHome) {
  const QString value = qEnvironmentVariable(var);
  // The XDG rules ignore relative paths.
  if (!value.isEmpty() && QDir::isAbsolutePath(value))
    return QDir::cleanPath(value);
  return homeFolder() + QLatin1Char('/') + QLatin1String(fallbackUnderHome);
}
} // namespace

QString homeFolder() {
  const QString home = qEnvironmentVariable("HOME");
  // cleanPath drops a trailing slash, so "/home/u/" joins to "/home/u/.config" without a double
  // slash.
  return home.isEmpty() ? QDir::homePath() : QDir::cleanPath(home);
}

QString preferencesFolder() { return xdg("XDG_CONFIG_HOME", ".config"); }
QString applicationSupportFolder() { return xdg("XDG_DATA_HOME", ".local/share"); }
QString logsFolder() { return xdg("XDG_STATE_HOME", ".local/state"); }
QString cacheFolder() { return xdg("XDG_CACHE_HOME", ".cache"); }

QString documentsFolder() {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return docs.isEmpty() ? homeFolder() + QStringLiteral("/Documents") : docs;
}

QString runtimeFolder() {
  const QString value = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // Unlike the other XDG variables, this one must name a folder that exists, since nothing here
  // would create it.
  if (!value.isEmpty() && QDir::isAbsolutePath(value) && QDir(value).exists())
    return QDir::cleanPath(value);
  const QString own = cacheFolder() + QStringLiteral("/runtime");
  // Access is narrowed to the owner at each call, also for a folder that was already there. The
  // path is returned even when creation fails, so callers still have to handle a folder that is
  // missing.
  if (ensureFolder(own))
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return own;
}

QString autostartFolder() { return preferencesFolder() + QStringLiteral("/autostart"); }

QStringList systemIccFolders() {
  // Tests (which may run as root) and tools point this at a folder of their
  // own, as the binder's library paths are.
  const QString own = qEnvironmentVariable("VDT_SYSTEM_ICC_FOLDER");
  // A relative value is ignored and the two standard folders stay in use.
  if (!own.isEmpty() && QDir::isAbsolutePath(own))
    return {QDir::cleanPath(own)};
  return {QStringLiteral("/usr/share/color/icc"), QStringLiteral("/usr/local/share/color/icc")};
}

QString userIccFolder() { return applicationSupportFolder() + QStringLiteral("/icc"); }

// mkpath also succeeds when the folder already exists, so repeated calls do no harm.
bool ensureFolder(const QString& path) { return !path.isEmpty() && QDir().mkpath(path); }

} // namespace vdt::desktop
