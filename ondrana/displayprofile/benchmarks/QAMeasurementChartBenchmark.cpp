// The display QA measurement page's chart of 300 reference patches with the
// display's reading of each, drawn again as at the end of a run: the scene
// emptied, target and reading copied into one sample per patch.
#include "core/tests/ChartBenchmarkSupport.h"
#include "widgets/ColorChart.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAMeasurementView.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/XYZColorValue.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kQAPatches = 300;

// The two lists are paired by index: reference n belongs to reading n. L runs from 20 to 89, a
// from -20 to 20 and b from 20 down to -16.
void fillQARecord(DisplayQAReferenceInfo& qa) {
  for (int n = 0; n < kQAPatches; ++n) {
    KvCT::Patch reference;
    reference.addTargetColor(new KvCT::LabColorValue(20 + (n % 70), (n % 41) - 20, 20 - (n % 37),
                                                     KvCT::kDefaultIlluminant, KvCT::kDefaultObserver));
    qa.referencePatches.append(reference);
    KvCT::Patch reading;
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationEmissive, &reading);
    // The readings rise steadily with n, up to X 90.7, Y 91.7 and Z 62.8 for the last patch.
    measured->addColorValue(new KvCT::XYZColorValue(std::vector<double>{1.0 + n * 0.3, 2.0 + n * 0.3, 3.0 + n * 0.2}));
    reading.addMeasuredColor(measured);
    qa.displayPatches.append(reading);
  }
}

// Record, model and view are made once; only drawing the patches is timed. The view is not shown
// here.
void BM_QAMeasurementChart300(benchmark::State& state) {
  patchtest::startChartBenchmark("ondrana_display_qa_chart_benchmarks", WorkflowKind::DisplayQA, 0);
  DisplayProfileOptionsInfo options;
  DisplayQAReferenceInfo qa;
  fillQARecord(qa);
  DisplayQAMeasurementModel model(&qa, &options);
  DisplayQAMeasurementView view(&model, nullptr);
  view.resize(888, 441);
  for (auto _ : state) {
    view.drawPatchView();
    benchmark::DoNotOptimize(view.chart()->items().size());
  }
  // Exactly 300 items after many rounds shows two things: each drawing empties the scene first, or
  // the items would add up, and target and reading share one item.
  if (view.chart()->items().size() != kQAPatches)
    state.SkipWithError("the chart does not hold every patch");
}
BENCHMARK(BM_QAMeasurementChart300)->Unit(benchmark::kMillisecond);

}  // namespace
