/*
 * Turns the white readings of the shared patch loop into the figures of the white point page.
 * Showing the page emits the target temperature and chromaticity; evaluateWhite then emits the
 * current ones, with the three deviations, from the reading in white_. The pre-calibration model
 * supplies the deviations and the temperature, while x and y are computed here from XYZ.
 */
#include "display/DisplayWhitePointModel.h"

#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"
#include "display/PreCalModels.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <cmath>

namespace {

QString coordinateText(const char* name, double value) {
  return QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(value, 0, 'f', 3);
}

QString kelvinText(double kelvin) { return QStringLiteral("%1 K").arg(kelvin, 0, 'f', 0); }

}  // namespace

DisplayWhitePointModel::DisplayWhitePointModel(DisplayProfileOptionsInfo* options, PreCalWhitePointModel* preCal,
                                               QObject* parent)
    : DisplayPreCalLoopModel(options, preCal, preCal ? preCal->primariesPatches() : KvCT::PatchList_t(), parent),
      whitePoint_(preCal) {}

// The base class and this class each hold a pointer to the same model, so both must change
// together.
void DisplayWhitePointModel::setPreCalModel(PreCalWhitePointModel* preCal) {
  preCal_ = preCal;
  whitePoint_ = preCal;
}

bool DisplayWhitePointModel::isPageActive() const {
  return options_ && (options_->pageFlagB || options_->ddcFailed) && !options_->isNativeWhitePoint() &&
         options_->adjustRGBGains;
}

void DisplayWhitePointModel::onPageShown() {
  DisplayPreCalLoopModel::onPageShown();
  // The target is ordered Y, x, y. With fewer than three entries the page still gets texts: "0 K",
  // "x: 0.000" and "y: 0.000".
  const QList<double> target = options_ ? options_->targetWhitePoint() : QList<double>();
  const double x = target.size() > 2 ? target[1] : 0.0;
  const double y = target.size() > 2 ? target[2] : 0.0;
  double kelvin = 0.0;
  KvCT::XYZColorValue xyz;
  if (target.size() < 3 || !KvCT::YxyColorValue(target[0], x, y).convertTo(xyz)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Error converting Yxy white point to XYZ."));
  } else if (!xyz.colorTemperature(kelvin)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Could not calculate color temperature from XYZ color value."));
    kelvin = 0.0;
  }
  emit sgUpdateTargetCCT(kelvinText(kelvin));
  emit sgUpdateTargetX(coordinateText("x", x));
  emit sgUpdateTargetY(coordinateText("y", y));
}

void DisplayWhitePointModel::evaluateWhite() {
  // Without an emissive XYZ nothing is emitted, and options_ keeps its earlier luminance.
  KvCT::XYZColorValue* xyz = emissiveXYZ(white_);
  if (!xyz)
    return;
  QString text;
  xyz->text(text);
  logDisplayInfo(QStringLiteral("White -> %1").arg(text));

  KvCT::MeasuredColorValue* measured = nullptr;
  white_.measuredColor(eIlluminationEmissive, measured);
  QList<double> deviations;
  double kelvin = 0.0;
  const bool ok = whitePoint_ && whitePoint_->getRGBIndicators(measured, deviations, kelvin);
  if (kelvin == 0.0 || !ok || deviations.isEmpty()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to get target colorTemperature. Fail-safing to the actual."));
    // Zeros replace the deviations when there is no model, the call fails or the temperature is 0,
    // so the indicator signal still carries three numbers.
    deviations = {0.0, 0.0, 0.0};
  }
  logDisplayInfo(QStringLiteral("ColorTemp -> %1").arg(kelvin, 0, 'g', 6));

  const double X = xyz->X(), Y = xyz->Y(), Z = xyz->Z();
  // For X 95, Y 100, Z 109 the sum is 304, giving x = 0.3125 and y of about 0.329.
  const double x = X / (X + Y + Z), y = Y / (X + Y + Z);
  // A temperature far from the daylight locus, or one the engine has no
  // daylight for, has no meaningful colour temperature to show.
  bool nearDaylight = false;
  if (const auto daylight = PreCalWhitePointModel::daylightWhitePoint(kelvin)) {
    const double distance = std::sqrt(std::pow(y - daylight->y(), 2) + std::pow(x - daylight->x(), 2));
    // Offsets of 0.01 in both x and y are about 0.014 apart, so the temperature is shown; 0.02 and
    // 0.01 make about 0.022, so "N/A" is shown.
    nearDaylight = distance <= 0.02;
  }
  emit sgUpdateCurrentCCT(nearDaylight ? kelvinText(kelvin) : QStringLiteral("N/A"));
  emit sgUpdateCurrentX(coordinateText("x", x));
  emit sgUpdateCurrentY(coordinateText("y", y));
  emit sgUpdateRGBIndicators(deviations.value(0), deviations.value(1), deviations.value(2));
  // The luminance is cut to a whole number, not rounded: 119.8 is stored as 119.
  if (options_)
    options_->whitePointPageLuminance = int(Y);
}

QString DisplayWhitePointModel::primariesHeading() const {
  return QStringLiteral("*************White Point RGB primary Patches***************");
}
