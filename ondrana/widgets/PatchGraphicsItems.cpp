#include "widgets/PatchGraphicsItems.h"

#include <QFont>
#include <QPainter>

namespace patchitems {

QFont labelFont() {
  QFont font;
  font.setWeight(50);
  font.setPixelSize(10);
  return font;
}

// The label's baseline: inside the left edge for the columns left of the
// middle, inside the right edge for the others.
QPoint labelPoint(int width, int height, int columnIndex) {
  return QPoint(columnIndex < 2 ? 10 : width - 15, height / 2 + 5);
}

}  // namespace patchitems

PatchWithLabel::PatchWithLabel(int width, int height, const QColor& color, const QString& label, int columnIndex)
    : width(width), height(height), color(color), label(label), columnIndex(columnIndex) {}

PatchWithLabel::~PatchWithLabel() = default;

QRectF PatchWithLabel::boundingRect() const { return QRectF(0, 0, width, height); }

void PatchWithLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setBrush(QBrush(color, Qt::SolidPattern));
  painter->setPen(Qt::white);
  painter->drawRect(QRect(0, 0, width, height));
  if (!showLabel) return;
  painter->setPen(columnIndex < 2 ? Qt::black : Qt::white);
  painter->setFont(patchitems::labelFont());
  painter->drawText(patchitems::labelPoint(width, height, columnIndex), label);
}

LabelWithoutPatch::LabelWithoutPatch(int width, int height, const QString& label, int columnIndex)
    : width(width), height(height), label(label), columnIndex(columnIndex) {}

LabelWithoutPatch::~LabelWithoutPatch() = default;

QRectF LabelWithoutPatch::boundingRect() const { return QRectF(0, 0, width, height); }

void LabelWithoutPatch::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(Qt::darkGray);
  // The last row of the grey charts, S, has no separator under it.
  if (!label.contains(QLatin1Char('S'), Qt::CaseSensitive)) painter->drawLine(0, height, width, height);
  painter->setPen(Qt::black);
  painter->setFont(patchitems::labelFont());
  painter->drawText(patchitems::labelPoint(width, height, columnIndex), label);
}
