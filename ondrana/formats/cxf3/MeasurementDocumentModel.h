#pragma once
// What a measurement document asks of the models it is saved from or
// loaded into: the measurement page's chart and the chart-reader geometry
// kept beside it, the data analysis's two data sets, the print-QA
// reference's charts. The page models answer; the documents never name
// them, so they stay below the pages.

#include "core/IlluminationModeList.h"
#include "core/Patch.h"

#include <QList>
#include <QMap>
#include <QString>

struct ChartReaderGeometry;
class PrinterQAInfo;
class TestChartInfo;

class MeasurementDocumentModel {
 public:
  virtual ~MeasurementDocumentModel() = default;

  // The chart the document writes or fills; null when the model has none.
  virtual TestChartInfo* testChartInfo() const = 0;
  // Adds the geometry keys for chart-reader charts (nothing, and true, for
  // any other instrument); false when the chart has no geometry.
  virtual bool addChartGeometryAttributes(QMap<QString, QString>& attributes) = 0;
  // Takes the geometry keys from a file's attributes.
  virtual void setChartGeometry(const QMap<QString, QString>& attributes) = 0;
  // The chart reader's geometry kept beside the chart (a print-QA wedge sets
  // the one its strip is read in).
  virtual void setChartReaderGeometry(const ChartReaderGeometry& geometry) = 0;
  // The 1-based positions of the paper patches the print-QA wedge in use
  // holds beyond its measured ones; a saved chart of that wedge's size
  // leaves them out. Empty for every other wedge and without one.
  virtual QList<int> printQAPaperPatchPositions() const { return {}; }
};

// The data analysis's data sets as a measurement document fills one: role 1
// is data set A, role 2 data set B.
class DataAnalysisDocumentModel {
 public:
  virtual ~DataAnalysisDocumentModel() = default;

  // The documents replace a data set's patches in place.
  virtual QList<KvCT::Patch>& getDataSetA() = 0;
  virtual QList<KvCT::Patch>& getDataSetB() = 0;
  virtual void setDataSetAFileName(const QString& name) = 0;
  virtual void setDataSetBFileName(const QString& name) = 0;
  virtual void setDataSetACalibrationStandard(int standard) = 0;
  virtual void setDataSetBCalibrationStandard(int standard) = 0;
  // The conditions a role offers and the one it shows.
  virtual void setMeasurementConditionChoices(int role, const KvCT::IlluminationModeList& choices) = 0;
  virtual void setSelectedMeasurementCondition(int role, int condition) = 0;
  // The printer-QA record of the analysis; null without one.
  virtual PrinterQAInfo* printerQAInfo() const = 0;
};

// The print-QA reference a reference measurement document fills: its
// reference chart (the document's patches), its wedge chart (matched
// against it) and the anchor standard of its readings.
class PrintQAReferenceDocumentModel {
 public:
  virtual ~PrintQAReferenceDocumentModel() = default;

  virtual TestChartInfo* referenceChart() const = 0;
  virtual TestChartInfo* wedgeChart() const = 0;
  virtual int anchorCalibration() const = 0;
  // The running workflow's measured chart, whose readings are brought into
  // the reference's standard; null without one.
  virtual TestChartInfo* workflowMeasuredChart() const = 0;
  // The running workflow's data set 1 offers exactly `conditions` and
  // selects `selected`; answers the condition it then holds.
  virtual int offerWorkflowConditions(const KvCT::IlluminationModeList& conditions, int selected) = 0;
  // The data analysis the reference's conditions are selected in; null
  // without one.
  virtual DataAnalysisDocumentModel* dataAnalysis() const = 0;
};

// The workflow model as a workflow file's attributes update it: its kind,
// step and print-QA keys.
class WorkflowAttributesModel {
 public:
  virtual ~WorkflowAttributesModel() = default;

  virtual bool updateFromAttributeMap(const QMap<QString, QString>& attributes) = 0;
};
