/*
 * Turns a settings record into one labelled line of text, so two records can be compared by string
 * equality and a mismatch shows the value that differs.
 */
#pragma once
// The settings' values a settings file must carry, as one comparable text.
#include "core/LabColorValue.h"
#include "core/ProfileSettingsInfo.h"

#include <QString>

namespace profilesettingstext {

inline QString describe(const ProfileSettingsInfo& s) {
  // Each arg fills the lowest marker left, so the calls must keep the order of the numbers. Fixed
  // four decimals make a b of -2 read "-2.0000" and drop smaller differences.
  return QStringLiteral("cs %1 ink %2 start %3 max %4 curve %5 perceptual %6 table %7 version %8 wpt %9 "
                        "L %10 a %11 b %12 sat %13 smooth %14 contrast %15 gray %16 adapt %17 median %18 bits %19")
      .arg(s.deviceColorSpace())
      .arg(s.totalInkLimit())
      .arg(s.blackStart())
      .arg(s.maxBlack())
      .arg(s.blackCurveType())
      .arg(s.perceptualType())
      .arg(s.tableType())
      .arg(s.iccVersion())
      .arg(s.whitePointType)
      .arg(s.whitePoint.L(), 0, 'f', 4)
      .arg(s.whitePoint.a(), 0, 'f', 4)
      .arg(s.whitePoint.b(), 0, 'f', 4)
      .arg(s.saturation())
      .arg(s.smoothness())
      .arg(s.contrast())
      .arg(s.neutralizeGray())
      .arg(s.chromaticAdaptation())
      .arg(s.useMedianSmoothing)
      .arg(s.tableBitDepth());
}

} // namespace profilesettingstext
