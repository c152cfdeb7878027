#include "pageShadow.h"

#include "GraphicsLibrary.h"

#include <QPainter>

pageShadow::pageShadow(QWidget* parent) : kvCanvas(parent) {}

void pageShadow::Open() {
  const bool right = isRight ? isRight() : false;
  pic_ = GraphicsLibrary::NamedImage(right ? QStringLiteral("PageShadowRight") : QStringLiteral("PageShadow"),
                                     QStringLiteral("measurement display"));
  backgroundColour_ = getBackgroundColor ? getBackgroundColor() : QColor(0, 0, 0);
}

void pageShadow::Paint(QPainter& g) {
  // The whole control every time, whatever part asked to be repainted.
  g.fillRect(QRect(0, 0, width(), height()), backgroundColour_);
  // A skin without the picture leaves the plain colour.
  if (pic_.isNull())
    return;
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  g.drawImage(QRect(0, 0, width(), height()), pic_, QRect(0, 0, pic_.width(), pic_.height()));
}
