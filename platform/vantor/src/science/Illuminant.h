#pragma once
// Illuminants held by the engine: a relative spectral power distribution on
// the 5 nm grid, where it came from and the name it is shown by.

#include "core/Handles.h"
#include "science/Spectral.h"

#include <string>

namespace vantor {

class Illuminant : public TypedObject<Kind::Illuminant> {
 public:
  Illuminant(science::Spd spd, int32_t standardCode, double kelvin)
      : spd(spd), standardCode(standardCode), kelvin(kelvin), name(defaultName(standardCode, kelvin)) {}
  const science::Spd spd;
  const int32_t standardCode;  // 0 for a daylight of a colour temperature and a custom spectrum
  const double kelvin;         // 0 for a standard illuminant and a custom spectrum
  std::string name;

  bool isCustom() const { return standardCode == 0 && kelvin == 0.0; }
  // 0 custom, 5 daylight, else the standard code (tungsten reads as A, 7).
  int32_t type() const;
  // The white (Y = 100) for the CIE 1931 2 degree observer.
  science::Xyz white() const;

  static std::string defaultName(int32_t standardCode, double kelvin);
};

} // namespace vantor
