// Device links: models of both sides, the gamut mapping between them and the
// link's ICC file.

#include "links/LinkBuilder.h"

#include "VantorProfiling.h"

#include "core/Errors.h"
#include "creator/Parallel.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

namespace vantor::links {

namespace {

using creator::Device;
using creator::ForwardModel;
using creator::GamutShell;
using creator::InkRules;
using creator::Sample;
using science::Lab;
using science::Xyz;

// Holds for both charts: modelSide refuses fewer patches with KV_ERR_BAD_VALUE.
constexpr int kMinimumPatches = 10;

// Less than half a percent of ink in total. RGB is held as inks too, so 255, 255, 254 (0.0039)
// still counts as paper and 255, 255, 253 (0.0078) does not.
bool paperPatch(const Sample& s) { return s.device[0] + s.device[1] + s.device[2] + s.device[3] < 0.005; }

// One condition fitted: its media-relative model, media white and inks.
struct SideModel {
  // Fitted to readings relative to this side's own paper; acrossPapers brings the two papers back
  // in.
  ForwardModel model;
  // The paper's absolute XYZ; acrossPapers uses it as a ratio, so its scale cancels out.
  Xyz white{};
  InkRules rules;
  bool rgb = false;
  std::unique_ptr<GamutShell> shell;
  // Distance from paper (ΔE76, media-relative) along each single-ink ramp,
  // 0..1 in kRampSteps steps; the tone matches of preserved inks read it.
  static constexpr int kRampSteps = 256;
  // One ramp per ink, kRampSteps + 1 entries that do not fall, so rampAmount can search them.
  std::array<std::vector<double>, 4> ramp;
};

// Without a flag the build cannot be stopped. KvLinkProfileCreateAdv turns the exception into
// KV_ERR_STOPPED_BY_USER.
void checkStop(const creator::BuildContext& c) {
  if (c.cancelled && c.cancelled->load())
    throw creator::Cancelled{};
}

void report(const creator::BuildContext& c, double f) {
  if (c.progress)
    c.progress(f);
}

// Finds the paper, restates the readings relative to it, fits the model to those, then derives the
// gamut shell and the ink ramps from the model. An inkLimit of zero or less stands for no limit.
SideModel modelSide(const Side& side, int32_t inkLimit, const creator::BuildContext& ctx) {
  // Tested before the count, so that missing data gets its own code.
  require(!side.samples.empty(), KV_ERR_NOT_PRESENT);
  require(side.samples.size() >= kMinimumPatches, KV_ERR_BAD_VALUE);
  SideModel m;
  m.rgb = side.space == KV_CS_RGB;
  // Runs from 0.25 at 0 through 1 at 50 to 4 at 100, equal steps of the setting giving equal
  // ratios.
  const double smoothness = std::pow(4.0, (std::clamp(side.smoothing, 0.0, 100.0) - 50) / 50);
  // The model's grid grows with the chart, so that a small one does not have to support more nodes
  // than its patches can settle.
  const int grid = side.samples.size() >= 600 ? 11 : side.samples.size() >= 200 ? 9 : 6;
  // Media white: the blank patches, else the fitted paper.
  Lab paper{0, 0, 0};
  int blanks = 0;
  for (const Sample& s : side.samples)
    if (paperPatch(s)) {
      paper = {paper.L + s.lab.L, paper.a + s.lab.a, paper.b + s.lab.b};
      ++blanks;
    }
  // Blank patches are averaged. Without them a first fit to the absolute readings is made just to
  // ask it for zero ink, so such a chart costs two fits.
  if (blanks > 0) {
    paper = {paper.L / blanks, paper.a / blanks, paper.b / blanks};
  } else {
    const ForwardModel absolute = creator::fitModel(side.samples, {grid, smoothness, ctx.threads}, ctx.cancelled);
    checkStop(ctx);
    paper = absolute({0, 0, 0, 0});
  }
  // Keeps the white's Y above zero, which acrossPapers divides by; a NaN fails the comparison too.
  require(paper.L > 1, KV_ERR_BAD_VALUE);
  m.white = science::labToXyz(paper);
  std::vector<Sample> relative = side.samples;
  for (Sample& s : relative)
    s.lab = creator::toMediaRelative(s.lab, m.white);
  m.model = creator::fitModel(relative, {grid, smoothness, ctx.threads}, ctx.cancelled);
  checkStop(ctx);
  if (m.rgb) {
    // Three channels of at most 1 each cannot pass 3, so RGB has no ink limit, and the unused
    // fourth ink is held at zero.
    m.rules.totalLimit = 3;
    m.rules.maxBlack = 0;
  } else {
    // Percent to a sum of ink amounts: 320 becomes 3.2; 4.0 is four solids.
    m.rules.totalLimit = inkLimit > 0 ? std::clamp(inkLimit, 1, 400) / 100.0 : 4.0;
  }
  m.shell = std::make_unique<GamutShell>(m.model, m.rules);
  // Taken from the model rather than from the paper reading, so that ramp entry 0 is exactly 0.
  const Lab white = m.model({0, 0, 0, 0});
  for (int ink = 0; ink < 4; ++ink) {
    auto& r = m.ramp[ink];
    r.resize(SideModel::kRampSteps + 1);
    double furthest = 0;
    for (int i = 0; i <= SideModel::kRampSteps; ++i) {
      Device d{0, 0, 0, 0};
      d[ink] = double(i) / SideModel::kRampSteps;
      // Kept increasing, so that a tone has one place on the ramp.
      furthest = std::max(furthest, science::deltaE76(m.model(d), white));
      // Where the colour turns back towards paper the ramp stays flat at the furthest distance so
      // far.
      r[i] = furthest;
    }
  }
  return m;
}

// The ink amount on `ramp` whose distance from paper is `distance` (the
// solid when the ramp does not reach it).
double rampAmount(const std::vector<double>& ramp, double distance) {
  const int n = static_cast<int>(ramp.size()) - 1;
  if (distance <= ramp[0])
    return 0;
  // Also keeps upper_bound below from returning the end, so ramp[i + 1] exists.
  if (distance >= ramp[n])
    return 1;
  // The last entry not above the distance. For the ramp 0, 10, 10, 30 and distance 20 that is i =
  // 2, t = 0.5, and the amount is 2.5 / 3 = 0.83.
  const int i = static_cast<int>(std::upper_bound(ramp.begin(), ramp.end(), distance) - ramp.begin()) - 1;
  const double span = ramp[i + 1] - ramp[i];
  const double t = span > 0 ? (distance - ramp[i]) / span : 0;
  return (i + t) / n;
}

// The inverse of rampAmount, by linear interpolation. The index stops at n - 1, so that the solid
// reads the last entry with a fraction of 1 instead of running past the end.
double rampDistance(const std::vector<double>& ramp, double amount) {
  const int n = static_cast<int>(ramp.size()) - 1;
  const double f = std::clamp(amount, 0.0, 1.0) * n;
  const int i = std::min(static_cast<int>(f), n - 1);
  return ramp[i] + (ramp[i + 1] - ramp[i]) * (f - i);
}

// One ink's amount on the output for an amount on the input.
double matchTone(const SideModel& in, const SideModel& out, int ink, double amount, int mapping) {
  // Mapping 3 copies the amount, 1 matches the distance as a share of each side's solid, and 2
  // matches the distance itself. With solids at 80 and 60, a tone at 40 looks for 30 under mapping
  // 1 and for 40 under mapping 2.
  if (mapping == 3)
    return amount;
  const double d = rampDistance(in.ramp[ink], amount);
  if (mapping == 1) {
    const double fullIn = in.ramp[ink].back(), fullOut = out.ramp[ink].back();
    // An input ink that does not move away from paper has no share to scale by; its amount passes
    // through.
    return fullIn > 0 ? rampAmount(out.ramp[ink], d / fullIn * fullOut) : amount;
  }
  return rampAmount(out.ramp[ink], d);
}

// Media-relative Lab of one white seen relative to another (absolute
// colorimetry between two papers).
Lab acrossPapers(const Lab& lab, const Xyz& from, const Xyz& to) {
  // Multiplying by the first paper gives absolute XYZ, dividing by the second makes it relative
  // again. With paper Y of 90 and 80, white comes out at 1.125 times white, lighter than the
  // output's paper.
  const Xyz x = science::labToXyz(lab);
  return science::xyzToLab({x.X * from.X / to.X, x.Y * from.Y / to.Y, x.Z * from.Z / to.Z});
}

// Black-point compensation: the input's black Y onto the output's, white
// kept, in media-relative XYZ.
Lab compensateBlack(const Lab& lab, double blackIn, double blackOut) {
  const Xyz x = science::labToXyz(lab);
  const Xyz w = science::kD50White;
  // The blacks are fractions of white's Y. From 0.01 to 0.03 the slope is 0.97 / 0.99 = 0.98:
  // input black lands on 0.03, and white on 0.99 * 0.98 + 0.03 = 1. The floor avoids a division by
  // zero.
  const double s = (1 - blackOut) / std::max(1 - blackIn, 1e-6);
  auto map = [&](double v, double white) { return (v - blackIn * white) * s + blackOut * white; };
  return science::xyzToLab({map(x.X, w.X), map(x.Y, w.Y), map(x.Z, w.Z)});
}

// 0 gives 0.5, 50 gives 1 and 100 gives 1.5, so 50 leaves the aim unchanged.
double percentFactor(double value) { return 1 + (std::clamp(value, 0.0, 100.0) - 50) / 100; }

// CMY for a fixed black: damped Gauss-Newton within the ink rules.
double solveWithBlack(const ForwardModel& model, const Lab& aim, double k, const InkRules& rules, Device& v) {
  // `v` brings the starting point and leaves as the best amounts found; the return value is their
  // remaining ΔE76. Black is fixed throughout, and just the first three inks are solved for.
  v[3] = k;
  // What the limit leaves for CMY: 2.1 for a limit of 3.0 and a black of 0.9, nothing once black
  // alone uses it up.
  const double room = std::max(0.0, rules.totalLimit - k);
  auto keep = [&](Device& d) {
    for (int i = 0; i < 3; ++i)
      d[i] = std::clamp(d[i], 0.0, 1.0);
    // Scaling by one factor keeps the ratio of the inks: with room for 2.1, the amounts 1, 0.9,
    // 0.9 become 0.75, 0.675, 0.675. Clamping has to come first, or the sum would count ink that
    // is cut anyway.
    const double sum = d[0] + d[1] + d[2];
    if (sum > room && sum > 0)
      for (int i = 0; i < 3; ++i)
        d[i] *= room / sum;
    d[3] = k;
  };
  // The guess is brought within the rules before it is judged, so the result obeys them even if no
  // step improves it.
  keep(v);
  double jac[3][4];
  Lab cur = model.withJacobian(v, jac);
  double err = science::deltaE76(cur, aim);
  double lambda = 1e-2;
  for (int iter = 0; iter < 60 && err > 0.01; ++iter) {
    const double r[3] = {aim.L - cur.L, aim.a - cur.a, aim.b - cur.b};
    // The normal equations: `a` is the Jacobian's transpose times itself, `g` its transpose times
    // the error. The Jacobian's rows are L, a, b and its columns the inks; the black column is
    // left out.
    double a[3][3] = {}, g[3] = {};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j)
        for (int c = 0; c < 3; ++c)
          a[i][j] += jac[c][i] * jac[c][j];
      for (int c = 0; c < 3; ++c)
        g[i] += jac[c][i] * r[c];
    }
    // The added 1 keeps an ink with no effect on the colour from making the system singular.
    for (int i = 0; i < 3; ++i)
      a[i][i] += lambda * (a[i][i] + 1);
    // Cramer's rule for the 3 x 3 system.
    auto det3 = [](double m[3][3]) {
      return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
             m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double det = det3(a);
    if (std::fabs(det) < 1e-18)
      break;
    Device next = v;
    for (int col = 0; col < 3; ++col) {
      double m[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          m[i][j] = j == col ? g[i] : a[i][j];
      next[col] += det3(m) / det;
    }
    // Constrained before it is evaluated, so that the comparison is between amounts the rules
    // permit.
    keep(next);
    double nj[3][4];
    const Lab nl = model.withJacobian(next, nj);
    const double ne = science::deltaE76(nl, aim);
    // A step counts only if it lowers the error. Success cuts the damping for longer steps;
    // failure raises it and tries a shorter step from the same point, until the steps are too
    // small to matter.
    if (ne < err) {
      v = next;
      cur = nl;
      err = ne;
      std::memcpy(jac, nj, sizeof jac);
      lambda = std::max(lambda / 3, 1e-6);
    } else {
      lambda *= 4;
      if (lambda > 1e6)
        break;
    }
  }
  return err;
}

// The inks each preserved component keeps (C 0, M 1, Y 2, K 3), by the
// engine's component codes.
const std::vector<int>& componentInks(int component) {
  // Codes 1 and 2 are yellow and magenta, not the device order, and 4 to 6 are two-ink overprints.
  // The table is shared by the row threads; C++ initialises a local static once, even when threads
  // meet here.
  static const std::vector<int> inks[kPreserveComponents] = {{0}, {2}, {1}, {3}, {1, 2}, {0, 2}, {0, 1}};
  return inks[component];
}

} // namespace

LinkTable computeLink(const Settings& s, const creator::BuildContext& ctx) {
  report(ctx, 0.0);
  // The two sides are fitted side by side, each sharing out its own passes
  // among the threads; of two failures the target side's is the one
  // reported, as when they were fitted in turn.
  std::array<std::optional<SideModel>, 2> sides;
  // Failures are kept by side and not by time, so that the one rethrown below does not depend on
  // which fit ended first.
  std::array<std::exception_ptr, 2> failed;
  creator::parallelFor(
      2, creator::buildThreads(ctx.threads),
      [&](size_t i) {
        try {
          // The target is the link's input and the source its output, so the ink limit goes to the
          // source's model. The target's is built with -1, without a limit.
          sides[i] = i == 0 ? modelSide(s.target, -1, ctx) : modelSide(s.source, s.inkLimit, ctx);
        } catch (...) {
          failed[i] = std::current_exception();
        }
      },
      ctx.cancelled, [&](size_t finished) { report(ctx, 0.15 * double(finished)); });
  for (const std::exception_ptr& f : failed)
    if (f)
      std::rethrow_exception(f);
  checkStop(ctx);
  // Neither a model nor a failure means that the side's job did not run.
  if (!sides[0] || !sides[1])
    throw creator::Cancelled{};
  const SideModel& in = *sides[0];
  const SideModel& out = *sides[1];
  report(ctx, 0.3);

  const bool cmykToCmyk = !in.rgb && !out.rgb;
  // A spectral match overrides the chosen mapping. linkIccBytes repeats this choice for the
  // header's intent; the two must stay alike.
  const int mapping = s.linkType == kKvLinkType_SpectralMatch ? 0 : s.mapping;
  const BlackGeneration black = effectiveBlackGeneration(s.black ? *s.black : defaultBlackGeneration());
  // A copy, because the black curve's maximum may lower the black limit for this link.
  InkRules rules = out.rules;
  if (!out.rgb)
    rules.maxBlack = std::min(rules.maxBlack, std::clamp(black.maxK(), 0.0, 100.0) / 100);
  const MonotoneCurve curve = blackCurve(black);
  // The chroma at which black has fallen to 37 percent of its neutral amount: 5 for a gcr of 0, 35
  // for 50 and 65 for 100.
  const double gcrScale = 5 + 0.6 * std::clamp(black.gcr, 0.0, 100.0);
  const double outBlackL = out.shell->blackL(), outWhiteL = out.shell->whiteL();
  const double inBlackL = in.shell->blackL(), inWhiteL = in.shell->whiteL();
  // The black aimed at for a colour: the curve read at its lightness between the output's black
  // (0) and white (100), held to the black limit, then faded with chroma so that vivid colours get
  // little black.
  auto blackTarget = [&](const Lab& lab) {
    if (out.rgb)
      return 0.0;
    const double range = std::max(outWhiteL - outBlackL, 1.0);
    const double lrel = std::clamp((lab.L - outBlackL) / range * 100, 0.0, 100.0);
    return std::clamp(curve(lrel) / 100, 0.0, rules.maxBlack) * std::exp(-std::hypot(lab.a, lab.b) / gcrScale);
  };
  const double inBlackY = science::labToXyz({inBlackL, 0, 0}).Y / 100;
  const double outBlackY = science::labToXyz({outBlackL, 0, 0}).Y / 100;
  // The sides' settings multiply: 100 on one and 0 on the other give 1.5 * 0.5 = 0.75. They act
  // under mapping 3 alone.
  const double contrast = percentFactor(s.target.contrast) * percentFactor(s.source.contrast);
  const double saturation = percentFactor(s.target.saturation) * percentFactor(s.source.saturation);
  auto aimOf = [&](const Lab& lab) -> Lab {
    switch (mapping) {
      case 0:
        return acrossPapers(lab, in.white, out.white);
      case 2:
        return compensateBlack(lab, inBlackY, outBlackY);
      case 3: {
        // Lightness becomes a place between the input's black and white, is spread about the
        // middle by the contrast and laid onto the output's range. A place of 75 at contrast 1.2
        // becomes 80, which between 10 and 100 is L 82.
        const double t = std::clamp((lab.L - inBlackL) / std::max(inWhiteL - inBlackL, 1.0) * 100, 0.0, 100.0);
        const double tc = std::clamp(50 + (t - 50) * contrast, 0.0, 100.0);
        const double Lm = outBlackL + tc * (outWhiteL - outBlackL) / 100;
        double L, C, h;
        science::labToLch(lab, L, C, h);
        C *= saturation;
        // Chroma up to 80 percent of the gamut's limit is kept; above that it nears the limit
        // without passing it. For a limit of 50, chroma 50 becomes 40 + 10 * 0.63 = 46.3.
        const double cmax = out.shell->maxChroma(Lm, h);
        const double knee = 0.8 * cmax;
        if (C > knee && cmax > 0)
          C = knee + (cmax - knee) * (1 - std::exp(-(C - knee) / (cmax - knee)));
        return science::lchToLab(Lm, C, h);
      }
      default:
        // Mapping 1: both models are media-relative, so the colour is its own aim and the
        // inversion deals with what lies outside the gamut.
        return lab;
    }
  };

  LinkTable t;
  t.inputs = in.rgb ? 3 : 4;
  t.outputs = out.rgb ? 3 : 4;
  t.grid = s.grid;
  const int g = s.grid;
  // Grid to the power of the inputs: 17 nodes a side and four inputs make 83521 nodes.
  size_t total = 1;
  for (int i = 0; i < t.inputs; ++i)
    total *= static_cast<size_t>(g);
  t.nodes.resize(total * t.outputs);

  // One node, from the grid coordinates, starting from `guess` (left the
  // node's solution).
  auto solveNode = [&](const std::vector<int>& idx, size_t n, Device& guess) {
    Device din{0, 0, 0, 0};
    for (int i = 0; i < t.inputs; ++i) {
      // Needs a grid of at least 2, which the setter ensures. RGB is turned into ink amounts as in
      // the charts, so index 0 is full ink.
      const double v = double(idx[i]) / (g - 1);
      din[i] = in.rgb ? 1 - v : v;
    }
    const Lab aim = aimOf(in.model(din));
    // A chart the fit could not make sense of shows here first.
    require(std::isfinite(aim.L) && std::isfinite(aim.a) && std::isfinite(aim.b), KV_ERR_BAD_VALUE);
    Device dout = guess;
    if (cmykToCmyk && s.linkType == kKvLinkType_PreserveBlackChannel) {
      // Black is matched by its distance from paper whatever the gamut mapping, then held to the
      // black limit.
      const double k = std::min(matchTone(in, out, 3, din[3], 2), rules.maxBlack);
      if (din[0] + din[1] + din[2] == 0) {
        dout = {0, 0, 0, k};  // black alone stays black alone
      } else {
        solveWithBlack(out.model, aim, k, rules, dout);
      }
    } else {
      creator::invert(out.model, aim, blackTarget(aim), rules, dout);
    }
    // Preserved inks: the closest matching component draws the node
    // towards its pure, tone-matched output.
    if (cmykToCmyk) {
      // The component with the largest weight wins; between equal weights the lower code stays. A
      // weight of zero is passed over.
      double bestWeight = 0;
      Device preserved{};
      for (int c = 0; c < kPreserveComponents; ++c) {
        const Preserve& p = s.preserve[c];
        if (!p.on)
          continue;
        const auto& inks = componentInks(c);
        // `amount` is the strongest of the component's own inks, `stray` the strongest of the
        // others. An overprint needs ink in both members, or the node is not counted as that
        // colour.
        double amount = 0, stray = 0;
        bool present = true;
        for (int i = 0; i < 4; ++i) {
          const bool member = std::find(inks.begin(), inks.end(), i) != inks.end();
          if (member) {
            present = present && din[i] > 0;
            amount = std::max(amount, din[i]);
          } else {
            stray = std::max(stray, din[i]);
          }
        }
        if (!present)
          continue;
        const double range = p.colorRange / 100.0;
        // The weight falls with foreign ink: with a colour range of 20, a stray 0.05 leaves 0.75.
        // A range of zero admits just nodes without foreign ink.
        double w = range > 0 ? std::clamp(1 - stray / range, 0.0, 1.0) : (stray == 0 ? 1.0 : 0.0);
        const double tone = p.toneRange / 100.0;
        // Above the tone range the weight fades out over the next 10 percent of ink: for a range
        // of 50, ink at 0.55 has half the weight and from 0.6 none.
        if (amount > tone)
          w *= std::clamp(1 - (amount - tone) / 0.1, 0.0, 1.0);
        if (w <= bestWeight)
          continue;
        bestWeight = w;
        for (int i = 0; i < 4; ++i) {
          const bool member = std::find(inks.begin(), inks.end(), i) != inks.end();
          preserved[i] = member ? matchTone(in, out, i, din[i], p.solidMapping) : din[i];
        }
      }
      if (bestWeight > 0) {
        for (int i = 0; i < 4; ++i)
          dout[i] = bestWeight * preserved[i] + (1 - bestWeight) * dout[i];
        // The tone matches take no account of the ink limit, so the blend has to be brought back
        // within the rules.
        dout = creator::constrain(dout, rules);
      }
    }
    guess = dout;
    // Each node has its own stretch of the table, so threads on different rows do not write to the
    // same values.
    uint16_t* o = &t.nodes[n * t.outputs];
    for (int i = 0; i < t.outputs; ++i) {
      require(std::isfinite(dout[i]), KV_ERR_BAD_VALUE);
      const double v = std::clamp(out.rgb ? 1 - dout[i] : dout[i], 0.0, 1.0);
      o[i] = static_cast<uint16_t>(std::lround(v * 65535));
    }
  };
  // A row of nodes along the last input starts from no ink and each node
  // from the one before it, so the rows are independent: the threads share
  // them and the table is the same whatever their number.
  const size_t rows = total / static_cast<size_t>(g);
  creator::parallelFor(
      rows, creator::buildThreads(ctx.threads),
      [&](size_t row) {
        // Row index to grid coordinates, the first input slowest.
        std::vector<int> idx(t.inputs, 0);
        // The row number is read in base g from the fastest of the leading inputs. With 17 nodes a
        // side and four inputs, row 300 gives 1, 0, 11, and its nodes start at 300 * 17.
        size_t rest = row;
        for (int i = t.inputs - 2; i >= 0; --i) {
          idx[i] = static_cast<int>(rest % g);
          rest /= g;
        }
        Device guess{0, 0, 0, 0};
        for (int last = 0; last < g; ++last) {
          idx.back() = last;
          solveNode(idx, row * g + last, guess);
        }
      },
      ctx.cancelled, [&](size_t finished) { report(ctx, 0.3 + 0.6 * double(finished) / rows); });
  // A stop can leave rows unsolved, so the table must not be returned without this test.
  checkStop(ctx);
  report(ctx, 0.9);
  return t;
}

namespace {

struct ContextDeleter {
  void operator()(void* c) const { cmsDeleteContext(static_cast<cmsContext>(c)); }
};
struct ProfileCloser {
  void operator()(void* h) const { cmsCloseProfile(static_cast<cmsHPROFILE>(h)); }
};

// cmsWriteTag stores its own copy of the text, so the MLU is freed here whether or not the write
// succeeds.
bool writeText(cmsHPROFILE h, cmsTagSignature tag, const std::string& text) {
  cmsMLU* mlu = cmsMLUalloc(cmsGetProfileContextID(h), 1);
  if (!mlu)
    return false;
  const UniString wide(text);
  const bool ok = cmsMLUsetWide(mlu, "en", "US", wide.wide()) && cmsWriteTag(h, tag, mlu);
  cmsMLUfree(mlu);
  return ok;
}

cmsColorSpaceSignature spaceSignature(int channels) { return channels == 3 ? cmsSigRgbData : cmsSigCmykData; }

} // namespace

std::vector<uint8_t> linkIccBytes(const Settings& s, const LinkTable& t, const NameValuePairs& meta,
                                  const std::string& description) {
  // Declared before the profiles, so that it is destroyed after them: both live in this context.
  std::unique_ptr<void, ContextDeleter> owner(cmsCreateContext(nullptr, nullptr));
  require(owner != nullptr, KV_ERR_MEM_ALLOC);
  const cmsContext ctx = static_cast<cmsContext>(owner.get());
  std::unique_ptr<void, ProfileCloser> profile(cmsCreateProfilePlaceholder(ctx));
  require(profile != nullptr, KV_ERR_MEM_ALLOC);
  const cmsHPROFILE h = profile.get();
  cmsSetProfileVersion(h, s.version == 2 ? 2.4 : 4.3);
  cmsSetDeviceClass(h, cmsSigLinkClass);
  cmsSetColorSpace(h, spaceSignature(t.inputs));
  // In a device link this header field holds the output's colour space, not a connection space.
  cmsSetPCS(h, spaceSignature(t.outputs));
  const int mapping = s.linkType == kKvLinkType_SpectralMatch ? 0 : s.mapping;
  cmsSetHeaderRenderingIntent(h, mapping == 0   ? INTENT_ABSOLUTE_COLORIMETRIC
                                 : mapping == 3 ? INTENT_PERCEPTUAL
                                                : INTENT_RELATIVE_COLORIMETRIC);
  // Failures collect in `ok` instead of throwing at once, so that the LittleCMS objects below are
  // freed before the one require reports them.
  bool ok = writeText(h, cmsSigProfileDescriptionTag, description) &&
            writeText(h, cmsSigCopyrightTag, kEngineCopyright);

  cmsPipeline* lut = cmsPipelineAlloc(ctx, static_cast<cmsUInt32Number>(t.inputs),
                                      static_cast<cmsUInt32Number>(t.outputs));
  ok = ok && lut;
  if (ok) {
    // Null curves make an identity stage; the table's nodes already hold the final encoding.
    cmsStage* first = cmsStageAllocToneCurves(ctx, static_cast<cmsUInt32Number>(t.inputs), nullptr);
    cmsStage* clut = cmsStageAllocCLut16bit(ctx, static_cast<cmsUInt32Number>(t.grid),
                                            static_cast<cmsUInt32Number>(t.inputs),
                                            static_cast<cmsUInt32Number>(t.outputs), t.nodes.data());
    cmsStage* last = cmsStageAllocToneCurves(ctx, static_cast<cmsUInt32Number>(t.outputs), nullptr);
    ok = first && clut && last;
    // Inserted stages belong to the pipeline and are freed with it. If one allocation failed none
    // is inserted, so those that exist are freed singly.
    if (ok) {
      cmsPipelineInsertStage(lut, cmsAT_END, first);
      cmsPipelineInsertStage(lut, cmsAT_END, clut);
      cmsPipelineInsertStage(lut, cmsAT_END, last);
    } else {
      for (cmsStage* st : {first, clut, last})
        if (st)
          cmsStageFree(st);
    }
    ok = ok && cmsWriteTag(h, cmsSigAToB0Tag, lut);
  }
  if (lut)
    cmsPipelineFree(lut);

  // The sequence of the two conditions the link joins (their descriptions
  // are not known to the engine: empty).
  if (ok) {
    cmsSEQ* seq = cmsAllocProfileSequenceDescription(ctx, 2);
    ok = seq != nullptr;
    if (ok) {
      for (cmsUInt32Number i = 0; i < 2; ++i) {
        seq->seq[i].deviceMfg = seq->seq[i].deviceModel = 0;
        seq->seq[i].attributes = 0;
        seq->seq[i].technology = cmsSigOffsetLithography;
        seq->seq[i].Manufacturer = cmsMLUalloc(ctx, 1);
        seq->seq[i].Model = cmsMLUalloc(ctx, 1);
        if (seq->seq[i].Manufacturer)
          cmsMLUsetASCII(seq->seq[i].Manufacturer, "en", "US", "");
        if (seq->seq[i].Model)
          cmsMLUsetASCII(seq->seq[i].Model, "en", "US", "");
      }
      ok = cmsWriteTag(h, cmsSigProfileSequenceDescTag, seq);
      // Also frees the texts attached to the entries; the tag holds its own copy.
      cmsFreeProfileSequenceDescription(seq);
    }
  }
  ok = ok && writeMetaDictionary(h, meta);
  require(ok, KV_ERR_FAILURE);
  // The first save just measures. 128 bytes is the ICC header alone, so a profile must be larger
  // than that.
  cmsUInt32Number size = 0;
  require(cmsSaveProfileToMem(h, nullptr, &size) && size > 128, KV_ERR_FAILURE);
  std::vector<uint8_t> bytes(size);
  require(cmsSaveProfileToMem(h, bytes.data(), &size), KV_ERR_FAILURE);
  bytes.resize(size);
  // Done before the read-back, so that the check sees the bytes that are returned.
  finishProfileBytes(bytes);

  // Read back: the link must open and convert on its own.
  std::unique_ptr<void, ProfileCloser> back(cmsOpenProfileFromMemTHR(ctx, bytes.data(), size));
  require(back != nullptr, KV_ERR_FAILURE);
  cmsHPROFILE list[1] = {back.get()};
  const cmsUInt32Number inFormat = t.inputs == 3 ? TYPE_RGB_16 : TYPE_CMYK_16;
  const cmsUInt32Number outFormat = t.outputs == 3 ? TYPE_RGB_16 : TYPE_CMYK_16;
  // Creating the transform is the test; no colour is converted.
  cmsHTRANSFORM check = cmsCreateMultiprofileTransformTHR(ctx, list, 1, inFormat, outFormat,
                                                          INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
  require(check != nullptr, KV_ERR_FAILURE);
  cmsDeleteTransform(check);
  return bytes;
}

} // namespace vantor::links
