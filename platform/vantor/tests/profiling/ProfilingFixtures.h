#pragma once
// Profiles the profiling tests make with LittleCMS, and small file helpers.

#include "TestHelpers.h"
#include "TestSupport.h"
#include "VantorPrinting.h"
#include "VantorProfiling.h"

#include <lcms2.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vantor::test {

inline std::string tempFolder(const char* hint) { return vdt::test::makeTempFolder(hint).toStdString(); }

inline std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> saved(cmsHPROFILE h) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(h, nullptr, &size);
  std::vector<uint8_t> bytes(size);
  cmsSaveProfileToMem(h, bytes.data(), &size);
  cmsCloseProfile(h);
  return bytes;
}

inline std::string resourceProfile(const char* name) { return std::string(VANTOR_PROFILE_DIR "/") + name; }

// A display profile of sRGB's primaries and D65 white whose curves end in
// `blackOffset`: the black's Y, the white's 1 (LittleCMS clips the curves
// at 1).
inline cmsHPROFILE displayProfile(double blackOffset) {
  const cmsCIExyY white{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
  // Type 6: Y = (a X + b)^g + c.
  const double params[] = {2.2, 1.0, 0.0, blackOffset};
  cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 6, params);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE h = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(curve);
  return h;
}

// Owns an engine profile handle.
struct OpenProfile {
  explicit OpenProfile(const std::string& path) {
    Str p(path);
    h = KvProfileFromPathCreate(p.h, &error);
  }
  ~OpenProfile() { KvProfileRelease(h); }
  OpenProfile(const OpenProfile&) = delete;
  OpenProfile& operator=(const OpenProfile&) = delete;
  KvHandle h = 0;
  int64_t error = -1;
};

// The raw bytes of a tag as LittleCMS reads them from a file; empty when it
// has no such tag.
inline std::vector<uint8_t> rawTag(const std::vector<uint8_t>& file, uint32_t sig) {
  cmsHPROFILE h = cmsOpenProfileFromMem(file.data(), static_cast<cmsUInt32Number>(file.size()));
  std::vector<uint8_t> out;
  if (!h)
    return out;
  const auto tag = static_cast<cmsTagSignature>(sig);
  if (cmsIsTag(h, tag)) {
    const cmsUInt32Number n = cmsReadRawTag(h, tag, nullptr, 0);
    out.resize(n);
    cmsReadRawTag(h, tag, out.data(), n);
  }
  cmsCloseProfile(h);
  return out;
}

inline std::vector<uint32_t> tagSignatures(const std::vector<uint8_t>& file) {
  cmsHPROFILE h = cmsOpenProfileFromMem(file.data(), static_cast<cmsUInt32Number>(file.size()));
  std::vector<uint32_t> out;
  if (!h)
    return out;
  const cmsInt32Number n = cmsGetTagCount(h);
  for (cmsInt32Number i = 0; i < n; ++i)
    out.push_back(static_cast<uint32_t>(cmsGetTagSignature(h, static_cast<cmsUInt32Number>(i))));
  cmsCloseProfile(h);
  return out;
}

} // namespace vantor::test
