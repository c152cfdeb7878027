/*
 * Fixes what triangles, groups and spheres send to GL and what they answer about visibility,
 * opacity and colour. Triangles hold that state themselves; a group passes writes on to its
 * members and works out its answers from them, also through nested groups. The drawing tests
 * create a GLRecorder before anything renders and compare the calls it kept.
 */
#include "GLRecorder.h"
#include "SceneObjects.h"

#include <gtest/gtest.h>

using namespace gamuttest;

namespace {

// The corners have distinct positions and colours, so a swapped corner shows up in the recorded
// calls.
std::shared_ptr<TriangleGL> triangle(ColourValue c1 = colourValue(255, 128, 0)) {
  return std::make_shared<TriangleGL>(std::make_shared<CoordinateGL>(1, 2, 3, c1),
                                      std::make_shared<CoordinateGL>(4, 5, 6, colourValue(0, 0, 255)),
                                      std::make_shared<CoordinateGL>(7, 8, 9, colourValue(0, 255, 0)));
}

TEST(SceneObjects, CoordinateHoldsItsColourAsIntensities) {
  // The top byte is set here, yet the expected intensities are those of 255, 128, 0 alone: 128
  // becomes 128/255, about 0.502.
  const CoordinateGL c(0, 0, 0, 0xFF000000u | colourValue(255, 128, 0));
  EXPECT_FLOAT_EQ(c.Red, 1.0f);
  EXPECT_FLOAT_EQ(c.green, float(128.0 / 255.0));
  EXPECT_FLOAT_EQ(c.blue, 0.0f);
}

TEST(SceneObjects, TriangleSendsEachCornerItsOwnColourAndTheOpacity) {
  GLRecorder gl;
  auto t = triangle();
  t->setOpacity(0.25);
  t->render(false);
  EXPECT_EQ(gl.calls(), QStringList({call("Begin", {GL_TRIANGLES}), call("Color4f", {1, 128.0 / 255, 0, 0.25}),
                                     call("Vertex3d", {1, 2, 3}), call("Color4f", {0, 0, 1, 0.25}),
                                     call("Vertex3d", {4, 5, 6}), call("Color4f", {0, 1, 0, 0.25}),
                                     call("Vertex3d", {7, 8, 9}), call("End")}));
}

TEST(SceneObjects, SolidColourReplacesEveryCornerAndTheFlagChangesNothing) {
  GLRecorder gl;
  auto t = triangle();
  t->setUseSolidColour(true, colourValue(255, 0, 0));
  t->render(true);
  const QStringList solid = gl.calls();
  // Opacity was not set here, so the alpha of 1 is the triangle's default.
  EXPECT_EQ(gl.matching("Color4f"), QStringList({call("Color4f", {1, 0, 0, 1}), call("Color4f", {1, 0, 0, 1}), call("Color4f", {1, 0, 0, 1})}));
  gl.clear();
  t->render(false);
  EXPECT_EQ(gl.calls(), solid);
}

TEST(SceneObjects, HiddenTriangleDrawsNothing) {
  GLRecorder gl;
  auto t = triangle();
  t->SetIsVisible(false);
  t->render(false);
  EXPECT_TRUE(gl.calls().isEmpty());
}

TEST(SceneObjects, EmptyGroupAnswersDefaultsAndDrawsNothing) {
  GLRecorder gl;
  OpenGLGroup g;
  EXPECT_FALSE(g.GetIsVisible());
  EXPECT_DOUBLE_EQ(g.GetOpacity(), 1.0);
  EXPECT_EQ(g.GetSolidColor(), 0u);
  EXPECT_FALSE(g.GetUsesSolidColor());
  g.render(false);
  // With no members there is nothing to hold these values, so the three writes must pass without
  // failing or drawing.
  g.SetIsVisible(true);
  g.setOpacity(0.5);
  g.setUseSolidColour(true, 1);
  EXPECT_TRUE(gl.calls().isEmpty());
}

TEST(SceneObjects, GroupAnswersFromItsMembers) {
  OpenGLGroup g;
  auto a = triangle();
  auto b = triangle();
  auto c = triangle();
  g.objects = {a, b, c};
  a->setOpacity(0.3);
  b->setOpacity(0.9);
  a->SetIsVisible(false);
  // A colour stored without use is passed over by the group.
  a->setUseSolidColour(false, colourValue(9, 9, 9));
  b->setUseSolidColour(true, colourValue(1, 2, 3));
  c->setUseSolidColour(true, colourValue(4, 5, 6));
  EXPECT_TRUE(g.GetIsVisible());
  // The 0.3 comes from a, which is hidden: a member's visibility does not keep its opacity out of
  // the group's answer.
  EXPECT_DOUBLE_EQ(g.GetOpacity(), 0.3);
  // Both b and c use a solid colour; the answer is b's, the first in list order that does.
  EXPECT_EQ(g.GetSolidColor(), colourValue(1, 2, 3));
  EXPECT_TRUE(g.GetUsesSolidColor());
  EXPECT_EQ(a->GetSolidColor(), colourValue(9, 9, 9));
  g.SetIsVisible(false);
  EXPECT_FALSE(g.GetIsVisible());
  c->SetIsVisible(true);
  // One visible member is enough for the group to count as visible, though a and b are still
  // hidden.
  EXPECT_TRUE(g.GetIsVisible());
}

TEST(SceneObjects, NestedGroupReceivesEveryOperation) {
  GLRecorder gl;
  auto inner = std::make_shared<OpenGLGroup>();
  auto t = triangle();
  inner->objects = {t};
  OpenGLGroup outer;
  outer.objects = {inner};
  outer.setOpacity(0.5);
  outer.setUseSolidColour(true, colourValue(0, 0, 255));
  EXPECT_DOUBLE_EQ(t->GetOpacity(), 0.5);
  EXPECT_EQ(outer.GetSolidColor(), colourValue(0, 0, 255));
  outer.render(false);
  // One Begin for the one triangle two levels down: the outer group draws through the inner one
  // and adds no drawing of its own.
  EXPECT_EQ(gl.matching("Begin").size(), 1);
  outer.SetIsVisible(false);
  gl.clear();
  outer.render(false);
  EXPECT_TRUE(gl.calls().isEmpty());
}

TEST(SceneObjects, NullMemberFailsAfterTheMembersBeforeIt) {
  OpenGLGroup g;
  auto t = triangle();
  g.objects = {t, nullptr};
  // Members are written in list order with no rollback: t at index 0 already has 0.4 when the null
  // at index 1 fails.
  EXPECT_ANY_THROW(g.setOpacity(0.4));
  EXPECT_DOUBLE_EQ(t->GetOpacity(), 0.4);
}

TEST(SceneObjects, SphereIsWhiteOpaqueAndLeavesItsTranslation) {
  GLRecorder gl;
  SphereGL s(std::make_shared<Point3D>(1, 2, 3), 2.0);
  EXPECT_EQ(s.foreColor, colourValue(255, 255, 255));
  s.Render();
  // The sphere gets radius 2 with 32 slices and 32 stacks. The matrix is not pushed either, so a
  // caller that needs it unchanged must save it first.
  EXPECT_EQ(gl.calls(),
            QStringList({call("NewQuadric"), call("QuadricNormals", {GLU_SMOOTH}), call("QuadricTexture", {GL_TRUE}),
                         call("QuadricDrawStyle", {GLU_FILL}), call("Translatef", {1, 2, 3}),
                         call("Color4f", {1, 1, 1, 1}), call("Sphere", {2, 32, 32}), call("DeleteQuadric")}));
  // No pop: a second sphere's translation adds to the first.
  EXPECT_TRUE(gl.matching("PopMatrix").isEmpty());
}

}  // namespace
