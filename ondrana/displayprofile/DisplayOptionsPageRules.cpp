/*
 * Holds the decisions of the display options page as free functions without state of their own: an
 * answer follows from the arguments and the shared tables of DisplayOptionNames and OptionLists.
 * Luminances are truncated, not rounded, before they meet a limit. Tone curves and measuring
 * targets are recognised by their displayed text, so a caller has to pass a label taken from these
 * same tables.
 */
#include "displayprofile/DisplayOptionsPageRules.h"

#include "displayprofile/DisplayOptionNames.h"
#include "settings/OptionLists.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#include <cmath>

namespace DisplayOptionsPageRules {

bool acceptsBlackLuminance(double cdm2) {
  if (!std::isfinite(cdm2))
    return false;
  // 0.3 gives 3000 and passes, 0.2999 does not; 10.00005 truncates to 100000 and passes, 10.0002
  // does not.
  const double scaled = std::trunc(cdm2 * 10000.0);
  return scaled > 2999.0 && scaled <= 100000.0;
}

QString instrumentLuminanceWarning(int maximumMeasurable, double target) {
  // A target of 250.9 counts as 250, so a limit of 250 gives no warning.
  const int wanted = int(std::trunc(target));
  if (maximumMeasurable >= wanted)
    return QString();
  return QCoreApplication::translate("DisplayProfileOptionsView",
                                     "The selected device cannot accurately measure more than %1 %2.")
      .arg(maximumMeasurable)
      .arg(QStringLiteral("cd/m\u00B2"));
}

bool refreshesLuminanceWarning(int luminanceCode, bool hidesHighPresets, double target) {
  return luminanceCode == 5 || !hidesHighPresets || int(std::trunc(target)) < 121;
}

GammaSliderStep gammaSliderStep(float gamma, int gammaKindBefore) {
  // The comparison stays in float, because a float holding 2.2 is not equal to the double 2.2.
  // Kinds 2 and 3 never switch.
  const bool standardGamma = gamma == 2.2f;
  if (standardGamma && gammaKindBefore == 1)
    return GammaSliderStep::SwitchToStandard;
  if (!standardGamma && gammaKindBefore == 0)
    return GammaSliderStep::SwitchToCustom;
  return GammaSliderStep::ValueOnly;
}

bool toneCurveTakesColorSpaceGamma(const QString& name) {
  return name.contains(QLatin1String("sRGB"), Qt::CaseInsensitive) ||
         name == DisplayOptionNames::gammaKindNames().value(0);
}

bool toneCurveGammaEditable(const QString& name) {
  return !name.contains(QLatin1String("sRGB"), Qt::CaseInsensitive) &&
         !name.contains(QLatin1String("BT1886"), Qt::CaseInsensitive);
}

QStringList offeredToneCurves(bool supportsBt1886) {
  QStringList names;
  const QMap<int, QString> table = DisplayOptionNames::gammaKindNames();
  // QMap runs in ascending key order. BT1886 has the last code, so leaving it out keeps the other
  // positions equal to their codes.
  for (auto it = table.cbegin(); it != table.cend(); ++it) {
    if (it.value().contains(QLatin1String("BT1886")) && !supportsBt1886)
      continue;
    names << it.value();
  }
  return names;
}

OptionsFileKind optionsFileKind(const QString& path) {
  const auto endsWith = [&path](const char* suffix) {
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
  };
  if (endsWith(".dpxf") || endsWith(".ppxf"))
    return OptionsFileKind::DisplaySettings;
  if (endsWith(".icc") || endsWith(".icm"))
    return OptionsFileKind::IccProfile;
  return OptionsFileKind::None;
}

QString droppedLocalPath(const QUrl& url) {
  // The URL's own decoding: percent escapes and host parts are not left in
  // the path, as cutting the text would.
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

int measureModeForLabel(const QString& label, bool ambientOnly) {
  const QMap<int, QString> modes = OptionLists::measureSourceChoices(ambientOnly);
  for (auto it = modes.cbegin(); it != modes.cend(); ++it)
    if (it.value() == label)
      return it.key();
  return 0;
}

QString measureModeLabel(int mode) { return OptionLists::measureSourceChoices(false).value(mode); }

bool storesWhitePointIndex(int comboIndex) { return comboIndex >= 1 && comboIndex <= 3; }

// Cuts five characters without looking at them: "Office.dpxf" has 11 and leaves 6.
QString presetName(const QString& settingsFileName) { return settingsFileName.left(settingsFileName.size() - 5); }

}  // namespace DisplayOptionsPageRules
