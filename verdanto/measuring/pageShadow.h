#pragma once
// A drop shadow beside a chart page on screen: one skin picture stretched over
// the whole control on a plain colour. Picture and colour are fixed when the
// control opens.

#include "kvCanvas.h"

#include <QColor>
#include <QImage>

#include <functional>

class pageShadow : public kvCanvas {
  Q_OBJECT
 public:
  explicit pageShadow(QWidget* parent = nullptr);

  // Asked once at Open, isRight first; unanswered: false and black.
  std::function<bool()> isRight;
  std::function<QColor()> getBackgroundColor;

  QColor backgroundColour() const { return backgroundColour_; }
  const QImage& pic() const { return pic_; }

 protected:
  void Open() override;
  void Paint(QPainter& g) override;

 private:
  QColor backgroundColour_ = QColor(0, 0, 0);
  QImage pic_;
};
