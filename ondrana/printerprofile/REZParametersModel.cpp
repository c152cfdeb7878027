#include "REZParametersModel.h"

#include "REZInfo.h"

REZParametersModel::REZParametersModel(CxfWrapper* cxf, TestChartWrapper* chartWrapper, TestChartInfo* chart,
                                       REZInfo* rezInfo)
    : cxf_(cxf), chartWrapper_(chartWrapper), chart_(chart), rezInfo_(rezInfo) {}

REZParametersModel::~REZParametersModel() = default;

bool REZParametersModel::hasGreyPatches() const { return rezInfo_ && rezInfo_->hasPatches(); }

bool REZParametersModel::hasN8Selection() const { return rezInfo_ && rezInfo_->getN8Index() != -1; }

bool REZParametersModel::dataLoaded() {
  for (int step : {6, 7, 8, 11}) emit sgAnimateUpdate(step);
  emit sgTestChartInfoUpdated();
  greyChartState_ = 1;
  emit sgREZGreyChartThreadFinished(true);
  emit sgUpdateView();
  return true;
}

void REZParametersModel::workflowLoaded() {
  if (greyChartState_ != 0) greyChartState_ = hasGreyPatches() ? 1 : -1;
  emit sgTestChartInfoUpdated();
}

void REZParametersModel::onTestChartInfoUpdated() {
  // While the grey chart is being computed its state stays.
  if (greyChartState_ != 0) greyChartState_ = hasGreyPatches() ? 1 : -1;
  emit sgUpdateView();
}

REZParametersModel* gREZParametersModel = nullptr;
