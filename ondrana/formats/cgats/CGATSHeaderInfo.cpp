/*
 * Fills two parts of a CGATS header record from the header's lines: a flag for the
 * gap-to-patch-ratio keyword, and the attributes of the chart reader's block. Each reader clears
 * its own flag, scans the lines and returns that flag. The block's line is cut into pieces,
 * AttributePair splits each at its "=", and the name chooses the field that takes the value. A
 * malformed piece is logged and skipped without failing the read.
 */
#include "formats/cgats/CGATSHeaderInfo.h"

#include "core/Product.h"
#include "core/Logger.h"

#include <QRegularExpression>

namespace {

Logger* cgatsHeaderLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
}

}  // namespace

bool AttributePair::parse(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('='));
  // Empty parts count: "Type=" gives two and passes with an empty value, "Type" gives one and
  // "A=B=C" three. On failure name and value stay as they were.
  if (parts.size() != 2) {
    cgatsHeaderLog()->error(LOG_LOCATION, QStringLiteral("Error parsing attribute '%1'.").arg(text));
    return false;
  }
  name = parts.at(0);
  value = parts.at(1);
  return true;
}

bool CGATSHeaderInfo::readGapToPatchRatio(const QStringList& headerLines) {
  hasGapToPatchRatio = false;
  for (const QString& line : headerLines)
    if (line.startsWith(QLatin1String("GAPTOPATCHRATIO"))) hasGapToPatchRatio = true;
  return hasGapToPatchRatio;
}

bool CGATSHeaderInfo::readSortaInfo(const QStringList& headerLines) {
  hasSortaInfo = false;
  const QString* block = nullptr;
  for (const QString& line : headerLines) {
    if (line.startsWith(QLatin1String("Sorta_INFO"))) {
      block = &line;
      break;
    }
  }
  if (!block) return false;
  hasSortaInfo = true;
  // Inside the brackets the plus is a literal character, so whitespace, plus signs and quotes each
  // separate: Sorta_INFO "NumberOfRows=12" yields Sorta_INFO and NumberOfRows=12.
  static const QRegularExpression separators(QStringLiteral("[\\s+\"]"));
  QStringList parts = block->split(separators, Qt::SkipEmptyParts);
  // The first part is the keyword; without an "=" it would be logged as a bad attribute.
  if (!parts.isEmpty()) parts.removeFirst();
  for (const QString& part : parts) {
    AttributePair pair;
    if (!pair.parse(part)) continue;
    const auto is = [&pair](const char* name) { return pair.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    // Values that are no numbers read as 0.
    const int asInt = pair.value.toInt();
    const float asFloat = pair.value.toFloat();
    // Names match in any case, an unknown name is dropped silently, and of a repeated name the
    // last value stays.
    if (is("NumberOfRows")) numberOfRows = asInt;
    else if (is("NumberOfColumns")) numberOfColumns = asInt;
    else if (is("ChartSizeX")) chartSizeX = asFloat;
    else if (is("BarSizeX")) barSizeX = asFloat;
    else if (is("BarSizeY")) barSizeY = asFloat;
    else if (is("DistancePaperEdgeToBar")) distancePaperEdgeToBar = asFloat;
    else if (is("DistBarToFirstLine")) distBarToFirstLine = asFloat;
    else if (is("MarkersDistance")) markersDistance = asFloat;
    else if (is("PatchSizeX")) patchSizeX = asFloat;
    else if (is("PatchSizeY")) patchSizeY = asFloat;
    else if (is("MarkerPatchDistance")) markerPatchDistance = asFloat;
    else if (is("ColorSpace")) colorSpace = pair.value;
    else if (is("DensityStandard")) densityStandard = pair.value;
    else if (is("Illumination")) illumination = pair.value;
    else if (is("Observer")) observer = pair.value;
    else if (is("Type")) type = pair.value;
  }
  return true;
}
