#pragma once
// Readings of a display with sRGB-like primaries (white Y 100) for the
// pre-calibration tests.

#include "core/MeasuredColorValue.h"
#include "display/QualityIndicator.h"
#include "core/XYZColorValue.h"

#include <array>

namespace precal {

using Triple = std::array<double, 3>;

inline const Triple kRed{41.24, 21.26, 1.93};
inline const Triple kGreen{35.76, 71.52, 11.92};
inline const Triple kBlue{18.05, 7.22, 95.05};

// The white of chromaticity (x, y) at luminance Y.
inline Triple whiteAt(double Y, double x, double y) { return {Y * x / y, Y, Y * (1 - x - y) / y}; }

// The primaries mixed in the amounts given (1 = full drive).
inline Triple primariesSum(double r, double g, double b) {
  Triple out;
  for (int i = 0; i < 3; ++i)
    out[i] = kRed[i] * r + kGreen[i] * g + kBlue[i] * b;
  return out;
}

inline KvCT::MeasuredColorValue xyzReading(const Triple& xyz) {
  KvCT::MeasuredColorValue measured(eIlluminationEmissive, nullptr);
  measured.addColorValue(new KvCT::XYZColorValue(xyz[0], xyz[1], xyz[2]));
  return measured;
}

// Every bar of the white point page's indicator shows its check mark.
inline bool rgbIndicatorsCentred(const QualityIndicatorRGB* rgb) {
  for (const QualityIndicator_IndicatorV* bar : {rgb->redBar(), rgb->greenBar(), rgb->blueBar()})
    if (!qualityMarks(bar->level(), 0.02).ok)
      return false;
  return true;
}

}  // namespace precal
