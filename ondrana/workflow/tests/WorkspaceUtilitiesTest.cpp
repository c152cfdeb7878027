/*
 * Checks the folder paths built for the workspace and how a bundle's Info.plist supplies the
 * program version. The version is state shared between the two classes: Utilities sets and returns
 * it, and a successful bundleVersion call replaces it.
 */
#include "settings/Utilities.h"
#include "settings/WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

TEST(WorkspaceUtilities, ResourcesBesideTheExecutablesFolder) {
  // QCoreApplication keeps a reference to argc, so argc and argv are declared before app and
  // outlive it; applicationDirPath needs app alive.
  int argc = 1;
  char name[] = "ondrana_workflow_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  EXPECT_EQ(WorkspaceUtilities::resourcesPath(), QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources"));
  EXPECT_FALSE(WorkspaceUtilities::resourcesPath().contains(QStringLiteral("..")));
  EXPECT_EQ(WorkspaceUtilities::resourceSubfolderPath(), WorkspaceUtilities::resourcesPath() + "/preview-images");
}

TEST(WorkspaceUtilities, BundleVersionSetsTheProgramVersion) {
  int argc = 1;
  char name[] = "ondrana_workflow_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  Utilities::setApplicationVersion(QStringLiteral("9.9.9.9"));
  // The test program lies in no bundle: the version stays.
  EXPECT_FALSE(WorkspaceUtilities::bundleVersion());
  EXPECT_EQ(Utilities::applicationVersion(), QStringLiteral("9.9.9.9"));
  EXPECT_TRUE(WorkspaceUtilities::bundleVersion(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/Info.plist")));
  EXPECT_EQ(Utilities::applicationVersion(), QStringLiteral("1.0.0.0"));
  EXPECT_EQ(Utilities::applicationShortVersion(), QStringLiteral("1.0.0"));
}

TEST(WorkspaceUtilities, UniformityFolderOfAGridIsMadeAndEndsWithASeparator) {
  // The grid size names a square grid's folder: 5 gives 5_5, and the call itself leaves that
  // folder on disk.
  const QString path = WorkspaceUtilities::displayUniformityMeasurementFileName(5);
  EXPECT_TRUE(path.endsWith(QStringLiteral("/DisplayUniformityMeasurements/5_5/")));
  EXPECT_TRUE(QDir(path).exists());
  EXPECT_TRUE(WorkspaceUtilities::displayUniformityMeasurementFileName(3).endsWith(QStringLiteral("/3_3/")));
}
