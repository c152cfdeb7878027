#pragma once
// A page of a stacked widget that asks for no room while another page is
// shown: the stack then asks for the room of the page it shows, not of the
// largest of them all, so a short page is laid out whole in a small window
// where a tall page it does not show would have made it scroll.

#include <QWidget>

class StackedPage : public QWidget {
  Q_OBJECT
 public:
  explicit StackedPage(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;
};
