#pragma once
// One chart patch of the patch grid: its target colour, or target and
// measured colour split along the diagonal, or only the measured colour.

#include <QGraphicsItem>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QString>

namespace KvCT {
class Patch;
}
class TestChartInfo;

class PatchControlItem : public QGraphicsItem {
 public:
  // Patch `index` of the chart's collection, looked up in the chart each
  // time it is used: a pointer kept into the chart's list would dangle once
  // the list is detached or replaced. The chart is tracked; without it the
  // item has no patch.
  PatchControlItem(TestChartInfo* chart, const QString& collection, int index, int width, int height,
                   QGraphicsItem* parent = nullptr);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // The patch shown, or null when it is gone.
  KvCT::Patch* patch() const;
  bool showMeasuredOnly() const { return showMeasuredOnly_; }
  void setShowMeasuredOnly(bool measuredOnly) { showMeasuredOnly_ = measuredOnly; }

  // The outline pen every patch item shares: black, cosmetic, solid, square
  // cap, bevel join.
  static const QPen& outlinePen();

 protected:
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  void paintPatch(QPainter* painter);

  QPointer<TestChartInfo> chart_;
  QString collection_;
  int index_ = -1;
  int width_;
  int height_;
  QPointF upperLeft_[3];
  QPointF lowerRight_[3];
  bool showMeasuredOnly_ = false;
};
