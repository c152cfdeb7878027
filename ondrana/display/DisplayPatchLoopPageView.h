#pragma once
// The base of the full-screen pages that measure their patches in a loop
// beside the indicator window: the contrast clip test and the white point,
// brightness and contrast pre-calibration pages. Each shows its model's
// current patch, asks for a reading 250 ms later, hands the reading to the
// model and goes on while the model wants more. A page its model does not
// need passes the page change straight on.
//
// Next and Previous pressed while a reading is out are carried out when it
// comes back. When the loop has stopped (a reading the model refused) no
// reading is out, and a press is carried out at once.

#include "display/BaseDeviceView.h"

class MonitorCalibrationIndicatorWindow;
class QLabel;

class DisplayPatchLoopPageView : public BaseDeviceView {
  Q_OBJECT
 public:
  DisplayPatchLoopPageView(const std::string& deviceIdentifier, QWidget* parent);
  ~DisplayPatchLoopPageView() override;

  void showPage(ePageAction action) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  // Steps 0 and 6 leave the page, 1 lets the controller go on.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;
  void hidePage() override;

  MonitorCalibrationIndicatorWindow* indicatorWindow() const { return indicator_; }
  QLabel* statusLabel() const { return status_; }
  int displayIndex() const { return displayIndex_; }
  bool isReadingOut() const { return readingOut_; }

 protected slots:
  void onPreviousPageClicked() override;
  void onNextPageClicked() override;
  void onDelayedMeasureNextPatch();

 protected:
  virtual bool isPageNeeded() const = 0;
  virtual int modelDisplayIndex() const = 0;
  virtual QColor modelPatchColour() const = 0;
  virtual void modelPageShown() = 0;
  // False ends the loop.
  virtual bool modelTakesReading(const KvCT::MeasuredColorValue& reading) = 0;
  // The status text and Next as the page starts.
  virtual void prepareShow();
  // The status label above a readout: top-aligned, at least 100 high, at
  // most 280 wide.
  void useStatusAboveReadout();
  // The instruction once the primaries are read: text, the readout shown,
  // pending instrument events delivered, then Next.
  void showInstruction(const QString& text, QWidget* readout, bool enableNext);

 private:
  void scheduleNextReading();

  MonitorCalibrationIndicatorWindow* indicator_;
  QLabel* status_;
  int displayIndex_ = 0;
  bool readingOut_ = false;
};

// The pictures of the pre-calibration pages' indicators.
void registerDisplayPagesImages();
