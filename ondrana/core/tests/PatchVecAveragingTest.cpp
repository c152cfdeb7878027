/*
 * Exercises the PatchVec operations that work on the readings and targets of a whole list: summing
 * and dividing to average, finding the paper white, comparing targets and changing the calibration
 * standard. A PatchVec changes the list it was built on, so the tests call the vec and then
 * inspect their own QList. chart makes lists with predictable numbers and coordinate reads one
 * number back. Failures show up as a false result plus a report text, a line on the recorded log
 * stream or a critical box, which the fixture catches through a global hook.
 */
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/CoreHooks.h"
#include "core/Logger.h"
#include "core/Product.h"
#include "core/tests/PatchTestSupport.h"
#include "core/PatchVec.h"
#include "core/SpectralColorValue.h"

#include <QFile>

using namespace KvCT;
using patchtest::makeValue;

namespace {

class PatchVecAveragingTest : public patchtest::EngineTest {
 protected:
  void SetUp() override {
    patchtest::EngineTest::SetUp();
    // The hook is global and the lambda holds this fixture's address, so TearDown has to clear it
    // before the fixture is destroyed.
    CoreHooks::criticalOverActiveWindow = [this](const QString& title, const QString& text) {
      boxes.emplace_back(title, text);
    };
  }
  void TearDown() override {
    CoreHooks::criticalOverActiveWindow = nullptr;
    patchtest::EngineTest::TearDown();
  }
  // The critical boxes asked for: title and text.
  std::vector<std::pair<QString, QString>> boxes;
};

// A chart of count patches with CMYK targets (every fourth paper white) and
// the listed conditions, each with L*a*b*, spectral and XYZ values shifted by
// offset.
QList<Patch> chart(int count, const std::vector<eIlluminationMode>& conditions, double offset) {
  QList<Patch> patches;
  for (int i = 0; i < count; ++i) {
    patches.append(Patch());
    Patch& patch = patches.last();
    // Patches 0, 4, 8 and so on get no ink; the others get ten times their index, so patch 3 has
    // 30 in the first channel and can be told from its neighbours.
    const double ink = i % 4 == 0 ? 0.0 : 10.0 * i;
    patch.addTargetColor(makeValue(KvCS_CMYK, {ink, 0, 0, 0}));
    for (eIlluminationMode condition : conditions) {
      // Setting, not adding, lets the three colour spaces gather under one condition; adding would
      // leave just the last. The a* coordinate carries the patch index.
      patch.setMeasuredColor(condition, makeValue(KvCS_Lab, {50 + offset, double(i), -1}));
      // The spectrum moves by a hundredth of the offset: offset 2 raises 0.3 to 0.32.
      patch.setMeasuredColor(condition, new SpectralColorValue(patchtest::flatSpectrum(0.3 + offset / 100),
                                                               kCalibrationStandardKvGA));
      patch.setMeasuredColor(condition, makeValue(KvCS_XYZ, {20 + offset, 21, 22}));
    }
  }
  return patches;
}

// Reads one coordinate of the value in the given colour space, or gives -999, far from every
// number the charts hold, when the condition or the space is absent.
double coordinate(const Patch& patch, eIlluminationMode condition, KvColorSpace space, size_t index) {
  MeasuredColorValue* measured = nullptr;
  ColorValue* value = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured->colorValue(space, value))
    return -999;
  return value->coordinates()[index];
}

}  // namespace

TEST_F(PatchVecAveragingTest, ThreeMeasurementsAverageEveryCoordinate) {
  QList<Patch> first = chart(24, {eIlluminationM0}, 0);
  const QList<Patch> second = chart(24, {eIlluminationM0}, 2);
  const QList<Patch> third = chart(24, {eIlluminationM0}, 4);
  PatchVec vec(first);
  // Old text in the report must be cleared by a successful call, not left for the user to see.
  QString report = QStringLiteral("stale");
  ASSERT_TRUE(vec.sumMeasurements(second, report));
  EXPECT_TRUE(report.isEmpty());
  ASSERT_TRUE(vec.sumMeasurements(third, report));
  // The sums have gathered in first, so the divisor is the number of lists including first itself,
  // 3 and not the 2 calls made.
  ASSERT_TRUE(vec.divideMeasurements(3));
  // L* is (50 + 52 + 54) / 3 = 52. The a* value is 5 in all three lists and stays 5, and XYZ gives
  // (20 + 22 + 24) / 3 = 22.
  EXPECT_DOUBLE_EQ(coordinate(first[5], eIlluminationM0, KvCS_Lab, 0), 52);
  EXPECT_DOUBLE_EQ(coordinate(first[5], eIlluminationM0, KvCS_Lab, 1), 5);
  // The spectral mean of 0.30, 0.32 and 0.34 picks up rounding, hence the tolerance.
  EXPECT_NEAR(coordinate(first[5], eIlluminationM0, KvCS_Spectral, 20), 0.32, 1e-12);
  EXPECT_DOUBLE_EQ(coordinate(first[5], eIlluminationM0, KvCS_XYZ, 0), 22);
}

TEST_F(PatchVecAveragingTest, ListsThatDoNotFitGiveAUserReport) {
  struct Case {
    const char* name;
    int mine, theirs;
    std::vector<eIlluminationMode> myConditions, theirConditions;
    bool ok;
    QString report;
  };
  const Case cases[] = {
      {"into an empty list", 0, 24, {eIlluminationM0}, {eIlluminationM0}, true, QString()},
      {"an empty other", 24, 0, {eIlluminationM0}, {eIlluminationM0}, true, QString()},
      {"counts differ", 48, 24, {eIlluminationM0}, {eIlluminationM0}, false,
       QStringLiteral("All files must have the same number of patches.\n\nExpected: 48\nFound: 24")},
      {"conditions differ", 24, 24, {eIlluminationM0}, {eIlluminationM0, eIlluminationM2}, false,
       QStringLiteral("All files must contain the same set of measurement conditions.\n\nExpected: M0\nFound: M0/M2")},
      {"same count, other condition", 24, 24, {eIlluminationM0}, {eIlluminationM1}, false,
       QStringLiteral("All files must contain the same set of measurement conditions.\n\nExpected: M0\nFound: M1")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QList<Patch> mine = chart(k.mine, k.myConditions, 0);
    const QList<Patch> theirs = chart(k.theirs, k.theirConditions, 2);
    PatchVec vec(mine);
    QString report;
    EXPECT_EQ(vec.sumMeasurements(theirs, report), k.ok);
    EXPECT_EQ(report, k.report);
    // An empty list takes over the other list, so its size becomes 24. In the other cases the size
    // stays as it was, also after a refusal, such as 48 against 24.
    EXPECT_EQ(mine.size(), std::max(k.mine, k.mine == 0 ? k.theirs : 0));
  }
}

TEST_F(PatchVecAveragingTest, DivisionByOneAndByZero) {
  QList<Patch> patches = chart(4, {eIlluminationM0}, 0);
  PatchVec vec(patches);
  EXPECT_TRUE(vec.divideMeasurements(1));
  // The zero divisor is refused before any value is touched, so L* still reads 50 below.
  EXPECT_FALSE(vec.divideMeasurements(0));
  EXPECT_EQ(logged("PatchVec::divideMeasurements(): Attempted to divide by zero (ignored; data not changed)."), 1);
  EXPECT_DOUBLE_EQ(coordinate(patches[1], eIlluminationM0, KvCS_Lab, 0), 50);
}

TEST_F(PatchVecAveragingTest, SetMeasurementsByPosition) {
  QList<Patch> patches = chart(2, {}, 0);
  PatchVec vec(patches);
  // This object lives on the stack. A refused call must leave ownership with the caller, since
  // deleting it would be invalid.
  MeasuredColorValue refused(eIlluminationM0, nullptr);
  EXPECT_FALSE(vec.setMeasurements({&refused}));
  EXPECT_EQ(logged("PatchVec::setMeasurements(): patch length mismatch (1, 2)."), 1);
  // The accepted objects come from the heap because the patches take over the very pointers, as
  // the comparison with b shows.
  auto* a = new MeasuredColorValue(eIlluminationM2, nullptr);
  auto* b = new MeasuredColorValue(eIlluminationM2, nullptr);
  ASSERT_TRUE(vec.setMeasurements({a, b}));
  MeasuredColorValue* held = nullptr;
  ASSERT_TRUE(patches[1].measuredColor(eIlluminationM2, held));
  EXPECT_EQ(held, b);
  EXPECT_EQ(b->parentPatch(), &patches[1]);
  QList<Patch> empty;
  // No patches and no measurements count as a matching length.
  EXPECT_TRUE(PatchVec(empty).setMeasurements({}));
}

TEST_F(PatchVecAveragingTest, WhitePointIsTheMeanOfThePaperPatches) {
  QList<Patch> patches = chart(8, {eIlluminationM0}, 0);  // white at 0 and 4
  // Patch 4 gets its own spectrum and L*a*b* value, so the mean differs from either white patch
  // and a result taken from just one would be noticed.
  patches[4].setMeasuredColor(eIlluminationM0, new SpectralColorValue(patchtest::flatSpectrum(0.9),
                                                                      kCalibrationStandardKvGA));
  patches[4].setMeasuredColor(eIlluminationM0, makeValue(KvCS_Lab, {96, 1, 3}));
  PatchVec vec(patches);
  Patch white;
  // This M2 reading must disappear: the result holds the conditions of the list and nothing from
  // before.
  white.addMeasuredColor(eIlluminationM2, makeValue(KvCS_Lab, {1, 1, 1}));
  ASSERT_TRUE(vec.averageWhitePoint(white, KvCS_CMYK));
  EXPECT_EQ(white.mConditionString(), QStringLiteral("M0"));
  MeasuredColorValue* measured = nullptr;
  ASSERT_TRUE(white.measuredColor(eIlluminationM0, measured));
  EXPECT_EQ(measured->colorValueCount(), 3);
  // Patch 0 has 0.3 and patch 4 has 0.9, which gives 0.6. In the same way L* is (50 + 96) / 2 = 73
  // and a* is (0 + 1) / 2 = 0.5.
  EXPECT_NEAR(coordinate(white, eIlluminationM0, KvCS_Spectral, 3), 0.6, 1e-12);
  EXPECT_DOUBLE_EQ(coordinate(white, eIlluminationM0, KvCS_Lab, 0), 73);
  EXPECT_DOUBLE_EQ(coordinate(white, eIlluminationM0, KvCS_Lab, 1), 0.5);
  EXPECT_TRUE(boxes.empty());

  QList<Patch> lab = chart(2, {eIlluminationM0}, 0);
  // The colour space names the targets in which white is looked for. These patches have CMYK
  // targets alone, so asking for L*a*b* fails.
  EXPECT_FALSE(PatchVec(lab).averageWhitePoint(white, KvCS_Lab));
  EXPECT_EQ(logged("Target from colorspace 1 not found."), 1);
}

TEST_F(PatchVecAveragingTest, NoWhitePatchShowsOneBox) {
  QList<Patch> patches = chart(4, {eIlluminationM0}, 0);
  // Of four patches the first is the one without ink; the rest have 10, 20 and 30.
  patches.removeFirst();
  PatchVec vec(patches);
  Patch white;
  EXPECT_FALSE(vec.averageWhitePoint(white, KvCS_CMYK));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, QCoreApplication::applicationName());
  EXPECT_EQ(boxes[0].second, QStringLiteral("No white patches found."));
  // A null argument asks for the answer alone, without a copy of the patch.
  EXPECT_FALSE(vec.hasTargetWhitePatch(nullptr));
}

TEST_F(PatchVecAveragingTest, WithoutTheBoxHookTheMissingWhiteGoesToTheMainLog) {
  // Clearing the hook sends the message down the other path, into the log file read below.
  CoreHooks::criticalOverActiveWindow = nullptr;
  QList<Patch> patches = chart(4, {eIlluminationM0}, 0);
  patches.removeFirst();
  Patch white;
  EXPECT_FALSE(PatchVec(patches).averageWhitePoint(white, KvCS_CMYK));
  EXPECT_TRUE(boxes.empty());
  QFile log(Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"))->filePath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("No white patches found.")));
}

TEST_F(PatchVecAveragingTest, FirstWhiteTargetIsCopied) {
  QList<Patch> patches = chart(6, {eIlluminationM0}, 0);
  patches[0].clearTargets();
  // With ink on patch 0, the first white one is patch 4.
  patches[0].addTargetColor(makeValue(KvCS_CMYK, {50, 0, 0, 0}));
  PatchVec vec(patches);
  Patch white;
  ASSERT_TRUE(vec.hasTargetWhitePatch(&white));
  // The copy brings the reading along with the target.
  EXPECT_EQ(white.measuredColorCount(), 1);
  EXPECT_TRUE(vec.hasTargetWhitePatch(nullptr));
  // The search goes in list order and gives up at a patch without a target, so the white patch 4
  // behind it is not reached.
  patches[1].clearTargets();
  EXPECT_FALSE(vec.hasTargetWhitePatch(nullptr));
  EXPECT_EQ(logged("PatchVec::hasTargetWhitePatch(): targetColor() failed."), 1);
}

TEST_F(PatchVecAveragingTest, EqualTargets) {
  QList<Patch> mine = chart(6, {}, 0);
  QList<Patch> same = chart(6, {}, 0);
  QList<Patch> longer = chart(8, {}, 0);
  QList<Patch> shorter = chart(4, {}, 0);
  QList<Patch> empty;
  PatchVec vec(mine);
  EXPECT_TRUE(vec.hasEqualTargets(same, KvCS_CMYK, 0.5));
  // The patches of mine decide how many are compared; the two extra ones in the longer list are
  // ignored. An empty list therefore equals any other.
  EXPECT_TRUE(vec.hasEqualTargets(longer, KvCS_CMYK, 0.5));
  EXPECT_TRUE(PatchVec(empty).hasEqualTargets(shorter, KvCS_CMYK, 0.5));
  // A shorter list is refused instead of being read past its end.
  EXPECT_FALSE(vec.hasEqualTargets(shorter, KvCS_CMYK, 0.5));
  EXPECT_EQ(logged("PatchVec::hasEqualTargets(): patch count mismatch (6, 4)."), 1);
  EXPECT_FALSE(vec.hasEqualTargets(same, KvCS_Lab, 0.5));
  EXPECT_EQ(logged("PatchVec::hasEqualTargets(): ColorValue not found for colorspace 1."), 1);
  ColorValue* target = nullptr;
  ASSERT_TRUE(same[3].targetColor(target));
  // The other list has 30 here. Both 30.5 and 0.5 are exact in binary, so the difference meets the
  // tolerance precisely and shows that the comparison is strict.
  target->setCoordinates({30.5, 0, 0, 0});
  EXPECT_FALSE(vec.hasEqualTargets(same, KvCS_CMYK, 0.5));  // a difference equal to the tolerance
  EXPECT_TRUE(vec.hasEqualTargets(same, KvCS_CMYK, 0.51));
}

TEST_F(PatchVecAveragingTest, IndexOfTarget) {
  QList<Patch> patches = chart(6, {}, 0);
  PatchVec vec(patches);
  // Each channel is 0.05 away from patch 3, so the search has to accept small differences.
  std::unique_ptr<ColorValue> probe(makeValue(KvCS_CMYK, {30.05, 0.05, 0.05, 0.05}));
  EXPECT_EQ(vec.indexOfTarget(*probe, 0), 3);
  // The start index is part of the search, which does not wrap round: from 4 on, patch 3 is not
  // found. A start of -1 or of 6, the list size, gives -1 as well.
  EXPECT_EQ(vec.indexOfTarget(*probe, 3), 3);
  EXPECT_EQ(vec.indexOfTarget(*probe, 4), -1);
  EXPECT_EQ(vec.indexOfTarget(*probe, -1), -1);
  EXPECT_EQ(vec.indexOfTarget(*probe, 6), -1);
  std::unique_ptr<ColorValue> white(makeValue(KvCS_CMYK, {0, 0, 0, 0}));
  // Patch 0 is white too, but starting at 1 leads to patch 4.
  EXPECT_EQ(vec.indexOfTarget(*white, 1), 4);
}

TEST_F(PatchVecAveragingTest, CalibrationDeclaredOrConverted) {
  QList<Patch> patches = chart(3, {eIlluminationM0, eIlluminationM2}, 0);
  PatchVec vec(patches);
  const double labBefore = coordinate(patches[1], eIlluminationM0, KvCS_Lab, 0);
  const double spectrumBefore = coordinate(patches[1], eIlluminationM0, KvCS_Spectral, 10);
  // These numbers are answered with true although nothing is converted, so a true result alone
  // does not prove a change.
  for (int refused : {-1, 0, 4, 6}) {
    EXPECT_TRUE(vec.convertCalibration(eDeviceCalibrationStandard(refused)));
    EXPECT_EQ(coordinate(patches[1], eIlluminationM0, KvCS_Lab, 0), labBefore);
  }
  // Declaring a standard leaves the spectral numbers exactly as they were; converting is the step
  // that recomputes.
  ASSERT_TRUE(vec.declareCalibration(kCalibrationStandardKvGA));
  EXPECT_EQ(coordinate(patches[1], eIlluminationM0, KvCS_Spectral, 10), spectrumBefore);

  ASSERT_TRUE(vec.convertCalibration(kCalibrationStandardKvDI));
  for (const Patch& patch : patches) {
    for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM2}) {
      MeasuredColorValue* measured = nullptr;
      ColorValue* value = nullptr;
      ASSERT_TRUE(patch.measuredColor(condition, measured));
      ASSERT_TRUE(measured->colorValue(KvCS_Spectral, value));
      SpectralColorValue* spectral = nullptr;
      ASSERT_TRUE(value->toSpectral(spectral));
      EXPECT_EQ(spectral->calibrationStandard(), kCalibrationStandardKvDI);
      // The expected L*a*b* is worked out from the converted spectrum, which shows that conversion
      // keeps the two values of a reading consistent.
      LabColorValue expected;
      ASSERT_TRUE(spectral->convertTo(expected, 1, 0));
      ASSERT_TRUE(measured->colorValue(KvCS_Lab, value));
      EXPECT_NEAR(value->coordinates()[0], expected.L(), 1e-9);
      EXPECT_EQ(value->parentPatch(), &patch);
      // The recomputed value replaces the old L*a*b* value instead of joining it.
      EXPECT_EQ(measured->colorValueCount(KvCS_Lab), 1);
    }
  }
  EXPECT_NE(coordinate(patches[1], eIlluminationM0, KvCS_Lab, 0), labBefore);
}
