/*
 * Patches get a target colour first and can then be given a measurement, while measuredColor()
 * makes a measurement that belongs to no patch, like one reading of a scan. Both ways go through
 * measuredValue() and differ in the condition: M0 for patches, emissive for single readings.
 */
#pragma once
// Small builders of patches and measured colours for the patch and log tests.

#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"

#include <vector>

namespace patchdata {

// Has 36 values, the same number as the spectrum in the log tests.
inline std::vector<double> flatSpectrum(double value) { return std::vector<double>(36, value); }

inline KvCT::Patch cmykPatch(double c, double m, double y, double k) {
  KvCT::Patch patch;
  patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{c, m, y, k}));
  return patch;
}

inline KvCT::Patch rgbPatch(double r, double g, double b) {
  KvCT::Patch patch;
  patch.addTargetColor(KvCT::RgbColorValue(r, g, b));
  return patch;
}

// A measured value of the condition holding the spectrum and, when given,
// an L*a*b* value.
inline KvCT::MeasuredColorValue* measuredValue(eIlluminationMode condition, const std::vector<double>& spectrum,
                                               const double* lab = nullptr) {
  auto* value = new KvCT::MeasuredColorValue(condition, nullptr);
  // An empty spectrum adds no spectral part and a null lab adds no L*a*b* part, so a value can
  // hold either, both or neither.
  if (!spectrum.empty())
    value->addColorValue(new KvCT::SpectralColorValue(spectrum, kCalibrationStandardKvGA));
  // lab must point to at least three numbers.
  if (lab)
    value->addColorValue(new KvCT::LabColorValue(lab[0], lab[1], lab[2], 1, 0));
  return value;
}

// A density lookup on such a patch has to ask for M0 as well; another condition finds nothing.
inline void addMeasurement(KvCT::Patch& patch, const std::vector<double>& spectrum, const double* lab = nullptr) {
  patch.addMeasuredColor(measuredValue(eIlluminationM0, spectrum, lab));
}

inline KvCT::MeasuredColor measuredColor(const std::vector<double>& spectrum, const double* lab = nullptr) {
  KvCT::MeasuredColor color;
  color.setMeasuredColorValue(measuredValue(eIlluminationEmissive, spectrum, lab));
  return color;
}

} // namespace patchdata
