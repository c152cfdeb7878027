/*
 * Checks the chromaticity values Yxy, xy and u'v': their conversions, the bounds they accept, and
 * what they leave behind when they refuse. The tests run on ValueTest, whose error log is read
 * through errorCount, errors and countEndingWith, so a refusal is judged by its message as well as
 * by its result. Outputs are often filled with recognisable numbers beforehand, which shows
 * whether a failed call wrote to them. The instrument tests also need the framework, and feed text
 * values through assignRepresentation instead of a constructor.
 */
#include "core/LabColorValue.h"
#include "core/tests/ValueTestSupport.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"
#include "instruments/MeasurementColorValues.h"

using namespace KvCT;
using valuetest::ValueTest;

// Y, x and y go in, and X and Z are the expected results: X = x * Y / y and Z = (1 - x - y) * Y /
// y. The first case gives 0.3127 * 20 / 0.3290 = 19.009 and 0.3583 * 20 / 0.3290 = 21.781. Y
// passes through unchanged, hence its much tighter tolerance in the test.
struct YxyToXyzCase {
  double Y, x, y;
  double X, Z;
};

class YxyToXyz : public ValueTest, public ::testing::WithParamInterface<YxyToXyzCase> {};

TEST_P(YxyToXyz, ComputedFromTheChromaticity) {
  const auto& p = GetParam();
  const YxyColorValue yxy(p.Y, p.x, p.y);
  XYZColorValue xyz;
  ASSERT_TRUE(yxy.convertTo(xyz));
  EXPECT_NEAR(xyz.X(), p.X, 1e-3);
  EXPECT_NEAR(xyz.Y(), p.Y, 1e-12);
  EXPECT_NEAR(xyz.Z(), p.Z, 1e-3);
  EXPECT_EQ(errorCount(), 0u);
}

// The last case has y = 0.001, which is still converted: 50 / 0.001 is 50000, so X is 0.4 * 50000
// = 20000 and Z is 0.599 * 50000 = 29950.
INSTANTIATE_TEST_SUITE_P(Values, YxyToXyz,
                         ::testing::Values(YxyToXyzCase{20, 0.3127, 0.3290, 19.009, 21.781},
                                           YxyToXyzCase{10, 0.2, 0.1, 20, 70},
                                           YxyToXyzCase{50, 0.4, 0.001, 20000, 29950}));

using YxyValues = ValueTest;

TEST_F(YxyValues, TooSmallYIsRefusedAndTheOutputStays) {
  // The limit is not zero itself, although the message says so: 0.0009 is refused here while 0.001
  // converts in the cases above.
  const YxyColorValue yxy(20, 0.3, 0.0009);
  XYZColorValue xyz(1, 2, 3);
  EXPECT_FALSE(yxy.convertTo(xyz));
  EXPECT_EQ(xyz.coordinates(), (std::vector<double>{1, 2, 3}));
  ASSERT_EQ(errorCount(), 1u);
  // The text repeats the source position it is logged with.
  const std::string text = errors().front();
  EXPECT_NE(text.find("YxyColorValue.cpp:"), std::string::npos);
  EXPECT_NE(text.find(" -> Cannot convert Yxy to XYZ when y == 0."), std::string::npos);
}

TEST_F(YxyValues, ShorterOutputIsBroughtToThreeCoordinates) {
  // The output starts with a single coordinate, so the conversion has to resize it and cannot just
  // overwrite three existing places.
  XYZColorValue shortOutput(std::vector<double>{7.0});
  const YxyColorValue yxy(10, 0.2, 0.1);
  ASSERT_TRUE(yxy.convertTo(shortOutput));
  EXPECT_EQ(shortOutput.coordinates().size(), 3u);
  EXPECT_NEAR(shortOutput.X(), 20, 1e-9);
  EXPECT_NEAR(shortOutput.Y(), 10, 1e-9);
  EXPECT_NEAR(shortOutput.Z(), 70, 1e-9);
}

TEST_F(YxyValues, RefusedValuesAreStillWritten) {
  // x + y above 1 gives a negative Z, which the XYZ check refuses silently.
  const YxyColorValue yxy(10, 0.7, 0.5);
  XYZColorValue xyz;
  ASSERT_TRUE(yxy.convertTo(xyz));
  // Z is (1 - 0.7 - 0.5) * 10 / 0.5 = -4. The conversion still returns true, so a caller cannot
  // take its result as proof that the XYZ value is in range.
  EXPECT_NEAR(xyz.Z(), -4, 1e-9);
}

TEST_F(YxyValues, SetterWritesAndLogsANegativeValue) {
  YxyColorValue yxy(20, 0.3, 0.3);
  yxy.setY(-1);
  EXPECT_EQ(yxy.Y(), -1);
  EXPECT_EQ(countEndingWith("YxyColorValue: bad coordinate value(s) = (-1, 0.3, 0.3)."), 1u);
  EXPECT_EQ(errorCount(), 1u);
}

TEST_F(YxyValues, ConvertsToLabAndGivesItsScreenColour) {
  YxyColorValue yxy(20, 0.3457, 0.3585);  // D50 chromaticity
  // Starts with illuminant 3 and observer 1, so reading illuminant 1 afterwards proves that the
  // conversion records the one it was given.
  LabColorValue lab(1, 2, 3, 3, 1);
  ASSERT_TRUE(yxy.convertTo(lab, 1, 0));
  EXPECT_NEAR(lab.a(), 0, 0.1);
  EXPECT_NEAR(lab.b(), 0, 0.1);
  EXPECT_EQ(lab.illuminant(), 1);
}

// The instrument's "yxY" representation arrives as y, x, Y.
class YxyFromInstrument : public ValueTest {
 protected:
  void SetUp() override {
    // The base set-up comes first; the framework is added on top of it for the representations
    // used below.
    ValueTest::SetUp();
    valuetest::useFramework();
  }
};

TEST_F(YxyFromInstrument, ThreeValuesAreTakenReversed) {
  valuetest::Representation representation("yxY", {"0.33", "0.31", "50"});
  YxyColorValue yxy;
  // The texts "0.33", "0.31", "50" are stored back to front, as Y = 50, x = 0.31, y = 0.33.
  KorvelDevice::assignRepresentation(yxy, representation.rep());
  EXPECT_DOUBLE_EQ(yxy.Y(), 50);
  EXPECT_DOUBLE_EQ(yxy.x(), 0.31);
  EXPECT_DOUBLE_EQ(yxy.y(), 0.33);
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(YxyFromInstrument, TwoValuesAreRefusedAndNothingIsReversed) {
  valuetest::Representation representation("yxY", {"0.33", "0.31"});
  YxyColorValue yxy(40, 0.2, 0.3);
  KorvelDevice::assignRepresentation(yxy, representation.rep());
  // The count is checked before anything is stored, so the old coordinates survive in their old
  // order.
  EXPECT_EQ(yxy.coordinates(), (std::vector<double>{40, 0.2, 0.3}));
  EXPECT_EQ(countEndingWith("YxyColorValue: Expected 3 coordinates, got 2."), 1u);
}

using UVPrimeValues = ValueTest;

TEST_F(UVPrimeValues, ToAndFromChromaticity) {
  // With x = 9u / (6u - 16v + 12) and y = 4v / (6u - 16v + 12), the denominator is 5.694, which
  // gives x = 1.7802 / 5.694 and y = 1.8732 / 5.694.
  const UVPrimeColorValue uv(std::vector<double>{0.1978, 0.4683});
  double x = 0, y = 0;
  ASSERT_TRUE(uv.convertToxy(x, y));
  EXPECT_NEAR(x, 0.3126, 1e-4);
  EXPECT_NEAR(y, 0.3290, 1e-4);
  UVPrimeColorValue made;
  ASSERT_TRUE(made.fromxy(0.3127, 0.3290));
  EXPECT_NEAR(made.u(), 0.1978, 1e-4);
  EXPECT_NEAR(made.v(), 0.4683, 1e-4);
  EXPECT_EQ(made.coordinates().size(), 2u);
}

TEST_F(UVPrimeValues, ZeroDenominatorsChangeNothing) {
  // Here 6 * 0 - 16 * 0.75 + 12 is 0. In the other direction, x = 1.5 and y = 0 make -2x + 12y + 3
  // zero.
  const UVPrimeColorValue uv(std::vector<double>{0, 0.75});
  double x = -1, y = -2;
  EXPECT_FALSE(uv.convertToxy(x, y));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -2);
  UVPrimeColorValue made;
  EXPECT_FALSE(made.fromxy(1.5, 0));
  EXPECT_FALSE(made.hasCoordinates());
}

TEST_F(UVPrimeValues, FromxyAppends) {
  UVPrimeColorValue uv;
  ASSERT_TRUE(uv.fromxy(0.3127, 0.3290));
  const double u = uv.u(), v = uv.v();
  ASSERT_TRUE(uv.fromxy(0.64, 0.33));
  // The second call adds its pair behind the first, and u and v keep reading the first two places.
  // A value that is to be reused therefore still shows its old chromaticity.
  EXPECT_EQ(uv.coordinates().size(), 4u);
  EXPECT_EQ(uv.u(), u);
  EXPECT_EQ(uv.v(), v);
}

TEST_F(UVPrimeValues, ConstructorKeepsAnyVectorAndDefaultHasNone) {
  const UVPrimeColorValue three(std::vector<double>{0.1, 0.2, 0.3});
  EXPECT_EQ(three.coordinates(), (std::vector<double>{0.1, 0.2, 0.3}));
  EXPECT_EQ(errorCount(), 0u);
  const UVPrimeColorValue none;
  EXPECT_EQ(none.u(), ColorValue::NOT_A_COORDINATE);
  EXPECT_EQ(none.v(), ColorValue::NOT_A_COORDINATE);
  EXPECT_EQ(none.colorSpace(), KvCS_uv);
}

TEST_F(UVPrimeValues, HasItsOwnMetaObject) {
  UVPrimeColorValue uv;
  EXPECT_STREQ(uv.metaObject()->className(), "KvCT::UVPrimeColorValue");
  EXPECT_EQ(uv.qt_metacast("KvCT::UVPrimeColorValue"), static_cast<void*>(&uv));
}

struct ChromaticityCheckCase {
  bool uvPrime;
  std::vector<double> coordinates;
  const char* message;  // empty: accepted
};

class ChromaticityChecks : public ValueTest, public ::testing::WithParamInterface<ChromaticityCheckCase> {};

TEST_P(ChromaticityChecks, BoundsIncludeTheirEnds) {
  const auto& p = GetParam();
  // The check judges the vector it is passed, not the coordinates of the object, so a default
  // value is enough to call it on.
  const bool accepted = p.uvPrime ? UVPrimeColorValue().checkCoordinates(p.coordinates)
                                  : xyColorValue().checkCoordinates(p.coordinates);
  EXPECT_EQ(accepted, *p.message == 0);
  if (*p.message) {
    EXPECT_EQ(countEndingWith(p.message), 1u);
  }
  EXPECT_EQ(errorCount(), accepted ? 0u : 1u);
}

// The pair 0.75 and 0.85 passes although it adds up to 1.6, so x and y are judged separately and
// not by their sum.
INSTANTIATE_TEST_SUITE_P(
    Values, ChromaticityChecks,
    ::testing::Values(ChromaticityCheckCase{false, {0.8, 0.2}, "Bad coordinate value(s) = (0.8, 0.2)."},
                      ChromaticityCheckCase{false, {0.75, 0.85}, ""},
                      ChromaticityCheckCase{false, {0.3}, "Expected 2 coordinates, got 1."},
                      ChromaticityCheckCase{true, {0.6, 0.6}, ""},
                      ChromaticityCheckCase{true, {0.2, 0.61}, "Bad coordinate value(s) = (0.2, 0.61)."}));

using XyValues = ValueTest;

TEST_F(XyValues, SetValueReplacesEverything) {
  xyColorValue xy(std::vector<double>{0.1, 0.2, 0.3, 0.4});
  xy.setValue(0.3, 0.4);
  EXPECT_EQ(xy.coordinates(), (std::vector<double>{0.3, 0.4}));
  const xyColorValue defaultValue;
  EXPECT_EQ(defaultValue.coordinates(), (std::vector<double>{0, 0}));
  EXPECT_EQ(defaultValue.colorSpace(), KvCS_xy);
}

TEST_F(XyValues, SettersWriteOnlyExistingCoordinates) {
  xyColorValue xy(std::vector<double>{0.1});
  // Called while only x exists: the write to the missing second place is dropped and the vector
  // does not grow.
  xy.sety(0.5);
  xy.setx(0.2);
  EXPECT_EQ(xy.coordinates(), (std::vector<double>{0.2}));
}
