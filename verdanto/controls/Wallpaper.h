#pragma once
// The transparent canvas that draws the skin's wallpaper picture at a page's
// top-left corner.

#include "kvCanvas.h"

#include <QColor>
#include <QImage>

#include <functional>

class Wallpaper : public kvCanvas {
  Q_OBJECT
 public:
  explicit Wallpaper(QWidget* parent = nullptr);

  // Asked once at Open; unanswered: black.
  std::function<QColor()> backgroundColour;

  static QImage pic;
  static bool hasLoaded;
  QColor fillColour() const { return fillColour_; }

 protected:
  void Open() override;
  void Paint(QPainter& g) override;

 private:
  QColor fillColour_ = QColor(0, 0, 0);
};
