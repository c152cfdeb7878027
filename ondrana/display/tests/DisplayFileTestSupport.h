#pragma once
// Shared by the display file and patch-set page tests: a display run's
// patch lists built from plain numbers, so that a writer and a reader in
// another process agree on what the file must hold.

#include "formats/cxf3/tests/CxfSerialTestSupport.h"

#include "core/DeviceColorValues.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/XYZColorValue.h"

#include <QList>

#include <memory>
#include <vector>

namespace displayfiletest {

inline std::vector<double> rgbOf(int role, int i) {
  return {double((i * 37 + role * 11) % 256), double((i * 59 + role * 23) % 256), double((i * 83 + role * 5) % 256)};
}
inline std::vector<double> xyzOf(int role, int i) {
  return {1.0 + 0.5 * i + role, 2.0 + 0.25 * i + role, 3.0 + 0.125 * i + role};
}
inline std::vector<double> labOf(int role, int i) { return {10.0 + i, double(role) - 5.0, 2.0 * i - 7.0}; }
inline std::vector<double> flareOf(int i) { return {0.21 + 0.01 * i, 0.22 + 0.01 * i, 0.24 + 0.01 * i}; }

inline void measure(KvCT::Patch& patch, const std::vector<double>& xyz) {
  auto* measured = new KvCT::MeasuredColorValue(eIlluminationEmissive, &patch);
  measured->addColorValue(new KvCT::XYZColorValue(xyz));
  patch.addMeasuredColor(measured);
}

// `count` patches of a role: RGB targets, spot colours also L*a*b* and
// spectral, image colours also L*a*b*; measured when asked.
inline QList<KvCT::Patch> rolePatches(int role, int count, bool measured) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    patch.addTargetColor(new KvCT::RgbColorValue(rgbOf(role, i)));
    if (role == 2 || role == 3)
      patch.addTargetColor(new KvCT::LabColorValue(labOf(role, i), KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
    if (role == 2)
      patch.addTargetColor(cxfserialtest::spectrum(i));
    if (measured)
      measure(patch, xyzOf(role, i));
    patches.append(patch);
  }
  return patches;
}

// Emissive flare readings as the flare page keeps them.
struct FlareReadings {
  explicit FlareReadings(int count) {
    for (int i = 0; i < count; ++i) {
      values.push_back(std::make_unique<KvCT::MeasuredColorValue>(eIlluminationEmissive, nullptr));
      values.back()->addColorValue(new KvCT::XYZColorValue(flareOf(i)));
    }
  }
  std::vector<KvCT::MeasuredColorValue*> pointers() const {
    std::vector<KvCT::MeasuredColorValue*> out;
    for (const auto& value : values)
      out.push_back(value.get());
    return out;
  }
  std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> values;
};

// The run's four roles with `counts` patches each.
inline void fillRun(DisplayMeasurementInfo& info, const std::vector<int>& counts, bool measured) {
  for (int role = 0; role < int(counts.size()); ++role)
    info.setPatches(role, rolePatches(role, counts[size_t(role)], measured));
}

inline std::vector<double> xyzOfReading(KvCT::MeasuredColorValue* reading) {
  KvCT::ColorValue* value = nullptr;
  if (!reading || !reading->colorValue(KvCT::KvCS_XYZ, value) || !value)
    return {};
  return value->coordinates();
}

inline std::vector<double> targetIn(KvCT::Patch& patch, KvCT::KvColorSpace space) {
  KvCT::ColorValue* value = nullptr;
  if (!patch.targetColor(space, value) || !value)
    return {};
  return value->coordinates();
}

}  // namespace displayfiletest
