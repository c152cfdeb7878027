#pragma once
// The press-and-release behaviour the picture buttons share: the pointer's
// inside state, the pushed state, and the action on a release inside the
// button (bounds inclusive of the right and bottom edges).

#include "kvCanvas.h"

#include <QImage>

class QPainter;

class kvPressableCanvas : public kvCanvas {
  Q_OBJECT
 public:
  using kvCanvas::kvCanvas;

  bool mouseIn() const { return mouseIn_; }
  bool mouseIsDown() const { return mouseIsDown_; }

 protected:
  bool MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;
  void MouseEnter() override;
  void MouseExit() override;

  // Raised by a release inside an enabled button.
  virtual void triggerAction() = 0;

  bool inside(int x, int y) const { return x >= 0 && x <= width() && y >= 0 && y <= height(); }

  // The picture of the state: disabled, else pushed, else under the pointer,
  // else standard.
  const QImage& pictureForState(const QImage& standard, const QImage& hover, const QImage& pushed,
                                const QImage& disabled) const;
  // A transparent picture the size of what the painter draws on.
  QImage transparentPictureFor(QPainter& g) const;

 private:
  bool mouseIn_ = false, mouseIsDown_ = false;
};
