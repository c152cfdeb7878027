/*
 * Answers path questions for the scanner pages from the settings, the Pictures folder and the
 * program's resources. Paths are not cached: each call asks again, and cornerTemplatePath builds
 * on it8ResourceFolder. The one shared object holds no state of its own.
 */
#include "scanner/ScannerUtilities.h"

#include "core/FolderUtils.h"
#include "settings/OndranaSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFileInfo>

ScannerUtilities* ScannerUtilities::instance() {
  static ScannerUtilities* utilities = new ScannerUtilities();
  return utilities;
}

QString ScannerUtilities::lastTargetFolder() const {
  return OndranaSettings::instance()->scannerTargetPath(FolderUtils::instance()->picturesFolder());
}

QString ScannerUtilities::it8ResourceFolder() const {
  const QFileInfo folder(WorkspaceUtilities::resourcesPath() + QStringLiteral("/IT8"));
  return folder.exists() ? folder.absoluteFilePath() : QString();
}

QString ScannerUtilities::cornerTemplatePath(int kind, int corner) const {
  // The index is the target kind. Kind 1 has no pictures, and kinds 0 and 2 share one set.
  static const char* const kPrefixes[16] = {"refl-",
                                            nullptr,
                                            "refl-",
                                            "trans-",
                                            "kodak-refl-",
                                            "kodak-trans-",
                                            "kodak-35mm-",
                                            "Varnholt-refl-",
                                            "Varnholt-trans-",
                                            "Varnholt-trans-35mm-",
                                            "LaserSoft-refl-",
                                            "LaserSoft-trans-",
                                            "LaserSoft-trans-35mm-",
                                            "HCT-refl-",
                                            "HCT-trans-",
                                            "HCT-35mm-"};
  static const char* const kCorners[4] = {"top-left.png", "top-right.png", "bottom-left.png", "bottom-right.png"};
  // The range of kind is tested before the table is read, and the null entry is caught here before
  // it can reach QLatin1String.
  if (kind < 0 || kind > 15 || !kPrefixes[kind] || corner < 0 || corner > 3)
    return QString();
  // Kind 4 with corner 1 gives the folder followed by kodak-refl-top-right.png. Whether that file
  // exists is not checked.
  return it8ResourceFolder() + QDir::separator() + QLatin1String(kPrefixes[kind]) + QLatin1String(kCorners[corner]);
}
