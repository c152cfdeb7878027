// The step strip, the logo and the help button.
#include "AppLogo.h"
#include "FakeWorkflow.h"
#include "InfoButton.h"
#include "SkinFixture.h"
#include "TopControlGroup.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using skintest::paint;
using skintest::same;
using skintest::TestSkin;

namespace {
// Paints the strip, the help button and the logo and compares single pixels with colours taken
// from a skin made for the test. Each picture() call returns the colour its picture is later
// looked for by, so a pixel tells which piece was drawn there. The skin is declared before the
// widget in each test and so outlives it, and Event_Open is called by hand before the first paint.
// Redraw requests, signals and the address of the help button's buffer show what pixels cannot.
struct FrameSkin : TestSkin {
  QColor topleft = picture("background", "topleft", {10, 80});
  QColor topcenter = picture("background", "topcenter", {10, 80});
  QColor topright = picture("background", "topright", {10, 80});
  QColor bottomleft = picture("background", "bottomleft", {12, 10});
  QColor bottomfill = picture("background", "bottomfill", {10, 10});
  QColor bottomrightedge = picture("background", "bottomrightedge", {14, 10});
  QColor bottomedge = picture("background", "bottomedge", {10, 10});
  QColor bottomleftcorner = picture("background", "bottomleftcorner", {15, 15});
  QColor bottomrightcorner = picture("background", "bottomrightcorner", {15, 15});
};
}  // namespace

TEST(TopControlGroup, StepsAndRedrawRules) {
  FrameSkin skin;
  TopControlGroup strip;
  strip.resize(300, 200);
  strip.Event_Open();
  EXPECT_EQ(strip.theFont(), "Arial");
  EXPECT_EQ(strip.theFontSize(), 14);
  auto w = FakeWorkflow::withPage("Profiling", "Profile", {"Select Chart", "Measure", "Build", "Review"});
  // Set before setSteps, since the strip takes its current number from the page: the 1 expected
  // below comes from here.
  w->page()->subStep = 1;
  int before = strip.redrawRequests();
  strip.setSteps(w);
  strip.setSteps(w);
  EXPECT_EQ(strip.redrawRequests(), before + 2);  // every time
  EXPECT_EQ(strip.workflowName(), "Profiling");
  EXPECT_EQ(strip.steps().size(), 4);
  EXPECT_EQ(strip.currentStepNumber(), 1);
  // Setting the number it already has asks for no redraw. 7 differs from 1, so it asks for one,
  // although there are only four steps.
  before = strip.redrawRequests();
  strip.setCurrentStepNumber(1);
  EXPECT_EQ(strip.redrawRequests(), before);
  strip.setCurrentStepNumber(7);  // no range check
  EXPECT_EQ(strip.redrawRequests(), before + 1);
  strip.setSteps(nullptr);  // empty, the current number stays
  EXPECT_TRUE(strip.steps().isEmpty());
  EXPECT_EQ(strip.workflowName(), "");
  EXPECT_EQ(strip.currentStepNumber(), 7);
}

TEST(TopControlGroup, StepTextsAdvanceFromTwenty) {
  FrameSkin skin;
  TopControlGroup strip;
  strip.resize(600, 200);
  strip.Event_Open();
  strip.setSteps(FakeWorkflow::withPage("A very long workflow title", "T", {"One", "Two", "Three"}));
  paint(strip);
  ASSERT_EQ(strip.stepPositions().size(), 3);
  EXPECT_EQ(strip.stepPositions()[0], 20);  // whatever the title's width
  // Only the order is checked: the distances depend on the width of the texts in the font at hand.
  EXPECT_LT(strip.stepPositions()[0], strip.stepPositions()[1]);
  EXPECT_LT(strip.stepPositions()[1], strip.stepPositions()[2]);
}

TEST(TopControlGroup, FramePiecesKeepTheirCorners) {
  FrameSkin skin;
  TopControlGroup strip;
  strip.Event_Open();
  for (const QSize size : {QSize(200, 150), QSize(320, 260)}) {
    strip.resize(size);
    const QImage shot = paint(strip);
    // mid lies halfway between the end of the 80 pixel high top pieces and the start of the 15
    // pixel high bottom corners. For a height of 150 it is (80 + 135) / 2 = 107, for 260 it is
    // 162, clear of both.
    const int W = size.width(), H = size.height(), mid = (80 + H - 15) / 2;
    EXPECT_TRUE(same(shot.pixelColor(1, 1), skin.topleft));
    EXPECT_TRUE(same(shot.pixelColor(W / 2, 5), skin.topcenter));
    EXPECT_TRUE(same(shot.pixelColor(W - 2, 5), skin.topright));
    EXPECT_TRUE(same(shot.pixelColor(W / 2, mid), skin.bottomfill));
    EXPECT_TRUE(same(shot.pixelColor(3, mid), skin.bottomleft));
    EXPECT_TRUE(same(shot.pixelColor(W - 3, mid), skin.bottomrightedge));
    EXPECT_TRUE(same(shot.pixelColor(W / 2, H - 2), skin.bottomedge));
    // The left corner is 15 wide and covers x from 0 to 14, so 14 is its last column, and at 16
    // the stretched bottom edge already shows.
    EXPECT_TRUE(same(shot.pixelColor(14, H - 1), skin.bottomleftcorner));
    EXPECT_TRUE(same(shot.pixelColor(16, H - 1), skin.bottomedge));
    // The first pixel of the right corner: (185, 135) in the 200 by 150 strip.
    EXPECT_TRUE(same(shot.pixelColor(W - 15, H - 15), skin.bottomrightcorner));
  }
}

TEST(TopControlGroup, MissingFramePieceStillPaints) {
  TestSkin skin;
  const QColor fill = skin.picture("background", "bottomfill");
  TopControlGroup strip;
  strip.resize(200, 150);
  strip.Event_Open();
  QImage shot;
  EXPECT_NO_THROW(shot = paint(strip));
  // y = 100 is below the 80 pixels of the top pieces and above the bottom corners, which would
  // start at 135, so the fill alone belongs here.
  EXPECT_TRUE(same(shot.pixelColor(100, 100), fill));
}

TEST(InfoButton, ReleaseBoundsAndOffscreen) {
  TestSkin skin;
  const QColor info = skin.picture("workflow", "getinfo", {32, 32});
  InfoButton help;
  help.resize(32, 32);
  // Set before Event_Open, after which the button must already answer with this colour.
  help.GetBackgroundColour = [] { return QColor(4, 5, 6); };
  help.Event_Open();
  EXPECT_TRUE(same(help.backgroundColour(), QColor(4, 5, 6)));
  QSignalSpy action(&help, &InfoButton::Action);
  const struct {
    int x, y;
    bool fires;
  } cases[] = {{32, 32, true}, {0, 0, true}, {-1, 5, false}, {33, 5, false}, {5, 33, false}, {5, -1, false}};
  // Both ends count as inside: on a button 32 wide, 0 and 32 fire, while -1 and 33 do not. The spy
  // is cleared in each round, so a count belongs to one case.
  for (const auto& c : cases) {
    action.clear();
    ASSERT_TRUE(help.Event_MouseDown(5, 5));
    help.Event_MouseUp(c.x, c.y);
    EXPECT_EQ(action.count(), c.fires ? 1 : 0) << c.x << "," << c.y;
  }
  EXPECT_TRUE(same(paint(help).pixelColor(31, 31), info));
  // constBits does not detach the image, so an equal address after the second paint means that the
  // buffer was reused and not made anew.
  const uchar* buffer = help.offscreen().constBits();
  paint(help);
  EXPECT_EQ(help.offscreen().constBits(), buffer);  // the same picture
  help.resize(40, 40);
  const QImage bigger = paint(help);
  EXPECT_EQ(help.offscreen().size(), QSize(40, 40));
  // The picture keeps its 32 by 32 pixels on the larger button, so (36, 36) is transparent.
  EXPECT_EQ(bigger.pixelColor(36, 36).alpha(), 0);
}

TEST(AppLogo, OwnSizeOnly) {
  TestSkin skin;
  const QColor logoColour = skin.picture("application", "titlebar", {50, 20});
  AppLogo logo;
  logo.resize(119, 38);
  logo.Event_Open();
  const QImage shot = paint(logo);
  // (49, 19) is the last pixel of the 50 by 20 picture. (60, 30) is outside it but inside the 119
  // by 38 logo, and stays transparent because the picture is not stretched.
  EXPECT_TRUE(same(shot.pixelColor(49, 19), logoColour));
  EXPECT_EQ(shot.pixelColor(60, 30).alpha(), 0);
  EXPECT_FALSE(logo.Event_MouseDown(5, 5));  // no owner handler: left alone
}
