#include "PatchSetModel.h"

#include "Customization.h"
#include "Cxf3MeasurementFile.h"
#include "Logger.h"
#include "MessagePresenter.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartWrapper.h"
#include "WorkflowModel.h"

#include <QApplication>
#include <QFile>

#include <memory>

namespace {

PatchSetModel* processPatchSetModel = nullptr;

bool inLinearizationWorkflow() { return WorkflowModel::workflowType() == TestChartModel::LinearizationWorkflow; }

void tellUser(const QString& text) {
  MessagePresenter::warning(QApplication::activeWindow(), Customization::instance()->applicationName(), text);
}

} // namespace

PatchSetModel::PatchSetModel(TestChartWrapper* wrapper, TestChartInfo* record, QObject* parent)
    : QObject(parent), wrapper_(wrapper), record_(record) {
  if (record_) numberOfPatches_ = record_->getNumberCorePatches();
}

PatchSetModel::~PatchSetModel() {
  if (processPatchSetModel == this) processPatchSetModel = nullptr;
}

PatchSetModel* PatchSetModel::instance() { return processPatchSetModel; }

void PatchSetModel::setInstance(PatchSetModel* model) { processPatchSetModel = model; }

int PatchSetModel::getNumberOfPatches() const {
  if (inLinearizationWorkflow()) return record_ ? record_->getNumLinearSteps() * 8 - 7 : 0;
  return numberOfPatches_;
}

void PatchSetModel::setNumberOfPatches(int count) {
  if (inLinearizationWorkflow()) {
    if (record_) record_->setNumLinearSteps(count);
  } else {
    numberOfPatches_ = count;
  }
  if (count <= 0) return;
  regenerate();
  patchesChanged();
}

int PatchSetModel::variableChartTypeForColorSpace(int colorSpace) {
  // "RGB Variable", "CMYK Variable", then "CMYK + 1" to "CMYK + 4".
  switch (colorSpace) {
    case 0: return 13;
    case 1: return 14;
    case 2: case 3: case 4: case 5: return 13 + colorSpace;
  }
  return -1;
}

void PatchSetModel::updateWorkflowColorSpace(bool reinitialise) {
  if (!record_) return;
  record_->colorSpace = WorkflowModel::testChartColorSpace();
  if (reinitialise) {
    const int chartType = variableChartTypeForColorSpace(record_->colorSpace);
    if (chartType >= 0) {
      record_->setTestChartType(chartType);
      record_->loadPlusNColorDefaults();
      if (getNumberOfPatches() > 0 && regenerate()) patchesChanged();
    }
  }
  emit sgWorkFlowTypeChanged();
}

bool PatchSetModel::regenerate() {
  if (!wrapper_ || !record_) return false;
  const int made = inLinearizationWorkflow()
                       ? wrapper_->getLinearizationPatchSet(record_->getNumLinearSteps(), *record_)
                       : wrapper_->generatePatchSet(record_->getTestChartType(), record_->getDarkLightRatio(),
                                                    numberOfPatches_, *record_);
  if (made <= 0) {
    logError(LOG_LOCATION, QStringLiteral("Failed to generate patches"));
    return false;
  }
  return true;
}

void PatchSetModel::patchesChanged() {
  if (!holdPatchViewUpdates) emit sgUpdateColorPatchesView();
}

bool PatchSetModel::loadFromProfile(const QString& profilePath, int) {
  if (!record_) return false;
  QFile profile(profilePath);
  if (!profile.open(QIODevice::ReadOnly)) {
    tellUser(tr("Error opening profile file: \n'%1'.").arg(profilePath));
    return false;
  }
  profile.close();
  // A copy takes the first reading, so a document that fails half way
  // never reaches the record; the record, which shares its extra inks with
  // the other models, then reads the same data itself.
  auto readInto = [&profilePath](TestChartInfo& chart) {
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openFromProfile(profilePath, version));
    return document && document->loadTestChart(chart, WorkflowModel::workflowType());
  };
  TestChartInfo trial(*record_);
  if (!readInto(trial) || !readInto(*record_)) {
    tellUser(tr("Error loading anchor CxF data from profile '%1'.").arg(profilePath));
    return false;
  }
  numberOfPatches_ = record_->getNumberCorePatches();
  patchesChanged();
  return true;
}
