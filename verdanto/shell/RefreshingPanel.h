#pragma once
// The page panel of a workflow page's sub-steps: one page shown at a time.

#include <QStackedWidget>

class RefreshingPanel : public QStackedWidget {
  Q_OBJECT
 public:
  explicit RefreshingPanel(QWidget* parent = nullptr);

  int Value() const { return currentIndex(); }
  // Shows the page; a change of page raises Change.
  void setValue(int index);
  // Shows the page of a sub-step.
  void DoSetPanel(int index);

 signals:
  void Change();
};
