/*
 * Builds the resource path from the executable's folder, hands on the build's version and makes
 * the grid folders for display-uniformity measurements, all without keeping state.
 */
#include "WorkspaceUtilities.h"

#include "FolderUtils.h"
#include "Utilities.h"

#include <QCoreApplication>
#include <QDir>

QString WorkspaceUtilities::resourcesPath() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources");
}

void WorkspaceUtilities::bundleVersion() {
  // The bundle's version is the build's project version.
  Utilities::setApplicationVersion(QStringLiteral(VDT_BUNDLE_VERSION));
}

QString WorkspaceUtilities::displayUniformityMeasurementFileName(int gridSize) {
  // Both places take the one argument: 5 gives "5_5", closed by a separator.
  const QString path = FolderUtils::instance()->productDataFolder() + QStringLiteral("DisplayUniformityMeasurements") +
                       QDir::separator() + QStringLiteral("%1_%1").arg(gridSize) + QDir::separator();
  QDir().mkpath(path);
  return path;
}
