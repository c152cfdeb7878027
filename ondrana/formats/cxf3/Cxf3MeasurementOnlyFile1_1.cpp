#include "formats/cxf3/Cxf3MeasurementOnlyFile1_1.h"

#include "engine/Exception.h"
#include "core/MultiLogger.h"
#include "core/TestChartInfo.h"

#include <QFileInfo>

Cxf3MeasurementOnlyFile1_1* Cxf3MeasurementOnlyFile1_1::create(const QString& path, int version) {
  if (version != kVersion1_1)
    return nullptr;
  auto* document = new Cxf3MeasurementOnlyFile1_1(KvCT::ColorToolsLogger::getStream(0));
  document->setPath(path);
  return document;
}

Cxf3MeasurementOnlyFile1_1* Cxf3MeasurementOnlyFile1_1::open(const QString& path, int& version) {
  version = fileVersion(path);
  Cxf3MeasurementOnlyFile1_1* document = create(path, version);
  if (document)
    document->setName(QFileInfo(path).completeBaseName());
  return document;
}

bool Cxf3MeasurementOnlyFile1_1::loadTargets(TestChartInfo& chart) {
  if (chartGrid_)
    chartGrid_(chart);
  // The readings of a chart saved in part go on the grid's patches, at the
  // places the file names, not closed up into a shorter list; a whole
  // chart's make the list as they always did.
  QMap<QString, QString> attributes;
  if (readCustomAttributes(attributes) && attributes.contains(measuredPatchesKey()))
    patches_ = chart.getCorePatches();
  return true;
}

bool Cxf3MeasurementOnlyFile1_1::saveWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes) {
  workflowMode_ = true;
  // A chart measured in part names the places of its readings.
  if (TestChartInfo* chart = model.testChartInfo())
    markMeasuredPatches(attributes, chart->getPatches(QStringLiteral("Core"), session_));
  if (!addCustomAttributes(attributes))
    throw Exception(QStringLiteral("Cxf3MeasurementOnlyFile1_1::saveMeasurements(): addCustomAttributes() failed."));
  return saveWithWorkflowAttributes(model);
}

bool Cxf3MeasurementOnlyFile1_1::saveWithWorkflowAttributes(MeasurementDocumentModel& model) {
  addCurrentVersionInfo();
  TestChartInfo* chart = model.testChartInfo();
  if (!chart)
    return false;
  if (!addCustomAttributes(workflowAttributes_) || !saveAllMeasurements(*chart))
    return false;
  return write();
}

bool Cxf3MeasurementOnlyFile1_1::loadWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes) {
  workflowMode_ = true;
  TestChartInfo* chart = model.testChartInfo();
  if (!chart || !loadTestChart(*chart, session_.kind)) return false;
  attributes = customAttributesMap_;
  return true;
}

bool Cxf3MeasurementOnlyFile1_1::loadMeasurements(TestChartInfo& chart, WorkflowKind workflowType) {
  if (!withMeasurements_)
    return true;
  return Cxf3MeasurementFile1_1::loadMeasurements(chart, workflowType);
}

bool Cxf3MeasurementOnlyFile1_1::saveAllMeasurements(TestChartInfo& chart) {
  // A chart read in part keeps its readings wherever they are, its first
  // patch read or not.
  QList<KvCT::Patch>& core = chart.getPatches(QStringLiteral("Core"), session_);
  if (!measuredPatchIndices(core).isEmpty())
    return Cxf3MeasurementFile1_1::saveAllMeasurements(chart);
  if (workflowMode_)
    return addUndefinedMeasurement();
  return Cxf3MeasurementFile1_1::saveAllMeasurements(chart);
}
