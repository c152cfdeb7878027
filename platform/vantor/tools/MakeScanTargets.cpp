// Writes the synthetic scanned targets of scanner profiling (run by the
// build):
//   vantor_make_scan_targets <data folder> <resources folder> <libVantor.so> <libKorvelDevice.so>
//
// Into the data folder (the tests' data): per target kind a scan at its
// recommended resolution as 8- and 16-bit uncompressed TIFF
// ("scans/<code>_<kind>_8bit.tif", "..._16bit.tif"), the variants of a scan
// the pages must cope with, and the kind's reference file
// ("references/<the kind's file>", the Korvel reflective one also as
// ".qorf"). Into the resources folder (every bundle's Contents/Resources):
// the logo recognition's pictures, the corner pictures ("IT8/") and the two
// built-in references ("ScannerReferenceFiles/Tabula 24/Tabula24.txt",
// ".../Tabula SG/TabulaSG.txt").
//
// The colours are the virtual press's of the simulated instruments and the
// engine's colorimetry, both libraries loaded by path as the programs load
// them (see scantargets/VirtualScanner.h); the files are the same on every
// run.

#include "scantargets/Pictures.h"
#include "scantargets/References.h"
#include "scantargets/Render.h"
#include "scantargets/TiffFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace scantargets;
namespace fs = std::filesystem;

std::string stem(const KindInfo& k) {
  char code[8];
  std::snprintf(code, sizeof code, "%02d", k.code);
  return std::string(code) + "_" + k.slug;
}

void writeKind(const KindInfo& kind, const std::string& data, const std::string& resources, Engines& engines) {
  const Target target = makeTarget(kind.code);
  RenderOptions options;
  options.seed = 100 + static_cast<uint64_t>(kind.code);
  const Scan scan = render(target, engines, options);
  const std::string base = data + "/scans/" + stem(kind);
  writeTiff(base + "_8bit.tif", scan.picture, {8, false});
  writeTiff(base + "_16bit.tif", scan.picture, {16, false});

  const std::string text = referenceText(target, referencesOf(target, engines));
  writeText(data + "/references/" + kind.referenceFile, text);
  if (kind.code == 2)
    writeGzip(data + "/references/" + fs::path(kind.referenceFile).stem().string() + ".qorf", text);
  if (kind.family == Family::Tabula) {
    const std::string folder = resources + "/ScannerReferenceFiles/" + (kind.code == 0 ? "Tabula 24" : "Tabula SG");
    fs::create_directories(folder);
    writeText(folder + "/" + kind.referenceFile, text);
  }

  // The variants of a scan.
  if (kind.code == 2) {
    writeTiff(base + "_lzw.tif", scan.picture, {8, true});
    writeTiff(base + "_turned90.tif", turnedClockwise(scan.picture));
    writeTiff(base + "_mirrored.tif", mirrored(scan.picture));
    writeTiff(base + "_upsidedown.tif", upsideDown(scan.picture));
    RenderOptions over = options;
    over.exposure = overexposure(target, engines);
    writeTiff(base + "_overexposed.tif", render(target, engines, over).picture);
    RenderOptions low = options;
    low.ppi = 150;
    writeTiff(base + "_150ppi.tif", render(target, engines, low).picture);
  } else if (kind.code == 0) {
    RenderOptions skew = options;
    skew.rotation = 1;
    writeTiff(base + "_skew1.tif", render(target, engines, skew).picture);
  } else if (kind.code == 1) {
    RenderOptions photo = options;
    photo.perspective = true;
    writeTiff(base + "_perspective.tif", render(target, engines, photo).picture);
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <data folder> <resources folder> <libVantor.so> <libKorvelDevice.so>\n", argv[0]);
    return 2;
  }
  const std::string data = argv[1], resources = argv[2];
  // The binder takes a relative path from its own folder; these are the
  // caller's.
  const std::string vantor = fs::absolute(argv[3]), korvel = fs::absolute(argv[4]);
  try {
    for (const char* sub : {"/scans", "/references"})
      fs::create_directories(data + sub);
    fs::create_directories(resources + "/IT8");
    // The kinds share the cores; each thread has its own libraries' state.
    const auto& all = kinds();
    const unsigned workers = std::max(1u, std::min(3u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    std::vector<std::string> failures(workers);
    for (unsigned w = 0; w < workers; ++w)
      threads.emplace_back([&, w] {
        try {
          Engines engines(vantor, korvel);
          for (size_t i = w; i < all.size(); i += workers)
            writeKind(all[i], data, resources, engines);
          if (w == 0)
            writeLogoPictures(resources, engines);
          if (w == 1 % workers)
            writeCornerPictures(resources + "/IT8", engines);
        } catch (const std::exception& e) {
          failures[w] = e.what();
        }
      });
    for (std::thread& t : threads)
      t.join();
    for (const std::string& f : failures)
      if (!f.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], f.c_str());
        return 1;
      }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
