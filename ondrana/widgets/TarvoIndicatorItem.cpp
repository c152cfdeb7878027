#include "widgets/TarvoIndicatorItem.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

TarvoIndicatorItem::TarvoIndicatorItem(const QPixmap& picture, const QString& text, int kind, double scale)
    : scale_(scale), picture_(picture), text_(text), kind_(kind) {}

QRectF TarvoIndicatorItem::boundingRect() const { return QRectF(0, 0, picture_.width(), picture_.height()); }

int TarvoIndicatorItem::textPointSize(double scale) { return std::max(16, int(scale * 72)); }

QRect TarvoIndicatorItem::textRect() const {
  const int x = int(scale_ * 350);
  const int y = int(scale_ * 50);
  // The bottom-right picture points right, so its text stands to the left.
  if (kind_ == 1)
    return QRect(-x, y, picture_.width(), picture_.height());
  return QRect(x, y, picture_.width(), picture_.height());
}

void TarvoIndicatorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->drawPixmap(0, 0, picture_);
  QFont font;
  font.setPointSize(textPointSize(scale_));
  painter->setFont(font);
  const Qt::Alignment alignment = kind_ == 1 ? Qt::AlignRight : Qt::AlignLeft;
  painter->drawText(textRect(), int(alignment), text_);
}
