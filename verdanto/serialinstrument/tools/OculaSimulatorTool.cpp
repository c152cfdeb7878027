// ocula-simulator: a simulated serial handheld spectrophotometer on a
// pseudo-terminal for the running program. It names its port in the
// simulator settings, where the program's "Connect..." menu finds it, and
// reads a patch each time Enter is pressed.
//
//   ocula-simulator [--patch C,M,Y,K] [--only-at BAUD] [--refuse-filter CODE]

#include "Binder.h"
#include "OculaSimulator.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }
} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  OculaSimulator simulator;
  std::array<double, 4> patch{40, 10, 0, 0};
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--patch")) {
      const QStringList parts = args.at(i + 1).split(QLatin1Char(','));
      for (int k = 0; k < 4 && k < parts.size(); ++k)
        patch[size_t(k)] = parts.at(k).toDouble();
    } else if (args.at(i) == QLatin1String("--only-at")) {
      simulator.answerOnlyAt(args.at(i + 1).toInt());
    } else if (args.at(i) == QLatin1String("--refuse-filter")) {
      simulator.refuseFilter(args.at(i + 1).toLongLong());
    }
  }
  simulator.setPatch(patch);
  if (!simulator.start()) {
    std::fprintf(stderr, "ocula-simulator: no pseudo-terminal\n");
    return 1;
  }
  OculaSimulator::writeSettings(simulator.portName());
  std::printf("Ocula simulator on %s; press Enter to take a reading, Ctrl+D to stop.\n",
              qPrintable(simulator.portName()));
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  char line[256];
  while (!stopRequested && std::fgets(line, sizeof line, stdin)) {
    simulator.triggerReading();
    std::printf("Reading waiting.\n");
    std::fflush(stdout);
  }
  if (!isatty(0))
    while (!stopRequested)
      ::pause();
  OculaSimulator::writeSettings(QString());
  simulator.stop();
  return 0;
}
