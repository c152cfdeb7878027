// One colorimeter reading of a painted window: the pixel grabbed from the
// window's backing store, the monitor's light for it, the answer delivered.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

#include "KorvelDevice.h"
#include "VirtualMonitor.h"

namespace {

class Patch : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(200, 50, 50)); }
};

// The context is the address of the benchmark's counter; answers without a measurement set are not
// counted.
void counted(int64_t context, KvHandle response) {
  if (KvDeviceCommandResponseContainsMeasurementSet(response)) ++*reinterpret_cast<int64_t*>(context);
}

void BM_ColorimeterReadsThePaintedScreen(benchmark::State& state) {
  // QApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "korveldevice_benchmarks";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
  // Created once and kept, since the benchmark function may be entered several times. The platform
  // variable has to be set before this, because Qt chooses its platform plugin during
  // construction.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  VmAttach(0, "DDC Panel");
  Patch window;
  window.setGeometry(QGuiApplication::primaryScreen()->geometry());
  window.showFullScreen();
  QApplication::processEvents();
  window.repaint();
  KvSimulatorSetNoise(0);
  KvSimulatorSetInstrumentPosition(100, 100);
  KvHandle device = KvSimulatorAttach("Qe Display 3");
  KvHandle centre = KvDeviceCenterGetDistributedCenter();
  KvHandle deviceName = KvStringCreateWithCString("Qed3");
  int64_t readings = 0;
  KvDeviceCenterRegisterCommandResponseObserver(centre, reinterpret_cast<int64_t>(&readings), deviceName, counted,
                                                true);
  // Delivers what attaching queued, so that work stays outside the timed loop.
  KvSimulatorRunUntilIdle();
  for (auto _ : state) {
    // Sending only queues the command; the pump that follows delivers the answer to counted().
    KvDeviceSendMeasureCommand(device);
    KvSimulatorRunUntilIdle();
  }
  state.counters["readings"] = static_cast<double>(readings);
  // Must precede the return: the registration holds the address of the local readings.
  KvDeviceCenterUnregisterCommandResponseObserver(centre, reinterpret_cast<int64_t>(&readings), deviceName);
  // Only the name is released, as the device and centre are borrowed.
  KvRelease(deviceName);
  KvSimulatorReset();
}
BENCHMARK(BM_ColorimeterReadsThePaintedScreen)->Unit(benchmark::kMicrosecond);

} // namespace
