// The patch list: one unticked row per patch of a chart with its swatch,
// name and source values; the ticked names handed back in row order.
#include "CustomStandardFixture.h"

#include "Errors.h"
#include "KvColorRef.h"
#include "PatchList.h"

#include <QPainter>
#include <QtTest/QTest>

using namespace customtest;

namespace {

// Loads small charts into a PatchList and compares its grid, its ticks and its painted swatches
// with the chart's patches. The fixture opens the list before a test body runs, so the columns
// already stand when SetTarget fills the rows. SetTarget leaves a row's screen colour as its tag,
// and the cell paint draws the swatch in that colour. The ticks sit in column 0, and getSelection
// turns them into names. A row below is split by tabs: the name, the four values shown in column
// 3, then three more numbers.
const QStringList kRows = {
    "P1\t100\t0\t0\t0\t54.96\t-37.12\t-50",
    "P2\t0\t100\t0\t0\t47.9\t74.2\t-3.4",
    "P3\t3.1\t2.2\t2.2\t0\t92.43\t0.19\t-2.06",
    "P1\t0\t0\t0\t100\t14.95\t0.19\t-0.14",  // a repeated name
};

class PatchListTest : public CustomStandardTest {
 protected:
  void SetUp() override {
    CustomStandardTest::SetUp();
    list = std::make_unique<PatchList>();
    list->resize(278, 220);
    list->Event_Open();
  }
  // The list goes first, while what the base fixture set up still stands.
  void TearDown() override {
    list.reset();
    CustomStandardTest::TearDown();
  }
  // A real click in the middle of a cell.
  void click(int row, int column) {
    // The item's rectangle is in viewport coordinates, so the click has to go to the viewport and
    // not to the list itself.
    const QRect cell = list->visualItemRect(list->item(row, column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }
  std::unique_ptr<PatchList> list;
};

TEST_F(PatchListTest, OpeningSetsTheColumnsBeforeAnyRow) {
  EXPECT_EQ(list->columnCount(), 4);
  EXPECT_EQ(list->RowCount(), 0);
  EXPECT_EQ(list->ColumnWidths(), QStringLiteral("28,28,60"));
  EXPECT_EQ(list->columnWidth(0), 28);
  EXPECT_EQ(list->columnWidth(1), 28);
  EXPECT_EQ(list->columnWidth(2), 60);
  EXPECT_EQ(list->DefaultRowHeight(), 28);
  EXPECT_TRUE(list->getSelection().isEmpty());
}

TEST_F(PatchListTest, OneUntickedRowPerPatchInChartOrder) {
  const auto chart = chartOf(kRows, 2, 2);
  list->SetTarget(chart);
  ASSERT_EQ(list->RowCount(), 4);
  const QStringList values = {"100 0 0 0", "0 100 0 0", "3.1 2.2 2.2 0", "0 0 0 100"};
  const auto patches = chart->getMeasuredPatches(false);
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(list->CellText(r, 0), QStringLiteral(" "));
    EXPECT_EQ(list->CellText(r, 1), QString());
    EXPECT_EQ(list->CellText(r, 2), patches[r]->getPatchName());
    EXPECT_EQ(list->CellText(r, 3), values[r]);
    EXPECT_EQ(list->CellType(r, 0), int(kvListBox::TypeCheckBox));
    EXPECT_FALSE(list->CellCheck(r, 0));
    EXPECT_EQ(list->RowTag(r).value<QColor>(), patches[r]->GetAnticipatedReferenceRGB());
  }
  // The screen colour of the cyan patch is a cyan.
  const QColor cyan = list->RowTag(0).value<QColor>();
  // The margin of 60 asks for a clear cyan without tying the test to exact converted values.
  EXPECT_GT(cyan.blue(), cyan.red() + 60);
}

TEST_F(PatchListTest, TheSelectionIsTheTickedNamesInRowOrder) {
  list->SetTarget(chartOf(kRows, 2, 2));
  list->show();
  QTest::qWaitForWindowExposed(list.get());
  const struct {
    const char* what;
    // Row numbers count from 0: {2, 1} ticks P3 and then P2, and the answer is still P2, P3.
    QVector<int> ticks;  // rows ticked by the user, in this order
    int highlighted;
    QStringList expected;
  } cases[] = {
      {"nothing ticked", {}, -1, {}},
      {"highlighted but unticked", {}, 1, {}},
      {"ticked in reverse order", {2, 1}, -1, {"P2", "P3"}},
      {"a repeated name twice", {3, 0}, 2, {"P1", "P1"}},
      {"ticked and unticked again", {1, 1}, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one list, so the ticks of the case before are cleared first.
    for (int r = 0; r < list->RowCount(); ++r)
      list->setCellCheck(r, 0, false);
    for (int r : c.ticks)
      click(r, 0);
    // Set after the clicks, so that the highlight is the case's own whatever the clicks did to it.
    list->setListIndex(c.highlighted);
    EXPECT_EQ(list->getSelection(), c.expected);
  }
}

TEST_F(PatchListTest, ANewChartReplacesTheRowsAndTheirTicks) {
  list->SetTarget(chartOf(kRows, 2, 2));
  list->setCellCheck(0, 0, true);
  list->SetTarget(chartOf({"X9\t0\t0\t0\t50\t59.77\t-0.53\t-1.61"}, 1, 1));
  ASSERT_EQ(list->RowCount(), 1);
  EXPECT_EQ(list->CellText(0, 2), QStringLiteral("X9"));
  EXPECT_TRUE(list->getSelection().isEmpty());

  // Three by two places but no patches: the rows follow the patches, not the chart's dimensions.
  list->SetTarget(chartOf({}, 3, 2));  // a chart without patches
  EXPECT_EQ(list->RowCount(), 0);
  EXPECT_TRUE(list->getSelection().isEmpty());

  // Filled again so that the count of 0 after the throw means something: the old rows are gone
  // even though the call failed.
  list->SetTarget(chartOf(kRows, 2, 2));
  EXPECT_THROW(list->SetTarget(nullptr), vdt::shell::MissingObjectException);
  EXPECT_EQ(list->RowCount(), 0);
}

TEST_F(PatchListTest, ValuesAreTheCoordinatesJoinedByBlanks) {
  // Whole numbers lose their decimals, and 12.345678 is rounded to 12.34568. The colour's own
  // count of coordinates, three or four, sets the count of numbers.
  const struct {
    QVector<double> values;
    Vantor::KvColorSpace space;
    const char* expected;
  } cases[] = {
      {{100, 0, 0, 0}, Vantor::kvColorSpaceCMYK, "100 0 0 0"},
      {{50, -2.5, 3}, Vantor::kvColorSpaceLab, "50 -2.5 3"},
      {{12.345678, 0.1, 99.9}, Vantor::kvColorSpaceLab, "12.34568 0.1 99.9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PatchList::DisplayVals(std::make_shared<KvColorRef>(c.values, c.space)), QLatin1String(c.expected));
  EXPECT_THROW(PatchList::DisplayVals(nullptr), vdt::shell::MissingObjectException);
}

TEST_F(PatchListTest, OnlyTheSwatchCellOfAFilledRowIsPainted) {
  list->SetTarget(chartOf(kRows, 2, 2));
  const QColor tag = list->RowTag(1).value<QColor>();
  const struct {
    int row, column;
    // The chart fills rows 0 to 3, so -1 and 4 are the nearest rows outside it.
    bool painted;
  } cases[] = {{1, 1, true}, {1, 0, false}, {1, 2, false}, {1, 3, false}, {-1, 1, false}, {4, 1, false}, {9, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    QImage cell(28, 28, QImage::Format_ARGB32);
    // Nearly black but not black, so an untouched pixel can be told from the outline.
    cell.fill(QColor(1, 2, 3));
    QPainter g(&cell);
    EXPECT_EQ(list->PatchList_CellBackgroundPaint(&g, c.row, c.column), c.painted);
    g.end();
    if (c.painted) {
      EXPECT_EQ(cell.pixelColor(0, 0), QColor(1, 2, 3));      // outside the square
      // In a cell of 28 pixels the outline runs at 1 and 26, the swatch fills what lies between,
      // and 0 and 27 stay bare.
      EXPECT_EQ(cell.pixelColor(1, 1), QColor(0, 0, 0));      // the outline
      EXPECT_EQ(cell.pixelColor(26, 26), QColor(0, 0, 0));
      EXPECT_EQ(cell.pixelColor(14, 14), tag);                // the swatch
      EXPECT_EQ(cell.pixelColor(2, 2), tag);
      EXPECT_EQ(cell.pixelColor(27, 27), QColor(1, 2, 3));
    } else {
      EXPECT_EQ(cell.pixelColor(14, 14), QColor(1, 2, 3));
    }
  }
  // Cell 1,1 was painted above, so here the missing painter alone makes the answer false.
  EXPECT_FALSE(list->PatchList_CellBackgroundPaint(nullptr, 1, 1));
}

}  // namespace
