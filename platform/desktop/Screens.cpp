#include "Screens.h"

#include "Folders.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace vdt::desktop {

QString screenProfileFolder() { return userIccFolder() + QStringLiteral("/screens"); }

QStringList installedScreenProfiles() {
  QStringList files;
  const QDir folder(screenProfileFolder());
  for (const QString& name : folder.entryList({QStringLiteral("*.icc")}, QDir::Files, QDir::Name))
    files << folder.filePath(name);
  return files;
}

QString screenProfilePath(const QString& screenName) {
  QString safe;
  for (const QChar c : screenName)
    safe += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
  if (safe.isEmpty())
    safe = QStringLiteral("display");
  return screenProfileFolder() + QLatin1Char('/') + safe + QStringLiteral(".icc");
}

QList<ScreenInfo> screens() {
  QList<ScreenInfo> list;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return list;
  const QScreen* primary = QGuiApplication::primaryScreen();
  int index = 0;
  for (QScreen* s : QGuiApplication::screens()) {
    ScreenInfo info;
    info.index = index++;
    info.name = s->name();
    info.model = s->model();
    info.manufacturer = s->manufacturer();
    info.serialNumber = s->serialNumber();
    info.refreshRate = s->refreshRate();
    info.geometry = s->geometry();
    info.availableGeometry = s->availableGeometry();
    info.devicePixelRatio = s->devicePixelRatio();
    info.primary = (s == primary);
    info.profilePath = screenProfilePath(s->name());
    list << info;
  }
  return list;
}

} // namespace vdt::desktop
