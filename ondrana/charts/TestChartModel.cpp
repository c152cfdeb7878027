#include "TestChartModel.h"

#include <cmath>

QMap<int, double> createMinimumPageSizeMap() {
  // Defined in inches; the product, not the decimal millimetre figure, is
  // what the page controls compare against.
  return {{0, 2.0 * 25.4},  {1, 4.7 * 25.4},  {2, 5.6 * 25.4},  {4, 2.0 * 25.4},
          {6, 3.0 * 25.4},  {7, 3.0 * 25.4},  {8, 4.4 * 25.4},  {9, 5.2 * 25.4},
          {11, 5.0 * 25.4}, {12, 5.0 * 25.4}, {13, 5.0 * 25.4}, {14, 5.0 * 25.4}};
}

double roundToDecimals(const double& value, const double& decimals) {
  const double scale = std::pow(10.0, decimals);
  // Just under a half, so values a hair below the half still go up.
  return std::ceil(value * scale - 0.4999999999999) / scale;
}
