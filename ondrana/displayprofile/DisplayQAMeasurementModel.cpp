#include "displayprofile/DisplayQAMeasurementModel.h"

#include "formats/cxf3/MeasurementDocumentModel.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "settings/Utilities.h"

#include <QFileInfo>

#include <exception>

namespace displayqameasurementmodel {

// Data sets A (the display's readings) and B (the references) of the
// analysis, and the emissive condition a display is measured in.
constexpr int kDataSetA = 1;
constexpr int kDataSetB = 2;
constexpr int kEmissive = 6;

}  // namespace displayqameasurementmodel

DisplayQAMeasurementModel::DisplayQAMeasurementModel(DisplayQAReferenceInfo* qaReference,
                                                     DisplayProfileOptionsInfo* options)
    : QObject(nullptr), qaReference_(qaReference), options_(options) {}

DisplayQAMeasurementModel::~DisplayQAMeasurementModel() = default;

// A factory made without a QA record gives a model over none: no display,
// no patches, nothing to hand on.
int DisplayQAMeasurementModel::displayIndex() const { return qaReference_ ? qaReference_->displayNumber : -1; }

QList<KvCT::Patch> DisplayQAMeasurementModel::referencePatches() const {
  return qaReference_ ? qaReference_->referencePatches : QList<KvCT::Patch>();
}

QList<KvCT::Patch> DisplayQAMeasurementModel::measuredPatches() const {
  return qaReference_ ? qaReference_->displayPatches : QList<KvCT::Patch>();
}

int DisplayQAMeasurementModel::referenceCondition(const QList<KvCT::Patch>& references) {
  using namespace displayqameasurementmodel;
  for (const KvCT::Patch& patch : references) {
    KvCT::MeasuredColorValue* reading = nullptr;
    if (patch.measuredColorByIndex(0, reading) && reading && reading->measurementCondition() != eIlluminationNone)
      return reading->measurementCondition();
  }
  return kEmissive;
}

void DisplayQAMeasurementModel::onMeasuringStarted() { Utilities::fullScreenRunEnded(false); }

void DisplayQAMeasurementModel::letTheCheckGo() {
  checkSetAside_.reset();
  if (!qaReference_)
    return;
  qaReference_->displayPatches.clear();
  emit sgClearDisplayQAMeasurements();
}

void DisplayQAMeasurementModel::setTheCheckAside() {
  if (qaReference_ && qaReference_->checkReadWhole())
    checkSetAside_ = qaReference_->displayPatches;
}

bool DisplayQAMeasurementModel::runEnded(bool success) {
  if (success || !checkSetAside_ || !qaReference_) {
    checkSetAside_.reset();
    return false;
  }
  // The same readings as before the run: a report or trend that kept them
  // keeps them still.
  qaReference_->displayPatches = *checkSetAside_;
  checkSetAside_.reset();
  publishTheCheck();
  return true;
}

void DisplayQAMeasurementModel::publishTheCheck() {
  using namespace displayqameasurementmodel;
  if (DataAnalysisDocumentModel* analysis = reportModel()) {
    // Without a current workflow the conditions cannot be recorded; the
    // readings still go to the analysis page.
    try {
      analysis->setSelectedMeasurementCondition(kDataSetA, kEmissive);
      analysis->setSelectedMeasurementCondition(kDataSetB, referenceCondition(qaReference_->referencePatches));
    } catch (const std::exception& error) {
      logError(QStringLiteral("Sources/Display/DisplayQAMeasurementModel"), QString::fromUtf8(error.what()));
    }
  }
  emit sgDisplayQAMeasurements(*qaReference_);
}

void DisplayQAMeasurementModel::onMeasurementsDone(bool success) {
  // A finished check is held until a saved report or the trend keeps it (the
  // record tells, from its readings); a run that did not end leaves nothing
  // to keep, but brings back the check it set aside.
  if (success && qaReference_) {
    checkSetAside_.reset();
    publishTheCheck();
  } else if (!runEnded(false)) {
    emit sgClearDisplayQAMeasurements();
  }
  Utilities::fullScreenRunEnded(true);
}

void DisplayQAMeasurementModel::onResultsKept() {
  if (qaReference_)
    qaReference_->keepCheckAsItStands();
}

void DisplayQAMeasurementModel::onReferenceFileSelected(const QString& referenceFile) {
  if (qaReference_)
    qaReference_->referenceName = referenceFile;
  chart_.setTitle(QFileInfo(referenceFile).completeBaseName());
}
