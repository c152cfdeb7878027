#include "charts/PathHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PathHandler, StoresTheFolderUnderItsName) {
  const QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString images = root.filePath("Images");
  ASSERT_TRUE(QDir().mkpath(images));
  PathHandler::setPath("IMAGES", images);
  EXPECT_EQ(PathHandler::path("IMAGES"), images);
  EXPECT_EQ(PathHandler::filePath("IMAGES", "ZoomInCursor.png"), images + "/ZoomInCursor.png");
  EXPECT_TRUE(PathHandler::path("FONTS").isEmpty());
  EXPECT_TRUE(PathHandler::path("FONTS").isEmpty());
  // An unknown name gives the bare file name.
  EXPECT_EQ(PathHandler::filePath("FONTS", "ZoomInCursor.png"), "ZoomInCursor.png");
}

TEST(PathHandler, LinksAreStoredAndJoinedAsTheirTargets) {
  const QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString target = root.filePath("SharedImages");
  ASSERT_TRUE(QDir().mkpath(target));
  const QString link = root.filePath("Images");
  ASSERT_TRUE(QFile::link(target, link));
  PathHandler::setPath("IMAGES", link);
  EXPECT_EQ(PathHandler::path("IMAGES"), QFileInfo(target).absoluteFilePath());

  const QString cursor = root.filePath("cursor.png");
  QFile file(cursor);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_TRUE(QFile::link(cursor, target + "/ZoomInCursor.png"));
  EXPECT_EQ(PathHandler::filePath("IMAGES", "ZoomInCursor.png"), QFileInfo(cursor).absoluteFilePath());
}

TEST(PathHandler, ALaterPathReplacesTheEarlierAndMissingFoldersAreKept) {
  PathHandler::setPath("IMAGES", "/first");
  PathHandler::setPath("IMAGES", "/no/such/folder");
  EXPECT_EQ(PathHandler::path("IMAGES"), "/no/such/folder");
}
