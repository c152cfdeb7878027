#pragma once
// The preview canvas of the build-settings page: its backdrop picture with a
// black one-pixel frame along its edges. A click on it does nothing.

#include "kvCanvas.h"

#include <QImage>

class PreviewCanvas : public kvCanvas {
  Q_OBJECT
 public:
  explicit PreviewCanvas(QWidget* parent = nullptr) : kvCanvas(parent) {}

  void setBackdrop(const QImage& picture);
  QImage backdrop() const { return backdrop_; }

 protected:
  void Paint(QPainter& g) override;

 private:
  QImage backdrop_;
};
