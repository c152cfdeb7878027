/*
 * Asks the colour engine for the daylight illuminant of a temperature and reduces it to the x and
 * y of its Yxy form. Each step hands its result to the next, and the first failure text makes the
 * later steps fall through to the log. A second block then releases the handles that were
 * obtained. The standard illuminants are a table lookup in front of the same conversion.
 */
#include "core/DaylightWhite.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorEngine.h"
#include "core/Logger.h"

#include <QString>

namespace DaylightWhite {

namespace {

using Handle = int64_t;

void releaseColor(Handle color) {
  if (color)
    vdt::binder::vantor().call(VDT_FN(KvColorRelease), color);
}

}  // namespace

QList<double> convertColorTempTo_xy(int kelvin) {
  auto& engine = vdt::binder::vantor();
  Handle illuminant = 0;
  Handle xyz = 0;
  Handle yxy = 0;
  QList<double> result;
  // The first engine step that fails ends the conversion with its line.
  QString failure;
  try {
    int64_t error = 0;
    illuminant = engine.call(VDT_FN(KvIlluminantCreateForDaylight), double(kelvin), &error);
    if (!illuminant || error != 0)
      failure = QStringLiteral("%1 -> Error in KvIlluminantCreateForDaylight. Error code: %2").arg(LOG_LOCATION).arg(error);
    if (failure.isEmpty()) {
      xyz = engine.call(VDT_FN(KvComputeIlluminantXYZ), illuminant, &error);
      if (!xyz || error != 0)
        failure = QStringLiteral("%1 -> Error in KvComputeIlluminantXYZ. Error code: %2").arg(LOG_LOCATION).arg(error);
    }
    if (failure.isEmpty()) {
      yxy = engine.call(VDT_FN(KvConvertColor), xyz, int32_t(KvCT::KvCS_Yxy), &error);
      if (!yxy || error != 0)
        failure = QStringLiteral("%1 -> Error in KvConvertColor. Error code: %2").arg(LOG_LOCATION).arg(error);
    }
    if (failure.isEmpty()) {
      // Yxy puts the luminance first, so elements 1 and 2 are x and y, and element 0 is dropped.
      double coordinates[3] = {0.0, 0.0, 0.0};
      engine.call(VDT_FN(KvColorGetCoordinates), yxy, coordinates, &error);
      if (error != 0)
        failure = QStringLiteral("%1 -> Error in KvColorGetCoordinates. Error code: %2").arg(LOG_LOCATION).arg(error);
      else
        result << coordinates[1] << coordinates[2];
    }
    if (!failure.isEmpty())
      logDisplayInfo(failure);
  } catch (...) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Unknown error in function convertColorTempTo_xy()"));
    result.clear();
  }
  // Release has its own try because the calls above may have thrown; a handle whose step was never
  // reached is still 0 and is skipped.
  try {
    if (illuminant)
      engine.call(VDT_FN(KvIlluminantRelease), illuminant);
    releaseColor(xyz);
    releaseColor(yxy);
  } catch (...) {
    // Nothing was obtained from an engine that cannot be called.
  }
  return result;
}

QList<double> standardDaylight_xy(int index) {
  static const int temperatures[] = {5003, 5503, 6504, 7504};
  // Index 2 converts 6504 K; the range test also keeps a negative index out of the array.
  return convertColorTempTo_xy(index >= 0 && index < 4 ? temperatures[index] : -1);
}

}  // namespace DaylightWhite
