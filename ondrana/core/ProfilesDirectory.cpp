/*
 * Works out where the colour profiles lie: fixed ones in the resource folder, editable CMYK copies
 * in the product data folder, and a display's own profile as the engine reports it. The
 * constructor only composes paths; a copy is made when editableCopy is asked for a file that does
 * not exist yet. A display index passes through adapterIdForDisplayIndex first, because the
 * engine's profile query is given an adapter identifier.
 */
#include "core/ProfilesDirectory.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/CoreHooks.h"
#include "core/EngineStrings.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "core/ProfilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The engine's answer for a display without a profile file.
constexpr int64_t kNoDisplayProfile = 76;

// The adapter identifier of the display at that index of the engine's list,
// -1 when there is none; the program's start hands this to the engine
// wrapper's display list (CoreHooks::displayAdapterId).
int adapterIdForDisplayIndex(int displayIndex) {
  // When the hook is filled its answer is final, and the engine's list is not read.
  if (CoreHooks::displayAdapterId)
    return CoreHooks::displayAdapterId(displayIndex);
  auto& engine = vdt::binder::vantor();
  int32_t count = 0;
  int64_t error = 0;
  const int64_t* array =
      engine.call(VDT_FN(KvGetDisplayList), &count, &error);
  if (!array || count < 1)
    return -1;
  // A cloned display (105) still lists its displays.
  int adapter = -1;
  if ((error == 0 || error == 105) && displayIndex >= 0 && displayIndex < count) {
    int64_t fieldError = 0;
    adapter = engine.call(VDT_FN(KvDisplayInfoGetAdapterId), array[displayIndex], &fieldError);
  }
  // The list goes back to the engine only after the identifier has been read from its entry.
  engine.call(VDT_FN(KvDisplayInfoListRelease), array, count);
  return adapter;
}
} // namespace

ProfilesDirectory* ProfilesDirectory::instance() {
  // Made on the first call and never deleted, so the pointer stays valid until the process ends;
  // both folders are fixed at that moment.
  static ProfilesDirectory* const object =
      new ProfilesDirectory(KvCT::ProfilePaths::builtInFolder(),
                            FolderUtils::instance()->productDataFolder() + QStringLiteral("Profiles") + QDir::separator());
  return object;
}

ProfilesDirectory::ProfilesDirectory(const QString& resourceProfilesFolder, const QString& dataProfilesFolder)
    : resourceFolder_(resourceProfilesFolder), dataFolder_(dataProfilesFolder) {
  using namespace KvCT::ProfilePaths;
  lab_ = resourceFolder_ + QLatin1String(kLabProfileFile);
  srgb_ = resourceFolder_ + QLatin1String(kSrgbProfileFile);
  cmyk_ = resourceFolder_ + QLatin1String(kCmykProfileFile);
  // Only a path so far: the constructor neither checks for the file nor creates it.
  cmyk1_ = dataFolder_ + cmykStartingProfileFile(1);
  cmyk2_ = dataFolder_ + cmykStartingProfileFile(2);
  cmyk3_ = dataFolder_ + cmykStartingProfileFile(3);
  cmyk4_ = dataFolder_ + cmykStartingProfileFile(4);
  xyz_ = resourceFolder_ + QLatin1String(kXyzProfileFile);
  labPreview_ = resourceFolder_ + QStringLiteral("labpreview.icc");
  cmykPreview_ = resourceFolder_ + QStringLiteral("cmykPreview.icc");
  linear_ = resourceFolder_ + QStringLiteral("Korvel_LinearProfile.icc");
}

ProfilesDirectory::~ProfilesDirectory() = default;

QString ProfilesDirectory::editableCopy(const QString& path) const {
  if (QFileInfo::exists(path))
    return path;
  // Both folders use the same file name, so CMYK_2-Profile.icc is copied from CMYK_2-Profile.icc
  // in the resources. The path is returned whether or not the copy succeeded.
  if (FolderUtils::instance()->ensureFolder(dataFolder_))
    QFile::copy(resourceFolder_ + QFileInfo(path).fileName(), path);  // never replaces a file
  return path;
}

QString ProfilesDirectory::defaultDisplayProfile(int displayIndex) const {
  const int adapter = adapterIdForDisplayIndex(displayIndex);
  if (adapter == -1) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Unable to get display AdapterID for displayIndex [%1]").arg(displayIndex));
    return QString();
  }
  auto& engine = vdt::binder::vantor();
  int64_t error = 0;
  const int64_t handle =
      engine.call(VDT_FN(KvDisplayProfileGetPathWithMonitorIndex), adapter, &error);
  // Code 110 is accepted like success; with code 0 a handle is needed as well.
  if (error == 110 || (error == 0 && handle != 0)) {
    const QString path = uniStringToText(handle);
    if (handle)
      engine.call(VDT_FN(KvUniStringRelease), handle);
    return path;
  }
  // An error may still come with a string, which is released here before either return below.
  if (handle)
    engine.call(VDT_FN(KvUniStringRelease), handle);
  // A display that no profile was assigned to yet (a new user, a desktop that
  // keeps none) is no fault.
  if (error == kNoDisplayProfile) {
    logDisplayInfo(QStringLiteral("No profile is assigned to displayIndex [%1].").arg(displayIndex));
    return QString();
  }
  logDisplayError(LOG_LOCATION, QStringLiteral("Unable to get default profile for displayIndex [%1] with error code [%2]")
                                    .arg(displayIndex)
                                    .arg(error));
  return QString();
}
