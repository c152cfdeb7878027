/*
 * Checks a single patch: its reference, its measurements in numbered averaging passes, and the
 * differences worked out from them. setAveragingIndex selects the pass that later setters and
 * getters use, while the averaged colour and spectrum draw on the passes that hold a value. The
 * differences compare that average with the reference, but take the display colour from the active
 * pass. Spectra with wavelengths of their own are brought to the chart's grid on storing, so that
 * averaging place by place is also averaging by wavelength. The remaining tests cover blanks,
 * clearing and removing passes, working standards and the text line.
 */
#include "ChartFixture.h"

#include "Errors.h"
#include "KvDeltaE.h"
#include "TestSupport.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace charttest;
using vdt::shell::MissingObjectException;
using vdt::shell::OutOfRangeException;

namespace {
class PatchTest : public ChartTest {};
} // namespace

TEST_F(PatchTest, DifferencesAgainstTheReference) {
  auto p = patch(1, 50, 10, 10);
  p->setPatchName("A1");
  // Differences are measured minus reference: 52 - 50 = 2 for L*, 9 - 10 = -1 for a*, 12 - 10 = 2
  // for b*.
  p->setMeasuredValue(lab(52, 9, 12), QColor(9, 8, 7), nullptr);
  const DeltasPtr d = p->getDelta();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->getName(), "A1");
  EXPECT_NEAR(d->getDeltaL(), 2, 1e-9);
  EXPECT_NEAR(d->getDeltaa(), -1, 1e-9);
  EXPECT_NEAR(d->getDeltaB(), 2, 1e-9);
  // This one leaves L* out: the root of (-1)² + 2² is √5. With L* added, DeltaE76 is the root of 4
  // + 1 + 4, which is 3.
  EXPECT_NEAR(d->getDeltaCh(), std::sqrt(5.0), 1e-9);
  EXPECT_NEAR(d->DeltaE76, 3.0, 1e-6);
  EXPECT_EQ(d->getDisplayMeasuredLabValues(), "52.0 9.0 12.0");
  EXPECT_EQ(d->getDisplayTargetLabValues(), "50.0 10.0 10.0");
  // Values below 1 keep the leading zero, as the report's other figures.
  auto light = patch(2, 95, 1, -2);
  light->setMeasuredValue(lab(95.4, 0.71, -0.24), QColor(9, 8, 7), nullptr);
  ASSERT_TRUE(light->getDelta());
  EXPECT_EQ(light->getDelta()->getDisplayMeasuredLabValues(), "95.4 0.7 -0.2");
  // Every ink shows, an empty one as 0.
  EXPECT_EQ(d->getDisplayCMYKValues(), "10 20 30 0");
  EXPECT_EQ(d->GetTargetColourSimulation(), QColor(1, 2, 3));
  EXPECT_EQ(d->GetMeasurementSimuation(), QColor(9, 8, 7));
  // The engine's formulas, reference first.
  const auto ref = p->getReferenceValue();
  const auto mea = p->getAveragedColour();
  struct Case { int method; double expected; };
  // The method numbers select the formula. A number outside 0 to 3 gives 0 and doesn't throw.
  const Case cases[] = {
      {0, KvDeltaE::DeltaE(ref, mea)},
      {1, KvDeltaE::DeltaECMC(ref, mea, 2, 0.5)},
      {2, KvDeltaE::DeltaE94(ref, mea, 1, 1, 1)},
      {3, KvDeltaE::DeltaE2000(ref, mea, 1, 1, 1)},
      {4, 0},
      {-1, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(d->getDeltaE(c.method), c.expected) << c.method;
  EXPECT_GT(d->DeltaE2000, 0);
  // With equal figures a mix-up of the two methods would pass unnoticed, so the sample has to keep
  // them apart.
  EXPECT_NE(d->DeltaECMC, d->DeltaE94);
  // getLabValue: keys in any case, unknown channel gives L*, unknown which 0.
  EXPECT_DOUBLE_EQ(d->getLabValue("measured", "b"), 12);
  // The unknown channel x falls back to L*, here the reference's 50.
  EXPECT_DOUBLE_EQ(d->getLabValue("REFERENCE", "x"), 50);
  EXPECT_DOUBLE_EQ(d->getLabValue("reference", "a"), 10);
  EXPECT_DOUBLE_EQ(d->getLabValue("other", "L"), 0);
}

TEST_F(PatchTest, DeltaE2000MatchesPublishedPairs) {
  QFile f(vdt::test::sharedDataPath(QStringLiteral("colorimetry/ciede2000_sharma2005.csv")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  // Skips the heading line.
  f.readLine();
  int checked = 0;
  while (!f.atEnd()) {
    // The first three columns are taken as the reference, the next three as the measurement and
    // the seventh as the expected difference.
    const QStringList v = QString::fromUtf8(f.readLine()).trimmed().split(',');
    // Lines with too few fields, such as an empty one at the end, are passed over before v[6] is
    // read.
    if (v.size() < 7)
      continue;
    auto p = patch(1, v[0].toDouble(), v[1].toDouble(), v[2].toDouble());
    p->setMeasuredValue(lab(v[3].toDouble(), v[4].toDouble(), v[5].toDouble()), kWhite, nullptr);
    EXPECT_NEAR(p->getDelta()->DeltaE2000, v[6].toDouble(), 1e-4) << checked;
    ++checked;
  }
  // Without this a file with a heading and no usable rows would let the test pass.
  EXPECT_GT(checked, 30);
}

TEST_F(PatchTest, NamedDeltasAndUnmeasuredPatch) {
  // Made from a name alone, the object has no Lab values. The ready-made figures then read 0, the
  // texts are empty and the colour is black, but methods that look up a single coordinate throw.
  Deltas named("P7");
  EXPECT_EQ(named.getName(), "P7");
  for (int m = 0; m < 4; ++m)
    EXPECT_EQ(named.getDeltaE(m), 0);
  EXPECT_EQ(named.getDisplayMeasuredLabValues(), "");
  EXPECT_EQ(named.GetTargetColourSimulation(), QColor(0, 0, 0));
  EXPECT_THROW(named.getDeltaL(), OutOfRangeException);
  EXPECT_THROW(named.getLabValue("measured", "L"), OutOfRangeException);

  auto p = patch(1, 50, 0, 0);
  p->setPatchName("unmeasured");
  // A patch that was never measured still returns an object, never null, but one without values
  // and without the patch's name.
  const DeltasPtr d = p->getDelta();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->getName(), "");
  EXPECT_TRUE(d->MeasuredLabValues.isEmpty());
}

TEST_F(PatchTest, BlankPatch) {
  // A patch built from an id alone is a blank.
  kvMeasuredPatch p(4);
  EXPECT_TRUE(p.getIsBlank());
  EXPECT_EQ(p.getAveragingCount(), 0);
  // True although the blank has no pass at all, so this answer doesn't mean that a measurement
  // exists.
  EXPECT_TRUE(p.getHasDeltas());
  EXPECT_FALSE(p.getHasMeasuredValue("lab"));
  EXPECT_EQ(p.getMeasuredValue(), nullptr);
  EXPECT_EQ(p.getMeasurementRGB(), kWhite);
  EXPECT_EQ(p.getAveragedColour(), nullptr);
  // The two averages differ when there is nothing to average: the colour is null, the spectrum an
  // object without coordinates.
  auto spectral = p.getAveragedSpectral();
  ASSERT_TRUE(spectral);
  EXPECT_TRUE(spectral->getCoordinates().isEmpty());
  // Both setters are ignored on a blank: no pass is opened and the reference stays null.
  p.setMeasuredValue(lab(50, 0, 0), QColor(1, 1, 1), nullptr);
  p.setReferenceValue(lab(50, 0, 0), QColor(1, 1, 1), true);
  EXPECT_EQ(p.getAveragingCount(), 0);
  EXPECT_EQ(p.getReferenceValue(), nullptr);
  // Unlike the getters above, isWhite doesn't answer for a blank but throws.
  EXPECT_THROW(p.isWhite(), MissingObjectException);
}

TEST_F(PatchTest, PassesAreAveraged) {
  auto p = patch(1, 50, 0, 0);
  auto first = lab(50, 2, 4);
  p->setMeasuredValue(first, QColor(10, 10, 10), nullptr);
  EXPECT_EQ(p->getMeasuredValue(), first);  // shared, not copied
  // Selecting the index after the last pass opens a second one, so the next measurement doesn't
  // replace the first.
  p->setAveragingIndex(1);
  p->setMeasuredValue(lab(54, 6, 8), QColor(20, 20, 20), nullptr);
  EXPECT_EQ(p->getAveragingCount(), 2);
  // The mean is taken per coordinate: (50 + 54) / 2 = 52, (2 + 6) / 2 = 4, (4 + 8) / 2 = 6.
  EXPECT_EQ(coords(p->getAveragedColour()), (QVector<double>{52, 4, 6}));
  // The display colour isn't averaged; it belongs to the active pass, here the second.
  EXPECT_EQ(p->getMeasurementRGB(), QColor(20, 20, 20));
  const DeltasPtr d = p->getDelta();
  EXPECT_EQ(d->MeasuredLabValues, (QVector<double>{52, 4, 6}));
  EXPECT_EQ(d->GetMeasurementSimuation(), QColor(20, 20, 20));
  // A second measurement into a pass replaces the first.
  p->setMeasuredValue(lab(56, 6, 8), QColor(30, 30, 30), nullptr);
  // L* is (50 + 56) / 2 = 53. Had the value 54 been kept as a third reading, the mean would be
  // about 53.3.
  EXPECT_EQ(coords(p->getAveragedColour()), (QVector<double>{53, 4, 6}));
}

TEST_F(PatchTest, EmptyPassesBeforeAMeasurement) {
  auto p = patch(1, 50, 0, 0);
  // Passes 0 and 1 are stepped through without a measurement. They count as slots, three in the
  // end, but have no share in the average, which is the single value of pass 2.
  p->setAveragingIndex(1);
  p->setAveragingIndex(2);
  p->setMeasuredValue(lab(40, 1, 2), QColor(5, 5, 5), nullptr);
  EXPECT_EQ(p->getAveragingCount(), 3);
  p->setAveragingIndex(0);
  EXPECT_FALSE(p->getHasMeasuredValue("lab"));
  EXPECT_EQ(p->getMeasurementRGB(), kWhite);
  EXPECT_EQ(coords(p->getAveragedColour()), (QVector<double>{40, 1, 2}));
}

TEST_F(PatchTest, MeasuredValueKinds) {
  auto p = patch(1, 50, 0, 0);
  p->setMeasuredValue(lab(50, 0, 0), kWhite, spectrum({0.1, 0.2}));
  struct Case { const char* kind; bool expected; };
  // The kind matches in any case, and an unknown or empty kind gives false.
  const Case cases[] = {{"lab", true}, {"LAB", true}, {"Spectral", true}, {"xyz", false}, {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(p->getHasMeasuredValue(c.kind), c.expected) << c.kind;
}

TEST_F(PatchTest, WhiteTest) {
  struct Case { KvColorRefPtr source; bool white; };
  // Only a CMYK source without any ink counts as white: 1 % black is enough to fail, and so is an
  // RGB source, even at full 255.
  const Case cases[] = {
      {cmyk(0, 0, 0, 0), true},
      {cmyk(0, 0, 0, 1), false},
      {std::make_shared<KvColorRef>(QVector<double>{255, 255, 255}, Vantor::kvColorSpaceRGB), false},
  };
  for (const Case& c : cases) {
    kvMeasuredPatch p(1, c.source, lab(50, 0, 0), kWhite, false);
    EXPECT_EQ(p.isWhite(), c.white);
  }
}

TEST_F(PatchTest, NumberOfPassesTrims) {
  auto p = patch(1, 50, 0, 0);
  for (int i = 0; i < 3; ++i) {
    p->setAveragingIndex(i);
    p->setMeasuredValue(lab(50 + i, 0, 0), QColor(i, i, i), nullptr);
  }
  // A number above the present count changes nothing; no empty passes are added.
  p->setNumberOfAveragingPasses(5);
  EXPECT_EQ(p->getAveragingCount(), 3);
  // Trimming drops passes from the end and leaves the active index where it was. Index 2 now
  // points past the single pass left, so the getters give null and white, while the average still
  // finds pass 0 with L* 50.
  p->setNumberOfAveragingPasses(1);
  EXPECT_EQ(p->getAveragingCount(), 1);
  EXPECT_EQ(p->getAveragingIndex(), 2);
  EXPECT_EQ(p->getMeasuredValue(), nullptr);
  EXPECT_EQ(p->getMeasurementRGB(), kWhite);
  EXPECT_EQ(coords(p->getAveragedColour()), (QVector<double>{50, 0, 0}));
}

TEST_F(PatchTest, RemovingAPass) {
  auto p = patch(1, 50, 0, 0);
  for (int i = 0; i < 3; ++i) {
    p->setAveragingIndex(i);
    p->setMeasuredValue(lab(40 + i, 0, 0), kWhite, spectrum({double(i), 1}));
  }
  // Pass 2 moves down to place 1 and takes its spectrum along. The active index isn't adjusted and
  // stays 2 with two passes left, so a caller has to select a pass before reading.
  EXPECT_FALSE(p->removeMeasurement(1));
  EXPECT_EQ(p->getAveragingIndex(), 2);
  EXPECT_EQ(p->getAveragingCount(), 2);
  p->setAveragingIndex(0);
  EXPECT_EQ(coords(p->getMeasuredValue()), (QVector<double>{40, 0, 0}));
  p->setAveragingIndex(1);
  EXPECT_EQ(coords(p->getMeasuredValue()), (QVector<double>{42, 0, 0}));
  EXPECT_EQ(coords(p->getMeasuredSpectralValue()), (QVector<double>{2, 1}));

  auto single = patch(2, 50, 0, 0);
  single->setMeasuredValue(lab(40, 0, 0), kWhite, nullptr);
  // The only pass is emptied and its slot stays, so the count is still 1. The result is true here
  // and false where other passes remain.
  EXPECT_TRUE(single->removeMeasurement(0));
  EXPECT_EQ(single->getAveragingCount(), 1);
  EXPECT_FALSE(single->getHasMeasuredValue("lab"));
}

TEST_F(PatchTest, SpectraOfDifferentLengthsAveragePlaceByPlace) {
  struct Case {
    QVector<int> lengths;  // one spectrum per pass, values 1, 2, 3... times (pass + 1)
    QVector<double> expected;
  };
  // Multiplying by pass + 1 makes the passes differ, so the mean shows which of them took part at
  // each place.
  auto values = [](int n, double scale) {
    QVector<double> v;
    for (int i = 0; i < n; ++i)
      v << (i + 1) * scale;
    return v;
  };
  // For lengths 3, 2, 3 the passes are 1 2 3, then 2 4, then 3 6 9. The first place is (1 + 2 + 3)
  // / 3 = 2, the third has two values and is (3 + 9) / 2 = 6. Dividing by all three passes would
  // give 4 there.
  const Case cases[] = {
      // Equal lengths: the plain mean.
      {{3, 3}, {1.5, 3, 4.5}},
      // A shorter middle pass neither cuts nor dilutes the later places.
      {{3, 2, 3}, {2, 4, 6}},
      // A longer last pass keeps its own values where the others end.
      {{2, 3}, {1.5, 3, 6}},
  };
  for (const Case& c : cases) {
    auto p = patch(1, 50, 0, 0);
    for (int pass = 0; pass < c.lengths.size(); ++pass) {
      p->setAveragingIndex(pass);
      p->setMeasuredValue(lab(50, 0, 0), kWhite, spectrum(values(c.lengths[pass], pass + 1)));
    }
    const QVector<double> mean = coords(p->getAveragedSpectral());
    ASSERT_EQ(mean.size(), c.expected.size());
    for (int i = 0; i < mean.size(); ++i)
      EXPECT_NEAR(mean[i], c.expected[i], 1e-9) << i;
  }
  // 36, 31 and 36 values: 36 means, the last five of two spectra each.
  auto p = patch(1, 50, 0, 0);
  const int lengths[] = {36, 31, 36};
  for (int pass = 0; pass < 3; ++pass) {
    p->setAveragingIndex(pass);
    p->setMeasuredValue(lab(50, 0, 0), kWhite, spectrum(QVector<double>(lengths[pass], 0.3)));
  }
  // All values are 0.3, so a wrong divisor shows at once: the last five would fall to 0.2 if their
  // sum were divided by three.
  const QVector<double> mean = coords(p->getAveragedSpectral());
  ASSERT_EQ(mean.size(), 36);
  for (double v : mean)
    EXPECT_NEAR(v, 0.3, 1e-9);
}

// A spectrum read over other wavelengths enters the chart on the chart's
// grid (36 values from 380 nm every 10 nm): the readings it has exactly,
// those between two readings interpolated, the bands outside its range the
// nearest end's value. A spectrum without wavelengths of its own, or on the
// grid, stays the very object.
TEST_F(PatchTest, SpectraOverOtherWavelengthsEnterOnTheChartsGrid) {
  // Each value names its own position, 0.01 for the first and 0.02 for the second, so a shift by
  // one band is visible in the result.
  auto ramp = [](int n) {
    QVector<double> v;
    for (int i = 0; i < n; ++i)
      v << 0.01 * (i + 1);
    return v;
  };
  struct Case {
    const char* name;
    int count;
    double start, step;
    std::function<double(int)> expected;  // the value at band k (380 + 10 k nm)
  };
  // The clamp limits are the first and last band that the reading covers. From 400 to 700 nm these
  // are bands 2 and 32, and bands beyond them repeat the end values. With steps of 20 nm, band 3
  // at 410 nm lies halfway between 0.01 and 0.02 and must be 0.015. With steps of 5 nm every
  // second reading is used, so band k takes sample 2k.
  const Case cases[] = {
      {"31 from 400", 31, 400, 10, [](int k) { return 0.01 * (std::clamp(k, 2, 32) - 1); }},
      {"36 from 380 at 10", 36, 380, 10, [](int k) { return 0.01 * (k + 1); }},
      {"16 from 400 at 20", 16, 400, 20, [](int k) { return 0.01 + 0.005 * (std::clamp(k, 2, 32) - 2); }},
      {"71 from 380 at 5", 71, 380, 5, [](int k) { return 0.01 * (2 * k + 1); }},
      {"29 from 420", 29, 420, 10, [](int k) { return 0.01 * (std::clamp(k, 4, 32) - 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = patch(1, 50, 0, 0);
    auto s = spectrum(ramp(c.count));
    s->setStartingWavelength(c.start, c.step);
    p->setMeasuredValue(lab(50, 0, 0), kWhite, s);
    const KvColorRefPtr stored = p->getMeasuredSpectralValue();
    ASSERT_TRUE(stored);
    double start = 0, end = 0, step = 0;
    // The stored spectrum must carry the chart's wavelengths and no longer those of the reading.
    stored->getWavelengths(start, end, step);
    EXPECT_EQ(start, 380);
    EXPECT_EQ(step, 10);
    const QVector<double> v = coords(stored);
    ASSERT_EQ(v.size(), 36);
    for (int k = 0; k < 36; ++k)
      EXPECT_NEAR(v[k], c.expected(k), 1e-12) << "band " << k;
    // The average the profile build and the files receive is that spectrum.
    EXPECT_EQ(coords(p->getAveragedSpectral()), v);
  }
  // Exact copies where the reading has the wavelength, no arithmetic.
  auto p = patch(1, 50, 0, 0);
  // Fractions that have no exact binary form, compared below with exact equality, so that even a
  // rounding error from needless interpolation would fail.
  const QVector<double> odd{0.1, 1.0 / 3, 2.0 / 7};
  auto s = spectrum(odd);
  s->setStartingWavelength(400, 10);
  p->setMeasuredValue(lab(50, 0, 0), kWhite, s);
  const QVector<double> v = coords(p->getMeasuredSpectralValue());
  ASSERT_EQ(v.size(), 36);
  // Bands 0 and 1, at 380 and 390 nm, repeat the first reading; 400, 410 and 420 nm are the three
  // readings themselves.
  EXPECT_EQ(v.mid(0, 5), (QVector<double>{0.1, 0.1, 0.1, 1.0 / 3, 2.0 / 7}));
  // On the grid, or without wavelengths of its own: the same object.
  auto onGrid = spectrum(QVector<double>(36, 0.5));
  p->setMeasuredValue(lab(50, 0, 0), kWhite, onGrid);
  EXPECT_EQ(p->getMeasuredSpectralValue(), onGrid);
  // Two values without a starting wavelength can't be placed on the grid, so the length stays 2
  // and nothing is filled up.
  auto shortOne = spectrum({0.5, 0.6});
  p->setMeasuredValue(lab(50, 0, 0), kWhite, shortOne);
  EXPECT_EQ(p->getMeasuredSpectralValue(), shortOne);
}

TEST_F(PatchTest, TwoPassesOverDifferentRangesAverageWavelengthByWavelength) {
  auto p = patch(1, 50, 0, 0);
  // The first reading spans 380 to 730 nm, the second 400 to 700 nm. On storing, the second is
  // extended to 36 bands of 0.6, so each band averages to (0.4 + 0.6) / 2 = 0.5. Averaged by
  // position without that step, the last five places would hold 0.4 from the first reading alone.
  auto full = spectrum(QVector<double>(36, 0.4));
  auto part = spectrum(QVector<double>(31, 0.6));
  part->setStartingWavelength(400, 10);
  p->setMeasuredValue(lab(50, 0, 0), kWhite, full);
  p->setAveragingIndex(1);
  p->setMeasuredValue(lab(50, 0, 0), kWhite, part);
  const QVector<double> mean = coords(p->getAveragedSpectral());
  ASSERT_EQ(mean.size(), 36);
  for (double m : mean)
    EXPECT_NEAR(m, 0.5, 1e-12);
}

TEST_F(PatchTest, ClearingAPass) {
  auto p = patch(1, 50, 0, 0);
  p->setMeasuredValue(lab(52, 0, 0), QColor(4, 4, 4), nullptr);
  // The pass loses its values but not its slot: the count stays 1, and the differences are an
  // object without measured values, not null.
  p->ClearMeasurement();
  EXPECT_EQ(p->getAveragingCount(), 1);
  EXPECT_FALSE(p->getHasMeasuredValue("lab"));
  EXPECT_EQ(p->getAveragedColour(), nullptr);
  EXPECT_TRUE(p->getDelta()->MeasuredLabValues.isEmpty());
}

TEST_F(PatchTest, ClearingEveryPassKeepsTheSlotsAndLeavesNothingToAverage) {
  auto p = patch(1, 50, 0, 0);
  p->setMeasuredValue(lab(52, 0, 0), QColor(4, 4, 4), nullptr);
  p->setAveragingIndex(1);
  p->setMeasuredValue(lab(54, 0, 0), QColor(6, 6, 6), nullptr);
  // The two slots and the active index remain, so measuring can go on in the same pass.
  p->ClearAllPasses();
  EXPECT_EQ(p->getAveragingCount(), 2);
  EXPECT_EQ(p->getAveragingIndex(), 1);
  EXPECT_EQ(p->getAveragedColour(), nullptr);
  // Each pass is selected in turn, since the getters would otherwise show the active one only.
  for (int64_t pass : {0, 1}) {
    p->setAveragingIndex(pass);
    EXPECT_FALSE(p->getHasMeasuredValue("lab")) << pass;
    EXPECT_EQ(p->getMeasurementRGB(), QColor(255, 255, 255)) << pass;
    EXPECT_TRUE(p->getDelta()->MeasuredLabValues.isEmpty()) << pass;
  }
  // A patch never measured has nothing to clear.
  auto fresh = patch(2, 50, 0, 0);
  // No slot is opened as a side effect; the count stays 0.
  fresh->ClearAllPasses();
  EXPECT_EQ(fresh->getAveragingCount(), 0);
}

TEST_F(PatchTest, WorkingStandard) {
  auto p = patch(1, 50, 0, 0);
  auto measured = lab(61, 2, 3);
  p->setMeasuredValue(measured, QColor(7, 7, 7), nullptr);
  // Turns the active measurement into the reference: the same colour object, its display colour
  // and the aim flag go over, and the pass is emptied afterwards.
  p->CreateWorkingStandard();
  EXPECT_EQ(p->getReferenceValue(), measured);
  EXPECT_TRUE(p->getHasAim());
  EXPECT_EQ(p->GetAnticipatedReferenceRGB(), QColor(7, 7, 7));
  EXPECT_FALSE(p->getHasMeasuredValue("lab"));
  // Recalculating a pass without a measurement leaves it without differences, and from then on
  // both getDelta and getHasDeltas throw. A caller has to measure again before asking for them.
  p->updateDeltas(0);
  EXPECT_THROW(p->getDelta(), MissingObjectException);
  EXPECT_THROW(p->getHasDeltas(), MissingObjectException);

  auto unmeasured = patch(2, 50, 0, 0);
  // Without a pass there is nothing to turn into a reference, so the call throws and doesn't clear
  // the existing one silently.
  EXPECT_THROW(unmeasured->CreateWorkingStandard(), OutOfRangeException);
}

TEST_F(PatchTest, DeltasOutOfRange) {
  auto p = patch(1, 50, 0, 0);
  // A jump of more than one pass beyond the differences is refused and the
  // former pass stays.
  EXPECT_THROW(p->setAveragingIndex(5), OutOfRangeException);
  EXPECT_EQ(p->getAveragingIndex(), 0);
}

TEST_F(PatchTest, TextLine) {
  auto p = std::make_shared<kvMeasuredPatch>(1, cmyk(100, 0, 50, 0), lab(50, 0, 0), kWhite, false);
  QStringList messages;
  // The handler collects the texts, so the test can tell an empty result that was reported from
  // one that wasn't.
  kvMeasuredPatch::messageHandler = [&](const QString& m) { messages << m; };
  EXPECT_EQ(p->getStringValue("\t"), "");
  EXPECT_EQ(messages, QStringList{"Error in kvMeasuredPatch.getStringValue"});
  p->setMeasuredValue(lab(52.3456, -3.1, 10), kWhite, nullptr);
  // The four inks come first, then the measured Lab values. Figures have at least two decimals and
  // up to three: 52.3456 becomes 52.346, while -3.1 becomes -3.10.
  EXPECT_EQ(p->getStringValue("\t"), "100.00\t0.00\t50.00\t0.00\t52.346\t-3.10\t10.00");
  kvMeasuredPatch blank(2);
  // A blank behaves like an unmeasured patch: an empty line and one more message, the second in
  // the list.
  EXPECT_EQ(blank.getStringValue(","), "");
  EXPECT_EQ(messages.size(), 2);
}
