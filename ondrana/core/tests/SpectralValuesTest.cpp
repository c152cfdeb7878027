/*
 * Checks spectra and densities against the engine's own answers and against spectra whose values
 * name their index. A spectrum is a row of values with a range and a calibration standard; the
 * tests follow it through construction, resampling, recalibration and the hand-over to the engine,
 * which turns it into L*a*b*, XYZ, lux, display colours or densities. A failure can show as a
 * false return, as a logged error or as both, so many tests also count the log lines. Engine
 * colours made with engineColor() are released by the test that made them.
 */
#include "core/CalibrationStandardNames.h"
#include "ExportedFunctions.h"
#include "core/DensityColorValue.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/SpectralColorValue.h"
#include "core/tests/ValueTestSupport.h"
#include "core/XYZColorValue.h"
#include "instruments/MeasurementColorValues.h"

#include <cmath>
#include <map>
#include <numeric>

using namespace KvCT;
using valuetest::ValueTest;

namespace {

// A smooth reflectance with a peak in the green, 380 to 730 nm by 10 nm.
std::vector<double> greenish36() {
  // The peak lies at index 16, 540 nm, with 0.08 + 0.7 = 0.78. At 380 nm the bell has died away
  // and about 0.08 is left.
  std::vector<double> values;
  for (int i = 0; i < 36; ++i) {
    const double nm = 380 + 10 * i;
    values.push_back(0.08 + 0.7 * std::exp(-std::pow((nm - 540) / 45.0, 2)));
  }
  return values;
}

// 0, 1, 2, ... : each value names its own index.
std::vector<double> indexes(int count) {
  std::vector<double> values(size_t(count), 0.0);
  std::iota(values.begin(), values.end(), 0.0);
  return values;
}

// Nothing is checked here, so first + count must not pass the end. For a spectrum that starts at
// 380 nm, first 2 and count 31 cut out 400 to 700 nm.
std::vector<double> slice(const std::vector<double>& values, size_t first, size_t count) {
  return std::vector<double>(values.begin() + long(first), values.begin() + long(first + count));
}

}  // namespace

using SpectralValues = ValueTest;

TEST_F(SpectralValues, DefaultValue) {
  const SpectralColorValue spectral;
  EXPECT_EQ(spectral.range().count, 36);
  EXPECT_EQ(spectral.range().start, 380);
  EXPECT_EQ(spectral.range().step, 10);
  // The end is the wavelength of the last value, not one step past it: 380 + 35 x 10 = 730.
  EXPECT_EQ(spectral.range().end, 730);
  // A default spectrum has a range but no values, so range().count does not tell how many
  // coordinates can be read.
  EXPECT_FALSE(spectral.hasCoordinates());
  EXPECT_EQ(spectral.calibrationStandard(), kCalibrationStandardUnknown);
  EXPECT_EQ(spectral.displayMethod(), 0);
  EXPECT_EQ(SpectralRange(31, 400, 10).end, 700);
  EXPECT_EQ(SpectralRange(36, 380, 10).end, 730);
}

TEST_F(SpectralValues, VectorOfAnotherLengthThanTheRangeIsRefused) {
  // No range is given, so the default one of 36 applies. The refusal logs three errors: the wrong
  // length, the failed set, and the length again for the spectrum that is now empty. The
  // calibration standard is kept all the same.
  const SpectralColorValue refused(indexes(31), kCalibrationStandardFmDI);
  EXPECT_FALSE(refused.hasCoordinates());
  EXPECT_EQ(refused.calibrationStandard(), kCalibrationStandardFmDI);
  EXPECT_EQ(errors().size(), 3u);
  EXPECT_EQ(countEndingWith("SpectralColorValue: Expected 36 coordinates, got 31."), 1u);
  EXPECT_EQ(countEndingWith("SpectralColorValue::setCoordinates() failed."), 1u);
  EXPECT_EQ(countEndingWith("SpectralColorValue: Expected 36 coordinates, got 0."), 1u);

  // The same 31 values are accepted once the range says 31, and the error count stays at 3.
  const SpectralColorValue taken(indexes(31), SpectralRange(31, 400, 10), kCalibrationStandardFmDI);
  EXPECT_EQ(taken.coordinates(), indexes(31));
  EXPECT_EQ(errors().size(), 3u);
}

struct ResampleCase {
  SpectralRange target;
  std::vector<double> expected;
};

// ValueTest already is a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in the Test base a second time.
class SpectralResampling : public ValueTest, public ::testing::WithParamInterface<ResampleCase> {};

TEST_P(SpectralResampling, EachSourceValueStandsForOneTargetStep) {
  const SpectralColorValue spectral(indexes(36), kCalibrationStandardKvGA);
  std::vector<double> out{-1};  // values are appended
  ASSERT_TRUE(spectral.coordinates(GetParam().target, out));
  std::vector<double> expected{-1};
  expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
  EXPECT_EQ(out, expected);
  EXPECT_EQ(errorCount(), 0u);
}

namespace {
// Covers 360 to 780 nm in 43 values: the first value repeated for 360 and 370 nm, the 36 own
// values, then the last one, 35, repeated for the five steps from 740 to 780 nm.
std::vector<double> wideRange() {
  std::vector<double> values{0, 0};
  const std::vector<double> all = indexes(36);
  values.insert(values.end(), all.begin(), all.end());
  values.insert(values.end(), 5, 35);
  return values;
}
}  // namespace

// Since each source value is its own index, a shift shows at once: a target starting at 400 nm has
// to begin with 2, the index of 400 nm in a spectrum from 380 nm.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SpectralResampling,
    ::testing::Values(ResampleCase{SpectralRange(31, 400, 10), slice(indexes(36), 2, 31)},
                      ResampleCase{SpectralRange(43, 360, 10), wideRange()},
                      ResampleCase{SpectralRange(36, 380, 10), indexes(36)},
                      // The source step is not read: a 5 nm target gets only 36 values.
                      ResampleCase{SpectralRange(71, 380, 5), indexes(36)}));

struct BadResampleCase {
  SpectralRange source;
  int sourceCount;
  SpectralRange target;
  const char* message;
};

class SpectralBadResampling : public ValueTest, public ::testing::WithParamInterface<BadResampleCase> {};

TEST_P(SpectralBadResampling, RefusedWithItsMessage) {
  const auto& p = GetParam();
  // The number of values equals the source range's count in each case, so the length check has
  // nothing to refuse and the message comes from the resampling.
  const SpectralColorValue spectral(indexes(p.sourceCount), p.source, kCalibrationStandardKvGA);
  std::vector<double> out;
  EXPECT_FALSE(spectral.coordinates(p.target, out));
  // A refused call appends nothing, so a caller's vector is not left half filled.
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(countEndingWith(p.message), 1u);
}

// A target is refused for a count of 0 or 4097 or a step of 0; the last is reported with its count
// of 31, which is not what is wrong with it. A source that starts at 410 nm or ends at 690 nm is
// refused too, although the 380 to 730 nm source above may be padded out to 360 and 780 nm.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpectralBadResampling,
    ::testing::Values(
        BadResampleCase{SpectralRange(), 36, SpectralRange(0, 400, 10),
                        "SpectralColorValue::coordinates(): Bad range: count=0."},
        BadResampleCase{SpectralRange(), 36, SpectralRange(4097, 400, 10),
                        "SpectralColorValue::coordinates(): Bad range: count=4097."},
        BadResampleCase{SpectralRange(), 36, SpectralRange(31, 400, 0),
                        "SpectralColorValue::coordinates(): Bad range: count=31."},
        BadResampleCase{SpectralRange(31, 410, 10), 31, SpectralRange(31, 400, 10),
                        "SpectralColorValue::coordinates(): Bad spectral data: start=410, end=710"},
        BadResampleCase{SpectralRange(30, 400, 10), 30, SpectralRange(31, 400, 10),
                        "SpectralColorValue::coordinates(): Bad spectral data: start=400, end=690"},
        BadResampleCase{SpectralRange(0, 380, 10), 0, SpectralRange(31, 400, 10),
                        "SpectralColorValue::coordinates(): No spectral data."}));

TEST_F(SpectralValues, ChangingToA5nmRangeFailsInTheCheck) {
  const SpectralColorValue spectral(indexes(36), kCalibrationStandardKvGA);
  SpectralColorValue out;
  // Resampling itself lets the 5 nm target through with 36 values. It is the length check on the
  // result that stops it, because 380 to 730 nm in 5 nm steps needs 71.
  EXPECT_FALSE(spectral.convertTo(out, SpectralRange(71, 380, 5), kCalibrationStandardKvGA));
  EXPECT_EQ(countEndingWith("SpectralColorValue: Expected 71 coordinates, got 36."), 1u);
}

TEST_F(SpectralValues, ChangingTheRangeKeepsTheStandardOrConvertsIt) {
  const SpectralColorValue spectral(greenish36(), kCalibrationStandardKvGA);
  SpectralColorValue same;
  ASSERT_TRUE(spectral.convertTo(same, SpectralRange(31, 400, 10), kCalibrationStandardKvGA));
  // With the standard unchanged the values are only cut, not computed, so they can be compared
  // exactly.
  EXPECT_EQ(same.coordinates(), slice(greenish36(), 2, 31));
  EXPECT_EQ(same.range().start, 400);
  EXPECT_EQ(same.calibrationStandard(), kCalibrationStandardKvGA);

  SpectralColorValue other;
  // One call changes both the range and the standard. Comparing with the plain cut shows that the
  // values were really transformed and not just relabelled.
  ASSERT_TRUE(spectral.convertTo(other, SpectralRange(31, 400, 10), kCalibrationStandardKvDI));
  EXPECT_EQ(other.calibrationStandard(), kCalibrationStandardKvDI);
  EXPECT_EQ(other.coordinates().size(), 31u);
  EXPECT_NE(other.coordinates(), slice(greenish36(), 2, 31));
}

// Plain integers let the table hold codes such as -1; the test casts them to the enum.
struct RefusedCalibrationCase {
  int from;
  int to;
};

class SpectralCalibrationRefusals : public ValueTest,
                                    public ::testing::WithParamInterface<RefusedCalibrationCase> {};

// These pairs are turned down without a log line, so the return value is the only sign of it.
// Values and standard must both stay, or the spectrum would carry a label that does not fit its
// numbers.
TEST_P(SpectralCalibrationRefusals, RefusedSilentlyAndUnchanged) {
  SpectralColorValue spectral(greenish36(), static_cast<eDeviceCalibrationStandard>(GetParam().from));
  EXPECT_FALSE(spectral.convertCalibration(static_cast<eDeviceCalibrationStandard>(GetParam().to)));
  EXPECT_EQ(spectral.coordinates(), greenish36());
  EXPECT_EQ(int(spectral.calibrationStandard()), GetParam().from);
  EXPECT_EQ(errorCount(), 0u);
}

// Converting to the standard already held counts as a refusal, not as an empty success: {1, 1}
// returns false. A caller that only wants to end up in a standard has to compare first.
INSTANTIATE_TEST_SUITE_P(Standards, SpectralCalibrationRefusals,
                         ::testing::Values(RefusedCalibrationCase{1, 1}, RefusedCalibrationCase{1, 0},
                                           RefusedCalibrationCase{1, 4}, RefusedCalibrationCase{1, 6},
                                           RefusedCalibrationCase{0, 3}, RefusedCalibrationCase{4, 3},
                                           RefusedCalibrationCase{3, -1}));

// Holds a conversion in the numbers of the enum and again in those of the library, which differ:
// 1, 2 and 3 here are 2, 1 and 0 there. Passing an enum value straight to the library would choose
// another standard.
struct CalibrationCase {
  int from, to;
  int libraryFrom, libraryTo;
};

class SpectralCalibration : public ValueTest, public ::testing::WithParamInterface<CalibrationCase> {};

TEST_P(SpectralCalibration, ThroughTheLibraryWithItsCodes) {
  const auto& p = GetParam();
  SpectralColorValue spectral(greenish36(), static_cast<eDeviceCalibrationStandard>(p.from));
  std::vector<double> expected(36, 0.0);
  // The temporary vector lives until the end of this statement, so its data() stays valid during
  // the call. Zero means that the transform failed.
  ASSERT_NE(KvCT::Engine::calTransform(greenish36().data(), 36, p.libraryFrom, p.libraryTo, 0, expected.data()), 0);
  ASSERT_TRUE(spectral.convertCalibration(static_cast<eDeviceCalibrationStandard>(p.to)));
  EXPECT_EQ(int(spectral.calibrationStandard()), p.to);
  // Both sides come from the same library call on the same input, so exact equality is right here.
  // The way back below only returns to within rounding.
  EXPECT_EQ(spectral.coordinates(), expected);
  // And back again.
  ASSERT_TRUE(spectral.convertCalibration(static_cast<eDeviceCalibrationStandard>(p.from)));
  for (size_t i = 0; i < 36; ++i)
    EXPECT_NEAR(spectral.coordinates()[i], greenish36()[i], 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Standards, SpectralCalibration,
                         ::testing::Values(CalibrationCase{1, 3, 2, 0}, CalibrationCase{1, 2, 2, 1},
                                           CalibrationCase{2, 3, 1, 0}, CalibrationCase{3, 1, 0, 2}));

TEST_F(SpectralValues, ReferenceStandardHasNoLibraryCode) {
  SpectralColorValue spectral(greenish36(), kCalibrationStandardKvGA);
  // Unlike the silent refusals above, this target gets as far as the transform and fails there,
  // which logs one error. Values and standard are still the old ones.
  EXPECT_FALSE(spectral.convertCalibration(kCalibrationStandardReference));
  EXPECT_EQ(countEndingWith("SpectralColorValue::convertCalibration(): Transform failed."), 1u);
  EXPECT_EQ(spectral.coordinates(), greenish36());
  EXPECT_EQ(spectral.calibrationStandard(), kCalibrationStandardKvGA);
}

TEST_F(SpectralValues, EngineColourSetsItsRangeAndKvGA) {
  _KvColor* color = engineColor(greenish36(), KvCS_Spectral);
  SpectralColorValue spectral;
  spectral = color;
  // The colour is released before the checks, so the spectrum must hold its own copy of the
  // values.
  KvCT::Engine::colorRelease(color);
  EXPECT_EQ(spectral.coordinates(), greenish36());
  EXPECT_EQ(spectral.range().count, 36);
  EXPECT_EQ(spectral.range().end, 730);
  // The spectrum started out with an unknown standard; taking over an engine colour sets it to
  // KvGA.
  EXPECT_EQ(spectral.calibrationStandard(), kCalibrationStandardKvGA);

  _KvColor* shorter = engineColor(indexes(31), KvCS_Spectral);
  int64_t status = 0;
  // The engine colour has to be told its start and step before it is assigned. The count comes
  // from its 31 values, and the end follows as 400 + 30 x 10 = 700.
  KvCT::Engine::colorSetSpectralParams(shorter, 400, 10, status);
  spectral = shorter;
  KvCT::Engine::colorRelease(shorter);
  EXPECT_EQ(spectral.range().count, 31);
  EXPECT_EQ(spectral.range().start, 400);
  EXPECT_EQ(spectral.range().end, 700);
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(SpectralValues, HandleCarriesTheValuesWavelengths) {
  SpectralColorValue spectral(indexes(31), SpectralRange(31, 400, 10), kCalibrationStandardKvGA);
  _KvColor* handle = spectral;
  double start = 0, end = 0, interval = 0;
  int64_t status = 0;
  // The wavelengths have to travel with the handle, because 31 values alone do not say whether
  // they begin at 380 or at 400 nm.
  ASSERT_TRUE(KvCT::Engine::colorGetSpectralParams(handle, start, end, interval, status));
  EXPECT_EQ(start, 400);
  EXPECT_EQ(end, 700);
  EXPECT_EQ(interval, 10);
}

// The engine reads a spectrum handed over as 36 values at 380 to 730 nm.
class SpectralHandOver : public ValueTest {
 protected:
  // Asks the library directly with the true start and end, going round SpectralColorValue, so that
  // its result can serve as a reference.
  static std::vector<double> engineLabOf(const std::vector<double>& values, int start, int end) {
    int64_t status = 0;
    // KvHandle is declared at the end of the class. That works because member function bodies are
    // compiled as if they followed the whole class.
    const KvHandle lab = vdt::binder::vantor().call(VDT_FN(KvConvertSpectralToLabWithIlluminant), values.data(), "D50", 2, start, end, 10, &status);
    EXPECT_EQ(status, 0);
    _KvColor* color = reinterpret_cast<_KvColor*>(static_cast<intptr_t>(lab));
    // The coordinates must be read out before the release, which ends the use of the handle.
    const std::vector<double> result = engineCoordinates(color);
    KvCT::Engine::colorRelease(color);
    return result;
  }
  using KvHandle = int64_t;
};

TEST_F(SpectralHandOver, ShorterSpectrumIsReadAtItsOwnWavelengths) {
  const std::vector<double> visible = slice(greenish36(), 2, 31);
  const SpectralColorValue spectral(visible, SpectralRange(31, 400, 10), kCalibrationStandardKvGA);
  LabColorValue lab;
  // The arguments 1 and 0 correspond to "D50" and 2 in the direct library call; the comparison
  // holds only while both name the same viewing conditions.
  ASSERT_TRUE(spectral.convertTo(lab, 1, 0));
  const std::vector<double> expected = engineLabOf(visible, 400, 700);
  ASSERT_EQ(expected.size(), 3u);
  // The two ends outside 400 to 700 nm repeat the edge values; their weight
  // is small.
  EXPECT_LT(lab.deltaE(eDeltaE2000, LabColorValue(expected, 1, 0)), 0.3);
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(SpectralHandOver, OnlyTheFirst36ValuesOfALongerSpectrumTakePart) {
  std::vector<double> longer = greenish36();
  longer.insert(longer.end(), 5, 0.95);  // up to 780 nm
  // 36 + 5 = 41 values reach 380 + 40 x 10 = 780 nm. The added 0.95 is far above the rest of the
  // curve, so the XYZ would move if the tail were read.
  const SpectralColorValue spectral(longer, SpectralRange(41, 380, 10), kCalibrationStandardKvGA);
  const SpectralColorValue first36(greenish36(), kCalibrationStandardKvGA);
  XYZColorValue fromLonger, fromFirst;
  ASSERT_TRUE(spectral.convertTo(fromLonger, 1, 0));
  ASSERT_TRUE(first36.convertTo(fromFirst, 1, 0));
  // Exact equality is possible because the engine gets the same 36 numbers both times.
  EXPECT_EQ(fromLonger.coordinates(), fromFirst.coordinates());
}

TEST_F(SpectralHandOver, SpectrumInOtherStepsIsRefused) {
  const SpectralColorValue spectral(std::vector<double>(71, 0.5), SpectralRange(71, 380, 5), kCalibrationStandardKvGA);
  // The target is filled beforehand, so the check can tell an untouched value from one that was
  // cleared.
  LabColorValue lab(1, 2, 3, 1, 0);
  EXPECT_FALSE(spectral.convertTo(lab, 1, 0));
  EXPECT_EQ(lab.coordinates(), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(errorCount(), 1u);
}

TEST_F(SpectralValues, LabUnderALightingAlwaysAdapts) {
  const SpectralColorValue spectral(greenish36(), kCalibrationStandardKvGA);
  LabColorValue bradford, none;
  ASSERT_TRUE(spectral.convertTo(bradford, LightingInfo(int32_t(3)), kChromaticAdaptationBradford));
  // An adaptation code of 9 is not turned down: the conversion succeeds and gives a colour that
  // differs from the Bradford one. A wrong code therefore shows only in the result.
  ASSERT_TRUE(spectral.convertTo(none, LightingInfo(int32_t(3)), static_cast<ChromaticAdaptationType>(9)));
  EXPECT_GT(bradford.deltaE(eDeltaE76, none), 0.5);
  LabColorValue d50;
  ASSERT_TRUE(spectral.convertTo(d50, LightingInfo(int32_t(1)), kChromaticAdaptationBradford));
  LabColorValue direct;
  ASSERT_TRUE(spectral.convertTo(direct, 1, 0));
  EXPECT_LT(d50.deltaE(eDeltaE76, direct), 0.05);  // adapting D50 to D50 changes next to nothing
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(SpectralValues, XyzForAMeasurementType) {
  const SpectralColorValue spectral(greenish36(), kCalibrationStandardKvGA);
  XYZColorValue byType, byIlluminant;
  ASSERT_TRUE(spectral.convertTo(byType, KvMeasurementType(0)));
  ASSERT_TRUE(spectral.convertTo(byIlluminant, 1, 0));
  // Measurement type 0 has to agree with illuminant 1 and observer 0, within a small tolerance
  // instead of exactly.
  EXPECT_NEAR(byType.deltaE(byIlluminant), 0.0, 0.05);
}

TEST_F(SpectralValues, LuxIsTheEnginesFigureEvenOnError) {
  SpectralColorValue light(std::vector<double>(31, 0.01), SpectralRange(31, 400, 10), kCalibrationStandardUnknown);
  EXPECT_GT(light.lux(), 0.0);
  EXPECT_EQ(errorCount(), 0u);
  // A count of 20 makes the engine report an error status, where 31 values passed without one.
  SpectralColorValue odd(std::vector<double>(20, 0.01), SpectralRange(20, 400, 10), kCalibrationStandardUnknown);
  int64_t status = 0;
  const double engineFigure = KvCT::Engine::luxFromEmissiveSpectral(odd.coordinates().data(), 1, 20, status);
  ASSERT_NE(status, 0);
  const double figure = odd.lux();
  // NaN never equals itself, so the case where both figures are NaN needs its own test. lux()
  // hands on what the engine returned even on error, and only the log tells a caller that the
  // figure is doubtful.
  EXPECT_TRUE(figure == engineFigure || (std::isnan(figure) && std::isnan(engineFigure)));
  EXPECT_EQ(countContaining("SpectralColorValue::lux. Failed to convert spectral to LUX. ErrorCode ["), 1u);
}

TEST_F(SpectralValues, D50OfAnUnusualCountIsNamedAndStillComputed) {
  SpectralColorValue spectral(std::vector<double>(40, 0.01), SpectralRange(40, 380, 10), kCalibrationStandardUnknown);
  spectral.setEmissive(true);
  SpectralColorValue white(std::vector<double>(40, 0.02), SpectralRange(40, 380, 10), kCalibrationStandardUnknown);
  white.setEmissive(true);
  // The target starts with illuminant 3, so the 1 found at the end must have been written by the
  // conversion.
  LabColorValue lab(1, 2, 3, 3, 0);
  std::vector<double> none;
  // The unusual count is logged as an error, yet the call returns true and fills in the result.
  // Here the return value does not mean that nothing was logged.
  EXPECT_TRUE(spectral.convertToD50(lab, white, none));
  EXPECT_EQ(countEndingWith("This spectral has 40 coordinates. Conversion to Lab D50 is only supported for "
                            "emissive spectrals of 31 or 36 coordinates."),
            1u);
  // Light over white is 0.01 / 0.02 = 0.5, and 116 x 0.7937 - 16 = 76.07.
  EXPECT_NEAR(lab.L(), 76.07, 0.5);  // half the white's luminance
  EXPECT_EQ(lab.illuminant(), 1);
}

TEST_F(SpectralValues, UnsupportedDisplayMethodGivesOpaqueWhite) {
  SpectralColorValue spectral(greenish36(), kCalibrationStandardKvGA);
  spectral.setDisplayMethod(5);
  // Starting from another colour shows that white is written even though the call fails. White is
  // also a legitimate result, so a caller must go by the return value.
  QColor colour(1, 2, 3);
  EXPECT_FALSE(spectral.setDisplayRGB(0, colour));
  EXPECT_EQ(colour, QColor(255, 255, 255, 255));
  EXPECT_EQ(countEndingWith("SpectralColorValue::setDisplayRGB(): unsupported method."), 1u);
}

TEST_F(SpectralValues, SrgbOfAPerfectWhite) {
  SpectralColorValue white(std::vector<double>(36, 1.0), kCalibrationStandardKvGA);
  RgbColorValue rgb;
  ASSERT_TRUE(white.convertToSrgb(rgb));
  // The white of sRGB is D65, so three channels near 255 need an XYZ taken under D65 or adapted to
  // it; an unadapted D50 white would fall short in blue.
  EXPECT_NEAR(rgb.R(), 255, 0.6);
  EXPECT_NEAR(rgb.G(), 255, 0.6);
  EXPECT_NEAR(rgb.B(), 255, 0.6);
}

// Measurements of the instrument framework.
class SpectralFromInstrument : public ValueTest {
 protected:
  void SetUp() override {
    ValueTest::SetUp();
    valuetest::useFramework();
  }
};

TEST_F(SpectralFromInstrument, RangeComesFromTheRepresentation) {
  SpectralColorValue spectral;
  {
    // The inner scope destroys the representation before the checks, so the spectrum may not refer
    // back to it. The range text gives only start and end; the count comes from the 31 values.
    valuetest::Representation full(
        "Spectral",
        {"0", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09", "0.1",
         "0.11", "0.12", "0.13", "0.14", "0.15", "0.16", "0.17", "0.18", "0.19", "0.2", "0.21",
         "0.22", "0.23", "0.24", "0.25", "0.26", "0.27", "0.28", "0.29", "0.3"},
        "400,700");
    KorvelDevice::assignRepresentation(spectral, full.rep());
  }
  EXPECT_EQ(spectral.range().count, 31);
  EXPECT_EQ(spectral.range().start, 400);
  EXPECT_EQ(spectral.range().end, 700);
  ASSERT_EQ(spectral.coordinates().size(), 31u);
  EXPECT_DOUBLE_EQ(spectral.coordinates()[30], 0.3);
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(SpectralFromInstrument, RangeOfThreeEntriesThrowsAndChangesNothing) {
  valuetest::Representation representation("Spectral", {"0.1", "0.2", "0.3"}, "400,700,10");
  SpectralColorValue spectral(greenish36(), kCalibrationStandardKvGA);
  // The range text must have two entries. The exception has to come before anything is stored, so
  // that the old values and the old range still belong together.
  EXPECT_THROW(KorvelDevice::assignRepresentation(spectral, representation.rep()), KorvelDevice::DeviceException);
  EXPECT_EQ(spectral.coordinates(), greenish36());
  EXPECT_EQ(spectral.range().count, 36);
}

using DensityValues = ValueTest;

TEST_F(DensityValues, ChannelsInTheOrderGiven) {
  // The order is blue, green, red, the reverse of the usual RGB, so swapped arguments would
  // compile and go unnoticed.
  const DensityColorValue density(0.1, 0.2, 1.5, static_cast<KvColorSpace>(25));
  EXPECT_EQ(density.blue(), 0.1);
  EXPECT_EQ(density.green(), 0.2);
  EXPECT_EQ(density.red(), 1.5);
  EXPECT_EQ(density.colorSpace(), 25);
  QString text;
  DensityColorValue(density).text(text);
  EXPECT_EQ(text, QStringLiteral("blue: 0.1\t green: 0.2\t red: 1.5\n"));
}

TEST_F(DensityValues, NoDensityKindIsRefusedOnlyWhenComputing) {
  // Code 20 lies outside the density kinds 21 to 28 used below. The constructor takes it without a
  // log line, and the mistake first shows when a spectrum is converted into it.
  DensityColorValue density(static_cast<KvColorSpace>(20));
  EXPECT_EQ(density.coordinates(), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(density.colorSpace(), 20);
  EXPECT_EQ(errorCount(), 0u);
  const SpectralColorValue spectral(greenish36(), kCalibrationStandardKvGA);
  EXPECT_FALSE(spectral.convertTo(density));
  EXPECT_EQ(countEndingWith("SpectralColorValue::convertTo(): Invalid density color space"), 1u);
  EXPECT_EQ(density.coordinates(), (std::vector<double>{0, 0, 0}));
}

TEST_F(DensityValues, KindChoosesTheEngineDefinition) {
  const SpectralColorValue spectral(greenish36(), kCalibrationStandardKvGA);
  std::map<int, std::vector<double>> byKind;
  for (int code = 21; code <= 28; ++code) {
    DensityColorValue density(static_cast<KvColorSpace>(code));
    ASSERT_TRUE(spectral.convertTo(density)) << code;
    EXPECT_EQ(density.colorSpace(), code);
    byKind[code] = density.coordinates();
    // The engine's own answer for that definition.
    const int64_t definition = KvCT::Engine::createDensityDefinition(code);
    _KvColor* color = engineColor(greenish36(), KvCS_Spectral);
    int64_t status = 0;
    const auto results = KvCT::Engine::convertColorsWithDefinition({color}, definition, status);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(density.coordinates(), engineCoordinates(results.front())) << code;
    // Each pass creates a result, a source colour and a definition, and releases all three. The
    // result's coordinates have been read by then.
    KvCT::Engine::colorRelease(results.front());
    KvCT::Engine::colorRelease(color);
    KvCT::Engine::colorSpaceDefinitionRelease(definition);
  }
  // Visual density repeats its one value; a green-reflecting sample is
  // densest in the blue and red.
  EXPECT_EQ(byKind[21][0], byKind[21][1]);
  EXPECT_GT(byKind[26][0], byKind[26][1]);
  // Two kinds that gave the same numbers for this spectrum would mean that the code never reached
  // the engine.
  EXPECT_NE(byKind[24], byKind[26]);
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(DensityValues, NegativeDensityIsKeptAndLogged) {
  // A negative density is reported but neither refused nor clipped, so a caller may still meet
  // one.
  const DensityColorValue density(std::vector<double>{0.1, -0.2, 0.3}, static_cast<KvColorSpace>(24));
  EXPECT_EQ(density.green(), -0.2);
  EXPECT_EQ(countEndingWith("DensityColorValue: bad coordinate value(s) = (0.1, -0.2, 0.3)."), 1u);
  EXPECT_EQ(errorCount(), 1u);
}

TEST_F(DensityValues, EngineColoursAreTakenThenChecked) {
  DensityColorValue density(static_cast<KvColorSpace>(24));
  _KvColor* statusM = engineColor({0.4, 0.5, 0.6}, 25);
  // Assignment takes over the colour space of the engine colour: the density changes from 24 to 25
  // without an error.
  density = statusM;
  EXPECT_EQ(density.colorSpace(), 25);
  EXPECT_EQ(density.coordinates(), (std::vector<double>{0.4, 0.5, 0.6}));
  EXPECT_EQ(errorCount(), 0u);

  DensityColorValue other(static_cast<KvColorSpace>(24));
  // init() is the strict way in: it compares the spaces first and on a mismatch leaves both the
  // kind and the zeros alone.
  other.init(statusM);
  EXPECT_EQ(countEndingWith("DensityColorValue::checkColorSpace(): KvColorRef must be current density type (found "
                            "colorspace=25)."),
            1u);
  EXPECT_EQ(other.colorSpace(), 24);
  EXPECT_EQ(other.coordinates(), (std::vector<double>{0, 0, 0}));
  KvCT::Engine::colorRelease(statusM);

  _KvColor* lab = engineColor({50, 1, 2}, KvCS_Lab);
  DensityColorValue fromLab(static_cast<KvColorSpace>(24));
  // Assignment stores first and checks afterwards. The error is logged, but the object now holds
  // L*a*b* numbers under the L*a*b* space, so code that assigns an engine colour has to look at
  // colorSpace() before reading densities.
  fromLab = lab;
  KvCT::Engine::colorRelease(lab);
  EXPECT_EQ(fromLab.colorSpace(), KvCS_Lab);
  EXPECT_EQ(fromLab.coordinates(), (std::vector<double>{50, 1, 2}));
  EXPECT_EQ(countEndingWith("DensityColorValue::checkColorSpace(): KvColorRef must be current density type (found "
                            "colorspace=1)."),
            1u);
}

TEST_F(DensityValues, ShorterSpectrumIsResampledBeforeTheEngineReadsIt) {
  const std::vector<double> visible = slice(greenish36(), 2, 31);
  const SpectralColorValue shorter(visible, SpectralRange(31, 400, 10), kCalibrationStandardKvGA);
  // Builds the padding by hand: the 400 nm value twice for 380 and 390 nm, and the 700 nm value
  // three times for 710 to 730 nm, 2 + 31 + 3 = 36 in all.
  std::vector<double> padded(2, visible.front());
  padded.insert(padded.end(), visible.begin(), visible.end());
  padded.insert(padded.end(), 3, visible.back());
  const SpectralColorValue full(padded, kCalibrationStandardKvGA);
  DensityColorValue fromShorter(static_cast<KvColorSpace>(25)), fromFull(static_cast<KvColorSpace>(25));
  ASSERT_TRUE(shorter.convertTo(fromShorter));
  ASSERT_TRUE(full.convertTo(fromFull));
  // Equal results show that the shorter spectrum was placed at its own wavelengths; read as if it
  // began at 380 nm, its green peak would move by 20 nm.
  EXPECT_EQ(fromShorter.coordinates(), fromFull.coordinates());
}
