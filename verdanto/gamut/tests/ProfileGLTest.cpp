#include "GamutFixture.h"
#include "ProfileGL.h"

#include "Vantor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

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

// The solid of a real press's profile stands nowhere outside the gamut
// LittleCMS finds in the profile (no spikes): cut at every tenth of
// lightness, its section reaches no farther than the profile along any hue.
// Between its corners its flat faces may fall inside.
TEST_F(ProfileModel, TheSolidStandsNowhereOutsideTheProfilesGamut) {
  const QString file = pressProfileFile();
  const auto profile = std::make_shared<KvProfileRef>(file);
  ProfileGL solid(profile, 1, Vantor::getTransformerForDisplayAtIndex(0));
  ASSERT_GT(solid.faces.size(), 100);
  for (const double L : {10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0}) {
    // The section: where each face crosses the lightness (scene y is L*,
    // x a*, z -b*).
    std::vector<std::array<double, 4>> section;
    for (const auto& face : solid.faces) {
      std::vector<std::array<double, 2>> crossing;
      for (int k = 0; k < 3; ++k) {
        const auto& p = face->corner(k);
        const auto& q = face->corner((k + 1) % 3);
        if ((p->y >= L) == (q->y >= L))
          continue;
        const double f = (L - p->y) / (q->y - p->y);
        crossing.push_back({p->x + f * (q->x - p->x), -(p->z + f * (q->z - p->z))});
      }
      if (crossing.size() == 2)
        section.push_back({crossing[0][0], crossing[0][1], crossing[1][0], crossing[1][1]});
    }
    ASSERT_FALSE(section.empty()) << L;
    const LittleCmsSlice reference(file, 1, L);
    ASSERT_TRUE(reference.ok());
    for (int hue = 0; hue < 360; hue += 15)
      EXPECT_LE(farthestAlong(section, hue), reference.chromaAt(hue) + 1.0) << "L* " << L << ", hue " << hue;
  }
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
