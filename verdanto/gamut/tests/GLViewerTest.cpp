/*
 * Checks the 3D viewer's camera, frame order, object list and animation by calling its handlers
 * directly. GL calls land in a GLRecorder, and the tests compare its list of calls or the
 * positions in it. The Shift key comes from a static hook that a ShiftHeld sets for the length of
 * a drag. Animation tests call Event_Open first, after which the animator exists, and count
 * redraws in a subclass instead of drawing them.
 */
#include "GLRecorder.h"
#include "GLViewer.h"
#include "GamutFixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace gamuttest;

namespace {

// Counts redraws in place of drawing them, so a test can tell how often the animator asked for a
// frame.
class CountingViewer : public GLViewer {
 public:
  void redrawNow() override { ++redraws; }
  int redraws = 0;
};

// Sets the static modifier hook for one scope. The destructor clears the hook and does not bring
// back an earlier one, so where two share a scope the later one must live as long as it is needed.
struct ShiftHeld {
  explicit ShiftHeld(bool held) {
    GLViewer::keyboardModifiers = [held] { return held ? Qt::ShiftModifier : Qt::NoModifier; };
  }
  ~ShiftHeld() { GLViewer::keyboardModifiers = nullptr; }
};

TEST(GLViewerCamera, StartsAt45AndMinus25AndResetGives15And15) {
  GLViewer v;
  EXPECT_DOUBLE_EQ(v.tilt(), 45);
  EXPECT_DOUBLE_EQ(v.rotation(), -25);
  EXPECT_DOUBLE_EQ(v.zoomFactor, 1.0);
  // With Shift held the drag pans, so the zero pan checked below comes from Reset and not from a
  // camera that never moved.
  ShiftHeld shift(true);
  v.MouseDown(0, 0);
  v.MouseDrag(10, 10);
  v.zoomFactor = 2.0;
  v.Reset();
  EXPECT_DOUBLE_EQ(v.tilt(), 15);
  EXPECT_DOUBLE_EQ(v.rotation(), 15);
  EXPECT_DOUBLE_EQ(v.panX(), 0);
  EXPECT_DOUBLE_EQ(v.panY(), 0);
  // Reset leaves the zoom alone: the 2.0 set before it is still there.
  EXPECT_DOUBLE_EQ(v.zoomFactor, 2.0);
}

// A wheel step of 100 takes 1.0 to 1.2, a five-hundredth per unit. From 2.9 and 0.6 the same step
// would leave the range, so the zoom stops at 3.0 and 0.5. Sideways movement keeps the zoom, yet
// the event still counts as handled.
TEST(GLViewerCamera, WheelZoomsByAFiveHundredthAndHoldsTheRange) {
  struct Case {
    double from;
    int dx;
    int dy;
    double to;
  } cases[] = {{1.0, 0, 100, 1.2}, {2.9, 0, 100, 3.0}, {0.6, 0, -100, 0.5}, {1.0, 100, 0, 1.0}};
  for (const auto& c : cases) {
    GLViewer v;
    v.zoomFactor = c.from;
    EXPECT_TRUE(v.MouseWheel(0, 0, c.dx, c.dy));
    EXPECT_NEAR(v.zoomFactor, c.to, 1e-12) << c.from << " " << c.dy;
  }
}

// A pixel turns the view by half a degree: 10 to the right take the rotation from -25 to -20, 10
// down take the tilt from 45 to 50.
TEST(GLViewerCamera, DragTurnsAndShiftDragPans) {
  ShiftHeld noShift(false);
  GLViewer v;
  v.MouseDown(100, 100);
  v.MouseDrag(110, 100);
  EXPECT_DOUBLE_EQ(v.rotation(), -20);
  v.MouseDrag(110, 110);
  EXPECT_DOUBLE_EQ(v.tilt(), 50);
  // Whole degrees: one pixel down keeps the tilt, one pixel up lowers it.
  v.MouseDrag(110, 111);
  EXPECT_DOUBLE_EQ(v.tilt(), 50);
  v.MouseDrag(110, 110);
  // Each drag is measured from the one before it. 50 less half a degree is 49.5, cut to 49, so a
  // pixel down and back does not restore the tilt.
  EXPECT_DOUBLE_EQ(v.tilt(), 49);
  ShiftHeld shift(true);
  GLViewer p;
  p.MouseDown(0, 0);
  p.MouseDrag(10, 10);
  // Panning moves a fifth of a unit per pixel, and y is negated because mouse y grows downwards
  // while GL y grows upwards.
  EXPECT_DOUBLE_EQ(p.panX(), 2);
  EXPECT_DOUBLE_EQ(p.panY(), -2);
  EXPECT_DOUBLE_EQ(p.tilt(), 45);
}

// The remainder by 360 keeps the sign, so -370 gives -10, and the fraction is dropped, not
// rounded. Rotation gets neither treatment: 725 stays 725.
TEST(GLViewerCamera, TiltIsTruncatedToWholeDegrees) {
  const std::pair<double, double> cases[] = {{-370, -10}, {725, 5}, {44.9, 44}, {360, 0}, {45.5, 45}};
  for (const auto& [in, out] : cases) {
    GLViewer v;
    v.SetTilt(in);
    EXPECT_DOUBLE_EQ(v.tilt(), out) << in;
  }
  GLViewer v;
  v.SetRotation(725);
  EXPECT_DOUBLE_EQ(v.rotation(), 725);
}

// The odd width shows the integer halving: 401 gives 200 on either side, not 200.5. The modelview
// matrix is current again at the end.
TEST(GLViewerCamera, ReshapeGivesAPixelBoxAroundTheCentre) {
  GLRecorder gl;
  GLViewer v;
  v.resize(401, 300);
  v.Reshape();
  EXPECT_EQ(gl.calls(),
            QStringList({call("Viewport", {0, 0, 401, 300}), call("MatrixMode", {GL_PROJECTION}), call("LoadIdentity"),
                         call("Ortho", {-200, 200, -150, 150, -500, 500}), call("MatrixMode", {GL_MODELVIEW}),
                         call("LoadIdentity")}));
}

// GL applies the last matrix call to a vertex first, so the scene is turned, then scaled, then
// moved. The pan is therefore not multiplied by the zoom.
TEST(GLViewerCamera, SetupCameraPansScalesThenTurns) {
  GLRecorder gl;
  GLViewer v;
  v.zoomFactor = 1.5;
  v.SetupCamera();
  EXPECT_EQ(gl.calls(), QStringList({call("Translated", {0, 0, 0}), call("Scaled", {1.5, 1.5, 1.5}),
                                     call("Rotated", {45, 1, 0, 0}), call("Rotated", {-25, 0, 1, 0}),
                                     call("Rotated", {0, 0, 0, 1})}));
}

TEST(GLViewerFrame, PackFloatIsNativeSingles) {
  EXPECT_EQ(GLViewer::packFloat({0.5, 1.0}).toHex(' '), QByteArray("00 00 00 3f 00 00 80 3f"));
  EXPECT_TRUE(GLViewer::packFloat({}).isEmpty());
}

class GLViewerScene : public GamutTest {};

TEST_F(GLViewerScene, FrameDrawsAxesMarksFloorSpheresThenGroupsInOrder) {
  GLRecorder gl;
  GLViewer v;
  v.resize(389, 408);
  v.Event_Open();
  v.openScene();
  // Both handlers write into the recorder, which places them among the GL calls.
  v.RenderAxis = [&gl](GLViewer*) { gl.note("RenderAxis"); };
  v.Render = [&gl](GLViewer*) { gl.note("Render"); };
  auto group = std::make_shared<OpenGLGroup>();
  group->objects.append(std::make_shared<TriangleGL>(std::make_shared<CoordinateGL>(0, 0, 0, 0),
                                                     std::make_shared<CoordinateGL>(1, 0, 0, 0),
                                                     std::make_shared<CoordinateGL>(0, 1, 0, 0)));
  v.AppendObject(group);
  gl.clear();
  v.Event_Render();
  const QStringList c = gl.calls();
  // The light: four values each, the position a point light (w = 1).
  EXPECT_EQ(gl.matching("Lightfv"),
            QStringList({call("Lightfv", {GL_LIGHT0, GL_AMBIENT, 0.14, 0.14, 0.14, 1}),
                         call("Lightfv", {GL_LIGHT0, GL_DIFFUSE, 0.5, 0.5, 0.5, 1}),
                         call("Lightfv", {GL_LIGHT0, GL_SPECULAR, 0.13, 0.13, 0.13, 1}),
                         call("Lightfv", {GL_LIGHT0, GL_POSITION, 0, 50, 25, 1})}));
  // Clear has to come right after ClearColor, since it fills with the colour set at that moment.
  EXPECT_EQ(gl.indexOf(call("ClearColor", {50 / 255.0, 50 / 255.0, 50 / 255.0, 0})) + 1,
            gl.indexOf(call("Clear", {GL_COLOR_BUFFER_BIT})));
  const int lastAxis = gl.indexOf(call("Vertex3f", {0, 100, 0}));
  const int axisMarks = gl.indexOf("RenderAxis");
  const int floor = gl.indexOf(call("BindTexture", {GL_TEXTURE_2D, 7}));
  const int spheres = gl.indexOf("Render");
  const int groups = gl.indexOf(call("Begin", {GL_TRIANGLES}));
  // The chain starts above 0 and rises, so every position in it is a real one.
  ASSERT_GT(lastAxis, 0);
  EXPECT_LT(lastAxis, axisMarks);
  EXPECT_LT(axisMarks, floor);
  EXPECT_LT(floor, spheres);
  EXPECT_LT(spheres, groups);
  EXPECT_EQ(gl.matching("LineWidth 4").size(), 5);
  EXPECT_EQ(c.last(), call("End"));
}

// The picture is removed before the scene opens. The frame then skips the texture but still calls
// Render and is counted.
TEST_F(GLViewerScene, MissingFloorPictureDrawsTheRestOfTheFrame) {
  QFile::remove(skin->root() + "/graphics/background/Lab_Slice_blend_alpha_b_sw.png");
  GLRecorder gl;
  GLViewer v;
  v.resize(100, 100);
  v.Event_Open();
  v.openScene();
  EXPECT_EQ(v.floorPicture(), nullptr);
  int spheres = 0;
  v.Render = [&spheres](GLViewer*) { ++spheres; };
  v.Event_Render();
  EXPECT_EQ(spheres, 1);
  EXPECT_TRUE(gl.matching("BindTexture").isEmpty());
  EXPECT_EQ(v.framesDrawn(), 1);
}

// No handler and no object is set, so the five Begin calls are the viewer's own. The suite has
// another name because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(GLViewerScene2, WithoutHandlersAFrameDrawsAxesAndGroups) {
  GLRecorder gl;
  GLViewer v;
  v.Event_Render();
  EXPECT_EQ(gl.matching("Begin").size(), 5);
}

TEST(GLViewerList, ListOperationsKeepOrderAndIgnoreBadIndexes) {
  GLViewer v;
  EXPECT_EQ(v.getObjectCount(), 0);
  EXPECT_EQ(v.getObjectAtIndex(0), nullptr);
  auto a = std::make_shared<OpenGLGroup>();
  auto b = std::make_shared<OpenGLGroup>();
  auto c = std::make_shared<OpenGLGroup>();
  v.AppendObject(a);
  v.AppendObject(a);
  // Removal ignores an index outside the list, here -1 and the count itself, while
  // ReplaceObjectAtIndex throws for one.
  v.RemoveObjectAtIndex(-1);
  v.RemoveObjectAtIndex(2);
  EXPECT_EQ(v.getObjectCount(), 2);
  // The list holds the same group twice, and only the first place is replaced.
  v.ReplaceObject(a, b);
  EXPECT_EQ(v.getObjectAtIndex(0), b);
  EXPECT_EQ(v.getObjectAtIndex(1), a);
  // A group that is not in the list is not replaced; the new one is appended.
  v.ReplaceObject(c, c);
  EXPECT_EQ(v.getObjectCount(), 3);
  EXPECT_EQ(v.getObjectAtIndex(2), c);
  EXPECT_THROW(v.ReplaceObjectAtIndex(3, a), std::out_of_range);
  v.ReplaceObjectAtIndex(2, a);
  EXPECT_EQ(v.getObjectAtIndex(2), a);
  v.ClearAll();
  EXPECT_EQ(v.getObjectCount(), 0);
}

// The animator stays armed until the stops match the starts. A surplus stop leaves the count at 0,
// so the next start is not swallowed.
TEST(GLViewerAnimation, StartsAndStopsAreCounted) {
  CountingViewer v;
  v.Event_Open();
  GLAnimator* a = v.animatorTimer();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->armed());
  v.Start();
  v.Start();
  v.Stop();
  EXPECT_TRUE(a->armed());
  v.Stop();
  EXPECT_FALSE(a->armed());
  v.Stop();
  EXPECT_EQ(v.runCount(), 0);
  EXPECT_FALSE(a->armed());
  // A start re-arms an animator that has stopped.
  v.Start();
  // Stops the animator behind the viewer's back: the viewer's count stays at 1, and Start must arm
  // it all the same.
  a->Stop();
  v.Start();
  EXPECT_TRUE(a->armed());
}

TEST(GLViewerAnimation, TickDrawsAFrameThenArmsTheNextOne) {
  CountingViewer v;
  v.Event_Open();
  GLAnimator* a = v.animatorTimer();
  a->Action();
  EXPECT_EQ(v.redraws, 1);
  EXPECT_TRUE(a->armed());
  EXPECT_TRUE(a->isSingleShot());
  EXPECT_EQ(a->interval(), 10);
  // After Clear a tick no longer reaches the viewer and arms nothing.
  a->Clear();
  a->Stop();
  a->Action();
  EXPECT_EQ(v.redraws, 1);
  EXPECT_FALSE(a->armed());
}

TEST(GLViewerAnimation, RunningAnimatorRedrawsUntilTheCloseEvent) {
  CountingViewer v;
  v.Event_Open();
  v.Start();
  // A loaded machine may run the timer late: wait for the frames, not a time.
  EXPECT_TRUE(QTest::qWaitFor([&v] { return v.redraws > 1; }, 10000));
  v.Event_Close();
  EXPECT_EQ(v.animatorTimer(), nullptr);
  const int before = v.redraws;
  // 40 ms would hold about four ticks of 10 ms if the animator were still alive.
  QTest::qWait(40);
  EXPECT_EQ(v.redraws, before);
  // Start and Stop must cope with the animator being gone after the close event.
  v.Start();
  v.Stop();
}

}  // namespace
