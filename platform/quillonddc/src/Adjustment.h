#pragma once
// The adjustment: patches shown and measured through the program's objects,
// controls set through the monitor's target.

#include "QuillonDDC.h"
#include "Targets.h"

namespace quillon {

struct Session {
  CCalTargetDisplayBase* display = nullptr;
  CGenericCalibrator* calibrator = nullptr;
  Target* target = nullptr;
  int readings = 0;  // taken so far, at most QUILLON_MAXIMUM_READINGS
};

// Reads white at two luminances; the monitor's luminance is put back.
int discover(Session& s);
// The white by the gains (whiteX < 0: kept), then the luminance by 0x10.
int adjust(Session& s, double luminance, double whiteX, double whiteY);

} // namespace quillon
