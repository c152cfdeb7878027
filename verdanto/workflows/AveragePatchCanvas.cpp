/*
 * Reports pointer movement to the page even with no button pressed, then passes the event to the
 * base canvas.
 */
#include "AveragePatchCanvas.h"

#include <QMouseEvent>

AveragePatchCanvas::AveragePatchCanvas(QWidget* parent) : kvCanvas(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setTransparent(true);
}

void AveragePatchCanvas::mouseMoveEvent(QMouseEvent* event) {
  Event_MouseMove(event->pos().x(), event->pos().y());
  kvCanvas::mouseMoveEvent(event);
}
