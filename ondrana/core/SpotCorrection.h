#pragma once
// The engine's correction patches around spot colours, asked of the engine
// directly: the chart record makes its "Spot" patches with them, and the
// engine wrapper hands the same out.

#include <QString>

namespace KvCT {
class PatchVec;
}

namespace SpotCorrection {

// Correction patches around the spot patches' colours in the printer
// profile; the output list is replaced by them. False when the profile is
// empty or has no device colour space, a spot has no target of that space,
// or the engine fails (each but the first logged).
bool generate(const QString& profilePath, int mode, KvCT::PatchVec& spots, KvCT::PatchVec& clusterPatches);

} // namespace SpotCorrection
