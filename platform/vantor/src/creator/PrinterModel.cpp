#include "creator/PrinterModel.h"

#include "creator/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace vantor::creator {

// ---- Shaper -------------------------------------------------------------

Shaper::Shaper() : table_{0.0, 1.0} {}

Shaper::Shaper(std::vector<double> table) : table_(std::move(table)) {}

// The intervals are counted in int: a table has a few hundred entries, and a
// double converts to int in one instruction where to size_t it branches.
double Shaper::operator()(double x) const {
  const int n = static_cast<int>(table_.size()) - 1;
  x = std::clamp(x, 0.0, 1.0) * n;
  const int i = std::min(static_cast<int>(x), n - 1);
  const double t = x - i;
  return table_[i] + (table_[i + 1] - table_[i]) * t;
}

double Shaper::withSlope(double x, double h, double& slope) const {
  const int n = static_cast<int>(table_.size()) - 1;
  const double lo = std::max(0.0, x - h), hi = std::min(1.0, x + h);
  const double xs = std::clamp(x, 0.0, 1.0) * n;
  const int i = std::min(static_cast<int>(xs), n - 1);
  const double step = table_[i + 1] - table_[i];
  // Within one piece the slope is the piece's; across a knot, the chord's.
  if (lo * n >= i && hi * n <= i + 1)
    slope = step * n;
  else
    slope = ((*this)(hi) - (*this)(lo)) / (hi - lo);
  return table_[i] + step * (xs - i);
}

double Shaper::inverse(double u) const {
  const size_t n = table_.size() - 1;
  u = std::clamp(u, table_.front(), table_.back());
  const size_t i = std::min(static_cast<size_t>(std::upper_bound(table_.begin(), table_.end(), u) - table_.begin()),
                            n + 1) - 1;
  if (i >= n)
    return 1.0;
  const double span = table_[i + 1] - table_[i];
  const double t = span > 0 ? (u - table_[i]) / span : 0.0;
  return (static_cast<double>(i) + t) / static_cast<double>(n);
}

// ---- Densities ----------------------------------------------------------

namespace {

constexpr double kLn10 = 2.302585092994046;
// CIELAB's cube root and its slope, with the straight part near black.
constexpr double kLabEpsilon = 216.0 / 24389.0, kLabKappa = 24389.0 / 27.0;
double labF(double t) { return t > kLabEpsilon ? std::cbrt(t) : (kLabKappa * t + 16.0) / 116.0; }
double labSlope(double t) { return t > kLabEpsilon ? 1.0 / (3.0 * std::cbrt(t * t)) : kLabKappa / 116.0; }

} // namespace

Lab densitiesOf(const Lab& lab) {
  const science::Xyz xyz = science::labToXyz(lab);
  const science::Xyz& w = science::kD50White;
  const auto density = [](double ratio) { return std::min(kMostDensity, -std::log10(std::max(ratio, 1e-300))); };
  return {density(xyz.X / w.X), density(xyz.Y / w.Y), density(xyz.Z / w.Z)};
}

Lab labOfDensities(const Lab& d, double jac[3][3]) {
  const double x = std::pow(10.0, -d.L), y = std::pow(10.0, -d.a), z = std::pow(10.0, -d.b);
  const double fx = labF(x), fy = labF(y), fz = labF(z);
  if (jac) {
    // d ratio / d density = -ln 10 ratio
    const double sx = -kLn10 * x * labSlope(x), sy = -kLn10 * y * labSlope(y), sz = -kLn10 * z * labSlope(z);
    jac[0][0] = 0;
    jac[0][1] = 116.0 * sy;
    jac[0][2] = 0;
    jac[1][0] = 500.0 * sx;
    jac[1][1] = -500.0 * sy;
    jac[1][2] = 0;
    jac[2][0] = 0;
    jac[2][1] = 200.0 * sy;
    jac[2][2] = -200.0 * sz;
  }
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// ---- ForwardModel -------------------------------------------------------

ForwardModel::ForwardModel(std::array<Shaper, 4> shapers, int grid, std::vector<Lab> nodes, ModelSpace space)
    : shapers_(std::move(shapers)), grid_(grid), nodes_(std::move(nodes)), space_(space) {}

Lab ForwardModel::evalShaped(const double u[4], double grad[3][4]) const {
  const int g = grid_;
  int idx[4];
  double t[4];
  for (int d = 0; d < 4; ++d) {
    const double x = std::clamp(u[d], 0.0, 1.0) * (g - 1);
    idx[d] = std::min(static_cast<int>(x), g - 2);
    t[d] = x - idx[d];
  }
  const size_t stride[4] = {1, static_cast<size_t>(g), static_cast<size_t>(g) * g,
                            static_cast<size_t>(g) * g * g};
  const size_t base = idx[0] * stride[0] + idx[1] * stride[1] + idx[2] * stride[2] + idx[3] * stride[3];
  // The cell's 16 corners are interpolated one axis at a time, ink 0 first;
  // each axis's differences, interpolated along the axes still to come, are
  // the derivatives along it.
  double r0[8][3], d0[8][3];
  for (int j = 0; j < 8; ++j) {
    const size_t off = base + (j & 1 ? stride[1] : 0) + (j & 2 ? stride[2] : 0) + (j & 4 ? stride[3] : 0);
    const Lab& lo = nodes_[off];
    const Lab& hi = nodes_[off + 1];
    d0[j][0] = hi.L - lo.L;
    d0[j][1] = hi.a - lo.a;
    d0[j][2] = hi.b - lo.b;
    r0[j][0] = lo.L + t[0] * d0[j][0];
    r0[j][1] = lo.a + t[0] * d0[j][1];
    r0[j][2] = lo.b + t[0] * d0[j][2];
  }
  double r1[4][3], d1[4][3];
  for (int j = 0; j < 4; ++j)
    for (int c = 0; c < 3; ++c) {
      d1[j][c] = r0[2 * j + 1][c] - r0[2 * j][c];
      r1[j][c] = r0[2 * j][c] + t[1] * d1[j][c];
    }
  double r2[2][3], d2[2][3];
  for (int j = 0; j < 2; ++j)
    for (int c = 0; c < 3; ++c) {
      d2[j][c] = r1[2 * j + 1][c] - r1[2 * j][c];
      r2[j][c] = r1[2 * j][c] + t[2] * d2[j][c];
    }
  double out[3];
  for (int c = 0; c < 3; ++c) {
    const double d3 = r2[1][c] - r2[0][c];
    out[c] = r2[0][c] + t[3] * d3;
    if (!grad)
      continue;
    const double scale = g - 1;
    grad[c][3] = scale * d3;
    grad[c][2] = scale * (d2[0][c] + t[3] * (d2[1][c] - d2[0][c]));
    const double e1a = d1[0][c] + t[2] * (d1[1][c] - d1[0][c]);
    const double e1b = d1[2][c] + t[2] * (d1[3][c] - d1[2][c]);
    grad[c][1] = scale * (e1a + t[3] * (e1b - e1a));
    double e0[4];
    for (int j = 0; j < 4; ++j)
      e0[j] = d0[2 * j][c] + t[1] * (d0[2 * j + 1][c] - d0[2 * j][c]);
    const double f0a = e0[0] + t[2] * (e0[1] - e0[0]);
    const double f0b = e0[2] + t[2] * (e0[3] - e0[2]);
    grad[c][0] = scale * (f0a + t[3] * (f0b - f0a));
  }
  return {out[0], out[1], out[2]};
}

Lab ForwardModel::operator()(const Device& d) const {
  double u[4];
  for (int i = 0; i < 4; ++i)
    u[i] = shapers_[i](d[i]);
  const Lab v = evalShaped(u, nullptr);
  return space_ == ModelSpace::Lab ? v : labOfDensities(v);
}

Lab ForwardModel::withJacobian(const Device& d, double jac[3][4]) const {
  double u[4], slope[4];
  for (int i = 0; i < 4; ++i)
    u[i] = shapers_[i].withSlope(d[i], 1e-3, slope[i]);
  double grad[3][4];
  const Lab v = evalShaped(u, grad);
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 4; ++i)
      grad[c][i] *= slope[i];
  if (space_ == ModelSpace::Lab) {
    std::copy(&grad[0][0], &grad[0][0] + 12, &jac[0][0]);
    return v;
  }
  double toLab[3][3];
  const Lab lab = labOfDensities(v, toLab);
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 4; ++i)
      jac[c][i] = toLab[c][0] * grad[0][i] + toLab[c][1] * grad[1][i] + toLab[c][2] * grad[2][i];
  return lab;
}

// ---- Fitting ------------------------------------------------------------

namespace {

double labDistance(const Lab& a, const Lab& b) { return science::deltaE76(a, b); }

} // namespace

namespace {

// Whether a sample is paper or the ink alone.
bool isOnRamp(const Sample& s, int ink) {
  for (int j = 0; j < 4; ++j)
    if (j != ink && s.device[j] > 0.005)
      return false;
  return true;
}

} // namespace

int rampLevels(const std::vector<Sample>& samples, int ink) {
  std::vector<double> levels;
  for (const Sample& s : samples)
    if (isOnRamp(s, ink) && s.device[ink] > 0.005)
      levels.push_back(s.device[ink]);
  std::sort(levels.begin(), levels.end());
  int distinct = 0;
  for (size_t i = 0; i < levels.size(); ++i)
    if (i == 0 || levels[i] - levels[i - 1] >= 0.004)
      ++distinct;
  return distinct;
}

// An ink's response along its own ramp, as a share of its full effect.
Shaper rampShaper(const std::vector<Sample>& samples, int ink, const Lab& paper) {
  std::vector<std::pair<double, double>> ramp;
  for (const Sample& s : samples) {
    bool alone = true;
    for (int j = 0; j < 4; ++j)
      if (j != ink && s.device[j] > 0.005)
        alone = false;
    if (alone)
      ramp.push_back({s.device[ink], labDistance(s.lab, paper)});
  }
  std::sort(ramp.begin(), ramp.end());
  // Average repeated levels.
  std::vector<std::pair<double, double>> levels;
  for (size_t i = 0; i < ramp.size();) {
    size_t j = i;
    double sum = 0;
    while (j < ramp.size() && ramp[j].first - ramp[i].first < 0.004)
      sum += ramp[j++].second;
    levels.push_back({ramp[i].first, sum / static_cast<double>(j - i)});
    i = j;
  }
  if (levels.size() < 4 || levels.front().first > 0.01 || levels.back().first < 0.5)
    return Shaper();
  levels.front() = {0.0, 0.0};
  for (size_t i = 1; i < levels.size(); ++i)  // a response never falls back
    levels[i].second = std::max(levels[i].second, levels[i - 1].second);
  if (levels.back().first < 1.0) {
    const auto& a = levels[levels.size() - 2];
    const auto& b = levels.back();
    const double slope = std::max(0.0, (b.second - a.second) / (b.first - a.first));
    levels.push_back({1.0, b.second + slope * (1.0 - b.first)});
  }
  const double top = levels.back().second;
  if (!(top > 1.0))
    return Shaper();
  constexpr int kSteps = 64;
  std::vector<double> table(kSteps + 1);
  size_t seg = 0;
  for (int i = 0; i <= kSteps; ++i) {
    const double x = static_cast<double>(i) / kSteps;
    while (seg + 2 < levels.size() && levels[seg + 1].first < x)
      ++seg;
    const auto& a = levels[seg];
    const auto& b = levels[seg + 1];
    const double t = b.first > a.first ? std::clamp((x - a.first) / (b.first - a.first), 0.0, 1.0) : 1.0;
    const double r = (a.second + (b.second - a.second) * t) / top;
    // Blend with the identity: strictly increasing and never too steep.
    table[i] = 0.8 * r + 0.2 * x;
  }
  table.front() = 0;
  table.back() = 1;
  for (int i = 1; i <= kSteps; ++i)
    table[i] = std::max(table[i], table[i - 1] + 1e-6);
  for (int i = 0; i <= kSteps; ++i)
    table[i] /= table.back();
  return Shaper(std::move(table));
}

namespace {

struct Stencil {
  size_t offset[16];
  double weight[16];
  int cell[4];       // the first corner's coordinate along each ink
  double toward[4];  // how far the patch lies toward the next node along each
};

} // namespace

ForwardModel fitGrid(const std::vector<Sample>& samples, const std::array<Shaper, 4>& shapers,
                     int g, double smoothness, const std::atomic<bool>* cancelled, int threads) {
  const size_t n = static_cast<size_t>(g) * g * g * g;
  const size_t stride[4] = {1, static_cast<size_t>(g), static_cast<size_t>(g) * g,
                            static_cast<size_t>(g) * g * g};
  std::vector<Stencil> rows(samples.size());
  for (size_t s = 0; s < samples.size(); ++s) {
    int idx[4];
    double t[4];
    for (int d = 0; d < 4; ++d) {
      const double x = shapers[d](samples[s].device[d]) * (g - 1);
      idx[d] = std::min(static_cast<int>(x), g - 2);
      t[d] = x - idx[d];
    }
    const size_t base = idx[0] * stride[0] + idx[1] * stride[1] + idx[2] * stride[2] + idx[3] * stride[3];
    for (int d = 0; d < 4; ++d) {
      rows[s].cell[d] = idx[d];
      rows[s].toward[d] = t[d];
    }
    for (int corner = 0; corner < 16; ++corner) {
      double w = 1;
      size_t off = base;
      for (int d = 0; d < 4; ++d) {
        const bool hi = (corner >> d) & 1;
        w *= hi ? t[d] : 1 - t[d];
        if (hi)
          off += stride[d];
      }
      rows[s].offset[corner] = off;
      rows[s].weight[corner] = w;
    }
  }
  // Curvature penalty: squared second differences along each axis, weighted
  // so that the balance with the data does not depend on the patch count.
  const double lambda = smoothness * 2e-4 * static_cast<double>(samples.size()) *
                        std::pow(static_cast<double>(g - 1) / 10.0, 4) ;
  // The nodes with neighbours on both sides along axis d, in ascending
  // order: above the axis (blocks of g * stride), the axis's inner
  // coordinates, below it (runs of stride). Walked without a test per node.
  auto eachInner = [&](int d, auto&& f) {
    const size_t s = stride[d], block = s * g;
    for (size_t high = 0; high < n; high += block)
      for (int i = 1; i < g - 1; ++i)
        for (size_t node = high + i * s, end = node + s; node < end; ++node)
          f(node, s);
  };

  // The nodes are cut into slabs along the last ink: a slab holds whole
  // lines along the first three, so the solve's passes are shared out by
  // slab. A patch's stencil spans its first corner's slab and the next.
  const size_t slab = stride[3];
  std::vector<std::vector<uint32_t>> slabSamples(static_cast<size_t>(g));
  for (size_t sIndex = 0; sIndex < rows.size(); ++sIndex)
    slabSamples[rows[sIndex].offset[0] / slab].push_back(static_cast<uint32_t>(sIndex));

  // What the product A x needs of x beyond its own nodes, worked out for
  // slab k before the product: each patch's interpolation of x, and the
  // second difference along ink 3 at each node with neighbours both sides.
  // The x seen is u + beta w (u alone when w is null).
  auto prepareSlab = [&](const double* u, const double* w, double beta, double* v, double* sd3, int k) {
    auto at = [&](size_t i) { return w ? u[i] + beta * w[i] : u[i]; };
    for (uint32_t sIndex : slabSamples[static_cast<size_t>(k)]) {
      const Stencil& r = rows[sIndex];
      double acc = 0;
      for (int c = 0; c < 16; ++c)
        acc += r.weight[c] * at(r.offset[c]);
      v[sIndex] = acc;
    }
    if (k >= 1 && k <= g - 2)
      for (size_t m = static_cast<size_t>(k) * slab, end = m + slab; m < end; ++m)
        sd3[m] = at(m - slab) - 2 * at(m) + at(m + slab);
  };
  // y = A x over slab k, given what prepareSlab worked out from x.
  auto applySlab = [&](const double* x, const double* v, const double* sd3, double* y, int k) {
    const size_t lo = static_cast<size_t>(k) * slab, hi = lo + slab;
    std::fill(y + lo, y + hi, 0.0);
    // The patches of the slab before reach this one with their upper
    // corners, those of this slab with their lower ones.
    if (k >= 1)
      for (uint32_t sIndex : slabSamples[static_cast<size_t>(k - 1)])
        for (int c = 8; c < 16; ++c)
          y[rows[sIndex].offset[c]] += rows[sIndex].weight[c] * v[sIndex];
    for (uint32_t sIndex : slabSamples[static_cast<size_t>(k)])
      for (int c = 0; c < 8; ++c)
        y[rows[sIndex].offset[c]] += rows[sIndex].weight[c] * v[sIndex];
    // Along ink 0 the nodes are neighbours in memory, and each update read
    // what the last one had just written: the three of a window are kept
    // in registers instead, each summed in the same order.
    for (size_t line = lo; line < hi; line += static_cast<size_t>(g)) {
      double* yl = &y[line];
      const double* xl = &x[line];
      double below = yl[0], own = yl[1];
      for (int i = 1; i < g - 1; ++i) {
        const double sd = xl[i - 1] - 2 * xl[i] + xl[i + 1];
        double above = yl[i + 1];
        below += lambda * sd;
        own -= 2 * lambda * sd;
        above += lambda * sd;
        yl[i - 1] = below;
        below = own;
        own = above;
      }
      yl[g - 2] = below;
      yl[g - 1] = own;
    }
    // Inks 1 and 2 stay within the slab: the nodes with neighbours on both
    // sides, in ascending order (blocks of g * stride above the ink, its
    // inner coordinates, runs of stride below).
    for (int d = 1; d < 3; ++d) {
      const size_t st = stride[d], block = st * g;
      for (size_t high = lo; high < hi; high += block)
        for (int i = 1; i < g - 1; ++i)
          for (size_t node = high + i * st, end = node + st; node < end; ++node) {
            const double sd = x[node - st] - 2 * x[node] + x[node + st];
            y[node - st] += lambda * sd;
            y[node] -= 2 * lambda * sd;
            y[node + st] += lambda * sd;
          }
    }
    // Along ink 3 a node takes from the slabs either side.
    if (k >= 2)
      for (size_t m = lo; m < hi; ++m)
        y[m] += lambda * sd3[m - slab];
    if (k >= 1 && k <= g - 2)
      for (size_t m = lo; m < hi; ++m)
        y[m] -= 2 * lambda * sd3[m];
    if (k <= g - 3)
      for (size_t m = lo; m < hi; ++m)
        y[m] += lambda * sd3[m + slab];
  };
  std::vector<double> diag(n, 0.0);
  for (const Stencil& r : rows)
    for (int c = 0; c < 16; ++c)
      diag[r.offset[c]] += r.weight[c] * r.weight[c];
  for (int d = 0; d < 4; ++d)
    eachInner(d, [&](size_t node, size_t s) {
      diag[node - s] += lambda;
      diag[node] += 4 * lambda;
      diag[node + s] += lambda;
    });
  for (double& v : diag)
    v = v > 0 ? 1.0 / v : 1.0;

  // Start from the best affine fit in shaped coordinates, so that empty
  // corners start from a sensible guess.
  std::vector<Lab> nodes(n);
  {
    double ata[5][5] = {}, atb[5][3] = {};
    for (const Sample& s : samples) {
      const double f[5] = {1, shapers[0](s.device[0]), shapers[1](s.device[1]), shapers[2](s.device[2]),
                           shapers[3](s.device[3])};
      const double y[3] = {s.lab.L, s.lab.a, s.lab.b};
      for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j)
          ata[i][j] += f[i] * f[j];
        for (int c = 0; c < 3; ++c)
          atb[i][c] += f[i] * y[c];
      }
    }
    for (int i = 0; i < 5; ++i)
      ata[i][i] += 1e-6;
    // Gaussian elimination.
    for (int i = 0; i < 5; ++i) {
      int p = i;
      for (int r = i + 1; r < 5; ++r)
        if (std::fabs(ata[r][i]) > std::fabs(ata[p][i]))
          p = r;
      std::swap(ata[i], ata[p]);
      std::swap(atb[i], atb[p]);
      for (int r = 0; r < 5; ++r) {
        if (r == i || ata[i][i] == 0)
          continue;
        const double f = ata[r][i] / ata[i][i];
        for (int c = 0; c < 5; ++c)
          ata[r][c] -= f * ata[i][c];
        for (int c = 0; c < 3; ++c)
          atb[r][c] -= f * atb[i][c];
      }
    }
    double coef[5][3];
    for (int i = 0; i < 5; ++i)
      for (int c = 0; c < 3; ++c)
        coef[i][c] = ata[i][i] != 0 ? atb[i][c] / ata[i][i] : 0;
    for (size_t node = 0; node < n; ++node) {
      double v[3];
      for (int c = 0; c < 3; ++c) {
        v[c] = coef[0][c];
        for (int d = 0; d < 4; ++d)
          v[c] += coef[d + 1][c] * static_cast<int>(node / stride[d] % g) / double(g - 1);
      }
      nodes[node] = {v[0], v[1], v[2]};
    }
  }

  // The preconditioner: the diagonal, and beside it an exact solve on a
  // coarse grid of three nodes per ink interpolated onto the fine one
  // (M^-1 = D^-1 + P Ac^-1 P^T, Ac = P^T A P). The diagonal alone leaves the
  // smooth shapes of the grid to hundreds of iterations; the coarse grid
  // holds them, and the solve takes about half as many.
  constexpr int gc = 3, nc = gc * gc * gc * gc;
  std::vector<double> hat(static_cast<size_t>(g) * gc);  // fine j, coarse i
  for (int j = 0; j < g; ++j)
    for (int i = 0; i < gc; ++i)
      hat[static_cast<size_t>(j) * gc + i] =
          std::max(0.0, 1 - std::fabs(static_cast<double>(j) / (g - 1) * (gc - 1) - i));
  auto coarseDigit = [](int c, int d) {
    for (int e = 0; e < d; ++e)
      c /= gc;
    return c % gc;
  };
  // Ac's curvature part, axis by axis a product of one-ink matrices:
  // P1^T L1 P1 along the axis (L1 the second differences' squares), P1^T P1
  // along the others.
  std::array<double, gc * gc> alongAxis{}, acrossAxis{};
  for (int a = 0; a < gc; ++a)
    for (int b = 0; b < gc; ++b) {
      double across = 0, along = 0;
      for (int j = 0; j < g; ++j)
        across += hat[static_cast<size_t>(j) * gc + a] * hat[static_cast<size_t>(j) * gc + b];
      for (int i = 1; i < g - 1; ++i) {
        // (D1 P1)_{i,a} with D1's row i - 1, i, i + 1 = 1, -2, 1
        auto second = [&](int k) {
          return hat[static_cast<size_t>(i - 1) * gc + k] - 2 * hat[static_cast<size_t>(i) * gc + k] +
                 hat[static_cast<size_t>(i + 1) * gc + k];
        };
        along += second(a) * second(b);
      }
      acrossAxis[static_cast<size_t>(a) * gc + b] = across;
      alongAxis[static_cast<size_t>(a) * gc + b] = along;
    }
  std::vector<double> coarseMatrix(static_cast<size_t>(nc) * nc, 0.0);
  for (int a = 0; a < nc; ++a)
    for (int b = 0; b < nc; ++b) {
      double total = 0;
      for (int d = 0; d < 4; ++d) {
        double product = 1;
        for (int e = 0; e < 4; ++e)
          product *= (e == d ? alongAxis : acrossAxis)[static_cast<size_t>(coarseDigit(a, e)) * gc + coarseDigit(b, e)];
        total += product;
      }
      coarseMatrix[static_cast<size_t>(a) * nc + b] = lambda * total;
    }
  // Its data part: each patch's coarse weights (P^T of its stencil, one
  // factor per ink), their outer products in the patches' order.
  for (const Stencil& r : rows) {
    double along[4][gc];
    for (int d = 0; d < 4; ++d)
      for (int i = 0; i < gc; ++i)
        along[d][i] = (1 - r.toward[d]) * hat[static_cast<size_t>(r.cell[d]) * gc + i] +
                      r.toward[d] * hat[static_cast<size_t>(r.cell[d] + 1) * gc + i];
    std::array<std::pair<int, double>, nc> weights;
    int count = 0;
    for (int c = 0; c < nc; ++c) {
      const double w = along[0][coarseDigit(c, 0)] * along[1][coarseDigit(c, 1)] * along[2][coarseDigit(c, 2)] *
                       along[3][coarseDigit(c, 3)];
      if (w != 0)
        weights[static_cast<size_t>(count++)] = {c, w};
    }
    for (int a = 0; a < count; ++a)
      for (int b = 0; b < count; ++b)
        coarseMatrix[static_cast<size_t>(weights[static_cast<size_t>(a)].first) * nc +
                     static_cast<size_t>(weights[static_cast<size_t>(b)].first)] +=
            weights[static_cast<size_t>(a)].second * weights[static_cast<size_t>(b)].second;
  }
  // Its Cholesky factor, in the lower triangle.
  for (int j = 0; j < nc; ++j) {
    double d = coarseMatrix[static_cast<size_t>(j) * nc + j];
    for (int k = 0; k < j; ++k)
      d -= coarseMatrix[static_cast<size_t>(j) * nc + k] * coarseMatrix[static_cast<size_t>(j) * nc + k];
    d = d > 0 ? std::sqrt(d) : 1.0;
    coarseMatrix[static_cast<size_t>(j) * nc + j] = d;
    for (int i = j + 1; i < nc; ++i) {
      double v = coarseMatrix[static_cast<size_t>(i) * nc + j];
      for (int k = 0; k < j; ++k)
        v -= coarseMatrix[static_cast<size_t>(i) * nc + k] * coarseMatrix[static_cast<size_t>(j) * nc + k];
      coarseMatrix[static_cast<size_t>(i) * nc + j] = v / d;
    }
  }
  auto coarseSolve = [&](std::array<double, nc>& e) {
    for (int i = 0; i < nc; ++i) {
      double v = e[static_cast<size_t>(i)];
      for (int k = 0; k < i; ++k)
        v -= coarseMatrix[static_cast<size_t>(i) * nc + k] * e[static_cast<size_t>(k)];
      e[static_cast<size_t>(i)] = v / coarseMatrix[static_cast<size_t>(i) * nc + i];
    }
    for (int i = nc - 1; i >= 0; --i) {
      double v = e[static_cast<size_t>(i)];
      for (int k = i + 1; k < nc; ++k)
        v -= coarseMatrix[static_cast<size_t>(k) * nc + i] * e[static_cast<size_t>(k)];
      e[static_cast<size_t>(i)] = v / coarseMatrix[static_cast<size_t>(i) * nc + i];
    }
  };
  // What restricting and prolonging a slab work in, one per slab and channel.
  struct Scratch {
    std::vector<double> a, b, e3, f2, f1;
  };
  auto scratchFor = [&] {
    Scratch w;
    w.a.resize(static_cast<size_t>(gc) * g * g);
    w.b.resize(static_cast<size_t>(gc) * gc * g);
    w.e3.resize(static_cast<size_t>(gc) * gc * gc);
    w.f2.resize(static_cast<size_t>(gc) * gc * g);
    w.f1.resize(static_cast<size_t>(gc) * g * g);
    return w;
  };
  // P^T r over slab k, ink by ink (the fine layout's order), into `out`.
  auto restrictSlab = [&](const double* r, int k, double* out, Scratch& w) {
    const size_t lo = static_cast<size_t>(k) * slab;
    std::vector<double>& a = w.a;
    std::vector<double>& b = w.b;
    for (int j2 = 0; j2 < g; ++j2)
      for (int j1 = 0; j1 < g; ++j1) {
        const double* line = r + lo + static_cast<size_t>(j1) * g + static_cast<size_t>(j2) * g * g;
        for (int i0 = 0; i0 < gc; ++i0) {
          double t = 0;
          for (int j0 = 0; j0 < g; ++j0)
            t += hat[static_cast<size_t>(j0) * gc + i0] * line[j0];
          a[(static_cast<size_t>(i0) * g + j1) * g + j2] = t;
        }
      }
    for (int i0 = 0; i0 < gc; ++i0)
      for (int i1 = 0; i1 < gc; ++i1)
        for (int j2 = 0; j2 < g; ++j2) {
          double t = 0;
          for (int j1 = 0; j1 < g; ++j1)
            t += hat[static_cast<size_t>(j1) * gc + i1] * a[(static_cast<size_t>(i0) * g + j1) * g + j2];
          b[(static_cast<size_t>(i0) * gc + i1) * g + j2] = t;
        }
    for (int i0 = 0; i0 < gc; ++i0)
      for (int i1 = 0; i1 < gc; ++i1)
        for (int i2 = 0; i2 < gc; ++i2) {
          double t = 0;
          for (int j2 = 0; j2 < g; ++j2)
            t += hat[static_cast<size_t>(j2) * gc + i2] * b[(static_cast<size_t>(i0) * gc + i1) * g + j2];
          for (int i3 = 0; i3 < gc; ++i3)
            out[i0 + gc * (i1 + gc * (i2 + gc * i3))] = hat[static_cast<size_t>(k) * gc + i3] * t;
        }
  };
  // z += P e over slab k.
  auto prolongSlab = [&](const std::array<double, nc>& e, int k, double* z, Scratch& w) {
    const size_t lo = static_cast<size_t>(k) * slab;
    std::vector<double>& e3 = w.e3;
    std::vector<double>& f2 = w.f2;
    std::vector<double>& f1 = w.f1;
    for (int i0 = 0; i0 < gc; ++i0)
      for (int i1 = 0; i1 < gc; ++i1)
        for (int i2 = 0; i2 < gc; ++i2) {
          double t = 0;
          for (int i3 = 0; i3 < gc; ++i3)
            t += hat[static_cast<size_t>(k) * gc + i3] * e[static_cast<size_t>(i0 + gc * (i1 + gc * (i2 + gc * i3)))];
          e3[(static_cast<size_t>(i0) * gc + i1) * gc + i2] = t;
        }
    for (int i0 = 0; i0 < gc; ++i0)
      for (int i1 = 0; i1 < gc; ++i1)
        for (int j2 = 0; j2 < g; ++j2) {
          double t = 0;
          for (int i2 = 0; i2 < gc; ++i2)
            t += hat[static_cast<size_t>(j2) * gc + i2] * e3[(static_cast<size_t>(i0) * gc + i1) * gc + i2];
          f2[(static_cast<size_t>(i0) * gc + i1) * g + j2] = t;
        }
    for (int i0 = 0; i0 < gc; ++i0)
      for (int j1 = 0; j1 < g; ++j1)
        for (int j2 = 0; j2 < g; ++j2) {
          double t = 0;
          for (int i1 = 0; i1 < gc; ++i1)
            t += hat[static_cast<size_t>(j1) * gc + i1] * f2[(static_cast<size_t>(i0) * gc + i1) * g + j2];
          f1[(static_cast<size_t>(i0) * g + j1) * g + j2] = t;
        }
    for (int j2 = 0; j2 < g; ++j2)
      for (int j1 = 0; j1 < g; ++j1) {
        double* line = z + lo + static_cast<size_t>(j1) * g + static_cast<size_t>(j2) * g * g;
        for (int j0 = 0; j0 < g; ++j0) {
          double t = 0;
          for (int i0 = 0; i0 < gc; ++i0)
            t += hat[static_cast<size_t>(j0) * gc + i0] * f1[(static_cast<size_t>(i0) * g + j1) * g + j2];
          line[j0] += t;
        }
      }
  };

  // Three independent systems, one per channel, each solved by
  // preconditioned conjugate gradients. They are solved side by side, each
  // channel's slabs shared out among the threads pass by pass; the sums over
  // the nodes are taken slab by slab and then over the slabs in order, so
  // that the result is the same on any number of threads.
  struct Channel {
    std::vector<double> x, b, r, z, q, p[2], sd3, v;
    std::vector<double> pq, rr, rz, bb;  // per slab
    std::vector<double> coarse;          // per slab, P^T r of its nodes
    std::vector<Scratch> scratch;        // per slab, whichever thread runs it
  };
  const size_t slabs = static_cast<size_t>(g);
  std::array<Channel, 3> ch;
  for (Channel& k : ch) {
    for (std::vector<double>* v : {&k.x, &k.b, &k.r, &k.z, &k.q, &k.p[0], &k.p[1], &k.sd3})
      v->assign(n, 0.0);
    k.v.assign(rows.size(), 0.0);
    for (std::vector<double>* v : {&k.pq, &k.rr, &k.rz, &k.bb})
      v->assign(slabs, 0.0);
    k.coarse.assign(slabs * nc, 0.0);
    for (size_t i = 0; i < slabs; ++i)
      k.scratch.push_back(scratchFor());
  }
  auto channelOf = [](const Lab& l, int c) { return c == 0 ? l.L : c == 1 ? l.a : l.b; };
  auto sum = [](const std::vector<double>& parts) {
    double t = 0;
    for (double v : parts)
      t += v;
    return t;
  };
  std::atomic<bool> stop{false};
  Passes team(buildThreads(threads), 3, slabs);
  auto solve = [&](size_t lane) {
    const int c = static_cast<int>(lane);
    Channel& h = ch[lane];
    auto share = [&](const auto& task) {
      team.pass(lane, [&](size_t k) { task(static_cast<int>(k), h.scratch[k]); });
    };
    share([&](int k, Scratch&) {
      const size_t lo = static_cast<size_t>(k) * slab, hi = lo + slab;
      auto add = [&](uint32_t sIndex, int corner) {
        h.b[rows[sIndex].offset[corner]] += rows[sIndex].weight[corner] * channelOf(samples[sIndex].lab, c);
      };
      if (k >= 1)
        for (uint32_t sIndex : slabSamples[static_cast<size_t>(k - 1)])
          for (int corner = 8; corner < 16; ++corner)
            add(sIndex, corner);
      for (uint32_t sIndex : slabSamples[static_cast<size_t>(k)])
        for (int corner = 0; corner < 8; ++corner)
          add(sIndex, corner);
      for (size_t m = lo; m < hi; ++m)
        h.x[m] = channelOf(nodes[m], c);
    });
    share([&](int k, Scratch&) { prepareSlab(h.x.data(), nullptr, 0, h.v.data(), h.sd3.data(), k); });
    share([&](int k, Scratch& scratch) {
      applySlab(h.x.data(), h.v.data(), h.sd3.data(), h.q.data(), k);
      const size_t lo = static_cast<size_t>(k) * slab, hi = lo + slab;
      double bb = 0;
      for (size_t m = lo; m < hi; ++m) {
        h.r[m] = h.b[m] - h.q[m];
        bb += h.b[m] * h.b[m];
      }
      h.bb[static_cast<size_t>(k)] = bb;
      restrictSlab(h.r.data(), k, &h.coarse[static_cast<size_t>(k) * nc], scratch);
    });
    // z = M^-1 r: the coarse system is solved between the passes.
    std::array<double, nc> coarseStep{};
    auto solveCoarse = [&] {
      coarseStep.fill(0.0);
      for (size_t k = 0; k < slabs; ++k)
        for (int i = 0; i < nc; ++i)
          coarseStep[static_cast<size_t>(i)] += h.coarse[k * nc + static_cast<size_t>(i)];
      coarseSolve(coarseStep);
    };
    auto precondition = [&](int k, Scratch& scratch) {
      const size_t lo = static_cast<size_t>(k) * slab, hi = lo + slab;
      for (size_t m = lo; m < hi; ++m)
        h.z[m] = h.r[m] * diag[m];
      prolongSlab(coarseStep, k, h.z.data(), scratch);
      double rz = 0;
      for (size_t m = lo; m < hi; ++m)
        rz += h.r[m] * h.z[m];
      h.rz[static_cast<size_t>(k)] = rz;
    };
    solveCoarse();
    share([&](int k, Scratch& scratch) {
      precondition(k, scratch);
      const size_t lo = static_cast<size_t>(k) * slab, hi = lo + slab;
      for (size_t m = lo; m < hi; ++m)
        h.p[0][m] = h.z[m];
    });
    share([&](int k, Scratch&) { prepareSlab(h.p[0].data(), nullptr, 0, h.v.data(), h.sd3.data(), k); });
    double rz = sum(h.rz);
    const double bnorm = sum(h.bb);
    int current = 0;  // which p holds this iteration's direction
    for (int it = 0; it < 600; ++it) {
      if (stop.load(std::memory_order_relaxed) || (cancelled && cancelled->load())) {
        stop = true;
        return;
      }
      share([&](int k, Scratch&) {
        const double* p = h.p[current].data();
        applySlab(p, h.v.data(), h.sd3.data(), h.q.data(), k);
        const size_t lo = static_cast<size_t>(k) * slab, hi = lo + slab;
        double pq = 0;
        for (size_t m = lo; m < hi; ++m)
          pq += p[m] * h.q[m];
        h.pq[static_cast<size_t>(k)] = pq;
      });
      const double pq = sum(h.pq);
      if (!(pq > 0))
        return;
      const double alpha = rz / pq;
      share([&](int k, Scratch& scratch) {
        const double* p = h.p[current].data();
        const size_t lo = static_cast<size_t>(k) * slab, hi = lo + slab;
        double rr = 0;
        for (size_t m = lo; m < hi; ++m) {
          h.x[m] += alpha * p[m];
          h.r[m] -= alpha * h.q[m];
          rr += h.r[m] * h.r[m];
        }
        h.rr[static_cast<size_t>(k)] = rr;
        restrictSlab(h.r.data(), k, &h.coarse[static_cast<size_t>(k) * nc], scratch);
      });
      if (sum(h.rr) <= 1e-20 * bnorm)
        return;
      solveCoarse();
      share([&](int k, Scratch& scratch) { precondition(k, scratch); });
      const double rzNew = sum(h.rz);
      const double beta = rzNew / rz;
      rz = rzNew;
      share([&](int k, Scratch&) {
        const double* p = h.p[current].data();
        double* pn = h.p[1 - current].data();
        const size_t lo = static_cast<size_t>(k) * slab, hi = lo + slab;
        for (size_t m = lo; m < hi; ++m)
          pn[m] = h.z[m] + beta * p[m];
        prepareSlab(h.z.data(), p, beta, h.v.data(), h.sd3.data(), k);
      });
      current = 1 - current;
    }
  };
  team.run(solve);
  if (stop || (cancelled && cancelled->load()))
    return {};
  for (size_t i = 0; i < n; ++i)
    nodes[i] = {ch[0].x[i], ch[1].x[i], ch[2].x[i]};
  return ForwardModel(shapers, g, std::move(nodes));
}

ForwardModel fitModel(const std::vector<Sample>& samples, const FitOptions& options,
                      const std::atomic<bool>* cancelled) {
  // Paper: the mean of the blank patches, else the lightest patch.
  Lab paper{0, 0, 0};
  int blanks = 0;
  for (const Sample& s : samples)
    if (s.device[0] + s.device[1] + s.device[2] + s.device[3] < 0.005) {
      paper.L += s.lab.L;
      paper.a += s.lab.a;
      paper.b += s.lab.b;
      ++blanks;
    }
  if (blanks > 0) {
    paper = {paper.L / blanks, paper.a / blanks, paper.b / blanks};
  } else {
    paper = samples.front().lab;
    for (const Sample& s : samples)
      if (s.lab.L > paper.L)
        paper = s.lab;
  }
  // The shapers straighten each ink's response as the eye sees it (in
  // L*a*b*, in either space): the grid's nodes lie closest where colours
  // change most.
  std::array<Shaper, 4> shapers;
  for (int ink = 0; ink < 4; ++ink)
    shapers[ink] = rampShaper(samples, ink, paper);
  // The grid holds the readings in the model's space.
  std::vector<Sample> densities;
  if (options.space == ModelSpace::Density) {
    densities = samples;
    for (Sample& s : densities)
      s.lab = densitiesOf(s.lab);
  }
  const std::vector<Sample>& held = options.space == ModelSpace::Density ? densities : samples;
  const auto fit = [&](const std::array<Shaper, 4>& inks) {
    ForwardModel m = fitGrid(held, inks, options.grid, options.smoothness, cancelled, options.threads);
    return ForwardModel(m.shapers(), m.grid(), std::move(m.nodes()), options.space);
  };
  // The shapers give the grid its resolution where an ink's response
  // changes. A set with few single-ink patches (a variable or custom set)
  // leaves an ink's shaper coarse or the identity, and the grid too coarse
  // where that ink darkens overprints: its ramp is then completed from a
  // first fit, at the levels no patch measured.
  std::array<bool, 4> sparse{};
  for (int ink = 0; ink < 4; ++ink)
    sparse[ink] = rampLevels(samples, ink) < kWellSampledRamp;
  if (std::any_of(sparse.begin(), sparse.end(), [](bool b) { return b; })) {
    const ForwardModel first = fit(shapers);
    if (cancelled && cancelled->load())
      return {};
    std::vector<Sample> ramps;
    for (int ink = 0; ink < 4; ++ink) {
      if (!sparse[ink])
        continue;
      std::vector<double> measured;
      for (const Sample& s : samples)
        if (isOnRamp(s, ink)) {
          ramps.push_back(s);
          measured.push_back(s.device[ink]);
        }
      for (int j = 1; j <= kCompletedRampSteps; ++j) {
        const double x = double(j) / kCompletedRampSteps;
        if (std::any_of(measured.begin(), measured.end(),
                        [x](double m) { return std::fabs(m - x) < 0.5 / kCompletedRampSteps; }))
          continue;
        Device d{0, 0, 0, 0};
        d[ink] = x;
        ramps.push_back({d, first(d)});
      }
      shapers[ink] = rampShaper(ramps, ink, paper);
    }
  }
  return fit(shapers);
}

ForwardModel sampledModel(const std::function<Lab(const Device&)>& f, int grid) {
  std::vector<Sample> ramps;
  const Lab paper = f({0, 0, 0, 0});
  ramps.push_back({{0, 0, 0, 0}, paper});
  for (int ink = 0; ink < 4; ++ink)
    for (int j = 1; j <= 32; ++j) {
      Device d{0, 0, 0, 0};
      d[ink] = j / 32.0;
      ramps.push_back({d, f(d)});
    }
  std::array<Shaper, 4> shapers;
  for (int ink = 0; ink < 4; ++ink)
    shapers[ink] = rampShaper(ramps, ink, paper);
  std::array<std::vector<double>, 4> at;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < grid; ++j)
      at[i].push_back(shapers[i].inverse(double(j) / (grid - 1)));
  std::vector<Lab> nodes(static_cast<size_t>(grid) * grid * grid * grid);
  size_t n = 0;
  for (int k = 0; k < grid; ++k)
    for (int y = 0; y < grid; ++y)
      for (int m = 0; m < grid; ++m)
        for (int c = 0; c < grid; ++c)
          nodes[n++] = f({at[0][c], at[1][m], at[2][y], at[3][k]});
  return ForwardModel(shapers, grid, std::move(nodes));
}

// ---- Inversion ----------------------------------------------------------

namespace {

// Euclidean projection of x onto {0 <= x_i <= cap_i, sum <= s}.
void projectCapped(double* x, int n, double s, const double* cap) {
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    x[i] = std::clamp(x[i], 0.0, cap[i]);
    sum += x[i];
  }
  if (sum <= s)
    return;
  if (s <= 0) {
    for (int i = 0; i < n; ++i)
      x[i] = 0;
    return;
  }
  // Within the caps the sum over the inks of max(x_i - tau, 0) falls with
  // tau, piecewise linearly: the shift that meets the limit lies on the
  // segment where the inks still above it are exactly the k largest.
  double sorted[8];
  std::copy(x, x + n, sorted);
  if (n == 3) {  // the chromatic inks of every separation: three swaps
    if (sorted[0] < sorted[1])
      std::swap(sorted[0], sorted[1]);
    if (sorted[1] < sorted[2])
      std::swap(sorted[1], sorted[2]);
    if (sorted[0] < sorted[1])
      std::swap(sorted[0], sorted[1]);
  } else {
    std::sort(sorted, sorted + n, std::greater<double>());
  }
  double tau = 0, above = 0;
  for (int k = 0; k < n; ++k) {
    above += sorted[k];
    tau = (above - s) / (k + 1);
    if (k + 1 == n || tau >= sorted[k + 1])
      break;
  }
  for (int i = 0; i < n; ++i)
    x[i] = std::clamp(x[i] - tau, 0.0, cap[i]);
}

} // namespace

Device constrain(Device d, const InkRules& rules) {
  d[3] = std::clamp(d[3], 0.0, std::min(rules.maxBlack, rules.totalLimit));
  projectCapped(d.data(), 3, rules.totalLimit - d[3], rules.maxChromatic.data());
  return d;
}

namespace {

// A tenth of a step of a 16-bit table entry.
constexpr double kStill = 0.1 / 65535;

double solveWeighted(const ForwardModel& model, const Lab& target, double blackTarget,
                     const InkRules& rules, Device& v, double kBlackWeight) {
  v = constrain(v, rules);
  auto cost = [&](const Lab& lab, const Device& d) {
    const double dl = lab.L - target.L, da = lab.a - target.a, db = lab.b - target.b;
    const double dk = kBlackWeight * (d[3] - blackTarget);
    return dl * dl + da * da + db * db + dk * dk;
  };
  double jac[3][4];
  Lab lab = model.withJacobian(v, jac);
  double current = cost(lab, v);
  double mu = 1.0;
  for (int it = 0; it < 40 && current > 1e-8; ++it) {
    const double res[4] = {lab.L - target.L, lab.a - target.a, lab.b - target.b,
                           kBlackWeight * (v[3] - blackTarget)};
    double J[4][4];
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 4; ++i)
        J[c][i] = jac[c][i];
    for (int i = 0; i < 4; ++i)
      J[3][i] = i == 3 ? kBlackWeight : 0.0;
    double A[4][4], g[4];
#pragma clang loop unroll(full)
    for (int i = 0; i < 4; ++i) {
      g[i] = 0;
      for (int r = 0; r < 4; ++r)
        g[i] += J[r][i] * res[r];
      for (int j = i; j < 4; ++j) {
        A[i][j] = 0;
        for (int r = 0; r < 4; ++r)
          A[i][j] += J[r][i] * J[r][j];
        A[j][i] = A[i][j];
      }
    }
    // An ink at none that the descent would take below none stays out
    // of the step: left in the system, its step is cut back by the
    // projection every time and the other inks creep along. (Inks held at
    // full are left in: solving those to the end makes the dark end of
    // the tables coarser.)
    for (int i = 0; i < 4; ++i) {
      if (v[i] <= 0 && g[i] > 0) {
        for (int j = 0; j < 4; ++j)
          A[i][j] = A[j][i] = 0;
        A[i][i] = 1;
        g[i] = 0;
      }
    }
    bool improved = false;
    for (int attempt = 0; attempt < 8 && !improved; ++attempt) {
      // The damped normal equations are symmetric positive definite:
      // M = L D Lt, then two triangular solves.
      // (Unrolled whole: the loops' bounds are fixed, and kept as loops the
      // factors went through memory on every attempt.)
      double L[4][4], D[4], inv[4];
#pragma clang loop unroll(full)
      for (int j = 0; j < 4; ++j) {
        double d = A[j][j] + mu * (A[j][j] + 1e-3);
        for (int k = 0; k < j; ++k)
          d -= L[j][k] * L[j][k] * D[k];
        D[j] = d;
        inv[j] = 1.0 / d;
        for (int i = j + 1; i < 4; ++i) {
          double e = A[i][j];
          for (int k = 0; k < j; ++k)
            e -= L[i][k] * L[j][k] * D[k];
          L[i][j] = e * inv[j];
        }
      }
      double step[4];
#pragma clang loop unroll(full)
      for (int i = 0; i < 4; ++i) {
        double y = -g[i];
        for (int k = 0; k < i; ++k)
          y -= L[i][k] * step[k];
        step[i] = y;
      }
#pragma clang loop unroll(full)
      for (int i = 3; i >= 0; --i) {
        double x = step[i] * inv[i];
        for (int k = i + 1; k < 4; ++k)
          x -= L[k][i] * step[k];
        step[i] = x;
      }
      Device next = v;
      for (int i = 0; i < 4; ++i)
        next[i] += std::isfinite(step[i]) ? step[i] : 0.0;
      next = constrain(next, rules);
      double nj[3][4];
      const Lab nl = model.withJacobian(next, nj);
      const double nc = cost(nl, next);
      if (nc < current) {
        const double gain = current - nc;
        double moved = 0;
        for (int i = 0; i < 4; ++i)
          moved = std::max(moved, std::abs(next[i] - v[i]));
        v = next;
        lab = nl;
        std::copy(&nj[0][0], &nj[0][0] + 12, &jac[0][0]);
        current = nc;
        mu = std::max(mu / 3, 1e-6);
        improved = true;
        // Done when the cost stops falling (relative to what is left, so
        // that a colour out of gamut does not creep along its boundary for
        // all the iterations) or the step no longer changes a 16-bit code.
        if (gain < std::max(1e-7, 1e-5 * current) || moved < kStill)
          it = 1000;
      } else {
        mu *= 4;
      }
    }
    if (!improved)
      break;
  }
  return science::deltaE76(lab, target);
}

} // namespace

double invert(const ForwardModel& model, const Lab& target, double blackTarget,
              const InkRules& rules, Device& v) {
  // The black target chooses among the many CMYK of one colour (0.05 ΔE per
  // percent of black away from it). Where it cannot be met without missing
  // the colour, the colour wins: a second pass with a pull a hundred times
  // weaker moves black as far as the colour needs.
  const double err = solveWeighted(model, target, blackTarget, rules, v, 5.0);
  if (err <= 0.05)
    return err;
  return solveWeighted(model, target, blackTarget, rules, v, 0.05);
}

double invertWithNeutralRetry(const ForwardModel& model, const Lab& target, double blackTarget,
                              const InkRules& rules, Device& start) {
  double err = invert(model, target, blackTarget, rules, start);
  if (err > 1.0) {
    const double depth = std::clamp(1 - target.L / 100, 0.0, 1.0);
    Device other{depth * 0.7, depth * 0.6, depth * 0.6, blackTarget};
    const double e2 = invert(model, target, blackTarget, rules, other);
    if (e2 < err - 1e-6) {
      err = e2;
      start = other;
    }
  }
  return err;
}

int fitGridFor(size_t samples) { return samples >= 600 ? 11 : samples >= 200 ? 9 : 6; }

BlackAim::BlackAim(const BlackGeneration& black, double blackL, double whiteL)
    : curve_(blackCurve(black)),
      gcrScale_(5 + 0.6 * std::clamp(black.gcr, 0.0, 100.0)),
      blackL_(blackL),
      range_(std::max(whiteL - blackL, 1.0)) {}

double BlackAim::operator()(const Lab& lab) const {
  const double lrel = std::clamp((lab.L - blackL_) / range_ * 100, 0.0, 100.0);
  return std::clamp(curve_(lrel) / 100, 0.0, 1.0) * std::exp(-std::hypot(lab.a, lab.b) / gcrScale_);
}

// ---- Gamut shell ----------------------------------------------------------

GamutShell::GamutShell(const ForwardModel& model, const InkRules& rules) : cmax_(kL * kH, -1.0) {
  constexpr int kSteps = 10;
  whiteL_ = model({0, 0, 0, 0}).L;
  blackL_ = 1e9;
  auto visit = [&](const Device& raw) {
    const Device d = constrain(raw, rules);
    const Lab lab = model(d);
    if (lab.L < blackL_) {
      blackL_ = lab.L;
      darkest_ = d;
    }
    double L, C, h;
    science::labToLch(lab, L, C, h);
    const int li = std::clamp(static_cast<int>(std::lround(L / 2)), 0, kL - 1);
    const int hi = static_cast<int>(h / 5) % kH;
    double& cell = cmax_[li * kH + hi];
    cell = std::max(cell, C);
  };
  for (int k = 0; k <= kSteps; ++k)
    for (int y = 0; y <= kSteps; ++y)
      for (int m = 0; m <= kSteps; ++m)
        for (int c = 0; c <= kSteps; ++c)
          visit({c / double(kSteps), m / double(kSteps), y / double(kSteps), k / double(kSteps)});
  // Empty cells between filled ones take the interpolation along L; cells
  // beyond the lightest or darkest filled cell keep 0.
  for (int h = 0; h < kH; ++h) {
    int last = -1;
    for (int l = 0; l < kL; ++l) {
      if (cmax_[l * kH + h] < 0)
        continue;
      if (last >= 0 && l - last > 1)
        for (int f = last + 1; f < l; ++f) {
          const double t = double(f - last) / (l - last);
          cmax_[f * kH + h] = cmax_[last * kH + h] * (1 - t) + cmax_[l * kH + h] * t;
        }
      last = l;
    }
    for (int l = 0; l < kL; ++l)
      cmax_[l * kH + h] = std::max(0.0, cmax_[l * kH + h]);
  }
}

double GamutShell::maxChroma(double L, double hue) const {
  const double lf = std::clamp(L / 2, 0.0, double(kL - 1));
  const int l0 = std::min(static_cast<int>(lf), kL - 2);
  const double lt = lf - l0;
  double hf = std::fmod(hue, 360.0);
  if (hf < 0)
    hf += 360;
  hf = hf / 5 - 0.5;
  if (hf < 0)
    hf += kH;
  const int h0 = static_cast<int>(hf) % kH, h1 = (h0 + 1) % kH;
  const double ht = hf - std::floor(hf);
  auto at = [&](int l, int h) { return cmax_[l * kH + h]; };
  const double a = at(l0, h0) * (1 - ht) + at(l0, h1) * ht;
  const double b = at(l0 + 1, h0) * (1 - ht) + at(l0 + 1, h1) * ht;
  return a * (1 - lt) + b * lt;
}

} // namespace vantor::creator
