#pragma once
// CIE XYZ colour values (colour-space code 0), with the screen colour made
// through sRGB against a reference white kept per screen.

#include "core/ChromaticAdaptationType.h"
#include "core/ColorValue.h"
#include "core/ColorimetryTypes.h"

#include <QColor>
#include <QString>

#include <vector>

class LightingInfo;

namespace KvCT {

class LabColorValue;
class UVPrimeColorValue;
class YxyColorValue;

class XYZColorValue : public ColorValue {
 public:
  // displayMethod: how the screen colour is made.
  enum DisplayMethod : int { kDisplayThroughLab = 0, kDisplayThroughSrgb = 1 };

  XYZColorValue();
  // Not validated.
  XYZColorValue(double X, double Y, double Z);
  explicit XYZColorValue(const std::vector<double>& coordinates);
  XYZColorValue(const double* values, unsigned long count);
  XYZColorValue(const XYZColorValue& other);
  ~XYZColorValue() override;

  using ColorValue::operator=;
  XYZColorValue& operator=(const XYZColorValue& other);
  // Refuses a colour of another colour space (logged); the value stays.
  XYZColorValue& operator=(_KvColor* color);
  void init(_KvColor* color);
  void copy(const XYZColorValue& other);

  double X() const;
  double Y() const;
  double Z() const;

  int displayMethod() const { return displayMethod_; }
  void setDisplayMethod(int method) { displayMethod_ = method; }

  // The output records illuminant 1 and observer 0 whatever pair is asked for.
  bool convertTo(LabColorValue& lab, KvIlluminantType illuminant, KvObserverType observer);
  bool convertTo(LabColorValue& lab, const LightingInfo& lighting, ChromaticAdaptationType adaptation);
  bool convertTo(YxyColorValue& yxy);
  bool convertTo(UVPrimeColorValue& uv);
  // Writes X + Y + Z; false when its magnitude is below 0.0001.
  bool xyzSum(double& sum) const;
  // Channels on 0 to 255, truncated; the colour is untouched on failure.
  bool convertToSRGB(QColor& color, const ColorValue& white, bool emissive);
  bool convertToDisplayRGB(int screen, QColor& color);
  bool colorTemperature(double& temperature) const;
  // Euclidean distance of the coordinates.
  double deltaE(const XYZColorValue& other) const;
  bool convertToD50(LabColorValue& lab, const XYZColorValue& white, std::vector<double>& reserved);

  // The reference white of a screen: the stored one, else (95, 100, 108.9).
  static XYZColorValue whitePoint(int screen);
  static bool setWhitePoint(const XYZColorValue& white, int screen);

  using ColorValue::setDisplayRGB;
  void text(QString& text) override;
  QString inputProfile() const override;
  // XYZ values make their screen colour themselves: always false.
  bool setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) override;
  bool setDisplayRGB(int screen, QColor& color) override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;

 private:
  // Yxy to XYZ writes the coordinates in place.
  friend class YxyColorValue;

  int displayMethod_ = kDisplayThroughSrgb;
};

}  // namespace KvCT
