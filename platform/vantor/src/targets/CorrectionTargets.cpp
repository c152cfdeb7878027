// Correction colours for a second, optimised chart: L*a*b* aims spread
// through what a printer can print, and the device values that a model
// fitted to a printed first chart says reach them.

#include "VantorPrinting.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "creator/PrinterModel.h"
#include "profiles/PlusNProfile.h"

#include <algorithm>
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

} // extern "C"
