#include "widgets/TarvoIndicatorItem.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TarvoIndicatorItem::TarvoIndicatorItem(const QPixmap& picture, const QString& text, int kind, double scale)
    : scale_(scale), picture_(picture), text_(text), kind_(kind) {}

QRectF TarvoIndicatorItem::boundingRect() const { return QRectF(0, 0, picture_.width(), picture_.height()); }

int TarvoIndicatorItem::textPointSize(double scale) { return std::max(16, int(scale * 72)); }

QRect TarvoIndicatorItem::textRect() const {
  const int x = int(scale_ * 350);
  const int y = int(scale_ * 50);
  // Inside the picture, whose dark field carries the text: what is painted
  // beyond an item's bounds is cut off. The bottom-right picture points
  // right, so its text stands to the left.
  const int width = std::max(0, picture_.width() - x);
  const int height = std::max(0, picture_.height() - y);
  if (kind_ == 1)
    return QRect(0, y, width, height);
  return QRect(x, y, width, height);
}

Qt::Alignment TarvoIndicatorItem::textAlignment() const { return kind_ == 1 ? Qt::AlignRight : Qt::AlignLeft; }

int TarvoIndicatorItem::fittedPointSize() const {
  const QRect room = textRect();
  QFont font;
  int points = textPointSize(scale_);
  for (; points > 1; --points) {
    font.setPointSize(points);
    const QRect needed = QFontMetrics(font).boundingRect(room, int(textAlignment()), text_);
    if (needed.width() <= room.width() && needed.height() <= room.height())
      break;
  }
  return points;
}

void TarvoIndicatorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->drawPixmap(0, 0, picture_);
  QFont font;
  font.setPointSize(fittedPointSize());
  painter->setFont(font);
  // Light on the picture's dark field.
  painter->setPen(Qt::white);
  painter->drawText(textRect(), int(textAlignment()), text_);
}
