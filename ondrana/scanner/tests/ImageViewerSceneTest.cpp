// The scanner pages' image scene: view modes, crop marks placed by presses
// and by other threads, the corners by thirds, the five-item limit, and the
// scene as a user sees it.

#include "scanner/ImageViewerScene.h"

#include "scanner/tests/ScanImageSupport.h"
#include "scanner/tests/ScannedTargetSupport.h"

#include "TestPictures.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A 300 x 150 image whose scene rectangle is the image's, as the load page
// sets it.
struct SceneWithImage : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so no test sees marks, grids or cursors left by
  // another.
  ImageViewerScene scene;
  void SetUp() override {
    scantargettest::useBundledLibraries();
    QPixmap picture(300, 150);
    picture.fill(Qt::darkGray);
    scene.setImage(picture);
    scene.setSceneRect(0, 0, 300, 150);
    // In mode 2 presses place marks; in mode 1 the same press adds none, so the tests that click
    // depend on this call.
    scene.setViewMode(2);
  }
  // Delivers one left-button mouse event straight to the scene, with no view involved. sendEvent
  // returns after the scene has handled it, so the result can be checked on the next line. A null
  // from means the pointer has not moved; for that reason a drag starting exactly at (0, 0) cannot
  // be expressed with this helper.
  void send(QEvent::Type type, const QPointF& at, const QPointF& from = QPointF()) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setLastScenePos(from.isNull() ? at : from);
    event.setButtonDownScenePos(Qt::LeftButton, from.isNull() ? at : from);
    event.setButton(Qt::LeftButton);
    // buttons() is the state after the event: on release nothing is held any more, while button()
    // still names the left button that caused it.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QApplication::sendEvent(&scene, &event);
  }
  void click(const QPointF& at) {
    send(QEvent::GraphicsSceneMousePress, at);
    send(QEvent::GraphicsSceneMouseRelease, at);
  }
  // items() lists in stacking order, not in the order the marks were placed, so callers must not
  // read a corner from an index. The type check is what makes the static_cast valid.
  QList<CropMarkItem*> marks() {
    QList<CropMarkItem*> found;
    for (QGraphicsItem* item : scene.items())
      if (item->type() == CropMarkItem::Type)
        found.append(static_cast<CropMarkItem*>(item));
    return found;
  }
};

TEST(ImageViewerScene, CornerByThirdsOfTheSceneRectangle) {
  // W = 300, H = 150: T = 100, U = 50.
  const struct {
    QPointF at;
    // 0 is the top-left corner and also the answer for any point outside the three other corner
    // areas. The bounds are strict: (250, 50) has y = U exactly, so it is not top-right and falls
    // back to 0.
    int corner;
  } cases[] = {
      {{250, 20}, 1}, {{20, 120}, 2}, {{250, 120}, 3}, {{20, 20}, 0},
      {{150, 75}, 0},   // the middle bands
      {{200, 20}, 0},   // x = 2T exactly is not beyond it
      {{201, 20}, 1},   {{99, 101}, 2}, {{100, 120}, 0}, {{250, 50}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CropMarkCreator::cornerForPoint(c.at, 300, 150), c.corner) << c.at.x() << "," << c.at.y();
}

TEST_F(SceneWithImage, ViewModesShowItemsByTheirZValue) {
  scene.addCropMark(QPointF(10, 10), false);
  auto* grid = new GridItem();
  grid->setPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // The scene owns the grid from here on, so the test never deletes it.
  scene.addItem(grid);
  scene.setFocusRectangle(QPoint(5, 5));
  // Taken once and used through all the modes: switching a mode must hide and show the same items,
  // not make new ones, or this pointer would dangle.
  QGraphicsItem* mark = marks().first();
  const struct {
    int mode;
    bool mark, grid, rectangle;
  } cases[] = {{0, false, false, false}, {1, false, false, true}, {2, true, true, false}, {-1, false, false, false}};
  for (const auto& c : cases) {
    scene.setViewMode(c.mode);
    EXPECT_TRUE(scene.imageItem()->isVisible()) << c.mode;
    EXPECT_EQ(mark->isVisible(), c.mark) << c.mode;
    EXPECT_EQ(grid->isVisible(), c.grid) << c.mode;
    EXPECT_EQ(scene.focusRectangle()->isVisible(), c.rectangle) << c.mode;
  }
}

TEST_F(SceneWithImage, FourPressesMakeFourMarksAndTellThePage) {
  QSignalSpy added(&scene, &ImageViewerScene::sgCropPointAdded);
  const QPointF presses[] = {{20, 20}, {280, 20}, {20, 130}, {280, 130}};
  for (int i = 0; i < 3; ++i)
    click(presses[i]);
  // Three marks are not enough for the signal, and the cross cursor stays while a corner is still
  // open.
  EXPECT_EQ(added.count(), 0);
  EXPECT_EQ(marks().size(), 3);
  EXPECT_EQ(scene.imageItem()->cursor().shape(), Qt::CrossCursor);

  // The fourth press: the signal, the arrow; its release rebuilds the marks
  // and sends the signal once more.
  send(QEvent::GraphicsSceneMousePress, presses[3]);
  EXPECT_EQ(added.count(), 1);
  EXPECT_EQ(scene.imageItem()->cursor().shape(), Qt::ArrowCursor);
  send(QEvent::GraphicsSceneMouseRelease, presses[3]);
  EXPECT_EQ(added.count(), 2);
  ASSERT_TRUE(scene.hasFourCropMarks());

  QList<QPoint> points;
  EXPECT_TRUE(scene.cropMarkPoints(points));
  QList<int> corners;
  for (CropMarkItem* m : marks())
    corners.append(m->corner());
  std::sort(corners.begin(), corners.end());
  EXPECT_EQ(corners, (QList<int>{0, 1, 2, 3}));
  // Looks for each press anywhere in the list, so the order of the returned points is left open.
  for (const QPointF& p : presses)
    EXPECT_TRUE(points.contains(p.toPoint())) << p.x() << "," << p.y();
}

TEST_F(SceneWithImage, PressesOffTheImageOrInOtherModesAddNoMark) {
  scene.setViewMode(1);
  click(QPointF(50, 50));
  EXPECT_TRUE(marks().isEmpty());
  scene.setViewMode(2);
  // x lies beyond the 300 wide image while y is inside it, so the horizontal bound alone has to
  // reject the press. The log line keeps the fraction.
  click(QPointF(350.5, 20));
  EXPECT_TRUE(marks().isEmpty());
  EXPECT_TRUE(scanimagetest::scannerLogText().contains(QStringLiteral("Point (350.5, 20) not added.")));
}

TEST_F(SceneWithImage, NoMarkOnceTheSceneHoldsMoreThanFiveItems) {
  // The limit is tested before adding: with the image and four marks there are five items, which
  // is not more than five, so the fifth mark still gets in. (20, 20) and (150, 75) both count as
  // corner 0, and the duplicate is accepted.
  for (const QPointF& p : {QPointF(20, 20), QPointF(280, 20), QPointF(20, 130), QPointF(280, 130), QPointF(150, 75)})
    scene.addCropMark(p, false);
  // Image and five marks: six items, and no more marks after that.
  EXPECT_EQ(scene.items().size(), 6);
  scene.addCropMark(QPointF(100, 100), false);
  EXPECT_EQ(scene.items().size(), 6);
  // Five marks do not count as four; the test is for the exact number.
  EXPECT_FALSE(scene.hasFourCropMarks());
}

TEST_F(SceneWithImage, DraggingAMarkAcrossChangesItsCornerOnRelease) {
  for (const QPointF& p : {QPointF(20, 20), QPointF(280, 20), QPointF(20, 130), QPointF(150, 75)})
    scene.addCropMark(p, false);
  ASSERT_TRUE(scene.hasFourCropMarks());
  // The mark in the middle is a top-left one; dragged to the bottom-right
  // third it becomes that corner.
  send(QEvent::GraphicsSceneMousePress, QPointF(149, 74));
  send(QEvent::GraphicsSceneMouseMove, QPointF(270, 140), QPointF(149, 74));
  send(QEvent::GraphicsSceneMouseRelease, QPointF(270, 140));
  QList<int> corners;
  for (CropMarkItem* m : marks())
    corners.append(m->corner());
  std::sort(corners.begin(), corners.end());
  EXPECT_EQ(corners, (QList<int>{0, 1, 2, 3}));
  QList<QPoint> points;
  scene.cropMarkPoints(points);
  // The mark lands on the pointer itself. Had it kept the one pixel offset of the press, it would
  // be at (271, 141).
  EXPECT_TRUE(points.contains(QPoint(270, 140)));
}

TEST_F(SceneWithImage, RemovingCropMarksTakesGridsAndTheFocusRectangleToo) {
  scene.addCropMark(QPointF(20, 20), false);
  auto* grid = new GridItem();
  grid->setPoints({{1, 2}, {30, 4}, {28, 40}, {3, 38}});
  // The plain extent of the points, x from 1 to 30 and y from 2 to 40, with no margin for the pen.
  EXPECT_EQ(grid->boundingRect(), QRectF(1, 2, 29, 38));
  scene.addItem(grid);
  scene.setFocusRectangle(QPoint(10, 10));
  EXPECT_EQ(scene.focusRectangle()->pos(), QPointF(10, 10));
  EXPECT_EQ(scene.focusRectangle()->zValue(), 2);
  scene.removeCropMarks();
  ASSERT_EQ(scene.items().size(), 1);
  EXPECT_EQ(scene.items().first(), scene.imageItem());
  EXPECT_EQ(scene.imageItem()->cursor().shape(), Qt::CrossCursor);
  // removeCropMarks leaves the image in place; clearing the image is a separate step that empties
  // the scene.
  scene.clearImage();
  EXPECT_TRUE(scene.items().isEmpty());
}

TEST(ImageViewerScene, WithoutAnImage) {
  ImageViewerScene scene;
  EXPECT_FALSE(scene.imageRect().isValid());
  EXPECT_EQ(scene.imageRect().width(), 0);
  EXPECT_EQ(scene.imageRect().height(), 0);
  // Even the origin is outside when there is no image.
  EXPECT_FALSE(scene.imageContains(0, 0));
  EXPECT_EQ(scene.imageArea(), 0);
  EXPECT_TRUE(scene.image().isNull());
  EXPECT_EQ(scene.viewMode(), -1);
  EXPECT_EQ(GridItem().boundingRect(), QRectF(0, 0, 0, 0));
  // 7 is none of the corners 0 to 3, and such a mark has an empty rectangle.
  EXPECT_EQ(CropMarkItem(&scene, 7).boundingRect(), QRectF());
}

// The cursors are the pictures of the program's images folder, with their
// hot spot at the centre.
TEST(ImageViewerScene, CursorsFromTheImagesFolder) {
  scantargettest::useBundledLibraries();
  ImageViewerScene scene;
  QPixmap picture(40, 30);
  scene.setImage(picture);
  scene.addCropMark(QPointF(5, 5), false);
  for (void (ImageViewerScene::*set)() :
       {&ImageViewerScene::setMoveCursor, &ImageViewerScene::setZoomInCursor, &ImageViewerScene::setZoomOutCursor}) {
    (scene.*set)();
    const QCursor cursor = scene.imageItem()->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    // Without this check a picture that failed to load would pass the next one, as half of 0 x 0
    // is the hot spot (0, 0).
    EXPECT_FALSE(cursor.pixmap().isNull());
    EXPECT_EQ(cursor.hotSpot(), QPoint(cursor.pixmap().width() / 2, cursor.pixmap().height() / 2));
    // Equal cache keys mean the same shared pixmap data, so the image and the mark carry one
    // cursor picture and not two that look alike.
    for (QGraphicsItem* item : scene.items())
      EXPECT_EQ(item->cursor().pixmap().cacheKey(), cursor.pixmap().cacheKey());
  }
  scene.setCrossCursor();
  EXPECT_EQ(scene.imageItem()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(SceneWithImage, MarksKeepTheirSizeOnScreenAtEveryZoom) {
  QGraphicsView view(&scene);
  // The zoom is set before the mark is added, so the mark has to take its scale from the view when
  // it is made: 1 / 4 = 0.25.
  view.scale(4, 4);
  scene.addCropMark(QPointF(20, 20), false);
  EXPECT_DOUBLE_EQ(marks().first()->scale(), 0.25);
}

// A worker asks for a mark; the GUI thread makes it while the worker
// waits, and the worker gets the very item.
TEST_F(SceneWithImage, CropMarkFromAWorkerThreadIsMadeOnTheGuiThread) {
  // Written by the worker and read by the GUI thread while it polls, hence atomic.
  std::atomic<QGraphicsItem*> made{nullptr};
  QThread* worker = QThread::create([&] {
    made = scene.cropMarkCreator()->createCropMark(&scene, 1, QPointF(250, 20), QCursor(Qt::SizeAllCursor));
  });
  worker->start();
  // The GUI thread has to process events here, because the worker is blocked until the mark is
  // made. Calling wait() first would leave both threads waiting for each other.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return made.load() != nullptr; }, 10000));
  // A QThread must have finished before it is deleted; a non-null pointer shows that the mark
  // exists, not that the thread has ended.
  worker->wait();
  delete worker;
  ASSERT_EQ(marks().size(), 1);
  CropMarkItem* mark = marks().first();
  EXPECT_EQ(mark, made.load());
  EXPECT_EQ(mark->corner(), 1);
  EXPECT_EQ(mark->pos(), QPointF(250, 20));
  EXPECT_EQ(mark->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(SceneWithImage, LooksRightWithMarksAndGrid) {
  for (const QPointF& p : {QPointF(30, 25), QPointF(270, 25), QPointF(30, 125), QPointF(270, 125)})
    scene.addCropMark(p, false);
  auto* grid = new GridItem();
  // Two cells of four points each, in the order top-left, top-right, bottom-left, bottom-right.
  grid->setPoints({{40, 35}, {140, 35}, {40, 115}, {140, 115}, {160, 35}, {260, 35}, {160, 115}, {260, 115}});
  scene.addItem(grid);
  QImage shot(300, 150, QImage::Format_ARGB32);
  // Black differs from the image's grey, so a spot the scene failed to paint would show in the
  // last check.
  shot.fill(Qt::black);
  QPainter painter(&shot);
  // Source and target are the same size, so scene coordinates can be used directly as pixel
  // positions below.
  scene.render(&painter, QRectF(0, 0, 300, 150), QRectF(0, 0, 300, 150));
  painter.end();
  shot.save(vdt::test::picturePath(QStringLiteral("scanimage-scene.png")));
  // Green strokes at the marks and along the grid, the image elsewhere.
  EXPECT_EQ(QColor(shot.pixel(25, 25)).green(), 255);
  EXPECT_GT(QColor(shot.pixel(90, 35)).green(), 100);
  // The middle of the first cell, x from 40 to 140 and y from 35 to 115: the grid is drawn as an
  // outline and must not cover the image inside.
  EXPECT_EQ(QColor(shot.pixel(90, 75)), QColor(Qt::darkGray));
}

} // namespace
