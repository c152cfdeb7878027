/*
 * Checks the arithmetic behind the gamut view with worked numbers, without a window or any
 * drawing: scene coordinates, camera angles, zoom and projection, drawing order, normal blending
 * and Lab to RGB. The GamutDescription objects here carry no geometry, since the ordering depends
 * on draw mode and depth.
 */
#include "profileviews/GamutViewMaths.h"

#include "core/GamutDescription.h"

#include <gtest/gtest.h>

#include <vector>

using namespace GamutViewMaths;

TEST(GamutViewMaths, SceneIsABLAndLightnessShiftedByFifty) {
  double p[3];
  // L* is the first argument but the last scene coordinate, so swapped arguments would show here.
  scenePoint(0, 10, -20, p);
  EXPECT_DOUBLE_EQ(p[0], 10);
  EXPECT_DOUBLE_EQ(p[1], -20);
  EXPECT_DOUBLE_EQ(p[2], -50);
  scenePoint(100, 0, 0, p);
  EXPECT_DOUBLE_EQ(p[2], 50);
}

TEST(GamutViewMaths, AnglesWrapOnIntegers) {
  struct Case {
    int angle, wrapped;
  };
  // At most one turn is added to a negative angle: -30 becomes 330, but -400 becomes -40 and stays
  // negative.
  for (const Case& c : {Case{-30, 330}, Case{400, 40}, Case{-400, -40}, Case{0, 0}, Case{360, 0}})
    EXPECT_EQ(wrapAngle(c.angle), c.wrapped) << c.angle;
  // A left drag of (10, 20) from the first camera (tilt 40, rotation 20).
  EXPECT_DOUBLE_EQ(dragAngle(40, 20), 50);
  // Half a degree per pixel: 40 + 20 / 2 = 50 above, 20 + 10 / 2 = 25 here. A drag of -3 from 0
  // gives -1.5, cut to -1 and wrapped to 359.
  EXPECT_DOUBLE_EQ(dragAngle(20, 10), 25);
  // int() truncates toward zero before the wrap.
  EXPECT_DOUBLE_EQ(dragAngle(0, -3), 359);
}

TEST(GamutViewMaths, WheelStopsAtTheSmallestExtent) {
  float zoom = 0;
  EXPECT_TRUE(wheelZoom(zoom, 120, 320, 10));
  EXPECT_FLOAT_EQ(zoom, 4.8f);
  EXPECT_FLOAT_EQ(float(zoom + 320), 324.8f);
  // From -305 one step of 4.8 leaves an extent of 320 - 309.8 = 10.2, just above the floor of 10.
  // The next would leave 5.4, so it is refused and zoom keeps its value.
  zoom = -305;
  EXPECT_TRUE(wheelZoom(zoom, -120, 320, 10));
  EXPECT_FLOAT_EQ(zoom, -309.8f);
  EXPECT_FALSE(wheelZoom(zoom, -120, 320, 10));
  EXPECT_FLOAT_EQ(zoom, -309.8f);
}

TEST(GamutViewMaths, ProjectionBoxOfTheHintedSize) {
  // Half the extent of 320 is the half height, 160; the half width is 160 x 1000 / 300 = 533.3.
  const ProjectionBox box = projectionBox(1000, 300, 0, 320, 10);
  EXPECT_NEAR(box.left, -533.333, 1e-3);
  EXPECT_NEAR(box.right, 533.333, 1e-3);
  EXPECT_DOUBLE_EQ(box.bottom, -160);
  EXPECT_DOUBLE_EQ(box.top, 160);
  EXPECT_DOUBLE_EQ(box.nearPlane, -1000);
  EXPECT_DOUBLE_EQ(box.farPlane, 1000);
  // Zoomed below the floor the floor's extent holds.
  EXPECT_DOUBLE_EQ(projectionBox(100, 100, -400, 320, 10).top, 5);
}

TEST(GamutViewMaths, OpaqueByDepthThenTranslucentInListOrder) {
  GamutDescription opaqueFar, opaqueNear, points, glassA, glassB;
  opaqueFar.drawMode = opaqueNear.drawMode = 5;
  points.drawMode = 8;
  glassA.drawMode = glassB.drawMode = 7;
  std::vector<GamutRenderItem> items = {
      {&glassA, -90}, {&opaqueNear, 30}, {&glassB, -100}, {&points, 10}, {&opaqueFar, -20}, {&opaqueFar, -20}};
  // Two translucent items compare equal whatever their depths, so the sort has to be stable to
  // keep glassA before glassB.
  EXPECT_EQ(compareRenderItems(items[0], items[2]), 0);
  EXPECT_EQ(compareRenderItems(items[1], items[0]), -1);
  EXPECT_EQ(compareRenderItems(items[0], items[1]), 1);
  EXPECT_EQ(compareRenderItems(items[4], items[5]), 0);
  sortRenderOrder(items, int(items.size()));
  const std::vector<GamutDescription*> expected = {&opaqueFar, &opaqueFar, &points, &opaqueNear, &glassA, &glassB};
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(items[i].gamut, expected[i]) << i;
}

TEST(GamutViewMaths, SortsOnlyTheListedItems) {
  GamutDescription a, b;
  std::vector<GamutRenderItem> items = {{&a, 5}, {&b, 1}, {&a, -3}};
  // The first two swap by depth while the third stays last, although its depth is the smallest.
  sortRenderOrder(items, 2);
  EXPECT_EQ(items[0].gamut, &b);
  EXPECT_FLOAT_EQ(items[2].depth, -3);
  sortRenderOrder(items, 10);  // never past the end
  EXPECT_FLOAT_EQ(items[0].depth, -3);
}

TEST(GamutViewMaths, InterpolationOverTheShadingKnots) {
  const double xs[] = {0, 0.3, 0.4, 0.5, 1000};
  const double ys[] = {0, 0, 0.5, 1, 1};
  struct Case {
    double x, y;
  };
  for (const Case& c : {Case{0.35, 0.25}, Case{0.45, 0.75}, Case{0.2, 0}, Case{2, 1}, Case{0.4, 0.5}})
    EXPECT_NEAR(interpolateTable(xs, ys, 5, c.x), c.y, 1e-12) << c.x;
  // The end segments extend.
  const double lx[] = {0, 1};
  // With slope 2 the line runs on to -2 at x = -1 and to 6 at x = 3. The flat table below has two
  // equal knots and no slope; it must give 0 instead of dividing by zero.
  const double ly[] = {0, 2};
  EXPECT_DOUBLE_EQ(interpolateTable(lx, ly, 2, -1), -2);
  EXPECT_DOUBLE_EQ(interpolateTable(lx, ly, 2, 3), 6);
  const double flat[] = {1, 1};
  EXPECT_DOUBLE_EQ(interpolateTable(flat, ly, 2, 1), 0);
}

TEST(GamutViewMaths, CornerNormalsBlendTowardTheFaceNormal) {
  const float face[3] = {0, 0, 1};
  struct Case {
    float vertex[3];
    float expected[3];
  };
  // d is three times the distance between the normals and t the face normal's share, read from the
  // knots of the test above. For 0.12 that leaves 0.12 x 0.7 = 0.084. The blend is not brought
  // back to unit length.
  const Case cases[] = {
      // within 0.1: the vertex normal
      {{0.05f, 0, 1}, {0.05f, 0, 1}},
      // 1/6 or more away: the face normal
      {{0.5f, 0, 1}, {0, 0, 1}},
      // d = 3 x 0.12 = 0.36: t = 0.3
      {{0.12f, 0, 1}, {0.084f, 0, 1}},
  };
  for (const Case& c : cases) {
    float out[3];
    shadedCornerNormal(c.vertex, face, out);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(out[k], c.expected[k], 1e-5) << c.vertex[0];
  }
}

TEST(GamutViewMaths, LabToSrgb) {
  struct Case {
    double L, a, b, R, G, B;
  };
  // The results are unrounded values on a scale of 0 to 255. White's blue falls just short of 255,
  // which is why truncation gives 254 below.
  const Case cases[] = {{50, 0, 0, 118.9, 118.9, 118.9}, {100, 0, 0, 255, 255, 254.98}, {0, 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    double R, G, B;
    labToRgb(c.L, c.a, c.b, R, G, B);
    EXPECT_NEAR(R, c.R, 0.05) << c.L;
    EXPECT_NEAR(G, c.G, 0.05) << c.L;
    EXPECT_NEAR(B, c.B, 0.05) << c.L;
  }
  // Markers take the truncated values.
  double R, G, B;
  labToRgb(50, 0, 0, R, G, B);
  EXPECT_EQ(int(R), 118);
  labToRgb(100, 0, 0, R, G, B);
  EXPECT_EQ(int(B), 254);
  // Out of gamut colours are clamped.
  labToRgb(50, 120, 0, R, G, B);
  // A strong +a* pushes red over the top of the range and green under the bottom, so these are the
  // two ends to check.
  EXPECT_LE(R, 255);
  EXPECT_GE(G, 0);
}
