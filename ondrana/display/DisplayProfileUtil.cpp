#include "display/DisplayProfileUtil.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "display/CalibrationLoginItem.h"
#include "core/ColorValue.h"
#include "display/DisplayActivation.h"
#include "formats/cxf3/DisplayProfile.h"
#include "core/Logger.h"
#include "core/ProfilesDirectory.h"
#include "settings/Utilities.h"

#include "Screens.h"
#include "VideoCardRamps.h"

#include <QFile>
#include <QFileInfo>

#include <new>

namespace {

constexpr int32_t kLutCount = 768;
using DisplayActivation::kUnsupportedPlatform;

vdt::binder::Library& lutEngine() { return vdt::binder::vantor(); }

// Both curve readers share one signature, so either can be handed in.
using Extract = decltype(VDT_FN(KvProfileExtractLutData));

// Asks the engine twice: the first call, without a buffer, gives only the count, the second fills
// the values. `luts` is assigned after the last check, so a failure at any step leaves it as it
// was.
bool extract(Extract call, const QString& profilePath, std::vector<uint16_t>& luts) {
  if (!QFileInfo(profilePath).isFile())
    return false;
  const DisplayActivation::EnginePath path(profilePath);
  if (!path.handle)
    return false;
  int32_t count = 0;
  int64_t status = 0;
  lutEngine().call(call, path.handle, nullptr, &count, &status);
  // The buffer has room for exactly this many values, so another count has to end here, before the
  // engine writes into it.
  if (status != 0 || count != kLutCount)
    return false;
  std::vector<uint16_t> values;
  try {
    values.resize(size_t(kLutCount));
  } catch (const std::bad_alloc& failure) {
    logDisplayError(LOG_LOCATION, QStringLiteral("DisplayProfileUtil::extractDisplayLuts(): new rgbLutArray failed (%1).")
                                      .arg(QString::fromUtf8(failure.what())));
    return false;
  }
  lutEngine().call(call, path.handle, values.data(), &count, &status);
  if (status != 0 || count != kLutCount)
    return false;
  luts = std::move(values);
  return true;
}

// The second line of a failed load of curves, so that no one takes the
// profile for calibrated.
QString lutFailureReason(int64_t status) {
  if (status == kUnsupportedPlatform)
    return QLatin1Char('\n') + DisplayProfileUtil::tr("This desktop does not let programs set video-card curves: the "
                                                      "profile is installed without its calibration curves.");
  if (status != 0)
    return QLatin1Char('\n') + DisplayProfileUtil::tr("The video card refused the curves. Error Code: %1").arg(status);
  // Status 0 means the engine was not asked to load, for instance because the curves could not be
  // read from the profile, so there is no reason to add.
  return {};
}

// The file of the display's own profile; empty without such a display.
QString screenProfileOf(int displayIndex) {
  const QList<vdt::desktop::ScreenInfo> screens = vdt::desktop::screens();
  // An index outside the list gives an empty path, which the callers take as no profile to record
  // or look up.
  return displayIndex >= 0 && displayIndex < screens.size() ? screens[displayIndex].profilePath : QString();
}

}  // namespace

bool DisplayProfileUtil::extractLutData(const QString& profilePath, std::vector<uint16_t>& luts) {
  return extract(VDT_FN(KvProfileExtractLutData), profilePath, luts);
}

bool DisplayProfileUtil::extractDisplayLuts(const QString& profilePath, std::vector<uint16_t>& luts) {
  return extract(VDT_FN(KvProfileExtractDisplayLutData), profilePath, luts);
}

bool DisplayProfileUtil::setLutsFromProfile(const QString& profilePath, int displayIndex) {
  return setLuts(profilePath, displayIndex, nullptr);
}

// `statusOut` is written only when the curves reach the engine. A skipped profile or a failed
// extraction leaves the caller's value alone, so it must be set beforehand.
bool DisplayProfileUtil::setLuts(const QString& profilePath, int displayIndex, int64_t* statusOut) {
  DisplayProfile profile;
  if (!profile.open(profilePath))
    return true;
  profile.readMetaData();
  const QString creator = profile.metaData().value(QStringLiteral("CreatorApp"));
  // Only the profile's own CreatorApp entry decides, in any letter case; a profile without the
  // entry is skipped as another program's.
  if (creator.compare(QLatin1String("Ondrana"), Qt::CaseInsensitive) != 0)
    return true;
  std::vector<uint16_t> luts;
  if (!extractLutData(profilePath, luts))
    return false;
  int64_t status = 0;
  lutEngine().call(VDT_FN(KvSetLUTs), int32_t(displayIndex),
                   luts.data(), int32_t(luts.size()), &status);
  if (statusOut)
    *statusOut = status;
  return status == 0;
}

bool DisplayProfileUtil::installActivateProfile(const QString& profilePath, int displayIndex, QString& errorOut) {
  errorOut.clear();
  if (profilePath.isEmpty())
    return true;
  if (!QFileInfo::exists(profilePath)) {
    errorOut = tr("Error trying to install profile %1. File does not exist.").arg(profilePath);
    return false;
  }
  const DisplayActivation::EnginePath path(profilePath);
  if (!path.handle) {
    errorOut = tr("Failed to create string ref for : %1.").arg(profilePath);
    return false;
  }
  // What the stand-in replaces is kept where a later start or login finds
  // it, should this process end before the run does.
  const QString screenProfile = screenProfileOf(displayIndex);
  const bool standIn = QFileInfo(profilePath) == QFileInfo(ProfilesDirectory::instance()->linearProfile());
  // A record that cannot be written is logged but does not hold up the install.
  if (standIn && !screenProfile.isEmpty() && !CalibrationLoginItem::recordProfileBeforeRun(screenProfile))
    logDisplayError(LOG_LOCATION, tr("The profile of display index %1 before the run could not be kept aside: %2")
                                      .arg(displayIndex)
                                      .arg(CalibrationLoginItem::profileBeforeRunPath(screenProfile)));
  const int64_t status = DisplayActivation::installActivate(path, displayIndex);
  // With a real profile in place there is nothing left to put back, so the record goes. The
  // unsupported status counts too, as the profile is installed then. After a refused install the
  // record stays.
  if (!standIn && !screenProfile.isEmpty() && (status == 0 || status == kUnsupportedPlatform))
    CalibrationLoginItem::forgetProfileBeforeRun(screenProfile);
  // The calibration at the next login follows what is installed now.
  if (const QString loginItem = CalibrationLoginItem::update(Utilities::executablePath()); !loginItem.isEmpty())
    logDisplayError(LOG_LOCATION, loginItem);
  const QString installFailure = tr("Failed to install profile: %1 on display index: %2. Error Code: %3")
                                     .arg(profilePath)
                                     .arg(displayIndex)
                                     .arg(status);
  // A desktop without video-card curves still takes the profile; whether
  // that is a failure depends on the curves.
  if (status != 0 && status != kUnsupportedPlatform) {
    errorOut = installFailure;
    return false;
  }
  // The screen's colours are drawn through its new profile from now on.
  KvCT::ColorValue::clearScreenTransforms(displayIndex);
  int64_t lutStatus = 0;
  // The curves come after the install, so a failure here leaves the new profile active although
  // the answer is false.
  if (!setLuts(profilePath, displayIndex, &lutStatus)) {
    errorOut = tr("Failed to set Luts from profile: %1").arg(profilePath) + lutFailureReason(lutStatus);
    return false;
  }
  // Reached when setLuts had nothing to refuse, as with another program's profile. The profile is
  // in place, yet the caller gets false and the text that explains the absent curves.
  if (status == kUnsupportedPlatform) {
    errorOut = installFailure + lutFailureReason(status);
    return false;
  }
  return true;
}

bool DisplayProfileUtil::installLinearProfile(int displayIndex) {
  QString error;
  const bool installed = installActivateProfile(ProfilesDirectory::instance()->linearProfile(), displayIndex, error);
  if (!installed)
    logDisplayError(LOG_LOCATION, error);
  return installed;
}

QString DisplayProfileUtil::loadLinearCurves(int displayIndex) {
  // An empty text means success, so callers test the text and need no separate flag.
  const int64_t status = DisplayActivation::loadLinearCurves(displayIndex);
  // A desktop without video-card curves shows linear ones anyway.
  if (status != 0 && status != kUnsupportedPlatform)
    return tr("Failed to set linear Luts on display index: %1. Error Code: %2").arg(displayIndex).arg(status);
  return {};
}

bool DisplayProfileUtil::linearCurvesWithoutStandIn(int displayIndex, QString& errorOut) {
  if (wearsLinearProfile(displayIndex))
    return removeProfile(displayIndex, errorOut);
  errorOut = loadLinearCurves(displayIndex);
  return errorOut.isEmpty();
}

QStringList DisplayProfileUtil::putBackAfterRunsThatDied() {
  QStringList failures = CalibrationLoginItem::putBackProfilesBeforeRuns();
  // A stand-in without a record (its run kept none) covered no profile the
  // program knows of: the display goes back to having none.
  for (const vdt::desktop::ScreenInfo& screen : vdt::desktop::screens()) {
    // A display whose record is still there is passed over: removeProfile would forget the record
    // once it succeeded, and the user's profile could no longer be restored from it.
    if (!wearsLinearProfile(screen.index) ||
        QFileInfo::exists(CalibrationLoginItem::profileBeforeRunPath(screen.profilePath)))
      continue;
    QString error;
    if (!removeProfile(screen.index, error))
      failures << error;
  }
  if (const QString loginItem = CalibrationLoginItem::update(Utilities::executablePath()); !loginItem.isEmpty())
    failures << loginItem;
  for (const QString& failure : failures)
    logDisplayError(LOG_LOCATION, failure);
  return failures;
}

bool DisplayProfileUtil::keepToPutBack(int displayIndex, const QString& profilePath) {
  const QString screenProfile = screenProfileOf(displayIndex);
  // A display without a profile path has no place for a record, so the answer is false.
  return !screenProfile.isEmpty() && CalibrationLoginItem::recordProfileToPutBack(screenProfile, profilePath);
}

bool DisplayProfileUtil::wearsLinearProfile(int displayIndex) {
  const QList<vdt::desktop::ScreenInfo> screens = vdt::desktop::screens();
  if (displayIndex < 0 || displayIndex >= screens.size())
    return false;
  QFile worn(screens[displayIndex].profilePath), linear(ProfilesDirectory::instance()->linearProfile());
  if (!worn.open(QIODevice::ReadOnly) || !linear.open(QIODevice::ReadOnly))
    return false;
  // Compares the whole contents, so a copy of the linear profile under another name is recognised.
  // A file that cannot be opened, or a display without one, counts as not wearing it.
  return worn.readAll() == linear.readAll();
}

QString DisplayProfileUtil::profileBeforeRun(const QString& kept, int displayIndex) {
  // An empty `kept` means that there was no profile before, and is returned as such without
  // looking for a record.
  if (kept.isEmpty() || QFileInfo(kept).isFile())
    return kept;
  const QString screenProfile = screenProfileOf(displayIndex);
  if (screenProfile.isEmpty())
    return kept;
  // An empty record stands for no profile, which a run that kept a copy
  // did not have.
  const QFileInfo record(CalibrationLoginItem::profileBeforeRunPath(screenProfile));
  if (!record.isFile() || record.size() == 0)
    return kept;
  logDisplayError(LOG_LOCATION, tr("The copy %1 of the profile before the run is gone: the profile comes back from %2.")
                                    .arg(kept, record.absoluteFilePath()));
  return record.absoluteFilePath();
}

bool DisplayProfileUtil::removeProfile(int displayIndex, QString& errorOut) {
  errorOut.clear();
  const QList<vdt::desktop::ScreenInfo> screens = vdt::desktop::screens();
  if (displayIndex < 0 || displayIndex >= screens.size()) {
    errorOut = tr("There is no display index %1 to take the profile from.").arg(displayIndex);
    return false;
  }
  // Each step is tried even when an earlier one failed, so the display gets as near to having no
  // profile as it can and the caller sees all the messages together.
  QStringList errors;
  // Taken once at the start, because the record is found by this path after the file itself has
  // gone.
  const QString file = screens[displayIndex].profilePath;
  // A file that is already missing is no error; only one that resists removal is.
  if (QFileInfo::exists(file) && !QFile::remove(file))
    errors << tr("The profile %1 of display index %2 could not be removed.").arg(file).arg(displayIndex);
  if (vdt::desktop::VideoCardRamps::onX11() && !vdt::desktop::VideoCardRamps::removeScreenProfileProperty(displayIndex))
    errors << tr("The profile announced for display index %1 could not be taken back.").arg(displayIndex);
  KvCT::ColorValue::clearScreenTransforms(displayIndex);
  if (const QString curves = loadLinearCurves(displayIndex); !curves.isEmpty())
    errors << curves;
  // After a failed step the record stays, so a later start can still work from it. The login entry
  // is updated after this, so its failure makes the answer false but does not bring the record
  // back.
  if (errors.isEmpty())
    CalibrationLoginItem::forgetProfileBeforeRun(file);
  if (const QString loginItem = CalibrationLoginItem::update(Utilities::executablePath()); !loginItem.isEmpty())
    errors << loginItem;
  errorOut = errors.join(QLatin1Char('\n'));
  return errors.isEmpty();
}
