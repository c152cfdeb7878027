#pragma once
// A page of patches as a separated CMYK TIFF, 8 bits per ink, 40 pixels per
// centimetre and 24 pixels (6 mm) a patch. The page names its patch grid
// (inches from its top-left corner) as the chart pages do, so that a print
// of it can be laid on a press and read patch by patch. Shared by the wedge
// page's Save as and the build's drawing of the wedge artwork.

#include <QFile>
#include <QString>

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace patchgridtiff {

// `inksAt(row, column)` gives the patch's four inks in percent (paper: all 0).
template <class InksAt>
bool write(const QString& path, int rows, int columns, InksAt&& inksAt) {
  const int cell = 24;
  const int width = columns * cell;
  const int height = rows * cell;
  if (width <= 0 || height <= 0) return false;
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  if (!tif) return false;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
  TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, 40.0f);
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, 40.0f);
  const double cellInches = cell / 40.0 / 2.54;
  char description[160];
  std::snprintf(description, sizeof description,
                "patch-grid/1 rows=%d columns=%d left=0.0000 top=0.0000 cell-width=%.4f cell-height=%.4f", rows,
                columns, cellInches, cellInches);
  TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, description);
  // Every scan line of a row of patches is the same: the patches' inks are
  // asked once a row, not once a pixel. Each line is written from a copy, as
  // an encoder may change the buffer it is handed.
  std::vector<unsigned char> row(size_t(width) * 4), line(row.size());
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    if (y % cell == 0)
      for (int column = 0; column < columns; ++column) {
        const std::array<double, 4> inks = inksAt(y / cell, column);
        unsigned char pixel[4];
        for (int ink = 0; ink < 4; ++ink)
          pixel[ink] = (unsigned char)std::lround(std::clamp(inks[size_t(ink)], 0.0, 100.0) * 2.55);
        for (int x = column * cell; x < (column + 1) * cell; ++x)
          std::copy(pixel, pixel + 4, row.begin() + std::ptrdiff_t(x) * 4);
      }
    line = row;
    ok = TIFFWriteScanline(tif, line.data(), uint32_t(y), 0) == 1;
  }
  TIFFClose(tif);
  return ok;
}

}  // namespace patchgridtiff
