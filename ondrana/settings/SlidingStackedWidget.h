#pragma once
// A stacked widget that slides the new page in while the old one slides out.

#include <QEasingCurve>
#include <QPoint>
#include <QPointer>
#include <QStackedWidget>

class QParallelAnimationGroup;

class SlidingStackedWidget : public QStackedWidget {
  Q_OBJECT
 public:
  enum t_direction { EnterFromLeft = 0, EnterFromRight = 1, EnterFromTop = 2, EnterFromBottom = 3, Automatic = 4 };

  explicit SlidingStackedWidget(QWidget* parent = nullptr);

  // The page at once, also while a slide runs: the slide stops, its pages go
  // back to their places, and its end no longer takes the page away again.
  void showPageAtOnce(QWidget* page);

 public slots:
  void setSpeed(int speed);
  void setAnimation(QEasingCurve::Type animationtype);
  void setVerticalMode(bool vertical = true);
  void setWrap(bool wrap);
  void slideInNext();
  void slideInPrev();
  void slideInIdx(int idx, SlidingStackedWidget::t_direction direction = Automatic);
  void animationDoneSlot();

 signals:
  void animationFinished();

 protected:
  void slideInWidget(QWidget* widget, t_direction direction = Automatic);

 private:
  int speed_ = 500;
  QEasingCurve::Type animationType_ = QEasingCurve::OutBack;
  bool vertical_ = false;
  int now_ = 0;
  int next_ = 0;
  bool wrap_ = false;
  QPoint pNow_{0, 0};
  QPoint pNext_{0, 0};
  bool active_ = false;
  QPointer<QParallelAnimationGroup> group_;
};
