/*
 * Builds CMYK test charts, has the chart model write them as TIFF pages, and measures those pages
 * so they can be compared with the model. Colours from profilingColours or distinctColours go
 * through makeGenerator, and savePages yields the page paths in order. For each page,
 * comparePrinted takes the grid from gridOfPage, the averaged cells from readCells and the
 * expected colours from the model. Read errors are recorded as test failures and do not throw, so
 * the caller carries on with an empty result.
 */
#include "PrintedChart.h"

#include "KvInkLimitRef.h"
#include "KvTargetGeneration.h"

#include <QDir>
#include <QFile>

#include <tiffio.h>

#include <cmath>
#include <cstdio>

namespace printtest {

// Missing components stay 0 and those beyond the fourth are ignored.
Cmyk cmykOf(const KvColorRefPtr& colour) {
  const QVector<double> c = charttest::coords(colour);
  Cmyk out{0, 0, 0, 0};
  for (int i = 0; i < 4 && i < c.size(); ++i)
    out[size_t(i)] = c[i];
  return out;
}

QVector<KvColorRefPtr> profilingColours(Vantor::KvTargetType code) {
  auto limit = std::make_shared<KvInkLimitRef>(Vantor::kvColorSpaceCMYK, 400);
  return KvTargetGeneration().KvChartCreate(code, limit);
}

QVector<KvColorRefPtr> distinctColours(int n) {
  QVector<KvColorRefPtr> out;
  for (int i = 0; i < n; ++i) {
    const int j = i + 1;  // 0 would be paper white
    // The decimal digits of j become the four inks, lowest digit first: j = 123 gives 30, 20, 10,
    // 0. Four digits are used, so the colours are distinct and inked only while n stays below
    // 10000.
    out << charttest::cmyk(j % 10 * 10, j / 10 % 10 * 10, j / 100 % 10 * 10, j / 1000 % 10 * 10);
  }
  return out;
}

KvTestChartGeneratorRefPtr makeGenerator(const QVector<KvColorRefPtr>& colours, int32_t layout, int32_t paperFormat,
                                         int32_t orientation) {
  auto gen = std::make_shared<KvTestChartGeneratorRef>(&colours);
  gen->SetInstrumentLayoutType(layout);
  if (layout == 5 || layout == 6) {
    // The unit has to be in force before the 0.8 sizes are given. It goes back to 0 further down,
    // ahead of the margins, which are meant in that other unit.
    gen->SetDimensionsUnit(1);
    gen->SetPatchWidth(0.8);
    gen->SetPatchHeight(0.8);
  } else {
    gen->SetPatchWidthPercent(0);
    gen->SetPatchHeightPercent(0);
  }
  gen->SetDSCABarcode(layout == 13 || layout == 14);
  gen->SetTestChartName(QStringLiteral("Chart %1").arg(colours.size()));
  gen->SetCopyrightString(QStringLiteral("(c) Verdanto"));
  gen->SetDimensionsUnit(0);
  gen->SetPaperFormat(paperFormat);
  gen->SetPaperOrientation(orientation);
  gen->SetPrintMargins(0.5, 0.5, 0.5, 0.5);
  return gen;
}

GridRect gridOfPage(const QString& tiff) {
  GridRect g;
  TIFF* t = TIFFOpen(QFile::encodeName(tiff).constData(), "r");
  if (!t) {
    ADD_FAILURE() << "cannot open " << tiff.toStdString();
    return g;
  }
  const char* text = nullptr;
  double left = 0, top = 0, width = 0, height = 0;
  // The starred row and column fields are matched but not stored, so sscanf counts four values on
  // success. The text belongs to the open TIFF handle and must be parsed before TIFFClose.
  const bool named = TIFFGetField(t, TIFFTAG_IMAGEDESCRIPTION, &text) && text &&
                     std::sscanf(text, "patch-grid/1 rows=%*d columns=%*d left=%lf top=%lf cell-width=%lf cell-height=%lf",
                                 &left, &top, &width, &height) == 4;
  TIFFClose(t);
  if (!named) {
    ADD_FAILURE() << tiff.toStdString() << " names no patch grid";
    return g;
  }
  constexpr double dpi = 150;
  // The description is in inches: a left edge of 0.8 becomes pixel 120 at 150 dpi.
  g.left = left * dpi;
  g.top = top * dpi;
  g.cellWidth = width * dpi;
  g.cellHeight = height * dpi;
  return g;
}

QStringList savePages(const kvChartMeasurementGrid& chart, const QString& folder) {
  // The returned page count decides the file names: one page keeps page.tif, while three become
  // page_1_3.tif to page_3_3.tif.
  const int64_t n = chart.saveChart(folder + QStringLiteral("/page.tif"));
  QStringList paths;
  for (int64_t p = 1; p <= n; ++p)
    paths << (n == 1 ? folder + QStringLiteral("/page.tif") : folder + QStringLiteral("/page_%1_%2.tif").arg(p).arg(n));
  return paths;
}

std::vector<Cmyk> readCells(const QString& tiff, const GridRect& grid, int64_t rows, int64_t columns) {
  TIFF* t = TIFFOpen(QFile::encodeName(tiff).constData(), "r");
  if (!t) {
    ADD_FAILURE() << "cannot open " << tiff.toStdString();
    return {};
  }
  uint32_t w = 0, h = 0;
  uint16_t spp = 0, bps = 0, photometric = 0;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
  // Samples are read below as four interleaved bytes per pixel, so any other format is refused
  // here. A page without a photometric tag keeps the initial 0 and is refused too.
  if (photometric != PHOTOMETRIC_SEPARATED || spp != 4 || bps != 8) {
    ADD_FAILURE() << tiff.toStdString() << " is not an 8-bit CMYK page";
    TIFFClose(t);
    return {};
  }
  std::vector<double> sums(size_t(rows * columns) * 4, 0.0), counts(size_t(rows * columns), 0.0);
  std::vector<uint8_t> line(size_t(TIFFScanlineSize(t)));
  for (uint32_t y = 0; y < h; ++y) {  // in order: the strips are compressed
    if (TIFFReadScanline(t, line.data(), y, 0) < 0) {
      ADD_FAILURE() << "cannot read line " << y << " of " << tiff.toStdString();
      TIFFClose(t);
      return {};
    }
    const double fy = (y + 0.5 - grid.top) / grid.cellHeight;
    const int64_t r = int64_t(std::floor(fy));
    if (r < 0 || r >= rows || fy - r < 0.3 || fy - r > 0.7)
      continue;
    for (uint32_t x = 0; x < w; ++x) {
      const double fx = (x + 0.5 - grid.left) / grid.cellWidth;
      const int64_t c = int64_t(std::floor(fx));
      if (c < 0 || c >= columns || fx - c < 0.3 || fx - c > 0.7)
        continue;
      const size_t cell = size_t(r * columns + c);
      // Bytes are scaled to percent, 255 being full ink, to match the model's values.
      for (size_t s = 0; s < 4; ++s)
        sums[cell * 4 + s] += line[size_t(x) * 4 + s] * 100.0 / 255.0;
      counts[cell] += 1;
    }
  }
  TIFFClose(t);
  std::vector<Cmyk> cells(size_t(rows * columns), Cmyk{0, 0, 0, 0});
  // A cell that no pixel fell into keeps zero ink and reads as bare paper.
  for (size_t cell = 0; cell < cells.size(); ++cell)
    if (counts[cell] > 0)
      for (size_t s = 0; s < 4; ++s)
        cells[cell][s] = sums[cell * 4 + s] / counts[cell];
  return cells;
}

Disagreement comparePrinted(const kvChartMeasurementGrid& chart, const QStringList& pages) {
  Disagreement d;
  const int64_t columns = chart.getNumberPatchColumns();
  for (int64_t k = 0; k < chart.getPageCount(); ++k) {
    const kvPageGridPtr page = chart.getPageAtIndex(k);
    // The printed page may show more rows than the model's page.
    const int64_t rows = std::max(page->getRowCount(), chart.getNumberPatchRows());
    const std::vector<Cmyk> cells = k < pages.size()
                                        ? readCells(pages.at(int(k)), gridOfPage(pages.at(int(k))), rows, columns)
                                        : std::vector<Cmyk>();
    for (int64_t r = 0; r < rows; ++r)
      for (int64_t c = 0; c < columns; ++c) {
        // A page that is absent or unreadable counts as bare paper, so its inked patches show up
        // as misplaced instead of being passed over.
        const Cmyk printed = cells.empty() ? Cmyk{0, 0, 0, 0} : cells[size_t(r * columns + c)];
        const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
        if (!patch) {
          // Up to 1 % ink is tolerated, here and in the colour comparison below, because 8-bit
          // samples move in steps of about 0.4 %.
          if (std::max({printed[0], printed[1], printed[2], printed[3]}) > 1)
            ++d.printedWhereEmpty;
          continue;
        }
        // Blank patches are neither counted nor compared, whatever is printed in their cell.
        if (patch->getIsBlank())
          continue;
        ++d.patches;
        const Cmyk expected = cmykOf(patch->getSourceValue());
        for (size_t s = 0; s < 4; ++s)
          if (std::abs(expected[s] - printed[s]) > 1) {
            ++d.misplaced;
            // One differing ink is enough; leaving the loop counts the patch once.
            break;
          }
      }
  }
  return d;
}

} // namespace printtest
