#pragma once
// Chromaticity values: Yxy (code 4), xy (code 18) and CIE 1976 u'v' (code 19).

#include "core/ColorValue.h"
#include "core/ColorimetryTypes.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <vector>

namespace KvCT {

class LabColorValue;
class XYZColorValue;

class YxyColorValue : public ColorValue {
 public:
  // (0, 0, 0), not validated.
  YxyColorValue();
  explicit YxyColorValue(const std::vector<double>& coordinates);
  YxyColorValue(double Y, double x, double y);
  YxyColorValue(const double* values, unsigned long count);
  YxyColorValue(const YxyColorValue& other);
  ~YxyColorValue() override;

  using ColorValue::operator=;
  // The instrument's "yxY" representation delivers y, x, Y: taken reversed.
  void setDeliveredCoordinates(const std::vector<double>& delivered);
  YxyColorValue& operator=(const YxyColorValue& other);
  YxyColorValue& operator=(_KvColor* color);
  void init(_KvColor* color);

  double Y() const;
  double x() const;
  double y() const;
  // Each validates all coordinates afterwards (logged only).
  void setY(double value);
  void setx(double value);
  void sety(double value);

  // Fails, logged, for y below 0.001; the output is brought to three
  // coordinates.
  bool convertTo(XYZColorValue& xyz) const;
  bool convertTo(LabColorValue& lab, KvIlluminantType illuminant, KvObserverType observer);

  QString inputProfile() const override;
  bool setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) override;
  bool setDisplayRGB(int screen, QColor& color) override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;
};

class xyColorValue : public ColorValue {
 public:
  // (0, 0).
  xyColorValue();
  // Not validated.
  explicit xyColorValue(const std::vector<double>& coordinates);
  xyColorValue(const xyColorValue& other);
  ~xyColorValue() override;

  using ColorValue::operator=;
  xyColorValue& operator=(const xyColorValue& other);
  xyColorValue& operator=(_KvColor* color);

  double x() const;
  double y() const;
  void setx(double value);
  void sety(double value);
  // The coordinates become exactly (x, y).
  void setValue(double x, double y);

  using ColorValue::setDisplayRGB;
  QString inputProfile() const override;
  bool setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;
};

class UVPrimeColorValue : public ColorValue {
  Q_OBJECT
 public:
  // No coordinates.
  UVPrimeColorValue();
  // Not validated.
  explicit UVPrimeColorValue(const std::vector<double>& coordinates);
  UVPrimeColorValue(const UVPrimeColorValue& other);
  ~UVPrimeColorValue() override;

  using ColorValue::operator=;
  UVPrimeColorValue& operator=(const UVPrimeColorValue& other);

  double u() const;
  double v() const;

  bool convertToxy(double& x, double& y) const;
  // Appends u' and v' to the coordinates.
  bool fromxy(double x, double y);

  using ColorValue::setDisplayRGB;
  QString inputProfile() const override;
  bool setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;
};

}  // namespace KvCT
