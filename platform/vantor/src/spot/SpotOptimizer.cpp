// Spot colours on a printer: for each Lab colour the CMYK that comes
// closest to it by the chosen colour difference, within the ink coverage
// and the number of inks allowed.

#include "VantorPrinting.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "creator/PrinterModel.h"
#include "science/Illuminant.h"
#include "strings/UniString.h"

#include <lcms2.h>

#include <cmath>
#include <memory>
#include <type_traits>

namespace vantor {

namespace {

using creator::Device;
using science::Lab;

// A profile's CMYK -> absolute Lab, usable from several threads. Each
// LittleCMS object is owned as soon as it is made, so a refusal part-way
// through the constructor releases whatever was made before it.
class ExactTransform {
 public:
  explicit ExactTransform(const std::string& path) {
    ctx_.reset(cmsCreateContext(nullptr, nullptr));
    require(ctx_ != nullptr, KV_ERR_MEM_ALLOC);
    profile_.reset(cmsOpenProfileFromFileTHR(ctx_.get(), path.c_str(), "r"));
    require(profile_ != nullptr, KV_ERR_OPEN_PROFILE);
    require(cmsGetColorSpace(profile_.get()) == cmsSigCmykData, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    lab_.reset(cmsCreateLab4ProfileTHR(ctx_.get(), nullptr));
    if (lab_)
      transform_.reset(cmsCreateTransformTHR(ctx_.get(), profile_.get(), TYPE_CMYK_DBL, lab_.get(), TYPE_Lab_DBL,
                                             INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOCACHE));
    require(transform_ != nullptr, KV_ERR_CREATING_TRANSFORM);
  }
  ExactTransform(const ExactTransform&) = delete;
  ExactTransform& operator=(const ExactTransform&) = delete;
  Lab operator()(const Device& d) const {
    const double in[4] = {d[0] * 100, d[1] * 100, d[2] * 100, d[3] * 100};
    cmsCIELab out;
    cmsDoTransform(transform_.get(), in, &out, 1);
    return {out.L, out.a, out.b};
  }

 private:
  struct ContextRelease {
    void operator()(cmsContext c) const { cmsDeleteContext(c); }
  };
  struct ProfileRelease {
    void operator()(void* p) const { cmsCloseProfile(p); }
  };
  struct TransformRelease {
    void operator()(void* t) const { cmsDeleteTransform(t); }
  };
  // Declared in the order of making: members go in reverse, the context last.
  std::unique_ptr<std::remove_pointer_t<cmsContext>, ContextRelease> ctx_;
  std::unique_ptr<void, ProfileRelease> profile_, lab_;
  std::unique_ptr<void, TransformRelease> transform_;
};

} // namespace

class SpotOptimizer : public TypedObject<Kind::SpotOptimizer> {
 public:
  std::shared_ptr<const ExactTransform> exact;
  std::shared_ptr<const creator::ForwardModel> model;
  int32_t method = 4;
  double weights[3] = {1, 1, 1};
  double inkWeights[4] = {0, 0, 0, 0};
  int32_t maxInks = 4;
  double coverage = 400;
};

namespace {

double difference(int32_t method, const double* w, const Lab& target, const Lab& lab) {
  switch (method) {
    case 0: return science::deltaE76(target, lab);
    case 1: return science::deltaECMC(target, lab, w[0], w[1]);
    case 3: return science::deltaE94(target, lab, w[0], w[1], w[2]);
    default: return science::deltaE2000(target, lab, w[0], w[1], w[2]);
  }
}

Device solve(const SpotOptimizer& s, const Lab& target) {
  double bestCost = 1e300;
  Device best{0, 0, 0, 0};
  auto cost = [&](const Device& d) {
    double c = difference(s.method, s.weights, target, (*s.exact)(d));
    for (int i = 0; i < 4; ++i)
      c += s.inkWeights[i] * d[i];
    return c;
  };
  for (int mask = 1; mask < 16; ++mask) {
    if (__builtin_popcount(static_cast<unsigned>(mask)) != std::min(s.maxInks, 4))
      continue;
    creator::InkRules rules;
    rules.totalLimit = s.coverage / 100;
    rules.maxBlack = (mask & 8) ? 1.0 : 0.0;
    for (int i = 0; i < 3; ++i)
      rules.maxChromatic[i] = (mask >> i & 1) ? 1.0 : 0.0;
    Device d{0.3, 0.3, 0.3, 0.1};
    creator::invert(*s.model, target, 0.0, rules, d);
    // Gauss-Newton steps on the profile itself (the model is a sampling of
    // it), then a pattern search with the chosen difference.
    auto allowed = [&](int i) { return i == 3 ? (mask & 8) != 0 : ((mask >> i) & 1) != 0; };
    for (int it = 0; it < 6; ++it) {
      const Lab here = (*s.exact)(d);
      const double r[3] = {target.L - here.L, target.a - here.a, target.b - here.b};
      if (std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]) < 1e-3)
        break;
      double J[3][4] = {};
      for (int i = 0; i < 4; ++i) {
        if (!allowed(i))
          continue;
        Device t = d;
        const double h = t[i] > 0.5 ? -1e-3 : 1e-3;
        t[i] += h;
        const Lab l = (*s.exact)(t);
        J[0][i] = (l.L - here.L) / h;
        J[1][i] = (l.a - here.a) / h;
        J[2][i] = (l.b - here.b) / h;
      }
      double A[4][5] = {};
      for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
          for (int k = 0; k < 3; ++k)
            A[i][j] += J[k][i] * J[k][j];
        A[i][i] += 1e-2;
        for (int k = 0; k < 3; ++k)
          A[i][4] += J[k][i] * r[k];
      }
      for (int i = 0; i < 4; ++i)
        for (int rr = i + 1; rr < 4; ++rr) {
          const double f = A[rr][i] / A[i][i];
          for (int c = i; c < 5; ++c)
            A[rr][c] -= f * A[i][c];
        }
      double step[4];
      for (int i = 3; i >= 0; --i) {
        double v = A[i][4];
        for (int c = i + 1; c < 4; ++c)
          v -= A[i][c] * step[c];
        step[i] = v / A[i][i];
      }
      const double before = cost(d);
      bool moved = false;
      for (double scale : {1.0, 0.5, 0.25}) {
        Device t = d;
        for (int i = 0; i < 4; ++i)
          t[i] += allowed(i) && std::isfinite(step[i]) ? scale * step[i] : 0.0;
        t = creator::constrain(t, rules);
        if (cost(t) < before) {
          d = t;
          moved = true;
          break;
        }
      }
      if (!moved)
        break;
    }
    double current = cost(d);
    for (double step : {0.02, 0.01, 0.005, 0.002, 0.001, 0.0005, 0.0002}) {
      for (int round = 0; round < 25; ++round) {
        bool improved = false;
        for (int i = 0; i < 4; ++i) {
          if (!(i == 3 ? mask & 8 : mask >> i & 1))
            continue;
          for (double sign : {1.0, -1.0}) {
            Device t = d;
            t[i] += sign * step;
            t = creator::constrain(t, rules);
            const double c = cost(t);
            if (c < current - 1e-12) {
              current = c;
              d = t;
              improved = true;
            }
          }
        }
        if (!improved)
          break;
      }
    }
    if (current < bestCost) {
      bestCost = current;
      best = d;
    }
  }
  return best;
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvGetSpotColorOptimizationRef(KvHandle profilePath, int32_t reserved, KvHandle illuminant,
                                                 int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const std::string path = stringText(profilePath);
    if (illuminant != 0)
      handles().get<Illuminant>(illuminant);  // the Lab values are D50; checked, not used
    auto exact = std::make_shared<const ExactTransform>(path);
    auto s = std::make_shared<SpotOptimizer>();
    s->model = std::make_shared<const creator::ForwardModel>(
        creator::sampledModel([&](const creator::Device& d) { return (*exact)(d); }, 17));
    s->exact = std::move(exact);
    return handles().add(std::move(s));
  });
}

KV_EXPORT uint8_t KvGetSpotColorOptimizationRelease(KvHandle h) {
  return quiet<uint8_t>(0, [&] { return handles().release(h, Kind::SpotOptimizer) ? 1 : 0; });
}

KV_EXPORT void KvSpotColorOptimizationSetDeltaEMethod(KvHandle h, int32_t method, const double* weights,
                                                      int64_t* error) {
  changeObject<SpotOptimizer>(h, error, [&](SpotOptimizer& s) {
    require(method == 0 || method == 1 || method == 3 || method == 4, KV_ERR_BAD_PARAMETER);
    double w[3] = {1, 1, 1};
    if (weights)
      for (int i = 0; i < 3; ++i) {
        require(std::isfinite(weights[i]) && weights[i] > 0, KV_ERR_BAD_VALUE);
        w[i] = weights[i];
      }
    s.method = method;
    std::copy(w, w + 3, s.weights);
  });
}

KV_EXPORT void KvSpotColorOptimizationSetInkWeighting(KvHandle h, const double* weights, int64_t* error) {
  changeObject<SpotOptimizer>(h, error, [&](SpotOptimizer& s) {
    require(weights != nullptr, KV_ERR_INVALID_PTR);
    for (int i = 0; i < 4; ++i)
      require(std::isfinite(weights[i]) && weights[i] >= 0, KV_ERR_BAD_VALUE);
    std::copy(weights, weights + 4, s.inkWeights);
  });
}

KV_EXPORT void KvSpotColorOptimizationSetMaximumNumberOfInks(KvHandle h, int32_t count, int64_t* error) {
  changeObject<SpotOptimizer>(h, error, [&](SpotOptimizer& s) {
    require(count >= 1 && count <= 4, KV_ERR_OUT_OF_RANGE);
    s.maxInks = count;
  });
}

KV_EXPORT void KvSpotColorOptimizationSetTotalInkCoverage(KvHandle h, double coverage, int64_t* error) {
  changeObject<SpotOptimizer>(h, error, [&](SpotOptimizer& s) {
    require(std::isfinite(coverage), KV_ERR_BAD_VALUE);
    require(coverage >= 0 && coverage <= 400, KV_ERR_OUT_OF_RANGE);
    s.coverage = coverage;
  });
}

KV_EXPORT const KvHandle* KvSpotColorOptimizationConvertColors(KvHandle h, const KvHandle* colors, int32_t count,
                                                               int64_t* error) {
  thread_local std::vector<KvHandle> result;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count >= 0, KV_ERR_OUT_OF_RANGE);
    require(colors || count == 0, KV_ERR_INVALID_PTR);
    const SpotOptimizer settings = handles().visit<SpotOptimizer>(h, [](const SpotOptimizer& s) { return s; });
    std::vector<Lab> targets;
    for (int32_t i = 0; i < count; ++i)
      targets.push_back(labOf(colors[i]));
    std::vector<KvHandle> made;
    try {
      for (const Lab& t : targets) {
        const Device d = solve(settings, t);
        made.push_back(makeColor(KV_CS_CMYK, {d[0] * 100, d[1] * 100, d[2] * 100, d[3] * 100}));
      }
    } catch (...) {
      for (KvHandle c : made)
        handles().release(c, Kind::Color);
      throw;
    }
    result = std::move(made);
    return result.data();
  });
}

} // extern "C"
