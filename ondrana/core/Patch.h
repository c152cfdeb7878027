#pragma once
// One patch of a chart, patch set or colour list: its targets, its measured
// colours, its place on the chart and its index in the list that made it.
// A patch owns its values; copies are deep and name the copy as parent.

#include "core/Color.h"
#include "core/ColorEngine.h"
#include "core/IlluminationModeList.h"
#include "core/MeasuredColor.h"
#include "core/PatchLocation.h"

#include <QObject>
#include <QString>

namespace KvCT {

class ColorValue;
class MeasuredColorValue;

class Patch : public QObject {
  Q_OBJECT
 public:
  Patch();
  Patch(const Patch& other);
  ~Patch() override;
  Patch& operator=(const Patch& other);
  void copy(const Patch& other);
  // A copy of the targets and the place alone, the readings left out: what
  // a chart's layout is made of.
  void copyTargets(const Patch& other);
  void init();

  int patchIndex() const { return patchIndex_; }
  void setPatchIndex(int index) { patchIndex_ = index; }
  PatchLocation& location() { return location_; }
  const PatchLocation& location() const { return location_; }
  void setLocation(const PatchLocation& location) { location_ = location; }

  // Targets.
  bool addTargetColor(ColorValue* value);
  bool addTargetColor(const ColorValue& value);
  bool setTargetColor(ColorValue* value);
  bool targetColor(ColorValue*& value) const;
  bool targetColor(KvColorSpace colorSpace, ColorValue*& value) const;
  bool targetColorByIndex(int index, ColorValue*& value) const;
  int targetCount() const;
  void clearTargets();
  int deviceDependentCount() const;
  const Color& targets() const { return targets_; }

  // Measured colours.
  bool addMeasuredColor(MeasuredColorValue* value);
  bool setMeasuredColor(MeasuredColorValue* value);
  bool addMeasuredColor(eIlluminationMode condition, ColorValue* value);
  bool setMeasuredColor(eIlluminationMode condition, ColorValue* value);
  bool setMeasuredColor(const MeasuredColor& measured);
  bool measuredColor(eIlluminationMode condition, MeasuredColorValue*& value) const;
  bool measuredColorByIndex(int index, MeasuredColorValue*& value) const;
  int measuredColorCount() const;
  void clearMeasurements();
  const MeasuredColor& measuredColors() const { return measured_; }
  IlluminationModeList mConditionList() const;
  QString mConditionString() const;

  // Display.
  void createAllRGB();
  void triggerPatchViewerDialog();

 signals:
  void sgShowPatchViewerDialog(int patchIndex);

 private:
  Color targets_;
  MeasuredColor measured_;
  PatchLocation location_;
  int patchIndex_ = -1;
};

}  // namespace KvCT
