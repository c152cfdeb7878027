// A CMYK chart page of US Letter at 150 pixels per inch (1275 x 1650, LZW
// strips as the engine saves them) made a PostScript page for a printer
// queue (budget: 300 ms).

#include "PresselFixture.h"
#include "TiffPostScript.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <unistd.h>

namespace {

struct BenchPage {
  QString tiff, ps;
  BenchPage() {
    const QString base = QDir::tempPath() + QStringLiteral("/vdt-postscript-bench-%1").arg(::getpid());
    tiff = base + QStringLiteral(".tif");
    ps = base + QStringLiteral(".ps");
    presseltest::TestPage page;
    page.cell = 75;
    page.columns = 17;
    page.rows = 22;
    page.resolution = 150;
    for (int i = 0; i < page.columns * page.rows; ++i)
      page.inks.push_back({(i % 11) / 10.0, (i % 7) / 6.0, (i % 5) / 4.0, (i % 3) / 2.0});
    presseltest::writePage(tiff.toStdString(), page);
  }
  ~BenchPage() {
    QFile::remove(tiff);
    QFile::remove(ps);
  }
};

void BM_LetterCmykPageToPostScript(benchmark::State& state) {
  static BenchPage page;
  for (auto _ : state) {
    if (pressel::tiffToPostScript(page.tiff, page.ps, 612, 792) != pressel::kTiffPostScriptWritten) {
      state.SkipWithError("the page was not converted");
      break;
    }
  }
}
BENCHMARK(BM_LetterCmykPageToPostScript)->Unit(benchmark::kMillisecond);

} // namespace
