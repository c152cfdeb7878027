#include "Targets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace scantargets {

namespace {

// IT8.7 and HCT geometry in design pixels.
constexpr double kPitch = 32;
constexpr double kFieldOrigin = 80;
constexpr int kIt8Rows = 12, kIt8Columns = 22, kRampSteps = 24;
constexpr int kHctRows = 22, kHctColumns = 29;
// The HCT sampling moves the crop corners out by this much.
constexpr double kHctInset = 13;
// Crop marks: two pixels thick, this long, reaching away from the field.
constexpr double kMarkLength = 40;

// Inks of every design.
enum : int { kSurround, kMark, kLid, kFirstPatch };

char letter(int i) { return static_cast<char>('A' + i); }

std::vector<Cmyk> hueTints(const std::vector<double>& tints, double k) {
  const Cmyk hues[] = {{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0},
                       {0, 100, 100, 0}, {100, 0, 100, 0}, {100, 100, 0, 0}};
  std::vector<Cmyk> out;
  for (const Cmyk& h : hues)
    for (double t : tints)
      out.push_back({h.c * t / 100, h.m * t / 100, h.y * t / 100, k});
  return out;
}

std::vector<Cmyk> halfHues(const std::vector<double>& tints) {
  const Cmyk hues[] = {{100, 50, 0, 0}, {50, 100, 0, 0}, {0, 100, 50, 0},
                       {0, 50, 100, 0}, {50, 0, 100, 0}, {100, 0, 50, 0}};
  std::vector<Cmyk> out;
  for (const Cmyk& h : hues)
    for (double t : tints)
      out.push_back({h.c * t / 100, h.m * t / 100, h.y * t / 100, 0});
  return out;
}

// A colour field of `count` patches: hue ramps, darkened hues, the hues
// between, then seeded press colours.
std::vector<Cmyk> colourField(size_t count, uint64_t seed) {
  std::vector<Cmyk> out = hueTints({12, 25, 40, 55, 70, 85, 100}, 0);
  for (double k : {35.0, 70.0})
    for (const Cmyk& c : hueTints({30, 60, 100}, k))
      out.push_back(c);
  for (const Cmyk& c : halfHues({25, 50, 75, 100}))
    out.push_back(c);
  if (out.size() > count)
    out.resize(count);
  for (const Cmyk& c : pressColours(count - out.size(), seed))
    out.push_back(c);
  return out;
}

// Paper to the deepest black: black tints, then rich blacks.
std::vector<Cmyk> greyRamp(int steps) {
  const double k[] = {0, 1, 3, 5, 8, 12, 16, 21, 26, 32, 38, 44, 50, 56, 62, 68, 74, 80, 86, 92, 100};
  std::vector<Cmyk> out;
  for (double v : k)
    out.push_back({0, 0, 0, v});
  out.push_back({30, 20, 20, 100});
  out.push_back({60, 45, 45, 100});
  out.push_back({80, 70, 70, 100});
  // Fewer steps: spread over the same range.
  std::vector<Cmyk> picked;
  for (int i = 0; i < steps; ++i)
    picked.push_back(out[static_cast<size_t>(std::lround(i * (out.size() - 1.0) / (steps - 1.0)))]);
  return picked;
}

Element rect(double x0, double y0, double x1, double y1, int ink) {
  Element e;
  e.shape = Element::Rect;
  e.x0 = x0;
  e.y0 = y0;
  e.x1 = x1;
  e.y1 = y1;
  e.ink = ink;
  return e;
}

Element disc(double cx, double cy, double r, int ink) {
  Element e;
  e.shape = Element::Disc;
  e.x0 = cx;
  e.y0 = cy;
  e.x1 = r;
  e.ink = ink;
  return e;
}

// The four crop marks at the corners (top-left, top-right, bottom-left,
// bottom-right): each corner is the pixel the auto crop's search from that
// block meets first.
void addCropMarks(Design& d, const std::array<Point, 4>& c) {
  d.elements.push_back(rect(c[0].x - kMarkLength + 1, c[0].y - 1, c[0].x + 1, c[0].y + 1, kMark));
  d.elements.push_back(rect(c[1].x, c[1].y - 1, c[1].x + kMarkLength, c[1].y + 1, kMark));
  d.elements.push_back(rect(c[2].x - kMarkLength + 1, c[2].y, c[2].x + 1, c[2].y + 2, kMark));
  d.elements.push_back(rect(c[3].x, c[3].y, c[3].x + kMarkLength, c[3].y + 2, kMark));
}

int addInk(Design& d, const Cmyk& c) {
  Ink ink;
  ink.cmyk = c;
  d.inks.push_back(ink);
  return static_cast<int>(d.inks.size()) - 1;
}

Ink flat(double level) {
  Ink i;
  i.type = Ink::Flat;
  i.level = level;
  return i;
}

// A field of rows x columns patches a pitch apart from the field's origin,
// each named by its row letter and column number; `colourOf` gives a cell's
// colour, or none for a cell without a patch.
void addPitchedField(Target& t, int rows, int columns, const std::function<const Cmyk*(int, int)>& colourOf) {
  const double right = kFieldOrigin + columns * kPitch, bottom = kFieldOrigin + rows * kPitch;
  Element grid;
  grid.shape = Element::Grid;
  grid.corners = {{{kFieldOrigin, kFieldOrigin}, {right, kFieldOrigin}, {kFieldOrigin, bottom}, {right, bottom}}};
  grid.rows = rows;
  grid.columns = columns;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const Cmyk* cmyk = colourOf(r, c);
      grid.cells.push_back(cmyk ? addInk(t.design, *cmyk) : -1);
      if (!cmyk)
        continue;
      TargetPatch p;
      p.cmyk = *cmyk;
      p.name = std::string(1, letter(r)) + std::to_string(c + 1);
      p.row = r + 1;
      p.column = c + 1;
      p.centre = {kFieldOrigin + (c + 0.5) * kPitch, kFieldOrigin + (r + 0.5) * kPitch};
      t.patches.push_back(p);
    }
  t.design.elements.push_back(grid);
}

void baseInks(Design& d, const KindInfo& kind) {
  if (kind.transmissive) {
    // The film's unexposed mask, clear film for the marks.
    const double mask = std::pow(10.0, -kFilmMaskDensity);
    d.inks = {flat(mask), flat(1.0), flat(mask)};
  } else {
    Ink black;
    black.cmyk = {70, 60, 60, 100};
    Ink paper;
    d.inks = {black, paper, flat(0.55)};
  }
}

// A target on the dark surround whose field of rows x columns patches (from
// the field's origin, a pitch apart) is found by crop marks `beyond` pixels
// outside its corners.
Target markedTarget(const KindInfo& kind, int rows, int columns, double beyond) {
  Target t;
  t.kind = &kind;
  baseInks(t.design, kind);
  t.design.background = kSurround;
  const double right = kFieldOrigin + columns * kPitch, bottom = kFieldOrigin + rows * kPitch;
  t.corners = {{{kFieldOrigin - beyond, kFieldOrigin - beyond}, {right + beyond, kFieldOrigin - beyond},
                {kFieldOrigin - beyond, bottom + beyond}, {right + beyond, bottom + beyond}}};
  t.design.width = right + kFieldOrigin;
  return t;
}

Target it8Target(const KindInfo& kind, uint64_t seed) {
  // Centre-mode sampling wants the corners half a patch beyond the field.
  Target t = markedTarget(kind, kIt8Rows, kIt8Columns, kPitch / 2);
  Design& d = t.design;
  d.height = t.corners[2].y + kind.grayHeight + 60;

  const std::vector<Cmyk> field = colourField(kIt8Rows * kIt8Columns, seed);
  addPitchedField(t, kIt8Rows, kIt8Columns, [&](int r, int c) {
    const bool missing = kind.kodak && r < 8 && c >= 19;
    return missing ? nullptr : &field[static_cast<size_t>(r * kIt8Columns + c)];
  });

  // The ramp: the band below the lower marks, as wide as they are apart and
  // the kind's margin beyond; its steps centred where the sampling's 24
  // columns fall, from a fifth of the band's height to near its foot.
  const double left = t.corners[2].x - kind.grayMargin;
  const double width = t.corners[3].x + kind.grayMargin - left;
  const double step = width / (kRampSteps + 1);
  const double top = t.corners[2].y + 0.2 * kind.grayHeight, foot = t.corners[2].y + 0.85 * kind.grayHeight;
  const std::vector<Cmyk> ramp = greyRamp(kRampSteps);
  for (int k = 0; k < kRampSteps; ++k) {
    const double centre = left + (k + 1) * step;
    d.elements.push_back(rect(centre - step / 2, top, centre + step / 2, foot, addInk(d, ramp[static_cast<size_t>(k)])));
    TargetPatch p;
    p.cmyk = ramp[static_cast<size_t>(k)];
    p.name = "GS" + std::to_string(k);
    p.row = kIt8Rows + 1;
    p.column = k + 1;
    p.centre = {centre, t.corners[2].y + kind.grayHeight / 2.0};
    t.patches.push_back(p);
  }
  addCropMarks(d, t.corners);
  t.sampleHalf = 0.2 * std::min(kPitch, step);
  return t;
}

// Empty cells of the HCT layout, by row: the ranges of columns (from 0).
bool hctEmpty(int row, int column) {
  auto in = [&](int a, int b) { return column >= a && column <= b; };
  if (row == 0)
    return in(2, 13) || in(16, 26);
  if ((row >= 2 && row <= 9) || (row >= 12 && row <= 18))
    return column == 0 || column == 28;
  if (row == 19)
    return in(0, 12);
  if (row == 20)
    return in(1, 12);
  if (row == 21)
    return in(2, 13) || in(16, 23);
  return false;
}

Target hctTarget(const KindInfo& kind, uint64_t seed) {
  // The HCT sampling moves the marks out by its inset to half a patch
  // beyond the field.
  Target t = markedTarget(kind, kHctRows, kHctColumns, kPitch / 2 - kHctInset);
  t.design.height = kFieldOrigin + kHctRows * kPitch + 140;

  std::vector<Cmyk> colours;
  for (const Cmyk& g : greyRamp(22))
    colours.push_back(g);
  for (const Cmyk& c : colourField(540 - colours.size(), seed))
    colours.push_back(c);
  // The greys first, lightest first, then the colours.
  size_t next = 0;
  addPitchedField(t, kHctRows, kHctColumns,
                  [&](int r, int c) { return hctEmpty(r, c) ? nullptr : &colours[next++]; });
  addCropMarks(t.design, t.corners);
  t.sampleHalf = 0.2 * kPitch;
  return t;
}

Point bilinear(const std::array<Point, 4>& q, double u, double v) {
  const double top[2] = {q[0].x + u * (q[1].x - q[0].x), q[0].y + u * (q[1].y - q[0].y)};
  const double low[2] = {q[2].x + u * (q[3].x - q[2].x), q[2].y + u * (q[3].y - q[2].y)};
  return {top[0] + v * (low[0] - top[0]), top[1] + v * (low[1] - top[1])};
}

Target tabulaTarget(const KindInfo& kind, uint64_t seed) {
  Target t;
  t.kind = &kind;
  Design& d = t.design;
  baseInks(d, kind);
  d.background = kLid;
  d.width = kCardWidth + 2 * kCardOrigin;
  d.height = kCardHeight + 2 * kCardOrigin;
  const double o = kCardOrigin;
  Ink paperInk;
  d.inks.push_back(paperInk);
  const int paper = static_cast<int>(d.inks.size()) - 1;
  d.elements.push_back(rect(o, o, o + kCardWidth, o + kCardHeight, paper));
  // The black frame round the field, wide on the right, where the logo is.
  d.elements.push_back(rect(o + 113, o + 12, o + 1575, o + 947, kSurround));
  // The logo: paper-white marks on the frame, alike in no mirror or turn.
  d.elements.push_back(disc(o + 1490, o + 86, 24, kMark));
  d.elements.push_back(rect(o + 1518, o + 66, o + 1536, o + 84, kMark));
  d.elements.push_back(rect(o + 1470, o + 124, o + 1538, o + 142, kMark));
  d.elements.push_back(rect(o + 1470, o + 156, o + 1488, o + 256, kMark));
  d.elements.push_back(rect(o + 1520, o + 206, o + 1538, o + 256, kMark));
  d.elements.push_back(rect(o + 1497, o + 170, o + 1513, o + 186, kMark));

  const bool small = kind.code == 0;
  const int rows = small ? 4 : 10, columns = small ? 6 : 14;
  std::vector<Cmyk> colours;
  if (small) {
    const Cmyk chosen[] = {{0, 100, 100, 0}, {100, 0, 100, 0}, {100, 100, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0},
                           {0, 0, 100, 0},   {5, 30, 40, 0},   {45, 15, 0, 0},   {55, 20, 80, 10},
                           {0, 55, 90, 0},   {55, 75, 0, 0},   {30, 60, 80, 40}, {40, 0, 0, 0},
                           {0, 40, 0, 0},    {0, 0, 40, 0},    {0, 40, 40, 0},   {40, 0, 40, 0},
                           {40, 40, 0, 0},   {0, 0, 0, 0},     {0, 0, 0, 20},    {0, 0, 0, 40},
                           {0, 0, 0, 60},    {0, 0, 0, 80},    {70, 60, 60, 100}};
    colours.assign(std::begin(chosen), std::end(chosen));
  } else {
    colours = colourField(126, seed);
    for (const Cmyk& g : greyRamp(14))
      colours.push_back(g);
  }
  std::array<Point, 4> corners;
  for (int i = 0; i < 4; ++i)
    corners[i] = {o + kTabulaCorners[i].x, o + kTabulaCorners[i].y};
  t.corners = corners;
  Element grid;
  grid.shape = Element::Grid;
  grid.corners = corners;
  grid.rows = rows;
  grid.columns = columns;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const Cmyk& cmyk = colours[static_cast<size_t>(r * columns + c)];
      grid.cells.push_back(addInk(d, cmyk));
      TargetPatch p;
      p.cmyk = cmyk;
      p.name = std::string(1, letter(c)) + std::to_string(r + 1);
      p.row = r + 1;
      p.column = c + 1;
      // Edge mode: the corners are the field's outer edges; the sampling
      // lays its cells from -0.01 to 1.01 across and to 1.02 down.
      const double u = -0.01 + (c + 0.5) * 1.02 / columns, v = -0.01 + (r + 0.5) * 1.03 / rows;
      p.centre = bilinear(corners, u, v);
      t.patches.push_back(p);
    }
  d.elements.push_back(grid);
  t.sampleHalf = 0.2 * std::min((corners[1].x - corners[0].x) * 1.02 / columns,
                                (corners[2].y - corners[0].y) * 1.03 / rows);
  return t;
}

bool insideQuad(const std::array<Point, 4>& q, double x, double y, double& u, double& v) {
  const double left = std::min(q[0].x, q[2].x), right = std::max(q[1].x, q[3].x);
  const double top = std::min(q[0].y, q[1].y), low = std::max(q[2].y, q[3].y);
  if (x < left || x >= right || y < top || y >= low)
    return false;
  // The inverse of the bilinear map, by Newton's method from the bounding
  // rectangle's answer: the quadrilaterals here are nearly rectangles (and
  // rectangles need no step).
  u = (x - left) / (right - left);
  v = (y - top) / (low - top);
  const bool rectangle = q[0].x == q[2].x && q[1].x == q[3].x && q[0].y == q[1].y && q[2].y == q[3].y;
  for (int i = 0; i < (rectangle ? 0 : 3); ++i) {
    const Point p = bilinear(q, u, v);
    const double dxu = (1 - v) * (q[1].x - q[0].x) + v * (q[3].x - q[2].x);
    const double dyu = (1 - v) * (q[1].y - q[0].y) + v * (q[3].y - q[2].y);
    const double dxv = (1 - u) * (q[2].x - q[0].x) + u * (q[3].x - q[1].x);
    const double dyv = (1 - u) * (q[2].y - q[0].y) + u * (q[3].y - q[1].y);
    const double det = dxu * dyv - dxv * dyu;
    if (std::abs(det) < 1e-12)
      return false;
    const double ex = x - p.x, ey = y - p.y;
    u += (ex * dyv - ey * dxv) / det;
    v += (ey * dxu - ex * dyu) / det;
  }
  return u >= 0 && u < 1 && v >= 0 && v < 1;
}

} // namespace

const std::vector<KindInfo>& kinds() {
  static const std::vector<KindInfo> list = {
      {0, "tabula24", "Korvel", Family::Tabula, false, false, 300, 45, 120, "Tabula24.txt"},
      {1, "tabulaSG", "Korvel", Family::Tabula, false, false, 300, 45, 120, "TabulaSG.txt"},
      {2, "korvel-reflective", "Korvel", Family::It8, false, false, 200, 45, 120, "R2301_DRVR_Korvel.txt"},
      {3, "korvel-transmissive", "Korvel", Family::It8, true, false, 300, 50, 120, "T2301_DRVT_Korvel.txt"},
      {4, "kodak-reflective", "Kodak", Family::It8, false, true, 200, 50, 120, "R1_2301.Q60"},
      {5, "kodak-4x5", "Kodak", Family::It8, true, true, 300, 50, 120, "E1_2301.Q60"},
      {6, "kodak-35mm", "Kodak", Family::It8, true, true, 800, 40, 85, "E3_2301.Q60"},
      {7, "varnholt-reflective", "Varnholt", Family::It8, false, false, 200, 45, 120, "Varnholt_R2301.IT8"},
      {8, "varnholt-4x5", "Varnholt", Family::It8, true, false, 300, 50, 120, "Varnholt_T2301_4x5.IT8"},
      {9, "varnholt-35mm", "Varnholt", Family::It8, true, false, 800, 50, 120, "Varnholt_T2301_35mm.IT8"},
      {10, "lasersoft-reflective", "LaserSoft", Family::It8, false, false, 200, 45, 120, "LaserSoft_R2301.txt"},
      {11, "lasersoft-4x5", "LaserSoft", Family::It8, true, false, 300, 50, 120, "LaserSoft_T2301_4x5.txt"},
      {12, "lasersoft-35mm", "LaserSoft", Family::It8, true, false, 800, 50, 120, "LaserSoft_T2301_35mm.txt"},
      {13, "hct-reflective", "HutchColor", Family::Hct, false, false, 200, 45, 120, "HCT_R2301.txt"},
      {14, "hct-4x5", "HutchColor", Family::Hct, true, false, 300, 45, 120, "HCT_T4x5_2301.txt"},
      {15, "hct-35mm", "HutchColor", Family::Hct, true, false, 800, 45, 120, "HCT_T35mm_2301.txt"},
  };
  return list;
}

const KindInfo& kindOf(int code) {
  for (const KindInfo& k : kinds())
    if (k.code == code)
      return k;
  throw std::out_of_range("no target kind " + std::to_string(code));
}

int Design::inkAt(double x, double y) const {
  for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
    switch (e->shape) {
      case Element::Rect:
        if (x >= e->x0 && x < e->x1 && y >= e->y0 && y < e->y1)
          return e->ink;
        break;
      case Element::Disc:
        if ((x - e->x0) * (x - e->x0) + (y - e->y0) * (y - e->y0) < e->x1 * e->x1)
          return e->ink;
        break;
      case Element::Grid: {
        double u, v;
        if (!insideQuad(e->corners, x, y, u, v))
          break;
        const int r = std::min(static_cast<int>(v * e->rows), e->rows - 1);
        const int c = std::min(static_cast<int>(u * e->columns), e->columns - 1);
        const int ink = e->cells[static_cast<size_t>(r * e->columns + c)];
        if (ink >= 0)
          return ink;
        break;
      }
    }
  }
  return background;
}

Target makeTarget(int code) {
  const KindInfo& kind = kindOf(code);
  // Each kind has colours of its own: a reference of another kind does not
  // fit its scan.
  const uint64_t seed = 1000 + static_cast<uint64_t>(code);
  switch (kind.family) {
    case Family::Tabula: return tabulaTarget(kind, seed);
    case Family::It8: return it8Target(kind, seed);
    case Family::Hct: return hctTarget(kind, seed);
  }
  throw std::logic_error("unknown family");
}

std::vector<Cmyk> pressColours(size_t count, uint64_t seed) {
  Noise random(seed);
  std::vector<Cmyk> out;
  while (out.size() < count) {
    Cmyk c{100 * random.uniform(), 100 * random.uniform(), 100 * random.uniform(), 0};
    if (random.uniform() < 0.5)
      c.k = 70 * random.uniform();
    // Within the total ink a press runs.
    const double total = c.c + c.m + c.y + c.k;
    if (total > 320) {
      const double f = (320 - c.k) / (c.c + c.m + c.y);
      c.c *= f;
      c.m *= f;
      c.y *= f;
    }
    out.push_back(c);
  }
  return out;
}

} // namespace scantargets
