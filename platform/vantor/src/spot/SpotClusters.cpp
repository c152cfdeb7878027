// Spot-colour clusters: each spot's device values through a printer profile
// and a few neighbours around them, for a chart that measures how the press
// really renders the spot and its surroundings.

#include "VantorProfiling.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "strings/UniString.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace vantor {

namespace {

constexpr double kClusterStepPercent = 2.5;
constexpr int kClusterSizes[] = {4, 8, 16, 24};

struct LcmsContextFree {
  void operator()(void* c) const { cmsDeleteContext(static_cast<cmsContext>(c)); }
};
struct LcmsProfileClose {
  void operator()(void* p) const { cmsCloseProfile(static_cast<cmsHPROFILE>(p)); }
};
struct LcmsTransformDelete {
  void operator()(void* t) const { cmsDeleteTransform(static_cast<cmsHTRANSFORM>(t)); }
};

// Lab (D50) to a profile's device values and back, relative colorimetric.
// Every lcms object is owned, so a refusal half-way frees what was made.
class SpotSeparation {
 public:
  SpotSeparation(const std::string& profilePath, const std::string& labPath) {
    ctx_.reset(cmsCreateContext(nullptr, nullptr));
    require(ctx_ != nullptr, KV_ERR_MEM_ALLOC);
    const cmsContext ctx = static_cast<cmsContext>(ctx_.get());
    profile_.reset(cmsOpenProfileFromFileTHR(ctx, profilePath.c_str(), "r"));
    require(profile_ != nullptr, KV_ERR_OPEN_PROFILE);
    lab_.reset(cmsOpenProfileFromFileTHR(ctx, labPath.c_str(), "r"));
    require(lab_ != nullptr, KV_ERR_OPEN_PROFILE);
    require(cmsGetColorSpace(lab_.get()) == cmsSigLabData, KV_ERR_COLORSPACE_MISMATCH);
    const cmsColorSpaceSignature space = cmsGetColorSpace(profile_.get());
    require(space == cmsSigCmykData || space == cmsSigRgbData, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    rgb_ = space == cmsSigRgbData;
    const cmsUInt32Number device = rgb_ ? TYPE_RGB_DBL : TYPE_CMYK_DBL;
    toDevice_.reset(cmsCreateTransformTHR(ctx, lab_.get(), TYPE_Lab_DBL, profile_.get(), device,
                                          INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE));
    toLab_.reset(cmsCreateTransformTHR(ctx, profile_.get(), device, lab_.get(), TYPE_Lab_DBL,
                                       INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE));
    require(toDevice_ != nullptr && toLab_ != nullptr, KV_ERR_CREATING_TRANSFORM);
  }

  int channels() const { return rgb_ ? 3 : 4; }
  int32_t space() const { return rgb_ ? KV_CS_RGB : KV_CS_CMYK; }
  // Full scale of a channel in the engine's units.
  double full() const { return rgb_ ? 255.0 : 100.0; }

  // Device values in the engine's units (CMYK percent, RGB 0..255).
  std::vector<double> device(const science::Lab& lab) const {
    const cmsCIELab in{lab.L, lab.a, lab.b};
    double out[4] = {0, 0, 0, 0};
    cmsDoTransform(toDevice_.get(), &in, out, 1);
    std::vector<double> d(out, out + channels());
    for (double& v : d)
      v = std::clamp(rgb_ ? v * 255.0 : v, 0.0, full());
    return d;
  }
  science::Lab lab(const std::vector<double>& d) const {
    double in[4] = {0, 0, 0, 0};
    for (int i = 0; i < channels(); ++i)
      in[i] = rgb_ ? d[i] / 255.0 : d[i];
    cmsCIELab out;
    cmsDoTransform(toLab_.get(), in, &out, 1);
    return {out.L, out.a, out.b};
  }

 private:
  // Declared so that transforms go first, then profiles, then the context.
  std::unique_ptr<void, LcmsContextFree> ctx_;
  std::unique_ptr<void, LcmsProfileClose> profile_, lab_;
  std::unique_ptr<void, LcmsTransformDelete> toDevice_, toLab_;
  bool rgb_ = false;
};

// The neighbours of one device colour: steps of 2.5 % of full scale, one
// step on every channel before two, and within a step the channels that
// move the colour most first, each up then down. A step that would leave
// the channel's range is passed over for the next, so that every neighbour
// is a distinct printable colour.
std::vector<std::vector<double>> neighbours(const SpotSeparation& sep, const std::vector<double>& centre,
                                            int wanted) {
  const int n = sep.channels();
  const double step = kClusterStepPercent / 100 * sep.full();
  const science::Lab here = sep.lab(centre);
  std::vector<double> effect(n);
  for (int c = 0; c < n; ++c) {
    std::vector<double> up = centre, down = centre;
    up[c] = std::min(up[c] + step, sep.full());
    down[c] = std::max(down[c] - step, 0.0);
    effect[c] = science::deltaE76(sep.lab(up), here) + science::deltaE76(sep.lab(down), here);
  }
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return effect[a] > effect[b]; });
  std::vector<std::vector<double>> out;
  const int maxSteps = static_cast<int>(100 / kClusterStepPercent);
  for (int k = 1; k <= maxSteps && static_cast<int>(out.size()) < wanted; ++k)
    for (int c : order)
      for (int sign : {1, -1}) {
        const double v = centre[c] + sign * k * step;
        if (static_cast<int>(out.size()) == wanted || v < -1e-9 || v > sep.full() + 1e-9)
          continue;
        std::vector<double> d = centre;
        d[c] = std::clamp(v, 0.0, sep.full());
        out.push_back(std::move(d));
      }
  return out;
}

} // namespace

extern "C" {

KV_EXPORT const KvHandle* KvSpotClusterCreateSpecifiedCount(KvHandle profilePath, KvHandle labProfilePath,
                                                            const KvHandle* spots, int32_t count,
                                                            int32_t* countOut, int32_t mode, int64_t* error) {
  thread_local std::vector<KvHandle> result;
  if (countOut)
    *countOut = 0;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(spots != nullptr && countOut != nullptr, KV_ERR_INVALID_PTR);
    require(count >= 1, KV_ERR_BAD_PARAMETER);
    require(mode >= 0 && mode <= 3, KV_ERR_OUT_OF_RANGE);
    std::vector<science::Lab> labs;
    for (int32_t i = 0; i < count; ++i) {
      const science::Lab lab = labOf(spots[i]);
      require(std::isfinite(lab.L) && std::isfinite(lab.a) && std::isfinite(lab.b), KV_ERR_BAD_VALUE);
      labs.push_back(lab);
    }
    const SpotSeparation sep(stringText(profilePath), stringText(labProfilePath));
    std::vector<KvHandle> made;
    try {
      for (const science::Lab& lab : labs) {
        const std::vector<double> centre = sep.device(lab);
        made.push_back(makeColor(sep.space(), Coordinates(centre)));
        for (const auto& d : neighbours(sep, centre, kClusterSizes[mode]))
          made.push_back(makeColor(sep.space(), Coordinates(d)));
      }
    } catch (...) {
      for (KvHandle h : made)
        handles().release(h, Kind::Color);
      throw;
    }
    result = std::move(made);
    *countOut = static_cast<int32_t>(result.size());
    return result.data();
  });
}

} // extern "C"

} // namespace vantor
