/*
 * Paints the a*b* plane at one lightness as a coarse picture stretched over a square, then the
 * axes, their labels and whatever the owner adds through Paint. Writing the lightness only drops
 * the picture; the next paint rebuilds it, so repaints in between convert no colours. The picture
 * and the points given to the owner both go through SliceSquare, which keeps them aligned on a
 * canvas of any shape.
 */
#include "GamutSliceView.h"

#include "Lab2SRGBTransformer.h"
#include "Vantor.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// The longer side wins, so the square covers the canvas and its overhang is cropped: 300 x 200
// gives s = 300, x0 = 0, y0 = -50.
SliceSquare SliceSquare::of(int width, int height) {
  const int s = std::max(width, height);
  return {s, int(std::trunc((width - s) / 2.0)), int(std::trunc((height - s) / 2.0))};
}

// b* is flipped because pixel rows grow downwards. On a 300 x 200 canvas a* = b* = 0 lands on
// (150, 100), the centre.
QPoint SliceSquare::pixel(double a, double b) const {
  return {x0 + int(std::trunc((a + 128) / 256 * s)), y0 + int(std::trunc((1 - (b + 128) / 256) * s))};
}

GamutSliceView::GamutSliceView(QWidget* parent) : QWidget(parent) {
  // Qt does not clear the background first, so each paint has to cover the whole canvas; the
  // square does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void GamutSliceView::setLuminance(double value) {
  lValue = value;
  cachedImage.reset();
  update();
}

void GamutSliceView::CacheImageForLuminance() {
  // One transformer for every canvas, for the whole run.
  static const std::shared_ptr<Lab2SRGBTransformer> transformer = Vantor::getLab2SRGBTransform();
  QImage picture(50, 50, QImage::Format_RGB32);
  for (int i = 0; i < 50; ++i) {
    const double a = i / 50.0 * 256 - 128;
    for (int j = 0; j < 50; ++j) {
      // Row 0 holds the highest b*, 122.88, and row 49 holds -128, matching the flip in
      // SliceSquare::pixel.
      const double b = (49 - j) / 50.0 * 256 - 128;
      const auto colour = std::make_shared<KvColorRef>(QVector<double>{lValue, a, b}, Vantor::kvColorSpaceLab);
      picture.setPixel(i, j, transformer->doTransform(colour).rgb());
    }
  }
  cachedImage = picture;
  ++builds;
}

QPoint GamutSliceView::PixelLocationForColor(const KvColorRefPtr& colour) const {
  const QVector<double> c = colour->getCoordinates();
  return SliceSquare::of(width(), height()).pixel(c.value(1), c.value(2));
}

void GamutSliceView::paintCut(QPainter& g) {
  if (!cachedImage)
    CacheImageForLuminance();
  // The size comes from the painter's device, while PixelLocationForColor uses the widget's; the
  // overlay fits only when the two are equal.
  const int W = g.device()->width();
  const int H = g.device()->height();
  const SliceSquare sq = SliceSquare::of(W, H);
  g.setRenderHint(QPainter::SmoothPixmapTransform, true);
  g.drawImage(QRect(sq.x0, sq.y0, sq.s, sq.s), *cachedImage);
  // Dark planes get white axes, lighter ones black, both about half transparent.
  QColor axis = lValue <= 25 ? QColor(255, 255, 255) : QColor(0, 0, 0);
  axis.setAlpha(255 - 127);
  g.setPen(QPen(axis, 1));
  g.drawLine(QPointF(0, H / 2.0), QPointF(W, H / 2.0));
  g.drawLine(QPointF(W / 2.0, 0), QPointF(W / 2.0, H));
  g.setFont(QFont(QStringLiteral("System")));
  const QFontMetricsF m(g.font());
  auto label = [&](const QString& text, auto place) {
    const QRectF r = m.boundingRect(QRectF(0, 0, 1000000, 1000000), Qt::AlignLeft | Qt::AlignTop, text);
    const int tw = int(r.width());
    const int th = int(r.height());
    g.drawText(place(tw, th), text);
  };
  label(QStringLiteral("-a"), [&](int, int th) { return QPointF(5, H / 2.0 - th / 2.0); });
  label(QStringLiteral("+a"), [&](int tw, int th) { return QPointF(W - tw - 5, H / 2.0 - th / 2.0); });
  label(QStringLiteral("-b"), [&](int tw, int th) { return QPointF(W / 2.0 + tw / 2.0, H - th / 2.0); });
  label(QStringLiteral("+b"), [&](int tw, int th) { return QPointF(W / 2.0 + tw / 2.0, th); });
  if (Paint)
    Paint(this, g);
}

void GamutSliceView::paintEvent(QPaintEvent*) {
  QPainter g(this);
  paintCut(g);
}
