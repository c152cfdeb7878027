#pragma once
// The handheld's reading of a viewing illuminant (printer profiling's and
// the light box's lighting pages): the ambient reading with its spectrum
// plotted. The panel judges readings with its own white-luminance delegate.

#include "display/DisplayPatchMeasureDelegate.h"
#include "display/ZaDavDisplayMeasurementBase.h"

class SpectralCurvePlot;

class ZaDavIlluminant : public ZaDavAmbient {
  Q_OBJECT
 public:
  ZaDavIlluminant(bool saveButtonHidden, bool isWhite, const std::string& identifier, QWidget* parent = nullptr);

  void resetPanel() override;
  void showCalibrationPage(KorvelDevice::DeviceController* controller) override;
  void showMeasurementPage() override;
  void updatePictures() override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;

  SpectralCurvePlot* plot() const { return plot_; }
  double largestValue() const { return largestSpectralValue; }

 protected slots:
  void onKeepWhiteLuminanceMeasurement(KvCT::MeasuredColorValue& measurement);

 private:
  // The plot of the last measurement's spectrum.
  void plotSpectrum();

  WhiteLuminanceMeasureDelegate delegate_;
  SpectralCurvePlot* plot_ = nullptr;
  // Never lowered: the axis keeps the brightest light read so far.
  double largestSpectralValue = 0;
};
