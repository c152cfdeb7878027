#pragma once
// The contrast pre-calibration page: white and grey 242 in turn; after each
// pair the indicator says whether to turn the display's contrast up or down.

#include "display/DisplayPatchLoopPageView.h"

class DisplayMeasurePreCalContrastModel;

class DisplayMeasurePreCalContrastView : public DisplayPatchLoopPageView {
  Q_OBJECT
 public:
  DisplayMeasurePreCalContrastView(DisplayMeasurePreCalContrastModel* model, const std::string& deviceIdentifier,
                                   QWidget* parent = nullptr);

 protected:
  bool isPageNeeded() const override;
  int modelDisplayIndex() const override;
  QColor modelPatchColour() const override;
  void modelPageShown() override;
  bool modelTakesReading(const KvCT::MeasuredColorValue& reading) override;

 private slots:
  void onUpdateContrastIndicator(double level);

 private:
  DisplayMeasurePreCalContrastModel* model_;
};
