// Speed of one scanned row on the table chart page: fourteen emission
// readings filed into the chart's patches of the page, each taken relative
// to the white patch and checked against the colour its target would give.

#include "Binder.h"
#include "instruments/DeviceCenter.h"
#include "core/DeviceColorValues.h"
#include "core/tests/PatchMakers.h"
#include "instruments/QeTarvoDeviceController.h"
#include "widgets/QeTarvoPatchGridScene.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "transmissive/Tarvo3TransmissiveMeasurementView.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kColumns = 14;
constexpr int kRows = 10;

class BenchedPage : public Tarvo3TransmissiveMeasurementView {
 public:
  using Tarvo3TransmissiveMeasurementView::Tarvo3TransmissiveMeasurementView;
  void setupInstructions() override {}
};

// One row of the table's readings: Row and Column with each spectrum.
std::vector<KorvelDevice::Measurement> scannedRow(int row) {
  std::vector<KorvelDevice::Measurement> readings;
  for (int c = 0; c < kColumns; ++c)
    readings.push_back(patchtest::makeMeasurement(
        "Emissive", {{"Spectral", patchtest::flatSpectrum(1.0 - 0.03 * c - 0.05 * row), "",
                      {{"Row", std::to_string(row)}, {"Column", std::to_string(c)}}}}));
  return readings;
}

void BM_TableChartRowFiledAndChecked(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "table-chart-row-benchmarks";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt's thread storage is gone before statics go.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
  ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
  patchtest::loadFramework();
  KorvelDevice::DeviceCenter::sharedInstance();
  patchtest::loadEngine();
  Utilities::setSoundPlayer([] {});
  Utilities::setSleeper([](unsigned) {});

  WorkflowModel workflow{nullptr, nullptr, nullptr};
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  workflow.setCurrentStep(Step::TarvoTransMeasurement);
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setMeasurementDevice(8);
  chart.setNumberPatchRows(kRows);
  chart.setNumberPatchColumns(kColumns);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < kRows * kColumns; ++i) {
    const double percent[4] = {double(i * 37 % 100), double(i * 53 % 100), double(i * 71 % 100), (i % 4) * 10.0};
    KvCT::Patch patch;
    patch.addTargetColor(KvCT::CmykColorValue(percent, 4));
    patches << patch;
  }
  chart.setPatches(patches, KvCT::kPatchKindCore);
  Tarvo3TransmissiveMeasurementModel model(nullptr, &chart);
  BenchedPage page(&model, 1);
  page.resize(1200, 800);
  page.show();
  QCoreApplication::processEvents();
  KorvelDevice::QeTarvo3DeviceController* table = Tarvo3TransmissiveMeasurementView::tableController();
  if (!table) {
    state.SkipWithError("no table controller");
    return;
  }
  // The first row holds the white patch.
  page.deviceControllerDidReceiveMeasurement(table, scannedRow(0));
  if (!TransmissiveUtilities::instance()->whiteReference()) {
    state.SkipWithError("no white patch");
    return;
  }
  const std::vector<KorvelDevice::Measurement> row = scannedRow(1);
  for (auto _ : state) {
    page.patchScene()->selectRow(2);
    page.deviceControllerDidReceiveMeasurement(table, row);
  }
  if (page.patchScene()->selectedRow() != 3 ||
      page.form()._messageLabel->text() != QStringLiteral("Measuring row 3 on page 1"))
    state.SkipWithError("the row was not filed");
}
BENCHMARK(BM_TableChartRowFiledAndChecked)->Unit(benchmark::kMillisecond);

}  // namespace
