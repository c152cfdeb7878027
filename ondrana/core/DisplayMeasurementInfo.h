#pragma once
// Every measurement of one display profiling run: per measurement type (0
// first pass, 1 optimisation pass, 2 spot colours, 3 image colours) the
// patches with their targets and emissive measurements, the flare readings
// and the patch list of the last uniformity-correction measurement.

#include "core/Patch.h"

#include <QList>
#include <QMap>

#include <memory>
#include <vector>

namespace KvCT {
class MeasuredColorValue;
class XYZColorValue;
}

class DisplayMeasurementInfo {
 public:
  DisplayMeasurementInfo();
  virtual ~DisplayMeasurementInfo();

  // Empties every list (keys 0 to 3 stay) and drops the flare readings.
  void clearAll();
  // Keeps the targets; strips every measured colour; drops the flare.
  void reset();
  void clearMeasurements(int type);

  // An unknown type is inserted empty.
  QList<KvCT::Patch>& patches(int type);
  void setPatches(int type, const QList<KvCT::Patch>& patches);
  // Appends copies of types 0 to 3, in that order.
  void allPatches(QList<KvCT::Patch>& out) const;
  // Gives each stored patch of the type the emissive measurement of the
  // patch at the same position; false on a length mismatch or a missing
  // emissive measurement.
  bool setDisplayMeasurements(int type, const QList<KvCT::Patch>& measured);
  // Not empty and every patch has an emissive XYZ, L*a*b* or spectral value.
  bool hasMeasurements(int type) const;
  // The emissive XYZ of the first full-white patch (target RGB 255, 255,
  // 255) of the measurement types in order: the white the display showed
  // while it was measured. False without one.
  bool measuredWhite(KvCT::XYZColorValue& white) const;

  // Not owned: the flare page keeps its readings.
  std::vector<KvCT::MeasuredColorValue*>& flareMeasurements() { return flare_; }
  void setFlareMeasurements(const std::vector<KvCT::MeasuredColorValue*>& values) { flare_ = values; }
  bool hasFlareMeasurements() const { return !flare_.empty(); }
  // Readings that no page keeps (those read from a file): the store owns
  // them from now on, until the next adoption or its end, and they become
  // the flare readings.
  void adoptFlareMeasurements(std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> values);
  // True when the list is not empty afterwards.
  bool setPatchList(const QList<KvCT::Patch>& patches);

  QList<KvCT::Patch> currentPatchList;

 private:
  QMap<int, QList<KvCT::Patch>> patchesByType_;
  std::vector<KvCT::MeasuredColorValue*> flare_;
  std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> ownedFlare_;
};
