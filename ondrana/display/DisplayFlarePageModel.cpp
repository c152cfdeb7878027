/*
 * Collects flare readings and, when the series is complete, passes them to the engine's profile
 * object and the measurement record. The record holds plain pointers, so this model keeps the
 * completed series alive until the next one replaces it or the model goes. Signals report the
 * progress and the end to the page.
 */
#include "display/DisplayFlarePageModel.h"

#include "core/ColorValueHelpers.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayProfileEngine.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "build/DisplayProfileWrapper.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/RunningWorkflow.h"

DisplayFlarePageModel::DisplayFlarePageModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* measurement,
                                             QObject* parent)
    : QObject(parent), options_(options), measurement_(measurement) {}

// Clears the record only if its first pointer is this model's own, so a series set by someone else
// stays.
DisplayFlarePageModel::~DisplayFlarePageModel() {
  // The record must not keep pointers to readings that go with the model.
  if (measurement_ && !handed_.empty() && !measurement_->flareMeasurements().empty() &&
      measurement_->flareMeasurements().front() == handed_.front().get())
    measurement_->setFlareMeasurements({});
}

void DisplayFlarePageModel::reset() {
  count_ = 0;
  series_.clear();
}

int DisplayFlarePageModel::displayIndex() const { return options_ ? options_->displayIndex : 0; }

bool DisplayFlarePageModel::addFlareMeasurement(const KvCT::MeasuredColorValue& reading) {
  KvCT::ColorValue* found = nullptr;
  if (!findColorValueOfTypes(&reading, displayMeasurementSpaces(), found)) {
    logDisplayInfo(QStringLiteral("Data measurement data not contain any XYZ or spectral data"));
    return false;
  }
  if (count_ < kWanted) {
    // Sent before the count goes up: the first reading reports 0 of 5 and the fifth 4 of 5.
    emit sgMeasureInProgress(count_, kWanted);
    series_.push_back(std::make_unique<KvCT::MeasuredColorValue>(reading));
    ++count_;
    return true;
  }
  if (count_ > kWanted)
    return false;

  std::vector<KvCT::MeasuredColorValue*> readings;
  for (const auto& value : series_)
    readings.push_back(value.get());
  if (options_) {
    const int64_t object = DisplayProfileEngine::updateDisplayProfileObject(*options_, RunningWorkflow::kind());
    DisplayProfileWrapper::addFlareMeasurements(object, readings, options_->ambientLux);
  }
  // The record gets the new pointers before the assignment to handed_ frees the previous series;
  // the other way round it would briefly point at destroyed readings.
  if (measurement_)
    measurement_->setFlareMeasurements(readings);
  // Moving the vector leaves the readings where they are on the heap, so the pointers just given
  // out remain valid.
  handed_ = std::move(series_);
  series_.clear();
  count_ = 0;
  // Sent last, when the model is already empty and ready for another series.
  emit sgFlareMeasurementCompleted(true);
  return false;
}
