#pragma once
// What the patch-set page and the patch-set editor share of writing patch
// sets and of the extra-ink display colours.

#include "core/Patch.h"

#include <QString>

class CxfWrapper;
class TestChartInfo;

namespace patchsetio {

// Writes the chart as the CxF3 patch-set text (rows and columns zeroed),
// UTF-8, atomically; logs and returns false on any failure.
bool writeCxfPatchSet(CxfWrapper* cxfWrapper, TestChartInfo& chart, const QString& path);

// A save filter of no known kind writes nothing: logged, and false so no
// success is reported.
bool refuseUnknownKind(const QString& selectedFilter, const QString& path);

// A patch whose target is the chart's extra ink's L*a*b* value.
KvCT::Patch plusNPatch(const TestChartInfo& chart, int channel);

// Rebuilds the CMYK+N display profile from paper, the process inks and the
// chart's extra inks of that colour space; the engine's error text, empty
// when done.
QString createPlusNDisplayProfile(const TestChartInfo& chart, int colorSpace);

// Drops the cached display transforms of the colour space's engine code.
void clearDisplayTransforms(int colorSpace);

} // namespace patchsetio
