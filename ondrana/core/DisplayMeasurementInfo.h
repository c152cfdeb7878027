#pragma once
// Every measurement of one display profiling run: per measurement type (0
// first pass, 1 optimisation pass, 2 spot colours, 3 image colours) the
// patches with their targets and emissive measurements, the flare readings
// and the patch list of the last uniformity-correction measurement.

#include "core/KeptReadings.h"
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

  // A finished run: every patch of the first and the optimisation pass
  // read.
  bool holdsFinishedRun() const { return hasMeasurements(0) && hasMeasurements(1); }
  // The readings as they stand are kept by a file or a profile (written to
  // one or read from one).
  void keepReadingsAsTheyStand();
  // The readings as they stand are kept when a file read back into
  // `readBack` holds every one by value and place; false, the mark as it
  // was, when it does not.
  bool keepReadingsIfHeldBy(const DisplayMeasurementInfo& readBack);
  // A finished run that no file or profile keeps as it stands: the mark
  // leaving and every other door ask over.
  bool holdsUnkeptRun() const;
  // The readings of every type, to be put back with restoreReadings when a
  // new run that replaced them ends without readings of its own; with
  // whether a file kept them.
  struct Readings {
    QMap<int, QList<KvCT::Patch>> byType;
    KeptReadings kept;
  };
  Readings readings() const { return {patchesByType_, kept_}; }
  void restoreReadings(const Readings& readings);

  QList<KvCT::Patch> currentPatchList;

 private:
  QMap<int, QList<KvCT::Patch>> patchesByType_;
  std::vector<KvCT::MeasuredColorValue*> flare_;
  std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> ownedFlare_;
  KeptReadings kept_;
};
