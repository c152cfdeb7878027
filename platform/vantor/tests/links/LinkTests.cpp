// Device links between two simulated presses: the link's file, its colour
// accuracy against the two sides' printer profiles, preserved inks, the
// progress control's stop, the parameters' refusals and bad input, the
// same table on any number of threads.

#include "printing/CreatorFixture.h"
#include "TestSupport.h"
#include "VantorProfiling.h"
#include "links/LinkBuilder.h"
#include "science/ColorScience.h"
#include "targets/TargetGeneration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <thread>

using namespace vantor::test;
using vantor::Cmyk;
using vantor::science::Lab;
using vantor::science::deltaE2000;

namespace {

std::string linkFolder() { return vdt::test::makeTempFolder("links").toStdString(); }

// Hidden files are counted too, so a leftover temporary file with a dot name would also be
// noticed. Subfolders are not counted.
int filesIn(const std::string& folder) {
  return static_cast<int>(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size());
}

// The press the link reads (its input) and the one it prints on.
const Press& inputPress() {
  // Built on first use and shared from then on, so every test and every comparison speaks of the
  // same simulated press.
  static const Press p(0.55, 0.7);
  return p;
}
const Press& outputPress() {
  static const Press p(0.3, 0.45);
  return p;
}

std::vector<Cmyk> linkChart() { return vantor::generateTarget(6, 320, 530); }

// Parameters for a CMYK to CMYK link with both sides filled in, the given grid and a 320 percent
// ink limit. The input press goes in as target data and the output press as source data;
// exchanging them would reverse the link. The caller releases the returned handle and may change
// settings until it builds.
KvHandle linkParams(Patches& input, Patches& output, int grid) {
  int64_t err = 0;
  KvHandle p = KvLinkProfileParamsCreate(KV_CS_CMYK, KV_CS_CMYK, &err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(KvLinkProfileParamsSetTargetData(p, input.targets.data(), input.measurements.data(),
                                               static_cast<int32_t>(input.targets.size()), &err));
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(KvLinkProfileParamsSetSourceData(p, output.targets.data(), output.measurements.data(),
                                               static_cast<int32_t>(output.targets.size()), &err));
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(KvLinkProfileParamsSetTableDimensions(p, grid, &err));
  EXPECT_TRUE(KvLinkProfileParamsSetInkLimit(p, 320, &err));
  return p;
}

// Builds a link; returns the handle (0 on failure) and the code.
KvHandle buildLink(KvHandle params, const std::string& path, int64_t& err, KvHandle map = 0, KvHandle control = 0) {
  Str out(path);
  // Set to -1 so that a 0 seen by the caller was written by the engine. A map or control of 0
  // means that none is given.
  err = -1;
  return KvLinkProfileCreateAdv(params, out.h, map, control, &err);
}

// A link applied on its own by lcms, device values in percent (CMYK) or
// 0..1 (RGB, lcms's double scale).
class LinkApply {
 public:
  // If the file does not open or makes no transform, transform_ stays null and ok() is false.
  // Check ok() before applying the link, as the call operator hands transform_ to lcms unchecked.
  LinkApply(const std::string& path, cmsUInt32Number in, cmsUInt32Number out) {
    profile_ = cmsOpenProfileFromFile(path.c_str(), "r");
    if (profile_)
      transform_ = cmsCreateMultiprofileTransform(&profile_, 1, in, out, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
  }
  // Either handle may be null after a failed open, so each is tested before it is given back.
  ~LinkApply() {
    if (transform_)
      cmsDeleteTransform(transform_);
    if (profile_)
      cmsCloseProfile(profile_);
  }
  bool ok() const { return transform_ != nullptr; }
  cmsHPROFILE profile() const { return profile_; }
  // Always takes and returns four numbers. With a three-channel input format lcms reads just the
  // first three, so RGB callers fill the fourth with 0.
  std::array<double, 4> operator()(const std::array<double, 4>& in) const {
    std::array<double, 4> out{};
    cmsDoTransform(transform_, in.data(), out.data(), 1);
    return out;
  }

 private:
  cmsHPROFILE profile_ = nullptr;
  cmsHTRANSFORM transform_ = nullptr;
};

// Grid points of the CLUT of a profile's AToB0 (0 without one).
int clutGrid(cmsHPROFILE h) {
  auto* lut = static_cast<cmsPipeline*>(cmsReadTag(h, cmsSigAToB0Tag));
  if (!lut)
    return 0;
  // Looks for the table by its type, because curves or other stages may stand before it. Only the
  // first input's point count is returned, which speaks for the whole table when all sides of the
  // grid are equal.
  for (cmsStage* s = cmsPipelineGetPtrToFirstStage(lut); s; s = cmsStageNext(s))
    if (cmsStageType(s) == cmsSigCLutElemType)
      return static_cast<int>(static_cast<_cmsStageCLutData*>(cmsStageData(s))->Params->nSamples[0]);
  return 0;
}

} // namespace

TEST(DeviceLink, MapsInGamutColoursOfOnePressOntoTheOther) {
  const std::string folder = linkFolder();
  Patches input = pressPatches(linkChart(), inputPress());
  Patches output = pressPatches(linkChart(), outputPress());
  // The two sides' printer profiles, built by the engine's creator from the
  // same readings the link is given.
  Separation s;
  // The same 320 percent as in linkParams, so the printer profiles and the link work under one ink
  // limit.
  s.totalInk = 320;
  Reports r1, r2;
  ASSERT_EQ(build(input, folder + "/input.icc", s, r1), 0);
  ASSERT_EQ(build(output, folder + "/output.icc", s, r2), 0);
  // Both checks use relative colorimetric to go with mapping 1 set on the link below. With another
  // intent the paper white would be treated differently on the two sides and show up as a link
  // error.
  const ProfileCheck inputProfile(folder + "/input.icc", INTENT_RELATIVE_COLORIMETRIC);
  const ProfileCheck outputProfile(folder + "/output.icc", INTENT_RELATIVE_COLORIMETRIC);
  ASSERT_TRUE(inputProfile.ok() && outputProfile.ok());

  KvHandle params = linkParams(input, output, 17);
  int64_t err = 0;
  ASSERT_TRUE(KvLinkProfileParamsSetGamutMapping(params, 1, &err));
  // The map carries the caller's metadata; the pair added here is looked for in the file's meta
  // tag further down.
  KvHandle map = KvNameValueMapCreate(&err);
  {
    Str name("CreatorApp"), value("Ondrana 1.0");
    KvNameValueMapAddValue(map, name.h, value.h, &err);
  }
  KvHandle control = KvProgressControlObjectCreate(100, &err);
  const std::string path = folder + "/press link.icc";
  KvHandle link = buildLink(params, path, err, map, control);
  ASSERT_EQ(err, 0);
  ASSERT_GT(link, 0);
  // A finished build must leave the control at its full 100, not merely close to it.
  EXPECT_EQ(KvProgressControlGetCurrentValue(control, &err), 100);
  EXPECT_TRUE(KvDeviceProfileRelease(link));
  KvProgressControlObjectRelease(control);
  KvNameValueMapRelease(map);
  KvLinkProfileParamsRelease(params);

  // The file: a version 4 CMYK-to-CMYK device link of the engine with the
  // grid asked for and the caller's metadata.
  const QByteArray bytes = vdt::test::readFile(QString::fromStdString(path));
  // An ICC header takes 128 bytes. Checking the size first means that the two fields read next,
  // the device class at 12 and the creator at 80, are really there.
  ASSERT_GT(bytes.size(), 128);
  EXPECT_EQ(bytes.mid(12, 4), QByteArray("link"));
  EXPECT_EQ(bytes.mid(80, 4), QByteArray("kvcm"));
  const LinkApply apply(path, TYPE_CMYK_DBL, TYPE_CMYK_DBL);
  ASSERT_TRUE(apply.ok());
  EXPECT_EQ(cmsGetDeviceClass(apply.profile()), cmsSigLinkClass);
  EXPECT_EQ(cmsGetColorSpace(apply.profile()), cmsSigCmykData);
  // A device link has no connection space; this header field names its output colour space
  // instead.
  EXPECT_EQ(cmsGetPCS(apply.profile()), cmsSigCmykData);
  // The major version sits in the top byte of the encoded number, so 0x04300000 gives 4.
  EXPECT_EQ(cmsGetEncodedICCversion(apply.profile()) >> 24, 4u);
  EXPECT_EQ(clutGrid(apply.profile()), 17);
  // The dictionary belongs to the profile inside apply and is valid only while that lives. Only
  // its first entry is looked at, so the caller's pair has to come first.
  auto* dict = cmsReadTag(apply.profile(), cmsSigMetaTag);
  ASSERT_NE(dict, nullptr);
  const cmsDICTentry* entry = cmsDictGetEntryList(dict);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(std::wstring(entry->Name), L"CreatorApp");
  EXPECT_EQ(std::wstring(entry->Value), L"Ondrana 1.0");

  // 100 CMYK of the input press whose colour the output press can print:
  // L*a*b* of the link's output through the output side's profile against
  // L*a*b* of the input through the input side's.
  std::mt19937 rng(33);
  std::uniform_real_distribution<double> u(0, 100);
  std::vector<double> errors;
  double worstInk = 0;
  // Runs until 100 colours have been accepted; rejected draws do not count, and the mean below is
  // therefore always over 100 errors.
  while (errors.size() < 100) {
    // Values in braces are evaluated from left to right, so with the fixed seed the inks are drawn
    // in a fixed order.
    const Cmyk c{u(rng), u(rng), u(rng), u(rng)};
    if (c[0] + c[1] + c[2] + c[3] > 300)
      continue;
    const Lab want = inputProfile.lab(c);
    // Sends the colour to the output profile's inks and back. If it returns more than 1.0 away,
    // the output press cannot print it, and counting it would blame the link for a limit of the
    // press.
    if (deltaE2000(outputProfile.lab(outputProfile.cmyk(want)), want, 1, 1, 1) > 1.0)
      continue;  // outside the output press's gamut
    const Cmyk out = apply(c);
    // Tracks the heaviest total ink among the accepted colours; the check at the end allows one
    // percent over the limit of 320 for rounding and interpolation.
    worstInk = std::max(worstInk, out[0] + out[1] + out[2] + out[3]);
    errors.push_back(deltaE2000(outputProfile.lab(out), want, 1, 1, 1));
  }
  double mean = 0;
  for (double e : errors)
    mean += e;
  // The limit is on the average, so a single colour may be further off than 1.0 without failing
  // the test.
  mean /= errors.size();
  EXPECT_LE(mean, 1.0);
  EXPECT_LE(worstInk, 321.0);
  RecordProperty("LinkMeanDE00", std::to_string(mean));
}

TEST(DeviceLink, PreservedInksStayPure) {
  const std::string folder = linkFolder();
  Patches input = pressPatches(vantor::generateTarget(6, 320, 530), inputPress());
  Patches output = pressPatches(vantor::generateTarget(6, 320, 530), outputPress());
  // Nine points divide 0 to 100 percent into eight steps of 12.5, which is why the loop below can
  // meet every node of a ramp.
  KvHandle params = linkParams(input, output, 9);
  int64_t err = 0;
  // Black is kept through the link type, while cyan and red are kept through the colour settings
  // that follow, so the test covers both ways.
  ASSERT_TRUE(KvLinkProfileParamsSetLinkType(params, kKvLinkType_PreserveBlackChannel, &err));
  // Cyan (0) and red (4, magenta and yellow), solid to solid.
  ASSERT_TRUE(KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(params, 0, 100, 0, 1, &err));
  ASSERT_TRUE(KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(params, 4, 100, 0, 1, &err));
  const std::string path = folder + "/pure.icc";
  KvHandle link = buildLink(params, path, err);
  ASSERT_EQ(err, 0);
  KvDeviceProfileRelease(link);
  KvLinkProfileParamsRelease(params);
  const LinkApply apply(path, TYPE_CMYK_DBL, TYPE_CMYK_DBL);
  ASSERT_TRUE(apply.ok());
  // Grid nodes (every 12.5 %) hit the table exactly.
  for (int i = 1; i <= 8; ++i) {
    // Starts at 12.5, because at 0 no ink is printed and the checks for more than 0 would fail.
    // Step 3, for example, is 37.5 percent.
    const double v = 12.5 * i;
    const auto k = apply({0, 0, 0, v});
    // Ink amounts are not negative, so a sum near 0 means that each of the other three inks is
    // near 0.
    EXPECT_NEAR(k[0] + k[1] + k[2], 0, 0.01) << "black " << v;
    EXPECT_GT(k[3], 0) << "black " << v;
    const auto c = apply({v, 0, 0, 0});
    EXPECT_NEAR(c[1] + c[2] + c[3], 0, 0.01) << "cyan " << v;
    EXPECT_GT(c[0], 0) << "cyan " << v;
    // Red is built from magenta and yellow, so only cyan and black have to stay out; how much of
    // the two is printed is left open.
    const auto red = apply({0, v, v, 0});
    EXPECT_NEAR(red[0] + red[3], 0, 0.01) << "red " << v;
  }
  // Solid to solid.
  EXPECT_NEAR(apply({100, 0, 0, 0})[0], 100, 0.01);
}

TEST(DeviceLink, AStopEndsTheBuildWithoutAFile) {
  const std::string folder = linkFolder();
  Patches input = pressPatches(vantor::generateTarget(6, 320, 530), inputPress());
  Patches output = pressPatches(vantor::generateTarget(6, 320, 530), outputPress());
  KvHandle params = linkParams(input, output, 17);
  int64_t err = 0;
  // Stopped before it starts.
  KvHandle control = KvProgressControlObjectCreate(100, &err);
  // The stop is set on the control before any build has seen it. The build must look at it and end
  // with the stop error, leaving no file, not even a partial or hidden one.
  ASSERT_TRUE(KvProgressControlStopProcess(control, &err));
  EXPECT_EQ(buildLink(params, folder + "/stopped.icc", err, 0, control), 0);
  EXPECT_EQ(err, KV_ERR_STOPPED_BY_USER);
  EXPECT_EQ(filesIn(folder), 0);
  KvProgressControlObjectRelease(control);

  // Stopped while it runs, from another thread, the caller's handle
  // released meanwhile.
  control = KvProgressControlObjectCreate(100, &err);
  // Set by the worker after its results, and read in the polling loop. It lets the loop end when
  // the build finishes or fails before reaching 40.
  std::atomic<bool> done{false};
  // Written by the worker and read here only after join, so these two need no atomics. Both start
  // at -1, which means that a 0 was really put there.
  int64_t buildErr = -1;
  KvHandle result = -1;
  std::thread worker([&] {
    result = buildLink(params, folder + "/running.icc", buildErr, 0, control);
    done = true;
  });
  // A value of 40 out of 100 shows that the build is under way with this control, so the stop
  // arrives in the middle of the work and not before it.
  while (!done && KvProgressControlGetCurrentValue(control, &err) < 40)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  KvProgressControlStopProcess(control, &err);
  // The build may still be running when the caller's handle goes. It has to end in good order
  // without that handle, which the checks after join confirm.
  KvProgressControlObjectRelease(control);
  worker.join();
  // Both outcomes are allowed, as the build may have passed its last look at the control when the
  // stop came.
  if (buildErr != 0) {  // a machine fast enough to finish first gives a link
    EXPECT_EQ(buildErr, KV_ERR_STOPPED_BY_USER);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(filesIn(folder), 0);
  }
  KvLinkProfileParamsRelease(params);
}

// The nodes are shared among threads: one thread or many, a link has the
// same bytes (but for the time it was made).
TEST(DeviceLink, SameBytesOnOneThreadAsOnMany) {
  using vantor::creator::Sample;
  using vantor::links::Settings;
  // Turns one press into samples as the builder takes them: inks as fractions from 0 to 1, while
  // the chart and the press itself work in percent, and with each the colour the press prints.
  auto side = [](const Press& press) {
    std::vector<Sample> samples;
    for (const Cmyk& c : vantor::generateTarget(6, 320, 300))
      samples.push_back({{c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100}, press(c)});
    return samples;
  };
  // An RGB device held as the engine holds it, each value's complement.
  std::vector<Sample> rgb;
  // Six levels for each of three channels make 216 samples. White, 100 on all three, becomes 0, 0,
  // 0 and is read as bare paper; a red of 20 becomes 0.8 and is printed with 80 percent cyan. The
  // fourth value is 0, as RGB has no fourth channel.
  for (int r = 0; r <= 100; r += 20)
    for (int g = 0; g <= 100; g += 20)
      for (int b = 0; b <= 100; b += 20)
        rgb.push_back({{1 - r / 100.0, 1 - g / 100.0, 1 - b / 100.0, 0},
                       inputPress()({100.0 - r, 100.0 - g, 100.0 - b, 0})});
  Settings cmyk;
  // As with the handle functions, target is the side the link reads and source the side it prints
  // on.
  cmyk.target.samples = side(inputPress());
  cmyk.source.samples = side(outputPress());
  cmyk.inkLimit = 320;
  cmyk.grid = 9;
  // Each variant is a copy of the finished base settings, so anything all three should share has
  // to be set on cmyk before this point.
  Settings preserving = cmyk;
  preserving.preserve[0].on = true;  // cyan
  preserving.preserve[3].on = true;  // black
  preserving.preserve[3].colorRange = 20;
  Settings keepingBlack = cmyk;
  keepingBlack.linkType = kKvLinkType_PreserveBlackChannel;
  keepingBlack.mapping = 2;
  // Only the input side turns to RGB; the output press, its samples and the ink limit come from
  // the copy.
  Settings fromRgb = cmyk;
  fromRgb.target.space = KV_CS_RGB;
  fromRgb.target.samples = rgb;
  fromRgb.mapping = 3;
  fromRgb.grid = 11;
  // The cases refer to the settings above and do not copy them, so a change made to those before
  // the loop would still take effect.
  const struct {
    const char* what;
    const Settings& settings;
  } cases[] = {{"preserved inks", preserving}, {"black kept", keepingBlack}, {"RGB, perceptual", fromRgb}};
  for (const auto& c : cases) {
    std::vector<uint8_t> first;
    // One thread has to come first: its bytes become the reference against which the other three
    // counts are compared.
    for (int threads : {1, 2, 5, 8}) {
      vantor::creator::BuildContext context;
      context.threads = threads;
      // Table and file bytes are both made anew for each thread count, so a difference in either
      // would show.
      const vantor::links::LinkTable table = vantor::links::computeLink(c.settings, context);
      std::vector<uint8_t> bytes = vantor::links::linkIccBytes(c.settings, table, {}, "Threads");
      // More than 128 bytes must be there before the header fields below are overwritten, or the
      // fills could run past the end.
      ASSERT_GT(bytes.size(), 128u) << c.what;
      std::fill(bytes.begin() + 24, bytes.begin() + 36, 0);   // the header's creation time
      // The ID has to be cleared as well: it is worked out from the file's bytes, so blanking the
      // time alone could still leave two equal links with different IDs.
      std::fill(bytes.begin() + 84, bytes.begin() + 100, 0);  // and the profile ID, which hashes it
      if (first.empty()) {
        first = bytes;
        continue;
      }
      // Finds the first differing byte for the message only. If one result is the beginning of the
      // other, it stops at the shorter length, and the comparison below still fails on size.
      size_t at = 0;
      while (at < std::min(bytes.size(), first.size()) && bytes[at] == first[at])
        ++at;
      EXPECT_TRUE(bytes == first) << c.what << ": " << threads << " threads differ from one from byte " << at
                                  << " of " << first.size();
    }
  }
}

TEST(DeviceLink, SettersRefuseWhatIsOutOfRange) {
  int64_t err = 0;
  KvHandle cmyk = KvLinkProfileParamsCreate(KV_CS_CMYK, KV_CS_CMYK, &err);
  // The first argument is the output space and the second the input space, so this link prints on
  // RGB. The cases that need CMYK output, the ink limit and kept black, are tried on it.
  KvHandle rgbOut = KvLinkProfileParamsCreate(KV_CS_RGB, KV_CS_CMYK, &err);
  ASSERT_GT(cmyk, 0);
  ASSERT_GT(rgbOut, 0);
  // Comparisons with NaN are false, so a plain test for below the minimum or above the maximum
  // would let it through. The setter has to catch it separately and answers with KV_ERR_BAD_VALUE,
  // not with the range error.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    // A setter call with its bad value already filled in. The parameter object comes from the
    // case's last field, and the case without parameters ignores it and passes 0.
    std::function<uint8_t(KvHandle, int64_t*)> set;
    int64_t code;
    KvHandle on;
  } cases[] = {
      {"version 5", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetProfileVersion(p, 5, e); },
       KV_ERR_INVALID_VERSION, cmyk},
      {"version 3", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetProfileVersion(p, 3, e); },
       KV_ERR_INVALID_VERSION, cmyk},
      {"embedded 5", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetEmbeddedProfileVersion(p, 5, e); },
       KV_ERR_INVALID_VERSION, cmyk},
      {"mapping -1", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetGamutMapping(p, -1, e); },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"mapping 4", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetGamutMapping(p, 4, e); },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"ink 0", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetInkLimit(p, 0, e); }, KV_ERR_OUT_OF_RANGE,
       cmyk},
      {"ink 401", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetInkLimit(p, 401, e); },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"ink on RGB", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetInkLimit(p, 300, e); },
       KV_ERR_COLORSPACE_MISMATCH, rgbOut},
      {"link type 3", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetLinkType(p, 3, e); },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"black kept from RGB",
       [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetLinkType(p, kKvLinkType_PreserveBlackChannel, e); },
       KV_ERR_COLORSPACE_NOT_SUPPORTED, rgbOut},
      {"grid 1", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetTableDimensions(p, 1, e); },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"grid 34", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetTableDimensions(p, 34, e); },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"component 7",
       [](KvHandle p, int64_t* e) {
         // The component index starts at 0, and 6 is accepted further down, so 7 is the first one
         // past the end.
         return KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(p, 7, 50, 10, 1, e);
       },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"component -1",
       [](KvHandle p, int64_t* e) {
         return KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(p, -1, 50, 10, 1, e);
       },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"tone 101",
       [](KvHandle p, int64_t* e) {
         // Here the component is valid and the tone is one above 100, so the refusal can only be
         // about the tone.
         return KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(p, 0, 101, 10, 1, e);
       },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"solid mapping 0 (a choice not raised by one)",
       [](KvHandle p, int64_t* e) {
         // The solid mapping counts from 1, so 0 is refused. A caller passing a choice that counts
         // from 0 has to add one.
         return KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(p, 0, 50, 10, 0, e);
       },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"saturation 101",
       [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetSourcePerceptualSaturation(p, 101, e); },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"contrast -1", [](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetTargetPerceptualContrast(p, -1, e); },
       KV_ERR_OUT_OF_RANGE, cmyk},
      {"smoothing NaN", [&](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetSourceSmoothing(p, nan, e); },
       KV_ERR_BAD_VALUE, cmyk},
      {"black generation of no kind",
       [&](KvHandle p, int64_t* e) { return KvLinkProfileParamsSetBlackGeneration(p, p, e); }, KV_ERR_TYPE_MISMATCH,
       cmyk},
      {"no parameters", [](KvHandle, int64_t* e) { return KvLinkProfileParamsSetProfileVersion(0, 4, e); },
       KV_ERR_INVALID_HANDLE, cmyk},
  };
  for (const auto& c : cases) {
    // Starts at 0, so the expected error code has to come from the setter. The accepted cases
    // start at -1 for the same reason, since there 0 is expected.
    int64_t e = 0;
    EXPECT_EQ(c.set(c.on, &e), 0) << c.what;
    EXPECT_EQ(e, c.code) << c.what;
  }
  // What is in range is taken.
  const struct {
    const char* what;
    // Mostly values on the very edge of a range, partners to the refusals above: ink 400 against
    // 401, grid 33 against 34, mapping 3 against 4. The calls change the shared objects, which is
    // harmless because no link is built from them.
    std::function<uint8_t(int64_t*)> set;
  } accepted[] = {
      {"version 2", [&](int64_t* e) { return KvLinkProfileParamsSetProfileVersion(cmyk, 2, e); }},
      {"embedded none", [&](int64_t* e) { return KvLinkProfileParamsSetEmbeddedProfileVersion(cmyk, -1, e); }},
      {"perceptual", [&](int64_t* e) { return KvLinkProfileParamsSetGamutMapping(cmyk, 3, e); }},
      {"ink 400", [&](int64_t* e) { return KvLinkProfileParamsSetInkLimit(cmyk, 400, e); }},
      {"spectral match", [&](int64_t* e) { return KvLinkProfileParamsSetLinkType(rgbOut, 2, e); }},
      {"grid 33", [&](int64_t* e) { return KvLinkProfileParamsSetTableDimensions(cmyk, 33, e); }},
      {"blue", [&](int64_t* e) { return KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(cmyk, 6, 0, 100, 3, e); }},
      {"contrast 0", [&](int64_t* e) { return KvLinkProfileParamsSetTargetPerceptualContrast(cmyk, 0, e); }},
  };
  for (const auto& a : accepted) {
    int64_t e = -1;
    EXPECT_EQ(a.set(&e), 1) << a.what;
    EXPECT_EQ(e, 0) << a.what;
  }
  // A refused pair of spaces gives a handle of 0, so there is nothing to release.
  EXPECT_EQ(KvLinkProfileParamsCreate(KV_CS_5COLOR, KV_CS_CMYK, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_EQ(KvLinkProfileParamsCreate(KV_CS_CMYK, KV_CS_LAB, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_TRUE(KvLinkProfileParamsRelease(cmyk));
  // A second release must be refused without harm, which shows that the handle died with the
  // first.
  EXPECT_FALSE(KvLinkProfileParamsRelease(cmyk));
  EXPECT_TRUE(KvLinkProfileParamsRelease(rgbOut));
}

TEST(DeviceLink, BadInputGivesAnErrorAndNoFile) {
  const std::string folder = linkFolder();
  Patches input = pressPatches(vantor::generateTarget(6, 320, 530), inputPress());
  int64_t err = 0;
  // Made directly and not with linkParams, since the test needs both sides empty at the start.
  KvHandle params = KvLinkProfileParamsCreate(KV_CS_CMYK, KV_CS_CMYK, &err);

  // Data that does not fit the side.
  {
    KvHandle rgb = color(KV_CS_RGB, {10, 20, 30});
    KvHandle reading = lab(50, 0, 0);
    // Source data belong to the output side, which is CMYK here, so an RGB patch does not fit.
    EXPECT_FALSE(KvLinkProfileParamsSetSourceData(params, &rgb, &reading, 1, &err));
    EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
    // The patch is still of the wrong space, yet the error is about the count, so an empty list is
    // refused before its colours are looked at.
    EXPECT_FALSE(KvLinkProfileParamsSetSourceData(params, &rgb, &reading, 0, &err));
    EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
    EXPECT_FALSE(KvLinkProfileParamsSetTargetData(params, nullptr, &reading, 1, &err));
    EXPECT_EQ(err, KV_ERR_INVALID_PTR);
    KvHandle cmyk = color(KV_CS_CMYK, {10, 20, 30, 40});
    KvHandle grey = color(KV_CS_GREY, {128});
    // This time the patch fits and the reading is wrong: a grey value cannot serve as a measured
    // colour.
    EXPECT_FALSE(KvLinkProfileParamsSetTargetData(params, &cmyk, &grey, 1, &err));
    EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    // Released before use to get a handle that was once valid. It is therefore left out of the
    // clean-up loop below.
    const KvHandle released = color(KV_CS_CMYK, {1, 2, 3, 4});
    KvColorRelease(released);
    EXPECT_FALSE(KvLinkProfileParamsSetTargetData(params, &released, &reading, 1, &err));
    EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
    for (KvHandle h : {rgb, reading, cmyk, grey})
      KvColorRelease(h);
  }
  // Both sides wrong (too few patches on the input side, none on the
  // output side): the input side's error, whichever side fails first.
  ASSERT_TRUE(KvLinkProfileParamsSetTargetData(params, input.targets.data(), input.measurements.data(), 5, &err));
  // The setter accepts five patches; whether they are enough is decided only when the link is
  // built. With both sides bad the error must still be the same every time, not depend on which
  // side's work ends first.
  EXPECT_EQ(buildLink(params, folder + "/both.icc", err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  // No data on the output side.
  ASSERT_TRUE(KvLinkProfileParamsSetTargetData(params, input.targets.data(), input.measurements.data(),
                                               static_cast<int32_t>(input.targets.size()), &err));
  // Setting the target data again replaced the five patches with the full chart. The input side is
  // good now, and the error changes to the absent output side.
  EXPECT_EQ(buildLink(params, folder + "/none.icc", err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  // Too few patches to model.
  ASSERT_TRUE(KvLinkProfileParamsSetSourceData(params, input.targets.data(), input.measurements.data(), 5, &err));
  EXPECT_EQ(buildLink(params, folder + "/few.icc", err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  EXPECT_EQ(filesIn(folder), 0);
  // A folder that does not exist; no path; no parameters.
  ASSERT_TRUE(KvLinkProfileParamsSetSourceData(params, input.targets.data(), input.measurements.data(),
                                               static_cast<int32_t>(input.targets.size()), &err));
  // A grid of 3 has only 81 nodes, which keeps a build cheap. With good data on both sides, the
  // missing folder is the only reason left to fail.
  ASSERT_TRUE(KvLinkProfileParamsSetTableDimensions(params, 3, &err));
  EXPECT_EQ(buildLink(params, folder + "/missing/link.icc", err), 0);
  // Only a failure is asked for here, not a particular code.
  EXPECT_NE(err, 0);
  Str empty("");
  EXPECT_EQ(KvLinkProfileCreateAdv(params, empty.h, 0, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(buildLink(0, folder + "/x.icc", err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  // A live handle is not enough, it must also be of the right kind. Path and data are good at this
  // point, so the error can only concern the map, and in the next call the control.
  EXPECT_EQ(buildLink(params, folder + "/x.icc", err, params), 0);  // a map of the wrong kind
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_EQ(buildLink(params, folder + "/x.icc", err, 0, params), 0);  // a control of the wrong kind
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_EQ(filesIn(folder), 0);
  KvLinkProfileParamsRelease(params);
}

TEST(DeviceLink, RgbInputToCmykOutputAtVersionTwo) {
  const std::string folder = linkFolder();
  // An RGB device: sRGB read by lcms, white on a 6-step cube.
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL,
                                           INTENT_RELATIVE_COLORIMETRIC, 0);
  Patches rgb;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        // The same colour is needed on two scales, 0 to 1 for lcms and 0 to 255 for the engine's
        // RGB colours. Step 1 is 0.2 for the one and 51 for the other.
        const double in[3] = {r / 5.0, g / 5.0, b / 5.0};
        cmsCIELab l;
        cmsDoTransform(toLab, in, &l, 1);
        rgb.targets.push_back(color(KV_CS_RGB, {in[0] * 255, in[1] * 255, in[2] * 255}));
        rgb.measurements.push_back(lab(l.L, l.a, l.b));
      }
  cmsDeleteTransform(toLab);
  cmsCloseProfile(labProfile);
  cmsCloseProfile(srgb);
  Patches output = pressPatches(vantor::generateTarget(6, 320, 530), outputPress());

  int64_t err = 0;
  // Output space first, then input space: this link reads RGB and prints CMYK, as the two header
  // checks below confirm.
  KvHandle params = KvLinkProfileParamsCreate(KV_CS_CMYK, KV_CS_RGB, &err);
  ASSERT_TRUE(KvLinkProfileParamsSetTargetData(params, rgb.targets.data(), rgb.measurements.data(),
                                               static_cast<int32_t>(rgb.targets.size()), &err));
  ASSERT_TRUE(KvLinkProfileParamsSetSourceData(params, output.targets.data(), output.measurements.data(),
                                               static_cast<int32_t>(output.targets.size()), &err));
  ASSERT_TRUE(KvLinkProfileParamsSetProfileVersion(params, 2, &err));
  ASSERT_TRUE(KvLinkProfileParamsSetGamutMapping(params, 3, &err));
  ASSERT_TRUE(KvLinkProfileParamsSetTableDimensions(params, 9, &err));
  ASSERT_TRUE(KvLinkProfileParamsSetInkLimit(params, 300, &err));
  const std::string path = folder + "/rgb.icc";
  KvHandle link = buildLink(params, path, err);
  ASSERT_EQ(err, 0);
  KvDeviceProfileRelease(link);
  KvLinkProfileParamsRelease(params);

  const LinkApply apply(path, TYPE_RGB_DBL, TYPE_CMYK_DBL);
  ASSERT_TRUE(apply.ok());
  EXPECT_EQ(cmsGetEncodedICCversion(apply.profile()) >> 24, 2u);
  EXPECT_EQ(cmsGetColorSpace(apply.profile()), cmsSigRgbData);
  EXPECT_EQ(cmsGetPCS(apply.profile()), cmsSigCmykData);
  EXPECT_EQ(clutGrid(apply.profile()), 9);
  // White prints no ink; black prints dark within the limit; a mid grey
  // prints near neutral on the output press.
  const auto white = apply({1, 1, 1, 0});
  // The sum covers all four inks, so together they may reach less than one percent.
  EXPECT_LT(white[0] + white[1] + white[2] + white[3], 1.0);
  const auto black = apply({0, 0, 0, 0});
  EXPECT_GT(black[0] + black[1] + black[2] + black[3], 200);
  // The limit is set to 300 for this link, in place of the 320 used elsewhere; one percent is
  // allowed on top.
  EXPECT_LE(black[0] + black[1] + black[2] + black[3], 301);
  const auto grey = apply({0.5, 0.5, 0.5, 0});
  // The inks go through the simulated press itself, so the result is the colour printed and not
  // what a profile predicts. The square root of a² + b² is the distance from neutral.
  const Lab printed = outputPress()({grey[0], grey[1], grey[2], grey[3]});
  EXPECT_LT(std::hypot(printed.a, printed.b), 4.0);
}

// The four mappings between a press and one on a bluer, brighter paper.
TEST(DeviceLink, MappingsTreatPaperBlackAndChromaAsTheySay) {
  const std::string folder = linkFolder();
  auto bluerPaper = [](const Lab& l) {
    // Z grows by 8 percent and X and Y by only 1, which moves every colour towards blue and makes
    // it slightly brighter. It acts on the printed patches as well as on the blank paper.
    const auto x = vantor::science::labToXyz(l);
    return vantor::science::xyzToLab({x.X * 1.01, x.Y * 1.01, x.Z * 1.08});
  };
  const std::vector<Cmyk> chart = vantor::generateTarget(6, 320, 530);
  Patches input = pressPatches(chart, inputPress());
  Patches output;
  for (const Cmyk& c : chart)
    addPatch(output, c, bluerPaper(outputPress()(c)));
  // Must use the same paper as the readings the link was built from, or the checks below would
  // judge the link on another press.
  auto printed = [&](const std::array<double, 4>& d) { return bluerPaper(outputPress()({d[0], d[1], d[2], d[3]})); };

  // Builds one link that differs from the others only in what set changes. The callback runs after
  // the common parameters and before the build, so it can overrule them. The err inside belongs to
  // the build; the callbacks write to the one declared further down.
  auto linkWith = [&](const char* name, const std::function<void(KvHandle)>& set) {
    KvHandle params = linkParams(input, output, 5);
    set(params);
    int64_t err = 0;
    const std::string path = folder + "/" + name + ".icc";
    KvHandle link = buildLink(params, path, err);
    EXPECT_EQ(err, 0) << name;
    KvDeviceProfileRelease(link);
    KvLinkProfileParamsRelease(params);
    // The result is handed out by pointer because a LinkApply owns its lcms handles and must not
    // be copied.
    return std::make_unique<LinkApply>(path, TYPE_CMYK_DBL, TYPE_CMYK_DBL);
  };
  int64_t err = 0;
  const auto relative = linkWith("relative", [&](KvHandle p) { KvLinkProfileParamsSetGamutMapping(p, 1, &err); });
  const auto absolute = linkWith("absolute", [&](KvHandle p) { KvLinkProfileParamsSetGamutMapping(p, 0, &err); });
  const auto bpc = linkWith("bpc", [&](KvHandle p) { KvLinkProfileParamsSetGamutMapping(p, 2, &err); });
  // This link and the next have the same perceptual mapping and differ only in the saturation of
  // the target side, the input press, at the two ends 0 and 100.
  const auto dull = linkWith("dull", [&](KvHandle p) {
    KvLinkProfileParamsSetGamutMapping(p, 3, &err);
    KvLinkProfileParamsSetTargetPerceptualSaturation(p, 0, &err);
  });
  const auto vivid = linkWith("vivid", [&](KvHandle p) {
    KvLinkProfileParamsSetGamutMapping(p, 3, &err);
    KvLinkProfileParamsSetTargetPerceptualSaturation(p, 100, &err);
  });
  // All five are checked before the first is used, as applying a link without a transform is not
  // allowed.
  for (const auto* l : {relative.get(), absolute.get(), bpc.get(), dull.get(), vivid.get()})
    ASSERT_TRUE(l->ok());

  // Paper: relative keeps it blank; absolute prints the input's yellower
  // paper with some yellow ink.
  const auto blankRelative = (*relative)({0, 0, 0, 0});
  // Blank paper is a node of the grid, so this reads a stored table entry with no interpolation.
  EXPECT_LT(blankRelative[0] + blankRelative[1] + blankRelative[2] + blankRelative[3], 0.5);
  const auto blankAbsolute = (*absolute)({0, 0, 0, 0});
  EXPECT_GT(blankAbsolute[2], 1.0);
  // Here the input's paper is compared as it is, not relative to the output's paper, since
  // matching it is what the absolute mapping is for.
  EXPECT_LT(deltaE2000(printed(blankAbsolute), inputPress()({0, 0, 0, 0}), 1, 1, 1), 1.5);

  // Black: with black-point compensation the input's deepest black reaches
  // the output's.
  double darkest = 100;
  // The first coordinate is L*, so this finds the lowest lightness among the output press's own
  // patches, the bluer paper included.
  for (KvHandle m : output.measurements) {
    const std::vector<double> v = coordinates(m);
    darkest = std::min(darkest, v[0]);
  }
  // Adds up to 320 percent, the full ink limit, which puts it among the darkest colours the input
  // press is modelled for.
  const Cmyk deepest{80, 70, 70, 100};
  EXPECT_LT(printed((*bpc)(deepest)).L, darkest + 2.0);
  // Compensation may not leave this black lighter than the relative link does; half a unit of L*
  // is allowed for noise.
  EXPECT_LE(printed((*bpc)(deepest)).L, printed((*relative)(deepest)).L + 0.5);

  // Saturation: the same red printed duller or more vivid.
  const Cmyk red{0, 60, 60, 0};
  auto chroma = [](const Lab& l) { return std::hypot(l.a, l.b); };
  // Asks for a gap of at least 5 in chroma, so that a saturation setting without effect cannot
  // pass through rounding.
  EXPECT_LT(chroma(printed((*dull)(red))) + 5, chroma(printed((*vivid)(red))));
}
