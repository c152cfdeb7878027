#pragma once
// The frame around one sample of the colour comparison: a rectangle whose
// border shows whether its sample is the one the next measurement fills.
// The look is the frame's only record of that.

#include "kvRectangle.h"

class SelectedGroup : public kvRectangle {
  Q_OBJECT
 public:
  explicit SelectedGroup(QWidget* parent = nullptr);

  // Blue border when active, dark grey otherwise; nothing else changes.
  void SetActive(bool active);
};
