#pragma once
// What one sample gave under one measurement condition: its colour values in
// several colour spaces plus the optional lux and colour-temperature readings.

#include "core/ChromaticAdaptationType.h"
#include "core/Color.h"
#include "core/ColorEngine.h"
#include "core/IlluminationModeList.h"

#include <QObject>
#include <QString>

#include <map>
#include <string>

class LightingInfo;

namespace KvCT {

class ColorValue;
class LabColorValue;
class Patch;
class RgbColorValue;
class XYZColorValue;

class MeasuredColorValue : public QObject {
 public:
  // The "undefined" mark of lux and colour temperature.
  static constexpr double DEFAULT_DOUBLE_VALUE = -1.0;

  MeasuredColorValue();
  MeasuredColorValue(eIlluminationMode condition, Patch* parentPatch);
  MeasuredColorValue(const MeasuredColorValue& other);
  ~MeasuredColorValue() override;

  MeasuredColorValue& operator=(const MeasuredColorValue& other);
  void copy(const MeasuredColorValue& other);

  void init();
  void reset();

  eIlluminationMode measurementCondition() const { return condition_; }
  void setMeasurementCondition(eIlluminationMode condition);
  QString mConditionString() const;

  Patch* parentPatch() const { return parentPatch_; }
  void setParentPatch(Patch* patch);

  // Takes ownership; false for null.
  bool addColorValue(ColorValue* value);
  // An instrument measurement enters through instruments/MeasurementColorValues.h
  // (setColorValue, addColorValues).
  int colorValueCount(KvColorSpace colorSpace) const;
  int colorValueCount() const;
  bool colorValueByIndex(int index, ColorValue*& value) const;
  // The first colour value of the colour space.
  bool colorValue(KvColorSpace colorSpace, ColorValue*& value) const;
  const Color& color() const { return colors_; }
  Color& color() { return colors_; }

  static std::map<std::string, KvColorSpace>& getColorSpaceMap();

  bool lux(double& value) const;
  void setLux(double value) { lux_ = value; }
  bool colorTemperature(double& value) const;
  void setColorTemperature(double value) { colorTemperature_ = value; }

  bool convertToDefaultLab(LabColorValue& result);
  bool convertToDefaultLab(LabColorValue& result, XYZColorValue& referenceWhite);
  bool convertToCustomLab(LabColorValue& result, LightingInfo& lighting, ChromaticAdaptationType adaptation);
  bool convertToSrgb(RgbColorValue& result);

  bool sum(const MeasuredColorValue& other);
  bool divide(int count);

 private:
  static std::map<std::string, KvColorSpace> _colorSpaceMap;

  eIlluminationMode condition_ = eIlluminationNone;
  Color colors_;
  Patch* parentPatch_ = nullptr;
  double lux_ = DEFAULT_DOUBLE_VALUE;
  double colorTemperature_ = DEFAULT_DOUBLE_VALUE;
};

}  // namespace KvCT
