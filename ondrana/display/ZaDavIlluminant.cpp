#include "display/ZaDavIlluminant.h"

#include "widgets/ReflectionContainerWidget.h"
#include "core/SpectralColorValue.h"
#include "widgets/SpectralCurvePlot.h"

#include <QStackedWidget>

#include <algorithm>

ZaDavIlluminant::ZaDavIlluminant(bool saveButtonHidden, bool isWhite, const std::string& identifier, QWidget* parent)
    : ZaDavAmbient(saveButtonHidden, isWhite, identifier, parent) {
  plot_ = new SpectralCurvePlot(this);
  plot_->setObjectName(QStringLiteral("illuminantPlot"));
  _reflectionContainerWidget->setContentWidget(plot_);
  plot_->setupPlot(2, false);
  setMeasureDelegate(&delegate_);
  connect(&delegate_, &DisplayPatchMeasureDelegate::sgKeepMeasurement, this,
          &ZaDavIlluminant::onKeepWhiteLuminanceMeasurement);
}

void ZaDavIlluminant::resetPanel() {
  measurementAccepted = false;
  plot_->clearCurves();
  ZaDavAmbient::resetPanel();
}

void ZaDavIlluminant::showCalibrationPage(KorvelDevice::DeviceController* controller) {
  ZaDavAmbient::showCalibrationPage(controller);
}

void ZaDavIlluminant::showMeasurementPage() {
  ZaDavAmbient::showMeasurementPage();
  KvCT::ColorValue* value = nullptr;
  if (lastMeasurement.colorValue(KvCT::KvCS_Spectral, value)) {
    plotSpectrum();
    measurementStackedWidget->setCurrentIndex(IlluminantPage);
  } else {
    measurementStackedWidget->setCurrentIndex(AmbientMeasurePage);
  }
}

void ZaDavIlluminant::updatePictures() {
  ZaDavAmbient::updatePictures();
  const int parentWidth = _reflectionContainerWidget->parentWidget() ? _reflectionContainerWidget->parentWidget()->width()
                                                                     : _reflectionContainerWidget->width();
  _reflectionContainerWidget->setFixedWidth(std::min(parentWidth, _reflectionContainerWidget->contentSize().height()));
  _reflectionContainerWidget->repaintReflection();
}

void ZaDavIlluminant::deviceControllerDidReceiveMeasurement(
    KorvelDevice::DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  if (!dynamic_cast<KorvelDevice::ZaDavDeviceController*>(controller))
    return;
  resetLastMeasurement();
  ZaDavAmbient::deviceControllerDidReceiveMeasurement(controller, measurements);
  measurementStackedWidget->setCurrentIndex(IlluminantPage);
  plotSpectrum();
}

void ZaDavIlluminant::plotSpectrum() {
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectrum = nullptr;
  if (!lastMeasurement.colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectrum))
    return;
  plot_->clearCurves();
  updatePictures();
  const std::vector<double>& values = spectrum->coordinates();
  if (values.size() != size_t(SpectralCurvePlot::kSpectrumSize))
    return;
  QVector<double> plotted;
  plotted.reserve(int(values.size()));
  for (double v : values) {
    const double shown = std::max(0.0, v);
    plotted.append(shown);
    largestSpectralValue = std::max(largestSpectralValue, shown);
  }
  plot_->setValueAxisMaximum(largestSpectralValue);
  plot_->addSpectrum(plotted, tr("Custom Illuminant"));
  _reflectionContainerWidget->repaintReflection();
}

void ZaDavIlluminant::onKeepWhiteLuminanceMeasurement(KvCT::MeasuredColorValue& measurement) {
  emit sgMeasurementKept(measurement, true);
}
