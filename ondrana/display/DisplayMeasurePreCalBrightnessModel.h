#pragma once
// The brightness page's model: the shared red, green, blue, white loop, and
// after every white reading the target and measured white luminance and the
// level of the brightness indicator, (L - target) x 0.05.

#include "display/DisplayPreCalLoopModel.h"

class PreCalBrightnessModel;

class DisplayMeasurePreCalBrightnessModel : public DisplayPreCalLoopModel {
  Q_OBJECT
 public:
  DisplayMeasurePreCalBrightnessModel(DisplayProfileOptionsInfo* options, PreCalBrightnessModel* preCal,
                                      QObject* parent = nullptr);

  bool isPageActive() const;
  // Native luminance aimed at and the white point page moved the white's
  // luminance by more than 3 cd/m2.
  bool hasLuminanceChanged() const;
  double targetLuminance() const;
  // The next processed reading ends the loop.
  void requestStop();
  // Works over another pre-calibration model from now on (not owned).
  void setPreCalModel(PreCalBrightnessModel* preCal);
  // Whether the luminance compared with the target is the one the display
  // reaches at the target white point rather than the white measured: not
  // at native white or luminance.
  bool comparesAtTargetWhite() const;

 public slots:
  void onPageShown() override;

 signals:
  void sgUpdateBrightnessIndicator(double level);
  // The white's luminance as the instrument read it.
  void sgUpdateMeasuredLuminance(int luminance);
  // The luminance compared with the target (the indicator's).
  void sgUpdateCurrentLuminance(int luminance);
  void sgUpdateTargetLuminance(int luminance);

 protected:
  void evaluateWhite() override;
  QString primariesHeading() const override;

 private:
  PreCalBrightnessModel* brightness_;
};
