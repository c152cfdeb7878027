/*
 * Passes mouse and key events to the base view, reports a resize through sgRedraw and leaves the
 * background unpainted.
 */
#include "widgets/ColorChartView.h"

#include <QKeyEvent>

ColorChartView::ColorChartView(QWidget* parent) : QGraphicsView(parent) {
  setRubberBandSelectionMode(Qt::ContainsItemBoundingRect);
  setTransformationAnchor(QGraphicsView::NoAnchor);
}

void ColorChartView::mousePressEvent(QMouseEvent* event) {
  QGraphicsView::mousePressEvent(event);
}

void ColorChartView::keyPressEvent(QKeyEvent* event) {
  QGraphicsView::keyPressEvent(event);
  // The base call above offers the key to the scene first, so a focused sample that accepts it
  // prevents the switch.
  if (!event->isAccepted() && (event->modifiers() & Qt::ShiftModifier)) {
    setDragMode(QGraphicsView::RubberBandDrag);
    setCursor(Qt::CrossCursor);
  }
}

void ColorChartView::resizeEvent(QResizeEvent* /*event*/) {
  // The page redraws its samples for the new size.
  emit sgRedraw();
}

void ColorChartView::drawBackground(QPainter* /*painter*/, const QRectF& /*rect*/) {}
