#include "targets/TargetGeneration.h"

#include "VantorPrinting.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "inklimits/InkLimit.h"

#include <algorithm>
#include <cmath>
#include <set>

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

// Adds candidates, farthest first, until `list` holds n patches.
void fillFarthest(PatchList& list, const std::vector<Cmyk>& candidates, size_t n, double tac) {
  std::vector<Cmyk>& chosen = list.patches();
  std::set<Key> taken;
  for (const Cmyk& p : chosen)
    taken.insert(keyOf(p));
  std::vector<Cmyk> pool;
  std::set<Key> poolKeys;
  for (const Cmyk& c : candidates) {
    const Cmyk p = limited(c, tac);
    const Key key = keyOf(p);
    if (!taken.count(key) && poolKeys.insert(key).second)
      pool.push_back(p);
  }
  std::vector<std::array<double, 4>> w(pool.size());
  for (size_t i = 0; i < pool.size(); ++i)
    w[i] = warp(pool[i]);
  std::vector<double> dist(pool.size(), 1e30);
  auto update = [&](const std::array<double, 4>& q) {
    for (size_t i = 0; i < pool.size(); ++i) {
      double d = 0;
      for (int j = 0; j < 4; ++j)
        d += (w[i][j] - q[j]) * (w[i][j] - q[j]);
      dist[i] = std::min(dist[i], d);
    }
  };
  for (const Cmyk& p : chosen)
    update(warp(p));
  while (chosen.size() < n) {
    size_t best = pool.size();
    double bestD = 0;
    for (size_t i = 0; i < pool.size(); ++i)
      if (dist[i] > bestD) {
        bestD = dist[i];
        best = i;
      }
    if (best == pool.size())
      break;  // nothing left that differs from what is there
    list.add(pool[best]);
    dist[best] = 0;
    update(w[best]);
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
    default: return 0;
  }
}

std::vector<Cmyk> generateTarget(int type, double inkLimit, int maxCount) {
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
  }
  fillFarthest(list, lattice(), static_cast<size_t>(n), inkLimit);
  return list.patches();
}

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT const KvHandle* KvChartCreateAdv(int32_t targetType, KvHandle inkLimit,
                                           const KvHandle* extraColors, int32_t extraCount,
                                           int32_t reserved1, int32_t reserved2,
                                           int32_t patchCount, int32_t* count, int64_t* error) {
  thread_local std::vector<KvHandle> result;
  if (count)
    *count = 0;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    require(extraCount == 0, extraCount < 0 ? KV_ERR_OUT_OF_RANGE : KV_ERR_NOT_IMPLEMENTED);
    require(patchCount > 0, KV_ERR_OUT_OF_RANGE);
    double tac = 400;
    if (inkLimit != 0) {
      const auto limit = handles().get<InkLimit>(inkLimit);
      require(limit->space == KV_CS_CMYK, KV_ERR_COLORSPACE_MISMATCH);
      tac = limit->total;
    }
    const std::vector<Cmyk> patches = generateTarget(targetType, tac, patchCount);
    std::vector<KvHandle> made;
    made.reserve(patches.size());
    try {
      for (const Cmyk& p : patches)
        made.push_back(makeColor(KV_CS_CMYK, {p[0], p[1], p[2], p[3]}));
    } catch (...) {
      for (KvHandle h : made)
        handles().release(h, Kind::Color);
      throw;
    }
    result = std::move(made);
    *count = static_cast<int32_t>(result.size());
    return result.data();
  });
}

KV_EXPORT const KvHandle* KvChartCreate(int32_t targetType, KvHandle inkLimit, int32_t* count,
                                        int64_t* error) {
  return KvChartCreateAdv(targetType, inkLimit, nullptr, 0, 3, 0, 2000000, count, error);
}

} // extern "C"
