// The optimised second chart of a film: the film model a transmissive build
// fits (readings over the light box, seen in the film's light, relative to
// the film's white) fitted to the first chart, checked for readings a model
// cannot be fitted to, and inverted at each correction colour it reaches,
// within the first chart's ink limit and the black generation.

#include "VantorPrinting.h"
#include "VantorProfiling.h"
#include "blackgen/BlackGeneration.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "creator/FilmReadings.h"
#include "creator/PrinterModel.h"
#include "creator/ProfileBuilder.h"
#include "cxf3/Cxf3Document.h"
#include "science/ColorScience.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantor {

namespace {

using creator::Device;
using creator::Lab;
using creator::Sample;

// The chart codes of the second chart's engine call.
enum { kCmykFilmChart = 17, kRgbFilmChart = 18 };

// Statuses of a first chart no film model can be fitted to.
enum : int64_t {
  kVariationBetweenIdenticalPatches = 127,
  kGamutNotSupported = 128,
  kMissingWhitePatch = 129,
  kWhiteDarkerThanOthers = 130,
  kWhiteDarkerThanBlack = 131,
};

// Identical targets whose readings differ by more than this (CIEDE2000).
constexpr double kIdenticalPatchSpread = 5.0;
// A patch lighter than the white by more than this (L*) makes the white
// darker than the others.
constexpr double kLighterThanWhite = 1.0;
// Too little lightness range or chroma for a gamut.
constexpr double kLeastLightnessRange = 10.0;
constexpr double kLeastChroma = 5.0;
// A correction colour is reached when the model comes this close (CIE 1976).
constexpr double kReached = 2.0;

double inkOf(const Device& d) { return d[0] + d[1] + d[2] + d[3]; }
bool isWhite(const Device& d) { return inkOf(d) < 0.005; }

bool sameDevice(const Device& a, const Device& b) {
  for (int c = 0; c < 4; ++c)
    if (std::abs(a[c] - b[c]) > 1e-4)
      return false;
  return true;
}

// The first chart's white and the status of its readings (0 when a model
// can be fitted).
int64_t checkFirstChart(const std::vector<Sample>& samples, Lab& white) {
  std::vector<Lab> whites;
  const Sample* black = nullptr;
  for (const Sample& s : samples) {
    if (isWhite(s.device))
      whites.push_back(s.lab);
    else if (!black || inkOf(s.device) > inkOf(black->device))
      black = &s;
  }
  if (whites.empty())
    return kMissingWhitePatch;
  white = {0, 0, 0};
  for (const Lab& w : whites)
    white = {white.L + w.L, white.a + w.a, white.b + w.b};
  white = {white.L / whites.size(), white.a / whites.size(), white.b / whites.size()};

  for (size_t i = 0; i < samples.size(); ++i)
    for (size_t j = i + 1; j < samples.size(); ++j)
      if (sameDevice(samples[i].device, samples[j].device) &&
          science::deltaE2000(samples[i].lab, samples[j].lab, 1, 1, 1) > kIdenticalPatchSpread)
        return kVariationBetweenIdenticalPatches;

  if (black && white.L < black->lab.L)
    return kWhiteDarkerThanBlack;
  double darkest = white.L;
  double chroma = 0;
  for (const Sample& s : samples) {
    if (s.lab.L > white.L + kLighterThanWhite)
      return kWhiteDarkerThanOthers;
    darkest = std::min(darkest, s.lab.L);
    chroma = std::max(chroma, std::hypot(s.lab.a - white.a, s.lab.b - white.b));
  }
  if (white.L - darkest < kLeastLightnessRange || chroma < kLeastChroma)
    return kGamutNotSupported;
  return KV_OK;
}

BlackGeneration blackGenerationOf(KvHandle h) {
  if (h == 0)
    return defaultBlackGeneration();
  return effectiveBlackGeneration(handles().visit<BlackGeneration>(h, [](const BlackGeneration& b) { return b; }));
}

Color deviceColor(const Device& d, bool rgb) {
  if (rgb)
    return Color(KV_CS_RGB, Coordinates{255 * (1 - d[0]), 255 * (1 - d[1]), 255 * (1 - d[2])});
  return Color(KV_CS_CMYK, Coordinates{100 * d[0], 100 * d[1], 100 * d[2], 100 * d[3]});
}

struct SecondChart {
  int64_t status = KV_OK;
  std::vector<Color> targets;
};

SecondChart secondChart(int32_t chartCode, const KvHandle* corrections, int32_t correctionCount,
                        const creator::FilmInput& film, const KvHandle* targets, const KvHandle* measurements,
                        int32_t count, KvHandle blackGeneration) {
  require(chartCode == kCmykFilmChart || chartCode == kRgbFilmChart, KV_ERR_BAD_PARAMETER);
  require(corrections != nullptr && targets != nullptr && measurements != nullptr && film.lightBoxSpectra != nullptr,
          KV_ERR_BAD_PARAMETER);
  require(correctionCount > 0 && count >= 10 && film.lightBoxCount > 0, KV_ERR_BAD_PARAMETER);
  const bool rgb = chartCode == kRgbFilmChart;
  int32_t space = KV_CS_NONE;
  std::vector<Sample> samples = creator::filmSamples(film, targets, measurements, count, space);
  require(space == (rgb ? KV_CS_RGB : KV_CS_CMYK), KV_ERR_COLORSPACE_MISMATCH);
  std::vector<Lab> wanted;
  wanted.reserve(static_cast<size_t>(correctionCount));
  for (int32_t i = 0; i < correctionCount; ++i)
    wanted.push_back(handles().visit<Color>(corrections[i], [](const Color& c) { return toLab(c); }));

  SecondChart out;
  Lab white{};
  out.status = checkFirstChart(samples, white);
  if (out.status != KV_OK)
    return out;

  // The model relative to the film's white, as the film profile's tables.
  const science::Xyz whiteXyz = science::labToXyz(white);
  double mostInk = 0;
  for (Sample& s : samples) {
    s.lab = creator::toMediaRelative(s.lab, whiteXyz);
    mostInk = std::max(mostInk, inkOf(s.device));
  }
  const int grid = samples.size() >= 600 ? 11 : samples.size() >= 120 ? 9 : 6;
  const creator::ForwardModel model = creator::fitModel(samples, {grid, 1.0, 0, creator::ModelSpace::Density});

  // The first chart was made within the ink limit: the second keeps to it.
  creator::InkRules rules;
  const BlackGeneration black = blackGenerationOf(blackGeneration);
  rules.totalLimit = rgb ? 3.0 : std::clamp(mostInk, 1.0, 4.0);
  rules.maxBlack = rgb ? 0.0 : std::clamp(black.maxK(), 0.0, 100.0) / 100;
  const creator::GamutShell shell(model, rules);
  const creator::BlackAim aim(black, shell.blackL(), shell.whiteL());

  // The film's white first, then each correction colour the film reaches.
  out.targets.push_back(deviceColor({0, 0, 0, 0}, rgb));
  for (const Lab& target : wanted) {
    const double k = rgb ? 0.0 : aim(target);
    const double depth = std::clamp(1 - target.L / 100, 0.0, 1.0);
    Device guess{0.3, 0.25, 0.25, k};
    double err = creator::invert(model, target, k, rules, guess);
    if (err > kReached) {
      // A second start from a neutral of the colour's lightness.
      Device other{depth * 0.7, depth * 0.6, depth * 0.6, k};
      const double e2 = creator::invert(model, target, k, rules, other);
      if (e2 < err) {
        err = e2;
        guess = other;
      }
    }
    if (err > kReached || isWhite(guess))
      continue;
    out.targets.push_back(deviceColor(guess, rgb));
  }
  if (out.targets.size() < 2)
    out.status = kGamutNotSupported;
  return out;
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT const KvHandle* KvOptimizedBacklightTargetCreate(
    int32_t chartCode, const KvHandle* correctionValues, int32_t correctionCount, const KvHandle* lightBoxSpectra,
    KvHandle reflectiveSpot, const KvHandle* targets, const KvHandle* measurements, KvHandle backSpot,
    int32_t readingKind, int32_t media, int32_t count, int32_t lightBoxCount, int32_t* targetCount,
    KvHandle blackGeneration, int64_t* status, double lightFactor) {
  thread_local std::vector<KvHandle> array;
  if (targetCount)
    *targetCount = 0;
  int64_t code = KV_OK;
  const KvHandle* result = guarded<const KvHandle*>(&code, nullptr, [&]() -> const KvHandle* {
    require(targetCount != nullptr, KV_ERR_BAD_PARAMETER);
    const creator::FilmInput film{lightBoxSpectra, lightBoxCount, reflectiveSpot, backSpot,
                                  lightFactor,     readingKind,   media};
    SecondChart chart = secondChart(chartCode, correctionValues, correctionCount, film, targets, measurements,
                                    count, blackGeneration);
    require(chart.status == KV_OK, chart.status);
    const KvHandle* made = cxf3::handOutColors(array, chart.targets);
    *targetCount = static_cast<int32_t>(chart.targets.size());
    return made;
  });
  // Film arguments the builds refuse as a pointer error are bad arrays here.
  if (code == KV_ERR_INVALID_PTR)
    code = KV_ERR_BAD_PARAMETER;
  if (status)
    *status = code;
  return result;
}

} // extern "C"
