// Correction colours for a second, optimised chart: L*a*b* aims spread
// through what a printer can print, and the device values that a model
// fitted to a printed first chart says reach them.

#include "VantorPrinting.h"
#include "blackgen/BlackGeneration.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "creator/PrinterModel.h"
#include "creator/Readings.h"
#include "profiles/PlusNProfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vantor::correction {

namespace {

constexpr int32_t kDefaultCorrectionCount = 100;
constexpr int32_t kMaxCorrectionCount = 4096;
// The reference print the aims are taken inside: the engine's default paper
// and process solids at 300 % total ink, with the aims kept to 85 % of its
// largest chroma so that an ordinary printer reaches them too.
constexpr double kReferenceInkLimit = 3.0;
constexpr double kChromaShare = 0.85;
// Few printers print darker than this; aims below it would be out of reach.
constexpr double kDarkestAim = 16;
constexpr double kLeastChromaBound = 4;

const creator::GamutShell& referenceGamut() {
  static const creator::GamutShell shell = [] {
    std::vector<science::Lab> solids = plusn::defaultSolids(1);
    const plusn::InkModel print(plusn::defaultPaper(), solids);
    const creator::ForwardModel model = creator::sampledModel(
        [&](const creator::Device& d) {
          const double coverage[5] = {d[0], d[1], d[2], d[3], 0.0};
          return print.absolute(coverage);
        },
        9);
    creator::InkRules rules;
    rules.totalLimit = kReferenceInkLimit;
    return creator::GamutShell(model, rules);
  }();
  return shell;
}

// The radical inverse of i in a prime base: a low-discrepancy sequence that
// spreads any number of points evenly, the same for the same count.
double radicalInverse(int i, int base) {
  double result = 0, scale = 1.0 / base;
  for (; i > 0; i /= base, scale /= base)
    result += (i % base) * scale;
  return result;
}

} // namespace

// A tenth of the aims on the neutral axis, from L* 16 (or just above the
// reference black) to just below its paper; the rest at Halton points of (lightness,
// hue, chroma), chroma spread by area within the reference gamut's bound;
// points where that bound is nearly grey are passed over.
std::vector<science::Lab> correctionAims(int count) {
  const creator::GamutShell& shell = referenceGamut();
  const double darkest = std::max(shell.blackL() + 4, kDarkestAim), lightest = shell.whiteL() - 3;
  std::vector<science::Lab> aims;
  aims.reserve(static_cast<size_t>(count));
  const int greys = std::max(1, static_cast<int>(std::lround(count / 10.0)));
  for (int i = 0; i < greys; ++i) {
    const double t = greys == 1 ? 0.5 : double(i) / (greys - 1);
    aims.push_back({lightest - t * (lightest - darkest), 0, 0});
  }
  for (int i = 1; static_cast<int>(aims.size()) < count; ++i) {
    const double L = darkest + (lightest - darkest) * radicalInverse(i, 2);
    const double h = 360.0 * radicalInverse(i, 3);
    const double bound = shell.maxChroma(L, h);
    if (bound < kLeastChromaBound)
      continue;  // a lightness the print reaches only in grey at this hue
    const double C = kChromaShare * bound * std::sqrt(radicalInverse(i, 5));
    aims.push_back(science::lchToLab(L, C, h));
  }
  return aims;
}

namespace {

constexpr int32_t kCmykTarget = 0;
constexpr int32_t kRgbTarget = 1;
// Fewer first-chart patches than this pin no model of a printer.
constexpr int32_t kLeastFirstChart = 10;
// Each aim's lighter and darker neighbour, this far in L*.
constexpr double kNeighbourStep = 5;
// The grid the fitted printer is sampled on for its inversion.
constexpr int kModelGrid = 9;

// The printer of a sparse first chart (tens of patches). A physical prior
// carries the model where patches are few: a Yule-Nielsen (n = 2)
// Neugebauer print from the chart's paper and solids, overprints as the
// product of the solids' transmittances, each ink's dot gain fitted to its
// single-ink patches. A smooth grid fitted to what the prior misses at the
// patches corrects it near them.
class SparsePrintModel {
 public:
  explicit SparsePrintModel(const std::vector<creator::Sample>& chart) {
    const creator::Sample* paper = &chart.front();
    for (const creator::Sample& s : chart)
      if (total(s.device) < total(paper->device))
        paper = &s;
    const science::Xyz white = science::labToXyz(paper->lab);
    const double w[3] = {white.X, white.Y, white.Z};
    std::array<std::array<double, 3>, 4> transmit{};
    for (int ink = 0; ink < 4; ++ink) {
      const creator::Sample* solid = nullptr;
      double best = 0.5;  // a solid worth the name: mostly this ink
      for (const creator::Sample& s : chart) {
        const double purity = 2 * s.device[ink] - total(s.device);
        if (purity > best) {
          best = purity;
          solid = &s;
        }
      }
      if (solid == nullptr) {
        // An ink the chart never prints alone (RGB's black): the overprint
        // of the others, out of the way of a model that keeps it at 0.
        for (int c = 0; c < 3; ++c)
          transmit[ink][c] = ink == 3 ? transmit[0][c] * transmit[1][c] * transmit[2][c] : 1.0;
        continue;
      }
      const science::Xyz x = science::labToXyz(solid->lab);
      const double v[3] = {x.X, x.Y, x.Z};
      for (int c = 0; c < 3; ++c)
        transmit[ink][c] = std::clamp(v[c] / w[c], 1e-4, 1.0);
    }
    for (int p = 0; p < 16; ++p)
      for (int c = 0; c < 3; ++c) {
        double v = w[c];
        for (int ink = 0; ink < 4; ++ink)
          if (p >> ink & 1)
            v *= transmit[ink][c];
        primary_[p][c] = std::sqrt(v);
      }
    for (int ink = 0; ink < 4; ++ink)
      gain_[ink] = fittedGain(chart, ink);
    std::vector<creator::Sample> misses;
    for (const creator::Sample& s : chart) {
      const science::Lab p = prior(s.device);
      misses.push_back({s.device, {s.lab.L - p.L, s.lab.a - p.a, s.lab.b - p.b}});
    }
    residual_ = creator::fitGrid(misses, {}, kResidualGrid, 1.0, nullptr, 1);
  }

  science::Lab operator()(const creator::Device& d) const {
    const science::Lab p = prior(d), r = residual_(d);
    return {p.L + r.L, p.a + r.a, p.b + r.b};
  }

 private:
  static constexpr int kResidualGrid = 5;
  static double total(const creator::Device& d) { return d[0] + d[1] + d[2] + d[3]; }

  science::Lab priorWith(const creator::Device& d, const std::array<double, 4>& gain) const {
    double a[4];
    for (int i = 0; i < 4; ++i) {
      const double x = std::clamp(d[i], 0.0, 1.0);
      a[i] = std::clamp(x + gain[i] * x * (1 - x), 0.0, 1.0);
    }
    double v[3] = {0, 0, 0};
    for (int p = 0; p < 16; ++p) {
      double weight = 1;
      for (int i = 0; i < 4; ++i)
        weight *= (p >> i & 1) ? a[i] : 1 - a[i];
      for (int c = 0; c < 3; ++c)
        v[c] += weight * primary_[p][c];
    }
    return science::xyzToLab({v[0] * v[0], v[1] * v[1], v[2] * v[2]});
  }
  science::Lab prior(const creator::Device& d) const { return priorWith(d, gain_); }

  // The dot gain (of x + g x (1 - x)) that fits the ink's single-ink
  // patches best; a customary 0.3 without any.
  double fittedGain(const std::vector<creator::Sample>& chart, int ink) const {
    std::vector<const creator::Sample*> ramp;
    for (const creator::Sample& s : chart)
      if (s.device[ink] > 0.02 && s.device[ink] < 0.98 && total(s.device) - s.device[ink] < 0.02)
        ramp.push_back(&s);
    if (ramp.empty())
      return 0.3;
    double best = 0.3, bestError = 1e300;
    for (int step = -30; step <= 150; ++step) {
      std::array<double, 4> gain{0.3, 0.3, 0.3, 0.3};
      gain[static_cast<size_t>(ink)] = step / 100.0;
      double error = 0;
      for (const creator::Sample* s : ramp)
        error += science::deltaE76(priorWith(s->device, gain), s->lab);
      if (error < bestError) {
        bestError = error;
        best = gain[static_cast<size_t>(ink)];
      }
    }
    return best;
  }

  std::array<std::array<double, 3>, 16> primary_{};
  std::array<double, 4> gain_{};
  creator::ForwardModel residual_;
};

// The aim's lightness kept between the fitted printer's black and paper;
// a chroma beyond its gamut is left to the inversion, whose least-squares
// fit lands on the nearest colour it prints.
science::Lab withinLightness(const science::Lab& aim, const creator::GamutShell& shell) {
  return {std::clamp(aim.L, shell.blackL() + 0.5, shell.whiteL() - 0.5), aim.a, aim.b};
}

} // namespace

// Device values (CMYK percent, RGB 0..255) for the aims and their
// neighbours, from a model fitted to the first chart's patches.
std::vector<std::vector<double>> optimizedTargets(int32_t targetType, const std::vector<science::Lab>& aims,
                                                  const std::vector<creator::Sample>& firstChart,
                                                  const BlackGeneration& black) {
  const bool rgb = targetType == kRgbTarget;
  creator::InkRules rules;
  if (rgb) {
    rules.totalLimit = 3.0;
    rules.maxBlack = 0.0;
  } else {
    // As much ink as the first chart laid down: what the printer took.
    double most = 0;
    for (const creator::Sample& s : firstChart)
      most = std::max(most, s.device[0] + s.device[1] + s.device[2] + s.device[3]);
    rules.totalLimit = std::min(4.0, most);
    rules.maxBlack = std::clamp(black.maxK(), 0.0, 100.0) / 100;
  }
  const SparsePrintModel printer(firstChart);
  const creator::ForwardModel model =
      creator::sampledModel([&](const creator::Device& d) { return printer(d); }, kModelGrid);
  const creator::GamutShell shell(model, rules);
  const creator::BlackAim blackAim(effectiveBlackGeneration(black), shell.blackL(), shell.whiteL());

  std::vector<science::Lab> wanted;
  for (const science::Lab& aim : aims)
    wanted.push_back(withinLightness(aim, shell));
  for (const science::Lab& aim : aims)
    for (double step : {kNeighbourStep, -kNeighbourStep})
      wanted.push_back(withinLightness({aim.L + step, aim.a, aim.b}, shell));

  std::vector<std::vector<double>> device;
  for (const science::Lab& lab : wanted) {
    const double k = rgb ? 0.0 : blackAim(lab);
    const double depth = std::clamp(1 - lab.L / 100, 0.0, 1.0);
    creator::Device d{depth * 0.6, depth * 0.5, depth * 0.5, k};
    creator::invertWithNeutralRetry(model, lab, k, rules, d);
    if (rgb) {
      device.push_back({255 * std::clamp(1 - d[0], 0.0, 1.0), 255 * std::clamp(1 - d[1], 0.0, 1.0),
                        255 * std::clamp(1 - d[2], 0.0, 1.0)});
    } else {
      std::vector<double> v;
      for (double x : d)
        v.push_back(100 * std::clamp(x, 0.0, 1.0));
      device.push_back(std::move(v));
    }
  }
  return device;
}

} // namespace vantor::correction

using namespace vantor;

extern "C" {

KV_EXPORT const KvHandle* KvColorCorrectionValuesLabCreate(int32_t* count, int64_t* error) {
  thread_local std::vector<KvHandle> array;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    const int32_t asked = *count > 0 ? *count : correction::kDefaultCorrectionCount;
    *count = 0;
    require(asked <= correction::kMaxCorrectionCount, KV_ERR_OUT_OF_RANGE);
    std::vector<std::vector<double>> labs;
    for (const science::Lab& lab : correction::correctionAims(asked))
      labs.push_back({lab.L, lab.a, lab.b});
    array = makeColors(KV_CS_LAB, labs);
    *count = static_cast<int32_t>(array.size());
    return array.data();
  });
}

KV_EXPORT const KvHandle* KvOptimizedTargetCreate(int32_t targetType, const KvHandle* correctionValues,
                                                  int32_t correctionCount, const KvHandle* targets,
                                                  const KvHandle* measurements, int32_t patchCount, int32_t* count,
                                                  KvHandle blackGeneration, int64_t* error) {
  thread_local std::vector<KvHandle> array;
  if (count)
    *count = 0;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    require(targetType == correction::kCmykTarget || targetType == correction::kRgbTarget, KV_ERR_BAD_PARAMETER);
    require(correctionValues != nullptr && targets != nullptr && measurements != nullptr, KV_ERR_INVALID_PTR);
    require(correctionCount > 0 && correctionCount <= correction::kMaxCorrectionCount, KV_ERR_OUT_OF_RANGE);
    require(patchCount >= correction::kLeastFirstChart, KV_ERR_OUT_OF_RANGE);
    std::vector<science::Lab> aims;
    for (int32_t i = 0; i < correctionCount; ++i) {
      const science::Lab lab = labOf(correctionValues[i]);
      require(std::isfinite(lab.L) && std::isfinite(lab.a) && std::isfinite(lab.b), KV_ERR_BAD_VALUE);
      aims.push_back(lab);
    }
    const int32_t space = targetType == correction::kRgbTarget ? KV_CS_RGB : KV_CS_CMYK;
    std::vector<creator::Sample> firstChart;
    for (int32_t i = 0; i < patchCount; ++i)
      firstChart.push_back(creator::readPatch(targets[i], measurements[i], space));
    const BlackGeneration black = blackGeneration != 0 ? *handles().get<BlackGeneration>(blackGeneration)
                                                       : defaultBlackGeneration();
    array = makeColors(space, correction::optimizedTargets(targetType, aims, firstChart, black));
    *count = static_cast<int32_t>(array.size());
    return array.data();
  });
}

} // extern "C"
