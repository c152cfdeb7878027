/*
 * Draws a filled rectangle with a two-coloured border and offers mouse and key events to optional
 * callbacks. An event whose callback is unset or answers false goes on to QWidget's own handling.
 */
#include "kvRectangle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

kvRectangle::kvRectangle(QWidget* parent) : QWidget(parent) {}

void kvRectangle::setFillColor(const QColor& colour) {
  fillColor_ = colour;
  update();
}

void kvRectangle::setTopLeftColor(const QColor& colour) {
  topLeftColor_ = colour;
  update();
}

void kvRectangle::setBottomRightColor(const QColor& colour) {
  bottomRightColor_ = colour;
  update();
}

void kvRectangle::setBorderWidth(int width) {
  borderWidth_ = std::max(0, width);
  update();
}

void kvRectangle::paintEvent(QPaintEvent*) {
  QPainter g(this);
  const int w = width(), h = height();
  g.fillRect(0, 0, w, h, fillColor_);
  // Limits the border to half the smaller side, so opposite edges never overlap: a border of 5 on
  // 10 by 6 becomes 3.
  const int b = std::min({borderWidth_, w / 2, h / 2});
  if (b <= 0)
    return;
  // Top and left in one colour, bottom and right in the other.
  g.fillRect(0, 0, w, b, topLeftColor_);
  g.fillRect(0, 0, b, h, topLeftColor_);
  // Drawn after the top and left edges, so the shared top-right and bottom-left corners take this
  // colour.
  g.fillRect(0, h - b, w, b, bottomRightColor_);
  g.fillRect(w - b, 0, b, h, bottomRightColor_);
}

void kvRectangle::mousePressEvent(QMouseEvent* event) {
  pressClaimed_ = MouseDown && MouseDown(event->pos().x(), event->pos().y());
  if (pressClaimed_)
    event->accept();
  else
    QWidget::mousePressEvent(event);
}

void kvRectangle::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the control that took the press, wherever the
  // pointer is by then.
  if (!pressClaimed_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // Cleared before the callback runs, so each claimed press yields one MouseUp and no member is
  // touched afterwards.
  pressClaimed_ = false;
  event->accept();
  if (MouseUp)
    MouseUp(event->pos().x(), event->pos().y());
}

void kvRectangle::keyPressEvent(QKeyEvent* event) {
  if (KeyDown && KeyDown(event->text()))
    event->accept();
  else
    QWidget::keyPressEvent(event);
}
