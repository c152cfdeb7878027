/*
 * Builds lists of colour-space codes and ints without duplicates, and searches a patch's measured
 * colours by such a list. The search is nested: the patch look-up goes through the measured values
 * by index and puts each to the look-up for a single value, until one holds a listed code.
 */
#include "core/ColorValueHelpers.h"

#include "core/ColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"

#include <QSet>

ColorSpaceList colorSpaceList(KvCT::KvColorSpace colorSpace) { return ColorSpaceList{colorSpace}; }

namespace {

// The list built so far serves as the test for repeats, so the codes a, b, a come out as a, b.
ColorSpaceList distinct(const std::vector<KvCT::KvColorSpace>& codes) {
  ColorSpaceList spaces;
  for (KvCT::KvColorSpace space : codes)
    if (!spaces.contains(space))
      spaces.append(space);
  return spaces;
}

}  // namespace

ColorSpaceList printMeasurementSpaces() { return distinct(KvCT::ColorValue::printMeasurementColorSpaces()); }

ColorSpaceList displayMeasurementSpaces() { return distinct(KvCT::ColorValue::displayMeasurementColorSpaces()); }

QVector<int> uniqueIntValues(const QVector<int>& values) {
  QVector<int> unique;
  // The set only answers whether a value was met; the vector keeps the order, so 3, 1, 3, 2 gives
  // 3, 1, 2.
  QSet<int> seen;
  for (int value : values) {
    if (!seen.contains(value)) {
      seen.insert(value);
      unique.append(value);
    }
  }
  return unique;
}

bool findMeasuredColorValueOfTypes(KvCT::Patch* patch, ColorSpaceList colorSpaces, KvCT::MeasuredColorValue*& value) {
  if (!patch)
    return false;
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* found = nullptr;
  // The index has no upper bound of its own: the loop ends when measuredColorByIndex returns
  // false.
  for (int i = 0; patch->measuredColorByIndex(i, measured); ++i) {
    if (findColorValueOfTypes(measured, colorSpaces, found)) {
      value = measured;
      return true;
    }
  }
  return false;
}

bool containsColorSpace(const ColorSpaceList& colorSpaces, const KvCT::ColorValue* value) {
  return value && colorSpaces.contains(value->colorSpace());
}

bool findColorValueOfTypes(const KvCT::MeasuredColorValue* measured, ColorSpaceList colorSpaces,
                           KvCT::ColorValue*& value) {
  if (!measured)
    return false;
  for (KvCT::ColorValue* colorValue : measured->color().colorValues()) {
    // A null entry is passed over, as containsColorSpace is false for it.
    if (containsColorSpace(colorSpaces, colorValue)) {
      value = colorValue;
      return true;
    }
  }
  return false;
}
