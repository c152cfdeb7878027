/*
 * Keeps the readings of a uniformity grid in the measurement list of a DisplayUniformityInfo. A
 * caller copies a cell's patches out with findCellPatches, adds a measured colour to each patch
 * and passes the copy to storeCellMeasurements, which checks it, fills in colour temperatures and
 * overwrites the matching entry. An entry maps integer keys to patches, and the patch at key 0
 * stands for the whole cell when rows and columns are compared. With a null info the lookup and
 * the store return false, and the two getters fall back to display 0 and a grid size of 3.
 */
#include "uniformity/DisplayUniformityPageModel.h"

#include "core/ColorValue.h"
#include "display/DisplayUniformityInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "display/UniformityColorSource.h"
#include "core/XYZColorValue.h"

#include <set>

DisplayUniformityPageModel::DisplayUniformityPageModel(DisplayUniformityInfo* info)
    : QObject(nullptr), uniformityInfo_(info), colorSource_(std::make_unique<UniformityColorSource>()) {}

DisplayUniformityPageModel::~DisplayUniformityPageModel() = default;

int DisplayUniformityPageModel::displayIndex() const { return uniformityInfo_ ? uniformityInfo_->displayIndex : 0; }

int DisplayUniformityPageModel::gridSize() const { return uniformityInfo_ ? uniformityInfo_->gridSize : 3; }

namespace {
bool sameCell(const KvCT::Patch& patch, int row, int column) {
  return patch.location().row() == row && patch.location().column() == column;
}
}  // namespace

bool DisplayUniformityPageModel::findCellPatches(const UniformityCell& cell, QMap<int, KvCT::Patch>& out) const {
  if (!uniformityInfo_)
    return false;
  for (const QMap<int, KvCT::Patch>& entry : uniformityInfo_->measurements) {
    auto white = entry.constFind(0);
    if (white != entry.constEnd() && sameCell(*white, cell.row, cell.column)) {
      out = entry;
      return true;
    }
  }
  // Without a match, out keeps whatever it held, so a caller that reuses a map has to clear it or
  // heed the result.
  return false;
}

// Works on the caller's map in place: temperatures are set patch by patch, so a false result can
// leave earlier patches changed while the list entry has not been replaced.
bool DisplayUniformityPageModel::storeCellMeasurements(QMap<int, KvCT::Patch>& cell) {
  if (!uniformityInfo_ || cell.isEmpty())
    return false;
  const QString unusable = QStringLiteral("Data measurement data not contain any XYZ or spectral data");
  const std::vector<KvCT::KvColorSpace>& spaces = KvCT::ColorValue::displayMeasurementColorSpaces();
  const std::set<KvCT::KvColorSpace> displaySpaces(spaces.begin(), spaces.end());
  // Keys have to run from 0 without a gap. A map with keys 0, 1 and 3 has size 3, so the loop
  // misses key 2 and refuses the cell.
  for (int key = 0; key < cell.size(); ++key) {
    if (!cell.contains(key)) {
      logDisplayInfo(unusable);
      return false;
    }
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!cell[key].measuredColor(eIlluminationEmissive, measured) || !measured) {
      logDisplayInfo(unusable);
      return false;
    }
    bool held = false;
    for (KvCT::KvColorSpace space : displaySpaces) {
      KvCT::ColorValue* value = nullptr;
      // One colour space with a value is enough; once held is true the remaining spaces are not
      // queried.
      held = held || measured->colorValue(space, value);
    }
    if (!held) {
      logDisplayInfo(unusable);
      return false;
    }
    KvCT::ColorValue* spectral = nullptr;
    KvCT::ColorValue* xyz = nullptr;
    double temperature = KvCT::ColorValue::DEFAULT_DOUBLE_VALUE;
    // Spectral data takes precedence over XYZ. A reading with neither, but with a value in another
    // display space, keeps the default temperature set above.
    if (measured->colorValue(KvCT::KvCS_Spectral, spectral) && spectral) {
      auto* spectrum = dynamic_cast<KvCT::SpectralColorValue*>(spectral);
      if (!spectrum || !spectrum->colorTemperature(temperature))
        return false;
    } else if (measured->colorValue(KvCT::KvCS_XYZ, xyz) && xyz) {
      auto* tristimulus = dynamic_cast<KvCT::XYZColorValue*>(xyz);
      if (!tristimulus || !tristimulus->colorTemperature(temperature))
        return false;
    }
    measured->setColorTemperature(temperature);
  }
  const KvCT::Patch& white = cell[0];
  for (QMap<int, KvCT::Patch>& entry : uniformityInfo_->measurements) {
    auto entryWhite = entry.constFind(0);
    if (entryWhite == entry.constEnd() || !sameCell(*entryWhite, white.location().row(), white.location().column()))
      continue;
    entry = cell;
    logCell(entry);
    return true;
  }
  return false;
}

void DisplayUniformityPageModel::logCell(const QMap<int, KvCT::Patch>& cell) const {
  // Fixed-point with four decimals, padded to eight characters so that columns line up: 95.047
  // becomes " 95.0470".
  auto number = [](double value) { return QStringLiteral("%1").arg(value, 8, 'f', 4, QLatin1Char(' ')); };
  for (const KvCT::Patch& patch : cell) {
    KvCT::ColorValue* target = nullptr;
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* xyz = nullptr;
    if (!patch.targetColor(KvCT::KvCS_RGB, target) || !target || !patch.measuredColor(eIlluminationEmissive, measured) ||
        !measured || !measured->colorValue(KvCT::KvCS_XYZ, xyz) || !xyz)
      continue;
    const std::vector<double>& rgb = target->coordinates();
    const std::vector<double>& XYZ = xyz->coordinates();
    if (rgb.size() < 3 || XYZ.size() < 3)
      continue;
    logDisplayInfo(QStringLiteral("[%1, %2] RGB:\t %3\t %4\t %5\t XYZ:\t %6\t %7\t %8")
                       .arg(patch.location().row())
                       .arg(patch.location().column())
                       .arg(number(rgb[0]), number(rgb[1]), number(rgb[2]), number(XYZ[0]), number(XYZ[1]),
                            number(XYZ[2])));
  }
}
