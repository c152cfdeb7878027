/*
 * The classes form a chain in which each level adds what it knows: the common base converts
 * through the engine, the RGB and CMYK classes fix channel order, range and profile, and the
 * multi-ink classes extend CMYK with further channels. Coordinates live in ColorValue; a subclass
 * steers the shared code by overriding the profile and the two checks. Ink names come from a
 * second base and are kept apart from the coordinates, so copying a colour does not carry them.
 */
#pragma once
// Colour values in a device's own channels: RGB (0 to 255), CMYK and five to
// eight inks (percent, 0 to 100). Each reads its channels in one of the
// program's built-in ICC profiles.

#include "core/ColorValue.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <QString>

#include <vector>

namespace KvCT {

// A subclass gets both conversions by supplying inputProfile(). Its constructors validate nothing,
// so a subclass that needs checked channels has to call its own check.
class DeviceDependentColorValue : public ColorValue {
 public:
  explicit DeviceDependentColorValue(KvColorSpace colorSpace);
  DeviceDependentColorValue(KvColorSpace colorSpace, const std::vector<double>& coordinates);
  DeviceDependentColorValue(KvColorSpace colorSpace, const double* values, unsigned long count);
  explicit DeviceDependentColorValue(_KvColor* handle);
  DeviceDependentColorValue(const DeviceDependentColorValue& other);

  using ColorValue::operator=;
  using ColorValue::setDisplayRGB;

  // Through a transform from the class's profile to the built-in sRGB one.
  bool convertToSrgb(RgbColorValue& out) override;
  // False on a null transform or an engine failure, with out unchanged; convertToSrgb() differs in
  // that it sets out to zeros first.
  bool setDisplayRGB(_KvTransform* transform, RgbColorValue& out) override;
};

// Channels are stored in the order C, M, Y, K. The class is also the base of the multi-ink values,
// whose extra channels follow from index 4, so members here must not assume exactly four
// coordinates.
class CmykColorValue : public DeviceDependentColorValue {
 public:
  // Serves both as the inclusive upper limit of a channel and as the factor between percent and
  // QColor's 0 to 1 fractions.
  static constexpr double MAX_CMYK_CHANNEL_VALUE = 100.0;

  CmykColorValue();
  explicit CmykColorValue(const std::vector<double>& coordinates);
  CmykColorValue(const double* values, unsigned long count);
  // For the five- to eight-colour values.
  CmykColorValue(KvColorSpace colorSpace, const std::vector<double>& coordinates);
  CmykColorValue(KvColorSpace colorSpace, const double* values, unsigned long count);
  explicit CmykColorValue(_KvColor* handle);
  explicit CmykColorValue(const QColor& color);
  CmykColorValue(const CmykColorValue& other);

  using DeviceDependentColorValue::operator=;

  // Only checks the handle's colour space.
  void init(_KvColor* handle);
  void copy(const CmykColorValue& other);
  CmykColorValue& operator=(const CmykColorValue& other);
  CmykColorValue& operator=(_KvColor* handle);
  // QColor's own CMYK conversion, in percent.
  CmykColorValue& operator=(const QColor& color);
  // Not const, because it stores the converted colour in _screenColor before returning a copy.
  operator QColor();

  double C() const;
  double M() const;
  double Y() const;
  double K() const;

  // True when the count matches the engine's count for the given space and each channel lies in 0
  // to 100; otherwise the first problem is reported.
  bool checkCmykCoordinates(KvColorSpace colorSpace, const std::vector<double>& coordinates) const;

  void text(QString& out) override;
  bool isWhite() const override;
  QString inputProfile() const override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;

 protected:
  // An empty value of the given code, for the five- to eight-colour values.
  explicit CmykColorValue(KvColorSpace colorSpace);

  // Working storage of the QColor operator. It can be out of step with the coordinates until that
  // operator runs, so read the colour through the operator.
  QColor _screenColor;
};

// Channels are stored in the order R, G, B. Light adds up here, so white is all channels at 255,
// where the CMYK classes have all at 0.
class RgbColorValue : public DeviceDependentColorValue {
 public:
  // Inclusive upper limit of a channel, and the divisor that brings it to QColor's 0 to 1 range.
  static constexpr double MAX_RGB_CHANNEL_VALUE = 255.0;

  RgbColorValue();
  explicit RgbColorValue(const std::vector<double>& coordinates);
  RgbColorValue(const double* values, unsigned long count);
  RgbColorValue(double r, double g, double b);
  explicit RgbColorValue(const QColor& color);
  RgbColorValue(const RgbColorValue& other);

  using DeviceDependentColorValue::operator=;

  // Only checks the handle's colour space.
  void init(_KvColor* handle);
  void copy(const RgbColorValue& other);
  RgbColorValue& operator=(const RgbColorValue& other);
  RgbColorValue& operator=(_KvColor* handle);
  // Stores QColor's whole-number channels; alpha has no coordinate and survives only in
  // _screenColor.
  RgbColorValue& operator=(const QColor& color);
  operator QColor();

  double R() const;
  double G() const;
  double B() const;

  bool isWhite() const override;
  // RGB coordinates are taken as sRGB: a copy, no engine call.
  bool convertToSrgb(RgbColorValue& out) override;
  QString inputProfile() const override;
  bool setDisplayRGB(_KvTransform* transform, RgbColorValue& out) override;
  using DeviceDependentColorValue::setDisplayRGB;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;

 protected:
  // Holds the QColor last assigned or last converted. Copies and assignments between RGB values
  // carry it along.
  QColor _screenColor;
};

// Names of the extra inks, keyed by channel index.
class PlusColorNamer : public QObject {
 public:
  // Indexes count from 0, so 4 is the fifth channel, the first ink after C, M, Y and K. They are
  // the keys to pass to the name methods below.
  static constexpr int FIVE_COLOR_INDEX = 4;
  static constexpr int SIX_COLOR_INDEX = 5;
  static constexpr int SEVEN_COLOR_INDEX = 6;
  static constexpr int EIGHT_COLOR_INDEX = 7;

  PlusColorNamer() = default;

  // Returns false for a channel without a name and then leaves name as it was.
  bool getInkName(unsigned long channel, QString& name) const;
  void setInkName(unsigned long channel, const QString& name);

 private:
  QMap<int, QString> _inkNames;
};

// C() to K() are inherited and plus1() reads the fifth channel. Overriding the profile and both
// checks is what keeps the inherited CMYK code from treating the value as four inks.
class FiveColorValue : public CmykColorValue, public PlusColorNamer {
 public:
  FiveColorValue();
  explicit FiveColorValue(const std::vector<double>& coordinates);
  FiveColorValue(const double* values, unsigned long count);
  explicit FiveColorValue(_KvColor* handle);
  // Ink names are not copied.
  FiveColorValue(const FiveColorValue& other);

  using CmykColorValue::operator=;

  void init(_KvColor* handle);
  void copy(const FiveColorValue& other);
  // The target keeps the ink names it already had, since only the colour is assigned.
  FiveColorValue& operator=(const FiveColorValue& other);
  FiveColorValue& operator=(_KvColor* handle);

  double plus1() const;

  QString inputProfile() const override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;
};

// Same pattern with two extra inks: plus1() is channel index 4 and plus2() index 5.
class SixColorValue : public CmykColorValue, public PlusColorNamer {
 public:
  SixColorValue();
  explicit SixColorValue(const std::vector<double>& coordinates);
  SixColorValue(const double* values, unsigned long count);
  explicit SixColorValue(_KvColor* handle);
  SixColorValue(const SixColorValue& other);

  using CmykColorValue::operator=;

  void init(_KvColor* handle);
  void copy(const SixColorValue& other);
  SixColorValue& operator=(const SixColorValue& other);
  SixColorValue& operator=(_KvColor* handle);

  double plus1() const;
  double plus2() const;

  QString inputProfile() const override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;
};

// Three extra inks, at channel indexes 4 to 6.
class SevenColorValue : public CmykColorValue, public PlusColorNamer {
 public:
  SevenColorValue();
  explicit SevenColorValue(const std::vector<double>& coordinates);
  SevenColorValue(const double* values, unsigned long count);
  explicit SevenColorValue(_KvColor* handle);
  SevenColorValue(const SevenColorValue& other);

  using CmykColorValue::operator=;

  void init(_KvColor* handle);
  void copy(const SevenColorValue& other);
  SevenColorValue& operator=(const SevenColorValue& other);
  SevenColorValue& operator=(_KvColor* handle);

  double plus1() const;
  double plus2() const;
  double plus3() const;

  QString inputProfile() const override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;
};

// Four extra inks, at channel indexes 4 to 7; the largest count that deviceColorValueForChannels()
// accepts.
class EightColorValue : public CmykColorValue, public PlusColorNamer {
 public:
  EightColorValue();
  explicit EightColorValue(const std::vector<double>& coordinates);
  EightColorValue(const double* values, unsigned long count);
  explicit EightColorValue(_KvColor* handle);
  EightColorValue(const EightColorValue& other);

  using CmykColorValue::operator=;

  void init(_KvColor* handle);
  void copy(const EightColorValue& other);
  EightColorValue& operator=(const EightColorValue& other);
  EightColorValue& operator=(_KvColor* handle);

  double plus1() const;
  double plus2() const;
  double plus3() const;
  double plus4() const;

  QString inputProfile() const override;
  bool checkColorSpace(KvColorSpace colorSpace) override;
  bool checkCoordinates(const std::vector<double>& coordinates) const override;
};

// The device value of as many inks as the list has values (3 RGB, 4 CMYK, 5
// to 8 the multi-ink values); null for any other count. The caller owns it.
ColorValue* deviceColorValueForChannels(const std::vector<double>& values);

}  // namespace KvCT
