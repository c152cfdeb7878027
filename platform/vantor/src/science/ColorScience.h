#pragma once
// Colorimetry without engine objects: CIELAB and its relatives, and the four
// colour-difference formulas by their published definitions.

#include <array>

namespace vantor::science {

struct Lab {
  double L, a, b;
};
struct Xyz {
  double X, Y, Z;  // Y = 100 for the perfect white
};

// The ICC profile connection space white (D50), Y = 100.
inline constexpr Xyz kD50White{96.42, 100.0, 82.49};

Lab xyzToLab(const Xyz& xyz, const Xyz& white = kD50White);
Xyz labToXyz(const Lab& lab, const Xyz& white = kD50White);
// LCh: L*, C*ab, h in degrees [0, 360).
Lab lchToLab(double L, double C, double hDegrees);
void labToLch(const Lab& lab, double& L, double& C, double& hDegrees);

// atan2 in radians to within 1e-8, for the hot path of CIEDE2000.
double unitAtan2(double y, double x);

// CIE 1976: Euclidean distance in CIELAB.
double deltaE76(const Lab& a, const Lab& b);
// CIE 1994 (CIE 116-1995) with the graphic-arts constants K1 = 0.045 and
// K2 = 0.015; `reference` gives the chroma of the weighting functions.
double deltaE94(const Lab& reference, const Lab& sample, double kL, double kC, double kH);
// CMC l:c (BS 6923 / ISO 105-J03); `reference` is the standard.
double deltaECMC(const Lab& reference, const Lab& sample, double l, double c);
// CIEDE2000 (CIE 142-2001) as in Sharma, Wu and Dalal (2005), equations 2-22.
double deltaE2000(const Lab& a, const Lab& b, double kL, double kC, double kH);

} // namespace vantor::science
