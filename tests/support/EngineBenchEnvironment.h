#pragma once
// The start benchmarks on the real engine share: a private home, the offscreen
// platform, the real engine and instrument framework from the build, one
// application, and a resources folder holding the engine's shipped profiles.
// Each benchmark adds its own skin defaults and set-up afterwards. Include it
// from one file per benchmark: it carries the tests' sanitizer settings.
// The application lives in main (runEngineBenchmarks, or a main of the
// benchmark's own), never in a static.
#include "Binder.h"
#include "SanitizerDefaults.h"
#include "TestSupport.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <memory>

namespace enginebench {

struct EngineApplication {
  explicit EngineApplication(const char* programName) {
    vdt::test::isolateHome();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
    ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
    vdt::binder::vantor().reset();
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    application = std::make_unique<QApplication>(argc, argv);
    resources = vdt::test::makeTempFolder("Resources");
    QDir().mkpath(resources + "/profiles");
    const QDir shipped(QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/profiles"));
    for (const QString& file : shipped.entryList(QDir::Files))
      QFile::copy(shipped.filePath(file), resources + "/profiles/" + file);
  }
  // Skin defaults as a dictionary file of the given entries.
  void defaults(const char* entries) const {
    QDir().mkpath(resources + "/defaults");
    vdt::test::writeFile(resources + "/defaults/defaults.xml",
                         QStringLiteral("<?xml version=\"1.0\"?>\n<dictionary>\n%1</dictionary>\n")
                             .arg(QString::fromUtf8(entries))
                             .toUtf8());
  }
  std::unique_ptr<QApplication> application;
  QString resources;
};

// A benchmark program's main: the application on its stack, gone before the
// process's exit-time destructors. Kept in a function's static it outlived
// Qt's own exit-time state (the font cache's thread storage), and the
// windows still open when it went crashed the program's end.
inline EngineApplication*& runningApplication() {
  static EngineApplication* running = nullptr;
  return running;
}

// The application runEngineBenchmarks made, for benchmarks that use its
// folders; only while the benchmarks run.
inline EngineApplication& application() { return *runningApplication(); }

inline int runEngineBenchmarks(const char* programName, int argc, char** argv) {
  EngineApplication engine(programName);
  runningApplication() = &engine;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  runningApplication() = nullptr;
  return 0;
}

}  // namespace enginebench
