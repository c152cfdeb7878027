/*
 * Replaces QLabel's painting: when locked, the padlock is stretched over the label's whole
 * rectangle, and the text is drawn last to stay on top.
 */
#include "widgets/LockLabel.h"

#include "widgets/WidgetResources.h"

#include <QPainter>
#include <QPixmap>

LockLabel::LockLabel(QWidget* parent) : QLabel(parent) { registerWidgetImages(); }

void LockLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (locked_) {
    const QPixmap lock(QStringLiteral(":/Lock_White_45x45.png"));
    if (!lock.isNull())
      painter.drawPixmap(rect(), lock);
  }
  painter.drawText(rect(), Qt::AlignCenter, shownText_);
}
