/*
 * Takes the readings of an older uniformity file into the held grid as its white measurements.
 * checkMeasurementSet compares the set's size with the grid; placeWhiteMeasurements then rebuilds
 * the plan and copies the readings in by index. Both work on the shared settings in info_.
 */
#include "uniformity/DisplayUniformityMeasurementModel.h"

#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "settings/WorkspaceUtilities.h"

#include <algorithm>

DisplayUniformityMeasurementModel::DisplayUniformityMeasurementModel(DisplayUniformityInfo* info, QObject* parent)
    : QObject(parent), info_(info) {}

QString DisplayUniformityMeasurementModel::assetFilePrefix() const {
  return WorkspaceUtilities::displayUniformityMeasurementFileName(info_->gridSize);
}

bool DisplayUniformityMeasurementModel::checkMeasurementSet(const QList<KvCT::Patch*>& patches) const {
  // An older uniformity file holds the white patch of every cell.
  const int expected = info_->gridSize * info_->gridSize;
  // With a gridSize of 5 the set must hold exactly 25 patches; 24 or 26 are refused and logged.
  if (patches.size() == expected)
    return true;
  logError(LOG_LOCATION, QStringLiteral("Uniformity measurement set: expected %1 measurements, got %2.")
                             .arg(expected)
                             .arg(patches.size()));
  return false;
}

void DisplayUniformityMeasurementModel::placeWhiteMeasurements(const QList<KvCT::Patch>& patches) {
  info_->createUniformityPatches(0);
  QList<QMap<int, KvCT::Patch>>& cells = info_->measurements;
  const int count = std::min<int>(cells.size(), patches.size());
  // Patch i goes to cell i, so both lists must run in the same cell order.
  for (int i = 0; i < count; ++i) {
    // The planned patch keeps its target and place; the file gives the readings.
    KvCT::Patch& white = cells[i][0];
    const KvCT::MeasuredColor& read = patches[i].measuredColors();
    for (int k = 0; k < read.count(); ++k) {
      KvCT::MeasuredColorValue* value = nullptr;
      if (read.measuredColorByIndex(k, value) && value)
        white.addMeasuredColor(new KvCT::MeasuredColorValue(*value));
    }
  }
}
