/*
 * Checks Lab, Lch, XYZ and their screen conversions against published numbers, hand-computed
 * results and direct engine calls. Parameterised suites walk tables of accepted and refused input,
 * and single tests follow a value through conversions, assignments and ICC profiles. Many tests
 * fill the output with odd coordinates or another illuminant and observer pair first, so that an
 * output left alone can be told from one written. The fixture's error count runs on through a
 * test, so expectations on it must stand before the next call that logs. White points are stored
 * per screen beyond one value object, which makes the screen numbers part of the test design.
 */
#include "core/ProfilesDirectory.h"
#include "core/ColorValueHelpers.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/LchColorValue.h"
#include "core/LightingInfo.h"
#include "core/SpectralColorValue.h"
#include "core/tests/ValueTestSupport.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <QFile>

#include <cmath>
#include <memory>

using namespace KvCT;
using valuetest::ValueTest;

namespace {

// The CIEDE2000 test pairs of Sharma, Wu and Dalal (2005), with their
// published differences.
std::vector<std::vector<double>> ciede2000Pairs() {
  // The function returns a value, so it can't use ASSERT macros. If the file doesn't open, the
  // failed EXPECT is recorded, nothing is read and an empty table goes back, which the caller's
  // row count then stops.
  QFile file(vdt::test::sharedDataPath(QStringLiteral("colorimetry/ciede2000_sharma2005.csv")));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  std::vector<std::vector<double>> rows;
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (int i = 1; i < lines.size(); ++i) {
    if (lines[i].trimmed().isEmpty())
      continue;
    std::vector<double> row;
    // A field that isn't a number becomes 0.0 without any complaint, so a damaged table would show
    // up as a wrong difference further on.
    for (const QByteArray& field : lines[i].split(','))
      row.push_back(field.toDouble());
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

using LabValues = ValueTest;

TEST_F(LabValues, Ciede2000ReproducesThePublishedPairs) {
  const auto rows = ciede2000Pairs();
  // Without this stop an empty table would skip the loop and the test would pass without comparing
  // anything.
  ASSERT_EQ(rows.size(), 34u);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Columns 0 to 2 hold the first colour, 3 to 5 the second and 6 the published difference.
    const auto& r = rows[i];
    const LabColorValue first(r[0], r[1], r[2], 1, 0), second(r[3], r[4], r[5], 1, 0);
    // The published differences have four decimals, so half a unit of the last one, 0.00005, is
    // the most that rounding can explain.
    EXPECT_NEAR(first.deltaE(eDeltaE2000, second), r[6], 0.5e-4) << "pair " << i + 1;
  }
  EXPECT_EQ(errorCount(), 0u);
}

struct DeltaECase {
  // The type is a plain int so that rows can also carry codes without a formula, such as 0 and 7.
  // The cast to the enum happens in the test.
  int type;
  double expected;
  size_t errors;
};

class LabDeltaE : public ValueTest, public ::testing::WithParamInterface<DeltaECase> {};

// The colours differ by 30 in L*, 3 in a* and 4 in b*. Type 1 uses all three, the square root of
// 925 or about 30.41, while type 2 takes the square root of 9 + 16, which is 5.
TEST_P(LabDeltaE, TypeChoosesTheFormula) {
  const LabColorValue first(50, 0, 0, 1, 0), second(80, 3, 4, 1, 0);
  EXPECT_NEAR(first.deltaE(static_cast<eDeltaEType>(GetParam().type), second), GetParam().expected, 1e-9);
  EXPECT_EQ(errorCount(), GetParam().errors);
}

// An answer of -1 covers two situations that the error count separates: types 3 and 4 give it
// silently, while 0 and 7 also log one error. A caller must therefore test for a negative
// difference and can't wait for a message.
INSTANTIATE_TEST_SUITE_P(Types, LabDeltaE,
                         ::testing::Values(DeltaECase{1, std::sqrt(30.0 * 30 + 3 * 3 + 4 * 4), 0},
                                           // The a*b* plane only: the lightness difference plays no part.
                                           DeltaECase{2, 5.0, 0}, DeltaECase{3, -1.0, 0}, DeltaECase{4, -1.0, 0},
                                           DeltaECase{0, -1.0, 1}, DeltaECase{7, -1.0, 1}));

TEST_F(LabValues, UnknownDeltaETypeNamesTheTypeTwice) {
  const LabColorValue first(50, 0, 0, 1, 0), second(80, 3, 4, 1, 0);
  EXPECT_EQ(first.deltaE(static_cast<eDeltaEType>(7), second), -1.0);
  // Both numbers in the text come from the same argument, and the count of 1 shows that one call
  // logs it once.
  EXPECT_EQ(countEndingWith("LabColorValue::deltaE(): 7: Unknown DeltaE type = 7."), 1u);
}

// Unlike a default LchColorValue, which holds no coordinates, a default Lab value is a complete
// colour. It can be compared or converted without being filled first.
TEST_F(LabValues, DefaultValueIsBlackUnderD50AndTheTwoDegreeObserver) {
  const LabColorValue lab;
  EXPECT_EQ(lab.coordinates(), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(lab.illuminant(), 1);
  EXPECT_EQ(lab.observer(), 0);
  EXPECT_EQ(lab.colorSpace(), KvCS_Lab);
}

struct LabCheckCase {
  std::vector<double> coordinates;
  size_t errors;
  const char* message;
};

class LabChecks : public ValueTest, public ::testing::WithParamInterface<LabCheckCase> {};

// A constructor can't return a refusal, so the value keeps the coordinates as given, wrong count
// included, and the error log is the sole sign. Code that needs valid numbers has to check them
// itself.
TEST_P(LabChecks, ConstructorKeepsWhatTheCheckRefuses) {
  const LabColorValue lab(GetParam().coordinates, 3, 1);
  EXPECT_EQ(lab.coordinates(), GetParam().coordinates);
  EXPECT_EQ(lab.illuminant(), 3);
  EXPECT_EQ(errorCount(), GetParam().errors);
  // The lookup runs just for rows that carry a text; the others are covered by their error count
  // of 0.
  if (*GetParam().message) {
    EXPECT_EQ(countEndingWith(GetParam().message), 1u);
  }
}

// The check is looser than it may seem: a lightness of -1 is refused, but 150 passes, and so do
// 300 and -300 for a* and b*.
INSTANTIATE_TEST_SUITE_P(
    Values, LabChecks,
    ::testing::Values(LabCheckCase{{-1, 0, 0}, 1, "LabColorValue: bad coordinate value(s) = (-1, 0, 0)."},
                      LabCheckCase{{150, 300, -300}, 0, ""},
                      LabCheckCase{{50, 0}, 1, "LabColorValue: Expected 3 coordinates, got 2."}));

TEST_F(LabValues, EngineXyzColourIsTakenAsItIsWithOneError) {
  LabColorValue lab(50, 10, 10, 3, 1);
  _KvColor* xyz = engineColor({20, 30, 40}, KvCS_XYZ);
  // Assigning an engine colour of another space changes the space of this object too, so
  // afterwards a LabColorValue reports XYZ. The illuminant stays at 3 because no Lab data arrived
  // to replace it. XYZColorValue behaves differently and refuses a Lab colour.
  lab = xyz;
  // The handle is released before the value is read, so the expectations below also need the
  // assignment to have copied the coordinates.
  KvCT::Engine::colorRelease(xyz);
  EXPECT_EQ(lab.colorSpace(), KvCS_XYZ);
  EXPECT_EQ(lab.coordinates(), (std::vector<double>{20, 30, 40}));
  EXPECT_EQ(lab.illuminant(), 3);
  EXPECT_EQ(errorCount(), 1u);
}

TEST_F(LabValues, EngineLabColourRecordsD50AndTheTwoDegreeObserver) {
  // The value starts with the pair 3 and 1, so the 1 and 0 expected at the end must have been
  // written by the assignment.
  LabColorValue lab(50, 10, 10, 3, 1);
  _KvColor* color = engineColor({60, -5, 7}, KvCS_Lab);
  lab = color;
  KvCT::Engine::colorRelease(color);
  EXPECT_EQ(lab.coordinates(), (std::vector<double>{60, -5, 7}));
  EXPECT_EQ(lab.illuminant(), 1);
  EXPECT_EQ(lab.observer(), 0);
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(LabValues, ConvertsToLchAndXyzAndBack) {
  // With a* at 0 and b* at 10, chroma is the square root of 0 + 100, which is 10, and the hue
  // points straight up the b* axis at 90 degrees.
  LabColorValue lab(50, 0, 10, 1, 0);
  LchColorValue lch;
  ASSERT_TRUE(lab.convertTo(lch));
  EXPECT_NEAR(lch.L(), 50, 1e-6);
  EXPECT_NEAR(lch.c(), 10, 1e-6);
  EXPECT_NEAR(lch.h(), 90, 1e-6);
  XYZColorValue xyz;
  ASSERT_TRUE(lab.convertTo(xyz));
  // The number follows from the cube of (50 + 16) / 116, which is 0.184187, times 100.
  EXPECT_NEAR(xyz.Y(), 18.4187, 1e-3);  // L* 50 relative to Y = 100
  LabColorValue back;
  // The way back has to ask for the pair the Lab value was made with, 1 and 0. Another pair would
  // use another white and the round trip would not close.
  ASSERT_TRUE(xyz.convertTo(back, 1, 0));
  EXPECT_NEAR(back.deltaE(eDeltaE76, lab), 0.0, 1e-6);
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(LabValues, SetterWritesOnlyExistingCoordinates) {
  // Just two coordinates are stored, so index 1 can be set to 5 while there is no index 2 for
  // setB() to write. The setter doesn't grow the vector, and b() goes on giving the marker.
  LabColorValue lab(std::vector<double>{40, 1}, 1, 0);
  lab.setA(5);
  lab.setB(6);
  EXPECT_EQ(lab.coordinates(), (std::vector<double>{40, 5}));
  EXPECT_EQ(lab.b(), ColorValue::NOT_A_COORDINATE);
}

TEST_F(LabValues, TextShowsSixSignificantDigits) {
  // 50.1234567 is cut to six digits by rounding, 50.1235, and -3.5 and 0 appear without padding
  // zeros. Tabs part the fields and a newline ends the text.
  LabColorValue lab(50.1234567, -3.5, 0, 1, 0);
  QString text;
  lab.text(text);
  EXPECT_EQ(text, QStringLiteral("L : 50.1235\t a : -3.5\t b : 0\n"));
}

using LchValues = ValueTest;

TEST_F(LchValues, DefaultHoldsNoCoordinates) {
  const LchColorValue lch;
  EXPECT_FALSE(lch.hasCoordinates());
  EXPECT_EQ(lch.L(), ColorValue::NOT_A_COORDINATE);
  EXPECT_EQ(lch.c(), ColorValue::NOT_A_COORDINATE);
  EXPECT_EQ(lch.h(), ColorValue::NOT_A_COORDINATE);
}

// The expected a* is C times the cosine of h and b* is C times its sine, with h in degrees: C = 10
// and h = 180 give -10 and 0.
struct LchToLabCase {
  double L, C, h;
  double a, b;
};

class LchToLab : public ValueTest, public ::testing::WithParamInterface<LchToLabCase> {};

TEST_P(LchToLab, ComputedFromChromaAndHueAngle) {
  const auto& p = GetParam();
  const LchColorValue lch(p.L, p.C, p.h, 1, 0);
  // Starting from (1, 1, 1) and the pair 3 and 1 tells apart what the conversion writes, the
  // coordinates, from what it leaves.
  LabColorValue lab(1, 1, 1, 3, 1);
  EXPECT_TRUE(lch.convertTo(lab));
  EXPECT_NEAR(lab.L(), p.L, 1e-9);
  // The cosine of 90 degrees is not exactly 0 in floating point, so an exact comparison would fail
  // on the axes.
  EXPECT_NEAR(lab.a(), p.a, 1e-9);
  EXPECT_NEAR(lab.b(), p.b, 1e-9);
  EXPECT_EQ(lab.illuminant(), 3);  // the output's pair stays
}

INSTANTIATE_TEST_SUITE_P(Angles, LchToLab,
                         ::testing::Values(LchToLabCase{50, 10, 90, 0, 10}, LchToLabCase{50, 10, 180, -10, 0},
                                           LchToLabCase{70, 20, 0, 20, 0}, LchToLabCase{70, 20, 270, 0, -20}));

struct LchCheckCase {
  double L, C, h;
  bool accepted;
};

class LchChecks : public ValueTest, public ::testing::WithParamInterface<LchCheckCase> {};

// Chroma 100 and hue 360 are accepted where 120 and 361 are refused, and 0 is valid for all three.
// The refused values are stored all the same, as in the Lab constructor.
TEST_P(LchChecks, BoundsIncludeTheirEnds) {
  const auto& p = GetParam();
  const LchColorValue lch(p.L, p.C, p.h, 1, 0);
  EXPECT_EQ(lch.coordinates(), (std::vector<double>{p.L, p.C, p.h}));
  // QString::arg() writes a double with up to six significant digits, which is enough here because
  // the rows hold whole numbers.
  EXPECT_EQ(countEndingWith(QStringLiteral("LchColorValue: bad coordinate value(s) = (%1, %2, %3).")
                                .arg(p.L)
                                .arg(p.C)
                                .arg(p.h)
                                .toStdString()),
            p.accepted ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Bounds, LchChecks,
                         ::testing::Values(LchCheckCase{50, 120, 10, false}, LchCheckCase{50, 10, 361, false},
                                           LchCheckCase{50, 100, 360, true}, LchCheckCase{0, 0, 0, true},
                                           LchCheckCase{-1, 10, 10, false}, LchCheckCase{101, 10, 10, false}));

using XyzValues = ValueTest;

TEST_F(XyzValues, UVPrimeOfTheDefaultScreenWhite) {
  XYZColorValue white(95, 100, 108.9);
  UVPrimeColorValue uv;
  ASSERT_TRUE(white.convertTo(uv));
  // The shared denominator X + 15Y + 3Z is 95 + 1500 + 326.7 = 1921.7. So u' is 4 * 95 / 1921.7 =
  // 0.1977 and v' is 9 * 100 / 1921.7 = 0.4683.
  EXPECT_NEAR(uv.u(), 0.1977, 1e-4);
  EXPECT_NEAR(uv.v(), 0.4683, 1e-4);
}

// For black that denominator is 0, so no chromaticity exists. The caller gets false and must not
// take the old contents of the output for a result.
TEST_F(XyzValues, UVPrimeOfBlackIsRefusedAndTheOutputStays) {
  XYZColorValue black(0, 0, 0);
  UVPrimeColorValue uv(std::vector<double>{0.2, 0.3});
  EXPECT_FALSE(black.convertTo(uv));
  EXPECT_EQ(uv.coordinates(), (std::vector<double>{0.2, 0.3}));
}

struct SumCase {
  double X, Y, Z;
  bool answer;
};

class XyzSum : public ValueTest, public ::testing::WithParamInterface<SumCase> {};

// The sum is handed out even when the answer is false. Three times 0.00003 makes 0.00009, below
// the limit of 0.0001, while 0.001 lies above it.
TEST_P(XyzSum, WrittenAlwaysAndFalseBelowATenThousandth) {
  const auto& p = GetParam();
  const XYZColorValue xyz(p.X, p.Y, p.Z);
  // No row adds up to -1, so this start value would expose a sum that was never written.
  double sum = -1;
  EXPECT_EQ(xyz.xyzSum(sum), p.answer);
  // Near 90 neighbouring doubles lie further apart than 1e-15, so the last row is in effect
  // compared exactly.
  EXPECT_NEAR(sum, p.X + p.Y + p.Z, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Sums, XyzSum,
                         ::testing::Values(SumCase{0.00003, 0.00003, 0.00003, false}, SumCase{0.001, 0, 0, true},
                                           SumCase{0, 0, 0, false}, SumCase{20, 30, 40, true}));

// The two refusals differ: a negative coordinate gives false without a log entry, while a wrong
// count is logged with both numbers.
TEST_F(XyzValues, NegativeCoordinateFailsSilentlyAndAShortVectorIsNamed) {
  const XYZColorValue xyz(1, 2, 3);
  EXPECT_FALSE(xyz.checkCoordinates({1, -2, 3}));
  EXPECT_EQ(errorCount(), 0u);
  const XYZColorValue shortValue(std::vector<double>{1, 2});
  EXPECT_EQ(countEndingWith("XYZColorValue: Expected 3 coordinates, got 2."), 1u);
  EXPECT_EQ(shortValue.Z(), ColorValue::NOT_A_COORDINATE);
}

// The object keeps its space and its coordinates. Two errors are logged for the one assignment,
// and the second expectation pins the text of one of them.
TEST_F(XyzValues, EngineLabColourIsRefusedWithTwoErrors) {
  XYZColorValue xyz(10, 20, 30);
  _KvColor* lab = engineColor({50, 1, 2}, KvCS_Lab);
  xyz = lab;
  KvCT::Engine::colorRelease(lab);
  EXPECT_EQ(xyz.colorSpace(), KvCS_XYZ);
  EXPECT_EQ(xyz.coordinates(), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(errorCount(), 2u);
  EXPECT_EQ(countEndingWith("XYZColorValue::operator=(): Attempted to assign from non-XYZ color."), 1u);
}

// The requested pair goes into the calculation, but the result is labelled 1 and 0 whatever was
// asked. A caller who needs to know the real pair must remember it, since illuminant() on the
// result won't tell.
TEST_F(XyzValues, LabForAnyIlluminantRecordsTheDefaultPair) {
  XYZColorValue xyz(30, 40, 20);
  LabColorValue d50, d65;
  ASSERT_TRUE(xyz.convertTo(d50, 1, 0));
  ASSERT_TRUE(xyz.convertTo(d65, 3, 1));
  EXPECT_EQ(d65.illuminant(), 1);
  EXPECT_EQ(d65.observer(), 0);
  EXPECT_GT(d50.deltaE(eDeltaE76, d65), 0.5);  // the asked-for pair was used
}

TEST_F(XyzValues, YxyThroughTheEngine) {
  XYZColorValue xyz(19.009, 20, 21.781);
  YxyColorValue yxy;
  ASSERT_TRUE(xyz.convertTo(yxy));
  // The coordinates add up to 60.79, so x is 19.009 / 60.79 = 0.3127 and y is 20 / 60.79 = 0.3290,
  // while Y passes through.
  EXPECT_NEAR(yxy.Y(), 20, 1e-9);
  EXPECT_NEAR(yxy.x(), 0.3127, 1e-4);
  EXPECT_NEAR(yxy.y(), 0.3290, 1e-4);
}

TEST_F(XyzValues, DistanceOfCoordinates) {
  // The differences are 3, 4 and 0, which make a distance of 5.
  EXPECT_DOUBLE_EQ(XYZColorValue(1, 2, 3).deltaE(XYZColorValue(4, 6, 3)), 5.0);
}

TEST_F(XyzValues, ColourTemperatureOfD65White) {
  const XYZColorValue d65(95.047, 100, 108.883);
  double kelvin = 0;
  ASSERT_TRUE(d65.colorTemperature(kelvin));
  EXPECT_NEAR(kelvin, 6504, 10);
}

// The screen colour of XYZ values: sRGB relative to the screen's white.
class XyzScreenColour : public ValueTest {
 protected:
  // The engine's sRGB coordinates of an emissive colour against a white.
  static std::vector<double> engineSrgb(const XYZColorValue& value, const std::vector<double>& white) {
    // The white point and the emissive flag belong to the colour and must be set before it is
    // converted. The colour, the converted colour and the definition are three separate handles,
    // and each is released here.
    _KvColor* color = engineColor(value.coordinates(), KvCS_XYZ);
    int64_t status = 0;
    KvCT::Engine::colorSetWhitePoint(color, white[0], white[1], white[2], status);
    KvCT::Engine::colorSetEmissive(color, true, status);
    const int64_t definition = KvCT::Engine::createSrgbDefinition();
    _KvColor* rgb = KvCT::Engine::convertColorWithDefinition(color, definition, status);
    // The coordinates are copied into a vector while the converted colour is still alive, because
    // its handle goes on the next line.
    const std::vector<double> result = engineCoordinates(rgb);
    KvCT::Engine::colorRelease(rgb);
    KvCT::Engine::colorRelease(color);
    KvCT::Engine::colorSpaceDefinitionRelease(definition);
    return result;
  }
  // The int casts cut the fraction off, so a channel of 127.9 becomes 127. This mirrors what the
  // screen conversion is expected to do.
  static QColor truncated(const std::vector<double>& rgb) {
    return QColor(int(rgb[0]), int(rgb[1]), int(rgb[2]));
  }
};

TEST_F(XyzScreenColour, StoredWhitePerScreenElseTheDefault) {
  const int screenA = 40, screenB = 41;  // screens no other test stores a white for
  XYZColorValue sample(30, 25, 10);
  QColor colour;
  ASSERT_TRUE(sample.setDisplayRGB(screenA, colour));
  // Nothing has been stored for this screen, so the conversion has to fall back to the white (95,
  // 100, 108.9).
  EXPECT_EQ(colour, truncated(engineSrgb(sample, {95, 100, 108.9})));
  const XYZColorValue defaultWhite = XYZColorValue::whitePoint(screenB);
  EXPECT_EQ(defaultWhite.coordinates(), (std::vector<double>{95, 100, 108.9}));

  EXPECT_TRUE(XYZColorValue::setWhitePoint(XYZColorValue(80, 90, 60), screenB));
  ASSERT_TRUE(sample.setDisplayRGB(screenB, colour));
  EXPECT_EQ(colour, truncated(engineSrgb(sample, {80, 90, 60})));
  // This guards the line above: if both whites gave the same colour, a match would not show which
  // one had been used.
  EXPECT_NE(colour, truncated(engineSrgb(sample, {95, 100, 108.9})));
  // Storing a white for the one screen must not reach the other, which still works with the
  // default.
  ASSERT_TRUE(sample.setDisplayRGB(screenA, colour));
  EXPECT_EQ(colour, truncated(engineSrgb(sample, {95, 100, 108.9})));

  // A second store replaces the first, so the white can change while the program runs.
  EXPECT_TRUE(XYZColorValue::setWhitePoint(XYZColorValue(90, 100, 50), screenB));
  EXPECT_EQ(XYZColorValue::whitePoint(screenB).coordinates(), (std::vector<double>{90, 100, 50}));
}

TEST_F(XyzScreenColour, ChannelsAreTruncated) {
  // Search a sample whose engine channels have a fraction of a half or more,
  // where rounding and truncation part.
  for (double Y = 5; Y < 90; Y += 1.7) {
    XYZColorValue sample(Y * 0.9, Y, Y * 0.7);
    const std::vector<double> rgb = engineSrgb(sample, {95, 100, 108.9});
    // A red of 120.7 would be 121 when rounded and 120 when truncated, whereas 120.3 gives 120
    // both ways and proves nothing. Such samples are passed over.
    if (rgb[0] - std::floor(rgb[0]) < 0.5)
      continue;
    QColor colour;
    // No white is stored for screen 42 in these tests, so whitePoint() gives the default that
    // engineSrgb() was called with above.
    ASSERT_TRUE(sample.convertToSRGB(colour, XYZColorValue::whitePoint(42), true));
    EXPECT_EQ(colour.red(), int(rgb[0]));
    EXPECT_EQ(colour, truncated(rgb));
    return;
  }
  // Reached when the whole range held no usable sample. The test then fails instead of passing
  // without a comparison.
  FAIL() << "no sample with a fraction of a half or more";
}

// The two entry points treat the output differently on failure: convertToSRGB() leaves it as it
// was, while setDisplayRGB() overwrites it with opaque white. The false return is what tells that
// white from a real one.
TEST_F(XyzScreenColour, FailureGivesOpaqueWhite) {
  XYZColorValue sample(30, 25, 10);
  QColor colour(1, 2, 3);
  // A white without luminance is refused by the engine.
  EXPECT_FALSE(sample.convertToSRGB(colour, XYZColorValue(0, 0, 0), true));
  EXPECT_EQ(colour, QColor(1, 2, 3));
  EXPECT_EQ(countContaining("KvColorSetWhitePoint() failed. error = "), 1u);
  // Must come before the unsupported display method is tried, since that logs an error of its own.
  EXPECT_EQ(errorCount(), 1u);

  sample.setDisplayMethod(7);
  EXPECT_FALSE(sample.setDisplayRGB(0, colour));
  EXPECT_EQ(colour, QColor(255, 255, 255, 255));
  EXPECT_EQ(countEndingWith("XYZColorValue::setDisplayRGB(): unsupported method."), 1u);
}

// Lighting descriptions with chromatic adaptation.
class XyzUnderLighting : public ValueTest {
 protected:
  // The engine's L*a*b* of the colour under the illuminant with one adaptation code.
  static std::vector<double> engineLab(const std::vector<double>& xyz, int illuminantCode, int adaptation) {
    int64_t status = 0;
    const int64_t definition = KvCT::Engine::createD50LabDefinition();
    const int64_t illuminant = KvCT::Engine::illuminantCreateForStandard(illuminantCode, status);
    // The observer is a setting of the definition, so it has to be in place before the conversion
    // that uses it.
    KvCT::Engine::setDefinitionObserverCurve(definition, 0, status);
    _KvColor* color = engineColor(xyz, KvCS_XYZ);
    const auto results =
        KvCT::Engine::convertColorsWithDefinitionAndAdaptation({color}, illuminant, definition, adaptation, status);
    EXPECT_EQ(status, 0);
    // A failed conversion may yield no results, and front() on an empty vector is undefined. The
    // empty vector returned instead is caught by the size check of the caller.
    std::vector<double> lab = results.empty() ? std::vector<double>{} : engineCoordinates(results.front());
    for (_KvColor* result : results)
      KvCT::Engine::colorRelease(result);
    KvCT::Engine::colorRelease(color);
    KvCT::Engine::illuminantRelease(illuminant);
    KvCT::Engine::colorSpaceDefinitionRelease(definition);
    return lab;
  }
};

struct AdaptationCase {
  // The index is a position in ChromaticAdaptationType and not the code the engine takes; index 1,
  // for instance, stands for engine code 5.
  int index;
  int engineCode;  // -1: no adaptation
};

class XyzAdaptation : public XyzUnderLighting, public ::testing::WithParamInterface<AdaptationCase> {};

TEST_P(XyzAdaptation, IndexChoosesTheEngineAdaptation) {
  const std::vector<double> coordinates{40, 35, 20};
  XYZColorValue xyz(coordinates[0], coordinates[1], coordinates[2]);
  LabColorValue lab;
  // The int32_t cast selects the construction from a standard illuminant code. A double, as in
  // LightingInfo(6504.0) further down, describes daylight by its temperature instead.
  ASSERT_TRUE(xyz.convertTo(lab, LightingInfo(int32_t(3)), static_cast<ChromaticAdaptationType>(GetParam().index)));
  if (GetParam().engineCode > 0) {
    const std::vector<double> expected = engineLab(coordinates, 3, GetParam().engineCode);
    ASSERT_EQ(expected.size(), 3u);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(lab.coordinates()[size_t(i)], expected[size_t(i)], 1e-9);
  } else {
    // Without adaptation the light makes no difference: the result equals the plain conversion for
    // the pair 1 and 0, although the lighting says 3.
    LabColorValue plain;
    ASSERT_TRUE(xyz.convertTo(plain, 1, 0));
    EXPECT_NEAR(lab.deltaE(eDeltaE76, plain), 0.0, 1e-9);
  }
  EXPECT_EQ(lab.illuminant(), 1);
  EXPECT_EQ(errorCount(), 0u);
}

// Positions 4 and -1 lie outside the four adaptations, one on either side. They convert without
// adaptation and log nothing.
INSTANTIATE_TEST_SUITE_P(Positions, XyzAdaptation,
                         ::testing::Values(AdaptationCase{0, 2}, AdaptationCase{1, 5}, AdaptationCase{2, 3},
                                           AdaptationCase{3, 4}, AdaptationCase{4, -1}, AdaptationCase{-1, -1}));

TEST_F(XyzUnderLighting, AdaptedWhiteOfTheLightIsNeutral) {
  XYZColorValue d65White(95.047, 100, 108.883);
  LabColorValue adapted;
  // Adaptation moves the white of the light onto the D50 white, hence L* 100 with a* and b* near
  // 0. Unadapted, the same XYZ would have a b* of about -19 against D50.
  ASSERT_TRUE(d65White.convertTo(adapted, LightingInfo(int32_t(3)), kChromaticAdaptationBradford));
  EXPECT_NEAR(adapted.L(), 100, 0.05);
  EXPECT_NEAR(adapted.a(), 0, 0.05);
  EXPECT_NEAR(adapted.b(), 0, 0.05);
}

TEST_F(XyzUnderLighting, DaylightAndMeasuredLightsAndAnUnsetOne) {
  XYZColorValue xyz(40, 35, 20);
  LabColorValue daylight, measured;
  ASSERT_TRUE(xyz.convertTo(daylight, LightingInfo(6504.0), kChromaticAdaptationBradford));
  // A flat light spectrum, named.
  LightingInfo flat(SpectralColorValue(std::vector<double>(36, 1.0), kCalibrationStandardUnknown));
  flat.setName(QStringLiteral("Flat"));
  ASSERT_TRUE(xyz.convertTo(measured, flat, kChromaticAdaptationBradford));
  // The two descriptions must lead to different results; equal ones would mean that the lighting
  // had been ignored.
  EXPECT_GT(daylight.deltaE(eDeltaE76, measured), 0.1);
  EXPECT_EQ(errorCount(), 0u);

  LabColorValue untouched(1, 2, 3, 1, 0);
  // A lighting description without a kind of light can't be converted. The call fails, logs the
  // reason and leaves the output with its old coordinates.
  EXPECT_FALSE(xyz.convertTo(untouched, LightingInfo(), kChromaticAdaptationBradford));
  EXPECT_EQ(untouched.coordinates(), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(countEndingWith("Unknown illuminant type"), 1u);
}

TEST_F(XyzValues, DisplayMeasurementToD50) {
  XYZColorValue white(95, 100, 108.9);
  // The sample is the display's own white, so relative to that white it must come out as L* 100
  // with a* at 0. The recorded illuminant changes from 3 to 1.
  XYZColorValue sample = white;
  LabColorValue lab(1, 2, 3, 3, 1);
  std::vector<double> none;
  ASSERT_TRUE(sample.convertToD50(lab, white, none));
  EXPECT_NEAR(lab.L(), 100, 0.01);
  EXPECT_NEAR(lab.a(), 0, 0.01);
  EXPECT_EQ(lab.illuminant(), 1);
}

// L*a*b* values through the program's built-in ICC profiles.
using LabThroughProfiles = ValueTest;

TEST_F(LabThroughProfiles, ToADeviceValueAndBack) {
  const QString cmykProfile = ProfilesDirectory::instance()->cmykProfile();
  LabColorValue lab(60, 20, -10, 1, 0);
  ColorValue* device = nullptr;
  ASSERT_TRUE(lab.convertWithProfile(cmykProfile, device));
  // The conversion hands over a new object that the caller must delete, so it goes into a
  // unique_ptr before any later ASSERT can leave the test.
  std::unique_ptr<ColorValue> owned(device);
  CmykColorValue* cmyk = nullptr;
  ASSERT_TRUE(device->toCmyk(cmyk));
  std::vector<double> coordinates;
  // The overload that fills a plain vector must agree exactly with the object's coordinates, so
  // both have to take the same path through the profile.
  ASSERT_TRUE(lab.convertWithProfile(cmykProfile, coordinates));
  EXPECT_EQ(coordinates, device->coordinates());

  LabColorValue back(1, 2, 3, 3, 1);
  ASSERT_TRUE(back.importWithProfile(cmykProfile, coordinates));
  EXPECT_EQ(back.colorSpace(), KvCS_Lab);
  EXPECT_EQ(back.illuminant(), 1);
  // Printer profiles work with interpolated tables, so a round trip comes back close to the start
  // but not equal to it.
  EXPECT_LT(back.deltaE(eDeltaE2000, lab), 3.0);  // inside the printer's gamut
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(LabThroughProfiles, ProfileOfNoDeviceKindIsRefusedSilently) {
  const QString labProfile = ProfilesDirectory::instance()->labProfile();
  // The expectations below depend on the profile having no device type, so this is settled first.
  ASSERT_EQ(ColorValue::getProfileDeviceType(labProfile), 0);
  LabColorValue lab(60, 20, -10, 1, 0);
  ColorValue* device = nullptr;
  EXPECT_FALSE(lab.convertWithProfile(labProfile, device));
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(errorCount(), 0u);

  // Importing through the same profile does log its failure, unlike the conversion above. The
  // value keeps its former coordinates.
  EXPECT_FALSE(lab.importWithProfile(labProfile, {10, 20, 30, 40}));
  EXPECT_EQ(countEndingWith("LabColorValue::importWithProfile() failed."), 1u);
  EXPECT_EQ(lab.coordinates(), (std::vector<double>{60, 20, -10}));
}

TEST_F(LabThroughProfiles, MissingProfileIsNamed) {
  LabColorValue lab(60, 20, -10, 1, 0);
  ColorValue* device = nullptr;
  const QString missing = QStringLiteral("/nonexistent/printer.icc");
  EXPECT_FALSE(lab.convertWithProfile(missing, device));
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(countEndingWith(QStringLiteral("Error getting the handle for Lab profile : %1 and device profile : %2")
                                .arg(lab.inputProfile(), missing)
                                .toStdString()),
            1u);
}

// A conversion made once for a chart's spectra gives each spectrum exactly the
// L*a*b* its own conversion gives, under two standard illuminants.
TEST_F(LabValues, AConversionMadeForManySpectraGivesEachItsOwnResult) {
  for (int illuminant : {1, 3}) {
    // Built once for each illuminant and then used for all five spectra, so anything left over
    // from one spectrum would show up in the next.
    const StandardSpectralConversion shared(KvCS_Lab, KvIlluminantType(illuminant), KvObserverType(0));
    for (int k = 0; k < 5; ++k) {
      std::vector<double> values;
      // The sine keeps the inner term between 0.05 and 0.95, so the values stay between 0.095 and
      // 0.905. The step 1.3 * k shifts the wave and gives each spectrum another shape.
      for (int band = 0; band < 36; ++band) values.push_back(0.05 + 0.9 * (0.5 + 0.45 * std::sin(0.2 * band + 1.3 * k)));
      const SpectralColorValue spectrum(values, kCalibrationStandardKvGA);
      LabColorValue alone;
      LabColorValue many;
      ASSERT_TRUE(spectrum.convertTo(alone, KvIlluminantType(illuminant), KvObserverType(0))) << "illuminant " << illuminant;
      ASSERT_TRUE(spectrum.convertTo(many, shared));
      // The comparison is exact, without a tolerance: the shared conversion may save work but must
      // not change a single bit of the result.
      EXPECT_EQ(many.coordinates(), alone.coordinates()) << "illuminant " << illuminant << ", spectrum " << k;
      // A default Lab value is (0, 0, 0), so two outputs that were never written would also be
      // equal. A positive lightness rules that out.
      EXPECT_GT(alone.L(), 0.0);
    }
  }
}
