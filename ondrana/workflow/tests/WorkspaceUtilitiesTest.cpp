#include "Utilities.h"
#include "WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

TEST(WorkspaceUtilities, ResourcesBesideTheExecutablesFolder) {
  int argc = 1;
  char name[] = "ondrana_workflow_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  EXPECT_EQ(WorkspaceUtilities::resourcesPath(), QCoreApplication::applicationDirPath() + "/../Resources");
}

TEST(WorkspaceUtilities, BundleVersionSetsTheProgramVersion) {
  Utilities::setApplicationVersion(QStringLiteral("9.9.9.9"));
  WorkspaceUtilities::bundleVersion();
  EXPECT_EQ(Utilities::applicationVersion(), QStringLiteral("1.0.0.0"));
  EXPECT_EQ(Utilities::applicationShortVersion(), QStringLiteral("1.0.0"));
}

TEST(WorkspaceUtilities, UniformityFolderOfAGridIsMadeAndEndsWithASeparator) {
  const QString path = WorkspaceUtilities::displayUniformityMeasurementFileName(5);
  EXPECT_TRUE(path.endsWith(QStringLiteral("/DisplayUniformityMeasurements/5_5/")));
  EXPECT_TRUE(QDir(path).exists());
  EXPECT_TRUE(WorkspaceUtilities::displayUniformityMeasurementFileName(3).endsWith(QStringLiteral("/3_3/")));
}
