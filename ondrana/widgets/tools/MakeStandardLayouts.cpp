// Writes the layouts of the printed standards that the display check offers
// (run by the build):
//   ondrana_make_standard_layouts <folder>
// into <folder>/WedgeLayouts and <folder>/TestCharts, under the names the
// program looks for. Each is a CxF3 patch-set document written by the engine:
// the patches' CMYK targets as "Target" objects, without the program's
// version stamp, so that every version of the program reads it as an engine
// file.
//
// The layouts are our own (StandardPatchSetLayouts.h). A layout that comes
// out with another number of patches, or with a CMYK value twice (a
// reference is matched to the layout by CMYK value), stops the build.

#include "widgets/StandardPatchSetFiles.h"
#include "widgets/StandardPatchSetLayouts.h"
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

using namespace standardlayouts;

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
