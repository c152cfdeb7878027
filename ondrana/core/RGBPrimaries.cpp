#include "core/RGBPrimaries.h"

#include "core/OptionTable.h"

RGBPrimaries::RGBPrimaries(int c) : choice(c) {}

bool RGBPrimaries::setCustomPrimaries(double rx, double ry, double gx, double gy, double bx, double by) {
  if (!isCustom())
    return false;
  redX = rx;
  redY = ry;
  greenX = gx;
  greenY = gy;
  blueX = bx;
  blueY = by;
  return true;
}

bool RGBPrimaries::customPrimaries(QPointF& red, QPointF& green, QPointF& blue) const {
  if (!isCustom())
    return false;
  red = QPointF(redX, redY);
  green = QPointF(greenX, greenY);
  blue = QPointF(blueX, blueY);
  return true;
}

const QMap<int, QString>& RGBPrimaries::primariesNames() {
  static QMap<int, QString> names;
  if (names.isEmpty()) {
    names.insert(0, QStringLiteral("AdobeRGB"));
    names.insert(1, QStringLiteral("sRGB"));
    names.insert(2, QStringLiteral("Rec. 601"));
    names.insert(3, QStringLiteral("Rec. 709"));
    names.insert(4, QStringLiteral("DCI-P3 Emulation"));
    names.insert(5, QStringLiteral("SMPTE-C"));
    names.insert(6, OptionTable::tr("Native"));
    names.insert(7, OptionTable::tr("Custom xy..."));
    names.insert(8, OptionTable::tr("Custom u'v'..."));
    names.insert(9, QStringLiteral("NTSC"));
    names.insert(10, QStringLiteral("PAL/SECAM"));
  }
  return names;
}
