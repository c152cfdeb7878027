/*
 * Plans the grey patches of a screen-uniformity grid, checks which of them have readings, and
 * tracks whether a file keeps the grid as it stands. createUniformityPatches lays out the cells
 * from gridSize and drops the kept mark; readings then go into the public measurements list. The
 * checks against a file go through gridPatchesOf, which reduces each patch to its emissive XYZ, so
 * a grid in memory and one read back are compared on the same terms.
 */
#include "display/DisplayUniformityInfo.h"

#include "core/DeviceColorValues.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/WorkflowSettings.h"
#include "core/XYZColorValue.h"

#include <QCoreApplication>

namespace {
KvCT::Patch greyPatch(double level) {
  KvCT::Patch patch;
  patch.addTargetColor(new KvCT::RgbColorValue(level, level, level));
  return patch;
}
} // namespace

DisplayUniformityInfo::DisplayUniformityInfo() : QObject(nullptr) { reset(); }

DisplayUniformityInfo::~DisplayUniformityInfo() = default;

// The name and grid size must be set before the plan is built, because createUniformityPatches
// reads both. The result is a 3 x 3 plan of nine cells with three greys each, and a grid kind of
// -1 until setGridKind is called.
void DisplayUniformityInfo::reset() {
  displayProfilePath.clear();
  measuredDisplayName.clear();
  displayName.clear();
  displayIndex = 0;
  gridKind_ = -1;
  gridSize = 3;
  uniformityCorrection = false;
  createUniformityPatches(1);
}

void DisplayUniformityInfo::setGridKind(int kind) {
  gridKind_ = kind == 1 ? 1 : 0;
  gridSize = kind == 1 ? 5 : 3;
}

bool DisplayUniformityInfo::createUniformityPatches(int mode) {
  // The name is copied when the plan is built, so a later change of displayName does not alter
  // which display the plan belongs to.
  measuredDisplayName = displayName;
  // The new patches carry no readings, so a mark made for the previous grid must not carry over to
  // them.
  kept_.forget();
  KvCT::Patch white = greyPatch(255);
  KvCT::Patch gray = greyPatch(127);
  KvCT::Patch darkGray = greyPatch(63);
  measurements.clear();
  const int cells = gridSize * gridSize;
  for (int i = 0; i < cells; ++i) {
    for (KvCT::Patch* patch : {&white, &gray, &darkGray}) {
      patch->location().setPage(1);
      // Cells run row by row: in a 3 x 3 grid, index 7 is row 2, column 1, both counted from 0.
      patch->location().setRow(i / gridSize);
      patch->location().setColumn(i % gridSize);
    }
    QMap<int, KvCT::Patch> cell;
    if (mode == 0) {
      cell.insert(0, white);
    } else if (mode == 1) {
      cell.insert(2, darkGray);
      cell.insert(1, gray);
      cell.insert(0, white);
    } else {
      logError(LOG_LOCATION, QStringLiteral("This should never happen."));
      return false;
    }
    measurements.append(cell);
  }
  return true;
}

bool DisplayUniformityInfo::hasAllMeasurements() const {
  if (measurements.isEmpty())
    return false;
  for (const QMap<int, KvCT::Patch>& cell : measurements) {
    for (const KvCT::Patch& patch : cell) {
      KvCT::MeasuredColorValue* emissive = nullptr;
      KvCT::ColorValue* xyz = nullptr;
      if (!patch.measuredColor(eIlluminationEmissive, emissive) || !emissive ||
          !emissive->colorValue(KvCT::KvCS_XYZ, xyz))
        return false;
    }
  }
  return true;
}

// Compares the plan with the current gridSize, so choosing 5 x 5 over a 3 x 3 plan gives false (9
// cells against 25) until the plan is rebuilt. A mode 0 plan fails too, as its cells hold one
// patch instead of three. A single reading anywhere in the grid is enough.
bool DisplayUniformityInfo::holdsMeasuredGrid() const {
  if (measurements.size() != gridSize * gridSize)
    return false;
  bool measured = false;
  for (const QMap<int, KvCT::Patch>& cell : measurements) {
    if (cell.size() != 3)
      return false;
    for (const KvCT::Patch& patch : cell)
      measured = measured || patch.measuredColorCount() > 0;
  }
  return measured;
}

QList<KvCT::Patch> DisplayUniformityInfo::gridPatchesOf(const QList<QMap<int, KvCT::Patch>>& cells) {
  // A cell's reading is the XYZ of its emissive measurement: what the grid
  // file holds and every result is computed from. What is derived beside it
  // (the instrument's Yxy, which a grid read from its file no longer
  // carries) is no reading.
  QList<KvCT::Patch> all;
  for (const QMap<int, KvCT::Patch>& cell : cells)
    for (const KvCT::Patch& patch : cell) {
      KvCT::Patch reading;
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* value = nullptr;
      if (patch.measuredColor(eIlluminationEmissive, measured) && measured &&
          measured->colorValue(KvCT::KvCS_XYZ, value))
        if (const auto* xyz = dynamic_cast<const KvCT::XYZColorValue*>(value))
          reading.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(*xyz));
      // A patch without a usable reading still adds an empty entry, so position identifies cell
      // and level. QMap iterates in ascending key order: in a three-level plan, cell 2, level 1 is
      // at index 2 * 3 + 1 = 7.
      all << reading;
    }
  return all;
}

void DisplayUniformityInfo::keepGridAsItStands() { kept_.keep(gridPatches()); }

bool DisplayUniformityInfo::keepGridIfHeldBy(const QList<QMap<int, KvCT::Patch>>& readBack) {
  const QList<KvCT::Patch> grid = gridPatches();
  const QList<KvCT::Patch> read = gridPatchesOf(readBack);
  if (!KeptReadings::heldBy(grid, {&read})) return false;
  kept_.keep(grid);
  return true;
}

// Compares the current readings on each call, so a reading changed after the grid was kept is
// noticed without anyone clearing the mark.
bool DisplayUniformityInfo::holdsUnkeptGrid() const { return holdsMeasuredGrid() && !kept_.keeps(gridPatches()); }

QMap<int, QString> DisplayUniformityInfo::grayLevels() {
  static QMap<int, QString> table;
  // Filled on the first call and reused, so the texts stay in the language installed at that
  // moment.
  if (table.isEmpty()) {
    table.insert(0, QCoreApplication::translate("QObject", "White(255, 255, 255)"));
    table.insert(1, QCoreApplication::translate("QObject", "Gray(127, 127, 127)"));
    table.insert(2, QCoreApplication::translate("QObject", "Dark Gray(63, 63, 63)"));
  }
  return table;
}

// The keys 0, 6 and 8 have gaps, so look entries up by key and not by their position in a list.
QMap<int, QString> DisplayUniformityInfo::deltaKinds() {
  static QMap<int, QString> table;
  if (table.isEmpty()) {
    table.insert(0, QCoreApplication::translate("QObject", "Luminance"));
    table.insert(6, QCoreApplication::translate("QObject", "\u2206E (2000)"));
    table.insert(8, QCoreApplication::translate("QObject", "\u2206Eab"));
  }
  return table;
}

void DisplayUniformityInfo::setAcceleratedMode(bool on) { WorkflowSettings::instance()->setFastModeOn(on); }

bool DisplayUniformityInfo::acceleratedMode() { return WorkflowSettings::instance()->fastModeOn(); }
