#pragma once
// Printed pages read back: a tool's output, a TIFF's samples and
// Ghostscript's CMYK rendering of a PostScript page.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <tiffio.h>

#include <cstdint>
#include <vector>

namespace pagerender {

// The standard output of a program run to its end; empty when it failed.
inline QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The samples of a TIFF's first image, row after row (contiguous strips).
struct Samples {
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> data;
  int at(int x, int y, int c) const { return data[(static_cast<size_t>(y) * width + x) * channels + c]; }
};

inline Samples readSamples(const QString& path) {
  Samples s;
  TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!t) return s;
  uint32_t w = 0, h = 0;
  uint16_t spp = 1;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  s.width = static_cast<int>(w);
  s.height = static_cast<int>(h);
  s.channels = spp;
  s.data.resize(size_t{w} * h * spp);
  for (uint32_t y = 0; y < h; ++y)
    if (TIFFReadScanline(t, s.data.data() + size_t{y} * w * spp, y, 0) < 0) s.data.clear();
  TIFFClose(t);
  if (s.data.empty()) s = Samples();
  return s;
}

// Ghostscript's CMYK rendering of a PostScript file at dpi.
inline Samples renderCmyk(const QString& ps, int dpi) {
  const QString out = ps + QStringLiteral(".tif");
  run(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                             QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=tiff32nc"),
                             QStringLiteral("-r%1").arg(dpi), QStringLiteral("-sOutputFile=") + out, ps});
  return readSamples(out);
}

}  // namespace pagerender
