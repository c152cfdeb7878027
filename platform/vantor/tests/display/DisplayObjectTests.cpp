// Display profile objects on the engine's interface: the patch plan, bad
// input that changes nothing, the built profile's tags, and the smaller
// display calls (matching, illuminant Yxy, uniformity targets).

#include "TestHelpers.h"
#include "TestSupport.h"

#include "VantorProfiling.h"
#include "core/Handles.h"
#include "display/DisplayCalibration.h"
#include "profiles/CxfTag.h"
#include "science/ColorScience.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vantor::test;

namespace {

// An additive panel with gammas of its own per channel, its light in cd/m2.
std::vector<double> panelXyz(double r, double g, double b) {
  // Columns are the XYZ of red, green and blue light. The Y row adds up to 0.2126 + 0.7152 +
  // 0.0722 = 1, so the factors below are luminances: black is 0.2 and full white 0.2 + 179.8 = 180
  // cd/m2, a native contrast of 900:1.
  const double m[3][3] = {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
  // Different exponents make equal drive coloured: at 128 the shares are about 0.198 red, 0.220
  // green and 0.243 blue. Calibration has something to correct only because of this, and later
  // checks rely on red being the weakest.
  const double d[3] = {std::pow(r / 255, 2.35), std::pow(g / 255, 2.2), std::pow(b / 255, 2.05)};
  std::vector<double> xyz(3);
  for (int i = 0; i < 3; ++i)
    xyz[i] = 0.2 * (m[i][0] + m[i][1] + m[i][2]) + 179.8 * (m[i][0] * d[0] + m[i][1] * d[1] + m[i][2] * d[2]);
  return xyz;
}

struct Params {
  Params() {
    int64_t err = -1;
    h = KvProfileDisplayParamsCreate(&err);
    EXPECT_EQ(err, 0);
  }
  // In the tests the record is declared before the object made from it, so it is released after
  // that object.
  ~Params() { KvProfileDisplayParamsRelease(h); }
  KvHandle h;
};

// Owns a display profile object. One test releases the handle by hand as well; the destructor then
// gets a 0 back, which it does not look at.
struct Object {
  explicit Object(KvHandle params) {
    int64_t err = -1;
    h = KvDisplayProfileObjectRefCreate(params, &err);
    EXPECT_EQ(err, 0);
  }
  ~Object() { KvDisplayProfileObjectRefRelease(h); }
  KvHandle h;
};

// Calling this has an effect: it moves the object on by one pass. The first call gives the initial
// patches, the second the refined ones, and a third an empty list.
std::vector<std::vector<double>> nextTargets(KvHandle object) {
  int32_t count = -1;
  int64_t err = -1;
  // The handles stay with the object and are not released here; coordinates() reads their numbers
  // out into plain vectors that outlast the next call.
  const KvHandle* colors = KvDisplayProfileObjectGetNextTarget(object, &count, &err);
  EXPECT_EQ(err, 0);
  // Holds for the empty pass too: the end is signalled by a count of 0, not by a null array.
  EXPECT_NE(colors, nullptr);
  std::vector<std::vector<double>> out;
  for (int32_t i = 0; i < count; ++i)
    out.push_back(coordinates(colors[i]));
  return out;
}

// Measures targets on the panel and hands them to the object.
int64_t measure(KvHandle object, const std::vector<std::vector<double>>& targets) {
  // Parallel arrays: the reading at an index belongs to the RGB at the same index.
  std::vector<KvHandle> rgb, xyz;
  for (const auto& t : targets) {
    rgb.push_back(color(KV_CS_RGB, t));
    xyz.push_back(color(KV_CS_XYZ, panelXyz(t[0], t[1], t[2])));
  }
  const int64_t status =
      KvDiplayProfileObjectSetPatches(object, rgb.data(), xyz.data(), static_cast<int32_t>(targets.size()));
  // Released straight after the call, although the profile is built later, so the object must not
  // depend on these handles.
  KvReleaseChart(rgb.data(), static_cast<int32_t>(rgb.size()));
  KvReleaseChart(xyz.data(), static_cast<int32_t>(xyz.size()));
  return status;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
  // Binary mode keeps the bytes as they are, without newline translation on any platform, so that
  // fixed header offsets hold.
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, not an error; the caller has to check the
  // size before indexing.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(DisplayProfileObject, PassesFollowThePatchPlan) {
  struct Plan {
    int initial, grid;
  };
  // An initial set is 5 fixed patches and a grey ramp, so 11, 19 and 27 mean ramps of 6, 14 and 22
  // steps.
  for (const Plan plan : {Plan{11, 4}, Plan{19, 5}, Plan{27, 7}}) {
    Params p;
    int64_t err = -1;
    KvProfileDisplayParamsSetNumInitialPatchSet(p.h, plan.initial, &err);
    KvProfileDisplayParamsSetNumIterativeGridPoints(p.h, plan.grid, &err);
    Object o(p.h);
    const auto first = nextTargets(o.h);
    ASSERT_EQ(first.size(), size_t(plan.initial));
    EXPECT_EQ(first[0], (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(first[1], (std::vector<double>{255, 255, 255}));
    EXPECT_EQ(first[2], (std::vector<double>{255, 0, 0}));
    for (size_t i = 5; i < first.size(); ++i) {
      EXPECT_EQ(first[i][0], first[i][1]);
      // The ramp must rise strictly. For i = 5 the factor (i > 5) is 0, so the first grey is
      // compared with 0 and not with the patch before it, which is not part of the ramp.
      EXPECT_GT(first[i][0], first[i - 1][0] * (i > 5));
    }
    // The readings have to go in before the next pass is asked for, since its ramp is worked out
    // from them.
    ASSERT_EQ(measure(o.h, first), 0);
    const auto second = nextTargets(o.h);
    const size_t ramp = size_t(plan.initial - 5);
    // Ramp plus a full cube: 6 + 64 = 70 patches for the first plan, 14 + 125 = 139 for the
    // second, 22 + 343 = 365 for the third.
    ASSERT_EQ(second.size(), ramp + size_t(plan.grid * plan.grid * plan.grid));
    // The ramp through the provisional curves: the slowest channel (red,
    // gamma 2.35) is driven harder than blue (2.05) for the same grey.
    EXPECT_GT(second[ramp / 2][0], second[ramp / 2][2]);
    // The cube starts right after the ramp, at black, and ends at white.
    EXPECT_EQ(second[ramp], (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(second.back(), (std::vector<double>{255, 255, 255}));
    EXPECT_TRUE(nextTargets(o.h).empty());

    // The preview gives the passes without moving on; the colours carry their
    // place on the page.
    int32_t count = -1;
    // Kind 0 previews the first pass and kind 1 the second. Both still work here, after the passes
    // have been used up.
    const KvHandle* preview = KvDisplayProfileObjectGetTargetPreview(o.h, &count, 0, &err);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(count, plan.initial);
    const Str key("Location"), row("Row"), column("Column"), page("Page");
    const KvHandle where = KvColorGetUserMap(preview[count - 1], key.h, &err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(take(KvNameValueMapGetValue(where, page.h, &err)), "1");
    // Ten patches to a row, counted from 1. The last of 19 has index 18, so it is in row 18 / 10 +
    // 1 = 2 and column 18 % 10 + 1 = 9.
    EXPECT_EQ(take(KvNameValueMapGetValue(where, row.h, &err)), std::to_string((count - 1) / 10 + 1));
    EXPECT_EQ(take(KvNameValueMapGetValue(where, column.h, &err)), std::to_string((count - 1) % 10 + 1));
    // The map is a handle of the caller's and is released; the preview colours it came from are
    // not.
    KvNameValueMapRelease(where);
    preview = KvDisplayProfileObjectGetTargetPreview(o.h, &count, 1, &err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(size_t(count), second.size());
  }
}

namespace {

// A run of both passes on the panel, built to D65, 120 cd/m2, gamma 2.2,
// 300:1.
struct BuiltRun {
  // Runs the whole sequence: set the parameters, create the object from them, measure both passes,
  // build. On return the object is ready to be saved. The checks inside do not stop the
  // constructor, so a failed step shows up again in the test that uses the run.
  explicit BuiltRun(int profileType, bool hardware = false, int version = 4, int adaptation = 2) {
    int64_t err = -1;
    KvProfileDisplayParamsSetProfileVersion(p.h, version, &err);
    EXPECT_EQ(err, 0);
    KvProfileDisplayParamsSetChromaticAdaptation(p.h, adaptation, &err);
    EXPECT_EQ(err, 0);
    KvProfileDisplayParamsSetNumInitialPatchSet(p.h, 19, &err);
    // With an initial set of 19 and a grid of 5 the run measures 19 + 139 = 158 patches.
    KvProfileDisplayParamsSetNumIterativeGridPoints(p.h, 5, &err);
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(p.h, 2, &err);
    KvProfileDisplayParamsSetTargetLuminosity(p.h, 120, &err);
    KvProfileDisplayParamsSetGamma(p.h, 2.2, &err);
    // 300:1 under 120 cd/m2 asks for a black of 0.4, which the panel can show since its own is
    // 0.2.
    KvProfileDisplayParamsSetContrastRatio(p.h, &err, 300);
    KvProfileDisplayParamsSetProfileType(p.h, profileType, &err);
    KvProfileDisplayParamsSetApplyLinearVideoLuts(p.h, hardware ? 1 : 0, &err);
    KvProfileDisplayParamsSetWrite_mmod_Tag(p.h, 1, &err);
    KvProfileDisplayParamsSet_mmod_TagInfo(p.h, 0x4B56, 7, 1234, 0, &err);
    KvHandle dict = KvNameValueMapCreate(&err);
    const Str name("CreatorApp"), value("Ondrana");
    KvNameValueMapAddValue(dict, name.h, value.h, &err);
    KvProfileDisplayParamsSetDictTagMap(p.h, dict, &err);
    KvNameValueMapRelease(dict);
    // Created only now, because the object is given the record as it stands at this point; later
    // changes have to go through KvDisplayProfileObjectModifyParameters.
    o = std::make_unique<Object>(p.h);
    // Two identical lines, two different passes: nextTargets moves on each time, and the second
    // set of patches depends on the readings of the first.
    EXPECT_EQ(measure(o->h, nextTargets(o->h)), 0);
    EXPECT_EQ(measure(o->h, nextTargets(o->h)), 0);
    EXPECT_EQ(KvDiplayProfileObjectBuildProfile(o->h), 0);
  }
  // Declared before the object, so it is destroyed after it.
  Params p;
  std::unique_ptr<Object> o;
};

// Carries a two-byte UTF-8 character and both kinds of line ending, so that re-encoding or newline
// conversion on the way into the tag and back would change the text.
const std::string kCxf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cc:CxF xmlns:cc=\"x\">\xc3\xa9\r\n</cc:CxF>";

// Keeps an ICC file open with LittleCMS. The handle is null when the file cannot be opened, so a
// test has to check it before use.
struct Profile {
  explicit Profile(const std::string& path) : h(cmsOpenProfileFromFile(path.c_str(), "r")) {}
  ~Profile() {
    if (h)
      cmsCloseProfile(h);
  }
  cmsHPROFILE h;
};

// The video card's curves of a raw table 'vcgt' layout.
vantor::display::Curves tableCurves(const std::vector<uint8_t>& raw) {
  // Zeroed, so a tag of the wrong size yields flat curves and the loop never reads past the end.
  // The size check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  vantor::display::Curves c{};
  EXPECT_EQ(raw.size(), 18u + 1536u);
  if (raw.size() != 18 + 1536)
    return c;
  for (int ch = 0; ch < 3; ++ch)
    for (int i = 0; i < 256; ++i) {
      // An 18-byte header, then 256 two-byte entries per channel, one channel after the other: the
      // first entry of channel 1 is at 18 + 2 * 256 = 530, and the whole is 18 + 1536 = 1554
      // bytes.
      const size_t at = 18 + 2 * size_t(ch * 256 + i);
      // ICC numbers are big-endian, high byte first, whatever the machine's own order.
      c[ch][i] = uint16_t(raw[at] << 8 | raw[at + 1]);
    }
  return c;
}

std::vector<uint8_t> rawTag(cmsHPROFILE h, uint32_t sig) {
  // Asked without a buffer, LittleCMS returns the size of the tag. For a tag that is absent this
  // is 0 and the result is empty, which tableCurves then reports.
  const cmsUInt32Number n = cmsReadRawTag(h, static_cast<cmsTagSignature>(sig), nullptr, 0);
  std::vector<uint8_t> out(n);
  if (n)
    cmsReadRawTag(h, static_cast<cmsTagSignature>(sig), out.data(), n);
  return out;
}

}  // namespace

TEST(DisplayProfileObject, TheSavedProfileDescribesTheDisplayThroughItsCurves) {
  QTemporaryDir dir;
  // Type 1 writes matrix and curves, type 0 tables; both must describe the same panel equally
  // well.
  for (int type : {1, 0}) {
    BuiltRun run(type);
    const std::string path = dir.filePath(QString("panel-%1.icc").arg(type)).toStdString();
    const Str file(path), text(kCxf);
    ASSERT_EQ(KvDisplayProfileObjectSaveProfile(run.o->h, text.h, file.h), 0);
    const auto bytes = fileBytes(path);
    // An ICC header is 128 bytes long, so the reads at offsets 80 and 12 below stay inside the
    // data.
    ASSERT_GT(bytes.size(), 128u);
    EXPECT_EQ(std::string(bytes.begin() + 80, bytes.begin() + 84), "kvcm");
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "mntr");
    Profile prof(path);
    ASSERT_NE(prof.h, nullptr);
    for (cmsTagSignature t : {cmsSigLuminanceTag, cmsSigChromaticAdaptationTag, cmsSigVcgtTag, cmsSigMetaTag,
                              cmsSigMediaWhitePointTag, static_cast<cmsTagSignature>(0x6D6D6F64)})
      EXPECT_TRUE(cmsIsTag(prof.h, t)) << std::hex << t;
    // Compared for equality, so a tag of the other profile type fails just as a missing one does.
    EXPECT_EQ(cmsIsTag(prof.h, cmsSigAToB0Tag) != 0, type == 0);
    EXPECT_EQ(cmsIsTag(prof.h, cmsSigRedTRCTag) != 0, type == 1);
    int64_t err = -1;
    const KvHandle cxf = KvProfileGetCxfDataBuffer(file.h, &err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(take(cxf), kCxf);
    double ratio = 0, X = 0, Y = 0, Z = 0;
    ASSERT_TRUE(KvProfileGetContrastRatio(file.h, &ratio, &err));
    // Allows 2 % on the ratio; the luminance below gets 1 %, or 1.2 of 120 cd/m2.
    EXPECT_NEAR(ratio, 300, 6);
    ASSERT_TRUE(KvProfileGetWhiteXYZ(file.h, &X, &Y, &Z, &err));
    EXPECT_NEAR(Y, 120, 1.2);
    EXPECT_NEAR(X / (X + Y + Z), 0.3127, 0.002);
    EXPECT_NEAR(Y / (X + Y + Z), 0.3291, 0.002);
    // Memory returned by cmsReadTag belongs to the open profile: it must not be freed and is gone
    // once the profile is closed.
    const auto* meta = static_cast<cmsHANDLE>(cmsReadTag(prof.h, cmsSigMetaTag));
    ASSERT_NE(meta, nullptr);
    const cmsDICTentry* e = cmsDictGetEntryList(const_cast<cmsHANDLE>(meta));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::wstring(e->Name), L"CreatorApp");
    EXPECT_EQ(std::wstring(e->Value), L"Ondrana");

    // The profile predicts what the panel shows through the curves.
    const auto curves = tableCurves(rawTag(prof.h, cmsSigVcgtTag));
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(prof.h, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_NE(t, nullptr);
    // Dividing a 16-bit curve value by 257 gives the 0 to 255 drive that panelXyz takes, as 65535
    // / 257 = 255.
    const auto white = panelXyz(curves[0][255] / 257.0, curves[1][255] / 257.0, curves[2][255] / 257.0);
    const auto chad = vantor::display::adaptationToD50({white[0], white[1], white[2]}, 2);
    // A fixed seed draws the same 100 colours on every run, so a failure can be repeated.
    uint32_t seed = 7;
    double worst = 0;
    for (int i = 0; i < 100; ++i) {
      double rgb[3];
      for (double& v : rgb) {
        seed = seed * 1664525u + 1013904223u;
        // Uses bits 8 to 15, because the lowest bits of a generator of this kind repeat after very
        // few steps.
        v = (seed >> 8) % 256;
      }
      const auto xyz = panelXyz(vantor::display::curveAt(curves[0], rgb[0]) / 257.0,
                                vantor::display::curveAt(curves[1], rgb[1]) / 257.0,
                                vantor::display::curveAt(curves[2], rgb[2]) / 257.0);
      // Readings are divided by the luminance of the calibrated white and then adapted to D50,
      // which is what relative colorimetry predicts. Without both steps the Lab values would not
      // be comparable with the profile's.
      auto rel = vantor::display::mul(chad, vantor::display::Vec3{xyz[0] / white[1], xyz[1] / white[1], xyz[2] / white[1]});
      const auto measured = vantor::science::xyzToLab({rel[0] * 100, rel[1] * 100, rel[2] * 100});
      // For TYPE_RGB_DBL, LittleCMS expects 0 to 1 and not 0 to 255.
      const double in[3] = {rgb[0] / 255, rgb[1] / 255, rgb[2] / 255};
      double out[3];
      cmsDoTransform(t, in, out, 1);
      // Keeps the largest difference and not the mean, so one badly predicted colour is enough to
      // fail.
      worst = std::max(worst, vantor::science::deltaE2000(measured, {out[0], out[1], out[2]}, 1, 1, 1));
    }
    EXPECT_LT(worst, 0.5) << "type " << type;
    cmsDeleteTransform(t);
    cmsCloseProfile(labProfile);
  }
}

TEST(DisplayProfileObject, AHardwareCalibrationKeepsTheCurvesInTheirOwnTag) {
  QTemporaryDir dir;
  BuiltRun run(1, true);
  const std::string path = dir.filePath("hardware.icc").toStdString();
  const Str file(path);
  // A null text handle saves without CxF data; the last check of this test relies on it.
  ASSERT_EQ(KvDisplayProfileObjectSaveProfile(run.o->h, 0, file.h), 0);
  Profile prof(path);
  ASSERT_NE(prof.h, nullptr);
  // With a hardware calibration the video card must change nothing, so 'vcgt' holds straight lines
  // and the real curves go into the separate tag.
  EXPECT_EQ(tableCurves(rawTag(prof.h, cmsSigVcgtTag)), vantor::display::linearCurves());
  const auto raw = rawTag(prof.h, vantor::display::kLutCurvesTag);
  ASSERT_EQ(raw.size(), 1554u);
  // The separate tag has the layout of 'vcgt' with another signature in the tag table, which is
  // why tableCurves can read both.
  EXPECT_EQ(std::string(raw.begin(), raw.begin() + 4), "vcgt");
  EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 4, raw.begin() + 18),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 2}));
  const auto curves = tableCurves(raw);
  // Guards against the two tags being filled the wrong way round, or with the same straight lines.
  EXPECT_NE(curves, vantor::display::linearCurves());
  // Red (gamma 2.35) needs more drive than blue (2.05) for a neutral grey.
  EXPECT_GT(curves[0][128], curves[2][128]);
  EXPECT_FALSE(cmsIsTag(prof.h, vantor::kCxfTag));
}

namespace {

// The ICC PCS illuminant (D50) as the header and a version 4 display's
// 'wtpt' hold it.
constexpr double kPcsWhite[3] = {0.9642, 1.0, 0.8249};

struct WhiteCase {
  // Takes 2, 4 or 5 in the cases below. A profile asked for as version 5 is expected to carry
  // major version 4 in its header.
  int version;
  int type;  // 0 tables, 1 matrix and curves, 2 both
  bool hardware;
  int adaptation;  // 2 Bradford, 5 CAT02
};

// A LittleCMS context of its own, so that an adaptation state set in it does not reach transforms
// made elsewhere. It is declared first in the functions below and so deleted after their profiles
// and transforms are closed.
struct LcmsContext {
  LcmsContext() : ctx(cmsCreateContext(nullptr, nullptr)) {}
  ~LcmsContext() { cmsDeleteContext(ctx); }
  cmsContext ctx;
};

// Device white through the profile to XYZ (white Y 1) by absolute
// colorimetry, the observer adapted as far as `adaptation` says.
std::vector<double> absoluteDeviceWhite(const std::string& path, double adaptation) {
  LcmsContext c;
  // Has to come before the transform is created: LittleCMS reads the state at that moment, and a
  // later change would have no effect on it.
  cmsSetAdaptationStateTHR(c.ctx, adaptation);
  cmsHPROFILE display = cmsOpenProfileFromFileTHR(c.ctx, path.c_str(), "r");
  cmsHPROFILE xyz = cmsCreateXYZProfileTHR(c.ctx);
  cmsHTRANSFORM t =
      cmsCreateTransformTHR(c.ctx, display, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
  // No white has negative XYZ, so if the transform could not be made the comparisons in the test
  // fail instead of reading unset numbers.
  std::vector<double> out(3, -1.0);
  if (t) {
    const double white[3] = {1, 1, 1};
    cmsDoTransform(t, white, out.data(), 1);
    cmsDeleteTransform(t);
  }
  cmsCloseProfile(xyz);
  if (display)
    cmsCloseProfile(display);
  return out;
}

// L*a*b* (D50) through the profile to 8-bit display RGB by absolute
// colorimetry with LittleCMS's default observer, as transicc -t3 converts.
std::vector<int> absoluteRgb8(const std::string& path, double L, double a, double b) {
  // The adaptation state of this context is left alone, which means 1.0, a fully adapted observer.
  LcmsContext c;
  cmsHPROFILE display = cmsOpenProfileFromFileTHR(c.ctx, path.c_str(), "r");
  cmsHPROFILE lab = cmsCreateLab4ProfileTHR(c.ctx, nullptr);
  cmsHTRANSFORM t =
      cmsCreateTransformTHR(c.ctx, lab, TYPE_Lab_DBL, display, TYPE_RGB_8, INTENT_ABSOLUTE_COLORIMETRIC, 0);
  // -1 lies outside what eight bits can give, so a failed transform cannot be mistaken for a
  // colour.
  std::vector<int> out(3, -1);
  if (t) {
    // cmsCIELab is three doubles in a row, the layout that TYPE_Lab_DBL describes.
    const cmsCIELab in{L, a, b};
    uint8_t rgb[3] = {};
    cmsDoTransform(t, &in, rgb, 1);
    out = {rgb[0], rgb[1], rgb[2]};
    cmsDeleteTransform(t);
  }
  cmsCloseProfile(lab);
  if (display)
    cmsCloseProfile(display);
  return out;
}

}  // namespace

TEST(DisplayProfileObject, VersionFourPutsD50InTheWhitePointAndTheDisplaysWhiteInTheAdaptation) {
  QTemporaryDir dir;
  // Versions 2 and 4 are tried with all three profile types; version 5, the hardware calibration
  // and the CAT02 adaptation get one case apiece.
  const std::vector<WhiteCase> cases = {{4, 0, false, 2}, {4, 1, false, 2}, {4, 2, false, 2}, {5, 1, false, 2},
                                        {4, 1, true, 2},  {4, 0, false, 5}, {2, 0, false, 2}, {2, 1, false, 2},
                                        {2, 2, false, 2}};
  for (const WhiteCase& c : cases) {
    // Adds the case to every failure message in the loop body, where the checks themselves name
    // just an index.
    SCOPED_TRACE(testing::Message() << "version " << c.version << ", type " << c.type << ", hardware " << c.hardware
                                    << ", adaptation " << c.adaptation);
    BuiltRun run(c.type, c.hardware, c.version, c.adaptation);
    // All four fields go into the name, so that no case reads a file written by another.
    const std::string path =
        dir.filePath(QString("white-%1-%2-%3-%4.icc").arg(c.version).arg(c.type).arg(c.hardware).arg(c.adaptation))
            .toStdString();
    const Str file(path);
    ASSERT_EQ(KvDisplayProfileObjectSaveProfile(run.o->h, 0, file.h), 0);
    Profile prof(path);
    ASSERT_NE(prof.h, nullptr);
    EXPECT_EQ(cmsGetDeviceClass(prof.h), cmsSigDisplayClass);
    // The encoded version has its major number in the top byte.
    EXPECT_EQ(cmsGetEncodedICCversion(prof.h) >> 24, c.version == 2 ? 2u : 4u);

    // The white the panel shows through the profile's curves, Y 1.
    const auto curves = tableCurves(rawTag(prof.h, c.hardware ? vantor::display::kLutCurvesTag : cmsSigVcgtTag));
    const auto shown = panelXyz(curves[0][255] / 257.0, curves[1][255] / 257.0, curves[2][255] / 257.0);
    // Divided by Y, as the tag values and the transforms below work with a white of luminance 1,
    // while the panel gives cd/m2.
    const double white[3] = {shown[0] / shown[1], 1.0, shown[2] / shown[1]};

    const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(prof.h, cmsSigMediaWhitePointTag));
    ASSERT_NE(wtpt, nullptr);
    // Copied out while the tag is at hand. Version 4 is held to a tighter tolerance, because it
    // stores a constant; the version 2 white depends on the calibration.
    const double media[3] = {wtpt->X, wtpt->Y, wtpt->Z};
    for (int i = 0; i < 3; ++i) {
      if (c.version == 2)
        EXPECT_NEAR(media[i], white[i], 2e-3) << i;  // version 2 keeps the display's own white
      else
        EXPECT_NEAR(media[i], kPcsWhite[i], 1e-4) << i;
    }
    // 'chad' takes the display's white to D50.
    const auto* chad = static_cast<const double*>(cmsReadTag(prof.h, cmsSigChromaticAdaptationTag));
    ASSERT_NE(chad, nullptr);
    // The matrix is stored row by row, so row r starts at 3 * r. Each row times the display's
    // white must give one component of D50; a D65 white of about 0.95, 1, 1.09 becomes 0.9642, 1,
    // 0.8249.
    for (int r = 0; r < 3; ++r)
      EXPECT_NEAR(chad[3 * r] * white[0] + chad[3 * r + 1] * white[1] + chad[3 * r + 2] * white[2], kPcsWhite[r], 2e-3)
          << r;

    // LittleCMS with the observer not adapted undoes 'chad': the device
    // white is the display's white as measured.
    const auto measured = absoluteDeviceWhite(path, 0.0);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(measured[i], white[i], 2e-3) << i;
    // Fully adapted (LittleCMS's default) it is the PCS white, and the
    // PCS white is drawn as the device white.
    const auto adapted = absoluteDeviceWhite(path, 1.0);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(adapted[i], kPcsWhite[i], 2e-3) << i;
    // Every channel has to reach full drive: a white point off by a little would leave paper white
    // faintly tinted on the screen.
    EXPECT_EQ(absoluteRgb8(path, 100, 0, 0), (std::vector<int>{255, 255, 255}));

    // The profile's way back takes the greys it gives, up to the white,
    // back to their device values.
    {
      cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
      // NOOPTIMIZE keeps LittleCMS from replacing the steps with a faster approximation, so that
      // the error measured is the profile's own.
      cmsHTRANSFORM there =
          cmsCreateTransform(prof.h, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
      cmsHTRANSFORM back =
          cmsCreateTransform(lab, TYPE_Lab_DBL, prof.h, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
      ASSERT_TRUE(there && back);
      // Ends at 256, which the next line clips to 255, so the levels are 32, 64 and so on to 224,
      // and then the white itself.
      for (int level = 32; level <= 256; level += 32) {
        const double v = std::min(level, 255) / 255.0;
        const double grey[3] = {v, v, v};
        double pcs[3], again[3];
        cmsDoTransform(there, grey, pcs, 1);
        cmsDoTransform(back, pcs, again, 1);
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(again[k] * 255, v * 255, 0.5) << level << " " << k;
      }
      cmsDeleteTransform(there);
      cmsDeleteTransform(back);
      cmsCloseProfile(lab);
    }

    // The engine's white of the profile is the display's, at its luminance.
    double X = 0, Y = 0, Z = 0;
    int64_t err = -1;
    // In version 4 the white point tag holds D50, with X / Y = 0.9642, so the tag alone cannot
    // give the display's white; a value near 0.95 shows that the adaptation was undone.
    ASSERT_TRUE(KvProfileGetWhiteXYZ(file.h, &X, &Y, &Z, &err));
    EXPECT_NEAR(Y, 120, 1.2);
    EXPECT_NEAR(X / Y, white[0], 2e-3);
    EXPECT_NEAR(Z / Y, white[2], 2e-3);
  }
}

TEST(DisplayProfileObject, BadInputGivesACodeAndChangesNothing) {
  QTemporaryDir dir;
  Params p;
  // Has no readings yet, and the whole table shares it. Several rows depend on that, such as the
  // build without primaries, so a bad call that stored something could alter the rows after it.
  Object o(p.h);
  int64_t err = 0;
  int32_t count = -1;
  const KvHandle rgb = color(KV_CS_RGB, {255, 255, 255}), xyz = color(KV_CS_XYZ, {95, 100, 108});
  const KvHandle lab = color(KV_CS_LAB, {50, 0, 0}), wrongRgb = color(KV_CS_RGB, {0, 0, 0});
  KvHandle tooBright = 0;
  {
    // The colour itself can be created with 300; it is KvDiplayProfileObjectSetPatches that has to
    // refuse it, with KV_ERR_BAD_VALUE.
    const double v[3] = {300, 0, 0};
    int64_t e = 0;
    tooBright = KvColorCreate(v, 3, KV_CS_RGB, 0, &e);
  }
  // Some calls return their status and others write it to err. Each lambda returns the code either
  // way, so the loop needs one comparison.
  struct Case {
    const char* what;
    std::function<int64_t()> call;
    int64_t code;
  };
  const std::vector<Case> cases = {
      {"create from no record", [&] { KvDisplayProfileObjectRefCreate(0, &err); return err; }, KV_ERR_INVALID_HANDLE},
      {"create from an object", [&] { KvDisplayProfileObjectRefCreate(o.h, &err); return err; }, KV_ERR_TYPE_MISMATCH},
      {"modify with no record", [&] { return KvDisplayProfileObjectModifyParameters(o.h, 0); }, KV_ERR_INVALID_HANDLE},
      {"modify no object", [&] { return KvDisplayProfileObjectModifyParameters(p.h, p.h); }, KV_ERR_TYPE_MISMATCH},
      {"next without count", [&] { KvDisplayProfileObjectGetNextTarget(o.h, nullptr, &err); return err; },
       KV_ERR_INVALID_PTR},
      {"preview kind 2", [&] { KvDisplayProfileObjectGetTargetPreview(o.h, &count, 2, &err); return err; },
       KV_ERR_BAD_PARAMETER},
      {"colours, negative count",
       [&] { KvDisplayProfileObjectGetTargetForColors(o.h, &lab, -1, &err); return err; }, KV_ERR_BAD_PARAMETER},
      {"colours before any patch",
       [&] { KvDisplayProfileObjectGetTargetForColors(o.h, &lab, 1, &err); return err; },
       KV_ERR_TARGET_INVALID_DATA},
      {"patches, count 0", [&] { return KvDiplayProfileObjectSetPatches(o.h, &rgb, &xyz, 0); }, KV_ERR_BAD_PARAMETER},
      {"patches, no arrays", [&] { return KvDiplayProfileObjectSetPatches(o.h, nullptr, &xyz, 1); },
       KV_ERR_INVALID_PTR},
      {"patches, Lab target", [&] { return KvDiplayProfileObjectSetPatches(o.h, &lab, &xyz, 1); },
       KV_ERR_COLORSPACE_MISMATCH},
      {"patches, RGB above 255", [&] { return KvDiplayProfileObjectSetPatches(o.h, &tooBright, &xyz, 1); },
       KV_ERR_BAD_VALUE},
      {"patches, Lab reading", [&] { return KvDiplayProfileObjectSetPatches(o.h, &rgb, &lab, 1); },
       KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {"patches, released reading", [&] { return KvDiplayProfileObjectSetPatches(o.h, &rgb, &o.h, 1); },
       KV_ERR_TYPE_MISMATCH},
      {"flare, count 0", [&] { return KvDiplayProfileObjectAddFlareMeasurements(o.h, &xyz, 0, 10); },
       KV_ERR_BAD_PARAMETER},
      {"flare, ambient -2", [&] { return KvDiplayProfileObjectAddFlareMeasurements(o.h, &xyz, 1, -2); },
       KV_ERR_BAD_PARAMETER},
      {"flare, RGB reading", [&] { return KvDiplayProfileObjectAddFlareMeasurements(o.h, &rgb, 1, 10); },
       KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {"build without black and primaries", [&] { return KvDiplayProfileObjectBuildProfile(o.h); },
       KV_ERR_TARGET_INVALID_DATA},
      {"build no object", [&] { return KvDiplayProfileObjectBuildProfile(0); }, KV_ERR_INVALID_HANDLE},
      {"matching space 6",
       [&] {
         // A separate variable for creating the record leaves err to the call under test, and err
         // is returned only after the record has been released.
         int64_t e = 0;
         const KvHandle m = KvDisplayMatchingParamsCreate(&e);
         KvDisplayMatchingParamsSetRGBColorSpace(m, 6, &err);
         KvDisplayMatchingParamsRelease(m);
         return err;
       },
       KV_ERR_BAD_PARAMETER},
      {"matching, no record", [&] { KvDisplayMatchingParamsSetRGBColorSpace(o.h, 0, &err); return err; },
       KV_ERR_TYPE_MISMATCH},
      {"uniformity 15, 4", [&] { KvDisplayUniformityGetPrimaryTarget(15, 4, &count, &err); return err; },
       KV_ERR_BAD_PARAMETER},
      {"uniformity 7, 5", [&] { KvDisplayUniformityGetPrimaryTarget(7, 5, &count, &err); return err; },
       KV_ERR_BAD_PARAMETER},
      {"illuminant Yxy of a colour", [&] { KvComputeIlluminantYxy(rgb, &err); return err; }, KV_ERR_TYPE_MISMATCH},
  };
  for (const Case& c : cases) {
    // Cleared for each row, so that a code left by the row before cannot satisfy this one.
    err = 0;
    EXPECT_EQ(c.call(), c.code) << c.what;
  }
  // Only white was measured (the failing calls added nothing): still no build.
  ASSERT_EQ(KvDiplayProfileObjectSetPatches(o.h, &wrongRgb, &xyz, 1), 0);
  // The one stored patch is RGB 0, 0, 0, so the primaries are still absent and the build gives the
  // same code as it did in the table.
  EXPECT_EQ(KvDiplayProfileObjectBuildProfile(o.h), KV_ERR_TARGET_INVALID_DATA);
  const std::string path = dir.filePath("none.icc").toStdString();
  const Str file(path), empty("");
  EXPECT_EQ(KvDisplayProfileObjectSaveProfile(o.h, 0, file.h), KV_ERR_TARGET_INVALID_DATA);
  // A refused save must not leave even an empty file at the path.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  // An empty name is a valid string with bad content, while handle 0 is no string at all; the two
  // have different codes.
  EXPECT_EQ(KvDisplayProfileObjectSaveProfile(o.h, 0, empty.h), KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvDisplayProfileObjectSaveProfile(o.h, 0, 0), KV_ERR_INVALID_HANDLE);
  // The return value tells whether something was released: 1 the first time, 0 after that, when
  // the handle no longer names an object.
  EXPECT_EQ(KvDisplayProfileObjectRefRelease(o.h), 1);
  EXPECT_EQ(KvDisplayProfileObjectRefRelease(o.h), 0);
  EXPECT_EQ(KvDiplayProfileObjectBuildProfile(o.h), KV_ERR_INVALID_HANDLE);
  // The temporary vector lives until the end of the full expression, so its data stays valid
  // during the call.
  KvReleaseChart(std::vector<KvHandle>{rgb, xyz, lab, wrongRgb, tooBright}.data(), 5);
}

TEST(DisplayProfileObject, ASaveWhereNoFileCanBeWrittenLeavesThePathAlone) {
  QTemporaryDir dir;
  BuiltRun run(1);
  const QString folder = dir.filePath("profile.icc");
  ASSERT_TRUE(QDir().mkpath(folder));  // a folder where the file would go
  const Str file(folder.toStdString());
  // Asks only for some failure, since the exact code is not fixed here.
  EXPECT_NE(KvDisplayProfileObjectSaveProfile(run.o->h, 0, file.h), 0);
  // The folder must survive: a save that first cleared away whatever was at the path would have
  // removed it.
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(DisplayProfileObject, ColoursBecomeTheDisplayRgbThatShowsThem) {
  BuiltRun run(1);
  int64_t err = -1;
  // White and black of the profile connection space, a grey, and a colour
  // beyond the display's gamut (clipped).
  std::vector<KvHandle> labs = {lab(100, 0, 0), lab(0, 0, 0), lab(50, 0, 0), lab(50, 0, -150)};
  // Results come in the order of the input. The array is the object's, so only the Lab colours
  // made here are released at the end.
  const KvHandle* out = KvDisplayProfileObjectGetTargetForColors(run.o->h, labs.data(), 4, &err);
  ASSERT_EQ(err, 0);
  // The grey works out as follows: black is 1/300 = 0.0033 of the white, so L* 50 lies (0.184 -
  // 0.0033) / 0.9967 = 0.181 of the way up, and 0.181 to the power 1 / 2.2 is 0.46, or 117 of 255.
  const auto white = coordinates(out[0]), black = coordinates(out[1]), grey = coordinates(out[2]);
  const auto blue = coordinates(out[3]);
  for (double v : white)
    EXPECT_NEAR(v, 255, 0.5);
  for (double v : black)
    EXPECT_NEAR(v, 0, 0.5);
  // L* 50 is 18.4 % of the white; on a gamma 2.2 tone curve above a 300:1
  // black that is close to 117.
  for (double v : grey)
    EXPECT_NEAR(v, 117, 3);
  // For the colour out of gamut only the blue channel is pinned to its limit; the others need to
  // stay within 0 to 255.
  EXPECT_NEAR(blue[2], 255, 0.5);
  for (double v : blue)
    EXPECT_TRUE(v >= 0 && v <= 255);
  int32_t count = 0;
  // Zero colours is a valid request even with a null array, and still gives a non-null result. A
  // negative count is refused, as the table of bad input shows.
  EXPECT_NE(KvDisplayProfileObjectGetTargetForColors(run.o->h, nullptr, 0, &err), nullptr);
  EXPECT_EQ(err, 0);
  (void)count;
  KvReleaseChart(labs.data(), 4);
}

TEST(DisplayCalls, MatchingIlluminantWhiteAndUniformityTargets) {
  int64_t err = -1;
  const KvHandle m = KvDisplayMatchingParamsCreate(&err);
  ASSERT_EQ(err, 0);
  // 6 is left out on purpose: it is the value that the table of bad input expects to be refused.
  for (int32_t space : {0, 1, 2, 3, 4, 5, 7}) {
    EXPECT_TRUE(KvDisplayMatchingParamsSetRGBColorSpace(m, space, &err)) << space;
    EXPECT_EQ(err, 0);
  }
  EXPECT_EQ(KvDisplayMatchingParamsRelease(m), 1);
  EXPECT_EQ(KvDisplayMatchingParamsRelease(m), 0);

  const KvHandle d65 = KvIlluminantCreateForDaylight(6504, &err);
  const KvHandle yxy = KvComputeIlluminantYxy(d65, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvColorGetColorSpace(yxy, &err), KV_CS_YXY);
  const auto v = coordinates(yxy);
  ASSERT_EQ(v.size(), 3u);
  // Y is scaled to exactly 100, not measured, hence the strict comparison; the chromaticities get
  // a tolerance.
  EXPECT_DOUBLE_EQ(v[0], 100);
  EXPECT_NEAR(v[1], 0.3127, 0.0002);
  EXPECT_NEAR(v[2], 0.3291, 0.0002);
  KvColorRelease(yxy);
  KvIlluminantRelease(d65);

  int32_t count = 0;
  // Four groups of 5 steps make 20 patches, falling from 255 by 51 a step. Index 6 is group 1,
  // step 1, so red at 255 - 51 = 204, and index 19 is the last step of the last group, blue at 51.
  const KvHandle* targets = KvDisplayUniformityGetPrimaryTarget(15, 5, &count, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(count, 20);
  EXPECT_EQ(coordinates(targets[0]), (std::vector<double>{255, 255, 255}));
  EXPECT_EQ(coordinates(targets[4]), (std::vector<double>{51, 51, 51}));
  EXPECT_EQ(coordinates(targets[6]), (std::vector<double>{204, 0, 0}));
  EXPECT_EQ(coordinates(targets[19]), (std::vector<double>{0, 0, 51}));
  // The next call replaces them; nothing leaks.
  const size_t colours = vantor::handles().count(vantor::Kind::Color);
  // Equal counts of live colours show that the second call released the 20 of the first when it
  // made its own.
  KvDisplayUniformityGetPrimaryTarget(15, 5, &count, &err);
  EXPECT_EQ(vantor::handles().count(vantor::Kind::Color), colours);
}

TEST(DisplayProfileObject, ASaveAfterNewParametersBuildsWithThem) {
  QTemporaryDir dir;
  BuiltRun run(1);
  // As the program hands the object its parameters again before the save:
  // now a table profile whose black may not go below the panel's own
  // (2000:1 is beyond what the panel reaches).
  Params p;
  int64_t err = -1;
  KvProfileDisplayParamsSetProfileType(p.h, 0, &err);
  // 2000:1 under 120 cd/m2 would need a black of 0.06, well below the panel's 0.2, so the contrast
  // actually reached is 120 / 0.2 = 600.
  KvProfileDisplayParamsSetContrastRatio(p.h, &err, 2000);
  // The profile has already been built as type 1 with the old record. No new build is asked for,
  // so the save has to do it.
  ASSERT_EQ(KvDisplayProfileObjectModifyParameters(run.o->h, p.h), 0);
  const std::string path = dir.filePath("again.icc").toStdString();
  const Str file(path);
  ASSERT_EQ(KvDisplayProfileObjectSaveProfile(run.o->h, 0, file.h), 0);
  Profile prof(path);
  ASSERT_NE(prof.h, nullptr);
  // A table tag can only come from the new parameters, as the run was built as matrix and curves.
  EXPECT_TRUE(cmsIsTag(prof.h, cmsSigAToB0Tag));
  double ratio = 0;
  ASSERT_TRUE(KvProfileGetContrastRatio(file.h, &ratio, &err));
  // The panel's own black of 0.2 cd/m2 under the white of 120 cd/m2.
  EXPECT_NEAR(ratio, 120.0 / 0.2, 12);
}

namespace {

// The panel's readings of a grid of 6 levels a channel.
std::vector<vantor::display::Reading> panelReadings() {
  std::vector<vantor::display::Reading> out;
  // Levels 0, 51 and so on to 255 on three channels make 6 * 6 * 6 = 216 readings, with black,
  // white and the primaries among them.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        const vantor::display::Vec3 rgb{r * 51.0, g * 51.0, b * 51.0};
        const auto x = panelXyz(rgb[0], rgb[1], rgb[2]);
        out.push_back({rgb, {x[0], x[1], x[2]}});
      }
  return out;
}

}  // namespace

TEST(DisplayCalibration, GreysFollowTheToneCurveOfEachKind) {
  // The second argument is the flare, the XYZ of reflected light; zeros stand for a dark room.
  const auto panel = vantor::display::fitPanel(panelReadings(), {0, 0, 0});
  ASSERT_TRUE(panel.has_value());
  // White and black in cd/m2; their ratio of 300 is passed on as the contrast target.
  const double lw = 120, lb = 0.4;
  struct Case {
    const char* what;
    int32_t type;
    double gamma;
    // A negative value switches useCiecam02 off below. 0 is a real reading, the dark room, and
    // must not be taken for "not measured".
    double lux;
    std::function<double(double)> share;  // of the way from black to white
  };
  auto bt1886 = [&](double t) {
    // Scaled so that t = 0 gives exactly lb and t = 1 exactly lw; with 120 and 0.4 the lift b is
    // about 0.102. The last step turns luminance into a share from 0 to 1, like the other curves.
    const double a = std::pow(std::pow(lw, 1 / 2.4) - std::pow(lb, 1 / 2.4), 2.4);
    const double b = std::pow(lb, 1 / 2.4) / (std::pow(lw, 1 / 2.4) - std::pow(lb, 1 / 2.4));
    return (a * std::pow(t + b, 2.4) - lb) / (lw - lb);
  };
  const std::vector<Case> cases = {
      {"gamma 2.2", 0, 2.2, -1, [](double t) { return std::pow(t, 2.2); }},
      {"gamma 1.8", 0, 1.8, -1, [](double t) { return std::pow(t, 1.8); }},
      {"sRGB", 2, 2.2, -1,
       [](double t) { return t <= 0.04045 ? t / 12.92 : std::pow((t + 0.055) / 1.055, 2.4); }},
      {"BT.1886", 5, 2.2, -1, bt1886},
      // Lumisense: 20 lx around a 120 cd/m2 white is a dim surround (0.59).
      {"gamma 2.2, dim room", 0, 2.2, 20, [](double t) { return std::pow(t, 2.2 * 0.69 / 0.59); }},
      {"gamma 2.2, bright room", 0, 2.2, 500, [](double t) { return std::pow(t, 2.2); }},
      {"gamma 2.2, dark room", 0, 2.2, 0, [](double t) { return std::pow(t, 2.2 * 0.69 / 0.525); }},
  };
  for (const Case& c : cases) {
    vantor::DisplayParams p;
    p.gammaType = c.type;
    p.gamma = c.gamma;
    p.contrastRatio = lw / lb;
    p.targetLuminance = lw;
    p.useCiecam02 = c.lux >= 0;
    p.ambientLux = c.lux;
    // Joins the fitted panel with the curves made for it, so that d.xyz answers what the display
    // shows once calibrated.
    const vantor::display::CalibratedDisplay d{*panel, vantor::display::calibrate(*panel, p)};
    const double white = d.xyz({1, 1, 1})[1], black = d.xyz({0, 0, 0})[1];
    // The ends are checked before the steps between, because the shares below are worked out from
    // them.
    EXPECT_NEAR(white, lw, 0.2) << c.what;
    EXPECT_NEAR(black, lb, 0.005) << c.what;
    // 16 to 240 in steps of 16. The ends are left out, as their shares are 0 and 1 by definition.
    for (int v = 16; v < 255; v += 16) {
      const double t = v / 255.0;
      const auto xyz = d.xyz({t, t, t});
      // Measured from the black and white actually reached, not from the targets, so that this
      // check concerns the shape of the curve alone.
      EXPECT_NEAR((xyz[1] - black) / (white - black), c.share(t), 0.002) << c.what << " at " << v;
      // Neutral: the target white's chromaticity all the way down.
      EXPECT_NEAR(xyz[0] / (xyz[0] + xyz[1] + xyz[2]), 0.3127, v < 48 ? 0.004 : 0.001) << c.what << " at " << v;
    }
  }
}

TEST(DisplayCalibration, FlareRaisesTheBlackAndTheWhiteNeverPassesTheNative) {
  const auto dark = vantor::display::fitPanel(panelReadings(), {0, 0, 0});
  // Same readings, with 1 cd/m2 of reflected light on top.
  const auto flared = vantor::display::fitPanel(panelReadings(), {0.95, 1.0, 1.09});
  ASSERT_TRUE(dark && flared);
  vantor::DisplayParams p;
  p.targetLuminance = 500;  // above what the panel reaches at D65
  const auto cal = vantor::display::calibrate(*dark, p);
  // The panel's full white is 180, so a target of 500 cannot be met; the white has to settle below
  // that, but not needlessly far below.
  EXPECT_LT(cal.white[1], 180);
  EXPECT_GT(cal.white[1], 150);
  for (int c = 0; c < 3; ++c)
    EXPECT_LE(cal.curves[c][255], 65535);
  EXPECT_EQ(*std::max_element(cal.curves[0].begin(), cal.curves[0].end()) == 65535 ||
                *std::max_element(cal.curves[1].begin(), cal.curves[1].end()) == 65535 ||
                *std::max_element(cal.curves[2].begin(), cal.curves[2].end()) == 65535,
            true);  // one channel runs at full drive
  p.targetLuminance = 120;
  // No contrast is asked for here, so the black is the lowest there is: 0.2 from the panel, and
  // 0.2 + 1.0 = 1.2 with the flare added.
  EXPECT_NEAR(vantor::display::calibrate(*dark, p).black[1], 0.2, 0.01);
  EXPECT_NEAR(vantor::display::calibrate(*flared, p).black[1], 1.2, 0.01);
  // Without hit-target the white is the panel's brightest at that white.
  p.hitTargetLuminance = false;
  // The target is still 120 at this point and has to be ignored: the result must match cal, which
  // was computed earlier with the unreachable 500.
  EXPECT_NEAR(vantor::display::calibrate(*dark, p).white[1], cal.white[1], 0.5);
}
