#pragma once
// The base of every colour value of the profiling program: a vector of
// coordinates in one colour space of the colour engine, with an engine
// handle rebuilt from those coordinates at every request. The coordinates are
// the authority; the handle only carries them (with the emissive flag and the
// parent patch's location) to the engine.

#include "core/ColorEngine.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <map>
#include <vector>

struct _KvColor;
struct _KvTransform;

// The colour-difference formulas the program names; the values compute
// 1976, the a*b*-plane difference and 2000.
enum eDeltaEType : int {
  eDeltaEAll = 0,
  eDeltaE76 = 1,
  eDeltaEab = 2,
  eDeltaECMC = 3,
  eDeltaE94 = 4,
  eDeltaE2000 = 5,
  eDeltaEJapanColor76 = 6,
  eDeltaEJapanColor2000 = 7,
};

namespace KvCT {

class Patch;
class PatchLocation;
class XYZColorValue;
class LabColorValue;
class SpectralColorValue;
class YxyColorValue;
class RgbColorValue;
class CmykColorValue;
class DeviceDependentColorValue;

// The device colour spaces a screen colour can be turned into.
enum DevDependentColorSpace_e : int {
  DevDependentCMYK = 1,
  DevDependentRGB = 2,
};

class ColorValue : public QObject {
 public:
  static constexpr double NOT_A_COORDINATE = -10000.0;
  static constexpr double DEFAULT_DOUBLE_VALUE = -1.0;

  explicit ColorValue(KvColorSpace colorSpace);
  ColorValue(KvColorSpace colorSpace, const std::vector<double>& coordinates);
  ColorValue(KvColorSpace colorSpace, const double* values, unsigned long count);
  // Adopts the handle without copying it.
  explicit ColorValue(_KvColor* handle);
  // Code, coordinates and display colours; no handle, no parent patch.
  ColorValue(const ColorValue& other);
  ~ColorValue() override;

  // Releases the own handle, adopts the given one, clears the parent patch.
  void init(_KvColor* handle);
  void copy(const ColorValue& other);
  // Keeps an engine copy of the handle; the caller keeps its own.
  void copy(_KvColor* handle);
  ColorValue& operator=(const ColorValue& other);
  ColorValue& operator=(_KvColor* handle);
  // Rebuilds the handle; it stays the value's and is valid until the next
  // request or the value's destruction.
  operator _KvColor*();

  // Averaging arithmetic on the coordinates only.
  ColorValue& operator+=(const ColorValue& other);
  ColorValue& operator/=(double divisor);

  void setEmissive(bool emissive);

  virtual const std::vector<double>& coordinates() const;
  virtual bool setCoordinates(const std::vector<double>& coordinates);
  virtual bool hasCoordinates() const;
  virtual void text(QString& out);
  virtual bool withinTolerance(ColorValue* other, double tolerance) const;
  virtual bool isWhite() const;
  virtual bool match(_KvColor* handle);
  virtual bool convertToSrgb(RgbColorValue& out);
  // The ICC profile in which the class reads its coordinates.
  virtual QString inputProfile() const = 0;
  virtual bool setDisplayRGB(_KvTransform* transform, RgbColorValue& out) = 0;
  virtual bool setDisplayRGB(int screen, QColor& color);
  virtual bool updateRGB(int screen, QColor& color);
  virtual bool checkColorSpace(KvColorSpace colorSpace) = 0;
  virtual bool checkCoordinates(const std::vector<double>& coordinates) const = 0;
  virtual void update();
  virtual _KvColor* kvUpdate();

  // Factory: new values owned by the caller, or none.
  static ColorValue* colorValueFactory(KvColorSpace colorSpace);
  static ColorValue* colorValueFactory(const ColorValue* source);
  static ColorValue* factoryHelper(KvColorSpace colorSpace, const ColorValue* source);
  // Neither keeps nor releases the handle.
  static ColorValue* colorValueFactory(_KvColor* handle);
  static ColorValue* colorValueFactory(const QColor& color, DevDependentColorSpace_e kind);

  // The value's colour on a screen (-1: the current display), cached per
  // screen until the coordinates change.
  QColor& displayRGB(int screen);
  static int currentDisplay();
  // The display transform of the value's code for the screen; kept by the
  // class-wide cache, also when its creation failed.
  _KvTransform* rgbTransform(int screen);
  // Drops the screen's transforms of codes 1, 17, 12, 0 and 4.
  static void clearTransform(int screen);
  static void clearTransforms(const std::vector<KvColorSpace>& colorSpaces);
  // Drops every cached transform of the screen, of whatever colour space,
  // and makes every value's display colour on it be worked out again: for
  // when the screen's own profile changes.
  static void clearScreenTransforms(int screen);

  bool checkColorSpace(_KvColor* handle);
  bool isDeviceDependentColorSpace();
  PatchLocation& patchLocation();

  bool toXYZ(XYZColorValue*& out);
  bool toLab(LabColorValue*& out);
  bool toSpectral(SpectralColorValue*& out);
  bool toYxy(YxyColorValue*& out);
  bool toRgb(RgbColorValue*& out);
  bool toCmyk(CmykColorValue*& out);
  bool toDeviceDependent(DeviceDependentColorValue*& out);

  static int colorSpaceCoordinateCount(KvColorSpace colorSpace);
  static std::vector<KvColorSpace>& printMeasurementColorSpaces();
  static std::vector<KvColorSpace>& displayMeasurementColorSpaces();
  static std::vector<KvColorSpace>& printAndDisplayMeasurementColorSpaces();

  // 0x1 display, 0x100 device link, 0x4 to 0x80 printers by channel count
  // (RGB, CMYK, five to eight colours), else 0.
  static int getProfileDeviceType(const QString& path);
  // The device colour-space index of the profile's colour space, -1 for none.
  static int getProfileColorSpace(const QString& path);
  // The transform belongs to the caller; the engine's error is left in status.
  static _KvTransform* createHandleFromTwoProfiles(const QString& source, const QString& destination,
                                                   int64_t& status);

  KvColorSpace colorSpace() const { return _colorSpace; }
  Patch* parentPatch() const { return _parentPatch; }
  void setParentPatch(Patch* patch) { _parentPatch = patch; }
  // Empties the display-colour cache.
  void clearRGB() { _displayRGB.clear(); }
  // The handle as held now, without rebuilding it; may be none.
  _KvColor* handle() const { return _kvColor; }

 protected:
  void releaseHandle();
  // Puts the parent patch's location into the handle.
  void writeParentLocation();

  // A display colour and the generation of its screen's profile it was
  // worked out through.
  struct DisplayColour {
    QColor colour;
    unsigned generation = 0;
  };
  std::map<int, DisplayColour> _displayRGB;
  std::vector<double> _coordinates;
  KvColorSpace _colorSpace = KvCS_None;
  _KvColor* _kvColor = nullptr;
  Patch* _parentPatch = nullptr;

  static PatchLocation _noLocation;
  static std::map<int, _KvTransform*> _transformMap;
  // Per screen, how often its profile changed (clearScreenTransforms).
  static std::map<int, unsigned> _screenGenerations;
  static std::vector<KvColorSpace> _csPrintMeasurements;
  static std::vector<KvColorSpace> _csDisplayMeasurements;
  static std::vector<KvColorSpace> _csDisplayAndPrintMeasurements;
};

}  // namespace KvCT
