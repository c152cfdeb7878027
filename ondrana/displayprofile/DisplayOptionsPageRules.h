#pragma once
// The small rules of the display options page that need neither the page nor
// its model: the accepted black luminance entry, the instrument's luminance
// limit, the tone curve's gamma slider, dropped file paths and the measuring
// target lists. The page's slots apply them; tests check them by table.

#include <QString>
#include <QStringList>

class QUrl;

namespace DisplayOptionsPageRules {

// A typed black luminance is taken in 1/10000 cd/m2 (truncated): more than
// 2999 and at most 100000, that is 0.3 to 10 cd/m2.
bool acceptsBlackLuminance(double cdm2);

// The warning that the instrument cannot measure a target of that many
// cd/m2 (truncated); empty when it can (limit at least the target).
QString instrumentLuminanceWarning(int maximumMeasurable, double target);

// Whether a luminance choice refreshes the instrument warning: "Native"
// always, every choice unless high presets are held back, else only targets
// below 121 cd/m2.
bool refreshesLuminanceWarning(int luminanceCode, bool hidesHighPresets, double target);

// What a move of the gamma slider does besides storing the value: at 2.2
// (single precision) a custom curve becomes the standard one, away from it
// the standard curve becomes a custom one.
enum class GammaSliderStep { ValueOnly, SwitchToStandard, SwitchToCustom };
GammaSliderStep gammaSliderStep(float gamma, int gammaKindBefore);

// A tone curve whose gamma comes from the colour space: any "sRGB" (any
// case) or the standard curve's name.
bool toneCurveTakesColorSpaceGamma(const QString& name);
// The gamma slider can be moved for every curve but sRGB and BT.1886.
bool toneCurveGammaEditable(const QString& name);
// The tone curves offered: the names in code order, BT.1886 only when the
// instrument supports it.
QStringList offeredToneCurves(bool supportsBt1886);

// What a dropped or opened file is for the options page.
enum class OptionsFileKind { None, DisplaySettings, IccProfile };
OptionsFileKind optionsFileKind(const QString& path);
// The local path of a dropped URL; empty for anything but a local file.
QString droppedLocalPath(const QUrl& url);

// The code of a measuring-target label in the short (ambient light only) or
// full list; 0 when it is not there.
int measureModeForLabel(const QString& label, bool ambientOnly);
// The label of a measuring-target code in the full list; empty when absent.
QString measureModeLabel(int mode);

// "White Point Index" keeps the CIE illuminant of combo positions 1 to 3;
// D50 at position 0 is the default and never stored.
bool storesWhitePointIndex(int comboIndex);

// A preset's name: the settings file name without ".dpxf".
QString presetName(const QString& settingsFileName);

}  // namespace DisplayOptionsPageRules
