/*
 * Hands files, folders and addresses to the desktop, and trashes or renames files, telling failure
 * by the return value alone. Paths are checked for existence before they are opened, revealed or
 * trashed. Revealing builds a D-Bus command, starts it detached, and falls back to opening the
 * parent folder.
 */
#include "FileActions.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vdt::desktop {

bool openPath(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path))
    return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool openAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  // Text without a scheme, such as "readme.txt", parses as a valid relative URL, so the scheme is
  // tested as well.
  if (!url.isValid() || url.scheme().isEmpty())
    return false;
  return QDesktopServices::openUrl(url);
}

Command revealCommand(const QString& path) {
  // The file manager has its own working directory, so the path is made absolute; full encoding
  // turns a space into %20.
  const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
  return {QStringLiteral("dbus-send"),
          {QStringLiteral("--session"), QStringLiteral("--dest=org.freedesktop.FileManager1"),
           QStringLiteral("--type=method_call"), QStringLiteral("/org/freedesktop/FileManager1"),
           QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
           QStringLiteral("array:string:") + uri, QStringLiteral("string:")}};
}

bool startDetached(const Command& command) {
  if (command.program.isEmpty())
    return false;
  return QProcess::startDetached(command.program, command.arguments);
}

bool revealPath(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path))
    return false;
  const Command cmd = revealCommand(path);
  if (!QStandardPaths::findExecutable(cmd.program).isEmpty() && startDetached(cmd))
    return true;
  return openPath(QFileInfo(path).absolutePath());
}

bool moveToTrash(const QString& path) {
  if (path.isEmpty() || !QFileInfo::exists(path))
    return false;
  return QFile::moveToTrash(path);
}

QString moveAside(const QString& path) {
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = path + QStringLiteral(".unreadable-") + stamp;
  // The stamp counts whole seconds, so a second file moved within one second takes "-2".
  for (int n = 2; QFileInfo::exists(aside); ++n)
    aside = path + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);
  // QFile::rename does not overwrite: if the name is taken after the loop, the result is empty.
  return QFile::rename(path, aside) ? aside : QString();
}

} // namespace vdt::desktop
