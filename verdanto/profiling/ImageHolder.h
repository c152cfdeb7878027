#pragma once
// A bevel button that carries one picture; its owner sets how it looks and
// toggles, and shows the held picture elsewhere. It draws nothing of its own.

#include <QImage>
#include <QPushButton>

class ImageHolder : public QPushButton {
  Q_OBJECT
 public:
  explicit ImageHolder(QWidget* parent = nullptr) : QPushButton(parent) {}

  // Replaces the held picture (a null picture: none); no redraw, no event.
  void SetImage(const QImage& picture) { pic = picture; }
  // The held picture; a null picture when none was set.
  QImage getPicture() const { return pic; }

  QImage pic;
};
