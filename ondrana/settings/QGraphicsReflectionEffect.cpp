/*
 * Paints the source pixmap once as it is, then fades the same pixmap with a gradient mask and
 * paints it again flipped. The doubled bounding rectangle makes room for the second picture, and
 * both the mask and the flip rely on the source filling the pixmap's upper half.
 */
#include "settings/QGraphicsReflectionEffect.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

QGraphicsReflectionEffect::QGraphicsReflectionEffect(QObject* parent) : QGraphicsEffect(parent) {}

QRectF QGraphicsReflectionEffect::boundingRectFor(const QRectF& rect) const {
  return QRectF(rect.left(), rect.top(), rect.width(), rect.height() * 2);
}

void QGraphicsReflectionEffect::draw(QPainter* painter) {
  QPoint offset;
  // Padded to the doubled rectangle: the source fills the upper half.
  QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
  if (pixmap.isNull())
    return;
  const QRectF bounds = pixmap.rect();
  const qreal x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();

  painter->save();
  painter->drawPixmap(offset, pixmap);

  // With DestinationIn only the gradient's alpha counts. For a source 100 high the pixmap is 200:
  // alpha is 50 from row 90 down and falls to 0 at row 70.
  QLinearGradient gradient(x, y, x, y + h);
  gradient.setColorAt(1.0, QColor(0, 0, 0, 50));
  gradient.setColorAt(0.45, QColor(0, 0, 0, 50));
  gradient.setColorAt(0.35, QColor(255, 255, 255, 0));
  gradient.setColorAt(0.0, QColor(255, 255, 255, 0));
  {
    QPainter mask(&pixmap);
    mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    mask.fillRect(bounds, gradient);
  }

  // Together these map y to h - y, so the source's lower edge at h / 2 stays in place: with h =
  // 200, row 90 lands at 110.
  painter->scale(1, -1);
  painter->translate(0, -h);
  painter->drawPixmap(QRectF(x, y, w, h), pixmap, QRectF(x, y, w, h));
  painter->restore();
}
