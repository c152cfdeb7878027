#pragma once
// The brightness pre-calibration page: red, green and blue once, then white
// again and again; after each white the target and measured luminance and
// the indicator towards brighter or darker.

#include "display/DisplayPatchLoopPageView.h"

class DisplayMeasurePreCalBrightnessModel;
class QLabel;

class DisplayMeasurePreCalBrightnessView : public DisplayPatchLoopPageView {
  Q_OBJECT
 public:
  DisplayMeasurePreCalBrightnessView(DisplayMeasurePreCalBrightnessModel* model, const std::string& deviceIdentifier,
                                     QWidget* parent = nullptr);

  void cancelProcess() override;
  void hidePage() override;
  QWidget* luminanceBlock() const { return luminance_; }
  QLabel* targetLabel() const { return target_; }
  QLabel* measuredLabel() const { return measured_; }
  // What the white gives at the target white point, when that is compared.
  QLabel* atTargetLabel() const { return atTarget_; }

 protected:
  bool isPageNeeded() const override;
  int modelDisplayIndex() const override;
  QColor modelPatchColour() const override;
  void modelPageShown() override;
  bool modelTakesReading(const KvCT::MeasuredColorValue& reading) override;

 private slots:
  void onUpdateBrightnessIndicator(double level);
  void onEnableNextButton(bool enable);

 private:
  DisplayMeasurePreCalBrightnessModel* model_;
  QWidget* luminance_ = nullptr;
  QLabel* target_ = nullptr;
  QLabel* measured_ = nullptr;
  QLabel* atTargetCaption_ = nullptr;
  QLabel* atTarget_ = nullptr;
};
