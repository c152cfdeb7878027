// The print made film: the pages on the instruments printed on a film laid
// over the light box. A film is a base (clear, translucent or textile) and
// four dyes that absorb by Beer-Lambert: the densities of the base and of
// every dye add up, and the light through a patch is the box's light times
// 10^-density. The handheld reads the patches of a row through the film one
// sample each when it recognises them by their dark gaps, and the back of
// the base where it reads a reflective spot.

#include <algorithm>
#include <cmath>

#include "SimulatorParts.h"

namespace kv::sim {

namespace {

int64_t& filmMedia() {
  static int64_t media = -1;  // -1: the pages are paper
  return media;
}

double bandNm(int i) { return 380.0 + 10.0 * i; }
double bell(double nm, double peak, double width) { return std::exp(-0.5 * std::pow((nm - peak) / width, 2)); }

// Each dye's density at full strength, by wavelength: cyan takes the red,
// magenta the green, yellow the blue (and the violet below it), each with
// the small side absorption real dyes have; black is nearly flat.
double dyeDensity(int dye, double nm) {
  switch (dye) {
  case 0:
    return 1.55 * bell(nm, 660, 45) + 0.12 * bell(nm, 540, 60);
  case 1:
    return 1.45 * bell(nm, 545, 38) + 0.10 * bell(nm, 440, 40);
  case 2:
    return 1.30 * (nm <= 440 ? 1.0 : bell(nm, 440, 35)) + 0.05 * bell(nm, 540, 40);
  default:
    return 1.90 + 0.10 * (nm - 380) / 350.0;
  }
}

// The base's own density: clear film hardly absorbs (a little more in the
// blue), the translucent base scatters a third of the light away, textile
// more.
double baseDensity(int64_t media, double nm) {
  const double blue = (730 - nm) / 350.0;
  switch (media) {
  case 0:
    return 0.06 + 0.03 * blue;
  case 1:
    return 0.32 + 0.04 * blue;
  default:
    return 0.52 + 0.06 * blue;
  }
}

// The dye laid for a device value: a little more than linear at the light
// end, as a film recorder's dye build-up goes.
double dyeAmount(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return v * (1.15 - 0.15 * v);
}

} // namespace

bool setFilm(int64_t media) {
  if (media < -1 || media > 2) return false;
  filmMedia() = media;
  return true;
}

int64_t film() { return filmMedia(); }
void resetFilm() { filmMedia() = -1; }

bool filmTransmittance(const std::array<double, 4>& cmyk, int64_t media, cie::Spectrum& transmittance) {
  if (media < 0 || media > 2) return false;
  for (int i = 0; i < cie::kBands; ++i) {
    const double nm = bandNm(i);
    double density = baseDensity(media, nm);
    for (int dye = 0; dye < 4; ++dye) density += dyeAmount(cmyk[static_cast<size_t>(dye)]) * dyeDensity(dye, nm);
    transmittance[static_cast<size_t>(i)] = std::pow(10.0, -density);
  }
  return true;
}

bool filmBack(cie::Spectrum& reflectance) {
  const int64_t media = filmMedia();
  if (media < 0) return false;
  for (int i = 0; i < cie::kBands; ++i) {
    const double nm = bandNm(i), blue = (730 - nm) / 350.0;
    // Clear film reflects its surfaces only; the translucent base is a
    // milky white; textile is whiter and a little yellow.
    double r = media == 0 ? 0.045 : media == 1 ? 0.55 - 0.03 * blue : 0.64 - 0.08 * blue;
    reflectance[static_cast<size_t>(i)] = r;
  }
  return true;
}

bool spotSurface(Reading& r, bool& backOfFilm) {
  backOfFilm = filmBack(r.surface);
  r.hasSurface = backOfFilm || lightBoxSurface(r.surface);
  return r.hasSurface;
}

std::array<double, 4> filmPatchAt(const Page& page, double u, double v) {
  if (page.rows < 1 || page.columns < 1) return {0, 0, 0, 0};
  const auto cell = [](double share, int64_t count) {
    return std::clamp<int64_t>(static_cast<int64_t>(std::floor(share * double(count))), 0, count - 1);
  };
  return patchAt(page, cell(v, page.rows), cell(u, page.columns));
}

bool lightThroughFilm(const std::array<double, 4>& cmyk, double u, double v, cie::Spectrum& light) {
  if (!lightBoxLightAt(u, v, light)) return false;
  cie::Spectrum t{};
  if (filmTransmittance(cmyk, film(), t))
    for (int i = 0; i < cie::kBands; ++i) light[static_cast<size_t>(i)] *= t[static_cast<size_t>(i)];
  return true;
}

} // namespace kv::sim

namespace kv {

bool simulatorSetFilm(int64_t media) {
  if (!sim::setFilm(media)) return false;
  sim::filmSetByHand();
  return true;
}

bool simulatorFilmSpectrum(const double* device, int64_t channels, int64_t media, double transmittance[36]) {
  if (!device || !transmittance) return false;
  std::array<double, 4> cmyk{};
  if (channels == 1)
    cmyk = {0, 0, 0, std::clamp(device[0], 0.0, 1.0)};
  else if (channels == 3)
    cmyk = separateRgb(std::clamp(device[0], 0.0, 1.0), std::clamp(device[1], 0.0, 1.0),
                       std::clamp(device[2], 0.0, 1.0));
  else if (channels == 4)
    cmyk = {device[0], device[1], device[2], device[3]};
  else
    return false;
  cie::Spectrum t{};
  if (!sim::filmTransmittance(cmyk, media, t)) return false;
  std::copy(t.begin(), t.end(), transmittance);
  return true;
}

} // namespace kv
