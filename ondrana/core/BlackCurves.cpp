/*
 * Asks the engine for one preset curve and joins its two parallel arrays, K and L, into points. A
 * type outside 0 to 8 goes to the engine as -1.
 */
#include "core/BlackCurves.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/BaseSettings.h"
#include "core/Logger.h"

#include <exception>

namespace BlackCurves {

QList<BlackCoordinate> preset(int blackStart, int curveType, double maximumBlack) {
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t count = 0;
  int64_t error = 0;
  try {
    error = vdt::binder::vantor().call(VDT_FN(KvBlackGenerationGetPresetBlackCurve), int32_t(BaseSettings::validBlackGenerationType(curveType)), &k, &l,
        &count, double(blackStart), maximumBlack);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
    // Sends a thrown call through the same check as an engine error, so it logs both its own text
    // and the general line.
    error = -1;
  }
  QList<BlackCoordinate> points;
  if (error != 0 || count < 1 || !k || !l) {
    logError(LOG_LOCATION, QStringLiteral("Failed to obtain black curve points"));
    return points;
  }
  for (int32_t i = 0; i < count; ++i)
    points << BlackCoordinate(k[i], l[i]);
  return points;
}

} // namespace BlackCurves
