// A display reading completed from its spectrum, against values worked out
// by hand: the light's XYZ from the CIE 1931 2 degree table (683 lm/W, 10 nm
// steps), the L*a*b* of a flat spectrum from the CIELAB formula (a flat
// reflectance keeps the illuminant's own white, so a* = b* = 0).
#include "core/ReadingConversion.h"

#include "core/tests/ColorValueTestSupport.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

using namespace KvCT;

namespace {

// CIE 1931 2 degree y-bar, 380 to 730 nm by 10 nm.
const std::vector<double> kYBar{0.000039, 0.00012, 0.000396, 0.00121, 0.004,   0.0116,   0.023,    0.038,   0.06,
                                0.09098,  0.13902, 0.20802,  0.323,   0.503,   0.71,     0.862,    0.954,   0.99495,
                                0.995,    0.952,   0.87,     0.757,   0.631,   0.503,    0.381,    0.265,   0.175,
                                0.107,    0.061,   0.032,    0.017,   0.00821, 0.004102, 0.002091, 0.001047, 0.00052};

// The luminance of a flat radiance spectrum: 683 x sum(value x y-bar x 10 nm).
double flatLuminance(double value) {
  // The table sums to about 10.685, so a value of 0.01 gives 6830 x 0.01 x 10.685 = 729.8. The 0.0
  // start value makes the sum run in double.
  return 683.0 * 10.0 * value * std::accumulate(kYBar.cbegin(), kYBar.cend(), 0.0);
}

// L* of a flat reflectance: 116 (Y/Yn)^(1/3) - 16 above the dark limit.
double flatLightness(double value) { return 116.0 * std::cbrt(value) - 16.0; }

// Gives null both when the reading has no value in that space and when the value is of another
// class. With several values in one space it returns the one colorValue() picks, so a test that
// wants a particular one has to go by index.
template <typename Value>
Value* held(const MeasuredColorValue& reading, KvColorSpace space) {
  ColorValue* value = nullptr;
  if (!reading.colorValue(space, value))
    return nullptr;
  return dynamic_cast<Value*>(value);
}

// A reading as an instrument hands it over: its spectrum and maybe more.
MeasuredColorValue* spectralReading(double flat, const SpectralRange& range = SpectralRange()) {
  auto* reading = new MeasuredColorValue(eIlluminationEmissive, nullptr);
  // The vector takes its length from the range, because a spectrum whose length differs from its
  // range count is refused and would stay empty.
  reading->addColorValue(
      new SpectralColorValue(std::vector<double>(size_t(range.count), flat), range, kCalibrationStandardKvGA));
  return reading;
}

class DisplayReadingConversion : public colorvaluetest::EngineTest {};

TEST_F(DisplayReadingConversion, AFlatLightGivesTheLuminanceOfTheTableAndTheEqualEnergyWhite) {
  // The helper returns a bare pointer, so the caller has to take ownership at once.
  std::unique_ptr<MeasuredColorValue> reading(spectralReading(0.01));
  ASSERT_TRUE(addEmissiveXyz(*reading).ok);
  auto* spectrum = held<SpectralColorValue>(*reading, KvCS_Spectral);
  ASSERT_NE(spectrum, nullptr);
  EXPECT_TRUE(emissiveOf(*spectrum));
  auto* xyz = held<XYZColorValue>(*reading, KvCS_XYZ);
  ASSERT_NE(xyz, nullptr);
  const double expected = flatLuminance(0.01);  // 729.8 cd/m2
  EXPECT_NEAR(xyz->Y(), expected, expected * 0.005);
  const double sum = xyz->X() + xyz->Y() + xyz->Z();
  // Equal energy at each wavelength gives x = y = z = 1/3. The three fractions add up to 1, so
  // checking two of them settles Z as well.
  EXPECT_NEAR(xyz->X() / sum, 1.0 / 3.0, 0.003);
  EXPECT_NEAR(xyz->Y() / sum, 1.0 / 3.0, 0.003);
}

TEST_F(DisplayReadingConversion, ASpectrumGivesTheLabOfTheFormulaAndAPerfectWhiteIsAHundred) {
  for (const double flat : {1.0, 0.5, 0.2}) {
    SCOPED_TRACE(flat);
    std::unique_ptr<MeasuredColorValue> reading(spectralReading(flat));
    const ReadingConversionResult result = addEmissiveXyzAndLab(*reading);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.error.isEmpty());
    // The spectrum stays, and the XYZ and the L*a*b* join it.
    EXPECT_EQ(reading->colorValueCount(), 3);
    auto* lab = held<LabColorValue>(*reading, KvCS_Lab);
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->illuminant(), kDefaultIlluminant);
    // For a flat spectrum Y/Yn is the value itself: 0.5 gives 116 x 0.7937 - 16 = 76.07.
    EXPECT_NEAR(lab->L(), flatLightness(flat), 0.05);  // 100, 76.07, 54.83
    EXPECT_NEAR(lab->a(), 0.0, 0.05);
    EXPECT_NEAR(lab->b(), 0.0, 0.05);
    // The XYZ stays an absolute luminance while the L*a*b* is relative to a perfect white: a value
    // of 1.0 gives L* 100 but a Y of about 72980.
    EXPECT_NEAR(held<XYZColorValue>(*reading, KvCS_XYZ)->Y(), flatLuminance(flat), flatLuminance(flat) * 0.005);
  }
}

TEST_F(DisplayReadingConversion, WhatTheReadingCarriedStaysAndAColorimeterReadingIsLeftAsItIs) {
  std::unique_ptr<MeasuredColorValue> reading(spectralReading(0.01));
  reading->addColorValue(new XYZColorValue(1, 2, 3));
  reading->addColorValue(new LabColorValue(50, 1, 2, kDefaultIlluminant, kDefaultObserver));
  ASSERT_TRUE(addEmissiveXyzAndLab(*reading).ok);
  EXPECT_EQ(reading->colorValueCount(), 3);
  // The spectrum would give a Y of about 729.8, so 2.0 proves that the reading's own XYZ was not
  // recomputed.
  EXPECT_DOUBLE_EQ(held<XYZColorValue>(*reading, KvCS_XYZ)->Y(), 2.0);
  EXPECT_DOUBLE_EQ(held<LabColorValue>(*reading, KvCS_Lab)->L(), 50.0);

  MeasuredColorValue colorimeter(eIlluminationEmissive, nullptr);
  colorimeter.addColorValue(new XYZColorValue(95, 100, 108));
  // The spectrum handed back is cleared for a reading without one.
  SpectralColorValue* spectrum = held<SpectralColorValue>(*reading, KvCS_Spectral);
  ASSERT_TRUE(addEmissiveXyz(colorimeter, &spectrum).ok);
  EXPECT_EQ(spectrum, nullptr);
  // Without a spectrum the call succeeds and adds nothing; it does not derive a L*a*b* from the
  // XYZ either. A caller must therefore look for the value it needs instead of relying on ok.
  ASSERT_TRUE(addEmissiveXyzAndLab(colorimeter).ok);
  EXPECT_EQ(colorimeter.colorValueCount(), 1);

  MeasuredColorValue empty(eIlluminationEmissive, nullptr);
  EXPECT_TRUE(addEmissiveXyzAndLab(empty).ok);
  EXPECT_EQ(empty.colorValueCount(), 0);
}

TEST_F(DisplayReadingConversion, TheYxyIsAddedFromTheXyzEvenBesideTheReadingsOwn) {
  std::unique_ptr<MeasuredColorValue> reading(spectralReading(0.01));
  reading->addColorValue(new YxyColorValue(1, 0.2, 0.2));
  ASSERT_TRUE(addEmissiveXyzAndYxy(*reading).ok);
  EXPECT_EQ(reading->colorValueCount(KvCS_Yxy), 2);
  auto* xyz = held<XYZColorValue>(*reading, KvCS_XYZ);
  ASSERT_NE(xyz, nullptr);
  ColorValue* added = nullptr;
  // Two Yxy values are now present, and the added one is last. Fetching by index avoids picking up
  // the reading's own 0.2, 0.2.
  ASSERT_TRUE(reading->colorValueByIndex(reading->colorValueCount() - 1, added));
  auto* yxy = dynamic_cast<YxyColorValue*>(added);
  ASSERT_NE(yxy, nullptr);
  EXPECT_NEAR(yxy->Y(), xyz->Y(), 1e-9);
  EXPECT_NEAR(yxy->x(), xyz->X() / (xyz->X() + xyz->Y() + xyz->Z()), 1e-9);
  EXPECT_NEAR(yxy->y(), 1.0 / 3.0, 0.003);
}

TEST_F(DisplayReadingConversion, ASpectrumTheEngineCannotReadIsRefusedWithTheFailedStep) {
  // 5 nm steps cannot be read as 380 to 730 nm by 10 nm.
  std::unique_ptr<MeasuredColorValue> reading(spectralReading(0.01, SpectralRange(71, 380.0, 5.0)));
  const ReadingConversionResult lab = addEmissiveXyzAndLab(*reading);
  EXPECT_FALSE(lab.ok);
  EXPECT_FALSE(bool(lab));
  EXPECT_EQ(lab.error, QStringLiteral("Convert-Spectral-to-XYZ failed."));
  // A failed conversion leaves no partial result behind: the spectrum is still the only value.
  EXPECT_EQ(reading->colorValueCount(), 1);
  EXPECT_TRUE(emissiveOf(*held<SpectralColorValue>(*reading, KvCS_Spectral)));
  // The Yxy route starts with the same spectrum to XYZ step, so it stops there with the same text.
  const ReadingConversionResult yxy = addEmissiveXyzAndYxy(*reading);
  EXPECT_FALSE(yxy.ok);
  EXPECT_EQ(yxy.error, QStringLiteral("Convert-Spectral-to-XYZ failed."));
  EXPECT_EQ(reading->colorValueCount(), 1);
}

TEST_F(DisplayReadingConversion, TheXyzOfAValueIsItsOwnOrItsSpectrumsLight) {
  XYZColorValue own(1, 2, 3);
  XYZColorValue out;
  ASSERT_TRUE(emissiveXyzOf(&own, out));
  EXPECT_DOUBLE_EQ(out.Z(), 3.0);
  // 36 values match the default range, so no range has to be given.
  SpectralColorValue light(std::vector<double>(36, 0.01), kCalibrationStandardKvGA);
  ASSERT_TRUE(emissiveXyzOf(&light, out));
  EXPECT_NEAR(out.Y(), flatLuminance(0.01), flatLuminance(0.01) * 0.005);
  LabColorValue lab(50, 0, 0, kDefaultIlluminant, kDefaultObserver);
  // L*a*b* is relative to a white and carries no luminance, so it is refused like a null pointer.
  EXPECT_FALSE(emissiveXyzOf(&lab, out));
  EXPECT_FALSE(emissiveXyzOf(nullptr, out));
}

}  // namespace
