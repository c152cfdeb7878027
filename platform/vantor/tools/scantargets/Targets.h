#pragma once
// The sixteen reference-target kinds of scanner profiling as synthetic
// targets: their patches (CMYK on the virtual press) and where everything
// lies on them, as the scanner pages read a scan:
// - IT8.7 kinds (codes 2 to 12): a field of 12 x 22 patches with a crop mark
//   (a thin bright line on the dark surround) half a patch beyond each
//   corner, where the auto crop finds it and the centre-mode sampling wants
//   it, and the 24-step grey ramp in the band below the lower marks (the
//   kind's grey margin and height). The Kodak kinds lack the last three
//   patches of the first eight rows.
// - HCT kinds (13 to 15): 22 x 29 cells, 98 of them empty, the crop marks
//   13 pixels inside the corners that the HCT sampling moves them out to.
// - Tabula kinds (0, 1): 4 x 6 and 10 x 14 patches whose outer edges are the
//   reference corners of the logo recognition, with the logo at its
//   reference place, on a card laid on the scanner's lid.
// Geometry is in design pixels: pixels of a scan at the kind's recommended
// resolution.

#include "VirtualScanner.h"

#include <array>
#include <string>
#include <vector>

namespace scantargets {

enum class Family { Tabula, It8, Hct };

struct KindInfo {
  int code;
  const char* slug;  // file names
  const char* maker;
  Family family;
  bool transmissive;
  bool kodak;  // the IT8 layout without its extended patches
  int ppi;
  int grayMargin, grayHeight;  // IT8 kinds
  const char* referenceFile;
};

const std::vector<KindInfo>& kinds();
const KindInfo& kindOf(int code);

struct Point {
  double x = 0, y = 0;
};

// What a colour index of a design is made of.
struct Ink {
  enum Type { Press, Flat } type = Press;
  Cmyk cmyk;          // Press: printed (or on film, for transmissive kinds)
  double level = 0;   // Flat: the same reflectance (transmittance) at every band
};

// The drawing, in design pixels; later elements cover earlier ones.
struct Element {
  enum Shape { Rect, Disc, Grid } shape = Rect;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // Rect: [x0, x1) x [y0, y1); Disc: centre (x0, y0), radius x1
  int ink = 0;
  // Grid: a bilinear quadrilateral of rows x columns cells, each with its ink
  // (-1: what lies below shows).
  std::array<Point, 4> corners{};  // top-left, top-right, bottom-left, bottom-right
  int rows = 0, columns = 0;
  std::vector<int> cells;
};

struct Design {
  double width = 0, height = 0;
  int background = 0;
  std::vector<Ink> inks;
  std::vector<Element> elements;
  // The ink under a point of the design.
  int inkAt(double x, double y) const;
};

struct TargetPatch {
  Cmyk cmyk;
  std::string name;     // the reference file's sample name
  int row = 0, column = 0;  // from 1, in the target's own grid
  Point centre;         // where the scanner pages sample it
};

struct Target {
  const KindInfo* kind = nullptr;
  Design design;
  // The patches in the order the profile build gets them.
  std::vector<TargetPatch> patches;
  double sampleHalf = 0;  // half the side of the sampled square
  // The four corners the pages find (top-left, top-right, bottom-left,
  // bottom-right): the crop marks, or for the Tabula kinds the field's outer
  // corners.
  std::array<Point, 4> corners{};
};

Target makeTarget(int code);

// The Tabula card's reference geometry (the logo recognition's frame): the
// card's origin in a Tabula design, its size, the field's corners and the
// logo's rectangle.
constexpr double kCardOrigin = 40;
constexpr double kCardWidth = 1620, kCardHeight = 960;
constexpr std::array<Point, 4> kTabulaCorners{{{137, 36}, {1461, 38}, {138, 921}, {1461, 923}}};
constexpr double kLogoLeft = 1460, kLogoTop = 50, kLogoRight = 1546, kLogoBottom = 264;

// Press colours spread over the press's gamut, seeded: the colour fields of
// the targets and the held-out colours of the tests.
std::vector<Cmyk> pressColours(size_t count, uint64_t seed);

} // namespace scantargets
