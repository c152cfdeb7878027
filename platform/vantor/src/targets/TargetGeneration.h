#pragma once
// Patch sets of printer-profiling targets (CMYK in percent).

#include <array>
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

} // namespace vantor
