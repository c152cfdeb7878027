// A display's QA trend: reading a long trending file, and the plot taking
// two years of daily checks.
#include "EngineBenchEnvironment.h"

#include "displayprofile/DisplayQATrendingFile.h"
#include "displayprofile/TrendingCurvePlot.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

namespace {

// The 2000 checks are written once, before the loop, so only reading is timed.
void BM_ReadTrendOf2000Checks(benchmark::State& state) {
  const QString key = QStringLiteral("BENCH-trend");
  // Checks are appended, so a file left by an earlier run would push the count past 2000.
  QFile::remove(DisplayQATrendingFile::trendFilePath(key));
  QDateTime t(QDate(2022, 1, 1), QTime(9, 0, 0));
  for (int i = 0; i < 2000; ++i) {
    // Five hours apart, the checks spread over about 416 days, and each has a time text of its
    // own; equal texts would share one map key and lower the count.
    const QDateTime at = t.addSecs(qint64(i) * 5 * 3600);
    DisplayQATrendingFile::setClock([at] { return at; });
    if (!DisplayQATrendingFile::appendMeasurement(key, 0.3 + (i % 17) * 0.1)) {
      state.SkipWithError("the trend could not be written");
      return;
    }
  }
  DisplayQATrendingFile::setClock({});
  for (auto _ : state) {
    const QMap<QString, double> trend = DisplayQATrendingFile::readTrend(key);
    if (trend.size() != 2000) {
      state.SkipWithError("the trend did not come back whole");
      return;
    }
    benchmark::DoNotOptimize(trend);
  }
}
BENCHMARK(BM_ReadTrendOf2000Checks)->Unit(benchmark::kMillisecond);

// One check a day from 1 January 2023 gives 730 keys and as many points, well into the
// small-symbol range. The plot is shown because setTrendData repaints at once, which does nothing
// on a hidden widget.
void BM_PlotTwoYearsOfDays(benchmark::State& state) {
  QMap<QString, double> trend;
  const QDateTime start(QDate(2023, 1, 1), QTime(10, 30, 0));
  for (int day = 0; day < 730; ++day)
    trend.insert(DisplayQATrendingFile::timeText(start.addDays(day)), 0.2 + (day % 23) * 0.15);
  TrendingCurvePlot plot;
  plot.setupPlot();
  plot.resize(900, 500);
  plot.show();
  for (auto _ : state) {
    plot.setTrendData(trend);
    if (plot.pointCount() != 730) {
      state.SkipWithError("not one point per day");
      return;
    }
  }
}
BENCHMARK(BM_PlotTwoYearsOfDays)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return enginebench::runEngineBenchmarks("DisplayQATrendBenchmark", argc, argv); }
