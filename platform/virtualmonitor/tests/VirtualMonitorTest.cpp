// The monitors behind the screens: each model's light, its controls, and
// bad input that changes nothing.
#include <QGuiApplication>
#include "ExportedFunctions.h"
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Binder.h"
#include "Colorimetry.h"
#include "TestSupport.h"
#include "VirtualMonitor.h"

namespace {

// Drives the virtual monitors through their C functions and compares the light they report with
// numbers worked out by hand. The tests share the library's state, so the fixture resets it first,
// and a test then attaches a model to screen 0, moves a control and reads the light again. Colours
// go in as levels of 0 to 255 at a global pixel and come back as XYZ, from which chromaticities
// are derived. Later expectations in a test often depend on controls set earlier in it, so the
// order of the steps matters.
const char* const kModels[] = {"Ideal", "DDC Panel", "Calibrating Panel", "Calibrating Panel 0.9", "Built-in Panel",
                               "Plain Panel"};

// A tristimulus value with its chromaticities: x and y of CIE 1931, u and v of the 1976 diagram
// (u', v'). The D65 white 0.95047, 1, 1.08883 sums to 3.0393, which gives x = 0.3127 and y =
// 0.3290. An all-zero colour divides by zero and gives NaN; the panels' black can be used because
// its luminance is above zero.
struct Xyz {
  double X = 0, Y = 0, Z = 0;
  double x() const { return X / (X + Y + Z); }
  double y() const { return Y / (X + Y + Z); }
  double u() const { return 4 * X / (X + 15 * Y + 3 * Z); }
  double v() const { return 9 * Y / (X + 15 * Y + 3 * Z); }
};

// Works on screen 0 throughout. The value-returning helpers use EXPECT, since ASSERT needs a
// function returning void; after a failure they still return what their variables hold, and the
// test goes on.
class Monitor : public ::testing::Test {
 protected:
  // The reset reads the environment and settings again, so a test that changes either has to undo
  // it or the next test starts with another model. A fatal failure here keeps the test body from
  // running.
  void SetUp() override { ASSERT_EQ(VmReset(), VM_OK); }

  // The ASSERT leaves only this helper; the calling test goes on after a failed attach.
  void attach(const char* model) { ASSERT_EQ(VmAttach(0, model), VM_OK) << model; }

  VmMonitorInfo info() {
    VmMonitorInfo i{};
    EXPECT_EQ(VmDescribe(0, &i), VM_OK);
    return i;
  }
  // The screen's centre and top-left pixel.
  std::pair<int, int> centre() {
    // Integer halves pick a real pixel: a width of 800 gives column 400, whose middle lies at
    // 400.5, just right of the true centre.
    VmMonitorInfo i = info();
    return {i.x + i.width / 2, i.y + i.height / 2};
  }
  Xyz light(double r, double g, double b) {
    auto [x, y] = centre();
    return lightAt(r, g, b, x, y);
  }
  Xyz lightAt(double r, double g, double b, int x, int y) {
    double v[3] = {};
    EXPECT_EQ(VmModelXYZ(0, r, g, b, x, y, v), VM_OK);
    return {v[0], v[1], v[2]};
  }
  int vcp(int code) {
    // The -1 starts are outside the controls' range, so a call that reports success without
    // writing shows up as a wrong value.
    int32_t current = -1, maximum = -1;
    EXPECT_EQ(VmGetVcp(0, code, &current, &maximum), VM_OK);
    return current;
  }
};

// Attaches nothing: the ideal display is what the reset leaves when no model is configured.
TEST_F(Monitor, IdealIsTheSrgbDisplayTheInstrumentsHaveAlwaysRead) {
  // sRGB primaries, gamma 2.2, D65 white of 120 cd/m2, black of 0.2 under every colour.
  const double m[3][3] = {{0.4124564, 0.3575761, 0.1804375},
                          {0.2126729, 0.7151522, 0.0721750},
                          {0.0193339, 0.1191920, 0.9503041}};
  const double d65[3] = {0.95047, 1.0, 1.08883};
  const double colours[][3] = {{255, 255, 255}, {0, 0, 0}, {200, 50, 50}, {128, 128, 128}, {0, 255, 0}, {30, 60, 240}};
  EXPECT_STREQ(info().model, "Ideal");
  for (const auto& c : colours) {
    double expected[3];
    for (int i = 0; i < 3; ++i) {
      expected[i] = 0.2 * d65[i];
      // The black is added under the colour, so the primaries span 120 - 0.2 = 119.8 cd/m2. Grey
      // 128 gives (128 / 255)^2.2 = 0.2195, hence Y = 0.2 + 119.8 * 0.2195 = 26.5.
      for (int j = 0; j < 3; ++j) expected[i] += 119.8 * m[i][j] * std::pow(c[j] / 255.0, 2.2);
    }
    // The same wherever on the screen.
    for (auto [x, y] : {centre(), std::pair<int, int>{info().x, info().y}}) {
      Xyz got = lightAt(c[0], c[1], c[2], x, y);
      // A relative tolerance suits both the bright and the black rows; the small constant leaves
      // room for rounding near zero.
      EXPECT_NEAR(got.X, expected[0], 1e-6 * expected[0] + 1e-9) << c[0] << " " << c[1] << " " << c[2];
      EXPECT_NEAR(got.Y, expected[1], 1e-6 * expected[1] + 1e-9);
      EXPECT_NEAR(got.Z, expected[2], 1e-6 * expected[2] + 1e-9);
    }
  }
}

// These are the figures with untouched controls. The DDC and calibrating panels show 180 cd/m2
// because their luminance control starts at 75, not at its maximum.
TEST_F(Monitor, EachModelsWhiteAndBlackAtStart) {
  const struct {
    const char* model;
    double white, black, x, y;
  } cases[] = {
      {"Ideal", 120, 0.2, 0.3127, 0.3290},
      {"DDC Panel", 180, 0.2, 0.3040, 0.3203},  // native 7100 K
      {"Calibrating Panel", 180, 0.2, 0.3040, 0.3203},
      {"Calibrating Panel 0.9", 180, 0.2, 0.3040, 0.3203},
      {"Built-in Panel", 500, 0.5, 0.3127, 0.3290},
      {"Plain Panel", 250, 0.3, 0.3127, 0.3290},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    attach(c.model);
    Xyz white = light(255, 255, 255), black = light(0, 0, 0);
    // The centre pixel lies half a pixel off the centre of the fall-off.
    EXPECT_NEAR(white.Y, c.white, 1e-5 * c.white);
    EXPECT_NEAR(black.Y, c.black, 1e-5 * c.black);
    EXPECT_NEAR(white.x(), c.x, 0.0002);
    EXPECT_NEAR(white.y(), c.y, 0.0002);
    // The black has the white's tint, not a neutral one of its own.
    EXPECT_NEAR(black.x(), c.x, 0.0002);
  }
}

TEST_F(Monitor, TheDdcPanelsGreyIsOffNeutralAndItsGammaDiffersByChannel) {
  attach("DDC Panel");
  Xyz white = light(255, 255, 255), grey = light(128, 128, 128);
  EXPECT_GT(std::hypot(grey.x() - white.x(), grey.y() - white.y()), 0.003);
  // Blue's lower gamma keeps the grey bluer than the white.
  EXPECT_LT(grey.y(), white.y());
}

// Checks two functions against each other: the spectrum, integrated back to XYZ, has to give what
// VmModelXYZ reports for the same pixel. The top-left pixel is included because its white is
// shifted on panels with a fall-off.
TEST_F(Monitor, TheSpectrumIsAPositiveMixGivingTheColourExactly) {
  const double colours[][3] = {{255, 255, 255}, {0, 0, 0}, {200, 50, 50}, {255, 0, 0}, {0, 255, 0},
                               {0, 0, 255},     {10, 10, 10}, {128, 200, 90}};
  for (const char* model : kModels) {
    // The wide panels' red is a hair beyond what light can be at 10 nm.
    const bool wide = std::string(model) != "Ideal" && std::string(model) != "Plain Panel";
    SCOPED_TRACE(model);
    attach(model);
    VmMonitorInfo i = info();
    for (auto [x, y] : {centre(), std::pair<int, int>{i.x, i.y}}) {
      for (const auto& c : colours) {
        double s[VM_SPECTRUM_SIZE];
        ASSERT_EQ(VmModelSpectrum(0, c[0], c[1], c[2], x, y, s, VM_SPECTRUM_SIZE), VM_OK);
        kv::cie::Spectrum spectrum{};
        for (int k = 0; k < VM_SPECTRUM_SIZE; ++k) {
          // Light has no negative power, so a spectrum that matches the colour by dipping below
          // zero at some wavelength fails.
          EXPECT_GE(s[k], 0.0);
          spectrum[static_cast<size_t>(k)] = s[k];
        }
        auto xyz = kv::cie::luminousTristimulus(spectrum);
        Xyz want = lightAt(c[0], c[1], c[2], x, y);
        // Only pure red on a wide panel gets the loose 0.2 %; {200, 50, 50} and black keep the
        // tight bound. All three components are measured against Y, so the allowance does not
        // shrink for a small Z.
        const double tolerance = (wide && c[1] == 0 && c[2] == 0 && c[0] > 0 ? 0.002 : 1e-6) * want.Y + 1e-9;
        EXPECT_NEAR(xyz[0], want.X, tolerance) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_NEAR(xyz[1], want.Y, tolerance);
        EXPECT_NEAR(xyz[2], want.Z, tolerance);
      }
    }
  }
}

TEST_F(Monitor, LuminanceContrastAndGainsOverDdc) {
  attach("DDC Panel");
  EXPECT_EQ(vcp(VM_VCP_LUMINANCE), 75);
  EXPECT_EQ(vcp(VM_VCP_CONTRAST), 50);
  double before = light(255, 255, 255).Y;
  ASSERT_EQ(VmSetVcp(0, VM_VCP_LUMINANCE, 100), VM_OK);
  // The white runs from 30 cd/m2 at 0 to 230 at 100. The starting value fits the same line: 30 +
  // 200 * 0.75 = 180.
  EXPECT_NEAR(light(255, 255, 255).Y, 230, 230e-5);
  EXPECT_GT(light(255, 255, 255).Y, before);
  ASSERT_EQ(VmSetVcp(0, VM_VCP_LUMINANCE, 0), VM_OK);
  EXPECT_NEAR(light(255, 255, 255).Y, 30, 30e-5);
  // The black follows the backlight, keeping the contrast ratio of 180 / 0.2 = 900: 30 / 900 =
  // 0.033 cd/m2. Luminance stays at 0 for the rest of this test, so the later comparisons are
  // relative.
  EXPECT_NEAR(light(0, 0, 0).Y, 30.0 / 900, 30e-5 / 900);

  // At contrast 50 the levels near white differ; at 100 they clip alike.
  EXPECT_LT(light(250, 250, 250).Y, light(255, 255, 255).Y * 0.99);
  ASSERT_EQ(VmSetVcp(0, VM_VCP_CONTRAST, 100), VM_OK);
  EXPECT_NEAR(light(250, 250, 250).Y, light(255, 255, 255).Y, 1e-9);
  // Clipping is confined to the top of the range: mid levels remain distinguishable at full
  // contrast.
  EXPECT_LT(light(100, 100, 100).Y, light(255, 255, 255).Y);

  // The blue gain takes blue out of the white.
  ASSERT_EQ(VmSetVcp(0, VM_VCP_CONTRAST, 50), VM_OK);
  // Taken afresh after contrast is back at 50, so that the gain is the one difference between the
  // two whites.
  Xyz full = light(255, 255, 255);
  ASSERT_EQ(VmSetVcp(0, VM_VCP_BLUE_GAIN, 80), VM_OK);
  Xyz less = light(255, 255, 255);
  // Z over Y compares the tint, not the brightness, as the gain also lowers Y a little.
  EXPECT_LT(less.Z / less.Y, full.Z / full.Y);
  EXPECT_EQ(vcp(VM_VCP_BLUE_GAIN), 80);
}

TEST_F(Monitor, TheSrgbPresetBalancesTheWhiteToD65) {
  attach("DDC Panel");
  EXPECT_EQ(vcp(VM_VCP_PRESET), VM_PRESET_NATIVE);
  ASSERT_EQ(VmSetVcp(0, VM_VCP_PRESET, VM_PRESET_SRGB), VM_OK);
  Xyz white = light(255, 255, 255);
  EXPECT_NEAR(white.x(), 0.3127, 0.0002);
  EXPECT_NEAR(white.y(), 0.3290, 0.0002);
  // Hardware presets belong to the calibrating panels.
  EXPECT_EQ(VmSetVcp(0, VM_VCP_PRESET, VM_PRESET_CAL1), VM_UNKNOWN_PRESET);
  // The refused preset must leave the earlier selection in place.
  EXPECT_EQ(vcp(VM_VCP_PRESET), VM_PRESET_SRGB);
}

TEST_F(Monitor, TheVideoCardRampsComeBeforeThePanel) {
  attach("Plain Panel");
  uint16_t r[VM_RAMP_SIZE], g[VM_RAMP_SIZE], b[VM_RAMP_SIZE];
  ASSERT_EQ(VmGetRamps(0, r, g, b, VM_RAMP_SIZE), VM_OK);
  for (int i = 0; i < VM_RAMP_SIZE; ++i) {
    // The identity ramp spreads 8-bit indices over 16 bits: 255 * 257 = 65535.
    EXPECT_EQ(r[i], i * 257);
    EXPECT_EQ(b[i], i * 257);
  }
  Xyz half = light(127.5, 127.5, 127.5);
  // Half the identity, rounded down: the last entry is 65535 / 2 = 32767, so a white of 255
  // reaches the panel as level 127.5.
  for (int i = 0; i < VM_RAMP_SIZE; ++i) r[i] = g[i] = b[i] = static_cast<uint16_t>(i * 257 / 2);
  ASSERT_EQ(VmSetRamps(0, r, g, b, VM_RAMP_SIZE), VM_OK);
  // The rounding puts the ramp's end about 0.0015 % below one half, which gamma roughly doubles;
  // 1e-4 leaves room for that.
  EXPECT_NEAR(light(255, 255, 255).Y, half.Y, 1e-4 * half.Y);
  uint16_t back[3][VM_RAMP_SIZE];
  ASSERT_EQ(VmGetRamps(0, back[0], back[1], back[2], VM_RAMP_SIZE), VM_OK);
  EXPECT_EQ(back[1][255], 255 * 257 / 2);
}

TEST_F(Monitor, AHardwareCalibrationActsOnceItsPresetIsSelected) {
  attach("Calibrating Panel");
  VmPreset p{};
  ASSERT_EQ(VmPresetState(0, VM_PRESET_CAL1, &p), VM_OK);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(p.hueSaturation[i], 50);
  EXPECT_EQ(p.matrix[0], 1.0);
  EXPECT_EQ(p.inputCurves[0][VM_CURVE_SIZE - 1], 65535);
  // Both are read in the native preset before anything is written, as references for the steps
  // below.
  Xyz redNative = light(255, 0, 0), redHalf = light(127.5, 0, 0);
  // Half the red in the matrix: full red reads as half the video level did.
  p.matrix[0] = 0.5;
  // Changed to see that it is stored; red's light must still match the half level below.
  p.hueSaturation[3] = 60;
  ASSERT_EQ(VmSetPresetState(0, VM_PRESET_CAL1, &p), VM_OK);
  EXPECT_NEAR(light(255, 0, 0).Y, redNative.Y, 1e-9);  // not selected yet
  ASSERT_EQ(VmSetVcp(0, VM_VCP_PRESET, VM_PRESET_CAL1), VM_OK);
  // The matrix acts on video levels ahead of the panel's gamma, so 0.5 * 255 = 127.5 is the level
  // to compare with, not half the luminance.
  EXPECT_NEAR(light(255, 0, 0).Y, redHalf.Y, 0.002 * redHalf.Y);
  VmPreset back{};
  ASSERT_EQ(VmPresetState(0, VM_PRESET_CAL1, &back), VM_OK);
  EXPECT_EQ(back.matrix[0], 0.5);
  EXPECT_EQ(back.hueSaturation[3], 60);
  // Writing CAL1 must leave the neighbouring preset at the identity.
  ASSERT_EQ(VmPresetState(0, VM_PRESET_CAL2, &back), VM_OK);
  EXPECT_EQ(back.matrix[0], 1.0);
  ASSERT_EQ(VmSetVcp(0, VM_VCP_PRESET, VM_PRESET_NATIVE), VM_OK);
  EXPECT_NEAR(light(255, 0, 0).Y, redNative.Y, 1e-9);
}

TEST_F(Monitor, CornersAreDimmerAndTheirWhiteShifted) {
  attach("DDC Panel");
  VmMonitorInfo i = info();
  Xyz middle = light(255, 255, 255);
  const std::pair<int, int> corners[] = {
      {i.x, i.y}, {i.x + i.width - 1, i.y}, {i.x, i.y + i.height - 1}, {i.x + i.width - 1, i.y + i.height - 1}};
  for (auto [x, y] : corners) {
    Xyz corner = lightAt(255, 255, 255, x, y);
    EXPECT_NEAR(corner.Y / middle.Y, 0.88, 0.003);
    // The shift is a distance in u', v', where equal steps are closer to equal visible differences
    // than in x, y.
    EXPECT_NEAR(std::hypot(corner.u() - middle.u(), corner.v() - middle.v()), 0.004, 0.0002);
  }
  // Half-way to the corner a quarter of it.
  Xyz between = lightAt(255, 255, 255, i.x + i.width / 4, i.y + i.height / 4);
  // The fall-off grows with the square of the distance from the centre: half-way out it is 0.12 *
  // 0.5^2 = 0.03, so 97 % of the light remains.
  EXPECT_NEAR(between.Y / middle.Y, 1 - 0.12 / 4, 0.003);

  // Corner luminance of 1 and no white shift: the panel turns uniform, and the corner must take on
  // the centre's luminance and tint.
  ASSERT_EQ(VmSetNonUniformity(0, 1.0, 0.0), VM_OK);
  Xyz flat = lightAt(255, 255, 255, i.x, i.y);
  EXPECT_NEAR(flat.Y, 180, 1e-9);
  EXPECT_NEAR(flat.Y, lightAt(255, 255, 255, i.x + i.width / 2, i.y + i.height / 2).Y, 1e-9);
  EXPECT_NEAR(flat.u(), middle.u(), 1e-7);
}

TEST_F(Monitor, ZoneScalingToTheDimmestZoneCancelsTheCornerFallOff) {
  attach("Calibrating Panel");
  VmMonitorInfo i = info();
  // The middle of a zone in global pixels. For instance, a width of 800 in 4 columns would give
  // 100, 300, 500 and 700 from the left edge. Multiplying before dividing keeps the integer
  // rounding below one pixel.
  auto zoneCentre = [&](int row, int column) {
    return std::pair{i.x + (2 * column + 1) * i.width / (2 * VM_ZONE_COLUMNS),
                     i.y + (2 * row + 1) * i.height / (2 * VM_ZONE_ROWS)};
  };
  // Each zone's white, then its scale down to the dimmest zone's luminance.
  std::vector<double> whiteY;
  // Row by row, the order in which the scales are handed over.
  for (int r = 0; r < VM_ZONE_ROWS; ++r)
    for (int c = 0; c < VM_ZONE_COLUMNS; ++c) {
      auto [x, y] = zoneCentre(r, c);
      whiteY.push_back(lightAt(255, 255, 255, x, y).Y);
    }
  const double dimmest = *std::min_element(whiteY.begin(), whiteY.end());
  std::vector<uint16_t> scale;
  // Each zone gets three equal scales, so it is dimmed without changing tint. The dimmest zone
  // gets VM_ZONE_FULL itself and the brighter ones less, so no scale exceeds the limit
  // VmSetZoneScaling accepts.
  for (double y : whiteY)
    for (int c = 0; c < 3; ++c) scale.push_back(static_cast<uint16_t>(std::lround(double{VM_ZONE_FULL} * dimmest / y)));

  const std::pair<int, int> corners[] = {
      {i.x, i.y}, {i.x + i.width - 1, i.y}, {i.x, i.y + i.height - 1}, {i.x + i.width - 1, i.y + i.height - 1}};
  // Reads the centre again on each call, because scaling dims it as well; a centre kept from
  // before would make the corners look worse than they are.
  auto worstFallOff = [&] {
    const double middle = light(255, 255, 255).Y;
    double worst = 0;
    for (auto [x, y] : corners) worst = std::max(worst, 1 - lightAt(255, 255, 255, x, y).Y / middle);
    return worst;
  };
  EXPECT_NEAR(worstFallOff(), 0.12, 0.003);
  ASSERT_EQ(VmSetZoneScaling(0, scale.data(), int32_t(scale.size())), VM_OK);
  EXPECT_NEAR(worstFallOff(), 0.12, 0.003) << "set, not yet switched on";
  ASSERT_EQ(VmSwitchZoneScaling(0, 1), VM_OK);
  EXPECT_LT(worstFallOff(), 0.02);
  // Uniformity is bought with light: the centre comes down to the dimmest zone's luminance.
  EXPECT_NEAR(light(255, 255, 255).Y, dimmest, dimmest * 0.002);
  // Between the zone centres too, not only at the corners.
  for (auto [x, y] : {std::pair{i.x + i.width / 5, i.y + i.height / 7}, std::pair{i.x + i.width * 3 / 5, i.y + i.height - 9}})
    EXPECT_NEAR(lightAt(255, 255, 255, x, y).Y, dimmest, dimmest * 0.02);

  std::vector<uint16_t> back(scale.size());
  int32_t on = -1;
  ASSERT_EQ(VmGetZoneScaling(0, back.data(), int32_t(back.size()), &on), VM_OK);
  // Switching on must not alter the stored scales.
  EXPECT_EQ(back, scale);
  EXPECT_EQ(on, 1);
  ASSERT_EQ(VmSwitchZoneScaling(0, 0), VM_OK);
  EXPECT_NEAR(worstFallOff(), 0.12, 0.003);

  // Only the calibrating panels have zones.
  attach("DDC Panel");
  EXPECT_EQ(VmSetZoneScaling(0, scale.data(), int32_t(scale.size())), VM_NOT_SUPPORTED);
  EXPECT_EQ(VmSwitchZoneScaling(0, 1), VM_NOT_SUPPORTED);
}

TEST_F(Monitor, TheBuiltInPanelsBacklight) {
  attach("Built-in Panel");
  double level = -1;
  ASSERT_EQ(VmGetBacklight(0, &level), VM_OK);
  EXPECT_EQ(level, 1.0);
  ASSERT_EQ(VmBacklight(0, 0.5), VM_OK);
  // The backlight level has a gamma of its own: half gives 500 * 0.5^2.2 = 108.8 cd/m2, not 250.
  EXPECT_NEAR(light(255, 255, 255).Y, 500 * std::pow(0.5, 2.2), 1e-5 * 500);
  ASSERT_EQ(VmGetBacklight(0, &level), VM_OK);
  EXPECT_EQ(level, 0.5);
  int32_t current, maximum;
  // Backlight and DDC controls exclude each other on these two models, so each refuses the other's
  // calls.
  EXPECT_EQ(VmGetVcp(0, VM_VCP_LUMINANCE, &current, &maximum), VM_NOT_SUPPORTED);
  attach("DDC Panel");
  EXPECT_EQ(VmBacklight(0, 0.5), VM_NOT_SUPPORTED);
  EXPECT_EQ(VmGetBacklight(0, &level), VM_NOT_SUPPORTED);
}

TEST_F(Monitor, WhatEachModelSaysOfItself) {
  const struct {
    const char* model;
    const char* maker;
    const char* connector;
    const char* firmware;
    int apple, ddc, backlight, calibration;
    double reflectance;
  } cases[] = {
      {"DDC Panel", "Korvel Virtual", "DP", "", 0, 1, 0, 0, 0.005},
      {"Calibrating Panel", "Korvel Virtual", "DP", "1.2", 0, 1, 0, 1, 0.005},
      {"Calibrating Panel 0.9", "Korvel Virtual", "DP", "0.9", 0, 1, 0, 1, 0.005},
      {"Built-in Panel", "Apple", "eDP", "", 1, 0, 1, 0, 0.005},
      {"Plain Panel", "Korvel Virtual", "DP", "", 0, 0, 0, 0, 0.005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    attach(c.model);
    VmIdentityInfo id{};
    ASSERT_EQ(VmIdentity(0, &id), VM_OK);
    EXPECT_STREQ(id.maker, c.maker);
    EXPECT_STREQ(id.model, c.model);
    EXPECT_STREQ(id.connector, c.connector);
    EXPECT_STREQ(id.firmware, c.firmware);
    EXPECT_EQ(id.apple, c.apple);
    // rfind from position 0 is a starts-with test.
    EXPECT_EQ(std::string(id.serial).rfind("KV", 0), 0u) << id.serial;
    VmMonitorInfo i = info();
    EXPECT_STREQ(i.model, c.model);
    EXPECT_EQ(i.ddc, c.ddc);
    EXPECT_EQ(i.backlight, c.backlight);
    EXPECT_EQ(i.hardwareCalibration, c.calibration);
    EXPECT_EQ(i.reflectance, c.reflectance);
    EXPECT_EQ(i.isVirtual, 1);
  }
  // The ideal display has no identity, no controls and reflects nothing.
  attach("Ideal");
  VmIdentityInfo id{};
  EXPECT_EQ(VmIdentity(0, &id), VM_NOT_SUPPORTED);
  EXPECT_EQ(info().reflectance, 0.0);
  EXPECT_EQ(VmSetVcp(0, VM_VCP_LUMINANCE, 50), VM_NOT_SUPPORTED);
}

TEST_F(Monitor, BadInputIsRefusedAndChangesNothing) {
  attach("Calibrating Panel");
  // Moves a control off its default, so that a refused call which put the monitor back to its
  // start would show in the snapshot.
  ASSERT_EQ(VmSetVcp(0, VM_VCP_LUMINANCE, 40), VM_OK);
  // Gathers light, controls, ramps, a preset, the screen count and the model's first letter as
  // numbers. An unchanged state computes the very same doubles, so the vectors can be compared
  // exactly.
  auto snapshot = [this] {
    std::vector<double> s;
    for (double level : {0.0, 77.0, 255.0}) {
      Xyz c = light(level, level / 2, 255 - level);
      s.insert(s.end(), {c.X, c.Y, c.Z});
    }
    for (int code : {0x10, 0x12, 0x14, 0x16, 0x18, 0x1A}) s.push_back(vcp(code));
    uint16_t r[VM_RAMP_SIZE], g[VM_RAMP_SIZE], b[VM_RAMP_SIZE];
    VmGetRamps(0, r, g, b, VM_RAMP_SIZE);
    s.insert(s.end(), {double(r[100]), double(g[200]), double(b[255])});
    VmPreset p{};
    VmPresetState(0, VM_PRESET_CAL2, &p);
    s.insert(s.end(), {p.matrix[0], double(p.outputCurves[2][10])});
    s.push_back(VmScreenCount());
    s.push_back(info().model[0]);
    return s;
  };
  const std::vector<double> before = snapshot();
  // Static, so that the lambdas below can use these without capturing them.
  static uint16_t ramp[VM_RAMP_SIZE];
  static uint16_t zones[3 * VM_ZONE_COUNT], tooStrong[3 * VM_ZONE_COUNT];
  // One element over the limit is enough for the whole table to be refused.
  tooStrong[7] = VM_ZONE_FULL + 1;
  static VmPreset preset{}, broken{};
  broken.matrix[4] = NAN;
  double out[VM_SPECTRUM_SIZE];
  int32_t n = 0;
  const struct {
    const char* what;
    std::function<int32_t()> call;
    int32_t code;
  } cases[] = {
      {"unknown model", [] { return VmAttach(0, "Hologram"); }, VM_UNKNOWN_MODEL},
      {"no model", [] { return VmAttach(0, nullptr); }, VM_BAD_ARGUMENT},
      {"no such screen", [] { return VmAttach(7, "DDC Panel"); }, VM_NO_SCREEN},
      {"negative screen", [] { return VmSetVcp(-1, 0x10, 50); }, VM_NO_SCREEN},
      {"unknown code", [] { return VmSetVcp(0, 0x60, 1); }, VM_UNKNOWN_CODE},
      {"unknown code read", [&] { return VmGetVcp(0, 0xDF, &n, &n); }, VM_UNKNOWN_CODE},
      {"value too high", [] { return VmSetVcp(0, 0x10, 101); }, VM_BAD_ARGUMENT},
      {"negative value", [] { return VmSetVcp(0, 0x16, -1); }, VM_BAD_ARGUMENT},
      {"unknown preset", [] { return VmSetVcp(0, 0x14, 0x09); }, VM_UNKNOWN_PRESET},
      {"unknown preset state", [] { return VmSetPresetState(0, 0x0E, &preset); }, VM_UNKNOWN_PRESET},
      {"matrix not a number", [] { return VmSetPresetState(0, VM_PRESET_CAL2, &broken); }, VM_BAD_ARGUMENT},
      {"no preset", [] { return VmSetPresetState(0, VM_PRESET_CAL2, nullptr); }, VM_BAD_ARGUMENT},
      {"no backlight", [] { return VmBacklight(0, 0.3); }, VM_NOT_SUPPORTED},
      {"short ramps", [] { return VmSetRamps(0, ramp, ramp, ramp, 255); }, VM_BAD_ARGUMENT},
      {"long ramps", [] { return VmSetRamps(0, ramp, ramp, ramp, 1024); }, VM_BAD_ARGUMENT},
      {"missing ramp", [] { return VmSetRamps(0, ramp, nullptr, ramp, VM_RAMP_SIZE); }, VM_BAD_ARGUMENT},
      {"corners brighter", [] { return VmSetNonUniformity(0, 1.2, 0.0); }, VM_BAD_ARGUMENT},
      {"corners black", [] { return VmSetNonUniformity(0, 0.0, 0.0); }, VM_BAD_ARGUMENT},
      {"shift not a number", [] { return VmSetNonUniformity(0, 0.9, NAN); }, VM_BAD_ARGUMENT},
      {"level out of range", [] { double v[3]; return VmModelXYZ(0, 256, 0, 0, 0, 0, v); }, VM_BAD_ARGUMENT},
      {"level not a number", [] { double v[3]; return VmModelXYZ(0, NAN, 0, 0, 0, 0, v); }, VM_BAD_ARGUMENT},
      {"no result", [] { return VmModelXYZ(0, 1, 1, 1, 0, 0, nullptr); }, VM_BAD_ARGUMENT},
      {"short spectrum", [&] { return VmModelSpectrum(0, 1, 1, 1, 0, 0, out, 31); }, VM_BAD_ARGUMENT},
      {"no description", [] { return VmDescribe(0, nullptr); }, VM_BAD_ARGUMENT},
      {"no identity", [] { return VmIdentity(0, nullptr); }, VM_BAD_ARGUMENT},
      {"no current", [&] { return VmGetVcp(0, 0x10, nullptr, &n); }, VM_BAD_ARGUMENT},
      {"zone scale past 13 bits", [] { return VmSetZoneScaling(0, tooStrong, 3 * VM_ZONE_COUNT); }, VM_BAD_ARGUMENT},
      {"too few zones", [] { return VmSetZoneScaling(0, zones, VM_ZONE_COUNT); }, VM_BAD_ARGUMENT},
      {"no zones", [] { return VmSetZoneScaling(0, nullptr, 3 * VM_ZONE_COUNT); }, VM_BAD_ARGUMENT},
      {"zones switched to 2", [] { return VmSwitchZoneScaling(0, 2); }, VM_BAD_ARGUMENT},
      {"no switch state", [] { return VmGetZoneScaling(0, zones, 3 * VM_ZONE_COUNT, nullptr); }, VM_BAD_ARGUMENT},
  };
  // The snapshot is compared after each call, so the first case to fail names the call that
  // changed something; later cases then fail too, as nothing is restored in between.
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(), c.code) << c.what;
    EXPECT_EQ(snapshot(), before) << c.what;
  }
}

TEST_F(Monitor, ModelsComeFromTheEnvironmentElseTheSettings) {
  const QString folder = vdt::test::homeFolder() + "/.config/VirtualMonitor";
  ::setenv("XDG_CONFIG_HOME", qPrintable(vdt::test::homeFolder() + "/.config"), 1);
  vdt::test::writeFile(folder + "/Monitors.conf", "# the desk\nmonitor = Plain Panel\nmonitor = DDC Panel\n");
  ::unsetenv("VIRTUALMONITOR");
  ASSERT_EQ(VmReset(), VM_OK);
  // Entries are handed out in order, so the first one lands on screen 0.
  EXPECT_STREQ(info().model, "Plain Panel");
  ::setenv("VIRTUALMONITOR", "Calibrating Panel, Plain Panel", 1);
  ASSERT_EQ(VmReset(), VM_OK);
  // The settings file still names the Plain Panel first, so this shows that the environment wins.
  EXPECT_STREQ(info().model, "Calibrating Panel");
  // A name it does not know leaves the ideal display there.
  ::setenv("VIRTUALMONITOR", "Wall of Light", 1);
  ASSERT_EQ(VmReset(), VM_OK);
  // An unknown name in the environment does not fall back to the Plain Panel of the settings file.
  EXPECT_STREQ(info().model, "Ideal");
  EXPECT_EQ(info().isVirtual, 1);
  ::unsetenv("VIRTUALMONITOR");
  // Emptied as part of the check and for the tests that follow, whose reset would otherwise find
  // these models.
  vdt::test::writeFile(folder + "/Monitors.conf", "");
  ASSERT_EQ(VmReset(), VM_OK);
  EXPECT_STREQ(info().model, "Ideal");
  // A reset puts the controls back.
  attach("DDC Panel");
  ASSERT_EQ(VmSetVcp(0, VM_VCP_LUMINANCE, 10), VM_OK);
  ::setenv("VIRTUALMONITOR", "DDC Panel", 1);
  ASSERT_EQ(VmReset(), VM_OK);
  // The same model is attached again, so 75 in place of 10 can only come from the reset.
  EXPECT_EQ(vcp(VM_VCP_LUMINANCE), 75);
  ::unsetenv("VIRTUALMONITOR");
}

TEST_F(Monitor, OneMonitorBehindEachScreen) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_FALSE(screens.isEmpty());
  EXPECT_EQ(VmScreenCount(), screens.size());
  for (int i = 0; i < screens.size(); ++i) {
    VmMonitorInfo m{};
    ASSERT_EQ(VmDescribe(i, &m), VM_OK);
    const QRect g = screens[i]->geometry();
    EXPECT_EQ(QRect(m.x, m.y, m.width, m.height), g);
    // The offscreen screens have no EDID: the monitor behind them is virtual.
    EXPECT_EQ(m.isVirtual, 1);
    // The centre of each screen has to lead back to its own index, so geometry and lookup agree.
    EXPECT_EQ(VmScreenAt(g.center().x(), g.center().y()), i);
  }
  EXPECT_EQ(VmScreenAt(-100000, -100000), -1);
  VmMonitorInfo m{};
  // The count itself is the first index past the end.
  EXPECT_EQ(VmDescribe(VmScreenCount(), &m), VM_NO_SCREEN);
}

TEST_F(Monitor, TheProgramsReachTheSameMonitorsThroughTheBinder) {
  ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
  auto& lib = vdt::binder::virtualMonitor();
  // Comes after the library path is set and before the first symbol is asked for.
  lib.reset();
  for (const char* name : {"VmScreenCount", "VmScreenAt", "VmDescribe", "VmModelXYZ", "VmModelSpectrum", "VmReset",
                           "VmAttach", "VmGetVcp", "VmSetVcp", "VmBacklight", "VmGetBacklight", "VmPresetState",
                           "VmSetPresetState", "VmIdentity", "VmSetRamps", "VmGetRamps", "VmSetNonUniformity",
                           "VmSetZoneScaling", "VmGetZoneScaling", "VmSwitchZoneScaling"})
    EXPECT_NO_THROW(lib.symbol(name)) << name;
  EXPECT_EQ((lib.call(VDT_FN(VmAttach), 0, "DDC Panel")), VM_OK);
  // Attached through the binder but read by a direct call: both ways must reach one and the same
  // state, not two copies of the library.
  EXPECT_STREQ(info().model, "DDC Panel");
  ::unsetenv("VDT_VIRTUALMONITOR_LIBRARY");
}

} // namespace
