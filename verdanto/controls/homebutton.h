#pragma once
// The Home button of the main window's step navigation, drawn from the
// "navigation" pictures; it shows its state as the canvas's backdrop.

#include "kvCanvas.h"

#include <QColor>
#include <QImage>

#include <functional>

class homebutton : public kvCanvas {
  Q_OBJECT
 public:
  explicit homebutton(QWidget* parent = nullptr);

  // Asked once at Open; unanswered: black.
  std::function<QColor()> getBackgrounColour;

  void toggleEnabled(bool enabled);
  void ping() { DoPaint(); }
  void setBackgroundColor(const QColor& colour) { backgroundColour_ = colour; }
  QColor backgroundColour() const { return backgroundColour_; }
  bool isDown() const { return isDown_; }
  // The picture the button shows now (its backdrop).
  QImage shownPicture() const { return shown_; }

  QImage homePicture, homePictureDisabled, homePictureDown;

 signals:
  void Action();

 protected:
  void Open() override;
  void Paint(QPainter& g) override;
  bool MouseDown(int x, int y) override;
  void MouseUp(int x, int y) override;

 private:
  void DoPaint();
  void showPicture(const QImage& picture);
  bool inside(int x, int y) const { return x > 0 && x < width() && y > 0 && y < height(); }

  QColor backgroundColour_ = QColor(0, 0, 0);
  bool isDown_ = false;
  QImage shown_;
};
