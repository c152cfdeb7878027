#include "DisplayUniformityMeasurementModel.h"

#include "Logger.h"

DisplayUniformityMeasurementModel::DisplayUniformityMeasurementModel(DisplayUniformityInfo* info, QObject* parent)
    : QObject(parent), info_(info) {}

bool DisplayUniformityMeasurementModel::checkMeasurementSet(const QList<KvCT::Patch*>& patches) const {
  // An older uniformity file holds the white patches of a 3 x 3 grid.
  const int expected = 9;
  if (patches.size() == expected)
    return true;
  logError(LOG_LOCATION, QStringLiteral("Uniformity measurement set: expected %1 measurements, got %2.")
                             .arg(expected)
                             .arg(patches.size()));
  return false;
}
