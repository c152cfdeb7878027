// The colour-book picker's filter at one keystroke over a 3,000-colour book:
// the whole colour list is rebuilt from the book's numbers each time.
#include "Binder.h"
#include "ExportedFunctions.h"
#include "Extensions.h"
#include "MarluneColorPickerWindow.h"
#include "SanitizerDefaults.h"
#include "kvListBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kBookColours = 3000;

void writePickerBook(const QString& file) {
  auto& library = vdt::binder::marluneColor();
  void* deck = library.call(VDT_FN(MCFandeckCreateEmpty));
  library.call(VDT_FN(MCFandeckSetTitle), deck, "Benchmark Book");
  for (int i = 0; i < kBookColours; ++i) {
    void* swatch = library.call(VDT_FN(MCSwatchCreate));
    const QByteArray number = QStringLiteral("PMS %1 %2").arg(100 + i).arg(i % 2 ? "C" : "U").toUtf8();
    library.call(VDT_FN(MCSwatchSetNumber), swatch, number.constData());
    const double lab[3] = {20.0 + (i % 70), double(i % 120) - 60, double((i * 7) % 120) - 60};
    library.call(VDT_FN(MCSwatchSetColor), swatch, 0, 3, lab);
    library.call(VDT_FN(MCFandeckAppendSwatch), deck, swatch);
  }
  library.call(VDT_FN(MCFandeckSaveToDatabase), deck, QFile::encodeName(file).constData());
  library.call(VDT_FN(MCFandeckDestroy), deck);
}

// One keystroke each: the field alternates between a term that keeps about
// a tenth of the book and the empty text, which lists it all.
void BM_FilterKeystrokeOver3000Colours(benchmark::State& state) {
  MarluneColorPickerWindow picker;
  if (picker.colorList->RowCount() != kBookColours)
    state.SkipWithError("the book was not listed whole");
  int n = 0;
  for (auto _ : state) {
    picker.searchField->setText(n++ % 2 ? QString() : QStringLiteral("5"));
    benchmark::DoNotOptimize(picker.colorList->RowCount());
  }
}
BENCHMARK(BM_FilterKeystrokeOver3000Colours)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    qputenv(v, home.path().toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_MARLUNECOLOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libMarluneColor.so", 1);
  QApplication app(argc, argv);
  // Resources of their own, holding only the book.
  const QString resources = home.path() + "/Resources";
  QDir().mkpath(resources + "/library");
  writePickerBook(resources + "/library/Benchmark.deck");
  Extensions::setResourceFolderOverride(resources);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
