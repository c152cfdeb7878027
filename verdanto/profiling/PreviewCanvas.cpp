/*
 * Paints white, then the unscaled backdrop, then the frame, which therefore stays visible over the
 * picture.
 */
#include "PreviewCanvas.h"

#include <QPainter>

void PreviewCanvas::setBackdrop(const QImage& picture) {
  backdrop_ = picture;
  redraw();
}

void PreviewCanvas::Paint(QPainter& g) {
  g.fillRect(rect(), Qt::white);
  if (!backdrop_.isNull())
    g.drawImage(QPoint(0, 0), backdrop_);
  g.setPen(Qt::black);
  g.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel past the given size, hence the minus one.
  g.drawRect(0, 0, width() - 1, height() - 1);
}
