/*
 * Turns device measurements into MeasuredColor objects and checks what ends up inside: one
 * MeasuredColorValue for each illumination condition, each holding its readings by colour space.
 * The fill tests build a measurement with patchtest::makeMeasurement, pass it to
 * setMeasuredColorValues and read the result back by index or by condition. The later tests work
 * on the container directly: replacing, looking up, copying and releasing values. Log messages are
 * counted as part of the expected behaviour, so changing their wording or number in the code under
 * test breaks tests here.
 */
#include "instruments/DeviceIdentifiers.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "core/tests/PatchTestSupport.h"
#include "instruments/MeasurementColorValues.h"

using namespace KvCT;
using patchtest::RepresentationFields;

namespace {

class MeasuredColorTest : public patchtest::EngineTest {
 protected:
  // gtest calls just this override, so the base SetUp has to be called by hand; it runs before the
  // framework is loaded.
  void SetUp() override {
    patchtest::EngineTest::SetUp();
    patchtest::loadFramework();
  }

  // The nine representations are grouped by colour space, not by condition, so the entries for M0
  // sit at positions 0, 3 and 6. A fill therefore has to find the value it already made for a
  // condition instead of assuming that its readings are adjacent.
  static std::vector<RepresentationFields> threeConditions() {
    std::vector<RepresentationFields> reps;
    const std::string conditions[] = {KorvelDevice::kKvDeviceIlluminationM0(), KorvelDevice::kKvDeviceIlluminationM1(),
                                      KorvelDevice::kKvDeviceIlluminationM2()};
    for (const char* space : {"Spectral", "Lab", "XYZ"}) {
      // Restarts for each space, so a condition has the same level in all three: 0.3 for M0, 0.4
      // for M1 and 0.5 for M2.
      double level = 0.2;
      for (const std::string& condition : conditions) {
        level += 0.1;
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        if (std::string(space) == "Spectral")
          reps.push_back({space, patchtest::flatSpectrum(level), condition});
        else
          reps.push_back({space, {level * 100, 1, 2}, condition});
      }
    }
    return reps;
  }

  // Returns the conditions in storage order, which lets a test check order and count in one
  // comparison.
  static std::vector<eIlluminationMode> conditionsOf(const MeasuredColor& color) {
    std::vector<eIlluminationMode> conditions;
    MeasuredColorValue* value = nullptr;
    // The lookup doubles as the loop condition: it returns false past the last value, so the
    // pointer is read only after a successful lookup.
    for (int i = 0; color.measuredColorByIndex(i, value); ++i)
      conditions.push_back(value->measurementCondition());
    return conditions;
  }
};

// The handle goes straight to the engine, so callers make sure beforehand that it is not null.
bool isEmissive(ColorValue* value) {
  int64_t status = 0;
  return Engine::colorGetEmissive(value->handle(), status);
}

}  // namespace

// Nine representations have to collapse into three values with three colour spaces each.
TEST_F(MeasuredColorTest, AReflectiveReadingGivesOneValuePerConditionInArrivalOrder) {
  const KorvelDevice::Measurement measurement = patchtest::makeMeasurement("Reflective", threeConditions());
  MeasuredColor color;
  ASSERT_TRUE(KorvelDevice::setMeasuredColorValues(color, measurement));
  EXPECT_EQ(conditionsOf(color), (std::vector<eIlluminationMode>{eIlluminationM0, eIlluminationM1, eIlluminationM2}));
  MeasuredColorValue* value = nullptr;
  for (int i = 0; color.measuredColorByIndex(i, value); ++i) {
    EXPECT_EQ(value->colorValueCount(), 3);
    for (KvColorSpace space : {KvCS_Spectral, KvCS_Lab, KvCS_XYZ}) {
      ColorValue* colorValue = nullptr;
      ASSERT_TRUE(value->colorValue(space, colorValue));
      // A reflective reading is no light source: nothing is marked emissive
      // (a value without a handle cannot carry the mark).
      EXPECT_TRUE(colorValue->handle() == nullptr || !isEmissive(colorValue));
    }
  }
  ColorValue* lab = nullptr;
  ASSERT_TRUE(color.measuredColorByIndex(2, value));
  ASSERT_TRUE(value->colorValue(KvCS_Lab, lab));
  // Index 2 is M2, whose level is 0.2 + 3 * 0.1 = 0.5, so L is 50. The tolerance is needed because
  // repeatedly adding 0.1 is not exact in binary.
  EXPECT_NEAR(lab->coordinates()[0], 50.0, 1e-9);

  // A second fill updates the same three values.
  ASSERT_TRUE(KorvelDevice::setMeasuredColorValues(color, measurement));
  // A fill that appended instead of looking up the condition would give six values here.
  EXPECT_EQ(color.count(), 3);
  ASSERT_TRUE(color.measuredColorByIndex(0, value));
  EXPECT_EQ(value->colorValueCount(), 3);
}

// Neither representation names an illumination, so the condition comes from the measurement mode
// alone and both land in the same value.
TEST_F(MeasuredColorTest, AnEmissiveReadingIsOneEmissiveValueWithLux) {
  const KorvelDevice::Measurement measurement = patchtest::makeMeasurement(
      "Emissive", {{"Spectral", patchtest::flatSpectrum(2.0), ""}, {"LUX", {312.5}, ""}});
  MeasuredColor color;
  ASSERT_TRUE(KorvelDevice::setMeasuredColorValues(color, measurement));
  ASSERT_EQ(color.count(), 1);
  MeasuredColorValue* value = nullptr;
  ASSERT_TRUE(color.measuredColorValue(eIlluminationEmissive, value));
  ColorValue* spectral = nullptr;
  ASSERT_TRUE(value->colorValue(KvCS_Spectral, spectral));
  // Stops the test before isEmissive would hand a null handle to the engine.
  ASSERT_NE(spectral->handle(), nullptr);
  EXPECT_TRUE(isEmissive(spectral));
  double lux = 0;
  ASSERT_TRUE(value->lux(lux));
  EXPECT_DOUBLE_EQ(lux, 312.5);
  // Lux is kept beside the colour values and does not count as one, so only the spectrum is
  // counted.
  EXPECT_EQ(value->colorValueCount(), 1);
}

// The mode is decisive: Emissive and Ambient fix the condition whatever the illumination text
// says, while Reflective and REZ take it from that text. An empty or unknown illumination such as
// M9 gives eIlluminationNone silently, but an unknown mode also logs one message. Mode names are
// case-sensitive, so "reflective" counts as unknown.
TEST_F(MeasuredColorTest, ConditionOfARepresentation) {
  struct Case {
    std::string mode;
    std::string illumination;
    eIlluminationMode expected;
    int messages;
  };
  const Case cases[] = {
      {"Reflective", KorvelDevice::kKvDeviceIlluminationM0(), eIlluminationM0, 0},
      {"Reflective", KorvelDevice::kKvDeviceIlluminationM1(), eIlluminationM1, 0},
      {"REZ", KorvelDevice::kKvDeviceIlluminationM2(), eIlluminationM2, 0},
      {"REZ", KorvelDevice::kKvDeviceIlluminationM3(), eIlluminationM3, 0},
      {"Reflective", "", eIlluminationNone, 0},
      {"Reflective", "M9", eIlluminationNone, 0},
      {"Emissive", KorvelDevice::kKvDeviceIlluminationM0(), eIlluminationEmissive, 0},
      {"Ambient", "", eIlluminationAmbient, 0},
      {"reflective", KorvelDevice::kKvDeviceIlluminationM0(), eIlluminationNone, 1},
      {"Transmissive", "", eIlluminationNone, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode + "/" + k.illumination);
    const KorvelDevice::Measurement measurement =
        patchtest::makeMeasurement(k.mode, {{"Lab", {50, 0, 0}, k.illumination}});
    // The log keeps growing over the rows, so each row is judged by the difference.
    const size_t before = logCount();
    EXPECT_EQ(KorvelDevice::illuminationModeForRepresentation(k.mode, measurement.representationAtIndex(0)),
              k.expected);
    EXPECT_EQ(int(logCount() - before), k.messages);
  }
  EXPECT_EQ(logged("for illumination mode [Transmissive]"), 1);
}

// Skipping a representation is not a failure: the fill returns true and the colour stays empty.
// With a known mode this is silent, while the unknown mode "Other" logs once per representation,
// hence two messages for Lab and XYZ.
TEST_F(MeasuredColorTest, RepresentationsWithoutAConditionAreSkipped) {
  MeasuredColor color;
  EXPECT_TRUE(KorvelDevice::setMeasuredColorValues(color, patchtest::makeMeasurement("Reflective", {{"Lab", {50, 0, 0}, ""}})));
  EXPECT_EQ(color.count(), 0);
  EXPECT_EQ(logCount(), 0u);
  EXPECT_TRUE(KorvelDevice::setMeasuredColorValues(color,
      patchtest::makeMeasurement("Other", {{"Lab", {50, 0, 0}, ""}, {"XYZ", {20, 30, 40}, ""}})));
  EXPECT_EQ(color.count(), 0);
  EXPECT_EQ(logged("Unable to create MeasureColorValue from KvD Measurement for illumination mode [Other]"), 2);
}

// Lab is stored first, then Munsell makes the fill return false. The failure is logged twice with
// different texts, once for the colour space and once for the representation.
TEST_F(MeasuredColorTest, AnUnknownColourSpaceEndsTheFill) {
  MeasuredColor color;
  EXPECT_FALSE(KorvelDevice::setMeasuredColorValues(color, patchtest::makeMeasurement(
      "Emissive", {{"Lab", {50, 0, 0}, ""}, {"Munsell", {1, 2, 3}, ""}})));
  EXPECT_EQ(logged("Unable to create color value from colorspace [29]"), 1);
  EXPECT_EQ(logged("Unable to convert MeasurementRep into MeasureColorValue"), 1);
  // What was stored before stays.
  MeasuredColorValue* value = nullptr;
  ASSERT_TRUE(color.measuredColorValue(eIlluminationEmissive, value));
  EXPECT_EQ(value->colorValueCount(), 1);
}

// Assigning a pointer copies the value behind it, whereas setMeasuredColorValue is given heap
// objects that the test does not delete afterwards.
TEST_F(MeasuredColorTest, AssigningAValueReplacesItsConditionOrAppends) {
  MeasuredColor color;
  for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM2}) {
    auto* value = new MeasuredColorValue(condition, nullptr);
    value->addColorValue(patchtest::makeValue(KvCS_Lab, {10, 0, 0}));
    ASSERT_TRUE(color.setMeasuredColorValue(value));
  }
  MeasuredColorValue m2(eIlluminationM2, nullptr);
  m2.addColorValue(patchtest::makeValue(KvCS_Lab, {77, 0, 0}));
  // M2 is already present at index 1, so its contents are replaced in place and the order M0, M2
  // stays.
  color = &m2;
  EXPECT_EQ(conditionsOf(color), (std::vector<eIlluminationMode>{eIlluminationM0, eIlluminationM2}));
  MeasuredColorValue* second = nullptr;
  ASSERT_TRUE(color.measuredColorByIndex(1, second));
  // m2 lives on the stack, so the container must hold an object of its own and not this address.
  EXPECT_NE(second, &m2);
  ColorValue* lab = nullptr;
  ASSERT_TRUE(second->colorValue(KvCS_Lab, lab));
  EXPECT_DOUBLE_EQ(lab->coordinates()[0], 77);

  MeasuredColorValue m1(eIlluminationM1, nullptr);
  // M1 is not present yet and goes to the end; values are not sorted by condition.
  color = &m1;
  EXPECT_EQ(conditionsOf(color),
            (std::vector<eIlluminationMode>{eIlluminationM0, eIlluminationM2, eIlluminationM1}));
  EXPECT_FALSE(color.setMeasuredColorValue(nullptr));
}

TEST_F(MeasuredColorTest, LookupsOnAnEmptyColour) {
  MeasuredColor color;
  // A marker address that is only compared, never dereferenced. It shows whether a failed lookup
  // writes to its output: the lookup by condition leaves it alone, while the lookup without a
  // condition and the one by index set it to null.
  MeasuredColorValue* value = reinterpret_cast<MeasuredColorValue*>(0x1);
  EXPECT_FALSE(color.measuredColorValue(eIlluminationM0, value));
  EXPECT_EQ(value, reinterpret_cast<MeasuredColorValue*>(0x1));
  EXPECT_FALSE(color.measuredColorValue(value));
  EXPECT_EQ(value, nullptr);
  value = reinterpret_cast<MeasuredColorValue*>(0x1);
  EXPECT_FALSE(color.measuredColorByIndex(0, value));
  EXPECT_EQ(value, nullptr);
  EXPECT_FALSE(color.measuredColorByIndex(-1, value));
}

TEST_F(MeasuredColorTest, CopiesAreDeepAndWithoutParent) {
  MeasuredColor source;
  auto* value = new MeasuredColorValue(eIlluminationM0, nullptr);
  value->addColorValue(patchtest::makeValue(KvCS_Lab, {10, 0, 0}));
  source.setMeasuredColorValue(value);
  // Another made-up address; the test only needs a parent that is not null, to see that copies
  // drop it.
  auto* fakeParent = reinterpret_cast<Patch*>(0x10);
  source.setParentPatch(fakeParent);

  MeasuredColor copy(source);
  MeasuredColorValue* copied = nullptr;
  ASSERT_TRUE(copy.measuredColorValue(eIlluminationM0, copied));
  EXPECT_NE(copied, value);
  EXPECT_EQ(copied->parentPatch(), nullptr);
  ColorValue* lab = nullptr;
  ASSERT_TRUE(copied->colorValue(KvCS_Lab, lab));
  EXPECT_EQ(lab->parentPatch(), nullptr);
  // Changing the copy must not reach the source, whose L is still 10 below.
  lab->setCoordinates({90, 0, 0});
  ColorValue* original = nullptr;
  ASSERT_TRUE(value->colorValue(KvCS_Lab, original));
  EXPECT_DOUBLE_EQ(original->coordinates()[0], 10);
  source.setParentPatch(nullptr);

  MeasuredColor assigned;
  assigned.setMeasuredColorValue(new MeasuredColorValue(eIlluminationM2, nullptr));
  // Assignment discards what the target held: the M2 value is gone and only M0 from the source
  // remains.
  assigned = source;
  EXPECT_EQ(conditionsOf(assigned), (std::vector<eIlluminationMode>{eIlluminationM0}));
  // Unlike assignment, copy() adds to what is there. The target already has M0 from the same
  // source, and the count still rises from 1 to 2.
  assigned.copy(source);
  EXPECT_EQ(assigned.count(), 2);
  assigned.releaseAllMeasuredColors();
  EXPECT_EQ(assigned.count(), 0);
}
