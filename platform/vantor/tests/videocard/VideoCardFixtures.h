#pragma once
// Display profiles with video-card curves, made with LittleCMS, and the
// virtual monitors behind the screens.

#include "../profiling/ProfilingFixtures.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "VirtualMonitor.h"

#include <lcms2.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace vantor::test {

inline constexpr uint32_t kHardwareCurvesSig = 0x6B766C63;  // 'kvlc'

// An sRGB display profile whose 'vcgt' (a 256-entry table, as LittleCMS
// writes one) holds the gamma curves `g`.
inline cmsHPROFILE profileWithVcgt(const std::array<double, 3>& g) {
  cmsHPROFILE h = cmsCreate_sRGBProfile();
  cmsToneCurve* curves[3];
  for (int c = 0; c < 3; ++c)
    curves[c] = cmsBuildGamma(nullptr, g[size_t(c)]);
  cmsWriteTag(h, cmsSigVcgtTag, curves);
  for (cmsToneCurve* c : curves)
    cmsFreeToneCurve(c);
  return h;
}

// What LittleCMS itself reads from the profile's 'vcgt': 768 values.
inline std::vector<uint16_t> lcmsVcgt(const std::vector<uint8_t>& file) {
  cmsHPROFILE h = cmsOpenProfileFromMem(file.data(), static_cast<cmsUInt32Number>(file.size()));
  std::vector<uint16_t> out;
  if (!h)
    return out;
  if (auto* curves = static_cast<cmsToneCurve**>(cmsReadTag(h, cmsSigVcgtTag)))
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 256; ++i)
        out.push_back(cmsEvalToneCurve16(curves[c], static_cast<cmsUInt16Number>(i * 257)));
  cmsCloseProfile(h);
  return out;
}

// Raw bytes of a table-type 'vcgt': 3 channels of 256 16-bit entries.
inline std::vector<uint8_t> vcgtTableBytes(const std::vector<uint16_t>& curves) {
  std::vector<uint8_t> b = {'v', 'c', 'g', 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 2};
  for (const uint16_t v : curves) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v & 0xFF));
  }
  return b;
}

// Curves x^g per channel, as 768 values.
inline std::vector<uint16_t> gammaCurves(const std::array<double, 3>& g) {
  std::vector<uint16_t> v;
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i)
      v.push_back(static_cast<uint16_t>(std::lround(std::pow(i / 255.0, g[size_t(c)]) * 65535.0)));
  return v;
}

// The process's virtual monitors, from the bundle beside the engine.
inline vdt::binder::Library& monitors() {
  ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
  return vdt::binder::virtualMonitor();
}

inline std::vector<uint16_t> monitorRamps(int screen) {
  std::vector<uint16_t> v(768);
  monitors().call(VDT_FN(VmGetRamps), screen, v.data(),
                  v.data() + 256, v.data() + 512, 256);
  return v;
}

inline std::vector<uint16_t> identityRamps() {
  std::vector<uint16_t> v;
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i)
      v.push_back(static_cast<uint16_t>(i * 257));
  return v;
}

} // namespace vantor::test
