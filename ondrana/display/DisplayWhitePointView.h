#pragma once
// The white point adjustment page: red, green and blue once, then white
// again and again; after each white the target and current chromaticity and
// temperature and the red, green and blue indicators, while the user turns
// the display's gain controls.

#include "display/DisplayPatchLoopPageView.h"

class DisplayWhitePointModel;
class QLabel;

class DisplayWhitePointView : public DisplayPatchLoopPageView {
  Q_OBJECT
 public:
  DisplayWhitePointView(DisplayWhitePointModel* model, const std::string& deviceIdentifier, QWidget* parent = nullptr);

  void hidePage() override;
  QWidget* readout() const { return readout_; }

 protected:
  bool isPageNeeded() const override;
  int modelDisplayIndex() const override;
  QColor modelPatchColour() const override;
  void modelPageShown() override;
  bool modelTakesReading(const KvCT::MeasuredColorValue& reading) override;

 private slots:
  void onUpdateRGBIndicators(double red, double green, double blue);
  void onEnableNextButton(bool enable);

 private:
  DisplayWhitePointModel* model_;
  QWidget* readout_ = nullptr;
};
