// The chart selection page's chart builds, on the real engine: the
// 2989-patch chart of the chart reader, and the optimisation chart of a
// 100-colour collection with the shipped step values (count 2, size 5).
#include "App.h"
#include "EngineBenchEnvironment.h"
#include "ChartSources.h"
#include "ConfigurationUtilities.h"
#include "DeviceButton.h"
#include "Extensions.h"
#include "KvDeviceHelper.h"
#include "KvProfileRef.h"
#include "Preferences.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TestSupport.h"
#include "kvListBox.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One application, a private home and a resources folder with the engine's
// profiles and the skin defaults, made once for the process.
struct BenchEnvironment {
  // The engine member is built before this body runs, so its resources folder can be used here.
  // The skin defaults and the folder override are in place before the preferences are initialised.
  BenchEnvironment() : engine("measuring_charts_benchmarks") {
    app = std::make_unique<App>();
    engine.defaults("<entry key=\"workflowbackgroundcolor\" value=\"52,57,66\"/>\n"
                    "<entry key=\"workflowbackgroundcolordark\" value=\"36,40,47\"/>\n"
                    "<entry key=\"highlightcolor\" value=\"0,200,0\"/>\n");
    Extensions::setResourceFolderOverride(engine.resources);
    Preferences::Initialize("VIZi3");
    ConfigurationUtilities::currentRegion = "EU";
    TargetSelectionByDeviceWidget::isZaDav3LA = [] { return false; };
  }
  // Declared before the application so that it is destroyed after it.
  enginebench::EngineApplication engine;
  std::unique_ptr<App> app;
};

// Built on the first call and shared by both benchmarks, so settings changed by one remain for the
// next.
BenchEnvironment& environment() {
  static BenchEnvironment env;
  return env;
}

// Model 4 of family 2 is "QeSorta 2 XL". The target type is set before the family is pressed, and
// the row is chosen once the list is filled.
void BM_ReaderChart2989(benchmark::State& state) {
  environment();
  KvDeviceHelper::LastUsedQeSorta = 4;
  TargetSelectionByDeviceWidget page;
  page.setTargetType(0);
  page.deviceImage_Action(2);
  page.TargetList[0]->selectRow(3);
  // Row 3 is the 2989-patch chart only while "CMYK 50" is not listed; with it, row 3 would hold
  // 1379 patches. The name is checked so that the wrong chart is never timed.
  if (!page.getSelectedTarget() || page.getSelectedTarget()->getTestChartName() != "Profile 2989 Patches") {
    state.SkipWithError("no 2989-patch chart");
    return;
  }
  // The first build happened above, outside the timing; the loop measures updateSelection alone.
  for (auto _ : state) {
    page.updateSelection();
    benchmark::DoNotOptimize(page.getSelectedTarget());
  }
  state.counters["patches"] = double(page.getSelectedTarget()->getPatchCount());
}
BENCHMARK(BM_ReaderChart2989)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(5));

// With count 2 and size 5, AppendOptimizationGrid adds up to 256 variations for a four-component
// colour, fewer near 0 or 100.
void BM_OptimisationOf100ColourCollection(benchmark::State& state) {
  BenchEnvironment& env = environment();
  env.app->OptimizationStepCount = 2;
  env.app->OptimizationStepSize = 5;
  auto collection = std::make_shared<vdt::measuring::OptimizationSource>();
  collection->kind = vdt::measuring::OptimizationSource::Kind::Collection;
  collection->title = "Hundred";
  collection->colourCount = 100;
  collection->labColours = [] {
    QVector<QVector<double>> labs;
    // The tens and units of i set a and L, so no two colours are equal. L runs from 30 to 84, a
    // from -40 to 32 and b from -24 to 30; i 99 gives 84, 32, 21.
    for (int i = 0; i < 100; ++i)
      labs.append({30.0 + (i % 10) * 6, -40.0 + (i / 10) * 8, 30.0 - (i % 7) * 9});
    return labs;
  };
  vdt::measuring::optimizationSources = [collection] {
    return QVector<vdt::measuring::OptimizationSourcePtr>{collection};
  };
  const QString profile = env.engine.resources + "/profiles/VDT Generic CMYK Profile.icc";
  TargetSelectionByDeviceWidget page;
  // Set before the family is pressed, since without a profile the page makes no optimisation
  // chart.
  page.getOptimizationProfile = [profile] { return std::make_shared<KvProfileRef>(profile); };
  page.setTargetType(1);
  page.deviceImage_Action(1);
  if (!page.getSelectedTarget()) {
    state.SkipWithError("no optimisation chart");
    return;
  }
  for (auto _ : state) {
    page.updateSelection();
    benchmark::DoNotOptimize(page.getSelectedTarget());
  }
  state.counters["patches"] = double(page.getSelectedTarget()->getMeasuredPatches(true).size());
  // The hook is global, so it is cleared to release the collection and leave nothing for later
  // code.
  vdt::measuring::optimizationSources = nullptr;
}
BENCHMARK(BM_OptimisationOf100ColourCollection)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(3));

} // namespace
