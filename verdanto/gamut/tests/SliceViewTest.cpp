/*
 * Tests the a*b* cut at one lightness: how colours map to pixels, when the colour plane is
 * rebuilt, and what is painted over it. SliceSquare supplies the geometry that
 * PixelLocationForColor is checked against. The painting tests run paintCut on an image and read
 * back either its pixels or the cached plane.
 */
#include "GamutFixture.h"
#include "GamutSliceView.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace gamuttest;

namespace {

TEST(SliceSquare, CentredSquareOfTheLargerSideWithTruncatedOffsets) {
  const SliceSquare tall = SliceSquare::of(389, 408);
  EXPECT_EQ(tall.s, 408);
  // (389 - 408) / 2 is -9.5, which truncates toward zero to -9, where rounding down would give
  // -10. The centre is then -9 + 204 = 195.
  EXPECT_EQ(tall.x0, -9);
  EXPECT_EQ(tall.y0, 0);
  EXPECT_EQ(tall.pixel(0, 0), QPoint(195, 204));
  EXPECT_EQ(tall.pixel(-128, 0).x(), -9);
  const SliceSquare wide = SliceSquare::of(500, 300);
  EXPECT_EQ(wide.s, 500);
  EXPECT_EQ(wide.x0, 0);
  EXPECT_EQ(wide.y0, -100);
  // +b* at the top.
  EXPECT_EQ(wide.pixel(0, 128).y(), -100);
}

class SliceView : public GamutTest {};

QImage drawn(GamutSliceView& v) {
  QImage img(v.size(), QImage::Format_ARGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  v.paintCut(p);
  return img;
}

TEST_F(SliceView, PixelOfAColourIgnoresItsLightness) {
  GamutSliceView v;
  v.resize(389, 408);
  EXPECT_EQ(v.PixelLocationForColor(spottest::lab(90, 0, 0)), QPoint(195, 204));
  EXPECT_EQ(v.PixelLocationForColor(spottest::lab(10, 64, -64)), SliceSquare::of(389, 408).pixel(64, -64));
}

TEST_F(SliceView, PlaneIsBuiltOnlyWhenTheLightnessIsWritten) {
  GamutSliceView v;
  v.resize(100, 100);
  v.setLuminance(50);
  drawn(v);
  EXPECT_EQ(v.planeBuilds(), 1);
  drawn(v);
  EXPECT_EQ(v.planeBuilds(), 1);
  v.setLuminance(50);
  // Writing the same value again still drops the plane; the next paint builds it anew, which makes
  // the count 2.
  EXPECT_FALSE(v.cachedPicture().has_value());
  drawn(v);
  EXPECT_EQ(v.planeBuilds(), 2);
  // The plane's middle is the neutral grey of L* 50.
  const QColor mid = v.cachedPicture()->pixelColor(25, 25);
  EXPECT_NEAR(mid.red(), mid.green(), 12);
  EXPECT_NEAR(mid.green(), mid.blue(), 12);
  // L* 50 is about 119 in each sRGB channel.
  EXPECT_NEAR(mid.red(), 119, 15);
  // +a* to the right is reddish, -b* at the bottom is bluish.
  EXPECT_GT(v.cachedPicture()->pixelColor(45, 25).red(), v.cachedPicture()->pixelColor(45, 25).green());
  EXPECT_GT(v.cachedPicture()->pixelColor(25, 45).blue(), v.cachedPicture()->pixelColor(25, 45).red());
}

TEST_F(SliceView, AxesAreWhiteUpToLightness25AndBlackAbove) {
  // The two values sit on either side of the switch: 25 itself still gets white axes.
  for (const auto& [lightness, lighter] : {std::pair{25.0, true}, std::pair{26.0, false}}) {
    GamutSliceView v;
    // At 101 pixels the middle column is 50, so column 47 is background three pixels beside the
    // axis.
    v.resize(101, 101);
    v.setLuminance(lightness);
    const QImage img = drawn(v);
    // On the vertical axis against just beside it, away from the labels.
    const QColor on = img.pixelColor(50, 30);
    const QColor off = img.pixelColor(47, 30);
    if (lighter)
      EXPECT_GT(on.lightness(), off.lightness()) << lightness;
    else
      EXPECT_LT(on.lightness(), off.lightness()) << lightness;
  }
}

TEST_F(SliceView, PaintHandsItsPainterToTheOwnerLast) {
  GamutSliceView v;
  v.resize(60, 60);
  int painted = 0;
  v.Paint = [&](GamutSliceView* sender, QPainter& g) {
    EXPECT_EQ(sender, &v);
    g.fillRect(0, 0, 1, 1, Qt::green);
    ++painted;
  };
  const QImage img = drawn(v);
  EXPECT_EQ(painted, 1);
  // The green pixel survives only if nothing is painted over it after the owner's turn.
  EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::green));
}

}  // namespace
