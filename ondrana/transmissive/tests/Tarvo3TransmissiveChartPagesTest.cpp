// The table's light-box and chart measuring pages (steps 71 and 72): the
// crop-mark pictures of the corners.
#include "transmissive/Tarvo3TransmissiveMeasurementPageFiles.h"
#include "TestPictures.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace tablechartpagestest {

// The box around every pixel the painted text changed.
QRect changedArea(const QImage& before, const QImage& after) {
  QRect area;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) area |= QRect(x, y, 1, 1);
  return area;
}

}  // namespace tablechartpagestest

using namespace tablechartpagestest;

TEST(TableCropMarkPicture, TextRectanglesByCornerAndPictureSize) {
  const struct {
    int corner;
    QSize picture;
    QRect text;
  } cases[] = {
      {1, {900, 600}, {80, 80, 450, 440}},
      {2, {900, 600}, {80, 80, 450, 440}},
      {3, {900, 600}, {370, 80, 450, 440}},
      // Half the width in whole pixels: an odd width leaves corner 3's text
      // 81 px from the right edge.
      {3, {901, 600}, {370, 80, 450, 440}},
      {0, {640, 480}, {80, 80, 320, 320}},
      {4, {640, 480}, {80, 80, 320, 320}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "corner " << c.corner << " in " << c.picture.width());
    EXPECT_EQ(tablemeasurementfiles::cropMarkTextRect(c.corner, c.picture), c.text);
  }
  EXPECT_EQ(tablemeasurementfiles::cropMarkTextFlags(1), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap));
  EXPECT_EQ(tablemeasurementfiles::cropMarkTextFlags(2), int(Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap));
  EXPECT_EQ(tablemeasurementfiles::cropMarkTextFlags(3), int(Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap));
  EXPECT_EQ(tablemeasurementfiles::cropMarkTextFlags(7), int(Qt::AlignLeft | Qt::TextWordWrap));
}

TEST(TableCropMarkPicture, TheTextLiesInItsHalfAlignedToItsCorner) {
  const QString text = QStringLiteral("Set position:\nMove the arm and place the crosshair over the center of the cross "
                                      "mark. To record the patch position, click the measurement button.");
  tablemeasurementfiles::registerPictures();
  for (int corner : {1, 2, 3}) {
    SCOPED_TRACE(corner);
    const QImage before =
        QImage(QStringLiteral(":/TransmissiveTarvo3/Crop_Mark_%1_Light_Box_Template.jpg").arg(corner))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(before.isNull());
    ASSERT_EQ(before.width() % 2, 0);
    const QImage after = tablemeasurementfiles::cropMarkTemplatePixmap(corner, text)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(after.size(), before.size());
    const QRect box = tablemeasurementfiles::cropMarkTextRect(corner, before.size());
    const QRect painted = changedArea(before, after);
    ASSERT_FALSE(painted.isEmpty());
    EXPECT_TRUE(box.contains(painted)) << painted.x() << "," << painted.y() << " " << painted.width() << "x"
                                       << painted.height();
    // Several wrapped lines of bold text, within half a line of the edges
    // it is aligned to.
    EXPECT_GT(painted.height(), 90);
    if (corner == 1) EXPECT_LE(painted.top() - box.top(), 16);
    if (corner != 1) EXPECT_LE(box.bottom() - painted.bottom(), 16);
    if (corner != 3) EXPECT_LE(painted.left() - box.left(), 6);
    // Right-aligned 80 px from the right edge of the even-width picture.
    if (corner == 3) {
      EXPECT_EQ(box.right(), before.width() - 81);
      EXPECT_LE(box.right() - painted.right(), 6);
    }
    if (corner == 1) after.save(vdt::test::picturePath(QStringLiteral("table-cropmark-corner1.png")));
    if (corner == 3) after.save(vdt::test::picturePath(QStringLiteral("table-cropmark-corner3.png")));
  }
  // No picture of a fourth corner.
  EXPECT_TRUE(tablemeasurementfiles::cropMarkTemplatePixmap(4, text).isNull());
}
