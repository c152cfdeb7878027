#pragma once
// The one graphics scene of the scanner pages: the scanned target as a
// pixmap item (z 0), the four corner crop marks and the outlines drawn over
// the patch field (z 1) and the reference page's focus rectangle (z 2). A
// view mode decides what is visible and whether presses place crop marks.

#include <QCursor>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>

#include <condition_variable>
#include <mutex>

class QGraphicsPixmapItem;
class ImageViewerScene;
class RectangleItem;

// Asks the GUI thread for a crop mark on behalf of another thread.
class AddCropMarkEvent : public QEvent {
 public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1005);
  AddCropMarkEvent(QGraphicsScene* scene, int z, const QPointF& point, const QCursor& cursor)
      : QEvent(kType), scene_(scene), z_(z), point_(point), cursor_(cursor) {}
  QGraphicsScene* scene() const { return scene_; }
  int zValue() const { return z_; }
  QPointF point() const { return point_; }
  QCursor cursor() const { return cursor_; }

 private:
  QGraphicsScene* scene_;
  int z_;
  QPointF point_;
  QCursor cursor_;
};

// Makes crop-mark items on the GUI thread, also when asked from another
// thread: the request is posted to the GUI thread and the caller blocks
// until the item exists. Never call it from a thread the GUI thread waits
// for.
class CropMarkCreator : public QObject {
  Q_OBJECT
 public:
  explicit CropMarkCreator(QObject* parent = nullptr) : QObject(parent) {}

  QGraphicsItem* createCropMark(QGraphicsScene* scene, int z, const QPointF& point, const QCursor& cursor);
  // The corner of a point by thirds of a width and height: 1 top-right, 2
  // bottom-left, 3 bottom-right, 0 otherwise (top-left and the middle
  // bands).
  static int cornerForPoint(const QPointF& point, int width, int height);

 protected:
  bool event(QEvent* event) override;

 private:
  QGraphicsItem* makeItem(QGraphicsScene* scene, int z, const QPointF& point, const QCursor& cursor);

  std::mutex lock_;
  std::condition_variable made_;
  QGraphicsScene* pendingScene_ = nullptr;
  QGraphicsItem* lastItem_ = nullptr;
  bool pending_ = false;
};

// A corner crop mark: two green strokes meeting at the item's position.
class CropMarkItem : public QGraphicsItem {
 public:
  enum { Type = UserType + 571 };
  CropMarkItem(ImageViewerScene* scene, int corner);
  int type() const override { return Type; }
  int corner() const { return corner_; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  ImageViewerScene* scene_;
  int corner_;
};

// The reference page's focus rectangle, 300 x 100, movable.
class RectangleItem : public QGraphicsItem {
 public:
  enum { Type = UserType + 572 };
  RectangleItem(ImageViewerScene* scene, const QPoint& origin);
  int type() const override { return Type; }
  QPoint origin() const { return origin_; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  ImageViewerScene* scene_;
  QPoint origin_;
};

// Outlines over the patch field: every four points are one cell's corners
// in corner order (top-left, top-right, bottom-left, bottom-right), as the
// patch sampling gives them.
class GridItem : public QGraphicsItem {
 public:
  enum { Type = UserType + 573 };
  GridItem();
  int type() const override { return Type; }
  void setPoints(const QList<QPoint>& points);
  const QList<QPoint>& points() const { return points_; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  QList<QPoint> points_;
};

class ImageViewerScene : public QGraphicsScene {
  Q_OBJECT
 public:
  explicit ImageViewerScene(QObject* parent = nullptr);
  ~ImageViewerScene() override;

  // The scene the scanner pages share, made by the first that asks, kept
  // for the run.
  static ImageViewerScene* instance();

  // 0 image only, 1 image and focus rectangle, 2 image, crop marks and
  // grids; -1 (at construction) ignores presses.
  void setViewMode(int mode);
  int viewMode() const { return viewMode_; }

  void setImage(const QPixmap& pixmap);
  void removeImage();
  void clearImage();
  QPixmap image() const;
  QGraphicsPixmapItem* imageItem() const { return imageItem_; }
  // The pixmap's rectangle; invalid (width and height 0) without an image.
  QRect imageRect() const;
  bool imageContains(double x, double y) const;
  int imageWidth() const;
  int imageHeight() const;
  int imageArea() const;

  // A crop mark at the point unless the scene already holds more than five
  // items; with four marks the cursors turn to the arrow and, with notify,
  // sgCropPointAdded is sent.
  void addCropMark(const QPointF& point, bool notify);
  // Appends the crop marks' positions (truncated), in the scene's item
  // order; true when the list then holds four points.
  bool cropMarkPoints(QList<QPoint>& points) const;
  bool hasFourCropMarks() const;
  void rebuildCropMarks();
  // Takes every item above the image off the scene.
  void removeCropMarks();

  void setFocusRectangle(const QPoint& origin);
  void removeFocusRectangle();
  RectangleItem* focusRectangle() const { return focusRectangle_; }

  void setArrowCursor();
  void setCropMarkCursor(const QCursor& cursor);
  void setMoveCursor();
  void setZoomInCursor();
  void setZoomOutCursor();
  void setCrossCursor();

  void rotateImageItem(double angle);
  double rotationAngle() const { return rotationAngle_; }

  CropMarkCreator* cropMarkCreator() const { return creator_; }

 signals:
  void sgCropPointAdded();

 protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  int cropMarkCount() const;
  void setCursorOfImageAndMarks(const QCursor& cursor);
  void discardRemoved(QGraphicsItem* item);

  QGraphicsPixmapItem* imageItem_ = nullptr;
  QCursor zoomInCursor_, zoomOutCursor_, moveCursor_;
  CropMarkCreator* creator_;
  RectangleItem* focusRectangle_ = nullptr;
  int viewMode_ = -1;
  double rotationAngle_ = 0;
  // Marks and grids taken off the scene: not used again, freed with it.
  QList<QGraphicsItem*> removed_;
};
