#pragma once
// Spectral colour values (colour-space code 12): one value per wavelength of
// a range, with the instrument calibration standard they belong to.

#include "core/CalibrationStandardNames.h"
#include "core/ChromaticAdaptationType.h"
#include "core/ColorValue.h"
#include "core/ColorimetryTypes.h"

#include <QColor>
#include <QString>

#include <vector>

class LightingInfo;

namespace KvCT {

class DensityColorValue;
class LabColorValue;
class XYZColorValue;

struct SpectralRange {
  // 36 values from 380 to 730 nm by 10 nm.
  SpectralRange();
  SpectralRange(int count, double start, double step);

  double count;
  double start;
  double step;
  // Always start + (count - 1) * step.
  double end;
};

class SpectralColorValue;

// A conversion of spectra under a standard illuminant and observer whose
// engine objects are made once for many spectra (a chart's thousands).
class StandardSpectralConversion {
 public:
  StandardSpectralConversion(KvColorSpace target, KvIlluminantType illuminant, KvObserverType observer);
  ~StandardSpectralConversion();
  StandardSpectralConversion(const StandardSpectralConversion&) = delete;
  StandardSpectralConversion& operator=(const StandardSpectralConversion&) = delete;

  // Converts and releases `spectrum`; false (logged) when the engine refuses.
  bool convert(_KvColor* spectrum, LabColorValue& out) const;
  bool convert(_KvColor* spectrum, XYZColorValue& out) const;

 private:
  template <typename Output>
  bool into(_KvColor* spectrum, Output& out) const;

  int64_t illuminant_ = 0;
  int64_t definition_ = 0;
};

class SpectralColorValue : public ColorValue {
 public:
  // displayMethod: how the screen colour is made.
  enum DisplayMethod : int { kDisplayThroughLab = 0, kDisplayThroughSrgb = 1, kDisplayEmissive = 2 };

  // The default range, no coordinates, standard unknown.
  SpectralColorValue();
  SpectralColorValue(const std::vector<double>& coordinates, eDeviceCalibrationStandard standard);
  SpectralColorValue(const std::vector<double>& coordinates, const SpectralRange& range,
                     eDeviceCalibrationStandard standard);
  SpectralColorValue(const SpectralColorValue& other);
  ~SpectralColorValue() override;

  using ColorValue::operator=;
  SpectralColorValue& operator=(const SpectralColorValue& other);
  SpectralColorValue& operator=(_KvColor* color);
  void init(_KvColor* color);

  const SpectralRange& range() const { return range_; }
  // The coordinates stay; they are checked against the range when next set.
  void setRange(const SpectralRange& range) { range_ = range; }
  eDeviceCalibrationStandard calibrationStandard() const { return calibrationStandard_; }
  void setCalibrationStandard(eDeviceCalibrationStandard standard) { calibrationStandard_ = standard; }
  int displayMethod() const { return displayMethod_; }
  void setDisplayMethod(int method) { displayMethod_ = method; }

  // Checked against the current range; logged and unchanged on refusal.
  bool normalizeCoordinates(const std::vector<double>& coordinates);
  using ColorValue::setCoordinates;
  bool setCoordinates(const std::vector<double>& coordinates, eDeviceCalibrationStandard standard);
  // The range stays even when the coordinates are refused.
  bool setCoordinates(const std::vector<double>& coordinates, const SpectralRange& range,
                      eDeviceCalibrationStandard standard);

  // The spectrum brought onto the grid: interpolated linearly between its
  // readings, or by Sprague's fifth-order interpolation (the CIE's for
  // reflectance on an even grid; linear below six readings), and held at the
  // nearest reading beyond them; the suite's one resampling of spectra
  // (vdt::engine::spectrumOnGrid), which the readers of both programs use.
  // False, unchanged, with fewer than two readings or a range without step.
  enum class Interpolation { Linear, Sprague };
  bool interpolateOnto(const SpectralRange& grid, Interpolation how = Interpolation::Linear);

  // The coordinates resampled to a range, appended to out; no interpolation.
  using ColorValue::coordinates;
  bool coordinates(const SpectralRange& range, std::vector<double>& out) const;

  bool convertTo(LabColorValue& lab, KvIlluminantType illuminant, KvObserverType observer) const;
  bool convertTo(XYZColorValue& xyz, KvIlluminantType illuminant, KvObserverType observer) const;
  // As the L*a*b* conversion above, by a conversion made for many spectra.
  bool convertTo(LabColorValue& lab, const StandardSpectralConversion& conversion) const;
  bool convertTo(LabColorValue& lab, const LightingInfo& lighting, ChromaticAdaptationType adaptation) const;
  bool convertTo(XYZColorValue& xyz, KvMeasurementType type) const;
  // The density value's colour-space code (21 to 28) chooses the kind.
  bool convertTo(DensityColorValue& density) const;
  bool convertTo(SpectralColorValue& out, const SpectralRange& range, eDeviceCalibrationStandard standard) const;
  bool convertCalibration(eDeviceCalibrationStandard target);

  bool convertToSrgb(RgbColorValue& rgb) override;
  bool convertToSRGB(QColor& color);
  bool convertToDisplayRGB(int screen, QColor& color);
  bool convertToD50(LabColorValue& lab, ColorValue& white, std::vector<double>& reserved);
  bool convertEmissiveTo(XYZColorValue& xyz);
  // Illuminance in lux; the engine's figure even on failure (logged).
  double lux();
  bool colorTemperature(double& temperature);

  QString inputProfile() const override;
  bool setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) override;
  bool setDisplayRGB(int screen, QColor& color) override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;
  // The rebuilt handle also carries the value's first wavelength and step,
  // so the engine reads each coordinate at its own wavelength.
  _KvColor* kvUpdate() override;

 private:
  // The spectrum the engine reads as 380 to 730 nm by 10 nm; none (logged)
  // when the value's coordinates cannot be brought to that range.
  _KvColor* createDefaultRangeColor(const char* caller) const;

  SpectralRange range_;
  eDeviceCalibrationStandard calibrationStandard_ = kCalibrationStandardUnknown;
  int displayMethod_ = kDisplayThroughLab;
};

}  // namespace KvCT
