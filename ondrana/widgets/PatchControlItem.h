#pragma once
// One chart patch of the patch grid: its target colour, or target and
// measured colour split along the diagonal, or only the measured colour.

#include <QGraphicsItem>
#include <QPen>
#include <QPointF>

namespace KvCT {
class Patch;
}

class PatchControlItem : public QGraphicsItem {
 public:
  // The patch is not owned and must outlive the item.
  PatchControlItem(KvCT::Patch* patch, int width, int height, QGraphicsItem* parent = nullptr);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  KvCT::Patch* patch() const { return patch_; }
  bool showMeasuredOnly() const { return showMeasuredOnly_; }
  void setShowMeasuredOnly(bool measuredOnly) { showMeasuredOnly_ = measuredOnly; }

  // The outline pen every patch item shares: black, cosmetic, solid, square
  // cap, bevel join.
  static const QPen& outlinePen();

 protected:
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  void paintPatch(QPainter* painter);

  KvCT::Patch* patch_;
  int width_;
  int height_;
  QPointF upperLeft_[3];
  QPointF lowerRight_[3];
  bool showMeasuredOnly_ = false;
};
