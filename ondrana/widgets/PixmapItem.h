#pragma once
// A picture item that a property animation can move: the selection cursors
// of the patch grid.

#include <QGraphicsPixmapItem>
#include <QObject>

class PixmapItem : public QObject, public QGraphicsPixmapItem {
  Q_OBJECT
  Q_PROPERTY(QPointF pos READ pos WRITE setPos)

 public:
  explicit PixmapItem(const QPixmap& pixmap, QGraphicsItem* parent = nullptr);
};
