// The averaging workflow's two costly steps on a chart of 1,485 patches:
// averaging five measurement files and saving the result as a CxF3 file, and
// rebuilding one comparison with its ranking and statistics.
#include "App.h"
#include "AverageCalculator.h"
#include "Extensions.h"
#include "EngineBenchEnvironment.h"
#include "Vantor.h"

#include <QDir>
#include <QTemporaryDir>

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>


namespace {

constexpr int kAveragePatches = 1485;

kvChartMeasurementGridPtr benchChart(int seed) {
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  for (int i = 0; i < kAveragePatches; ++i) {
    names << QStringLiteral("P%1").arg(i + 1);
    sources << std::make_shared<KvColorRef>(QVector<double>{double(i % 101), double(i % 37), 20, 5},
                                            Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{50, 0, 0}, Vantor::kvColorSpaceLab);
  }
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, 1, 33, 45, 0, false);
  chart->setTestChartFormat(QStringLiteral("Bench"));
  chart->getPageAtIndex(0)->setProperty("Illumination", "M1");
  for (int i = 0; i < kAveragePatches; ++i) {
    QVector<double> spectrum;
    for (int w = 0; w < 36; ++w)
      spectrum << 0.05 + 0.02 * w + ((i + seed) % 50) / 1000.0;
    const double L = 20 + (i * 7 + seed * 3) % 70, a = -30 + (i * 13 + seed) % 60, b = -40 + (i * 17 + seed) % 80;
    chart->getOriginalPatch(i)->setMeasuredValue(
        std::make_shared<KvColorRef>(QVector<double>{L, a, b}, Vantor::kvColorSpaceLab), QColor(100, 120, 140),
        std::make_shared<KvColorRef>(spectrum, Vantor::kvColorSpaceSpectral));
  }
  return chart;
}

QVector<kvChartMeasurementGridPtr> fiveFiles() {
  static QVector<kvChartMeasurementGridPtr> files;
  if (files.isEmpty())
    for (int seed = 0; seed < 5; ++seed)
      files << benchChart(seed);
  return files;
}

void BM_AverageAndSaveFiveFiles(benchmark::State& state) {
  const QVector<kvChartMeasurementGridPtr> files = fiveFiles();
  QTemporaryDir out;
  const QString target = QDir(out.path()).filePath(QStringLiteral("Averaged Bench.cxf"));
  // Once untimed: the engine's profiles and transforms load on first use.
  AverageCalculator::averageAndSave(*files[0], files, 0, target);
  for (auto _ : state) {
    const kvChartMeasurementGridPtr copy = AverageCalculator::averageAndSave(*files[0], files, 0, target);
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_AverageAndSaveFiveFiles)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(3.0));

void BM_RebuildOneComparison(benchmark::State& state) {
  const QVector<kvChartMeasurementGridPtr> files = fiveFiles();
  for (auto _ : state) {
    QVector<kvMeasuredPatchPtr> patches = AverageCalculator::comparisonPatches(*files[0], *files[1]);
    const AverageCalculator::Summary s = AverageCalculator::summarize(patches, 3);
    benchmark::DoNotOptimize(s.meanAll);
  }
}
BENCHMARK(BM_RebuildOneComparison)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  enginebench::EngineApplication engine("average_benchmarks");
  // The writer stamps files with the program's version.
  App app;
  // Display colours of the charts go through the shipped Lab and sRGB profiles.
  Extensions::setResourceFolderOverride(engine.resources);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
