#pragma once
// The white point page's model: the shared red, green, blue, white loop, and
// after every white reading the target and current chromaticity and colour
// temperature as texts and the red, green and blue deviations for the page's
// indicators.

#include "display/DisplayPreCalLoopModel.h"

class PreCalWhitePointModel;

class DisplayWhitePointModel : public DisplayPreCalLoopModel {
  Q_OBJECT
 public:
  DisplayWhitePointModel(DisplayProfileOptionsInfo* options, PreCalWhitePointModel* preCal, QObject* parent = nullptr);

  // Hand adjustment chosen (or the automatic one failed), a white to aim at
  // and RGB controls on the display.
  bool isPageActive() const;
  // Works over another pre-calibration model from now on (not owned).
  void setPreCalModel(PreCalWhitePointModel* preCal);

 public slots:
  void onPageShown() override;

 signals:
  void sgUpdateRGBIndicators(double red, double green, double blue);
  void sgUpdateTargetCCT(const QString& text);
  void sgUpdateTargetX(const QString& text);
  void sgUpdateTargetY(const QString& text);
  void sgUpdateCurrentCCT(const QString& text);
  void sgUpdateCurrentX(const QString& text);
  void sgUpdateCurrentY(const QString& text);

 protected:
  void evaluateWhite() override;
  QString primariesHeading() const override;

 private:
  PreCalWhitePointModel* whitePoint_;
};
