// Writes the layouts of the printed standards that the display check offers
// (run by the build):
//   ondrana_make_standard_layouts <folder>
// into <folder>/WedgeLayouts and <folder>/TestCharts, under the names the
// program looks for. Each is a CxF3 patch-set document written by the engine:
// the patches' CMYK targets as "Target" objects, without the program's
// version stamp, so that every version of the program reads it as an engine
// file.
//
// The layouts are our own: each standard has its number of patches, made of
// solids and tint ramps of the four inks, two-colour overprints, grey
// balance steps and, for the charts, a CMYK grid. A layout that comes out with
// another number of patches, or with a CMYK value twice (a reference is
// matched to the layout by CMYK value), stops the build.

#include "StandardPatchSetFiles.h"
#include "Vantor.h"
#include "VantorProfiling.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

using Cmyk = std::array<double, 4>;
using Layout = std::vector<Cmyk>;
using Levels = std::initializer_list<double>;

// Each ink alone at every level, cyan first.
void addRamps(Layout& layout, Levels levels) {
  for (int ink = 0; ink < 4; ++ink)
    for (double level : levels) {
      Cmyk patch{};
      patch[ink] = level;
      layout.push_back(patch);
    }
}

// Cyan + magenta, cyan + yellow, magenta + yellow, each at every level.
void addOverprints(Layout& layout, Levels levels) {
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& pair : pairs)
    for (double level : levels) {
      Cmyk patch{};
      patch[pair[0]] = patch[pair[1]] = level;
      layout.push_back(patch);
    }
}

// Near-neutral three-colour greys: magenta and yellow below cyan, as a
// press needs them for a neutral, meeting it at 0 and 100 %.
void addGreyBalance(Layout& layout, Levels cyanLevels, double black) {
  for (double cyan : cyanLevels) {
    const double other = std::round(0.6 * cyan + 0.004 * cyan * cyan);
    layout.push_back({cyan, other, other, black});
  }
}

// Every combination of the levels, cyan changing fastest and black slowest.
void addGrid(Layout& layout, Levels inkLevels, Levels blackLevels) {
  for (double black : blackLevels)
    for (double yellow : inkLevels)
      for (double magenta : inkLevels)
        for (double cyan : inkLevels)
          layout.push_back({cyan, magenta, yellow, black});
}

// A digital control strip: solids and overprints first, paper last.
Layout controlStrip() {
  Layout layout;
  addRamps(layout, {100});
  addOverprints(layout, {100});
  addGreyBalance(layout, {100}, 0);
  addRamps(layout, {90, 75, 60, 50, 40, 25, 10});
  addOverprints(layout, {70, 40});
  addGreyBalance(layout, {5, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 0);
  addGreyBalance(layout, {60}, 100);
  layout.push_back({0, 0, 0, 0});
  return layout;
}

// A media wedge: paper first, then ramps in steps of ten, overprints and
// greys up to the three-colour solid.
Layout mediaWedge() {
  Layout layout;
  layout.push_back({0, 0, 0, 0});
  addRamps(layout, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  addOverprints(layout, {100, 80, 60, 40, 20});
  addGreyBalance(layout, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 100}, 0);
  return layout;
}

// The larger chart: a grid under three black levels, then ramps and greys at
// levels the grid does not have.
Layout largeChart() {
  Layout layout;
  addGrid(layout, {0, 10, 20, 30, 40, 55, 70, 100}, {0, 40, 80});
  addRamps(layout, {5, 15, 25, 35, 45, 50, 60, 65, 75, 85, 90, 95});
  for (double black : {0, 40, 80})
    addGreyBalance(layout, {5, 15, 25, 35, 45, 50, 60, 65, 75, 85, 95}, black);
  return layout;
}

// The smaller chart: ramps and greys at levels the grid does not have, then
// the grid under four black levels.
Layout smallChart() {
  Layout layout;
  addRamps(layout, {3, 5, 10, 15, 25, 30, 35, 45, 55, 65, 75, 90});
  addGreyBalance(layout, {5, 10, 15, 25, 30, 35, 45, 50, 55, 65, 70, 75, 85, 90, 95, 98}, 0);
  addGrid(layout, {0, 20, 40, 60, 80, 100}, {0, 20, 50, 80});
  return layout;
}

struct Standard {
  int type;
  Layout (*layout)();
  size_t patchCount;
};

const Standard kStandards[] = {
    {0, controlStrip, 54},
    {1, mediaWedge, 72},
    {2, largeChart, 1617},
    {3, smallChart, 928},
};

const StandardPatchSetFile* fileOf(int type) {
  for (const StandardPatchSetFile& file : kStandardPatchSetFiles)
    if (file.type == type)
      return &file;
  return nullptr;
}

bool fail(const std::string& text) {
  std::fprintf(stderr, "ondrana_make_standard_layouts: %s\n", text.c_str());
  return false;
}

// The layout as the engine writes it.
bool documentText(const Layout& layout, std::string& text) {
  int64_t error = 0;
  const KvHandle stream = KvCxf3OpenStream(&error);
  if (!stream || error)
    return fail("KvCxf3OpenStream failed, error " + std::to_string(error));
  std::vector<KvHandle> colors;
  bool ok = true;
  for (const Cmyk& patch : layout) {
    error = 0;
    const KvHandle color = KvColorCreate(patch.data(), 4, KV_CS_CMYK, 0, &error);
    if (!color || error) {
      ok = fail("KvColorCreate failed, error " + std::to_string(error));
      break;
    }
    colors.push_back(color);
  }
  const KvHandle target = KvUniStringCreateFromUtf8("Target");
  KvHandle message = 0;
  error = 0;
  if (ok && (!KvCxf3AddColors(stream, target, colors.data(), int32_t(colors.size()), 0, &message, &error) || error))
    ok = fail("KvCxf3AddColors failed, error " + std::to_string(error) +
              (message ? std::string(": ") + KvUniStringToUtf8(message) : std::string()));
  const char* written = nullptr;
  int64_t length = 0;
  error = 0;
  if (ok && (!KvCxf3WriteStream(stream, &written, &length, &error) || error || !written))
    ok = fail("KvCxf3WriteStream failed, error " + std::to_string(error));
  if (ok)
    text.assign(written, size_t(length));
  if (message)
    KvUniStringRelease(message);
  KvUniStringRelease(target);
  for (KvHandle color : colors)
    KvColorRelease(color);
  KvCxf3CloseStream(stream, nullptr);
  return ok;
}

// Written beside the file and renamed over it, so that a failed run leaves
// no half-written layout.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error)
    return fail("cannot make " + path.parent_path().string() + ": " + error.message());
  std::filesystem::path partial = path;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out.flush())
      return fail("cannot write " + partial.string());
  }
  std::filesystem::rename(partial, path, error);
  if (error)
    return fail("cannot rename " + partial.string() + ": " + error.message());
  return true;
}

bool writeStandard(const std::filesystem::path& folder, const Standard& standard) {
  const StandardPatchSetFile* file = fileOf(standard.type);
  if (!file)
    return fail("no file name for standard " + std::to_string(standard.type));
  const Layout layout = standard.layout();
  if (layout.size() != standard.patchCount)
    return fail(std::string(file->fileName) + ": " + std::to_string(layout.size()) + " patches instead of " +
                std::to_string(standard.patchCount));
  if (std::set<Cmyk>(layout.begin(), layout.end()).size() != layout.size())
    return fail(std::string(file->fileName) + ": a CMYK value occurs twice");
  std::string text;
  return documentText(layout, text) &&
         writeFile(folder / standardLayoutFolderName(*file) / file->fileName, text);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ondrana_make_standard_layouts <folder>\n");
    return 2;
  }
  for (const Standard& standard : kStandards)
    if (!writeStandard(argv[1], standard))
      return 1;
  return 0;
}
