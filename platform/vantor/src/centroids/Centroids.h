#pragma once
// Named colour centroids: the engine's colour names for Lab values.

#include "science/ColorScience.h"

#include <string>
#include <vector>

namespace vantor::centroids {

struct Centroid {
  std::string name;
  double L, C, h;  // LCh (D50)
};

// The table, index 1 at position 0.
const std::vector<Centroid>& table();
// The 1-based index of the centroid nearest to a Lab value by CIEDE2000
// (kL = kC = kH = 1); of equally near centroids the lower index.
int64_t nearest(const science::Lab& lab);

} // namespace vantor::centroids
