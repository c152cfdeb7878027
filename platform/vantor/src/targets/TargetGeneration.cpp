#include "targets/TargetGeneration.h"

#include "VantorPrinting.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "inklimits/InkLimit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace vantor {

namespace {

// Keeps a patch within the total ink limit: black stays, the chromatic inks
// shrink together (the way a separation meets its limit).
Cmyk limited(Cmyk p, double tac) {
  for (double& v : p)
    v = std::clamp(v, 0.0, 100.0);
  const double sum = p[0] + p[1] + p[2] + p[3];
  if (sum <= tac)
    return p;
  if (p[3] >= tac) {
    return {0, 0, 0, tac};
  }
  const double cmy = p[0] + p[1] + p[2];
  const double f = (tac - p[3]) / cmy;
  for (int i = 0; i < 3; ++i)
    p[i] = std::floor(p[i] * f * 2) / 2;  // half percents, never above the limit
  return p;
}

using Key = std::array<int, 4>;
Key keyOf(const Cmyk& p) {
  return {static_cast<int>(std::lround(p[0] * 2)), static_cast<int>(std::lround(p[1] * 2)),
          static_cast<int>(std::lround(p[2] * 2)), static_cast<int>(std::lround(p[3] * 2))};
}

class PatchList {
 public:
  explicit PatchList(double tac) : tac_(tac) {}
  void add(Cmyk p) {
    p = limited(p, tac_);
    if (seen_.insert(keyOf(p)).second)
      patches_.push_back(p);
  }
  std::vector<Cmyk>& patches() { return patches_; }

 private:
  double tac_;
  std::set<Key> seen_;
  std::vector<Cmyk> patches_;
};

// Coverage space for spacing: light tones spread out.
std::array<double, 4> warp(const Cmyk& p) {
  return {std::pow(p[0] / 100, 0.6), std::pow(p[1] / 100, 0.6), std::pow(p[2] / 100, 0.6),
          std::pow(p[3] / 100, 0.6)};
}

void addEssentials(PatchList& list, int n) {
  list.add({0, 0, 0, 0});
  const std::vector<double> ramp =
      n >= 300 ? std::vector<double>{2, 5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100}
               : std::vector<double>{10, 25, 50, 75, 100};
  for (int ink = 0; ink < 4; ++ink)
    for (double v : ramp) {
      Cmyk p{0, 0, 0, 0};
      p[ink] = v;
      list.add(p);
    }
  // Overprints of the solids.
  for (const Cmyk& p : {Cmyk{100, 100, 0, 0}, Cmyk{100, 0, 100, 0}, Cmyk{0, 100, 100, 0},
                        Cmyk{100, 100, 100, 0}, Cmyk{100, 100, 100, 100}, Cmyk{100, 0, 0, 100},
                        Cmyk{0, 100, 0, 100}, Cmyk{0, 0, 100, 100}})
    list.add(p);
  // Near-neutrals: a grey-balanced CMY ramp (cyan leads), alone and over black.
  const std::vector<double> grey =
      n >= 300 ? std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}
               : std::vector<double>{25, 50, 75, 100};
  for (double v : grey)
    list.add({v, v * 0.8, v * 0.8, 0});
  if (n >= 300)
    for (double k : {25.0, 50.0, 75.0})
      for (double v : {20.0, 40.0, 60.0})
        list.add({v, v * 0.8, v * 0.8, k});
}

// The fixed chart: CMY grids at six black levels, in the manner of the
// public characterisation charts, with fine ramps.
std::vector<Cmyk> structuredChart() {
  std::vector<Cmyk> out;
  auto grid = [&](const std::vector<double>& levels, double k) {
    for (double c : levels)
      for (double m : levels)
        for (double y : levels)
          out.push_back({c, m, y, k});
  };
  grid({0, 10, 20, 30, 40, 55, 70, 85, 100}, 0);
  for (double k : {20.0, 40.0, 60.0})
    grid({0, 20, 40, 70, 100}, k);
  grid({0, 40, 70, 100}, 80);
  grid({0, 40, 100}, 100);
  for (int ink = 0; ink < 4; ++ink)
    for (int v = 5; v <= 100; v += 5) {
      Cmyk p{0, 0, 0, 0};
      p[ink] = v;
      out.push_back(p);
    }
  for (int v = 5; v <= 100; v += 5)
    out.push_back({double(v), v * 0.8, v * 0.8, 0});
  // Secondary ramps of the overprints.
  for (int v = 10; v <= 100; v += 10) {
    out.push_back({double(v), double(v), 0, 0});
    out.push_back({double(v), 0, double(v), 0});
    out.push_back({0, double(v), double(v), 0});
  }
  return out;
}

// CMY grids at black levels, single-ink ramps, a grey-balanced ramp and the
// overprints' ramps: the structure of the printing industry's
// characterisation charts, at two sizes (the set is then made up to its
// count by farthest points).
struct GridLevel {
  std::vector<double> cmy;
  double k;
};
std::vector<Cmyk> characterizationChart(const std::vector<GridLevel>& levels, double rampStep) {
  std::vector<Cmyk> out;
  for (const GridLevel& level : levels)
    for (double c : level.cmy)
      for (double m : level.cmy)
        for (double y : level.cmy)
          out.push_back({c, m, y, level.k});
  for (int ink = 0; ink < 4; ++ink)
    for (double v = rampStep; v <= 100 + 1e-9; v += rampStep) {
      Cmyk p{0, 0, 0, 0};
      p[ink] = v;
      out.push_back(p);
    }
  for (double v = rampStep; v <= 100 + 1e-9; v += rampStep) {
    out.push_back({v, v * 0.8, v * 0.8, 0});
    out.push_back({v, v, 0, 0});
    out.push_back({v, 0, v, 0});
    out.push_back({0, v, v, 0});
  }
  return out;
}

std::vector<Cmyk> lattice() {
  std::vector<Cmyk> out;
  const double cmy[] = {0, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  const double k[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  for (double kk : k)
    for (double c : cmy)
      for (double m : cmy)
        for (double y : cmy)
          out.push_back({c, m, y, kk});
  return out;
}

// Adds candidates, farthest first, until `list` holds n patches; `keep`
// picks the candidates that may be added.
void fillFarthest(PatchList& list, const std::vector<Cmyk>& candidates, size_t n, double tac,
                  const std::function<bool(const Cmyk&)>& keep = nullptr) {
  std::vector<Cmyk>& chosen = list.patches();
  std::set<Key> taken;
  for (const Cmyk& p : chosen)
    taken.insert(keyOf(p));
  std::vector<Cmyk> pool;
  std::set<Key> poolKeys;
  for (const Cmyk& c : candidates) {
    const Cmyk p = limited(c, tac);
    const Key key = keyOf(p);
    if ((!keep || keep(p)) && !taken.count(key) && poolKeys.insert(key).second)
      pool.push_back(p);
  }
  std::vector<std::array<double, 4>> w(pool.size());
  for (size_t i = 0; i < pool.size(); ++i)
    w[i] = warp(pool[i]);
  std::vector<double> dist(pool.size(), 1e30);
  // Lowers each candidate's distance to what is chosen by q and returns the
  // farthest candidate (the first of equals), or pool.size() when none
  // differs from what is chosen: one pass over the pool for both, since a
  // default chart of two thousand patches makes as many passes.
  auto update = [&](const std::array<double, 4>& q) {
    size_t best = pool.size();
    double bestD = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
      double d = 0;
      for (int j = 0; j < 4; ++j)
        d += (w[i][j] - q[j]) * (w[i][j] - q[j]);
      if (d < dist[i])
        dist[i] = d;
      if (dist[i] > bestD) {
        bestD = dist[i];
        best = i;
      }
    }
    return best;
  };
  size_t best = 0;  // before any is chosen every candidate is as far: the first, or none
  for (const Cmyk& p : chosen)
    best = update(warp(p));
  while (chosen.size() < n && best != pool.size()) {
    list.add(pool[best]);
    dist[best] = 0;
    best = update(w[best]);
  }
}

} // namespace

int nominalPatchCount(int type) {
  switch (type) {
    case 0: return 50;
    case 5: return 328;
    case 6: return 530;
    case 7: return 917;
    case 8: return 1379;
    case 9: return 2989;
    case 10: return 1485;
    case 11: return 928;
    case 12: return 1617;
    default: return 0;
  }
}

namespace {

// The sets are pure functions of what they are asked, and the programs ask
// the same few again and again (each entry to a printer workflow, each Load
// Workflow, makes its default chart anew): the farthest-point fill of a
// large chart costs a good part of a second, so the last sets asked are kept.
template <typename Key, typename Value>
class Remembered {
public:
  template <typename Make>
  Value get(const Key& key, Make make) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      const auto it = kept_.find(key);
      if (it != kept_.end())
        return it->second;
    }
    Value made = make();
    std::lock_guard<std::mutex> hold(mutex_);
    if (kept_.size() >= kLimit)
      kept_.clear();
    kept_.emplace(key, made);
    return made;
  }

private:
  static constexpr size_t kLimit = 32;
  std::mutex mutex_;
  std::map<Key, Value> kept_;
};

std::vector<Cmyk> makeTarget(int type, double inkLimit, int maxCount);

} // namespace

std::vector<Cmyk> generateTarget(int type, double inkLimit, int maxCount) {
  static Remembered<std::tuple<int, double, int>, std::vector<Cmyk>> remembered;
  // A limit that is no number orders with no other: it is refused as made.
  if (!std::isfinite(inkLimit))
    return makeTarget(type, inkLimit, maxCount);
  return remembered.get({type, inkLimit, maxCount}, [&] { return makeTarget(type, inkLimit, maxCount); });
}

namespace {

std::vector<Cmyk> makeTarget(int type, double inkLimit, int maxCount) {
  const int nominal = nominalPatchCount(type);
  require(nominal > 0, KV_ERR_BAD_PARAMETER);
  require(std::isfinite(inkLimit) && inkLimit >= 0 && inkLimit <= 400, KV_ERR_OUT_OF_RANGE);
  const int n = std::min(nominal, maxCount);
  PatchList list(inkLimit);
  addEssentials(list, n);
  require(n >= static_cast<int>(list.patches().size()), KV_ERR_OUT_OF_RANGE);
  if (type == 10) {
    // The fixed chart whole when it fits, topped up from the lattice.
    const std::vector<Cmyk> fixed = structuredChart();
    fillFarthest(list, fixed, static_cast<size_t>(n), inkLimit);
  } else if (type == 11) {
    fillFarthest(list,
                 characterizationChart({{{0, 10, 20, 40, 70, 100}, 0},
                                        {{0, 20, 40, 70, 100}, 20},
                                        {{0, 20, 40, 70, 100}, 40},
                                        {{0, 40, 70, 100}, 60},
                                        {{0, 40, 100}, 80},
                                        {{0, 100}, 100}},
                                       10),
                 static_cast<size_t>(n), inkLimit);
  } else if (type == 12) {
    fillFarthest(list,
                 characterizationChart({{{0, 10, 20, 30, 40, 55, 70, 85, 100}, 0},
                                        {{0, 20, 40, 60, 80, 100}, 20},
                                        {{0, 20, 40, 70, 100}, 40},
                                        {{0, 20, 40, 70, 100}, 60},
                                        {{0, 40, 70, 100}, 80},
                                        {{0, 50, 100}, 100}},
                                       5),
                 static_cast<size_t>(n), inkLimit);
  }
  fillFarthest(list, lattice(), static_cast<size_t>(n), inkLimit);
  return list.patches();
}

} // namespace

namespace {

// ---- Lightness as the pages show a patch (for the variable sets)

double lightnessOfLinear(double r, double g, double b) {
  const double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  return Y > 0.008856 ? 116 * std::cbrt(Y) - 16 : 903.3 * Y;
}
// CMYK by the pages' separation formula, R = (1 - C)(1 - K), ...
double lightnessOfCmyk(const Cmyk& p) {
  const double k = 1 - p[3] / 100;
  return lightnessOfLinear((1 - p[0] / 100) * k, (1 - p[1] / 100) * k, (1 - p[2] / 100) * k);
}
double srgbLinear(double v) {
  v /= 255;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
using Rgb = std::array<double, 3>;
double lightnessOfRgb(const Rgb& p) { return lightnessOfLinear(srgbLinear(p[0]), srgbLinear(p[1]), srgbLinear(p[2])); }

constexpr double kMiddleLightness = 50;

// ---- RGB sets

std::vector<Rgb> rgbGrid(int steps) {
  std::vector<Rgb> out;
  for (int r = 0; r < steps; ++r)
    for (int g = 0; g < steps; ++g)
      for (int b = 0; b < steps; ++b)
        out.push_back({std::round(r * 255.0 / (steps - 1)), std::round(g * 255.0 / (steps - 1)),
                       std::round(b * 255.0 / (steps - 1))});
  return out;
}

// White, black, the primaries and secondaries and a grey ramp, then the
// farthest points of a fine grid until there are n; with darkCount not
// negative, that many of them below the middle lightness (as far as the
// grid has them).
std::vector<Rgb> rgbSet(size_t n, long darkCount) {
  std::vector<Rgb> chosen = {{255, 255, 255}, {0, 0, 0},     {255, 0, 0},     {0, 255, 0},     {0, 0, 255},
                             {0, 255, 255},   {255, 0, 255}, {255, 255, 0},   {191, 191, 191}, {128, 128, 128},
                             {64, 64, 64}};
  require(n >= chosen.size(), KV_ERR_OUT_OF_RANGE);
  const std::vector<Rgb> pool = rgbGrid(18);
  std::vector<bool> dark(pool.size());
  for (size_t i = 0; i < pool.size(); ++i)
    dark[i] = lightnessOfRgb(pool[i]) < kMiddleLightness;
  std::vector<double> dist(pool.size(), 1e30);
  auto update = [&](const Rgb& q) {
    for (size_t i = 0; i < pool.size(); ++i) {
      double d = 0;
      for (int j = 0; j < 3; ++j)
        d += (pool[i][j] - q[j]) * (pool[i][j] - q[j]);
      dist[i] = std::min(dist[i], d);
    }
  };
  long darkChosen = 0;
  for (const Rgb& p : chosen) {
    update(p);
    darkChosen += lightnessOfRgb(p) < kMiddleLightness;
  }
  while (chosen.size() < n) {
    const long lightChosen = static_cast<long>(chosen.size()) - darkChosen;
    // The group still short of its share; -1 either.
    const int want = darkCount < 0                                         ? -1
                     : darkChosen < darkCount                              ? 1
                     : lightChosen < static_cast<long>(n) - darkCount      ? 0
                                                                           : -1;
    size_t best = pool.size();
    for (int pass = 0; pass < 2 && best == pool.size(); ++pass) {
      double bestD = 0;
      for (size_t i = 0; i < pool.size(); ++i) {
        if (pass == 0 && want >= 0 && dark[i] != (want == 1))
          continue;
        if (dist[i] > bestD) {
          bestD = dist[i];
          best = i;
        }
      }
    }
    if (best == pool.size())
      break;
    chosen.push_back(pool[best]);
    darkChosen += dark[best];
    update(pool[best]);
  }
  return chosen;
}

// ---- Inks

// Keeps a patch of any ink count within the total limit: black (the fourth
// ink) stays, the others shrink together.
std::vector<double> limitedInks(std::vector<double> p, double tac) {
  for (double& v : p)
    v = std::clamp(v, 0.0, 100.0);
  double sum = 0;
  for (double v : p)
    sum += v;
  if (sum <= tac)
    return p;
  const double black = p.size() >= 4 ? std::min(p[3], tac) : 0;
  if (p.size() >= 4)
    p[3] = black;
  const double rest = sum - (p.size() >= 4 ? p[3] : 0);
  double others = 0;
  for (size_t i = 0; i < p.size(); ++i)
    if (i != 3)
      others += p[i];
  const double room = std::max(0.0, tac - black);
  for (size_t i = 0; i < p.size(); ++i)
    if (i != 3)
      p[i] = others > 0 && rest > 0 ? std::floor(p[i] * room / others * 2) / 2 : 0;
  return p;
}

std::vector<double> padded(const Cmyk& p, int inks) {
  std::vector<double> v(p.begin(), p.end());
  v.resize(static_cast<size_t>(inks), 0.0);
  return v;
}

// The CMYK set with n extra inks: each extra ink's ramp, its overprints on
// the four process inks and on the other extra inks, and the 530-patch CMYK
// set in the room that is left.
std::vector<std::vector<double>> extraInkSet(int extra, double tac, int maxCount) {
  const int inks = 4 + extra;
  std::vector<std::vector<double>> own;
  for (int e = 4; e < inks; ++e) {
    for (double v : {5.0, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0, 100.0}) {
      std::vector<double> p(static_cast<size_t>(inks), 0.0);
      p[static_cast<size_t>(e)] = v;
      own.push_back(p);
    }
    for (int other = 0; other < inks; ++other) {
      if (other == e)
        continue;
      for (double v : {50.0, 100.0})
        for (double w : {50.0, 100.0}) {
          std::vector<double> p(static_cast<size_t>(inks), 0.0);
          p[static_cast<size_t>(e)] = v;
          p[static_cast<size_t>(other)] = w;
          own.push_back(p);
        }
    }
  }
  const int room = maxCount - static_cast<int>(own.size());
  require(room > 0, KV_ERR_OUT_OF_RANGE);
  std::vector<std::vector<double>> out;
  std::set<std::vector<double>> seen;
  auto add = [&](std::vector<double> p) {
    p = limitedInks(std::move(p), tac);
    if (seen.insert(p).second)
      out.push_back(std::move(p));
  };
  for (const Cmyk& p : generateTarget(6, std::min(tac, 400.0), room))
    add(padded(p, inks));
  for (auto& p : own)
    add(std::move(p));
  return out;
}

} // namespace

namespace {

ChartSet makeChartSet(const ChartRequest& r);

} // namespace

ChartSet chartSet(const ChartRequest& r) {
  static Remembered<std::tuple<int, int32_t, double, int, int, int>, ChartSet> remembered;
  if (!std::isfinite(r.inkLimit))
    return makeChartSet(r);
  return remembered.get({r.type, r.limitSpace, r.inkLimit, r.extraInks, r.darkPercent, r.maxCount},
                        [&] { return makeChartSet(r); });
}

namespace {

ChartSet makeChartSet(const ChartRequest& r) {
  require(r.type >= 0 && r.type <= 18, KV_ERR_BAD_PARAMETER);
  const bool rgb = (r.type >= 1 && r.type <= 4) || r.type == 18;
  const int extra = r.type >= 13 && r.type <= 16 ? r.type - 12 : 0;
  require(r.extraInks == extra, KV_ERR_BAD_PARAMETER);
  require(r.maxCount > 0, KV_ERR_OUT_OF_RANGE);
  ChartSet set;
  set.space = rgb ? KV_CS_RGB : extra ? KV_CS_5COLOR + extra - 1 : KV_CS_CMYK;
  double tac = (rgb ? 3 : 4 + extra) * 100.0;
  if (r.limitSpace != 0) {
    require(r.limitSpace == set.space, KV_ERR_COLORSPACE_MISMATCH);
    if (!rgb)
      tac = std::min(tac, r.inkLimit);
  }
  if (r.type == 17 || r.type == 18) {
    require(r.maxCount >= 50, KV_ERR_OUT_OF_RANGE);
    require(r.darkPercent >= 0 && r.darkPercent <= 100, KV_ERR_OUT_OF_RANGE);
  }
  const size_t n = static_cast<size_t>(r.maxCount);
  if (rgb) {
    const std::vector<Rgb> patches = r.type == 18 ? rgbSet(n, std::lround(r.maxCount * r.darkPercent / 100.0))
                                     : r.type == 1 ? rgbSet(50, -1)
                                                   : rgbGrid(r.type == 2 ? 7 : r.type == 3 ? 9 : 12);
    for (size_t i = 0; i < patches.size() && i < n; ++i)
      set.patches.push_back({patches[i][0], patches[i][1], patches[i][2]});
    return set;
  }
  if (extra) {
    set.patches = extraInkSet(extra, tac, std::min(r.maxCount, 2000));
    return set;
  }
  if (r.type == 17) {
    // Paper, solids and their overprints, then the farthest points of the
    // lattice, as many below the middle lightness as the ratio asks (the
    // other group fills in where one runs short).
    PatchList list(tac);
    list.add({0, 0, 0, 0});
    for (const Cmyk& p : {Cmyk{100, 0, 0, 0}, Cmyk{0, 100, 0, 0}, Cmyk{0, 0, 100, 0}, Cmyk{0, 0, 0, 100},
                          Cmyk{100, 100, 0, 0}, Cmyk{100, 0, 100, 0}, Cmyk{0, 100, 100, 0}, Cmyk{100, 100, 100, 0},
                          Cmyk{100, 100, 100, 100}, Cmyk{100, 0, 0, 100}, Cmyk{0, 100, 0, 100}, Cmyk{0, 0, 100, 100}})
      list.add(p);
    auto isDark = [](const Cmyk& p) { return lightnessOfCmyk(p) < kMiddleLightness; };
    size_t dark = 0;
    for (const Cmyk& p : list.patches())
      dark += isDark(p);
    const size_t wantDark = static_cast<size_t>(std::lround(r.maxCount * r.darkPercent / 100.0));
    const size_t light = list.patches().size() - dark, wantLight = n - std::min(n, wantDark);
    const std::vector<Cmyk> pool = lattice();
    if (wantDark > dark)
      fillFarthest(list, pool, std::min(n, list.patches().size() + (wantDark - dark)), tac, isDark);
    if (wantLight > light)
      fillFarthest(list, pool, std::min(n, list.patches().size() + (wantLight - light)), tac,
                   [&](const Cmyk& p) { return !isDark(p); });
    fillFarthest(list, pool, n, tac);
    for (const Cmyk& p : list.patches())
      set.patches.push_back({p[0], p[1], p[2], p[3]});
    return set;
  }
  for (const Cmyk& p : generateTarget(r.type, std::min(tac, 400.0), r.maxCount))
    set.patches.push_back({p[0], p[1], p[2], p[3]});
  return set;
}

} // namespace

ChartSet linearizationSet(int32_t space, int steps) {
  const int inks = space == KV_CS_RGB ? 3 : inkCount(space);
  require(inks > 0, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  require(steps >= 2 && steps <= 256, KV_ERR_OUT_OF_RANGE);
  // Ink percents to the space's values (RGB: a channel falls as its ink
  // grows).
  auto values = [&](const std::vector<double>& ink) {
    if (space != KV_CS_RGB)
      return ink;
    std::vector<double> v;
    for (double t : ink)
      v.push_back(255 * (1 - t / 100));
    return v;
  };
  std::vector<std::vector<int>> ramps;
  for (int i = 0; i < inks; ++i)
    ramps.push_back({i});
  for (const std::vector<int>& over : {std::vector<int>{0, 1}, {0, 2}, {1, 2}, {0, 1, 2}})
    ramps.push_back(over);
  ChartSet set;
  set.space = space;
  set.patches.push_back(values(std::vector<double>(static_cast<size_t>(inks), 0.0)));
  for (const std::vector<int>& ramp : ramps)
    for (int j = 1; j < steps; ++j) {
      std::vector<double> ink(static_cast<size_t>(inks), 0.0);
      for (int i : ramp)
        ink[static_cast<size_t>(i)] = 100.0 * j / (steps - 1);
      set.patches.push_back(values(ink));
    }
  return set;
}

void linearize(ChartSet& set, const std::vector<LinearizationPatch>& measured, double inkLimit) {
  const bool rgb = set.space == KV_CS_RGB;
  const int inks = rgb ? 3 : inkCount(set.space);
  science::Lab paper{0, 0, 0};
  bool hasPaper = false;
  // Per ink: its ramp's tones and their L*a*b*.
  std::vector<std::vector<std::pair<double, science::Lab>>> ramps(static_cast<size_t>(inks));
  for (const LinearizationPatch& p : measured) {
    int on = -1, count = 0;
    for (size_t i = 0; i < p.inks.size(); ++i)
      if (p.inks[i] > 0.5) {
        on = static_cast<int>(i);
        ++count;
      }
    if (count == 0) {
      paper = {p.L, p.a, p.b};
      hasPaper = true;
    } else if (count == 1 && on < inks) {
      ramps[static_cast<size_t>(on)].push_back({p.inks[static_cast<size_t>(on)], {p.L, p.a, p.b}});
    }
  }
  require(hasPaper, KV_ERR_BAD_PARAMETER);
  // Each ink's respacing: from the tone (percent of the ramp's whole
  // accumulated difference, on the ramp's own scale) to the ink value.
  std::vector<std::vector<std::pair<double, double>>> curves(static_cast<size_t>(inks));
  for (int i = 0; i < inks; ++i) {
    auto& ramp = ramps[static_cast<size_t>(i)];
    std::sort(ramp.begin(), ramp.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (ramp.empty())
      continue;
    std::vector<std::pair<double, double>> accumulated = {{0.0, 0.0}};  // (ink, difference)
    science::Lab last = paper;
    double total = 0;
    for (const auto& [ink, lab] : ramp) {
      total += science::deltaE2000(last, lab, 1, 1, 1);
      accumulated.push_back({ink, total});
      last = lab;
    }
    if (total <= 1e-9)
      continue;
    for (const auto& [ink, difference] : accumulated)
      curves[static_cast<size_t>(i)].push_back({difference / total * accumulated.back().first, ink});
  }
  auto respaced = [](const std::vector<std::pair<double, double>>& curve, double tone) {
    for (size_t k = 1; k < curve.size(); ++k)
      if (tone <= curve[k].first) {
        const double span = curve[k].first - curve[k - 1].first;
        const double f = span > 0 ? (tone - curve[k - 1].first) / span : 0;
        return curve[k - 1].second + f * (curve[k].second - curve[k - 1].second);
      }
    return tone;  // no ramp, or beyond its last tone
  };
  for (std::vector<double>& p : set.patches) {
    for (int i = 0; i < inks; ++i) {
      double& v = p[static_cast<size_t>(i)];
      const double tone = rgb ? 100 * (1 - v / 255) : v;
      const double ink = std::round(respaced(curves[static_cast<size_t>(i)], tone) * 2) / 2;
      v = rgb ? std::round(255 * (1 - ink / 100)) : ink;
    }
    if (!rgb)
      p = limitedInks(std::move(p), inkLimit);
  }
}

} // namespace vantor

using namespace vantor;

namespace {

// The engine-owned array of a chart's new colours (valid until this thread's
// next chart call); the colours are the caller's.
const KvHandle* handOut(const ChartSet& set, int32_t* count) {
  thread_local std::vector<KvHandle> result;
  result = makeColors(set.space, set.patches);
  *count = static_cast<int32_t>(result.size());
  return result.data();
}

ChartRequest requestOf(int32_t type, KvHandle inkLimit, const KvHandle* extraColors, int32_t extraCount,
                       int32_t darkPercent, int32_t patchCount) {
  require(extraCount >= 0 && extraCount <= 4, KV_ERR_OUT_OF_RANGE);
  require(extraColors != nullptr || extraCount == 0, KV_ERR_INVALID_PTR);
  for (int32_t i = 0; i < extraCount; ++i)
    handles().visit<Color>(extraColors[i], [](const Color&) { return 0; });
  require(patchCount > 0, KV_ERR_OUT_OF_RANGE);
  ChartRequest r;
  r.type = type;
  r.extraInks = extraCount;
  r.darkPercent = darkPercent;
  r.maxCount = patchCount;
  if (inkLimit != 0) {
    const auto limit = handles().get<InkLimit>(inkLimit);
    r.limitSpace = limit->space;
    r.inkLimit = limit->total;
  }
  return r;
}

// The linearisation patches as ink percents in their own order, and the
// L*a*b* of their measurements.
std::vector<LinearizationPatch> measuredRamps(const KvHandle* targets, const KvHandle* spectra, int32_t count) {
  require(targets != nullptr && spectra != nullptr, KV_ERR_INVALID_PTR);
  require(count > 0, KV_ERR_OUT_OF_RANGE);
  std::vector<LinearizationPatch> out;
  for (int32_t i = 0; i < count; ++i) {
    LinearizationPatch p{};
    handles().visit<Color>(targets[i], [&](const Color& c) {
      const std::vector<double> v = c.coords.vector();
      if (c.space == KV_CS_RGB) {
        for (double x : v)
          p.inks.push_back(100 * (1 - x / 255));
      } else {
        require(inkCount(c.space) > 0, KV_ERR_COLORSPACE_NOT_SUPPORTED);
        p.inks = v;
      }
      return 0;
    });
    const science::Lab lab = labOf(spectra[i]);
    p.L = lab.L;
    p.a = lab.a;
    p.b = lab.b;
    out.push_back(std::move(p));
  }
  return out;
}

} // namespace

extern "C" {

KV_EXPORT const KvHandle* KvChartCreateAdv(int32_t targetType, KvHandle inkLimit,
                                           const KvHandle* extraColors, int32_t extraCount,
                                           int32_t reserved1, int32_t reserved2,
                                           int32_t patchCount, int32_t* count, int64_t* error) {
  (void)reserved1;
  if (count)
    *count = 0;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    return handOut(chartSet(requestOf(targetType, inkLimit, extraColors, extraCount, reserved2, patchCount)), count);
  });
}

KV_EXPORT const KvHandle* KvChartCreate(int32_t targetType, KvHandle inkLimit, int32_t* count,
                                        int64_t* error) {
  if (count)
    *count = 0;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    // The fixed sets only: the extra-ink and variable ones need their
    // colours and counts.
    require(targetType >= 0 && targetType <= 12, KV_ERR_BAD_PARAMETER);
    return handOut(chartSet(requestOf(targetType, inkLimit, nullptr, 0, 50, 2000000)), count);
  });
}

KV_EXPORT const KvHandle* KvChartCreateAdvWithLinearization(int32_t targetType, KvHandle inkLimit,
                                                            const KvHandle* extraColors, int32_t extraCount,
                                                            int32_t darkLightRatio, int32_t patchCount,
                                                            int32_t* count, const KvHandle* linearizationTargets,
                                                            const KvHandle* linearizationSpectra,
                                                            int32_t linearizationCount, int64_t* error) {
  if (count)
    *count = 0;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    const ChartRequest request = requestOf(targetType, inkLimit, extraColors, extraCount, darkLightRatio, patchCount);
    const std::vector<LinearizationPatch> measured =
        measuredRamps(linearizationTargets, linearizationSpectra, linearizationCount);
    ChartSet set = chartSet(request);
    const int inks = set.space == KV_CS_RGB ? 3 : inkCount(set.space);
    linearize(set, measured, request.limitSpace != 0 ? std::min(request.inkLimit, inks * 100.0) : inks * 100.0);
    return handOut(set, count);
  });
}

KV_EXPORT const KvHandle* KvLinearizationPatchesCreate(int32_t colorSpace, int32_t steps, int32_t* count,
                                                       int64_t* error) {
  if (count)
    *count = 0;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    return handOut(linearizationSet(colorSpace, steps), count);
  });
}

} // extern "C"
