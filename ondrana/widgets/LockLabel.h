#pragma once
// The padlock label of the patch-set pages: a white padlock when locked,
// with its text centred over it. Its own text and pixmap are not painted.

#include <QLabel>

class LockLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LockLabel(QWidget* parent = nullptr);

  QString shownText() const { return shownText_; }
  void setShownText(const QString& text) { shownText_ = text; }
  bool isLocked() const { return locked_; }
  void setLocked(bool locked) { locked_ = locked; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString shownText_;
  bool locked_ = false;
};
