#pragma once
// Prints on the virtual press as the chart printer lays them: folders of
// TIFF pages that name their patch grid.
#include <tiffio.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kvtest {

// A 150 ppi CMYK page of 2 x 1.5 in with a grid of 2 rows of 3 patches of
// 0.3 in, 0.5 in from the left and 0.4 in from the top, each patch its own
// inks; the description says where the grid is unless told otherwise.
struct GridPage {
  std::array<std::array<double, 4>, 6> inks;
  std::string description = "patch-grid/1 rows=2 columns=3 left=0.5000 top=0.4000 cell-width=0.3000 cell-height=0.3000";
  bool resolution = true;
};

inline bool writeGridPage(const std::string& path, const GridPage& g) {
  const int w = 300, h = 225, left = 75, top = 60, cell = 45;
  TIFF* t = TIFFOpen(path.c_str(), "w");
  if (!t) return false;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
  if (g.resolution) {
    TIFFSetField(t, TIFFTAG_XRESOLUTION, 150.0f);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, 150.0f);
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  }
  if (!g.description.empty()) TIFFSetField(t, TIFFTAG_IMAGEDESCRIPTION, g.description.c_str());
  std::vector<unsigned char> line(static_cast<size_t>(w) * 4);
  bool ok = true;
  for (int y = 0; y < h && ok; ++y) {
    for (int x = 0; x < w; ++x) {
      const int c = (x - left) / cell, r = (y - top) / cell;
      const bool in = x >= left && y >= top && c < 3 && r < 2;
      for (int k = 0; k < 4; ++k)
        line[static_cast<size_t>(x * 4 + k)] =
            in ? static_cast<unsigned char>(std::lround(g.inks[static_cast<size_t>(r * 3 + c)][static_cast<size_t>(k)] * 255)) : 0;
    }
    ok = TIFFWriteScanline(t, line.data(), static_cast<uint32_t>(y), 0) >= 0;
  }
  TIFFClose(t);
  return ok;
}

inline GridPage tints(double base) {
  GridPage g;
  for (size_t i = 0; i < 6; ++i) g.inks[i] = {base, 0.15 * static_cast<double>(i), 0.1, i == 5 ? 0.5 : 0.0};
  return g;
}

inline std::string pressFolder() { return std::string(std::getenv("XDG_DATA_HOME")) + "/KorvelDevice/Virtual Press"; }

inline void makeFolders(const std::string& path) {
  std::string at;
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0700);
}

// A print laid as the chart printer lays it: a folder of page files.
inline void layPrint(const std::string& name, const std::vector<GridPage>& pages) {
  const std::string folder = pressFolder() + "/" + name;
  makeFolders(folder);
  for (size_t i = 0; i < pages.size(); ++i)
    ASSERT_TRUE(writeGridPage(folder + "/page-00" + std::to_string(i + 1) + ".tif", pages[i]));
}

} // namespace kvtest
