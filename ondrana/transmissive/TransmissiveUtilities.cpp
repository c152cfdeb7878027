#include "TransmissiveUtilities.h"

#include "Cxf3TransmissiveMeasurementFile.h"
#include "Logger.h"

#include <exception>

TransmissiveUtilities* TransmissiveUtilities::instance() {
  static TransmissiveUtilities* utilities = new TransmissiveUtilities;
  return utilities;
}

void TransmissiveUtilities::clearTransmissiveMeasurements(TestChartInfo& chart) {
  chart.clearMeasurements({KvCT::kPatchKindReflectiveBackspot, KvCT::kPatchKindReflectiveSpot,
                           KvCT::kPatchKindLightTable, KvCT::kPatchKindCore, KvCT::kPatchKindViewingReflectiveSpot,
                           KvCT::kPatchKindViewingEmissiveSpot});
}

bool TransmissiveUtilities::saveFilmDocument(TestChartInfo& chart, const QString& path) {
  try {
    std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> document(Cxf3TransmissiveMeasurementFile1_1::create(path, 3));
    return document && document->saveChart(chart);
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
    return false;
  }
}

bool TransmissiveUtilities::readFilmDocument(TestChartInfo& chart, const QString& path, int step) {
  try {
    std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> document(Cxf3TransmissiveMeasurementFile1_1::create(path, 3));
    return document && document->load(chart, step);
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
    return false;
  }
}

ChartRecordGuard::ChartRecordGuard(TestChartInfo* chart) : chart_(chart) {
  if (!chart_) return;
  saved_ = std::make_unique<TestChartInfo>(*chart_);
  inkLimit_ = chart_->getInkLimit();
}

ChartRecordGuard::~ChartRecordGuard() { restore(); }

void ChartRecordGuard::restore() {
  if (!chart_ || !saved_) return;
  // The copy owns a plus-N record of its own and never less than 200 % ink:
  // the record keeps the plus-N record it shares and its own ink limit.
  PlusNColorInfo* shared = chart_->ownsPlusNColorInfo() ? nullptr : chart_->getPlusNColorInfo();
  *chart_ = *saved_;
  if (shared) chart_->setPlusNColorInfo(shared, false);
  if (chart_->getInkLimit() != inkLimit_) chart_->setInkLimit(inkLimit_);
  saved_.reset();
}
