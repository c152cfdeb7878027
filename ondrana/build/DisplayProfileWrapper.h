#pragma once
// The program's calls on the engine's display profile object, the engine
// handle (0 for none) through which display and projector profiles are
// built; the display profile options own it. Each operation makes one
// engine call; every failure is an ERROR line in the display log and a
// false answer, nothing throws. Three engine names are spelt "Diplay", as
// the engine spells them.

#include "core/Patch.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace KvCT {
class MeasuredColorValue;
}

class DisplayProfileWrapper {
 public:
  DisplayProfileWrapper() = delete;

  // A new object from display-profile parameters, which stay the caller's;
  // 0 after a logged failure. The caller releases it (release).
  static int64_t create(int64_t params);
  // Hands newer parameters to the object; measured patches and flare stay.
  static bool modifyParameters(int64_t displayProfileObject, int64_t params);
  // The display RGB targets the profile uses for the patches' colours (each
  // by its spectral target taken to L*a*b*, else its L*a*b* target), one
  // patch per colour in order; empty after a logged failure.
  static QList<KvCT::Patch> targetsForColors(int64_t displayProfileObject, const QList<KvCT::Patch>& patches);
  // Hands measured patches to the object: each by its RGB target and the
  // first spectral or XYZ value of its emissive measurement.
  static bool setPatches(int64_t displayProfileObject, QList<KvCT::Patch>& measuredPatches);
  static void release(int64_t displayProfileObject);

  // Builds the profile in the engine object. "Bad Parameters." for no
  // object.
  static bool buildProfile(int64_t displayProfileObject);
  // Saves the built profile at `path` with the run's display measurements
  // as CxF3 text. "Bad Parameters. NULL Display profile object." for no
  // object, "Bad Parameters" when the engine strings cannot be made; the
  // strings are released on every way out.
  static bool saveProfile(int64_t displayProfileObject, const QString& cxfText, const QString& path);
  // Hands the flare readings, each by its first spectral or XYZ value, and
  // the ambient illuminance (lux, -1 when none was measured) to the object.
  // "Bad Parameters." for no object or no readings; a reading without such a
  // value fails before the engine is asked.
  static bool addFlareMeasurements(int64_t displayProfileObject,
                                   const std::vector<KvCT::MeasuredColorValue*>& flareMeasurements,
                                   double ambientLux);
  // Appends the object's target preview of `kind` (0 or 1) to `patches`,
  // one patch per colour. False without a message when the engine gives no
  // colours.
  static bool targetPreview(int64_t displayProfileObject, int kind, QList<KvCT::Patch>& patches);
  // Appends one patch per engine colour of an array the engine keeps, each
  // with a colour of its own as its target; false after the logged failure
  // "Failed append display target".
  static bool appendTargets(const int64_t* colors, int32_t count, QList<KvCT::Patch>& patches);
};
