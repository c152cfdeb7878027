#pragma once
// A label for an instruction picture that gives way to the text and buttons
// around it: it asks for its picture's own size, takes as little as a third
// of it where the page is short of room, and draws the picture as large as
// its place allows with its shape kept, never larger than drawn.

#include <QLabel>

class FittingPictureLabel : public QLabel {
  Q_OBJECT
 public:
  explicit FittingPictureLabel(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The rectangle the picture is drawn in, inside the label.
  QRect pictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
