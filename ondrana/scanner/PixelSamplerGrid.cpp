/*
 * Turns four marked corners into pixel lists for the cells of a patch grid, and the samples of one
 * cell into one colour. SetCorners derives the perspective data that MapPoint uses to carry
 * unit-square points into the image, and GetPixelSampler maps a cell's sample square that way and
 * hands its corners to a new PixelSampler. That object lists its pixels once, in its constructor;
 * samples then fill its slots in the order they arrive, and GetPatchRGB averages them. Corners
 * must be set before cells can be counted or sampled.
 */
#include "scanner/PixelSamplerGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pixelsampling {

// Lines whose ends differ by less than this in x count as vertical, since their slope could not be
// divided out.
constexpr double kVertical = 1e-10;

bool isFinite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// The vanishing point of the lines a-b and c-d; false when they are
// parallel.
bool vanishingPoint(const SamplerPoint& a, const SamplerPoint& b, const SamplerPoint& c, const SamplerPoint& d,
                    SamplerPoint& out) {
  // Vertical lines have no slope, so their x is taken as it stands and only the other line is
  // evaluated there.
  if (std::fabs(a.x - b.x) < kVertical) {
    if (std::fabs(c.x - d.x) < kVertical)
      return false;
    const double slope = (c.y - d.y) / (c.x - d.x);
    out = {a.x, c.y + (a.x - c.x) * slope};
    return true;
  }
  const double s1 = (a.y - b.y) / (a.x - b.x);
  if (std::fabs(c.x - d.x) < kVertical) {
    out = {c.x, a.y + (c.x - a.x) * s1};
    return true;
  }
  // Example: a-b from (0, 0) to (2, 1) and c-d from (0, 4) to (2, 3) have slopes 0.5 and -0.5,
  // which gives x = 4 / 1 = 4 and y = 0.5 * 4 = 2.
  const double s2 = (c.y - d.y) / (c.x - d.x);
  if (s1 == s2)
    return false;
  // y = a.y + s1 (x - a.x) = c.y + s2 (x - c.x)
  const double x = (c.y - a.y + s1 * a.x - s2 * c.x) / (s1 - s2);
  out = {x, a.y + s1 * (x - a.x)};
  return true;
}

double distance(const SamplerPoint& p, const SamplerPoint& q) { return std::hypot(p.x - q.x, p.y - q.y); }

}  // namespace pixelsampling

// Regions lie in unit-square parameters and are only stored here, so they may be added before or
// after SetCorners. The order of the calls fixes the numbering: with regions of 2 x 3 and 1 x 4
// cells, index 7 is the second cell of the second region.
void PixelSamplerGrid::AddRegion(double rowStart, double columnStart, double rowEnd, double columnEnd, int rows,
                                 int columns) {
  regions_.push_back({rowStart, columnStart, rowEnd, columnEnd, rows, columns});
}

// Prepares two opposite edges, a-b and c-d. When they are parallel both Edge records stay as they
// were, which is harmless because pointOnEdge does not read them without perspective.
void PixelSamplerGrid::setupPair(int a, int b, int c, int d, bool& perspective, Edge& first, Edge& second) {
  using namespace pixelsampling;
  SamplerPoint vp;
  perspective = vanishingPoint(corners_[a], corners_[b], corners_[c], corners_[d], vp);
  if (!perspective)
    return;
  const auto setup = [&](int p, int q, Edge& e) {
    e.length = distance(corners_[p], corners_[q]);
    const double dp = distance(corners_[p], vp), dq = distance(corners_[q], vp);
    e.farEnd = dq > dp ? q : p;
    e.far = dq > dp ? dq : dp;
    // This equals length / (far - length), the edge's length over the distance of its nearer end
    // from the vanishing point. With far = 4 and length = 2 it is 1 / (1 - 0.5) - 1 = 1.
    e.k = 1.0 / (1.0 - e.length / e.far) - 1.0;
  };
  setup(a, b, first);
  setup(c, d, second);
}

void PixelSamplerGrid::SetCorners(const SamplerPoint (&corners)[4]) {
  for (int i = 0; i < 4; ++i)
    corners_[i] = corners[i];
  // The pairs run along u first, then along v. MapPoint picks edges_ by the same positions, so the
  // two must change together.
  setupPair(0, 1, 2, 3, perspectiveU_, edges_[0], edges_[1]);
  setupPair(0, 2, 1, 3, perspectiveV_, edges_[2], edges_[3]);
  valid_ = false;
  double x = 0, y = 0;
  // The corners are accepted when the centre of the unit square maps to a finite point within
  // their bounding box.
  valid_ = MapPoint(0.5, 0.5, x, y);
}

// Gives the image point at parameter p of edge a-b, p = 0 being corner a. Without perspective this
// is plain linear interpolation.
SamplerPoint PixelSamplerGrid::pointOnEdge(int a, int b, double p, bool perspective, const Edge& edge) const {
  const SamplerPoint& A = corners_[a];
  const SamplerPoint& B = corners_[b];
  if (!perspective)
    return {A.x + p * (B.x - A.x), A.y + p * (B.y - A.y)};
  const bool aFar = edge.farEnd == a;
  // The formula runs from the end farther from the vanishing point, so p is turned round when that
  // end is b.
  const double s = aFar ? p : 1.0 - p;
  // With k = 1, far = 4 and length = 2, s = 0.5 gives t = (1 - 1 / 1.5) * 2 = 0.67: the middle of
  // the unit edge moves towards the vanishing point. The ends stay put, s = 0 giving 0 and s = 1
  // giving 1.
  const double t = (1.0 - 1.0 / (s * edge.k + 1.0)) * edge.far / edge.length;
  if (aFar)
    return {A.x + t * (B.x - A.x), A.y + t * (B.y - A.y)};
  return {B.x + t * (A.x - B.x), B.y + t * (A.y - B.y)};
}

// Finds the image point as the crossing of two lines: A-B joins the points at u on the two u
// edges, D-E those at v on the two v edges. On failure x and y are left untouched.
bool PixelSamplerGrid::MapPoint(double u, double v, double& x, double& y) const {
  using namespace pixelsampling;
  const SamplerPoint A = pointOnEdge(0, 1, u, perspectiveU_, edges_[0]);
  const SamplerPoint B = pointOnEdge(2, 3, u, perspectiveU_, edges_[1]);
  const SamplerPoint D = pointOnEdge(0, 2, v, perspectiveV_, edges_[2]);
  const SamplerPoint E = pointOnEdge(1, 3, v, perspectiveV_, edges_[3]);
  double rx = 0, ry = 0;
  const bool deVertical = std::fabs(D.x - E.x) < kVertical;
  if (std::fabs(A.x - B.x) < kVertical) {
    rx = A.x;
    ry = deVertical ? A.y : D.y + (rx - D.x) * (E.y - D.y) / (E.x - D.x);
  } else if (deVertical) {
    rx = D.x;
    ry = A.y + (rx - A.x) * (B.y - A.y) / (B.x - A.x);
  } else {
    const double s1 = (B.y - A.y) / (B.x - A.x), s2 = (E.y - D.y) / (E.x - D.x);
    // Lines of equal slope have no single crossing, and the division below would be by zero; D
    // stands in for it.
    if (s1 == s2) {
      rx = D.x;
      ry = D.y;
    } else {
      rx = (D.y - A.y + s1 * A.x - s2 * D.x) / (s1 - s2);
      ry = A.y + s1 * (rx - A.x);
    }
  }
  if (!isFinite(rx, ry))
    return false;
  // A point inside the unit square must land within the corners' bounding box. Parameters outside
  // the square are not held to it.
  if (u >= 0 && u <= 1 && v >= 0 && v <= 1) {
    double minX = corners_[0].x, maxX = minX, minY = corners_[0].y, maxY = minY;
    for (const SamplerPoint& c : corners_) {
      minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    if (rx < minX || rx > maxX || ry < minY || ry > maxY)
      return false;
  }
  x = rx;
  y = ry;
  return true;
}

int PixelSamplerGrid::GetCellCount() const {
  if (!valid_)
    return 0;
  int count = 0;
  for (const Region& r : regions_)
    count += r.rows * r.columns;
  return count;
}

// Walks the cells in numbering order, with the count running on across regions. Null means no
// accepted corners, an index out of range or a sample corner that does not map; otherwise the
// caller owns the sampler.
std::unique_ptr<PixelSampler> PixelSamplerGrid::GetPixelSampler(int index) const {
  if (!valid_ || index < 0)
    return nullptr;
  int cell = 0;
  for (const Region& r : regions_) {
    if (r.rows < 1 || r.columns < 1)
      continue;
    // The walks start half a step in and so visit cell centres: four rows over 0 to 1 give 0.125,
    // 0.375, 0.625 and 0.875. The last centre lies well short of the end, so rounding in the
    // repeated additions does not add or lose a cell.
    const double dv = (r.rowEnd - r.rowStart) / r.rows;
    const double du = (r.columnEnd - r.columnStart) / r.columns;
    // Whole rows of the region before the wanted cell are skipped at once:
    // the walk below counts the same cells, in the same order.
    for (double v = r.rowStart + dv / 2; v < r.rowEnd; v += dv) {
      int inRow = 0;
      for (double u = r.columnStart + du / 2; u < r.columnEnd; u += du, ++inRow) {
        if (cell + inRow != index)
          continue;
        // Half the sample square's sides: a cell 0.25 wide with a fraction of 0.4 gives 0.05, a
        // square 0.1 wide around the centre.
        const double hu = du * fraction_ / 2, hv = dv * fraction_ / 2;
        const SamplerPoint unit[4] = {{u - hu, v - hv}, {u + hu, v - hv}, {u - hu, v + hv}, {u + hu, v + hv}};
        SamplerPoint image[4];
        for (int i = 0; i < 4; ++i)
          if (!MapPoint(unit[i].x, unit[i].y, image[i].x, image[i].y))
            return nullptr;
        return std::make_unique<PixelSampler>(unit, image);
      }
      cell += inRow;
      if (cell > index)
        return nullptr;
    }
  }
  return nullptr;
}

PixelSampler::PixelSampler(const SamplerPoint (&unit)[4], const SamplerPoint (&image)[4]) {
  for (int i = 0; i < 4; ++i) {
    unit_[i] = unit[i];
    image_[i] = image[i];
  }
  double lx = image[0].x, gx = lx, ly = image[0].y, gy = ly;
  for (const SamplerPoint& p : image) {
    lx = std::min(lx, p.x), gx = std::max(gx, p.x);
    ly = std::min(ly, p.y), gy = std::max(gy, p.y);
  }
  minX_ = static_cast<int64_t>(std::floor(lx));
  minY_ = static_cast<int64_t>(std::floor(ly));
  maxX_ = static_cast<int64_t>(std::ceil(gx));
  maxY_ = static_cast<int64_t>(std::ceil(gy));
  const int64_t capacity = (maxX_ - minX_ + 1) * (maxY_ - minY_ + 1);

  // The span of the line y = Y over the quadrilateral; false when the line
  // misses it.
  static constexpr int kEdges[4][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
  const auto span = [&](double Y, double& left, double& right) {
    left = 1e20;
    right = -1;
    bool any = false;
    for (const auto& e : kEdges) {
      const SamplerPoint& p = image_[e[0]];
      const SamplerPoint& q = image_[e[1]];
      // An edge may run up or down, so both directions are tested; the ends are included, so a
      // line through a corner still counts.
      if (!((p.y <= Y && Y <= q.y) || (q.y <= Y && Y <= p.y)))
        continue;
      any = true;
      if (p.x == q.x) {
        left = std::min(left, p.x), right = std::max(right, p.x);
      } else if (p.y == q.y) {
        // A level edge lies on the line as a whole, and interpolating along it would divide by
        // zero.
        left = std::min({left, p.x, q.x}), right = std::max({right, p.x, q.x});
      } else {
        const double x = p.x + (Y - p.y) * (q.x - p.x) / (q.y - p.y);
        left = std::min(left, x), right = std::max(right, x);
      }
    }
    return any;
  };
  // The advance reservation stops at 16777216 entries; the list itself is limited by capacity.
  pixels_.reserve(static_cast<size_t>(std::max<int64_t>(0, std::min<int64_t>(capacity, 1 << 24))));
  // A row is taken when both its upper line and the next row's line meet the shape. A square from
  // 10.2 to 13.7 both ways gives rows 11 and 12, each with columns 10 to 14, so ten pixels.
  for (int64_t row = minY_; row <= maxY_; ++row) {
    double l1, r1, l2, r2;
    if (!span(static_cast<double>(row), l1, r1) || !span(static_cast<double>(row + 1), l2, r2))
      continue;
    const int64_t from = static_cast<int64_t>(std::floor(std::min(l1, l2)));
    const int64_t to = static_cast<int64_t>(std::ceil(std::max(r1, r2)));
    for (int64_t x = from; x <= to && static_cast<int64_t>(pixels_.size()) < capacity; ++x)
      pixels_.push_back({x, row});
  }
  // All slots exist from here on, so adding a sample writes in place.
  samples_.resize(pixels_.size() * 3);
}

bool PixelSampler::GetPixel(int64_t index, int16_t& x, int16_t& y) const {
  if (index < 0 || index >= pixelCount())
    return false;
  x = static_cast<int16_t>(pixels_[static_cast<size_t>(index)].x);
  y = static_cast<int16_t>(pixels_[static_cast<size_t>(index)].y);
  return true;
}

// Raises each channel to 1 / 1.6, so 0.5 is stored as about 0.648.
bool PixelSampler::AddSample(double r, double g, double b) {
  return AddTransformedSample(std::pow(r, 1.0 / kPower), std::pow(g, 1.0 / kPower), std::pow(b, 1.0 / kPower));
}

bool PixelSampler::AddTransformedSample(double r, double g, double b) {
  if (sampleCount_ >= pixelCount())
    return false;
  double* s = &samples_[static_cast<size_t>(sampleCount_) * 3];
  s[0] = r, s[1] = g, s[2] = b;
  sums_[0] += r, sums_[1] += g, sums_[2] += b;
  ++sampleCount_;
  return true;
}

bool PixelSampler::GetPatchRGB(double& r, double& g, double& b) {
  const int64_t n = sampleCount_;
  if (n < 1)
    return false;
  double m[3] = {sums_[0] / n, sums_[1] / n, sums_[2] / n};
  if (trimming_) {
    // Truncation means fewer than 16 samples lose none; 100 samples lose 6.
    const auto drop = static_cast<int64_t>(n * 0.0625);
    if (drop > 0) {
      std::vector<std::pair<double, int64_t>> dist(static_cast<size_t>(n));
      for (int64_t i = 0; i < n; ++i) {
        const double* s = &samples_[static_cast<size_t>(i) * 3];
        // The squared distance orders the samples as the distance itself would, without a root.
        const double d = (s[0] - m[0]) * (s[0] - m[0]) + (s[1] - m[1]) * (s[1] - m[1]) + (s[2] - m[2]) * (s[2] - m[2]);
        dist[static_cast<size_t>(i)] = {d, i};
      }
      // The farthest `drop` samples go; ties at the cut fall by index.
      std::nth_element(dist.begin(), dist.begin() + drop, dist.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
      double kept[3] = {0, 0, 0};
      for (auto it = dist.begin() + drop; it != dist.end(); ++it) {
        const double* s = &samples_[static_cast<size_t>(it->second) * 3];
        kept[0] += s[0], kept[1] += s[1], kept[2] += s[2];
      }
      for (int c = 0; c < 3; ++c)
        m[c] = kept[c] / static_cast<double>(n - drop);
    }
  }
  for (int c = 0; c < 3; ++c)
    sums_[c] = m[c];
  // Goes back from the transformed space, where the mean was formed: samples of 0 and 1 average to
  // 0.5 there and come out as about 0.33.
  r = std::pow(m[0], kPower);
  g = std::pow(m[1], kPower);
  b = std::pow(m[2], kPower);
  return true;
}
