#pragma once
// Small dense linear systems, by Gaussian elimination with partial
// pivoting.

#include <cmath>
#include <utility>

namespace vantor::science {

// Solves the n x n system a x = b (a row by row); both are overwritten, b
// with the solution. False when a pivot is below `tiny` in size: the system
// is singular.
inline bool solveLinear(double* a, double* b, int n, double tiny = 1e-12) {
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col]))
        pivot = r;
    if (std::fabs(a[pivot * n + col]) < tiny)
      return false;
    if (pivot != col) {
      for (int k = 0; k < n; ++k)
        std::swap(a[col * n + k], a[pivot * n + k]);
      std::swap(b[col], b[pivot]);
    }
    for (int r = col + 1; r < n; ++r) {
      const double f = a[r * n + col] / a[col * n + col];
      for (int k = col; k < n; ++k)
        a[r * n + k] -= f * a[col * n + k];
      b[r] -= f * b[col];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    double s = b[r];
    for (int k = r + 1; k < n; ++k)
      s -= a[r * n + k] * b[k];
    b[r] = s / a[r * n + r];
  }
  return true;
}

} // namespace vantor::science
