/*
 * Constructs the item without a QObject parent; ownership follows the graphics side.
 */
#include "widgets/PixmapItem.h"

PixmapItem::PixmapItem(const QPixmap& pixmap, QGraphicsItem* parent) : QObject(), QGraphicsPixmapItem(pixmap, parent) {}
