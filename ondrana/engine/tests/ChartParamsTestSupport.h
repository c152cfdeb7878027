#pragma once
// Shared helpers of the chart-parameter tests: patches with targets and
// readings, and what the engine holds in a parameter object.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/ColorValue.h"
#include "engine/tests/EngineTestSupport.h"
#include "core/IlluminationModeList.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/SpectralColorValue.h"
#include "engine/VantorUtilities.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <vector>

namespace chartparams {

template <typename Signature, typename... Args>
auto engine(const char* name, Args... args) {
  return vdt::binder::vantor().call<Signature>(name, args...);
}
template <typename Signature, typename... Args>
auto engine(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::vantor().call(fn, args...);
}

inline void releaseParams(int64_t params) {
  if (params)
    engine(VDT_FN(KvProfilePrinterParamsRelease), params);
}

// A colour value of the colour space holding the coordinates (the caller's).
inline KvCT::ColorValue* makeValue(KvCT::KvColorSpace colorSpace, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(colorSpace);
  if (value && !value->setCoordinates(coordinates)) {
    delete value;
    return nullptr;
  }
  return value;
}

// A flat reflectance of 36 values, 380 to 730 nm.
inline KvCT::ColorValue* flatSpectrum(double level) {
  return new KvCT::SpectralColorValue(std::vector<double>(36, level), eDeviceCalibrationStandard(0));
}

// A reading of the condition holding the values in this order.
inline void addReading(KvCT::Patch& patch, eIlluminationMode condition, std::vector<KvCT::ColorValue*> values) {
  auto* reading = new KvCT::MeasuredColorValue(condition, &patch);
  for (KvCT::ColorValue* value : values)
    reading->addColorValue(value);
  patch.addMeasuredColor(reading);
}

// A patch with a target and flat M0 and M2 spectra; a negative level leaves
// that reading out.
inline KvCT::Patch readPatch(KvCT::ColorValue* target, double m0Level, double m2Level) {
  KvCT::Patch patch;
  if (target)
    patch.addTargetColor(target);
  if (m0Level >= 0)
    addReading(patch, eIlluminationM0, {flatSpectrum(m0Level)});
  if (m2Level >= 0)
    addReading(patch, eIlluminationM2, {flatSpectrum(m2Level)});
  return patch;
}

// The params' custom attributes as the engine holds them.
inline QMap<QString, QString> attributesOf(int64_t params) {
  int64_t err = 0;
  const int64_t map = engine(VDT_FN(KvProfilePrinterParamsGetCustomAttributes), params, &err);
  QMap<QString, QString> pairs;
  if (err == 0 && map)
    pairs = VantorUtilities::fromNameValueMap(map);
  if (map)
    engine(VDT_FN(KvNameValueMapRelease), map);
  return pairs;
}

// The params as the engine writes them into a CxF3 document.
inline QString paramsText(int64_t params) {
  int64_t err = 0;
  const int64_t stream = engine(VDT_FN(KvCxf3OpenStream), &err);
  engine(VDT_FN(KvCxf3AddProfileParams), stream, params, &err);
  const char* text = nullptr;
  int64_t length = 0;
  engine(VDT_FN(KvCxf3WriteStream), stream, &text, &length, &err);
  const QString result = err == 0 && text ? QString::fromUtf8(text) : QString();
  engine(VDT_FN(KvCxf3CloseStream), stream, &err);
  return result;
}

// The params as a CxF3 document reads them back: a new object (the
// caller's), 0 when the text holds none.
inline int64_t paramsThroughDocument(int64_t params) {
  const QByteArray text = paramsText(params).toUtf8();
  int64_t err = 0;
  const int64_t stream = engine(VDT_FN(KvCxf3OpenStream), &err);
  int64_t read = 0;
  if (engine(VDT_FN(KvCxf3ReadStream), stream, text.constData(), &err) && err == 0)
    engine(VDT_FN(KvCxf3GetDisplayProfileParams), stream, &read, &err);
  engine(VDT_FN(KvCxf3CloseStream), stream, &err);
  return read;
}

// One colour the engine handed out: its colour space and coordinates.
struct EngineColor {
  int colorSpace = -1;
  std::vector<double> coordinates;
};

// Reads and releases the colours of an engine array.
inline std::vector<EngineColor> takeColors(const int64_t* colors, int count) {
  std::vector<EngineColor> out;
  for (int i = 0; i < count; ++i) {
    int64_t err = 0;
    EngineColor color;
    color.colorSpace = engine(VDT_FN(KvColorGetColorSpace), colors[i], &err);
    color.coordinates.resize(size_t(engine(VDT_FN(KvColorGetNumberOfCoordinates), colors[i], &err)));
    engine(VDT_FN(KvColorGetCoordinates), colors[i], color.coordinates.data(), &err);
    engine(VDT_FN(KvColorRelease), colors[i]);
    out.push_back(color);
  }
  return out;
}

// The brightener data attached to printer-profile parameters.
struct REZData {
  bool present = false;
  std::vector<EngineColor> grayTargets, grayM0, grayM2, chartM0, chartM2;
};

inline REZData rezDataOf(int64_t params) {
  REZData data;
  int64_t err = 0;
  const int64_t rez = engine(VDT_FN(KvProfilePrinterParamsGetREZParams), params, &err);
  if (err != 0 || !rez)
    return data;
  data.present = true;
  const int64_t *targets = nullptr, *m0 = nullptr, *m2 = nullptr;
  int32_t count = 0;
  if (engine(VDT_FN(KvProfileREZParamsGetGrayPatches), rez, &targets, &m0, &m2, &count, &err)) {
    data.grayTargets = takeColors(targets, count);
    data.grayM0 = takeColors(m0, count);
    data.grayM2 = takeColors(m2, count);
  }
  if (engine(VDT_FN(KvProfileREZParamsGetMeasuredUVSpectrals), rez, &m0, &m2, &count, &err)) {
    data.chartM0 = takeColors(m0, count);
    data.chartM2 = takeColors(m2, count);
  }
  engine(VDT_FN(KvProfileREZParamsRelease), rez);
  return data;
}

} // namespace chartparams
