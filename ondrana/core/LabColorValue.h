#pragma once
// CIE L*a*b* colour values (colour-space code 1) with the illuminant and
// observer they belong to; colour differences, conversions to LCh and XYZ,
// and conversions through ICC profiles to and from device values.

#include "core/ColorValue.h"
#include "core/ColorimetryTypes.h"

#include <QString>

#include <vector>

namespace KvCT {

class LchColorValue;
class XYZColorValue;

class LabColorValue : public ColorValue {
 public:
  // (0, 0, 0), illuminant 1, observer 0.
  LabColorValue();
  LabColorValue(const std::vector<double>& coordinates, KvIlluminantType illuminant, KvObserverType observer);
  LabColorValue(const double* values, unsigned long count, KvIlluminantType illuminant, KvObserverType observer);
  LabColorValue(double L, double a, double b, KvIlluminantType illuminant, KvObserverType observer);
  LabColorValue(const LabColorValue& other);
  ~LabColorValue() override;

  using ColorValue::operator=;
  LabColorValue& operator=(const LabColorValue& other);
  // An L*a*b* colour sets illuminant 1 and observer 0; a colour of another
  // space is taken as it is and the mismatch logged.
  LabColorValue& operator=(_KvColor* color);
  void init(_KvColor* color);
  void copy(const LabColorValue& other);

  double L() const;
  double a() const;
  double b() const;
  void setL(double value);
  void setA(double value);
  void setB(double value);
  KvIlluminantType illuminant() const { return illuminant_; }
  KvObserverType observer() const { return observer_; }

  // -1.0 when not computed.
  double deltaE(eDeltaEType type, const LabColorValue& other) const;
  static bool getDeltaE76(const std::vector<double>& first, const std::vector<double>& second, double& result);
  // The difference in the a*b* plane only.
  static bool getDeltaEAB(const std::vector<double>& first, const std::vector<double>& second, double& result);
  static bool getDeltaE2000(const std::vector<double>& first, const std::vector<double>& second, double kL, double kC,
                            double kH, double& result);

  bool convertTo(LchColorValue& lch);
  bool convertTo(XYZColorValue& xyz);
  // A new device value owned by the caller.
  bool convertWithProfile(const QString& deviceProfile, ColorValue*& deviceValue);
  // The same through a chosen ICC rendering intent (1 media-relative
  // colorimetric, 3 absolute colorimetric as the toolkit otherwise asks).
  bool convertWithProfile(const QString& deviceProfile, ColorValue*& deviceValue, int intent);
  bool convertWithProfile(const QString& deviceProfile, std::vector<double>& deviceCoordinates);
  bool importWithProfile(const QString& deviceProfile, const std::vector<double>& deviceCoordinates);

  using ColorValue::setDisplayRGB;
  void text(QString& text) override;
  QString inputProfile() const override;
  bool setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;

 private:
  KvIlluminantType illuminant_ = kDefaultIlluminant;
  KvObserverType observer_ = kDefaultObserver;
};

}  // namespace KvCT
