// What the user waits for on the conversion page when the tolerance of a
// simulated 2,000-colour book changes: the colour differences, the
// statistics and the whole table rebuilt, without a new simulation.
#include "BridgeStats.h"
#include "CMYKSwatch.h"
#include "ColourCollection.h"
#include "CustomFandeck.h"
#include "Extensions.h"
#include "Fandeck.h"
#include "KvColorRef.h"
#include "KvProfileRef.h"
#include "Preferences.h"
#include "SanitizerDefaults.h"
#include "kvNamedColour.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kStatsBookColours = 2000;

QString statsBookFile;
KvProfileRefPtr statsPrinter;

// 2,000 colours over lightness, hue and chroma, written as a user's book.
bool writeStatsBook(const QString& file) {
  ColourCollection colours(QStringLiteral("Benchmark"));
  for (int i = 0; i < kStatsBookColours; ++i) {
    const double h = (i * 137.5) * 3.14159265358979 / 180.0;
    const double C = 5.0 + (i % 17) * 5.0;
    auto lab = std::make_shared<KvColorRef>(QVector<double>{15.0 + (i % 41) * 2.0, C * std::cos(h), C * std::sin(h)},
                                            Vantor::kvColorSpaceLab);
    colours.addNamedColour(std::make_shared<kvNamedColour>(lab, QStringLiteral("B %1").arg(i + 1), false), false);
  }
  return CustomFandeck::Save(colours, QStringLiteral("Benchmark Book"), file);
}

void BM_StatsPanelToleranceChangeOn2000Colours(benchmark::State& state) {
  BridgeStats panel;
  const auto book = std::make_shared<Fandeck>(statsBookFile, true);
  panel.setFandeck(book, statsPrinter, Vantor::kvDeltaE2000, 2.0);
  if (panel.Values()->RowCount() != kStatsBookColours)
    state.SkipWithError("the book was not simulated whole");
  int n = 0;
  for (auto _ : state) {
    panel.UpdateTolerance(n++ % 2 ? 2.0 : 3.0);
    benchmark::DoNotOptimize(panel.Values()->RowCount());
  }
}
BENCHMARK(BM_StatsPanelToleranceChangeOn2000Colours)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A private home, the bundle's own resources, and no screen.
  QTemporaryDir home;
  for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    qputenv(v, home.path().toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_MARLUNECOLOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libMarluneColor.so", 1);
  QApplication app(argc, argv);
  const QString resources = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources");
  Extensions::setResourceFolderOverride(resources);
  Preferences::Initialize(QStringLiteral("VIZi3"));
  statsPrinter = std::make_shared<KvProfileRef>(resources + "/profiles/VDT Generic CMYK Profile.icc");
  statsBookFile = home.path() + "/Benchmark Book.deck";
  if (!writeStatsBook(statsBookFile))
    return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  statsPrinter.reset();
  return 0;
}
