#pragma once
// Finding a target in an image by its logo: where, how large and how
// turned the target's reference frame lies in the image.
//
// 1. Every position and scale: the logo's rectangle, shrunk to a few pixels
//    a side, is correlated (normalised cross-correlation) with the image at
//    the pyramid level of that size; the best places at every scale are the
//    candidates.
// 2. Each candidate is scored with the masked logo at a finer level, over
//    small shifts, scales and turns of up to 3 degrees, and the best is
//    narrowed down further.
// 3. The best candidate is refined over the whole target: the similarity
//    and a gain and offset of the luminance that best fit the image to the
//    small picture's neutral parts (Gauss-Newton, coarse to fine).
// 4. The logo's correlation at the refined place is the score.

#include "Pictures.h"

#include <vector>

namespace vdc {

struct Point {
  double x = 0, y = 0;
};

// x' = a x - b y + tx, y' = b x + a y + ty: the reference frame in image
// pixels.
struct Similarity {
  double a = 1, b = 0, tx = 0, ty = 0;
  Point map(const Point& p) const { return {a * p.x - b * p.y + tx, b * p.x + a * p.y + ty}; }
};

struct Resources {
  Grey logo;                   // covers the logo rectangle
  std::vector<uint8_t> logoMask;  // 1 for the logo's own pixels
  Grey small;                  // the whole target
  std::vector<uint8_t> neutral;   // 1 for its neutral parts
  double smallUnits = 1;       // reference units a small picture's pixel
  double logoLeft = 0, logoTop = 0, logoWidth = 0, logoHeight = 0;  // the logo rectangle
};

struct Found {
  double score = -1;
  Similarity pose;
};

// `levels`: the image's pyramid (linear luminance).
Found findLogo(const std::vector<Grey>& levels, const Resources& r, double smallestScale, double largestScale);

} // namespace vdc
