#pragma once
// The help button near the bottom-left of the workflow frame.

#include "kvCanvas.h"

#include <QColor>
#include <QImage>

#include <functional>

class InfoButton : public kvCanvas {
  Q_OBJECT
 public:
  explicit InfoButton(QWidget* parent = nullptr);

  // Asked once at Open; unanswered: black.
  std::function<QColor()> GetBackgroundColour;

  void doDraw(QPainter* g);
  void ping() { redraw(); }
  QColor backgroundColour() const { return backgroundColour_; }
  const QImage& offscreen() const { return offscreen_; }
  QImage buttonImage;

 signals:
  void Action();

 protected:
  void Open() override;
  void Paint(QPainter& g) override { doDraw(&g); }
  bool MouseDown(int, int) override { return true; }
  void MouseUp(int x, int y) override;

 private:
  QImage offscreen_;
  QColor backgroundColour_ = QColor(0, 0, 0);
};
