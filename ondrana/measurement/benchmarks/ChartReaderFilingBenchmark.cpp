// Filing one chart-reader delivery: 1,617 readings, each with M0, M1 and M2
// in L*a*b* and as spectra, into the patches of a 1,617-patch page.
#include "core/tests/PatchMakers.h"

#include "measurement/MeasurementModel.h"
#include "measurement/QeSortaMeasurementView.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kRows = 49, kColumns = 33;  // 1,617 patches on one page

void BM_FileOneReaderDelivery(benchmark::State& state) {
  // QApplication keeps references to argc and argv, so they must live as long as it does. Being
  // static, the application is made once even if the benchmark function is entered several times.
  static int argc = 1;
  static char name[] = "ondrana_measurement_reader_benchmarks";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  patchtest::loadFramework();
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);

  TestChartInfo chart;
  chart.setMeasurementDevice(13);
  chart.setMeasurementMode(1);
  chart.setNumberPatchRows(kRows);
  chart.setNumberPatchColumns(kColumns);
  QList<KvCT::Patch> patches;
  // Patches run down the columns: the patch at column c and row r has index c * 49 + r. The
  // delivery below runs along the rows, so its second reading, row 0 and column 1, belongs to
  // patch 49, and filing cannot rely on equal positions.
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      KvCT::Patch patch;
      patch.location().setPage(1);
      patch.location().setRow(r);
      patch.location().setColumn(c);
      patches.append(patch);
    }
  chart.setCorePatches(patches);
  MeasurementModel model(nullptr, &chart);
  QeSortaMeasurementView view(&model);

  std::vector<KorvelDevice::Measurement> delivery;
  delivery.reserve(kRows * kColumns);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const std::vector<std::pair<std::string, std::string>> at = {{"Row", std::to_string(r)},
                                                                   {"Column", std::to_string(c)}};
      std::vector<patchtest::RepresentationFields> fields;
      for (const char* illumination : {"M0", "M1", "M2"}) {
        // L* rises with the row, from 50 to 54.8, and a* with the column, from 0 to 6.4, so no two
        // places share a Lab reading.
        fields.push_back({"Lab", {50.0 + r * 0.1, c * 0.2, -1}, illumination, at});
        fields.push_back({"Spectral", patchtest::flatSpectrum(0.2 + 0.001 * c), illumination, at});
      }
      delivery.push_back(patchtest::makeMeasurement("Reflective", fields));
    }

  for (auto _ : state) {
    // Clearing stays outside the timed part, and every pass files into patches without readings.
    state.PauseTiming();
    chart.clearChartMeasurements();
    state.ResumeTiming();
    benchmark::DoNotOptimize(view.applyMeasurements(delivery));
  }
  // One entry per patch and condition would make the counter 1,617 x 3 = 4,851; a lower figure
  // shows that readings were not filed.
  int filed = 0;
  const QList<KvCT::Patch>& list = chart.getCorePatches();
  for (const KvCT::Patch& patch : list) filed += patch.measuredColors().count();
  state.counters["conditions filed"] = filed;
}

}  // namespace

BENCHMARK(BM_FileOneReaderDelivery)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(10));
