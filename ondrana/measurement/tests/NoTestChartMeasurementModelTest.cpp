// The measure-chart workflows' own measurement model and the measurement
// grid that refresh rebuilds.
#include "app/ProgramRegistration.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "TestSupport.h"
#include <QDir>
#include "measurement/NoTestChartMeasurementModel.h"
#include "workflow/WorkFlow.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Pages count from 1 here while rows and columns count from 0, so page 1 lands in the first entry
// of a measurement grid. The patch gets a place and no colour, which is enough for the tests that
// look at positions and counts.
KvCT::Patch gridPatch(int page, int row, int column) {
  KvCT::Patch patch;
  patch.location().setPage(page);
  patch.location().setRow(row);
  patch.location().setColumn(column);
  return patch;
}

} // namespace

TEST(NoTestChartMeasurementModel, SharesTheChartRecord) {
  TestChartInfo chart;
  NoTestChartMeasurementModel model(&chart, 0);
  EXPECT_EQ(model.testChartInfo(), &chart);
  // The patch is set after the model was built and the model still counts it, because it works on
  // the caller's record. The record therefore has to outlive the models made over it.
  chart.setCorePatches({gridPatch(1, 0, 0)});
  EXPECT_EQ(model.patches().size(), 1);
  EXPECT_FALSE(model.referenceChart());
  // The second constructor argument tells the two kinds apart: 0 for a print chart, 1 for a
  // reference chart.
  EXPECT_TRUE(NoTestChartMeasurementModel(&chart, 1).referenceChart());
}

TEST(NoTestChartMeasurementModel, OnlyAPrintChartGridShowsMeasuredColoursAlone) {
  TestChartInfo chart;
  EXPECT_TRUE(NoTestChartMeasurementModel(&chart, 0).measuredOnlyDisplay());
  EXPECT_FALSE(NoTestChartMeasurementModel(&chart, 1).measuredOnlyDisplay());
  EXPECT_FALSE(MeasurementModel(nullptr, &chart).measuredOnlyDisplay());
}

TEST(NoTestChartMeasurementModel, ReferenceChartsKeepTheGeometryOfTheirFile) {
  TestChartInfo chart;
  chart.setMeasurementDevice(12);
  chart.setPatchSizeWidthValue(8);
  chart.setPatchSizeHeightValue(8);
  chart.setNumberPatchRows(4);
  chart.setNumberPatchColumns(5);
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  NoTestChartMeasurementModel reference(&chart, 1);
  // The sizes come as text under their names. 7 and 9 differ from the record's 4 and 5, so the
  // result shows which source was used.
  reference.setChartGeometry({{"NumberOfRows", "7"}, {"NumberOfColumns", "9"}});
  ChartReaderGeometry geometry;
  ASSERT_TRUE(reference.chartGeometry(geometry));
  EXPECT_EQ(geometry.NumberOfRows, 7);
  EXPECT_EQ(geometry.NumberOfColumns, 9);

  // Over the same record a print chart answers with the record's own 4 rows and 5 columns; the
  // sizes handed to the reference model do not reach it.
  NoTestChartMeasurementModel print(&chart, 0);
  ChartReaderGeometry derived;
  ASSERT_TRUE(print.chartGeometry(derived));
  EXPECT_EQ(derived.NumberOfRows, 4);
  EXPECT_EQ(derived.NumberOfColumns, 5);

  // A reference chart without a stored geometry still answers true, with
  // the all-zero geometry.
  NoTestChartMeasurementModel empty(&chart, 1);
  ChartReaderGeometry none;
  // Filled with 3 beforehand, so the 0 read afterwards proves the geometry was overwritten and not
  // left as it came in.
  none.NumberOfRows = 3;
  EXPECT_TRUE(empty.chartGeometry(none));
  EXPECT_EQ(none.NumberOfRows, 0);
  EXPECT_EQ(none.NumberOfColumns, 0);
}

TEST(NoTestChartMeasurementModel, NeverUsesABarcode) {
  TestChartInfo chart;
  NoTestChartMeasurementModel model(&chart, 1);
  model.setUseBarcode(true);
  EXPECT_FALSE(model.useBarcode());
}

TEST(NoTestChartMeasurementModel, TakesAnEmptyChartFromTheWorkflowGrid) {
  registerProgramServices();  // the measure-chart workflows stand with their pages
  // The instance has to be created before it is asked for below, since getInstance is expected to
  // find the workflow made here.
  ASSERT_NE(WorkFlow::createInstance(WorkflowKind::MeasureChart), nullptr);
  MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance();
  ASSERT_NE(workflow, nullptr);
  MeasurementModel* model = workflow->measurementModel();
  ASSERT_NE(model, nullptr);
  TestChartInfo& chart = workflow->testChartInfo();
  ASSERT_TRUE(workflow->setNumberPatchRows(3));
  ASSERT_TRUE(workflow->setNumberPatchColumns(4));
  // The patches are cleared after the sizes are set, which leaves a chart that knows its grid of 3
  // by 4 but holds no patches, the state regenerateTestChart acts on.
  workflow->clearChartPatches();
  QSignalSpy loaded(model, &MeasurementModel::sgWorkflowLoaded);
  model->notifyWorkflowLoaded();
  // This model keeps quiet when told that the workflow was loaded: the signal is not sent.
  EXPECT_EQ(loaded.count(), 0);

  model->regenerateTestChart();
  // 3 rows of 4 columns give 12 patches.
  EXPECT_EQ(chart.getCorePatches().size(), 12);
  // A chart with patches stays as it is.
  chart.setCorePatches({gridPatch(1, 0, 0)});
  model->regenerateTestChart();
  EXPECT_EQ(chart.getCorePatches().size(), 1);

  // Outside the measure-chart workflows nothing is built.
  TestChartInfo other;
  NoTestChartMeasurementModel stray(&other, 0);
  // Creating another kind of workflow makes that one current, so the stray model finds no
  // measure-chart grid to copy and its record stays empty.
  ASSERT_NE(WorkFlow::createInstance(WorkflowKind::PrinterProfilePro), nullptr);
  stray.regenerateTestChart();
  EXPECT_EQ(other.getNumberOfPatches(), 0);
}

TEST(MeasurementModelRefresh, RebuildsTheGridFromPagesRowsAndColumns) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 0);
  TestChartInfo chart;
  chart.setNumberPatchRows(2);
  chart.setNumberPatchColumns(2);
  // The fourth patch has row -1 and fits no cell. It still takes up index 3, so the patch after it
  // is entered as 4.
  chart.setCorePatches({gridPatch(1, 0, 0), gridPatch(1, 1, 1), gridPatch(2, 0, 1), gridPatch(1, -1, 0),
                        gridPatch(2, 1, 0)});
  NoTestChartMeasurementModel model(&chart, 1);
  QSignalSpy updated(&model, &MeasurementModel::sgUpdateView);
  model.updateView(false);
  EXPECT_EQ(updated.count(), 1);
  ASSERT_EQ(model.measurementGrid().size(), 2);
  // A cell holds the patch's index in the core list, or -1 where no patch lies. On page 1, index 0
  // sits at row 0, column 0 and index 1 at row 1, column 1.
  EXPECT_EQ(model.measurementGrid()[0], (QVector<QVector<int>>{{0, -1}, {-1, 1}}));
  EXPECT_EQ(model.measurementGrid()[1], (QVector<QVector<int>>{{-1, 2}, {4, -1}}));
}

TEST(MeasurementModelRefresh, PrintQAKeepsItsGridUnlessForced) {
  TestChartInfo chart;
  chart.setNumberPatchRows(1);
  chart.setNumberPatchColumns(1);
  chart.setCorePatches({gridPatch(1, 0, 0)});
  NoTestChartMeasurementModel model(&chart, 0);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  QSignalSpy updated(&model, &MeasurementModel::sgUpdateView);
  // An unforced refresh in this workflow leaves the grid alone but still sends sgUpdateView, hence
  // two signals after the two calls.
  model.updateView(false);
  EXPECT_TRUE(model.measurementGrid().isEmpty());
  model.updateView(true);
  EXPECT_EQ(model.measurementGrid().size(), 1);
  EXPECT_EQ(updated.count(), 2);
}

TEST(MeasurementModelRefresh, AGeometryBeyondTheLimitsGivesNoGrid) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  TestChartInfo chart;
  // One row over the limit is enough: the grid comes out empty and is not cut down to the largest
  // size. A negative count, tried below, ends the same way.
  chart.setNumberPatchRows(TestChartInfo::kMaxPatchRows + 1);
  chart.setNumberPatchColumns(2);
  NoTestChartMeasurementModel model(&chart, 0);
  model.updateView(true);
  EXPECT_TRUE(model.measurementGrid().isEmpty());
  chart.setNumberPatchRows(-3);
  model.updateView(true);
  EXPECT_TRUE(model.measurementGrid().isEmpty());
}

TEST(NoTestChartMeasurementModel, ExportsEveryConditionAndLearnsOfInkValues) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  TestChartInfo chart;
  chart.colorSpace = 1;
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 3; ++i) {
    KvCT::Patch patch = gridPatch(1, 0, i);
    KvCT::ColorValue* ink = KvCT::deviceColorValueForChannels({double(i * 30), 10, 0, 0});
    // The patch is given the colour before the value is deleted, and the patches go on being used
    // after that. The first ink runs 0, 30, 60 over the three patches.
    patch.setTargetColor(ink);
    delete ink;
    // Readings go in under conditions 0 and 2 and none under 1, so the export has two conditions
    // to write.
    for (const int condition : {0, 2})
      patch.addMeasuredColor(static_cast<eIlluminationMode>(condition),
                             new KvCT::LabColorValue(90 - 10 * i, condition, 0, KvCT::KvIlluminantType(1),
                                                     KvCT::KvObserverType(0)));
    patches.append(patch);
  }
  chart.setCorePatches(patches);
  NoTestChartMeasurementModel model(&chart, 0);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("notestchart"));
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 1;
  options.writeInkColorValues = false;
  options.writeM0Only = true;
  options.writeSpectrum = false;
  options.writeLab = true;
  EXPECT_FALSE(model.hasDeviceValues());
  ASSERT_TRUE(model.exportCgatsFiles(folder + "/grid.txt", options));
  // The export writes both conditions although this option is set, and hands the option back
  // unchanged.
  EXPECT_TRUE(options.writeM0Only);
  EXPECT_FALSE(model.hasDeviceValues());
  // The folder is listed before the second export, which writes into the same folder and would
  // change the count of two files, one for each measured condition.
  const QStringList written = QDir(folder).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(written.size(), 2) << written.join(',').toStdString();

  // The model reports device values after an export that includes the inks; the first export,
  // without them, left the answer at false.
  options.writeInkColorValues = true;
  model.exportCgatsFiles(folder + "/inks.txt", options);
  EXPECT_TRUE(model.hasDeviceValues());

  // A record without patches has nothing to write, and the export answers false.
  TestChartInfo empty;
  NoTestChartMeasurementModel nothing(&empty, 0);
  EXPECT_FALSE(nothing.exportCgatsFiles(folder + "/none.txt", options));
}
