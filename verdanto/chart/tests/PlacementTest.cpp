// Where the patches lie: the chart model, the shared placement rule the
// engine prints by, and the pages the engine really writes must agree on
// every patch, for every layout type and for charts of one, two and several
// pages.
#include "PrintedChart.h"

#include "TestSupport.h"
#include "VantorChartPlacement.h"

#include <QDir>
#include <QFile>

#include <iostream>
#include <map>
#include <tuple>

using namespace charttest;
using namespace printtest;

namespace {

const int32_t kLayouts[] = {-1, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

using Cell = std::tuple<int64_t, int64_t, int64_t>;

// Each patch's cell on the model's pages, by its position in the chart.
std::map<int64_t, Cell> modelCells(const kvChartMeasurementGrid& chart) {
  std::map<const kvMeasuredPatch*, int64_t> position;
  for (int64_t i = 0; i < chart.getPatchCount(); ++i)
    position[chart.getOriginalPatch(i).get()] = i;
  std::map<int64_t, Cell> cells;
  for (int64_t k = 0; k < chart.getPageCount(); ++k) {
    const kvPageGridPtr page = chart.getPageAtIndex(k);
    for (int64_t r = 0; r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c)
        if (const kvMeasuredPatchPtr p = page->getPatchAtGridPosition(r, c))
          cells[position.at(p.get())] = Cell{k, r, c};
  }
  return cells;
}

class PlacementTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    ASSERT_TRUE(useShippedGenericCmykProfile());
  }
};

} // namespace

// The model built from its figures and the shared rule place every patch in
// the same cell (or both on no page), and give every page the same rows.
TEST_F(PlacementTest, TheModelFollowsTheSharedRule) {
  struct Shape {
    int64_t rows, columns, pages, patches;
    const char* what;
  };
  const Shape shapes[] = {
      {4, 3, 1, 12, "one full page"},
      {5, 3, 1, 13, "one page, last column short"},
      {5, 3, 1, 20, "more patches than one page holds"},
      {4, 3, 2, 24, "two full pages"},
      {10, 3, 2, 50, "two pages, short last page"},
      {5, 3, 2, 31, "two pages, one row more on the last"},
      {4, 3, 2, 20, "two pages, last page of the reader half empty"},
      {6, 4, 4, 77, "several pages, short last page"},
      {6, 4, 5, 97, "several pages, one patch on the last"},
      {7, 1, 3, 15, "one column"},
      {1, 5, 3, 11, "one row per page"},
  };
  for (int32_t layout : kLayouts)
    for (const Shape& s : shapes) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << s.what);
      QStringList names;
      QVector<KvColorRefPtr> sources, references;
      for (int64_t i = 0; i < s.patches; ++i) {
        names << QString::number(i + 1);
        sources << cmyk(double(i % 100), 0, 0, 0);
        references << lab(50, 0, 0);
      }
      kvChartMeasurementGrid chart(names, sources, references, s.pages, s.columns, s.rows, layout, false);
      ASSERT_EQ(chart.getPageCount(), s.pages);
      for (int64_t k = 0; k < s.pages; ++k)
        EXPECT_EQ(chart.getPageAtIndex(k)->getRowCount(),
                  KvChartRowsOnPage(layout, s.rows, s.columns, s.pages, s.patches, k))
            << "page " << k;
      const std::map<int64_t, Cell> model = modelCells(chart);
      int64_t placed = 0;
      for (int64_t i = 0; i < s.patches; ++i) {
        KvChartCell cell{-1, -1, -1};
        const bool onPage = KvChartPatchCell(layout, s.rows, s.columns, s.pages, s.patches, i, &cell) != 0;
        const auto it = model.find(i);
        ASSERT_EQ(onPage, it != model.end()) << "patch " << i;
        if (onPage) {
          ++placed;
          EXPECT_EQ(Cell(cell.page, cell.row, cell.column), it->second) << "patch " << i;
        }
      }
      EXPECT_EQ(placed, int64_t(model.size()));
    }
}

TEST_F(PlacementTest, ExamplesOfTheRule) {
  KvChartCell cell{};
  // Handheld, 50 patches, 3 columns, 10 rows, 2 pages: 7 rows on page 1.
  EXPECT_EQ(KvChartRowsOnLastPage(4, 10, 3, 2, 50), 7);
  ASSERT_TRUE(KvChartPatchCell(4, 10, 3, 2, 50, 10, &cell));  // patch 11: page 1, top of column 0
  EXPECT_EQ(Cell(cell.page, cell.row, cell.column), Cell(1, 0, 0));
  ASSERT_TRUE(KvChartPatchCell(4, 10, 3, 2, 50, 17, &cell));  // patch 18: page 0, top of column 1
  EXPECT_EQ(Cell(cell.page, cell.row, cell.column), Cell(0, 0, 1));
  ASSERT_TRUE(KvChartPatchCell(4, 10, 3, 2, 50, 49, &cell));  // patch 50: page 1, row 5, column 2
  EXPECT_EQ(Cell(cell.page, cell.row, cell.column), Cell(1, 5, 2));
  // Chart reader, 20 patches, 3 columns, 4 rows, 2 pages.
  ASSERT_TRUE(KvChartPatchCell(13, 4, 3, 2, 20, 12, &cell));  // patch 13: page 1, top of column 0
  EXPECT_EQ(Cell(cell.page, cell.row, cell.column), Cell(1, 0, 0));
  ASSERT_TRUE(KvChartPatchCell(13, 4, 3, 2, 20, 19, &cell));  // patch 20: page 1, bottom of column 1
  EXPECT_EQ(Cell(cell.page, cell.row, cell.column), Cell(1, 3, 1));
  // Off the pages: past the patches, past the cells, no pages or columns.
  EXPECT_FALSE(KvChartPatchCell(4, 10, 3, 2, 50, 50, &cell));
  EXPECT_FALSE(KvChartPatchCell(4, 10, 3, 2, 50, -1, &cell));
  EXPECT_FALSE(KvChartPatchCell(8, 2, 2, 1, 9, 8, &cell));
  EXPECT_FALSE(KvChartPatchCell(4, 10, 0, 2, 50, 0, &cell));
  EXPECT_FALSE(KvChartPatchCell(4, 10, 3, 0, 50, 0, &cell));
  EXPECT_FALSE(KvChartPatchCell(4, 10, 3, 2, 50, 0, nullptr));
}

// The engine's printed pages against the model, for every layout type and
// charts of one, two and several pages (the last one short).
TEST_F(PlacementTest, PrintedPagesMatchTheModelForEveryLayout) {
  for (int32_t layout : kLayouts) {
    // The cells of one A5 page for this layout, from a chart of one patch.
    const QVector<KvColorRefPtr> one = distinctColours(1);
    const auto probe = makeGenerator(one, layout, 1);
    const int64_t perPage = probe->GetMaximumNumberPatchRows() * probe->GetNumberPatchColumns();
    ASSERT_GT(perPage, 4) << layout;
    const int64_t counts[] = {perPage / 2 + 1, perPage + perPage / 3 + 1, 3 * perPage + 2};
    for (int64_t n : counts) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << n << " patches");
      const auto gen = makeGenerator(distinctColours(int(n)), layout, 1);
      kvChartMeasurementGrid chart(gen, Vantor::kvColorSpaceCMYK);
      const QString folder = vdt::test::makeTempFolder(QStringLiteral("pages"));
      const QStringList pages = savePages(chart, folder);
      ASSERT_EQ(pages.size(), chart.getPageCount());
      const Disagreement d = comparePrinted(chart, pages);
      EXPECT_EQ(d.patches, n);
      EXPECT_EQ(d.misplaced, 0);
      EXPECT_EQ(d.printedWhereEmpty, 0);
      QDir(folder).removeRecursively();
    }
  }
}

// The charts of the chart selection (917 and 1,379 patches, A4 portrait),
// for each instrument layout it offers.
TEST_F(PlacementTest, ProfilingChartsArePrintedWhereTheModelHasThem) {
  for (const auto& [code, size] : {std::pair{7, 917}, std::pair{8, 1379}}) {
    const QVector<KvColorRefPtr> colours = profilingColours(code);
    ASSERT_EQ(colours.size(), size);
    for (int32_t layout : {3, 4, 5, 6, 8, 13, 14}) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << size << " patches");
      const auto gen = makeGenerator(colours, layout);
      kvChartMeasurementGrid chart(gen, Vantor::kvColorSpaceCMYK);
      const QString folder = vdt::test::makeTempFolder(QStringLiteral("pages"));
      const QStringList pages = savePages(chart, folder);
      ASSERT_EQ(pages.size(), chart.getPageCount());
      const Disagreement d = comparePrinted(chart, pages);
      std::cout << "layout " << layout << ", " << size << " patches, " << chart.getPageCount() << " pages: "
                << d.misplaced << " of " << d.patches << " patches printed elsewhere, " << d.printedWhereEmpty
                << " printed cells the model leaves empty\n";
      EXPECT_EQ(d.patches, size);
      EXPECT_EQ(d.misplaced, 0);
      EXPECT_EQ(d.printedWhereEmpty, 0);
      QDir(folder).removeRecursively();
    }
  }
}

// Charts saved before the engine printed by the model's rule. Their files
// hold no positions: a reference chart is laid out by the model's rule, which
// has not changed, so it is read exactly where it was read before.
TEST_F(PlacementTest, AReferenceChartSavedBeforeKeepsItsPlaces) {
  kvChartMeasurementGrid chart(QStringLiteral(VDT_TEST_DATA_DIR "/tests/fixtures/HandheldChartBefore.reference"));
  ASSERT_TRUE(chart.isValid());
  ASSERT_EQ(chart.getPageCount(), 2);
  EXPECT_EQ(chart.getPageAtIndex(0)->getRowCount(), 5);
  EXPECT_EQ(chart.getPageAtIndex(1)->getRowCount(), 6);
  // Column 0 holds patches 1 to 11, column 1 12 to 22, column 2 23 to 31.
  const struct {
    int64_t page, row, column, name;
  } places[] = {{0, 0, 0, 1}, {0, 4, 0, 5}, {1, 0, 0, 6}, {1, 5, 0, 11}, {0, 0, 1, 12},
                {1, 5, 1, 22}, {0, 0, 2, 23}, {1, 3, 2, 31}};
  for (const auto& p : places) {
    const kvMeasuredPatchPtr patch = chart.getPageAtIndex(p.page)->getPatchAtGridPosition(p.row, p.column);
    ASSERT_NE(patch, nullptr) << p.name;
    EXPECT_EQ(patch->getPatchName(), QStringLiteral("P%1").arg(p.name));
  }
  EXPECT_EQ(chart.getPageAtIndex(1)->getPatchAtGridPosition(4, 2), nullptr);
  EXPECT_EQ(chart.getPageAtIndex(1)->getPatchAtGridPosition(5, 2), nullptr);
  const std::map<int64_t, Cell> model = modelCells(chart);
  for (int64_t i = 0; i < chart.getPatchCount(); ++i) {
    KvChartCell cell{};
    ASSERT_TRUE(KvChartPatchCell(4, 5, 3, 2, 31, i, &cell));
    EXPECT_EQ(Cell(cell.page, cell.row, cell.column), model.at(i)) << "patch " << i;
  }
}

// A chart rebuilt from a settings file written before (the file holds the
// colours and the layout, no positions) is printed again by the engine, and
// the model of the rebuilt chart reads the new pages where they are printed.
TEST_F(PlacementTest, AChartRebuiltFromOldSettingsIsReadWhereItIsPrinted) {
  const QVector<KvColorRefPtr> none;
  const KvTestChartGeneratorRef any(&none);
  const auto gen = any.FromXMLFileWithPatches(QStringLiteral(VDT_TEST_DATA_DIR "/tests/fixtures/ChartSettingsBefore.xml"));
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->GetInstrumentLayoutType(), 4);
  kvChartMeasurementGrid chart(gen, Vantor::kvColorSpaceCMYK);
  ASSERT_EQ(chart.getPatchCount(), 40);
  ASSERT_GE(chart.getPageCount(), 2);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("pages"));
  const QStringList pages = savePages(chart, folder);
  ASSERT_EQ(pages.size(), chart.getPageCount());
  const Disagreement d = comparePrinted(chart, pages);
  EXPECT_EQ(d.patches, 40);
  EXPECT_EQ(d.misplaced, 0);
  EXPECT_EQ(d.printedWhereEmpty, 0);
}
