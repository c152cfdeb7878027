#pragma once
// The measure-reference-chart workflow (type 19): a chart whose layout and
// reference values come from a file (a reference measurement, a CGATS or
// tab-delimited text file, or a Tessvane XML chart description) instead of a
// grid the user draws. It offers the Load button on its steps, shows the
// loaded patches at their chart positions, chooses the device list from the
// chart's instrument and keeps the chart-reader geometry of its model.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "measurement/MeasurePrintChartWorkflow.h"

class MeasureReferenceChartWorkflow : public MeasurePrintChartWorkflow {
  Q_OBJECT
 public:
  explicit MeasureReferenceChartWorkflow(WorkflowKind workflowType = WorkflowKind::MeasureReferenceChart,
                                         QObject* parent = nullptr);

  // The current workflow when it is a reference-chart workflow, else null.
  static MeasureReferenceChartWorkflow* getInstance();

  // Writes a CxF3 measurement document (1.1) of the model with the
  // attributes as given: no custom attributes are added.
  bool saveAttributes(const QString& path, QMap<QString, QString>& attributes) override;
  // Reads a CxF3 measurement document of any readable version into the
  // model, takes the chart-reader geometry from its attributes and offers
  // the device choices again.
  bool loadAttributes(const QString& path, QMap<QString, QString>& attributes) override;
  // The Load button stands on steps 8 ("Measurement") and 57 ("DefineChart").
  bool canImport(Step step) override;
  // The model's "Core" patches at their chart positions; pages stack from
  // top to bottom when the chart is wider than high, else side by side.
  void drawChartPreview(QGraphicsScene* scene, const QTransform& transform, QRectF& fitRect) override;
  QString workflowName() const override { return QStringLiteral("DefineReference"); }
  // Only the colour-space check; reference files carry no patch size.
  bool checkImport(TestChartInfo* chart) override;
  // Creates the model and starts with 0 rows and columns.
  void setup() override;
  void attachViews() override;
  void detachViews() override;
  // Reads a CxF3 measurement document's chart definition (without its
  // measurements).
  bool importChartDefinition(const QString& path) override;
  // Chart readers (codes 11 to 14) get the chart reader's models, every
  // other instrument the scanning-table list.
  void updateDeviceChoices() override;

  // True when the current chart came from a Tessvane XML file.
  bool importedFromTessvaneXml() const { return tessvaneXml_; }
  // Reads a reference measurement (CxF3 measurement document, with its
  // measurements) as the chart. No message of its own; false, chart
  // unchanged, when it cannot. The colour-space check may raise its
  // "Command canceled." Exception, which passes to the caller.
  bool importReferenceMeasurement(const QString& path);
  // Reads a Tessvane XML chart description as the chart.
  // `reason` (when given) receives why a file was not read.
  bool importTessvaneXml(const QString& path, QString* reason = nullptr);
  // Reads a CGATS, reference-measurement or Tessvane XML file as the chart:
  // 0 imported, 1 stopped by the CGATS reader, 2 refused (a message was
  // shown or logged), 3 refused for an inconsistent patch count.
  int importReferenceFile(const QString& path);
  // Reads a tab-delimited text file as the chart: 0 imported, 1 stopped in
  // the reader, 2 refused.
  int importTabDelimitedFile(const QString& path);
  // The page count of a freshly read CGATS chart from its "Core" patches;
  // false when they span less than one row or column.
  bool fitPagesToPatchCount();

 public slots:
  // The Load button of the main frame on one of this workflow's steps.
  void onImportButtonPressed(Step wstep);

 protected:
  // The reference layout and the reference chart's device choices.
  void prepareDefineChartPage() override;
  // Set by a successful Tessvane XML import, cleared by a successful CGATS
  // or reference-measurement import.
  void setImportedFromTessvaneXml(bool fromTessvane) { tessvaneXml_ = fromTessvane; }

 private:
  // The shared steps of the two CxF3 imports; withoutMeasurements is the
  // chart-definition variant.
  bool importMeasurementDocument(const QString& path, bool withoutMeasurements);

  bool tessvaneXml_ = false;
};
