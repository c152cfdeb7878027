/*
 * Translates profile types and tone-curve kinds between program and engine, answering -1 for codes
 * without a counterpart.
 */
#include "core/DisplayOptionCodes.h"

namespace DisplayOptionNames {

int toEngineProfileType(int code) { return code >= 0 && code <= 2 ? code : -1; }

// The codes are identical both ways, so one range check serves both.
int fromEngineProfileType(int engineCode) { return toEngineProfileType(engineCode); }

int toEngineGammaType(int kind) {
  switch (kind) {
    case 0:
    case 1:
    case 2: return kind;
    case 3: return 5;
    default: return -1;
  }
}

int fromEngineGammaType(int engineType) {
  switch (engineType) {
    case 0:
    case 1:
    case 2: return engineType;
    // Engine types 3 and 4 have no kind and give -1.
    case 5: return 3;
    default: return -1;
  }
}

}  // namespace DisplayOptionNames
