/*
 * Writes small TIFF pages from a list of patch inks, and reads back what a print left behind: the
 * sheet sizes in a PDF and the folders on the virtual press. One sampling function gives the value
 * of any pixel and feeds either tiles or scan lines, so both layouts hold the same picture. Sheet
 * sizes come from a pattern search over the raw bytes of the PDF. The press helpers chain: a name
 * from pressPrints goes to printPages, which looks it up under pressFolder.
 */
#include "PresselFixture.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <tiffio.h>

#include <cmath>

namespace presseltest {

int64_t PresselLibrary::print(int64_t object, const std::vector<std::string>& files, int64_t space,
                              int64_t orientation, const char* name) {
  // The table borrows the strings' own buffers, so it is good only while files lives unchanged. An
  // empty list goes to the library as a count of 0.
  std::vector<const char*> table;
  for (const std::string& f : files) table.push_back(f.c_str());
  return printTable(object, table.data(), static_cast<int32_t>(table.size()), space, orientation, name);
}

bool writePage(const std::string& path, const TestPage& p) {
  const int w = p.width ? p.width : p.marginX + p.columns * p.cell;
  const int h = p.height ? p.height : p.marginY + p.rows * p.cell;
  const int spp = p.rgb ? 3 : 4;
  TIFF* t = TIFFOpen(path.c_str(), "w");
  if (!t) return false;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, spp);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, p.rgb ? PHOTOMETRIC_RGB : PHOTOMETRIC_SEPARATED);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  if (p.tiled) {
    TIFFSetField(t, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(t, TIFFTAG_TILELENGTH, 16);
  } else {
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
  }
  if (p.resolution > 0) {
    TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(p.resolution));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(p.resolution));
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, p.centimetres ? RESUNIT_CENTIMETER : RESUNIT_INCH);
  }
  if (!p.description.empty()) TIFFSetField(t, TIFFTAG_IMAGEDESCRIPTION, p.description.c_str());
  auto sample = [&](int x, int y, int s) -> unsigned char {
    // Division rounds toward zero, so a pixel just left of the grid would also get column 0: with
    // a margin of 10 and a cell of 20, x = 5 gives -5 / 20 = 0. Hence the separate tests against
    // the margins.
    const int c = (x - p.marginX) / p.cell, r = (y - p.marginY) / p.cell;
    std::array<double, 4> ink{0, 0, 0, 0};
    if (x >= p.marginX && y >= p.marginY && c < p.columns && r < p.rows &&
        static_cast<size_t>(r * p.columns + c) < p.inks.size())
      ink = p.inks[static_cast<size_t>(r * p.columns + c)];
    // Inks {0.5, 0.4, 0.4, 0} give red 0.5 and green 0.6, stored as 128 and 153. Bare paper is 255
    // in RGB but 0 in CMYK.
    const double v = p.rgb ? (1 - ink[static_cast<size_t>(s)]) * (1 - ink[3]) : ink[static_cast<size_t>(s)];
    return static_cast<unsigned char>(std::lround(v * 255));
  };
  bool ok = true;
  if (p.tiled) {
    std::vector<unsigned char> tile(16 * 16 * static_cast<size_t>(spp));
    for (int y0 = 0; y0 < h && ok; y0 += 16)
      for (int x0 = 0; x0 < w && ok; x0 += 16) {
        // A TIFF tile is stored whole even where it hangs over the edge: a page 120 pixels wide
        // takes 8 tiles across, and the last one's 8 columns beyond the page are filled with 0.
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 16; ++x)
            for (int s = 0; s < spp; ++s)
              tile[static_cast<size_t>((y * 16 + x) * spp + s)] =
                  (x0 + x < w && y0 + y < h) ? sample(x0 + x, y0 + y, s) : 0;
        ok = TIFFWriteTile(t, tile.data(), static_cast<uint32_t>(x0), static_cast<uint32_t>(y0), 0, 0) >= 0;
      }
  } else {
    std::vector<unsigned char> line(static_cast<size_t>(w) * spp);
    for (int y = 0; y < h && ok; ++y) {
      for (int x = 0; x < w; ++x)
        for (int s = 0; s < spp; ++s) line[static_cast<size_t>(x * spp + s)] = sample(x, y, s);
      ok = TIFFWriteScanline(t, line.data(), static_cast<uint32_t>(y), 0) >= 0;
    }
  }
  TIFFClose(t);
  return ok;
}

std::vector<QSizeF> pdfSheets(const QString& path) {
  const QByteArray pdf = vdt::test::readFile(path);
  std::vector<QSizeF> sheets;
  // Page objects (not the page tree) with their MediaBox; Qt writes the
  // objects themselves uncompressed.
  static const QRegularExpression page(
      QStringLiteral("/Type\\s*/Page\\b(?!s)[^>]*?/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"
                     "\\s*\\]"));
  // Binary streams hold NUL bytes: the whole file, not up to the first.
  auto it = page.globalMatch(QString::fromLatin1(pdf.constData(), pdf.size()));
  while (it.hasNext()) {
    const auto m = it.next();
    sheets.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(),
                        m.captured(4).toDouble() - m.captured(2).toDouble());
  }
  return sheets;
}

QString pressFolder() { return vdt::test::homeFolder() + "/.local/share/KorvelDevice/Virtual Press"; }

QStringList pressPrints() {
  // Print names begin with their time, so reversed name order is newest first. Hidden names are
  // left out, and a press folder not yet made gives an empty list.
  return QDir(pressFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
}

QStringList printPages(const QString& print) {
  return QDir(pressFolder() + "/" + print).entryList(QDir::Files, QDir::Name);
}

bool sameBytes(const QString& a, const QString& b) {
  const QByteArray x = vdt::test::readFile(a), y = vdt::test::readFile(b);
  // Two empty files do not count as equal, so a comparison of nothing with nothing cannot pass a
  // test.
  return !x.isEmpty() && x == y;
}

} // namespace presseltest
