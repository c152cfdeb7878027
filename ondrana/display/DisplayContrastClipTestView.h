#pragma once
// The contrast clip test page: white and grey 242 three times each, one
// reading each; the result goes into the display options and the run goes on.

#include "display/DisplayPatchLoopPageView.h"

class DisplayContrastClipTestModel;

class DisplayContrastClipTestView : public DisplayPatchLoopPageView {
  Q_OBJECT
 public:
  DisplayContrastClipTestView(DisplayContrastClipTestModel* model, const std::string& deviceIdentifier,
                              QWidget* parent = nullptr);

 protected:
  bool isPageNeeded() const override;
  int modelDisplayIndex() const override;
  QColor modelPatchColour() const override;
  void modelPageShown() override;
  bool modelTakesReading(const KvCT::MeasuredColorValue& reading) override;
  void prepareShow() override;

 private slots:
  void onClipTestComplete();

 private:
  DisplayContrastClipTestModel* model_;
};
