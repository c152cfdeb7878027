#include "Wallpaper.h"

#include "GraphicsLibrary.h"

#include <QPainter>

QImage Wallpaper::pic;
bool Wallpaper::hasLoaded = false;

Wallpaper::Wallpaper(QWidget* parent) : kvCanvas(parent) {}

void Wallpaper::Open() {
  setTransparent(true);
  fillColour_ = backgroundColour ? backgroundColour() : QColor(0, 0, 0);
  if (!hasLoaded) {
    pic = GraphicsLibrary::NamedImage(QStringLiteral("wallpaper"), QStringLiteral("application"));
    hasLoaded = true;
  }
}

void Wallpaper::Paint(QPainter& g) {
  if (!pic.isNull())
    g.drawImage(0, 0, pic);
}
