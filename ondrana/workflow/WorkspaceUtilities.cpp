#include "WorkspaceUtilities.h"

#include "Utilities.h"

#include <QCoreApplication>

QString WorkspaceUtilities::resourcesPath() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources");
}

void WorkspaceUtilities::bundleVersion() {
  // The bundle's version is the build's project version.
  Utilities::setApplicationVersion(QStringLiteral(VDT_BUNDLE_VERSION));
}
