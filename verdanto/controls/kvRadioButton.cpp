/*
 * Keeps one on/off flag and paints the shared picture for it, resizing the control to that
 * picture. Both setValue and a release inside redraw and store the new state before Action goes
 * out, so handlers read the new Value().
 */
#include "kvRadioButton.h"

#include "GraphicsLibrary.h"

#include <QPainter>

bool kvRadioButton::HasSetup = false;
QImage kvRadioButton::OffPic;
QImage kvRadioButton::OnPic;

kvRadioButton::kvRadioButton(QWidget* parent) : kvCanvas(parent) {
  if (!HasSetup)
    Setup();
  redraw();
}

void kvRadioButton::Setup() {
  OffPic = GraphicsLibrary::NamedImage(QStringLiteral("RadiobuttonOff"), QStringLiteral("radio"));
  OnPic = GraphicsLibrary::NamedImage(QStringLiteral("RadiobuttonOn"), QStringLiteral("radio"));
  HasSetup = true;
}

void kvRadioButton::Open() { emit Initialize(); }

void kvRadioButton::setValue(bool value) {
  isOn_ = value;
  redraw();
  if (value)
    emit Action();
}

void kvRadioButton::Paint(QPainter& g) {
  const QImage picture = isOn_ ? OnPic : OffPic;
  if (picture.isNull())
    return;
  // The button takes its picture's size; it shows from the next paint.
  if (picture.width() != width() || picture.height() != height())
    resize(picture.width(), picture.height());
  g.drawImage(0, 0, picture);
}

// Declines the press while the button is on. MouseUp flips the flag without checking it, so it
// relies on this to keep a click from switching the button off.
bool kvRadioButton::MouseDown(int, int) { return isEnabled() && !isOn_; }

void kvRadioButton::MouseUp(int x, int y) {
  if (inside(x, y) && isEnabled()) {
    isOn_ = !isOn_;
    redraw();
    emit Action();
  }
}
