#include "core/ProfilePaths.h"

#include <QCoreApplication>
#include <QDir>

namespace KvCT::ProfilePaths {

std::function<QString(int)> cmykStartingProfile;
std::function<QString(int)> displayProfile;

QString builtInFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources")) +
         QDir::separator() + QStringLiteral("Profiles") + QDir::separator();
}

QString labProfile() { return builtInFolder() + QStringLiteral("Lab-Profile.icm"); }
QString srgbProfile() { return builtInFolder() + QStringLiteral("sRGB-Profile.icc"); }
QString cmykProfile() { return builtInFolder() + QStringLiteral("CMYK-Profile.icc"); }
QString xyzProfile() { return builtInFolder() + QStringLiteral("XYZ-Profile.icc"); }

QString cmykStartingProfilePath(int number) {
  if (cmykStartingProfile)
    return cmykStartingProfile(number);
  return builtInFolder() + QStringLiteral("CMYK_%1-Profile.icc").arg(number);
}

QString displayProfilePath(int display) { return displayProfile ? displayProfile(display) : QString(); }

}  // namespace KvCT::ProfilePaths
