#pragma once
// The program's logo in the main window's top-left corner.

#include "kvCanvas.h"

#include <QImage>

#include <functional>

class AppLogo : public kvCanvas {
  Q_OBJECT
 public:
  explicit AppLogo(QWidget* parent = nullptr);

  // The owner's handler of a press: true takes it.
  std::function<bool(int x, int y)> MouseDownHandler;
  QImage img;

 protected:
  void Open() override;
  void Paint(QPainter& g) override;
  bool MouseDown(int x, int y) override { return MouseDownHandler ? MouseDownHandler(x, y) : false; }
};
