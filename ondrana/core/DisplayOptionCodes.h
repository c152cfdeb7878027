#pragma once
// The colour engine's codes of a display profile's choices: profile types
// and tone-curve kinds. Part of the display option names; here so the
// engine parameters read them without the display profile folder.

namespace DisplayOptionNames {

// The engine's profile-type codes are the program's: 0, 1, 2 pass, else -1.
int toEngineProfileType(int code);
int fromEngineProfileType(int engineCode);

// Tone-curve kinds 0, 1, 2, 3 <-> engine gamma types 0, 1, 2, 5; -1 outside.
int toEngineGammaType(int kind);
int fromEngineGammaType(int engineType);

}  // namespace DisplayOptionNames
