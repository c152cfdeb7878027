// Speed of a table chart measurement file (".tmxf": 420 chart patches and
// the 140 light-box cells, every one read) loaded on the table's chart page
// and the page drawn again.

#include "Binder.h"
#include "core/CalibrationStandardNames.h"
#include "core/DeviceColorValues.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "core/tests/PatchMakers.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "transmissive/Tarvo3TransmissiveTestChartMeasurementView.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace tablechartfilebench {

constexpr int kRows = 10, kColumns = 14, kChartPatches = 420;

// A patch with a CMYK target (percent) and an emissive spectrum.
KvCT::Patch readPatch(int i, double level) {
  KvCT::Patch patch;
  const double percent[4] = {double(i * 37 % 100), double(i * 53 % 100), double(i * 71 % 100), (i % 4) * 10.0};
  patch.addTargetColor(KvCT::CmykColorValue(percent, 4));
  auto* measured = new KvCT::MeasuredColorValue(eIlluminationEmissive, &patch);
  measured->addColorValue(patchtest::makeValue(KvCT::KvCS_Spectral, patchtest::flatSpectrum(level)));
  patch.addMeasuredColor(measured);
  return patch;
}

QList<KvCT::Patch> readPatches(int count, double level) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) patches << readPatch(i, level * (1.0 - 0.001 * i));
  return patches;
}

void BM_TableChartFileLoadedAndRedrawn(benchmark::State& state) {
  // The import logs go to a home of the run's own.
  vdt::test::isolateHome();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "table-chart-file-benchmarks";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt's thread storage is gone before statics go.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
  patchtest::loadEngine();
  Utilities::setSoundPlayer([] {});
  // The offered copy into the workspace is declined.
  MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
  MessagePresenter::setPresenter([](MessagePresenter::Kind, QWidget*, const QString&, const QString&) {});

  WorkflowModel workflow{nullptr, nullptr, nullptr};
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  WorkFlow::createInstance(WorkflowKind::PrinterTarvoTransmissiveProfile);
  workflow.setCurrentStep(Step::TarvoTransMeasurement);
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setMeasurementDevice(8);
  // The file's calibration is the workflow's: no question while loading.
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterTarvoTransmissiveProfile);
  chart.setAnchorCalibration(kCalibrationStandardKvGA);
  chart.setNumberPatchRows(kRows);
  chart.setNumberPatchColumns(kColumns);
  chart.setPatchSizeWidthValue(16);
  chart.setPatchSizeHeightValue(16);
  chart.setPatches(readPatches(kChartPatches, 0.6), KvCT::kPatchKindCore);
  chart.setPatches(readPatches(kRows * kColumns, 0.9), KvCT::kPatchKindLightTable);
  chart.setPatches(readPatches(1, 0.8), KvCT::kPatchKindReflectiveSpot);
  chart.setPatches(readPatches(1, 0.3), KvCT::kPatchKindReflectiveBackspot);
  Tarvo3TransmissiveMeasurementModel model(nullptr, &chart);
  model.setCollectionName(KvCT::kPatchKindCore);
  model.updatePatchLayout();
  QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/Chart.tmxf");
  if (!TransmissiveUtilities::saveFilmDocument(chart, path)) {
    state.SkipWithError("the chart file was not written");
    return;
  }
  Tarvo3TransmissiveTestChartMeasurementView page(&model);
  page.resize(1200, 800);
  page.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    chart.clearMeasurements({KvCT::kPatchKindCore, KvCT::kPatchKindLightTable});
    page.onTransmissiveMeasurementsDropped(path);
    page.onUpdateView();
    page.repaint();
  }
  if (!chart.hasMeasuredColors(chart.getCorePatches()) || !chart.hasMeasuredColors(chart.getLightTablePatches()))
    state.SkipWithError("the file was not loaded");
  MessagePresenter::setAsker({});
  MessagePresenter::setPresenter(nullptr);
}
BENCHMARK(BM_TableChartFileLoadedAndRedrawn)->Unit(benchmark::kMillisecond);

}  // namespace tablechartfilebench
