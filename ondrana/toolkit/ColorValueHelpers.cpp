/*
 * Wraps one colour space in a list, and drops repeated integers in order of first appearance: 3,
 * 1, 3 gives 3, 1.
 */
#include "ColorValueHelpers.h"

#include <QSet>

ColorSpaceList colorSpaceList(KvCT::KvColorSpace colorSpace) { return ColorSpaceList{colorSpace}; }

QVector<int> uniqueIntValues(const QVector<int>& values) {
  QVector<int> unique;
  QSet<int> seen;
  for (int value : values) {
    if (!seen.contains(value)) {
      seen.insert(value);
      unique.append(value);
    }
  }
  return unique;
}
