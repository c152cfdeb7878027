// A 16-bit IT8 scan of about 4,000 pixels across from the scanner stand-in:
// loading, the automatic crop and the sampling of its 288 patches (the
// 12 x 22 field and the 24-step grey ramp below it); and the sampling alone
// (budget: 150 ms); and the HCT target's 638 cells.

#include "scanner/HctTargetImages.h"
#include "scanner/ImagePatchesColorExtractor.h"
#include "scanner/ImageProcessor.h"

#include "scantargets/BundledEngines.h"
#include "scantargets/Render.h"
#include "scantargets/TiffFiles.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include "TestSupport.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdlib>

#include <unistd.h>

namespace {

using namespace scantargets;

struct BenchScan {
  std::string path;
  double scale = 1;  // of the kind's recommended resolution
  explicit BenchScan(int code) {
    const Target target = makeTarget(code);
    scale = 4000.0 / target.design.width;
    RenderOptions options;
    options.ppi = target.kind->ppi * scale;
    const Scan scan = render(target, bundledEngines(), options);
    path = "/tmp/vdt-scanner-bench-" + std::to_string(::getpid()) + "-" + std::to_string(code) + ".tif";
    writeTiff(path, scan.picture, {16, false});
  }
  ~BenchScan() { std::remove(path.c_str()); }
};

const BenchScan& benchScan() {
  static BenchScan scan(2);
  return scan;
}

// The field's 264 colours and the ramp's 24, as the target image asks for
// them; false when anything is missing.
bool sample288(ImageProcessor& image, const QList<QPoint>& c, double scale) {
  auto* extractor = ImagePatchesColorExtractor::instance();
  const QList<QColor> field = extractor->extractColors(12, 22, c[0], c[1], c[2], c[3], image);
  const int m = static_cast<int>(45 * scale), h = static_cast<int>(120 * scale);
  const QPoint g0(c[2].x() - m, c[2].y()), g1(c[3].x() + m, c[3].y());
  const QList<QColor> ramp = extractor->extractColors(1, 24, g0, g1, g0 + QPoint(0, h), g1 + QPoint(0, h), image);
  return field.size() == 264 && ramp.size() == 24;
}

void BM_It8ScanLoadCropAndSample(benchmark::State& state) {
  const BenchScan& scan = benchScan();
  for (auto _ : state) {
    ImageProcessor image(QString::fromStdString(scan.path));
    QList<QPoint> corners;
    if (!image.autoCrop(corners, 150) || !sample288(image, corners, scan.scale))
      state.SkipWithError("no crop or no colours");
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
  }
}
BENCHMARK(BM_It8ScanLoadCropAndSample)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(10));

void BM_It8Sample288Patches(benchmark::State& state) {
  const BenchScan& scan = benchScan();
  ImageProcessor image(QString::fromStdString(scan.path));
  QList<QPoint> corners;
  if (!image.autoCrop(corners, 150)) {
    state.SkipWithError("no crop");
    return;
  }
  for (auto _ : state)
    if (!sample288(image, corners, scan.scale))
      state.SkipWithError("no colours");
}
BENCHMARK(BM_It8Sample288Patches)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(20));

// The HCT target image's 638 cells of a scan 4,000 pixels across (budget:
// 250 ms), as its crop is applied: the corners moved out to the cells and
// every cell sampled, with the colour listing of the scanner log.
void BM_HctSample638Cells(benchmark::State& state) {
  static const BenchScan scan(13);
  HutchColorHCTReflectiveImage image(QString::fromStdString(scan.path));
  if (!image.autoCrop()) {
    state.SkipWithError("no crop");
    return;
  }
  for (auto _ : state)
    if (image.extractColors(image.cropPoints, 29, 22).size() != 638)
      state.SkipWithError("no colours");
}
BENCHMARK(BM_HctSample638Cells)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(20));

} // namespace

// A target image holds a pixmap: an application, offscreen, whose logs go to
// a private home. It lives in main: kept in a function's static it went
// among the exit-time destructors, after Qt's own exit-time state.
int main(int argc, char** argv) {
  vdt::test::isolateHome();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  char name[] = "ondrana_scanner_benchmarks";
  char* qtArgv[] = {name, nullptr};
  QGuiApplication application(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
