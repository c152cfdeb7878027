/*
 * Both functions act only on an opacity effect; a null widget, or one with another kind of effect,
 * reads as 1.0 and ignores writes.
 */
#include "widgets/WidgetOpacity.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

qreal widgetOpacity(const QWidget* widget) {
  if (!widget)
    return 1.0;
  if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect()))
    return effect->opacity();
  return 1.0;
}

void setWidgetOpacity(QWidget* widget, qreal opacity) {
  if (!widget)
    return;
  if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect()))
    effect->setOpacity(opacity);
}
