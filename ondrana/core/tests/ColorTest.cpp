/*
 * Checks Color, a list of colour values in the order they were added, which it owns and destroys.
 * Lookups go by colour space code and find the first match, adding allows duplicates, and setting
 * or assigning replaces the value of the same code. The tests follow ownership with QPointer,
 * which turns null when its object is destroyed, and by comparing addresses. Copying goes through
 * the value factory, so a value the factory cannot make is missing from the copy. The recorder of
 * the fixture collects the logged messages.
 */
#include "core/Color.h"
#include "core/tests/ColorValueTestSupport.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/Patch.h"
#include "core/ProfilesDirectory.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

using namespace KvCT;

namespace {

class ColorTest : public colorvaluetest::EngineTest {
 protected:
  // Returns a new heap value without an owner; the tests hand it to a Color, which deletes it. A
  // value added to two colours would be deleted twice.
  static LabColorValue* lab(double L) { return new LabColorValue(L, 1, 2, KvIlluminantType(1), KvObserverType(0)); }
  static CmykColorValue* cmyk(double c) { return new CmykColorValue(std::vector<double>{c, 0, 0, 0}); }
};

TEST_F(ColorTest, LookupByCodeFindsTheFirstValueOfThatCode) {
  Color color;
  LabColorValue* first = lab(50);
  CmykColorValue* ink = cmyk(10);
  ASSERT_TRUE(color.addColorValue(first));
  ASSERT_TRUE(color.addColorValue(ink));
  ColorValue* found = nullptr;
  EXPECT_TRUE(color.colorValue(KvCS_CMYK, found));
  EXPECT_EQ(found, ink);
  // Starts at a known value, which shows that a failed lookup by code leaves the caller's pointer
  // alone.
  ColorValue* untouched = ink;
  EXPECT_FALSE(color.colorValue(KvCS_XYZ, untouched));
  EXPECT_EQ(untouched, ink);
  // Without a code, the lookup gives the first value in the list.
  EXPECT_TRUE(color.colorValue(found));
  EXPECT_EQ(found, first);

  // addColorValue keeps a second value of the same code; lookups find the first.
  LabColorValue* second = lab(60);
  ASSERT_TRUE(color.addColorValue(second));
  EXPECT_EQ(color.colorValues().size(), 3u);
  EXPECT_TRUE(color.colorValue(KvCS_Lab, found));
  EXPECT_EQ(found, first);
}

TEST_F(ColorTest, SetColorValueReplacesInPlaceAndDestroysTheOldValue) {
  Color color;
  QPointer<ColorValue> first = lab(50);
  color.addColorValue(first);
  color.addColorValue(cmyk(10));
  LabColorValue* replacement = lab(70);
  ASSERT_TRUE(color.setColorValue(replacement));
  // The replaced value is deleted inside the call, so pointers to it that callers still hold are
  // dangling from here on.
  EXPECT_TRUE(first.isNull());
  ASSERT_EQ(color.colorValues().size(), 2u);
  EXPECT_EQ(color.colorValues()[0], replacement);
  EXPECT_EQ(color.colorValues()[1]->colorSpace(), KvCS_CMYK);
  // A value of a new code is appended.
  ASSERT_TRUE(color.setColorValue(new RgbColorValue(1, 2, 3)));
  EXPECT_EQ(color.colorValues().back()->colorSpace(), KvCS_RGB);
  // Setting the held value again keeps it alive.
  ASSERT_TRUE(color.setColorValue(replacement));
  // Deleting the old value without comparing it to the new one would destroy the very object being
  // stored.
  EXPECT_EQ(color.colorValues()[0], replacement);
  EXPECT_EQ(replacement->coordinates()[0], 70);
}

TEST_F(ColorTest, NoneIsRefused) {
  Color color;
  EXPECT_FALSE(color.addColorValue(nullptr));
  EXPECT_FALSE(color.setColorValue(nullptr));
  // The cast picks the assignment from a value pointer; assigning null adds nothing.
  color = static_cast<const ColorValue*>(nullptr);
  EXPECT_TRUE(color.colorValues().empty());
}

TEST_F(ColorTest, AnEmptyColourGivesNoValueAndTheSharedWhite) {
  Color color;
  // Any pointer other than null serves, as it is never followed. Unlike the lookup by code, this
  // one sets the pointer to null when it fails.
  ColorValue* found = reinterpret_cast<ColorValue*>(&color);
  EXPECT_FALSE(color.colorValue(found));
  EXPECT_EQ(found, nullptr);
  QColor& white = color.displayRGB(KvCS_Lab, 0);
  EXPECT_EQ(white, QColor(255, 255, 255, 255));
  // Equal addresses show one white shared by all empty colours. It outlives the temporary Color,
  // but a change through the returned reference would be seen by every later caller.
  EXPECT_EQ(&white, &Color().displayRGB(KvCS_RGB, -1));
  EXPECT_EQ(recorder.messages(),
            QStringList({"Color::displayRGB(): No color values.", "Color::displayRGB(): No color values."}));
}

TEST_F(ColorTest, DisplayColourOfTheCodeOrElseOfTheFirstValue) {
  Color color;
  color.addColorValue(new RgbColorValue(255, 0, 0));
  color.addColorValue(new CmykColorValue(std::vector<double>{0, 0, 0, 0}));
  // Comparing addresses proves that the reference leads to the colour held by the value itself,
  // not to a copy. The Lab request further down finds no such value and falls back to index 0.
  EXPECT_EQ(&color.displayRGB(KvCS_RGB, 0), &color.colorValues()[0]->displayRGB(0));
  EXPECT_EQ(&color.displayRGB(KvCS_CMYK, 0), &color.colorValues()[1]->displayRGB(0));
  EXPECT_EQ(&color.displayRGB(KvCS_Lab, 0), &color.colorValues()[0]->displayRGB(0));
  EXPECT_NEAR(color.displayRGB(KvCS_Lab, 0).red(), 255, 1);
}

TEST_F(ColorTest, AssigningAValueStoresACopyAndLeavesTheCallersValue) {
  Color color;
  color.addColorValue(lab(50));
  color.addColorValue(cmyk(10));
  // Lives on the stack, so the colour must store a copy; taking over the pointer would end in
  // deleting an object that was never allocated with new.
  LabColorValue mine(80, -5, 5, KvIlluminantType(1), KvObserverType(0));
  color = &mine;
  ASSERT_EQ(color.colorValues().size(), 2u);
  EXPECT_NE(color.colorValues()[0], &mine);
  EXPECT_EQ(color.colorValues()[0]->coordinates(), mine.coordinates());
  EXPECT_EQ(mine.coordinates(), std::vector<double>({80, -5, 5}));
  // A value the factory cannot copy leaves the colour as it was.
  colorvaluetest::PlainValue odd(KvCS_xy, {0.3, 0.3});
  // The copy fails before the list is touched, so both old values remain.
  color = &odd;
  EXPECT_EQ(color.colorValues().size(), 2u);
  RgbColorValue rgb(1, 2, 3);
  color = &rgb;
  EXPECT_EQ(color.colorValues().size(), 3u);
}

TEST_F(ColorTest, CopiesAreDeepAndIndependent) {
  Color source;
  source.addColorValue(lab(50));
  source.addColorValue(new SixColorValue(std::vector<double>{1, 2, 3, 4, 5, 6}));
  source.addColorValue(new colorvaluetest::PlainValue(KvCS_uv, {0.2, 0.4}));  // not copyable

  Color copy(source);
  ASSERT_EQ(copy.colorValues().size(), 2u);
  EXPECT_NE(copy.colorValues()[0], source.colorValues()[0]);
  EXPECT_EQ(copy.colorValues()[1]->coordinates(), std::vector<double>({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(recorder.count("ColorValue::factoryHelper(): Create class failed for colorspace 19."), 1);
  ASSERT_TRUE(copy.colorValues()[0]->setCoordinates({10, 0, 0}));
  EXPECT_EQ(source.colorValues()[0]->coordinates(), std::vector<double>({50, 1, 2}));

  // copy appends, assignment replaces.
  Color appended;
  appended.addColorValue(new RgbColorValue(1, 2, 3));
  // One own value plus two copies make three: the u'v' value of the source cannot be copied and is
  // left out here too.
  appended.copy(source);
  EXPECT_EQ(appended.colorValues().size(), 3u);
  Color assigned;
  assigned.addColorValue(new RgbColorValue(1, 2, 3));
  assigned = source;
  ASSERT_EQ(assigned.colorValues().size(), 2u);
  EXPECT_EQ(assigned.colorValues()[0]->colorSpace(), KvCS_Lab);
  // Emptying the list before reading the source would lose everything when both are the same
  // object.
  assigned = assigned;
  EXPECT_EQ(assigned.colorValues().size(), 2u);
  // Doubles the three values to six. A loop that read the list while it grew would meet its own
  // additions and not end there.
  appended.copy(appended);
  EXPECT_EQ(appended.colorValues().size(), 6u);
}

TEST_F(ColorTest, ParentPatchAndDisplayCachesOfEveryValue) {
  Patch patch;
  Color color;
  color.addColorValue(new RgbColorValue(255, 0, 0));
  color.addColorValue(cmyk(0));
  color.setParentPatch(&patch);
  for (ColorValue* value : color.colorValues())
    EXPECT_EQ(value->parentPatch(), &patch);
  // Values added later are not parented until asked again.
  color.addColorValue(lab(40));
  EXPECT_EQ(color.colorValues().back()->parentPatch(), nullptr);
  // Copies have no parent patch.
  Color copy(color);
  for (ColorValue* value : copy.colorValues())
    EXPECT_EQ(value->parentPatch(), nullptr);

}

TEST_F(ColorTest, ClearRGBEmptiesTheCacheOfEveryValue) {
  Color color;
  auto* plain = new colorvaluetest::PlainValue(KvCS_RGB, {255, 0, 0}, ProfilesDirectory::instance()->srgbProfile());
  color.addColorValue(plain);
  const QColor red = color.displayRGB(KvCS_RGB, 0);
  EXPECT_NEAR(red.red(), 255, 1);
  // Changes red to blue without touching the cache, as the next check shows: the colour stays red
  // until clearRGB.
  plain->overwriteCoordinates({0, 0, 255});
  EXPECT_EQ(color.displayRGB(KvCS_RGB, 0), red);
  color.clearRGB();
  EXPECT_NEAR(color.displayRGB(KvCS_RGB, 0).blue(), 255, 1);
  EXPECT_NEAR(color.displayRGB(KvCS_RGB, 0).red(), 0, 1);
}

TEST_F(ColorTest, ReleaseAllColorsDestroysEveryValue) {
  QPointer<ColorValue> a = lab(10);
  QPointer<ColorValue> b = cmyk(20);
  {
    Color color;
    color.addColorValue(a);
    color.addColorValue(b);
    color.releaseAllColors();
    // The pointers are checked while the Color still exists, so it is the call and not the
    // destructor that deleted the values. The block at the end covers the destructor.
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(color.colorValues().empty());
  }
  QPointer<ColorValue> c = lab(30);
  { Color color; color.addColorValue(c); }
  EXPECT_TRUE(c.isNull());
}

}  // namespace
