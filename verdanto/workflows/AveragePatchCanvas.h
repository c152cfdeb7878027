#pragma once
// A plain drawing surface of the averaging page whose painting and pointer
// movement the page handles (the patch grid and the single-patch sample).

#include "kvCanvas.h"

#include <functional>

class AveragePatchCanvas : public kvCanvas {
  Q_OBJECT
 public:
  explicit AveragePatchCanvas(QWidget* parent = nullptr);

  std::function<void(QPainter& g)> onPaint;
  std::function<void(int x, int y)> onMouseMove;
  std::function<void()> onMouseExit;

  // The pointer moving to (x, y), as the toolkit reports it.
  void Event_MouseMove(int x, int y) {
    if (onMouseMove)
      onMouseMove(x, y);
  }

 protected:
  void Paint(QPainter& g) override {
    if (onPaint)
      onPaint(g);
  }
  void MouseExit() override {
    if (onMouseExit)
      onMouseExit();
  }
  void mouseMoveEvent(QMouseEvent* event) override;
};
