#pragma once
// Small TIFFs for the image processor and sampling tests, written with
// libtiff as a scanner's driver writes them, and the scanner log's text.

#include "core/Logger.h"
#include "scanner/ScannerLog.h"

#include <QFile>
#include <QString>

#include <tiffio.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace scanimagetest {

struct TiffLayout {
  int width = 16, height = 16;
  int bits = 8;              // 8, 16, or 32 for floating point
  int samples = 3;
  uint16_t compression = COMPRESSION_NONE;
  uint16_t unit = RESUNIT_INCH;
  double xres = 300, yres = 300;  // 0: no tag
  bool separatePlanes = false;
  uint16_t alpha = EXTRASAMPLE_ASSOCALPHA;  // of a fourth sample
};

// `pixel(x, y)` gives the samples of a pixel in the file's own scale.
inline bool writeTiff(const QString& path, const TiffLayout& s,
                      const std::function<std::vector<uint32_t>(int, int)>& pixel) {
  TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "w");
  if (!t)
    return false;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(s.width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(s.height));
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(s.samples));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(s.bits));
  TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, s.bits == 32 ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, s.samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, s.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_COMPRESSION, s.compression);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(8));
  if (s.samples == 4) {
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &s.alpha);
  }
  if (s.xres > 0) {
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, s.unit);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(s.xres));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(s.yres));
  }
  const int bytes = s.bits / 8;
  // One pass of all samples, or one pass per sample in separate planes.
  const int passes = s.separatePlanes ? s.samples : 1, perPass = s.separatePlanes ? 1 : s.samples;
  std::vector<uint8_t> line(static_cast<size_t>(s.width) * perPass * bytes);
  bool ok = true;
  for (int pass = 0; pass < passes; ++pass)
  for (int y = 0; y < s.height && ok; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const std::vector<uint32_t> v = pixel(x, y);
      for (int k = 0; k < perPass; ++k) {
        const int c = pass + k;
        const uint32_t value = c < static_cast<int>(v.size()) ? v[c] : (s.bits == 16 ? 65535u : 255u);
        uint8_t* at = line.data() + (static_cast<size_t>(x) * perPass + k) * bytes;
        if (bytes == 1)
          *at = static_cast<uint8_t>(value);
        else if (bytes == 2)
          *reinterpret_cast<uint16_t*>(at) = static_cast<uint16_t>(value);
        else
          *reinterpret_cast<float*>(at) = static_cast<float>(value) / 255.0f;
      }
    }
    ok = TIFFWriteScanline(t, line.data(), static_cast<uint32_t>(y), static_cast<uint16_t>(pass)) >= 0;
  }
  TIFFClose(t);
  return ok;
}

inline std::vector<uint32_t> grey(uint32_t v) { return {v, v, v}; }

inline QString scannerLogText() {
  QFile f(scannerLog()->filePath());
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace scanimagetest
