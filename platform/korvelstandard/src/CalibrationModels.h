#pragma once
// The per-wavelength models of the calibration standards against KvGA.

#include <cmath>
#include <optional>

namespace korvelstandard {

enum Standard { KvDI = 0, FmDI = 1, KvGA = 2 };

struct Linear {
  double offset, gain;  // R_S = offset + gain · R_KvGA
};

// KvDI, the legacy Korvel tile: its white scale drifts with wavelength
// (−1 % at 380 nm, +0.7 % at 730 nm) and its optics let a little stray light
// into the violet, which adds a small offset that dies away above 450 nm.
inline Linear kvdiModel(double nm) {
  const double t = (nm - 550.0) / 200.0;
  return {0.0015 * std::exp(-(nm - 380.0) / 35.0), 1.0 + 0.010 * t - 0.002 * t * t};
}

// FmDI, the Fennimar tile: 0.8 % lower in the middle of the spectrum, rising
// towards both ends (a wider bandpass), with a flat offset and stray light
// at the red end.
inline Linear fmdiModel(double nm) {
  const double t = (nm - 550.0) / 200.0;
  return {0.0008 + 0.0012 * std::exp(-(730.0 - nm) / 40.0), 0.992 + 0.004 * t + 0.012 * t * t};
}

inline std::optional<Linear> model(int standard, double nm) {
  switch (standard) {
    case KvDI: return kvdiModel(nm);
    case FmDI: return fmdiModel(nm);
    case KvGA: return Linear{0.0, 1.0};
    default: return std::nullopt;
  }
}

struct Layout {
  double firstNm, stepNm;
};

// The wavelengths the instruments and data files deliver, told apart by
// their count.
inline std::optional<Layout> layoutForCount(int count) {
  switch (count) {
    case 31: return Layout{400, 10};
    case 36: return Layout{380, 10};
    case 41: return Layout{380, 10};
    case 43: return Layout{360, 10};
    case 61: return Layout{400, 5};
    case 71: return Layout{380, 5};
    case 81: return Layout{380, 5};
    default: return std::nullopt;
  }
}

} // namespace korvelstandard
