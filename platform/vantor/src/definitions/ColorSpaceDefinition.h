#pragma once
// Colour-space definitions: a target space (XYZ, L*a*b*, LCh, sRGB or one of
// the ISO 5 density kinds) with the illuminant and observer that spectra are
// weighted by and that XYZ and L*a*b* values are relative to.

#include "colors/Color.h"
#include "core/Handles.h"
#include "science/Adaptation.h"
#include "science/Spectral.h"

namespace vantor {

class Illuminant;

class ColorSpaceDefinition : public TypedObject<Kind::ColorSpaceDefinition> {
 public:
  explicit ColorSpaceDefinition(int32_t space);
  int32_t space;                 // KV_CS_XYZ, _LAB, _LCH, _RGB (sRGB) or 21..28
  science::Spd illuminant;       // D50 unless set
  int32_t illuminantCode = 1;    // the standard code, 0 for daylight and custom lights
  science::Observer observer = science::Observer::Cie1931TwoDegree;

  void setIlluminant(const Illuminant& il);
  // The white XYZ and L*a*b* values are relative to (Y = 100): for D50 and
  // the 2 degree observer the connection-space white the whole engine uses.
  science::Xyz white() const;
};

// A colour converted through a definition. `source`, when given, is the
// light the colour's values were taken under; they are then adapted to the
// definition's white by `method`.
Color convertThrough(const Color& color, const ColorSpaceDefinition& definition, const science::Spd* source,
                     science::Adaptation method);

// XYZ of a reading: XYZ and Yxy as they are, spectra as emitted light.
science::Xyz readingXyz(const Color& color);

} // namespace vantor
