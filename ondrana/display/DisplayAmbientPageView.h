#pragma once
// The ambient-light page: one reading of the room's light with the
// instrument in its ambient mode; the illuminance goes into the display
// options and the run goes on after every processed reading. Instrument
// variants give the instruction and react to the instrument's mode.

#include "display/DisplayReadingPromptView.h"

class DisplayAmbientPageModel;

class DisplayAmbientPageView : public DisplayReadingPromptView {
  Q_OBJECT
 public:
  DisplayAmbientPageView(DisplayAmbientPageModel* model, const std::string& deviceIdentifier,
                         QWidget* parent = nullptr);

  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  // Shows the page and waits for Next or a key; the page chain calls it.
  virtual void startPage();
  void startMeasuring() { startPage(); }
  void hidePage() override;

  // The first value of a "LUX" representation, else the lux of a spectral
  // emission; -1 without either.
  static double luxOf(const KorvelDevice::Measurement& measurement, KvCT::MeasuredColorValue& value);

 protected:
  void startReading() override;

 private:
  DisplayAmbientPageModel* model_;
};
