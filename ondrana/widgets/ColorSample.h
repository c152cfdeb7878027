#pragma once
// One patch drawn as a square sample in a patch scene: the target colour, the
// measured colour, or both split along the diagonal. The item keeps its own
// copy of the patch so the scene never depends on the list it came from.

#include "core/Patch.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPen>
#include <QPointF>
#include <QRectF>

class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QKeyEvent;
class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

class ColorSample : public QGraphicsItem {
 public:
  // What the sample shows.
  enum DisplayMode {
    TargetAndMeasured = 0,  // split when there is a measurement
    TargetOnly = 1,
    Measured = 2,  // the target when there is no measurement
  };

  // `size` is the side of the square in scene units. The view the sample is
  // shown in is accepted for the callers' convenience and not used.
  ColorSample(const KvCT::Patch& patch, int size, QGraphicsView* view = nullptr);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

  // The outline pen takes the width truncated to whole units.
  void setPenWidth(double width);
  double penWidth() const { return penWidth_; }
  // The colour of the outline.
  void setColor(const QColor& color);
  QColor color() const { return outlineColor_; }
  void setRounded(bool rounded) { rounded_ = rounded; }
  bool rounded() const { return rounded_; }
  const QPen& pen() const { return pen_; }
  int size() const { return size_; }
  const KvCT::Patch& patch() const { return patch_; }

  // Set directly by the pages. With highlightMatch set, only samples whose
  // isMatch is set are drawn fully opaque; the others at 10 %.
  int displayMode = TargetAndMeasured;
  bool highlightMatch = false;
  bool isMatch = false;

 protected:
  // Keys stop at the sample; the pointer selects through the item flags; a
  // double click opens the patch viewer on the sample's patch.
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  KvCT::Patch patch_;
  int size_;
  double penWidth_ = 5.0;
  QColor outlineColor_ = Qt::black;
  bool rounded_ = true;
  QPen pen_;
  QPointF upperLeft_[3];
  QPointF lowerRight_[3];
};
