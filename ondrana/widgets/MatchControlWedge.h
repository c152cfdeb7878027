#pragma once
// Fills a control wedge with the readings of a reference: every wedge patch
// takes the measured colours of the reference patch whose CMYK target equals
// its own. Shared by the print-QA check and the display check of printed
// standards.

#include "core/PatchList.h"

#include <QSet>

// False when either list is empty, when fewer than 46 wedge patches remain
// after the exclusions, or when a wedge target is not CMYK (at once). A wedge
// patch without an equal in the reference makes the result false, yet the
// others are still filled, and each miss is logged with its running count.
// A measured value replaces the wedge patch's value of the same condition.
// Excluded wedge patches (0-based) are left alone.
bool matchControlWedge(KvCT::PatchList_t& wedge, KvCT::PatchList_t& reference, const QSet<int>& excluded);
