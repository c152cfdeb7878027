#pragma once
// Optical densities (blue, green, red) of one density kind; the colour-space
// code (21 to 28) names the kind. Computed from spectra by the engine.

#include "core/ColorValue.h"

#include <QString>

#include <vector>

namespace KvCT {

class DensityColorValue : public ColorValue {
 public:
  // (0, 0, 0), not validated; no constructor tests the code.
  explicit DensityColorValue(KvColorSpace colorSpace);
  DensityColorValue(const std::vector<double>& coordinates, KvColorSpace colorSpace);
  DensityColorValue(const double* values, unsigned long count, KvColorSpace colorSpace);
  DensityColorValue(double blue, double green, double red, KvColorSpace colorSpace);
  DensityColorValue(const DensityColorValue& other);
  ~DensityColorValue() override;

  using ColorValue::operator=;
  DensityColorValue& operator=(const DensityColorValue& other);
  DensityColorValue& operator=(_KvColor* color);
  void init(_KvColor* color);
  void copy(const DensityColorValue& other);

  double blue() const;
  double green() const;
  double red() const;
  void setBlue(double value);
  void setGreen(double value);
  void setRed(double value);

  // Whether the code is one of the density kinds 21 to 28.
  static bool isDensityColorSpace(int colorSpace);

  using ColorValue::setDisplayRGB;
  void text(QString& text) override;
  QString inputProfile() const override;
  bool setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;
};

}  // namespace KvCT
