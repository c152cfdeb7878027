// The logo search on a scan of 3,000 x 2,000 pixels, through the bundled
// library as the profiling program calls it (budget: 300 ms).

#include "Binder.h"
#include "ExportedFunctions.h"
#include "VantorDigitalCamera.h"
#include "scantargets/BundledEngines.h"
#include "scantargets/Render.h"
#include "scantargets/TiffFiles.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A Tabula 24 scanned at 530 ppi on a lid of 3,000 x 2,000 pixels.
std::string scanOnLid() {
  static const std::string path = [] {
    scantargets::RenderOptions o;
    o.ppi = 530;
    o.rotation = 0.5;
    const auto scan = scantargets::render(scantargets::makeTarget(0), scantargets::bundledEngines(), o);
    scantargets::Picture lid;
    lid.width = 3000;
    lid.height = 2000;
    lid.ppi = scan.picture.ppi;
    lid.rgb.resize(static_cast<size_t>(lid.width) * lid.height * 3);
    for (int y = 0; y < lid.height; ++y)
      for (int x = 0; x < lid.width; ++x) {
        // Beyond the scan's right and bottom edges its last column and row are repeated, so the
        // lid continues the surround without a hard edge. A scan larger than the lid would be
        // cropped.
        const int sx = std::min(x, scan.picture.width - 1), sy = std::min(y, scan.picture.height - 1);
        std::copy_n(scan.picture.at(sx, sy), 3, lid.at(x, y));
      }
    // The process id keeps benchmarks running at the same time from sharing a file.
    std::string p = "/tmp/vdt-logo-benchmark-" + std::to_string(::getpid()) + ".tif";
    scantargets::writeTiff(p, lid);
    return p;
  }();
  return path;
}

void BM_FindLogo3000x2000(benchmark::State& state) {
  ::setenv("VDT_VANTORDIGITALCAMERA_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantorDigitalCamera.so", 1);
  auto& engine = scantargets::bundledVantor();
  auto& camera = vdt::binder::vantorDigitalCamera();
  const std::string image = scanOnLid();
  const std::string resources = DISPLAY_RESOURCES "/";
  KvHandle strings[5];
  // Same order as the search's arguments: image, small picture, logo mask, neutral mask, logo.
  const std::string texts[5] = {image, resources + "tabulaMirvel_small.tif", resources + "tabulaMirvel_mask.tif",
                                resources + "tabulaMirvel_neutralmask.tif", resources + "tabulaMirvel_logo.tif"};
  // Strings are made and released by libVantor, coordinates by the camera library, since each
  // handle belongs to the library that created it.
  for (int i = 0; i < 5; ++i)
    strings[i] = engine.call(VDT_FN(KvUniStringCreate), texts[i].c_str());
  int64_t error = 0;
  // Points go in as top-right, top-left, bottom-right, bottom-left, unlike the top-left-first
  // order of kTabulaCorners.
  auto make = [&](double a, double b, double c, double d, double e, double f, double g, double h) {
    return camera.call(VDT_FN(KvCoordinatesCreate), a, b, c, d, e, f, g, h, &error);
  };
  // Only the largest x and y of the extent count, so listing y = 2000 first makes no difference.
  const KvHandle extent = make(3000, 2000, 0, 2000, 3000, 0, 0, 0);
  // The corners and the logo rectangle repeat the numbers of kTabulaCorners and kLogoLeft to
  // kLogoBottom; if the card's geometry changes, these must follow.
  const KvHandle reference = make(1461, 38, 137, 36, 1461, 923, 138, 921);
  const KvHandle logo = make(1546, 50, 1460, 50, 1546, 264, 1460, 264);
  for (auto _ : state) {
    double score = -1;
    const KvHandle found = camera.call(VDT_FN(KvTargetRecognitionAutoCroppingFindLogo), strings[0], strings[1], strings[2], strings[3], strings[4],
        nullptr, 2.2, 0.4, 0.8, reference, extent, logo, &score, &error);
    // A failed search is reported as an error, so its time does not pass for that of a successful
    // one.
    if (!found || error != 0)
      state.SkipWithError("no logo found");
    // Each search returns a new handle, so it is released within the loop and its small cost is
    // part of the measured time.
    camera.call(VDT_FN(KvCoordinatesRelease), found);
  }
  for (KvHandle s : strings)
    engine.call(VDT_FN(KvUniStringRelease), s);
  std::remove(image.c_str());
}
BENCHMARK(BM_FindLogo3000x2000)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(5));

} // namespace
