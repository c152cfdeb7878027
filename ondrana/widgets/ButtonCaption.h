#pragma once
// A label under a picture button that acts as part of it: a left click on
// the label clicks the button (the button shows itself pressed while the
// mouse is held on the label), and the label is enabled while the button
// is. The caption object belongs to the label.

#include <QObject>

class QAbstractButton;
class QLabel;

class ButtonCaption : public QObject {
 public:
  static void attach(QLabel* caption, QAbstractButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ButtonCaption(QLabel* caption, QAbstractButton* button);

  QLabel* caption_;
  QAbstractButton* button_;
  bool pressed_ = false;
};
