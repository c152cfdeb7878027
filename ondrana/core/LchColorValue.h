/*
 * Declares a colour value kept in polar form, with the coordinates themselves stored in the base
 * class and only the illuminant and observer added here. The overrides supply the colour-space and
 * range checks and the display path for this space.
 */
#pragma once
// CIE L*C*h colour values (colour-space code 17); h in degrees.

#include "core/ColorValue.h"
#include "core/ColorimetryTypes.h"

#include <QString>

#include <vector>

namespace KvCT {

class LabColorValue;

class LchColorValue : public ColorValue {
 public:
  // No coordinates.
  LchColorValue();
  // Coordinates are in the order L, C, h; a wrong count or range is logged, not thrown.
  explicit LchColorValue(const std::vector<double>& coordinates);
  LchColorValue(double L, double C, double h, KvIlluminantType illuminant, KvObserverType observer);
  LchColorValue(const double* values, unsigned long count);
  LchColorValue(const LchColorValue& other);
  ~LchColorValue() override;

  using ColorValue::operator=;
  LchColorValue& operator=(const LchColorValue& other);
  LchColorValue& operator=(_KvColor* color);
  void init(_KvColor* color);
  void copy(const LchColorValue& other);

  // Each reads one stored coordinate, or gives NOT_A_COORDINATE when it is absent.
  double L() const;
  double c() const;
  double h() const;

  // Computed here; true whatever the output's check answers.
  bool convertTo(LabColorValue& lab) const;

  using ColorValue::setDisplayRGB;
  QString inputProfile() const override;
  bool setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;

 private:
  KvIlluminantType illuminant_ = kDefaultIlluminant;
  KvObserverType observer_ = kDefaultObserver;
};

}  // namespace KvCT
