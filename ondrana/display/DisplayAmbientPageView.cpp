/*
 * Runs the ambient reading from prompt to result. Showing the page leaves it waiting; starting the
 * reading locks the navigation, hides the picture and asks the instrument for a measurement. The
 * answer comes back through the controller callback, which checks it, works out the lux, hands it
 * to the model and moves the run on. An answer that is refused leaves the page open for another
 * try.
 */
#include "display/DisplayAmbientPageView.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "display/DisplayAmbientPageModel.h"
#include "display/DisplayMeasurePatchesUtility.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "core/SpectralColorValue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using KorvelDevice::DeviceController;

// The model may be null: the page then uses display index 0 and stores no result.
DisplayAmbientPageView::DisplayAmbientPageView(DisplayAmbientPageModel* model, const std::string& deviceIdentifier,
                                               QWidget* parent)
    : DisplayReadingPromptView(nullptr, deviceIdentifier, parent), model_(model) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(pictureLabel());
  row->addStretch();
  auto* column = new QVBoxLayout(this);
  column->addStretch();
  column->addLayout(row);
  column->addStretch();
  indicatorWindow()->setTask(DisplayMeasurePatchesUtility::instance()->captionPixmap(tr("Ambient Measurement Page")));
}

void DisplayAmbientPageView::startPage() {
  presentPage(model_ ? model_->displayIndex() : 0);
  checkDeviceMode();
  showAndGrab();
}

void DisplayAmbientPageView::startReading() {
  setDeviceButton(false);
  indicatorWindow()->setPreviousEnabled(false);
  indicatorWindow()->setNextEnabled(false);
  pictureLabel()->hide();
  setMeasuring(true);
  measureNextPatch();
}

// A "LUX" representation decides the answer even when it is empty: values 320 and 5 give 320, and
// no values give the default without a look at the spectrum.
double DisplayAmbientPageView::luxOf(const KorvelDevice::Measurement& measurement, KvCT::MeasuredColorValue& value) {
  for (const std::string& name : measurement.availableColorspaceRepresentations())
    if (name == "LUX") {
      const std::vector<double> values = measurement.representationForColorspace(name).values();
      return values.empty() ? KvCT::MeasuredColorValue::DEFAULT_DOUBLE_VALUE : values.front();
    }
  KvCT::ColorValue* held = nullptr;
  KvCT::SpectralColorValue* spectrum = nullptr;
  // The spectrum pointer is used only after both the lookup and the conversion have succeeded.
  if (value.colorValue(KvCT::KvCS_Spectral, held) && held && held->toSpectral(spectrum))
    return spectrum->lux();
  return KvCT::MeasuredColorValue::DEFAULT_DOUBLE_VALUE;
}

void DisplayAmbientPageView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  if (!controller || measurements.empty())
    return;
  // The reading is back: a key may ask for another if this one is not taken.
  setMeasuring(false);
  // The instrument must have read in its ambient spot mode; a reading refused here changes no
  // options and does not turn the page.
  if (!acceptsReading(controller, measurements, KorvelDevice::kKvDeviceModeSpotAmbientLight()))
    return;
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  if (!processMeasurements(measurements.front(), value))
    return;
  // The lux is worked out after processing, since the spectral fallback reads the value that
  // processMeasurements has filled.
  value.setLux(luxOf(measurements.front(), value));
  if (model_)
    model_->setLux(value);
  emit sgChangePage(PageActionNext);
  hidePage();
}

void DisplayAmbientPageView::hidePage() {
  logDisplayInfo("hidePage");
  DisplayReadingPromptView::hidePage();
}
