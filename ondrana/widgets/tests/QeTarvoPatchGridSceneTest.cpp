/*
 * Draws charts into a QeTarvoPatchGridScene and checks the veil and the three corner markers that
 * guide positioning. tarvoChart builds the page, drawPage creates the veil and markers hidden, and
 * the corner calls then reveal the veil with one marker at a time until hideMarkers hides them
 * again. The scene owns these items, so pointers taken from it hold only until the next draw or
 * clear. Later tests paint a TarvoIndicatorItem straight into an image and compare pixels, and one
 * listens for device events that arrive while a corner is shown.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "instruments/DeviceCenter.h"
#include "measurement/MeasurementModel.h"
#include "core/Patch.h"
#include "core/PatchCollection.h"
#include "widgets/PatchControlItem.h"
#include "widgets/QeTarvoPatchGridScene.h"
#include "widgets/TarvoIndicatorItem.h"
#include "core/TestChartInfo.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsRectItem>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// A one-page chart of the given columns whose rows fill in order; the last
// row is short when the count is not a multiple of the columns.
std::unique_ptr<TestChartInfo> tarvoChart(int rows, int columns, int patchCount) {
  // The caller owns the chart and the scene gets a raw pointer. The tests declare the chart before
  // the scene, so it is destroyed after it.
  auto chart = std::make_unique<TestChartInfo>();
  // An instrument whose pages always hold the chart's row count.
  chart->setMeasurementDevice(5);
  chart->setNumberPatchPages(1);
  chart->setNumberPatchRows(rows);
  chart->setNumberPatchColumns(columns);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < patchCount; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    // Pages count from 1 while rows and columns count from 0. With 12 columns and 35 patches the
    // last index, 34, lands in row 2, column 10, which leaves column 11 of that row empty.
    patch.location().setPage(1);
    patch.location().setRow(i / columns);
    patch.location().setColumn(i % columns);
    patches.append(patch);
  }
  chart->setCorePatches(patches);
  return chart;
}

// QGraphicsScene::items() also returns hidden items, so markers count whether or not a corner is
// shown, and leftovers from an earlier draw would raise the number.
int tarvoCountMarkers(QGraphicsScene& scene) {
  int count = 0;
  for (QGraphicsItem* item : scene.items())
    count += dynamic_cast<TarvoIndicatorItem*>(item) ? 1 : 0;
  return count;
}

// Positions come from factors such as 0.5 - 0.3, which binary doubles cannot hold exactly, hence a
// tolerance instead of equality.
void tarvoExpectNear(const QPointF& actual, const QPointF& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
  EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

}  // namespace

struct TarvoScaleCase {
  int columns;
  int rows;
  double scale;
  // Width of the picture after scaling, so 1000 times the scale: 0.8 gives 800.
  int pictureWidth;
};

// Lets GoogleTest print a failing case in words. It stands in the same namespace as the struct, so
// argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const TarvoScaleCase& c) {
  return out << c.columns << " columns of " << c.rows << " rows";
}

class TarvoScale : public ::testing::TestWithParam<TarvoScaleCase> {};

TEST_P(TarvoScale, VeilCoversTheGridAndMarkersShareTheFirstPicturesScale) {
  const TarvoScaleCase c = GetParam();
  // Rows times columns fills the page completely, so no short last row plays a part here.
  const auto chart = tarvoChart(c.rows, c.columns, c.rows * c.columns);
  QeTarvoPatchGridScene scene;
  scene.drawPage(chart.get(), 1, KvCT::kPatchKindCore, false);

  EXPECT_DOUBLE_EQ(scene.markerScale(), c.scale);
  ASSERT_NE(scene.veil(), nullptr);
  // The grid starts at (90, 90) with 100 units for each position: 8 columns of 5 rows give a veil
  // of 800 by 500.
  EXPECT_EQ(scene.veil()->rect(), QRectF(90, 90, c.columns * 100, c.rows * 100));
  EXPECT_DOUBLE_EQ(scene.veil()->opacity(), 0.5);
  EXPECT_EQ(scene.veil()->brush().color(), QColor(Qt::white));
  EXPECT_EQ(scene.veil()->brush().style(), Qt::SolidPattern);
  // Drawing a page only prepares the veil; a corner call has to reveal it.
  EXPECT_FALSE(scene.veil()->isVisible());
  EXPECT_EQ(scene.veil()->scene(), &scene);

  // The kinds do not follow the order in which the corners are shown: the second corner, bottom
  // left, has kind 2 and the third, bottom right, has kind 1.
  const std::vector<std::pair<TarvoIndicatorItem*, int>> markers = {
      {scene.topLeftMarker(), 0}, {scene.bottomLeftMarker(), 2}, {scene.bottomRightMarker(), 1}};
  for (const auto& [marker, kind] : markers) {
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->kind(), kind);
    EXPECT_EQ(marker->picture().width(), c.pictureWidth);
    EXPECT_DOUBLE_EQ(marker->indicatorScale(), c.scale);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->scene(), &scene);
    // The picture is already scaled, so the item's bounds equal its pixel size and need no further
    // item scale.
    EXPECT_EQ(marker->boundingRect(), QRectF(0, 0, marker->picture().width(), marker->picture().height()));
    EXPECT_EQ(marker->text(), QStringLiteral("Target the cross hairs on the QeTarvo arm\nto this patch and press the "
                                             "measure\nbutton of the ZaDav device.\n"));
  }
}

// The positioning pictures are 1000 units wide.
INSTANTIATE_TEST_SUITE_P(Pages, TarvoScale,
                         ::testing::Values(TarvoScaleCase{3, 4, 0.5, 500}, TarvoScaleCase{8, 5, 0.8, 800},
                                           TarvoScaleCase{12, 3, 1.0, 1000}, TarvoScaleCase{10, 2, 1.0, 1000}));

// The scale is the grid width, raised to at least 500, divided by the picture width, as long as
// the grid is narrower than the picture; otherwise it is 1.
TEST(TarvoScaleRule, GridNarrowerThanThePictureShrinksItButNotBelow500) {
  struct Case {
    int grid;
    int picture;
    double scale;
  };
  // A grid of 300 counts as 500, so a picture of 1000 gets 0.5. The same floor enlarges a picture
  // of 400 to 1.25. A picture of width 0 yields 1.0 instead of a division by zero.
  for (const Case& c : {Case{300, 1000, 0.5}, Case{500, 1000, 0.5}, Case{800, 1000, 0.8}, Case{999, 1000, 0.999},
                        Case{1000, 1000, 1.0}, Case{1200, 1000, 1.0}, Case{300, 400, 1.25}, Case{300, 0, 1.0}}) {
    SCOPED_TRACE(testing::Message() << "grid " << c.grid << " picture " << c.picture);
    EXPECT_DOUBLE_EQ(QeTarvoPatchGridScene::markerScaleFor(c.grid, c.picture), c.scale);
  }
}

struct TarvoCornerCase {
  const char* name;
  int rows;
  int columns;
  int patchCount;
  // Expected scene positions of the top left, bottom left and bottom right markers, in the order
  // the corners are shown.
  QPointF first;
  QPointF second;
  QPointF third;
};

std::ostream& operator<<(std::ostream& out, const TarvoCornerCase& c) { return out << c.name; }

class TarvoCorners : public ::testing::TestWithParam<TarvoCornerCase> {};

// Walks through the corners in order on a single drawn page. Each step must hide the marker of the
// step before, while the veil stays visible until hideMarkers.
TEST_P(TarvoCorners, EachCornerShowsTheVeilAndOneMarkerBesideItsPatch) {
  const TarvoCornerCase c = GetParam();
  const auto chart = tarvoChart(c.rows, c.columns, c.patchCount);
  QeTarvoPatchGridScene scene;
  scene.drawPage(chart.get(), 1, KvCT::kPatchKindCore, false);
  // Fetched once after drawing. Nothing below redraws or clears the scene, so the pointers stay
  // valid for the whole test.
  TarvoIndicatorItem* topLeft = scene.topLeftMarker();
  TarvoIndicatorItem* bottomLeft = scene.bottomLeftMarker();
  TarvoIndicatorItem* bottomRight = scene.bottomRightMarker();

  scene.showFirstCornerMarkers();
  EXPECT_TRUE(scene.veil()->isVisible());
  EXPECT_TRUE(topLeft->isVisible());
  EXPECT_FALSE(bottomLeft->isVisible());
  EXPECT_FALSE(bottomRight->isVisible());
  // The full offset from the first patch is (-50, -120). At scale 0.5 the factor is 0.2, so (90,
  // 90) becomes (80, 66); at scale 1 it becomes (40, -30).
  tarvoExpectNear(topLeft->pos(), c.first);

  scene.showSecondCornerMarkers();
  EXPECT_TRUE(scene.veil()->isVisible());
  EXPECT_FALSE(topLeft->isVisible());
  EXPECT_TRUE(bottomLeft->isVisible());
  EXPECT_FALSE(bottomRight->isVisible());
  // The full offset from the last row's first patch is (-50, -310). At scale 0.8 the factor is
  // 0.7, so the patch at (90, 490) puts the marker at (55, 273).
  tarvoExpectNear(bottomLeft->pos(), c.second);

  scene.showThirdCornerMarkers();
  EXPECT_TRUE(scene.veil()->isVisible());
  EXPECT_FALSE(topLeft->isVisible());
  EXPECT_FALSE(bottomLeft->isVisible());
  EXPECT_TRUE(bottomRight->isVisible());
  // The picture's width is subtracted because the offset gives its right edge. With three columns,
  // the patch at x 290 plus 150 times 0.7 gives 395, and minus 500 the marker starts at -105.
  tarvoExpectNear(bottomRight->pos(), c.third);

  scene.hideMarkers();
  EXPECT_FALSE(scene.veil()->isVisible());
  EXPECT_FALSE(topLeft->isVisible());
  EXPECT_FALSE(bottomLeft->isVisible());
  EXPECT_FALSE(bottomRight->isVisible());
}

// Patch (row r, column c) sits at (100 c + 90, 100 r + 90). Factors at scale
// s != 1: top left s - 0.3; bottom left s - 0.1; bottom right s - 0.1
// vertically and s + 0.2 for the 150 (270 on a short row) horizontal offset.
INSTANTIATE_TEST_SUITE_P(
    Pages, TarvoCorners,
    ::testing::Values(
        // Scale 0.5, pictures 500 wide.
        TarvoCornerCase{"three_columns", 4, 3, 12, {80, 66}, {70, 266}, {290 + 105 - 500, 266}},
        // Scale 0.8, pictures 800 wide.
        TarvoCornerCase{"eight_columns", 5, 8, 40, {65, 30}, {55, 273}, {790 + 150 - 800, 273}},
        // Scale 1: every factor is 1.
        TarvoCornerCase{"twelve_columns", 3, 12, 36, {40, -30}, {40, -20}, {1190 + 150 - 1000, -20}},
        // The last row lacks its last column: the patch before it, offset 270.
        TarvoCornerCase{"twelve_columns_short_row", 3, 12, 35, {40, -30}, {40, -20}, {1090 + 270 - 1000, -20}},
        TarvoCornerCase{"eight_columns_short_row", 3, 8, 23, {65, 30}, {55, 73}, {690 + 270 - 800, 73}}));

// With 21 patches in rows of eight, the last row ends at index 20, column 4 counted from 0. The
// search for a corner patch tries only the last column and the one before it, so it finds none.
TEST(TarvoMarkers, NoPatchAtTheCornerMovesNothing) {
  // The last row holds five of eight patches: neither column 8 nor 7 exists.
  const auto chart = tarvoChart(3, 8, 21);
  QeTarvoPatchGridScene scene;
  scene.drawPage(chart.get(), 1, KvCT::kPatchKindCore, false);
  // An arbitrary position that no placement would produce, so that any move shows up. The corner
  // call still has to reveal the marker where it stands.
  scene.bottomRightMarker()->setPos(7, 9);
  scene.showThirdCornerMarkers();
  EXPECT_EQ(scene.bottomRightMarker()->pos(), QPointF(7, 9));
  EXPECT_TRUE(scene.bottomRightMarker()->isVisible());
  // Neither call may move the top left marker, which still has the (0, 0) a QGraphicsItem starts
  // with because its corner was not shown.
  scene.positionMarker(9, 1, 0);
  scene.positionMarker(1, 1, 5);
  EXPECT_EQ(scene.topLeftMarker()->pos(), QPointF(0, 0));
}

// Until a page is drawn the veil and marker pointers are null, so the corner calls must cope with
// null and must not create items themselves.
TEST(TarvoMarkers, CornerCallsBeforeAnyPageDoNothing) {
  QeTarvoPatchGridScene scene;
  scene.showFirstCornerMarkers();
  scene.showSecondCornerMarkers();
  scene.showThirdCornerMarkers();
  scene.hideMarkers();
  scene.positionMarker(1, 1, 0);
  EXPECT_EQ(scene.veil(), nullptr);
  EXPECT_EQ(scene.topLeftMarker(), nullptr);
  EXPECT_TRUE(scene.items().isEmpty());
}

// Clearing deletes the items, so each remembered pointer has to become null with them; a stale one
// would be dereferenced by the next corner call.
TEST(TarvoMarkers, ClearingForgetsTheVeilMarkersAndCursors) {
  const auto chart = tarvoChart(3, 8, 24);
  QeTarvoPatchGridScene scene;
  scene.drawPage(chart.get(), 1, KvCT::kPatchKindCore, false);
  scene.reset();
  EXPECT_TRUE(scene.items().isEmpty());
  EXPECT_EQ(scene.veil(), nullptr);
  EXPECT_EQ(scene.topLeftMarker(), nullptr);
  EXPECT_EQ(scene.bottomLeftMarker(), nullptr);
  EXPECT_EQ(scene.bottomRightMarker(), nullptr);
  EXPECT_EQ(scene.rowCursor(), nullptr);
  EXPECT_EQ(scene.patchCursor(), nullptr);
  // Calls after clearing touch none of the deleted items.
  scene.showThirdCornerMarkers();
  scene.hideMarkers();

  // Draws again so that removeAllItems is tested on a filled scene too, and to show that a cleared
  // scene can be reused.
  scene.drawPage(chart.get(), 1, KvCT::kPatchKindCore, false);
  scene.removeAllItems();
  EXPECT_TRUE(scene.items().isEmpty());
  EXPECT_EQ(scene.veil(), nullptr);
  EXPECT_EQ(scene.bottomRightMarker(), nullptr);
}

TEST(TarvoMarkers, TheMeasurementPagesFormDrawsTheMarkersToo) {
  const auto chart = tarvoChart(3, 8, 24);
  // The model gets the chart as a raw pointer, so the chart is declared first and outlives it.
  MeasurementModel model(nullptr, chart.get());
  QeTarvoPatchGridScene scene;
  scene.reset();
  scene.drawPage(&model, 1, KvCT::kPatchKindCore);
  EXPECT_EQ(tarvoCountMarkers(scene), 3);
  ASSERT_NE(scene.veil(), nullptr);
  EXPECT_EQ(scene.veil()->rect(), QRectF(90, 90, 800, 300));
  scene.showThirdCornerMarkers();
  // Eight columns give scale 0.8, so the horizontal factor is 1: 790 + 150 - 800 = 140. Vertically
  // 290 - 310 times 0.7 gives 73.
  tarvoExpectNear(scene.bottomRightMarker()->pos(), QPointF(790 + 150 - 800, 73));
}

// Goes from a page at scale 1 to one at 0.5 while a corner is shown. Neither the old scale, the
// old items nor the shown state may carry over.
TEST(TarvoMarkers, RedrawingReplacesTheMarkersHidden) {
  const auto wide = tarvoChart(3, 12, 36);
  const auto narrow = tarvoChart(4, 3, 12);
  QeTarvoPatchGridScene scene;
  scene.drawPage(wide.get(), 1, KvCT::kPatchKindCore, false);
  scene.showSecondCornerMarkers();
  scene.drawPage(narrow.get(), 1, KvCT::kPatchKindCore, false);
  EXPECT_EQ(tarvoCountMarkers(scene), 3);
  EXPECT_DOUBLE_EQ(scene.markerScale(), 0.5);
  EXPECT_FALSE(scene.veil()->isVisible());
  EXPECT_FALSE(scene.bottomLeftMarker()->isVisible());
  // This counts the veil by its base type, which works because the patches are not drawn as
  // QGraphicsRectItem.
  int veils = 0;
  for (QGraphicsItem* item : scene.items())
    veils += dynamic_cast<QGraphicsRectItem*>(item) ? 1 : 0;
  EXPECT_EQ(veils, 1);
}

// The size is 72 points times the scale with a floor of 16: 0.25 gives 18, whereas 0.2 would give
// 14.4 and is raised to 16.
TEST(TarvoIndicator, FontNeverBelow16Points) {
  struct Case {
    double scale;
    int points;
  };
  for (const Case& c : {Case{1.0, 72}, Case{0.5, 36}, Case{0.25, 18}, Case{0.2222, 16}, Case{0.2, 16}, Case{0.0, 16},
                        Case{1.25, 90}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale);
    EXPECT_EQ(TarvoIndicatorItem::textPointSize(c.scale), c.points);
  }
}

// The offset is (350, 50) times the scale, cut to whole pixels: 0.333 gives 116 and 16. Left
// pictures begin their text there; the bottom right one keeps the 350 free on its right, so at
// scale 1 only 400 - 350 = 50 remain.
TEST(TarvoIndicator, TextStandsRightOfTheLeftPicturesAndLeftOfTheBottomRight) {
  const QPixmap picture(400, 300);
  struct Case {
    int kind;
    double scale;
    QRect rect;
  };
  // From the offset to the picture's far edge, inside the picture.
  for (const Case& c : {Case{0, 0.5, QRect(175, 25, 225, 275)}, Case{2, 0.5, QRect(175, 25, 225, 275)},
                        Case{1, 0.5, QRect(0, 25, 225, 275)}, Case{1, 1.0, QRect(0, 50, 50, 250)},
                        Case{0, 0.333, QRect(116, 16, 284, 284)}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " scale " << c.scale);
    EXPECT_EQ(TarvoIndicatorItem(picture, "x", c.kind, c.scale).textRect(), c.rect);
  }
}

// The scene's instruction beside each corner's picture, at the scales of a
// wide grid and of a narrow one: painted whole inside the picture, since
// what an item paints beyond its picture is cut off in the view.
TEST(TarvoIndicator, TheInstructionIsPaintedWholeInsideItsPicture) {
  // Twelve columns give scale 1 and 72 point text; six give a grid of 600, scale 0.6 and about 43
  // points.
  for (int columns : {12, 6}) {
    const auto chart = tarvoChart(4, columns, 4 * columns);
    QeTarvoPatchGridScene scene;
    scene.drawPage(chart.get(), 1, KvCT::kPatchKindCore, false);
    for (TarvoIndicatorItem* marker : {scene.topLeftMarker(), scene.bottomLeftMarker(), scene.bottomRightMarker()}) {
      ASSERT_NE(marker, nullptr);
      SCOPED_TRACE(testing::Message() << columns << " columns, kind " << marker->kind());
      const QSize size = marker->picture().size();
      ASSERT_FALSE(size.isEmpty());
      // The item painted in the middle of a canvas three times its size.
      const QRect picture(QPoint(size.width(), size.height()), size);
      QImage canvas(size * 3, QImage::Format_ARGB32);
      // A new QImage has undefined contents. Starting transparent means that a pixel with alpha
      // outside the picture must have been painted by the item.
      canvas.fill(Qt::transparent);
      QPainter painter(&canvas);
      painter.translate(picture.topLeft());
      marker->paint(&painter, nullptr, nullptr);
      painter.end();
      int outside = 0;
      int written = 0;
      // Same pixel format as the canvas, so the two can be compared pixel by pixel; a difference
      // inside the picture is text.
      const QImage bare = marker->picture().toImage().convertToFormat(QImage::Format_ARGB32);
      for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
          const QRgb pixel = canvas.pixel(x, y);
          if (!picture.contains(x, y))
            outside += qAlpha(pixel) != 0 ? 1 : 0;
          else
            written += pixel != bare.pixel(x - picture.left(), y - picture.top()) ? 1 : 0;
        }
      EXPECT_EQ(outside, 0);
      EXPECT_GT(written, 0);
    }
  }
}

namespace {

// Whether any pixel of the area differs from the colour.
bool tarvoAnyOther(const QImage& image, const QRect& area, QRgb colour) {
  // QRect's bottom and right are the last row and column inside it, hence the inclusive loops. The
  // area must lie within the image.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != colour)
        return true;
  return false;
}

QImage tarvoPaint(int kind) {
  QPixmap picture(400, 300);
  // One opaque colour makes each pixel that differs part of the text. Scale 0.5 on 400 by 300 puts
  // the text area at x 175 for kind 0 and x 0 for kind 1, 225 wide in both.
  picture.fill(QColor(20, 60, 200));
  TarvoIndicatorItem item(picture, "WWWW\nWWWW", kind, 0.5);
  QImage image(400, 300, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  item.paint(&painter, nullptr, nullptr);
  painter.end();
  return image;
}

}  // namespace

TEST(TarvoIndicator, PaintsThePictureThenTheTextOnItsSide) {
  const QRgb blue = qRgb(20, 60, 200);
  const QImage left = tarvoPaint(0);
  EXPECT_EQ(left.pixel(0, 0), blue);
  EXPECT_EQ(left.pixel(399, 299), blue);
  // Text starts at x 175, y 25.
  EXPECT_FALSE(tarvoAnyOther(left, QRect(0, 0, 170, 300), blue));
  // The areas expected to stay blue stop a few pixels short of the text area, which leaves room
  // for glyph edges that overhang it slightly.
  EXPECT_FALSE(tarvoAnyOther(left, QRect(0, 0, 400, 22), blue));
  EXPECT_TRUE(tarvoAnyOther(left, QRect(175, 25, 225, 120), blue));

  // The bottom-right marker's text is right-aligned to x 225.
  const QImage right = tarvoPaint(1);
  EXPECT_FALSE(tarvoAnyOther(right, QRect(230, 0, 170, 300), blue));
  EXPECT_TRUE(tarvoAnyOther(right, QRect(0, 25, 226, 120), blue));
}

namespace {

// Keeps the event codes in order of arrival and ignores which device they came from.
struct TarvoHeardEvents : KorvelDevice::IDeviceObserver {
  void deviceUpdated(const KorvelDevice::Device&, int event) override { events.push_back(event); }
  std::vector<int> events;
};

}  // namespace

TEST(TarvoMarkers, ShowingACornerDeliversPendingDeviceEvents) {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
  auto& kv = vdt::binder::korvelDevice();
  kv.reset();
  TarvoHeardEvents observer;
  // The observer lives on the stack and is registered by pointer. It is registered before the
  // attach so that the resulting event can reach it.
  KorvelDevice::DeviceCenter::sharedInstance()->registerDeviceObserver(&observer, "");
  const auto chart = tarvoChart(3, 8, 24);
  QeTarvoPatchGridScene scene;
  scene.drawPage(chart.get(), 1, KvCT::kPatchKindCore, false);
  kv.call(VDT_FN(KvSimulatorAttach), "Za Dav 2");
  // Attaching alone delivers nothing, so an event seen after the loop came in through the corner
  // call.
  ASSERT_TRUE(observer.events.empty());
  // The event may need several rounds to arrive. The loop ends at the first one and gives up after
  // 50 instead of hanging.
  for (int i = 0; i < 50 && observer.events.empty(); ++i)
    scene.showFirstCornerMarkers();
  EXPECT_EQ(observer.events, std::vector<int>{1});
  // Unregistered before the detach, so events from detaching do not reach the observer and disturb
  // nothing after the check.
  KorvelDevice::DeviceCenter::sharedInstance()->unregisterDeviceObserver(&observer, "");
  kv.call(VDT_FN(KvSimulatorDetachAll));
  kv.call(VDT_FN(KvSimulatorRunUntilIdle));
}

namespace {

// The scene's colour at the centre of the empty grid position (last row,
// last column) of a 12-column page whose last row is short, over black.
QColor tarvoEmptyPositionColour(QeTarvoPatchGridScene& scene) {
  QImage image(100, 100, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  // Source and target are both 100 by 100, so the scene is drawn 1:1. Column 11, row 2 starts at
  // (1190, 290), and pixel (50, 50) is its centre.
  scene.render(&painter, QRectF(0, 0, 100, 100), QRectF(1190, 290, 100, 100));
  painter.end();
  return image.pixelColor(50, 50);
}

}  // namespace

TEST(TarvoMarkers, VeilLightensTheGridByHalfWhileACornerIsShown) {
  // Patch 35 is the missing one, which leaves the sampled position with no patch under the veil.
  const auto chart = tarvoChart(3, 12, 35);
  QeTarvoPatchGridScene scene;
  scene.drawPage(chart.get(), 1, KvCT::kPatchKindCore, false);
  EXPECT_EQ(tarvoEmptyPositionColour(scene), QColor(Qt::black));
  scene.showFirstCornerMarkers();
  const QColor veiled = tarvoEmptyPositionColour(scene);
  // White at opacity 0.5 over black gives 127.5, hence 128 with a tolerance of 1. The top left
  // marker spans x 40 to 1040 at this scale and does not reach the sampled point at x 1240.
  EXPECT_NEAR(veiled.red(), 128, 1);
  EXPECT_NEAR(veiled.green(), 128, 1);
  EXPECT_NEAR(veiled.blue(), 128, 1);
  scene.hideMarkers();
  EXPECT_EQ(tarvoEmptyPositionColour(scene), QColor(Qt::black));
}
