// Chart pages saved as CMYK TIFF files become pages of the virtual print.

#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Simulator.h"

namespace kv {

namespace {

void quiet(const char*, const char*, va_list) {}

struct Tiff {
  TIFF* t = nullptr;
  ~Tiff() {
    if (t) TIFFClose(t);
  }
};

} // namespace

int64_t addTiffPage(const std::string& path, int64_t rows, int64_t columns, double left, double top, double width,
                    double height) {
  if (rows < 1 || columns < 1 || rows > 1000 || columns > 1000) return -1;
  TIFFErrorHandler oldError = TIFFSetErrorHandler(quiet);
  TIFFErrorHandler oldWarning = TIFFSetWarningHandler(quiet);
  Tiff tiff;
  tiff.t = TIFFOpen(path.c_str(), "r");
  TIFFSetErrorHandler(oldError);
  TIFFSetWarningHandler(oldWarning);
  if (!tiff.t) return -1;
  uint32_t w = 0, h = 0;
  uint16_t spp = 0, bps = 0, photometric = 0, planar = PLANARCONFIG_CONTIG;
  TIFFGetField(tiff.t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tiff.t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(tiff.t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(tiff.t, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(tiff.t, TIFFTAG_PLANARCONFIG, &planar);
  if (!TIFFGetField(tiff.t, TIFFTAG_PHOTOMETRIC, &photometric)) return -1;
  if (photometric != PHOTOMETRIC_SEPARATED || spp < 4 || (bps != 8 && bps != 16) || w == 0 || h == 0) return -1;
  if (w > 60000 || h > 60000) return -1;

  if (width <= 0 || height <= 0) {
    left = 0;
    top = 0;
    width = w;
    height = h;
  }
  double cellW = width / static_cast<double>(columns), cellH = height / static_cast<double>(rows);
  std::vector<double> sums(static_cast<size_t>(rows * columns * 4), 0.0);
  std::vector<double> counts(static_cast<size_t>(rows * columns), 0.0);
  tmsize_t lineSize = TIFFScanlineSize(tiff.t);
  if (lineSize <= 0) return -1;
  std::vector<unsigned char> line(static_cast<size_t>(lineSize));
  double maxValue = bps == 8 ? 255.0 : 65535.0;

  auto sampleAt = [&](const unsigned char* buf, size_t index) -> double {
    if (bps == 8) return buf[index];
    uint16_t v;
    std::memcpy(&v, buf + index * 2, 2);
    return v;
  };

  for (int k = 0; k < (planar == PLANARCONFIG_CONTIG ? 1 : 4); ++k) {
    for (uint32_t y = 0; y < h; ++y) {
      // Only the middle half of each cell counts: the edges may show gaps or
      // the neighbour's ink.
      double fy = (y + 0.5 - top) / cellH;
      int64_t r = static_cast<int64_t>(std::floor(fy));
      double inY = fy - static_cast<double>(r);
      if (r < 0 || r >= rows || inY < 0.25 || inY > 0.75) continue;
      if (TIFFReadScanline(tiff.t, line.data(), y, static_cast<uint16_t>(k)) < 0) return -1;
      for (uint32_t x = 0; x < w; ++x) {
        double fx = (x + 0.5 - left) / cellW;
        int64_t c = static_cast<int64_t>(std::floor(fx));
        double inX = fx - static_cast<double>(c);
        if (c < 0 || c >= columns || inX < 0.25 || inX > 0.75) continue;
        size_t cell = static_cast<size_t>(r * columns + c);
        if (planar == PLANARCONFIG_CONTIG) {
          for (int s = 0; s < 4; ++s) sums[cell * 4 + s] += sampleAt(line.data(), x * spp + s) / maxValue;
          counts[cell] += 1;
        } else {
          sums[cell * 4 + k] += sampleAt(line.data(), x) / maxValue;
          if (k == 0) counts[cell] += 1;
        }
      }
    }
  }
  Page page;
  page.rows = rows;
  page.columns = columns;
  for (size_t cell = 0; cell < counts.size(); ++cell) {
    std::array<double, 4> v{0, 0, 0, 0};
    if (counts[cell] > 0)
      for (int s = 0; s < 4; ++s) v[static_cast<size_t>(s)] = sums[cell * 4 + s] / counts[cell];
    page.cmyk.push_back(v);
  }
  pages().push_back(std::move(page));
  return static_cast<int64_t>(pages().size()) - 1;
}

} // namespace kv
