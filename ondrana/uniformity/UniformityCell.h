#pragma once
// One cell of the uniformity grid: where it lies on the page and which row
// and column of the measurement list it stands for.

#include <QRect>

struct UniformityCell {
  QRect rect;
  int row = 0;
  int column = 0;
};
