#pragma once
// Scanner profile builds for the tests and the benchmark: the bundled engine
// reached through the binder, as the profiling program calls it, and the
// synthetic scans of the build's test data sampled where the scanner pages
// sample them.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "VantorProfiling.h"
#include "scantargets/BundledEngines.h"
#include "scantargets/References.h"
#include "scantargets/Render.h"
#include "scantargets/TiffFiles.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace scantest {

using scantargets::Rgb;

inline vdt::binder::Library& engine() { return scantargets::bundledVantor(); }
inline scantargets::Engines& engines() { return scantargets::bundledEngines(); }

inline std::string scanPath(int code, const std::string& variant) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d_", code);
  return std::string(VANTOR_SCAN_DATA "/scans/") + name + scantargets::kindOf(code).slug + "_" + variant + ".tif";
}

// The patches' colours as the pages sample them: the mean of the square
// they sample around each patch's centre (0..255).
inline std::vector<Rgb> sample(const scantargets::Picture& picture, const scantargets::Target& target,
                               const scantargets::Homography& toPicture) {
  std::vector<Rgb> out;
  const double scale = picture.ppi / target.kind->ppi;
  const double half = target.sampleHalf * scale;
  for (const auto& p : target.patches) {
    const scantargets::Point c = scantargets::mapped(toPicture, p.centre);
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int y = static_cast<int>(std::ceil(c.y - half)); y <= static_cast<int>(std::floor(c.y + half)); ++y)
      for (int x = static_cast<int>(std::ceil(c.x - half)); x <= static_cast<int>(std::floor(c.x + half)); ++x) {
        const uint16_t* px = picture.at(x, y);
        for (int ch = 0; ch < 3; ++ch)
          sum[ch] += px[ch] / 257.0;
        ++n;
      }
    out.push_back({sum[0] / n, sum[1] / n, sum[2] / n});
  }
  return out;
}

// A scan file of the test data at its kind's resolution, sampled.
inline std::vector<Rgb> sampledFile(int code, const std::string& variant) {
  const scantargets::Target target = scantargets::makeTarget(code);
  const scantargets::Picture p = scantargets::readTiff(scanPath(code, variant));
  const double s = p.ppi / target.kind->ppi;
  return sample(p, target, {s, 0, 0, 0, s, 0, 0, 0, 1});
}

inline std::vector<scantargets::Lab> referenceLabs(int code) {
  std::vector<scantargets::Lab> out;
  for (const auto& r : scantargets::referencesOf(scantargets::makeTarget(code), engines()))
    out.push_back(r.lab);
  return out;
}

// Engine colours, released with the set.
class Colors {
 public:
  Colors() = default;
  Colors(const Colors&) = delete;
  Colors& operator=(const Colors&) = delete;
  ~Colors() {
    for (KvHandle h : handles)
      engine().call(VDT_FN(KvColorRelease), h);
  }
  KvHandle add(const double* v, int32_t space) {
    int64_t error = 0;
    const KvHandle h = engine().call(VDT_FN(KvColorCreate), v, int32_t{3}, space, int64_t{0}, &error);
    handles.push_back(h);
    return h;
  }
  std::vector<KvHandle> handles;
};

struct Build {
  KvHandle profile = 0;
  int64_t error = -1;
  KvHandle params = 0;
  int64_t paramsError = -1;  // of making and setting the parameters
};

// The engine's target code of a kind, as the target kinds give it for the
// patch count they hand over; -1 for the kinds built as any layout.
inline int32_t engineCode(int code, size_t patches) {
  const auto& k = scantargets::kindOf(code);
  if (k.family == scantargets::Family::Tabula)
    return code;
  if (k.family == scantargets::Family::Hct)
    return -1;
  return k.kodak || patches == 264 ? 7 : 10;
}

// A build as the scanner workflow makes it: parameters, version, embedded
// version, the creation of the kind's code (or any layout, with the
// patches' row and column), then the figures are read.
inline Build build(int code, const std::vector<scantargets::Lab>& labs, const std::vector<Rgb>& rgb,
                   const std::string& path, int32_t version = 4, int32_t embedded = -1) {
  auto& e = engine();
  Build b;
  int64_t errors[3] = {-1, -1, -1};
  b.params = e.call(VDT_FN(KvProfileInputParamsCreate), &errors[0]);
  e.call(VDT_FN(KvProfileInputParamsSetProfileVersion), b.params,
         version, &errors[1]);
  e.call(VDT_FN(KvProfileInputParamsSetEmbeddedProfileVersion),
         b.params, embedded, &errors[2]);
  b.paramsError = errors[0] ? errors[0] : errors[1] ? errors[1] : errors[2];
  Colors colors;
  std::vector<KvHandle> labHandles, rgbHandles;
  for (size_t i = 0; i < labs.size(); ++i) {
    const double l[3] = {labs[i].L, labs[i].a, labs[i].b};
    labHandles.push_back(colors.add(l, KV_CS_LAB));
    rgbHandles.push_back(colors.add(rgb[i].data(), KV_CS_RGB));
  }
  const KvHandle file = e.call(VDT_FN(KvUniStringCreate), path.c_str());
  const int32_t n = static_cast<int32_t>(labs.size());
  const int32_t engineTarget = engineCode(code, labs.size());
  if (engineTarget < 0) {
    std::vector<int32_t> pairs;
    for (const auto& p : scantargets::makeTarget(code).patches) {
      pairs.push_back(p.row - 1);
      pairs.push_back(p.column - 1);
    }
    b.profile = e.call(VDT_FN(KvProfileScannerGenericCreate), labHandles.data(),
                       rgbHandles.data(), n, n, pairs.data(), pairs.data(),
                       b.params, file, &b.error);
  } else {
    b.profile = e.call(VDT_FN(KvProfileScannerCreate), engineTarget, labHandles.data(),
                       rgbHandles.data(), n, n, b.params, file, &b.error);
  }
  e.call(VDT_FN(KvUniStringRelease), file);
  return b;
}

inline void release(Build& b) {
  engine().call(VDT_FN(KvInputProfileRelease), b.profile);
  engine().call(VDT_FN(KvProfileInputParamsRelease), b.params);
  b = {};
}

} // namespace scantest
