// Pictures decoded once: a picture of the resources is the same shared
// picture every time it is asked for, as Qt would have made it; a file on
// disk shows as it is at the time it is asked for.
#include "common/Pictures.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A picture of Qt's own resources, which every widgets program holds.
const QString kResource = QStringLiteral(":/qt-project.org/styles/commonstyle/images/up-16.png");

TEST(Pictures, AResourcePictureIsDecodedOnceAndShared) {
  ASSERT_FALSE(QPixmap(kResource).isNull());
  const QIcon icon = pictures::icon(kResource);
  // Qt makes a new icon, with its own decoded pictures, for every QIcon(file).
  EXPECT_NE(QIcon(kResource).cacheKey(), QIcon(kResource).cacheKey());
  EXPECT_EQ(pictures::icon(kResource).cacheKey(), icon.cacheKey());
  EXPECT_EQ(icon.availableSizes(), QIcon(kResource).availableSizes());
  EXPECT_EQ(icon.pixmap(16).toImage(), QIcon(kResource).pixmap(16).toImage());

  const QPixmap pixmap = pictures::pixmap(kResource);
  EXPECT_EQ(pictures::pixmap(kResource).cacheKey(), pixmap.cacheKey());
  EXPECT_EQ(pixmap.toImage(), QPixmap(kResource).toImage());
}

TEST(Pictures, AFileOnDiskShowsAsItIsNow) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("picture.png"));
  QImage small(4, 4, QImage::Format_ARGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(small.save(path));
  EXPECT_EQ(pictures::pixmap(path).size(), QSize(4, 4));
  EXPECT_EQ(pictures::icon(path).availableSizes(), QList<QSize>{QSize(4, 4)});
  QImage large(9, 7, QImage::Format_ARGB32);
  large.fill(Qt::blue);
  ASSERT_TRUE(large.save(path));
  EXPECT_EQ(pictures::icon(path).availableSizes(), QList<QSize>{QSize(9, 7)});
  EXPECT_EQ(pictures::pixmap(path).toImage().pixelColor(0, 0), QColor(Qt::blue));
}

TEST(Pictures, AMissingPictureIsNone) {
  EXPECT_TRUE(pictures::pixmap(QStringLiteral(":/no/such/picture.png")).isNull());
  EXPECT_TRUE(pictures::icon(QStringLiteral(":/no/such/picture.png")).availableSizes().isEmpty());
}

}  // namespace
