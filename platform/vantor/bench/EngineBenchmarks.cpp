// Speed of the engine's hot paths, through the exported C functions:
//   CIEDE2000 with the colours already made, and single-colour conversions
//   through a cached Lab→CMYK transform, beside LittleCMS called directly.
// Run the Release build: build/bench/platform/vantor/vantor_benchmarks

#include "Vantor.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Fills a pool of n Lab handles from a fixed seed, so each run measures the same colours. The
// caller owns the handles and releases each with KvColorRelease. The LittleCMS and formula-only
// benchmarks repeat this seed, these ranges and this draw order to work on the same numbers;
// change them together.
std::vector<KvHandle> labColours(size_t n) {
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> L(5, 95), ab(-80, 80);
  std::vector<KvHandle> v;
  for (size_t i = 0; i < n; ++i) {
    // A braced list is evaluated left to right, so L is drawn first and then the two ab values.
    // Function arguments would give no such order.
    const double c[3] = {L(rng), ab(rng), ab(rng)};
    int64_t err = 0;
    v.push_back(KvColorCreate(c, 3, KV_CS_LAB, 0, &err));
  }
  return v;
}

void BM_DeltaE2000(benchmark::State& state) {
  const auto colours = labColours(1024);
  size_t i = 0;
  for (auto _ : state) {
    int64_t err = 0;
    // The mask wraps the index because the pool size, 1024, is a power of two: at i = 1023 the
    // pair is 1023 and 0. A new pool size needs a new mask.
    benchmark::DoNotOptimize(KvCalculateDeltaE2000(colours[i & 1023], colours[(i + 1) & 1023], 1, 1, 1, &err));
    ++i;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  for (KvHandle h : colours)
    KvColorRelease(h);
}
BENCHMARK(BM_DeltaE2000);

// Takes the same pairs as BM_DeltaE2000, but from plain structs in one array, with no handles.
void BM_DeltaE2000_LittleCms(benchmark::State& state) {
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> L(5, 95), ab(-80, 80);
  std::vector<cmsCIELab> v(1024);
  for (auto& c : v)
    c = {L(rng), ab(rng), ab(rng)};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cmsCIE2000DeltaE(&v[i & 1023], &v[(i + 1) & 1023], 1, 1, 1));
    ++i;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DeltaE2000_LittleCms);

const std::string kLab = std::string(VANTOR_PROFILE_DIR) + "/Korvel Generic Lab Profile.icm";
const std::string kCmyk = std::string(VANTOR_PROFILE_DIR) + "/VDT Generic CMYK Profile.icc";

// The path string is needed only for the call and is released here; the profile handle passes to
// the caller.
KvHandle openProfile(const std::string& path) {
  KvHandle s = KvUniStringCreate(path.c_str());
  int64_t err = 0;
  KvHandle p = KvProfileFromPathCreate(s, &err);
  KvUniStringRelease(s);
  return p;
}

void BM_TransformLabToCmyk(benchmark::State& state) {
  KvHandle profiles[] = {openProfile(kLab), openProfile(kCmyk)};
  // One entry per profile, with the same value that the LittleCMS benchmark passes as its intent.
  const int32_t intents[] = {1, 1};
  int64_t err = 0;
  // Created once ahead of the loop, so the timing holds conversions and not the setup.
  KvHandle t = KvTransformCreate(profiles, 2, intents, &err);
  if (err != 0) {
    state.SkipWithError("no transform");
    return;
  }
  const auto colours = labColours(1024);
  size_t i = 0;
  for (auto _ : state) {
    // The old i is masked and then advanced, so the 1025th pass is back at colour 0. Each pass
    // releases its result, so that release is part of the measured time.
    KvHandle out = KvTransformDoTransform(t, colours[i++ & 1023], &err);
    benchmark::DoNotOptimize(out);
    KvColorRelease(out);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  for (KvHandle h : colours)
    KvColorRelease(h);
  KvTransformRelease(t);
  KvProfileRelease(profiles[0]);
  KvProfileRelease(profiles[1]);
}
BENCHMARK(BM_TransformLabToCmyk);

void BM_TransformLabToCmyk_LittleCms(benchmark::State& state) {
  cmsHPROFILE lab = cmsOpenProfileFromFile(kLab.c_str(), "r"), cmyk = cmsOpenProfileFromFile(kCmyk.c_str(), "r");
  // TYPE_Lab_DBL matches the three doubles of cmsCIELab, so the structs are passed as they are;
  // TYPE_CMYK_DBL fills the four doubles of out. NOCACHE turns off LittleCMS's reuse of the last
  // pixel's result.
  cmsHTRANSFORM t = cmsCreateTransform(lab, TYPE_Lab_DBL, cmyk, TYPE_CMYK_DBL, 1, cmsFLAGS_NOCACHE);
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> L(5, 95), ab(-80, 80);
  std::vector<cmsCIELab> v(1024);
  for (auto& c : v)
    c = {L(rng), ab(rng), ab(rng)};
  size_t i = 0;
  double out[4];
  for (auto _ : state) {
    cmsDoTransform(t, &v[i++ & 1023], out, 1);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  cmsDeleteTransform(t);
  cmsCloseProfile(lab);
  cmsCloseProfile(cmyk);
}
BENCHMARK(BM_TransformLabToCmyk_LittleCms);

} // namespace

#include "science/ColorScience.h"

namespace {
// Calls the formula on plain values, so the gap to BM_DeltaE2000 shows what the handles and the
// exported function add.
void BM_DeltaE2000_FormulaOnly(benchmark::State& state) {
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> L(5, 95), ab(-80, 80);
  std::vector<vantor::science::Lab> v(1024);
  for (auto& c : v)
    c = {L(rng), ab(rng), ab(rng)};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vantor::science::deltaE2000(v[i & 1023], v[(i + 1) & 1023], 1, 1, 1));
    ++i;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DeltaE2000_FormulaOnly);
} // namespace

namespace {
// The cost of one handle's life, useful for judging the benchmarks that create or release handles
// inside their loops.
void BM_ColorCreateRelease(benchmark::State& state) {
  const double v[3] = {50, 10, 10};
  for (auto _ : state) {
    int64_t err = 0;
    KvHandle h = KvColorCreate(v, 3, KV_CS_LAB, 0, &err);
    benchmark::DoNotOptimize(h);
    KvColorRelease(h);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ColorCreateRelease);
} // namespace

namespace {

// 10,000 reflectance spectra (380-730 nm, 10 nm) to L*a*b* through one
// definition, the colours already made; the results are released outside
// the timing.
void BM_SpectraToLabThroughDefinition(benchmark::State& state) {
  constexpr int kCount = 10000;
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> r(0.02, 0.95);
  std::vector<KvHandle> spectra;
  for (int i = 0; i < kCount; ++i) {
    // 380 to 730 nm in steps of 10 gives 35 intervals, hence 36 samples.
    double s[36];
    for (double& v : s)
      v = r(rng);
    int64_t err = 0;
    spectra.push_back(KvColorCreate(s, 36, KV_CS_SPECTRAL, 0, &err));
  }
  const KvHandle definition = KvCreateD502degLabColorSpaceDefinition();
  for (auto _ : state) {
    int64_t err = 0;
    const KvHandle* out = KvConvertColorsWithColorSpaceDefinition(spectra.data(), kCount, definition, &err);
    state.PauseTiming();
    if (err != 0 || out == nullptr) {
      // SkipWithError does not leave the loop by itself; the break keeps the release loop from
      // reading a null result.
      state.SkipWithError("conversion failed");
      break;
    }
    for (int i = 0; i < kCount; ++i)
      KvColorRelease(out[i]);
    // The timer must run again before the next pass, or its conversion would go unmeasured.
    state.ResumeTiming();
  }
  // One pass converts the whole batch, so 50 passes count as 500,000 items. The cast comes first
  // to keep the product in 64 bits.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
  KvColorSpaceDefinitionRelease(definition);
  for (KvHandle h : spectra)
    KvColorRelease(h);
}
} // namespace
BENCHMARK(BM_SpectraToLabThroughDefinition)->Unit(benchmark::kMillisecond);
