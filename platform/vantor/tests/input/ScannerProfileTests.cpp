// Scanner input profiles built by the bundled engine from the synthetic
// scans of the test data, as the scanner workflow builds them.

#include "ScanFixture.h"
#include "ExportedFunctions.h"

#include "TestSupport.h"

#include <lcms2.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

using namespace scantest;
using scantargets::Lab;

// Builds scanner input profiles through the engine and checks the written ICC files with
// LittleCMS, and the engine's own figures against fixed limits. A build takes a target's reference
// L*a*b*, its sampled scan and an output path. The Build it returns carries the handles and error
// codes, and statistic and figure query it until release. throughProfile, heldOut and
// meanDeltaE2000 form a second path, from scanned RGB through the file to a colour difference. Two
// tests work on a bare parameter handle and build nothing.
struct ProfileCloser {
  void operator()(void* h) const { cmsCloseProfile(static_cast<cmsHPROFILE>(h)); }
};
using LcmsProfile = std::unique_ptr<void, ProfileCloser>;

// Each call gets a folder of its own, so tests can reuse a plain name such as fit.icc without one
// build overwriting another. The name still matters, because the profile's description is taken
// from it.
std::string tempFile(const char* name) {
  return (vdt::test::makeTempFolder(QStringLiteral("scanner")) + QStringLiteral("/") + QString::fromUtf8(name))
      .toStdString();
}

// L*a*b* of RGB values through a profile file, by LittleCMS itself.
std::vector<cmsCIELab> throughProfile(const std::string& path, const std::vector<Rgb>& rgb) {
  LcmsProfile p(cmsOpenProfileFromFile(path.c_str(), "r"));
  LcmsProfile lab(cmsCreateLab4Profile(nullptr));
  // A failure is only recorded here, since ASSERT needs a function returning void. The caller then
  // gets zeroed colours, one for each input, and can still index the result.
  EXPECT_TRUE(p && lab);
  std::vector<cmsCIELab> out(rgb.size());
  if (!p || !lab)
    return out;
  // TYPE_Lab_DBL writes three doubles in the order of cmsCIELab's members, so a result can go
  // straight into its element of out.
  cmsHTRANSFORM t = cmsCreateTransform(p.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  EXPECT_NE(t, nullptr);
  for (size_t i = 0; t && i < rgb.size(); ++i) {
    // LittleCMS takes floating-point RGB from 0 to 1, while the scans hold 0 to 255: 127.5 has to
    // go in as 0.5.
    const double v[3] = {rgb[i][0] / 255, rgb[i][1] / 255, rgb[i][2] / 255};
    cmsDoTransform(t, v, &out[i], 1);
  }
  if (t)
    cmsDeleteTransform(t);
  return out;
}

// Pairs the lists by index, so want needs at least as many entries as got, in the same order. An
// empty got gives 0/0, a NaN, which fails an upper-limit check instead of passing as a perfect
// match.
double meanDeltaE2000(const std::vector<cmsCIELab>& got, const std::vector<Lab>& want) {
  double sum = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    const cmsCIELab w{want[i].L, want[i].a, want[i].b};
    sum += cmsCIE2000DeltaE(&w, &got[i], 1, 1, 1);
  }
  return sum / static_cast<double>(got.size());
}

const int kReflective[] = {0, 1, 2, 4, 7, 10, 13};

// Press colours that are on no target, through the virtual scanner a kind is
// scanned with: their scanned colours and their L*a*b*.
void heldOut(int code, std::vector<Rgb>& rgb, std::vector<Lab>& lab) {
  const auto target = scantargets::makeTarget(code);
  const scantargets::VirtualScanner scanner(engines().d50(), scantargets::scannerFor(*target.kind));
  for (const auto& c : scantargets::pressColours(100, 77)) {
    // One printed spectrum feeds both the scanner and the L*a*b* calculation, so what is left
    // between them afterwards is the profile's error.
    const auto s = engines().print(c);
    rgb.push_back(scanner.scanned(s));
    lab.push_back(engines().lab(s));
  }
}

// A file that can't be opened gives an empty list, not an error, so callers must check for that
// before comparing.
std::vector<uint8_t> fileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    // An int, not a byte, so that a data byte of 255 isn't taken for EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
      bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

// A profile's bytes but for the header's creation time (bytes 24 to 35) and
// the profile ID (84 to 99), whose digest covers that time.
std::vector<uint8_t> withoutDate(std::vector<uint8_t> bytes) {
  // The fields are zeroed, not cut out, so every other byte keeps its offset and files of
  // different length still differ. The size checks let a truncated file through unharmed.
  for (size_t i = 24; i < 36 && i < bytes.size(); ++i)
    bytes[i] = 0;
  for (size_t i = 84; i < 100 && i < bytes.size(); ++i)
    bytes[i] = 0;
  return bytes;
}

std::string text(cmsHPROFILE p, cmsInfoType info) {
  // Zeroed so that a text that can't be read comes back as an empty string.
  char buf[256] = {};
  cmsGetProfileInfoASCII(p, info, "en", "US", buf, sizeof buf);
  return buf;
}

} // namespace

TEST(ScannerProfile, ReflectiveScansFitTheirPatchesAndThePressBeyondThem) {
  for (int code : kReflective) {
    const std::string path = tempFile("fit.icc");
    Build b = build(code, referenceLabs(code), sampledFile(code, "8bit"), path);
    EXPECT_EQ(b.paramsError, 0) << code;
    // Stops here on failure, because the statistics below need a valid profile handle.
    ASSERT_NE(b.profile, 0) << code << ": error " << b.error;
    EXPECT_EQ(b.error, 0) << code;
    EXPECT_LE(statistic(b, "KvInputProfileGetAverageDeltaE2000"), 1.5) << code;
    std::vector<Rgb> rgb;
    std::vector<Lab> lab;
    heldOut(code, rgb, lab);
    // The limit is twice that of the target's own patches, 3.0 against 1.5, because these colours
    // took no part in the fit.
    EXPECT_LE(meanDeltaE2000(throughProfile(path, rgb), lab), 3.0) << code;
    // A scan without colour correction: no clipping, a monotone ramp, the
    // scanner's gamma.
    EXPECT_EQ(figure(b, "KvProfileInputParamsGetHighlightClipPercent"), 0) << code;
    EXPECT_EQ(figure(b, "KvProfileInputParamsGetShadowClipPercent"), 0) << code;
    EXPECT_EQ(figure(b, "KvProfileInputParamsGetNeutralRampBumps"), 0) << code;
    EXPECT_LT(figure(b, "KvProfileInputParamsGetInitialDeltaE"), 6) << code;
    // Accepts 1.9 to 2.5.
    EXPECT_NEAR(figure(b, "KvProfileInputParamsGetAverageGamma"), 2.2, 0.3) << code;
    release(b);
  }
}

// Every kind's scan, 8 and 16 bits, makes a profile LittleCMS takes as an
// RGB input profile with the engine's header and tags.
TEST(ScannerProfile, EveryScanMakesAnRgbInputProfile) {
  for (const auto& kind : scantargets::kinds())
    for (const char* depth : {"8bit", "16bit"}) {
      // Only kind 2 is built from its 16-bit scan as well; the other kinds run once, from 8 bits.
      if (kind.code != 2 && std::string(depth) == "16bit")
        continue;
      // Named after the kind's slug because the description is expected to equal the file name
      // without its extension.
      const std::string path = tempFile((std::string(kind.slug) + ".icc").c_str());
      Build b = build(kind.code, referenceLabs(kind.code), sampledFile(kind.code, depth), path);
      ASSERT_NE(b.profile, 0) << kind.code << ": error " << b.error;
      EXPECT_EQ(b.error, 0) << kind.code;
      LcmsProfile p(cmsOpenProfileFromFile(path.c_str(), "r"));
      ASSERT_TRUE(p) << kind.code;
      EXPECT_EQ(cmsGetDeviceClass(p.get()), cmsSigInputClass);
      EXPECT_EQ(cmsGetColorSpace(p.get()), cmsSigRgbData);
      EXPECT_EQ(cmsGetPCS(p.get()), cmsSigLabData);
      EXPECT_NEAR(cmsGetProfileVersion(p.get()), 4.3, 1e-9);
      EXPECT_EQ(cmsGetHeaderCreator(p.get()), 0x6B76636Du);  // "kvcm"
      EXPECT_EQ(text(p.get(), cmsInfoDescription), kind.slug);
      EXPECT_FALSE(text(p.get(), cmsInfoCopyright).empty());
      for (cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigMediaWhitePointTag})
        EXPECT_TRUE(cmsIsTag(p.get(), tag)) << kind.code;
      // For a table-based input profile LittleCMS answers this from the A2B1 tag, the table of the
      // colorimetric intent.
      EXPECT_TRUE(cmsIsIntentSupported(p.get(), INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_INPUT));
      release(b);
    }
}

TEST(ScannerProfile, VersionTwoOrFourWhateverEmbeddedVersionIsAsked) {
  const auto labs = referenceLabs(0);
  const auto rgb = sampledFile(0, "8bit");
  // The requested version alone decides the file's: 2 gives 2.1 and 4 gives 4.3, whether the
  // embedded version is -1 or 5.
  struct Case {
    int32_t version, embedded;
    double file;
  } cases[] = {{2, -1, 2.1}, {4, -1, 4.3}, {4, 5, 4.3}, {2, 5, 2.1}};
  for (const Case& c : cases) {
    const std::string path = tempFile("version.icc");
    Build b = build(0, labs, rgb, path, c.version, c.embedded);
    EXPECT_EQ(b.paramsError, 0);
    ASSERT_NE(b.profile, 0) << c.version << " " << c.embedded;
    LcmsProfile p(cmsOpenProfileFromFile(path.c_str(), "r"));
    ASSERT_TRUE(p);
    EXPECT_NEAR(cmsGetProfileVersion(p.get()), c.file, 1e-9);
    EXPECT_EQ(text(p.get(), cmsInfoDescription), "version");
    // The version 2 table reads back as the version 4 one does.
    EXPECT_LE(statistic(b, "KvInputProfileGetAverageDeltaE2000"), 1.5);
    release(b);
  }
}

// The statistics are LittleCMS's own evaluation of the written file: the
// scanned colours through the profile against their references.
TEST(ScannerProfile, StatisticsAreLittleCmsOwnEvaluationOfTheFile) {
  const int code = 2;
  const auto labs = referenceLabs(code);
  // The overexposed scan is used because it has patches on both sides of the gamut test below; a
  // scan without clipping would leave the in-gamut averages equal to the overall ones.
  const auto rgb = sampledFile(code, "overexposed");
  const std::string path = tempFile("statistics.icc");
  Build b = build(code, labs, rgb, path);
  ASSERT_NE(b.profile, 0);
  const auto got = throughProfile(path, rgb);
  double all[3] = {0, 0, 0}, in[3] = {0, 0, 0};
  int inCount = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    const cmsCIELab ref{labs[i].L, labs[i].a, labs[i].b};
    // The reference goes first because CMC weights its difference by the first colour, so swapping
    // the two would change the result. Its 2 and 1 are the lightness and chroma factors.
    const double d[3] = {cmsDeltaE(&ref, &got[i]), cmsCIE2000DeltaE(&ref, &got[i], 1, 1, 1),
                         cmsCMCdeltaE(&ref, &got[i], 2, 1)};
    // A patch counts as in gamut only if all three channels lie strictly between 0.5 and 254.5:
    // one channel of 254.6 puts it outside, however ordinary the other two are.
    const bool gamut = std::none_of(rgb[i].begin(), rgb[i].end(), [](double v) { return v >= 254.5 || v <= 0.5; });
    for (int k = 0; k < 3; ++k) {
      // The overall mean can be divided as it goes, since the number of patches is known. The
      // in-gamut sums wait for inCount.
      all[k] += d[k] / got.size();
      in[k] += gamut ? d[k] : 0;
    }
    inCount += gamut ? 1 : 0;
  }
  // Both groups must have members: none inside would divide by zero below, and none outside would
  // leave the distinction untested.
  ASSERT_GT(inCount, 0);
  ASSERT_LT(inCount, static_cast<int>(got.size()));
  EXPECT_NEAR(statistic(b, "KvInputProfileGetAverageDeltaEAll"), all[0], 0.01);
  EXPECT_NEAR(statistic(b, "KvInputProfileGetAverageDeltaE2000"), all[1], 0.01);
  EXPECT_NEAR(statistic(b, "KvInputProfileGetAverageDeltaECMC"), all[2], 0.01);
  EXPECT_NEAR(statistic(b, "KvInputProfileGetAverageDeltaEInGamut"), in[0] / inCount, 0.01);
  EXPECT_NEAR(statistic(b, "KvInputProfileGetAverageDeltaE2000InGamut"), in[1] / inCount, 0.01);
  EXPECT_NEAR(statistic(b, "KvInputProfileGetAverageDeltaECMCInGamut"), in[2] / inCount, 0.01);
  // Started at -1, which no count can be, so an output the call leaves unwritten fails the checks.
  int32_t inside = -1, outside = -1;
  int64_t error = -1;
  EXPECT_EQ((engine().call(VDT_FN(KvInputProfileGetPercentInAndOutGamut),
                           b.profile, &inside, &outside, &error)),
            1);
  EXPECT_EQ(error, 0);
  // The two outputs are patch counts, not percentages, and together they make up the whole target.
  EXPECT_EQ(inside, inCount);
  EXPECT_EQ(outside, static_cast<int32_t>(got.size()) - inCount);
  release(b);
}

// White 3 % over full scale: the lightest patches clip, fewer than a tenth
// of them; the profile and its file are made and the build says the scan
// was overexposed.
TEST(ScannerProfile, AnOverexposedScanComesWithItsStatus) {
  const std::string path = tempFile("overexposed.icc");
  Build b = build(2, referenceLabs(2), sampledFile(2, "overexposed"), path);
  // The code is a warning: it arrives in the error field although the profile handle is valid, so
  // a non-zero error alone doesn't mean that the build failed.
  EXPECT_EQ(b.error, KV_WARN_SCAN_OVEREXPOSED);
  EXPECT_NE(b.profile, 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  const double clipped = figure(b, "KvProfileInputParamsGetHighlightClipPercent");
  EXPECT_GT(clipped, 0);
  EXPECT_LT(clipped, 10);
  EXPECT_GT(statistic(b, "KvInputProfileGetAverageDeltaE2000"), 0);
  release(b);
}

TEST(ScannerProfile, FiguresTellAWrongReferenceAndAReversedRamp) {
  const auto rgb = sampledFile(2, "8bit");
  // The Varnholt target's reference for the Korvel target's scan.
  Build wrong = build(2, referenceLabs(7), rgb, tempFile("wrong.icc"));
  ASSERT_NE(wrong.profile, 0);
  // The build still succeeds with the wrong reference, so this figure is what gives the mistake
  // away. The limit is the 6 that the correctly matched reflective scans stay under.
  EXPECT_GT(figure(wrong, "KvProfileInputParamsGetInitialDeltaE"), 6);
  release(wrong);
  // The grey ramp read the wrong way round.
  auto reversed = rgb;
  // The ramp is the last 24 patches. Reversing them sets the darkest reading against the lightest
  // reference and the other way round, while the rest of the scan stays matched.
  std::reverse(reversed.end() - 24, reversed.end());
  Build ramp = build(2, referenceLabs(2), reversed, tempFile("reversed.icc"));
  ASSERT_NE(ramp.profile, 0);
  EXPECT_GT(figure(ramp, "KvProfileInputParamsGetNeutralRampBumps"), 6);
  release(ramp);
}

TEST(ScannerProfile, FiguresAreMinusOneUntilABuildFitsItsModel) {
  auto& e = engine();
  int64_t error = -1;
  const KvHandle params = e.call(VDT_FN(KvProfileInputParamsCreate), &error);
  ASSERT_EQ(error, 0);
  Build b;
  // figure takes a Build, so the bare parameter handle is wrapped in one that has no profile.
  b.params = params;
  const char* getters[] = {"KvProfileInputParamsGetHighlightClipPercent", "KvProfileInputParamsGetShadowClipPercent",
                           "KvProfileInputParamsGetNeutralRampBumps", "KvProfileInputParamsGetInitialDeltaE",
                           "KvProfileInputParamsGetMaximumInitialDeltaE", "KvProfileInputParamsGetAverageGamma"};
  for (const char* g : getters)
    EXPECT_EQ(figure(b, g), -1) << g;
  // A released handle: the code, and the neutral value.
  e.call(VDT_FN(KvProfileInputParamsRelease), params);
  for (const char* g : getters) {
    // Cleared before each getter, so a code left by the previous one can't satisfy the check. The
    // call is made directly because the error code is wanted along with the value.
    error = 0;
    EXPECT_EQ((e.call<double(KvHandle, int64_t*)>(g, params, &error)), -1) << g;
    EXPECT_EQ(error, KV_ERR_INVALID_HANDLE) << g;
  }
}

TEST(ScannerProfile, ParametersTakeTheVersionsTheWorkflowPasses) {
  auto& e = engine();
  int64_t error = -1;
  const KvHandle params = e.call(VDT_FN(KvProfileInputParamsCreate), &error);
  // The two setters accept different values: 5 is refused as the profile version but taken as the
  // embedded one, and 4 is the reverse.
  struct Case {
    const char* setter;
    int32_t value;
    int64_t code;
  } cases[] = {{"KvProfileInputParamsSetProfileVersion", 2, KV_OK},
               {"KvProfileInputParamsSetProfileVersion", 4, KV_OK},
               {"KvProfileInputParamsSetProfileVersion", 5, KV_ERR_BAD_PARAMETER},
               {"KvProfileInputParamsSetProfileVersion", 3, KV_ERR_BAD_PARAMETER},
               {"KvProfileInputParamsSetEmbeddedProfileVersion", 5, KV_OK},
               {"KvProfileInputParamsSetEmbeddedProfileVersion", -1, KV_OK},
               {"KvProfileInputParamsSetEmbeddedProfileVersion", 4, KV_ERR_BAD_PARAMETER}};
  for (const Case& c : cases) {
    error = -1;
    // The setter returns 1 when it accepts the value and 0 when it refuses, in step with the error
    // code.
    EXPECT_EQ((e.call<uint8_t(KvHandle, int32_t, int64_t*)>(c.setter, params, c.value, &error)), c.code == 0 ? 1 : 0)
        << c.setter << " " << c.value;
    EXPECT_EQ(error, c.code) << c.setter << " " << c.value;
  }
  e.call(VDT_FN(KvProfileInputParamsRelease), params);
  error = 0;
  EXPECT_EQ((e.call(VDT_FN(KvProfileInputParamsSetProfileVersion), params, 4, &error)),
            0);
  EXPECT_EQ(error, KV_ERR_INVALID_HANDLE);
  // Releasing a handle a second time is harmless and reports 0.
  EXPECT_EQ(e.call(VDT_FN(KvProfileInputParamsRelease), params), 0);
}

// Builds share nothing: two at once on their own threads write the bytes
// one alone writes.
TEST(ScannerProfile, BuildsOnSeveralThreadsWriteTheSameFiles) {
  const auto labs = referenceLabs(1);
  const auto rgb = sampledFile(1, "8bit");
  // Named alike, in folders of their own: the name is the description.
  const std::string alone = tempFile("build.icc");
  Build first = build(1, labs, rgb, alone);
  ASSERT_NE(first.profile, 0);
  release(first);
  std::vector<std::string> paths = {tempFile("build.icc"), tempFile("build.icc")};
  std::vector<std::thread> threads;
  // Each thread holds its own copy of the path, while labs and rgb are shared by reference and
  // only read. They outlive the threads because of the joins below.
  for (const std::string& p : paths)
    threads.emplace_back([&, p] {
      Build b = build(1, labs, rgb, p);
      release(b);
    });
  // The files may be read only after this, when both builds have finished writing.
  for (auto& t : threads)
    t.join();
  const auto expected = withoutDate(fileBytes(alone));
  // Without this check, builds that all wrote nothing would compare equal as empty lists.
  ASSERT_FALSE(expected.empty());
  for (const std::string& p : paths)
    EXPECT_EQ(withoutDate(fileBytes(p)), expected) << p;
}

