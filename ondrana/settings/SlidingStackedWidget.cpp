#include "settings/SlidingStackedWidget.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

SlidingStackedWidget::SlidingStackedWidget(QWidget* parent) : QStackedWidget(parent) {}

void SlidingStackedWidget::setSpeed(int speed) { speed_ = speed; }

void SlidingStackedWidget::setAnimation(QEasingCurve::Type animationtype) { animationType_ = animationtype; }

void SlidingStackedWidget::setVerticalMode(bool vertical) { vertical_ = vertical; }

void SlidingStackedWidget::setWrap(bool wrap) { wrap_ = wrap; }

void SlidingStackedWidget::slideInNext() {
  const int now = currentIndex();
  if (wrap_ || now < count() - 1)
    slideInIdx(now + 1);
}

void SlidingStackedWidget::slideInPrev() {
  const int now = currentIndex();
  if (wrap_ || now > 0)
    slideInIdx(now - 1);
}

void SlidingStackedWidget::slideInIdx(int idx, t_direction direction) {
  const int n = count();
  if (n == 0)
    return;
  if (idx >= n) {
    direction = vertical_ ? EnterFromTop : EnterFromRight;
    idx = idx % n;
  } else if (idx < 0) {
    direction = vertical_ ? EnterFromBottom : EnterFromLeft;
    idx = ((idx % n) + n) % n;
  }
  slideInWidget(widget(idx), direction);
}

void SlidingStackedWidget::slideInWidget(QWidget* newWidget, t_direction direction) {
  if (active_)
    return;  // one slide at a time; requests meanwhile are dropped
  active_ = true;
  const int now = currentIndex();
  const int next = indexOf(newWidget);
  if (now == next || next < 0) {
    active_ = false;
    return;
  }
  const int w = frameRect().width();
  const int h = frameRect().height();
  widget(next)->setGeometry(0, 0, w, h);

  if (direction == Automatic) {
    if (now >= next)
      direction = vertical_ ? EnterFromBottom : EnterFromLeft;
    else
      direction = vertical_ ? EnterFromTop : EnterFromRight;
  }
  QPoint offset;
  switch (direction) {
    case EnterFromLeft: offset = QPoint(w, 0); break;
    case EnterFromRight: offset = QPoint(-w, 0); break;
    case EnterFromTop: offset = QPoint(0, h); break;
    default: offset = QPoint(0, -h); break;
  }

  QWidget* current = widget(now);
  QWidget* incoming = widget(next);
  pNow_ = current->pos();
  const QPoint pNext = incoming->pos();
  incoming->move(pNext - offset);
  incoming->show();
  incoming->raise();

  auto* outgoingMove = new QPropertyAnimation(current, "pos");
  outgoingMove->setDuration(speed_);
  outgoingMove->setEasingCurve(animationType_);
  outgoingMove->setStartValue(pNow_);
  outgoingMove->setEndValue(pNow_ + offset);
  auto* incomingMove = new QPropertyAnimation(incoming, "pos");
  incomingMove->setDuration(speed_);
  incomingMove->setEasingCurve(animationType_);
  incomingMove->setStartValue(pNext - offset);
  incomingMove->setEndValue(pNext);

  auto* group = new QParallelAnimationGroup(this);
  group_ = group;
  pNext_ = pNext;
  group->addAnimation(outgoingMove);
  group->addAnimation(incomingMove);
  connect(group, &QParallelAnimationGroup::finished, this, &SlidingStackedWidget::animationDoneSlot);
  next_ = next;
  now_ = now;
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void SlidingStackedWidget::animationDoneSlot() {
  setCurrentIndex(next_);
  widget(now_)->hide();
  widget(now_)->move(pNow_);
  active_ = false;
  emit animationFinished();
}

void SlidingStackedWidget::showPageAtOnce(QWidget* page) {
  const bool sliding = active_;
  if (sliding) {
    // Stopped before its end the group sends no finished(); it deletes itself.
    if (group_)
      group_->stop();
    QWidget* incoming = widget(next_);
    widget(now_)->move(pNow_);
    incoming->move(pNext_);
    if (incoming != page && incoming != currentWidget())
      incoming->hide();
    active_ = false;
  }
  setCurrentWidget(page);
  if (sliding)
    emit animationFinished();
}
