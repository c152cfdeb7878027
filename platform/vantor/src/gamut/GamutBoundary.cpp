// The gamut of a device profile as a closed triangle mesh in Lab: a
// subdivided icosahedron around the gamut's centre whose vertices sit at
// the farthest device colour in their direction. Star-shaped by
// construction, which device gamuts are around their grey axis midpoint.

#include "gamut/GamutBoundary.h"

#include "VantorPrinting.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "creator/Parallel.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace vantor {

namespace {

using V3 = std::array<double, 3>;

V3 sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 cross(const V3& a, const V3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
V3 unit(const V3& a) {
  const double n = std::sqrt(dot(a, a));
  return n > 0 ? V3{a[0] / n, a[1] / n, a[2] / n} : V3{1, 0, 0};
}

void icosphere(int subdivisions, std::vector<V3>& dirs, std::vector<std::array<int64_t, 3>>& faces) {
  const double t = (1 + std::sqrt(5.0)) / 2;
  dirs = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
          {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (V3& d : dirs)
    d = unit(d);
  faces = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
           {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
           {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
  for (int s = 0; s < subdivisions; ++s) {
    std::map<std::pair<int64_t, int64_t>, int64_t> middle;
    auto mid = [&](int64_t a, int64_t b) {
      const auto key = std::minmax(a, b);
      auto it = middle.find(key);
      if (it != middle.end())
        return it->second;
      const V3& p = dirs[a];
      const V3& q = dirs[b];
      dirs.push_back(unit({p[0] + q[0], p[1] + q[1], p[2] + q[2]}));
      return middle[key] = static_cast<int64_t>(dirs.size() - 1);
    };
    std::vector<std::array<int64_t, 3>> next;
    for (const auto& f : faces) {
      const int64_t a = mid(f[0], f[1]), b = mid(f[1], f[2]), c = mid(f[2], f[0]);
      next.push_back({f[0], a, c});
      next.push_back({f[1], b, a});
      next.push_back({f[2], c, b});
      next.push_back({a, b, c});
    }
    faces = std::move(next);
  }
}

} // namespace

class GamutBoundary : public TypedObject<Kind::GamutBoundary> {
 public:
  V3 centre{50, 0, 0};  // L, a, b
  std::vector<V3> dirs;
  std::vector<double> radius;
  std::vector<std::array<int64_t, 3>> faces;

  V3 vertex(size_t i) const {
    return {centre[0] + radius[i] * dirs[i][0], centre[1] + radius[i] * dirs[i][1],
            centre[2] + radius[i] * dirs[i][2]};
  }

  // Each face's cone (the planes through the centre and two of its
  // directions) and its plane through the three vertices, which `reach`
  // tests for every face: made once by `settle` when the radii are final.
  struct FacePlanes {
    V3 ab, bc, ca;  // normals of the cone's sides
    V3 normal;      // of the face's plane
    double offset;  // normal · (first vertex - centre)
  };
  std::vector<FacePlanes> planes;

  void settle() {
    planes.clear();
    planes.reserve(faces.size());
    for (const auto& f : faces) {
      const V3& a = dirs[f[0]];
      const V3& b = dirs[f[1]];
      const V3& c = dirs[f[2]];
      const V3 pa = vertex(f[0]), pb = vertex(f[1]), pc = vertex(f[2]);
      const V3 n = cross(sub(pb, pa), sub(pc, pa));
      planes.push_back({cross(a, b), cross(b, c), cross(c, a), n, dot(n, sub(pa, centre))});
    }
  }

  // Distance from the centre to the boundary along the direction of q, and
  // |q - centre|.
  void reach(const V3& q, double& boundary, double& length) const {
    const V3 d = sub(q, centre);
    length = std::sqrt(dot(d, d));
    if (length < 1e-12) {
      boundary = 1;
      return;
    }
    const V3 u = {d[0] / length, d[1] / length, d[2] / length};
    boundary = 0;
    for (const FacePlanes& f : planes) {
      // The ray from the centre along u must pass inside the face's cone.
      if (dot(f.ab, u) < -1e-12 || dot(f.bc, u) < -1e-12 || dot(f.ca, u) < -1e-12)
        continue;
      const double denom = dot(f.normal, u);
      if (std::fabs(denom) < 1e-15)
        continue;
      boundary = f.offset / denom;
      return;
    }
  }
};

namespace {

// The boundary of the device colours of `profile` by `intent` on up to
// `threads` threads (the same boundary on any number); the profile stays
// open.
std::shared_ptr<GamutBoundary> boundaryOf(cmsHPROFILE profile, int32_t intent, int threads,
                                          const std::atomic<bool>* cancelled = nullptr) {
  require(intent >= 0 && intent <= 3, KV_ERR_OUT_OF_RANGE);
  const cmsContext c = cmsGetProfileContextID(profile);
  cmsHPROFILE lab = cmsCreateLab4ProfileTHR(c, nullptr);
  const cmsColorSpaceSignature space = cmsGetColorSpace(profile);
  cmsUInt32Number format = 0;
  int channels = 0;
  double scale = 1;
  switch (space) {
    case cmsSigCmykData: format = TYPE_CMYK_DBL; channels = 4; scale = 100; break;
    case cmsSigCmyData: format = FLOAT_SH(1) | COLORSPACE_SH(PT_CMY) | CHANNELS_SH(3) | BYTES_SH(0); channels = 3; scale = 100; break;
    case cmsSigRgbData: format = TYPE_RGB_DBL; channels = 3; break;
    case cmsSigGrayData: format = TYPE_GRAY_DBL; channels = 1; break;
    default: break;
  }
  // Five to eight inks, in percent like CMYK.
  static const std::pair<cmsColorSpaceSignature, cmsColorSpaceSignature> inkSpaces[] = {
      {cmsSig5colorData, cmsSigMCH5Data}, {cmsSig6colorData, cmsSigMCH6Data},
      {cmsSig7colorData, cmsSigMCH7Data}, {cmsSig8colorData, cmsSigMCH8Data}};
  for (int k = 0; k < 4; ++k)
    if (space == inkSpaces[k].first || space == inkSpaces[k].second) {
      channels = 5 + k;
      format = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH5 + k) | CHANNELS_SH(channels) | BYTES_SH(0);
      scale = 100;
    }
  cmsHTRANSFORM t = (channels && lab) ? cmsCreateTransformTHR(c, profile, format, lab, TYPE_Lab_DBL,
                                                              static_cast<cmsUInt32Number>(intent), cmsFLAGS_NOCACHE)
                                      : nullptr;
  if (lab)
    cmsCloseProfile(lab);
  require(channels != 0, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  require(t != nullptr, KV_ERR_CREATING_TRANSFORM);
  // The device samples are listed first and converted apart afterwards:
  // the transform keeps no cache (cmsFLAGS_NOCACHE), so threads may share it,
  // and each sample converts as it would alone.
  std::vector<double> device;
  auto sample = [&](const double* in) { device.insert(device.end(), in, in + channels); };
  if (channels <= 4) {
    // Device samples, dense on a grid (which holds every face of the device cube).
    const int steps = channels == 4 ? 10 : channels == 3 ? 24 : 200;
    std::vector<int> idx(channels, 0);
    for (;;) {
      double in[4];
      for (int i = 0; i < channels; ++i)
        in[i] = scale * idx[i] / steps;
      sample(in);
      int i = 0;
      while (i < channels && ++idx[i] > steps)
        idx[i++] = 0;
      if (i == channels)
        break;
    }
  } else {
    // A full grid of five to eight inks is too large; the gamut's surface
    // lies on the ink cube's faces: two inks run over a grid while every
    // other ink is none or full.
    const int steps = 8;
    double in[8];
    for (int a = 0; a < channels; ++a)
      for (int b = a + 1; b < channels; ++b)
        for (int corner = 0; corner < (1 << (channels - 2)); ++corner) {
          int bit = 0;
          for (int i = 0; i < channels; ++i)
            if (i != a && i != b)
              in[i] = (corner >> bit++) & 1 ? scale : 0;
          for (int i = 0; i <= steps; ++i)
            for (int j = 0; j <= steps; ++j) {
              in[a] = scale * i / steps;
              in[b] = scale * j / steps;
              sample(in);
            }
        }
  }
  const size_t count = device.size() / static_cast<size_t>(channels);
  std::vector<cmsCIELab> converted(count);
  constexpr size_t kSamplesPerTask = 512;
  const size_t tasks = (count + kSamplesPerTask - 1) / kSamplesPerTask;
  try {
    creator::parallelFor(
        tasks, threads,
        [&](size_t task) {
          const size_t first = task * kSamplesPerTask;
          const size_t n = std::min(count, first + kSamplesPerTask) - first;
          cmsDoTransform(t, device.data() + first * static_cast<size_t>(channels), converted.data() + first,
                         static_cast<cmsUInt32Number>(n));
        },
        cancelled);
  } catch (...) {
    cmsDeleteTransform(t);
    throw;
  }
  cmsDeleteTransform(t);
  if (cancelled && cancelled->load())
    return nullptr;
  std::vector<V3> labs;
  labs.reserve(count);
  for (const cmsCIELab& out : converted)
    labs.push_back({out.L, out.a, out.b});
  auto g = std::make_shared<GamutBoundary>();
  double lo = 1e9, hi = -1e9;
  for (const V3& l : labs) {
    lo = std::min(lo, l[0]);
    hi = std::max(hi, l[0]);
  }
  g->centre = {(lo + hi) / 2, 0, 0};
  icosphere(3, g->dirs, g->faces);
  g->radius.assign(g->dirs.size(), -1);
  // Directions are compared in a space where lightness counts like chroma
  // over the gamut's shape: the plain Lab direction.
  // Each sample's nearest direction is found apart (the work of the
  // extraction), then the radii are taken in the samples' order as before.
  struct Nearest {
    size_t direction = 0;
    double reach = 0;
    bool counts = false;
  };
  std::vector<Nearest> nearest(labs.size());
  creator::parallelFor(
      tasks, threads,
      [&](size_t task) {
        const size_t end = std::min(labs.size(), (task + 1) * kSamplesPerTask);
        for (size_t s = task * kSamplesPerTask; s < end; ++s) {
          const V3 d = sub(labs[s], g->centre);
          const double r = std::sqrt(dot(d, d));
          if (r < 1e-9)
            continue;
          const V3 u = {d[0] / r, d[1] / r, d[2] / r};
          size_t best = 0;
          double bestDot = -2;
          for (size_t i = 0; i < g->dirs.size(); ++i) {
            const double p = dot(u, g->dirs[i]);
            if (p > bestDot) {
              bestDot = p;
              best = i;
            }
          }
          nearest[s] = {best, r * bestDot, true};
        }
      },
      cancelled);
  if (cancelled && cancelled->load())
    return nullptr;
  for (const Nearest& n : nearest)
    if (n.counts)
      g->radius[n.direction] = std::max(g->radius[n.direction], n.reach);
  // Directions no sample reached take their neighbours' mean.
  std::vector<std::vector<int64_t>> neighbours(g->dirs.size());
  for (const auto& f : g->faces)
    for (int k = 0; k < 3; ++k)
      neighbours[f[k]].push_back(f[(k + 1) % 3]);
  for (int pass = 0; pass < 50; ++pass) {
    bool missing = false;
    for (size_t i = 0; i < g->dirs.size(); ++i) {
      if (g->radius[i] >= 0)
        continue;
      double sum = 0;
      int n = 0;
      for (int64_t j : neighbours[i])
        if (g->radius[j] >= 0) {
          sum += g->radius[j];
          ++n;
        }
      if (n)
        g->radius[i] = sum / n;
      else
        missing = true;
    }
    if (!missing)
      break;
  }
  for (double& r : g->radius)
    r = std::max(r, 0.0);
  g->settle();
  return g;
}

// The boundary of the profile the bytes hold.
std::shared_ptr<GamutBoundary> extractFromBytes(const std::vector<uint8_t>& bytes, int32_t intent) {
  std::unique_ptr<void, void (*)(void*)> ctx(cmsCreateContext(nullptr, nullptr),
                                              [](void* c) { cmsDeleteContext(static_cast<cmsContext>(c)); });
  cmsHPROFILE profile = cmsOpenProfileFromMemTHR(static_cast<cmsContext>(ctx.get()), bytes.data(),
                                                 static_cast<cmsUInt32Number>(bytes.size()));
  require(profile != nullptr, KV_ERR_OPEN_PROFILE);
  try {
    auto g = boundaryOf(profile, intent, creator::buildThreads(0));
    cmsCloseProfile(profile);
    return g;
  } catch (...) {
    cmsCloseProfile(profile);
    throw;
  }
}

// A boundary is never changed once made, so handles may share it. The
// gamut viewer asks again for every profile it shows at each change of
// intent: the boundaries of the last few profiles are kept with the bytes
// they came from, and the same bytes under the same intent give the kept
// boundary (a file rewritten in place has other bytes and is read anew).
std::shared_ptr<GamutBoundary> extract(const std::string& path, int32_t intent) {
  require(intent >= 0 && intent <= 3, KV_ERR_OUT_OF_RANGE);
  // Read whole and opened from memory: LittleCMS reads a table entry by
  // entry, and from a file each entry is a locked stdio call.
  std::vector<uint8_t> bytes;
  try {
    bytes = readFile(path, kMaxProfileBytes);
  } catch (const Error&) {
    fail(KV_ERR_OPEN_PROFILE);
  }
  struct Kept {
    int32_t intent;
    std::vector<uint8_t> bytes;
    std::shared_ptr<GamutBoundary> boundary;
  };
  static std::mutex keptMutex;
  static std::deque<Kept> kept;
  constexpr size_t kKeptBoundaries = 16;
  constexpr size_t kKeptBytes = 64u << 20;
  {
    std::lock_guard<std::mutex> lock(keptMutex);
    for (const Kept& k : kept)
      if (k.intent == intent && k.bytes == bytes)
        return k.boundary;
  }
  auto boundary = extractFromBytes(bytes, intent);
  std::lock_guard<std::mutex> lock(keptMutex);
  kept.push_back({intent, std::move(bytes), boundary});
  size_t total = 0;
  for (const Kept& k : kept)
    total += k.bytes.size();
  while (kept.size() > kKeptBoundaries || (kept.size() > 1 && total > kKeptBytes)) {
    total -= kept.front().bytes.size();
    kept.pop_front();
  }
  return boundary;
}

// The table's nodes are listed by LittleCMS's own walk of the grid (its
// encoded Lab), then judged in fixed runs on the threads, then written in
// the same walk: the same table on any number of threads.
struct GamutSampling {
  std::vector<std::array<cmsUInt16Number, 3>> nodes;
  std::vector<cmsUInt16Number> inside;
  size_t next = 0;
};

cmsInt32Number listNode(const cmsUInt16Number in[], cmsUInt16Number*, void* cargo) {
  static_cast<GamutSampling*>(cargo)->nodes.push_back({in[0], in[1], in[2]});
  return 1;
}

cmsInt32Number writeNode(const cmsUInt16Number*, cmsUInt16Number out[], void* cargo) {
  auto* s = static_cast<GamutSampling*>(cargo);
  if (s->next >= s->inside.size())
    return 0;
  out[0] = s->inside[s->next++];
  return 1;
}

} // namespace

bool writeGamutTag(cmsHPROFILE h, bool eightBit, int threads, const std::atomic<bool>* cancelled) {
  if (cmsGetPCS(h) != cmsSigLabData)
    return false;
  std::shared_ptr<GamutBoundary> gamut;
  try {
    gamut = boundaryOf(h, INTENT_RELATIVE_COLORIMETRIC, threads, cancelled);
  } catch (const Error&) {
    return false;
  }
  if (!gamut)
    return false;
  const cmsContext c = cmsGetProfileContextID(h);
  // Straight curves of two entries, which lut8Type, lut16Type and
  // lutBtoAType all hold.
  const cmsUInt16Number ends[2] = {0, 0xFFFF};
  cmsToneCurve* straight = cmsBuildTabulatedToneCurve16(c, 2, ends);
  cmsToneCurve* curves[3] = {straight, straight, straight};
  cmsStage* before = straight ? cmsStageAllocToneCurves(c, 3, curves) : nullptr;
  cmsStage* after = straight ? cmsStageAllocToneCurves(c, 1, curves) : nullptr;
  if (straight)
    cmsFreeToneCurve(straight);
  cmsStage* clut = cmsStageAllocCLut16bit(c, 33, 3, 1, nullptr);
  const bool version2 = cmsGetEncodedICCversion(h) < 0x4000000;
  GamutSampling sampling;
  bool ok = before && after && clut && cmsStageSampleCLut16bit(clut, listNode, &sampling, SAMPLER_INSPECT);
  if (ok) {
    const size_t count = sampling.nodes.size();
    sampling.inside.assign(count, 0);
    constexpr size_t kNodesPerTask = 1024;
    creator::parallelFor((count + kNodesPerTask - 1) / kNodesPerTask, threads,
                         [&](size_t task) {
                           const size_t end = std::min(count, (task + 1) * kNodesPerTask);
                           for (size_t i = task * kNodesPerTask; i < end; ++i) {
                             cmsCIELab lab;
                             if (version2)
                               cmsLabEncoded2FloatV2(&lab, sampling.nodes[i].data());
                             else
                               cmsLabEncoded2Float(&lab, sampling.nodes[i].data());
                             double boundary, length;
                             gamut->reach({lab.L, lab.a, lab.b}, boundary, length);
                             sampling.inside[i] = length <= boundary + 1e-9 ? 0 : 0xFFFF;
                           }
                         },
                         cancelled);
    ok = !(cancelled && cancelled->load()) && cmsStageSampleCLut16bit(clut, writeNode, &sampling, 0) &&
         sampling.next == count;
  }
  cmsPipeline* lut = ok ? cmsPipelineAlloc(c, 3, 1) : nullptr;
  ok = lut != nullptr;
  if (ok) {
    ok = cmsPipelineInsertStage(lut, cmsAT_END, before) && cmsPipelineInsertStage(lut, cmsAT_END, clut) &&
         cmsPipelineInsertStage(lut, cmsAT_END, after);
    before = clut = after = nullptr;
  }
  for (cmsStage* s : {before, clut, after})
    if (s)
      cmsStageFree(s);
  if (lut)
    cmsPipelineSetSaveAs8bitsFlag(lut, eightBit);
  ok = ok && cmsWriteTag(h, cmsSigGamutTag, lut);
  if (lut)
    cmsPipelineFree(lut);
  return ok;
}

namespace {

template <typename R, typename F>
R withGamut(KvHandle h, R fallback, F&& f) {
  return quiet<R>(fallback, [&] { return handles().visit<GamutBoundary>(h, [&](const GamutBoundary& g) { return f(g); }); });
}

V3 labVector(KvHandle color) {
  const science::Lab l = labOf(color);
  return {l.L, l.a, l.b};
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvExtractGamutBoundary3DFromProfile(KvHandle profilePath, int32_t intent, void* reserved,
                                                       int64_t* error) {
  return guarded<int64_t>(error, 0, [&] { return handles().add(extract(stringText(profilePath), intent)); });
}

KV_EXPORT uint8_t KvGamutBoundary3DRelease(KvHandle h) {
  return quiet<uint8_t>(0, [&] { return handles().release(h, Kind::GamutBoundary) ? 1 : 0; });
}

KV_EXPORT uint8_t KvColorInGamut(KvHandle h, KvHandle color) {
  return quiet<uint8_t>(0, [&] {
    const V3 q = labVector(color);
    return withGamut<uint8_t>(h, 0, [&](const GamutBoundary& g) {
      double boundary, length;
      g.reach(q, boundary, length);
      return static_cast<uint8_t>(length <= boundary + 1e-9 ? 1 : 0);
    });
  });
}

KV_EXPORT uint8_t KvColorInGamutGetDistance(KvHandle h, KvHandle color, double* distance) {
  return quiet<uint8_t>(0, [&] {
    const V3 q = labVector(color);
    return withGamut<uint8_t>(h, 0, [&](const GamutBoundary& g) {
      double boundary, length;
      g.reach(q, boundary, length);
      if (distance)
        *distance = std::max(0.0, length - boundary);
      return static_cast<uint8_t>(length <= boundary + 1e-9 ? 1 : 0);
    });
  });
}

KV_EXPORT int64_t KvGetNumberOfGamutBoundaryFaces(KvHandle h) {
  return withGamut<int64_t>(h, 0, [](const GamutBoundary& g) { return static_cast<int64_t>(g.faces.size()); });
}

KV_EXPORT int64_t KvGetNumberOfGamutBoundaryVertices(KvHandle h) {
  return withGamut<int64_t>(h, 0, [](const GamutBoundary& g) { return static_cast<int64_t>(g.dirs.size()); });
}

KV_EXPORT int64_t KvGetNumberOfGamutBoundaryEdge(KvHandle h) {
  return withGamut<int64_t>(h, 0, [](const GamutBoundary& g) { return static_cast<int64_t>(g.faces.size() * 3 / 2); });
}

KV_EXPORT uint8_t KvGetGamutBoundaryFaceIDs(KvHandle h, int64_t face, int64_t* ids) {
  return withGamut<uint8_t>(h, 0, [&](const GamutBoundary& g) -> uint8_t {
    if (!ids || face < 0 || face >= static_cast<int64_t>(g.faces.size()))
      return 0;
    for (int k = 0; k < 3; ++k)
      ids[k] = g.faces[static_cast<size_t>(face)][k];
    return 1;
  });
}

KV_EXPORT uint8_t KvGetGamutBoundaryVertex(KvHandle h, int64_t index, KvHandle* color) {
  return quiet<uint8_t>(0, [&]() -> uint8_t {
    if (!color)
      return 0;
    const auto v = withGamut<std::optional<V3>>(h, std::nullopt, [&](const GamutBoundary& g) -> std::optional<V3> {
      if (index < 0 || index >= static_cast<int64_t>(g.dirs.size()))
        return std::nullopt;
      return g.vertex(static_cast<size_t>(index));
    });
    if (!v)
      return 0;
    *color = makeColor(KV_CS_LAB, {(*v)[0], (*v)[1], (*v)[2]});
    return 1;
  });
}

// The outline at lightness L: *count points (3..3600; another value gives
// 18) at equal hue steps from 0 degrees, each at the largest chroma inside.
KV_EXPORT const KvHandle* KvGetGamutBoundarySliceForL(KvHandle h, double L, int32_t* count, int64_t* error) {
  thread_local std::vector<KvHandle> result;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    require(std::isfinite(L), KV_ERR_BAD_VALUE);
    const int n = *count >= 3 && *count <= 3600 ? *count : 18;
    *count = 0;
    const auto gamut = handles().get<GamutBoundary>(h);
    std::vector<KvHandle> made;
    try {
      for (int i = 0; i < n; ++i) {
        const double hue = 2 * M_PI * i / n;
        double lo = 0, hi = 0;
        double boundary, length;
        gamut->reach({L, 0, 0}, boundary, length);
        if (length <= boundary) {
          hi = 200;
          for (int it = 0; it < 40; ++it) {
            const double c = (lo + hi) / 2;
            gamut->reach({L, c * std::cos(hue), c * std::sin(hue)}, boundary, length);
            (length <= boundary ? lo : hi) = c;
          }
        }
        made.push_back(makeColor(KV_CS_LAB, {L, lo * std::cos(hue), lo * std::sin(hue)}));
      }
    } catch (...) {
      for (KvHandle c : made)
        handles().release(c, Kind::Color);
      throw;
    }
    result = std::move(made);
    *count = n;
    return result.data();
  });
}

} // extern "C"
