/*
 * Exercises the colour value base against the real engine: comparisons, averaging, the engine
 * handle, cached display colours, sRGB conversion and profile kinds. Most tests use PlainValue,
 * which accepts any coordinates, so that the result comes from the base; the Cmyk, Rgb and Five
 * classes step in where a class's own rules matter. The fixture's recorder collects logged lines,
 * so a refusal is checked by its text and a quiet success by an empty recorder. Display transforms
 * sit in one static map shared by all values, while finished colours are cached in each value, and
 * the display tests tell the two caches apart.
 */
#include "core/ColorValue.h"
#include "core/tests/ColorValueTestSupport.h"
#include "core/DeviceColorValues.h"
#include "core/Patch.h"
#include "core/PatchLocation.h"
#include "core/ProfilesDirectory.h"
#include "TestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <vector>

using namespace KvCT;
using colorvaluetest::PlainValue;

namespace {

class ColorValueTest : public colorvaluetest::EngineTest {};

// ---- per-coordinate tolerance

struct ToleranceCase {
  // Becomes the suffix of the generated test name, so it must be unique in its table and hold no
  // spaces or punctuation. The other case tables here use their name the same way.
  const char* name;
  std::vector<double> mine;
  std::vector<double> theirs;
  double tolerance;
  bool within;
};

// The engine fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ColorValueTolerance : public ColorValueTest, public ::testing::WithParamInterface<ToleranceCase> {};

TEST_P(ColorValueTolerance, EachCoordinateMustDifferByLessThanTheTolerance) {
  const ToleranceCase& c = GetParam();
  PlainValue mine(KvCS_Lab, c.mine);
  PlainValue theirs(KvCS_Lab, c.theirs);
  EXPECT_EQ(mine.withinTolerance(&theirs, c.tolerance), c.within);
  // A plain "not within" is an answer and not an error, so it must log nothing.
  EXPECT_TRUE(recorder.empty());
}

// The limit is strict: 50 against 51 differs by exactly 1.0 and fails, 50 against 50.9 passes. One
// bad coordinate fails the whole value: differences of 0, 0.5 and 3.0 fail because of the 3.0. Two
// empty values pass, as there is no coordinate to fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorValueTolerance,
    ::testing::Values(ToleranceCase{"DifferenceEqualToTheToleranceFails", {50.0, 0, 0}, {51.0, 0, 0}, 1.0, false},
                      ToleranceCase{"SmallerDifferencePasses", {50.0, 0, 0}, {50.9, 0, 0}, 1.0, true},
                      ToleranceCase{"NegativeDifferenceCountsByMagnitude", {50.0, 0, 0}, {49.0, 0, 0}, 1.0, false},
                      ToleranceCase{"OneCoordinateOutsideFails", {50.0, 10.0, 0}, {50.0, 10.5, 3.0}, 1.0, false},
                      ToleranceCase{"EqualValuesPass", {50.0, 10.0, -3.0}, {50.0, 10.0, -3.0}, 0.001, true},
                      ToleranceCase{"NoCoordinatesPass", {}, {}, 1.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first pair has equal coordinates, so only the colour space can cause the refusal; the second
// pair shares the space and differs in count. A tolerance of 100 does not help either. The message
// gives the codes, 1 for Lab and 0 for XYZ, then both counts.
TEST_F(ColorValueTest, ToleranceOfIncompatibleValuesFailsWithAMessage) {
  PlainValue lab(KvCS_Lab, {50, 0, 0});
  PlainValue xyz(KvCS_XYZ, {50, 0, 0});
  PlainValue shortLab(KvCS_Lab, {50, 0});
  EXPECT_FALSE(lab.withinTolerance(&xyz, 100));
  EXPECT_FALSE(lab.withinTolerance(&shortLab, 100));
  EXPECT_EQ(recorder.messages(),
            QStringList({"ColorValue::withinTolerance(): Attempted to compare incompatible ColorValues "
                         "(colorspace1=1, colorspace2=0) (size1=3, size2=3).",
                         "ColorValue::withinTolerance(): Attempted to compare incompatible ColorValues "
                         "(colorspace1=1, colorspace2=1) (size1=3, size2=2)."}));
}

// ---- comparison with an engine colour

struct MatchCase {
  const char* name;
  std::vector<double> mine;
  std::vector<double> engine;
  bool matches;
};

class ColorValueMatch : public ColorValueTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(ColorValueMatch, ComparesToFourDecimalsCutTowardZero) {
  const MatchCase& c = GetParam();
  PlainValue mine(KvCS_Lab, c.mine);
  _KvColor* color = engineColor(c.engine, KvCS_Lab);
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(mine.match(color), c.matches);
  // match() only reads the colour, so the test that created the handle also releases it.
  Engine::colorRelease(color);
  EXPECT_TRUE(recorder.empty());
}

// The count rule is one-sided: the value's extra 7 is ignored, while a value shorter than the
// colour is refused with a message, as the next test shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorValueMatch,
    ::testing::Values(MatchCase{"SameFourthDecimal", {0.12341, 1, 2}, {0.12349, 1, 2}, true},
                      MatchCase{"DifferentFourthDecimal", {0.1234, 1, 2}, {0.1235, 1, 2}, false},
                      MatchCase{"NegativeValuesCutTowardZero", {-0.12341, 1, 2}, {-0.12349, 1, 2}, true},
                      MatchCase{"LastCoordinateDiffers", {50, 1, 2}, {50, 1, 2.0001}, false},
                      MatchCase{"ExtraCoordinatesOfTheValueAreIgnored", {50, 1, 2, 7}, {50, 1, 2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorValueTest, MatchRefusesAValueWithFewerCoordinatesThanTheColor) {
  PlainValue mine(KvCS_Lab, {50, 1});
  _KvColor* color = engineColor({50, 1, 2}, KvCS_Lab);
  ASSERT_NE(color, nullptr);
  EXPECT_FALSE(mine.match(color));
  EXPECT_EQ(recorder.messages(), QStringList({"ColorValue::match(): The value holds 2 coordinates, the color 3."}));
  Engine::colorRelease(color);
}

// The coordinates are equal on both sides, so the false can only come from the differing space.
TEST_F(ColorValueTest, MatchRefusesAColorOfAnotherSpace) {
  PlainValue mine(KvCS_Lab, {50, 1, 2});
  _KvColor* color = engineColor({50, 1, 2}, KvCS_XYZ);
  EXPECT_FALSE(mine.match(color));
  Engine::colorRelease(color);
}

// ---- averaging arithmetic

TEST_F(ColorValueTest, AddingAndDividingAverageTheCoordinates) {
  PlainValue sum(KvCS_Lab, {10, 20, 30});
  sum += PlainValue(KvCS_Lab, {30, -20, 0});
  EXPECT_EQ(sum.coordinates(), std::vector<double>({40, 0, 30}));
  // A negative divisor is allowed: 40, 0 and 30 become -20, -0.0 and -15. Since -0.0 equals 0.0
  // for doubles, the comparison does not check the sign of the zero.
  sum /= -2;
  EXPECT_EQ(sum.coordinates(), std::vector<double>({-20, -0.0, -15}));
  EXPECT_TRUE(recorder.empty());
}

// Four refused calls must leave the coordinates as they were and log one line each, in call order.
// A divisor counts as zero by magnitude, so 0.00009 and -0.00009 are both refused although neither
// is exactly zero.
TEST_F(ColorValueTest, ArithmeticRefusalsLeaveTheCoordinates) {
  PlainValue value(KvCS_Lab, {10, 20, 30});
  value += PlainValue(KvCS_XYZ, {1, 1, 1});
  value += PlainValue(KvCS_Lab, {1, 1});
  value /= 0.00009;
  value /= -0.00009;
  EXPECT_EQ(value.coordinates(), std::vector<double>({10, 20, 30}));
  EXPECT_EQ(recorder.messages(), QStringList({"ColorValue::operator+=(): colorspace mismatch (1, 0).",
                                              "ColorValue::operator+=(): coordinate length mismatch (3, 2).",
                                              "ColorValue::operator/=(): Attempted to divide by zero.",
                                              "ColorValue::operator/=(): Attempted to divide by zero."}));
}

// ---- the handle and the coordinates

TEST_F(ColorValueTest, TheHandleIsRebuiltFromTheCoordinatesAtEveryRequest) {
  PlainValue value(KvCS_Lab, {50, 10, -10});
  // The implicit conversion to a handle builds one from the current coordinates, as kvUpdate()
  // does. The pointer is not read again after the coordinates change; ask the value for a new one
  // instead of keeping it.
  _KvColor* first = value;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(coordinatesOf(first), std::vector<double>({50, 10, -10}));
  ASSERT_TRUE(value.setCoordinates({60, 0, 5}));
  _KvColor* second = value.kvUpdate();
  ASSERT_NE(second, nullptr);
  // handle() returns the handle of the last build and does not build a new one.
  EXPECT_EQ(value.handle(), second);
  EXPECT_EQ(coordinatesOf(second), std::vector<double>({60, 0, 5}));
  int64_t status = 0;
  EXPECT_EQ(Engine::colorGetColorSpace(second, status), KvCS_Lab);
}

TEST_F(ColorValueTest, TheEmissiveFlagTravelsWithEveryRebuiltHandle) {
  PlainValue value(KvCS_XYZ, {20, 30, 40});
  // A fresh value has no handle until something builds one. setEmissive() below does so by itself,
  // without a call to kvUpdate().
  EXPECT_EQ(value.handle(), nullptr);
  value.setEmissive(true);
  ASSERT_NE(value.handle(), nullptr);
  EXPECT_TRUE(emissiveOf(value.handle()));
  // Two rebuilds in a row show that the flag is carried from each handle to the next and not just
  // into the first new one.
  EXPECT_TRUE(emissiveOf(value.kvUpdate()));
  EXPECT_TRUE(emissiveOf(value.kvUpdate()));
  value.setEmissive(false);
  EXPECT_FALSE(emissiveOf(value.kvUpdate()));
  // A copy has no handle, so it is not emissive.
  value.setEmissive(true);
  PlainValue copy(value);
  EXPECT_EQ(copy.handle(), nullptr);
  EXPECT_FALSE(emissiveOf(copy.kvUpdate()));
}

TEST_F(ColorValueTest, AnEngineColorIsReadOrCopied) {
  _KvColor* adopted = engineColor({1, 2, 3, 4}, KvCS_CMYK);
  PlainValue owner(adopted);  // adopts: the value releases it
  EXPECT_EQ(owner.colorSpace(), KvCS_CMYK);
  EXPECT_EQ(owner.coordinates(), std::vector<double>({1, 2, 3, 4}));
  EXPECT_EQ(owner.handle(), adopted);

  _KvColor* mine = engineColor({10, 20, 30}, KvCS_XYZ);
  PlainValue copier(KvCS_Lab, {1, 1, 1});
  // Assignment copies the engine colour, unlike the constructor above, which takes it over. The
  // value must therefore still work after the caller releases its own handle.
  copier = mine;
  EXPECT_NE(copier.handle(), mine);
  Engine::colorRelease(mine);  // the caller's handle is the caller's
  EXPECT_EQ(copier.colorSpace(), KvCS_XYZ);
  EXPECT_EQ(copier.coordinates(), std::vector<double>({10, 20, 30}));
  EXPECT_EQ(coordinatesOf(copier.handle()), std::vector<double>({10, 20, 30}));

  // Assigning the value's own handle keeps a working copy.
  copier = copier.handle();
  EXPECT_EQ(copier.coordinates(), std::vector<double>({10, 20, 30}));

  // The cast picks the handle assignment by type. A null handle empties the value: no colour space
  // and no coordinates, instead of the old ones staying behind.
  copier = static_cast<_KvColor*>(nullptr);
  EXPECT_EQ(copier.colorSpace(), KvCS_None);
  EXPECT_FALSE(copier.hasCoordinates());
}

TEST_F(ColorValueTest, ACopyTakesCodeCoordinatesAndDisplayColoursButNoPatchOrHandle) {
  Patch patch;
  PlainValue value(KvCS_RGB, {255, 0, 0}, ProfilesDirectory::instance()->srgbProfile());
  value.setParentPatch(&patch);
  value.kvUpdate();
  // Stored by value, because displayRGB() returns a reference to the value's cached colour, which
  // a later update may change.
  const QColor red = value.displayRGB(0);
  EXPECT_NEAR(red.red(), 255, 1);
  PlainValue copy(value);
  EXPECT_EQ(copy.parentPatch(), nullptr);
  EXPECT_EQ(copy.handle(), nullptr);
  EXPECT_EQ(copy.coordinates(), value.coordinates());
  // The copied cache answers, not a new computation.
  copy.overwriteCoordinates({0, 0, 255});
  EXPECT_EQ(copy.displayRGB(0), red);

  // The target gets a patch and a handle first, so that the assignment has something to drop. It
  // must end up with neither, yet with the cached red of the source.
  PlainValue assigned(KvCS_Lab);
  assigned.setParentPatch(&patch);
  assigned.kvUpdate();
  assigned = value;
  EXPECT_EQ(assigned.parentPatch(), nullptr);
  EXPECT_EQ(assigned.handle(), nullptr);
  EXPECT_EQ(assigned.colorSpace(), KvCS_RGB);
  EXPECT_EQ(assigned.displayRGB(0), red);
}

// Needs a real device class, because PlainValue accepts any coordinates and would not refuse.
// CmykColorValue rejects the 120, and a false return means the old coordinates still stand.
TEST_F(ColorValueTest, SetCoordinatesRefusedByTheClassChangesNothing) {
  CmykColorValue value(std::vector<double>{10, 20, 30, 40});
  EXPECT_FALSE(value.setCoordinates({10, 120, 30, 40}));
  EXPECT_EQ(value.coordinates(), std::vector<double>({10, 20, 30, 40}));
}

// ---- the parent patch's location travels with the handle

TEST_F(ColorValueTest, TheParentPatchLocationIsWrittenIntoEveryHandle) {
  Patch patch;
  patch.location().setRow(3);
  patch.location().setColumn(4);
  patch.location().setPage(1);
  patch.location().setSampleId(12);
  patch.location().setSampleName(QStringLiteral("A4"));
  CmykColorValue value(std::vector<double>{10, 20, 30, 40});
  // Without a parent patch, repeated calls return the same fallback object, whose row is -1.
  // Callers get a reference that stays the same between calls and not a fresh object each time.
  EXPECT_EQ(&value.patchLocation(), &value.patchLocation());
  EXPECT_EQ(value.patchLocation().row(), -1);
  value.setParentPatch(&patch);
  // With a parent, the reference is the patch's own location and not a copy, so a later edit of
  // the patch is seen by the value at the next request.
  EXPECT_EQ(&value.patchLocation(), &patch.location());

  // This constructor reads the location back out of the engine handle, so equality proves that the
  // fields made the whole trip through the engine.
  PatchLocation read(value.kvUpdate());
  EXPECT_EQ(read, patch.location());
  // The next request carries a changed location.
  patch.location().setRow(7);
  // The cast runs the handle conversion, which rebuilds the handle and so picks up row 7 while the
  // sample name stays.
  PatchLocation again(static_cast<_KvColor*>(value));
  EXPECT_EQ(again.row(), 7);
  EXPECT_EQ(again.sampleName(), QStringLiteral("A4"));

  // Without a parent patch the handle carries no location.
  CmykColorValue loose(std::vector<double>{10, 20, 30, 40});
  EXPECT_EQ(PatchLocation(loose.kvUpdate()), PatchLocation());
}

// ---- display colours

TEST_F(ColorValueTest, DisplayColoursAreCachedUntilTheCoordinatesChange) {
  RgbColorValue value(200, 100, 50);
  const QColor first = value.displayRGB(0);
  EXPECT_NEAR(first.red(), 200, 1);
  EXPECT_NEAR(first.green(), 100, 1);
  EXPECT_NEAR(first.blue(), 50, 1);
  EXPECT_EQ(first.alpha(), 255);
  // For screen 0 the map key is the bare colour space code.
  ASSERT_EQ(PlainValue::transforms().count(KvCS_RGB), 1u);

  // The cache answers without computing.
  ColorValue::clearTransforms({KvCS_RGB});
  EXPECT_EQ(value.displayRGB(0), first);
  // Still 0: a new computation would have put the transform back into the map. Clearing transforms
  // does not touch colours already cached in a value.
  EXPECT_EQ(PlainValue::transforms().count(KvCS_RGB), 0u);

  // setCoordinates() drops the cached colours, so the next request computes again and has to
  // recreate the transform removed above.
  ASSERT_TRUE(value.setCoordinates({0, 0, 255}));
  const QColor blue = value.displayRGB(0);
  EXPECT_NEAR(blue.blue(), 255, 1);
  EXPECT_NEAR(blue.red(), 0, 1);
}

TEST_F(ColorValueTest, UpdateRGBRecomputesOneScreen) {
  PlainValue value(KvCS_RGB, {10, 10, 10}, ProfilesDirectory::instance()->srgbProfile());
  EXPECT_NEAR(value.displayRGB(0).red(), 10, 1);
  value.overwriteCoordinates({200, 100, 50});
  // overwriteCoordinates() goes around setCoordinates(), so the cache does not notice the change
  // and still answers 10.
  EXPECT_NEAR(value.displayRGB(0).red(), 10, 1);
  QColor updated;
  EXPECT_TRUE(value.updateRGB(0, updated));
  EXPECT_NEAR(updated.red(), 200, 1);
  EXPECT_NEAR(updated.green(), 100, 1);
  // updateRGB() hands out the new colour and also stores it in the cache, so displayRGB() now
  // agrees with it.
  EXPECT_EQ(value.displayRGB(0), updated);
}

TEST_F(ColorValueTest, TheCurrentDisplayWithoutAnActiveWindowIsThePrimaryScreen) {
  // The current display depends on the active window, so the rest of the test holds only while the
  // process has none.
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  const int primary = QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen());
  EXPECT_EQ(ColorValue::currentDisplay(), primary);
  RgbColorValue value(10, 20, 30);
  // A screen of -1 means the current display. Comparing addresses shows that both calls reach the
  // same cache entry and not just equal colours.
  EXPECT_EQ(&value.displayRGB(-1), &value.displayRGB(primary));
}

TEST_F(ColorValueTest, AFailedDisplayTransformIsKeptAsNoneUntilCleared) {
  const QString missing = vdt::test::makeTempFolder(QStringLiteral("noprofile")) + QStringLiteral("/missing.icc");
  const QString creationFailed = QStringLiteral("KvTransformCreateHandleFromTwoProfiles() failed. Error=");
  // Matches by prefix, because the logged text goes on after "Error=".
  auto creationFailures = [&] {
    int n = 0;
    for (const QString& m : recorder.messages())
      n += m.startsWith(creationFailed) ? 1 : 0;
    return n;
  };
  PlainValue first(KvCS_Lab, {50, 0, 0}, missing);
  // When no transform can be made, the caller still gets a colour: opaque black.
  EXPECT_EQ(first.displayRGB(0), QColor(0, 0, 0, 255));
  EXPECT_EQ(creationFailures(), 1);
  // count() compares whole texts, so this short line and the longer one below are counted apart
  // and each must appear once.
  EXPECT_EQ(recorder.count("setDisplayRGB() failed."), 1);
  EXPECT_EQ(recorder.count("ColorValue::displayRGB(): setDisplayRGB() failed. ColorSpace=1, Display=0"), 1);
  ASSERT_EQ(PlainValue::transforms().count(KvCS_Lab), 1u);
  // The key is present with a null transform. That entry records the failure, so later values of
  // this space do not try to open the profile again.
  EXPECT_EQ(PlainValue::transforms().at(KvCS_Lab), nullptr);

  // A new value has no cached colour of its own, so it has to go to the shared map, where it finds
  // the null entry.
  PlainValue second(KvCS_Lab, {60, 0, 0}, missing);
  EXPECT_EQ(second.displayRGB(0), QColor(0, 0, 0, 255));
  EXPECT_EQ(creationFailures(), 1);  // no second attempt

  // Clearing removes the null entry too, which is what allows the next value a fresh attempt and
  // raises the failure count to 2.
  ColorValue::clearTransforms({KvCS_Lab});
  PlainValue third(KvCS_Lab, {70, 0, 0}, missing);
  third.displayRGB(0);
  EXPECT_EQ(creationFailures(), 2);
}

TEST_F(ColorValueTest, ClearTransformDropsTheScreenDependentCodesOnly) {
  const QString lab = ProfilesDirectory::instance()->labProfile();
  for (KvColorSpace code : {KvCS_Lab, KvCS_LCh, KvCS_Spectral, KvCS_XYZ, KvCS_Yxy, KvCS_CMYK})
    PlainValue(code, {}, lab).rgbTransform(0);
  // The exact size holds only if the shared map had no other entries on entry. Of the six, the
  // five device-independent spaces go with clearTransform(0) and CMYK stays.
  ASSERT_EQ(PlainValue::transforms().size(), 6u);
  ColorValue::clearTransform(0);
  ASSERT_EQ(PlainValue::transforms().size(), 1u);
  EXPECT_EQ(PlainValue::transforms().begin()->first, int(KvCS_CMYK));
  // Keys are code + 1000 x screen.
  PlainValue(KvCS_Lab, {}, lab).rgbTransform(2);
  // Lab has code 1, so screen 2 gives 1 + 1000 x 2 = 2001.
  EXPECT_EQ(PlainValue::transforms().count(2001), 1u);
  ColorValue::clearTransform(2);
  EXPECT_EQ(PlainValue::transforms().count(2001), 0u);
}

TEST_F(ColorValueTest, ANewProfileOfAScreenDropsItsTransformsAndRedrawsItsValues) {
  const QString srgb = ProfilesDirectory::instance()->srgbProfile();
  PlainValue value(KvCS_RGB, {10, 10, 10}, srgb);
  PlainValue lab(KvCS_Lab, {50, 0, 0}, ProfilesDirectory::instance()->labProfile());
  EXPECT_NEAR(value.displayRGB(0).red(), 10, 1);
  EXPECT_NEAR(value.displayRGB(2).red(), 10, 1);
  lab.displayRGB(0);
  ASSERT_EQ(PlainValue::transforms().count(KvCS_RGB), 1u);
  ASSERT_EQ(PlainValue::transforms().count(KvCS_Lab), 1u);
  // RGB has code 5, so its key for screen 2 is 2005, next to key 5 for screen 0.
  ASSERT_EQ(PlainValue::transforms().count(2000 + KvCS_RGB), 1u);

  // Changed behind the cache: only a new profile of screen 0 redraws it
  // there, and leaves screen 2 alone.
  value.overwriteCoordinates({200, 100, 50});
  EXPECT_NEAR(value.displayRGB(0).red(), 10, 1);
  // Goes further than the two clearing calls tested above: it drops the RGB entry along with Lab,
  // and it also makes existing values recompute their colour for this screen, which
  // clearTransforms() does not.
  ColorValue::clearScreenTransforms(0);
  EXPECT_EQ(PlainValue::transforms().count(KvCS_RGB), 0u);
  EXPECT_EQ(PlainValue::transforms().count(KvCS_Lab), 0u);
  EXPECT_EQ(PlainValue::transforms().count(2000 + KvCS_RGB), 1u);
  const QColor redrawn = value.displayRGB(0);
  EXPECT_NEAR(redrawn.red(), 200, 1);
  EXPECT_NEAR(redrawn.green(), 100, 1);
  EXPECT_NEAR(redrawn.blue(), 50, 1);
  EXPECT_NEAR(value.displayRGB(2).red(), 10, 1);
}

// ---- sRGB

TEST_F(ColorValueTest, TheBaseConvertsToSrgbThroughTheEngineDefinition) {
  // The expected grey: L* 50 gives a luminance of (66/116)^3, about 0.184, which the sRGB curve
  // encodes as about 0.466, or 119 of 255. With a* and b* at 0 the three channels come out alike.
  PlainValue lab(KvCS_Lab, {50, 0, 0});
  RgbColorValue out(1, 2, 3);
  ASSERT_TRUE(lab.convertToSrgb(out));
  EXPECT_EQ(out.colorSpace(), KvCS_RGB);
  ASSERT_EQ(out.coordinates().size(), 3u);
  // L* 50 neutral is a middle grey in sRGB.
  EXPECT_NEAR(out.R(), 119, 2);
  EXPECT_NEAR(out.G(), 119, 2);
  EXPECT_NEAR(out.B(), 119, 2);

  PlainValue nowhere(KvCS_None, {1, 2, 3});
  // Starts at {1, 2, 3} so that the zeros below prove a failed conversion resets the output and
  // does not leave old numbers in it.
  RgbColorValue failed(1, 2, 3);
  EXPECT_FALSE(nowhere.convertToSrgb(failed));
  EXPECT_EQ(failed.coordinates(), std::vector<double>({0, 0, 0}));
  EXPECT_TRUE(recorder.messages().last().startsWith(
      "ColorValue::convertToSrgb(): KvTransformCreateHandleFromTwoProfiles() failed. Error="));
}

// ---- class-level operations

struct DeviceKindCase {
  const char* name;
  int code;
  bool dependent;
};

class ColorValueDeviceKind : public ColorValueTest, public ::testing::WithParamInterface<DeviceKindCase> {};

TEST_P(ColorValueDeviceKind, DeviceDependentCodes) {
  PlainValue value(KvColorSpace(GetParam().code));
  EXPECT_EQ(value.isDeviceDependentColorSpace(), GetParam().dependent);
}

// The dependent codes are not one run: 5, 9 and 13 to 16 are dependent, while 12 lies between them
// and 17 just past them. A simple range check on the code would fail here.
INSTANTIATE_TEST_SUITE_P(Cases, ColorValueDeviceKind,
                         ::testing::Values(DeviceKindCase{"XYZ", 0, false}, DeviceKindCase{"Lab", 1, false},
                                           DeviceKindCase{"Yxy", 4, false}, DeviceKindCase{"RGB", 5, true},
                                           DeviceKindCase{"CMYK", 9, true}, DeviceKindCase{"Spectral", 12, false},
                                           DeviceKindCase{"FiveColors", 13, true}, DeviceKindCase{"SixColors", 14, true},
                                           DeviceKindCase{"SevenColors", 15, true},
                                           DeviceKindCase{"EightColors", 16, true}, DeviceKindCase{"LCh", 17, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// For an unknown code, false comes with a log line, so false alone does not prove that a space is
// device independent.
TEST_F(ColorValueTest, AnUnknownCodeIsNotDeviceDependentAndLogged) {
  EXPECT_FALSE(PlainValue(KvCS_xy).isDeviceDependentColorSpace());
  EXPECT_FALSE(PlainValue(KvCS_None).isDeviceDependentColorSpace());
  EXPECT_EQ(recorder.messages(), QStringList({"ColorValue::isDeviceDependentColorSpace(): Unknown colorSpace 18.",
                                              "ColorValue::isDeviceDependentColorSpace(): Unknown colorSpace 29."}));
}

TEST_F(ColorValueTest, CoordinateCountsComeFromTheEngine) {
  EXPECT_EQ(ColorValue::colorSpaceCoordinateCount(KvCS_CMYK), 4);
  EXPECT_EQ(ColorValue::colorSpaceCoordinateCount(KvCS_8Color), 8);
  EXPECT_EQ(ColorValue::colorSpaceCoordinateCount(KvCS_Lab), 3);
  EXPECT_TRUE(recorder.empty());
  // An unsupported code yields 0 and a message. The recorder was empty just before, so the single
  // line belongs to this call.
  EXPECT_EQ(ColorValue::colorSpaceCoordinateCount(KvColorSpace(77)), 0);
  EXPECT_EQ(recorder.messages(),
            QStringList({"ColorValue::colorSpaceCoordinateCount(): Unsupported Kv ColorSpace 77."}));
}

// The vectors are compared in order, so moving an entry breaks the test; in the combined list XYZ
// comes before Lab.
TEST_F(ColorValueTest, MeasurementColourSpaceListsInTheirOrder) {
  EXPECT_EQ(ColorValue::printMeasurementColorSpaces(), std::vector<KvColorSpace>({KvCS_Spectral, KvCS_Lab}));
  EXPECT_EQ(ColorValue::displayMeasurementColorSpaces(), std::vector<KvColorSpace>({KvCS_Spectral, KvCS_XYZ}));
  EXPECT_EQ(ColorValue::printAndDisplayMeasurementColorSpaces(),
            std::vector<KvColorSpace>({KvCS_Spectral, KvCS_XYZ, KvCS_Lab}));
  // Equal addresses show that the call returns a reference to one lasting list and does not build
  // a new one each time.
  EXPECT_EQ(&ColorValue::printMeasurementColorSpaces(), &ColorValue::printMeasurementColorSpaces());
}

TEST_F(ColorValueTest, CastsFollowTheClassTree) {
  FiveColorValue five;
  ColorValue& value = five;
  CmykColorValue* cmyk = nullptr;
  DeviceDependentColorValue* device = nullptr;
  RgbColorValue other;
  // Starts non-null, so the check at the end shows that a failed cast also clears the caller's
  // pointer.
  RgbColorValue* rgb = &other;
  EXPECT_TRUE(value.toCmyk(cmyk));
  // A five colour value is also a CMYK value in the class tree, so a successful toCmyk() does not
  // mean exactly four inks.
  EXPECT_EQ(cmyk, &five);
  EXPECT_TRUE(value.toDeviceDependent(device));
  EXPECT_FALSE(value.toRgb(rgb));
  EXPECT_EQ(rgb, nullptr);
}

// ---- profile kinds

class ColorValueProfiles : public ColorValueTest {
 protected:
  // Writes a bare profile with header fields and a white point but no colour tables, which is
  // enough for the kind checks because class and colour space are in the header.
  QString saveProfile(cmsProfileClassSignature deviceClass, cmsColorSpaceSignature space, const char* name) {
    cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(h, 4.3);
    cmsSetDeviceClass(h, deviceClass);
    cmsSetColorSpace(h, space);
    cmsSetPCS(h, cmsSigLabData);
    cmsWriteTag(h, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    const QString path = folder + QLatin1Char('/') + name;
    // A non-fatal check, because the ASSERT macros need a function that returns void and this one
    // returns the path.
    EXPECT_TRUE(cmsSaveProfileToFile(h, path.toUtf8().constData()));
    cmsCloseProfile(h);
    return path;
  }
  // Initialised with the fixture object, so the folder exists before any test body asks for a path
  // in it.
  QString folder = vdt::test::makeTempFolder(QStringLiteral("kinds"));
};

struct ProfileKindCase {
  const char* name;
  cmsProfileClassSignature deviceClass;
  cmsColorSpaceSignature space;
  // One bit for each known kind, from 0x1 for a display to 0x100 for a device link; 0 means none
  // of them.
  int deviceType;
  // An index where 0 already means RGB, so "no match" is -1 and must not be tested as zero.
  int deviceColorSpace;
};

class ColorValueProfileKinds : public ColorValueProfiles, public ::testing::WithParamInterface<ProfileKindCase> {};

TEST_P(ColorValueProfileKinds, KindAndColourSpaceOfAProfileFile) {
  const ProfileKindCase& c = GetParam();
  const QString path = saveProfile(c.deviceClass, c.space, "kind.icc");
  EXPECT_EQ(ColorValue::getProfileDeviceType(path), c.deviceType);
  EXPECT_EQ(ColorValue::getProfileColorSpace(path), c.deviceColorSpace);
  EXPECT_TRUE(recorder.empty()) << recorder.messages().join('\n').toStdString();
}

// For printers the type depends on the colour space, from 0x4 for RGB and 0x8 for CMYK up to 0x80
// for eight colours. The two answers can differ in success: an RGB input profile has space 0 but
// type 0. Unmatched kinds are normal answers and log nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorValueProfileKinds,
    ::testing::Values(
        ProfileKindCase{"RgbPrinter", cmsSigOutputClass, cmsSigRgbData, 0x4, 0},
        ProfileKindCase{"CmykPrinter", cmsSigOutputClass, cmsSigCmykData, 0x8, 1},
        ProfileKindCase{"FiveColourPrinter", cmsSigOutputClass, cmsSigMCH5Data, 0x10, 2},
        ProfileKindCase{"SixColourPrinter", cmsSigOutputClass, cmsSigMCH6Data, 0x20, 3},
        ProfileKindCase{"SevenColourPrinter", cmsSigOutputClass, cmsSigMCH7Data, 0x40, 4},
        ProfileKindCase{"EightColourPrinter", cmsSigOutputClass, cmsSigMCH8Data, 0x80, 5},
        ProfileKindCase{"GreyPrinter", cmsSigOutputClass, cmsSigGrayData, 0, -1},
        ProfileKindCase{"Display", cmsSigDisplayClass, cmsSigRgbData, 0x1, 0},
        ProfileKindCase{"DeviceLink", cmsSigLinkClass, cmsSigCmykData, 0x100, 1},
        ProfileKindCase{"Input", cmsSigInputClass, cmsSigRgbData, 0, 0},
        ProfileKindCase{"Abstract", cmsSigAbstractClass, cmsSigLabData, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file gives the same 0 and -1 as an unmatched kind; only the log tells them apart. Each
// call opens the file itself, hence two messages, and the first must not end in error code 0.
TEST_F(ColorValueProfiles, AMissingProfileIsKindZeroWithTheOpenMessage) {
  const QString path = folder + QStringLiteral("/missing.icc");
  EXPECT_EQ(ColorValue::getProfileDeviceType(path), 0);
  EXPECT_EQ(ColorValue::getProfileColorSpace(path), -1);
  const QStringList messages = recorder.messages();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Failed to open profile: %1; error: ").arg(path)));
  EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Failed to open profile: %1; error: ").arg(path)));
  EXPECT_FALSE(messages[0].endsWith(QLatin1String("error: 0")));
}

TEST_F(ColorValueProfiles, TheShippedProfilesHaveTheirKinds) {
  ProfilesDirectory* profiles = ProfilesDirectory::instance();
  EXPECT_EQ(ColorValue::getProfileDeviceType(profiles->cmykProfile()), 0x8);
  EXPECT_EQ(ColorValue::getProfileDeviceType(profiles->cmyk2Profile()), 0x20);
  EXPECT_EQ(ColorValue::getProfileColorSpace(profiles->cmyk4Profile()), 5);
  // Starts at an odd value, so the 0 checked below must have been written by the call.
  int64_t status = -7;
  _KvTransform* transform =
      ColorValue::createHandleFromTwoProfiles(profiles->cmykProfile(), profiles->srgbProfile(), status);
  EXPECT_EQ(status, 0);
  ASSERT_NE(transform, nullptr);
  // The returned transform belongs to the caller, which has to release it; it does not go through
  // the shared map.
  Engine::transformRelease(transform);
  EXPECT_TRUE(recorder.empty()) << recorder.messages().join('\n').toStdString();
}

}  // namespace
