/*
 * Draws a help picture through an off-screen image and emits Action when a press ends inside the
 * button.
 */
#include "InfoButton.h"

#include "GraphicsLibrary.h"

#include <QPainter>

InfoButton::InfoButton(QWidget* parent) : kvCanvas(parent) {}

void InfoButton::Open() {
  backgroundColour_ = GetBackgroundColour ? GetBackgroundColour() : QColor(0, 0, 0);
  buttonImage = GraphicsLibrary::NamedImage(QStringLiteral("getinfo"), QStringLiteral("workflow"));
}

void InfoButton::doDraw(QPainter* g) {
  if (!g || !g->device() || buttonImage.isNull())
    return;
  const int w = g->device()->width(), h = g->device()->height();
  if (offscreen_.isNull() || offscreen_.width() != w || offscreen_.height() != h)
    offscreen_ = kvTransparentPicture(w, h);
  {
    // The inner scope ends this painter before offscreen_ serves as a source below.
    QPainter p(&offscreen_);
    p.drawImage(0, 0, buttonImage);
  }
  g->drawImage(0, 0, offscreen_);
}

// Every press is taken, so the release decides: letting go outside cancels it.
void InfoButton::MouseUp(int x, int y) {
  if (x >= 0 && x <= width() && y >= 0 && y <= height())
    emit Action();
}
