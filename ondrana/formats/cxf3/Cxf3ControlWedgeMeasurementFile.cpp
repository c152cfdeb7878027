/*
 * Writes and reads a print-QA run's control wedge and reference patches as CxF3 documents,
 * together with the attributes that belong to them. The factories choose the document class from
 * the version number, and only the 1.1 class carries a workflow. Saving adds the attributes first,
 * then for each non-empty list its targets and its measurements per condition, and ends with
 * write(). Loading parses, hands the attributes round, then reads both lists into locals that
 * reach the QA record only when no damage was noted.
 */
#include "formats/cxf3/Cxf3ControlWedgeMeasurementFile.h"

#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/MeasurementConditionNames.h"
#include "core/MultiLogger.h"
#include "core/PrinterQAInfo.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"

#include <QFileInfo>

// A macro because __LINE__ must expand where the message is raised; a function would give its own
// line each time.
#define WEDGE_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

namespace {

const QString kWedgeTarget = QStringLiteral("ControlWedgeTarget");
const QString kWedgeMeasurement = QStringLiteral("ControlWedgeMeasurement");
const QString kReferenceTarget = QStringLiteral("ReferenceTarget");
const QString kReferenceMeasurement = QStringLiteral("ReferenceMeasurement");

}  // namespace

// ---- Factories and the 1.0 document ---------------------------------------

Cxf3ControlWedgeMeasurementFile* Cxf3ControlWedgeMeasurementFile::create(const QString& path, int version) {
  // Stays null for a version that is neither of the two, and then no path is set; callers have to
  // test the result.
  Cxf3ControlWedgeMeasurementFile* document = nullptr;
  if (version == kVersion1_1)
    document = new Cxf3ControlWedgeMeasurementFile1_1(KvCT::ColorToolsLogger::getStream(0));
  else if (version == kVersion1_0)
    document = new Cxf3ControlWedgeMeasurementFile(KvCT::ColorToolsLogger::getStream(0));
  if (document)
    document->setPath(path);
  return document;
}

Cxf3ControlWedgeMeasurementFile* Cxf3ControlWedgeMeasurementFile::open(const QString& path, int& version) {
  // The detected version goes back to the caller even when create() has no document for it and
  // null is returned. Only the path and name are set here; the patches are read by loadWorkflow().
  version = fileVersion(path);
  Cxf3ControlWedgeMeasurementFile* document = create(path, version);
  if (document)
    document->setName(QFileInfo(path).completeBaseName());
  return document;
}

bool Cxf3ControlWedgeMeasurementFile::saveWorkflow(PrinterQAInfo&, const QMap<QString, QString>&,
                                                   const PrintQAWorkflowCharts&) {
  reportError(WEDGE_LOCATION, QStringLiteral("Saving v1.0 workflow is not supported."));
  return false;
}

bool Cxf3ControlWedgeMeasurementFile::loadWorkflow(PrinterQAInfo&, QMap<QString, QString>&,
                                                   const PrintQAWorkflowCharts&) {
  return false;
}

// ---- Version 1.1 ------------------------------------------------------------

bool Cxf3ControlWedgeMeasurementFile1_1::saveWorkflow(PrinterQAInfo& qa, const QMap<QString, QString>& attributes,
                                                      const PrintQAWorkflowCharts& charts) {
  workflowMode_ = true;
  if (!addCustomAttributes(qa.getAttributes()) || !addCustomAttributes(attributes)) {
    reportError(WEDGE_LOCATION,
                QStringLiteral("Cxf3ControlWedgeMeasurementFile1_1::saveWorkflow: addCustomAttributes() failed."));
    return false;
  }
  TestChartInfo* reference = charts.reference;
  if (!reference || !addCustomAttributes(reference->getAttributes()))
    return false;
  // The placeholder goes in only when both lists are empty. With 0 wedge patches and 12 reference
  // patches the test stops at the second list, and savePatchList() passes over the empty one.
  if (qa.controlWedgePatches.isEmpty() && qa.referencePatches.isEmpty() && !addUndefinedTarget())
    return false;
  if (!savePatchList(qa.controlWedgePatches, kWedgeTarget, kWedgeMeasurement, charts.printer) ||
      !savePatchList(qa.referencePatches, kReferenceTarget, kReferenceMeasurement, charts.printer))
    return false;
  return write();
}

bool Cxf3ControlWedgeMeasurementFile1_1::savePatchList(QList<KvCT::Patch>& patches, const QString& targetObjectType,
                                                       const QString& measurementBaseName,
                                                       TestChartInfo* printerChart) {
  // Tested before the chart, so an empty list succeeds even with a null printer chart; a list with
  // patches needs one for its colour space.
  if (patches.isEmpty())
    return true;
  TestChartInfo* chart = printerChart;
  UniStringHolder targetType(targetObjectType);
  if (!chart || !addTargets(targetType.handle(), colorSpaceForDeviceColorSpace(chart->colorSpace), patches)) {
    logError(WEDGE_LOCATION,
             QStringLiteral("Cxf3ControlWedgeMeasurementFile1_1::savePatchList(): Error saving targets."));
    return false;
  }
  int condition = -1;
  if (!saveEachCondition(measurementBaseName, patches, *chart, condition)) {
    logError(WEDGE_LOCATION, QString("Cxf3ControlWedgeMeasurementFile1_1::savePatchList(): Error saving "
                                     "measurements (condition=%1).")
                                 .arg(condition));
    return false;
  }
  return true;
}

bool Cxf3ControlWedgeMeasurementFile1_1::loadWorkflow(PrinterQAInfo& qa, QMap<QString, QString>& attributes,
                                                      const PrintQAWorkflowCharts& charts) {
  workflowMode_ = true;
  // The map filled here feeds the caller's attributes and, through loadPrinterQAAttributes(), the
  // QA record, so it must be read before either.
  if (!parse() || !readCustomAttributes(customAttributesMap_))
    return false;
  attributes = customAttributesMap_;
  loadPrinterQAAttributes(qa);
  TestChartInfo* reference = charts.reference;
  if (!reference || !loadAttributes(*reference) || !loadWorkflowAttributes())
    return false;

  // A list without readings keeps its targets; a damaged one refuses the
  // file before the run's wedge and reference lists change.
  QList<KvCT::Patch> wedge;
  // False here may only mean that no condition was read, so the result does not decide the load;
  // damage() does, below.
  loadPatchList(wedge, kWedgeTarget, kWedgeMeasurement);
  QList<KvCT::Patch> referencePatches;
  loadPatchList(referencePatches, kReferenceTarget, kReferenceMeasurement);
  if (!damage().isEmpty())
    return false;

  qa.setControlWedgePatches(wedge);
  qa.setReferencePatches(referencePatches);
  return true;
}

bool Cxf3ControlWedgeMeasurementFile1_1::loadPatchList(QList<KvCT::Patch>& patches, const QString& targetObjectType,
                                                       const QString& measurementBaseName) {
  if (!readWedgeTargets(targetObjectType, patches))
    return false;
  bool read = false;
  for (eIlluminationMode condition : MeasurementConditionNames::instance()->conditions()) {
    QString name;
    // The call stands left of the || so that it runs for each condition. Turned round, it would be
    // skipped once one had been read: after false, true, the third condition's readings would be
    // lost.
    read = readMeasurementsOfCondition(condition, measurementBaseName, patches, name) || read;
  }
  return read;
}

bool Cxf3ControlWedgeMeasurementFile1_1::readWedgeTargets(const QString& targetObjectType,
                                                          QList<KvCT::Patch>& patches) {
  return readTargetsOf(targetObjectType, patches);
}

bool Cxf3ControlWedgeMeasurementFile1_1::loadPrinterQAAttributes(PrinterQAInfo& qa) {
  qa.setAttributes(customAttributesMap_);
  return true;
}
