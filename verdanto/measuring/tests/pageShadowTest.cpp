// The page shadow: which picture, on which colour, stretched over the control.
#include "SkinFixture.h"
#include "pageShadow.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include <memory>

namespace {

// Gives each test a fresh skin with both shadow pictures at 14 x 60 and keeps the colours
// picture() returned, so that one painted pixel tells which picture was used.
class PageShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin = std::make_unique<skintest::TestSkin>(false);
    left = skin->picture(QStringLiteral("measurement display"), QStringLiteral("PageShadow"), QSize(14, 60));
    right = skin->picture(QStringLiteral("measurement display"), QStringLiteral("PageShadowRight"), QSize(14, 60));
  }
  std::unique_ptr<skintest::TestSkin> skin;
  QColor left, right;
};

// Neither callback is set here. The pixels (0, 0) and (13, 59) are opposite corners of the 14 x 60
// control.
TEST_F(PageShadowTest, AHolderThatAnswersNothingGetsTheLeftPictureOnBlack) {
  pageShadow shadow;
  shadow.resize(14, 60);
  shadow.Event_Open();
  EXPECT_EQ(shadow.backgroundColour(), QColor(0, 0, 0));
  const QImage painted = skintest::paint(shadow);
  EXPECT_EQ(painted.pixelColor(0, 0), left);
  EXPECT_EQ(painted.pixelColor(13, 59), left);
}

TEST_F(PageShadowTest, TheRightHandShadowIsAskedForFirstAndTheColourAfterThePicture) {
  QStringList asked;
  pageShadow shadow;
  shadow.isRight = [&] {
    asked << QStringLiteral("isRight");
    return true;
  };
  shadow.getBackgroundColor = [&] {
    asked << QStringLiteral("getBackgroundColor");
    return QColor(52, 57, 66);
  };
  shadow.resize(14, 60);
  shadow.Event_Open();
  EXPECT_EQ(asked, (QStringList{QStringLiteral("isRight"), QStringLiteral("getBackgroundColor")}));
  EXPECT_EQ(skintest::paint(shadow).pixelColor(7, 30), right);

  // Fixed when the control opened.
  shadow.isRight = [] { return false; };
  shadow.getBackgroundColor = [] { return QColor(255, 0, 0); };
  shadow.Event_Open();
  // The new callbacks do not write to the list, so its size shows only that the first ones were
  // not asked again. That the new ones went unused shows in the colour and picture checked next.
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(shadow.backgroundColour(), QColor(52, 57, 66));
  EXPECT_EQ(skintest::paint(shadow).pixelColor(7, 30), right);
}

TEST_F(PageShadowTest, ThePictureIsStretchedToExactlyTheControlsSize) {
  // Top half one colour, bottom half another, 10 x 20.
  QImage halves(10, 20, QImage::Format_ARGB32);
  halves.fill(QColor(200, 0, 0));
  {
    QPainter p(&halves);
    p.fillRect(QRect(0, 10, 10, 10), QColor(0, 0, 200));
  }
  // Replaces the skin's own picture, which has to happen before Event_Open() because the control
  // settles its picture there.
  halves.save(skin->root() + QStringLiteral("/graphics/measurement display/PageShadow.png"), "PNG");
  pageShadow shadow;
  shadow.resize(30, 100);
  shadow.Event_Open();
  const QImage painted = skintest::paint(shadow);
  // Twenty picture rows on 100 control rows make a factor of 5, so the colour changes at y = 50.
  // The samples at 47 and 53 keep clear of that edge, where smoothing may mix the two colours.
  for (const int x : {0, 15, 29}) {
    EXPECT_EQ(painted.pixelColor(x, 2), QColor(200, 0, 0)) << x;
    EXPECT_EQ(painted.pixelColor(x, 47), QColor(200, 0, 0)) << x;
    EXPECT_EQ(painted.pixelColor(x, 53), QColor(0, 0, 200)) << x;
    EXPECT_EQ(painted.pixelColor(x, 99), QColor(0, 0, 200)) << x;
  }
}

TEST_F(PageShadowTest, TransparentPartsShowTheBackgroundColour) {
  QImage picture(10, 10, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  {
    QPainter p(&picture);
    p.fillRect(QRect(0, 0, 5, 10), QColor(0, 0, 0, 255));
  }
  picture.save(skin->root() + QStringLiteral("/graphics/measurement display/PageShadowRight.png"), "PNG");
  pageShadow shadow;
  shadow.isRight = [] { return true; };
  shadow.getBackgroundColor = [] { return QColor(52, 57, 66); };
  shadow.resize(40, 40);
  shadow.Event_Open();
  // Ten columns stretched to 40 make a factor of 4: black covers x = 0 to 19, and the background
  // shows through from 20 to 39.
  const QImage painted = skintest::paint(shadow);
  EXPECT_EQ(painted.pixelColor(5, 20), QColor(0, 0, 0));
  EXPECT_EQ(painted.pixelColor(35, 20), QColor(52, 57, 66));
}

TEST_F(PageShadowTest, AMissingPictureLeavesThePlainColour) {
  QFile::remove(skin->root() + QStringLiteral("/graphics/measurement display/PageShadow.png"));
  pageShadow shadow;
  shadow.getBackgroundColor = [] { return QColor(10, 120, 30); };
  shadow.resize(20, 20);
  shadow.Event_Open();
  EXPECT_TRUE(shadow.pic().isNull());
  const QImage painted = skintest::paint(shadow);
  EXPECT_EQ(painted.pixelColor(0, 0), QColor(10, 120, 30));
  EXPECT_EQ(painted.pixelColor(19, 19), QColor(10, 120, 30));
}

// Uses show() and grab() in place of Event_Open() and the paint helper, so the control has to open
// by being shown. At 300 high the picture is stretched five times, and y = 296 checks that it
// reaches the bottom.
TEST_F(PageShadowTest, OnScreenTheWholeControlIsPainted) {
  pageShadow shadow;
  shadow.getBackgroundColor = [] { return QColor(52, 57, 66); };
  shadow.resize(14, 300);
  shadow.show();
  const QImage shot = shadow.grab().toImage();
  ASSERT_EQ(shot.size(), QSize(14, 300));
  EXPECT_EQ(shot.pixelColor(3, 3), left);
  EXPECT_EQ(shot.pixelColor(10, 296), left);
}

} // namespace
