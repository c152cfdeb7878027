/*
 * Gives the rest of the program its session folder, two stored warning switches and three stored
 * colours. Nothing is cached here, so each call asks the file system or the preferences again.
 */
#include "GlobalAccess.h"

#include "Extensions.h"
#include "Preferences.h"

#include <QDir>
#include <QFileInfo>

namespace GlobalAccess {

// Starts as null and is not set here, so code using it must test it first.
NavigationNotifier* notifier = nullptr;

QString getSessionFolder() {
  const QString support = Extensions::GetSupportFolder(QStringLiteral("VIZi3"));
  if (support.isEmpty())
    return QString();
  if (!QFileInfo(support).isDir() && !QDir().mkpath(support))
    return QString();
  if (!QFileInfo(support).isDir())
    return QString();
  const QString session = support + QStringLiteral("/session");
  if (!QFileInfo::exists(session))
    QDir().mkpath(session);
  // Testing for a directory also catches a failed mkpath and a plain file named session; both give
  // a null string.
  return QFileInfo(session).isDir() ? session : QString();
}

bool dontShowCustomValidationWarning() {
  return Preferences::user().BooleanValue(QStringLiteral("DontShowCustomValidationWarning"));
}
bool dontShowImportOverwriteWarning() {
  return Preferences::user().BooleanValue(QStringLiteral("DontShowImportOverwriteWarning"));
}
QColor highlightColour() { return Preferences::gui().ColorValue(QStringLiteral("highlightcolor")); }
QColor workflowBackgroundColour() { return Preferences::gui().ColorValue(QStringLiteral("workflowbackgroundcolor")); }
QColor workflowBackgroundColourDark() {
  return Preferences::gui().ColorValue(QStringLiteral("workflowbackgroundcolordark"));
}

} // namespace GlobalAccess
