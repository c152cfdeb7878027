#pragma once
// The light of a light box over its template, from the readings of its
// cells: a box is brighter in its middle than at its edges, so a film patch
// is read over the light where it lay, not over the box's mean. Readings
// and patches say where they lay by their locations (row and column, as the
// profiling program sets them); a chart page's grid lies spread over the
// template's, as the film is laid over it.

#include "colors/Color.h"

#include <vector>

namespace vantor::creator {

class LightBoxLight {
 public:
  // The box's readings: spectral colours of one range (not checked here).
  explicit LightBoxLight(std::vector<Color> readings);
  // The mean of the readings.
  const Color& mean() const { return mean_; }
  // True when the readings cover a whole grid of template cells, one each,
  // so that the light can be told by place.
  bool mapped() const { return !cells_.empty(); }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The light at (row, column) of a page grid of `rows` by `columns`
  // (0-based, fractions allowed), between the cells' readings; the mean
  // when the readings are not mapped.
  Color at(double row, double column, int rows, int columns) const;

 private:
  Color mean_;
  int rows_ = 0, columns_ = 0;
  std::vector<Color> cells_;  // row by row; empty: not mapped
};

// A colour's place on its page as (row, column); false when it carries none
// that is a whole non-negative row and column.
bool placeOf(const Color& c, int& row, int& column);

} // namespace vantor::creator
