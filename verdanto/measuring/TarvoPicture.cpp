#include "TarvoPicture.h"

#include "GraphicsLibrary.h"

#include <QPainter>

TarvoPicture::TarvoPicture(const QString& pictureName, QWidget* parent) : kvCanvas(parent), name_(pictureName) {
  setTransparent(true);
}

void TarvoPicture::Open() { backdrop_ = GraphicsLibrary::NamedImage(name_, QStringLiteral("QeTarvo")); }

void TarvoPicture::Paint(QPainter& g) {
  if (!backdrop_.isNull())
    g.drawImage(0, 0, backdrop_);
  // The frame is drawn whether or not the picture was found.
  g.setBrush(Qt::NoBrush);
  g.setPen(QPen(QColor(0, 0, 0), 1));
  g.drawRect(0, 0, width() - 1, height() - 1);
}
