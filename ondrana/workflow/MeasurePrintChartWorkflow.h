#pragma once
// The measure-print-chart workflow (type 18): a chart that no generator laid
// out, a plain grid of rows × columns × pages of identical grey patches,
// defined on the define-chart page and measured on the measurement page. It
// owns its own chart record and keeps the geometry as custom attributes.

#include "Patch.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

class MeasurePrintChartWorkflow : public WorkFlow {
  Q_OBJECT
 public:
  explicit MeasurePrintChartWorkflow(int workflowType = 18, QObject* parent = nullptr);
  ~MeasurePrintChartWorkflow() override;

  // The current workflow when it is a measure-print-chart workflow (or a
  // kind derived from it), else null; never logs.
  static MeasurePrintChartWorkflow* getInstance();

  QString workflowName() const override { return QStringLiteral("DefineChart"); }
  // Gives the target patch its RGB (150, 150, 150) colour and sets 18 rows
  // and 28 columns.
  void setup() override;
  // Writes, replacing existing values, "NumberPatchRows",
  // "NumberPatchColumns", "NumberPatchPages", "ColorSpace",
  // "MeasurementDevice", "MeasurementDeviceSerialNumber" and
  // "MeasurementMode".
  bool saveCustomAttributes(QMap<QString, QString>& attributes) override;
  // Applies those keys (compared without regard to case; "ColorSpace" is not
  // read back). False, with the missing keys in the general log, when any
  // of the six others is absent; the present ones stay applied.
  bool loadCustomAttributes(const QMap<QString, QString>& attributes) override;

  TestChartInfo& testChartInfo() { return chart_; }
  const KvCT::Patch& targetPatch() const { return targetPatch_; }

  void setNumberPatchRows(int rows) { chart_.setNumberPatchRows(rows); }
  int numberPatchRows() const { return chart_.getNumberPatchRows(); }
  void setNumberPatchColumns(int columns) { chart_.setNumberPatchColumns(columns); }
  int numberPatchColumns() const { return chart_.getNumberPatchColumns(); }
  void setNumberPatchPages(int pages) { chart_.setNumberPatchPages(pages); }
  int numberPatchPages() const { return chart_.getNumberOfPages(); }

  // Refills the chart's "Core" patches with copies of the target patch,
  // column by column: the patch of row r and column c lies on page 1 and
  // carries the sample index c × rows + r.
  void rebuildChartPatches();

 private:
  TestChartInfo chart_;
  KvCT::Patch targetPatch_;
};
