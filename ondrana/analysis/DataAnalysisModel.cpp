#include "DataAnalysisModel.h"

#include "DetailDataMappers.h"
#include "Logger.h"
#include "PrinterQAInfo.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

namespace {
DataAnalysisModel* processAnalysisModel = nullptr;
} // namespace

DataAnalysisModel::DataAnalysisModel(CxfWrapper* cxf, TestChartInfo* chart, PrinterQAInfo* printerQA,
                                     DisplayQAReferenceInfo* displayQA)
    : cxf_(cxf),
      chart_(chart),
      printerQA_(printerQA),
      displayQA_(displayQA),
      labConverterA_(std::make_unique<LabDataMapper>(false, 3)),
      labConverterB_(std::make_unique<LabDataMapper>(false, 3)) {}

DataAnalysisModel::~DataAnalysisModel() {
  if (processAnalysisModel == this) processAnalysisModel = nullptr;
}

DataAnalysisModel* DataAnalysisModel::instance() { return processAnalysisModel; }

void DataAnalysisModel::setInstance(DataAnalysisModel* model) { processAnalysisModel = model; }

void DataAnalysisModel::setDataSetACalibrationStandard(int standard) {
  if (chart_) chart_->setCalibrationStandard(standard, WorkflowModel::workflowType());
}

void DataAnalysisModel::setDataSetBCalibrationStandard(int standard) {
  if (chart_) chart_->setTargetCalibration(standard);
}

int DataAnalysisModel::getDataSetACalibrationStandard() const {
  return chart_ ? chart_->getCalibrationStandard() : -1;
}

int DataAnalysisModel::getDataSetBCalibrationStandard() const {
  return chart_ ? chart_->getTargetCalibration() : -1;
}

int DataAnalysisModel::getSelectedMeasurementCondition(int role) const {
  if (role == 1) return conditionA_;
  if (role == 2) return conditionB_;
  return 0;
}

void DataAnalysisModel::setSelectedMeasurementCondition(int role, int condition) {
  WorkFlow* workflow = WorkFlow::getInstance();
  if (role != 1 && role != 2) return;
  const int dataSet = role - 1;
  (role == 1 ? conditionA_ : conditionB_) = condition;
  getLabConverter(role).setMeasurementCondition(condition);
  workflow->clearMeasurementCondition(dataSet);
  workflow->setMeasurementCondition(dataSet, condition);
  if (role == 1)
    emit sgUpdateDataSetA();
  else
    emit sgUpdateDataSetB();
}

bool DataAnalysisModel::getMeasurementConditionChoices(int role, KvCT::IlluminationModeList& choices) const {
  const auto it = conditionChoices_.constFind(role);
  if (it == conditionChoices_.constEnd()) return false;
  choices = *it;
  return true;
}

void DataAnalysisModel::setMeasurementConditionChoices(int role, const KvCT::IlluminationModeList& choices) {
  WorkFlow* workflow = WorkFlow::getInstance();
  conditionChoices_.insert(role, choices);
  workflow->setIlluminationModes(role == 1 ? 0 : 1, choices);
}

LabDataMapper& DataAnalysisModel::getLabConverter(int role) {
  if (role == 2)
    return *labConverterB_;
  if (role != 1)
    logError(LOG_LOCATION, QStringLiteral("DataAnalysisModel::getLabConverter(): Bad DataSetRole %1.").arg(role));
  return *labConverterA_;
}

void DataAnalysisModel::clearPrinterQAInfo() {
  if (printerQA_) printerQA_->reset();
}

void DataAnalysisModel::clearDataSetA() {
  dataSetA_.clear();
  dataSetAFileName_ = QString();
  conditionA_ = -1;
  emit sgUpdateDataSetA();
}

void DataAnalysisModel::clearDataSetB() {
  dataSetB_.clear();
  dataSetBFileName_ = QString();
  conditionB_ = -1;
  emit sgUpdateDataSetB();
}
