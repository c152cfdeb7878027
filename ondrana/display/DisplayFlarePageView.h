#pragma once
// The flare page: the screen black under the room's light, a series of six
// readings of which five go to the engine's display profile object and the
// run's measurement record. Instrument variants give the instruction and
// react to the instrument's mode.

#include "display/DisplayReadingPromptView.h"

class DisplayFlarePageModel;
class QProgressBar;

class DisplayFlarePageView : public DisplayReadingPromptView {
  Q_OBJECT
 public:
  DisplayFlarePageView(DisplayFlarePageModel* model, const std::string& deviceIdentifier, QWidget* parent = nullptr);

  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  virtual void startPage();
  void startMeasuring() { startPage(); }

  QProgressBar* progressBar() const { return progress_; }
  // Also gives the pointer back when the series was cut short.
  void hidePage() override;

 protected:
  void startReading() override;
  void paintEvent(QPaintEvent* event) override;

 private slots:
  void onFlareMeasurementPartiallyComplete(int value, int maximum);
  void onFlareMeasurementCompleted(bool success);
  void onDelayedMeasureNextPatch();

 private:
  void hidePointer();
  void restorePointer();

  DisplayFlarePageModel* model_;
  QProgressBar* progress_;
  bool pointerHidden_ = false;
};
