#pragma once
// The position of a chromatic adaptation in the program's list of
// adaptations; BaseSettings::chromaticAdaptationForIndex maps it to the
// engine's code.

enum ChromaticAdaptationType : int {
  kChromaticAdaptationBradford = 0,
  kChromaticAdaptationCIECAT02 = 1,
  kChromaticAdaptationCMCCAT2000 = 2,
  kChromaticAdaptationSharp = 3,
};
