// Target generation and gamut boundaries.
#include "EngineFixture.h"
#include "Errors.h"
#include "Extensions.h"
#include "KvColorsInGamut.h"
#include "KvTargetGeneration.h"
#include "TestSupport.h"

#include <QDir>

using namespace enginetest;

using FakeTargets = FakeEngine;

TEST_F(FakeTargets, PatchCountsByTargetType) {
  KvTargetGeneration generation;
  // Types 5 to 10 have their own patch counts, while 0 and 4 both expect 2000000.
  const struct { int type; int count; } cases[] = {{5, 328}, {6, 530}, {7, 917}, {8, 1379}, {9, 2989}, {10, 1000000}, {0, 2000000}, {4, 2000000}};
  auto ink = std::make_shared<KvInkLimitRef>(9, 400);
  for (const auto& c : cases) {
    generation.KvChartCreate(c.type, ink);
    // The log grows with each pass, so the last entry belongs to this case. Type 7 must log its
    // type, the ink limit's handle and, at the end, 917.
    EXPECT_EQ(calls("KvChartCreateAdv").last(),
              QString("KvChartCreateAdv %1 %2 null 0 3 0 %3").arg(c.type).arg(ink->getHandle()).arg(c.count));
  }
  // A missing ink limit is passed on as handle 0 and leaves the count for type 7 at 917.
  generation.KvChartCreate(7, nullptr);
  EXPECT_EQ(calls("KvChartCreateAdv").last(), "KvChartCreateAdv 7 0 null 0 3 0 917");
}

TEST_F(FakeTargets, ColoursAdoptTheEngineHandles) {
  KvTargetGeneration generation;
  // With no handles set in the fake, the result is an empty list rather than an error.
  EXPECT_TRUE(generation.KvChartCreate(7, nullptr).isEmpty());
  const int64_t a = makeColour(9, {0, 0, 0, 0});
  const int64_t b = makeColour(9, {100, 0, 0, 0});
  setHandles("KvChartCreate", {a, b});
  setError("KvChartCreate", 27);  // the count decides, not the error
  // The names cross over: this method ends in the engine's KvChartCreate, whereas the method
  // called KvChartCreate ends in KvChartCreateAdv.
  const auto colours = generation.Create(10, nullptr);
  // Fatal on purpose, since the next lines index both entries.
  ASSERT_EQ(colours.size(), 2);
  EXPECT_EQ(colours[0]->getHandle(), a);
  EXPECT_EQ(colours[1]->getHandle(), b);
  EXPECT_EQ(Vantor::LastError, 27);  // adopting the handles calls nothing
  EXPECT_EQ(calls("KvChartCreate").first(), "KvChartCreate 10 0");
}

namespace {
KvProfileRefPtr printerProfile() {
  return std::make_shared<KvProfileRef>(writeFakeProfile(vdt::test::makeTempFolder() + "/printer.icc", "Printer"));
}
} // namespace

TEST_F(FakeTargets, GamutBoundary) {
  auto profile = printerProfile();
  {
    // The inner scope ends the object's life before the release count is read below.
    KvColorsInGamut gamut(profile, 1);
    ASSERT_TRUE(gamut.isValid());
    EXPECT_EQ(calls("KvExtractGamutBoundary3DFromProfile").first(),
              "KvExtractGamutBoundary3DFromProfile \"" + profile->GetLocation() + "\" 1 null");
    EXPECT_EQ(gamut.GetNumberOfGamutBoundaryFaces(), 12);
    EXPECT_EQ(gamut.GetGamutBoundaryFaceIDs(4), (QVector<int64_t>{4, 5, 6}));
    // From here the fake reports zero for this call, and the wrapper must answer with an empty
    // list.
    setInt("KvGetGamutBoundaryFaceIDs", 0);
    EXPECT_TRUE(gamut.GetGamutBoundaryFaceIDs(4).isEmpty());
    EXPECT_EQ(gamut.GetGamutBoundaryVertex(7), (QVector<double>{7, 1, 2}));
    setInt("vertexHandle", 0);
    EXPECT_TRUE(gamut.GetGamutBoundaryVertex(7).isEmpty());
    auto c = lab(50, 0, 0);
    EXPECT_EQ(gamut.ColorInGamutGetDistance(c), 3.5);
    // With this result the distance is 0.0, no longer the 3.5 seen above, and the colour counts as
    // inside.
    setInt("KvColorInGamutGetDistance", 1);
    EXPECT_EQ(gamut.ColorInGamutGetDistance(c), 0.0);
    EXPECT_TRUE(gamut.ColorInGamut(c));
    EXPECT_THROW(gamut.ColorInGamut(nullptr), vdt::shell::MissingObjectException);
    setInt("KvGetGamutBoundarySliceForL.count", 5);
    EXPECT_EQ(gamut.GetGamutBoundarySliceForL(50).size(), 5);
    // The caller gives only the 50; the wrapper itself adds the 18.
    EXPECT_EQ(calls("KvGetGamutBoundarySliceForL").first(),
              QString("KvGetGamutBoundarySliceForL %1 50 18").arg(gamut.getHandle()));
    // The count of 5 is still set, so the empty result shows that an error outweighs it.
    setError("KvGetGamutBoundarySliceForL", 1);
    EXPECT_TRUE(gamut.GetGamutBoundarySliceForL(50).isEmpty());
    EXPECT_FALSE(gamut.GetGamutBoundaryEdgeIDs(0).has_value());
  }
  EXPECT_EQ(countOf("KvGamutBoundary3DRelease"), 1);
  setError("KvExtractGamutBoundary3DFromProfile", 31);
  {
    KvColorsInGamut failed(profile, 0);
    EXPECT_FALSE(failed.isValid());
  }
  // A failed extraction leaves nothing to release, so the count stays at the one from the valid
  // object.
  EXPECT_EQ(countOf("KvGamutBoundary3DRelease"), 1);
  EXPECT_THROW(KvColorsInGamut(nullptr, 0), vdt::shell::MissingObjectException);
  // A profile object with handle 0 is refused in the same way as a null pointer.
  EXPECT_THROW(KvColorsInGamut(std::make_shared<KvProfileRef>(int64_t(0)), 0), vdt::shell::MissingObjectException);
}
