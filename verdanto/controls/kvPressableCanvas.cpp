/*
 * Tracks whether the pointer is inside and whether the button is pushed, redrawing after each
 * mouse event. Subclasses paint the picture that pictureForState selects and put their effect in
 * triggerAction.
 */
#include "kvPressableCanvas.h"

#include <QPainter>

bool kvPressableCanvas::MouseDown(int x, int y) {
  if (inside(x, y) && isEnabled()) {
    mouseIsDown_ = true;
    redraw();
    return true;
  }
  mouseIn_ = false;
  mouseIsDown_ = false;
  redraw();
  return false;
}

void kvPressableCanvas::MouseUp(int x, int y) {
  if (inside(x, y) && isEnabled()) {
    mouseIn_ = true;
    mouseIsDown_ = false;
    redraw();
    // Comes last, so the handler finds the button already released, and no member is touched after
    // it returns.
    triggerAction();
    return;
  }
  mouseIn_ = false;
  mouseIsDown_ = false;
  redraw();
}

void kvPressableCanvas::MouseEnter() {
  mouseIn_ = true;
  redraw();
}

void kvPressableCanvas::MouseExit() {
  mouseIn_ = false;
  mouseIsDown_ = false;
  redraw();
}

// Returns a reference to one of the arguments, so the caller's images must outlive its use.
const QImage& kvPressableCanvas::pictureForState(const QImage& standard, const QImage& hover, const QImage& pushed,
                                                 const QImage& disabled) const {
  if (!isEnabled())
    return disabled;
  if (mouseIsDown())
    return pushed;
  if (mouseIn())
    return hover;
  return standard;
}

QImage kvPressableCanvas::transparentPictureFor(QPainter& g) const {
  return kvTransparentPicture(g.device() ? g.device()->width() : width(), g.device() ? g.device()->height() : height());
}
