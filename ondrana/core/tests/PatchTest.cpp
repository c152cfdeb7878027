/*
 * Exercises one Patch at a time: how it owns its target and measured values, how adding differs
 * from setting, and how lookups behave when nothing fits. Most tests build a patch through
 * makeValue or fillPatch, change or copy it, and read it back through getters that return a bool
 * and fill an out pointer. expectParentEverywhere is the shared check that copied values point at
 * the patch that now holds them. The viewer test also needs a QApplication and runs in a fixed
 * order, since it starts before the settings services are registered.
 */
#include "core/ColorValueHelpers.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/tests/PatchTestSupport.h"
#include "settings/SettingsRegistration.h"
#include "core/tests/PatchViewerWindow.h"

#include <QApplication>
#include <QWidget>

using namespace KvCT;
using patchtest::makeValue;

namespace {

class PatchTest : public patchtest::EngineTest {};

// A patch with L*a*b* and CMYK targets and M0 and M2 measurements.
void fillPatch(Patch& patch) {
  patch.addTargetColor(makeValue(KvCS_Lab, {95, 0, 2}));
  patch.addTargetColor(makeValue(KvCS_CMYK, {0, 0, 0, 0}));
  patch.addMeasuredColor(eIlluminationM0, makeValue(KvCS_Lab, {94, 0.5, 2.5}));
  patch.addMeasuredColor(eIlluminationM2, makeValue(KvCS_Lab, {93, 0.4, 1.5}));
  patch.setPatchIndex(7);
  patch.location().setRow(2);
  patch.location().setColumn(3);
  patch.location().setPage(0);
}

// Every target and measured colour value of the patch names it as parent.
void expectParentEverywhere(const Patch& patch) {
  ColorValue* value = nullptr;
  // The walk ends at the first index the getter refuses. A patch without values passes silently,
  // so the tests check the counts separately where they matter.
  for (int i = 0; patch.targetColorByIndex(i, value); ++i)
    EXPECT_EQ(value->parentPatch(), &patch);
  MeasuredColorValue* measured = nullptr;
  for (int m = 0; patch.measuredColorByIndex(m, measured); ++m) {
    EXPECT_EQ(measured->parentPatch(), &patch);
    for (int v = 0; measured->colorValueByIndex(v, value); ++v)
      EXPECT_EQ(value->parentPatch(), &patch);
  }
}

// Gives the first coordinate of the first value under the condition, or -1 when there is none. The
// L* values compared here are positive, so -1 cannot pass for a reading.
double firstCoordinate(const Patch& patch, eIlluminationMode condition) {
  MeasuredColorValue* measured = nullptr;
  ColorValue* value = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured->colorValueByIndex(0, value))
    return -1;
  return value->coordinates()[0];
}

}  // namespace

TEST_F(PatchTest, CopiesOwnTheirValuesAndNameTheCopyAsParent) {
  Patch source;
  fillPatch(source);
  expectParentEverywhere(source);

  Patch copy(source);
  EXPECT_EQ(copy.patchIndex(), 7);
  EXPECT_EQ(copy.location(), source.location());
  EXPECT_EQ(copy.targetCount(), 2);
  EXPECT_EQ(copy.mConditionString(), source.mConditionString());
  expectParentEverywhere(copy);

  ColorValue* copiedTarget = nullptr;
  ASSERT_TRUE(copy.targetColor(KvCS_Lab, copiedTarget));
  // Changing the copy's L* to 10 must leave 95 in the source; a shared value would show 10 in
  // both.
  copiedTarget->setCoordinates({10, 0, 0});
  ColorValue* sourceTarget = nullptr;
  ASSERT_TRUE(source.targetColor(KvCS_Lab, sourceTarget));
  EXPECT_DOUBLE_EQ(sourceTarget->coordinates()[0], 95);
  // The same check for readings: the source still answers 93 for M2 after the copy has dropped its
  // own.
  copy.clearMeasurements();
  EXPECT_DOUBLE_EQ(firstCoordinate(source, eIlluminationM2), 93);

  Patch assigned;
  // The target held beforehand makes replacing visible: assignment leaves 2 targets, where
  // appending would leave 3.
  assigned.addTargetColor(makeValue(KvCS_Lab, {1, 1, 1}));
  assigned = source;
  EXPECT_EQ(assigned.targetCount(), 2);
  expectParentEverywhere(assigned);
  // In a list by value, too.
  QList<Patch> list{source, source};
  // List elements live at their own addresses, so their values have to name the element and not
  // source.
  expectParentEverywhere(list[0]);
  expectParentEverywhere(list[1]);
}

// A copy of the targets takes the index, the place and copies of every
// target, in their order and named as its own, and no reading: the readings
// a patch held before are gone.
TEST_F(PatchTest, ACopyOfTheTargetsHoldsNoReading) {
  Patch source;
  fillPatch(source);
  Patch copy;
  // This M1 reading is there to be lost. Without it a count of 0 would not tell dropping old
  // readings from merely not copying new ones.
  copy.addMeasuredColor(eIlluminationM1, makeValue(KvCS_Lab, {50, 0, 0}));
  copy.copyTargets(source);
  EXPECT_EQ(copy.patchIndex(), 7);
  EXPECT_EQ(copy.location(), source.location());
  ASSERT_EQ(copy.targetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    ColorValue* copied = nullptr;
    ColorValue* original = nullptr;
    ASSERT_TRUE(copy.targetColorByIndex(i, copied));
    ASSERT_TRUE(source.targetColorByIndex(i, original));
    // Different pointers with equal contents show a deep copy.
    EXPECT_NE(copied, original);
    EXPECT_EQ(copied->colorSpace(), original->colorSpace());
    EXPECT_EQ(copied->coordinates(), original->coordinates());
  }
  EXPECT_EQ(copy.measuredColorCount(), 0);
  expectParentEverywhere(copy);
  EXPECT_EQ(source.measuredColorCount(), 2);
}

TEST_F(PatchTest, AddReplacesTheConditionSetAddsToIt) {
  Patch added;
  ASSERT_TRUE(added.addMeasuredColor(eIlluminationM0, makeValue(KvCS_Lab, {50, 0, 0})));
  // Adding under a condition already present discards the whole earlier measured colour, so the
  // L*a*b* value goes and one XYZ value remains.
  ASSERT_TRUE(added.addMeasuredColor(eIlluminationM0, makeValue(KvCS_XYZ, {20, 21, 22})));
  ASSERT_EQ(added.measuredColorCount(), 1);
  MeasuredColorValue* measured = nullptr;
  ASSERT_TRUE(added.measuredColor(eIlluminationM0, measured));
  EXPECT_EQ(measured->colorValueCount(), 1);
  EXPECT_EQ(measured->colorValueCount(KvCS_XYZ), 1);

  Patch set;
  ASSERT_TRUE(set.setMeasuredColor(eIlluminationM0, makeValue(KvCS_Lab, {50, 0, 0})));
  // Setting merges into the measured colour of that condition instead, so L*a*b* and XYZ stand
  // side by side.
  ASSERT_TRUE(set.setMeasuredColor(eIlluminationM0, makeValue(KvCS_XYZ, {20, 21, 22})));
  ASSERT_TRUE(set.measuredColor(eIlluminationM0, measured));
  EXPECT_EQ(measured->colorValueCount(), 2);
  expectParentEverywhere(set);
}

TEST_F(PatchTest, NullArguments) {
  Patch patch;
  // The casts give the null a type and so pick the overload. Adding a null measured colour
  // succeeds and stores nothing, while setting one is refused.
  EXPECT_TRUE(patch.addMeasuredColor(static_cast<MeasuredColorValue*>(nullptr)));
  EXPECT_FALSE(patch.setMeasuredColor(static_cast<MeasuredColorValue*>(nullptr)));
  EXPECT_FALSE(patch.addMeasuredColor(eIlluminationM0, nullptr));
  EXPECT_FALSE(patch.addTargetColor(static_cast<ColorValue*>(nullptr)));
  EXPECT_EQ(patch.measuredColorCount(), 0);
  EXPECT_EQ(patch.targetCount(), 0);
  ColorValue* value = nullptr;
  EXPECT_FALSE(patch.targetColor(value));
  EXPECT_FALSE(patch.targetColorByIndex(0, value));
  EXPECT_EQ(value, nullptr);
}

TEST_F(PatchTest, SetTargetReplacesItsColourSpaceWithACopy) {
  Patch patch;
  patch.addTargetColor(makeValue(KvCS_Lab, {95, 0, 2}));
  patch.addTargetColor(makeValue(KvCS_CMYK, {0, 0, 0, 0}));
  std::unique_ptr<ColorValue> lab(makeValue(KvCS_Lab, {40, 5, 5}));
  ASSERT_TRUE(patch.setTargetColor(lab.get()));
  lab.reset();  // the caller keeps and may delete its argument
  ASSERT_EQ(patch.targetCount(), 2);
  ColorValue* target = nullptr;
  // The new L*a*b* value takes the place of the old one at index 0, so CMYK stays at index 1.
  ASSERT_TRUE(patch.targetColorByIndex(0, target));
  EXPECT_EQ(target->colorSpace(), KvCS_Lab);
  EXPECT_DOUBLE_EQ(target->coordinates()[0], 40);
  ASSERT_TRUE(patch.targetColorByIndex(1, target));
  EXPECT_EQ(target->colorSpace(), KvCS_CMYK);
  EXPECT_EQ(patch.deviceDependentCount(), 1);

  // The argument is the patch's own CMYK value. Adding does not replace an equal colour space, so
  // the patch then holds two CMYK targets.
  patch.addTargetColor(*target);
  EXPECT_EQ(patch.targetCount(), 3);
  EXPECT_EQ(patch.deviceDependentCount(), 2);
  patch.clearTargets();
  EXPECT_EQ(patch.targetCount(), 0);
}

TEST_F(PatchTest, ConditionTextsInStorageOrder) {
  Patch patch;
  patch.addMeasuredColor(eIlluminationM2, makeValue(KvCS_Lab, {50, 0, 0}));
  patch.addMeasuredColor(eIlluminationM0, makeValue(KvCS_Lab, {50, 0, 0}));
  // M2 was added first and stays first; the conditions are not sorted.
  EXPECT_EQ(patch.mConditionList(), (IlluminationModeList{eIlluminationM2, eIlluminationM0}));
  EXPECT_EQ(patch.mConditionString(), QStringLiteral("M2/M0"));
  EXPECT_EQ(Patch().mConditionString(), QString());
}

TEST_F(PatchTest, SetMeasuredColorTakesCopiesOfAWholeSet) {
  Patch source;
  fillPatch(source);
  Patch target;
  // The M1 reading is gone afterwards: setting a whole set replaces all readings, unlike setting a
  // single value, which merges.
  target.addMeasuredColor(eIlluminationM1, makeValue(KvCS_Lab, {1, 0, 0}));
  ASSERT_TRUE(target.setMeasuredColor(source.measuredColors()));
  EXPECT_EQ(target.mConditionString(), QStringLiteral("M0/M2"));
  expectParentEverywhere(target);
}

TEST_F(PatchTest, PatchViewerRequestGoesToTheActiveWindow) {
  Patch patch;
  patch.setPatchIndex(4);
  patch.triggerPatchViewerDialog();  // no active window known: nothing happens
  // The program's settings tell the patches the active window.
  registerSettingsServices();
  patch.triggerPatchViewerDialog();  // no active window: nothing happens

  ViewerWindow window;
  window.show();
  QApplication::setActiveWindow(&window);
  // Activation may not take effect on every platform plugin. The test then fails here with a clear
  // reason and returns before the requests are sent.
  if (QApplication::activeWindow() != &window)
    GTEST_FAIL() << "the offscreen platform gave no active window";
  patch.triggerPatchViewerDialog();
  patch.triggerPatchViewerDialog();
  EXPECT_EQ(window.shown, (std::vector<int>{4, 4}));
  Patch unindexed;
  // A patch that was given no index sends no request, so the count stays at 2.
  unindexed.triggerPatchViewerDialog();
  EXPECT_EQ(window.shown.size(), 2u);
}

TEST_F(PatchTest, FirstMeasuredValueHoldingOneOfTheColourSpaces) {
  Patch patch;
  // M2 is stored first with L*a*b* alone, then M0 gets XYZ and L*a*b*. A search for L*a*b*
  // therefore ends at M2, and one for XYZ has to pass on to M0.
  patch.addMeasuredColor(eIlluminationM2, makeValue(KvCS_Lab, {50, 0, 0}));
  patch.setMeasuredColor(eIlluminationM0, makeValue(KvCS_XYZ, {20, 21, 22}));
  patch.setMeasuredColor(eIlluminationM0, makeValue(KvCS_Lab, {51, 0, 0}));
  struct Case {
    ColorSpaceList spaces;
    int condition;  // -1: none found
  };
  const Case cases[] = {{{KvCS_Lab}, eIlluminationM2},
                        {{KvCS_XYZ}, eIlluminationM0},
                        {{KvCS_Spectral, KvCS_XYZ}, eIlluminationM0},
                        {{KvCS_Spectral}, -1},
                        {{}, -1}};
  for (const Case& k : cases) {
    // A made-up address that is compared but not dereferenced. It shows that a miss leaves the out
    // pointer unwritten; starting from null would hide a reset.
    auto* sentinel = reinterpret_cast<MeasuredColorValue*>(0x30);
    MeasuredColorValue* found = sentinel;
    EXPECT_EQ(findMeasuredColorValueOfTypes(&patch, k.spaces, found), k.condition >= 0);
    if (k.condition >= 0)
      EXPECT_EQ(found->measurementCondition(), k.condition);
    else
      EXPECT_EQ(found, sentinel);
  }
  MeasuredColorValue* found = nullptr;
  EXPECT_FALSE(findMeasuredColorValueOfTypes(nullptr, {KvCS_Lab}, found));
}
