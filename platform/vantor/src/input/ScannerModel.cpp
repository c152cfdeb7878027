/*
 * Fits a scanner's response to the patches of a chart and yields a table of L*a*b* nodes over the
 * RGB cube. The fit runs in stages that build on each other: a gamma per channel from the neutral
 * patches, a matrix from the linearised patches, and a smooth correction of the table toward what
 * is left. The correction is one large sparse linear system, solved iteratively without storing
 * its matrix. Patches are weighted onto the nodes with the same tetrahedral rule that later reads
 * the table, so the fit and the reading agree.
 */
#include "input/ScannerModel.h"

#include "science/LinearSolve.h"

#include <algorithm>
#include <cmath>

namespace vantor::input {

using science::Lab;
using science::Xyz;

namespace {

// The nodes form one flat array with red slowest and blue fastest: index = r * kGrid * kGrid + g *
// kGrid + b. The strides in this code and the profile's table both depend on that order.
constexpr int kNodes = kGrid * kGrid * kGrid;
// Patches whose reference chroma is below this count as neutral; the scanned values play no part
// in the choice.
constexpr double kNeutralChroma = 5.0;
// Two neutrals closer than this in L* are no step of the ramp: noise between
// near-equal greys is no bump.
constexpr double kRampStep = 1.0;
// The scan's own gamma when there are too few neutrals to fit one.
constexpr double kDefaultGamma = 2.2;
// The weight of the table's second differences against the patches' fit
// (per patch, in L*a*b* units squared): the correction follows the patches
// to a few tenths of a ΔE and stays smooth between them.
constexpr double kSmoothness = 0.3;
// A small pull of every node toward the shaper and matrix, which holds the
// table where no patch is near.
constexpr double kRidge = 1e-4;

double chroma(const Lab& l) { return std::hypot(l.a, l.b); }
// Y relative to a white of 1. The floor keeps a black reference just above zero, so the power in
// fitGamma has a positive base.
double relativeY(const Lab& l) { return std::max(science::labToXyz(l).Y / 100.0, 1e-6); }
double meanChannel(const ScanPatch& p) { return (p.rgb[0] + p.rgb[1] + p.rgb[2]) / 3.0; }

std::array<double, 3> unitOf(const ScanPatch& p) {
  return {std::clamp(p.rgb[0] / 255.0, 0.0, 1.0), std::clamp(p.rgb[1] / 255.0, 0.0, 1.0),
          std::clamp(p.rgb[2] / 255.0, 0.0, 1.0)};
}

// Takes linear channels through a row-major matrix, one row each for X, Y and Z. The matrix works
// on a scale of 1, the conversion on 100. Negative sums are cut to 0, since a trial matrix may
// produce them for saturated colours.
Lab labOfLinear(const std::array<double, 9>& m, const std::array<double, 3>& lin) {
  Xyz xyz{};
  double* out[3] = {&xyz.X, &xyz.Y, &xyz.Z};
  for (int r = 0; r < 3; ++r)
    *out[r] = std::max(0.0, m[r * 3] * lin[0] + m[r * 3 + 1] * lin[1] + m[r * 3 + 2] * lin[2]) * 100.0;
  return science::xyzToLab(xyz);
}

// The exponent of v = Y^(1/gamma) that fits one channel of the neutrals best
// (least squares in v), by golden-section search.
double fitGamma(const std::vector<const ScanPatch*>& neutrals, int channel) {
  std::vector<std::pair<double, double>> points;  // (Y, v)
  for (const ScanPatch* p : neutrals)
    if (!clipped(p->rgb))
      points.emplace_back(relativeY(p->reference), p->rgb[channel] / 255.0);
  // One point would not tell the exponent from noise, so at least two unclipped neutrals are
  // needed.
  if (points.size() < 2)
    return kDefaultGamma;
  // For example, Y 0.18 with gamma 2.2 predicts 0.459; a scanned 117, which is 0.459 of 255, adds
  // almost nothing to the sum.
  auto cost = [&](double gamma) {
    double sum = 0;
    for (const auto& [y, v] : points) {
      const double d = v - std::pow(y, 1.0 / gamma);
      sum += d * d;
    }
    return sum;
  };
  // The result stays within 0.3 to 6. Each round keeps about 0.618 of the bracket, so 60 rounds
  // shrink it from 5.7 to roughly 2e-12.
  double lo = 0.3, hi = 6.0;
  const double phi = (std::sqrt(5.0) - 1) / 2;
  double a = hi - phi * (hi - lo), b = lo + phi * (hi - lo);
  double fa = cost(a), fb = cost(b);
  for (int i = 0; i < 60; ++i) {
    // The ratio is chosen so that one inner point of the old bracket is an inner point of the new
    // one, and each round needs a single new cost. The old point and its cost must be moved over
    // before the new point is computed.
    if (fa < fb) {
      hi = b;
      b = a;
      fb = fa;
      a = hi - phi * (hi - lo);
      fa = cost(a);
    } else {
      lo = a;
      a = b;
      fa = fb;
      b = lo + phi * (hi - lo);
      fb = cost(b);
    }
  }
  return (lo + hi) / 2;
}

// One patch as the matrix fit sees it: channels already raised to their gamma, with the measured
// colour.
struct Sample {
  std::array<double, 3> lin;
  Lab reference;
};

// The sum of squared CIE 1976 differences, the quantity the iteration in fitMatrix brings down.
double labCost(const std::array<double, 9>& m, const std::vector<Sample>& samples) {
  double sum = 0;
  for (const Sample& s : samples) {
    const Lab l = labOfLinear(m, s.lin);
    sum += (l.L - s.reference.L) * (l.L - s.reference.L) + (l.a - s.reference.a) * (l.a - s.reference.a) +
           (l.b - s.reference.b) * (l.b - s.reference.b);
  }
  return sum;
}

// The matrix: least squares in XYZ (darker patches weighted up, as L*
// weighs them) to start, then Levenberg-Marquardt on the L*a*b* residuals.
std::array<double, 9> fitMatrix(const std::vector<Sample>& samples) {
  std::array<double, 9> m{0.4361, 0.3851, 0.1431, 0.2225, 0.7169, 0.0606, 0.0139, 0.0971, 0.7141};
  // Nine unknowns need at least three patches of three values each; with fewer, the fixed matrix
  // above is the result.
  if (samples.size() < 3)
    return m;
  std::array<double, 9> normal{};
  std::array<std::array<double, 3>, 3> rhs{};
  for (const Sample& s : samples) {
    const Xyz x = science::labToXyz(s.reference);
    const double target[3] = {x.X / 100, x.Y / 100, x.Z / 100};
    // Y 0.05 gets a weight of 100 and Y 1.0 about 0.9. Without this the light patches would
    // dominate and the dark ones start with large L* errors.
    const double w = 1.0 / std::pow(x.Y / 100 + 0.05, 2);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j)
        normal[i * 3 + j] += w * s.lin[i] * s.lin[j];
      for (int r = 0; r < 3; ++r)
        rhs[r][i] += w * s.lin[i] * target[r];
    }
  }
  // Keeps the system solvable when the channels move together, as on a chart of greys only.
  for (int i = 0; i < 3; ++i)
    normal[i * 3 + i] += 1e-9;
  std::array<double, 9> start = m;
  bool ok = true;
  // The three rows of the matrix share the same left side and differ in the right, so each solve
  // gets a fresh copy of it. The result is used only when all three succeed; otherwise the fixed
  // matrix remains the start.
  for (int r = 0; r < 3 && ok; ++r) {
    std::array<double, 3> row = rhs[r];
    std::array<double, 9> a = normal;
    ok = science::solveLinear(a.data(), row.data(), 3, 1e-300);
    for (int c = 0; c < 3; ++c)
      start[r * 3 + c] = row[c];
  }
  if (ok)
    m = start;

  double cost = labCost(m, samples);
  double damping = 1e-3;
  const size_t n = samples.size();
  std::vector<double> residual(n * 3), jacobian(n * 3 * 9);
  for (int iteration = 0; iteration < 40; ++iteration) {
    auto residuals = [&](const std::array<double, 9>& p, double* out) {
      for (size_t i = 0; i < n; ++i) {
        const Lab l = labOfLinear(p, samples[i].lin);
        out[i * 3] = l.L - samples[i].reference.L;
        out[i * 3 + 1] = l.a - samples[i].reference.a;
        out[i * 3 + 2] = l.b - samples[i].reference.b;
      }
    };
    residuals(m, residual.data());
    std::vector<double> shifted(n * 3);
    // Forward differences: each matrix entry is nudged in turn and the change of every residual is
    // divided by the nudge, which gives one column of the Jacobian.
    for (int k = 0; k < 9; ++k) {
      std::array<double, 9> p = m;
      const double h = 1e-6 * std::max(1.0, std::abs(p[k]));
      p[k] += h;
      residuals(p, shifted.data());
      for (size_t i = 0; i < n * 3; ++i)
        jacobian[i * 9 + k] = (shifted[i] - residual[i]) / h;
    }
    // The normal equations of the step: nine by nine, however many patches there are.
    std::array<double, 81> jtj{};
    std::array<double, 9> jtr{};
    for (size_t i = 0; i < n * 3; ++i)
      for (int a = 0; a < 9; ++a) {
        jtr[a] += jacobian[i * 9 + a] * residual[i];
        for (int b = 0; b < 9; ++b)
          jtj[a * 9 + b] += jacobian[i * 9 + a] * jacobian[i * 9 + b];
      }
    bool improved = false;
    // Tries growing damping until a step lowers the cost. The damping carries over between rounds:
    // from 0.001 a refused step raises it to 0.008, and an accepted one then lowers it to 0.002.
    for (int attempt = 0; attempt < 8 && !improved; ++attempt) {
      std::array<double, 81> a = jtj;
      // Scaled by the diagonal, so each entry is damped in proportion to its own influence; the
      // floor covers an entry with no influence at all.
      for (int k = 0; k < 9; ++k)
        a[k * 9 + k] += damping * std::max(jtj[k * 9 + k], 1e-12);
      std::array<double, 9> step;
      for (int k = 0; k < 9; ++k)
        step[k] = -jtr[k];
      if (!science::solveLinear(a.data(), step.data(), 9, 1e-300))
        break;
      std::array<double, 9> trial = m;
      for (int k = 0; k < 9; ++k)
        trial[k] += step[k];
      const double c = labCost(trial, samples);
      // A trial that gives NaN or infinity is treated like a worse one, so the matrix kept never
      // costs more than the start.
      if (std::isfinite(c) && c < cost) {
        // A gain below one part in 1e10 is still taken, but it ends the fit.
        improved = cost - c > 1e-10 * cost;
        m = trial;
        cost = c;
        damping = std::max(damping / 4, 1e-9);
        if (!improved)
          return m;
      } else {
        damping *= 8;
      }
    }
    // No damping helped, or the step could not be solved: the current matrix is as good as this
    // method gets.
    if (!improved)
      break;
  }
  return m;
}

// Needs at least one patch, as the percentages divide by their number, and neutrals sorted by
// rising reference L*, on which both the ramp and the overexposure test rest.
ScanFigures figuresOf(const std::vector<ScanPatch>& patches, const std::vector<const ScanPatch*>& neutrals) {
  ScanFigures f;
  size_t high = 0, low = 0;
  for (const ScanPatch& p : patches) {
    // One channel at the limit is enough, and a patch with one channel high and another low counts
    // in both percentages.
    high += std::any_of(p.rgb.begin(), p.rgb.end(), [](double v) { return v >= kClipHigh; }) ? 1 : 0;
    low += std::any_of(p.rgb.begin(), p.rgb.end(), [](double v) { return v <= kClipLow; }) ? 1 : 0;
  }
  f.highlightClipPercent = 100.0 * static_cast<double>(high) / static_cast<double>(patches.size());
  f.shadowClipPercent = 100.0 * static_cast<double>(low) / static_cast<double>(patches.size());
  int bumps = 0;
  const ScanPatch* last = nullptr;
  for (const ScanPatch* p : neutrals) {
    // A skipped patch does not become the new comparison point, so small steps add up until they
    // reach one L*. With L* 50, 50.4 and 60 scanned at means of 120, 118 and 115, the second is
    // skipped and the third counts as one bump against the first.
    if (last && p->reference.L - last->reference.L < kRampStep)
      continue;
    if (last && meanChannel(*p) <= meanChannel(*last))
      ++bumps;
    last = p;
  }
  f.neutralRampBumps = bumps;
  const auto full = [](const ScanPatch* p) {
    return std::all_of(p->rgb.begin(), p->rgb.end(), [](double v) { return v >= kClipHigh; });
  };
  const size_t n = neutrals.size();
  // Two neutrals are asked for, because a lone white at the limit may be correct exposure; when
  // the next lighter grey is full in all channels too, the scan can no longer tell them apart.
  f.overexposed = n >= 2 && full(neutrals[n - 1]) && full(neutrals[n - 2]);
  return f;
}

// The unknown corrections of the table, three channels a node.
using Field = std::vector<std::array<double, 3>>;

// A table node and its share in an interpolated value.
struct Corner {
  int node;
  double weight;
};

// Finds the four nodes around a colour and their weights. The path starts at the cell's lowest
// corner and steps along the axes by falling fraction: fractions 0.7, 0.2, 0.5 step red, blue,
// green with weights 0.3, 0.2, 0.3, 0.2. The weights are never negative and add up to 1.
std::array<Corner, 4> tetrahedron(const std::array<double, 3>& unit) {
  int base[3];
  double rest[3];
  for (int c = 0; c < 3; ++c) {
    const double t = std::clamp(unit[c], 0.0, 1.0) * (kGrid - 1);
    // A channel at exactly 1.0 is placed in the last cell with fraction 1, so the steps below
    // never leave the grid.
    base[c] = std::min(static_cast<int>(t), kGrid - 2);
    rest[c] = t - base[c];
  }
  int order[3] = {0, 1, 2};
  std::stable_sort(order, order + 3, [&](int a, int b) { return rest[a] > rest[b]; });
  const int stride[3] = {kGrid * kGrid, kGrid, 1};
  int node = base[0] * stride[0] + base[1] * stride[1] + base[2] * stride[2];
  std::array<Corner, 4> corners;
  corners[0] = {node, 1.0 - rest[order[0]]};
  for (int k = 0; k < 3; ++k) {
    node += stride[order[k]];
    const double next = k < 2 ? rest[order[k + 1]] : 0.0;
    corners[k + 1] = {node, rest[order[k]] - next};
  }
  return corners;
}

// One patch as the table fit sees it: where it lies between the nodes, what it asks for and how
// much it counts.
struct DataPoint {
  std::array<Corner, 4> corners;
  std::array<double, 3> target;  // the correction wanted at the point
  double weight;
};

// The system of the correction: the weighted data term, second differences
// along each axis (the table is as smooth as the patches allow) and a small
// pull toward no correction where no patch is near.
class CorrectionSystem {
 public:
  CorrectionSystem(std::vector<DataPoint> data, double smoothness, double ridge)
      : data_(std::move(data)), smoothness_(smoothness), ridge_(ridge) {}

  // Multiplies the system's matrix by x without ever building it. The result overwrites out, which
  // must be a separate field of kNodes entries, because x is still read while out is filled.
  void apply(const Field& x, Field& out) const {
    for (int k = 0; k < kNodes; ++k)
      out[k] = {ridge_ * x[k][0], ridge_ * x[k][1], ridge_ * x[k][2]};
    for (const DataPoint& d : data_) {
      std::array<double, 3> v{0, 0, 0};
      for (const Corner& c : d.corners)
        for (int ch = 0; ch < 3; ++ch)
          v[ch] += c.weight * x[c.node][ch];
      // The value read at the patch goes back to the same corners with the same weights. This
      // keeps the matrix symmetric, which conjugate gradients require.
      for (const Corner& c : d.corners)
        for (int ch = 0; ch < 3; ++ch)
          out[c.node][ch] += d.weight * c.weight * v[ch];
    }
    const int stride[3] = {kGrid * kGrid, kGrid, 1};
    for (int axis = 0; axis < 3; ++axis) {
      const int s = stride[axis];
      for (int k = 0; k < kNodes; ++k) {
        const int position = (k / s) % kGrid;
        // A second difference needs a neighbour on both sides, so the outer nodes get no term of
        // their own along this axis; they still receive shares from the nodes next to them.
        if (position == 0 || position == kGrid - 1)
          continue;
        for (int ch = 0; ch < 3; ++ch) {
          // Zero wherever the correction runs straight, so even a steep slope costs nothing and
          // only bends do. The pattern 1, -2, 1 is applied a second time when the result is spread
          // to the three nodes.
          const double second = x[k - s][ch] - 2 * x[k][ch] + x[k + s][ch];
          const double w = smoothness_ * second;
          out[k - s][ch] += w;
          out[k][ch] -= 2 * w;
          out[k + s][ch] += w;
        }
      }
    }
  }

  Field rightSide() const {
    Field b(kNodes, {0, 0, 0});
    for (const DataPoint& d : data_)
      for (const Corner& c : d.corners)
        for (int ch = 0; ch < 3; ++ch)
          b[c.node][ch] += d.weight * c.weight * d.target[ch];
    return b;
  }

  // Must mirror apply term by term, since it holds that matrix's diagonal. The factors 1, 4, 1 are
  // the squares of 1, -2, 1: a node at least two steps from every border collects 6 per axis, 18
  // in all, times the smoothness.
  Field diagonal() const {
    Field diag(kNodes, {ridge_, ridge_, ridge_});
    for (const DataPoint& d : data_)
      for (const Corner& c : d.corners)
        for (int ch = 0; ch < 3; ++ch)
          diag[c.node][ch] += d.weight * c.weight * c.weight;
    const int stride[3] = {kGrid * kGrid, kGrid, 1};
    for (int axis = 0; axis < 3; ++axis)
      for (int k = 0; k < kNodes; ++k) {
        const int position = (k / stride[axis]) % kGrid;
        if (position == 0 || position == kGrid - 1)
          continue;
        for (int ch = 0; ch < 3; ++ch) {
          diag[k - stride[axis]][ch] += smoothness_;
          diag[k][ch] += 4 * smoothness_;
          diag[k + stride[axis]][ch] += smoothness_;
        }
      }
    return diag;
  }

 private:
  std::vector<DataPoint> data_;
  double smoothness_;
  double ridge_;
};

// Preconditioned conjugate gradients, the three channels side by side.
Field solveCorrection(const CorrectionSystem& system) {
  // The search starts from no correction, so the first residual is the right side itself.
  const Field b = system.rightSide();
  const Field diag = system.diagonal();
  Field x(kNodes, {0, 0, 0}), r = b, z(kNodes), p(kNodes), q(kNodes);
  std::array<double, 3> rz{}, bb{};
  for (int k = 0; k < kNodes; ++k)
    for (int ch = 0; ch < 3; ++ch) {
      // Dividing by the diagonal evens out nodes with and without patches nearby; the ridge keeps
      // every divisor above zero.
      z[k][ch] = r[k][ch] / diag[k][ch];
      rz[ch] += r[k][ch] * z[k][ch];
      bb[ch] += b[k][ch] * b[k][ch];
    }
  p = z;
  for (int iteration = 0; iteration < 3000; ++iteration) {
    system.apply(p, q);
    std::array<double, 3> pq{};
    for (int k = 0; k < kNodes; ++k)
      for (int ch = 0; ch < 3; ++ch)
        pq[ch] += p[k][ch] * q[k][ch];
    std::array<double, 3> rr{}, rzNew{};
    // The matrix is the same for L*, a* and b*, but each has its own right side and therefore its
    // own step lengths.
    for (int ch = 0; ch < 3; ++ch) {
      // A channel with nothing to correct gives 0 here; a step of 0 avoids dividing by it and
      // leaves the channel alone while the others go on.
      const double alpha = pq[ch] > 0 ? rz[ch] / pq[ch] : 0.0;
      for (int k = 0; k < kNodes; ++k) {
        x[k][ch] += alpha * p[k][ch];
        r[k][ch] -= alpha * q[k][ch];
        z[k][ch] = r[k][ch] / diag[k][ch];
        rr[ch] += r[k][ch] * r[k][ch];
        rzNew[ch] += r[k][ch] * z[k][ch];
      }
    }
    bool done = true;
    // Compares squares, so 1e-16 means a residual of 1e-8 of the right side. All channels must get
    // there; after 3000 rounds the solution at hand is taken.
    for (int ch = 0; ch < 3; ++ch)
      done = done && rr[ch] <= 1e-16 * std::max(bb[ch], 1e-30);
    if (done)
      break;
    for (int ch = 0; ch < 3; ++ch) {
      // Needs the previous rz, so it is computed before the next line replaces it.
      const double beta = rz[ch] > 0 ? rzNew[ch] / rz[ch] : 0.0;
      rz[ch] = rzNew[ch];
      for (int k = 0; k < kNodes; ++k)
        p[k][ch] = z[k][ch] + beta * p[k][ch];
    }
  }
  return x;
}

// The inverse of the node index: splits it into red, green and blue positions and scales them to 0
// to 1.
std::array<double, 3> nodeUnit(int k) {
  const double step = 1.0 / (kGrid - 1);
  return {(k / (kGrid * kGrid)) * step, ((k / kGrid) % kGrid) * step, (k % kGrid) * step};
}

} // namespace

// Expects the 0 to 255 scale of the patches, not unit values. A single channel on or beyond either
// limit is enough.
bool clipped(const std::array<double, 3>& rgb) {
  return std::any_of(rgb.begin(), rgb.end(), [](double v) { return v >= kClipHigh || v <= kClipLow; });
}

// The smooth model without the table: gamma per channel, then the matrix. The clamp keeps the
// power away from negative input, which would give NaN.
Lab ScannerModel::base(const std::array<double, 3>& unit) const {
  std::array<double, 3> lin;
  for (int c = 0; c < 3; ++c)
    lin[c] = std::pow(std::clamp(unit[c], 0.0, 1.0), gamma[c]);
  return labOfLinear(matrix, lin);
}

// Reads a table with the tetrahedra used in the fit; nodes must hold kNodes entries in the order
// described above.
Lab interpolate(const std::vector<Lab>& nodes, const std::array<double, 3>& unit) {
  Lab out{0, 0, 0};
  for (const Corner& c : tetrahedron(unit)) {
    out.L += c.weight * nodes[c.node].L;
    out.a += c.weight * nodes[c.node].a;
    out.b += c.weight * nodes[c.node].b;
  }
  return out;
}

// Runs the stages in their required order; the patch list must not be empty. The gammas feed the
// matrix, and both feed the base table that the correction starts from.
ScannerModel fitScanner(const std::vector<ScanPatch>& patches) {
  ScannerModel model;
  // Points into the caller's list, which must not change while the fit runs.
  std::vector<const ScanPatch*> neutrals;
  for (const ScanPatch& p : patches)
    if (chroma(p.reference) < kNeutralChroma)
      neutrals.push_back(&p);
  std::stable_sort(neutrals.begin(), neutrals.end(),
                   [](const ScanPatch* a, const ScanPatch* b) { return a->reference.L < b->reference.L; });
  model.figures = figuresOf(patches, neutrals);
  for (int c = 0; c < 3; ++c)
    model.gamma[c] = fitGamma(neutrals, c);
  // Set after figuresOf, whose result replaces the whole structure and would wipe an earlier
  // value.
  model.figures.averageGamma = (model.gamma[0] + model.gamma[1] + model.gamma[2]) / 3.0;

  // Clipped patches say little about the channels' response: the matrix is
  // fitted without them (with them when nothing else is left).
  std::vector<Sample> samples;
  // The second pass runs only when fewer than three unclipped patches were found; it starts over
  // and takes every patch.
  for (int pass = 0; pass < 2 && samples.size() < 3; ++pass) {
    samples.clear();
    for (const ScanPatch& p : patches) {
      if (pass == 0 && clipped(p.rgb))
        continue;
      const auto u = unitOf(p);
      samples.push_back({{std::pow(u[0], model.gamma[0]), std::pow(u[1], model.gamma[1]),
                          std::pow(u[2], model.gamma[2])},
                         p.reference});
    }
  }
  model.matrix = fitMatrix(samples);

  double sum = 0, largest = 0;
  for (const ScanPatch& p : patches) {
    const double de = science::deltaE76(model.base(unitOf(p)), p.reference);
    sum += de;
    largest = std::max(largest, de);
  }
  model.figures.initialDeltaE = sum / static_cast<double>(patches.size());
  model.figures.maximumInitialDeltaE = largest;

  // The table: the base stage at every node, corrected toward the patches
  // as the table itself will be read (tetrahedrally between the nodes).
  std::vector<Lab> base(kNodes);
  // Sampling the base at the nodes turns it into a table, which is what the correction is added
  // to.
  for (int k = 0; k < kNodes; ++k)
    base[k] = model.base(nodeUnit(k));
  std::vector<DataPoint> data;
  data.reserve(patches.size());
  for (const ScanPatch& p : patches) {
    DataPoint d;
    d.corners = tetrahedron(unitOf(p));
    // The base is read through the table here and not computed directly, so the target also covers
    // the error that interpolating a curved function between nodes brings.
    Lab at{0, 0, 0};
    for (const Corner& c : d.corners) {
      at.L += c.weight * base[c.node].L;
      at.a += c.weight * base[c.node].a;
      at.b += c.weight * base[c.node].b;
    }
    d.target = {p.reference.L - at.L, p.reference.a - at.a, p.reference.b - at.b};
    // A clipped patch still guides the table near the edge of the cube, with a quarter of the
    // usual say.
    d.weight = clipped(p.rgb) ? 0.25 : 1.0;
    data.push_back(d);
  }
  const Field correction = solveCorrection(CorrectionSystem(std::move(data), kSmoothness, kRidge));
  // The sums are not limited to the L*a*b* range here; that happens when the table is encoded.
  model.nodes.resize(kNodes);
  for (int k = 0; k < kNodes; ++k)
    model.nodes[k] = {base[k].L + correction[k][0], base[k].a + correction[k][1], base[k].b + correction[k][2]};
  return model;
}

} // namespace vantor::input
