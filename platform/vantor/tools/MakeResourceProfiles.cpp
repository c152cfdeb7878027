// Writes the programs' resource profiles into a folder (run by the build).
//   vantor_make_profiles <folder> <libVantor.so> <libKorvelDevice.so>
//
// The sRGB, Lab, XYZ, linear and CMYK+n profiles are the engine's built-in
// ones. The CMYK profiles describe the virtual press that the simulated instruments
// measure: a profiling target is "measured" on the press of the instrument
// framework (M1, no noise, its default paper and inks) and the engine's own
// printer-profile creator builds the profiles from those measurements, so
// the reference colours that charts take from these profiles are what the
// simulated instruments read. Both libraries are loaded by path, as the
// programs load them.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "VantorPrinting.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "profiles/BuiltinProfiles.h"
#include "profiles/Profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using vdt::binder::Library;

// The profiling target the press is measured with: type 7, 917 patches.
// Its fit reproduces the press as closely as the 2,989-patch target's does
// (both well under 1 ΔE2000 on average), and the time of a build goes
// almost wholly into inverting the model for the B2A tables, which no
// target size changes.
constexpr int32_t kTargetType = 7;
// Measurement condition M1 (D50 with its UV content), as the simulated
// instruments measure by default.
constexpr int64_t kConditionM1 = 1;

// How a profile separates.
struct Separation {
  const char* fileName;
  const char* description;  // the profile is built under this name, which the creator writes in
  int32_t curveType;        // KvBlackGenerationGetPresetBlackCurve types
  double blackStart, blackLimit, gcr;
  int32_t totalInk;  // percent
  int32_t bToATableSize;  // KvProfilePrinterParamsSetTableSizeBToAWithEnum codes
};

// The generic profiles separate as a generic coated-paper profile would:
// a medium black curve from 10 % with at most 95 % black, GCR 50 and a total
// ink limit of 320 %. The full-ink preview profile keeps every ink
// combination (no limit) and the least black: the separation preview lays
// its own black curve and ink limit over it and reads only its A2B.
// Every A2B table has the size the programs' own profiles get (17 points a
// side), since charts take their reference colours from it; the B2A tables
// are a size smaller (25, and 17 for the preview profile, which never
// separates through it), which keeps the build short: the inversion is the
// whole cost of a build.
const Separation kSeparations[] = {
    {"VDT Generic CMYK Profile.icc", "VDT Generic CMYK Profile", 3, 10, 95, 50, 320, 1},
    {"CMYK-Profile.icc", "CMYK Profile", 3, 10, 95, 50, 320, 1},
    {"FullInkPreviewProfile.icc", "Full Ink Preview Profile", 0, 0, 100, 0, 400, 0},
};

// The end report of one build.
struct Build {
  std::mutex m;
  std::condition_variable cv;
  bool ended = false;
  int64_t status = -1;
};

void didBegin(int64_t) {}
void didUpdate(int64_t, double) {}
void didEnd(int64_t user, int64_t status) {
  Build* b = reinterpret_cast<Build*>(user);
  {
    std::lock_guard lock(b->m);
    b->ended = true;
    b->status = status;
  }
  b->cv.notify_all();
}

// The engine's functions this tool calls, looked up in the loaded library.
class Engine {
 public:
  explicit Engine(const std::string& path) : lib_("", path) {}

  KvHandle string(const std::string& text) { return lib_.call(VDT_FN(KvUniStringCreate), text.c_str()); }
  void releaseString(KvHandle h) { lib_.call(VDT_FN(KvUniStringRelease), h); }
  KvHandle color(const double* v, int32_t n, int32_t space) {
    int64_t err = 0;
    KvHandle h = lib_.call(VDT_FN(KvColorCreate), v, n, space,
                           int64_t{0}, &err);
    return err == 0 ? h : 0;
  }
  bool coordinates(KvHandle c, double out[4]) {
    int64_t err = 0;
    if (lib_.call(VDT_FN(KvColorGetNumberOfCoordinates), c, &err) != 4 || err != 0)
      return false;
    return lib_.call(VDT_FN(KvColorGetCoordinates), c, out, &err) && err == 0;
  }
  void releaseColor(KvHandle h) { lib_.call(VDT_FN(KvColorRelease), h); }

  // The target's CMYK patches (percent), or empty.
  std::vector<std::array<double, 4>> target(int32_t type) {
    int64_t err = 0;
    int32_t count = 0;
    const KvHandle* colors = lib_.call(VDT_FN(KvChartCreate), type, KvHandle{0}, &count, &err);
    std::vector<std::array<double, 4>> patches;
    bool ok = err == 0 && colors;
    for (int32_t i = 0; ok && i < count; ++i) {
      std::array<double, 4> c{};
      ok = coordinates(colors[i], c.data());
      patches.push_back(c);
    }
    for (int32_t i = 0; colors && i < count; ++i)
      releaseColor(colors[i]);
    if (!ok)
      patches.clear();
    return patches;
  }

  KvHandle params(const Separation& s) {
    int64_t err = 0;
    const double* k = nullptr;
    const double* l = nullptr;
    int32_t n = 0;
    if (lib_.call(VDT_FN(KvBlackGenerationGetPresetBlackCurve), s.curveType, &k, &l, &n, s.blackStart, s.blackLimit) != 0)
      return 0;
    const KvHandle black = lib_.call(VDT_FN(KvBlackGenerationCreate), 0, 1, k, l, n, s.curveType, s.gcr,
                                     &err);
    int64_t inkErr = 0;
    const KvHandle ink = lib_.call(VDT_FN(KvInkLimitCreate), int32_t{KV_CS_CMYK},
                                   s.totalInk, &inkErr);
    int64_t paramsErr = 0;
    KvHandle p = lib_.call(VDT_FN(KvProfilePrinterParamsCreate), &paramsErr);
    bool ok = err == 0 && inkErr == 0 && paramsErr == 0;
    // The settings the program's profiling workflow makes, in its order.
    auto set = [&](auto setter, auto... args) {
      int64_t e = 0;
      lib_.call(setter, p, args..., &e);
      ok = ok && e == 0;
    };
    if (ok) {
      set(VDT_FN(KvProfilePrinterParamsSetColorSpace), int32_t{KV_CS_CMYK});
      set(VDT_FN(KvProfilePrinterParamsSetBlackGeneration), black);
      set(VDT_FN(KvProfilePrinterParamsSetInkLimit), ink);
      set(VDT_FN(KvProfilePrinterParamsSetMeasurementType), int32_t{1});
      set(VDT_FN(KvProfilePrinterParamsSetTableSizeAToBWithEnum), int32_t{2}, int32_t{KV_CS_CMYK});
      set(VDT_FN(KvProfilePrinterParamsSetTableSizeBToAWithEnum), s.bToATableSize);
      set(VDT_FN(KvProfilePrinterParamsSetProfileVersion), int32_t{4});
    }
    lib_.call(VDT_FN(KvBlackGenerationRelease), black);
    lib_.call(VDT_FN(KvInkLimitRelease), ink);
    if (!ok) {
      lib_.call(VDT_FN(KvProfilePrinterParamsRelease), p);
      return 0;
    }
    return p;
  }
  void releaseParams(KvHandle p) { lib_.call(VDT_FN(KvProfilePrinterParamsRelease), p); }

  KvHandle creator(const std::vector<KvHandle>& targets, const std::vector<KvHandle>& measurements, KvHandle path,
                   const KvProfileCreatorCallbacks* callbacks) {
    return lib_.call(VDT_FN(KvProfileCreatorCreate), targets.data(), measurements.data(), path, static_cast<int32_t>(targets.size()),
        callbacks);
  }
  bool start(KvHandle creator, KvHandle params) {
    return lib_.call(VDT_FN(KvProfileCreatorBuildProfileAsync), creator, params) != 0;
  }
  void releaseCreator(KvHandle h) { lib_.call(VDT_FN(KvProfileCreatorRelease), h); }

 private:
  Library lib_;
};

// Owns the engine's colours of the measured target.
struct Measured {
  Engine& engine;
  std::vector<KvHandle> targets, measurements;
  ~Measured() {
    for (KvHandle h : targets)
      engine.releaseColor(h);
    for (KvHandle h : measurements)
      engine.releaseColor(h);
  }
};

// Builds the CMYK profiles from the press; false (with a message) on failure.
bool makeCmykProfiles(const std::string& folder, const std::string& vantorPath, const std::string& korvelPath,
                      const char* tool) {
  Engine engine(vantorPath);
  Library korvel("", korvelPath);
  const auto patches = engine.target(kTargetType);
  if (patches.empty()) {
    std::fprintf(stderr, "%s: the engine made no profiling target\n", tool);
    return false;
  }
  Measured measured{engine, {}, {}};
  for (const auto& p : patches) {
    const double dots[4] = {p[0] / 100, p[1] / 100, p[2] / 100, p[3] / 100};
    double lab[3] = {0, 0, 0};
    korvel.call(VDT_FN(KvSimulatorPrintLab), dots, kConditionM1, lab);
    const KvHandle t = engine.color(p.data(), 4, KV_CS_CMYK);
    const KvHandle m = engine.color(lab, 3, KV_CS_LAB);
    if (t)
      measured.targets.push_back(t);
    if (m)
      measured.measurements.push_back(m);
    if (!t || !m) {
      std::fprintf(stderr, "%s: the engine refused a patch\n", tool);
      return false;
    }
  }

  // Every build is started first so that they share the machine's cores;
  // each is written under its description, then renamed to its file name.
  std::string work = folder + "/.cmyk-XXXXXX";
  if (!::mkdtemp(work.data())) {
    std::fprintf(stderr, "%s: could not make a working folder in %s\n", tool, folder.c_str());
    return false;
  }
  constexpr size_t n = std::size(kSeparations);
  Build builds[n];
  KvHandle creators[n] = {};
  KvProfileCreatorCallbacks callbacks[n];
  auto builtPath = [&](size_t i) { return work + "/" + kSeparations[i].description + ".icc"; };
  // Waits for the builds that started, releases the creators and takes the
  // working folder away with whatever is left in it.
  auto finish = [&](size_t started) {
    for (size_t j = 0; j < started; ++j) {
      std::unique_lock lock(builds[j].m);
      builds[j].cv.wait(lock, [&] { return builds[j].ended; });
    }
    for (size_t j = 0; j < n; ++j) {
      if (creators[j] > 0)
        engine.releaseCreator(creators[j]);
      ::unlink(builtPath(j).c_str());
    }
    ::rmdir(work.c_str());
  };
  for (size_t i = 0; i < n; ++i) {
    callbacks[i] = {1, &didBegin, &didUpdate, &didEnd, reinterpret_cast<int64_t>(&builds[i])};
    const KvHandle path = engine.string(builtPath(i));
    creators[i] = engine.creator(measured.targets, measured.measurements, path, &callbacks[i]);
    engine.releaseString(path);
    const KvHandle params = engine.params(kSeparations[i]);
    const bool started = creators[i] > 0 && params > 0 && engine.start(creators[i], params);
    if (params > 0)
      engine.releaseParams(params);
    if (!started) {
      std::fprintf(stderr, "%s: could not start the build of \"%s\"\n", tool, kSeparations[i].fileName);
      finish(i);
      return false;
    }
  }
  bool ok = true;
  for (size_t i = 0; i < n; ++i) {
    {
      std::unique_lock lock(builds[i].m);
      builds[i].cv.wait(lock, [&] { return builds[i].ended; });
    }
    if (builds[i].status != 0) {
      std::fprintf(stderr, "%s: the build of \"%s\" failed (status %lld)\n", tool, kSeparations[i].fileName,
                   static_cast<long long>(builds[i].status));
      ok = false;
    } else if (::rename(builtPath(i).c_str(), (folder + "/" + kSeparations[i].fileName).c_str()) != 0) {
      std::fprintf(stderr, "%s: could not write \"%s\"\n", tool, kSeparations[i].fileName);
      ok = false;
    }
  }
  finish(n);
  // The profiling program's name for the full-ink preview profile.
  if (ok) {
    try {
      const std::string preview = folder + "/FullInkPreviewProfile.icc";
      if (const int64_t e = vantor::replaceFile(folder + "/cmykPreview.icc", vantor::readFile(preview, vantor::kMaxProfileBytes)))
        vantor::fail(e);
    } catch (const vantor::Error& e) {
      std::fprintf(stderr, "%s: could not write \"cmykPreview.icc\" (error %lld)\n", tool, static_cast<long long>(e.code()));
      ok = false;
    }
  }
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <folder> <libVantor.so> <libKorvelDevice.so>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  ::mkdir(folder.c_str(), 0755);
  try {
    for (const auto& p : vantor::builtin::resourceProfiles())
      if (const int64_t e = vantor::replaceFile(folder + "/" + p.fileName, p.bytes))
        vantor::fail(e);
  } catch (const vantor::Error& e) {
    std::fprintf(stderr, "%s: could not write the profiles (error %lld)\n", argv[0], static_cast<long long>(e.code()));
    return 1;
  }
  try {
    // The binder takes a relative path from its own folder; these are the
    // caller's.
    if (!makeCmykProfiles(folder, std::filesystem::absolute(argv[2]), std::filesystem::absolute(argv[3]), argv[0]))
      return 1;
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
