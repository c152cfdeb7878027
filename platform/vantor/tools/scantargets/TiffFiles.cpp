/*
 * Stores pictures as strip TIFFs through libtiff and reads them back as 16-bit RGB. Both writers
 * hand a row callback to one shared template, which sets the tags, pulls the rows from top to
 * bottom and then moves the finished file into place. The reader accepts only contiguous RGB of 8
 * or 16 bits and brings both depths to the same scale. A failure surfaces as std::runtime_error
 * with the path in its text.
 */
#include "TiffFiles.h"

#include <tiffio.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace scantargets {

namespace {

struct TiffCloser {
  void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

void fail(const std::string& what, const std::string& path) { throw std::runtime_error(what + ": " + path); }

template <typename Rows>
void write(const std::string& path, int width, int height, int samples, int bits, bool lzw, double ppi,
           Rows&& rowAt) {
  const std::string temporary = path + ".part";
  {
    // The handle has its own block because TIFFClose writes out the last strip and the directory;
    // a rename before that would publish an incomplete file.
    TiffFile t(TIFFOpen(temporary.c_str(), "w"));
    if (!t)
      fail("cannot write", temporary);
    // TIFFSetField is variadic, so the casts must match the type libtiff expects for each tag. The
    // layout tags have to be set before the first scanline, which fixes the strip structure.
    TIFFSetField(t.get(), TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(t.get(), TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(t.get(), TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(samples));
    TIFFSetField(t.get(), TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(bits));
    TIFFSetField(t.get(), TIFFTAG_PHOTOMETRIC, samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(t.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t.get(), TIFFTAG_COMPRESSION, lzw ? COMPRESSION_LZW : COMPRESSION_NONE);
    TIFFSetField(t.get(), TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(16));
    TIFFSetField(t.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t.get(), TIFFTAG_XRESOLUTION, static_cast<float>(ppi));
    TIFFSetField(t.get(), TIFFTAG_YRESOLUTION, static_cast<float>(ppi));
    for (int y = 0; y < height; ++y)
      if (TIFFWriteScanline(t.get(), rowAt(y), static_cast<uint32_t>(y), 0) < 0)
        fail("cannot write", temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    fail("cannot write", path);
  }
}

} // namespace

void writeTiff(const std::string& path, const Picture& picture, TiffOptions options) {
  if (options.bits == 16) {
    write(path, picture.width, picture.height, 3, 16, options.lzw, picture.ppi,
          [&](int y) { return const_cast<uint16_t*>(picture.at(0, y)); });
    return;
  }
  std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 3);
  write(path, picture.width, picture.height, 3, 8, options.lzw, picture.ppi, [&](int y) {
    const uint16_t* in = picture.at(0, y);
    // Rounds to the nearest 8-bit value and undoes the reader's times 257 exactly: 128 gives 0,
    // 129 gives 1, 65535 gives 255. The sum is computed as int, so it cannot wrap at 16 bits.
    for (size_t i = 0; i < row.size(); ++i)
      row[i] = static_cast<uint8_t>((in[i] + 128) / 257);
    return row.data();
  });
}

void writeGreyTiff(const std::string& path, int width, int height, const std::vector<uint8_t>& grey, double ppi) {
  write(path, width, height, 1, 8, false, ppi,
        [&](int y) { return const_cast<uint8_t*>(&grey[static_cast<size_t>(y) * width]); });
}

Picture readTiff(const std::string& path) {
  TiffFile t(TIFFOpen(path.c_str(), "r"));
  if (!t)
    fail("cannot read", path);
  uint32_t width = 0, height = 0;
  uint16_t samples = 0, bits = 0, planar = PLANARCONFIG_CONTIG;
  float ppi = 0;
  TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &height);
  // The defaulted getters supply 1 for a missing sample count or depth, so such a file fails the
  // check below. A file without a resolution tag keeps ppi at 0.
  TIFFGetFieldDefaulted(t.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(t.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(t.get(), TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetField(t.get(), TIFFTAG_XRESOLUTION, &ppi);
  if (samples != 3 || (bits != 8 && bits != 16) || planar != PLANARCONFIG_CONTIG || TIFFIsTiled(t.get()))
    fail("not an RGB scan", path);
  Picture p;
  p.width = static_cast<int>(width);
  p.height = static_cast<int>(height);
  p.ppi = ppi;
  p.rgb.resize(static_cast<size_t>(width) * height * 3);
  // Sized in bytes: three per pixel at 8 bits, six at 16.
  std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(t.get())));
  for (uint32_t y = 0; y < height; ++y) {
    if (TIFFReadScanline(t.get(), row.data(), y, 0) < 0)
      fail("cannot read", path);
    uint16_t* out = p.at(0, static_cast<int>(y));
    // Times 257 maps 255 to 65535, full scale at either depth. libtiff has already put 16-bit
    // samples into the machine's byte order.
    for (size_t i = 0; i < static_cast<size_t>(width) * 3; ++i)
      out[i] = bits == 16 ? reinterpret_cast<const uint16_t*>(row.data())[i] : static_cast<uint16_t>(row[i] * 257);
  }
  return p;
}

} // namespace scantargets
