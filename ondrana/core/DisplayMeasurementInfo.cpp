/*
 * Stores the patches of a profiling run by measurement type, fills in their readings, judges
 * whether a run is complete and tracks whether its readings are kept elsewhere. Patches with
 * targets are set first, and measurements are then matched to them by position. The checks for
 * kept readings join types 0 to 3 into one list, so its order is part of what is compared. Flare
 * readings sit apart as plain pointers, owned here only when adopted.
 */
#include "core/DisplayMeasurementInfo.h"

#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/ReadingConversion.h"
#include "core/XYZColorValue.h"

DisplayMeasurementInfo::DisplayMeasurementInfo() {
  // The four keys exist from the start, because clearAll walks the keys that are present and
  // creates none.
  for (int type = 0; type < 4; ++type)
    patchesByType_.insert(type, QList<KvCT::Patch>());
  clearAll();
}

DisplayMeasurementInfo::~DisplayMeasurementInfo() = default;

void DisplayMeasurementInfo::clearAll() {
  flare_.clear();
  for (auto it = patchesByType_.begin(); it != patchesByType_.end(); ++it)
    it->clear();
}

void DisplayMeasurementInfo::reset() {
  flare_.clear();
  // keys() returns a separate list, so the map access inside clearMeasurements cannot disturb this
  // loop.
  for (int type : patchesByType_.keys())
    clearMeasurements(type);
}

void DisplayMeasurementInfo::clearMeasurements(int type) {
  logDisplayInfo(QStringLiteral("DisplayMeasurementInfo::clearMeasurements(%1) ------------------------").arg(type));
  // Writing through the map detaches shared data, so a copy taken earlier with readings() keeps
  // its measurements.
  for (KvCT::Patch& patch : patchesByType_[type])
    patch.clearMeasurements();
}

QList<KvCT::Patch>& DisplayMeasurementInfo::patches(int type) { return patchesByType_[type]; }

void DisplayMeasurementInfo::setPatches(int type, const QList<KvCT::Patch>& patches) {
  patchesByType_[type] = patches;
}

void DisplayMeasurementInfo::allPatches(QList<KvCT::Patch>& out) const {
  // value() gives an empty list for an absent key without inserting it. `out` is extended, not
  // cleared, so callers start with an empty list.
  for (int type = 0; type < 4; ++type)
    out.append(patchesByType_.value(type));
}

bool DisplayMeasurementInfo::setDisplayMeasurements(int type, const QList<KvCT::Patch>& measured) {
  logDisplayInfo(QStringLiteral("DisplayMeasurementInfo::setDisplayMeasurements() ----"));
  QList<KvCT::Patch>& stored = patchesByType_[type];
  // Position is the only link between the two lists, so the lengths must agree before anything is
  // added. Two empty lists agree and count as success.
  if (stored.size() != measured.size())
    return false;
  for (int i = 0; i < measured.size(); ++i) {
    KvCT::MeasuredColorValue* emissive = nullptr;
    if (!measured.at(i).measuredColor(eIlluminationEmissive, emissive) || !emissive)
      return false;
    // The stored patch gets its own copy, independent of the reading in `measured`.
    stored[i].addMeasuredColor(new KvCT::MeasuredColorValue(*emissive));
  }
  logDisplayInfo(QStringLiteral("DisplayMeasurementInfo::setDisplayMeasurements() success: type = %1, patches = %2.")
                     .arg(type)
                     .arg(measured.size()));
  return true;
}

bool DisplayMeasurementInfo::hasMeasurements(int type) const {
  const QList<KvCT::Patch> list = patchesByType_.value(type);
  // Without this test an empty list would pass the loop below and count as measured.
  if (list.isEmpty())
    return false;
  for (const KvCT::Patch& patch : list) {
    KvCT::MeasuredColorValue* emissive = nullptr;
    if (!patch.measuredColor(eIlluminationEmissive, emissive) || !emissive)
      return false;
    KvCT::ColorValue* value = nullptr;
    // One of the three forms is enough; `value` only receives the lookup's answer and is not read.
    if (!emissive->colorValue(KvCT::KvCS_XYZ, value) && !emissive->colorValue(KvCT::KvCS_Lab, value) &&
        !emissive->colorValue(KvCT::KvCS_Spectral, value))
      return false;
  }
  return true;
}

bool DisplayMeasurementInfo::measuredWhite(KvCT::XYZColorValue& white) const {
  for (int type = 0; type < 4; ++type)
    for (const KvCT::Patch& patch : patchesByType_.value(type)) {
      KvCT::ColorValue* target = nullptr;
      // The match is exact in values and length: a target of 254, 255, 255 is passed over.
      if (!patch.targetColor(KvCT::KvCS_RGB, target) || !target ||
          target->coordinates() != std::vector<double>{255.0, 255.0, 255.0})
        continue;
      KvCT::MeasuredColorValue* emissive = nullptr;
      KvCT::ColorValue* value = nullptr;
      if (!patch.measuredColor(eIlluminationEmissive, emissive) || !emissive)
        continue;
      // Without an XYZ value the first stored value is tried, whatever its colour space, and
      // emissiveXyzOf decides whether it can be used.
      if (!emissive->colorValue(KvCT::KvCS_XYZ, value) && !emissive->colorValueByIndex(0, value))
        continue;
      // A reading without positive luminance cannot serve as white, so the search goes on to later
      // patches. Use `white` only after a true result.
      if (KvCT::emissiveXyzOf(value, white) && white.Y() > 0)
        return true;
    }
  return false;
}

void DisplayMeasurementInfo::adoptFlareMeasurements(std::vector<std::unique_ptr<KvCT::MeasuredColorValue>> values) {
  flare_.clear();
  for (const auto& value : values)
    flare_.push_back(value.get());
  // Moving the vector moves the owners, not the readings, so the pointers just collected stay
  // valid. The earlier adopted readings are let go only here, after `flare_` has stopped pointing
  // at them.
  ownedFlare_ = std::move(values);
}

void DisplayMeasurementInfo::keepReadingsAsTheyStand() {
  QList<KvCT::Patch> all;
  allPatches(all);
  kept_.keep(all);
}

namespace {

// A display reading is its XYZ: what the instrument works out of it beside
// (its Yxy), which a file read back no longer carries, is no reading.
QList<KvCT::Patch> readingsAsXYZ(const QList<KvCT::Patch>& patches) {
  QList<KvCT::Patch> readings;
  for (const KvCT::Patch& patch : patches) {
    // The copy keeps the target and loses its measurements, which are then rebuilt from the
    // untouched original.
    KvCT::Patch reading = patch;
    reading.clearMeasurements();
    for (int i = 0; i < patch.measuredColorCount(); ++i) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* xyz = nullptr;
      if (!patch.measuredColorByIndex(i, measured) || !measured) continue;
      // A measurement with an XYZ value is reduced to that value under the same condition. One
      // without it is copied whole, so a spectral or L*a*b* reading still takes part in the
      // comparison.
      if (measured->colorValue(KvCT::KvCS_XYZ, xyz))
        if (const auto* value = dynamic_cast<const KvCT::XYZColorValue*>(xyz)) {
          reading.addMeasuredColor(measured->measurementCondition(), new KvCT::XYZColorValue(*value));
          continue;
        }
      reading.addMeasuredColor(new KvCT::MeasuredColorValue(*measured));
    }
    readings << reading;
  }
  return readings;
}

}  // namespace

bool DisplayMeasurementInfo::keepReadingsIfHeldBy(const DisplayMeasurementInfo& readBack) {
  QList<KvCT::Patch> held;
  allPatches(held);
  QList<KvCT::Patch> read;
  readBack.allPatches(read);
  const QList<KvCT::Patch> readAsXYZ = readingsAsXYZ(read);
  // Both sides are reduced in the same way before they are compared, but the mark takes the full
  // readings, because holdsUnkeptRun later compares against those.
  if (!KeptReadings::heldBy(readingsAsXYZ(held), {&readAsXYZ})) return false;
  kept_.keep(held);
  return true;
}

bool DisplayMeasurementInfo::holdsUnkeptRun() const {
  // Only the first two passes decide whether a run is finished; the comparison below takes in spot
  // and image colours too.
  if (!holdsFinishedRun())
    return false;
  QList<KvCT::Patch> all;
  allPatches(all);
  return !kept_.keeps(all);
}

void DisplayMeasurementInfo::restoreReadings(const Readings& readings) {
  // Readings and mark go back together, as the mark describes exactly these readings. The flare
  // readings and `currentPatchList` are not part of the snapshot.
  patchesByType_ = readings.byType;
  kept_ = readings.kept;
}

bool DisplayMeasurementInfo::setPatchList(const QList<KvCT::Patch>& patches) {
  currentPatchList.clear();
  for (const KvCT::Patch& patch : patches)
    currentPatchList.append(patch);
  return !currentPatchList.isEmpty();
}
