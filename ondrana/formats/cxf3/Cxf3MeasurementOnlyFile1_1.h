#pragma once
// Measurements of a chart that has no targets, as the measure-print-chart
// workflow makes them. The file holds the measurements and the workflow's
// custom attributes; reopening it rebuilds the chart grid from the workflow
// instead of reading targets. Only the 1.1 layout exists for this kind.

#include "formats/cxf3/Cxf3MeasurementFile.h"

#include <QMap>
#include <QString>

#include <functional>

class Cxf3MeasurementOnlyFile1_1 : public Cxf3MeasurementFile1_1 {
 public:
  explicit Cxf3MeasurementOnlyFile1_1(LogStream* log) : Cxf3MeasurementFile1_1(log) {}
  ~Cxf3MeasurementOnlyFile1_1() override = default;

  // Factories; the caller owns the document. Only version 3 gives one
  // (never an exception); `open` names it after the file.
  static Cxf3MeasurementOnlyFile1_1* create(const QString& path, int version);
  static Cxf3MeasurementOnlyFile1_1* open(const QString& path, int& version);

  // Reads nothing: the chart is the grid the caller lays it on (the
  // measure-print-chart workflow's, see setChartGrid), whose patches take
  // the readings of a chart saved in part; true in every case.
  bool loadTargets(TestChartInfo& chart) override;
  // Raises Exception when the attributes cannot be added.
  bool saveWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes) override;
  // The model's chart on the grid, with the measurements; the file's
  // attributes go to the chart and `attributes` (the caller hands them on to
  // the workflow model).
  bool loadWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes) override;
  bool loadMeasurements(TestChartInfo& chart, WorkflowKind workflowType) override;
  // A workflow file without measurements gets "MeasurementNotYetDefined".
  bool saveAllMeasurements(TestChartInfo& chart) override;

  // Stamps the version, adds the workflow attributes given and the model's
  // measurements, and writes the file.
  virtual bool saveWithWorkflowAttributes(MeasurementDocumentModel& model);

  // The running workflow's custom attributes, added after the caller's when
  // a workflow file is saved; the caller gives them.
  void setWorkflowAttributes(const QMap<QString, QString>& attributes) { workflowAttributes_ = attributes; }
  // Lays a read chart on the grid of the workflow that runs when the file is
  // read (the caller's choice); without one the chart stays as it is.
  void setChartGrid(std::function<void(TestChartInfo&)> grid) { chartGrid_ = std::move(grid); }

 private:
  QMap<QString, QString> workflowAttributes_;
  std::function<void(TestChartInfo&)> chartGrid_;
};
