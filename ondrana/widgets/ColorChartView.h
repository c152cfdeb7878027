#pragma once
// The view of colour-sample scenes. The owning page lays the scene out again
// on every resize (sgRedraw); the view itself neither scrolls to an anchor nor
// paints a background.

#include <QGraphicsView>

class ColorChartView : public QGraphicsView {
  Q_OBJECT
 public:
  explicit ColorChartView(QWidget* parent = nullptr);

 signals:
  void sgRedraw();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  // Shift, when nothing in the scene took the key, turns on rubber-band
  // selection for good.
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;
};
