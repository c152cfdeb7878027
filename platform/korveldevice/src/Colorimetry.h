#pragma once
// CIE colorimetry of reflectance spectra (tristimulus values by the CIE
// weighted-sum method and CIELAB, D50 and the 2 degree observer) and of light.

#include <array>

namespace kv::cie {

// The tables compiled into the library: 380-780 nm in 5 nm steps.
constexpr int kTableCount = 81;
extern const double kXBar[kTableCount];
extern const double kYBar[kTableCount];
extern const double kZBar[kTableCount];
extern const double kD50[kTableCount];
extern const double kIllA[kTableCount];

// The instruments report 36 samples, 380-730 nm in 10 nm steps.
constexpr int kBands = 36;
using Spectrum = std::array<double, kBands>;

struct Lab {
  double L = 0, a = 0, b = 0;
};

// XYZ (Y of the perfect diffuser = 100) of a reflectance spectrum under D50
// for the 2 degree observer. The 10 nm sums run over 380-780 nm; the samples
// above 730 nm repeat the last measured value, as is the usual practice for
// spectra that stop short of the table.
std::array<double, 3> xyzD50(const Spectrum& r);
Lab labD50(const Spectrum& r);
// CIEDE2000 with kL = kC = kH = 1.
double deltaE2000(const Lab& a, const Lab& b);

// XYZ of light (cd/m2 for a spectral radiance in W/(sr m2 nm), lux for an
// irradiance in W/(m2 nm)) from its 36 samples, 683 lm/W at 555 nm.
std::array<double, 3> luminousTristimulus(const Spectrum& s);

} // namespace kv::cie
