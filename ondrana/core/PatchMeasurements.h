#pragma once
// What the file writers and the pages read off a chart's measured patches:
// the paper white, a patch's density, the core patches row by row and the
// measurement log. The caller passes the workflow's session and colour
// space in.

#include "core/WorkflowSession.h"

#include <QList>
#include <QString>

class TestChartInfo;

namespace KvCT {
class ColorValue;
class DensityColorValue;
class MeasuredColorValue;
class Patch;
} // namespace KvCT

namespace PatchMeasurements {

// The chart's paper white: the first patch whose target is white (CMYK and
// five- to eight-colour charts all 0, RGB all 255), else the patch of the
// highest measured L*. False when there is neither.
bool findWhitePatch(KvCT::Patch& white, const QList<KvCT::Patch>& patches);
// The density of the patch's spectral measurement under a condition, in
// the density colour space of the out value.
bool densityOfPatch(const KvCT::Patch& patch, int illuminationMode, KvCT::DensityColorValue& density);
// The chart's "Core" patches of the session row by row, located on page 1
// (the record's own patches get the same locations).
QList<KvCT::Patch> corePatchesByRow(TestChartInfo& chart, WorkflowSession session);
// A CSV file in "Logger/" of the log folder, written only where that folder
// exists: the target values of each patch in the device colour space's
// coordinates (a Settings device colour space), optionally with its
// spectrum; fileName becomes the file's full path.
void writeMeasurementLog(const QList<KvCT::Patch>& patches, QString& fileName, bool withSpectral,
                         int deviceColorSpace);

// The spectrum of the first patch's reading; null when the list is empty or
// its first patch holds no spectrum.
KvCT::ColorValue* firstSpectrum(QList<KvCT::Patch>& patches);
// The white a light-box reading's L*a*b* is taken against, as the light of
// film viewing: the spot reading of the light itself ("EmissiveSpot"), which
// the handheld's scans of the box are measured against; a record without it
// (the table reads the box alone, and so does an earlier file of the box's
// list alone), the box's own first reading. Null when neither holds a
// spectrum.
KvCT::ColorValue* lightBoxWhite(TestChartInfo& chart);
// The reading's spectrum as light, with its L*a*b* against the white added
// (D50, the white adapted); false, the reading untouched, when it holds no
// spectrum or the conversion fails. The engine's exceptions pass through.
bool addLabAgainstWhite(KvCT::MeasuredColorValue& reading, KvCT::ColorValue& white);

} // namespace PatchMeasurements
