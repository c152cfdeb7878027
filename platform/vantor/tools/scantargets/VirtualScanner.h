#pragma once
// The synthetic scanned targets: colours printed on the simulated
// instruments' virtual press (libKorvelDevice) and seen by a virtual scanner.
//
// The scanner: three Gaussian channel sensitivities (455, 540 and 610 nm,
// sigma 30 nm) under a D50 lamp, normalised so that the perfect white gives
// full scale; 0.5 % flare (veiling light of the white added to every
// reading); an exposure gain; gamma 1/2.2; Gaussian noise of 0.2 % of full
// scale on every pixel, from a seeded generator, so the same call gives the
// same picture.
//
// Transmissive targets: the press's colours on colour transparency film,
// until the press has a film model of its own. Dye density follows the
// amount of colorant (Beer-Lambert), and a transparency carries far more of
// it than a print: its densities are kFilmDensityRatio times the print's
// optical densities over the paper, D = -log10(R / R_paper), so
// T = (R / R_paper)^kFilmDensityRatio. Clear film is the perfect white; the
// press's deepest black (D of about 2.3 on paper, where the ink's surface
// reflection ends it) reaches D of about 3.4 on film, as a real
// transparency's maximum density does (3.0 to 3.8), and its darkest steps
// pass well under 1 % of the light.

#include "Binder.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace scantargets {

constexpr int kBands = 36;  // 380..730 nm in 10 nm steps
using Spectrum = std::array<double, kBands>;
using Rgb = std::array<double, 3>;

// A transparency's densities over a print's of the same colorant.
constexpr double kFilmDensityRatio = 1.5;
// The unexposed film round a positive transparency's image: its densest.
constexpr double kFilmMaskDensity = 3.6;

struct Cmyk {
  double c = 0, m = 0, y = 0, k = 0;  // percent
};

struct Lab {
  double L = 0, a = 0, b = 0;
};

// The two bundled libraries, reached by path through the binder.
class Engines {
 public:
  Engines(const std::string& vantorPath, const std::string& korvelPath);

  // The press's reflectance of a CMYK patch (measurement condition M1).
  Spectrum print(const Cmyk& cmyk);
  // The transmittance of the same colour on film (see above).
  Spectrum film(const Cmyk& cmyk);
  // CIELAB (D50, 2 degrees) of a reflectance or transmittance.
  Lab lab(const Spectrum& s);
  // XYZ (D50, 2 degrees, Y = 100 for the perfect white).
  std::array<double, 3> xyz(const Spectrum& s);
  // The D50 lamp on the bands.
  Spectrum d50();

 private:
  vdt::binder::Library vantor_;
  vdt::binder::Library korvel_;
  Spectrum paper_{};
  bool hasPaper_ = false;
};

struct ScannerSettings {
  double exposure = 1.0;  // gain on the light reaching the sensor
  double flare = 0.005;
  double gamma = 2.2;
  double noise = 0.002;  // of full scale
};

class VirtualScanner {
 public:
  VirtualScanner(const Spectrum& lamp, ScannerSettings settings);

  // Channel signals of a reflectance or transmittance, relative to the
  // perfect white, before flare and exposure.
  Rgb response(const Spectrum& s) const;
  // What the sensor reads of a (possibly mixed) linear response: flare and
  // exposure, clipped at full scale.
  Rgb sensor(const Rgb& response) const;
  // The encoded channel values 0..1 of a sensor reading, without noise.
  Rgb encode(const Rgb& sensor) const;
  // 0..255 as a scan of a patch of this spectrum reads (mean of its
  // pixels: the noise averages out).
  Rgb scanned(const Spectrum& s) const { return scale255(encode(sensor(response(s)))); }

  const ScannerSettings& settings() const { return settings_; }

  static Rgb scale255(const Rgb& unit) { return {unit[0] * 255, unit[1] * 255, unit[2] * 255}; }

 private:
  std::array<Spectrum, 3> weights_{};  // lamp x sensitivity, normalised
  ScannerSettings settings_;
};

// A seeded normal generator (xorshift and Box-Muller): pictures are the same
// on every machine.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  double uniform();  // (0, 1)
  double normal();

 private:
  uint64_t state_;
  bool hasSpare_ = false;
  double spare_ = 0;
};

} // namespace scantargets
