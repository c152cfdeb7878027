#pragma once
// Viewing conditions: the light prints are viewed under (an environment) and
// the light of a light box seen through a translucent medium (a backlight).

#include "core/Handles.h"
#include "science/Illuminant.h"

namespace vantor {

class ViewingEnvironment : public TypedObject<Kind::ViewingEnvironment> {
 public:
  explicit ViewingEnvironment(const Illuminant& il) : illuminant(il) {}
  const Illuminant illuminant;
};

class ViewingBacklight : public TypedObject<Kind::ViewingBacklight> {
 public:
  ViewingBacklight(const Illuminant& il, const science::Spd& light, double factor)
      : illuminant(il), light(light), factor(factor) {}
  const Illuminant illuminant;  // the light box as measured
  // What reaches the viewer: the light box's light through the medium, times
  // the factor (the light box alone for a clear medium).
  const science::Spd light;
  const double factor;
};

// The medium's transmittance from its reflectance over a white backing and
// over a black one: light through the medium and back from the white passes
// it twice, so T = sqrt(white - black) (0 where black reads higher).
science::Spd transmittanceFromBackings(const science::Spd& overWhite, const science::Spd& overBlack);

} // namespace vantor
