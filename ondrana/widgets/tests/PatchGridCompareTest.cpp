/*
 * Tests how PatchGridScene arranges compare items, one per row of a detail model, and how it
 * handles page rectangles, annotation frames and pointer moves. Small fixtures build patches with
 * given locations and a two-column model whose cells carry annotations. A test hands these to the
 * scene, finds the drawn items by model row, and checks positions and the reported rectangle. A
 * patch takes 25 by 25 units, which is the base of the expected figures. The layout number picks
 * the arrangement: 0 for chart pages, 1 for a single page, 2 for rows and 3 for columns of a given
 * length.
 */
#include "widgets/AnnotationData.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/Patch.h"
#include "widgets/PatchCompareItem.h"
#include "widgets/PatchControlItem.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "widgets/WidgetHooks.h"
#include "widgets/tests/AnalysisServices.h"
#include "workflow/WorkflowModel.h"

#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QStandardItem>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Pages count from 1 but rows and columns from 0, so {1, 0, 0} is the first position of the first
// page.
struct CompareLocation {
  int page;
  int row;
  int column;
};

// The scene takes raw pointers, so list borrows what owned holds and is good only while this
// struct lives. The patches sit on the heap, so growth of owned leaves the pointers in list
// unchanged.
struct CompareTestPatches {
  std::vector<std::unique_ptr<KvCT::Patch>> owned;
  QList<KvCT::Patch*> list;

  explicit CompareTestPatches(const std::vector<CompareLocation>& locations) {
    for (const CompareLocation& at : locations) {
      auto patch = std::make_unique<KvCT::Patch>();
      KvCT::PatchLocation location;
      location.setPage(at.page);
      location.setRow(at.row);
      location.setColumn(at.column);
      patch->setLocation(location);
      // get() has to come before the move below, which leaves patch null.
      list.append(patch.get());
      owned.push_back(std::move(patch));
    }
  }
};

// A detail model of the given rows, two columns, each cell with its own
// annotation.
struct CompareTestModel {
  MeasurementDetailModel model;
  std::vector<std::unique_ptr<AnnotationData>> annotations;

  // Setting the column count first gives a model of zero rows its two columns too. The model owns
  // the cells once they are appended, while the annotations stay with this struct and the cells
  // carry pointers to them.
  explicit CompareTestModel(int rows) {
    model.setColumnCount(2);
    for (int i = 0; i < rows; ++i) {
      QList<QStandardItem*> cells;
      for (int c = 0; c < 2; ++c) {
        annotations.push_back(std::make_unique<AnnotationData>());
        auto* cell = new QStandardItem;
        cell->setData(QVariant::fromValue(annotations.back().get()), MeasurementDetailModel::kAnnotationRole);
        cells.append(cell);
      }
      model.appendRow(cells);
    }
  }
  // Relies on the constructor's push order, two annotations per row: row 1, column 1 is index 1 *
  // 2 + 1 = 3. An index past the end makes at() throw.
  AnnotationData& annotation(int row, int column) { return *annotations.at(row * 2 + column); }
};

// The cast drops other kinds of item, such as a plain rectangle, so the size of the result counts
// compare items alone.
std::vector<PatchCompareItem*> compareTestItems(QGraphicsScene& scene) {
  std::vector<PatchCompareItem*> found;
  for (QGraphicsItem* item : scene.items(Qt::AscendingOrder))
    if (auto* compareItem = dynamic_cast<PatchCompareItem*>(item))
      found.push_back(compareItem);
  return found;
}

// Gives nullptr when no item has that row, so an ASSERT on the item count beforehand keeps a
// missing item from being dereferenced.
PatchCompareItem* compareTestItemOfRow(QGraphicsScene& scene, int row) {
  for (PatchCompareItem* item : compareTestItems(scene))
    if (item->modelRow() == row)
      return item;
  return nullptr;
}

// A page's size follows from its highest row and column: page 1 reaches column 5 and row 3, so 6 *
// 25 = 150 by 4 * 25 = 100. Pages stand 50 units apart. Page 2 has no patches but still starts at
// 150 + 50 = 200, which puts page 3 at 200 + 0 + 50 = 250.
TEST(PatchGridPageRects, AnEmptyPageTakesNoWidthButKeepsItsGap) {
  CompareTestPatches patches({{1, 0, 0}, {1, 3, 5}, {3, 1, 2}});
  QVector<QRect> rects;
  ASSERT_TRUE(PatchGridScene::computePageRects(patches.list, rects, false));
  ASSERT_EQ(rects.size(), 3);
  EXPECT_EQ(rects[0], QRect(0, 0, 150, 100));
  EXPECT_EQ(rects[1], QRect(200, 0, 0, 0));
  EXPECT_EQ(rects[2], QRect(250, 0, 75, 50));
}

// With the last argument true the page number does not matter, so even page -1 passes. The highest
// column 3 and row 4, from different patches, give 4 * 25 = 100 by 5 * 25 = 125.
TEST(PatchGridPageRects, OnOnePageEveryPatchCountsForPageOne) {
  CompareTestPatches patches({{1, 0, 0}, {2, 4, 1}, {-1, 1, 3}});
  QVector<QRect> rects;
  ASSERT_TRUE(PatchGridScene::computePageRects(patches.list, rects, true));
  ASSERT_EQ(rects.size(), 1);
  EXPECT_EQ(rects[0], QRect(0, 0, 100, 125));
}

struct PageRectFailure {
  const char* name;
  CompareLocation bad;
};

class PatchGridPageRectsFail : public ::testing::TestWithParam<PageRectFailure> {};

// The first patch is valid, so the failure can come only from the second, which has one field
// below its lowest legal value.
TEST_P(PatchGridPageRectsFail, ABadLocationFails) {
  CompareTestPatches patches({{1, 0, 0}, GetParam().bad});
  QVector<QRect> rects;
  EXPECT_FALSE(PatchGridScene::computePageRects(patches.list, rects, false));
}

INSTANTIATE_TEST_SUITE_P(Locations, PatchGridPageRectsFail,
                         ::testing::Values(PageRectFailure{"Page", {0, 0, 0}}, PageRectFailure{"Row", {1, -1, 0}},
                                           PageRectFailure{"Column", {1, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PatchGridCompare, ChartLayoutKeepsThePagesSideBySide) {
  CompareTestPatches patches({{1, 0, 0}, {1, 1, 1}, {2, 0, 2}});
  CompareTestModel model(3);
  PatchGridScene scene;
  QRectF rect(5, 5, 1, 1);
  scene.drawPatches(patches.list, &model.model, nullptr, 2, 0, 0, rect);
  ASSERT_EQ(compareTestItems(scene).size(), 3u);
  EXPECT_EQ(compareTestItemOfRow(scene, 0)->pos(), QPointF(0, 0));
  EXPECT_EQ(compareTestItemOfRow(scene, 1)->pos(), QPointF(25, 25));
  // Page 2 starts 50 units right of page 1 (width 50).
  EXPECT_EQ(compareTestItemOfRow(scene, 2)->pos(), QPointF(100 + 50, 0));
  // The caller's top left corner (5, 5) stays and only the size is set. The width is one less than
  // the full 175, as with QRect::right(), which is x + width - 1.
  EXPECT_EQ(rect, QRectF(5, 5, 100 + 75 - 1, 50));
}

// Page -1 makes the page rectangles fail, so the items go into columns of floor(sqrt(10)) = 3.
// Item 7, for instance, is in column 7 / 3 = 2 at place 7 % 3 = 1, which is (50, 25).
TEST(PatchGridCompare, UncomputablePagesFallBackToColumnsOfTheSquareRoot) {
  CompareTestPatches patches(std::vector<CompareLocation>(10, CompareLocation{-1, 0, 0}));
  CompareTestModel model(10);
  PatchGridScene scene;
  QRectF rect;
  scene.drawPatches(patches.list, &model.model, nullptr, 2, 0, 0, rect);
  ASSERT_EQ(compareTestItems(scene).size(), 10u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(compareTestItemOfRow(scene, i)->pos(), QPointF((i / 3) * 25, (i % 3) * 25)) << i;
  EXPECT_EQ(rect.size(), QSizeF(75, 75));
}

// Four locations cannot serve six model rows, although the locations themselves are valid. The
// fallback uses columns of floor(sqrt(6)) = 2, so row 5 lands in column 2, place 1.
TEST(PatchGridCompare, TooShortALocationListFallsBackInsteadOfReadingPastIt) {
  CompareTestPatches patches({{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}});
  CompareTestModel model(6);
  PatchGridScene scene;
  QRectF rect;
  scene.drawPatches(patches.list, &model.model, nullptr, 2, 0, 0, rect);
  ASSERT_EQ(compareTestItems(scene).size(), 6u);
  EXPECT_EQ(compareTestItemOfRow(scene, 5)->pos(), QPointF(50, 25));
  EXPECT_EQ(rect.size(), QSizeF(75, 75));
}

// The side in these cases is 25 times the larger of the line length and the number of full lines:
// 10 rows at 4 per line give max(4, 2) * 25 = 100, and at 2 per line max(2, 5) * 25 = 125.
struct CompareLineCase {
  const char* name;
  int layout;
  int perLine;
  int rows;
  QPointF lastItem;
  double side;
};

class PatchGridCompareLines : public ::testing::TestWithParam<CompareLineCase> {};

TEST_P(PatchGridCompareLines, FillsLinesAndReportsASquare) {
  const CompareLineCase c = GetParam();
  CompareTestModel model(c.rows);
  PatchGridScene scene;
  QRectF rect;
  scene.drawPatches({}, &model.model, nullptr, 2, c.layout, c.perLine, rect);
  ASSERT_EQ(int(compareTestItems(scene).size()), c.rows);
  EXPECT_EQ(compareTestItemOfRow(scene, c.rows - 1)->pos(), c.lastItem);
  EXPECT_EQ(rect.size(), QSizeF(c.side, c.side));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PatchGridCompareLines,
    ::testing::Values(CompareLineCase{"RowsOfFour", 2, 4, 10, QPointF(25, 50), 100},
                      CompareLineCase{"ManyRowsOfTwo", 2, 2, 10, QPointF(25, 100), 125},
                      CompareLineCase{"ColumnsOfFour", 3, 4, 10, QPointF(50, 25), 100},
                      CompareLineCase{"NoLineLengthStillOneAPiece", 3, 0, 3, QPointF(50, 0), 75}),
    [](const auto& info) { return std::string(info.param.name); });

class PatchGridCompareOnePage : public ::testing::Test {
 protected:
  // The hook and the workflow type are static and would leak into later tests. The hook may also
  // hold a lambda that refers to a local of the finished test body, so it must not stay set.
  void TearDown() override {
    WidgetHooks::printQAReferencePatches = nullptr;
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
};

// Nine items give a line length of 3 + 1 = 4, so item 4 opens the second row and the side is 4 *
// 25 = 100.
TEST_F(PatchGridCompareOnePage, OutsidePrinterQAItBecomesRowsOfRootPlusOne) {
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  CompareTestPatches patches(std::vector<CompareLocation>(9, CompareLocation{1, 0, 0}));
  CompareTestModel model(9);
  PatchGridScene scene;
  QRectF rect;
  scene.drawPatches(patches.list, &model.model, nullptr, 2, 1, 0, rect);
  EXPECT_EQ(compareTestItemOfRow(scene, 4)->pos(), QPointF(0, 25));
  EXPECT_EQ(rect.size(), QSizeF(100, 100));
}

// The drawn patches have no usable location, so correct positions can come only from the hook's
// list. Its pages 1, 4 and 2 are ignored: the second entry, row 2, column 3, lands at (75, 50).
TEST_F(PatchGridCompareOnePage, PrinterQAPlacesByTheReferenceListOnOnePage) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  CompareTestPatches reference({{1, 0, 0}, {4, 2, 3}, {2, 1, 1}});
  WidgetHooks::printQAReferencePatches = [&reference](QList<KvCT::Patch*>& patches) {
    patches = reference.list;
    return true;
  };
  CompareTestPatches patches(std::vector<CompareLocation>(3, CompareLocation{-1, -1, -1}));
  CompareTestModel model(3);
  PatchGridScene scene;
  QRectF rect;
  scene.drawPatches(patches.list, &model.model, nullptr, 2, 1, 0, rect);
  EXPECT_EQ(compareTestItemOfRow(scene, 1)->pos(), QPointF(75, 50));
  EXPECT_EQ(compareTestItemOfRow(scene, 2)->pos(), QPointF(25, 25));
  EXPECT_EQ(rect.size(), QSizeF(99, 75));
}

// Columns of sqrt(4) = 2 put item 3 at (25, 25). Rows of root plus one would put it at (0, 25), so
// the position tells the two fallbacks apart.
TEST_F(PatchGridCompareOnePage, PrinterQAWithoutAReferenceFallsBackToColumns) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  CompareTestPatches patches(std::vector<CompareLocation>(4, CompareLocation{1, 0, 0}));
  CompareTestModel model(4);
  PatchGridScene scene;
  QRectF rect;
  scene.drawPatches(patches.list, &model.model, nullptr, 2, 1, 0, rect);
  EXPECT_EQ(compareTestItemOfRow(scene, 3)->pos(), QPointF(25, 25));
  EXPECT_EQ(rect.size(), QSizeF(50, 50));
}

// An empty model and a null one both leave the corner alone and zero the size. The plain rectangle
// shows that foreign items are not cleared.
TEST(PatchGridCompare, AnEmptyModelGivesAnEmptyRectangleAndKeepsTheScene) {
  CompareTestModel model(0);
  PatchGridScene scene;
  scene.addRect(0, 0, 10, 10);
  QRectF rect(1, 2, 3, 4);
  scene.drawPatches({}, &model.model, nullptr, 2, 2, 3, rect);
  EXPECT_EQ(rect, QRectF(1, 2, 0, 0));
  EXPECT_EQ(scene.items().size(), 1);
  scene.drawPatches({}, nullptr, nullptr, 2, 2, 3, rect);
  EXPECT_EQ(rect, QRectF(1, 2, 0, 0));
}

TEST(PatchGridCompare, TheLayoutNameDrawsTheSameGridAndTakesNoArea) {
  CompareTestModel model(10);
  PatchGridScene scene;
  QRectF area;
  scene.layoutPatchGrid({}, &model.model, nullptr, 2, 2, 4, &area, Qt::UserRole);
  ASSERT_EQ(compareTestItems(scene).size(), 10u);
  EXPECT_EQ(compareTestItemOfRow(scene, 9)->pos(), QPointF(25, 50));
  EXPECT_EQ(area.size(), QSizeF(100, 100));
  // The area pointer may be null. The count of ten afterwards shows that a new drawing replaces
  // the earlier compare items instead of adding to them.
  scene.layoutPatchGrid({}, &model.model, nullptr, 2, 3, 4, nullptr, Qt::UserRole);
  ASSERT_EQ(compareTestItems(scene).size(), 10u);
  EXPECT_EQ(compareTestItemOfRow(scene, 9)->pos(), QPointF(50, 25));
}

// Three columns are asked of a two-column model, so the first row already yields an invalid index.
// Nothing is drawn and the rectangle keeps its old value.
TEST(PatchGridCompare, AnInvalidIndexEndsTheDrawingAtOnce) {
  CompareTestModel model(3);
  PatchGridScene scene;
  QRectF rect(0, 0, 7, 7);
  scene.drawPatches({}, &model.model, nullptr, 3, 2, 3, rect);
  EXPECT_TRUE(compareTestItems(scene).empty());
  EXPECT_EQ(rect, QRectF(0, 0, 7, 7));
}

// When drawing, the last coloured column wins: row 1 has blue and green and gets green. A refresh
// looks at column 0 alone, so row 0 loses its red frame, row 1 turns blue and row 2 gains yellow,
// without a redraw.
TEST(PatchGridCompare, FramesFollowAnyColumnWhenDrawnButOnlyColumnZeroWhenRefreshed) {
  CompareTestModel model(3);
  model.annotation(0, 1).setColor(Qt::red);
  model.annotation(1, 0).setColor(Qt::blue);
  model.annotation(1, 1).setColor(Qt::green);
  PatchGridScene scene;
  QRectF rect;
  scene.drawPatches({}, &model.model, nullptr, 2, 2, 3, rect);
  EXPECT_TRUE(compareTestItemOfRow(scene, 0)->hasFrame());
  EXPECT_EQ(compareTestItemOfRow(scene, 0)->frameColor(), QColor(Qt::red));
  EXPECT_EQ(compareTestItemOfRow(scene, 1)->frameColor(), QColor(Qt::green));
  EXPECT_FALSE(compareTestItemOfRow(scene, 2)->hasFrame());
  EXPECT_EQ(compareTestItemOfRow(scene, 2)->data(PatchCompareItem::kRowDataKey).toInt(), 2);

  model.annotation(2, 0).setColor(Qt::yellow);
  scene.onModelAnnotationsChanged();
  EXPECT_FALSE(compareTestItemOfRow(scene, 0)->hasFrame());
  EXPECT_EQ(compareTestItemOfRow(scene, 1)->frameColor(), QColor(Qt::blue));
  EXPECT_TRUE(compareTestItemOfRow(scene, 2)->hasFrame());
  EXPECT_EQ(compareTestItemOfRow(scene, 2)->frameColor(), QColor(Qt::yellow));
}

// sendEvent delivers synchronously and straight to the scene, so no view is needed and the signals
// have fired when this returns.
void compareTestMove(QGraphicsScene& scene, const QPointF& position) {
  QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
  event.setScenePos(position);
  QCoreApplication::sendEvent(&scene, &event);
}

TEST(PatchGridCompare, PointerOverAComparedPatchReportsItsRowAndEmptySpaceReportsEachMove) {
  AnalysisServices services;
  CompareTestModel model(4);
  PatchGridScene scene;
  QRectF rect;
  scene.drawPatches({}, &model.model, nullptr, 2, 2, 2, rect);
  TestChartInfo chart;
  chart.setCorePatches({KvCT::Patch()});
  auto* chartItem = new PatchControlItem(&chart, KvCT::kPatchKindCore, 0, 100, 100);
  chartItem->setPos(500, 500);
  scene.addItem(chartItem);
  std::vector<std::pair<const QAbstractItemModel*, int>> hover;
  QObject::connect(&scene, &PatchGridScene::sgPatchMouseHover,
                   [&hover](const QAbstractItemModel* hovered, int row) { hover.emplace_back(hovered, row); });
  QSignalSpy exit(&scene, &PatchGridScene::sgPatchMouseExit);

  // Rows of two put row 3 at (25, 25) to (50, 50), which holds this point.
  compareTestMove(scene, QPointF(37, 37));
  ASSERT_EQ(hover.size(), 1);
  EXPECT_EQ(hover.at(0).first, &model.model);
  EXPECT_EQ(hover.at(0).second, 3);
  compareTestMove(scene, QPointF(300, 300));
  compareTestMove(scene, QPointF(301, 300));
  EXPECT_EQ(exit.size(), 2);
  // This point is over the chart item, which is neither a compared patch nor empty space, so both
  // counts stay as they were.
  compareTestMove(scene, QPointF(550, 550));
  EXPECT_EQ(hover.size(), 1);
  EXPECT_EQ(exit.size(), 2);
}

}  // namespace
