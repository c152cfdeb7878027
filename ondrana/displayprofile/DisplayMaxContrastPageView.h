#pragma once
// The full-screen page that asks the user to turn the display's contrast up
// to its maximum before a manual pre-calibration measures it; Next goes on,
// Previous ends the run. When its model says the step is not needed the page
// passes the run straight on, so the page chain can always show it.

#include "display/BaseDeviceView.h"

class DisplayMaxContrastPageModel;
class MonitorCalibrationIndicatorWindow;
class QLabel;

class DisplayMaxContrastPageView : public BaseDeviceView {
  Q_OBJECT

 public:
  // The model is not owned; the page measures nothing, so it has no
  // instrument.
  DisplayMaxContrastPageView(DisplayMaxContrastPageModel* model, const std::string& deviceIdentifier,
                             QWidget* parent = nullptr);

  void showPage(ePageAction action) override;
  void hidePage() override;

  MonitorCalibrationIndicatorWindow* indicatorWindow() const { return indicator_; }
  QLabel* instructionLabel() const { return instruction_; }
  int displayIndex() const { return displayIndex_; }

 protected slots:
  void onNextPageClicked() override;
  void onPreviousPageClicked() override;

 private:
  DisplayMaxContrastPageModel* model_;
  MonitorCalibrationIndicatorWindow* indicator_ = nullptr;
  QLabel* instruction_ = nullptr;
  int displayIndex_ = 0;
};
