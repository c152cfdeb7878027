/*
 * Exercises a single MeasuredColorValue: its condition, its lux and colour temperature readings,
 * and the colour values it stores by colour space. Device representations enter through
 * setColorValue and addColorValues, while other tests add colour values directly and then convert,
 * average or copy them. Failed reads and refused input are checked both by the returned bool and
 * by the logged text. Where a test reuses one object over several steps, later expectations depend
 * on what earlier steps left in it.
 */
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/MeasuredColorValue.h"
#include "core/tests/PatchTestSupport.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"
#include "instruments/MeasurementColorValues.h"

#include <cmath>

using namespace KvCT;
using patchtest::makeValue;

namespace {

class MeasuredColorValueTest : public patchtest::EngineTest {
 protected:
  void SetUp() override {
    patchtest::EngineTest::SetUp();
    patchtest::loadFramework();
  }
};

// A grey-ish reflectance that differs across the range.
std::vector<double> slopedSpectrum() {
  // The 36 samples climb from 0.2 to 0.2 + 0.015 * 35 = 0.725, so the spectrum stays below full
  // reflectance and, unlike a flat one, depends on the order of its samples.
  std::vector<double> values(36);
  for (int i = 0; i < 36; ++i)
    values[size_t(i)] = 0.2 + 0.015 * i;
  return values;
}

}  // namespace

TEST_F(MeasuredColorValueTest, ANewValueHasNoReadings) {
  MeasuredColorValue value;
  EXPECT_EQ(value.measurementCondition(), eIlluminationNone);
  EXPECT_EQ(value.parentPatch(), nullptr);
  // The 7 is a marker: a getter without a defined reading returns false, logs one message and
  // leaves the caller's variable as it was.
  double reading = 7;
  EXPECT_FALSE(value.lux(reading));
  EXPECT_FALSE(value.colorTemperature(reading));
  EXPECT_EQ(reading, 7);
  EXPECT_EQ(logged("MeasuredColorValue::lux(): Value not defined."), 1);
  EXPECT_EQ(logged("MeasuredColorValue::colorTemperature(): Value not defined."), 1);
}

// The setter accepts a temperature under whatever condition, but the getter answers only for
// ambient and emissive values. With M0, 5003.5 has been set and the read still returns false and
// leaves kelvin at 0.
TEST_F(MeasuredColorValueTest, ColourTemperatureOnlyOfLight) {
  struct Case {
    eIlluminationMode condition;
    bool answered;
  };
  const Case cases[] = {{eIlluminationM0, false},      {eIlluminationM2, false}, {eIlluminationAmbient, true},
                        {eIlluminationEmissive, true}, {eIlluminationNone, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.condition));
    MeasuredColorValue value(k.condition, nullptr);
    value.setColorTemperature(5003.5);
    double kelvin = 0;
    EXPECT_EQ(value.colorTemperature(kelvin), k.answered);
    EXPECT_EQ(kelvin, k.answered ? 5003.5 : 0);
  }
  // The message ends with the numeric condition: 0 is eIlluminationM0, and the -1 below is
  // eIlluminationNone.
  EXPECT_EQ(logged("Measurement condition must be ambient or emissive. Found 0."), 1);
  EXPECT_EQ(logged("Measurement condition must be ambient or emissive. Found -1."), 1);
  // NaN is a reading, not the undefined mark.
  MeasuredColorValue nan(eIlluminationEmissive, nullptr);
  nan.setLux(std::nan(""));
  double lux = 0;
  // Recognising an undefined reading with a NaN test would wrongly turn this one away.
  EXPECT_TRUE(nan.lux(lux));
}

// The conditions are plain integers cast to the enum, so the table also reaches numbers without a
// text of their own. The gap at 4 and the numbers beyond both ends must give "Unknown".
TEST_F(MeasuredColorValueTest, ConditionTexts) {
  struct Case {
    int condition;
    const char* text;
  };
  const Case cases[] = {{-1, "Unknown"}, {0, "M0"},      {1, "M1"},       {2, "M2"},     {3, "M3"},
                        {4, "Unknown"},  {5, "Ambient"}, {6, "Emissive"}, {7, "Unknown"}};
  for (const Case& k : cases) {
    MeasuredColorValue value(eIlluminationMode(k.condition), nullptr);
    EXPECT_EQ(value.mConditionString(), QString::fromLatin1(k.text)) << k.condition;
  }
  MeasuredColorValue value(eIlluminationM0, nullptr);
  // Changing a condition that is already set takes effect all the same; it is only logged, with
  // the old condition 0 in the text.
  value.setMeasurementCondition(eIlluminationM2);
  EXPECT_EQ(value.measurementCondition(), eIlluminationM2);
  EXPECT_EQ(logged("MeasuredColorValue::setMeasurementCondition(): Condition already set to 0"), 1);
  MeasuredColorValue fresh;
  fresh.setMeasurementCondition(eIlluminationM1);
  // Still one message in total: going from eIlluminationNone to M1 is a first setting and logs
  // nothing.
  EXPECT_EQ(logged("Condition already set"), 1);
}

TEST_F(MeasuredColorValueTest, StoringRepresentations) {
  const KorvelDevice::Measurement measurement = patchtest::makeMeasurement(
      "Ambient", {{"LUX", {812.0, 3.0}, ""},
                  {"LUX", {}, ""},
                  {"Munsell", {1, 2, 3}, ""},
                  {"Lab", {50, 2, 3}, ""},
                  {"Lab", {60, 2, 3}, ""},
                  {"XYZ", {}, ""},
                  {"XYZ", {20, 21}, ""}});
  // This one object receives all seven representations in turn, so the order of the rows matters:
  // the empty LUX row can only show that lux is kept because an earlier row has set it.
  MeasuredColorValue value(eIlluminationAmbient, nullptr);
  struct Case {
    size_t index;
    bool stored;
    const char* message;  // null: no message
  };
  const Case cases[] = {
      {0, true, nullptr},
      // A lux reading without any value leaves lux as it was.
      {1, false, "Unable to create color value from KorvelDevice::Measurement"},
      {2, false, "Unable to create color value from colorspace [29]"},
      {3, true, nullptr},
      {4, true, nullptr},
      {5, false, "Unable to create color value from KorvelDevice::Measurement"},
      // Values the class refuses leave no default-coordinate reading behind.
      {6, false, "Unable to create color value from KorvelDevice::Measurement"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    const size_t before = logCount();
    EXPECT_EQ(KorvelDevice::setColorValue(value, measurement.representationAtIndex(k.index)), k.stored);
    if (k.message) {
      // Has to be an ASSERT: it ends the test before back() would be called on an empty list,
      // which is undefined.
      ASSERT_GT(logCount(), before);
      // Only the newest message is compared, so a row may log more than one as long as the
      // expected text comes last.
      EXPECT_NE(log_.texts().back().find(k.message), std::string::npos) << log_.texts().back();
    } else {
      EXPECT_EQ(logCount(), before);
    }
  }
  // 812 is the first of the two numbers in row 0; the second, 3.0, is ignored. The count of one
  // further down also shows that neither refused XYZ row left anything behind.
  double lux = 0;
  ASSERT_TRUE(value.lux(lux));
  EXPECT_DOUBLE_EQ(lux, 812.0);
  // Two L*a*b* representations leave the later one.
  EXPECT_EQ(value.colorValueCount(), 1);
  ColorValue* lab = nullptr;
  ASSERT_TRUE(value.colorValue(KvCS_Lab, lab));
  EXPECT_DOUBLE_EQ(lab->coordinates()[0], 60);
}

// A measurement without representations counts as success. In the second call Lab is stored,
// Munsell fails and XYZ is not reached, so one colour value remains; carrying on after the failure
// would leave two.
TEST_F(MeasuredColorValueTest, AddColorValuesStopsAtTheFirstFailure) {
  MeasuredColorValue value(eIlluminationM0, nullptr);
  EXPECT_TRUE(KorvelDevice::addColorValues(value, patchtest::makeMeasurement("Reflective", {})));
  EXPECT_FALSE(KorvelDevice::addColorValues(value, patchtest::makeMeasurement(
      "Reflective", {{"Lab", {50, 1, 1}, ""}, {"Munsell", {1, 2, 3}, ""}, {"XYZ", {20, 21, 22}, ""}})));
  EXPECT_EQ(value.colorValueCount(), 1);
  EXPECT_FALSE(value.addColorValue(nullptr));
}

// The Lab value is deliberately far from the spectrum's neutral grey, so using it by mistake would
// change the result clearly. The second object has the spectrum alone and supplies the expected
// coordinates.
TEST_F(MeasuredColorValueTest, SrgbComesFromTheSpectrumFirst) {
  MeasuredColorValue both(eIlluminationM0, nullptr);
  both.addColorValue(new SpectralColorValue(patchtest::flatSpectrum(0.5), kCalibrationStandardKvGA));
  both.addColorValue(new LabColorValue(20, 60, 40, 1, 0));
  RgbColorValue fromBoth;
  ASSERT_TRUE(both.convertToSrgb(fromBoth));

  MeasuredColorValue spectralOnly(eIlluminationM0, nullptr);
  spectralOnly.addColorValue(new SpectralColorValue(patchtest::flatSpectrum(0.5), kCalibrationStandardKvGA));
  RgbColorValue fromSpectrum;
  ASSERT_TRUE(spectralOnly.convertToSrgb(fromSpectrum));
  // Exact equality is fine here because both sides come from the same conversion of the same
  // input.
  EXPECT_EQ(fromBoth.coordinates(), fromSpectrum.coordinates());
  // A flat 50 % reflectance is a neutral grey.
  EXPECT_NEAR(fromBoth.coordinates()[0], fromBoth.coordinates()[2], 2.0);

  // XYZ does not serve as a source for sRGB, so a value holding nothing else fails and says so in
  // the log.
  MeasuredColorValue none(eIlluminationM0, nullptr);
  none.addColorValue(makeValue(KvCS_XYZ, {20, 21, 22}));
  RgbColorValue rgb;
  EXPECT_FALSE(none.convertToSrgb(rgb));
  EXPECT_EQ(logged(" MeasuredColorValue::convertTo(sRGB): No spectral or lab values found."), 1);
}

// A spectrum takes precedence over a stored D50 value, and the stored D50 value is used when there
// is no spectrum. A stored D65 value alone is not accepted as default Lab, so that row fails.
TEST_F(MeasuredColorValueTest, DefaultLabPrefersFreshConversions) {
  const std::vector<double> spectrum = slopedSpectrum();
  SpectralColorValue reference(spectrum, kCalibrationStandardKvGA);
  LabColorValue fromSpectrum;
  // Uses the same trailing arguments, 1 and 0, as the stored D50 values below, so the expected L
  // refers to the same conditions.
  ASSERT_TRUE(reference.convertTo(fromSpectrum, 1, 0));

  struct Case {
    const char* name;
    bool storedD50, storedD65, spectral;
    bool ok;
    // Real L values are not negative, which leaves -1 free as the mark for "take
    // fromSpectrum.L()".
    double expectedL;  // < 0: from the spectrum
  };
  const Case cases[] = {
      {"stored D50 only", true, false, false, true, 42.0},
      {"stored D65 only", false, true, false, false, 0},
      {"spectrum wins over stored D50", true, false, true, true, -1},
      {"spectrum only", false, false, true, true, -1},
      {"nothing", false, false, false, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MeasuredColorValue value(eIlluminationM0, nullptr);
    if (k.storedD65)
      value.addColorValue(new LabColorValue(55, 1, 2, 2, 0));
    if (k.storedD50)
      value.addColorValue(new LabColorValue(42, 1, 2, 1, 0));
    if (k.spectral)
      value.addColorValue(new SpectralColorValue(spectrum, kCalibrationStandardKvGA));
    LabColorValue result;
    EXPECT_EQ(value.convertToDefaultLab(result), k.ok);
    // A failed conversion promises nothing about the result, so L is compared only on success.
    if (k.ok) {
      EXPECT_NEAR(result.L(), k.expectedL < 0 ? fromSpectrum.L() : k.expectedL, 1e-9);
    }
  }

  // Custom lighting: a D65 value is copied when nothing converts.
  MeasuredColorValue d65(eIlluminationM0, nullptr);
  d65.addColorValue(new LabColorValue(55, 1, 2, 2, 0));
  LightingInfo lighting(int32_t(2));
  LabColorValue custom;
  ASSERT_TRUE(d65.convertToCustomLab(custom, lighting, kChromaticAdaptationBradford));
  EXPECT_DOUBLE_EQ(custom.L(), 55);
  MeasuredColorValue empty(eIlluminationM0, nullptr);
  // custom still holds 55 from the call before, so only the returned bool tells that the
  // conversion failed.
  EXPECT_FALSE(empty.convertToCustomLab(custom, lighting, kChromaticAdaptationBradford));
}

TEST_F(MeasuredColorValueTest, SumAndDivideAverageEveryCoordinate) {
  auto fill = [](MeasuredColorValue& value, double l, double level) {
    value.addColorValue(makeValue(KvCS_Lab, {l, 2, -4}));
    value.addColorValue(new SpectralColorValue(patchtest::flatSpectrum(level), kCalibrationStandardKvGA));
    value.addColorValue(makeValue(KvCS_XYZ, {l / 2, l / 2, l / 2}));
  };
  MeasuredColorValue first(eIlluminationM0, nullptr);
  MeasuredColorValue second(eIlluminationM0, nullptr);
  fill(first, 50, 0.4);
  fill(second, 54, 0.6);
  // Only the first value has a lux reading. It must come out as 10 and not 5, because averaging
  // leaves lux alone.
  first.setLux(10);
  ASSERT_TRUE(first.sum(second));
  ASSERT_TRUE(first.divide(2));
  ColorValue* value = nullptr;
  ASSERT_TRUE(first.colorValue(KvCS_Lab, value));
  EXPECT_EQ(value->coordinates(), (std::vector<double>{52, 2, -4}));
  ASSERT_TRUE(first.colorValue(KvCS_Spectral, value));
  EXPECT_NEAR(value->coordinates()[17], 0.5, 1e-12);
  ASSERT_TRUE(first.colorValue(KvCS_XYZ, value));
  EXPECT_DOUBLE_EQ(value->coordinates()[1], 26);
  double lux = 0;
  ASSERT_TRUE(first.lux(lux));
  EXPECT_EQ(lux, 10);

  // Two colour values against three: sum() has to refuse before adding anything. Had Lab been
  // added before the check, L would be 53 instead of 52.
  MeasuredColorValue shorter(eIlluminationM0, nullptr);
  shorter.addColorValue(makeValue(KvCS_Lab, {1, 1, 1}));
  shorter.addColorValue(makeValue(KvCS_XYZ, {1, 1, 1}));
  EXPECT_FALSE(first.sum(shorter));
  EXPECT_EQ(logged("MeasuredColorValue::sum(): sizes are different: this=3, mc=2"), 1);
  ASSERT_TRUE(first.colorValue(KvCS_Lab, value));
  EXPECT_EQ(value->coordinates()[0], 52);
}

TEST_F(MeasuredColorValueTest, CopiesAreDeepWithoutParent) {
  // A made-up address that is only passed along and compared, never dereferenced here.
  auto* parent = reinterpret_cast<Patch*>(0x20);
  MeasuredColorValue source(eIlluminationEmissive, parent);
  source.addColorValue(makeValue(KvCS_Lab, {30, 1, 1}));
  source.setLux(120);
  source.setColorTemperature(6500);
  MeasuredColorValue copy(source);
  EXPECT_EQ(copy.parentPatch(), nullptr);
  EXPECT_EQ(copy.measurementCondition(), eIlluminationEmissive);
  ColorValue* value = nullptr;
  ASSERT_TRUE(copy.colorValueByIndex(0, value));
  EXPECT_EQ(value->parentPatch(), nullptr);
  // Writes to the copy's Lab value; value is then pointed at the source's, which must still read
  // 30.
  value->setCoordinates({99, 0, 0});
  ASSERT_TRUE(source.colorValueByIndex(0, value));
  // The source's colour value carries the parent given to the constructor, although makeValue was
  // not told about it.
  EXPECT_EQ(value->parentPatch(), parent);
  EXPECT_EQ(value->coordinates()[0], 30);
  double reading = 0;
  ASSERT_TRUE(copy.colorTemperature(reading));
  EXPECT_EQ(reading, 6500);

  MeasuredColorValue assigned(eIlluminationM1, nullptr);
  assigned.addColorValue(makeValue(KvCS_XYZ, {1, 1, 1}));
  // The XYZ value held before is dropped: one colour value in total, and that one is Lab.
  assigned = source;
  EXPECT_EQ(assigned.colorValueCount(), 1);
  EXPECT_EQ(assigned.colorValueCount(KvCS_Lab), 1);
  // reset() clears the condition as well as the colour values, so the object is back to
  // eIlluminationNone.
  assigned.reset();
  EXPECT_EQ(assigned.colorValueCount(), 0);
  EXPECT_EQ(assigned.measurementCondition(), eIlluminationNone);
  EXPECT_FALSE(assigned.colorValueByIndex(0, value));
  EXPECT_FALSE(assigned.colorValueByIndex(-1, value));
}

// Comparing the whole map means that an added entry fails the test just as a missing one does.
// Neither "LUX" nor "Munsell" is a key, and the yxY key is spelled differently from its enum name.
TEST_F(MeasuredColorValueTest, ColourSpaceMapOfTheInstrumentNames) {
  const auto& map = MeasuredColorValue::getColorSpaceMap();
  EXPECT_EQ(map, (std::map<std::string, KvColorSpace>{
                     {"XYZ", KvCS_XYZ}, {"Lab", KvCS_Lab}, {"Spectral", KvCS_Spectral}, {"yxY", KvCS_Yxy}}));
}
