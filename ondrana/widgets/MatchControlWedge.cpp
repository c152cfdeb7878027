/*
 * Copies measured colours from a reference into a wedge, in place and matched by CMYK target,
 * after checking that enough patches take part. A missing match lets the loop go on, while a
 * target that is not CMYK ends it.
 */
#include "widgets/MatchControlWedge.h"

#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchVec.h"

#include <QStringList>

namespace {

// Fewer wedge patches than this cannot judge a print.
constexpr int kMatchWedgeMinimumPatches = 46;

// Coordinates 0, 50, 100 and 0 give "CMYK = { 0 50 100 0 }".
QString matchWedgeTargetText(const KvCT::ColorValue& value) {
  QStringList parts;
  for (double coordinate : value.coordinates())
    parts << QString::number(coordinate);
  return QStringLiteral("CMYK = { %1 }").arg(parts.join(QLatin1Char(' ')));
}

}  // namespace

bool matchControlWedge(KvCT::PatchList_t& wedge, KvCT::PatchList_t& reference, const QSet<int>& excluded) {
  if (wedge.isEmpty() || reference.isEmpty())
    return false;
  int counted = 0;
  for (int i = 0; i < wedge.size(); ++i)
    if (!excluded.contains(i))
      ++counted;
  // With 50 patches, 4 exclusions leave 46 and pass, 5 leave 45 and fail. Excluded numbers beyond
  // the list's end do not lower the count.
  if (counted < kMatchWedgeMinimumPatches) {
    logError(LOG_LOCATION, QStringLiteral("Control wedge (%1 patches) is smaller than the minimum required (%2 patches).")
                               .arg(counted)
                               .arg(kMatchWedgeMinimumPatches));
    return false;
  }
  KvCT::PatchVec references(reference);
  bool allFound = true;
  int misses = 0;
  for (int i = 0; i < wedge.size(); ++i) {
    if (excluded.contains(i))
      continue;
    KvCT::Patch& patch = wedge[i];
    KvCT::ColorValue* target = nullptr;
    if (!patch.targetColor(KvCT::KvCS_CMYK, target) || !target) {
      logError(LOG_LOCATION, QStringLiteral("Target is not CMYK."));
      // Patches before this one keep the readings they were already given.
      return false;
    }
    const int found = references.indexOfTarget(*target, 0);
    if (found < 0) {
      // Every miss is logged, so the whole list of absent colours is seen.
      logInfo(QStringLiteral("%1: %2. Control wedge patch not found in reference. Target: %3.")
                  .arg(LOG_LOCATION)
                  .arg(++misses)
                  .arg(matchWedgeTargetText(*target)));
      allFound = false;
      continue;
    }
    // The index comes from `references` but is used on `reference`, so both must have the same
    // order.
    const KvCT::Patch& source = reference[found];
    for (int j = 0; j < source.measuredColorCount(); ++j) {
      KvCT::MeasuredColorValue* measured = nullptr;
      // Each wedge patch gets a new object, not the reference's own.
      if (source.measuredColorByIndex(j, measured) && measured)
        patch.setMeasuredColor(new KvCT::MeasuredColorValue(*measured));
    }
  }
  return allFound;
}
