#pragma once
// The base of the full-screen pages that wait for the user before reading
// the room: the ambient-light and flare pages. It shows the indicator window
// with the page's instruction and the instrument's picture, takes Next or any
// key to start, and ignores readings started with the instrument's own
// button. A key while the page is already measuring is ignored: it would only
// send the instrument another measure command.

#include "display/BaseDeviceView.h"

#include <QString>

class MonitorCalibrationIndicatorWindow;
class QLabel;

class DisplayReadingPromptView : public BaseDeviceView {
  Q_OBJECT
 public:
  DisplayReadingPromptView(ScreenPatchesPainter* painter, const std::string& deviceIdentifier, QWidget* parent);
  ~DisplayReadingPromptView() override;

  // Steps 0 and 6 go back, 1 lets the controller go on.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  // The mode goes to onDeviceMode; the page stays.
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController* controller, bool byButton) override;
  // No reading is out any more; then the base's reaction.
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void hidePage() override;

  // The page's instruction, shown in the indicator window.
  virtual QString instructionText() const = 0;
  // Asks the controller for its mode and hands it to onDeviceMode.
  virtual void checkDeviceMode();
  // Instrument variants react to the mode here (a picture, Next).
  virtual void onDeviceMode(KorvelDevice::DeviceController* controller, const std::string& mode);

  MonitorCalibrationIndicatorWindow* indicatorWindow() const { return indicator_; }
  QLabel* pictureLabel() const { return picture_; }
  QLabel* instructionLabel() const { return instruction_; }
  int displayIndex() const { return displayIndex_; }
  bool isMeasuring() const { return measuring_; }

 protected slots:
  void onPreviousPageClicked() override;
  void onNextPageClicked() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Full screen on the main window's screen with the indicator window
  // dressed; then the page's own steps, then showAndGrab.
  void presentPage(int displayIndex);
  // Shows the page, its picture and the indicator window and takes the keyboard.
  void showAndGrab();
  // What Next and the first key start.
  virtual void startReading() = 0;
  // Whether the controller is in the mode and the reading was not started
  // by the instrument's button.
  bool acceptsReading(KorvelDevice::DeviceController* controller,
                      const std::vector<KorvelDevice::Measurement>& measurements, const std::string& mode) const;
  void setMeasuring(bool measuring) { measuring_ = measuring; }
  void setDeviceButton(bool pressed) { deviceButton_ = pressed; }

 private:
  MonitorCalibrationIndicatorWindow* indicator_ = nullptr;
  QLabel* picture_ = nullptr;
  QLabel* instruction_ = nullptr;
  bool deviceButton_ = false;
  bool measuring_ = false;
  int displayIndex_ = 0;
};
