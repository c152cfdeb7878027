/*
 * Checks how a chart built from lists of names and colours spreads its patches over pages, and how
 * averaging passes, conditions, tolerances, paper names and working standards behave on it. The
 * local builder makes numbered charts with chosen blanks, and small helpers turn pages back into
 * lists of ids, so that a layout can be compared as plain numbers. Patch ids count from 1, while
 * patch positions, pages and grid cells count from 0.
 */
#include "ChartFixture.h"

#include "Errors.h"

using namespace charttest;

namespace {
class ChartGridTest : public ChartTest {};

// A chart of n patches named P1..Pn; blanks lists the 0-based positions
// without source colour.
std::shared_ptr<kvChartMeasurementGrid> chart(int n, int64_t pages, int64_t columns, int64_t rows, int32_t layout,
                                              QVector<int> blanks = {}) {
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  for (int i = 0; i < n; ++i) {
    names << QStringLiteral("P%1").arg(i + 1);
    // The colours follow from the position, so neighbours differ: position 52 gets the reference
    // Lab 42, 3, -2. A blank position has a null source but still hands over a reference.
    sources << (blanks.contains(i) ? nullptr : cmyk(i, 0, 0, 0));
    references << lab(40 + i % 50, i % 7, -(i % 5));
  }
  return std::make_shared<kvChartMeasurementGrid>(names, sources, references, pages, columns, rows, layout, false);
}

// The ids of one page's column, top to bottom (0 for an empty cell).
QVector<int64_t> column(const kvPageGridPtr& page, int64_t c) {
  QVector<int64_t> ids;
  for (int64_t r = 0; r < page->getRowCount(); ++r) {
    const auto p = page->getPatchAtGridPosition(r, c);
    // Ids start at 1, so 0 cannot be mistaken for a patch.
    ids << (p ? p->getIndex() : 0);
  }
  return ids;
}
// Both ends are included: range(1, 4) is 1, 2, 3, 4.
QVector<int64_t> range(int64_t from, int64_t to) {
  QVector<int64_t> v;
  for (int64_t i = from; i <= to; ++i)
    v << i;
  return v;
}
// Counts the patches that have a cell. Compared with the length of the patch list, it shows
// whether the layout left one out.
int placed(const kvChartMeasurementGrid& g) {
  int n = 0;
  for (int64_t k = 0; k < g.getPageCount(); ++k)
    n += g.getPageAtIndex(k)->placedPatches().size();
  return n;
}
} // namespace

TEST_F(ChartGridTest, PatchesFromLists) {
  auto g = chart(4, 1, 2, 2, 3, {2});
  ASSERT_EQ(g->getPatchCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const auto p = g->getOriginalPatch(i);
    EXPECT_EQ(p->getIndex(), i + 1);
    EXPECT_EQ(p->OriginalPatchID, i + 1);
    EXPECT_EQ(p->getPatchName(), QStringLiteral("P%1").arg(i + 1));
    EXPECT_FALSE(p->getHasAim());
  }
  EXPECT_TRUE(g->getOriginalPatch(2)->getIsBlank());
  // Positions just outside the list, on either side, give null and do not throw.
  EXPECT_EQ(g->getOriginalPatch(4), nullptr);
  EXPECT_EQ(g->getOriginalPatch(-1), nullptr);
  EXPECT_EQ(g->getVerificationReferenceType(), 0);
  EXPECT_EQ(g->getTestChartName(), "");
}

// Two names with one colour each for source and reference: the constructor throws and does not
// build a chart with a patch lacking its colours.
TEST_F(ChartGridTest, ShortColourListIsRefused) {
  QVector<KvColorRefPtr> one{lab(50, 0, 0)};
  EXPECT_THROW(kvChartMeasurementGrid({"a", "b"}, one, one, 1, 1, 2, 3, false), vdt::shell::OutOfRangeException);
}

TEST_F(ChartGridTest, PageLayoutPerInstrument) {
  // firstRow is the number shown for the page's top row, counted through the whole chart: after a
  // page of ten rows the next one starts at 11. Within columns, 0 stands for an empty cell.
  struct Page { int64_t rows, firstRow; QVector<QVector<int64_t>> columns; };
  struct Case {
    const char* name;
    int patches;
    int64_t pages, columns, rows;
    int32_t layout;
    QVector<Page> expected;
  };
  // Two ways of filling show in the numbers. The chart readers finish a page before the next: with
  // 3 columns of 4 rows, page two starts at patch 13. The others fill one tall grid column by
  // column and cut it across: 50 patches in 3 columns need 17 rows, so column one holds 1 to 17,
  // with 1 to 10 on page one and 11 to 17 on page two. The last page takes the remaining rows,
  // fewer or more than asked: 31 patches need 11 rows, cut into 5 and 6. The scanning table keeps
  // two full pages, so its tall grid has 4 rows even for 5 patches.
  const Case cases[] = {
      {"second-generation handheld, 50 patches", 50, 2, 3, 10, 4,
       {{10, 1, {range(1, 10), range(18, 27), range(35, 44)}},
        {7, 11, {range(11, 17), range(28, 34), range(45, 50) << 0}}}},
      {"chart reader, 20 patches", 20, 2, 3, 4, 13,
       {{4, 1, {range(1, 4), range(5, 8), range(9, 12)}}, {4, 5, {range(13, 16), range(17, 20), {0, 0, 0, 0}}}}},
      {"large chart reader fills page by page", 6, 2, 2, 2, 14,
       {{2, 1, {range(1, 2), range(3, 4)}}, {2, 3, {range(5, 6), {0, 0}}}}},
      {"first-generation handheld, 30 patches", 30, 2, 3, 5, 3,
       {{5, 1, {range(1, 5), range(11, 15), range(21, 25)}}, {5, 6, {range(6, 10), range(16, 20), range(26, 30)}}}},
      {"first-generation handheld, 31 patches", 31, 2, 3, 5, 3,
       {{5, 1, {range(1, 5), range(12, 16), range(23, 27)}},
        {6, 6, {range(6, 11), range(17, 22), range(28, 31) << 0 << 0}}}},
      {"third generation", 7, 2, 2, 2, 6,
       {{2, 1, {range(1, 2), range(5, 6)}}, {2, 3, {range(3, 4), {7, 0}}}}},
      {"third generation Plus", 5, 2, 1, 3, 5, {{3, 1, {range(1, 3)}}, {2, 4, {range(4, 5)}}}},
      {"scanning table keeps full pages", 5, 2, 2, 2, 8,
       {{2, 1, {range(1, 2), {5, 0}}}, {2, 3, {range(3, 4), {0, 0}}}}},
      // Layouts without a rule of their own are cut like the handhelds' tall
      // grid: every patch lies on a page.
      {"generic layout", 7, 2, 2, 2, 0,
       {{2, 1, {range(1, 2), range(5, 6)}}, {2, 3, {range(3, 4), {7, 0}}}}},
      {"unknown layout of a read file", 9, 2, 2, 2, 255,
       {{2, 1, {range(1, 2), range(6, 7)}}, {3, 3, {range(3, 5), range(8, 9) << 0}}}},
  };
  for (const Case& c : cases) {
    auto g = chart(c.patches, c.pages, c.columns, c.rows, c.layout);
    // Stops here on a wrong count, since a page index past the end gives null and the loop below
    // would dereference it.
    ASSERT_EQ(g->getPageCount(), c.expected.size()) << c.name;
    for (int k = 0; k < c.expected.size(); ++k) {
      const auto page = g->getPageAtIndex(k);
      EXPECT_EQ(page->getRowCount(), c.expected[k].rows) << c.name << " page " << k;
      // This call counts rows from 1, unlike getPatchAtGridPosition, which takes the top row as 0.
      EXPECT_EQ(page->getDisplayRowNumberOfRowAtIndex(1), c.expected[k].firstRow) << c.name << " page " << k;
      EXPECT_EQ(page->getPageIndex(), k);
      for (int col = 0; col < c.expected[k].columns.size(); ++col)
        EXPECT_EQ(column(page, col), c.expected[k].columns[col]) << c.name << " page " << k << " column " << col;
    }
    // The columns compared above could all match while a patch is missing elsewhere; the sum over
    // the pages rules that out.
    EXPECT_EQ(placed(*g), c.patches) << c.name;
  }
}

TEST_F(ChartGridTest, OnePageChartKeepsItsRows) {
  for (int32_t layout : {0, 3, 8, 13}) {
    // Seven patches for 2 x 3 = 6 cells. A single page does not grow to take the rest, as the last
    // of several pages does; the patch list still keeps all seven.
    auto g = chart(7, 1, 2, 3, layout);
    ASSERT_EQ(g->getPageCount(), 1);
    EXPECT_EQ(g->getPageAtIndex(0)->getRowCount(), 3) << layout;
    EXPECT_EQ(g->getPatchCount(), 7);
    EXPECT_EQ(placed(*g), 6) << layout;  // the seventh has no cell
  }
}

TEST_F(ChartGridTest, Validity) {
  struct Case { int patches; int64_t pages; bool valid; };
  // A valid chart needs two patches and one page at least: a lone patch fails, and so do five
  // patches without a page.
  const Case cases[] = {{1, 1, false}, {2, 1, true}, {5, 0, false}, {0, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(chart(c.patches, c.pages, 2, 2, 3)->isValid(), c.valid) << c.patches << " " << c.pages;
  EXPECT_FALSE(kvChartMeasurementGrid().isValid());
}

TEST_F(ChartGridTest, MeasuredPatchesAndCounts) {
  auto g = chart(5, 1, 5, 1, 3, {1, 3});
  // With true the blanks are left out, 5 - 2 = 3. With false the result holds the chart's own
  // patch objects in their order, so a change through it changes the chart.
  EXPECT_EQ(g->getMeasuredPatches(true).size(), 3);
  const auto all = g->getMeasuredPatches(false);
  ASSERT_EQ(all.size(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(all[i], g->getOriginalPatch(i));
  EXPECT_EQ(g->getMeasurementCount(), 0);
  g->getOriginalPatch(0)->setMeasuredValue(lab(50, 0, 0), kWhite, nullptr);
  EXPECT_EQ(g->getMeasurementCount(), 1);
}

// Position 3 is blank and is never measured here, yet the chart becomes complete: blanks do not
// hold it back.
TEST_F(ChartGridTest, AveragingPassesAndCompleteness) {
  auto g = chart(4, 1, 2, 2, 3, {3});
  g->setNumberOfAveragingPasses(3);
  EXPECT_FALSE(g->MeasurementComplete());
  for (int pass = 0; pass < 3; ++pass) {
    // The index set on the chart reaches its patches, and a measurement goes into the pass that is
    // current at that moment.
    g->setAveragingIndex(pass);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(g->getOriginalPatch(i)->getAveragingIndex(), pass);
      g->getPageAtIndex(0)->setMeasurementForPatchAtID(i + 1, lab(50 + pass, 0, 0), kWhite, nullptr);
    }
    // One or two measured passes out of three are not enough; completeness needs all of them.
    EXPECT_EQ(g->MeasurementComplete(), pass == 2) << pass;
  }
  // The passes hold L 50, 51 and 52, so the average is 51.
  EXPECT_EQ(coords(g->getOriginalPatch(0)->getAveragedColour()), (QVector<double>{51, 0, 0}));
  // Clears the current pass only. Pass 2 is empty afterwards, while pass 0 still has its three
  // measurements.
  g->clearMeasurements();
  EXPECT_FALSE(g->MeasurementComplete());
  EXPECT_EQ(g->getMeasurementCount(), 0);
  g->setAveragingIndex(0);
  EXPECT_EQ(g->getMeasurementCount(), 3);
}

TEST_F(ChartGridTest, ClearingEveryPassLeavesNoPassMeasured) {
  auto g = chart(8, 2, 2, 2, 3);
  g->setNumberOfAveragingPasses(2);
  for (int pass = 0; pass < 2; ++pass) {
    g->setAveragingIndex(pass);
    for (int i = 0; i < 8; ++i)
      g->getOriginalPatch(i)->setMeasuredValue(lab(50 + pass, 0, 0), kWhite, nullptr);
  }
  ASSERT_TRUE(g->MeasurementComplete());
  // Unlike clearMeasurements, this empties each pass and not just the current one, so no average
  // is left either.
  g->clearAllPassMeasurements();
  for (int pass = 0; pass < 2; ++pass) {
    g->setAveragingIndex(pass);
    EXPECT_EQ(g->getMeasurementCount(), 0) << pass;
  }
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(g->getOriginalPatch(i)->getAveragedColour(), nullptr) << i;
  EXPECT_EQ(g->getAveragingIndex(), 1);
}

TEST_F(ChartGridTest, ConditionsComeFromTheFirstPage) {
  auto g = chart(8, 2, 2, 2, 3);
  Extensions::Dictionary d;
  d.setValue("Device", "ZaDav 3");
  d.setValue("PaperFormat", "A4");
  g->setProperty(d);
  // The dictionary has no "Profile" yet, and the chart name falls back to "Unknown". The entries
  // reach page two as well, although the chart itself reads them from page one.
  EXPECT_EQ(g->getTestChartName(), "Unknown");
  EXPECT_EQ(g->getTestChartFormat(), "Unknown");
  EXPECT_EQ(g->getPageAtIndex(1)->getProperties().value("Device").toString(), "ZaDav 3");
  d.setValue("Profile", "Chart 1");
  g->setProperty(d);
  EXPECT_EQ(g->getTestChartName(), "Chart 1");
  EXPECT_EQ(g->getProperties().value("Profile").toString(), "Chart 1");
  // A chart without pages has no first page to take the conditions from, so the call throws.
  EXPECT_THROW(kvChartMeasurementGrid().getProperties(), vdt::shell::OutOfRangeException);
}

TEST_F(ChartGridTest, Tolerances) {
  auto g = chart(2, 1, 2, 1, 3);
  g->setCustomTolerance("Press A");
  EXPECT_EQ(g->getVerificationReferenceType(), 1);
  EXPECT_EQ(g->getVerificationReferenceName(), "Press A");
  // Changing the type alone leaves the name in place, so the name by itself does not tell whether
  // a custom tolerance is in use.
  g->setVerificationType(0);
  EXPECT_EQ(g->getVerificationReferenceName(), "Press A");
  g->setCustomTolerance("");
  EXPECT_EQ(g->getVerificationReferenceType(), 0);
  EXPECT_EQ(g->getVerificationReferenceName(), "");
}

TEST_F(ChartGridTest, PaperNames) {
  auto g = chart(2, 1, 2, 1, 3);
  struct Case { int32_t code; const char* name; };
  // The code -1 has a name of its own; 26 and -2, just past the known codes, give an empty text
  // and no error.
  const Case formats[] = {{-1, "Unknown"}, {0, "Custom"}, {2, "A4"}, {12, "4x6"}, {25, "Monarch"}, {26, ""}, {-2, ""}};
  for (const Case& c : formats) {
    g->setPaperFormat(c.code);
    EXPECT_EQ(g->GetPaperFormat(), c.name) << c.code;
  }
  const Case orientations[] = {{-1, "Unknown"}, {0, "Portrait"}, {1, "Landscape"}, {2, ""}};
  for (const Case& c : orientations) {
    g->setPaperOrientation(c.code);
    EXPECT_EQ(g->getPaperOrientation(), c.name) << c.code;
  }
}

TEST_F(ChartGridTest, PageAccess) {
  auto g = chart(8, 2, 2, 2, 3);
  EXPECT_EQ(g->getPageAtIndex(-1), nullptr);
  EXPECT_EQ(g->getPageAtIndex(g->getPageCount()), nullptr);
  // Rows are counted per page: the eight patches fill four rows in all, two on each page.
  EXPECT_EQ(g->getNumberPatchRows(), 2);
  EXPECT_EQ(g->getNumberPatchColumns(), 2);
}

TEST_F(ChartGridTest, WorkingStandardPassesOverBlanks) {
  auto g = chart(3, 1, 3, 1, 3, {1});
  for (int i : {0, 2})
    g->getOriginalPatch(i)->setMeasuredValue(lab(60 + i, 1, 1), QColor(3, 3, 3), nullptr);
  // The measured colour becomes the reference and the aim flag is set, and the measurement is
  // taken away. The blank between the two patches neither stops this nor changes.
  g->CreateWorkingStandard();
  EXPECT_EQ(coords(g->getOriginalPatch(2)->getReferenceValue()), (QVector<double>{62, 1, 1}));
  EXPECT_TRUE(g->getOriginalPatch(0)->getHasAim());
  EXPECT_FALSE(g->getOriginalPatch(0)->getHasMeasuredValue("lab"));
  EXPECT_TRUE(g->getOriginalPatch(1)->getIsBlank());

  // An unmeasured patch stops it before anything changes.
  auto h = chart(3, 1, 3, 1, 3);
  // Only the first of three patches is measured. Had the conversion gone patch by patch without
  // looking ahead, this one would already have lost its measurement when the exception came.
  h->getOriginalPatch(0)->setMeasuredValue(lab(70, 0, 0), kWhite, nullptr);
  EXPECT_THROW(h->CreateWorkingStandard(), vdt::shell::OutOfRangeException);
  EXPECT_TRUE(h->getOriginalPatch(0)->getHasMeasuredValue("lab"));
  EXPECT_FALSE(h->getOriginalPatch(0)->getHasAim());
}

TEST_F(ChartGridTest, SimulatedChartIsComplete) {
  auto g = chart(9, 2, 2, 3, 4, {4});
  g->setNumberOfAveragingPasses(1);
  // The 2 given here comes back as the illumination condition "M2" in the chart's properties.
  g->fakeAllMeasurements("ZaDav 2", 2, "1");
  EXPECT_TRUE(g->MeasurementComplete());
  EXPECT_EQ(g->getProperties().value("Illumination").toString(), "M2");
  // Each page starts again at the first line of the spectra file.
  const auto first = g->getPageAtIndex(0)->placedPatches().first();
  // Nine patches in two columns make five rows, three on page one, so page two begins with patch
  // 4. Its spectrum equals that of patch 1.
  const auto second = g->getPageAtIndex(1)->placedPatches().first();
  EXPECT_EQ(coords(first->getMeasuredSpectralValue()), coords(second->getMeasuredSpectralValue()));
}
