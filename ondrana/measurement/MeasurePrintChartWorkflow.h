#pragma once
// The measure-print-chart workflow (type 18): a chart that no generator laid
// out, a plain grid of rows × columns × pages of identical grey patches,
// defined on the define-chart page and measured on the measurement page. It
// owns its own chart record and measurement model, keeps the geometry as
// custom attributes of its workflow files and imports chart definitions.

#include "core/MeasurementDevice.h"
#include "core/Patch.h"
#include "core/Step.h"
#include "core/TestChartInfo.h"
#include "core/WorkflowKind.h"
#include "workflow/WorkFlow.h"

class NoTestChartMeasurementModel;

class MeasurePrintChartWorkflow : public WorkFlow {
  Q_OBJECT
 public:
  explicit MeasurePrintChartWorkflow(WorkflowKind workflowType = WorkflowKind::MeasureChart, QObject* parent = nullptr);
  // Deletes the measurement model with the workflow.
  ~MeasurePrintChartWorkflow() override;

  // The current workflow when it is a measure-print-chart workflow (or a
  // kind derived from it), else null; never logs.
  static MeasurePrintChartWorkflow* getInstance();

  // Writes a measurement-only document with the model's chart, its
  // measurements and the attributes plus the custom ones; false, nothing
  // written, when the custom attributes fail.
  bool saveAttributes(const QString& path, QMap<QString, QString>& attributes) override;
  // Reads such a document into the measurement model and hands its
  // attributes back; marks the measurement step done when the chart holds
  // measured "Core" patches and offers the device choices again.
  bool loadAttributes(const QString& path, QMap<QString, QString>& attributes) override;
  // Writes, replacing existing values, "NumberPatchRows",
  // "NumberPatchColumns", "NumberPatchPages", "ColorSpace",
  // "MeasurementDevice", "MeasurementDeviceSerialNumber" and
  // "MeasurementMode".
  bool saveCustomAttributes(QMap<QString, QString>& attributes) override;
  // Applies those keys (compared without regard to case; "ColorSpace" is not
  // read back). The device name is looked up among the devices of this
  // workflow's own type. False, with the missing keys in the general log,
  // when any of the six others is absent, or when a row or column count is
  // refused; the present, accepted ones stay applied.
  bool loadCustomAttributes(const QMap<QString, QString>& attributes) override;
  // The workflow's own model; null before setup.
  MeasurementModel* measurementModel() override;
  MeasurementDocumentModel* measurementDocument() override;
  // The grid of the target patch, one 10-unit sample per cell; the fit
  // rectangle gets a 10-unit margin.
  void drawChartPreview(QGraphicsScene* scene, const QTransform& transform, QRectF& fitRect) override;
  QString workflowName() const override { return QStringLiteral("DefineChart"); }
  // Creates the measurement model, gives the target patch its RGB
  // (150, 150, 150) colour and sets 18 rows and 28 columns.
  void setup() override;
  // Only with a define-chart page: prepares the page, wires the model, the
  // workflow pane and the page, and marks the measurement step not done.
  void attachViews() override;
  void detachViews() override;

  // Reads a chart definition (measurement-only document) into the chart
  // record and applies its custom attributes; "Error loading chart." when
  // it cannot. True on success.
  virtual bool importChartDefinition(const QString& path);
  // Empties every patch collection of the chart record.
  void clearChartPatches();
  // Removes the measured colours of the model's "Core" patches.
  void clearMeasurements();

  // Rows and columns per page are refused (false, error line, record
  // unchanged) when negative or beyond the chart record's limits.
  bool setNumberPatchRows(int rows);
  int numberPatchRows() const { return chart_.getNumberPatchRows(); }
  bool setNumberPatchColumns(int columns);
  int numberPatchColumns() const { return chart_.getNumberPatchColumns(); }
  void setNumberPatchPages(int pages) { chart_.setNumberPatchPages(pages); }
  // The page count set on the record; without one, the pages its patches
  // fill.
  int numberPatchPages() const;

  // Refills the chart's "Core" patches with copies of the target patch,
  // column by column: the patch of row r and column c lies on page 1 and
  // carries the sample index c × rows + r. A geometry beyond the chart
  // record's limits leaves the patches empty.
  void rebuildChartPatches();
  // Offers the devices of this workflow's type.
  virtual void updateDeviceChoices();

  TestChartInfo& testChartInfo() { return chart_; }
  // A measurement-only file's chart laid on this workflow's grid: its chart
  // rebuilt from its rows and columns, then copied.
  void layChartOnGrid(TestChartInfo& chart) override;
  const KvCT::Patch& targetPatch() const { return targetPatch_; }
  WorkflowKind workflowType() const { return workflowType_; }

 signals:
  // Marks a step button of the workflow pane done or not done (step 8,
  // "Measurement", here).
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  // The devices the define-chart page may offer.
  void sgSetDeviceChoices(MeasurementDeviceMap_t devices);
  // Asks the define-chart page to redraw from the workflow.
  void sgUpdateView();

 protected:
  // The define-chart page's mode and device choices for this kind; called
  // by attachViews when the page exists.
  virtual void prepareDefineChartPage();
  // The own measurement model over the chart record (flag 0 print chart,
  // 1 reference chart).
  void createMeasurementModel(int flag);
  // The devices of this workflow's type, by code.
  MeasurementDeviceMap_t deviceMap() const;
  // Within the chart record's row and column limits.
  static bool geometryWithinLimits(const TestChartInfo& chart);

  TestChartInfo chart_;
  NoTestChartMeasurementModel* model_ = nullptr;
  KvCT::Patch targetPatch_;

 private:
  WorkflowKind workflowType_;
};
