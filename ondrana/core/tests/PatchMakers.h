#pragma once
// Small makers of colour values and hand-made instrument measurements for the
// patch tests and benchmarks.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/ColorValue.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/KorvelDeviceObjects.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace patchtest {

// A colour value of the colour space holding the coordinates (owned by the caller).
inline KvCT::ColorValue* makeValue(KvCT::KvColorSpace colorSpace, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(colorSpace);
  if (value && !value->setCoordinates(coordinates)) {
    delete value;
    return nullptr;
  }
  return value;
}

// A flat reflectance spectrum of 36 values, 380 to 730 nm.
inline std::vector<double> flatSpectrum(double level) { return std::vector<double>(36, level); }

// Framework objects for hand-made instrument measurements.
template <typename Signature, typename... Args>
auto korvel(const char* name, Args... args) {
  return vdt::binder::korvelDevice().call<Signature>(name, args...);
}
template <typename Signature, typename... Args>
auto korvel(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::korvelDevice().call(fn, args...);
}

class FrameworkString {
 public:
  explicit FrameworkString(const std::string& text)
      : handle_(korvel(VDT_FN(KvStringCreateWithCString), text.c_str())) {}
  ~FrameworkString() { korvel(VDT_FN(KvRelease), handle_); }
  FrameworkString(const FrameworkString&) = delete;
  FrameworkString& operator=(const FrameworkString&) = delete;
  int64_t handle() const { return handle_; }

 private:
  int64_t handle_;
};

// One representation of a hand-made measurement.
struct RepresentationFields {
  std::string colorSpace;
  std::vector<double> values;
  std::string illumination;  // empty: no illumination attribute
  std::vector<std::pair<std::string, std::string>> attributes;  // further attributes ("Row", "Column")
};

// The colour engine and the calibration-standard library of the build.
inline void loadEngine() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
  vdt::binder::vantor().reset();
  vdt::binder::korvelStandard().reset();
}

inline void loadFramework() {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  vdt::binder::korvelDevice().reset();
}

// A measurement of the mode with the representations in order; the returned
// object owns the framework reference.
inline KorvelDevice::Measurement makeMeasurement(const std::string& mode,
                                                 const std::vector<RepresentationFields>& representations) {
  const int64_t measurement = korvel(VDT_FN(KvMeasurementCreate));
  {
    FrameworkString modeText(mode);
    korvel(VDT_FN(KvMeasurementSetMode), measurement, modeText.handle());
  }
  for (const RepresentationFields& fields : representations) {
    const int64_t color = korvel(VDT_FN(KvMeasurementColorCreate));
    FrameworkString space(fields.colorSpace);
    korvel(VDT_FN(KvMeasurementColorSetColorSpace), color, space.handle());
    const int64_t values = korvel(VDT_FN(KvArrayCreate));
    for (double v : fields.values) {
      const int64_t number = korvel(VDT_FN(KvStringCreateWithDouble), v);
      korvel(VDT_FN(KvArrayAppendValue), values, number);
      korvel(VDT_FN(KvRelease), number);
    }
    korvel(VDT_FN(KvMeasurementColorSetValues), color, values);
    korvel(VDT_FN(KvRelease), values);
    if (fields.colorSpace == "Spectral") {
      FrameworkString key("Range");
      FrameworkString range("380,730");
      korvel(VDT_FN(KvMeasurementColorSetAttribute), color, key.handle(), range.handle());
    }
    if (!fields.illumination.empty()) {
      FrameworkString key(KorvelDevice::kKvDeviceAttributeIllumination());
      FrameworkString value(fields.illumination);
      korvel(VDT_FN(KvMeasurementColorSetAttribute), color, key.handle(), value.handle());
    }
    for (const auto& [name, text] : fields.attributes) {
      FrameworkString key(name);
      FrameworkString value(text);
      korvel(VDT_FN(KvMeasurementColorSetAttribute), color, key.handle(), value.handle());
    }
    korvel(VDT_FN(KvMeasurementAddColor), measurement, color);
    korvel(VDT_FN(KvRelease), color);
  }
  return KorvelDevice::Measurement(measurement, true);
}

}  // namespace patchtest
