/*
 * Draws a picture button for stepping back or forward and emits Action when a press is released
 * inside it. Open asks the owner's callbacks once and loads three pictures; after that each state
 * change only redraws, and Paint picks the picture from the current state.
 */
#include "LeftRightButton.h"

#include "GraphicsLibrary.h"

#include <QPainter>

namespace {
const QString kGroup = QStringLiteral("navigation");
}

LeftRightButton::LeftRightButton(QWidget* parent) : kvCanvas(parent) {}

void LeftRightButton::Open() {
  setTransparent(true);
  const int direction = getDirection ? getDirection() : 0;
  backgroundColour_ = getBackgroundColour ? getBackgroundColour() : QColor(0, 0, 0);
  const QString name = direction == 0 ? QStringLiteral("Back") : QStringLiteral("Next");
  disabledIMG = GraphicsLibrary::NamedImage(QStringLiteral("Btn_%1_disabled").arg(name), kGroup);
  enabledIMG = GraphicsLibrary::NamedImage(QStringLiteral("Btn_%1_normal").arg(name), kGroup);
  downIMG = GraphicsLibrary::NamedImage(QStringLiteral("Btn_%1_down").arg(name), kGroup);
  redraw();
}

void LeftRightButton::toggleEnabled(bool enabled) {
  setEnabled(enabled);
  redraw();
}

QImage LeftRightButton::statePicture() const {
  // Disabled is tested first, so it wins even while the button is held down.
  if (!isEnabled())
    return disabledIMG;
  if (isDown_)
    return downIMG;
  return enabledIMG;
}

void LeftRightButton::Paint(QPainter& g) {
  const QImage picture = statePicture();
  if (!picture.isNull())
    g.drawImage(0, 0, picture);
}

bool LeftRightButton::MouseDown(int x, int y) {
  if (!inside(x, y))
    return false;
  isDown_ = true;
  redraw();
  return true;
}

void LeftRightButton::MouseUp(int x, int y) {
  // Cleared before Action is emitted, so a connected slot already finds the button up.
  isDown_ = false;
  redraw();
  if (inside(x, y))
    emit Action();
}
