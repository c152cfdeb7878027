#pragma once
// The gamut of a device profile as the engine computes it (the boundary
// handed out by KvExtractGamutBoundary3DFromProfile), and the gamut tag
// ('gamt') the engine's output profiles carry, made from that boundary.

#include <lcms2.h>

#include <atomic>

namespace vantor {

// Writes 'gamt' into the profile being made, from the gamut boundary of its
// own colorimetric tables (so its A2B tags must be written first): a table
// from the PCS (Lab) to one channel, 0 in gamut and 65535 outside.
// LittleCMS writes it as the profile's version allows: lut16Type in
// version 2 (lut8Type when `eightBit`, like the profile's other tables),
// lutBtoAType in version 4. False when the profile has no Lab PCS, its
// device space has no boundary, or LittleCMS refuses. The profile's context
// must not be used by another thread meanwhile. The boundary and the table
// are worked out on up to `threads` threads, the same on any number; once
// `cancelled` is set no more of that work starts, and the answer is false.
bool writeGamutTag(cmsHPROFILE h, bool eightBit, int threads = 1, const std::atomic<bool>* cancelled = nullptr);

} // namespace vantor
