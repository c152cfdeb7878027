#include "kvPressableCanvas.h"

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
