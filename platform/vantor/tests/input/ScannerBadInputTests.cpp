// Scanner profile builds and statistics given what they cannot use: the
// code, no profile and no file, never a crash.

#include "ScanFixture.h"
#include "ExportedFunctions.h"

#include "TestSupport.h"

#include <QString>

#include <filesystem>
#include <functional>

namespace {

using namespace scantest;

// One build's arguments, good until a case spoils them.
struct Arguments {
  // Read only by the plain build in run; with generic set, the pairs take its place.
  int32_t code = 0;
  std::vector<KvHandle> labs, rgbs;
  // The counts stand apart from the lists, so a case can claim 23 or -24 patches while the lists
  // keep their 24 handles.
  int32_t labCount = 24, rgbCount = 24;
  // Two numbers a patch, row then column, counted from 0. The generic build takes the list twice,
  // so there are two copies for a case to make differ.
  std::vector<int32_t> pairs, pairsAgain;
  KvHandle params = 0;
  KvHandle path = 0;
  bool generic = false;
};

// Holds one good set of arguments and owns the handles in it. A copy of the arguments copies only
// the handle numbers, so cases may overwrite them freely and must not release what they did not
// make.
class ScannerBadInput : public ::testing::Test {
 public:
  void SetUp() override {
    auto& e = engine();
    const auto labs = referenceLabs(0);
    const auto rgb = sampledFile(0, "8bit");
    for (size_t i = 0; i < labs.size(); ++i) {
      const double l[3] = {labs[i].L, labs[i].a, labs[i].b};
      a.labs.push_back(colors.add(l, KV_CS_LAB));
      a.rgbs.push_back(colors.add(rgb[i].data(), KV_CS_RGB));
      // Lays the patches out six to a row: patch 7 gets row 1, column 1, and patch 23 gets row 3,
      // column 5. No location comes twice, which the generic build requires.
      a.pairs.push_back(static_cast<int32_t>(i / 6));
      a.pairs.push_back(static_cast<int32_t>(i % 6));
    }
    a.pairsAgain = a.pairs;
    int64_t error = 0;
    a.params = e.call(VDT_FN(KvProfileInputParamsCreate), &error);
    file = (vdt::test::makeTempFolder(QStringLiteral("bad")) + QStringLiteral("/bad.icc")).toStdString();
    a.path = makeString(file);
  }
  // Runs before the members are destroyed, so the colours go last, in the destructor of their set.
  void TearDown() override {
    auto& e = engine();
    for (KvHandle s : strings)
      e.call(VDT_FN(KvUniStringRelease), s);
    e.call(VDT_FN(KvProfileInputParamsRelease), a.params);
  }
  // The string stays the fixture's and is released in TearDown, so callers just use the handle.
  KvHandle makeString(const std::string& text) {
    strings.push_back(engine().call(VDT_FN(KvUniStringCreate), text.c_str()));
    return strings.back();
  }
  // Runs the build of the arguments; the profile handle and the code.
  std::pair<KvHandle, int64_t> run(Arguments b) {
    auto& e = engine();
    // An emptied list stands for a missing array.
    const KvHandle* labs = b.labs.empty() ? nullptr : b.labs.data();
    const KvHandle* rgbs = b.rgbs.empty() ? nullptr : b.rgbs.data();
    int64_t error = 0;
    KvHandle h;
    if (b.generic) {
      const int32_t* pairs = b.pairs.empty() ? nullptr : b.pairs.data();
      const int32_t* again = b.pairsAgain.empty() ? nullptr : b.pairsAgain.data();
      h = e.call(VDT_FN(KvProfileScannerGenericCreate), labs, rgbs, b.labCount,
                 b.rgbCount, pairs, again, b.params, b.path, &error);
    } else {
      h = e.call(VDT_FN(KvProfileScannerCreate), b.code, labs, rgbs, b.labCount,
                 b.rgbCount, b.params, b.path, &error);
    }
    return {h, error};
  }
  Colors colors;
  std::vector<KvHandle> strings;
  Arguments a;
  std::string file;
};

// The change to make and the code it must give. The fixture is passed too, so that handles a case
// makes are registered there and released with the rest.
struct Case {
  const char* what;
  std::function<void(ScannerBadInput&, Arguments&)> spoil;
  int64_t code;
};

} // namespace

TEST_F(ScannerBadInput, EveryRefusedBuildGivesItsCodeAndNoFile) {
  const Case cases[] = {
      {"unknown target code", [](auto&, Arguments& b) { b.code = 3; }, KV_ERR_BAD_PARAMETER},
      {"count of another code", [](auto&, Arguments& b) { b.code = 7; }, KV_ERR_BAD_PARAMETER},
      {"unequal counts", [](auto&, Arguments& b) { b.rgbCount = 23; }, KV_ERR_BAD_PARAMETER},
      {"negative count", [](auto&, Arguments& b) { b.labCount = b.rgbCount = -24; }, KV_ERR_BAD_PARAMETER},
      {"no references", [](auto&, Arguments& b) { b.labs.clear(); }, KV_ERR_INVALID_PTR},
      {"no scanned colours", [](auto&, Arguments& b) { b.rgbs.clear(); }, KV_ERR_INVALID_PTR},
      {"a handle of nothing", [](auto&, Arguments& b) { b.labs[3] = 0; }, KV_ERR_INVALID_HANDLE},
      {"a released colour",
       [](ScannerBadInput& t, Arguments& b) {
         // The set must forget the colour once it is released here, or its destructor would
         // release it a second time. The handle just added is the last one, so pop_back removes
         // the right one.
         const double v[3] = {50, 0, 0};
         const KvHandle c = t.colors.add(v, KV_CS_LAB);
         engine().call(VDT_FN(KvColorRelease), c);
         t.colors.handles.pop_back();
         b.labs[5] = c;
       },
       KV_ERR_INVALID_HANDLE},
      {"a string for a colour", [](auto&, Arguments& b) { b.rgbs[2] = b.path; }, KV_ERR_TYPE_MISMATCH},
      {"CMYK for a scanned colour",
       [](ScannerBadInput& t, Arguments& b) {
         // Four channels, so the set's add, which passes a count of 3, won't do; the handle is
         // pushed by hand to be released with the others.
         const double v[4] = {10, 20, 30, 40};
         int64_t error = 0;
         const KvHandle c = engine().call(VDT_FN(KvColorCreate), v, int32_t{4}, int32_t{KV_CS_CMYK}, int64_t{0}, &error);
         t.colors.handles.push_back(c);
         b.rgbs[0] = c;
       },
       KV_ERR_COLORSPACE_MISMATCH},
      {"RGB for a reference", [](auto&, Arguments& b) { b.labs[0] = b.rgbs[0]; }, KV_ERR_COLORSPACE_MISMATCH},
      {"a channel beyond 255",
       [](ScannerBadInput& t, Arguments& b) {
         // The colour itself has to be made: a handle of 0 would give KV_ERR_INVALID_HANDLE, as
         // above, instead of the build's own refusal of the value.
         const double v[3] = {300, 20, 20};
         b.rgbs[1] = t.colors.add(v, KV_CS_RGB);
       },
       KV_ERR_BAD_VALUE},
      {"no parameters", [](auto&, Arguments& b) { b.params = 0; }, KV_ERR_INVALID_HANDLE},
      {"a colour for parameters", [](auto&, Arguments& b) { b.params = b.labs[0]; }, KV_ERR_TYPE_MISMATCH},
      {"no path", [](auto&, Arguments& b) { b.path = 0; }, KV_ERR_INVALID_HANDLE},
      {"an empty path", [](ScannerBadInput& t, Arguments& b) { b.path = t.makeString(""); }, KV_ERR_BAD_PARAMETER},
      {"a folder that is not there",
       [](ScannerBadInput& t, Arguments& b) { b.path = t.makeString(t.file + ".missing/profile.icc"); },
       KV_ERR_NOT_VALID_ICC},
      {"generic: fewer than four patches",
       [](auto&, Arguments& b) {
         b.generic = true;
         // The lists keep all 24 entries; only the counts fall below four.
         b.labCount = b.rgbCount = 3;
       },
       KV_ERR_BAD_PARAMETER},
      {"generic: a location twice",
       [](auto&, Arguments& b) {
         b.generic = true;
         // Entries 2 and 3 are the row and column of patch 1, moved here from (0, 1) onto patch 0
         // at (0, 0). Both arrays change alike, so that a difference between them is not what gets
         // refused.
         b.pairs[2] = b.pairsAgain[2] = 0;
         b.pairs[3] = b.pairsAgain[3] = 0;
       },
       KV_ERR_BAD_PARAMETER},
      {"generic: the two arrays differ",
       [](auto&, Arguments& b) {
         b.generic = true;
         // Entry 7 is the column of patch 3, which becomes 40 in the second array and stays 3 in
         // the first.
         b.pairsAgain[7] = 40;
       },
       KV_ERR_BAD_PARAMETER},
      {"generic: a negative row",
       [](auto&, Arguments& b) {
         b.generic = true;
         b.pairs[0] = b.pairsAgain[0] = -1;
       },
       KV_ERR_BAD_PARAMETER},
      {"generic: no locations",
       [](auto&, Arguments& b) {
         b.generic = true;
         // run turns the emptied lists into null pointers.
         b.pairs.clear();
         b.pairsAgain.clear();
       },
       KV_ERR_INVALID_PTR},
  };
  for (const Case& c : cases) {
    // A fresh copy each time, so one case's damage does not reach the next or the good builds
    // below.
    Arguments b = a;
    c.spoil(*this, b);
    const auto [h, error] = run(b);
    EXPECT_EQ(h, 0) << c.what;
    EXPECT_EQ(error, c.code) << c.what;
    // Holds only while nothing has written the file yet, so the good builds must come after this
    // loop.
    EXPECT_FALSE(std::filesystem::exists(file)) << c.what;
  }
  // The same arguments unspoilt build (both ways).
  for (bool generic : {false, true}) {
    Arguments b = a;
    b.generic = generic;
    const auto [h, error] = run(b);
    EXPECT_NE(h, 0);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(engine().call(VDT_FN(KvInputProfileRelease), h), 1);
    // Without this the second pass would find the first one's file and prove nothing about its
    // own.
    std::filesystem::remove(file);
  }
}

// A file that cannot be written leaves the figures of the fitted model.
TEST_F(ScannerBadInput, AnUnwritableFileStillLeavesTheFigures) {
  Arguments b = a;
  b.path = makeString(file + ".missing/profile.icc");
  EXPECT_EQ(run(b).second, KV_ERR_NOT_VALID_ICC);
  Build figures;
  // The figures are read through the parameters handle alone, so no profile is needed. The handle
  // is still the fixture's and is left for TearDown to release.
  figures.params = a.params;
  EXPECT_GT(figure(figures, "KvProfileInputParamsGetAverageGamma"), 1);
}

TEST_F(ScannerBadInput, StatisticsOfWhatIsNoProfileGiveTheCode) {
  auto& e = engine();
  // All six share one signature, so they can be called by name in a loop.
  const char* means[] = {"KvInputProfileGetAverageDeltaEAll", "KvInputProfileGetAverageDeltaE2000",
                         "KvInputProfileGetAverageDeltaECMC", "KvInputProfileGetAverageDeltaEInGamut",
                         "KvInputProfileGetAverageDeltaE2000InGamut", "KvInputProfileGetAverageDeltaECMCInGamut"};
  const auto [profile, built] = run(a);
  ASSERT_NE(profile, 0);
  for (const char* m : means) {
    double v = -1;
    int64_t error = 0;
    // The parameters are a live handle of another type, hence a mismatch and not an invalid
    // handle.
    EXPECT_EQ((e.call<uint8_t(KvHandle, double*, int64_t*)>(m, a.params, &v, &error)), 0) << m;
    EXPECT_EQ(error, KV_ERR_TYPE_MISMATCH) << m;
    // Needs the profile still alive, so that the missing result pointer is the only thing wrong.
    EXPECT_EQ((e.call<uint8_t(KvHandle, double*, int64_t*)>(m, profile, nullptr, &error)), 0) << m;
    EXPECT_EQ(error, KV_ERR_INVALID_PTR) << m;
  }
  int32_t in = 0, out = 0;
  int64_t error = 0;
  EXPECT_EQ((e.call(VDT_FN(KvInputProfileGetPercentInAndOutGamut), profile,
                    nullptr, &out, &error)),
            0);
  EXPECT_EQ(error, KV_ERR_INVALID_PTR);
  // From here on the variable holds the number of a released profile, which the calls below pass
  // on purpose.
  EXPECT_EQ(e.call(VDT_FN(KvInputProfileRelease), profile), 1);
  for (const char* m : means) {
    double v = -1;
    EXPECT_EQ((e.call<uint8_t(KvHandle, double*, int64_t*)>(m, profile, &v, &error)), 0) << m;
    EXPECT_EQ(error, KV_ERR_INVALID_HANDLE) << m;
  }
  EXPECT_EQ((e.call(VDT_FN(KvInputProfileGetPercentInAndOutGamut), profile,
                    &in, &out, &error)),
            0);
  EXPECT_EQ(error, KV_ERR_INVALID_HANDLE);
  // A second release is refused with 0, where the first gave 1.
  EXPECT_EQ(e.call(VDT_FN(KvInputProfileRelease), profile), 0);
}
