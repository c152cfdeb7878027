/*
 * Loads a named picture at Open and draws it unscaled at the top-left corner, or nothing when it
 * is null.
 */
#include "AppLogo.h"

#include "GraphicsLibrary.h"

#include <QPainter>

AppLogo::AppLogo(QWidget* parent) : kvCanvas(parent) {}

void AppLogo::Open() { img = GraphicsLibrary::NamedImage(QStringLiteral("titlebar"), QStringLiteral("application")); }

void AppLogo::Paint(QPainter& g) {
  if (!img.isNull())
    g.drawImage(0, 0, img);
}
