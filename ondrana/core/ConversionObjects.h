#pragma once
// The engine objects of one colour conversion, released together whichever
// way the conversion ends, and the set-up shared by the conversions under a
// lighting.

#include "core/ColorEngine.h"

#include <QString>

#include <cstdint>
#include <vector>

class LightingInfo;

namespace KvCT {

struct ConversionObjects {
  int64_t definition = 0;
  int64_t illuminant = 0;
  std::vector<_KvColor*> colors;

  ConversionObjects() = default;
  ConversionObjects(const ConversionObjects&) = delete;
  ConversionObjects& operator=(const ConversionObjects&) = delete;
  ~ConversionObjects() {
    for (_KvColor* color : colors)
      Engine::colorRelease(color);
    Engine::illuminantRelease(illuminant);
    Engine::colorSpaceDefinitionRelease(definition);
  }
  _KvColor* keep(_KvColor* color) {
    if (color)
      colors.push_back(color);
    return color;
  }
};

// Makes a D50 L*a*b* definition with the default observer and the lighting's
// illuminant (standard, daylight or a named spectrum). False, with the
// failed step logged under `caller`, when the engine refuses one.
bool prepareLightingConversion(const QString& caller, const LightingInfo& lighting, ConversionObjects& objects);

}  // namespace KvCT
