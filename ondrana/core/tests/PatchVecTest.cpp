/*
 * Exercises PatchVec as the bridge between a list of patches and engine colour handles, along with
 * its list handling, completeness queries, row and column counts and target conversions. Handles
 * made by engineColor go into the vec through the kvSet and kvAdd calls; other kv calls collect
 * handles from the patches into a vector. The results are read from the caller's QList, which the
 * vec changes directly. The fixture owns the handles it makes and releases them after the test
 * body.
 */
#include "core/ColorEngine.h"
#include "core/MeasuredColorValue.h"
#include "core/tests/PatchTestSupport.h"
#include "core/PatchVec.h"
#include "core/ProfilesDirectory.h"
#include "core/SpectralColorValue.h"

using namespace KvCT;
using patchtest::makeValue;

namespace {

class PatchVecTest : public patchtest::EngineTest {
 protected:
  // Runs after the test body, also when an ASSERT has left it early, so the handles stay valid for
  // the whole test.
  void TearDown() override {
    for (_KvColor* color : owned_)
      Engine::colorRelease(color);
    patchtest::EngineTest::TearDown();
  }

  // An engine colour that the fixture releases, located when row >= 0.
  _KvColor* engineColor(KvColorSpace space, const std::vector<double>& coordinates, int row = -1, int column = -1) {
    int64_t status = 0;
    _KvColor* color = Engine::colorCreate(coordinates.data(), int(coordinates.size()), space, status);
    EXPECT_NE(color, nullptr);
    owned_.push_back(color);
    if (row >= 0) {
      PatchLocation location;
      location.setRow(row);
      location.setColumn(column);
      location.setPage(0);
      // The name encodes the place: row 2 and column 3 give S203.
      location.setSampleName(QStringLiteral("S%1").arg(row * 100 + column));
      EXPECT_TRUE(location.write(color));
    }
    return color;
  }

  // Each handle is entered once and released once, however many vec calls it is passed to; the kv
  // calls leave ownership here.
  std::vector<_KvColor*> owned_;
};

// Makes patches with one L*a*b* target each, L* counting up from 10, and with no index, location
// or reading set.
QList<Patch> labPatches(int count) {
  QList<Patch> patches;
  for (int i = 0; i < count; ++i) {
    patches.append(Patch());
    patches.last().addTargetColor(makeValue(KvCS_Lab, {double(10 + i), 1, 2}));
  }
  return patches;
}

}  // namespace

TEST_F(PatchVecTest, ChangesLandInTheCallersList) {
  QList<Patch> patches = labPatches(3);
  {
    // The block ends the vec's life before the list is inspected, so the changes must already be
    // in the list itself.
    PatchVec vec(patches);
    vec[1].setPatchIndex(42);
    vec.clearTargets();
  }
  ASSERT_EQ(patches.size(), 3);
  EXPECT_EQ(patches[1].patchIndex(), 42);
  EXPECT_EQ(patches[0].targetCount(), 0);

  PatchVec vec(patches);
  // The argument is the resulting size, not a number to append: three patches become four, and the
  // last has its position, 3, as index.
  ASSERT_TRUE(vec.newPatches(4));
  ASSERT_EQ(patches.size(), 4);
  EXPECT_EQ(patches[3].patchIndex(), 3);
  QList<Patch> other = labPatches(2);
  // The list is replaced, so two patches remain, and their values name the elements of this list
  // as parent, not those of other.
  ASSERT_TRUE(vec.copyPatches(other));
  ASSERT_EQ(patches.size(), 2);
  ColorValue* target = nullptr;
  ASSERT_TRUE(patches[1].targetColor(target));
  EXPECT_EQ(target->parentPatch(), &patches[1]);
}

TEST_F(PatchVecTest, TargetsStopAtAPatchWithout) {
  QList<Patch> patches = labPatches(3);
  // The gap sits in the middle, so one handle is collected before the failure. It stays in the
  // vector, and a caller has to reckon with a partial result.
  patches[1].clearTargets();
  PatchVec vec(patches);
  std::vector<_KvColor*> handles;
  EXPECT_FALSE(vec.kvTargets(handles));
  EXPECT_EQ(handles.size(), 1u);
  EXPECT_EQ(logged("PatchVec::kvTargets(): targetColor() failed."), 1);
  handles.clear();
  // The first patch already lacks CMYK, so nothing is collected.
  EXPECT_FALSE(vec.kvTargets(KvCS_CMYK, handles));
  EXPECT_TRUE(handles.empty());
}

TEST_F(PatchVecTest, SetTargetsNeedsOneHandlePerPatch) {
  QList<Patch> patches = labPatches(3);
  PatchVec vec(patches);
  std::vector<_KvColor*> handles;
  for (int i = 0; i < 4; ++i)
    handles.push_back(engineColor(KvCS_Lab, {50, double(i), 0}, i + 1, 1));
  // Four handles for three patches are refused as a whole; no patch gains a target.
  EXPECT_FALSE(vec.kvSetTargets(handles.data(), 4));
  EXPECT_EQ(logged("Size mismatch (patches=3, targets=4)."), 1);
  EXPECT_EQ(patches[0].targetCount(), 1);

  // The handles join the targets already there, even in the same colour space, which makes two per
  // patch. The location stored in each handle moves to its patch as well.
  ASSERT_TRUE(vec.kvSetTargets(handles.data(), 3));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(patches[i].targetCount(), 2);
    EXPECT_EQ(patches[i].location().row(), i + 1);
  }
}

TEST_F(PatchVecTest, AddTargetsAppendsWithIndexesOfThisCall) {
  QList<Patch> patches = labPatches(10);
  PatchVec vec(patches);
  std::vector<_KvColor*> handles;
  for (int i = 0; i < 5; ++i)
    handles.push_back(engineColor(KvCS_Lab, {50, double(i), 0}, 2, i + 1));
  ASSERT_TRUE(vec.kvAddTargets(handles.data(), 5));
  ASSERT_EQ(patches.size(), 15);
  for (int i = 0; i < 5; ++i) {
    // The index counts from 0 within the call: patch 10 of the list gets index 0, not 10.
    EXPECT_EQ(patches[10 + i].patchIndex(), i);
    EXPECT_EQ(patches[10 + i].location().column(), i + 1);
    EXPECT_EQ(patches[10 + i].location().sampleName(), QStringLiteral("S%1").arg(200 + i + 1));
  }
}

TEST_F(PatchVecTest, TargetsRoundTripThroughTheEngineWithTheirLocations) {
  QList<Patch> source;
  PatchVec sourceVec(source);
  std::vector<_KvColor*> made;
  // A grid of 3 rows by 4 columns with differing inks and places, so a mixed-up order would show.
  for (int row = 1; row <= 3; ++row)
    for (int column = 1; column <= 4; ++column)
      made.push_back(engineColor(KvCS_CMYK, {double(row * 10), double(column * 5), 0, 0}, row, column));
  ASSERT_TRUE(sourceVec.kvAddTargets(made.data(), int(made.size())));

  std::vector<_KvColor*> handles;
  ASSERT_TRUE(sourceVec.kvTargets(KvCS_CMYK, handles));
  ASSERT_EQ(handles.size(), 12u);
  QList<Patch> back;
  PatchVec backVec(back);
  ASSERT_TRUE(backVec.kvAddTargets(handles.data(), int(handles.size())));
  ASSERT_EQ(back.size(), 12);
  for (int i = 0; i < 12; ++i) {
    // The location has to survive the way out into the handle and back, as do the coordinates,
    // compared exactly below.
    EXPECT_EQ(back[i].location(), source[i].location());
    ColorValue* a = nullptr;
    ColorValue* b = nullptr;
    ASSERT_TRUE(back[i].targetColor(a));
    ASSERT_TRUE(source[i].targetColor(b));
    EXPECT_EQ(a->coordinates(), b->coordinates());
  }
  EXPECT_EQ(backVec.rowCount(), 3);
  EXPECT_EQ(backVec.columnCount(), 4);
}

TEST_F(PatchVecTest, MeasurementsCarryTheEmissiveMarkOfTheirCondition) {
  QList<Patch> patches = labPatches(2);
  for (Patch& patch : patches) {
    // Both readings are XYZ on the same patch, so the emissive mark can come from nothing but the
    // condition asked for.
    patch.addMeasuredColor(eIlluminationM0, makeValue(KvCS_XYZ, {20, 21, 22}));
    patch.addMeasuredColor(eIlluminationEmissive, makeValue(KvCS_XYZ, {60, 61, 62}));
  }
  PatchVec vec(patches);
  struct Case {
    eIlluminationMode condition;
    bool emissive;
  };
  for (const Case& k : {Case{eIlluminationM0, false}, Case{eIlluminationEmissive, true}}) {
    std::vector<_KvColor*> handles;
    ASSERT_TRUE(vec.kvMeasurements(k.condition, KvCS_XYZ, handles));
    ASSERT_EQ(handles.size(), 2u);
    for (_KvColor* handle : handles) {
      int64_t status = 0;
      EXPECT_EQ(Engine::colorGetEmissive(handle, status), k.emissive);
    }
  }
  std::vector<_KvColor*> handles;
  // The two failures are told apart in the log: here the condition is absent, while below M0
  // exists but has no L*a*b* value.
  EXPECT_FALSE(vec.kvMeasurements(eIlluminationM2, KvCS_XYZ, handles));
  EXPECT_EQ(logged("PatchVec::kvMeasurements(): measuredColor() failed."), 1);
  EXPECT_FALSE(vec.kvMeasurements(eIlluminationM0, KvCS_Lab, handles));
  EXPECT_EQ(logged("PatchVec::kvMeasurements(): colorValue() failed."), 1);
}

TEST_F(PatchVecTest, SetAndAddMeasurements) {
  QList<Patch> patches = labPatches(2);
  PatchVec vec(patches);
  _KvColor* handles[2] = {engineColor(KvCS_Lab, {50, 1, 1}, 1, 1), engineColor(KvCS_Lab, {60, 1, 1}, 1, 2)};
  EXPECT_FALSE(vec.kvSetMeasurements(eIlluminationM0, handles, 1));
  EXPECT_EQ(logged("PatchVec::kvSetMeasurements(): Size mismatch (patches=2, targets=1)."), 1);
  ASSERT_TRUE(vec.kvSetMeasurements(eIlluminationM0, handles, 2));
  // Setting the same condition twice leaves one measured colour per patch.
  ASSERT_TRUE(vec.kvSetMeasurements(eIlluminationM0, handles, 2));
  EXPECT_EQ(patches[1].measuredColorCount(), 1);
  EXPECT_EQ(patches[1].location().column(), 2);

  // Adding appends new patches instead: two and two make four, and the new ones are indexed from
  // 0, so the last has 1.
  ASSERT_TRUE(vec.kvAddMeasurements(eIlluminationM1, handles, 2));
  ASSERT_EQ(patches.size(), 4);
  EXPECT_EQ(patches[3].patchIndex(), 1);
  EXPECT_EQ(patches[3].mConditionString(), QStringLiteral("M1"));
}

TEST_F(PatchVecTest, CombinedMeasurementsCheckEveryColoursLength) {
  // Two spectra of 36 values in one colour. The halves start at 0.2 and 0.536 and rise by 0.01 and
  // 0.001 a step, so swapped or shifted halves are noticed.
  std::vector<double> combined(72);
  for (int i = 0; i < 72; ++i)
    combined[size_t(i)] = i < 36 ? 0.2 + 0.01 * i : 0.5 + 0.001 * i;
  std::vector<double> spectrum(36, 0.4);

  struct Case {
    std::vector<std::vector<double>> colors;
    bool ok;
    int appended;
    const char* message;
  };
  const Case cases[] = {
      {{spectrum}, false, 0, "Unsupported coordinate count (36); error 0."},
      {{combined, combined}, true, 2, nullptr},
      // A shorter colour after a good first one is refused before anything is read.
      {{combined, spectrum}, false, 0, "Unsupported coordinate count (36); error 0."},
      {{}, false, 0, "PatchVec::kvAddCombinedMeasurements(): Empty measurements."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.colors.size());
    std::vector<_KvColor*> handles;
    for (const auto& coordinates : k.colors)
      handles.push_back(engineColor(KvCS_Spectral, coordinates));
    QList<Patch> patches;
    PatchVec vec(patches);
    // Two cases expect the same message, so the log must have grown in this round before its last
    // text is looked at.
    const size_t before = log_.texts().size();
    EXPECT_EQ(vec.kvAddCombinedMeasurements(handles.data(), int(handles.size())), k.ok);
    EXPECT_EQ(patches.size(), k.appended);
    if (k.message) {
      ASSERT_GT(log_.texts().size(), before);
      EXPECT_NE(log_.texts().back().find(k.message), std::string::npos) << log_.texts().back();
    }
  }

  QList<Patch> patches;
  PatchVec vec(patches);
  _KvColor* handle = engineColor(KvCS_Spectral, combined);
  ASSERT_TRUE(vec.kvAddCombinedMeasurements(&handle, 1));
  // The first half of the coordinates is stored as M2 and the second as M0, in that order.
  EXPECT_EQ(patches[0].mConditionList(), (IlluminationModeList{eIlluminationM2, eIlluminationM0}));
  MeasuredColorValue* measured = nullptr;
  ColorValue* value = nullptr;
  ASSERT_TRUE(patches[0].measuredColor(eIlluminationM0, measured));
  ASSERT_TRUE(measured->colorValue(KvCS_Spectral, value));
  // Values 36 to 71 belong to M0; 0 to 35 are checked for M2 below.
  EXPECT_EQ(value->coordinates(), std::vector<double>(combined.begin() + 36, combined.end()));
  ASSERT_TRUE(patches[0].measuredColor(eIlluminationM2, measured));
  ASSERT_TRUE(measured->colorValue(KvCS_Spectral, value));
  EXPECT_EQ(value->coordinates(), std::vector<double>(combined.begin(), combined.begin() + 36));
}

TEST_F(PatchVecTest, CompletenessQueries) {
  QList<Patch> empty;
  PatchVec none(empty);
  const ByFirstColorSpace labOrXyz{KvCS_Lab, KvCS_XYZ};
  // An empty list is neither complete nor incomplete: each query says false, even the one for an
  // empty set of conditions, which the filled list below answers with true.
  EXPECT_FALSE(none.hasMeasuredColor(labOrXyz));
  EXPECT_FALSE(none.hasIncompleteMeasuredColor(labOrXyz));
  EXPECT_FALSE(none.hasTargetColor(KvCS_Lab));
  EXPECT_FALSE(none.hasMeasurementConditions({}));
  EXPECT_EQ(none.targetColorSpace(), KvCS_None);
  // A failed call must leave the caller's list alone, so it starts with an entry that can be
  // recognised.
  IlluminationModeList conditions{eIlluminationM1};
  EXPECT_FALSE(none.getMeasurementConditions(conditions));
  EXPECT_EQ(conditions, (IlluminationModeList{eIlluminationM1}));

  QList<Patch> patches = labPatches(2);
  patches[0].addMeasuredColor(eIlluminationM0, makeValue(KvCS_Lab, {50, 0, 0}));
  // Under M0 one patch has L*a*b* and the other XYZ. Either space will do for labOrXyz, so the
  // list counts as complete.
  patches[1].addMeasuredColor(eIlluminationM0, makeValue(KvCS_XYZ, {20, 21, 22}));
  patches[1].addMeasuredColor(eIlluminationM2, makeValue(KvCS_Lab, {50, 0, 0}));
  PatchVec vec(patches);
  EXPECT_TRUE(vec.hasMeasuredColor(labOrXyz));
  EXPECT_FALSE(vec.hasIncompleteMeasuredColor(labOrXyz));
  // Patch 1 does have L*a*b*, but under M2, and that does not make up for its M0 reading without
  // it.
  EXPECT_FALSE(vec.hasMeasuredColor(ByFirstColorSpace{KvCS_Lab}));
  EXPECT_TRUE(vec.hasIncompleteMeasuredColor(ByFirstColorSpace{KvCS_Lab}));
  EXPECT_TRUE(vec.hasAtLeastOneMeasuredColor(ByFirstColorSpace{KvCS_Lab}));
  EXPECT_FALSE(vec.hasAtLeastOneMeasuredColor(ByFirstColorSpace{KvCS_Spectral}));
  EXPECT_FALSE(vec.hasMeasuredColor(labOrXyz, eIlluminationM2));
  EXPECT_TRUE(vec.hasMeasurementConditions({}));
  EXPECT_TRUE(vec.hasMeasurementCondition(eIlluminationM0));
  // Patch 0 has no M2 reading, so the pair of conditions is not met by every patch.
  EXPECT_FALSE(vec.hasMeasurementConditions({eIlluminationM0, eIlluminationM2}));
  EXPECT_TRUE(vec.hasTargetColor(KvCS_Lab));
  EXPECT_EQ(vec.targetColorSpace(), KvCS_Lab);
  ASSERT_TRUE(vec.getMeasurementConditions(conditions));
  // The M1 from before is replaced, and the M2 held by patch 1 alone is left out.
  EXPECT_EQ(conditions, (IlluminationModeList{eIlluminationM0}));
  // A negative answer to a query is not an error and leaves no trace in the log.
  EXPECT_EQ(logCount(), 0u);
}

TEST_F(PatchVecTest, RowsAndColumnsAndZeroOrigin) {
  QList<Patch> patches = labPatches(7);
  // Six of the seven patches get a place; the last stays without one.
  for (int i = 0; i < 6; ++i) {
    patches[i].location().setRow(i + 1);
    patches[i].location().setColumn(2);
  }
  PatchVec vec(patches);
  EXPECT_EQ(vec.rowCount(), 6);
  // This is the highest column number, not the number of columns in use: column 2 alone gives 2.
  EXPECT_EQ(vec.columnCount(), 2);
  vec.convertToZeroOrigin();
  // The rows now run from 0 to 5 and the result is again the highest number, so it drops to 5
  // although there are still six rows.
  EXPECT_EQ(vec.rowCount(), 5);
  // After the conversion a patch without a place reads row -2, so a test for -1 would miss it.
  EXPECT_EQ(patches[6].location().row(), -2);
  EXPECT_EQ(patches[6].location().page(), -1);

  QList<Patch> unset = labPatches(2);
  PatchVec unsetVec(unset);
  // Without any location the counts are 0, not negative.
  EXPECT_EQ(unsetVec.rowCount(), 0);
  EXPECT_EQ(unsetVec.columnCount(), 0);
}

TEST_F(PatchVecTest, TargetsFromScreenColoursAndThroughAProfile) {
  QList<Patch> patches = labPatches(3);
  PatchVec vec(patches);
  const QList<QColor> colors{QColor(255, 255, 255), QColor(0, 0, 0), QColor(200, 30, 60)};
  // The earlier three patches are replaced, so the list still has three and their L*a*b* targets
  // are gone.
  ASSERT_TRUE(vec.addTargets(colors, DevDependentRGB));
  ASSERT_EQ(patches.size(), 3);
  EXPECT_EQ(patches[2].patchIndex(), 2);
  EXPECT_EQ(vec.targetColorSpace(), KvCS_RGB);
  ASSERT_TRUE(vec.addTargets(colors, DevDependentCMYK));
  EXPECT_EQ(vec.targetColorSpace(), KvCS_CMYK);
  EXPECT_TRUE(vec.updateTargetRgbDisplay());
  EXPECT_FALSE(vec.addTargets(colors, DevDependentColorSpace_e(7)));
  EXPECT_EQ(logged("addTargetColor() failed."), 1);
  // The old list was cleared before the failure, and the patch for the first colour was already
  // appended. After a failed call one patch is left and the former targets are lost.
  EXPECT_EQ(patches.size(), 1);

  // Spectral targets become device targets of the profile's colour space.
  QList<Patch> spectral;
  for (double level : {0.9, 0.5, 0.1}) {
    spectral.append(Patch());
    spectral.last().addTargetColor(new SpectralColorValue(patchtest::flatSpectrum(level), kCalibrationStandardKvGA));
  }
  PatchVec spectralVec(spectral);
  ASSERT_TRUE(spectralVec.updateTargetsWithProfile(ProfilesDirectory::instance()->cmykProfile()));
  ColorValue* cmyk = nullptr;
  ASSERT_TRUE(spectral[2].targetColor(KvCS_CMYK, cmyk));
  ColorValue* lighter = nullptr;
  ASSERT_TRUE(spectral[0].targetColor(KvCS_CMYK, lighter));
  // How the ink is split depends on the profile, so the test just asks that the dark patch has
  // more black and cyan together than the light one.
  EXPECT_GT(cmyk->coordinates()[3] + cmyk->coordinates()[0], lighter->coordinates()[3] + lighter->coordinates()[0]);
  // The spectral target stays beside the new CMYK one.
  EXPECT_EQ(spectral[0].targetCount(), 2);
  // The first patch without a spectrum ends it.
  QList<Patch> mixed = labPatches(1);
  EXPECT_FALSE(PatchVec(mixed).updateTargetsWithProfile(ProfilesDirectory::instance()->cmykProfile()));
}

namespace {

// The coordinates an engine handle carries.
std::vector<double> handleCoordinates(_KvColor* handle) {
  int64_t status = 0;
  const int64_t count = Engine::colorGetNumberOfCoordinates(handle, status);
  // The engine writes into this buffer, so it has to have its full size first. A count of zero or
  // less gives an empty result and no read.
  std::vector<double> values(size_t(count > 0 ? count : 0));
  if (count > 0)
    Engine::colorGetCoordinates(handle, values.data(), status);
  return values;
}

}  // namespace

TEST_F(PatchVecTest, CombinedMeasurementsWalkPatchesThenTheirConditions) {
  // Grey patches as the brightener correction hands them: each with its M0
  // reading, then its M2 reading; a third patch with M1 only.
  QList<Patch> patches = labPatches(3);
  ASSERT_TRUE(patches[0].addMeasuredColor(eIlluminationM0, makeValue(KvCS_Spectral, patchtest::flatSpectrum(0.61))));
  ASSERT_TRUE(patches[0].addMeasuredColor(eIlluminationM2, makeValue(KvCS_Spectral, patchtest::flatSpectrum(0.60))));
  ASSERT_TRUE(patches[1].addMeasuredColor(eIlluminationM0, makeValue(KvCS_Spectral, patchtest::flatSpectrum(0.31))));
  ASSERT_TRUE(patches[1].addMeasuredColor(eIlluminationM2, makeValue(KvCS_Spectral, patchtest::flatSpectrum(0.30))));
  // A measured colour holding L*a*b* first: its first value is the one taken.
  auto* lab = new MeasuredColorValue(eIlluminationM1, nullptr);
  // The order matters: the L*a*b* value has to be the first one stored.
  ASSERT_TRUE(lab->addColorValue(makeValue(KvCS_Lab, {55, 2, -3})));
  ASSERT_TRUE(lab->addColorValue(makeValue(KvCS_Spectral, patchtest::flatSpectrum(0.2))));
  ASSERT_TRUE(patches[2].addMeasuredColor(lab));

  PatchVec vec(patches);
  _KvColor* existing = engineColor(KvCS_Lab, {1, 2, 3});
  // The vector is not empty at the start, to show that the call leaves earlier entries in front.
  std::vector<_KvColor*> handles{existing};
  ASSERT_TRUE(vec.kvCombineMeasurements(handles));
  // One existing handle, two for each of the first two patches and one for the third.
  ASSERT_EQ(handles.size(), 6u);
  EXPECT_EQ(handles[0], existing);  // appended, not replaced
  // Every reading has its own level, so this sequence fixes the order: all conditions of a patch
  // before the next patch.
  const double expected[] = {0.61, 0.60, 0.31, 0.30};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(handleCoordinates(handles[size_t(i + 1)]), patchtest::flatSpectrum(expected[i]));
  }
  // The three coordinates show that L*a*b* was taken and the spectrum stored after it was passed
  // over.
  EXPECT_EQ(handleCoordinates(handles[5]), (std::vector<double>{55, 2, -3}));
  EXPECT_EQ(logCount(), 0u);
}

TEST_F(PatchVecTest, CombinedMeasurementsOfPatchesWithoutReadingsCollectNothing) {
  QList<Patch> patches = labPatches(2);
  PatchVec vec(patches);
  std::vector<_KvColor*> handles;
  // A patch without any reading is skipped and the call still succeeds, unlike a measured colour
  // that holds no value.
  EXPECT_TRUE(vec.kvCombineMeasurements(handles));
  EXPECT_TRUE(handles.empty());
}

TEST_F(PatchVecTest, CombinedMeasurementsStopAtAMeasuredColourWithoutValues) {
  QList<Patch> patches = labPatches(2);
  ASSERT_TRUE(patches[0].addMeasuredColor(eIlluminationM0, makeValue(KvCS_Spectral, patchtest::flatSpectrum(0.5))));
  ASSERT_TRUE(patches[1].addMeasuredColor(new MeasuredColorValue(eIlluminationM2, nullptr)));
  PatchVec vec(patches);
  std::vector<_KvColor*> handles;
  EXPECT_FALSE(vec.kvCombineMeasurements(handles));
  // The handle of patch 0 stays in the vector after the failure at patch 1.
  EXPECT_EQ(handles.size(), 1u);
  EXPECT_EQ(logged("PatchVec::kvCombineMeasurements(): colorValue() failed."), 1);
}
