/*
 * Builds the built-in profile paths from the executable's folder and, where a hook has been
 * filled, lets the hook answer for a starting or display profile instead.
 */
#include "core/ProfilePaths.h"

#include <QCoreApplication>
#include <QDir>

namespace KvCT::ProfilePaths {

std::function<QString(int)> cmykStartingProfile;
std::function<QString(int)> displayProfile;

QString builtInFolder() {
  // cleanPath folds the ".." and leaves no trailing separator, so one is added after each folder:
  // "/a/bin" gives "/a/Resources/Profiles/", ready for a file name to be appended.
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources")) +
         QDir::separator() + QStringLiteral("Profiles") + QDir::separator();
}

QString cmykStartingProfileFile(int number) { return QStringLiteral("CMYK_%1-Profile.icc").arg(number); }

QString labProfile() { return builtInFolder() + QLatin1String(kLabProfileFile); }
QString srgbProfile() { return builtInFolder() + QLatin1String(kSrgbProfileFile); }
QString cmykProfile() { return builtInFolder() + QLatin1String(kCmykProfileFile); }
QString xyzProfile() { return builtInFolder() + QLatin1String(kXyzProfileFile); }

QString cmykStartingProfilePath(int number) {
  if (cmykStartingProfile)
    return cmykStartingProfile(number);
  return builtInFolder() + cmykStartingProfileFile(number);
}

QString displayProfilePath(int display) { return displayProfile ? displayProfile(display) : QString(); }

}  // namespace KvCT::ProfilePaths
