// What the measuring canvas paints and how the mouse acts on it: the patch
// size for the canvas, the cells, the measured triangle and the veil, the
// glow around the selected row and the frame around the selected patch, a
// page without rows or columns, and the rows and columns a click picks.
#include "DrawFixture.h"

#include "App.h"
#include "KvColorRef.h"
#include "MenuBar1.h"

#include <QAction>
#include <QPainter>

#include <cmath>

using namespace canvastest;
using namespace drawtest;

namespace {

class CanvasDrawingTest : public DrawTest {
 protected:
  // A handheld chart of one page, shown on a canvas of the size, painted once.
  PrintedChart showPainted(int width, int height, int64_t rows, int64_t columns) {
    const auto printed = makeChart(6, 1, rows, columns, 0);
    openSized(width, height);
    show(printed);
    picture = paintCanvas();
    return printed;
  }
  // Stores a reading of the display colour for the patch (current pass).
  void store(int64_t row, int64_t column, QColor display) {
    const auto patch = canvas->page()->getPatchAtGridPosition(row, column);
    ASSERT_NE(patch, nullptr);
    const auto lab = std::make_shared<KvColorRef>(QVector<double>{50, 0, 0}, Vantor::kvColorSpaceLab);
    ASSERT_TRUE(canvas->page()->setMeasurementForPatchAtID(patch->getIndex(), lab, display, KvColorRefPtr()));
  }
  QImage picture;
};

TEST_F(CanvasDrawingTest, ThePatchSizeKeepsTheChartsProportionsAndFillsTheTighterDirection) {
  const struct {
    int width, height;
    int64_t rows, columns;
    int64_t patchWidth, patchHeight;
  } cases[] = {
      {620, 300, 8, 10, 42, 35},    // the height is tighter: scale 3.5
      {260, 300, 8, 10, 24, 20},    // the width is tighter: scale 2
      {620, 300, 1, 1, 336, 280},   // one patch: min(600 / 12, 280 / 10) = 28
      {100, 100, 3, 7, 11, 9},      // scale 80 / 84, truncated
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.rows << "x" << c.columns);
    showPainted(c.width, c.height, c.rows, c.columns);
    const double scale = std::min((c.width - 20) / double(12 * c.columns), (c.height - 20) / double(10 * c.rows));
    EXPECT_EQ(canvas->patchScreenWidth(), int64_t(std::trunc(12 * scale)));
    EXPECT_EQ(canvas->patchScreenHeight(), int64_t(std::trunc(10 * scale)));
    EXPECT_EQ(canvas->patchScreenWidth(), c.patchWidth);
    EXPECT_EQ(canvas->patchScreenHeight(), c.patchHeight);
    EXPECT_EQ(canvas->offScreenPicture().size(), QSize(c.width, c.height));
    canvas->Event_Close();
    canvas.reset();
  }
}

TEST_F(CanvasDrawingTest, CellsShowTheReferenceTheMeasuredTriangleAndTheVeil) {
  showPainted(620, 300, 8, 10);
  EXPECT_FALSE(canvas->pageHasData);
  store(2, 3, QColor(255, 0, 0));
  picture = paintCanvas();
  EXPECT_TRUE(canvas->pageHasData);

  const int w = 42, h = 35;
  // The measured cell: below the diagonal from bottom left to top right the
  // reading, above it the reference.
  const int x = 10 + 3 * w, y = 10 + 2 * h;
  const QColor reference = canvas->page()->getPatchAtGridPosition(2, 3)->GetAnticipatedReferenceRGB();
  EXPECT_TRUE(near(picture, x + w - 5, y + h - 5, QColor(255, 0, 0)));
  EXPECT_TRUE(near(picture, x + 5, y + 5, reference));
  // An unmeasured cell: its reference under a white veil of 100/255.
  const QColor other = canvas->page()->getPatchAtGridPosition(5, 6)->GetAnticipatedReferenceRGB();
  const auto veiled = [](int c) { return c + (255 - c) * 100 / 255; };
  const QColor seen = picture.pixelColor(10 + 6 * w + w / 2, 10 + 5 * h + h / 2);
  EXPECT_NEAR(seen.red(), veiled(other.red()), 2);
  EXPECT_NEAR(seen.green(), veiled(other.green()), 2);
  EXPECT_NEAR(seen.blue(), veiled(other.blue()), 2);
  // Cell rims are the light grey grid lines; the page ends at 430 by 290.
  EXPECT_TRUE(near(picture, 10 + 6 * w, 10 + 5 * h + 10, QColor(200, 200, 200)));
  EXPECT_TRUE(near(picture, 429, 200, QColor(200, 200, 200)));
  EXPECT_TRUE(near(picture, 200, 289, QColor(200, 200, 200)));
  EXPECT_TRUE(near(picture, 431, 200, QColor(0, 0, 0)));
  EXPECT_TRUE(near(picture, 200, 291, QColor(0, 0, 0)));
}

TEST_F(CanvasDrawingTest, AReadingOfAnotherAveragingPassIsVeiledAndLeavesThePageWithoutData) {
  openSized(620, 300);
  const auto printed = makeChart(6, 1, 8, 10, 0);
  canvas->setNumberOfAveragingPasses(2);
  canvas->setMeasurementGrid(printed.chart, -1);
  canvas->setAveragingIndex(1);
  store(0, 0, QColor(255, 0, 0));
  canvas->setAveragingIndex(0);
  picture = paintCanvas();
  EXPECT_FALSE(canvas->pageHasData);
  EXPECT_FALSE(near(picture, 10 + 42 - 5, 10 + 35 - 5, QColor(255, 0, 0)));
  canvas->setAveragingIndex(1);
  picture = paintCanvas();
  EXPECT_TRUE(canvas->pageHasData);
  EXPECT_TRUE(near(picture, 10 + 42 - 5, 10 + 35 - 5, QColor(255, 0, 0)));
}

TEST_F(CanvasDrawingTest, TheSelectedRowGlowsAndTheSelectedPatchIsFramed) {
  showPainted(620, 300, 8, 10);
  canvas->setSelectedRow(2);
  picture = paintCanvas();
  const int w = 42, h = 35, top = 10 + h, bottom = 10 + 2 * h, right = 430;
  const struct {
    const char* piece;
    QPoint at;
    QColor colour;
  } pieces[] = {
      {"top left", {10 - kCornerW, top - kCornerH}, colours.topLeft},
      {"top right", {right + kCornerW - 1, top - 1}, colours.topRight},
      {"top", {200, top - kCornerH}, colours.top},
      {"bottom left", {10 - kCornerW, bottom}, colours.bottomLeft},
      {"bottom right", {right, bottom + kCornerH - 1}, colours.bottomRight},
      {"bottom", {200, bottom + kCornerH - 1}, colours.bottom},
      {"left", {10 - kCornerW, top}, colours.left},
      {"left, stretched down the row", {9, bottom - 1}, colours.left},
      {"right", {right + kCornerW - 1, bottom - 1}, colours.right},
      {"row outline", {200, top}, colours.highlight},
      {"row outline", {429, 60}, colours.highlight},
  };
  for (const auto& p : pieces)
    EXPECT_TRUE(near(picture, p.at.x(), p.at.y(), p.colour)) << p.piece << " " << p.at.x() << "," << p.at.y();
  // Nothing of the glow lies past its pieces.
  EXPECT_TRUE(near(picture, 10 - kCornerW - 1, top, QColor(0, 0, 0)));
  EXPECT_FALSE(near(picture, 200, bottom + kCornerH, colours.bottom));

  // The page's first patch is selected when the page is shown: a frame two
  // pixels wide in the highlight colour.
  EXPECT_TRUE(near(picture, 11, 20, colours.highlight));
  EXPECT_TRUE(near(picture, 10 + w - 2, 20, colours.highlight));
  EXPECT_FALSE(near(picture, 10 + w + 1, 20, colours.highlight));

  // Row -1: no glow and no frame; row 0: the frame but no glow.
  canvas->setSelectedRow(-1);
  picture = paintCanvas();
  EXPECT_TRUE(near(picture, 10 - kCornerW, top, QColor(0, 0, 0)));
  EXPECT_FALSE(near(picture, 11, 20, colours.highlight));
  canvas->setSelectedRow(0);
  picture = paintCanvas();
  EXPECT_TRUE(near(picture, 10 - kCornerW, top, QColor(0, 0, 0)));
  EXPECT_TRUE(near(picture, 11, 20, colours.highlight));
}

TEST_F(CanvasDrawingTest, ClicksPickRowsByFloorAndColumnsByTruncation) {
  // The canvas of 620 by 300 with a page of 10 columns and 8 rows: patches
  // of 42 by 35, the page from (10, 10) to (430, 290).
  const struct {
    int x, y;
    bool claimed;
    int64_t row;     // selected row after the release
    int64_t column;  // column of the selected patch, -1 unchanged
  } cases[] = {
      {50, 44, true, 1, 0},     // the last pixel of row 1
      {50, 45, true, 2, 0},     // the first of row 2
      {50, 9, false, 5, -1},    // above the page: nothing
      {50, 290, true, 5, -1},   // the bottom edge: floor(280 / 35) = 8, past the last row
      {9, 100, false, 3, 0},    // a release just left of the page: column 0 (trunc toward zero)
      {430, 100, true, 3, -1},  // the right edge: the row, the patch as it was
      {10, 10, true, 1, 0},     // the top left corner
      {429, 289, true, 8, 9},   // the bottom right patch
  };
  showPainted(620, 300, 8, 10);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // From row 5 and patch (4, 4), picked by a click.
    const QPoint home = cellCentre(4, 4);
    ASSERT_TRUE(canvas->Event_MouseDown(home.x(), home.y()));
    canvas->Event_MouseUp(home.x(), home.y());
    const int64_t start = canvas->page()->getPatchAtGridPosition(4, 4)->getIndex();
    ASSERT_EQ(canvas->getSelectedRow(), 5);
    ASSERT_EQ(canvas->selectedPatch(), start);

    const bool claimed = canvas->Event_MouseDown(c.x, c.y);
    EXPECT_EQ(claimed, c.claimed);
    // A press inside the page whose release lies at the point.
    if (!claimed) {
      ASSERT_TRUE(canvas->Event_MouseDown(home.x(), home.y()));
    }
    canvas->Event_MouseUp(c.x, c.y);
    EXPECT_EQ(canvas->getSelectedRow(), c.row);
    const int64_t expected =
        c.column < 0 ? start : canvas->page()->getPatchAtGridPosition(c.row - 1, c.column)->getIndex();
    EXPECT_EQ(canvas->selectedPatch(), expected);
  }
}

TEST_F(CanvasDrawingTest, AShiftClickReportsThePatchAndAPlainClickRefreshesTheMenusInstead) {
  App app;
  // A menu item the refresh always enables tells whether it ran.
  QAction* probe = MenuBar1::instance().item(QStringLiteral("FileAbout"));
  ASSERT_NE(probe, nullptr);
  showPainted(620, 300, 8, 10);
  std::vector<kvMeasuredPatchPtr> reported;
  canvas->patchSelected = [&reported](const kvMeasuredPatchPtr& p) { reported.push_back(p); };
  const QPoint at = cellCentre(3, 7);
  probe->setEnabled(false);
  ASSERT_TRUE(canvas->Event_MouseDown(at.x(), at.y()));
  canvas->Event_MouseUp(at.x(), at.y());
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(probe->isEnabled());
  MeasuringAlerts::shiftKeyDown = [] { return true; };
  const QPoint other = cellCentre(6, 2);
  probe->setEnabled(false);
  ASSERT_TRUE(canvas->Event_MouseDown(other.x(), other.y()));
  canvas->Event_MouseUp(other.x(), other.y());
  EXPECT_FALSE(probe->isEnabled());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], canvas->page()->getPatchAtGridPosition(6, 2));
  EXPECT_EQ(canvas->selectedPatch(), reported[0]->getIndex());
  EXPECT_EQ(canvas->getSelectedRow(), 7);
}

TEST_F(CanvasDrawingTest, RowsCannotBePickedOnAChartOfTheTableOrTheReader) {
  const auto printed = makeChart(13, 1, 8, 10, 0);
  openSized(620, 300);
  show(printed);
  paintCanvas();
  ASSERT_FALSE(canvas->getCanManuallySelectRow());
  EXPECT_FALSE(canvas->Event_MouseDown(200, 150));
  EXPECT_EQ(canvas->getSelectedRow(), 1);
}

TEST_F(CanvasDrawingTest, APageWithoutRowsOrColumnsPaintsOnlyTheBackgroundAndIgnoresClicks) {
  const struct {
    int64_t rows, columns;
  } cases[] = {{0, 10}, {8, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns);
    // A chart of no patches still has its page, of the given shape.
    openSized(620, 300);
    const auto chart = std::make_shared<kvChartMeasurementGrid>(QStringList(), QVector<KvColorRefPtr>(),
                                                                QVector<KvColorRefPtr>(), 1, c.columns, c.rows,
                                                                Vantor::KvInstrumentLayoutTypes(6), false);
    canvas->setMeasurementGrid(chart, -1);
    ASSERT_NE(canvas->page(), nullptr);
    picture = paintCanvas();
    EXPECT_EQ(canvas->patchScreenWidth(), 0);
    EXPECT_EQ(canvas->patchScreenHeight(), 0);
    EXPECT_FALSE(canvas->pageHasData);
    EXPECT_TRUE(near(picture, 10, 10, QColor(0, 0, 0)));
    EXPECT_TRUE(near(picture, 300, 150, QColor(0, 0, 0)));
    const int64_t row = canvas->getSelectedRow();
    canvas->Event_MouseDown(10, 10);
    canvas->Event_MouseUp(10, 10);
    canvas->Event_MouseUp(300, 150);
    EXPECT_EQ(canvas->getSelectedRow(), row);
    canvas->Event_Close();
    canvas.reset();
  }
}

TEST_F(CanvasDrawingTest, WithoutAChartNothingIsDrawnOnTheCanvasAndReleasesDoNothing) {
  openSized(620, 300);
  QImage untouched(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  untouched.fill(QColor(1, 2, 3));
  QPainter p(&untouched);
  canvas->Event_Paint(p);
  p.end();
  EXPECT_TRUE(near(untouched, 300, 150, QColor(1, 2, 3)));
  EXPECT_FALSE(canvas->pageHasData);
  EXPECT_FALSE(canvas->Event_MouseDown(200, 150));
}

} // namespace
