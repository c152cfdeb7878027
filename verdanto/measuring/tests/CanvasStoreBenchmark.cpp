// Storing one chart-reader page answer on the measuring canvas: a page of 36
// by 36 patches (1296) of the second-generation reader, whose "Measure"
// answer carries the M0, M1 and M2 readings of every patch (Lab and
// spectral), handed to the canvas until the page is stored, validated and
// reported complete. The answer is the simulated reader's own, read once
// from the printed page; each iteration starts from an empty page.
#include "EngineBenchEnvironment.h"
#include "Extensions.h"
#include "KorvelDevice.h"
#include "KvColorRef.h"
#include "KvDeviceCenter.h"
#include "KvDeviceHelper.h"
#include "MeasurementChart.h"
#include "Preferences.h"
#include "TestSupport.h"
#include "TheDeviceSelection.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int64_t kReaderSide = 36;

struct StoreBenchEnvironment {
  StoreBenchEnvironment() : engine("measuring_store_benchmarks") {
    Extensions::setResourceFolderOverride(engine.resources);
    Preferences::Initialize("VIZi3");
    KvSimulatorReset();
    KvSimulatorSetSeed(7);
    KvSimulatorSetNoise(0);
    KvDeviceCenter::resetForTests();
    KvDeviceCenterGetDistributedCenter();
  }
  enginebench::EngineApplication engine;
};

StoreBenchEnvironment& storeEnvironment() {
  static StoreBenchEnvironment e;
  return e;
}

// Keeps the reader's "Measure" answer as the device centre delivers it.
class MeasureAnswerKeeper : public KvDeviceCommandResponseObserver {
 public:
  void commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) override {
    if (response && response->commandName().compare(QLatin1String("Measure"), Qt::CaseInsensitive) == 0)
      answer = response;
  }
  std::shared_ptr<KvDeviceCommandResponseRef> answer;
};

// A reader chart of one page whose patches are printed on the simulator's
// press, one of many distinct CMYK colours per patch.
std::shared_ptr<kvChartMeasurementGrid> printedReaderChart() {
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  std::vector<std::array<double, 4>> coverages;
  std::vector<double> cells;
  for (int64_t i = 0; i < kReaderSide * kReaderSide; ++i) {
    names << QStringLiteral("P%1").arg(i + 1);
    const double c = double(i % 11) / 10, m = double(i % 7) / 6, y = double(i % 5) / 4, k = double(i % 3) / 4;
    coverages.push_back({c, m, y, k});
    sources << std::make_shared<KvColorRef>(QVector<double>{c * 100, m * 100, y * 100, k * 100},
                                            Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{95 - double(i % 90), 0, 0}, Vantor::kvColorSpaceLab);
  }
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, 1, kReaderSide, kReaderSide,
                                                        Vantor::KvInstrumentLayoutTypes(13), false);
  const auto page = chart->getPageAtIndex(0);
  for (int64_t r = 0; r < page->getRowCount(); ++r)
    for (int64_t col = 0; col < page->getColumnCount(); ++col) {
      const auto patch = page->getPatchAtGridPosition(r, col);
      const std::array<double, 4> paper{0, 0, 0, 0};
      const auto& cmyk = patch ? coverages.at(size_t(patch->getIndex() - 1)) : paper;
      cells.insert(cells.end(), cmyk.begin(), cmyk.end());
    }
  KvSimulatorClearPages();
  KvSimulatorAddPage(page->getRowCount(), page->getColumnCount(), cells.data());
  return chart;
}

int64_t measuredPatches(const std::shared_ptr<kvChartMeasurementGrid>& chart) {
  int64_t n = 0;
  for (const auto& patch : chart->getPageAtIndex(0)->placedPatches())
    if (patch->getMeasuredValue())
      ++n;
  return n;
}

void storeReaderPage(benchmark::State& state) {
  storeEnvironment();
  TheDeviceSelection::CurrentMMode = 1;
  const auto chart = printedReaderChart();
  if (KvSimulatorAttach("Qe Sorta 2") == 0) {
    state.SkipWithError("the simulated reader did not attach");
    return;
  }
  KvSimulatorRunUntilIdle();

  MeasureAnswerKeeper keeper;
  KvDeviceCenter::sharedCenter()->registerCommandResponseObserver(&keeper, QStringLiteral("Qe Sorta"), true);
  int completed = 0;
  MeasurementChart canvas;
  canvas.isActive = [] { return true; };
  canvas.pageMeasureComplete = [&completed] { ++completed; };
  canvas.Event_Open();
  canvas.setMeasurementActive(true);
  canvas.setNumberOfAveragingPasses(1);
  canvas.setMeasurementGrid(chart, -1);

  // The whole conversation once: it leaves the answer and the reader's page.
  KvSimulatorInsertChart(0);
  KvSimulatorRunUntilIdle();
  KvDeviceCenter::sharedCenter()->unregisterCommandResponseObserver(&keeper, QStringLiteral("Qe Sorta"));
  const int64_t total = kReaderSide * kReaderSide;
  if (!keeper.answer || completed != 1 || measuredPatches(chart) != total) {
    state.SkipWithError("the reader's page was not stored by the simulated run");
    canvas.Event_Close();
    return;
  }
  int64_t readings = 0;
  if (const auto set = keeper.answer->measurementSet())
    for (int64_t i = 0; i < set->measurementCount(); ++i)
      if (const auto measurement = set->measurementAtIndex(i))
        readings += measurement->colorCount();

  completed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    canvas.clearPageMeasurements();
    KvDeviceHelper::SortaBusy = true;
    state.ResumeTiming();
    canvas.commandResponseReceived(keeper.answer);
  }
  if (completed != int(state.iterations()) || measuredPatches(chart) != total)
    state.SkipWithError("the answer was not stored as a whole page");
  state.counters["patches"] = double(total);
  state.counters["readings"] = double(readings);
  canvas.Event_Close();
  KvSimulatorDetachAll();
}
BENCHMARK(storeReaderPage)->Unit(benchmark::kMillisecond);

} // namespace
