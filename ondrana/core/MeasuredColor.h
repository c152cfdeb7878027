#pragma once
// Everything one sample gave in a measurement: one measured colour value per
// measurement condition, in the order the conditions first arrived.

#include "core/IlluminationModeList.h"

#include <QVector>

#include <string>

namespace KvCT {

class MeasuredColorValue;
class Patch;

class MeasuredColor {
 public:
  MeasuredColor();
  MeasuredColor(const MeasuredColor& other);
  virtual ~MeasuredColor();

  MeasuredColor& operator=(const MeasuredColor& other);
  // Stores a copy; it replaces the value of the same condition.
  MeasuredColor& operator=(const MeasuredColorValue* value);
  // Appends deep copies of the other's values.
  void copy(const MeasuredColor& other);
  void init() {}

  void releaseAllMeasuredColors();

  // Takes ownership; replaces the value of the same condition. False for null.
  bool setMeasuredColorValue(MeasuredColorValue* value);
  bool measuredColorValue(eIlluminationMode condition, MeasuredColorValue*& value) const;
  bool measuredColorValue(MeasuredColorValue*& value) const;
  bool measuredColorByIndex(int index, MeasuredColorValue*& value) const;
  int count() const { return values_.size(); }

  void setParentPatch(Patch* patch);

  // An instrument measurement is sorted into conditions by
  // instruments/MeasurementColorValues.h (setMeasuredColorValues).

 private:
  int indexOfCondition(eIlluminationMode condition) const;

  QVector<MeasuredColorValue*> values_;
};

}  // namespace KvCT
