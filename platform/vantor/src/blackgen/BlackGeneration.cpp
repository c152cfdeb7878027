/*
 * Builds, checks and evaluates curves of black ink against lightness, and exports them as C
 * functions working on handles. A curve comes from a power law (presetBlackCurve) or from caller
 * points that pass validatePoints; both end as parallel k and l vectors in a BlackGeneration. To
 * evaluate one, blackCurve puts the points in ascending lightness and hands them to MonotoneCurve,
 * which divides by the steps in x and so needs them strictly increasing. The getters read the
 * stored points; the full black of useMaximumBlack appears only in the copy that
 * effectiveBlackGeneration makes.
 */
#include "blackgen/BlackGeneration.h"

#include "VantorPrinting.h"
#include "VantorProfiling.h"
#include "core/Errors.h"

#include <algorithm>
#include <cmath>

namespace vantor {

namespace {

constexpr int32_t kCustomBlackCurve = 8;
constexpr int32_t kDefaultSetting = -1;

// Exponent of each curve type: the higher, the later and lighter the black.
double curveExponent(int32_t type) {
  static const double exps[] = {2.6, 2.2, 1.8, 1.5, 1.25, 1.0, 0.8, 0.6};
  require(type >= 0 && type <= 7, KV_ERR_BAD_PARAMETER);
  return exps[type];
}

// Accepts 2 to 4096 points whose lightness runs strictly up or strictly down, so that no step
// between neighbours is zero. Black must lie within 0 to 100 exactly, while lightness has a
// tolerance of 1e-9 at both ends.
void validatePoints(const double* k, const double* l, int32_t n) {
  require(k && l, KV_ERR_INVALID_PTR);
  require(n >= 2 && n <= 4096, KV_ERR_OUT_OF_RANGE);
  for (int32_t i = 0; i < n; ++i) {
    require(std::isfinite(k[i]) && std::isfinite(l[i]), KV_ERR_BAD_VALUE);
    require(k[i] >= 0 && k[i] <= 100 && l[i] >= -1e-9 && l[i] <= 100 + 1e-9, KV_ERR_OUT_OF_RANGE);
  }
  // The first pair fixes the direction for the whole curve. Equal first values give false here and
  // then fail the strict test, so L 50, 50, 40 is refused, as is a turn such as 0, 50, 40.
  const bool up = l[1] > l[0];
  for (int32_t i = 1; i < n; ++i)
    require(up ? l[i] > l[i - 1] : l[i] < l[i - 1], KV_ERR_BAD_VALUE);
}

} // namespace

// Finds a slope for each point in two passes: the mean of the neighbouring secants, then a limit
// that stops a piece from overshooting its end points. x and y must have equal length. A single
// point keeps slope 0 and acts as a constant.
MonotoneCurve::MonotoneCurve(std::vector<double> x, std::vector<double> y)
    : x_(std::move(x)), y_(std::move(y)) {
  const size_t n = x_.size();
  m_.assign(n, 0.0);
  if (n < 2)
    return;
  std::vector<double> d(n - 1);
  for (size_t i = 0; i + 1 < n; ++i)
    d[i] = (y_[i + 1] - y_[i]) / (x_[i + 1] - x_[i]);
  m_[0] = d[0];
  m_[n - 1] = d[n - 2];
  // A sign change between the secants marks a local extreme, and a zero product a plateau; slope 0
  // there keeps the curve from swinging past the point.
  for (size_t i = 1; i + 1 < n; ++i)
    m_[i] = d[i - 1] * d[i] <= 0 ? 0.0 : (d[i - 1] + d[i]) / 2;
  for (size_t i = 0; i + 1 < n; ++i) {
    // A flat piece stays flat only with slope 0 at both ends, and leaving early avoids the
    // division by zero below.
    if (d[i] == 0) {
      m_[i] = m_[i + 1] = 0;
      continue;
    }
    const double a = m_[i] / d[i], b = m_[i + 1] / d[i];
    const double h = a * a + b * b;
    // The two slopes, taken relative to the secant, are held within a circle of radius 3. With
    // secants 1 and 9 the middle slope starts at 5, so the first piece has a = 1, b = 5, h = 26
    // and t about 0.588, and its slopes shrink to about 0.588 and 2.94.
    if (h > 9) {
      const double t = 3 / std::sqrt(h);
      m_[i] = t * a * d[i];
      m_[i + 1] = t * b * d[i];
    }
  }
}

double MonotoneCurve::operator()(double x) const {
  if (x_.empty())
    return 0;
  if (x <= x_.front())
    return y_.front();
  if (x >= x_.back())
    return y_.back();
  // x lies strictly between the end points here, so the index is at most n - 2 and i + 1 exists.
  // An x equal to a point picks the piece that starts there, with t = 0.
  const size_t i = static_cast<size_t>(std::upper_bound(x_.begin(), x_.end(), x) - x_.begin()) - 1;
  const double h = x_[i + 1] - x_[i], t = (x - x_[i]) / h;
  const double t2 = t * t, t3 = t2 * t;
  // Cubic Hermite form. The slopes are multiplied by h because t runs from 0 to 1 whatever the
  // width of the piece.
  return (2 * t3 - 3 * t2 + 1) * y_[i] + (t3 - 2 * t2 + t) * h * m_[i] +
         (-2 * t3 + 3 * t2) * y_[i + 1] + (t3 - t2) * h * m_[i + 1];
}

double BlackGeneration::maxK() const {
  return k.empty() ? 0.0 : *std::max_element(k.begin(), k.end());
}

double BlackGeneration::width() const {
  // From where black begins (the last point without black above the
  // lightest black point) down to the darkest point of the curve.
  double lightestBlack = -1, darkest = 101;
  // With K 0, 0, 5, 40 at L 100, 90, 80, 0 the lightest black is at 80, black begins at 90 and the
  // width is 90.
  for (size_t i = 0; i < k.size(); ++i) {
    darkest = std::min(darkest, l[i]);
    if (k[i] > 0)
      lightestBlack = std::max(lightestBlack, l[i]);
  }
  // Still -1 when no point carries black, which includes an empty curve.
  if (lightestBlack < 0)
    return 0;
  double begin = 101;
  for (size_t i = 0; i < k.size(); ++i)
    if (k[i] <= 0 && l[i] > lightestBlack)
      begin = std::min(begin, l[i]);
  // 101 means that no black-free point lies above the lightest black one; the range then starts at
  // that black point itself.
  if (begin > 100)
    begin = lightestBlack;
  return begin - darkest;
}

MonotoneCurve blackCurve(const BlackGeneration& bg) {
  std::vector<double> x = bg.l, y = bg.k;
  // Presets run from L 100 down, so they are turned round here; both vectors are reversed together
  // to keep each K with its L.
  if (x.size() >= 2 && x.front() > x.back()) {
    std::reverse(x.begin(), x.end());
    std::reverse(y.begin(), y.end());
  }
  return MonotoneCurve(std::move(x), std::move(y));
}

// K is limit times the share of the darkness range past start, raised to the type's exponent. Type
// 3 (1.5) with start 0 and limit 100 gives 100 * 0.25^1.5 = 12.5 at darkness 25, that is at L 75.
void presetBlackCurve(int32_t type, double start, double limit, std::vector<double>& k,
                      std::vector<double>& l) {
  const double g = curveExponent(type);
  require(std::isfinite(start) && std::isfinite(limit), KV_ERR_BAD_VALUE);
  require(start >= 0 && start <= 100 && limit >= 0 && limit <= 100, KV_ERR_OUT_OF_RANGE);
  std::vector<double> darkness;
  for (int i = 0; i <= 20; ++i)
    darkness.push_back(i * 5.0);
  // A start off the grid of five gets its own point, making 22, so that black begins exactly
  // there: start 12 adds L 88 with K 0.
  if (start > 0 && start < 100 && std::fmod(start, 5.0) != 0)
    darkness.push_back(start);
  std::sort(darkness.begin(), darkness.end());
  // Cleared only after the checks, so a refused call leaves the caller's vectors as they were.
  k.clear();
  l.clear();
  for (double d : darkness) {
    double kv = 0;
    // A start of 100 leaves the whole curve without black and never reaches the division by 100 -
    // start.
    if (start < 100 && d > start)
      kv = limit * std::pow((d - start) / (100 - start), g);
    k.push_back(kv);
    l.push_back(100 - d);
  }
}

BlackGeneration effectiveBlackGeneration(const BlackGeneration& bg) {
  BlackGeneration out = bg;
  if (out.useMaximumBlack && !out.l.empty()) {
    // The index found in l is used in k, which relies on both having the same length.
    const size_t darkest = static_cast<size_t>(std::min_element(out.l.begin(), out.l.end()) - out.l.begin());
    out.k[darkest] = 100;
  }
  return out;
}

BlackGeneration defaultBlackGeneration() {
  BlackGeneration bg;
  presetBlackCurve(3, 0, 100, bg.k, bg.l);
  bg.curveType = 3;
  bg.gcr = 50;
  return bg;
}

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT int64_t KvBlackGenerationGetPresetBlackCurve(int32_t curveType, const double** kValues,
                                                       const double** lValues, int32_t* count,
                                                       double blackStart, double blackLimit) {
  int64_t error = 0;
  guarded<int>(&error, 0, [&] {
    require(kValues && lValues && count, KV_ERR_INVALID_PTR);
    // The returned pointers refer to these per-thread buffers, so they hold until the next
    // successful call on the same thread; the caller must not free them.
    thread_local std::vector<double> k, l;
    // Built in locals first, so a failing call disturbs neither the buffers nor pointers handed
    // out earlier.
    std::vector<double> nk, nl;
    presetBlackCurve(curveType, blackStart, blackLimit, nk, nl);
    k = std::move(nk);
    l = std::move(nl);
    *kValues = k.data();
    *lValues = l.data();
    *count = static_cast<int32_t>(k.size());
    return 0;
  });
  return error;
}

KV_EXPORT KvHandle KvBlackGenerationCreate(int32_t useMaximumBlack, int32_t intelligentBlack,
                                           const double* kValues, const double* lValues,
                                           int32_t count, int32_t curveType, double gcrAmount,
                                           int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // -1 for the type, the count or the GCR amount asks for the default.
    const BlackGeneration defaults = defaultBlackGeneration();
    if (curveType == kDefaultSetting)
      curveType = defaults.curveType;
    if (gcrAmount == kDefaultSetting)
      gcrAmount = defaults.gcr;
    if (count == kDefaultSetting)
      count = 0;
    // Checked after the defaults are filled in, so -1 passes while other negative types are
    // refused.
    require(curveType >= 0 && curveType <= kCustomBlackCurve, KV_ERR_BAD_PARAMETER);
    require(std::isfinite(gcrAmount), KV_ERR_BAD_VALUE);
    require(gcrAmount >= 0 && gcrAmount <= 100, KV_ERR_OUT_OF_RANGE);
    auto bg = std::make_shared<BlackGeneration>();
    if (count == 0) {
      // No points: the type's own curve; a custom curve has none.
      require(curveType != kCustomBlackCurve, KV_ERR_BAD_PARAMETER);
      presetBlackCurve(curveType, 0, 100, bg->k, bg->l);
    } else {
      // Given points replace the preset whatever the type; the type is then only stored beside
      // them. A count of 1 or below -1 is refused here.
      validatePoints(kValues, lValues, count);
      bg->k.assign(kValues, kValues + count);
      bg->l.assign(lValues, lValues + count);
    }
    bg->curveType = curveType;
    bg->gcr = gcrAmount;
    bg->intelligent = intelligentBlack != 0;
    bg->useMaximumBlack = useMaximumBlack != 0;
    return handles().add(std::move(bg));
  });
}

KV_EXPORT uint8_t KvBlackGenerationGetUseMaximumBlack(KvHandle h, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    return handles().visit<BlackGeneration>(
        h, [](const BlackGeneration& b) { return static_cast<uint8_t>(b.useMaximumBlack ? 1 : 0); });
  });
}

KV_EXPORT KvHandle KvBlackGenerationCopy(KvHandle h, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    auto copy = handles().visit<BlackGeneration>(h, [](const BlackGeneration& b) {
      return std::make_shared<BlackGeneration>(b);
    });
    // Added once visit has returned, so the table is not entered again from inside the visit.
    return handles().add(std::move(copy));
  });
}

KV_EXPORT uint8_t KvBlackGenerationRelease(KvHandle h) {
  return quiet<uint8_t>(0, [&] { return handles().release(h, Kind::BlackGeneration) ? 1 : 0; });
}

KV_EXPORT int32_t KvBlackGenerationGetBlackType(KvHandle h, int64_t* error) {
  return guarded<int32_t>(error, 0, [&] {
    return handles().visit<BlackGeneration>(h, [](const BlackGeneration&) { return 0; });
  });
}

KV_EXPORT double KvBlackGenerationGetBlackWidth(KvHandle h, int64_t* error) {
  return guarded<double>(error, 0.0, [&] {
    return handles().visit<BlackGeneration>(h, [](const BlackGeneration& b) { return b.width(); });
  });
}

KV_EXPORT int32_t KvBlackGenerationGetCurveNumberOfPoints(KvHandle h, int64_t* error) {
  return guarded<int32_t>(error, 0, [&] {
    return handles().visit<BlackGeneration>(
        h, [](const BlackGeneration& b) { return static_cast<int32_t>(b.k.size()); });
  });
}

KV_EXPORT int32_t KvBlackGenerationGetCurveType(KvHandle h, int64_t* error) {
  return guarded<int32_t>(error, 0, [&] {
    return handles().visit<BlackGeneration>(h, [](const BlackGeneration& b) { return b.curveType; });
  });
}

KV_EXPORT uint8_t KvBlackGenerationGetIsIntelligentBlackEnabled(KvHandle h, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    return handles().visit<BlackGeneration>(
        h, [](const BlackGeneration& b) { return static_cast<uint8_t>(b.intelligent ? 1 : 0); });
  });
}

KV_EXPORT double KvBlackGenerationGetMaxBlackInk(KvHandle h, int64_t* error) {
  return guarded<double>(error, 0.0, [&] {
    return handles().visit<BlackGeneration>(h, [](const BlackGeneration& b) { return b.maxK(); });
  });
}

KV_EXPORT double KvBlackGenerationGetGCRAmount(KvHandle h, int64_t* error) {
  return guarded<double>(error, 0.0, [&] {
    return handles().visit<BlackGeneration>(h, [](const BlackGeneration& b) { return b.gcr; });
  });
}

// Copies at most count points and still returns 1 when the curve has more, so ask for the number
// of points first. Null arrays are accepted only with count 0.
KV_EXPORT uint8_t KvBlackGenerationGetCurvePoints(KvHandle h, double* kValues, double* lValues,
                                                  int32_t count, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(count >= 0, KV_ERR_OUT_OF_RANGE);
    require((kValues && lValues) || count == 0, KV_ERR_INVALID_PTR);
    return handles().visit<BlackGeneration>(h, [&](const BlackGeneration& b) {
      const size_t n = std::min(b.k.size(), static_cast<size_t>(count));
      std::copy_n(b.k.begin(), n, kValues);
      std::copy_n(b.l.begin(), n, lValues);
      return static_cast<uint8_t>(1);
    });
  });
}

// Samples the curve at count evenly spaced lightnesses, in ascending order even when the points
// descend. Returns 0 on bad input; the error code itself is not passed on.
KV_EXPORT uint8_t KvBlackGenerationGetCurveInterpolation(const double* kPoints,
                                                         const double* lPoints, int32_t n,
                                                         double* kOut, double* lOut,
                                                         int32_t count) {
  int64_t error = 0;
  return guarded<uint8_t>(&error, 0, [&] {
    validatePoints(kPoints, lPoints, n);
    require(count >= 1 && kOut && lOut, KV_ERR_BAD_PARAMETER);
    BlackGeneration bg;
    bg.k.assign(kPoints, kPoints + n);
    bg.l.assign(lPoints, lPoints + n);
    const MonotoneCurve curve = blackCurve(bg);
    const double lo = std::min(lPoints[0], lPoints[n - 1]);
    const double hi = std::max(lPoints[0], lPoints[n - 1]);
    for (int32_t i = 0; i < count; ++i) {
      // A single sample takes the low end, which avoids dividing by zero. Points from L 100 to 0
      // with count 5 give 0, 25, 50, 75 and 100.
      const double L = count == 1 ? lo : lo + (hi - lo) * i / (count - 1);
      lOut[i] = L;
      kOut[i] = curve(L);
    }
    return static_cast<uint8_t>(1);
  });
}

} // extern "C"
