// Gamut boundary of a printer profile built from the simulated press.

#include "CreatorFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <lcms2.h>
#include <sched.h>

#include <map>
#include <random>

using namespace vantor::test;
using vantor::Cmyk;

TEST(GamutBoundary, ClosedMeshInsideOutsideAndSlices) {
  const Press press;
  Patches patches = pressPatches(vantor::generateTarget(5, 320, 328), press);
  const std::string path = (vdt::test::makeTempFolder("gamut") + "/press.icc").toStdString();
  Separation s;
  s.tableSize = 0;
  Reports reports;
  ASSERT_EQ(build(patches, path, s, reports), 0);

  int64_t err = 0;
  Str p(path);
  KvHandle g = KvExtractGamutBoundary3DFromProfile(p.h, 1, nullptr, &err);
  ASSERT_EQ(err, 0);
  const int64_t faces = KvGetNumberOfGamutBoundaryFaces(g);
  const int64_t vertices = KvGetNumberOfGamutBoundaryVertices(g);
  EXPECT_EQ(faces, 1280);
  EXPECT_EQ(vertices, 642);
  EXPECT_EQ(KvGetNumberOfGamutBoundaryEdge(g), 1920);
  // Closed: every edge belongs to exactly two faces.
  std::map<std::pair<int64_t, int64_t>, int> edges;
  for (int64_t f = 0; f < faces; ++f) {
    int64_t ids[3] = {-1, -1, -1};
    ASSERT_TRUE(KvGetGamutBoundaryFaceIDs(g, f, ids));
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(ids[k], 0);
      ASSERT_LT(ids[k], vertices);
      ++edges[std::minmax(ids[k], ids[(k + 1) % 3])];
    }
  }
  for (const auto& e : edges)
    EXPECT_EQ(e.second, 2);
  int64_t none[3] = {7, 7, 7};
  EXPECT_FALSE(KvGetGamutBoundaryFaceIDs(g, faces, none));
  EXPECT_EQ(none[0], 7);
  KvHandle v = 0;
  ASSERT_TRUE(KvGetGamutBoundaryVertex(g, 0, &v));
  EXPECT_EQ(coordinates(v).size(), 3u);
  KvColorRelease(v);
  EXPECT_FALSE(KvGetGamutBoundaryVertex(g, vertices, &v));

  // Printable colours are inside (up to the mesh's facets near the edges).
  ProfileCheck check(path, INTENT_RELATIVE_COLORIMETRIC);
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> u(10, 80);
  int inside = 0;
  for (int i = 0; i < 200; ++i) {
    const auto l = check.lab({u(rng), u(rng), u(rng), u(rng) * 0.5});
    KvHandle c = lab(l.L, l.a, l.b);
    inside += KvColorInGamut(g, c);
    KvColorRelease(c);
  }
  EXPECT_GE(inside, 190);
  KvHandle far = lab(50, 120, 0), grey = lab(50, 0, 0);
  double d = -1;
  EXPECT_FALSE(KvColorInGamutGetDistance(g, far, &d));
  EXPECT_GT(d, 20);
  EXPECT_TRUE(KvColorInGamutGetDistance(g, grey, &d));
  EXPECT_EQ(d, 0.0);
  EXPECT_FALSE(KvColorInGamut(0, grey));

  int32_t count = 18;
  const KvHandle* slice = KvGetGamutBoundarySliceForL(g, 50, &count, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(count, 18);
  for (int i = 0; i < count; ++i) {
    const auto c = coordinates(slice[i]);
    EXPECT_DOUBLE_EQ(c[0], 50);
    EXPECT_GT(std::hypot(c[1], c[2]), 15) << i;
    EXPECT_LT(std::hypot(c[1], c[2]), 120) << i;
    KvColorRelease(slice[i]);
  }
  count = 18;
  EXPECT_EQ(KvGetGamutBoundarySliceForL(g, NAN, &count, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  KvColorRelease(far);
  KvColorRelease(grey);
  EXPECT_TRUE(KvGamutBoundary3DRelease(g));

  Str missing("/nonexistent/x.icc");
  EXPECT_EQ(KvExtractGamutBoundary3DFromProfile(missing.h, 1, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_OPEN_PROFILE);
  EXPECT_EQ(KvExtractGamutBoundary3DFromProfile(p.h, 9, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
}

// The extraction shares its samples among the cores the process may use; on
// one core it must give the very same boundary.
TEST(GamutBoundary, TheSameBoundaryOnOneCoreAsOnAll) {
  const std::string path = (vdt::test::makeTempFolder("gamut-cores") + "/srgb.icc").toStdString();
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  ASSERT_NE(srgb, nullptr);
  ASSERT_TRUE(cmsSaveProfileToFile(srgb, path.c_str()));
  cmsCloseProfile(srgb);
  Str p(path);
  auto vertices = [&](int intent) {
    int64_t err = 0;
    KvHandle g = KvExtractGamutBoundary3DFromProfile(p.h, intent, nullptr, &err);
    EXPECT_EQ(err, 0);
    std::vector<std::vector<double>> out;
    for (int64_t i = 0; i < KvGetNumberOfGamutBoundaryVertices(g); ++i) {
      KvHandle v = 0;
      EXPECT_TRUE(KvGetGamutBoundaryVertex(g, i, &v));
      out.push_back(coordinates(v));
      KvColorRelease(v);
    }
    KvGamutBoundary3DRelease(g);
    return out;
  };
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const auto onAll0 = vertices(0), onAll1 = vertices(1);
  int first = 0;
  while (!CPU_ISSET(first, &all))
    ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const auto onOne0 = vertices(0), onOne1 = vertices(1);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  ASSERT_EQ(onAll0.size(), 642u);
  EXPECT_EQ(onOne0, onAll0);
  EXPECT_EQ(onOne1, onAll1);
}
