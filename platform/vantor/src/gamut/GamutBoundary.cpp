// The gamut of a device profile: for every lightness row (each half unit of
// L*) and every whole degree of hue, the chroma at which that hue leaves the
// gamut, read off the device colours of the ink cube's faces; and, for the
// viewers, a closed triangle mesh (a subdivided icosahedron around the
// middle of the lightness range) whose vertices lie on that boundary.
//
// The rows come from a lattice over the faces of the device cube (the whole
// cube for three channels or fewer): in every lattice square the line where
// L* crosses a row is drawn between the square's edges (linear between the
// lattice's colours), and each degree of hue takes the farthest point at
// which its ray meets such a line. The outline of a lightness is the image
// of those lines, so between lattice points it is drawn, not guessed from
// the nearest sample.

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
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace vantor {

namespace {

using V3 = std::array<double, 3>;

double dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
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

constexpr double kRowStep = 0.5;  // L* between rows
constexpr int kRows = 201;        // L* 0 to 100
constexpr int kHues = 360;        // whole degrees

// cos and sin of each whole degree.
const std::array<std::array<double, 2>, kHues>& degreeRays() {
  static const auto rays = [] {
    std::array<std::array<double, 2>, kHues> r{};
    for (int d = 0; d < kHues; ++d)
      r[d] = {std::cos(d * M_PI / 180), std::sin(d * M_PI / 180)};
    return r;
  }();
  return rays;
}

// The outline lines of some faces: per row and degree the farthest chroma
// met, -1 where no line crosses that ray.
struct Rows {
  std::vector<double> chroma = std::vector<double>(static_cast<size_t>(kRows) * kHues, -1.0);

  // The line from (a1, b1) to (a2, b2) in row r, met by the ray of every
  // whole degree between its ends' hues.
  void line(int r, double a1, double b1, double a2, double b2) {
    const double h1 = std::atan2(b1, a1) * 180 / M_PI;
    double span = std::atan2(b2, a2) * 180 / M_PI - h1;
    if (span > 180)
      span -= 360;
    else if (span < -180)
      span += 360;
    const double lo = std::min(h1, h1 + span), hi = std::max(h1, h1 + span);
    const auto& rays = degreeRays();
    double* row = &chroma[static_cast<size_t>(r) * kHues];
    for (int deg = static_cast<int>(std::ceil(lo)); deg <= static_cast<int>(std::floor(hi)); ++deg) {
      const int d = ((deg % kHues) + kHues) % kHues;
      const double c = rays[d][0], s = rays[d][1];
      // Where the line crosses the ray's line: the side of each end.
      const double s1 = a1 * s - b1 * c, s2 = a2 * s - b2 * c;
      const double f = s1 == s2 ? 0.0 : std::clamp(s1 / (s1 - s2), 0.0, 1.0);
      const double reach = (a1 + f * (a2 - a1)) * c + (b1 + f * (b2 - b1)) * s;
      if (reach >= 0 && reach > row[d])
        row[d] = reach;
    }
  }

  // The rows a lattice square's four corners (in order round it) cross.
  void square(const cmsCIELab* q[4]) {
    double lo = q[0]->L, hi = q[0]->L;
    for (int k = 1; k < 4; ++k) {
      lo = std::min(lo, q[k]->L);
      hi = std::max(hi, q[k]->L);
    }
    if (!(hi > lo))
      return;
    const double centre = (q[0]->L + q[1]->L + q[2]->L + q[3]->L) / 4;
    for (int r = std::max(0, static_cast<int>(std::ceil(lo / kRowStep))); r < kRows && r * kRowStep <= hi; ++r) {
      const double level = r * kRowStep;
      bool above[4];
      for (int k = 0; k < 4; ++k)
        above[k] = q[k]->L >= level;
      // The crossing on edge e (corner e to corner e + 1), if any.
      double at[4][2];
      bool crosses[4];
      int n = 0;
      for (int e = 0; e < 4; ++e) {
        const cmsCIELab& a = *q[e];
        const cmsCIELab& b = *q[(e + 1) % 4];
        crosses[e] = above[e] != above[(e + 1) % 4];
        if (!crosses[e])
          continue;
        const double f = (level - a.L) / (b.L - a.L);
        at[e][0] = a.a + f * (b.a - a.a);
        at[e][1] = a.b + f * (b.b - a.b);
        ++n;
      }
      auto join = [&](int e1, int e2) { line(r, at[e1][0], at[e1][1], at[e2][0], at[e2][1]); };
      if (n == 2) {
        int first = -1;
        for (int e = 0; e < 4; ++e)
          if (crosses[e]) {
            if (first < 0)
              first = e;
            else
              join(first, e);
          }
      } else if (n == 4) {
        // A saddle: the square's middle says which corners the lines part.
        if ((centre >= level) == above[0]) {
          join(0, 1);
          join(2, 3);
        } else {
          join(3, 0);
          join(1, 2);
        }
      }
    }
  }

  void merge(const Rows& other) {
    for (size_t i = 0; i < chroma.size(); ++i)
      chroma[i] = std::max(chroma[i], other.chroma[i]);
  }
};

} // namespace

class GamutBoundary : public TypedObject<Kind::GamutBoundary> {
 public:
  double lowest = 0, highest = 0;  // L* of the darkest and the lightest device colour
  std::vector<double> chroma;      // kRows x kHues; -1 where the hue has no outline
  V3 centre{50, 0, 0};             // of the mesh: the middle of the lightness range
  std::vector<V3> dirs;
  std::vector<double> radius;
  std::vector<std::array<int64_t, 3>> faces;

  V3 vertex(size_t i) const {
    return {centre[0] + radius[i] * dirs[i][0], centre[1] + radius[i] * dirs[i][1],
            centre[2] + radius[i] * dirs[i][2]};
  }

  // The chroma at which the hue (in degrees) leaves the gamut at lightness
  // L: between degrees and between rows linear; 0 outside the lightness
  // range and where the hue has no outline.
  double chromaAt(double L, double hue) const {
    if (!(L >= lowest && L <= highest))
      return 0;
    auto row = [&](int r) {
      if (r < 0 || r >= kRows)
        return 0.0;
      double h = std::fmod(hue, 360.0);
      if (h < 0)
        h += 360;
      const int d0 = std::min(static_cast<int>(h), kHues - 1);
      const double f = h - d0;
      const double* c = &chroma[static_cast<size_t>(r) * kHues];
      return (1 - f) * std::max(0.0, c[d0]) + f * std::max(0.0, c[(d0 + 1) % kHues]);
    };
    const double at = L / kRowStep;
    const int r0 = static_cast<int>(std::floor(at));
    const double f = at - r0;
    return f > 0 ? (1 - f) * row(r0) + f * row(r0 + 1) : row(r0);
  }

  static double hueOf(const V3& lab) {
    const double h = std::atan2(lab[2], lab[1]) * 180 / M_PI;
    return h < 0 ? h + 360 : h;
  }

  bool inside(const V3& lab) const {
    if (!(lab[0] >= lowest && lab[0] <= highest))
      return false;
    return std::hypot(lab[1], lab[2]) <= chromaAt(lab[0], hueOf(lab)) + 1e-9;
  }

  // How far outside: beyond the outline at the colour's lightness, or,
  // beyond the lightness range, from the nearest lightness of it. 0 inside.
  double distance(const V3& lab) const {
    if (inside(lab))
      return 0;
    const double L = std::clamp(lab[0], lowest, highest);
    const double beyond = std::max(0.0, std::hypot(lab[1], lab[2]) - chromaAt(L, hueOf(lab)));
    return std::hypot(lab[0] - L, beyond);
  }
};

namespace {

// The faces of the device cube that the rows are read from, and their
// lattice: `free` channels run over the lattice, the others are none or
// full. Enough faces and points that the outline is drawn to a tenth of a
// unit of chroma, within about 150,000 device colours.
struct Lattice {
  int free = 0;   // channels that run over the lattice on each face
  int steps = 0;  // lattice steps along each of them
  std::vector<std::vector<int>> freeChannels;  // per face
  std::vector<std::vector<double>> fixed;      // per face: each channel's value (0 or 1), free ones unused
};

Lattice latticeFor(int channels) {
  Lattice l;
  l.free = channels <= 3 ? channels : channels <= 5 ? 3 : 2;
  std::vector<int> pick(static_cast<size_t>(l.free));
  // Every choice of free channels, then every corner of the others.
  std::function<void(int, int)> choose = [&](int from, int k) {
    if (k == l.free) {
      const int others = channels - l.free;
      for (int corner = 0; corner < (1 << others); ++corner) {
        std::vector<double> values(static_cast<size_t>(channels), 0.0);
        int bit = 0;
        for (int ch = 0; ch < channels; ++ch)
          if (std::find(pick.begin(), pick.end(), ch) == pick.end())
            values[static_cast<size_t>(ch)] = (corner >> bit++) & 1 ? 1.0 : 0.0;
        l.freeChannels.push_back(pick);
        l.fixed.push_back(std::move(values));
      }
      return;
    }
    for (int ch = from; ch < channels; ++ch) {
      pick[static_cast<size_t>(k)] = ch;
      choose(ch + 1, k + 1);
    }
  };
  choose(0, 0);
  const double perFace = 150000.0 / static_cast<double>(l.freeChannels.size());
  const int fitting = static_cast<int>(std::floor(std::pow(perFace, 1.0 / l.free))) - 1;
  // Grey's one channel needs no more than a point per level.
  l.steps = std::clamp(fitting, 8, l.free == 1 ? 400 : 48);
  return l;
}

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
  std::unique_ptr<void, void (*)(void*)> transform(t, [](void* x) { cmsDeleteTransform(static_cast<cmsHTRANSFORM>(x)); });

  const Lattice lattice = latticeFor(channels);
  const int n = lattice.steps + 1;
  size_t perFace = 1;
  for (int k = 0; k < lattice.free; ++k)
    perFace *= static_cast<size_t>(n);
  // The faces in fixed runs, each run with rows of its own, merged by the
  // largest chroma afterwards: the same rows on any number of threads. The
  // transform keeps no cache (cmsFLAGS_NOCACHE), so the threads share it.
  const size_t faceCount = lattice.freeChannels.size();
  const size_t runs = std::min<size_t>(faceCount, 16);
  std::vector<Rows> rows(runs);
  struct Extremes {
    double lowest = 1e9, highest = -1e9, farthest = 0;
  };
  std::vector<Extremes> extremes(runs);
  creator::parallelFor(
      runs, threads,
      [&](size_t run) {
        Rows& out = rows[run];
        Extremes& ex = extremes[run];
        std::vector<double> device(perFace * static_cast<size_t>(channels));
        std::vector<cmsCIELab> colours(perFace);
        for (size_t face = run * faceCount / runs; face < (run + 1) * faceCount / runs; ++face) {
          const std::vector<int>& free = lattice.freeChannels[face];
          for (size_t p = 0; p < perFace; ++p) {
            double* in = &device[p * static_cast<size_t>(channels)];
            for (int ch = 0; ch < channels; ++ch)
              in[ch] = scale * lattice.fixed[face][static_cast<size_t>(ch)];
            size_t rest = p;
            for (int k = lattice.free - 1; k >= 0; --k) {
              in[free[static_cast<size_t>(k)]] = scale * static_cast<double>(rest % static_cast<size_t>(n)) / lattice.steps;
              rest /= static_cast<size_t>(n);
            }
          }
          cmsDoTransform(t, device.data(), colours.data(), static_cast<cmsUInt32Number>(perFace));
          for (const cmsCIELab& l : colours) {
            ex.lowest = std::min(ex.lowest, l.L);
            ex.highest = std::max(ex.highest, l.L);
            ex.farthest = std::max(ex.farthest, std::sqrt(l.L * l.L + l.a * l.a + l.b * l.b));
          }
          // Every lattice square: two of the free channels step, the rest
          // stand at one of their lattice values.
          for (int u = 0; u < lattice.free; ++u)
            for (int v = u + 1; v < lattice.free; ++v) {
              const size_t strideU = [&] {
                size_t s = 1;
                for (int k = lattice.free - 1; k > u; --k)
                  s *= static_cast<size_t>(n);
                return s;
              }();
              const size_t strideV = [&] {
                size_t s = 1;
                for (int k = lattice.free - 1; k > v; --k)
                  s *= static_cast<size_t>(n);
                return s;
              }();
              for (size_t p = 0; p < perFace; ++p) {
                const size_t iu = p / strideU % static_cast<size_t>(n), iv = p / strideV % static_cast<size_t>(n);
                if (iu + 1 >= static_cast<size_t>(n) || iv + 1 >= static_cast<size_t>(n))
                  continue;
                const cmsCIELab* q[4] = {&colours[p], &colours[p + strideU], &colours[p + strideU + strideV],
                                         &colours[p + strideV]};
                out.square(q);
              }
            }
        }
      },
      cancelled);
  if (cancelled && cancelled->load())
    return nullptr;
  auto g = std::make_shared<GamutBoundary>();
  Rows merged = std::move(rows[0]);
  Extremes all;
  for (size_t run = 0; run < runs; ++run) {
    if (run > 0)
      merged.merge(rows[run]);
    all.lowest = std::min(all.lowest, extremes[run].lowest);
    all.highest = std::max(all.highest, extremes[run].highest);
    all.farthest = std::max(all.farthest, extremes[run].farthest);
  }
  g->chroma = std::move(merged.chroma);
  g->lowest = all.lowest;
  g->highest = all.highest;

  // The mesh: from the middle of the lightness range along each direction
  // to where the gamut ends (its outermost end, should a ray leave and
  // enter again).
  g->centre = {(g->lowest + g->highest) / 2, 0, 0};
  icosphere(3, g->dirs, g->faces);
  g->radius.assign(g->dirs.size(), 0.0);
  const double far = all.farthest + std::fabs(g->centre[0]) + 1;
  constexpr double kStep = 0.25;
  for (size_t i = 0; i < g->dirs.size(); ++i) {
    const V3& d = g->dirs[i];
    auto at = [&](double r) { return V3{g->centre[0] + r * d[0], g->centre[1] + r * d[1], g->centre[2] + r * d[2]}; };
    double out = far;
    while (out > 0 && !g->inside(at(out - kStep)))
      out -= kStep;
    double in = std::max(0.0, out - kStep);
    if (!g->inside(at(in)))
      continue;  // not even the middle: a gamut without extent
    for (int it = 0; it < 40; ++it) {
      const double m = (in + out) / 2;
      (g->inside(at(m)) ? in : out) = m;
    }
    g->radius[i] = in;
  }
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
                             sampling.inside[i] = gamut->inside({lab.L, lab.a, lab.b}) ? 0 : 0xFFFF;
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
    return withGamut<uint8_t>(h, 0, [&](const GamutBoundary& g) { return static_cast<uint8_t>(g.inside(q) ? 1 : 0); });
  });
}

KV_EXPORT uint8_t KvColorInGamutGetDistance(KvHandle h, KvHandle color, double* distance) {
  return quiet<uint8_t>(0, [&] {
    const V3 q = labVector(color);
    return withGamut<uint8_t>(h, 0, [&](const GamutBoundary& g) {
      const double d = g.distance(q);
      if (distance)
        *distance = d;
      return static_cast<uint8_t>(d == 0 ? 1 : 0);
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

// The outline at lightness L at equal hue steps from 0 degrees, each point
// at the largest chroma inside: *count points asked (3..3600; another value
// counts as 18), and a point at every degree at the least.
KV_EXPORT const KvHandle* KvGetGamutBoundarySliceForL(KvHandle h, double L, int32_t* count, int64_t* error) {
  thread_local std::vector<KvHandle> result;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    require(std::isfinite(L), KV_ERR_BAD_VALUE);
    const int asked = *count >= 3 && *count <= 3600 ? *count : 18;
    const int n = std::max(asked, 360);
    *count = 0;
    const auto gamut = handles().get<GamutBoundary>(h);
    std::vector<KvHandle> made;
    try {
      for (int i = 0; i < n; ++i) {
        const double hue = 360.0 * i / n;
        const double c = gamut->chromaAt(L, hue);
        made.push_back(makeColor(KV_CS_LAB, {L, c * std::cos(hue * M_PI / 180), c * std::sin(hue * M_PI / 180)}));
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
