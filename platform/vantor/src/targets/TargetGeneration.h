#pragma once
// Patch sets of printer-profiling targets (CMYK in percent).

#include <array>
#include <cstdint>
#include <vector>

namespace vantor {

using Cmyk = std::array<double, 4>;

// Nominal patch count of a target type; 0 for a type the engine has none of.
int nominalPatchCount(int targetType);

// The patch set of a target type: at most maxCount patches (and at most the
// type's nominal count), each within the total ink limit (percent, 400 for
// none). Always holds paper white, the solids and their overprints, single
// ink ramps and near-neutrals; the rest covers device space evenly (farthest
// point sampling in a coverage space that spreads the light tones, where a
// print changes most). Throws KV_ERR_BAD_PARAMETER for an unknown type and
// KV_ERR_OUT_OF_RANGE when maxCount leaves no room for the fixed patches.
std::vector<Cmyk> generateTarget(int targetType, double inkLimit, int maxCount);

// A chart's patch colours: one colour space, device values (RGB 0..255,
// inks in percent).
struct ChartSet {
  int32_t space = 0;
  std::vector<std::vector<double>> patches;
};

// What a chart set is made for.
struct ChartRequest {
  int type = 0;            // 0..18 (see VantorPrinting.h)
  int32_t limitSpace = 0;  // the ink limit's colour space; 0: no limit
  double inkLimit = 0;     // percent over all inks
  int extraInks = 0;       // the extra-colour count given (13..16: type - 12)
  int darkPercent = 50;    // 17, 18: patches below the middle lightness
  int maxCount = 2000000;  // an upper bound (17, 18: the count asked)
};

// The patch set of a chart type; throws KV_ERR_BAD_PARAMETER for an unknown
// type or an extra-ink count that does not fit it,
// KV_ERR_COLORSPACE_MISMATCH for an ink limit of another space and
// KV_ERR_OUT_OF_RANGE for counts and ratios out of range.
ChartSet chartSet(const ChartRequest& request);

// The linearisation chart of an ink colour space (CMY, CMYK, 5..8 inks) or
// RGB: paper white, then one ramp of steps - 1 tones for each ink (single
// inks first), then the overprints of the first three inks (their pairs and
// all three): 8 x steps - 7 patches for CMYK.
ChartSet linearizationSet(int32_t space, int steps);

// Each ink of `set` respaced by its measured ramp among the linearisation
// patches (targets in an ink space or RGB, measurements as L*a*b*): a tone
// t becomes the ink value at which the ramp's accumulated CIEDE2000 from
// paper reaches t percent of its whole. Inks without a ramp keep their
// values; every patch is kept within the ink limit.
struct LinearizationPatch {
  std::vector<double> inks;  // percent, in the target's own ink order
  double L, a, b;
};
void linearize(ChartSet& set, const std::vector<LinearizationPatch>& measured, double inkLimit);

} // namespace vantor
