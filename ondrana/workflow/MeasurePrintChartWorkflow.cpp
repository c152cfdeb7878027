#include "MeasurePrintChartWorkflow.h"

#include "DeviceColorValues.h"
#include "Logger.h"
#include "PatchCollection.h"
#include "WorkflowModel.h"

MeasurePrintChartWorkflow::MeasurePrintChartWorkflow(int workflowType, QObject* parent)
    : WorkFlow(workflowType, parent) {
  setUsesPrinterAndPaper(false);
}

MeasurePrintChartWorkflow::~MeasurePrintChartWorkflow() = default;

MeasurePrintChartWorkflow* MeasurePrintChartWorkflow::getInstance() {
  try {
    return qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    return nullptr;
  }
}

void MeasurePrintChartWorkflow::setup() {
  chart_.colorSpace = WorkflowModel::testChartColorSpace();
  if (!targetPatch_.addTargetColor(KvCT::RgbColorValue(150, 150, 150)))
    logError(LOG_LOCATION, QStringLiteral("addTargetColor() failed."));
  setNumberPatchRows(18);
  setNumberPatchColumns(28);
}

void MeasurePrintChartWorkflow::rebuildChartPatches() {
  chart_.clearPatches();
  const int rows = numberPatchRows();
  const int columns = numberPatchColumns();
  QList<KvCT::Patch> patches;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      KvCT::Patch patch(targetPatch_);
      patch.location().setPage(1);
      patch.location().setRow(row);
      patch.location().setColumn(column);
      patch.location().setSampleId(column * rows + row);
      patches.append(patch);
    }
  }
  chart_.setCorePatches(patches);
}
