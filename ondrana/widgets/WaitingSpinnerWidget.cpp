/*
 * Draws a ring of bars whose brightest one moves on by one place at each timer tick. The size
 * setters feed updateSize, and the line count and speed feed updateTimer, so the widget's fixed
 * size and the timer's interval follow the fields. The timer advances currentCounter_ and requests
 * a repaint; paintEvent then asks lineColor for each bar's fade relative to that counter. start
 * and stop switch the timer, the visibility and, if asked for, the parent's enabled state
 * together.
 */
#include "widgets/WaitingSpinnerWidget.h"

#include "common/ConnectionHelpers.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

WaitingSpinnerWidget::WaitingSpinnerWidget(QWidget* parent, bool centerOnParent, bool disableParent)
    : QWidget(parent), centerOnParent_(centerOnParent), disableParent_(disableParent) {
  initialize();
}

WaitingSpinnerWidget::WaitingSpinnerWidget(Qt::WindowModality modality, QWidget* parent, bool centerOnParent,
                                           bool disableParent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint),
      centerOnParent_(centerOnParent),
      disableParent_(disableParent) {
  setWindowModality(modality);
  setAttribute(Qt::WA_TranslucentBackground);
  initialize();
}

// The timer must exist before updateTimer uses it. The explicit hide keeps a child spinner from
// appearing along with its parent before start is called.
void WaitingSpinnerWidget::initialize() {
  timer_ = new QTimer(this);
  assertConnect(timer_, SIGNAL(timeout()), this, SLOT(rotate()), Qt::AutoConnection);
  updateSize();
  updateTimer();
  hide();
}

void WaitingSpinnerWidget::setRoundness(qreal roundness) { roundness_ = std::clamp(roundness, 0.0, 100.0); }

void WaitingSpinnerWidget::setRevolutionsPerSecond(qreal revolutions) {
  revolutionsPerSecond_ = revolutions;
  updateTimer();
}

// The counter goes back to 0 because its old value may lie beyond a smaller ring.
void WaitingSpinnerWidget::setNumberOfLines(int lines) {
  numberOfLines_ = lines;
  currentCounter_ = 0;
  updateTimer();
}

void WaitingSpinnerWidget::setLineLength(int length) {
  lineLength_ = length;
  updateSize();
}

void WaitingSpinnerWidget::setLineWidth(int width) {
  lineWidth_ = width;
  updateSize();
}

void WaitingSpinnerWidget::setInnerRadius(int radius) {
  innerRadius_ = radius;
  updateSize();
}

// The square just holds the ring: an inner radius of 10 and a length of 7 give a side of 34.
void WaitingSpinnerWidget::updateSize() {
  const int side = 2 * (innerRadius_ + lineLength_);
  setFixedSize(side, side);
}

// One tick moves one bar, so a full turn takes as many ticks as there are lines: 12 lines at 1
// revolution per second give int(83.3), or 83 ms.
void WaitingSpinnerWidget::updateTimer() {
  timer_->setInterval(int(1000 / (numberOfLines_ * revolutionsPerSecond_)));
}

void WaitingSpinnerWidget::updatePosition() {
  if (centerOnParent_ && parentWidget())
    move(parentWidget()->width() / 2 - width() / 2, parentWidget()->height() / 2 - height() / 2);
}

void WaitingSpinnerWidget::start() {
  updatePosition();
  spinning_ = true;
  show();
  if (disableParent_ && parentWidget())
    parentWidget()->setEnabled(false);
  // Starting a spinner that already turns leaves the counter alone, so the ring does not jump
  // back.
  if (!timer_->isActive()) {
    timer_->start();
    currentCounter_ = 0;
  }
}

void WaitingSpinnerWidget::stop() {
  spinning_ = false;
  hide();
  if (disableParent_ && parentWidget())
    parentWidget()->setEnabled(true);
  if (timer_->isActive()) {
    timer_->stop();
    currentCounter_ = 0;
  }
}

void WaitingSpinnerWidget::rotate() {
  ++currentCounter_;
  if (currentCounter_ >= numberOfLines_)
    currentCounter_ = 0;
  update();
}

QColor WaitingSpinnerWidget::lineColor(int line, int current, int lineCount, qreal trailFadePercentage,
                                       qreal minOpacityPercent, const QColor& color) {
  if (lineCount <= 0)
    return color;
  const int distance = ((current - line) % lineCount + lineCount) % lineCount;
  if (distance == 0)
    return color;
  QColor result = color;
  // With 12 lines and a fade of 70 percent the trail is ceil(7.7), or 8 bars. For an opaque colour
  // and a floor of 0.15, distance 1 gets about 0.91, distance 8 about 0.24, and distances 9 to 11
  // the floor itself.
  const int trail = int(std::ceil((lineCount - 1) * trailFadePercentage / 100.0));
  const qreal floor = minOpacityPercent / 100.0;
  if (distance > trail) {
    result.setAlphaF(floor);
  } else {
    const qreal alpha = color.alphaF();
    result.setAlphaF(std::clamp(alpha - distance * (alpha - floor) / (trail + 1), 0.0, 1.0));
  }
  return result;
}

void WaitingSpinnerWidget::paintEvent(QPaintEvent*) {
  // Repeated at each paint, so the spinner returns to the centre after the parent has been
  // resized.
  updatePosition();
  QPainter painter(this);
  painter.fillRect(rect(), Qt::transparent);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  if (currentCounter_ >= numberOfLines_)
    currentCounter_ = 0;
  const qreal centre = innerRadius_ + lineLength_;
  for (int i = 0; i < numberOfLines_; ++i) {
    // Each bar starts from the untouched coordinate system; without save and restore the rotations
    // would add up.
    painter.save();
    painter.translate(centre, centre);
    painter.rotate(qreal(i) * 360.0 / numberOfLines_);
    painter.translate(innerRadius_, 0);
    painter.setBrush(
        lineColor(i, currentCounter_, numberOfLines_, trailFadePercentage_, minimumTrailOpacity_, color_));
    painter.drawRoundedRect(QRectF(0, -(lineWidth_ / 2), lineLength_, lineWidth_), roundness_, roundness_,
                            Qt::RelativeSize);
    painter.restore();
  }
}
