#pragma once
// The Back and Next buttons of the main window's step navigation: one class,
// whose direction the owner gives once while it opens.

#include "kvCanvas.h"

#include <QColor>
#include <QImage>

#include <functional>

class LeftRightButton : public kvCanvas {
  Q_OBJECT
 public:
  explicit LeftRightButton(QWidget* parent = nullptr);

  // Asked once at Open: 0 is Back, every other answer Next; unanswered: 0.
  std::function<int()> getDirection;
  std::function<QColor()> getBackgroundColour;

  void toggleEnabled(bool enabled);
  void ping() { redraw(); }
  QColor backgroundColour() const { return backgroundColour_; }
  bool isDown() const { return isDown_; }
  QImage statePicture() const;

  QImage disabledIMG, downIMG, enabledIMG;

 signals:
  void Action();

 protected:
  void Open() override;
  void Paint(QPainter& g) override;
  bool MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;

 private:
  bool inside(int x, int y) const { return x >= 0 && x <= width() && y >= 0 && y <= height(); }

  QColor backgroundColour_ = QColor(0, 0, 0);
  bool isDown_ = false;
};
