/*
 * Checks how kvPageGrid::setMeasurementsForRowAtIndex accepts, turns round or refuses a scanned
 * row. Each test builds a small page and passes it Lab values, optional spectra, a row index and
 * two flags: test only, then identify. It then checks the returned code and what the patches hold.
 * The patches are shared with the page, so a test sees directly what was stored.
 */
#include "ChartFixture.h"

#include "Errors.h"
#include "KvDeltaE.h"
#include "KvDeviceHelper.h"

using namespace charttest;

namespace {
class RowIdentificationTest : public ChartTest {};

using Codes = kvPageGrid::MeasurementCodes;

// References of a row of four: far apart, so that a reversed or foreign row
// is told apart clearly.
const double kRefs[4][3] = {{30, 40, 20}, {50, -30, 10}, {70, 5, 60}, {90, 0, -5}};

// patches lists row 0 by column and points to the same objects the page holds, so results can be
// read without asking the page.
struct Row {
  QVector<kvMeasuredPatchPtr> patches;
  std::shared_ptr<kvPageGrid> page;
};

// A page of two rows and four columns; row 0 holds the kRefs patches (ids
// 1..4), row 1 four others. blanks marks the row-0 positions left blank.
Row makeRow(QVector<bool> blanks = {false, false, false, false}) {
  // blanks is indexed for all four columns, so a caller has to pass four entries.
  Row r;
  r.page = std::make_shared<kvPageGrid>(2, 4, 0, 1);
  QVector<kvMeasuredPatchPtr> list;
  for (int c = 0; c < 4; ++c) {
    kvMeasuredPatchPtr top = blanks[c] ? std::make_shared<kvMeasuredPatch>(c + 1)
                                       : patch(c + 1, kRefs[c][0], kRefs[c][1], kRefs[c][2]);
    r.patches << top;
    // The list runs down the columns: ids 1, 11, 2, 12 and so on. Column c therefore begins at
    // entry 2c, which puts the kRefs patches in row 0.
    list << top << patch(11 + c, 20, 0, 0);
  }
  // setPatches returns where the next column starts in the list, so each call continues after the
  // last one.
  int64_t n = 0;
  for (int c = 0; c < 4; ++c)
    n = r.page->setPatches(list, c, n);
  return r;
}

// Measured values close to the references (ΔE about 1).
QVector<KvColorRefPtr> measuredForward() {
  // Only L is raised, by 1, so the stored values can be told from the references: 30, 40, 20 is
  // measured as 31, 40, 20.
  QVector<KvColorRefPtr> v;
  for (const auto& ref : kRefs)
    v << lab(ref[0] + 1, ref[1], ref[2]);
  return v;
}
QVector<KvColorRefPtr> reversed(QVector<KvColorRefPtr> v) {
  std::reverse(v.begin(), v.end());
  return v;
}
// Adds 1 for each row-0 patch holding a Lab value, so 0 means that nothing was stored there.
int measuredCount(const Row& r) {
  int n = 0;
  for (const auto& p : r.patches)
    n += p->getHasMeasuredValue("lab");
  return n;
}
} // namespace

TEST_F(RowIdentificationTest, RefusedRowsStoreNothing) {
  struct Case {
    const char* name;
    int labCount;
    int64_t rowIndex;
    bool testOnly, identify;
    Codes expected;
  };
  // The page has two rows, so index 2 is the first one past the end. The flags vary between cases
  // to show that neither of them lets a bad index or a wrong number of values through.
  const Case cases[] = {
      {"row -1", 4, -1, false, true, kvPageGrid::RowOutOfRange},
      {"row equal to the row count", 4, 2, false, false, kvPageGrid::RowOutOfRange},
      {"one value more", 5, 0, false, true, kvPageGrid::ColumnMismatch},
      {"one value fewer", 3, 0, false, false, kvPageGrid::ColumnMismatch},
      {"one value fewer, test only", 3, 0, true, true, kvPageGrid::ColumnMismatch},
  };
  for (const Case& c : cases) {
    Row r = makeRow();
    QVector<KvColorRefPtr> labs = measuredForward();
    // Padding followed by resize serves both directions: five values get a filler at the end,
    // three lose the last reference.
    while (labs.size() < c.labCount)
      labs << lab(50, 0, 0);
    labs.resize(c.labCount);
    EXPECT_EQ(r.page->setMeasurementsForRowAtIndex(labs, {}, c.rowIndex, c.testOnly, c.identify), c.expected)
        << c.name;
    EXPECT_EQ(measuredCount(r), 0) << c.name;
  }
}

TEST_F(RowIdentificationTest, DirectionIsFound) {
  for (bool backwards : {false, true}) {
    Row r = makeRow();
    QVector<KvColorRefPtr> labs = measuredForward();
    QVector<KvColorRefPtr> spectra;
    for (int i = 0; i < 4; ++i)
      spectra << spectrum({double(i), 1});
    if (backwards) {
      labs = reversed(labs);
      spectra = reversed(spectra);
    }
    EXPECT_EQ(r.page->setMeasurementsForRowAtIndex(labs, spectra, 0, false, true), kvPageGrid::Success);
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(coords(r.patches[c]->getMeasuredValue()),
                (QVector<double>{kRefs[c][0] + 1, kRefs[c][1], kRefs[c][2]}))
          << "backwards " << backwards << " column " << c;
      // Column c must hold spectrum c in both runs, so the spectra have to be turned round
      // together with the Lab values.
      EXPECT_EQ(coords(r.patches[c]->getMeasuredSpectralValue()), (QVector<double>{double(c), 1}));
    }
  }
}

TEST_F(RowIdentificationTest, WrongRowIsRefused) {
  Row r = makeRow();
  // Row 1's colours scanned where row 0 is expected.
  QVector<KvColorRefPtr> labs(4, lab(20, 0, 0));
  EXPECT_EQ(r.page->setMeasurementsForRowAtIndex(labs, {}, 0, false, true), kvPageGrid::WrongRow);
  EXPECT_EQ(r.page->setMeasurementsForRowAtIndex(labs, {}, 0, true, true), kvPageGrid::WrongRow);
  EXPECT_EQ(measuredCount(r), 0);
  // The scanning table does not identify rows: the same row is stored as given.
  EXPECT_EQ(r.page->setMeasurementsForRowAtIndex(labs, {}, 0, false, false), kvPageGrid::Success);
  EXPECT_EQ(measuredCount(r), 4);
  EXPECT_EQ(coords(r.patches[0]->getMeasuredValue()), (QVector<double>{20, 0, 0}));
}

TEST_F(RowIdentificationTest, ThresholdIsInclusive) {
  // One patch per row; the measurement lies at a known ΔE 2000 from it.
  auto reference = lab(50, 2.6772, -79.7751);
  auto measured = lab(50, 0, -82.7485);
  // The threshold cases reuse this computed number instead of the rounded 2.0425. An exact tie can
  // only be tested with the very value the comparison arrives at.
  const double de = KvDeltaE::DeltaE2000(measured, reference, 1, 1, 1);
  ASSERT_NEAR(de, 2.0425, 1e-4);
  struct Case {
    double threshold;
    bool testOnly;
    Codes expected;
    bool stored;
  };
  const Case cases[] = {
      {de, false, kvPageGrid::Success, true},           // equal passes
      {de - 0.0001, false, kvPageGrid::WrongRow, false},  // just above the threshold
      {de - 0.0001, true, kvPageGrid::WrongRow, false},
      {de + 1, true, kvPageGrid::Success, false},  // test only: passes, stores nothing
      {20, false, kvPageGrid::Success, true},
  };
  for (const Case& c : cases) {
    // The threshold is static and shared by all pages, so each case sets it before its row is
    // handed over.
    KvDeviceHelper::WrongRowDeThreshold = c.threshold;
    kvPageGrid page(1, 1, 0, 1);
    // A fresh patch per case keeps a value stored by an earlier case from satisfying the check.
    auto p = std::make_shared<kvMeasuredPatch>(1, cmyk(0, 0, 0, 0), reference, kWhite, false);
    page.setPatches({p}, 0, 0);
    EXPECT_EQ(page.setMeasurementsForRowAtIndex({measured}, {}, 0, c.testOnly, true), c.expected) << c.threshold;
    EXPECT_EQ(p->getHasMeasuredValue("lab"), c.stored) << c.threshold;
  }
}

TEST_F(RowIdentificationTest, SymmetricRowIsStoredReversed) {
  // References symmetric about the middle; the measurement is given forward
  // and differs from its reference identically in both orders.
  kvPageGrid page(1, 3, 0, 1);
  QVector<kvMeasuredPatchPtr> list{patch(1, 40, 0, 0), patch(2, 60, 0, 0), patch(3, 40, 0, 0)};
  // With a single row, column c takes just list entry c.
  for (int c = 0; c < 3; ++c)
    page.setPatches(list, c, c);
  // a and c hold equal numbers but are separate objects. The checks below compare the pointers,
  // which is the only way to see that a tie between the two directions is settled as reversed.
  auto a = lab(41, 0, 0), b = lab(60, 0, 0), c = lab(41, 0, 0);
  EXPECT_EQ(page.setMeasurementsForRowAtIndex({a, b, c}, {}, 0, false, true), kvPageGrid::Success);
  EXPECT_EQ(list[0]->getMeasuredValue(), c);
  EXPECT_EQ(list[2]->getMeasuredValue(), a);
}

TEST_F(RowIdentificationTest, BlankPatchesTakeNoPart) {
  Row r = makeRow({true, true, true, true});
  QVector<KvColorRefPtr> labs(4, lab(99, 50, 50));
  // With no reference to compare against, the row cannot be told to be wrong, and any values
  // succeed without being stored.
  EXPECT_EQ(r.page->setMeasurementsForRowAtIndex(labs, {}, 0, false, true), kvPageGrid::Success);
  EXPECT_EQ(measuredCount(r), 0);

  // A blank among measured patches: far off values at its place pass.
  Row mixed = makeRow({false, true, false, false});
  QVector<KvColorRefPtr> values = measuredForward();
  // This value would be far off for any reference in the row, but it meets the blank in column 1.
  // The other three still identify the row and are stored.
  values[1] = lab(0, 80, 80);
  EXPECT_EQ(mixed.page->setMeasurementsForRowAtIndex(values, {}, 0, false, true), kvPageGrid::Success);
  EXPECT_EQ(measuredCount(mixed), 3);
  EXPECT_FALSE(mixed.patches[1]->getHasMeasuredValue("lab"));
}

TEST_F(RowIdentificationTest, EmptyValueAndEmptyCell) {
  Row r = makeRow();
  QVector<KvColorRefPtr> labs = measuredForward();
  // A null value does not spoil the identification of the row. Its patch still counts one pass,
  // but has no Lab value and shows white.
  labs[2] = nullptr;
  EXPECT_EQ(r.page->setMeasurementsForRowAtIndex(labs, {}, 0, false, true), kvPageGrid::Success);
  EXPECT_EQ(r.patches[2]->getAveragingCount(), 1);
  EXPECT_FALSE(r.patches[2]->getHasMeasuredValue("lab"));
  EXPECT_EQ(r.patches[2]->getMeasurementRGB(), kWhite);
  EXPECT_TRUE(r.patches[0]->getHasMeasuredValue("lab"));

  // The chart's last page: a row with an empty cell still has four places.
  kvPageGrid page(1, 4, 0, 1);
  QVector<kvMeasuredPatchPtr> list{patch(1, kRefs[0][0], kRefs[0][1], kRefs[0][2]),
                                   patch(2, kRefs[1][0], kRefs[1][1], kRefs[1][2]),
                                   patch(3, kRefs[2][0], kRefs[2][1], kRefs[2][2])};
  // Column 3 starts past the end of the three-entry list, so its cell stays empty.
  for (int c = 0; c < 4; ++c)
    page.setPatches(list, c, c);
  EXPECT_EQ(page.setMeasurementsForRowAtIndex(measuredForward().mid(0, 3), {}, 0, false, true),
            kvPageGrid::ColumnMismatch);
  QVector<KvColorRefPtr> four = measuredForward();
  // The fourth value falls on the empty cell: it has to be present for the count to match, but its
  // colour plays no part.
  four[3] = lab(10, 10, 10);
  EXPECT_EQ(page.setMeasurementsForRowAtIndex(four, {}, 0, false, true), kvPageGrid::Success);
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(coords(list[c]->getMeasuredValue()), coords(four[c]));
}

TEST_F(RowIdentificationTest, TestOnlyWithoutIdentification) {
  Row r = makeRow();
  // The colour is far from every reference, yet the row succeeds because identification is off;
  // test only still prevents storing.
  QVector<KvColorRefPtr> labs(4, lab(5, 5, 5));
  EXPECT_EQ(r.page->setMeasurementsForRowAtIndex(labs, {}, 0, true, false), kvPageGrid::Success);
  EXPECT_EQ(measuredCount(r), 0);
}

TEST_F(RowIdentificationTest, RowLandsInTheCurrentPass) {
  Row r = makeRow();
  for (const auto& p : r.patches)
    p->setAveragingIndex(1);
  EXPECT_EQ(r.page->setMeasurementsForRowAtIndex(reversed(measuredForward()), {}, 0, false, true),
            kvPageGrid::Success);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(r.patches[c]->getAveragingCount(), 2);
    EXPECT_NEAR(coords(r.patches[c]->getMeasuredValue())[0], kRefs[c][0] + 1, 1e-9);
  }
}

TEST_F(RowIdentificationTest, SpectraOfAnotherLengthAreRefused) {
  Row r = makeRow();
  // One spectrum for four Lab values is an error, whereas an empty list, as in the other tests,
  // means no spectra. The count of 0 afterwards shows that the lengths are checked before any Lab
  // value is stored.
  EXPECT_THROW(r.page->setMeasurementsForRowAtIndex(measuredForward(), {spectrum({1, 2})}, 0, false, true),
               vdt::shell::OutOfRangeException);
  EXPECT_EQ(measuredCount(r), 0);
}
