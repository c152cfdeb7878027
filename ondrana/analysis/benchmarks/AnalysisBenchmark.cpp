// A comparison of two 2,989-patch CMYK sets measured with M0 and M2 spectra
// under "ISO 12647-7": the whole analysis (L*a*b* from the spectra, the
// differences through the engine, every row of the standard), the
// statistics again from the cached differences, and "Japan Color" over the
// 1,674 patches of the proof chart.
#include "analysis/AnalysisStatistics.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DetailDataMappers.h"
#include "core/DeviceColorValues.h"
#include "EngineBenchEnvironment.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/Patch.h"
#include "analysis/QualityStandards.h"
#include "core/SpectralColorValue.h"
#include "analysis/StandardCriteria.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {


// Makes 36 reflectances from 380 to 730 in steps of 10. The remainder keeps them between 0.05 and
// 0.8915 before the drift, so a drift of 0.01 stays below 1; seed 1 at i = 1 gives 0.05 + 0.85 *
// 0.10 = 0.135.
KvCT::SpectralColorValue* spectrum(int seed, double drift) {
  std::vector<double> values;
  for (int i = 0; i < 36; ++i)
    values.push_back(0.05 + 0.85 * double((seed * 7 + i * 3) % 100) / 100.0 + drift);
  return new KvCT::SpectralColorValue(values, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
}

QList<KvCT::Patch> chart(int n, double drift) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < n; ++i) {
    KvCT::Patch p;
    // Cyan runs fastest, then magenta, then yellow: i = 130 gives 90, 0, 25, 0. After 11 * 11 * 5
    // = 605 patches the targets repeat, while the sample ids go on.
    p.addTargetColor(new KvCT::CmykColorValue(
        std::vector<double>{double(i % 11) * 10, double(i / 11 % 11) * 10, double(i / 121 % 5) * 25, 0}));
    p.addMeasuredColor(eIlluminationM0, spectrum(i, drift));
    // The shifted seed makes the M2 spectrum differ from the M0 one of the same patch.
    p.addMeasuredColor(eIlluminationM2, spectrum(i + 3, drift));
    p.location().setSampleId(i + 1);
    patches.append(p);
  }
  return patches;
}

// The detail model is given the addresses of both lists, so it is declared after them and
// destroyed first.
struct Analysis {
  Analysis(int n, int deltaEType) : model(nullptr, nullptr, nullptr, nullptr), a(chart(n, 0)), b(chart(n, 0.01)) {
    run(deltaEType);
  }
  // Replaces the detail model, so nothing cached in the old one carries over. Rows and columns
  // come first because the caches are sized for them, and both converters see their patches before
  // the differences are requested.
  void run(int deltaEType) {
    detail = std::make_unique<MeasurementDetailModel>(QList<QList<KvCT::Patch>*>{&a, &b});
    for (int i = 0; i < a.size(); ++i)
      detail->appendPatchRow(a[i], b[i]);
    detail->setColumnCount(2);
    detail->sizeDeltaECaches();
    for (int r = 0; r < detail->rowCount(); ++r) {
      model.getLabConverter(1).prepare(*detail->patchAt(detail->index(r, 0)));
      model.getLabConverter(2).prepare(*detail->patchAt(detail->index(r, 1)));
    }
    detail->setDeltaEType(deltaEType, true, &model);
    detail->setDeltaHVisible(true, &model);
    detail->setDeltaChContext(&model);
  }
  bool evaluate(StandardCriteria* standard, const RowKindMap& rows, const AnalysisStatistics::Context& context) {
    bool passed = false;
    AnalysisStatistics::evaluate(standard, rows, detail.get(), context, passed);
    return passed;
  }
  DataAnalysisModel model;
  QList<KvCT::Patch> a, b;
  std::unique_ptr<MeasurementDetailModel> detail;
};

AnalysisStatistics::Context printQA() {
  AnalysisStatistics::Context c;
  c.workflowType = WorkflowKind::PrinterQA;
  return c;
}

// The constructor has already run one analysis outside the loop. Each pass gets new charts while
// the clock is paused, so it starts from patches no earlier run has worked on and their creation
// is not counted.
void BM_AnalyzeIso126477(benchmark::State& state) {
  QualityStandards standards;
  Analysis analysis(2989, 5);
  for (auto _ : state) {
    state.PauseTiming();
    analysis.a = chart(2989, 0);
    analysis.b = chart(2989, 0.01);
    state.ResumeTiming();
    analysis.run(5);
    benchmark::DoNotOptimize(
        analysis.evaluate(standards.iso126477(), standards.rowKinds(standards.iso126477()), printQA()));
  }
}
BENCHMARK(BM_AnalyzeIso126477)->Unit(benchmark::kMillisecond);

// The differences are requested once, in the constructor; the loop repeats only the evaluation.
void BM_StatisticsFromCachedDifferences(benchmark::State& state) {
  QualityStandards standards;
  Analysis analysis(2989, 5);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        analysis.evaluate(standards.iso126477(), standards.rowKinds(standards.iso126477()), printQA()));
}
BENCHMARK(BM_StatisticsFromCachedDifferences)->Unit(benchmark::kMillisecond);

// The formula number 6 goes to both the analysis and the context, so the cached differences and
// the rules for showing rows refer to the same formula. Wedge 14 selects a proof standard.
void BM_JapanColorProofChart(benchmark::State& state) {
  QualityStandards standards;
  Analysis analysis(1674, 6);
  AnalysisStatistics::Context japan = printQA();
  japan.japanWedge = true;
  japan.proofWedge = true;
  japan.deltaEType = 6;
  for (auto _ : state)
    benchmark::DoNotOptimize(analysis.evaluate(standards.japanColor(14), standards.rowKinds(standards.japanColor(14)), japan));
}
BENCHMARK(BM_JapanColorProofChart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return enginebench::runEngineBenchmarks("AnalysisBenchmark", argc, argv); }
