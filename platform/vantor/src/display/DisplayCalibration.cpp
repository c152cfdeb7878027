#include "display/DisplayCalibration.h"

#include "core/Errors.h"
#include "profiles/CxfTag.h"
#include "profiles/Profile.h"
#include "science/Adaptation.h"
#include "science/ColorScience.h"
#include "science/LinearSolve.h"
#include "science/Spectral.h"
#include "strings/UniString.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace vantor::display {

namespace {

Vec3 add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 scale(const Vec3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// XYZ of a chromaticity with Y = 1.
Vec3 unitWhite(double x, double y) { return {x / y, 1.0, (1.0 - x - y) / y}; }
Vec3 unitWhite(const science::Xyz& w) { return {w.X / w.Y, 1.0, w.Z / w.Y}; }

// Solves the symmetric positive definite system a x = b (a is n x n, row
// by row) by Cholesky; b is overwritten with x. False when a is not
// positive definite.
bool solveSymmetric(std::vector<double>& a, std::vector<double>& b, int n) {
  for (int j = 0; j < n; ++j) {
    double d = a[static_cast<size_t>(j) * n + j];
    const double* rj = &a[static_cast<size_t>(j) * n];
    for (int k = 0; k < j; ++k)
      d -= rj[k] * rj[k];
    if (!(d > 0))
      return false;
    d = std::sqrt(d);
    a[static_cast<size_t>(j) * n + j] = d;
    for (int i = j + 1; i < n; ++i) {
      double* ri = &a[static_cast<size_t>(i) * n];
      double v = ri[j];
      for (int k = 0; k < j; ++k)
        v -= ri[k] * rj[k];
      ri[j] = v / d;
    }
  }
  for (int i = 0; i < n; ++i) {
    const double* ri = &a[static_cast<size_t>(i) * n];
    double v = b[i];
    for (int k = 0; k < i; ++k)
      v -= ri[k] * b[k];
    b[i] = v / ri[i];
  }
  for (int i = n - 1; i >= 0; --i) {
    double v = b[i];
    for (int k = i + 1; k < n; ++k)
      v -= a[static_cast<size_t>(k) * n + i] * b[k];
    b[i] = v / a[static_cast<size_t>(i) * n + i];
  }
  return true;
}

// One reading's share of a channel: the drive, the amount measured and how
// much the amount counts (the inverse of its noise's variance).
struct ChannelSample {
  double drive, amount, weight;
};

// The channel's curve by weighted least squares in log amount, with its
// bending (second differences over the knots) held small so that it follows
// the readings without their noise, and goes on straight where none are.
// The top knot is 0 (full drive is the amount 1); each sample counts as its
// amount's relative error lets it, the interpolation between its two knots
// spread over them. A trace of a 2.2 power law keeps every knot determined
// with no samples at all.
ChannelResponse fitChannel(const std::vector<ChannelSample>& samples) {
  constexpr int K = ChannelResponse::kKnots;
  constexpr int n = K - 1;  // the unknowns: every knot but the top one
  constexpr double kBending = 0.03, kPrior = 1e-9;
  ChannelResponse r;
  std::vector<double> a(static_cast<size_t>(n) * n, 0.0), b(n, 0.0);
  double total = 0;
  for (const ChannelSample& s : samples) {
    const double u = std::log2(s.drive);
    const double w = s.weight * s.amount * s.amount;  // in log amount
    const double g = std::log(s.amount);
    // The knots either side (below the first: the first segment carried on).
    const double at = std::max(0.0, std::min(double(K - 1), 2.0 * (u + 8.0)));
    const int i = std::min(K - 2, static_cast<int>(at));
    const double f = 2.0 * (u + 8.0) - i;
    const int index[2] = {i, i + 1};
    const double phi[2] = {1 - f, f};
    total += w;
    for (int p = 0; p < 2; ++p) {
      if (index[p] >= n)
        continue;
      b[index[p]] += w * phi[p] * g;
      for (int q = 0; q < 2; ++q)
        if (index[q] < n)
          a[static_cast<size_t>(index[p]) * n + index[q]] += w * phi[p] * phi[q];
    }
  }
  const double mean = samples.empty() ? 1.0 : total / double(samples.size());
  const double lambda = kBending * mean;
  for (int k = 1; k + 1 < K; ++k) {
    const int idx[3] = {k - 1, k, k + 1};
    const double coef[3] = {1, -2, 1};
    for (int p = 0; p < 3; ++p)
      for (int q = 0; q < 3; ++q)
        if (idx[p] < n && idx[q] < n)
          a[static_cast<size_t>(idx[p]) * n + idx[q]] += lambda * coef[p] * coef[q];
  }
  const double prior = kPrior * mean;
  for (int k = 0; k < n; ++k) {
    a[static_cast<size_t>(k) * n + k] += prior;
    b[k] += prior * 2.2 * ChannelResponse::knotLog(k);
  }
  if (!solveSymmetric(a, b, n))
    return r;
  // Rising everywhere, at a local exponent within what panels show.
  r.logAmount[K - 1] = 0;
  for (int k = K - 2; k >= 0; --k) {
    const double step = ChannelResponse::knotLog(k + 1) - ChannelResponse::knotLog(k);
    const double below = std::clamp(b[k], r.logAmount[k + 1] - 8.0 * step, r.logAmount[k + 1] - 0.2 * step);
    r.logAmount[k] = std::isfinite(below) ? below : r.logAmount[k + 1] - 2.2 * step;
  }
  return r;
}

// The drive whose amount is `a`, by bisection (the responses rise).
template <typename F>
double invertRising(F&& f, double a) {
  double lo = 0, hi = 1;
  if (a <= f(0.0))
    return 0;
  if (a >= f(1.0))
    return 1;
  for (int i = 0; i < 40; ++i) {
    const double mid = 0.5 * (lo + hi);
    (f(mid) < a ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// The grid that corrects the additive model, fitted by least squares to
// what the model misses at each reading. The correction scales each
// channel's amount (its light in the primaries' measure): where channels
// interact the miss grows with the light (a grey mixed of three channels
// misses by the same share at every level), so a share bends far less
// across the drives than the miss itself, and each channel's share moves
// only that channel's light. Each reading weighs as its differences weigh
// to the eye (a difference counts as much more in the dark as CIELAB's
// lightness makes it), and the grid's differences along each drive are held
// small: between and beyond the patches it bends smoothly, never following
// one reading alone. Fitted only from enough colours that mix channels.
PanelCorrection fitCorrection(const PanelModel& m, const std::vector<Reading>& readings, double whiteY) {
  constexpr int kSize = 7;
  constexpr int kLeastMixed = 20;
  // The mean difference (CIELAB) below which the sum is taken to follow.
  constexpr double kFollowed = 0.5;
  constexpr double kSmoothness = 0.001, kFlatness = 0.003;
  PanelCorrection none;
  std::map<std::array<long, 3>, int> mixed;
  for (const auto& r : readings)
    if ((r.rgb[0] > 0) + (r.rgb[1] > 0) + (r.rgb[2] > 0) >= 2)
      mixed[{std::lround(r.rgb[0] * 16), std::lround(r.rgb[1] * 16), std::lround(r.rgb[2] * 16)}]++;
  if (static_cast<int>(mixed.size()) < kLeastMixed || !(whiteY > 0))
    return none;
  // None where the sum already follows the readings: a panel whose
  // channels add up keeps the additive model, exact in the profile.
  {
    // CIELAB relative to the panel's own white, as the readings are seen.
    const Vec3 white = m.additiveXyz({1, 1, 1});
    if (!(white[0] > 0 && white[1] > 0 && white[2] > 0))
      return none;
    const auto lab = [&](const Vec3& xyz) {
      const science::Lab l = science::xyzToLab({xyz[0], xyz[1], xyz[2]}, {white[0], white[1], white[2]});
      return Vec3{l.L, l.a, l.b};
    };
    double sum = 0;
    for (const auto& r : readings) {
      const Vec3 drive{clamp01(r.rgb[0] / 255.0), clamp01(r.rgb[1] / 255.0), clamp01(r.rgb[2] / 255.0)};
      const Vec3 d = sub(lab(r.xyz), lab(m.additiveXyz(drive)));
      sum += std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    }
    if (sum / static_cast<double>(readings.size()) < kFollowed)
      return none;
  }
  const int n = kSize * kSize * kSize;
  PanelCorrection out;
  out.size = kSize;
  out.nodes.assign(n, Vec3{});
  for (int j = 0; j < 3; ++j) {
    std::vector<double> a(static_cast<size_t>(n) * n, 0.0), b(n, 0.0);
    double totalWeight = 0;
    const double light = (m.primaries[0][j] + m.primaries[1][j] + m.primaries[2][j]) / whiteY;
    for (const auto& r : readings) {
      const Vec3 drive{clamp01(r.rgb[0] / 255.0), clamp01(r.rgb[1] / 255.0), clamp01(r.rgb[2] / 255.0)};
      const double own = m.channels[j](drive[j]);
      const double miss = m.amounts(r.xyz)[j] - own;
      const double y = std::max(r.xyz[1] / whiteY, 216.0 / 24389.0);
      const double w = std::pow(y, -4.0 / 3.0) * own * own * light * light;
      if (!(std::fabs(own) > 1e-9) || !std::isfinite(miss))
        continue;
      totalWeight += w;
      const double share = miss / own;
      int i0[3];
      double f[3];
      for (int c = 0; c < 3; ++c) {
        const double x = drive[c] * (kSize - 1);
        i0[c] = std::min(kSize - 2, static_cast<int>(x));
        f[c] = x - i0[c];
      }
      // Along the channel's own drive the first cell holds its second
      // node's share: the channel's light there is too faint to fit one,
      // and a share that changes fast where the light starts would make
      // the light fall as the drive rises.
      if (i0[j] == 0)
        f[j] = 1;
      int index[8];
      double phi[8];
      for (int corner = 0; corner < 8; ++corner) {
        phi[corner] = 1;
        index[corner] = 0;
        for (int c = 0; c < 3; ++c) {
          const int up = (corner >> (2 - c)) & 1;
          phi[corner] *= up ? f[c] : 1 - f[c];
          index[corner] = index[corner] * kSize + i0[c] + up;
        }
      }
      for (int p = 0; p < 8; ++p) {
        b[index[p]] += w * phi[p] * share;
        for (int q = 0; q < 8; ++q)
          a[static_cast<size_t>(index[p]) * n + index[q]] += w * phi[p] * phi[q];
      }
    }
    if (!(totalWeight > 0))
      return none;
    // The smoothness, in the readings' mean weight: second differences
    // (bending) and first differences (so that where no reading
    // is, at the cube's faces, a share stays level rather than running on),
    // and a trace of ridge that keeps every node determined.
    const double lambda = kSmoothness * totalWeight / static_cast<double>(readings.size());
    const int stride[3] = {kSize * kSize, kSize, 1};
    const double mu = kFlatness * totalWeight / static_cast<double>(readings.size());
    for (int node = 0; node < n; ++node) {
      const int at[3] = {node / (kSize * kSize), (node / kSize) % kSize, node % kSize};
      for (int c = 0; c < 3; ++c) {
        if (at[c] + 1 < kSize) {
          const int idx[2] = {node, node + stride[c]};
          const double coef[2] = {-1, 1};
          for (int p = 0; p < 2; ++p)
            for (int q = 0; q < 2; ++q)
              a[static_cast<size_t>(idx[p]) * n + idx[q]] += mu * coef[p] * coef[q];
        }
        if (at[c] == 0 || at[c] == kSize - 1)
          continue;
        const int idx[3] = {node - stride[c], node, node + stride[c]};
        const double coef[3] = {1, -2, 1};
        for (int p = 0; p < 3; ++p)
          for (int q = 0; q < 3; ++q)
            a[static_cast<size_t>(idx[p]) * n + idx[q]] += lambda * coef[p] * coef[q];
      }
      a[static_cast<size_t>(node) * n + node] += 1e-9 * lambda;
    }
    if (!solveSymmetric(a, b, n))
      return none;
    for (int i = 0; i < n; ++i) {
      const int own = j == 0 ? i / (kSize * kSize) : j == 1 ? (i / kSize) % kSize : i % kSize;
      out.nodes[i][j] = b[own == 0 ? i + stride[j] : i];
    }
  }
  return out;
}

// The point of the cube [lo, hi]^3 where `model` comes nearest `aim`, from
// `x`: Gauss-Newton steps on a differenced Jacobian, each shortened until
// it gets nearer, the point held in the cube.
template <typename F>
Vec3 solveInBox(F&& model, const Vec3& aim, Vec3 x, double lo, double hi) {
  const auto keep = [&](double v) { return std::clamp(v, lo, hi); };
  const auto norm2 = [](const Vec3& v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; };
  Vec3 miss = sub(model(x), aim);
  double err = norm2(miss);
  for (int iteration = 0; iteration < 30 && err > 1e-16; ++iteration) {
    constexpr double h = 1e-5;
    double jt[3][3];  // columns of the Jacobian
    for (int c = 0; c < 3; ++c) {
      Vec3 y = x;
      const double step = y[c] + h <= hi ? h : -h;
      y[c] += step;
      const Vec3 d = sub(model(y), model(x));
      for (int i = 0; i < 3; ++i)
        jt[c][i] = d[i] / step;
    }
    // Normal equations of the step, with a trace of damping for columns a
    // clipped channel has flattened.
    double a[9], b[3];
    for (int p = 0; p < 3; ++p) {
      b[p] = 0;
      for (int i = 0; i < 3; ++i)
        b[p] -= jt[p][i] * miss[i];
      for (int q = 0; q < 3; ++q) {
        a[p * 3 + q] = 0;
        for (int i = 0; i < 3; ++i)
          a[p * 3 + q] += jt[p][i] * jt[q][i];
      }
    }
    const double trace = a[0] + a[4] + a[8];
    for (int p = 0; p < 3; ++p)
      a[p * 4] += 1e-10 * trace + 1e-300;
    if (!science::solveLinear(a, b, 3, 1e-300))
      break;
    bool better = false;
    for (double t = 1; t > 1e-4 && !better; t *= 0.5) {
      const Vec3 y{keep(x[0] + t * b[0]), keep(x[1] + t * b[1]), keep(x[2] + t * b[2])};
      const Vec3 m = sub(model(y), aim);
      if (norm2(m) < err) {
        x = y;
        miss = m;
        err = norm2(m);
        better = true;
      }
    }
    if (!better)
      break;
  }
  return x;
}

// The input (the panel's drives, or calibrated RGB) that shows `aim`:
// `response(c)` is channel c's amount along its own input, rising;
// `toDrive` takes an input to the panel's drives. The additive answer is
// each channel's amount inverted. Where a correction bends the sum (each
// channel's light its response times one and its share at the whole
// drive), fixed-point steps from there bring each channel's share in, and
// Gauss-Newton steps on the corrected model finish where they fall short.
template <class Response, class ToDrive>
Vec3 inputFor(const PanelModel& panel, const Vec3& aim, const Response& response, const ToDrive& toDrive) {
  const Vec3 amounts = panel.amounts(aim);
  Vec3 in{};
  for (int c = 0; c < 3; ++c)
    in[c] = invertRising(response(c), clamp01(amounts[c]));
  if (panel.correction.empty())
    return in;
  for (int step = 0; step < 16; ++step) {
    const Vec3 share = panel.correction.at(toDrive(in));
    double moved = 0;
    for (int c = 0; c < 3; ++c) {
      const double next = invertRising(response(c), clamp01(amounts[c] / std::max(0.05, 1.0 + share[c])));
      moved = std::max(moved, std::fabs(next - in[c]));
      in[c] = next;
    }
    if (moved < 1e-7)
      break;
  }
  return solveInBox([&](const Vec3& x) { return panel.xyz(toDrive(x)); }, aim, in, 0.0, 1.0);
}

}  // namespace

double ChannelResponse::operator()(double x) const {
  if (x <= 0)
    return 0;
  if (x >= 1)
    return 1;
  const double at = 2.0 * (std::log2(x) + 8.0);
  const int i = std::clamp(static_cast<int>(std::floor(at)), 0, kKnots - 2);
  const double f = at - i;
  return std::exp(logAmount[i] + f * (logAmount[i + 1] - logAmount[i]));
}

Vec3 PanelCorrection::at(const Vec3& drive) const {
  if (size < 2)
    return {};
  int i0[3];
  double f[3];
  for (int c = 0; c < 3; ++c) {
    const double x = clamp01(drive[c]) * (size - 1);
    i0[c] = std::min(size - 2, static_cast<int>(x));
    f[c] = x - i0[c];
  }
  Vec3 sum{};
  for (int corner = 0; corner < 8; ++corner) {
    double w = 1;
    int index = 0;
    for (int c = 0; c < 3; ++c) {
      const int up = (corner >> (2 - c)) & 1;
      w *= up ? f[c] : 1 - f[c];
      index = index * size + i0[c] + up;
    }
    if (w != 0)
      sum = add(sum, scale(nodes[index], w));
  }
  return sum;
}

Vec3 PanelModel::additiveXyz(const Vec3& drive) const {
  const Vec3 a{channels[0](drive[0]), channels[1](drive[1]), channels[2](drive[2])};
  return add(black, mul(primaries, a));
}

Vec3 PanelModel::xyz(const Vec3& drive) const {
  if (correction.empty())
    return additiveXyz(drive);
  const Vec3 share = correction.at(drive);
  Vec3 a{};
  for (int c = 0; c < 3; ++c)
    a[c] = channels[c](drive[c]) * (1.0 + share[c]);
  return add(black, mul(primaries, a));
}

Vec3 PanelModel::amounts(const Vec3& xyz) const { return mul(toAmounts, sub(xyz, black)); }

std::optional<PanelModel> fitPanel(const std::vector<Reading>& readings, const Vec3& flare) {
  // The mean reading of each full-on or full-off colour.
  auto meanOf = [&](const Vec3& rgb) -> std::optional<Vec3> {
    Vec3 sum{};
    int n = 0;
    for (const auto& r : readings)
      if (r.rgb == rgb) {
        sum = add(sum, r.xyz);
        ++n;
      }
    if (n == 0)
      return std::nullopt;
    return scale(sum, 1.0 / n);
  };
  const auto black = meanOf({0, 0, 0});
  const auto white = meanOf({255, 255, 255});
  const auto red = meanOf({255, 0, 0});
  const auto green = meanOf({0, 255, 0});
  const auto blue = meanOf({0, 0, 255});
  if (!black || !white || !red || !green || !blue)
    return std::nullopt;
  PanelModel m;
  const Vec3 cols[3] = {sub(*red, *black), sub(*green, *black), sub(*blue, *black)};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c)
      m.primaries[i][c] = cols[c][i];
  const auto inv = inverse(m.primaries);
  if (!inv || cols[0][1] <= 0 || cols[1][1] <= 0 || cols[2][1] <= 0)
    return std::nullopt;
  m.toAmounts = *inv;
  // Each reading gives every channel one sample of its response. The
  // instrument's noise is a share of all the light it reads, the black's
  // included: a channel's amount counts as much less as the light around
  // it (the other channels, the black) is more. A dark patch of one
  // channel, or a dark mix, tells that channel's shadow well; a bright mix
  // tells a faint channel in it little.
  std::array<std::vector<ChannelSample>, 3> samples;
  for (const auto& r : readings) {
    const Vec3 a = mul(m.toAmounts, sub(r.xyz, *black));
    const Vec3 all = mul(m.toAmounts, r.xyz);
    const double light = std::fabs(all[0]) + std::fabs(all[1]) + std::fabs(all[2]);
    if (!(light > 0) || !std::isfinite(light))
      continue;
    for (int c = 0; c < 3; ++c) {
      const double x = r.rgb[c] / 255.0;
      if (x <= 0 || x >= 1 || !(a[c] > 1e-9) || !(a[c] < 2))
        continue;
      samples[c].push_back({x, a[c], 1.0 / (light * light)});
    }
  }
  for (int c = 0; c < 3; ++c)
    m.channels[c] = fitChannel(samples[c]);
  m.black = *black;
  m.correction = fitCorrection(m, readings, (*white)[1]);
  m.black = add(*black, flare);
  return m;
}

Curves linearCurves() {
  Curves c{};
  for (auto& ch : c)
    for (int i = 0; i < 256; ++i)
      ch[i] = static_cast<uint16_t>(i * 257);
  return c;
}

double curveAt(const std::array<uint16_t, 256>& curve, double entry) {
  entry = std::clamp(entry, 0.0, 255.0);
  const int i = std::min(254, static_cast<int>(entry));
  const double f = entry - i;
  return curve[i] + f * (curve[i + 1] - curve[i]);
}

double surroundFactor(double lux, double whiteY) {
  const double ratio = whiteY > 0 ? (lux / M_PI) / whiteY : 0;
  if (ratio >= 0.2)
    return 0.69;
  if (ratio >= 0.01)
    return 0.59;
  return 0.525;
}

namespace {

// The target white's chromaticity as XYZ with Y = 1.
Vec3 targetWhite(const DisplayParams& p, const PanelModel& panel) {
  using namespace science;
  switch (p.whitePointType) {
    case 0:
      if (auto spd = standardIlluminant(p.illuminant + 1))
        return unitWhite(whiteOf(*spd, Observer::Cie1931TwoDegree));
      break;
    case 3:
    case 4:
    case 7:
      return unitWhite(p.whiteYxy[1], p.whiteYxy[2]);
    case 5:
      if (auto spd = daylight(p.daylightKelvin, false))
        return unitWhite(whiteOf(*spd, Observer::Cie1931TwoDegree));
      break;
    case 6:
      if (p.measuredWhite) {
        const Color& c = *p.measuredWhite;
        if (c.space == KV_CS_YXY && c.coords.size() == 3 && c.coords[2] > 0)
          return unitWhite(c.coords[1], c.coords[2]);
        if (c.space == KV_CS_XYZ && c.coords.size() == 3 && c.coords[1] > 0)
          return {c.coords[0] / c.coords[1], 1.0, c.coords[2] / c.coords[1]};
        if (c.space == KV_CS_SPECTRAL) {
          const SpectralRange range{c.start, c.interval, static_cast<int>(c.coords.size())};
          if (rangeOnGrid(range)) {
            const Xyz w = emissiveXyz(c.coords.data(), range, Observer::Cie1931TwoDegree);
            if (w.Y > 0)
              return unitWhite(w);
          }
        }
      }
      break;
    default:
      break;
  }
  const Vec3 w = panel.white();
  return scale(w, 1.0 / w[1]);
}

double baseGamma(const DisplayParams& p) {
  switch (p.gammaType) {
    case 5: return 2.4;
    case 2:
    case 3: return 1.0;
    default: return p.gamma;
  }
}

}  // namespace

double toneTarget(const DisplayParams& p, double t, double whiteY, double blackY, double gamma,
                  const PanelModel& panel) {
  t = clamp01(t);
  switch (p.gammaType) {
    case 1: {
      const auto& [s, offset, slope, breakpoint] = p.customGamma;
      const double top = std::pow(std::max(0.0, s + offset), gamma);
      const double v = t < breakpoint ? slope * t : std::pow(std::max(0.0, s * t + offset), gamma);
      return top > 0 ? clamp01(v / top) : t;
    }
    case 2:
      return t <= 0.04045 ? t / 12.92 : std::pow((t + 0.055) / 1.055, 2.4);
    case 3: {
      // The panel's own response, weighted by the channels' luminance.
      double sum = 0, weight = 0;
      for (int c = 0; c < 3; ++c) {
        sum += panel.primaries[1][c] * panel.channels[c](t);
        weight += panel.primaries[1][c];
      }
      return weight > 0 ? sum / weight : t;
    }
    case 5: {
      // ITU-R BT.1886 over the calibrated black.
      if (whiteY <= blackY || blackY <= 0)
        return std::pow(t, gamma);
      const double lw = std::pow(whiteY, 1.0 / gamma), lb = std::pow(blackY, 1.0 / gamma);
      const double a = std::pow(lw - lb, gamma), b = lb / (lw - lb);
      const double L = a * std::pow(t + b, gamma);
      return clamp01((L - blackY) / (whiteY - blackY));
    }
    default:
      return std::pow(t, gamma);
  }
}

Calibration calibrate(const PanelModel& panel, const DisplayParams& p) {
  Calibration cal;
  const Vec3 w = targetWhite(p, panel);
  // The brightest white of that chromaticity the panel reaches: every
  // channel's amount at most what its full drive gives (one, or one and
  // its share where a correction bends the sum).
  const Vec3 u = mul(panel.toAmounts, w);
  const Vec3 k = mul(panel.toAmounts, panel.black);
  const Vec3 fullShare = panel.correction.at({1, 1, 1});
  double yMax = INFINITY;
  for (int c = 0; c < 3; ++c)
    if (u[c] > 0)
      yMax = std::min(yMax, (std::max(0.0, 1.0 + fullShare[c]) + k[c]) / u[c]);
  if (!std::isfinite(yMax) || yMax <= panel.black[1])
    yMax = panel.white()[1];
  double whiteY = yMax;
  if (p.luminanceType != 2 && p.hitTargetLuminance && p.targetLuminance > 0)
    whiteY = std::min(p.targetLuminance, yMax);
  // The black: a ratio or a luminance asked for, never below the panel's own
  // black (with the flare), raised with light of the target white.
  const double nativeBlack = panel.black[1];
  double blackY = nativeBlack;
  if (p.blackLuminance > 0)
    blackY = p.blackLuminance;
  else if (p.contrastRatio > 0)
    blackY = whiteY / p.contrastRatio;
  blackY = std::clamp(blackY, nativeBlack, std::max(nativeBlack, 0.5 * whiteY));
  const Vec3 blackTarget = add(panel.black, scale(w, blackY - nativeBlack));
  const Vec3 whiteTarget = scale(w, whiteY);

  double gamma = baseGamma(p);
  if (p.useCiecam02 && p.ambientLux >= 0 && (p.gammaType == 0 || p.gammaType == 1 || p.gammaType == 5))
    gamma *= 0.69 / surroundFactor(p.ambientLux, whiteY);
  cal.toneGamma = gamma;

  for (int v = 0; v < 256; ++v) {
    const double T = toneTarget(p, v / 255.0, whiteY, blackY, gamma, panel);
    const Vec3 xyz = add(blackTarget, scale(sub(whiteTarget, blackTarget), T));
    const Vec3 d = inputFor(
        panel, xyz, [&](int c) -> const ChannelResponse& { return panel.channels[c]; },
        [](const Vec3& drive) { return drive; });
    for (int c = 0; c < 3; ++c) {
      uint16_t value = static_cast<uint16_t>(std::lround(clamp01(d[c]) * 65535.0));
      if (v > 0)
        value = std::max(value, cal.curves[c][v - 1]);
      cal.curves[c][v] = value;
    }
  }
  const CalibratedDisplay display{panel, cal};
  cal.white = display.xyz({1, 1, 1});
  cal.black = display.xyz({0, 0, 0});
  return cal;
}

Vec3 CalibratedDisplay::xyz(const Vec3& rgb) const {
  Vec3 drive{};
  for (int c = 0; c < 3; ++c)
    drive[c] = curveAt(calibration.curves[c], clamp01(rgb[c]) * 255.0) / 65535.0;
  return panel.xyz(drive);
}

Vec3 CalibratedDisplay::rgbFor(const Vec3& xyz) const {
  return inputFor(
      panel, xyz,
      [this](int c) {
        return [this, c](double x) { return panel.channels[c](curveAt(calibration.curves[c], x * 255.0) / 65535.0); };
      },
      [this](const Vec3& rgb) {
        Vec3 drive{};
        for (int c = 0; c < 3; ++c)
          drive[c] = curveAt(calibration.curves[c], clamp01(rgb[c]) * 255.0) / 65535.0;
        return drive;
      });
}

Mat3 adaptationToD50(const Vec3& white, int32_t method) {
  using namespace science;
  Adaptation how = adaptationFromCode(method);
  if (how == Adaptation::None)
    how = Adaptation::Bradford;
  const Xyz from{white[0] / white[1] * 100.0, 100.0, white[2] / white[1] * 100.0};
  Mat3 m{};
  for (int c = 0; c < 3; ++c) {
    Xyz e{c == 0 ? 1.0 : 0.0, c == 1 ? 1.0 : 0.0, c == 2 ? 1.0 : 0.0};
    const Xyz r = adapt(e, from, kD50White, how);
    m[0][c] = r.X;
    m[1][c] = r.Y;
    m[2][c] = r.Z;
  }
  return m;
}

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v & 0xff));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v >> 16));
  put16(out, static_cast<uint16_t>(v & 0xffff));
}

struct ContextDeleter {
  void operator()(void* c) const { cmsDeleteContext(static_cast<cmsContext>(c)); }
};
struct CurveDeleter {
  void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
using CurvePtr = std::unique_ptr<cmsToneCurve, CurveDeleter>;

constexpr int kTrcEntries = 4096;
constexpr int kGrid = 17;
// XYZ in the 16-bit PCS encoding of the tables: 1.0 is 0x8000.
constexpr double kXyzEncoding = 32768.0;

bool writeRaw(cmsHPROFILE h, uint32_t tag, const std::vector<uint8_t>& bytes) {
  return cmsWriteRawTag(h, static_cast<cmsTagSignature>(tag), bytes.data(),
                        static_cast<cmsUInt32Number>(bytes.size()));
}

std::vector<uint8_t> mmodBytes(const std::array<uint32_t, 4>& mmod) {
  std::vector<uint8_t> out;
  put32(out, 0x6D6D6F64);  // 'mmod'
  put32(out, 0);
  for (uint32_t v : mmod)
    put32(out, v);
  out.resize(40, 0);
  return out;
}

// Stages that own their curves once built.
cmsStage* curvesStage(cmsContext ctx, const std::array<std::vector<uint16_t>, 3>& tables) {
  CurvePtr curves[3];
  for (int c = 0; c < 3; ++c) {
    curves[c].reset(cmsBuildTabulatedToneCurve16(ctx, static_cast<cmsUInt32Number>(tables[c].size()),
                                                  tables[c].data()));
    if (!curves[c])
      return nullptr;
  }
  cmsToneCurve* raw[3] = {curves[0].get(), curves[1].get(), curves[2].get()};
  return cmsStageAllocToneCurves(ctx, 3, raw);
}

std::vector<uint16_t> identityTable() { return {0, 65535}; }

// The lightness of a linear share, 0..1 for L* 0..100: even steps of it are
// even steps to the eye, down to the black.
double lightnessOf(double share) {
  constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
  share = clamp01(share);
  return share <= e ? k * share / 100.0 : 1.16 * std::cbrt(share) - 0.16;
}
double shareOf(double lightness) {
  constexpr double k = 24389.0 / 27.0;
  const double f = (clamp01(lightness) + 0.16) / 1.16;
  return f > 6.0 / 29.0 ? f * f * f : 100.0 * clamp01(lightness) / k;
}

// The share of a lightness beyond 0..1 too, for the model carried past the
// device's range.
double shareBeyond(double lightness) {
  constexpr double k = 24389.0 / 27.0;
  const double f = (lightness + 0.16) / 1.16;
  return f > 6.0 / 29.0 ? f * f * f : 100.0 * lightness / k;
}

// How far beyond 0..1 the way back's table reaches in lightness: its cells
// across the gamut's surface then hold the inverse carried on past the
// surface, not clipped at it, so the colours inside them come back whole.
constexpr double kBeyond = 0.25;

// Writes the stages in order as one pipeline; the stages are freed either way.
bool writePipeline(cmsHPROFILE h, cmsTagSignature tag, std::vector<cmsStage*> stages) {
  cmsContext ctx = cmsGetProfileContextID(h);
  cmsPipeline* lut = cmsPipelineAlloc(ctx, 3, 3);
  bool ok = lut != nullptr;
  for (cmsStage*& s : stages) {
    ok = ok && s && cmsPipelineInsertStage(lut, cmsAT_END, s);
    if (ok)
      s = nullptr;
  }
  for (cmsStage* s : stages)
    if (s)
      cmsStageFree(s);
  ok = ok && cmsWriteTag(h, tag, lut);
  if (lut)
    cmsPipelineFree(lut);
  return ok;
}

// The device value (0..1) whose share is `share`, by the curve's rising
// samples (even steps of the device value); 0 below the first, 1 above the
// last.
double deviceOfShare(const std::vector<double>& values, double share) {
  if (share <= values.front())
    return 0;
  if (share >= values.back())
    return 1;
  const size_t j = static_cast<size_t>(std::upper_bound(values.begin(), values.end(), share) - values.begin()) - 1;
  if (j + 1 >= values.size())
    return 1;
  const double span = values[j + 1] - values[j];
  const double t = span > 0 ? std::clamp((share - values[j]) / span, 0.0, 1.0) : 0.0;
  return clamp01((j + t) / double(values.size() - 1));
}

}  // namespace

std::vector<uint8_t> vcgtTableBytes(const Curves& curves) {
  std::vector<uint8_t> out;
  out.reserve(18 + 3 * 256 * 2);
  put32(out, 0x76636774);  // 'vcgt'
  put32(out, 0);
  put32(out, 0);  // table
  put16(out, 3);
  put16(out, 256);
  put16(out, 2);
  for (const auto& ch : curves)
    for (uint16_t v : ch)
      put16(out, v);
  return out;
}

std::vector<uint8_t> displayProfileBytes(const CalibratedDisplay& display, const DisplayParams& params,
                                         const std::string& description, const std::string& cxf) {
  const PanelModel& panel = display.panel;
  const Calibration& cal = display.calibration;
  // XYZ = M (k + a(x)): the black as amounts of the channels, so that each
  // channel's curve holds its share of the black and the matrix holds none.
  const Vec3 k = mul(panel.toAmounts, panel.black);
  const double whiteY = cal.white[1];
  require(whiteY > 0 && std::isfinite(whiteY), KV_ERR_TARGET_INVALID_DATA);
  const Mat3 chad = adaptationToD50(cal.white, params.chromaticAdaptation);
  // The matrix and curves are the additive model, relative to its own
  // white (the calibrated white when nothing corrects the sum).
  Vec3 fullDrive{};
  for (int c = 0; c < 3; ++c)
    fullDrive[c] = cal.curves[c][255] / 65535.0;
  const double additiveWhiteY = panel.correction.empty() ? whiteY : panel.additiveXyz(fullDrive)[1];
  require(additiveWhiteY > 0 && std::isfinite(additiveWhiteY), KV_ERR_TARGET_INVALID_DATA);

  std::array<double, 3> top{};
  for (int c = 0; c < 3; ++c) {
    top[c] = k[c] + panel.channels[c](cal.curves[c][255] / 65535.0);
    require(top[c] > 0, KV_ERR_TARGET_INVALID_DATA);
  }
  // Relative colorimetry adapted to D50: columns of the calibrated primaries.
  // Their sum is the additive white, which a correction may tint away from
  // the calibrated one: adapted from its own white, the matrix takes device
  // white to D50 exactly, and undoing 'chad' gives the calibrated white.
  const Mat3 matrixChad =
      panel.correction.empty() ? chad : adaptationToD50(panel.additiveXyz(fullDrive), params.chromaticAdaptation);
  Mat3 columns{};
  for (int c = 0; c < 3; ++c) {
    Vec3 col{panel.primaries[0][c] * top[c] / additiveWhiteY, panel.primaries[1][c] * top[c] / additiveWhiteY,
             panel.primaries[2][c] * top[c] / additiveWhiteY};
    col = mul(matrixChad, col);
    for (int i = 0; i < 3; ++i)
      columns[i][c] = col[i];
  }
  // The curves of the display through its video-card curves, 0..1 of each
  // channel's full share.
  std::array<std::vector<uint16_t>, 3> trc;
  std::array<std::vector<double>, 3> trcValue;
  for (int c = 0; c < 3; ++c) {
    trc[c].resize(kTrcEntries);
    trcValue[c].resize(kTrcEntries);
    for (int i = 0; i < kTrcEntries; ++i) {
      const double x = i / double(kTrcEntries - 1);
      const double a = panel.channels[c](curveAt(cal.curves[c], x * 255.0) / 65535.0);
      const double v = clamp01((k[c] + a) / top[c]);
      trcValue[c][i] = v;
      trc[c][i] = static_cast<uint16_t>(std::lround(v * 65535.0));
    }
  }

  std::unique_ptr<void, ContextDeleter> ctxOwner(cmsCreateContext(nullptr, nullptr));
  require(ctxOwner != nullptr, KV_ERR_MEM_ALLOC);
  cmsContext ctx = static_cast<cmsContext>(ctxOwner.get());
  cmsHPROFILE h = cmsCreateProfilePlaceholder(ctx);
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  // Version 5 is written as 4: LittleCMS writes no version 5 profiles.
  cmsSetProfileVersion(h, params.profileVersion == 2 ? 2.4 : 4.3);
  cmsSetDeviceClass(h, cmsSigDisplayClass);
  cmsSetColorSpace(h, cmsSigRgbData);
  cmsSetPCS(h, cmsSigXYZData);
  cmsSetHeaderRenderingIntent(h, INTENT_PERCEPTUAL);

  // Version 4 puts the PCS illuminant in 'wtpt' and the display's own white
  // in 'chad' (the adaptation that takes it to D50); version 2 keeps the
  // display's white there, as that version's readers expect.
  const cmsCIEXYZ wtpt = params.profileVersion == 2 ? cmsCIEXYZ{cal.white[0] / whiteY, 1.0, cal.white[2] / whiteY}
                                                    : *cmsD50_XYZ();
  const cmsCIEXYZ lumi{cal.white[0], cal.white[1], cal.white[2]};
  double chadNumbers[9];
  for (int i = 0; i < 9; ++i)
    chadNumbers[i] = chad[i / 3][i % 3];
  bool ok = true;
  try {
    setDescription(h, description);
    setDescription(h, kEngineCopyright, cmsSigCopyrightTag);
  } catch (const Error&) {
    ok = false;
  }
  ok = ok && cmsWriteTag(h, cmsSigMediaWhitePointTag, &wtpt) && cmsWriteTag(h, cmsSigLuminanceTag, &lumi) &&
            cmsWriteTag(h, cmsSigChromaticAdaptationTag, chadNumbers);

  const bool matrix = params.profileType != 0;
  const bool table = params.profileType != 1;
  if (ok && matrix) {
    const cmsTagSignature colorants[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature trcTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    for (int c = 0; c < 3 && ok; ++c) {
      const cmsCIEXYZ col{columns[0][c], columns[1][c], columns[2][c]};
      CurvePtr curve(cmsBuildTabulatedToneCurve16(ctx, kTrcEntries, trc[c].data()));
      ok = curve && cmsWriteTag(h, colorants[c], &col) && cmsWriteTag(h, trcTags[c], curve.get());
    }
  }
  if (ok && table) {
    // A2B0 of an additive panel: the curves, then the colorant matrix as a
    // table (exact: the table is linear in the shares). Where a correction
    // bends the model: each channel's share in even lightness steps (fine
    // steps in the dark, where the eye is keenest), then a table of the
    // model's XYZ at those shares, relative and adapted to D50.
    const bool corrected = !panel.correction.empty();
    std::array<std::vector<uint16_t>, 3> toLightnessOfShare;
    for (int c = 0; c < 3; ++c) {
      toLightnessOfShare[c].resize(kTrcEntries);
      for (int i = 0; i < kTrcEntries; ++i)
        toLightnessOfShare[c][i] = static_cast<uint16_t>(std::lround(lightnessOf(trcValue[c][i]) * 65535.0));
    }
    // The additive model from the channels' shares to the PCS, in units of
    // the calibrated white: how the model goes on beyond the device's range
    // (the table reaches below a channel's black share between its nodes),
    // and the way back's first step.
    const Mat3 sharesToPcs = [&] {
      Mat3 m = columns;
      for (auto& row : m)
        for (double& v : row)
          v *= additiveWhiteY / whiteY;
      return m;
    }();
    // Beyond the device's range (below a channel's black share, above its
    // full share) the model goes on along the channel.
    const auto modelAt = [&](const Vec3& lightness) {
      Vec3 drive{}, beyond{};
      for (int c = 0; c < 3; ++c) {
        const double share = shareBeyond(lightness[c]);
        const double inside = std::clamp(share, trcValue[c].front(), trcValue[c].back());
        drive[c] = deviceOfShare(trcValue[c], inside);
        beyond[c] = share - inside;
      }
      return add(mul(chad, scale(display.xyz(drive), 1.0 / whiteY)), mul(sharesToPcs, beyond));
    };
    std::vector<cmsUInt16Number> forward(kGrid * kGrid * kGrid * 3);
    for (int r = 0, n = 0; r < kGrid; ++r)
      for (int g = 0; g < kGrid; ++g)
        for (int b = 0; b < kGrid; ++b) {
          const Vec3 node{r / double(kGrid - 1), g / double(kGrid - 1), b / double(kGrid - 1)};
          const Vec3 xyz = corrected ? modelAt(node) : mul(columns, node);
          for (int i = 0; i < 3; ++i)
            forward[n++] = static_cast<cmsUInt16Number>(std::clamp(std::lround(xyz[i] * kXyzEncoding), 0L, 65535L));
        }
    ok = writePipeline(h, cmsSigAToB0Tag,
                       {curvesStage(ctx, corrected ? toLightnessOfShare : trc),
                        cmsStageAllocCLut16bit(ctx, kGrid, 3, 3, forward.data()),
                        curvesStage(ctx, {identityTable(), identityTable(), identityTable()})});
    // B2A0: the inverse of the A2B0. A matrix takes the PCS to additive
    // shares of the channels (the PCS white to (1, 1, 1), the greys near
    // equal shares), a colour beyond them is clipped share by share; the
    // shares are carried in lightness steps, even to the eye down to the
    // black, through a table that undoes the A2B0's table (for an additive
    // panel the 2^3 identity: white on its far corner, greys on its
    // diagonal), and the last curves turn lightness into the device values
    // (reaching a little beyond 0..1 where a table bends them). Gridding
    // these shares, rather than the PCS cube, keeps the table's cells
    // inside the gamut and its dark colours across many cells.
    const auto sharesOfWhite = inverse(sharesToPcs);
    ok = ok && sharesOfWhite.has_value();
    std::optional<Mat3> toShares;
    Mat3 fromShares{};
    if (ok && !corrected)
      fromShares = columns;
    if (ok && corrected) {
      const Vec3 q = mul(*sharesOfWhite, mul(chad, scale(cal.white, 1.0 / whiteY)));
      for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
          fromShares[i][c] = sharesToPcs[i][c] * q[c];
    }
    if (ok) {
      toShares = inverse(fromShares);
      ok = toShares.has_value();
    }
    if (ok) {
      // The PCS arrives as 0..1 of its 16-bit XYZ encoding.
      const double f = 65535.0 / kXyzEncoding;
      double matrixNumbers[9];
      for (int i = 0; i < 9; ++i)
        matrixNumbers[i] = (*toShares)[i / 3][i % 3] * f;
      std::array<std::vector<uint16_t>, 3> toLightness, toDevice;
      for (int c = 0; c < 3; ++c) {
        toLightness[c].resize(kTrcEntries);
        toDevice[c].resize(kTrcEntries);
        for (int i = 0; i < kTrcEntries; ++i) {
          toLightness[c][i] =
              static_cast<uint16_t>(std::lround(lightnessOf(i / double(kTrcEntries - 1)) * 65535.0));
          const double beyond = corrected ? kBeyond : 0.0;
          const double lightness = i / double(kTrcEntries - 1) * (1 + 2 * beyond) - beyond;
          toDevice[c][i] =
              static_cast<uint16_t>(std::lround(deviceOfShare(trcValue[c], shareBeyond(lightness)) * 65535.0));
        }
      }
      // Each node: the shares' lightness whose colour by the A2B0's model
      // is the node's PCS colour, by Newton's steps kept inside the cube
      // (a colour beyond the gamut takes the nearest the model reaches).
      const int backGrid = corrected ? kGrid : 2;
      std::vector<cmsUInt16Number> back(backGrid * backGrid * backGrid * 3);
      for (int r = 0, n = 0; r < backGrid; ++r)
        for (int g = 0; g < backGrid; ++g)
          for (int b = 0; b < backGrid; ++b) {
            const Vec3 node{r / double(backGrid - 1), g / double(backGrid - 1), b / double(backGrid - 1)};
            Vec3 l = node;
            if (corrected) {
              Vec3 aim{};
              for (int c = 0; c < 3; ++c)
                aim[c] = shareOf(node[c]);
              l = solveInBox(modelAt, mul(fromShares, aim), node, -kBeyond, 1 + kBeyond);
              for (double& v : l)
                v = (v + kBeyond) / (1 + 2 * kBeyond);
            }
            for (int i = 0; i < 3; ++i)
              back[n++] = static_cast<cmsUInt16Number>(std::lround(clamp01(l[i]) * 65535.0));
          }
      // Version 2 (lut16) starts with the matrix; version 4 (lutBtoA) has
      // curves before it, here the identity.
      std::vector<cmsStage*> stages;
      if (params.profileVersion != 2)
        stages.push_back(curvesStage(ctx, {identityTable(), identityTable(), identityTable()}));
      stages.push_back(cmsStageAllocMatrix(ctx, 3, 3, matrixNumbers, nullptr));
      stages.push_back(curvesStage(ctx, toLightness));
      stages.push_back(cmsStageAllocCLut16bit(ctx, backGrid, 3, 3, back.data()));
      stages.push_back(curvesStage(ctx, toDevice));
      ok = writePipeline(h, cmsSigBToA0Tag, stages);
    }
  }
  // The video card's curves; linear for a display calibrated in hardware,
  // whose own curves travel in the private tag.
  ok = ok && writeRaw(h, cmsSigVcgtTag, vcgtTableBytes(params.applyLinearVideoLuts ? linearCurves() : cal.curves));
  if (ok && params.applyLinearVideoLuts)
    ok = writeRaw(h, kLutCurvesTag, vcgtTableBytes(cal.curves));
  ok = ok && writeMetaDictionary(h, params.dictTag);
  if (ok && params.writeMmodTag)
    ok = writeRaw(h, 0x6D6D6F64, mmodBytes(params.mmod));
  if (ok && !cxf.empty()) {
    auto lock = lcmsLock();
    try {
      writeCxfTag(h, cxf);
    } catch (const Error&) {
      ok = false;
    }
  }
  std::vector<uint8_t> bytes;
  if (ok) {
    try {
      bytes = saveEngineProfile(h);
    } catch (const Error&) {
      ok = false;
    }
  }
  cmsCloseProfile(h);
  require(ok, KV_ERR_FAILURE);
  // Read back: it must open.
  cmsHPROFILE back = cmsOpenProfileFromMemTHR(ctx, bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  require(back != nullptr, KV_ERR_FAILURE);
  cmsCloseProfile(back);
  return bytes;
}

} // namespace vantor::display
