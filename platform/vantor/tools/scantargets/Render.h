#pragma once
// Scanning a synthetic target: its design drawn through the virtual
// scanner into a picture, at a resolution, turned, skewed or photographed at
// an angle, and the turns of a finished picture.

#include "Targets.h"
#include "VirtualScanner.h"

#include <array>
#include <cstdint>
#include <vector>

namespace scantargets {

// Samples 0..65535, three a pixel, rows from the top.
struct Picture {
  int width = 0, height = 0;
  double ppi = 0;
  std::vector<uint16_t> rgb;
  uint16_t* at(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  const uint16_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Maps design pixels to picture pixels (a projective map, row by row).
using Homography = std::array<double, 9>;
Point mapped(const Homography& h, const Point& p);

struct RenderOptions {
  double ppi = 0;           // 0: the kind's recommended resolution
  double rotation = 0;      // degrees, clockwise as seen, about the design's centre
  bool perspective = false; // the card photographed from below its centre
  double exposure = 1.0;    // on the scanner's own
  bool noise = true;
  uint64_t seed = 1;
};

struct Scan {
  Picture picture;
  Homography toPicture{};  // design to picture pixels
};

// The scanner a kind is scanned with: transmissive kinds in a transparency
// unit set so that clear film stays below full scale.
ScannerSettings scannerFor(const KindInfo& kind, double exposure = 1.0);

// The scanner's exposure gain that puts the paper's darkest channel 3 %
// over full scale (the lightest patches clip in every channel).
double overexposure(const Target& target, Engines& engines);

Scan render(const Target& target, Engines& engines, const RenderOptions& options);

// The spectrum of an ink of the target.
Spectrum inkSpectrum(const Target& target, const Ink& ink, Engines& engines);

// A finished picture turned a quarter clockwise, upside down, or mirrored
// left to right.
Picture turnedClockwise(const Picture& p);
Picture upsideDown(const Picture& p);
Picture mirrored(const Picture& p);

} // namespace scantargets
