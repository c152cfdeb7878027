// One complete refresh of the display profile options page from the options
// record, offscreen, on the real engine: what the page does on every
// sgUpdateView of its model.
#include "EngineBenchEnvironment.h"

#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileOptionsView.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <benchmark/benchmark.h>

#include <QMetaObject>

namespace {

// The options come from the shared instance, so they are reset before the custom values go in.
// Store, model and page are destroyed in reverse order, so the page goes before the model it was
// given.
void BM_OptionsPageFullRefresh(benchmark::State& state) {
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  delete WorkFlow::createInstance(WorkflowKind::DisplayProfile);
  DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  options->reset(WorkflowKind::DisplayProfile);
  options->luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
  options->luminance = 140.0;
  options->contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
  options->contrastRatio = 900;
  options->gammaKind = DisplayProfileOptionsInfo::GammaCustom;
  options->gammaValue = 2.4;
  DisplayMeasurementInfo store;
  DisplayProfileOptionsModel model(options, &store);
  DisplayProfileOptionsView page(&model);
  page.resize(996, 900);
  page.show();
  for (auto _ : state) {
    page.onUpdateView();
    // Runs the paint and layout events the refresh has queued, so that they count towards its
    // time.
    QCoreApplication::processEvents();
  }
  // Filling a control can set off its change signal and write back to the record; a gamma still at
  // exactly 2.4 shows that this did not alter it.
  if (options->gammaValue != 2.4) state.SkipWithError("the refresh changed the gamma");
}
BENCHMARK(BM_OptionsPageFullRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return enginebench::runEngineBenchmarks("OptionsPageRefreshBenchmark", argc, argv); }
