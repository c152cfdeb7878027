/*
 * Moves the border between two panes by animating the ratio property, where each step sets the
 * pane sizes, repaints and pumps device events.
 */
#include "widgets/KvSplitter.h"

#include "settings/Utilities.h"

#include <QEasingCurve>
#include <QPropertyAnimation>

KvSplitter::KvSplitter(QWidget* parent) : QSplitter(parent) { initialize(); }

KvSplitter::KvSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
  initialize();
}

void KvSplitter::initialize() {
  // Created without a parent, so the destructor has to delete it.
  animation_ = new QPropertyAnimation(this, "ratio");
  animation_->setDuration(800);
  animation_->setEasingCurve(QEasingCurve::InOutCubic);
}

KvSplitter::~KvSplitter() {
  animation_->stop();
  delete animation_;
}

void KvSplitter::setRatio(qreal ratio) {
  ratio_ = ratio;
  const int first = int(ratio);
  const int length = orientation() == Qt::Horizontal ? width() : height();
  // At a width of 1000, a ratio of 300.7 gives panes of 300 and 699 pixels.
  setSizes({first, length - 1 - first});
  updateGeometry();
  repaint();
  Utilities::pumpDeviceEvents();
}

void KvSplitter::animateTo(const QList<int>& sizes) {
  animation_->stop();
  if (sizes.isEmpty())
    return;
  const QList<int> now = this->sizes();
  animation_->setStartValue(qreal(now.isEmpty() ? 0 : now.first()));
  animation_->setEndValue(qreal(sizes.first()));
  animation_->start();
}
