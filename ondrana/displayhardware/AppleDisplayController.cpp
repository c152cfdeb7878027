/*
 * Sets the backlight of a display to a target luminance by measuring white at changing brightness,
 * one reading at a time. startCalibration sets the first brightness, and from then on each reading
 * drives the next step: phase_ says what the reading is for, state_ where the search stands.
 * Unless the native white point is wanted, the first search is followed by measuring the primaries
 * and white, from which a second target is computed and searched for. attachObservers must have
 * succeeded first, since it provides the port through which brightness is set.
 */
#include "displayhardware/AppleDisplayController.h"

#include "Backlight.h"
#include "core/DeviceColorValues.h"
#include "instruments/DeviceController.h"
#include "display/DisplayTimings.h"
#include "core/Logger.h"
#include "displayhardware/MonitorPoint.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "display/PreCalModels.h"
#include "settings/Utilities.h"
#include "core/XYZColorValue.h"

#include <QLocale>

#include <cmath>

namespace applebacklight {
// The shortest decimal form of a number.
QString shortest(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }


// Y is written only on success, so callers must test the result before using it.
bool luminanceOf(KvCT::MeasuredColorValue& value, double& Y) {
  KvCT::ColorValue* held = nullptr;
  KvCT::XYZColorValue* xyz = nullptr;
  if (!value.colorValue(KvCT::KvCS_XYZ, held) || !held->toXYZ(xyz))
    return false;
  Y = xyz->Y();
  return true;
}
}  // namespace applebacklight

AppleDisplayController::AppleDisplayController(DisplayProfileOptionsInfo* options, PreCalBrightnessModel* model,
                                               const std::string& deviceIdentifier)
    : BaseDisplayController(options, deviceIdentifier), model_(model) {}

AppleDisplayController::~AppleDisplayController() { listenToInstrument(false); }

// Needs exactly one display at the screen's point; two mirrored displays there are refused, as it
// would be unclear whose backlight to drive. The log then shows err 0, since the query itself
// succeeded.
bool AppleDisplayController::attachObservers() {
  const QPoint point = monitorPointOfScreen(options() ? options()->displayIndex : 0);
  vdt::desktop::Backlight& system = vdt::desktop::Backlight::provider();
  QVector<quint32> displays;
  const int err = system.displaysWithPoint(point, 4, displays);
  if (err != 0 || displays.size() != 1) {
    logDisplayError(LOG_LOCATION, QStringLiteral("CGGetDisplaysWithPoint returned err: %1").arg(err));
    return false;
  }
  if (!system.hasCurrentMode(displays.front())) {
    logDisplayError(LOG_LOCATION, QStringLiteral("CGDisplayCurrentMode returned NULL"));
    return false;
  }
  port_ = system.servicePort(displays.front());
  if (port_ == 0) {
    logDisplayError(LOG_LOCATION, QStringLiteral("_framebuffer NULL"));
    return false;
  }
  return true;
}

// Starts at the dim end, 0.2, because a target below what that gives cannot be reached at all.
// Listening begins before the first measurement is requested, so its reading cannot be missed.
void AppleDisplayController::startCalibration() {
  state_ = JudgeLower;
  phase_ = OptionsTarget;
  upper_ = 1.0;
  lower_ = 0.2;
  brightness_ = 0.2;
  listenToInstrument(true);
  setBrightnessAndMeasure();
  if (state_ == Failed)
    finish(true);
}

// Stops listening before the signal goes out, so a receiver that starts a new run from it does not
// have its listening switched off afterwards.
void AppleDisplayController::finish(bool failed) {
  listenToInstrument(false);
  emit sgFinished(failed);
}

// The first search aims at the luminance from the options, later phases at the value from
// computeTargetLuminance.
double AppleDisplayController::target() const {
  if (phase_ != OptionsTarget)
    return computedTarget_;
  return options() ? options()->luminance : 0.0;
}

// Returns false with state_ at Failed when the brightness could not be set; ending the run is left
// to the caller.
bool AppleDisplayController::setBrightnessAndMeasure() {
  if (port_ == 0) {
    logDisplayError(LOG_LOCATION, QStringLiteral("io service port not initialized."));
    state_ = Failed;
    return false;
  }
  const int err = vdt::desktop::Backlight::provider().setFloatParameter(port_, QStringLiteral("brightness"),
                                                                        float(brightness_));
  if (err != 0) {
    logDisplayError(LOG_LOCATION,
                    QStringLiteral("IODisplaySetFloatParameter: Failed to set brightness to %1 of display %2 (error %3)")
                        .arg(applebacklight::shortest(brightness_))
                        .arg(options() ? options()->displayIndex : 0)
                        .arg(err));
    state_ = Failed;
    return false;
  }
  // The backlight needs time to settle, otherwise the reading would still belong to the previous
  // brightness.
  Utilities::sleepMs(unsigned(DisplayTimings::current().brightnessStepMs));
  measure();
  return true;
}

// Only requests the reading; the result comes in through deviceControllerDidReceiveMeasurement.
void AppleDisplayController::measure() {
  if (KorvelDevice::DeviceController* instrument = KorvelDevice::DeviceController::controllerForDevice(deviceIdentifier()))
    instrument->measure();
}

// Decides one step from one reading, changing only the search's own fields; processMeasurement
// acts on them. For a target of 120: 60 at brightness 0.2 leads to 1.0, 300 there leads to 0.5,
// 160 there makes 0.5 the upper bound and 0.35 the next try, and 110 there makes 0.35 the lower
// bound and 0.425 the next. A reading less than 2.0 away from the target ends the search at any
// stage.
void AppleDisplayController::evaluateLuminance(double Y) {
  const double t = target();
  switch (state_) {
    case JudgeLower:
      // A white already within reach of the target needs no search.
      if (std::fabs(Y - t) < 2.0) {
        logDisplayInfo(QStringLiteral("Target luminance achieved %1").arg(applebacklight::shortest(Y)));
        state_ = Done;
      } else if (Y > t) {
        logDisplayInfo(QStringLiteral("Target luminance too low. The monitor can only go as low as %1")
                           .arg(applebacklight::shortest(Y)));
        state_ = Failed;
      } else {
        state_ = JudgeUpper;
        brightness_ = upper_;
      }
      break;
    case JudgeUpper:
      if (std::fabs(Y - t) < 2.0) {
        logDisplayInfo(QStringLiteral("Target luminance achieved %1").arg(applebacklight::shortest(Y)));
        state_ = Done;
      } else if (Y < t) {
        logDisplayInfo(QStringLiteral("Target luminance too high. The monitor can only go as high as %1")
                           .arg(applebacklight::shortest(Y)));
        state_ = Failed;
      } else {
        state_ = Bisect;
        brightness_ = 0.5;
      }
      break;
    case Bisect:
      if (std::fabs(Y - t) < 2.0) {
        logDisplayInfo(QStringLiteral("Target luminance achieved %1").arg(applebacklight::shortest(Y)));
        state_ = Done;
        break;
      }
      // Luminance is taken to rise with brightness: a reading above the target moves the upper
      // bound down, any other moves the lower bound up, so the target stays between them.
      if (Y > t)
        upper_ = brightness_;
      else
        lower_ = brightness_;
      // A bracket this narrow counts as done even though the last reading missed the tolerance,
      // which guarantees an end. From 0.2 to 0.5, five more halvings bring the width to about
      // 0.0094.
      if (upper_ - lower_ < 0.01) {
        logDisplayInfo(QStringLiteral("Max Brightness (%1) very close to min brightness(%2)")
                           .arg(applebacklight::shortest(upper_), applebacklight::shortest(lower_)));
        state_ = Done;
      } else {
        brightness_ = (upper_ + lower_) * 0.5;
      }
      break;
    default:
      logDisplayError(LOG_LOCATION, QStringLiteral("Unknown State %1").arg(state_));
      state_ = Failed;
      // This value is never sent to the display, because the caller ends the run on Failed.
      brightness_ = -1.0;
      break;
  }
}

void AppleDisplayController::deviceControllerDidReceiveMeasurement(
    KorvelDevice::DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  // Readings that arrive when no run is active are dropped here.
  if (!controller || phase_ == NoRun)
    return;
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  if (measurements.empty() || !processMeasurements(measurements.front(), value)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("failed to convert spectrals to XYZ"));
    finish(true);
    return;
  }
  KvCT::ColorValue* held = nullptr;
  if (!value.colorValue(KvCT::KvCS_XYZ, held)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Neither Spectrals nor XYZ data available in the measurement set."));
    finish(true);
    return;
  }
  processMeasurement(value);
}

// Routes a reading by phase. While a search is undecided, its last branch sets the new brightness
// and asks for the next reading, which leads back here.
void AppleDisplayController::processMeasurement(KvCT::MeasuredColorValue& value) {
  double Y = 0.0;
  if (!applebacklight::luminanceOf(value, Y)) {
    logDisplayError(LOG_LOCATION,
                    QStringLiteral("AppleDisplayController::processMeasurement: Failed to get XYZ measured Color"));
    finish(true);
    return;
  }
  switch (phase_) {
    case OptionsTarget:
    case ComputedTarget:
      evaluateLuminance(Y);
      if (state_ == Done) {
        // Only the first search goes on to the primaries; the second ends the run, so there is no
        // endless loop. Missing options count as a white point that is not native.
        if (phase_ == OptionsTarget && !(options() && options()->isNativeWhitePoint())) {
          measurePrimaries();
          return;
        }
        // The phase is cleared before finish() so that the run is already over when receivers of
        // sgFinished react.
        phase_ = NoRun;
        finish(false);
      } else if (state_ == Failed) {
        phase_ = NoRun;
        finish(true);
      } else if (!setBrightnessAndMeasure()) {
        phase_ = NoRun;
        finish(true);
      }
      break;
    case Primaries:
      // The patch gets a copy on the heap, since the value passed in is a local of the calling
      // method and is gone after this reading.
      patches_[patchIndex_].setMeasuredColor(new KvCT::MeasuredColorValue(value));
      if (patchIndex_ + 1 < patches_.size()) {
        ++patchIndex_;
        measureNextPatch();
        return;
      }
      if (model_)
        model_->setPatches(patches_);
      // White is the last patch, so the current value is its reading. The model receives the
      // measured patches just before, ahead of being asked for the target luminance.
      computeTargetLuminance(value);
      break;
    default:
      break;
  }
}

void AppleDisplayController::measurePrimaries() {
  phase_ = Primaries;
  patches_ = model_ ? model_->primariesPatches() : KvCT::PatchList_t();
  KvCT::Patch white;
  white.addTargetColor(KvCT::RgbColorValue(255, 255, 255));
  // White must stay at the end of the list, because the reading of the last patch is used as the
  // white measurement.
  patches_.append(white);
  patchIndex_ = 0;
  measureNextPatch();
}

void AppleDisplayController::measureNextPatch() {
  KvCT::ColorValue* held = nullptr;
  KvCT::RgbColorValue* rgb = nullptr;
  if (patchIndex_ < 0 || patchIndex_ >= patches_.size() ||
      !patches_[patchIndex_].targetColor(KvCT::KvCS_RGB, held) || !held->toRgb(rgb)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("AppleDisplayController::measureNextPatch: Failed to get RGB color value"));
    return;
  }
  // The patch has to be on the screen and settled before the instrument reads it, hence emit,
  // wait, measure in this order.
  emit sgDisplayPatchForDDC(int(rgb->R()), int(rgb->G()), int(rgb->B()));
  Utilities::sleepMs(unsigned(DisplayTimings::current().patchSettleMs));
  measure();
}

void AppleDisplayController::computeTargetLuminance(KvCT::MeasuredColorValue& white) {
  double Y = 0.0;
  if (!applebacklight::luminanceOf(white, Y)) {
    logDisplayError(LOG_LOCATION,
                    QStringLiteral("AppleDisplayController::computeTargetLuminance: Failed to get XYZ measurement"));
    phase_ = NoRun;
    finish(true);
    return;
  }
  double L = 0.0;
  // An L of zero or less is refused here, which also protects the division below.
  if (!model_ || !model_->getTargetLuminance(&white, L) || L <= 0.0) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to compute Target luminance"));
    phase_ = NoRun;
    finish(true);
    return;
  }
  // The target is raised by the ratio of measured to computed luminance: with Y = 120 and L = 100
  // the factor is 1.2 and the new target 144.
  const double factor = Y / L;
  computedTarget_ = Y * factor;
  logDisplayInfo(QStringLiteral("Computed the new target luminance = %1; factor = %2")
                     .arg(applebacklight::shortest(computedTarget_), applebacklight::shortest(factor)));
  // The second search begins at the brightness already found and reaches up to full. brightness_
  // itself is unchanged, so the first reading is taken at the lower bound, as JudgeLower expects.
  lower_ = brightness_;
  upper_ = 1.0;
  state_ = JudgeLower;
  phase_ = ComputedTarget;
  if (!setBrightnessAndMeasure()) {
    phase_ = NoRun;
    finish(true);
  }
}

// Puts the backlight to full, if a port is known, so that the screen is not left at a dim step of
// the search, then passes the error on.
void AppleDisplayController::onMeasurementError(int err) {
  if (port_ != 0)
    vdt::desktop::Backlight::provider().setFloatParameter(port_, QStringLiteral("brightness"), 1.0f);
  logDisplayError(LOG_LOCATION, QStringLiteral("Measurement Error: %1").arg(err));
  emit sgMeasurementError(err);
}
