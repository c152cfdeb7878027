#pragma once
// Film charts read in a light box, as the transmissive builds see them:
// each patch's reading over the light box's mean light, seen in the light
// the film is viewed in (the light box, through the diffusing medium of a
// translucent film) and adapted to D50.

#include "VantorProfiling.h"
#include "creator/PrinterModel.h"

#include <cstdint>
#include <vector>

namespace vantor::creator {

struct FilmInput {
  const KvHandle* lightBoxSpectra = nullptr;  // spectral readings of the light box alone
  int32_t lightBoxCount = 0;
  KvHandle reflectiveSpot = 0;  // the medium over white
  KvHandle backSpot = 0;        // the medium over black, 0 for none
  double lightFactor = 1.0;
  int32_t readingKind = 1;  // 1 the light through the film, 0 its transmittance
  int32_t media = 4;        // 4 clear, 5 translucent
};

// The patches' device values with their absolute L*a*b* (D50); `space` is
// the targets' colour space. Throws the builds' errors for bad arguments.
std::vector<Sample> filmSamples(const FilmInput& in, const KvHandle* targets, const KvHandle* measurements,
                                int32_t count, int32_t& space);

} // namespace vantor::creator
