#pragma once
// Fading widgets carry a QGraphicsOpacityEffect; these read and change its
// opacity. A widget without one counts as fully opaque and is left alone.

#include <QtGlobal>

class QWidget;

qreal widgetOpacity(const QWidget* widget);
void setWidgetOpacity(QWidget* widget, qreal opacity);
