#include "GamutFixture.h"
#include "ProfileGL.h"

#include "Vantor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gamuttest;

namespace {

class ProfileModel : public GamutTest {};

TEST_F(ProfileModel, SolidHasOneTriangleCornerPerFaceVertexInSceneCoordinates) {
  const auto profile = cmykProfile();
  ProfileGL solid(profile, 0, Vantor::getTransformerForDisplayAtIndex(0));
  const KvColorsInGamut boundary(profile, 0);
  const int64_t faces = boundary.GetNumberOfGamutBoundaryFaces();
  ASSERT_GT(faces, 10);
  ASSERT_EQ(solid.faces.size(), faces);
  // Face 0 of the engine (A, B, C) is the triangle (C, A, B) at x a*, y L*, z -b*.
  const QVector<int64_t> ids = boundary.GetGamutBoundaryFaceIDs(0);
  const int order[3] = {2, 0, 1};
  for (int corner = 0; corner < 3; ++corner) {
    const QVector<double> v = boundary.GetGamutBoundaryVertex(ids[order[corner]]);
    const auto& c = solid.faces[0]->corner(corner);
    EXPECT_DOUBLE_EQ(c->x, v[1]);
    EXPECT_DOUBLE_EQ(c->y, v[0]);
    EXPECT_DOUBLE_EQ(c->z, -v[2]);
  }
  // The press's paper is the lightest and its black the darkest point.
  EXPECT_GT(solid.HighestLuminance, 85);
  EXPECT_LT(solid.LowestLuminance, 15);
  EXPECT_LE(solid.LowestLuminance, 100);
}

TEST_F(ProfileModel, VertexColoursAreTheDisplayColoursOfTheirLab) {
  const auto profile = cmykProfile();
  ProfileGL solid(profile, 1, Vantor::getTransformerForDisplayAtIndex(0));
  // The lightest corner is near white, a dark one near black.
  float brightest = 0;
  float darkest = 3;
  for (const auto& t : solid.faces)
    for (int i = 0; i < 3; ++i) {
      const auto& c = t->corner(i);
      brightest = std::max(brightest, c->Red + c->green + c->blue);
      darkest = std::min(darkest, c->Red + c->green + c->blue);
    }
  EXPECT_GT(brightest, 2.5f);
  EXPECT_LT(darkest, 0.5f);
}

TEST_F(ProfileModel, GroupIsCachedUntilTheIntentIsWritten) {
  ProfileTransformInfo info(cmykProfile(), 0);
  const auto first = info.GetOpenGLGroup();
  EXPECT_EQ(info.GetOpenGLGroup(), first);
  EXPECT_EQ(first->objects.size(), info.GetOpenGLProfile()->faces.size());
  const auto oldTransform = info.deviceToLabTransform;
  const auto oldChecker = info.gamutChecker;
  info.setRenderingIntent(0);
  EXPECT_EQ(info.renderingIntent(), 0);
  const auto second = info.GetOpenGLGroup();
  EXPECT_NE(second, first);
  EXPECT_NE(info.deviceToLabTransform, oldTransform);
  EXPECT_NE(info.gamutChecker, oldChecker);
  // The old group keeps the old triangles.
  EXPECT_FALSE(first->objects.isEmpty());
  EXPECT_NE(first->objects.first(), second->objects.first());
  info.setRenderingIntent(1);
  EXPECT_EQ(info.renderingIntent(), 1);
}

TEST_F(ProfileModel, GamutTestsSlicesAndRoundTrips) {
  ProfileTransformInfo info(cmykProfile(), 1);
  EXPECT_TRUE(info.GetColorInGamut(spottest::lab(60, 5, 5)));
  EXPECT_FALSE(info.GetColorInGamut(spottest::lab(50, 120, -120)));
  const auto outline = info.GetGamutBoundayForLuminanceSlice(50);
  EXPECT_GE(outline.size(), 3);
  const auto in = spottest::lab(50, 120, -120);
  const auto back = info.RoundTripColor(in);
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, in);
  // The press gives a far less saturated colour back.
  EXPECT_LT(std::hypot(back->getCoordinateAtIndex(1), back->getCoordinateAtIndex(2)), 120);
}

TEST_F(ProfileModel, NoProfileFailsAfterTheIntentIsStored) {
  ProfileTransformInfo info(cmykProfile(), 1);
  ProfileGL& solid = *info.GetOpenGLProfile();
  solid.profile = nullptr;
  EXPECT_ANY_THROW(info.setRenderingIntent(0));
  EXPECT_EQ(info.renderingIntent(), 0);
  EXPECT_DOUBLE_EQ(solid.LowestLuminance, -10000);
  EXPECT_DOUBLE_EQ(solid.HighestLuminance, -10000);
  EXPECT_TRUE(solid.faces.isEmpty());
}

}  // namespace
