/*
 * Shows an image in a graphics scene and lets the user set four crop marks on it with the mouse. A
 * press on the image passes through addCropMark to the creator, which makes the item in the GUI
 * thread, and a release with four marks set builds them anew and emits sgCropPointAdded. Z values
 * act as layers that visibility, cursors and removal go by: 0 for the image, 1 for marks and grid,
 * 2 for the focus rectangle. Marks taken off the scene wait in removed_ and are freed by a later
 * call.
 */
#include "scanner/ImageViewerScene.h"

#include "core/Logger.h"
#include "charts/PathHandler.h"
#include "scanner/ScannerLog.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPixmap>
#include <QThread>

#include <cmath>

namespace imageviewerscene {

// The hot spot is the middle of the picture in whole pixels, so 33 pixels across gives 16. QPixmap
// needs a running GUI application, and so does constructing the scene.
QCursor cursorFromPicture(const char* name) {
  const QPixmap picture(PathHandler::path("IMAGES") + QDir::separator() + QLatin1String(name));
  if (picture.isNull())
    return QCursor(Qt::CrossCursor);
  return QCursor(picture, picture.width() / 2, picture.height() / 2);
}

QPen strokePen(Qt::GlobalColor colour, double width) {
  return QPen(QBrush(colour, Qt::SolidPattern), width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
}

} // namespace imageviewerscene

// ---- Crop-mark creator

int CropMarkCreator::cornerForPoint(const QPointF& point, int width, int height) {
  // Only the outer thirds choose a corner. At 3000 x 2000, t is 1000 and u is 666: (2500, 100)
  // gives 1, while (1500, 1000) in the middle falls through to 0.
  const int t = width / 3, u = height / 3;
  const double x = point.x(), y = point.y();
  if (x > 2 * t && y < u)
    return 1;
  if (x < t && y > 2 * u)
    return 2;
  if (x > 2 * t && y > 2 * u)
    return 3;
  return 0;
}

QGraphicsItem* CropMarkCreator::makeItem(QGraphicsScene* scene, int z, const QPointF& point, const QCursor& cursor) {
  const QRectF rect = scene->sceneRect();
  // Null for another kind of scene; the mark then skips its check against the image when dragged.
  auto* viewer = qobject_cast<ImageViewerScene*>(scene);
  auto* item = new CropMarkItem(viewer, cornerForPoint(point, static_cast<int>(rect.width()),
                                                       static_cast<int>(rect.height())));
  item->setZValue(z);
  item->setPos(point);
  item->setCursor(cursor);
  scene->addItem(item);
  return item;
}

QGraphicsItem* CropMarkCreator::createCropMark(QGraphicsScene* scene, int z, const QPointF& point,
                                               const QCursor& cursor) {
  // The GUI thread must make the item directly: waiting below for an event that it has to deliver
  // itself would never end.
  if (QThread::currentThread() == qApp->thread()) {
    QGraphicsItem* item = makeItem(scene, z, point, cursor);
    std::lock_guard<std::mutex> hold(lock_);
    lastItem_ = item;
    return item;
  }
  std::unique_lock<std::mutex> hold(lock_);
  // One request at a time: a second worker waits for the first's item.
  made_.wait(hold, [this] { return !pending_; });
  pending_ = true;
  pendingScene_ = scene;
  // Cleared before the request is posted, or the wait below would end at once with the item of an
  // earlier call.
  lastItem_ = nullptr;
  QCoreApplication::postEvent(this, new AddCropMarkEvent(scene, z, point, cursor));
  // The wait gives up the lock, which lets event() store the item. The GUI thread has to be
  // processing events for this to return.
  made_.wait(hold, [this] { return lastItem_ != nullptr; });
  QGraphicsItem* item = lastItem_;
  pending_ = false;
  // Both kinds of waiter share made_, so all are woken: a worker held back by pending_ may now
  // post its own request.
  made_.notify_all();
  return item;
}

bool CropMarkCreator::event(QEvent* event) {
  if (event->type() != AddCropMarkEvent::kType)
    return QObject::event(event);
  auto* request = static_cast<AddCropMarkEvent*>(event);
  QGraphicsScene* scene = nullptr;
  {
    std::lock_guard<std::mutex> hold(lock_);
    scene = pendingScene_ ? pendingScene_ : request->scene();
  }
  // Made with the lock released, which guards just the fields shared with the waiting worker.
  QGraphicsItem* item = makeItem(scene, request->zValue(), request->point(), request->cursor());
  {
    std::lock_guard<std::mutex> hold(lock_);
    lastItem_ = item;
    pendingScene_ = nullptr;
  }
  made_.notify_all();
  return true;
}

// ---- Items

CropMarkItem::CropMarkItem(ImageViewerScene* scene, int corner) : scene_(scene), corner_(corner) {
  setFlag(ItemIsMovable);
}

// The marked point is the item's origin and the box lies mostly outwards from it: corner 0 spans
// -8 to 2 both ways. An unknown corner has an empty box, and paint() draws nothing for it.
QRectF CropMarkItem::boundingRect() const {
  switch (corner_) {
    case 0: return QRectF(-8, -8, 10, 10);
    case 1: return QRectF(0, -8, 10, 10);
    case 2: return QRectF(-8, 0, 10, 10);
    case 3: return QRectF(0, 0, 10, 10);
    default: return QRectF();
  }
}

void CropMarkItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (corner_ < 0 || corner_ > 3)
    return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(imageviewerscene::strokePen(Qt::green, 2.0));
  painter->setBrush(QBrush(Qt::green, Qt::SolidPattern));
  const bool right = corner_ == 1 || corner_ == 3, bottom = corner_ >= 2;
  // The horizontal arm starts one unit beyond the origin, half the pen width, which closes the
  // angle despite flat caps. Corner 2 draws from (1, 0) to (-8, 0) and from (0, 0) to (0, 8).
  const double s = right ? 1 : -1;
  painter->drawLine(QPointF(-s, 0), QPointF(8 * s, 0));
  painter->drawLine(QPointF(0, 0), QPointF(0, bottom ? 8 : -8));
}

void CropMarkItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  // The base class moves the item by the distance dragged; setPos() then puts the marked point
  // itself under the pointer while that is over the image.
  QGraphicsItem::mouseMoveEvent(event);
  if (scene_ && scene_->imageContains(event->scenePos().x(), event->scenePos().y())) {
    setPos(event->scenePos());
    update();
  }
}

RectangleItem::RectangleItem(ImageViewerScene* scene, const QPoint& origin) : scene_(scene), origin_(origin) {
  setFlag(ItemIsMovable);
}

QRectF RectangleItem::boundingRect() const { return QRectF(0, 0, 300, 100); }

void RectangleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(imageviewerscene::strokePen(Qt::yellow, 4.0));
  painter->setBrush(Qt::transparent);
  painter->drawRect(QRect(0, 0, 300, 100));
}

void RectangleItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  QGraphicsItem::mouseMoveEvent(event);
  if (scene_ && scene_->imageContains(event->scenePos().x(), event->scenePos().y()))
    update(QRectF(mapFromScene(event->scenePos()), QSizeF(600, 200)));
}

GridItem::GridItem() { setZValue(1); }

void GridItem::setPoints(const QList<QPoint>& points) {
  // Must come before points_ changes, because boundingRect() is computed from them and the scene
  // has to know the old area.
  prepareGeometryChange();
  points_ = points;
}

QRectF GridItem::boundingRect() const {
  if (points_.isEmpty())
    return QRectF(0, 0, 0, 0);
  int left = points_[0].x(), top = points_[0].y(), right = left, bottom = top;
  for (const QPoint& p : points_) {
    left = std::min(left, p.x());
    top = std::min(top, p.y());
    right = std::max(right, p.x());
    bottom = std::max(bottom, p.y());
  }
  return QRectF(left, top, right - left, bottom - top);
}

void GridItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(Qt::green, 1));
  painter->setBrush(Qt::NoBrush);
  // The groups come in corner order (top-left, top-right, bottom-left,
  // bottom-right), as the sampling gives them: drawn round the cell, not
  // across it.
  for (int i = 0; i + 3 < points_.size(); i += 4) {
    // Fewer than four points left at the end draw nothing: ten points give two cells.
    const QPoint quad[4] = {points_[i], points_[i + 1], points_[i + 3], points_[i + 2]};
    painter->drawPolygon(quad, 4, Qt::OddEvenFill);
  }
}

// ---- Scene

ImageViewerScene::ImageViewerScene(QObject* parent)
    : QGraphicsScene(parent),
      zoomInCursor_(imageviewerscene::cursorFromPicture("ZoomInCursor.png")),
      zoomOutCursor_(imageviewerscene::cursorFromPicture("ZoomOutCursor.png")),
      moveCursor_(imageviewerscene::cursorFromPicture("MoveCrossHairCursor.png")),
      creator_(new CropMarkCreator(this)) {}

// Marks in removed_ no longer belong to the scene, so the base class would not free them. It does
// free the items still in the scene.
ImageViewerScene::~ImageViewerScene() {
  delete imageItem_;
  imageItem_ = nullptr;
  delete creator_;
  qDeleteAll(removed_);
}

// The first call has to come from the GUI thread: the creator belongs to the thread that
// constructs it, and its events are delivered there.
ImageViewerScene* ImageViewerScene::instance() {
  static ImageViewerScene* scene = new ImageViewerScene();
  return scene;
}

// Mode 0 leaves just layer 0 visible, mode 1 adds layer 2 and mode 2 adds layer 1. Items added
// after the call are not affected by it.
void ImageViewerScene::setViewMode(int mode) {
  viewMode_ = mode;
  for (QGraphicsItem* item : items()) {
    const int z = static_cast<int>(item->zValue());
    item->setVisible(z == 0 || (z == 1 && mode == 2) || (z == 2 && mode == 1));
  }
}

void ImageViewerScene::setImage(const QPixmap& pixmap) {
  delete imageItem_;
  imageItem_ = new QGraphicsPixmapItem(pixmap);
  // With this shape transparent pixels count as image too, so imageContains() accepts them.
  imageItem_->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
  imageItem_->setTransformationMode(Qt::SmoothTransformation);
  imageItem_->setAcceptDrops(true);
  imageItem_->setCursor(Qt::CrossCursor);
  addItem(imageItem_);
}

void ImageViewerScene::removeImage() {
  delete imageItem_;
  imageItem_ = nullptr;
}

void ImageViewerScene::clearImage() {
  // The image and focus rectangle are deleted through their own pointers first; clear() would free
  // them and leave those pointers dangling.
  removeImage();
  removeCropMarks();
  removeFocusRectangle();
  clear();
  // clear() freed what the scene still held; the marks taken off before
  // are freed here.
  qDeleteAll(removed_);
  removed_.clear();
}

QPixmap ImageViewerScene::image() const { return imageItem_ ? imageItem_->pixmap() : QPixmap(); }

QRect ImageViewerScene::imageRect() const { return imageItem_ ? imageItem_->pixmap().rect() : QRect(); }

bool ImageViewerScene::imageContains(double x, double y) const {
  // Mapping into the item's coordinates makes the test follow an image turned by
  // rotateImageItem().
  return imageItem_ && imageItem_->contains(imageItem_->mapFromScene(QPointF(x, y)));
}

int ImageViewerScene::imageWidth() const {
  return imageItem_ ? static_cast<int>(imageItem_->boundingRect().width()) : 0;
}

int ImageViewerScene::imageHeight() const {
  return imageItem_ ? static_cast<int>(imageItem_->boundingRect().height()) : 0;
}

int ImageViewerScene::imageArea() const { return imageWidth() * imageHeight(); }

int ImageViewerScene::cropMarkCount() const {
  int n = 0;
  for (QGraphicsItem* item : items())
    n += item->type() == CropMarkItem::Type;
  return n;
}

void ImageViewerScene::addCropMark(const QPointF& point, bool notify) {
  if (items().size() <= 5) {
    QGraphicsItem* mark = creator_->createCropMark(this, 1, point, moveCursor_);
    // The same size on screen at every zoom.
    const QList<QGraphicsView*> shown = views();
    if (!shown.isEmpty() && mark) {
      // Undoes the zoom of the first view: at 400 % the scale is 0.25, so an arm of 8 units still
      // covers 8 pixels. It is set once, when the mark is made.
      mark->setScale(shown.first()->transform().inverted().m11());
      mark->update();
    }
  }
  if (hasFourCropMarks()) {
    setArrowCursor();
    if (notify)
      emit sgCropPointAdded();
  }
}

bool ImageViewerScene::cropMarkPoints(QList<QPoint>& points) const {
  for (QGraphicsItem* item : items())
    if (item->type() == CropMarkItem::Type)
      points.append(QPoint(static_cast<int>(item->scenePos().x()), static_cast<int>(item->scenePos().y())));
  return points.size() == 4;
}

bool ImageViewerScene::hasFourCropMarks() const { return cropMarkCount() == 4; }

// A mark's corner is chosen when it is made. Replacing the marks at their present places gives
// each the corner and scale that fit after a drag.
void ImageViewerScene::rebuildCropMarks() {
  if (!hasFourCropMarks())
    return;
  QList<QPoint> points;
  cropMarkPoints(points);
  removeCropMarks();
  // Without notification, so that the caller decides whether to emit the signal.
  for (const QPoint& p : points)
    addCropMark(p, false);
}

// The item may be the one whose mouse event is being handled, so it is kept rather than deleted.
// The focus rectangle stays owned by its pointer; listing it here would free it twice.
void ImageViewerScene::discardRemoved(QGraphicsItem* item) {
  if (item != focusRectangle_)
    removed_.append(item);
}

void ImageViewerScene::removeCropMarks() {
  // Items taken off by an earlier call are no longer on any call stack.
  qDeleteAll(removed_);
  removed_.clear();
  // Takes off everything above layer 0, grid and focus rectangle included. Children leave with
  // their parents, and items() returns a list of its own, so removing while looping is possible.
  for (QGraphicsItem* item : items())
    if (item->zValue() > 0 && !item->parentItem()) {
      removeItem(item);
      discardRemoved(item);
    }
  if (imageItem_)
    imageItem_->setCursor(Qt::CrossCursor);
}

void ImageViewerScene::setFocusRectangle(const QPoint& origin) {
  removeFocusRectangle();
  focusRectangle_ = new RectangleItem(this, origin);
  focusRectangle_->setZValue(2);
  focusRectangle_->setPos(origin);
  addItem(focusRectangle_);
}

void ImageViewerScene::removeFocusRectangle() {
  delete focusRectangle_;
  focusRectangle_ = nullptr;
}

void ImageViewerScene::setCursorOfImageAndMarks(const QCursor& cursor) {
  if (!imageItem_)
    return;
  imageItem_->setCursor(cursor);
  setCropMarkCursor(cursor);
}

void ImageViewerScene::setArrowCursor() { setCursorOfImageAndMarks(QCursor(Qt::ArrowCursor)); }

void ImageViewerScene::setCropMarkCursor(const QCursor& cursor) {
  // Goes by layer, so a grid gets the cursor as well.
  for (QGraphicsItem* item : items())
    if (item->zValue() == 1)
      item->setCursor(cursor);
}

void ImageViewerScene::setMoveCursor() { setCursorOfImageAndMarks(moveCursor_); }
void ImageViewerScene::setZoomInCursor() { setCursorOfImageAndMarks(zoomInCursor_); }
void ImageViewerScene::setZoomOutCursor() { setCursorOfImageAndMarks(zoomOutCursor_); }

void ImageViewerScene::setCrossCursor() {
  if (imageItem_)
    imageItem_->setCursor(Qt::CrossCursor);
}

void ImageViewerScene::rotateImageItem(double angle) {
  const QRectF rect = sceneRect();
  QTransform turn;
  // Points pass through these steps in reverse: centre to origin, turn, and back. In a 400 x 200
  // scene at 90 degrees, (400, 100) goes to (200, 300).
  turn.translate(rect.width() / 2, rect.height() / 2);
  turn.rotate(angle, Qt::ZAxis);
  turn.translate(-rect.width() / 2, -rect.height() / 2);
  // The transform replaces the previous one, so the angle is absolute: 5 and then 7 gives 7, not
  // 12. Marks stay where they are.
  for (QGraphicsItem* item : items())
    if (item->zValue() == 0)
      item->setTransform(turn, false);
  rotationAngle_ = angle;
}

void ImageViewerScene::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (viewMode_ == 0 || viewMode_ == 2) {
    const QPointF at = event->scenePos();
    // A press on an existing mark adds none and ends in the log line; the base class call below
    // then lets that mark be dragged.
    QGraphicsItem* top = itemAt(at, QTransform());
    if (imageItem_ && (!top || top == imageItem_) && imageContains(at.x(), at.y()))
      addCropMark(at, true);
    else
      scannerLog()->error(LOG_LOCATION, QStringLiteral("Point (%1, %2) not added.")
                                            .arg(QString::number(at.x(), 'g', -1), QString::number(at.y(), 'g', -1)));
  }
  QGraphicsScene::mousePressEvent(event);
}

void ImageViewerScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (viewMode_ != 0 && viewMode_ != 2)
    return;
  // The item lets go of the mouse before rebuildCropMarks() takes the marks off the scene.
  if (QGraphicsItem* top = itemAt(event->scenePos(), QTransform()))
    top->ungrabMouse();
  if (hasFourCropMarks()) {
    rebuildCropMarks();
    // Adding the fourth mark has already emitted this on the press, so receivers must cope with
    // getting it again.
    emit sgCropPointAdded();
  }
}

void ImageViewerScene::keyPressEvent(QKeyEvent* event) { QGraphicsScene::keyPressEvent(event); }

void ImageViewerScene::keyReleaseEvent(QKeyEvent* event) {
  // Releasing any key ends a zoom cursor: the move cursor returns with four marks set, otherwise
  // the cross.
  if (hasFourCropMarks() && imageItem_)
    setMoveCursor();
  else
    setCrossCursor();
  QGraphicsScene::keyReleaseEvent(event);
}
