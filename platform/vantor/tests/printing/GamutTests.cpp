// Gamut boundary of a printer profile built from the simulated press.

#include "CreatorFixture.h"
#include "profiles/Profile.h"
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

  // 18 asked: a point at every degree all the same.
  int32_t count = 18;
  const KvHandle* slice = KvGetGamutBoundarySliceForL(g, 50, &count, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(count, 360);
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

namespace {

void saveProfile(cmsHPROFILE h, const std::string& path) {
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(cmsSaveProfileToFile(h, path.c_str()));
  cmsCloseProfile(h);
}

// An RGB display profile with narrower primaries than sRGB.
cmsHPROFILE narrowRgb() {
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  const cmsCIExyYTRIPLE primaries = {{0.55, 0.35, 1}, {0.32, 0.5, 1}, {0.18, 0.12, 1}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE h = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(gamma);
  return h;
}

// The boundary's vertices through the engine's functions.
std::vector<std::vector<double>> boundaryVertices(const std::string& path, int intent) {
  Str p(path);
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
}

}  // namespace

// A grey printer's gamut is the grey axis: the mesh lies on it from its
// darkest to its lightest grey, only greys on it are inside, and a slice
// is the grey of its lightness.
TEST(GamutBoundary, AGreyPrintersGamutIsItsGreyAxis) {
  const std::string path = (vdt::test::makeTempFolder("gamut-grey") + "/grey.icc").toStdString();
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsHPROFILE grey = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
  cmsFreeToneCurve(gamma);
  cmsSetDeviceClass(grey, cmsSigOutputClass);
  saveProfile(grey, path);
  const auto vertices = boundaryVertices(path, 1);
  ASSERT_EQ(vertices.size(), 642u);
  double lowest = 100, highest = 0;
  for (const auto& v : vertices) {
    EXPECT_NEAR(v[1], 0, 1e-9);
    EXPECT_NEAR(v[2], 0, 1e-9);
    lowest = std::min(lowest, v[0]);
    highest = std::max(highest, v[0]);
  }
  EXPECT_LT(lowest, 1);
  EXPECT_GT(highest, 99);
  Str p(path);
  int64_t err = 0;
  KvHandle g = KvExtractGamutBoundary3DFromProfile(p.h, 1, nullptr, &err);
  ASSERT_EQ(err, 0);
  KvHandle onAxis = lab(50, 0, 0), beside = lab(50, 3, 0);
  EXPECT_TRUE(KvColorInGamut(g, onAxis));
  EXPECT_FALSE(KvColorInGamut(g, beside));
  int32_t count = 18;
  const KvHandle* slice = KvGetGamutBoundarySliceForL(g, 50, &count, &err);
  ASSERT_EQ(err, 0);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(coordinates(slice[i]), (std::vector<double>{50, 0, 0})) << i;
    KvColorRelease(slice[i]);
  }
  KvColorRelease(onAxis);
  KvColorRelease(beside);
  KvGamutBoundary3DRelease(g);
}

// The extraction shares its samples among the cores the process may use; on
// one core it must give the very same boundary.
TEST(GamutBoundary, TheSameBoundaryOnOneCoreAsOnAll) {
  const QString folder = vdt::test::makeTempFolder("gamut-cores");
  const std::string srgb = (folder + "/srgb.icc").toStdString(), narrow = (folder + "/narrow.icc").toStdString();
  saveProfile(cmsCreate_sRGBProfile(), srgb);
  saveProfile(narrowRgb(), narrow);
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  // Read first on all cores: none of these boundaries was made before.
  const auto onAll0 = boundaryVertices(srgb, 0), onAll1 = boundaryVertices(narrow, 1);
  int first = 0;
  while (!CPU_ISSET(first, &all))
    ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  // Other bytes (a copy with another profile ID) make the engine build anew.
  std::vector<uint8_t> bytes = vantor::readFile(srgb, vantor::kMaxProfileBytes);
  bytes[84] ^= 1;
  const std::string srgbCopy = (folder + "/srgb-copy.icc").toStdString();
  vdt::test::writeFile(QString::fromStdString(srgbCopy), QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())));
  bytes = vantor::readFile(narrow, vantor::kMaxProfileBytes);
  bytes[84] ^= 1;
  const std::string narrowCopy = (folder + "/narrow-copy.icc").toStdString();
  vdt::test::writeFile(QString::fromStdString(narrowCopy), QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())));
  const auto onOne0 = boundaryVertices(srgbCopy, 0), onOne1 = boundaryVertices(narrowCopy, 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  ASSERT_EQ(onAll0.size(), 642u);
  EXPECT_EQ(onOne0, onAll0);
  EXPECT_EQ(onOne1, onAll1);
}

// The engine keeps the boundaries it made by the bytes they came from: a
// profile rewritten in place under the same name gives its new gamut, at
// once, however close the two writes.
TEST(GamutBoundary, AProfileRewrittenInPlaceGivesItsNewGamut) {
  const QString folder = vdt::test::makeTempFolder("gamut-rewritten");
  const std::string path = (folder + "/display.icc").toStdString(), other = (folder + "/other.icc").toStdString();
  saveProfile(cmsCreate_sRGBProfile(), path);
  const auto srgb = boundaryVertices(path, 1);
  EXPECT_EQ(boundaryVertices(path, 1), srgb);
  saveProfile(narrowRgb(), path);
  const auto rewritten = boundaryVertices(path, 1);
  saveProfile(narrowRgb(), other);
  EXPECT_EQ(rewritten, boundaryVertices(other, 1));
  ASSERT_EQ(rewritten.size(), srgb.size());
  EXPECT_NE(rewritten, srgb);
}
