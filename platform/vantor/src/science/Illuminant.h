#pragma once
// Illuminants held by the engine: a relative spectral power distribution on
// the 5 nm grid and where it came from.

#include "core/Handles.h"
#include "science/Spectral.h"

namespace vantor {

class Illuminant : public TypedObject<Kind::Illuminant> {
 public:
  Illuminant(science::Spd spd, int32_t standardCode, double kelvin)
      : spd(spd), standardCode(standardCode), kelvin(kelvin) {}
  const science::Spd spd;
  const int32_t standardCode;  // 0 for a daylight of a colour temperature
  const double kelvin;         // 0 for a standard illuminant
};

} // namespace vantor
