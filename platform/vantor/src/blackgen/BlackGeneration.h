#pragma once
// Black generation: a curve of black (K, percent) against the lightness of
// a neutral grey (L*, 0..100), its curve type and the GCR amount.

#include "core/Handles.h"

#include <vector>

namespace vantor {

class BlackGeneration : public TypedObject<Kind::BlackGeneration> {
 public:
  std::vector<double> k;  // percent, one per L
  std::vector<double> l;  // strictly monotonic
  int32_t curveType = 3;  // 0..7 the presets, 8 custom
  double gcr = 50;  // 0..100
  bool intelligent = true;
  bool useMaximumBlack = false;  // the darkest neutral takes full black

  double maxK() const;
  // Lightness range over which K is above zero.
  double width() const;
};

// The preset curve of a type: 21 points from L 100 down to L 0.
// Throws KV_ERR_BAD_PARAMETER / KV_ERR_OUT_OF_RANGE for bad arguments.
void presetBlackCurve(int32_t curveType, double blackStart, double blackLimit,
                      std::vector<double>& k, std::vector<double>& l);

// Monotone cubic (Fritsch-Carlson) through (x, y), x strictly increasing.
class MonotoneCurve {
 public:
  MonotoneCurve() = default;
  MonotoneCurve(std::vector<double> x, std::vector<double> y);
  double operator()(double x) const;
  bool empty() const { return x_.empty(); }

 private:
  std::vector<double> x_, y_, m_;
};

// K of a black generation against L (monotone cubic between its points, the
// end values beyond them).
MonotoneCurve blackCurve(const BlackGeneration& bg);

// The curve a build separates by: with maximum black, the darkest point of
// the curve takes full black.
BlackGeneration effectiveBlackGeneration(const BlackGeneration& bg);

// The black generation used when parameters carry none.
BlackGeneration defaultBlackGeneration();

} // namespace vantor
