// Speed of a colour book of 3,000 swatches with spectra: writing it, opening
// it with its contents, and searching it. Targets: write under 1 s, open
// under 200 ms, a search under 20 ms.

#include "MarluneColor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Times saving, opening and searching a made-up colour book of this many swatches. makeBook builds
// it in memory with values computed from the index, so each run does the same work. savedBook
// writes it once, on first use, and the open and file-search benchmarks share that file. The write
// benchmark builds a new deck in each pass, since a deck can be saved just once.
constexpr int kSwatches = 3000;

MCFandeckRef makeBook() {
  MCFandeckRef deck = MCFandeckCreateEmpty();
  MCFandeckSetTitle(deck, "Benchmark Book");
  // 380 to 730 in steps of 10, both ends included, is 36 values: the size of reflectance below.
  MCFandeckSetSpectralDataInfo(deck, 380, 730, 10);
  const char* bases[4] = {"Cyan", "Magenta", "Yellow", "Black"};
  MCFandeckSetInkBases(deck, 4, bases);
  std::vector<double> reflectance(36);
  for (int i = 0; i < kSwatches; ++i) {
    MCSwatchRef s = MCSwatchCreate();
    const std::string number = "MC " + std::to_string(1000 + i) + (i % 2 ? " C" : " U");
    const std::string name = "Colour " + std::to_string(i);
    MCSwatchSetNumber(s, number.c_str());
    MCSwatchSetName(s, name.c_str());
    MCSwatchSetCompanyName(s, "Marlune");
    MCSwatchSetPageDisplayNumber(s, std::to_string(i / 7 + 1).c_str());
    // Stays within L 20 to 89, a -40 to 39 and b -29 to 30; a book with an L above 100 would fail
    // to open.
    const double lab[3] = {20.0 + i % 70, -40.0 + i % 80, 30.0 - i % 60};
    MCSwatchSetColor(s, kMCColorSpaceLab, 3, lab);
    const double rgb[3] = {double(i % 256), double((i * 3) % 256), double((i * 7) % 256)};
    MCSwatchSetColor(s, kMCColorSpaceRGB, 3, rgb);
    MCSwatchSetHTML(s, "#123456");
    for (size_t k = 0; k < reflectance.size(); ++k)
      reflectance[k] = 0.001 * ((i * 13 + k * 17) % 1000);
    MCSwatchSetSpectralData(s, reflectance.size(), reflectance.data());
    const char* names[2] = {"Cyan", "Yellow"};
    // The shares add up to 100: i = 49 gives 79 and 21.
    const double shares[2] = {30.0 + i % 50, 70.0 - i % 50};
    MCSwatchSetInkFormulation(s, 2, names, shares);
    MCFandeckAppendSwatch(deck, s);
  }
  return deck;
}

// A private folder for the run, removed with what is in it at exit.
char gFolder[] = "/tmp/mc-bench-XXXXXX";

const char* tempFolder() {
  // mkdtemp replaces the X's in gFolder in place, so it can work just once. The static initialiser
  // runs it on the first call, and later calls return the finished name.
  static const bool made = [] {
    if (!::mkdtemp(gFolder))
      std::abort();
    std::atexit([] { std::filesystem::remove_all(gFolder); });
    return true;
  }();
  (void)made;
  return gFolder;
}

std::string tempPath(const char* name) {
  return std::string(tempFolder()) + "/" + name;
}

const std::string& savedBook() {
  static const std::string path = [] {
    const std::string p = tempPath("book.deck");
    MCFandeckRef deck = makeBook();
    if (!MCFandeckSaveToDatabase(deck, p.c_str()))
      std::abort();
    MCFandeckDestroy(deck);
    return p;
  }();
  return path;
}

void BM_WriteDeck(benchmark::State& state) {
  // A path prefix, not a folder: the files become x0.deck, x1.deck and so on inside the temporary
  // folder.
  const std::string folder = tempPath("x");
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MCFandeckRef deck = makeBook();
    const std::string path = folder + std::to_string(n++) + ".deck";
    state.ResumeTiming();
    if (!MCFandeckSaveToDatabase(deck, path.c_str()))
      state.SkipWithError("save failed");
    state.PauseTiming();
    MCFandeckDestroy(deck);
    std::remove(path.c_str());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WriteDeck)->Unit(benchmark::kMillisecond);

void BM_OpenDeckWithContents(benchmark::State& state) {
  const std::string& path = savedBook();
  for (auto _ : state) {
    MCFandeckRef deck = MCFandeckCreate(path.c_str(), true);
    // A null deck is caught before its swatches are counted, and destroying it afterwards does
    // nothing.
    if (!deck || MCFandeckGetSwatchCount(deck) != kSwatches)
      state.SkipWithError("open failed");
    MCFandeckDestroy(deck);
  }
}
BENCHMARK(BM_OpenDeckWithContents)->Unit(benchmark::kMillisecond);

// A deck with a path searches in its file. The contents are loaded too, so that hit 0 can be
// turned into a swatch.
void BM_SearchInFile(benchmark::State& state) {
  MCFandeckRef deck = MCFandeckCreate(savedBook().c_str(), true);
  for (auto _ : state) {
    // The names begin with a capital but still match: 12, 120 to 129 and 1200 to 1299 make 111
    // hits.
    MCSearchResultsRef r = MCFandeckPerformSearch(deck, "colour 12");
    benchmark::DoNotOptimize(MCSearchResultsGetSwatch(r, 0));
    MCSearchResultsRelease(r);
  }
  MCFandeckDestroy(deck);
}
BENCHMARK(BM_SearchInFile)->Unit(benchmark::kMillisecond);

// This deck was never saved, so the search runs over its swatches in memory. Just the count is
// read: unsaved swatches all have ID -1, which can't tell hits apart.
void BM_SearchInMemory(benchmark::State& state) {
  MCFandeckRef deck = makeBook();
  for (auto _ : state) {
    MCSearchResultsRef r = MCFandeckPerformSearch(deck, "colour 12");
    benchmark::DoNotOptimize(MCSearchResultsGetCount(r));
    MCSearchResultsRelease(r);
  }
  MCFandeckDestroy(deck);
}
BENCHMARK(BM_SearchInMemory)->Unit(benchmark::kMillisecond);

} // namespace
