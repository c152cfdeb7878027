#pragma once
// What a display settings file and a profile settings file carry of the
// options, as lines to compare.

#include "core/DisplayProfileOptionsInfo.h"

#include <QString>
#include <QStringList>

// The display targets a settings file carries, as one comparable line; a
// value its kind does not use is left out.
inline QString displayTargets(const DisplayProfileOptionsInfo& o) {
  QStringList white;
  for (double v : o.targetWhitePoint())
    white << QString::number(v, 'g', 6);
  return QStringLiteral("white %1 [%2] illuminant %3 temperature %4 luminance %5 %6 contrast %7 %8 gamma %9 %10 "
                        "flare %11 ambient %12")
      .arg(o.whitePointKind)
      .arg(white.join(QLatin1Char(' ')))
      .arg(o.whitePointKind == DisplayProfileOptionsInfo::Illuminant ? o.illuminantIndex : -1)
      .arg(o.whitePointKind == DisplayProfileOptionsInfo::DaylightTemperature ? o.colorTemperature : -1)
      .arg(o.luminanceKind)
      .arg(o.luminance)
      .arg(o.contrastKind)
      .arg(o.contrastRatio)
      .arg(o.gammaKind)
      .arg(o.gammaKind == DisplayProfileOptionsInfo::GammaStandard || o.gammaKind == DisplayProfileOptionsInfo::GammaCustom
               ? o.gammaValue
               : -1.0)
      .arg(o.veilguard)
      .arg(o.lumisense);
}

inline QString profileSettings(const DisplayProfileOptionsInfo& o) {
  return QStringLiteral("adaptation %1 version %2 embedded %3 type %4")
      .arg(o.chromaticAdaptation)
      .arg(o.profileVersion)
      .arg(o.embeddedProfileVersion)
      .arg(o.profileType);
}
