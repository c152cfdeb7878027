#pragma once
// Draws its source unchanged and, directly below it, an upside-down copy of
// the source's lowest part that starts at 50/255 of its opacity under the
// lower edge and fades out over a fifth of the source's height.

#include <QGraphicsEffect>

class QGraphicsReflectionEffect : public QGraphicsEffect {
 public:
  explicit QGraphicsReflectionEffect(QObject* parent = nullptr);

  // The same rectangle, twice as tall.
  QRectF boundingRectFor(const QRectF& rect) const override;

 protected:
  void draw(QPainter* painter) override;
};
