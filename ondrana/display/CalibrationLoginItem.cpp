#include "display/CalibrationLoginItem.h"

#include "display/DisplayActivation.h"
#include "LoginItem.h"
#include "Screens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace CalibrationLoginItem {

QString loaderProgram(const QString& programFile) {
  return QFileInfo(programFile).absoluteDir().filePath(QLatin1String(kLoaderFile));
}

QString update(const QString& programFile) {
  const QString name = QLatin1String(kName);
  // The copy of the previous profile that the display program kept among the
  // screens' profiles until it kept it in a folder of its own is no screen's
  // profile: left there, it would keep the entry for good.
  QFile::remove(QDir(vdt::desktop::screenProfileFolder()).filePath(QStringLiteral("beforeProfile.icc")));
  if (vdt::desktop::installedScreenProfiles().isEmpty()) {
    if (vdt::desktop::removeLoginItem(name))
      return {};
    return QStringLiteral("The login entry %1 could not be removed.").arg(vdt::desktop::loginItemPath(name));
  }
  const QString loader = loaderProgram(programFile);
  if (!QFileInfo(loader).isExecutable())
    return QStringLiteral("The calibration loader %1 is missing: the display calibration is not loaded at the next "
                          "login.")
        .arg(loader);
  if (vdt::desktop::installLoginItem({name, QStringLiteral("Verdanto Display Calibration"), loader, {}}))
    return {};
  return QStringLiteral("The login entry %1 could not be written: the display calibration is not loaded at the next "
                        "login.")
      .arg(vdt::desktop::loginItemPath(name));
}

QStringList loadInstalledProfiles() {
  QStringList failures;
  for (const vdt::desktop::ScreenInfo& screen : vdt::desktop::screens()) {
    if (!QFileInfo(screen.profilePath).isFile())
      continue;
    const DisplayActivation::EnginePath path(screen.profilePath);
    const int64_t status = path.handle ? DisplayActivation::installActivate(path, screen.index) : -1;
    if (status == 0)
      continue;
    const QString reason =
        status == DisplayActivation::kUnsupportedPlatform
            ? QStringLiteral("this desktop does not let programs set video-card curves")
            : QStringLiteral("error code %1").arg(status);
    failures << QStringLiteral("The calibration of screen %1 (%2) was not loaded: %3.")
                    .arg(screen.name, screen.profilePath, reason);
  }
  return failures;
}

} // namespace CalibrationLoginItem
