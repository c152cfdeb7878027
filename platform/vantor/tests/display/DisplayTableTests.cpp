// The display table profile measured on a simulated monitor whose channels
// interact: the way there (A2B) must follow the monitor on colours never
// measured, rising along the greys and each channel's ramp, and the way back
// (B2A) must return the device colours the way there gives, through
// LittleCMS as other programs use the profile. On a monitor whose channels
// add up the table must follow it as closely as the additive model does. On
// a panel whose tone curve is not a power law near black, read through the
// simulated instrument's noise and the screen's flare, both profiles must
// follow its shadows, the closer the more patches are measured.

#include "display/DisplayCalibration.h"

#include "DisplayHeldOut.h"

#include <VirtualMonitor.h>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using vantor::display::Vec3;

// A hardware calibration that mixes the channels before the panel's
// response: every channel's drive takes some of the others', so a colour's
// light is not the sum of its channels' lights. By default the rows sum to
// 1: the greys stay grey and the white stays the white.
constexpr double kRowsSumToOne[9] = {0.86, 0.10, 0.04, 0.06, 0.88, 0.06, 0.03, 0.09, 0.88};
void mixChannels(const double (&mix)[9] = kRowsSumToOne) {
  ASSERT_EQ(VmReset(), VM_OK);
  ASSERT_EQ(VmAttach(0, "Calibrating Panel"), VM_OK);
  VmPreset p{};
  ASSERT_EQ(VmPresetState(0, VM_PRESET_CAL1, &p), VM_OK);
  std::copy(std::begin(mix), std::end(mix), p.matrix);
  ASSERT_EQ(VmSetPresetState(0, VM_PRESET_CAL1, &p), VM_OK);
  ASSERT_EQ(VmSetVcp(0, VM_VCP_PRESET, VM_PRESET_CAL1), VM_OK);
}

Vec3 monitorXyz(const Vec3& rgb255) {
  double xyz[3] = {};
  EXPECT_EQ(VmModelXYZ(0, rgb255[0], rgb255[1], rgb255[2], 0, 0, xyz), VM_OK);
  return {xyz[0], xyz[1], xyz[2]};
}

// How the instrument reads the screen: the monitor's light plus the flare
// of the room's light on the screen (cd/m2), with the simulated
// colorimeter's noise (a share of 0.1 % of the luminance and 0.0002 in x
// and y, times `noise`) when `noise` is above 0.
struct Instrument {
  Vec3 flare{0, 0, 0};
  double noise = 0;
  unsigned seed = 1;
};

// What the screen emits towards the instrument, without noise.
Vec3 seenXyz(const Instrument& how, const Vec3& rgb255) {
  const Vec3 v = monitorXyz(rgb255);
  return {v[0] + how.flare[0], v[1] + how.flare[1], v[2] + how.flare[2]};
}

// The measurements: the colours the panel model needs, ramps of each
// channel and of grey, and random colours for the rest.
std::vector<vantor::display::Reading> measureMonitor(int count, unsigned seed, const Instrument& how = {}) {
  std::vector<Vec3> rgb = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int step = 1; step < 16; ++step) {
    const double v = step * 16.0;
    for (const Vec3& c : {Vec3{v, 0, 0}, Vec3{0, v, 0}, Vec3{0, 0, v}, Vec3{v, v, v}})
      rgb.push_back(c);
  }
  std::mt19937 random(seed);
  while (static_cast<int>(rgb.size()) < count)
    rgb.push_back({double(random() % 256), double(random() % 256), double(random() % 256)});
  std::mt19937 noise(how.seed);
  std::normal_distribution<double> g(0.0, 1.0);
  std::vector<vantor::display::Reading> out;
  for (const Vec3& c : rgb) {
    Vec3 v = seenXyz(how, c);
    if (how.noise > 0) {
      const double sum = v[0] + v[1] + v[2];
      double x = v[0] / sum, y = v[1] / sum, Y = v[1];
      Y *= 1.0 + 0.001 * how.noise * g(noise);
      x += 0.0002 * how.noise * g(noise);
      y += 0.0002 * how.noise * g(noise);
      v = {x * Y / y, Y, (1 - x - y) * Y / y};
    }
    out.push_back({c, v});
  }
  return out;
}

struct BuiltTable {
  vantor::display::CalibratedDisplay display;
  vantor::DisplayParams params;
  std::vector<uint8_t> bytes;
};

BuiltTable buildProfile(const std::vector<vantor::display::Reading>& readings, vantor::DisplayParams params) {
  const auto panel = vantor::display::fitPanel(readings, {0, 0, 0});
  EXPECT_TRUE(panel.has_value());
  if (!panel)
    return {};
  const vantor::display::CalibratedDisplay shown{*panel, vantor::display::calibrate(*panel, params)};
  return {shown, params, vantor::display::displayProfileBytes(shown, params, "Display", "")};
}

BuiltTable buildTable(int count, int version) {
  vantor::DisplayParams params;
  params.profileVersion = version;
  params.profileType = 0;
  return buildProfile(measureMonitor(count, 7 + count), params);
}

struct RoundTripFigures {
  double mean = 0, max = 0, over8 = 0, darkMean = 0;
};

// Device colours to Lab through the profile, back to device colours and to
// Lab again: the difference of the two Labs. Random colours of the whole
// gamut, and random dark ones for the colours below L* 10.
RoundTripFigures roundTrip(const std::vector<uint8_t>& bytes) {
  RoundTripFigures f;
  cmsHPROFILE h = cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM there = cmsCreateTransform(h, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  cmsHTRANSFORM back = cmsCreateTransform(lab, TYPE_Lab_DBL, h, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  EXPECT_TRUE(h && there && back);
  if (h && there && back) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> any(0.0, 1.0), dark(0.0, 0.2);
    int all = 0, over8 = 0, darkCount = 0;
    double sum = 0, darkSum = 0;
    for (int i = 0; i < 6000; ++i) {
      const bool darkOne = i >= 3000;
      const double rgb[3] = {darkOne ? dark(random) : any(random), darkOne ? dark(random) : any(random),
                             darkOne ? dark(random) : any(random)};
      cmsCIELab first, second;
      double again[3];
      cmsDoTransform(there, rgb, &first, 1);
      cmsDoTransform(back, &first, again, 1);
      cmsDoTransform(there, again, &second, 1);
      const double e = cmsCIE2000DeltaE(&first, &second, 1, 1, 1);
      if (first.L < 10) {
        darkSum += e;
        ++darkCount;
      }
      if (darkOne)
        continue;
      sum += e;
      f.max = std::max(f.max, e);
      over8 += e > 8;
      ++all;
    }
    f.mean = sum / all;
    f.over8 = 100.0 * over8 / all;
    f.darkMean = darkCount ? darkSum / darkCount : 0;
  }
  if (there)
    cmsDeleteTransform(there);
  if (back)
    cmsDeleteTransform(back);
  cmsCloseProfile(lab);
  if (h)
    cmsCloseProfile(h);
  return f;
}

using vdt::test::HeldOutFigures;

// The profile's way there against the monitor, on colours the build never
// measured: the monitor is driven through the calibration curves the
// profile describes, its light (the flare the instrument sees included)
// relative to its white and adapted to D50.
HeldOutFigures heldOut(const BuiltTable& b, const Instrument& how = {}) {
  HeldOutFigures f;
  cmsHPROFILE h = cmsOpenProfileFromMem(b.bytes.data(), static_cast<cmsUInt32Number>(b.bytes.size()));
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM there = cmsCreateTransform(h, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  EXPECT_TRUE(h && there);
  auto shown = [&](const Vec3& rgb) {
    Vec3 level{};
    for (int c = 0; c < 3; ++c)
      level[c] = vantor::display::curveAt(b.display.calibration.curves[c], rgb[c] * 255.0) / 65535.0 * 255.0;
    return seenXyz(how, level);
  };
  const Vec3 white = shown({1, 1, 1});
  const auto chad = vantor::display::adaptationToD50(white, b.params.chromaticAdaptation);
  if (there)
    f = vdt::test::heldOutThroughProfile(
        there,
        [&](const Vec3& rgb) {
          const Vec3 xyz = shown(rgb);
          return vantor::display::mul(chad, Vec3{xyz[0] / white[1], xyz[1] / white[1], xyz[2] / white[1]});
        },
        2000);
  if (there)
    cmsDeleteTransform(there);
  cmsCloseProfile(lab);
  if (h)
    cmsCloseProfile(h);
  return f;
}

double forwardMean(const BuiltTable& b) { return heldOut(b).mean; }

// The lightness the profile gives along the greys and each channel's ramp
// rises step by step; the smallest rise found (negative: a fall).
double leastRise(const std::vector<uint8_t>& bytes) {
  cmsHPROFILE h = cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM there = cmsCreateTransform(h, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  EXPECT_TRUE(h && there);
  double least = INFINITY;
  for (const Vec3& direction : {Vec3{1, 1, 1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
    double last = -INFINITY;
    for (int step = 0; step <= 255 && there; ++step) {
      const double rgb[3] = {direction[0] * step / 255.0, direction[1] * step / 255.0, direction[2] * step / 255.0};
      cmsCIELab out;
      cmsDoTransform(there, rgb, &out, 1);
      if (step > 0)
        least = std::min(least, out.L - last);
      last = out.L;
    }
  }
  if (there)
    cmsDeleteTransform(there);
  cmsCloseProfile(lab);
  if (h)
    cmsCloseProfile(h);
  return least;
}

}  // namespace

TEST(DisplayTableProfile, TheWayBackReturnsTheColoursOfAMonitorWhoseChannelsInteract) {
  mixChannels();
  // The monitor is not additive: red and green shown together are not the
  // sum of each shown alone.
  {
    const Vec3 black = monitorXyz({0, 0, 0}), red = monitorXyz({160, 0, 0}), green = monitorXyz({0, 160, 0});
    const Vec3 both = monitorXyz({160, 160, 0});
    EXPECT_GT(std::abs(both[1] - (red[1] + green[1] - black[1])), 0.02 * both[1]);
  }
  for (int count : {200, 900})
    for (int version : {2, 4}) {
      SCOPED_TRACE(testing::Message() << count << " measurements, version " << version);
      const BuiltTable b = buildTable(count, version);
      ASSERT_FALSE(b.bytes.empty());
      const RoundTripFigures f = roundTrip(b.bytes);
      const double forward = forwardMean(b);
      std::printf("%d measurements, v%d: round trip mean %.3f max %.3f, %.2f %% over 8, below L* 10 %.3f; "
                  "forward mean %.3f, profile %zu bytes\n",
                  count, version, f.mean, f.max, f.over8, f.darkMean, forward, b.bytes.size());
      EXPECT_LE(f.mean, 0.5);
      EXPECT_LE(f.max, 2.0);
      EXPECT_EQ(f.over8, 0.0);
      EXPECT_LE(f.darkMean, 0.5);
      // The way there follows the mixing through the correction fitted to
      // the measurements (the additive model alone was 6.5 off); more
      // measurements follow it closer.
      EXPECT_LE(forward, count == 200 ? 1.25 : 0.85);
      EXPECT_GE(leastRise(b.bytes), 0.0);
      // The tag of each version's own form: lut16 for 2, lutBtoA for 4.
      cmsHPROFILE h = cmsOpenProfileFromMem(b.bytes.data(), static_cast<cmsUInt32Number>(b.bytes.size()));
      ASSERT_NE(h, nullptr);
      char type[4] = {};
      ASSERT_EQ(cmsReadRawTag(h, cmsSigBToA0Tag, nullptr, 0) > 4, true);
      std::vector<char> raw(cmsReadRawTag(h, cmsSigBToA0Tag, nullptr, 0));
      cmsReadRawTag(h, cmsSigBToA0Tag, raw.data(), static_cast<cmsUInt32Number>(raw.size()));
      std::copy(raw.begin(), raw.begin() + 4, type);
      EXPECT_EQ(std::string(type, 4), version == 2 ? "mft2" : "mBA ");
      cmsCloseProfile(h);
    }
  VmReset();
}

// A monitor whose channels take light from each other: the rows of its
// mixing do not sum to 1, and by different amounts, so its white is not the
// sum of its primaries and is tinted away from it. The calibration aims at
// D65 through the corrected model and the monitor shows D65; the way from a
// colour to its RGB returns the colour; the matrix profile takes the
// device's white to the connection space's white.
TEST(DisplayTableProfile, AMonitorWhoseWhiteIsNotTheSumIsCalibratedToTheTargetWhite) {
  const double rowsBelowOne[9] = {0.80, 0.08, 0.04, 0.05, 0.88, 0.04, 0.02, 0.06, 0.82};
  ASSERT_NO_FATAL_FAILURE(mixChannels(rowsBelowOne));

  const auto panel = vantor::display::fitPanel(measureMonitor(400, 11), {0, 0, 0});
  ASSERT_TRUE(panel.has_value());
  ASSERT_FALSE(panel->correction.empty());
  vantor::DisplayParams params;
  params.whitePointType = 3;
  params.whiteYxy = {1.0, 0.3127, 0.3290};
  const vantor::display::CalibratedDisplay shown{*panel, vantor::display::calibrate(*panel, params)};

  const auto xy = [](const Vec3& xyz) {
    const double sum = xyz[0] + xyz[1] + xyz[2];
    return std::array<double, 2>{xyz[0] / sum, xyz[1] / sum};
  };
  // The monitor's white through the calibration's curves.
  Vec3 input{};
  for (int c = 0; c < 3; ++c)
    input[c] = shown.calibration.curves[c][255] / 65535.0 * 255.0;
  const auto seen = xy(monitorXyz(input));
  const auto recorded = xy(shown.calibration.white);
  std::printf("calibrated white: monitor x %.4f y %.4f, recorded x %.4f y %.4f\n", seen[0], seen[1], recorded[0],
              recorded[1]);
  EXPECT_LT(std::hypot(seen[0] - 0.3127, seen[1] - 0.3290), 0.003);
  EXPECT_LT(std::hypot(recorded[0] - 0.3127, recorded[1] - 0.3290), 0.001);

  // A colour's RGB shows that colour again.
  {
    const Vec3 white = shown.calibration.white;
    const auto lab = [&](const Vec3& v) {
      cmsCIEXYZ x{v[0] / white[1], v[1] / white[1], v[2] / white[1]};
      const cmsCIEXYZ w{white[0] / white[1], 1.0, white[2] / white[1]};
      cmsCIELab l;
      cmsXYZ2Lab(&w, &l, &x);
      return l;
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<double> any(0.05, 0.95);
    double worst = 0;
    for (int i = 0; i < 200; ++i) {
      const Vec3 rgb{any(random), any(random), any(random)};
      const Vec3 colour = shown.xyz(rgb);
      cmsCIELab first = lab(colour), second = lab(shown.xyz(shown.rgbFor(colour)));
      worst = std::max(worst, cmsCIE2000DeltaE(&first, &second, 1, 1, 1));
    }
    EXPECT_LT(worst, 0.05);
  }

  // The matrix profile: device white is D50 in relative colorimetry.
  params.profileType = 1;
  const std::vector<uint8_t> bytes = vantor::display::displayProfileBytes(shown, params, "Display", "");
  cmsHPROFILE h = cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  ASSERT_NE(h, nullptr);
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM there = cmsCreateTransform(h, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  ASSERT_NE(there, nullptr);
  const double full[3] = {1, 1, 1};
  cmsCIELab white;
  cmsDoTransform(there, full, &white, 1);
  EXPECT_NEAR(white.L, 100, 0.05);
  EXPECT_NEAR(white.a, 0, 0.05);
  EXPECT_NEAR(white.b, 0, 0.05);
  cmsDeleteTransform(there);
  cmsCloseProfile(labProfile);
  cmsCloseProfile(h);
  VmReset();
}

TEST(DisplayTableProfile, AMonitorWhoseChannelsAddUpIsFollowedAsTheAdditiveModelFollowsIt) {
  ASSERT_EQ(VmReset(), VM_OK);
  ASSERT_EQ(VmAttach(0, "Calibrating Panel"), VM_OK);
  // The channels add up: red and green shown together are the sum of each
  // shown alone.
  {
    const Vec3 black = monitorXyz({0, 0, 0}), red = monitorXyz({160, 0, 0}), green = monitorXyz({0, 160, 0});
    const Vec3 both = monitorXyz({160, 160, 0});
    EXPECT_LT(std::abs(both[1] - (red[1] + green[1] - black[1])), 1e-3 * both[1]);
  }
  for (int version : {2, 4}) {
    SCOPED_TRACE(testing::Message() << "version " << version);
    const BuiltTable b = buildTable(200, version);
    ASSERT_FALSE(b.bytes.empty());
    const RoundTripFigures f = roundTrip(b.bytes);
    const double forward = forwardMean(b);
    std::printf("additive monitor, v%d: round trip mean %.3f max %.3f, below L* 10 %.3f; forward mean %.3f\n",
                version, f.mean, f.max, f.darkMean, forward);
    // As the additive model alone gave (0.013 there, round trip 0.010
    // mean and 0.59 max).
    EXPECT_LE(forward, 0.02);
    EXPECT_LE(f.mean, 0.05);
    EXPECT_LE(f.max, 0.65);
    EXPECT_LE(f.darkMean, 0.05);
    EXPECT_GE(leastRise(b.bytes), 0.0);
  }
  VmReset();
}

// A panel with sRGB's tone curve: a straight toe near black (1/12.92 of the
// drive below 0.04045) and a 2.4 power above it, which no single power law
// follows in the shadows. The calibrating panel's own preset curves turn
// its native channels into that curve; its channels still add up.
void srgbToneCurvePanel() {
  ASSERT_EQ(VmReset(), VM_OK);
  ASSERT_EQ(VmAttach(0, "Calibrating Panel"), VM_OK);
  VmPreset p{};
  ASSERT_EQ(VmPresetState(0, VM_PRESET_CAL1, &p), VM_OK);
  const double native[3] = {2.35, 2.20, 2.05};  // the panel's own exponents
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < VM_CURVE_SIZE; ++i) {
      const double t = i / double(VM_CURVE_SIZE - 1);
      const double linear = t <= 0.04045 ? t / 12.92 : std::pow((t + 0.055) / 1.055, 2.4);
      p.outputCurves[c][i] = static_cast<uint16_t>(std::lround(std::pow(linear, 1.0 / native[c]) * 65535.0));
    }
  ASSERT_EQ(VmSetPresetState(0, VM_PRESET_CAL1, &p), VM_OK);
  ASSERT_EQ(VmSetVcp(0, VM_VCP_PRESET, VM_PRESET_CAL1), VM_OK);
}

// The matrix and the table profile of that panel, measured through the
// instrument's noise with the flare of a lit room on the screen, on colours
// never measured: right in the shadows as overall, and closer with more
// patches. The table profile's way back returns the colours its way there
// gives.
TEST(DisplayTableProfile, BothProfilesFollowAPanelsShadowsCloserWithMorePatches) {
  ASSERT_NO_FATAL_FAILURE(srgbToneCurvePanel());
  const double flareY = 0.8;  // as much again as the panel's own black
  const Instrument how{{flareY * 0.9642 * 1.02, flareY, flareY * 0.8249 * 0.7}, 1.0, 3};
  for (int type : {1, 0})
    for (bool calibrated : {false, true}) {
      double lastDark = INFINITY;
      for (int count : {200, 500, 900}) {
        SCOPED_TRACE(testing::Message() << "profile type " << type << (calibrated ? ", calibrated" : ", native")
                                        << ", " << count << " patches");
        vantor::DisplayParams params;
        params.profileType = type;
        if (!calibrated) {
          params.whitePointType = 1;
          params.luminanceType = 2;
          params.gammaType = 3;
        }
        const BuiltTable b = buildProfile(measureMonitor(count, 7 + count, how), params);
        ASSERT_FALSE(b.bytes.empty());
        const HeldOutFigures f = heldOut(b, how);
        std::printf("shadows, type %d %s, %d patches: mean %.3f p95 %.3f max %.3f, below L* 10 %.3f\n", type,
                    calibrated ? "calibrated" : "native", count, f.mean, f.p95, f.max, f.darkMean);
        EXPECT_LE(f.p95, 0.4);
        if (count >= 500)
          EXPECT_LE(f.darkMean, 0.5);
        EXPECT_LT(f.darkMean, lastDark);
        lastDark = f.darkMean;
        if (type == 0) {
          const RoundTripFigures r = roundTrip(b.bytes);
          std::printf("  round trip mean %.3f max %.3f, below L* 10 %.3f\n", r.mean, r.max, r.darkMean);
          EXPECT_LE(r.mean, 0.05);
          EXPECT_LE(r.max, 0.65);
          EXPECT_LE(r.darkMean, 0.05);
        }
      }
    }
  VmReset();
}
