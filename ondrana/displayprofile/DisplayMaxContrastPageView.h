#pragma once
// The full-screen page that asks the user to turn the display's contrast up
// to its maximum before measuring; Next goes on, Previous goes back.

#include "BaseDeviceView.h"

class MonitorCalibrationIndicatorWindow;
class QLabel;

class DisplayMaxContrastPageView : public BaseDeviceView {
  Q_OBJECT

 public:
  explicit DisplayMaxContrastPageView(const std::string& deviceIdentifier, QWidget* parent = nullptr);

  void showPage(ePageAction action) override;
  void hidePage() override;

  MonitorCalibrationIndicatorWindow* indicatorWindow() const { return indicator_; }
  QLabel* instructionLabel() const { return instruction_; }

 private:
  MonitorCalibrationIndicatorWindow* indicator_ = nullptr;
  QLabel* instruction_ = nullptr;
};
