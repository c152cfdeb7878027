#pragma once
// The few places where the program's printer-profile settings and the
// engine's parameter object count differently. Both directions live here so
// that a settings record sent out and read back lands where it started.

#include "core/BlackCoordinate.h"

#include <QList>

#include <cmath>

namespace PrinterParamsScales {

// Device colour-space index (RGB, CMYK, CMYK+1..+4) <-> engine colour space;
// anything else is 29, "the measurements decide".
inline int engineColorSpaceForIndex(int index) {
  static const int codes[] = {5, 9, 13, 14, 15, 16};
  return index >= 0 && index <= 5 ? codes[index] : 29;
}
inline int indexForEngineColorSpace(int code) {
  if (code == 5)
    return 0;
  if (code == 9)
    return 1;
  if (code >= 13 && code <= 16)
    return code - 11;
  return -1;
}

// The settings keep a table-size choice 0..3 and speak of it as the
// enumeration choice + 1 (5 for an unknown choice); the engine takes the
// 0-based position of that enumeration.
inline int tableSizeEnumForChoice(int choice) { return choice >= 0 && choice <= 3 ? choice + 1 : 5; }
inline int engineTableSizeForEnum(int enumeration) { return enumeration - 1; }
inline int choiceForEngineTableSize(int engineSize) {
  const int enumeration = engineSize + 1;
  return enumeration >= 1 && enumeration <= 4 ? enumeration - 1 : -1;
}

// The engine's black curves hold K (first) against L* (second), from the
// lightest point down. The black start is the darkness where K starts to
// rise: 100 - L* of the last point before the first point with black.
// False when the curve has fewer than two points or no black at all.
inline bool blackStartFromCurve(const QList<BlackCoordinate>& curve, int& start) {
  if (curve.size() < 2)
    return false;
  for (int i = 0; i < curve.size(); ++i) {
    if (curve[i].x() > 0) {
      start = int(std::trunc(100.0 - curve[i == 0 ? 0 : i - 1].y()));
      return true;
    }
  }
  return false;
}
// The maximum black is the K of the darkest point (lowest L*).
inline bool maxBlackFromCurve(const QList<BlackCoordinate>& curve, int& maxBlack) {
  if (curve.size() < 2)
    return false;
  int darkest = 0;
  for (int i = 1; i < curve.size(); ++i)
    if (curve[i].y() < curve[darkest].y())
      darkest = i;
  maxBlack = int(std::trunc(curve[darkest].x()));
  return true;
}

} // namespace PrinterParamsScales
