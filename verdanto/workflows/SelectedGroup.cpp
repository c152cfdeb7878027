/*
 * Shows a frame's active state by giving both of its border colours one value, blue or grey.
 */
#include "SelectedGroup.h"

SelectedGroup::SelectedGroup(QWidget* parent) : kvRectangle(parent) {}

void SelectedGroup::SetActive(bool active) {
  const QColor border = active ? QColor(0, 0, 255) : QColor(80, 80, 80);
  setTopLeftColor(border);
  setBottomRightColor(border);
}
