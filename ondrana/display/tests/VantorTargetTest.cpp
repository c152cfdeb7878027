// The engine's targets as patches, on the recording stand-in engine for the
// answers the bundled one never gives, and the patch surface offscreen.

#include "displayprofile/tests/BundledEngine.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "engine/tests/RecordingEngine.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/DeviceColorValues.h"
#include "display/DisplayProfileEngine.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "widgets/NativePainterView.h"
#include "display/ScreenPatchesPainter.h"
#include "display/VantorTarget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <cstdlib>

namespace {

QList<double> rgbOf(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  KvCT::RgbColorValue* rgb = nullptr;
  if (!patch.targetColor(target) || !target || !target->toRgb(rgb))
    return {};
  return {rgb->R(), rgb->G(), rgb->B()};
}

// This is the same binder entry that serves the bundled engine. Which library it reaches depends
// on the path in the environment at the time of loading, so the name holds only inside the fixture
// below.
vdt::binder::Library& standInEngine() { return vdt::binder::vantor(); }

class TargetsOnStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FAKE_VANTOR, 1);
    standInEngine().reset();
    standInEngine().call<void()>("FakeReset");
  }
  void TearDown() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    standInEngine().reset();
  }
  // Returns an engine handle, not a colour object; answer() takes such handles as the function's
  // result.
  static int64_t rgbColour(double r, double g, double b) {
    const double v[] = {r, g, b};
    return standInEngine().call<int64_t(int32_t, const double*, int32_t)>("FakeMakeColour", 5, v, 3);
  }
  // Handles, reported count and error are set separately, so an answer can contradict itself, for
  // example one handle with a count of -1 or 5.
  static void answer(const char* function, const std::vector<int64_t>& colours, int64_t reportedCount,
                     int64_t error) {
    standInEngine().call<void(const char*, const int64_t*, int32_t)>("FakeSetHandles", function, colours.data(),
                                                                     int32_t(colours.size()));
    // The joined key is a temporary that lives until the end of this full statement, so its
    // c_str() stays valid during the call.
    standInEngine().call<void(const char*, int64_t)>("FakeSetInt",
                                                     (std::string(function) + ".reportedCount").c_str(),
                                                     reportedCount);
    standInEngine().call<void(const char*, int64_t)>("FakeSetError", function, error);
  }
};

}  // namespace

TEST_F(TargetsOnStandIn, NextListWithoutAnObjectRefusesAndLeavesTheListAlone) {
  VantorTarget target;
  // Starts with one patch, so that an untouched list can be told from an emptied one.
  QList<KvCT::Patch> list{KvCT::Patch()};
  EXPECT_FALSE(target.nextList(list));
  EXPECT_EQ(list.size(), 1);
  EXPECT_TRUE(displayLogHas("Must setProfileObject(KvDisplayProfileObjectRef) first."));
}

TEST_F(TargetsOnStandIn, NextListReportsTheEngineCodeOfABadAnswer) {
  struct Case {
    int64_t count, error;
    const char* line;
  };
  // Either sign of failure is enough. The first case has a bad count without an error, the second
  // an error with a positive count. The log line carries the error and not the count, hence code 0
  // for the count of -1.
  for (const Case& c : {Case{-1, 0, "KvDisplayProfileObjectGetNextTarget failed. Error Code: 0."},
                        Case{5, 3, "KvDisplayProfileObjectGetNextTarget failed. Error Code: 3."}}) {
    SCOPED_TRACE(c.line);
    answer("KvDisplayProfileObjectGetNextTarget", {rgbColour(1, 2, 3)}, c.count, c.error);
    VantorTarget target;
    target.setProfileObject(42);
    QList<KvCT::Patch> list;
    EXPECT_FALSE(target.nextList(list));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(displayLogHas(c.line));
  }
}

TEST_F(TargetsOnStandIn, AnEngineAnswerOfNoColoursSucceedsWithNothingAppended) {
  VantorTarget target;
  target.setProfileObject(42);
  QList<KvCT::Patch> list{KvCT::Patch()};
  // One handle is on offer but the count says 0, and the count decides: nothing is appended and
  // the call still succeeds, leaving the one patch from before.
  answer("KvDisplayProfileObjectGetNextTarget", {rgbColour(10, 20, 30)}, 0, 0);
  EXPECT_TRUE(target.nextList(list));
  EXPECT_EQ(list.size(), 1);
  EXPECT_EQ(recordingengine::calls(QStringLiteral("KvDisplayProfileObjectGetNextTarget")).value(0),
            QStringLiteral("KvDisplayProfileObjectGetNextTarget 42 -1"));
}

TEST_F(TargetsOnStandIn, UniformityPatchesAreEmptyAfterAnyFailedAnswer) {
  struct Case {
    const char* name;
    bool withArray;
    int64_t count, error;
  };
  // Unlike in nextList(), a count of 0 without an error is a failure here. The two patches put in
  // beforehand must be gone in each case.
  for (const Case& c : {Case{"no array", false, 0, 0}, Case{"an error", true, 1, 4}, Case{"no colours", true, 0, 0}}) {
    SCOPED_TRACE(c.name);
    answer("KvDisplayUniformityGetPrimaryTarget",
           c.withArray ? std::vector<int64_t>{rgbColour(1, 1, 1)} : std::vector<int64_t>{}, c.count, c.error);
    VantorTarget target;
    QList<KvCT::Patch> list{KvCT::Patch(), KvCT::Patch()};
    EXPECT_FALSE(target.getUniformityPatches(list));
    EXPECT_TRUE(list.isEmpty());
  }
}

class TargetsOnBundledEngine : public BundledEngineTest {};

TEST_F(TargetsOnBundledEngine, NextListAppendsTheFirstPassBehindWhatTheListHolds) {
  DisplayProfileOptionsInfo options;
  VantorTarget target;
  // The profile object is made from the options and released through them at the end, after the
  // target's last use of it.
  target.setProfileObject(DisplayProfileEngine::updateDisplayProfileObject(options, WorkflowKind::DisplayProfile));
  ASSERT_NE(target.profileObject(), 0);
  QList<KvCT::Patch> list;
  KvCT::Patch earlier;
  earlier.addTargetColor(new KvCT::RgbColorValue(9, 9, 9));
  list.append(earlier);
  ASSERT_TRUE(target.nextList(list));
  // One patch from before plus the eleven of the first pass. The old one keeps index 0, so the
  // pass starts at index 1 with black, followed by white.
  ASSERT_EQ(list.size(), 1 + 11);
  EXPECT_EQ(rgbOf(list[0]), (QList<double>{9, 9, 9}));
  EXPECT_EQ(rgbOf(list[1]), (QList<double>{0, 0, 0}));
  EXPECT_EQ(rgbOf(list[2]), (QList<double>{255, 255, 255}));
  options.releaseDisplayProfileObject();
}

// White, red, green and blue at five levels each.
TEST_F(TargetsOnBundledEngine, UniformityPatchesReplaceTheListWithTheTwentyPrimaries) {
  VantorTarget target;
  QList<KvCT::Patch> list{KvCT::Patch()};
  ASSERT_TRUE(target.getUniformityPatches(list));
  ASSERT_EQ(list.size(), 20);
  KvCT::ColorValue* first = nullptr;
  KvCT::RgbColorValue* rgb = nullptr;
  ASSERT_TRUE(list[0].targetColor(first) && first->toRgb(rgb));
  EXPECT_EQ(QColor(*rgb), QColor(255, 255, 255));
  // With five levels for each colour, white takes indexes 0 to 4 and red 5 to 9. Index 9 is
  // therefore the last red level, 51, a fifth of 255.
  ASSERT_TRUE(list[9].targetColor(first) && first->toRgb(rgb));
  EXPECT_EQ(QColor(*rgb), QColor(51, 0, 0));
}

namespace {
// The position is in widget pixels but is looked up in the grabbed image, so it is the centre only
// at a device pixel ratio of 1. At ratio 2 it would lie a quarter of the way in.
QColor centrePixel(QWidget& w) {
  return w.grab().toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(w.width() / 2, w.height() / 2);
}
// Two pixels in from the edges, to show that the colour fills the surface and not just its middle.
QColor cornerPixel(QWidget& w) {
  return w.grab().toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(2, 2);
}
}  // namespace

TEST(ScreenPatchesPainterTest, PaintsTheWholeSurfaceOnlyWhilePaintingIsOn) {
  ScreenPatchesPainter painter;
  painter.resize(400, 300);
  painter.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&painter));
  EXPECT_FALSE(painter.nativeView()->npcSupported());

  // Setting a colour does not start painting; it shows only after setStartPainting(true).
  painter.setColorToDraw(QColor(10, 200, 30));
  EXPECT_NE(centrePixel(painter), QColor(10, 200, 30));
  painter.setStartPainting(true);
  EXPECT_TRUE(painter.isPainting());
  EXPECT_EQ(centrePixel(painter), QColor(10, 200, 30));
  EXPECT_EQ(cornerPixel(painter), QColor(10, 200, 30));

  painter.setStartPainting(false);
  EXPECT_NE(centrePixel(painter), QColor(10, 200, 30));
  // A colour set while painting is off is kept and appears at the next start, without being set
  // again.
  painter.setColorToDraw(Qt::white);
  EXPECT_NE(centrePixel(painter), QColor(Qt::white));
  painter.setStartPainting(true);
  EXPECT_EQ(centrePixel(painter), QColor(Qt::white));
}

TEST(ScreenPatchesPainterTest, AMessageIsKeptButNeverDrawn) {
  ScreenPatchesPainter painter;
  painter.resize(300, 200);
  painter.setColorToDraw(QColor(120, 60, 30));
  painter.setStartPainting(true);
  painter.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&painter));
  // Taken with painting already on and the window exposed, so the later comparisons are against
  // the painted colour and not an empty surface.
  const QImage before = painter.grab().toImage();
  painter.showMessage(QStringLiteral("Place the instrument on the screen"));
  // A direct paintPatch() call with another colour must leave the picture unchanged too. The
  // repaint() after it forces a paint at once, which would bring out any message text.
  painter.paintPatch(&painter, QColor(1, 2, 3), 0, false);
  painter.repaint();
  EXPECT_TRUE(painter.isMessageShown());
  EXPECT_EQ(painter.message(), QStringLiteral("Place the instrument on the screen"));
  EXPECT_EQ(painter.grab().toImage(), before);
  painter.hideMessage();
  EXPECT_FALSE(painter.isMessageShown());
  EXPECT_EQ(painter.grab().toImage(), before);
}
