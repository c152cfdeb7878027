#include "display/CalibrationLoginItem.h"

#include "display/DisplayActivation.h"
#include "LoginItem.h"
#include "Screens.h"
#include "VideoCardRamps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace CalibrationLoginItem {

QString loaderProgram(const QString& programFile) {
  return QFileInfo(programFile).absoluteDir().filePath(QLatin1String(kLoaderFile));
}

QString profileBeforeRunPath(const QString& screenProfile) {
  const QFileInfo worn(screenProfile);
  return worn.absoluteDir().filePath(QStringLiteral("before-run/") + worn.fileName());
}

namespace {

// The record holds the file's bytes, none for a file that does not exist.
bool writeRecord(const QString& screenProfile, const QString& profile) {
  const QString record = profileBeforeRunPath(screenProfile);
  if (!QDir().mkpath(QFileInfo(record).absolutePath()))
    return false;
  QByteArray before;
  if (QFile worn(profile); worn.exists()) {
    if (!worn.open(QIODevice::ReadOnly))
      return false;
    before = worn.readAll();
  }
  // Written whole and synced under another name first: a record cut short
  // would put a broken profile back.
  QSaveFile saved(record);
  if (!saved.open(QIODevice::WriteOnly) || saved.write(before) != before.size())
    return false;
  return saved.commit();
}

} // namespace

bool recordProfileBeforeRun(const QString& screenProfile) {
  if (QFileInfo::exists(profileBeforeRunPath(screenProfile)))
    return true;
  return writeRecord(screenProfile, screenProfile);
}

bool recordProfileToPutBack(const QString& screenProfile, const QString& profile) {
  return writeRecord(screenProfile, profile);
}

void forgetProfileBeforeRun(const QString& screenProfile) {
  const QString record = profileBeforeRunPath(screenProfile);
  QFile::remove(record);
  QDir().rmdir(QFileInfo(record).absolutePath());
}

namespace {

// A screen wearing the stand-in over no profile of the user's.
bool wearsStandInOverNothing(const QString& screenProfile) {
  const QFileInfo record(profileBeforeRunPath(screenProfile));
  return record.isFile() && record.size() == 0;
}

} // namespace

QStringList putBackProfilesBeforeRuns() {
  QStringList failures;
  for (const vdt::desktop::ScreenInfo& screen : vdt::desktop::screens()) {
    const QString record = profileBeforeRunPath(screen.profilePath);
    if (!QFileInfo(record).isFile())
      continue;
    QString failure;
    if (QFileInfo(record).size() == 0) {
      // No profile before the run: none again, and linear curves, as a new
      // session has them.
      if (QFileInfo::exists(screen.profilePath) && !QFile::remove(screen.profilePath))
        failure = QStringLiteral("the stand-in profile could not be removed");
      else if (vdt::desktop::VideoCardRamps::onX11() &&
               !vdt::desktop::VideoCardRamps::removeScreenProfileProperty(screen.index))
        failure = QStringLiteral("the profile announced for it could not be taken back");
      else if (const int64_t status = DisplayActivation::loadLinearCurves(screen.index);
               status != 0 && status != DisplayActivation::kUnsupportedPlatform)
        failure = QStringLiteral("its video-card curves could not be made linear (error code %1)").arg(status);
    } else {
      const DisplayActivation::EnginePath path(record);
      const int64_t status = path.handle ? DisplayActivation::installActivate(path, screen.index) : -1;
      if (status != 0 && status != DisplayActivation::kUnsupportedPlatform)
        failure = QStringLiteral("error code %1").arg(status);
    }
    if (!failure.isEmpty()) {
      // The record stays for the next try.
      failures << QStringLiteral("The profile of screen %1 before a measuring run that did not end (%2) was not put "
                                 "back: %3.")
                      .arg(screen.name, record, failure);
      continue;
    }
    forgetProfileBeforeRun(screen.profilePath);
  }
  return failures;
}

QString update(const QString& programFile) {
  const QString name = QLatin1String(kName);
  // The copy of the previous profile that the display program kept among the
  // screens' profiles until it kept it in a folder of its own is no screen's
  // profile: left there, it would keep the entry for good.
  QFile::remove(QDir(vdt::desktop::screenProfileFolder()).filePath(QStringLiteral("beforeProfile.icc")));
  QStringList installed = vdt::desktop::installedScreenProfiles();
  installed.erase(std::remove_if(installed.begin(), installed.end(), wearsStandInOverNothing), installed.end());
  // A run under way keeps the entry too, over no profile of the user's as
  // well: should it die, the next login's loader takes its stand-in off.
  const bool runRecorded =
      !QDir(QDir(vdt::desktop::screenProfileFolder()).filePath(QStringLiteral("before-run")))
           .entryList(QDir::Files | QDir::Hidden)
           .isEmpty();
  if (installed.isEmpty() && !runRecorded) {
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
