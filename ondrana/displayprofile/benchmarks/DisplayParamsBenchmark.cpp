// The display options turned into engine parameters, written as CxF3 text
// (a display settings file), read back and taken into other options, on the
// real engine.
#include "EngineBenchEnvironment.h"
#include "ExportedFunctions.h"

#include "formats/cxf3/CxfWrapper.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"

#include <benchmark/benchmark.h>

namespace {

// One pass covers the whole way: options to text, text to an engine handle, handle into a second
// options record. Setting up the options is not timed.
void BM_DisplaySettingsRoundTrip(benchmark::State& state) {
  DisplayProfileOptionsInfo options;
  options.whitePointKind = DisplayProfileOptionsInfo::Measured;
  options.whiteYxy = {1.0, 0.3457, 0.3585};
  options.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
  options.luminance = 140.0;
  options.gammaKind = DisplayProfileOptionsInfo::GammaCustom;
  options.gammaValue = 2.4;
  options.contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
  options.contrastRatio = 900;
  CxfWrapper* cxf = CxfWrapper::instance();
  DisplayProfileOptionsInfo read;
  for (auto _ : state) {
    const QString text = cxf->serializeDisplayParamsToCxf(options, WorkflowKind::DisplayProfile);
    const int64_t params = cxf->unmarshalProfileParams(text);
    const bool ok = DisplayEngineParams::readFromParams(read, params, Step::Unknown);
    // Every pass gets a handle of its own and has to release it, or the handles would pile up over
    // the run. Zero means there is none.
    if (params)
      vdt::binder::vantor().call(VDT_FN(KvProfileDisplayParamsRelease), params);
    // The exact comparison holds because 140 survives being written as text without rounding.
    // After SkipWithError the function has to leave the loop itself.
    if (!ok || read.luminance != 140.0) {
      state.SkipWithError("the settings did not come back");
      return;
    }
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_DisplaySettingsRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return enginebench::runEngineBenchmarks("DisplayParamsBenchmark", argc, argv); }
