/*
 * Keeps the settings for generating an extra ink behind a handle: a curve as two parallel arrays,
 * two percentages and a flag. Creation checks the values before it stores them, and no function
 * here changes them afterwards, so the getters read them without checking again. A caller who
 * wants the curve asks for its number of points first and then passes arrays of that size.
 */
#include "inkgen/InkGeneration.h"

#include "VantorProfiling.h"
#include "core/Errors.h"

#include <algorithm>
#include <cmath>

using namespace vantor;

namespace {

// Runs f on the object behind the handle and converts its result to R, which lets the getters
// return a size or a plain 1 or 0.
template <typename R, typename F>
R readInk(KvHandle h, int64_t* error, R fallback, F&& f) {
  return guarded<R>(error, fallback, [&] {
    return handles().visit<InkGeneration>(h, [&](const InkGeneration& g) { return static_cast<R>(f(g)); });
  });
}

} // namespace

extern "C" {

// Note the order of the parameters: `error` stands before the last two amounts, not at the end.
KV_EXPORT KvHandle KvInkGenerationCreate(int32_t preserveGamut, const double* first, const double* second,
                                         int32_t count, int64_t* error, double neutralAmount,
                                         double hueLikeness) {
  return guarded<int64_t>(error, 0, [&] {
    // The count is checked before the arrays are read, and its limit of 256 means that the point
    // count fits an int32_t later.
    require(count >= 1 && count <= 256, KV_ERR_OUT_OF_RANGE);
    require(first && second, KV_ERR_INVALID_PTR);
    for (int32_t i = 0; i < count; ++i) {
      // Finiteness comes first so that NaN is reported as a bad value and not as out of range.
      require(std::isfinite(first[i]) && std::isfinite(second[i]), KV_ERR_BAD_VALUE);
      // The two coordinates have different scales: 0.5 in `first` is halfway, while 0.5 in
      // `second` is half a percent.
      require(first[i] >= 0 && first[i] <= 1 && second[i] >= 0 && second[i] <= 100, KV_ERR_OUT_OF_RANGE);
    }
    for (double v : {neutralAmount, hueLikeness}) {
      require(std::isfinite(v), KV_ERR_BAD_VALUE);
      require(v >= 0 && v <= 100, KV_ERR_OUT_OF_RANGE);
    }
    auto g = std::make_shared<InkGeneration>();
    g->preserveGamut = preserveGamut != 0;
    // The points are copied in the order given, so the caller's arrays are not needed after the
    // call.
    g->first.assign(first, first + count);
    g->second.assign(second, second + count);
    g->neutralAmount = neutralAmount;
    g->hueLikeness = hueLikeness;
    return handles().add(std::move(g));
  });
}

KV_EXPORT uint8_t KvInkGenerationRelease(KvHandle h) {
  return quiet<uint8_t>(0, [&] { return handles().release(h, Kind::InkGeneration) ? 1 : 0; });
}

KV_EXPORT double KvInkGenerationGetNeutralAmount(KvHandle h, int64_t* error) {
  return readInk<double>(h, error, 0.0, [](const InkGeneration& g) { return g.neutralAmount; });
}

KV_EXPORT double KvInkGenerationGetHueLikeness(KvHandle h, int64_t* error) {
  return readInk<double>(h, error, 0.0, [](const InkGeneration& g) { return g.hueLikeness; });
}

KV_EXPORT uint8_t KvInkGenerationGetPreserveGamut(KvHandle h, int64_t* error) {
  return readInk<uint8_t>(h, error, 0, [](const InkGeneration& g) { return g.preserveGamut ? 1 : 0; });
}

KV_EXPORT int32_t KvInkGenerationGetCurveNumberOfPoints(KvHandle h, int64_t* error) {
  return readInk<int32_t>(h, error, 0, [](const InkGeneration& g) { return g.first.size(); });
}

KV_EXPORT uint8_t KvInkGenerationGetCurvePoints(KvHandle h, double* first, double* second, int32_t count,
                                                int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(count >= 0, KV_ERR_OUT_OF_RANGE);
    // Null arrays are allowed with a count of 0, where nothing is copied.
    require((first && second) || count == 0, KV_ERR_INVALID_PTR);
    return handles().visit<InkGeneration>(h, [&](const InkGeneration& g) {
      // Copies no more than either side holds. With 5 points stored, a count of 8 fills five
      // entries and leaves three untouched, and a count of 3 gets the first three; both return 1.
      const size_t n = std::min(g.first.size(), static_cast<size_t>(count));
      std::copy_n(g.first.begin(), n, first);
      std::copy_n(g.second.begin(), n, second);
      return static_cast<uint8_t>(1);
    });
  });
}

} // extern "C"
