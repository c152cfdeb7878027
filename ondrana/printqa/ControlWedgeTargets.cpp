/*
 * Maps a control wedge type to its CMYK target list, taken from compiled-in tables, from the Japan
 * Color tables or from CGATS reference files in the resources. The files are parsed together on
 * first use and cached for the life of the process, so the accessors can hand out references. A
 * file that cannot be read shows up as an empty list, not as an error.
 */
#include "printqa/ControlWedgeTargets.h"
#include "widgets/SelectMeasurementConditionDialog.h"

#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSHeaderInfo.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "core/ColorValue.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"

#include <iterator>
#include <memory>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initPrintQAReferenceFiles() { Q_INIT_RESOURCE(PrintQAReferences); }

namespace ControlWedgeTargets {
namespace {

using JapanColorTables::ToneValue;

// The wedges' tone values, made with the reference data by
// ondrana_make_printqa_references (tools/).
#include "printerqa/ControlWedgeTables.inc"

// Each function copies its array into a local static on the first call, so the returned reference
// stays valid until the program ends.
#define VDT_WEDGE_TABLE(function, records)                                            \
  const std::vector<ToneValue>& function() {                                           \
    static const std::vector<ToneValue> t(std::begin(records), std::end(records));    \
    return t;                                                                          \
  }
VDT_WEDGE_TABLE(w84a, kW84A)
VDT_WEDGE_TABLE(w84b, kW84B)
VDT_WEDGE_TABLE(w72a, kW72A)
VDT_WEDGE_TABLE(w72b, kW72B)
VDT_WEDGE_TABLE(w46a, kW46A)
VDT_WEDGE_TABLE(w46b, kW46B)

struct ReferenceFiles {
  // Unset when the file could not be read; the accessors turn that into an empty list.
  std::optional<std::vector<ToneValue>> tc2011, it874, p2p25;
  ChartReaderGeometry sharedGeometry, p2p25Geometry;
};

// Read once, the first time the model or recognition needs them.
const ReferenceFiles& referenceFiles() {
  // A local static is initialised once even with several threads calling. A failed read is kept
  // too and is not tried again.
  static const ReferenceFiles files = [] {
    // Must come before the reads: resources linked in from a static library are not registered
    // until this runs.
    initPrintQAReferenceFiles();
    ReferenceFiles f;
    f.tc2011 = readReferenceTargets(QStringLiteral(":/printerqa/IDEAlliance tc2011_R_Sorta.txt"), &f.sharedGeometry);
    f.it874 = readReferenceTargets(QStringLiteral(":/printerqa/IT874R.txt"), &f.sharedGeometry);
    // Types 2 and 4 are measured on one fixed sheet, whatever their files say.
    f.sharedGeometry = {50, 33, 221, 198, 6, 35, 12, 209, 6, 6, 8.5f};
    f.p2p25 = readReferenceTargets(QStringLiteral(":/printerqa/P2P25X_2009.txt"), &f.p2p25Geometry);
    return f;
  }();
  return files;
}

// The empty list is static because a reference to it is returned.
const std::vector<ToneValue>& orEmpty(const std::optional<std::vector<ToneValue>>& targets) {
  static const std::vector<ToneValue> none;
  return targets ? *targets : none;
}

}  // namespace

// Defined outside the unnamed namespace because the header declares it, so the macro has to live
// until here.
VDT_WEDGE_TABLE(w54x, kW54X)
#undef VDT_WEDGE_TABLE

const std::vector<ToneValue>& tc2011() { return orEmpty(referenceFiles().tc2011); }
const std::vector<ToneValue>& it874() { return orEmpty(referenceFiles().it874); }
const std::vector<ToneValue>& p2p25() { return orEmpty(referenceFiles().p2p25); }

// Works on a copy, so the cached sheet keeps its 50 rows. With 33 columns, 1650 patches fill 50
// rows and 1617 fill 49.
ChartReaderGeometry sharedGeometry(int rows) {
  ChartReaderGeometry g = referenceFiles().sharedGeometry;
  g.NumberOfRows = rows;
  return g;
}
ChartReaderGeometry p2p25Geometry() { return referenceFiles().p2p25Geometry; }

std::optional<std::vector<ToneValue>> readReferenceTargets(const QString& path, ChartReaderGeometry* geometry) {
  CGATSOptionsInfo options;
  std::unique_ptr<CGATSFile> file(CGATSFile::openFile(path, options));
  if (!file) return std::nullopt;
  TestChartInfo chart;
  CGATSHeaderInfo header;
  if (file->loadChart(path, chart, RunningWorkflow::session(), &SelectMeasurementConditionDialog::askForCgatsLoad, &header) != 0) return std::nullopt;
  // Written before the patches are checked, so it can be filled even when the result is empty.
  // Without this header data the caller's geometry stays as it was.
  if (header.hasSortaInfo && geometry)
    *geometry = {header.numberOfRows,           header.numberOfColumns,    header.chartSizeX,
                 header.barSizeX,               header.barSizeY,           header.distancePaperEdgeToBar,
                 header.distBarToFirstLine,     header.markersDistance,    header.patchSizeX,
                 header.patchSizeY,             header.markerPatchDistance};
  std::vector<ToneValue> records;
  for (const KvCT::Patch& patch : chart.getCorePatches()) {
    KvCT::ColorValue* target = nullptr;
    // One unsuitable patch rejects the whole file; the size check also guards the four reads
    // below.
    if (!patch.targetColor(target) || !target || target->coordinates().size() != 4) return std::nullopt;
    const std::vector<double>& v = target->coordinates();
    records.push_back({v[0], v[1], v[2], v[3]});
  }
  return records;
}

// Returns a copy. Types 0 and 1 share a table, as do 8 and 9; 16 has none and gives an empty list.
std::vector<ToneValue> tones(int type) {
  switch (type) {
    case 0:
    case 1: return w84a();
    case 2: return tc2011();
    case 3: return w84b();
    case 4: return it874();
    case 5: return p2p25();
    case 6: return w46a();
    case 7: return w46b();
    case 8:
    case 9: return w72a();
    case 10: return w72b();
    case 11:
    case 12:
    case 13: return JapanColorTables::stripToneValues(type);
    case 14: return JapanColorTables::tarvoToneValues();
    case 15: return JapanColorTables::sortaToneValues();
    case 17: return w54x();
    default: return {};
  }
}

}  // namespace ControlWedgeTargets
