#pragma once
// A display profile of this program's own, built by the engine from the
// display options over a simulated screen, and the virtual monitors' ramps.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/WorkflowKind.h"
#include "display/DisplayProfileEngine.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "build/DisplayProfileWrapper.h"
#include "core/MeasuredColorValue.h"
#include "core/XYZColorValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

// An sRGB-like screen of 120 cd/m2 with gamma 2.2 and a 0.2 cd/m2 black.
inline KvCT::XYZColorValue screenReading(double r, double g, double b) {
  const double R = std::pow(r / 255.0, 2.2), G = std::pow(g / 255.0, 2.2), B = std::pow(b / 255.0, 2.2);
  return KvCT::XYZColorValue(120.0 * (0.4124 * R + 0.3576 * G + 0.1805 * B) + 0.2 * 0.9505,
                             120.0 * (0.2126 * R + 0.7152 * G + 0.0722 * B) + 0.2,
                             120.0 * (0.0193 * R + 0.1192 * G + 0.9505 * B) + 0.2 * 1.089);
}

// Each patch measured by the screen above from its RGB target.
inline void measureOnScreen(QList<KvCT::Patch>& patches) {
  for (KvCT::Patch& patch : patches) {
    KvCT::ColorValue* target = nullptr;
    ASSERT_TRUE(patch.targetColor(KvCT::KvColorSpace(5), target));
    const auto* rgb = static_cast<KvCT::RgbColorValue*>(target);
    auto* reading = new KvCT::MeasuredColorValue(eIlluminationEmissive, nullptr);
    reading->addColorValue(new KvCT::XYZColorValue(screenReading(rgb->R(), rgb->G(), rgb->B())));
    ASSERT_TRUE(patch.addMeasuredColor(reading));
  }
}

// The options' first pass measured on the screen into the store.
inline void measureFirstPass(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& store) {
  QList<KvCT::Patch> first;
  ASSERT_TRUE(
      DisplayProfileWrapper::targetPreview(DisplayProfileEngine::updateDisplayProfileObject(options, WorkflowKind::DisplayProfile), 0, first));
  measureOnScreen(first);
  store.setPatches(0, first);
}

// Builds and saves a profile of the simulated screen aiming at D65 and
// gamma `gamma`, which makes its curves other than linear.
inline bool saveScreenProfile(const QString& path, double gamma = 1.8) {
  DisplayProfileOptionsInfo options;
  options.gammaValue = gamma;
  DisplayMeasurementInfo store;
  measureFirstPass(options, store);
  return DisplayProfileEngine::buildDisplayProfile(options, store, WorkflowKind::DisplayProfile) &&
         DisplayProfileWrapper::buildProfile(options.displayProfileObject.get()) &&
         DisplayProfileWrapper::saveProfile(options.displayProfileObject.get(), QString(), path);
}

inline vdt::binder::Library& virtualMonitors() {
  ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
  return vdt::binder::virtualMonitor();
}

inline std::vector<uint16_t> virtualMonitorRamps(int screen) {
  std::vector<uint16_t> v(768);
  virtualMonitors().call(VDT_FN(VmGetRamps), screen, v.data(), v.data() + 256, v.data() + 512, 256);
  return v;
}

inline std::vector<uint16_t> linearRamps() {
  std::vector<uint16_t> v;
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i)
      v.push_back(static_cast<uint16_t>(i * 257));
  return v;
}
