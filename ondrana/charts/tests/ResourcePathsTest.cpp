/*
 * Checks the table that files resource folders under a key, from registerResourcePath() to
 * registeredResourcePath(). The table outlives a single test, so each test registers IMAGES itself
 * before reading it.
 */
#include "ResourcePaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ResourcePaths, StoresTheFolderUnderItsKey) {
  const QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString images = root.filePath("Images");
  ASSERT_TRUE(QDir().mkpath(images));
  registerResourcePath("IMAGES", images);
  EXPECT_EQ(registeredResourcePath("IMAGES"), images);
  // An unknown key answers with an empty string. This holds as long as nothing else in the process
  // registers FONTS.
  EXPECT_TRUE(registeredResourcePath("FONTS").isEmpty());
}

TEST(ResourcePaths, AFolderLinkIsStoredAsItsTarget) {
  const QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString target = root.filePath("SharedImages");
  ASSERT_TRUE(QDir().mkpath(target));
  const QString link = root.filePath("Images");
  ASSERT_TRUE(QFile::link(target, link));
  registerResourcePath("IMAGES", link);
  EXPECT_EQ(registeredResourcePath("IMAGES"), QFileInfo(target).absoluteFilePath());
}

TEST(ResourcePaths, ALaterRegistrationReplacesTheEarlier) {
  registerResourcePath("IMAGES", "/first");
  registerResourcePath("IMAGES", "/second");
  EXPECT_EQ(registeredResourcePath("IMAGES"), "/second");
}
