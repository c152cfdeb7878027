// CMYK+n output profiles from the paper and the solids (see PlusNProfile.h).

#include "profiles/PlusNProfile.h"

#include "VantorProfiling.h"
#include "colors/Color.h"
#include "core/Files.h"
#include "gamut/GamutBoundary.h"
#include "profiles/Profile.h"
#include "science/LinearSolve.h"
#include "strings/UniString.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace vantor::plusn {

using science::Lab;
using science::Xyz;

namespace {

constexpr int kMaxInks = 8;
// Dot gain: a coverage c prints as c (1 + g (1 - c)), 6 % at 50 %.
constexpr double kDotGain = 0.25;

// Bare paper and the full solid are fixed points: 0 stays 0 and 1 stays 1, so the gain never
// shifts a solid's colour.
double printed(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return c * (1.0 + kDotGain * (1.0 - c));
}

// A2B grid points a side by number of inks: the table stays under a few MB.
int aToBGrid(int inks) {
  // Three 16-bit values a node: 9^5 nodes take about 354 KB, and 5^8 nodes about 2.3 MB.
  switch (inks) {
    case 5: return 9;
    case 6: return 7;
    case 7: return 6;
    default: return 5;
  }
}
// The grid has 25^3 = 15625 nodes, and each one costs a full run of refine.
constexpr int kBToAGrid = 25;

// For each ink, the coverage expected and how strongly cost pulls towards it. Slots beyond the
// model's inks stay zero.
struct Prior {
  std::array<double, kMaxInks> value{};
  std::array<double, kMaxInks> weight{};
};

Prior customary(const InkModel& model, const Lab& target) {
  const int inks = model.inks();
  Prior p;
  const double chroma = std::hypot(target.a, target.b);
  const double neutral = std::max(0.0, 1.0 - chroma / 30.0);
  const double dark = std::clamp((65.0 - target.L) / 65.0, 0.0, 1.0);
  // Cyan, magenta and yellow get a tiny weight, so they move almost freely to match the colour,
  // and the prior only settles what the colour leaves open.
  for (int i = 0; i < 3; ++i) {
    p.value[i] = 0.3;
    p.weight[i] = 1e-3;
  }
  // Black grows with darkness and shrinks with chroma. A neutral at L 32.5 has dark = 0.5 and
  // expects 0.5^1.5 = 0.35; at chroma 30 or more the factor 0.4 brings that to 0.14. From L 65
  // upwards no black is expected.
  p.value[3] = std::pow(dark, 1.5) * (0.4 + 0.6 * neutral);
  p.weight[3] = 0.02;
  // An extra ink is expected for colours of its hue beyond half its chroma,
  // fully at its own chroma; a neutral extra ink (a light black) never. The
  // expectation changes smoothly with the colour, so neighbouring table
  // entries separate alike.
  const double hue = std::atan2(target.b, target.a);
  for (int i = 4; i < inks; ++i) {
    const Lab& solid = model.solid(i);
    const double inkChroma = std::hypot(solid.a, solid.b);
    double expected = 0;
    if (inkChroma > 20 && chroma > 0) {
      // The eighth power narrows the hue range: 30 degrees away leaves 0.32. The max with 0 has to
      // come first, because an even power would turn the opposite hue's cosine of -1 into 1.
      const double closeness = std::pow(std::max(0.0, std::cos(hue - std::atan2(solid.b, solid.a))), 8);
      // For an ink of chroma 80, a colour of chroma 40 expects none of it, 60 half and 80 all.
      expected = closeness * std::clamp((chroma / inkChroma - 0.5) / 0.5, 0.0, 1.0);
    }
    p.value[i] = expected;
    p.weight[i] = 0.2;
  }
  return p;
}

// Squared Lab distance plus the weighted squared departures from the prior. The colour dominates:
// an extra ink 0.5 away from its expectation adds 0.2 * 0.25 = 0.05, as much as a colour error of
// about 0.22.
double cost(const InkModel& m, const Lab& t, const Prior& p, const double* d) {
  const Lab l = m.relative(d);
  double c = (l.L - t.L) * (l.L - t.L) + (l.a - t.a) * (l.a - t.a) + (l.b - t.b) * (l.b - t.b);
  for (int i = 0; i < m.inks(); ++i)
    c += p.weight[i] * (d[i] - p.value[i]) * (d[i] - p.value[i]);
  return c;
}

// Damped Gauss-Newton from `d`, kept within the unit box.
double refine(const InkModel& m, const Lab& t, const Prior& p, std::array<double, kMaxInks>& d) {
  // Works on `d` in place and replaces it only by a point of lower cost, so the result is never
  // worse than the start. It ends after 60 rounds, when the damping reaches 1e8, or when an
  // accepted step is below 1e-7.
  const int n = m.inks();
  double lambda = 1.0;
  double current = cost(m, t, p, d.data());
  for (int iteration = 0; iteration < 60 && lambda < 1e8; ++iteration) {
    const Lab l0 = m.relative(d.data());
    double jac[3][kMaxInks];
    for (int i = 0; i < n; ++i) {
      std::array<double, kMaxInks> e = d;
      // The probe steps towards the inside of the box. printed clamps coverages, so a step beyond
      // 1 would change nothing and give a zero slope.
      const double h = d[i] < 0.5 ? 1e-4 : -1e-4;
      e[i] += h;
      const Lab l = m.relative(e.data());
      jac[0][i] = (l.L - l0.L) / h;
      jac[1][i] = (l.a - l0.a) / h;
      jac[2][i] = (l.b - l0.b) / h;
    }
    const double r[3] = {t.L - l0.L, t.a - l0.a, t.b - l0.b};
    // Inks held at a bound the step pushes against leave the system, so
    // that the others still move (a projected step alone stalls there).
    std::array<bool, kMaxInks> held{};
    std::array<double, kMaxInks> g{};
    bool solved = false;
    // Each pass that does not settle holds at least one more ink, so n + 1 passes are enough.
    // Inside this loop `m` is the number of free inks and hides the model of the same name.
    for (int pass = 0; pass <= n && !solved; ++pass) {
      std::array<int, kMaxInks> free{};
      int m = 0;
      for (int i = 0; i < n; ++i)
        if (!held[i])
          free[m++] = i;
      if (m == 0)
        break;
      std::array<double, kMaxInks * kMaxInks> a{};
      std::array<double, kMaxInks> rhs{};
      for (int x = 0; x < m; ++x) {
        const int i = free[x];
        for (int y = 0; y < m; ++y) {
          const int k = free[y];
          double s = 0;
          for (int c = 0; c < 3; ++c)
            s += jac[c][i] * jac[c][k];
          a[x * m + y] = s;
        }
        // Three Lab equations cannot fix five to eight inks, so the product of the slopes alone is
        // singular. The prior's weight and the damping on the diagonal make the system solvable.
        a[x * m + x] += p.weight[i] + lambda;
        double s = 0;
        for (int c = 0; c < 3; ++c)
          s += jac[c][i] * r[c];
        // Half the downhill gradient of cost: the pull of the colour error less the pull back to
        // the prior. Both terms must match cost, or the steps aim at a different minimum.
        rhs[x] = s - p.weight[i] * (d[i] - p.value[i]);
      }
      if (!science::solveLinear(a.data(), rhs.data(), m))
        break;
      // Clearing the step gives held inks a zero move; solveLinear has left the solution in `rhs`,
      // in the order of `free`.
      g = {};
      bool changed = false;
      for (int x = 0; x < m; ++x) {
        const int i = free[x];
        g[i] = rhs[x];
        if ((d[i] <= 0.0 && g[i] < 0) || (d[i] >= 1.0 && g[i] > 0)) {
          held[i] = true;
          changed = true;
        }
      }
      solved = !changed;
    }
    // `d` has not changed here, so the next round tries the same point with ten times the damping.
    if (!solved) {
      lambda *= 10;
      continue;
    }
    std::array<double, kMaxInks> next = d;
    double step = 0;
    for (int i = 0; i < n; ++i) {
      next[i] = std::clamp(d[i] + g[i], 0.0, 1.0);
      step = std::max(step, std::fabs(next[i] - d[i]));
    }
    // The clamped step is judged by the true cost, not by the linear estimate. Success loosens the
    // damping, with a floor of 1e-6, and failure tightens it.
    const double c = cost(m, t, p, next.data());
    if (c < current) {
      d = next;
      current = c;
      lambda = std::max(lambda * 0.3, 1e-6);
      if (step < 1e-7)
        break;
    } else {
      lambda *= 10;
    }
  }
  return current;
}

void check(bool ok) { require(ok, KV_ERR_FAILURE); }

// Without curves given, LittleCMS makes each channel an identity curve.
cmsStage* identityCurves(cmsContext ctx, int n) {
  return cmsStageAllocToneCurves(ctx, static_cast<cmsUInt32Number>(n), nullptr);
}

// Writes curves - CLUT - curves (the layout lutAtoBType and lutBtoAType
// take) sampled by `sampler`.
void writeSampledLut(cmsHPROFILE h, cmsTagSignature tag, int in, int out, int grid, cmsSAMPLER16 sampler,
                     void* cargo) {
  cmsContext ctx = cmsGetProfileContextID(h);
  cmsPipeline* lut = cmsPipelineAlloc(ctx, static_cast<cmsUInt32Number>(in), static_cast<cmsUInt32Number>(out));
  check(lut != nullptr);
  cmsStage* a = identityCurves(ctx, in);
  cmsStage* clut = cmsStageAllocCLut16bit(ctx, static_cast<cmsUInt32Number>(grid), static_cast<cmsUInt32Number>(in),
                                          static_cast<cmsUInt32Number>(out), nullptr);
  cmsStage* b = identityCurves(ctx, out);
  bool ok = a && clut && b && cmsStageSampleCLut16bit(clut, sampler, cargo, 0);
  if (ok) {
    ok = cmsPipelineInsertStage(lut, cmsAT_END, a) && cmsPipelineInsertStage(lut, cmsAT_END, clut) &&
         cmsPipelineInsertStage(lut, cmsAT_END, b);
    // Inserted stages belong to the pipeline and go with it, so the pointers are cleared to keep
    // the loop below from freeing them a second time.
    a = clut = b = nullptr;
  }
  for (cmsStage* s : {a, clut, b})
    if (s)
      cmsStageFree(s);
  // cmsWriteTag stores its own copy, so the pipeline is freed whether or not the write succeeded.
  // The check comes last, since throwing earlier would leak it.
  ok = ok && cmsWriteTag(h, tag, lut);
  cmsPipelineFree(lut);
  check(ok);
}

cmsInt32Number sampleAToB(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  const auto* m = static_cast<const InkModel*>(cargo);
  double d[kMaxInks];
  for (int i = 0; i < m->inks(); ++i)
    d[i] = in[i] / 65535.0;
  const Lab l = m->relative(d);
  cmsCIELab lab{l.L, l.a, l.b};
  cmsFloat2LabEncoded(out, &lab);
  // A zero return would stop the sampling and make it fail.
  return 1;
}

struct Inversion {
  const InkModel* model;
};

// Each node starts from its own prior rather than from a neighbour's result, so the order in which
// LittleCMS visits the grid does not matter.
cmsInt32Number sampleBToA(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  auto* inv = static_cast<Inversion*>(cargo);
  cmsCIELab lab;
  cmsLabEncoded2Float(&lab, in);
  const Lab target{lab.L, lab.a, lab.b};
  const Prior prior = customary(*inv->model, target);
  std::array<double, kMaxInks> d = prior.value;
  refine(*inv->model, target, prior, d);
  for (int i = 0; i < inv->model->inks(); ++i)
    out[i] = static_cast<cmsUInt16Number>(std::lround(std::clamp(d[i], 0.0, 1.0) * 65535.0));
  return 1;
}

cmsColorSpaceSignature inkSpace(int inks) {
  switch (inks) {
    case 5: return cmsSig5colorData;
    case 6: return cmsSig6colorData;
    case 7: return cmsSig7colorData;
    default: return cmsSig8colorData;
  }
}

} // namespace

InkModel::InkModel(const Lab& paper, const std::vector<Lab>& solids) : paper_(science::labToXyz(paper)) {
  require(solids.size() >= 5 && solids.size() <= static_cast<size_t>(kMaxInks), KV_ERR_BAD_PARAMETER);
  // The paper's values are divisors here and in relative, which is why its luminance must be above
  // zero.
  require(std::isfinite(paper.L) && paper.L > 0 && paper.L <= 100 && paper_.Y > 0, KV_ERR_BAD_VALUE);
  for (const Lab& s : solids) {
    require(std::isfinite(s.L) && std::isfinite(s.a) && std::isfinite(s.b) && s.L >= 0 && s.L <= 100,
            KV_ERR_BAD_VALUE);
    const Xyz x = science::labToXyz(s);
    // A solid brighter than the paper in some band is taken as the paper's.
    auto ratio = [](double v, double w) { return std::clamp(v / w, 1e-4, 1.0); };
    // An ink is kept as its share of the paper's light in each band: X 20 on a paper of X 80 gives
    // 0.25. The lower bound of 1e-4 keeps every factor above zero.
    transmit_.push_back({ratio(x.X, paper_.X), ratio(x.Y, paper_.Y), ratio(x.Z, paper_.Z)});
  }
}

// `c` must hold inks() values. A transmittance of 0.25 at coverage 0.5 prints as 0.5625 and
// multiplies its band by 0.4375 + 0.5625 * 0.25 = 0.58. The factors are multiplied, so the order
// of the inks makes no difference.
Xyz InkModel::xyz(const double* c) const {
  Xyz r = paper_;
  for (size_t i = 0; i < transmit_.size(); ++i) {
    const double p = printed(c[i]);
    r.X *= 1.0 - p + p * transmit_[i].X;
    r.Y *= 1.0 - p + p * transmit_[i].Y;
    r.Z *= 1.0 - p + p * transmit_[i].Z;
  }
  return r;
}

// `ink` counts from 0 and must be below inks(); the other coverages stay zero.
Lab InkModel::solid(int ink) const {
  double d[kMaxInks] = {};
  d[ink] = 1.0;
  return relative(d);
}

Lab InkModel::absolute(const double* c) const { return science::xyzToLab(xyz(c)); }

// Each band is scaled by white over paper, so bare paper lands exactly on kD50White.
Lab InkModel::relative(const double* c) const {
  const Xyz x = xyz(c);
  const Xyz& w = science::kD50White;
  return science::xyzToLab({x.X * w.X / paper_.X, x.Y * w.Y / paper_.Y, x.Z * w.Z / paper_.Z});
}

// The same inversion as a B2A node, but for one exact target and without rounding to 16 bits. The
// work array has eight slots, and only those of the model's inks are returned.
std::vector<double> separate(const InkModel& model, const Lab& target) {
  const Prior prior = customary(model, target);
  std::array<double, kMaxInks> d = prior.value;
  refine(model, target, prior, d);
  return {d.begin(), d.begin() + model.inks()};
}

std::vector<uint8_t> plusNProfile(const Lab& paper, const std::vector<Lab>& solids, const std::string& description) {
  // The model comes first, so bad colours throw before a profile handle exists that would need
  // closing.
  const InkModel model(paper, solids);
  const int inks = model.inks();
  auto lock = lcmsLock();
  cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  std::vector<uint8_t> bytes;
  try {
    cmsSetProfileVersion(h, 4.3);
    cmsSetDeviceClass(h, cmsSigOutputClass);
    cmsSetColorSpace(h, inkSpace(inks));
    cmsSetPCS(h, cmsSigLabData);
    cmsSetHeaderRenderingIntent(h, INTENT_PERCEPTUAL);
    setDescription(h, description);
    setDescription(h, kEngineCopyright, cmsSigCopyrightTag);
    const Xyz& p = model.paper();
    // The model counts Y to 100, the tag to 1.
    cmsCIEXYZ white{p.X / 100.0, p.Y / 100.0, p.Z / 100.0};
    check(cmsWriteTag(h, cmsSigMediaWhitePointTag, &white));
    // The sampler's cargo is a plain void pointer, hence the cast; sampleAToB turns it back into a
    // const model.
    writeSampledLut(h, cmsSigAToB0Tag, inks, 3, aToBGrid(inks), sampleAToB, const_cast<InkModel*>(&model));
    Inversion inversion{&model};
    lock.unlock();  // the inversion is long and touches no LittleCMS state shared with others
    writeSampledLut(h, cmsSigBToA0Tag, 3, inks, kBToAGrid, sampleBToA, &inversion);
    lock.lock();
    // One table for every intent: the colorimetric and saturation tags share
    // the perceptual ones' data.
    check(cmsLinkTag(h, cmsSigAToB1Tag, cmsSigAToB0Tag) && cmsLinkTag(h, cmsSigAToB2Tag, cmsSigAToB0Tag) &&
          cmsLinkTag(h, cmsSigBToA1Tag, cmsSigBToA0Tag) && cmsLinkTag(h, cmsSigBToA2Tag, cmsSigBToA0Tag));
    // The inks by the names the charts give them, with their solids.
    const std::vector<std::string> names = inkNames(inks, {});
    std::vector<std::pair<std::string, std::array<double, 3>>> colorants;
    for (int i = 0; i < inks; ++i) {
      const Lab s = model.solid(i);
      colorants.push_back({names[static_cast<size_t>(i)], {s.L, s.a, s.b}});
    }
    check(writeColorantTable(h, colorants));
    check(writeGamutTag(h, false));
    bytes = saveEngineProfile(h);
  } catch (...) {
    // The exception may come from the stretch that runs unlocked, and closing the profile needs
    // the lock again.
    if (!lock.owns_lock())
      lock.lock();
    cmsCloseProfile(h);
    throw;
  }
  cmsCloseProfile(h);
  return bytes;
}

Lab defaultPaper() { return {95, 0, 0}; }

std::vector<Lab> defaultSolids(int extraInks) {
  require(extraInks >= 1 && extraInks <= 4, KV_ERR_BAD_PARAMETER);
  std::vector<Lab> s = {{60, -57, -36}, {53, 72, -52}, {94, 4, 79}, {5, 0, 1}};
  const Lab extras[] = {{66, 50, 72}, {56, -70, 28}, {34, 44, -62}, {58, 0, 1}};  // orange, green, violet, light black
  // The range check above keeps this copy within `extras`; 2 adds orange and green, for six solids
  // in all.
  s.insert(s.end(), extras, extras + extraInks);
  return s;
}

} // namespace vantor::plusn

using namespace vantor;

extern "C" {

KV_EXPORT uint8_t KvProfileCmykPlusNCreate(const KvHandle* labColors, int32_t count, KvHandle path, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // The first colour is the paper and the others are solids, so 6 means five inks (CMYK+1) and 9
    // means eight (CMYK+4).
    require(count >= 6 && count <= 9, KV_ERR_BAD_PARAMETER);
    require(labColors != nullptr, KV_ERR_INVALID_PTR);
    const std::string file = stringText(path);
    // Checked before the long inversion, which would be wasted without a place to write.
    require(!file.empty(), KV_ERR_FILE_CREATE);
    std::vector<science::Lab> labs;
    for (int32_t i = 0; i < count; ++i)
      labs.push_back(labOf(labColors[i]));
    const std::vector<science::Lab> solids(labs.begin() + 1, labs.end());
    const std::vector<uint8_t> bytes =
        plusn::plusNProfile(labs[0], solids, "CMYK+" + std::to_string(count - 5) + " Profile");
    if (const int64_t e = replaceFile(file, bytes))
      fail(e);
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvDeviceProfileRelease(KvHandle deviceProfile) {
  return quiet<uint8_t>(0, [&] { return handles().release(deviceProfile, Kind::DeviceProfile) ? 1 : 0; });
}

} // extern "C"
