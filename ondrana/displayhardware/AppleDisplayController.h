#pragma once
// The monitor controller of displays whose backlight the system sets: it
// brings the white to a target luminance by bisection over the brightness
// (0..1), measuring a white patch after each step; unless the native white
// is asked for it then measures the primaries and white, lets the
// pre-calibration brightness model derive the luminance the white point
// correction will leave, and searches again for the brightness that gives
// it. Everything runs on the user-interface thread.

#include "display/BaseDisplayController.h"
#include "core/PatchList.h"

class PreCalBrightnessModel;

class AppleDisplayController : public BaseDisplayController {
  Q_OBJECT

 public:
  enum State : int { Failed = 0, JudgeLower = 1, JudgeUpper = 2, Bisect = 3, Done = 4 };
  enum Phase : int { OptionsTarget = 0, Primaries = 1, ComputedTarget = 2, NoRun = 3 };

  // The model is not owned.
  AppleDisplayController(DisplayProfileOptionsInfo* options, PreCalBrightnessModel* model,
                         const std::string& deviceIdentifier);
  ~AppleDisplayController() override;

  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void measureNextPatch() override;
  // Finds the one display under the options' screen and its backlight port.
  bool attachObservers() override;
  void startCalibration() override;

  // Judges a white luminance in the current state and phase and sets the
  // next state and brightness.
  void evaluateLuminance(double measuredY);
  int state() const { return state_; }
  int phase() const { return phase_; }
  double brightness() const { return brightness_; }
  double lowerBound() const { return lower_; }
  double upperBound() const { return upper_; }
  double computedTarget() const { return computedTarget_; }

 public slots:
  void onMeasurementError(int err);

 private:
  bool setBrightnessAndMeasure();
  void measure();
  void processMeasurement(KvCT::MeasuredColorValue& value);
  void measurePrimaries();
  void computeTargetLuminance(KvCT::MeasuredColorValue& white);
  void finish(bool failed);
  double target() const;

  PreCalBrightnessModel* model_;
  quint32 port_ = 0;
  int state_ = Failed;
  int phase_ = NoRun;
  double upper_ = 1.0;
  double lower_ = 0.2;
  double brightness_ = -1.0;
  double computedTarget_ = 0.0;
  KvCT::PatchList_t patches_;
  int patchIndex_ = 0;
};
