// A measured CMYK chart of 2,989 patches with M0, M1 and M2 spectra saved as
// a full measurement document and loaded back.
#include "core/CalibrationStandardNames.h"
#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "EngineBenchEnvironment.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kMeasuredPatches = 2989;
constexpr WorkflowKind kWorkflowType = WorkflowKind::PrinterProfileOptimization;
// Asked for when saving and demanded again when loading, so both benchmarks measure the same file
// layout.
constexpr int kFullDocumentVersion = 3;
const QList<eIlluminationMode> kConditions{eIlluminationM0, eIlluminationM1, eIlluminationM2};

// Returns null when the factory makes no value for the space; coordinates are set only on a real
// one.
KvCT::ColorValue* madeValue(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  if (value)
    value->setCoordinates(coordinates);
  return value;
}

// A smooth reflectance, 380..730 nm every 10 nm, of the patch and condition.
std::vector<double> reflectance(int patch, double shift) {
  std::vector<double> values;
  // 36 samples cover the range: (730 - 380) / 10 + 1. The sine stays within -1..1, so each value
  // lies between 0.05 + 0.8 * 0.05 = 0.09 and 0.05 + 0.8 * 0.95 = 0.81.
  for (int i = 0; i < 36; ++i)
    values.push_back(0.05 + 0.8 * (0.5 + 0.45 * std::sin(0.17 * i + patch * 0.9 + shift)));
  return values;
}

QList<KvCT::Patch> measuredChartPatches() {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < kMeasuredPatches; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    // The remainder keeps each ink within 0..100; patch 20 gets 39, 58, 75 and 60. The pattern
    // repeats after 101 patches, so the chart holds 101 different targets.
    patch.addTargetColor(madeValue(KvCT::KvCS_CMYK, {double((i * 7) % 101), double((i * 13) % 101),
                                                     double((i * 29) % 101), double((i * 3) % 101)}));
    for (eIlluminationMode condition : kConditions) {
      auto* measured = new KvCT::MeasuredColorValue(condition, &patch);
      // The condition's number shifts the curve, so one patch has a different spectrum under each
      // condition.
      measured->addColorValue(madeValue(KvCT::KvCS_Spectral, reflectance(i, int(condition) * 0.3)));
      patch.addMeasuredColor(measured);
    }
    patches.append(patch);
  }
  return patches;
}

// The documents are written for the workflow current while they are saved.
struct MeasuringWorkflow {
  // Sets both the workflow instance and the model's kind; the destructor takes both back, so the
  // next benchmark starts with no workflow running. The benchmarks declare it first, which makes
  // it outlive their charts.
  MeasuringWorkflow() {
    WorkFlow::createInstance(kWorkflowType);
    WorkflowModel::setWorkflowType(kWorkflowType, 1);
  }
  ~MeasuringWorkflow() {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
};

struct MeasuredChart {
  MeasuredChart() {
    chart.colorSpace = 1;
    chart.setMeasurementDevice(3);
    chart.setPatches(measuredChartPatches(), QStringLiteral("Core"));
    chart.setCalibrationStandard(kCalibrationStandardKvGA, kWorkflowType);
  }
  TestChartInfo chart;
};

// The 1.1 document's own save: one colour group per condition, then the file.
bool saveChart(const QString& path, TestChartInfo& chart) {
  // The document is made anew on each call, so a timed save covers creating, filling and writing
  // it.
  std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(path, true, kFullDocumentVersion));
  // The cast gives null for another document class and also when create returned none; either way
  // the save counts as failed.
  auto* full = dynamic_cast<Cxf3MeasurementFile1_1*>(document.get());
  return full && full->saveMeasurementsAndWrite(chart, {});
}

bool loadChart(const QString& path, TestChartInfo& chart) {
  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(path, version));
  // A file of another version is turned down before any of it is loaded.
  return document && version == kFullDocumentVersion && document->loadTestChart(chart, kWorkflowType);
}

// Every patch back with its spectrum under each condition, or the figures
// measure a failure.
bool loadedWhole(const TestChartInfo& loaded) {
  const QList<KvCT::Patch> patches = loaded.getAllPatches();
  if (patches.size() != kMeasuredPatches)
    return false;
  // The size check above makes these three indexes valid: 0, 1494 and 2988. They stand for the
  // whole chart, and what is checked is that nine spectra of 36 samples exist, not their values.
  for (const int i : {0, kMeasuredPatches / 2, kMeasuredPatches - 1}) {
    for (eIlluminationMode condition : kConditions) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* spectrum = nullptr;
      if (!patches[i].measuredColor(condition, measured) || !measured->colorValue(KvCT::KvCS_Spectral, spectrum) ||
          spectrum->coordinates().size() != 36)
        return false;
    }
  }
  return true;
}

QString documentPath() {
  return vdt::test::makeTempFolder(QStringLiteral("measurements")) + QStringLiteral("/chart.mxf");
}

void BM_SaveMeasuredChart(benchmark::State& state) {
  MeasuringWorkflow workflow;
  MeasuredChart measured;
  const QString path = documentPath();
  TestChartInfo check;
  // One untimed round trip comes first, since a save that loses data would still give a figure. It
  // also leaves a file at the path, so the timed saves write to a path already in use.
  if (!saveChart(path, measured.chart) || !loadChart(path, check) || !loadedWhole(check)) {
    state.SkipWithError("the measured chart does not survive saving");
    return;
  }
  for (auto _ : state) {
    if (!saveChart(path, measured.chart)) {
      state.SkipWithError("saving failed");
      return;
    }
  }
  // Read after the loop, so the file access is not timed.
  state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_SaveMeasuredChart)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(3.0));

void BM_LoadMeasuredChart(benchmark::State& state) {
  MeasuringWorkflow workflow;
  const QString path = documentPath();
  {
    // The source chart and the check chart end with this scope; the timed loop works from the file
    // alone.
    MeasuredChart measured;
    TestChartInfo check;
    if (!saveChart(path, measured.chart) || !loadChart(path, check) || !loadedWhole(check)) {
      state.SkipWithError("the measured chart does not load back");
      return;
    }
  }
  for (auto _ : state) {
    // A new chart each round, so no load meets the patches of the round before. It lives on the
    // heap so that its release can be moved out of the timing.
    auto loaded = std::make_unique<TestChartInfo>();
    if (!loadChart(path, *loaded)) {
      state.SkipWithError("loading failed");
      return;
    }
    // Using a result of the load keeps the compiler from treating it as unneeded.
    benchmark::DoNotOptimize(loaded->getNumberOfPatches());
    // The chart's patches go away outside the figure.
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadMeasuredChart)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(3.0));

}  // namespace

int main(int argc, char** argv) {
  // Made before the benchmarks run and alive until main returns, as they work through the engine.
  enginebench::EngineApplication engine("ondrana_cxf3_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
