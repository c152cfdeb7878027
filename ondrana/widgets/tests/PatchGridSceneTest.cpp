/*
 * Tests PatchGridScene as a selectable picture of one chart page, and the painting of a single
 * PatchControlItem. The fixture draws a chart and spies on sgColorSelected; tests then select,
 * step, click or redraw, and compare the selection, the cursor items and the emitted pairs. Chart
 * locations count from 0 but selections from 1, with -1 for no row or column. Patches are 100
 * units square and start at offset 90. The selection lives in the scene and survives clearScene,
 * so a redraw has an old selection to keep or reset.
 */
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "measurement/NoTestChartMeasurementModel.h"
#include "core/Patch.h"
#include "widgets/PatchControlItem.h"
#include "widgets/PatchGridScene.h"
#include "widgets/PixmapItem.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A chart page of rows × columns patch positions holding the first count
// patches in reading order, all on page 1.
std::unique_ptr<TestChartInfo> gridTestChart(int rows, int columns, int count) {
  auto chart = std::make_unique<TestChartInfo>();
  chart->setMeasurementDevice(5);
  chart->setNumberPatchRows(rows);
  chart->setNumberPatchColumns(columns);
  chart->setNumberPatchPages(1);
  QList<KvCT::Patch> patches;
  // A count below rows * columns leaves the last row short: 10 patches in 3 rows of 4 end with i =
  // 9 at row 2, column 1, so two positions stay empty. Tests use this to reach positions without a
  // patch.
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    KvCT::PatchLocation location;
    location.setPage(1);
    location.setRow(i / columns);
    location.setColumn(i % columns);
    patch.setLocation(location);
    patches.append(patch);
  }
  chart->setCorePatches(patches);
  return chart;
}

// Member order matters: the scene exists before the spy attaches to it, and on destruction the spy
// goes first, then the scene, then the chart its items were drawn from. The spy is attached before
// the first drawPage, so emissions during that drawing are recorded too.
struct GridTestScene {
  std::unique_ptr<TestChartInfo> chart;
  PatchGridScene scene;
  QSignalSpy selected{&scene, &PatchGridScene::sgColorSelected};

  GridTestScene(int rows, int columns, int count) : chart(gridTestChart(rows, columns, count)) {
    scene.drawPage(chart.get(), 1, QStringLiteral("Core"), false);
  }
  // The scene is cleared before the assignment destroys the old chart, so no drawn item is left
  // over from it. Selection and mode are not touched here, which lets tests see what drawPage
  // makes of them.
  void redraw(int rows, int columns, int count) {
    scene.clearScene();
    chart = gridTestChart(rows, columns, count);
    scene.drawPage(chart.get(), 1, QStringLiteral("Core"), false);
  }
  // The (row, column) of every emission since the last call.
  std::vector<std::pair<int, int>> takeEmissions() {
    // Clearing the spy makes a call before the step under test a way to discard the emissions of
    // the setup. A pair has -1 where the selection has no such coordinate, as (3, -1) for a whole
    // row.
    std::vector<std::pair<int, int>> emitted;
    for (const QList<QVariant>& arguments : selected)
      emitted.emplace_back(arguments.at(0).toInt(), arguments.at(1).toInt());
    selected.clear();
    return emitted;
  }
};

// The scene also holds the cursor items, which the cast leaves out, so the size of the result is
// the number of drawn patches.
std::vector<PatchControlItem*> gridTestPatchItems(QGraphicsScene& scene) {
  std::vector<PatchControlItem*> found;
  for (QGraphicsItem* item : scene.items(Qt::AscendingOrder))
    if (auto* patchItem = dynamic_cast<PatchControlItem*>(item))
      found.push_back(patchItem);
  return found;
}

// Sends one event by itself: a release comes without a press before it. The event reaches the
// scene synchronously, so the selection can be checked right after the call.
void gridTestMouse(QGraphicsScene& scene, QEvent::Type type, const QPointF& position) {
  QGraphicsSceneMouseEvent event(type);
  event.setScenePos(position);
  event.setButton(Qt::LeftButton);
  QCoreApplication::sendEvent(&scene, &event);
}

// Waits for a sliding cursor to arrive; its position at the end.
QPointF gridTestSettledPos(PixmapItem* cursor, const QPointF& target) {
  // qWait runs the event loop, without which the slide would not advance. The wait ends after at
  // most 100 * 20 ms, about two seconds, and the position reached is returned, so a cursor that
  // never arrives shows up as a failed comparison and not as a hang.
  for (int i = 0; i < 100 && cursor->pos() != target; ++i)
    QTest::qWait(20);
  return cursor->pos();
}

// The scene position of the centre of the patch at 1-based row and column.
QPointF gridTestCentre(int row, int column) { return QPointF(100 * (column - 1) + 140, 100 * (row - 1) + 140); }

struct GridGeometryCase {
  int rows;
  int columns;
  int count;
};

class PatchGridGeometry : public ::testing::TestWithParam<GridGeometryCase> {};

// Cursor sizes follow the grid and not the patch count: 3 rows of 4 give a row cursor of 4 * 100 +
// 200 = 600 by 105, a pair cursor twice as high, and a column cursor of 105 by (3 + 2) * 100 =
// 500. With nothing selected the cursors exist but stay hidden.
TEST_P(PatchGridGeometry, PlacesPatchesFromOffset90AndSizesTheCursors) {
  const GridGeometryCase c = GetParam();
  GridTestScene grid(c.rows, c.columns, c.count);
  EXPECT_EQ(grid.scene.rowCount(), c.rows);
  EXPECT_EQ(grid.scene.columnCount(), c.columns);
  const std::vector<PatchControlItem*> items = gridTestPatchItems(grid.scene);
  ASSERT_EQ(int(items.size()), c.count);
  for (PatchControlItem* item : items) {
    const KvCT::PatchLocation& location = item->patch()->location();
    EXPECT_EQ(item->pos(), QPointF(100 * location.column() + 90, 100 * location.row() + 90));
    EXPECT_EQ(item->boundingRect(), QRectF(0, 0, 100, 100));
    EXPECT_FALSE(item->showMeasuredOnly());
  }
  const QSize rowCursor(c.columns * 100 + 200, 105);
  EXPECT_EQ(grid.scene.rowCursor()->pixmap().size(), rowCursor);
  EXPECT_EQ(grid.scene.rowPairCursor()->pixmap().size(), QSize(c.columns * 100 + 200, 210));
  EXPECT_EQ(grid.scene.patchCursor()->pixmap().size(), QSize(100, 100));
  EXPECT_EQ(grid.scene.columnCursor()->pixmap().size(), QSize(105, (c.rows + 2) * 100));
  for (PixmapItem* cursor : {grid.scene.rowCursor(), grid.scene.rowPairCursor(), grid.scene.columnCursor(),
                             grid.scene.patchCursor()}) {
    EXPECT_FALSE(cursor->isVisible());
    EXPECT_NE(cursor->graphicsEffect(), nullptr);
  }
}

// The second and third cases leave the last row short, with 2 of 4 and 5 of 8 patches, while the
// row and column counts stay those of the chart.
INSTANTIATE_TEST_SUITE_P(Pages, PatchGridGeometry,
                         ::testing::Values(GridGeometryCase{3, 4, 12}, GridGeometryCase{3, 4, 10},
                                           GridGeometryCase{10, 8, 77}));

// One of four patches moves to page 2, so drawing page 1 must give three items.
TEST(PatchGridScene, DrawsOnlyThePatchesOfThePageWithTheMeasuredOnlyFlag) {
  auto chart = gridTestChart(2, 2, 4);
  QList<KvCT::Patch> patches = chart->getPatches(QStringLiteral("Core"), WorkflowModel::session());
  patches[3].location().setPage(2);
  chart->setCorePatches(patches);
  PatchGridScene scene;
  scene.drawPage(chart.get(), 1, QStringLiteral("Core"), true);
  const std::vector<PatchControlItem*> items = gridTestPatchItems(scene);
  ASSERT_EQ(items.size(), 3u);
  for (PatchControlItem* item : items)
    EXPECT_TRUE(item->showMeasuredOnly());
}

// The chart's patch list detached by a non-const pass while another copy
// shares it, that copy then gone: the drawn items still show, select and
// paint the chart's patches, and a chart that goes leaves them without one.
TEST(PatchGridScene, ItemsOutliveADetachOfTheChartsList) {
  auto chart = gridTestChart(2, 2, 4);
  PatchGridScene scene;
  scene.drawPage(chart.get(), 1, QStringLiteral("Core"), false);
  {
    // This copy shares the list's storage, so the non-const loop below has to detach the chart's
    // list into new storage. When the block ends the copy takes the old storage with it, and an
    // item that had kept an address in there would be left dangling. The inner braces are
    // therefore part of the test.
    const QList<KvCT::Patch> sharing = chart->getPatches(QStringLiteral("Core"), WorkflowModel::session());
    for (KvCT::Patch& patch : chart->getPatches(QStringLiteral("Core"), WorkflowModel::session()))
      patch.addMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(50, 10, 10, 1, 0));
  }
  const std::vector<PatchControlItem*> items = gridTestPatchItems(scene);
  ASSERT_EQ(items.size(), 4u);
  // One measured colour per patch shows that the items see the chart's current list, since the
  // colours were added after the drawing.
  for (PatchControlItem* item : items) {
    ASSERT_NE(item->patch(), nullptr);
    EXPECT_EQ(item->patch()->measuredColors().count(), 1);
  }
  EXPECT_TRUE(scene.selectPatch(2, 2));
  QImage canvas(300, 300, QImage::Format_ARGB32);
  QPainter painter(&canvas);
  scene.render(&painter);
  painter.end();
  // The items are still in the scene after the chart is gone and must report no patch instead of a
  // stale one.
  chart.reset();
  for (PatchControlItem* item : items) EXPECT_EQ(item->patch(), nullptr);
}

// The caller passes no flag here; the model decides. NoTestChartMeasurementModel gives
// measured-only display with 0 as its second argument but not with 1, and a plain MeasurementModel
// does not give it.
TEST(PatchGridScene, AMeasurementModelGivesItsChartAndItsMeasuredOnlyDisplay) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<MeasurementModel>(TestChartInfo*)> make;
    bool measuredOnly;
  };
  const Case cases[] = {
      {"generated chart", [](TestChartInfo* c) { return std::make_unique<MeasurementModel>(nullptr, c); }, false},
      {"print chart grid", [](TestChartInfo* c) { return std::make_unique<NoTestChartMeasurementModel>(c, 0); }, true},
      {"reference chart", [](TestChartInfo* c) { return std::make_unique<NoTestChartMeasurementModel>(c, 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = gridTestChart(3, 4, 12);
    const std::unique_ptr<MeasurementModel> model = c.make(chart.get());
    PatchGridScene scene;
    scene.drawPage(model.get(), 1, QStringLiteral("Core"));
    EXPECT_EQ(scene.rowCount(), 3);
    EXPECT_EQ(scene.columnCount(), 4);
    const std::vector<PatchControlItem*> items = gridTestPatchItems(scene);
    ASSERT_EQ(items.size(), 12u);
    for (PatchControlItem* item : items)
      EXPECT_EQ(item->showMeasuredOnly(), c.measuredOnly);
  }
  PatchGridScene scene;
  // The cast gives the null pointer the model type, so the overload for a model is the one called.
  // It draws nothing, and the row count stays at -1, the value of a scene without a page.
  scene.drawPage(static_cast<MeasurementModel*>(nullptr), 1, QStringLiteral("Core"));
  EXPECT_TRUE(scene.items().isEmpty());
  EXPECT_EQ(scene.rowCount(), -1);
}

// The modes used are 0 for rows, 1 for row pairs and 2 for columns. The grid is square, so rows is
// the column count as well.
struct GridStepCase {
  const char* name;
  int mode;
  int rows;
  int start;  // selected row (column in column mode) before the step
  int expected;
};

class PatchGridStep : public ::testing::TestWithParam<GridStepCase> {};

TEST_P(PatchGridStep, SelectNextStepsAndWraps) {
  const GridStepCase c = GetParam();
  GridTestScene grid(c.rows, c.rows, c.rows * c.rows);
  grid.scene.setSelectionMode(c.mode);
  if (c.mode == PatchGridScene::kSelectColumns)
    grid.scene.selectColumn(c.start);
  else
    grid.scene.selectRow(c.start);
  // Drops the emission of the starting selection, so the comparison below sees the step alone.
  grid.takeEmissions();
  grid.scene.selectNext();
  if (c.mode == PatchGridScene::kSelectColumns) {
    EXPECT_EQ(grid.scene.selectedColumn(), c.expected);
    EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{-1, c.expected}}));
  } else {
    EXPECT_EQ(grid.scene.selectedRow(), c.expected);
    EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{c.expected, -1}}));
  }
}

// A pair step adds 2: from 8 of 10 it reaches 10, and from 9 it would reach 11, past the end, so
// it returns to 1. Single rows and columns wrap from the last to 1.
INSTANTIATE_TEST_SUITE_P(Modes, PatchGridStep,
                         ::testing::Values(GridStepCase{"RowOnward", 0, 5, 2, 3}, GridStepCase{"RowWraps", 0, 5, 5, 1},
                                           GridStepCase{"PairOnward", 1, 10, 8, 10},
                                           GridStepCase{"PairWraps", 1, 10, 9, 1},
                                           GridStepCase{"ColumnOnward", 2, 4, 1, 2},
                                           GridStepCase{"ColumnWraps", 2, 4, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The five emissions are one from selectFirst and one from each of the four steps, so the wrap
// from row 4 to row 1 is announced like any other step.
TEST(PatchGridScene, SelectNextWalksRowsAndWrapsAtEachReading) {
  GridTestScene grid(4, 3, 12);
  grid.scene.selectFirst();
  std::vector<int> rows{grid.scene.selectedRow()};
  for (int i = 0; i < 4; ++i) {
    grid.scene.selectNext();
    rows.push_back(grid.scene.selectedRow());
  }
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 1}));
  EXPECT_EQ(grid.selected.size(), 5);
}

// Ten patches fill row 3 up to column 2. The step from there passes the empty (3, 3) and (3, 4)
// and lands on (1, 1), which makes three emissions. The spy records arguments as they are emitted,
// so the final position was already set at the first of them.
TEST(PatchGridScene, PatchModeSkipsTheShortLastRowWithOneEmissionPerSkippedPosition) {
  GridTestScene grid(3, 4, 10);
  grid.scene.setSelectionMode(PatchGridScene::kSelectPatches);
  ASSERT_TRUE(grid.scene.selectPatch(3, 2));
  grid.takeEmissions();
  grid.scene.selectNext();
  EXPECT_EQ(grid.scene.selectedRow(), 1);
  EXPECT_EQ(grid.scene.selectedColumn(), 1);
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}, {1, 1}}));

  grid.scene.selectNext();
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{1, 2}}));
  // A full row leads on to the next one: after (2, 4) comes (3, 1), with a single emission because
  // no position is skipped.
  grid.scene.selectPatch(2, 4);
  grid.takeEmissions();
  grid.scene.selectNext();
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{3, 1}}));
}

// Clearing the scene removes the patches but not the selection, so the step finds no patch to land
// on. It must stop once it is back at (2, 2), otherwise it would search forever, and it then emits
// once.
TEST(PatchGridScene, PatchModeStepsEndAfterOneCycleWhenNoPatchIsLeft) {
  GridTestScene grid(3, 4, 12);
  grid.scene.setSelectionMode(PatchGridScene::kSelectPatches);
  grid.scene.selectPatch(2, 2);
  grid.scene.clearScene();
  grid.takeEmissions();
  grid.scene.selectNext();
  EXPECT_EQ(grid.scene.selectedRow(), 2);
  EXPECT_EQ(grid.scene.selectedColumn(), 2);
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{2, 2}}));
}

// Nothing has been drawn, so there is no row to step to. The signal still fires, with -1 as the
// row.
TEST(PatchGridScene, SelectNextWithoutCountsStillEmits) {
  PatchGridScene scene;
  QSignalSpy selected(&scene, &PatchGridScene::sgColorSelected);
  scene.selectNext();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected.at(0).at(0).toInt(), -1);
}

// In row mode a click emits the full position, here (2, 3), but shows the row cursor at y = 100 *
// (2 - 1) + 90 = 190. The change to patch mode keeps row 2, goes to column 1 instead of the
// clicked 3, and emits nothing.
TEST(PatchGridScene, SwitchingToPatchModeLandsOnColumnOneOfTheRecordedRow) {
  GridTestScene grid(3, 4, 12);
  grid.scene.setMouseSelectionEnabled(true);
  gridTestMouse(grid.scene, QEvent::GraphicsSceneMouseRelease, gridTestCentre(2, 3));
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{2, 3}}));
  EXPECT_TRUE(grid.scene.rowCursor()->isVisible());
  EXPECT_EQ(grid.scene.rowCursor()->pos(), QPointF(0, 190));

  grid.scene.setSelectionMode(PatchGridScene::kSelectPatches);
  EXPECT_EQ(grid.scene.selectedRow(), 2);
  EXPECT_EQ(grid.scene.selectedColumn(), 1);
  EXPECT_FALSE(grid.scene.rowCursor()->isVisible());
  EXPECT_TRUE(grid.scene.patchCursor()->isVisible());
  EXPECT_TRUE(grid.takeEmissions().empty());
}

// Mouse selection is off at first. Once it is on, a release at (10, 10) still selects nothing,
// because the patches begin at 90. Turning it off again leaves the earlier selection in place.
TEST(PatchGridScene, MouseReleaseSelectsOnlyWhenMouseSelectionIsOn) {
  GridTestScene grid(3, 4, 12);
  gridTestMouse(grid.scene, QEvent::GraphicsSceneMouseRelease, gridTestCentre(1, 2));
  EXPECT_EQ(grid.scene.selectedRow(), -1);
  EXPECT_TRUE(grid.takeEmissions().empty());
  grid.scene.setClickSelectionEnabled(true);
  gridTestMouse(grid.scene, QEvent::GraphicsSceneMouseRelease, QPointF(10, 10));
  EXPECT_TRUE(grid.takeEmissions().empty());
  gridTestMouse(grid.scene, QEvent::GraphicsSceneMouseRelease, gridTestCentre(1, 2));
  EXPECT_EQ(grid.scene.selectedRow(), 1);
  EXPECT_EQ(grid.scene.selectedColumn(), 2);
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{1, 2}}));
  // The other pages' name for the same switch.
  grid.scene.setPatchPickingEnabled(false);
  EXPECT_FALSE(grid.scene.mouseSelectionEnabled());
  gridTestMouse(grid.scene, QEvent::GraphicsSceneMouseRelease, gridTestCentre(3, 4));
  EXPECT_EQ(grid.scene.selectedRow(), 1);
  EXPECT_TRUE(grid.takeEmissions().empty());
  grid.scene.setPatchPickingEnabled(true);
  gridTestMouse(grid.scene, QEvent::GraphicsSceneMouseRelease, gridTestCentre(3, 4));
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{3, 4}}));
}

// A double click works without the mouse selection switch and changes the mode as well. Row 3,
// column 4 puts the patch cursor at x = 100 * 3 + 90 = 390 and y = 100 * 2 + 90 = 290. With
// setDoubleClickSelectsPatch(false) neither mode nor selection changes.
TEST(PatchGridScene, DoubleClickSelectsThePatchInPatchModeEvenWithoutMouseSelection) {
  GridTestScene grid(3, 4, 12);
  gridTestMouse(grid.scene, QEvent::GraphicsSceneMouseDoubleClick, gridTestCentre(3, 4));
  EXPECT_EQ(grid.scene.selectionMode(), PatchGridScene::kSelectPatches);
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{3, 4}}));
  EXPECT_TRUE(grid.scene.patchCursor()->isVisible());
  EXPECT_EQ(gridTestSettledPos(grid.scene.patchCursor(), QPointF(390, 290)), QPointF(390, 290));

  PatchGridScene off;
  auto chart = gridTestChart(3, 4, 12);
  off.drawPage(chart.get(), 1, QStringLiteral("Core"), false);
  off.setDoubleClickSelectsPatch(false);
  gridTestMouse(off, QEvent::GraphicsSceneMouseDoubleClick, gridTestCentre(1, 1));
  EXPECT_EQ(off.selectionMode(), PatchGridScene::kSelectRows);
  EXPECT_EQ(off.selectedRow(), -1);
}

// emissions counts those of the redraw alone, and cursorShown is the row cursor's visibility after
// it.
struct GridRedrawCase {
  const char* name;
  int selectedRow;
  int newRows;
  int expectedRow;
  int emissions;
  bool cursorShown;
};

class PatchGridRedraw : public ::testing::TestWithParam<GridRedrawCase> {};

TEST_P(PatchGridRedraw, KeepsOrResetsTheSelectedRow) {
  const GridRedrawCase c = GetParam();
  GridTestScene grid(8, 3, 24);
  grid.scene.selectRow(c.selectedRow);
  grid.takeEmissions();
  grid.redraw(c.newRows, 3, c.newRows * 3);
  EXPECT_EQ(grid.scene.selectedRow(), c.expectedRow);
  EXPECT_EQ(int(grid.takeEmissions().size()), c.emissions);
  EXPECT_EQ(grid.scene.rowCursor()->isVisible(), c.cursorShown);
}

// On a new page of 5 rows, row 4 is kept with its cursor. Row 6, one past the end, is kept too,
// but its cursor is hidden. Row 7 is reset to row 1, and only this reset emits.
INSTANTIATE_TEST_SUITE_P(Rows, PatchGridRedraw,
                         ::testing::Values(GridRedrawCase{"StillOnPage", 4, 5, 4, 0, true},
                                           GridRedrawCase{"OneBeyond", 6, 5, 6, 0, false},
                                           GridRedrawCase{"TwoBeyond", 7, 5, 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Patch (4, 4) is not on the new 2 by 2 page, so the selection goes to (1, 1) with one emission.
// Column 2 is still there and stays selected, its cursor at x = 100 * 1 + 90 = 190.
TEST(PatchGridScene, RedrawReappliesPatchAndColumnSelections) {
  GridTestScene grid(4, 4, 16);
  grid.scene.setSelectionMode(PatchGridScene::kSelectPatches);
  grid.scene.selectPatch(4, 4);
  grid.takeEmissions();
  grid.redraw(2, 2, 4);
  EXPECT_EQ(grid.scene.selectedRow(), 1);
  EXPECT_EQ(grid.scene.selectedColumn(), 1);
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_TRUE(grid.scene.patchCursor()->isVisible());

  grid.scene.setSelectionMode(PatchGridScene::kSelectColumns);
  grid.scene.selectColumn(2);
  grid.redraw(2, 2, 4);
  EXPECT_EQ(grid.scene.selectedColumn(), 2);
  EXPECT_TRUE(grid.scene.columnCursor()->isVisible());
  EXPECT_EQ(gridTestSettledPos(grid.scene.columnCursor(), QPointF(190, 0)), QPointF(190, 0));
}

TEST(PatchGridScene, ColumnModeCursorsComeFromTheVerticalPicture) {
  GridTestScene grid(3, 4, 12);
  const QRgb rowPicture = grid.scene.rowCursor()->pixmap().toImage().pixel(200, 50);
  grid.scene.setSelectionMode(PatchGridScene::kSelectColumns);
  // The redraw is part of the test: the picture compared is the one made for a page drawn in
  // column mode.
  grid.redraw(3, 4, 12);
  const QRgb columnPicture = grid.scene.rowCursor()->pixmap().toImage().pixel(200, 50);
  // Both pixels must be visible, so that the difference below is one between two pictures and not
  // between a picture and an empty spot.
  EXPECT_NE(qAlpha(rowPicture), 0);
  EXPECT_NE(qAlpha(columnPicture), 0);
  EXPECT_NE(rowPicture, columnPicture);
}

// Selecting a column leaves the row at -1, so in column mode the second call finds no selection
// and selects column 1 again. In row mode the first call sets the row and the second does nothing.
TEST(PatchGridScene, SelectFirstIfNoneTestsTheRowInEveryMode) {
  GridTestScene grid(3, 4, 12);
  grid.scene.setSelectionMode(PatchGridScene::kSelectColumns);
  grid.scene.selectFirstIfNone();
  grid.scene.selectFirstIfNone();
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{-1, 1}, {-1, 1}}));
  grid.scene.setSelectionMode(PatchGridScene::kSelectRows);
  grid.scene.selectFirstIfNone();
  grid.scene.selectFirstIfNone();
  EXPECT_EQ(grid.takeEmissions(), (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST(PatchGridScene, ClearSelectionHidesTheCursor) {
  GridTestScene grid(3, 4, 12);
  grid.scene.selectRow(2);
  EXPECT_TRUE(grid.scene.hasSelection());
  grid.scene.hideSelection();
  EXPECT_FALSE(grid.scene.hasSelection());
  EXPECT_EQ(grid.scene.selectedRow(), -1);
  EXPECT_EQ(grid.scene.selectedColumn(), -1);
  EXPECT_FALSE(grid.scene.rowCursor()->isVisible());
  // Position (9, 9) lies outside the 3 by 4 page: the call returns false and the selection stays
  // empty.
  EXPECT_FALSE(grid.scene.selectPatch(9, 9));
  EXPECT_EQ(grid.scene.selectedRow(), -1);
}

// A hidden cursor is put in place at once, but a visible one slides. Right after the second call
// it is therefore still at row 1, and it reaches y = 290 only while the event loop runs.
TEST(PatchGridScene, AVisibleCursorSlidesToTheNewRow) {
  GridTestScene grid(3, 4, 12);
  grid.scene.selectRow(1);
  EXPECT_EQ(grid.scene.rowCursor()->pos(), QPointF(0, 90));
  grid.scene.selectRow(3);
  EXPECT_EQ(grid.scene.rowCursor()->pos(), QPointF(0, 90));
  EXPECT_EQ(gridTestSettledPos(grid.scene.rowCursor(), QPointF(0, 290)), QPointF(0, 290));
}

TEST(PatchGridScene, RemoveAllItemsEmptiesTheScene) {
  GridTestScene grid(3, 4, 12);
  grid.scene.removeAllItems();
  EXPECT_TRUE(grid.scene.items().isEmpty());
  EXPECT_EQ(grid.scene.rowCursor(), nullptr);
  // Drawing works again after everything was removed, which gives resetScene items to remove.
  grid.redraw(2, 2, 4);
  grid.scene.resetScene();
  EXPECT_TRUE(grid.scene.items().isEmpty());
}

// ---- Painting a chart patch

QImage gridTestPaint(PatchControlItem& item) {
  QImage image(100, 100, QImage::Format_ARGB32);
  // The grey fill differs from white, black and the sample colours, so a pixel the item did not
  // paint cannot pass for one it did.
  image.fill(QColor(128, 128, 128));
  QPainter painter(&image);
  QStyleOptionGraphicsItem option;
  item.paint(&painter, &option, nullptr);
  return image;
}

KvCT::LabColorValue* gridTestLab(double l, double a, double b) {
  return new KvCT::LabColorValue(l, a, b, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
}

// A row may use 't' only if target is true and 'm' only if measured is true, because the test
// reads the expected colour through the matching pointer.
struct GridPaintCase {
  const char* name;
  bool target;
  bool measured;
  bool measuredOnly;
  // Which colour each half shows: 't' target, 'm' measured, 'w' white.
  char upperLeft;
  char lowerRight;
};

class PatchControlPaint : public ::testing::TestWithParam<GridPaintCase> {};

TEST_P(PatchControlPaint, FillsTargetAndMeasuredHalves) {
  const GridPaintCase c = GetParam();
  KvCT::Patch patch;
  KvCT::LabColorValue* target = nullptr;
  if (c.target) {
    target = gridTestLab(50, 60, 30);
    patch.addTargetColor(target);
  }
  KvCT::LabColorValue* measured = nullptr;
  if (c.measured) {
    measured = gridTestLab(70, -40, 20);
    auto* value = new KvCT::MeasuredColorValue(eIlluminationMode(2), nullptr);
    value->addColorValue(measured);
    patch.addMeasuredColor(value);
  }
  // If both values had the same display colour, a swap of the two halves would go unnoticed.
  if (target && measured)
    ASSERT_NE(target->displayRGB(-1), measured->displayRGB(-1));
  TestChartInfo chart;
  chart.setCorePatches({patch});
  PatchControlItem item(&chart, KvCT::kPatchKindCore, 0, 100, 100);
  item.setShowMeasuredOnly(c.measuredOnly);
  const QImage image = gridTestPaint(item);
  const auto expected = [&](char which) {
    if (which == 't')
      return target->displayRGB(-1).rgb();
    if (which == 'm')
      return measured->displayRGB(-1).rgb();
    return QColor(Qt::white).rgb();
  };
  // These two pixels lie well inside the upper left and lower right halves, clear of the outline,
  // while the third lies on the left edge, where the outline must be black.
  EXPECT_EQ(image.pixel(20, 20), expected(c.upperLeft));
  EXPECT_EQ(image.pixel(80, 80), expected(c.lowerRight));
  EXPECT_EQ(image.pixel(0, 50), QColor(Qt::black).rgb());
}

// A missing target shows white even beside a measured half, and measured-only display fills both
// halves with the measured colour although a target exists.
INSTANTIATE_TEST_SUITE_P(Values, PatchControlPaint,
                         ::testing::Values(GridPaintCase{"TargetOnly", true, false, false, 't', 't'},
                                           GridPaintCase{"Nothing", false, false, false, 'w', 'w'},
                                           GridPaintCase{"Split", true, true, false, 't', 'm'},
                                           GridPaintCase{"SplitWithoutTarget", false, true, false, 'w', 'm'},
                                           GridPaintCase{"MeasuredOnly", true, true, true, 'm', 'm'}),
                         [](const auto& info) { return std::string(info.param.name); });

// Equal addresses prove that one pen object is shared by the calls. A cosmetic pen of width 0
// stays one pixel wide at any zoom of the view.
TEST(PatchControlItem, SharesOneCosmeticBlackOutline) {
  const QPen& pen = PatchControlItem::outlinePen();
  EXPECT_EQ(&pen, &PatchControlItem::outlinePen());
  EXPECT_EQ(pen.color(), QColor(Qt::black));
  EXPECT_TRUE(pen.isCosmetic());
  EXPECT_EQ(pen.widthF(), 0);
  EXPECT_EQ(pen.capStyle(), Qt::SquareCap);
  EXPECT_EQ(pen.joinStyle(), Qt::BevelJoin);
}

}  // namespace
