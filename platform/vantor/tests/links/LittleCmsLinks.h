#pragma once
// Device links written by LittleCMS for tests: chosen first curves and a
// table whose nodes are a known function of their position.

#include <lcms2.h>

#include <cmath>
#include <string>
#include <vector>

namespace lcmslinks {

// A link LittleCMS writes: the input's curves (gamma, straight when 0),
// a table of `grid` nodes whose outputs are a fixed function of the node,
// and straight output curves.
inline double nodeValue(int channel, const std::vector<double>& in) {
  double v = 0.1 * channel;
  for (size_t i = 0; i < in.size(); ++i)
    v += (0.3 + 0.1 * static_cast<double>(i)) * in[i] * (channel % 2 ? 1 : -1);
  return std::fabs(std::fmod(v + 2.0, 1.0));
}

inline std::string makeLink(const std::string& path, cmsColorSpaceSignature in, cmsColorSpaceSignature out, int grid,
                     double gamma) {
  const cmsUInt32Number nIn = cmsChannelsOf(in), nOut = cmsChannelsOf(out);
  cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(h, 4.3);
  cmsSetDeviceClass(h, cmsSigLinkClass);
  cmsSetColorSpace(h, in);
  cmsSetPCS(h, out);
  cmsPipeline* lut = cmsPipelineAlloc(nullptr, nIn, nOut);
  {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma > 0 ? gamma : 1.0);
    std::vector<cmsToneCurve*> curves(nIn, curve);
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, nIn, curves.data()));
    cmsFreeToneCurve(curve);
  }
  size_t nodes = 1;
  for (cmsUInt32Number i = 0; i < nIn; ++i)
    nodes *= static_cast<size_t>(grid);
  std::vector<cmsUInt16Number> table(nodes * nOut);
  std::vector<double> at(nIn);
  for (size_t node = 0; node < nodes; ++node) {
    size_t rest = node;
    for (int i = static_cast<int>(nIn) - 1; i >= 0; --i) {
      at[static_cast<size_t>(i)] = static_cast<double>(rest % grid) / (grid - 1);
      rest /= grid;
    }
    for (cmsUInt32Number c = 0; c < nOut; ++c)
      table[node * nOut + c] = static_cast<cmsUInt16Number>(std::lround(nodeValue(static_cast<int>(c), at) * 65535));
  }
  cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocCLut16bit(nullptr, grid, nIn, nOut, table.data()));
  cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, nOut, nullptr));
  const bool tagged = cmsWriteTag(h, cmsSigAToB0Tag, lut);
  cmsPipelineFree(lut);
  const bool saved = tagged && cmsSaveProfileToFile(h, path.c_str());
  cmsCloseProfile(h);
  return saved ? path : std::string();
}

} // namespace lcmslinks
