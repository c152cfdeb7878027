#pragma once
// The colour model of a scanner or camera, fitted to the patches of one
// scanned reference target: per channel a power-law shaper fitted to the
// neutral patches, a 3 x 3 matrix from the shaped channels to XYZ (D50), and
// a table over the scanned channels that corrects what those two leave, by a
// smooth fit to every patch. No state outside the call: builds run on the
// callers' worker threads.

#include "science/ColorScience.h"

#include <array>
#include <vector>

namespace vantor::input {

struct ScanPatch {
  science::Lab reference;     // D50
  std::array<double, 3> rgb;  // as scanned, 0..255
};

// What the build reports about the scan (see VantorProfiling.h).
struct ScanFigures {
  double highlightClipPercent = -1;
  double shadowClipPercent = -1;
  double neutralRampBumps = -1;
  double initialDeltaE = -1;
  double maximumInitialDeltaE = -1;
  double averageGamma = -1;
  bool overexposed = false;
};

// A channel value counts as clipped from here on (0..255).
constexpr double kClipHigh = 254.5;
constexpr double kClipLow = 0.5;
bool clipped(const std::array<double, 3>& rgb);

// The correction table's nodes a side.
constexpr int kGrid = 17;

struct ScannerModel {
  std::array<double, 3> gamma{};
  std::array<double, 9> matrix{};  // shaped RGB (0..1) to XYZ with Y = 1 for the perfect white, row by row
  // L*a*b* at every node of the table (red slowest, blue fastest), the
  // shaper and matrix with the correction.
  std::vector<science::Lab> nodes;
  ScanFigures figures;

  // The shaper-and-matrix stage for channel values 0..1.
  science::Lab base(const std::array<double, 3>& unit) const;
};

// Fits the model; `patches` holds at least four patches.
ScannerModel fitScanner(const std::vector<ScanPatch>& patches);

// L*a*b* of the table at channel values 0..1 by LittleCMS's tetrahedral
// interpolation (the one a transform through the profile makes).
science::Lab interpolate(const std::vector<science::Lab>& nodes, const std::array<double, 3>& unit);

} // namespace vantor::input
