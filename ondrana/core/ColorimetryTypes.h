#pragma once
// Small codes the colorimetric colour values pass to the engine.

#include <cstdint>

namespace KvCT {

// The engine's standard-illuminant code (1 is D50, the toolkit's default).
using KvIlluminantType = int32_t;
// The engine's observer code (0 is the 2 degree observer, the default).
using KvObserverType = int32_t;
// The engine's measurement type of KvConvertSpectralToXyz (0 reflectance).
using KvMeasurementType = int32_t;

constexpr KvIlluminantType kDefaultIlluminant = 1;
constexpr KvObserverType kDefaultObserver = 0;

}  // namespace KvCT
