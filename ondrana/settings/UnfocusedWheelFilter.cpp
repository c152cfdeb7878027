#include "settings/UnfocusedWheelFilter.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

UnfocusedWheelFilter::UnfocusedWheelFilter(QObject* parent) : QObject(parent) {}

bool UnfocusedWheelFilter::isWheelBox(const QObject* object) {
  return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

bool UnfocusedWheelFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Polish && isWheelBox(watched)) {
    // Qt gives such a box the focus on the wheel before it delivers it; a
    // box then takes the focus only by a click or the keyboard.
    auto* box = static_cast<QWidget*>(watched);
    if (box->focusPolicy() == Qt::WheelFocus)
      box->setFocusPolicy(Qt::StrongFocus);
    return false;
  }
  if (event->type() != QEvent::Wheel || !isWheelBox(watched))
    return false;
  auto* box = static_cast<QWidget*>(watched);
  if (box->hasFocus())
    return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  // Taken here either way: Qt would otherwise hand an ignored wheel to the
  // parents a second time.
  passToParents(box, *wheel);
  wheel->accept();
  return true;
}

bool UnfocusedWheelFilter::passToParents(QWidget* box, const QWheelEvent& event) {
  QPointF position = event.position();
  for (QWidget* widget = box; !widget->isWindow() && !widget->testAttribute(Qt::WA_NoMousePropagation);) {
    position += widget->pos();
    widget = widget->parentWidget();
    if (!widget)
      break;
    QWheelEvent passed(position, event.globalPosition(), event.pixelDelta(), event.angleDelta(), event.buttons(),
                       event.modifiers(), event.phase(), event.inverted(), event.source());
    passed.setTimestamp(event.timestamp());
    QCoreApplication::sendEvent(widget, &passed);
    if (passed.isAccepted())
      return true;
  }
  return false;
}
