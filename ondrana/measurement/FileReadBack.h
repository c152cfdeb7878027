#pragma once
// A file the program just wrote, read back through the program's own
// reader into a copy of the chart that holds no reading: what the file
// holds is what may be marked kept. Nothing of the program's records is
// touched.

#include "core/Step.h"
#include "core/TestChartInfo.h"
#include "core/WorkflowKind.h"

#include <QList>
#include <QString>

#include <memory>

namespace filereadback {

// A copy of the chart with every list as it is and no reading in any.
std::unique_ptr<TestChartInfo> withoutReadings(const TestChartInfo& chart);

// A measurement or workflow document (CxF3) read back for the workflow
// kind; null when the reader refuses it.
std::unique_ptr<TestChartInfo> measurementDocument(const QString& path, const TestChartInfo& chart, WorkflowKind kind);

// A film document read back as the page of `step` opens it (by default
// with every list it holds); null when refused.
std::unique_ptr<TestChartInfo> filmDocument(const QString& path, const TestChartInfo& chart,
                                            Step step = Step::TransmissiveBacklight);

// The measurement data a profile carries, read back as the program reads a
// profile's measurements (the film kinds' with every list); null when it
// carries none or the reader refuses it.
std::unique_ptr<TestChartInfo> profileData(const QString& path, const TestChartInfo& chart, WorkflowKind kind);

// A measure-chart workflow's measurements (a chart without targets) read
// back on the chart's own grid; null when refused.
std::unique_ptr<TestChartInfo> measurementOnlyDocument(const QString& path, const TestChartInfo& chart);

// A print-QA workflow file read back: the chart with the control wedge the
// file holds as its patches; null when refused. The reference the file
// names is read into a copy of `reference`.
std::unique_ptr<TestChartInfo> printQAWorkflow(const QString& path, const TestChartInfo& chart,
                                               const TestChartInfo& reference);

// Tab-delimited text read back through its reader, asking nothing: each
// line's readings on the chart's patch of that line, under the chart's
// selected condition, the line's ink values being the patch's; null when
// refused, or when its lines are not the chart's patches.
std::unique_ptr<TestChartInfo> tabDelimitedFile(const QString& path, const TestChartInfo& chart);

// The CGATS files an export wrote beside `path`, one per condition, each
// read back, its rows on the chart's places by their SAMPLE_ID (a sheet
// without one by its own layout); empty when any is refused, or names a
// place the chart does not have.
QList<std::shared_ptr<TestChartInfo>> cgatsFiles(const QString& path, const QList<int>& conditions,
                                                 const TestChartInfo& chart);

}  // namespace filereadback
