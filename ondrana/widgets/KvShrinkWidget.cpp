/*
 * Opens and closes a panel by animating its geometry between its full rectangle and the same
 * rectangle with height 0. The resize and move events record the size and position from which both
 * rectangles are built. The collapsing_ flag tells animationFinished whether the panel must be
 * hidden at the end.
 */
#include "widgets/KvShrinkWidget.h"

#include "common/ConnectionHelpers.h"

#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QResizeEvent>

#include <algorithm>

KvShrinkWidget::KvShrinkWidget(QWidget* parent) : QWidget(parent), position_(pos()) {
  animation_ = new QPropertyAnimation(this, "geometry", this);
  animation_->setDuration(600);
  assertConnect(animation_, SIGNAL(finished()), this, SLOT(animationFinished()), Qt::AutoConnection);
}

QRect KvShrinkWidget::expandedGeometry() const { return QRect(position_, QSize(fullWidth_, fullHeight_)); }

QRect KvShrinkWidget::collapsedGeometry() const { return QRect(position_, QSize(fullWidth_, 0)); }

void KvShrinkWidget::showExpanded() {
  // stop() does not emit finished(), so a close interrupted here never gets to hide the panel.
  animation_->stop();
  collapsing_ = false;
  const QRect target = expandedGeometry();
  // Already open at that size: nothing to animate.
  if (isVisible() && geometry() == target)
    return;
  // A hidden panel starts from height 0; one caught while closing turns round at its present
  // height.
  if (!isVisible())
    setGeometry(collapsedGeometry());
  show();
  animation_->setStartValue(geometry());
  animation_->setEndValue(target);
  animation_->start();
}

void KvShrinkWidget::hideCollapsed() {
  animation_->stop();
  if (!isVisible()) {
    // Not on screen (also a page not shown yet): stays hidden when the page
    // appears.
    hide();
    setGeometry(collapsedGeometry());
    return;
  }
  collapsing_ = true;
  animation_->setStartValue(geometry());
  animation_->setEndValue(collapsedGeometry());
  animation_->start();
}

void KvShrinkWidget::animationFinished() {
  if (!collapsing_)
    return;
  collapsing_ = false;
  hide();
  setGeometry(collapsedGeometry());
}

void KvShrinkWidget::resizeEvent(QResizeEvent* event) {
  // The maxima only grow, so the animation's own shrinking cannot erase them: after 300, a height
  // of 0 leaves 300.
  fullWidth_ = std::max(fullWidth_, event->size().width());
  fullHeight_ = std::max(fullHeight_, event->size().height());
  QWidget::resizeEvent(event);
}

void KvShrinkWidget::moveEvent(QMoveEvent* event) {
  position_ = event->pos();
  QWidget::moveEvent(event);
}

void KvShrinkWidget::paintEvent(QPaintEvent* event) {
  if (drawBackground) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap picture(backgroundImagePath);
    if (!picture.isNull())
      painter.drawPixmap(rect(), picture);
  }
  QWidget::paintEvent(event);
}
