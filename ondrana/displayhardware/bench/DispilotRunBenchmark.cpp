// A whole dispilot run over DDC/CI on the virtual "DDC Panel", from 180
// cd/m2 and 7100 K to 120 cd/m2 and D65, with the page's pauses at zero: the
// colorimeter reads what the page paints, the simulator pumped by a timer.
#include "EngineBenchEnvironment.h"
#include "ExportedFunctions.h"

#include "instruments/DeviceIdentifiers.h"
#include "settings/DeviceSettings.h"
#include "displayhardware/DisplayDDCPageModel.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayTimings.h"
#include "displayhardware/QuillonDisplayController.h"
#include "VirtualMonitor.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

namespace {

// This overload finds the function by its name, so the caller has to spell out the signature.
template <typename Signature, typename... Args>
auto framework(const char* name, Args... args) {
  return vdt::binder::korvelDevice().call<Signature>(name, args...);
}
// The exported handle carries its signature, so the compiler deduces it and checks the call
// against it.
template <typename Signature, typename... Args>
auto framework(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::korvelDevice().call(fn, args...);
}

void BM_DispilotRunOnADdcPanel(benchmark::State& state) {
  ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
  ::setenv("VDT_QUILLONDDC_LIBRARY", VDT_FRAMEWORKS_DIR "/libQuillonDDC.so", 1);
  // The resets come after the library paths are set, so that the lookups that follow use those
  // paths.
  vdt::binder::virtualMonitor().reset();
  vdt::binder::quillonDDC().reset();
  vdt::binder::korvelDevice().reset();
  DisplayTimings::setCurrent(DisplayTimings{0, 0, 0, 0, 0, 0, 0, 0, 30000});
  // Without noise each iteration reads the same values and takes the same course, which keeps the
  // timings comparable.
  framework(VDT_FN(KvSimulatorSetNoise), 0.0);
  const QRect screen = QGuiApplication::screens().front()->geometry();
  framework(VDT_FN(KvSimulatorSetInstrumentPosition), screen.center().x(), screen.center().y());
  framework(VDT_FN(KvSimulatorAttach), "Qe Display 3");
  // The simulator moves on when it is run, so the attachment is worked off here before the
  // controller is asked for.
  framework(VDT_FN(KvSimulatorRunUntilIdle));
  DeviceSettings::instance()->setDefaultDisplayDeviceName(kQeDisplayDeviceName);
  if (KorvelDevice::DeviceController* instrument =
          KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier()))
    instrument->proceed();
  framework(VDT_FN(KvSimulatorRunUntilIdle));

  DisplayProfileOptionsInfo options;
  options.luminanceKind = DisplayProfileOptionsInfo::LuminancePreset;
  options.luminance = 120.0;
  options.whitePointKind = DisplayProfileOptionsInfo::Illuminant;
  options.illuminantIndex = 2;
  DisplayMeasurementInfo measurement;
  DisplayModelFactory factory(&options, &measurement, nullptr, nullptr);
  DisplayDDCPageModel* model = factory.ddcPageModel();
  DisplayDDCPageView view(model, KorvelDevice::kQed3DeviceIdentifier());
  QuillonDisplayController controller(&options, KorvelDevice::kQed3DeviceIdentifier());
  model->setController(&controller);
  int result = 0;
  // Zero means that no result has arrived yet; the pump and the check after activate() both rely
  // on it.
  QObject::connect(model, &DisplayDDCPageModel::sgCalibrationDone,
                   [&result](eCalibrationResult r, int) { result = int(r); });
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh panel for each iteration, outside the timing: otherwise the second run would start
    // from the settings the first one reached.
    VmReset();
    VmAttach(0, "DDC Panel");
    result = 0;
    state.ResumeTiming();
    QEventLoop loop;
    QTimer pump;
    // With an interval of zero the timer fires on each pass of the event loop, so the simulator
    // advances between the page's own events and the loop ends soon after the result.
    QObject::connect(&pump, &QTimer::timeout, [&] {
      framework(VDT_FN(KvSimulatorRunUntilIdle));
      if (result != 0)
        loop.quit();
    });
    pump.start(0);
    view.activate();
    // A run that ended inside activate() already has its result and needs no loop.
    if (result == 0)
      loop.exec();
    if (result != CalibrationAdjusted) {
      // SkipWithError only marks the benchmark as failed; the break is what leaves the loop.
      state.SkipWithError("the monitor was not adjusted");
      break;
    }
  }
  // The detachment is worked off while the view, model and controller still exist.
  framework(VDT_FN(KvSimulatorDetachAll));
  framework(VDT_FN(KvSimulatorRunUntilIdle));
}
BENCHMARK(BM_DispilotRunOnADdcPanel)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(5));

}  // namespace

int main(int argc, char** argv) { return enginebench::runEngineBenchmarks("DispilotRunBenchmark", argc, argv); }
