// The cost of simulating a large colour book: opening, loading and simulating
// 2,000 colours on the program's CMYK profile with CIEDE2000, and a change
// of tolerance on the simulated book (ΔE, print-safe list and statistics,
// without the optimiser).
#include "Binder.h"
#include "ExportedFunctions.h"
#include "CMYKSwatch.h"
#include "Extensions.h"
#include "Fandeck.h"
#include "KvProfileRef.h"
#include "SanitizerDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kBookColours = 2000;

QString bookFile;
KvProfileRefPtr printer;

// 2,000 colours spread over lightness, hue and chroma, a third of them
// beyond what a press prints.
void writeBigBook(const QString& file) {
  auto& library = vdt::binder::marluneColor();
  void* deck = library.call(VDT_FN(MCFandeckCreateEmpty));
  library.call(VDT_FN(MCFandeckSetTitle), deck, "Benchmark Book");
  for (int i = 0; i < kBookColours; ++i) {
    void* swatch = library.call(VDT_FN(MCSwatchCreate));
    const QByteArray number = QStringLiteral("B %1").arg(i + 1).toUtf8();
    library.call(VDT_FN(MCSwatchSetNumber), swatch, number.constData());
    library.call(VDT_FN(MCSwatchSetCompanyName), swatch, "Verdanto");
    const double h = (i * 137.5) * 3.14159265358979 / 180.0;
    const double C = 5.0 + (i % 17) * 5.0;
    const double lab[3] = {15.0 + (i % 41) * 2.0, C * std::cos(h), C * std::sin(h)};
    library.call(VDT_FN(MCSwatchSetColor), swatch, 0, 3, lab);
    library.call(VDT_FN(MCFandeckAppendSwatch), deck, swatch);
  }
  library.call(VDT_FN(MCFandeckSaveToDatabase), deck, QFile::encodeName(file).constData());
  library.call(VDT_FN(MCFandeckDestroy), deck);
}

void BM_LoadAndSimulate2000ColourBook(benchmark::State& state) {
  for (auto _ : state) {
    Fandeck book(bookFile, false);
    book.setReferenceProfile(printer, Vantor::kvDeltaE2000, 2.0);
    if (!book.getHasDigitalBridge() || book.getSwatches().size() != kBookColours)
      state.SkipWithError("the book was not simulated whole");
  }
}
BENCHMARK(BM_LoadAndSimulate2000ColourBook)->Unit(benchmark::kMillisecond);

void BM_ChangeToleranceOf2000ColourBook(benchmark::State& state) {
  Fandeck book(bookFile, false);
  book.setReferenceProfile(printer, Vantor::kvDeltaE2000, 2.0);
  int n = 0;
  for (auto _ : state) {
    book.SetDeltaETolerance(n++ % 2 ? 2.0 : 3.0, book.getDeltaEMethod());
    // What the statistics and the table then read.
    const QVector<SwatchPtr> safe = book.getPrintSafeSwatches(true);
    double low = 1e9, high = 0, sum = 0;
    for (const SwatchPtr& s : book.getSwatches()) {
      const double d = s->getDigitalBridge()->getDeltaE();
      low = std::min(low, d);
      high = std::max(high, d);
      sum += d;
    }
    benchmark::DoNotOptimize(safe.size());
    benchmark::DoNotOptimize(low + high + sum);
  }
}
BENCHMARK(BM_ChangeToleranceOf2000ColourBook)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A private home: the benchmarks touch no user files. The engine reads the
  // bundle's own profiles.
  QTemporaryDir home;
  for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    qputenv(v, home.path().toUtf8());
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_MARLUNECOLOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libMarluneColor.so", 1);
  QCoreApplication app(argc, argv);
  const QString resources = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources");
  Extensions::setResourceFolderOverride(resources);
  printer = std::make_shared<KvProfileRef>(resources + "/profiles/VDT Generic CMYK Profile.icc");
  bookFile = home.path() + "/Benchmark Book.deck";
  writeBigBook(bookFile);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printer.reset();
  return 0;
}
