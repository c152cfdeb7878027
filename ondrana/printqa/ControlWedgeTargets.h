#pragma once
// The target tone values of every control wedge the print QA knows, one
// record (C, M, Y, K in percent) per patch in the wedge's own order. The
// Japan Color strips and proof chart come from their tables; the other
// wedges are tables made from the profiling engine's targets (tools/), the
// reference targets CGATS files in the program's resources.

#include "core/ChartReaderGeometry.h"
#include "printqa/JapanColorTables.h"

#include <QString>

#include <optional>
#include <vector>

namespace ControlWedgeTargets {

// The layout tables of the types 0 to 15 and the recognition-only table of
// type 17; empty for any other type (6 and 7 have tables of their own).
std::vector<JapanColorTables::ToneValue> tones(int type);

// The reference targets: TC2011 (1650), IT8.7/4 (the 1617 ISO 12642-2
// patches), P2P25Xa (300).
const std::vector<JapanColorTables::ToneValue>& tc2011();
const std::vector<JapanColorTables::ToneValue>& it874();
const std::vector<JapanColorTables::ToneValue>& p2p25();

// The chart reader's sheet of types 2 and 4 with the given row count, and
// the sheet the P2P25Xa file gives (all zero without one).
ChartReaderGeometry sharedGeometry(int rows);
ChartReaderGeometry p2p25Geometry();

// The CMYK targets of a reference file in file order; a file's chart-reader
// geometry goes into `geometry`. None when the file cannot be read or a
// target is not four-valued.
std::optional<std::vector<JapanColorTables::ToneValue>> readReferenceTargets(const QString& path,
                                                                              ChartReaderGeometry* geometry);

// The table of type 17, which recognition knows and no layout uses.
const std::vector<JapanColorTables::ToneValue>& w54x();

}  // namespace ControlWedgeTargets
