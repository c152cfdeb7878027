#pragma once
// A one-line label for a name that may be longer than its place: it keeps
// the whole text (text() answers it), shows as much of it as fits with "…"
// at the end, and then offers the whole text as its tool tip. It asks for
// no more width than a few characters, so a long name never widens the
// column it stands in.

#include <QLabel>

class ElidingLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ElidingLabel(QWidget* parent = nullptr);

  // Whether the label shows less than its whole text now.
  bool isElided() const;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The tool tip follows what is shown: the whole text when cut, none else.
  void updateToolTip();
  QString shownText() const;
};
