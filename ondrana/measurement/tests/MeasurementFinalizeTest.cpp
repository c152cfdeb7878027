// Finishing a measurement: the calibration conversion and when it is
// skipped, the selected condition, the numbering and the L*a*b* added
// beside spectra.
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

KvCT::SpectralColorValue* spectrum(double level) {
  std::vector<double> values;
  for (int i = 0; i < 36; ++i) values.push_back(level + 0.005 * i);
  return new KvCT::SpectralColorValue(values, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
}

// Patch 0 read as a spectrum only, patch 1 as L*a*b* only, both under M2.
TestChartInfo measuredChart(int measuredStandard, int targetStandard) {
  TestChartInfo chart;
  KvCT::Patch spectral;
  spectral.addMeasuredColor(eIlluminationM2, spectrum(0.4));
  KvCT::Patch lab;
  lab.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(50, 1, 2, 1, 0));
  // Patch 2 has no reading, so finishing also has to get past a patch with nothing to convert or
  // extend.
  chart.setCorePatches({spectral, lab, KvCT::Patch()});
  chart.setMeasurementState(measuredStandard, WorkflowKind::PrinterProfilePro);
  chart.setTargetCalibration(targetStandard);
  return chart;
}

// Returns -1 when the patch has no M2 reading at all, which keeps that case apart from 0, a
// reading without a value in the requested colour space.
int valuesOf(const KvCT::Patch& patch, KvCT::KvColorSpace space) {
  KvCT::MeasuredColorValue* reading = nullptr;
  if (!patch.measuredColor(eIlluminationM2, reading)) return -1;
  return reading->colorValueCount(space);
}

}  // namespace

TEST(MeasurementFinalize, EqualStandardsNumberThePatchesAndAddLabBesideSpectra) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart = measuredChart(1, 1);
  // Condition 3 has no readings behind it, so finishing has to replace the selection with 2, the
  // condition the patches do carry.
  chart.setSelectedMeasurementCondition(3);
  MeasurementModel model(nullptr, &chart);
  QSignalSpy calibration(&model, &MeasurementModel::sgSetMeasurementCalibration);
  QSignalSpy view(&model, &MeasurementModel::sgUpdateView);
  ASSERT_TRUE(model.finalizeMeasurement());
  EXPECT_EQ(calibration.count(), 0);
  EXPECT_EQ(view.count(), 1);
  const QList<KvCT::Patch>& core = chart.getCorePatches();
  for (int i = 0; i < core.size(); ++i) EXPECT_EQ(core.at(i).patchIndex(), i);
  // Patch 0 went in with a spectrum alone, so its one L*a*b* value comes from finishing, and the
  // spectrum stays beside it. Patch 1 already had L*a*b* and must not gain a second value or a
  // spectrum.
  EXPECT_EQ(valuesOf(core.at(0), KvCT::KvCS_Lab), 1);
  EXPECT_EQ(valuesOf(core.at(0), KvCT::KvCS_Spectral), 1);
  EXPECT_EQ(valuesOf(core.at(1), KvCT::KvCS_Lab), 1);
  EXPECT_EQ(valuesOf(core.at(1), KvCT::KvCS_Spectral), 0);
  // M3 was never measured: the chart's own conditions decide.
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), 2);
  // The full list carries the finished readings.
  EXPECT_EQ(valuesOf(chart.getAllPatches().at(0), KvCT::KvCS_Lab), 1);
}

TEST(MeasurementFinalize, AnotherTargetStandardConvertsAndIsAnnounced) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart = measuredChart(1, 2);
  KvCT::MeasuredColorValue* before = nullptr;
  ASSERT_TRUE(chart.getCorePatches().at(0).measuredColor(eIlluminationM2, before));
  KvCT::ColorValue* spectral = nullptr;
  ASSERT_TRUE(before->colorValue(KvCT::KvCS_Spectral, spectral));
  // Copies the numbers rather than keeping the pointer, because finishing may change or replace
  // the colour value behind it and the comparison below needs the unconverted curve.
  const std::vector<double> raw = spectral->coordinates();

  MeasurementModel model(nullptr, &chart);
  QSignalSpy calibration(&model, &MeasurementModel::sgSetMeasurementCalibration);
  ASSERT_TRUE(model.finalizeMeasurement());
  ASSERT_EQ(calibration.count(), 1);
  EXPECT_EQ(calibration.first().first().toInt(), 2);
  EXPECT_EQ(chart.getCalibrationStandard(), 2);
  // The reading is looked up again after finishing, so the check does not depend on the earlier
  // object still being the chart's current one.
  KvCT::MeasuredColorValue* after = nullptr;
  ASSERT_TRUE(chart.getCorePatches().at(0).measuredColor(eIlluminationM2, after));
  ASSERT_TRUE(after->colorValue(KvCT::KvCS_Spectral, spectral));
  EXPECT_NE(spectral->coordinates(), raw);
  EXPECT_EQ(valuesOf(chart.getCorePatches().at(0), KvCT::KvCS_Lab), 1);
}

TEST(MeasurementFinalize, PrintQAWithoutATargetStandardConvertsNothing) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  // A target of -1 stands for no target standard: the measured standard 1 stays and no signal goes
  // out, unlike the step from 1 to 2 above.
  TestChartInfo chart = measuredChart(1, -1);
  MeasurementModel model(nullptr, &chart);
  QSignalSpy calibration(&model, &MeasurementModel::sgSetMeasurementCalibration);
  QSignalSpy wedge(&model, &MeasurementModel::sgControlWedgeMeasurementDropped);
  ASSERT_TRUE(model.finalizeMeasurement());
  EXPECT_EQ(calibration.count(), 0);
  EXPECT_EQ(chart.getCalibrationStandard(), 1);
  // No print-QA settings in this test: no wedge to announce.
  EXPECT_EQ(wedge.count(), 0);
  // The workflow type is set through a static call and outlives the test, so it is put back for
  // whatever runs next in the same process.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}
