/*
 * Checks how ColorValue objects are made from a colour space code, an existing value, an engine
 * handle or a screen colour. The caller owns the result, so the tests put it into a unique_ptr,
 * and a refusal is a null pointer that usually comes with one logged message. Tables of codes are
 * paired with a class test, which shows both that the right class was made and that copying keeps
 * it. The last tests cover the helpers that search a list of colour spaces or a measured value.
 */
#include "core/ColorValueHelpers.h"
#include "core/DensityColorValue.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/LchColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/tests/ValueTestSupport.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <functional>
#include <memory>

using namespace KvCT;
using valuetest::ValueTest;

namespace {

// Pairs a code with a test for the class it must produce, so one test body can serve classes that
// have no common way to name themselves.
struct FactoryCase {
  int code;
  // Whether the value is of the class of the code.
  std::function<bool(const ColorValue*)> isOfClass;
};

// Builds the class test from a dynamic_cast. It would also accept a class derived from Value,
// which is why the tests check colorSpace as well.
template <typename Value>
std::function<bool(const ColorValue*)> classIs() {
  return [](const ColorValue* value) { return dynamic_cast<const Value*>(value) != nullptr; };
}

}  // namespace

class ColorValueFactoryCodes : public ValueTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(ColorValueFactoryCodes, MakesTheClassOfTheCodeAndCopiesThroughIt) {
  const int code = GetParam().code;
  std::unique_ptr<ColorValue> made(ColorValue::colorValueFactory(static_cast<KvColorSpace>(code)));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(GetParam().isOfClass(made.get()));
  EXPECT_EQ(made->colorSpace(), code);

  // Passing a value selects the copying overload, which takes the code from the value. The copy
  // must be another object with the same class and coordinates.
  std::unique_ptr<ColorValue> copy(ColorValue::colorValueFactory(made.get()));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), made.get());
  EXPECT_TRUE(GetParam().isOfClass(copy.get()));
  EXPECT_EQ(copy->coordinates(), made->coordinates());
  EXPECT_EQ(errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ColorValueFactoryCodes,
    ::testing::Values(FactoryCase{0, classIs<XYZColorValue>()}, FactoryCase{1, classIs<LabColorValue>()},
                      FactoryCase{4, classIs<YxyColorValue>()}, FactoryCase{5, classIs<RgbColorValue>()},
                      FactoryCase{9, classIs<CmykColorValue>()}, FactoryCase{12, classIs<SpectralColorValue>()},
                      FactoryCase{13, classIs<FiveColorValue>()}, FactoryCase{14, classIs<SixColorValue>()},
                      FactoryCase{15, classIs<SevenColorValue>()}, FactoryCase{16, classIs<EightColorValue>()},
                      FactoryCase{17, classIs<LchColorValue>()}));

class ColorValueFactoryRefusals : public ValueTest, public ::testing::WithParamInterface<int> {};

TEST_P(ColorValueFactoryRefusals, OtherCodesMakeNothing) {
  EXPECT_EQ(ColorValue::colorValueFactory(static_cast<KvColorSpace>(GetParam())), nullptr);
  // The number in the message is the code as passed, even for -1, and a single failed call logs it
  // once.
  EXPECT_EQ(countEndingWith(QStringLiteral("ColorValue::factoryHelper(): Create class failed for colorspace %1.")
                                .arg(GetParam())
                                .toStdString()),
            1u);
}

// xy, u'v' and density values are made directly, never by the factory.
INSTANTIATE_TEST_SUITE_P(Codes, ColorValueFactoryRefusals, ::testing::Values(2, 3, 18, 19, 21, 25, 28, 29, -1));

using ColorValueFactory = ValueTest;

TEST_F(ColorValueFactory, DefaultSpectralValueIsEmpty) {
  std::unique_ptr<ColorValue> made(ColorValue::colorValueFactory(KvCS_Spectral));
  SpectralColorValue* spectral = nullptr;
  ASSERT_TRUE(made->toSpectral(spectral));
  EXPECT_FALSE(spectral->hasCoordinates());
  // An empty spectral value still has a range, with 36 as its count. The length of the coordinates
  // and the count of the range can therefore differ, and code looping over samples must not take
  // one for the other.
  EXPECT_EQ(spectral->range().count, 36);
}

TEST_F(ColorValueFactory, CopyKeepsTheFieldsOfTheClass) {
  // Illuminant 3 and observer 1 differ from the pair 1 and 0 that a Lab value from a handle
  // receives, so defaults in the copy would be noticed.
  const LabColorValue lab(50, 1, 2, 3, 1);
  std::unique_ptr<ColorValue> copy(ColorValue::colorValueFactory(&lab));
  LabColorValue* copied = nullptr;
  ASSERT_TRUE(copy->toLab(copied));
  EXPECT_EQ(copied->illuminant(), 3);
  EXPECT_EQ(copied->observer(), 1);

  // The range has 31 samples from 400 in steps of 10, not the 36 of a default value, so a copy
  // that rebuilt its range would fail.
  const SpectralColorValue spectral(std::vector<double>(31, 0.5), SpectralRange(31, 400, 10), kCalibrationStandardKvDI);
  std::unique_ptr<ColorValue> spectralCopy(ColorValue::colorValueFactory(&spectral));
  SpectralColorValue* copiedSpectral = nullptr;
  ASSERT_TRUE(spectralCopy->toSpectral(copiedSpectral));
  EXPECT_EQ(copiedSpectral->range().start, 400);
  EXPECT_EQ(copiedSpectral->calibrationStandard(), kCalibrationStandardKvDI);
  // The cast chooses between the pointer overloads, as a bare nullptr would fit both the value and
  // the handle version.
  EXPECT_EQ(ColorValue::colorValueFactory(static_cast<const ColorValue*>(nullptr)), nullptr);
}

TEST_F(ColorValueFactory, SourceOfAnotherClassIsRefused) {
  const XYZColorValue xyz(1, 2, 3);
  // The code and the class of the source must agree. An XYZ value offered under the Lab code is
  // refused and not converted, and the message names the requested code 1.
  EXPECT_EQ(ColorValue::factoryHelper(KvCS_Lab, &xyz), nullptr);
  EXPECT_EQ(countEndingWith("ColorValue::factoryHelper(): Create class failed for colorspace 1."), 1u);
  // A density value has a code of its own the factory does not make.
  const DensityColorValue density(0.1, 0.2, 0.3, static_cast<KvColorSpace>(25));
  EXPECT_EQ(ColorValue::colorValueFactory(&density), nullptr);
}

// Describes an engine colour by its code and coordinates, together with the class expected from
// it. The coordinates have to fit the count of that space, or no handle would be made.
struct HandleCase {
  int code;
  std::vector<double> coordinates;
  std::function<bool(const ColorValue*)> isOfClass;
};

class ColorValueFactoryHandles : public ValueTest, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(ColorValueFactoryHandles, ValueOfTheHandlesSpaceAndCoordinates) {
  _KvColor* color = engineColor(GetParam().coordinates, GetParam().code);
  std::unique_ptr<ColorValue> made(ColorValue::colorValueFactory(color));
  // The handle stays the caller's.
  int64_t status = 0;
  EXPECT_EQ(KvCT::Engine::colorGetColorSpace(color, status), GetParam().code);
  // Released before the made value is examined, so its coordinates must be its own and not
  // borrowed from the handle.
  KvCT::Engine::colorRelease(color);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(GetParam().isOfClass(made.get()));
  EXPECT_EQ(made->colorSpace(), GetParam().code);
  // Compared exactly and not with a tolerance, as the numbers are carried over without any
  // conversion.
  EXPECT_EQ(made->coordinates(), GetParam().coordinates);
  EXPECT_EQ(errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, ColorValueFactoryHandles,
    ::testing::Values(HandleCase{0, {20, 30, 40}, classIs<XYZColorValue>()},
                      HandleCase{1, {50, 1, 2}, classIs<LabColorValue>()},
                      HandleCase{4, {20, 0.3, 0.4}, classIs<YxyColorValue>()},
                      HandleCase{5, {10, 20, 30}, classIs<RgbColorValue>()},
                      HandleCase{9, {10, 20, 30, 40}, classIs<CmykColorValue>()},
                      HandleCase{13, {1, 2, 3, 4, 5}, classIs<FiveColorValue>()},
                      HandleCase{16, {1, 2, 3, 4, 5, 6, 7, 8}, classIs<EightColorValue>()},
                      HandleCase{17, {50, 10, 20}, classIs<LchColorValue>()},
                      HandleCase{12, std::vector<double>(36, 0.25), classIs<SpectralColorValue>()}));

TEST_F(ColorValueFactory, LabFromAHandleRecordsTheDefaultPair) {
  _KvColor* color = engineColor({50, 1, 2}, KvCS_Lab);
  std::unique_ptr<ColorValue> made(ColorValue::colorValueFactory(color));
  KvCT::Engine::colorRelease(color);
  LabColorValue* lab = nullptr;
  ASSERT_TRUE(made->toLab(lab));
  // The test handle is made from a space and coordinates alone, so the value gets illuminant 1 and
  // observer 0.
  EXPECT_EQ(lab->illuminant(), 1);
  EXPECT_EQ(lab->observer(), 0);
}

TEST_F(ColorValueFactory, SpectralFromAHandleTakesItsRangeAndKvGA) {
  _KvColor* color = engineColor(std::vector<double>(31, 0.4), KvCS_Spectral);
  int64_t status = 0;
  // Changes the start to 400 and the step to 10. With 31 samples the end follows as 400 + 30 * 10
  // = 700, which is checked below.
  KvCT::Engine::colorSetSpectralParams(color, 400, 10, status);
  std::unique_ptr<ColorValue> made(ColorValue::colorValueFactory(color));
  KvCT::Engine::colorRelease(color);
  SpectralColorValue* spectral = nullptr;
  ASSERT_TRUE(made->toSpectral(spectral));
  EXPECT_EQ(spectral->coordinates().size(), 31u);
  EXPECT_EQ(spectral->range().start, 400);
  EXPECT_EQ(spectral->range().end, 700);
  // The calibration standard is set to KvGA for a spectral value made this way; a caller with data
  // of another standard has to deal with that itself.
  EXPECT_EQ(spectral->calibrationStandard(), kCalibrationStandardKvGA);
  EXPECT_EQ(errorCount(), 0u);
}

TEST_F(ColorValueFactory, DensityHandleAndNoHandleMakeNothing) {
  _KvColor* color = engineColor({0.1, 0.2, 0.3}, 25);
  // The engine can hold a density colour, but the factory has no class for its code. This refusal
  // is logged under the name colorValueFactory, not factoryHelper as for codes and values.
  EXPECT_EQ(ColorValue::colorValueFactory(color), nullptr);
  KvCT::Engine::colorRelease(color);
  EXPECT_EQ(countEndingWith("ColorValue::colorValueFactory: Create class failed for colorspace 25."), 1u);
  // The cast selects the handle version, which answers a null handle with a null pointer.
  EXPECT_EQ(ColorValue::colorValueFactory(static_cast<_KvColor*>(nullptr)), nullptr);
}

TEST_F(ColorValueFactory, ScreenColourAsCmykOrRgb) {
  const QColor orange(255, 128, 0);
  std::unique_ptr<ColorValue> rgb(ColorValue::colorValueFactory(orange, DevDependentRGB));
  ASSERT_NE(rgb, nullptr);
  // The channels keep the 0 to 255 scale of QColor and are not scaled to 1.
  EXPECT_EQ(rgb->coordinates(), (std::vector<double>{255, 128, 0}));
  std::unique_ptr<ColorValue> cmyk(ColorValue::colorValueFactory(orange, DevDependentCMYK));
  ASSERT_NE(cmyk, nullptr);
  EXPECT_EQ(cmyk->colorSpace(), KvCS_CMYK);
  // The second argument is an enumeration of its own, so the 3 in the message is its number and
  // not a colour space code.
  EXPECT_EQ(ColorValue::colorValueFactory(orange, static_cast<DevDependentColorSpace_e>(3)), nullptr);
  EXPECT_EQ(countEndingWith("ColorValue::colorValueFactory: Create class failed for colorspace 3."), 1u);
}

using ColorSpaceHelpers = ValueTest;

TEST_F(ColorSpaceHelpers, ContainsColorSpaceOfAValue) {
  const ColorSpaceList list{KvCS_Spectral, KvCS_Lab};
  const LabColorValue lab;
  const XYZColorValue xyz;
  EXPECT_TRUE(containsColorSpace(list, &lab));
  EXPECT_FALSE(containsColorSpace(list, &xyz));
  // A null value is simply not contained, so callers need no check of their own before asking.
  EXPECT_FALSE(containsColorSpace(list, nullptr));
  EXPECT_FALSE(containsColorSpace(ColorSpaceList(), &lab));
}

TEST_F(ColorSpaceHelpers, FirstValueInTheMeasuredValuesOwnOrder) {
  MeasuredColorValue measured;
  auto* xyz = new XYZColorValue(1, 2, 3);
  auto* lab = new LabColorValue(50, 0, 0, 1, 0);
  auto* spectral = new SpectralColorValue(std::vector<double>(36, 0.5), kCalibrationStandardKvGA);
  // The order of these three calls decides the searches below: XYZ is first, Lab second and
  // spectral third.
  ASSERT_TRUE(measured.addColorValue(xyz));
  ASSERT_TRUE(measured.addColorValue(lab));
  ASSERT_TRUE(measured.addColorValue(spectral));

  ColorValue* found = nullptr;
  // The list's order does not matter; the measured value's does.
  ASSERT_TRUE(findColorValueOfTypes(&measured, ColorSpaceList{KvCS_Spectral, KvCS_Lab}, found));
  EXPECT_EQ(found, lab);
  ASSERT_TRUE(findColorValueOfTypes(&measured, colorSpaceList(KvCS_Spectral), found));
  EXPECT_EQ(found, spectral);

  // Preset to a real value, so the three failed searches, including the ones on an empty and on a
  // null measured value, are shown to leave the output alone.
  ColorValue* untouched = xyz;
  EXPECT_FALSE(findColorValueOfTypes(&measured, colorSpaceList(KvCS_RGB), untouched));
  EXPECT_EQ(untouched, xyz);
  const MeasuredColorValue empty;
  EXPECT_FALSE(findColorValueOfTypes(&empty, colorSpaceList(KvCS_Lab), untouched));
  EXPECT_FALSE(findColorValueOfTypes(nullptr, colorSpaceList(KvCS_Lab), untouched));
  EXPECT_EQ(untouched, xyz);
}
