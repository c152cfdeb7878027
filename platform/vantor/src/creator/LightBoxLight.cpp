/*
 * Averages a light box's readings and, when their locations fill a grid exactly, keeps them row by
 * row so that the light at a patch can be interpolated between four cells. The constructor works
 * out the mean first and fills the cells last, so an early return leaves them empty and at()
 * answers with the mean.
 */
#include "creator/LightBoxLight.h"

#include <algorithm>
#include <cmath>

namespace vantor::creator {

bool placeOf(const Color& c, int& row, int& column) {
  if (c.locations.size() < 2)
    return false;
  const double r = c.locations[0], col = c.locations[1];
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(r >= 0 && col >= 0) || r != std::floor(r) || col != std::floor(col))
    return false;
  row = static_cast<int>(r);
  column = static_cast<int>(col);
  return true;
}

// Needs at least one reading, and each must have as many coordinates as the first.
LightBoxLight::LightBoxLight(std::vector<Color> readings) : mean_(readings.front()) {
  for (size_t k = 0; k < mean_.coords.size(); ++k) {
    double sum = 0;
    for (const Color& r : readings)
      sum += r.coords[k];
    mean_.coords.data()[k] = sum / static_cast<double>(readings.size());
  }
  mean_.locations.clear();

  int rows = 0, columns = 0;
  for (const Color& r : readings) {
    int row = 0, column = 0;
    if (!placeOf(r, row, column))
      return;
    rows = std::max(rows, row + 1);
    columns = std::max(columns, column + 1);
  }
  // One reading a cell, every cell read: anything else is no map of the box.
  if (static_cast<size_t>(rows) * static_cast<size_t>(columns) != readings.size())
    return;
  std::vector<const Color*> grid(readings.size(), nullptr);
  for (const Color& r : readings) {
    int row = 0, column = 0;
    placeOf(r, row, column);
    const Color*& cell = grid[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
    // There are as many readings as cells, so a cell read twice means another went unread; without
    // a repeat, no pointer in the grid stays null.
    if (cell)
      return;
    cell = &r;
  }
  rows_ = rows;
  columns_ = columns;
  cells_.reserve(grid.size());
  for (const Color* cell : grid)
    cells_.push_back(*cell);
}

Color LightBoxLight::at(double row, double column, int rows, int columns) const {
  if (cells_.empty() || rows < 1 || columns < 1)
    return mean_;
  // The page's cell centres spread over the template's: with the same grid
  // each patch takes the reading of its own cell.
  const auto onTemplate = [](double at, int count, int cells) {
    // Four page columns over eight cells put column 0 at 0.5 * 8 / 4 - 0.5 = 0.5, midway between
    // cells 0 and 1; eight over four give -0.25, clamped to 0.
    return std::clamp((at + 0.5) * cells / count - 0.5, 0.0, cells - 1.0);
  };
  const double y = onTemplate(row, rows, rows_), x = onTemplate(column, columns, columns_);
  const int y0 = static_cast<int>(std::floor(y)), x0 = static_cast<int>(std::floor(x));
  // In the last row or column the neighbour is the cell itself, which keeps the index inside the
  // grid.
  const int y1 = std::min(y0 + 1, rows_ - 1), x1 = std::min(x0 + 1, columns_ - 1);
  const double fy = y - y0, fx = x - x0;
  const auto cell = [&](int r, int c) -> const Color& {
    return cells_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)];
  };
  Color light = mean_;
  for (size_t k = 0; k < light.coords.size(); ++k)
    light.coords.data()[k] = (1 - fy) * ((1 - fx) * cell(y0, x0).coords[k] + fx * cell(y0, x1).coords[k]) +
                             fy * ((1 - fx) * cell(y1, x0).coords[k] + fx * cell(y1, x1).coords[k]);
  return light;
}

} // namespace vantor::creator
