/*
 * Filters the events of a label and a button so that the label follows the button's enabled state
 * and passes left clicks on to it; the filter object is a child of the label and is deleted with
 * it.
 */
#include "widgets/ButtonCaption.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

void ButtonCaption::attach(QLabel* caption, QAbstractButton* button) { new ButtonCaption(caption, button); }

ButtonCaption::ButtonCaption(QLabel* caption, QAbstractButton* button)
    : QObject(caption), caption_(caption), button_(button) {
  caption_->installEventFilter(this);
  button_->installEventFilter(this);
  caption_->setEnabled(button_->isEnabled());
}

bool ButtonCaption::eventFilter(QObject* watched, QEvent* event) {
  if (watched == button_) {
    if (event->type() == QEvent::EnabledChange)
      caption_->setEnabled(button_->isEnabled());
    return false;
  }
  if (watched != caption_)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  // Qt reports the second press of a fast pair as a double click; unless it counts as a press,
  // that click is lost.
  case QEvent::MouseButtonDblClick: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !button_->isEnabled() || !button_->isVisible())
      return false;
    pressed_ = true;
    button_->setDown(true);
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only a release after an accepted press counts. Released off the label, the button comes up
    // without a click.
    if (mouse->button() != Qt::LeftButton || !pressed_)
      return false;
    pressed_ = false;
    button_->setDown(false);
    if (caption_->rect().contains(mouse->pos()) && button_->isEnabled())
      button_->click();
    return true;
  }
  default:
    return false;
  }
}
