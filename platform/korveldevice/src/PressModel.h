#pragma once
// The virtual press: what a CMYK patch printed on coated paper reflects.
//
// Yule-Nielsen modified spectral Neugebauer: the 16 Neugebauer primaries are
// the paper's reflectance times the two-way transmittance of every ink laid
// down; Demichel weights come from the dot areas after dot gain; the
// Yule-Nielsen factor n accounts for light scattered under the dots. The
// paper carries an optical brightener that turns UV into blue light, so the
// reading depends on the instrument's light: M2 (UV cut) sees none of it,
// M0 (tungsten, little UV) some, M1 (D50 UV content) the most.

#include "Colorimetry.h"

namespace kv::press {

enum Condition { M0 = 0, M1 = 1, M2 = 2 };

// cmyk: dot areas 0..1 as sent to the press (before dot gain).
cie::Spectrum reflectance(const double cmyk[4], int condition);

} // namespace kv::press
