/*
 * Opens the control once: sets the background from the workflow colour, runs Open and emits
 * Opened. opened_ is set before Open runs, so a nested call to Event_Open returns at once.
 */
#include "kvContainerControl.h"

#include "Extensions.h"
#include "GlobalAccess.h"

#include <QShowEvent>

kvContainerControl::kvContainerControl(QWidget* parent) : QWidget(parent) {}

void kvContainerControl::Event_Open() {
  if (opened_)
    return;
  setAutoFillBackground(true);
  const QColor colour = Extensions::ConvertColorForDisplay(GlobalAccess::workflowBackgroundColour());
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  opened_ = true;
  Open();
  emit Opened();
}

void kvContainerControl::showEvent(QShowEvent* event) {
  if (!opened_)
    Event_Open();
  QWidget::showEvent(event);
}
