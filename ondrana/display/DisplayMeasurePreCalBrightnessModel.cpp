/*
 * Works out whether the brightness page is needed and which figures it shows. The patch loop and
 * the white reading, white_, come from the base class; evaluateWhite turns that reading into
 * signals for the target, the measured and the compared luminance and the indicator level. The
 * page's labels and indicator depend on these signals alone.
 */
#include "display/DisplayMeasurePreCalBrightnessModel.h"

#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "display/PreCalModels.h"
#include "core/XYZColorValue.h"

#include <cstdlib>

DisplayMeasurePreCalBrightnessModel::DisplayMeasurePreCalBrightnessModel(DisplayProfileOptionsInfo* options,
                                                                         PreCalBrightnessModel* preCal,
                                                                         QObject* parent)
    : DisplayPreCalLoopModel(options, preCal, preCal ? preCal->primariesPatches() : KvCT::PatchList_t(), parent),
      brightness_(preCal) {}

void DisplayMeasurePreCalBrightnessModel::setPreCalModel(PreCalBrightnessModel* preCal) {
  // Both pointers name the same object and must change together: preCal_ belongs to the base loop,
  // brightness_ keeps the type that getTargetLuminance needs. The primaries handed over at
  // construction are not fetched again.
  preCal_ = preCal;
  brightness_ = preCal;
}

bool DisplayMeasurePreCalBrightnessModel::hasLuminanceChanged() const {
  // With a native luminance of 120, a page luminance of 124 counts as changed and 123 does not. A
  // page luminance of 0 gives false.
  return options_ && options_->isNativeLuminance() && options_->whitePointPageLuminance > 0 &&
         std::abs(options_->whitePointPageLuminance - options_->nativeLuminance) > 3;
}

bool DisplayMeasurePreCalBrightnessModel::isPageActive() const {
  if (!options_ || !(options_->pageFlagA || options_->pageFlagB) || !options_->adjustBrightness)
    return false;
  return !options_->isNativeLuminance() || hasLuminanceChanged();
}

bool DisplayMeasurePreCalBrightnessModel::comparesAtTargetWhite() const {
  return options_ && !options_->isNativeLuminance() && !options_->isNativeWhitePoint();
}

double DisplayMeasurePreCalBrightnessModel::targetLuminance() const {
  return options_ ? options_->targetLuminance() : 0.0;
}

void DisplayMeasurePreCalBrightnessModel::requestStop() {
  stopRequested_ = true;
  index_ = 0;
}

void DisplayMeasurePreCalBrightnessModel::onPageShown() {
  DisplayPreCalLoopModel::onPageShown();
  emit sgUpdateTargetLuminance(int(targetLuminance()));
}

void DisplayMeasurePreCalBrightnessModel::evaluateWhite() {
  const double target = targetLuminance();
  emit sgUpdateTargetLuminance(int(target));
  KvCT::XYZColorValue* xyz = emissiveXYZ(white_);
  // Without an XYZ value just the target has been sent, and the other figures keep their last
  // state.
  if (!xyz || !options_)
    return;
  QString text;
  xyz->text(text);
  logDisplayInfo(QStringLiteral("White -> %1").arg(text));

  double luminance = xyz->Y();
  emit sgUpdateMeasuredLuminance(int(luminance));
  if (comparesAtTargetWhite()) {
    KvCT::MeasuredColorValue* measured = nullptr;
    white_.measuredColor(eIlluminationEmissive, measured);
    double reached = 0.0;
    // If the calculation fails or gives 0, the measured Y stays in use, so the indicator still
    // moves.
    if (brightness_ && brightness_->getTargetLuminance(measured, reached) && reached != 0.0) {
      luminance = reached;
    } else {
      logDisplayError(LOG_LOCATION, QStringLiteral("Failed to get target luminance. Fail-safing to the actual."));
    }
  }
  emit sgUpdateCurrentLuminance(int(luminance));
  // Against a target of 120, a white of 140 gives +1.0 and one of 100 gives -1.0. The level uses
  // the full value, while the labels get it cut to whole numbers.
  emit sgUpdateBrightnessIndicator((luminance - target) * 0.05);
}

QString DisplayMeasurePreCalBrightnessModel::primariesHeading() const {
  return QStringLiteral("*************Brightness Primaries Patches***************");
}
