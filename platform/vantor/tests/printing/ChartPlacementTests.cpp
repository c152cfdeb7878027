// Where each patch is printed, by the instrument a chart is made for: the
// cells read back from the engine's TIFF pages against the measuring side's
// own arrangement of the patches by device code, written out here as the
// measurement model arranges them (strips for the handhelds and tables,
// page by page for the readers and the compact instrument). The model's own
// arrangement is held to KvChartPatchCell for every device code by
// ondrana/measurement/tests/MeasurementLayoutTest.cpp; this copy only reads
// the printed pages back.

#include "../TestHelpers.h"
#include "TestSupport.h"
#include "VantorPrinting.h"

#include <gtest/gtest.h>

#include <tiffio.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

using namespace vantor::test;

namespace {

using Cell = std::tuple<int64_t, int64_t, int64_t>;  // page from 0, row, column

// The engine layout of each device code (0 to 16) that the profiling
// program's chart wrapper starts from.
const int32_t kLayoutOfDevice[17] = {6, 5, 5, -1, 4, -1, 9, 11, 10, 10, -1, 13, 14, 13, 14, -1, 17};

// Strips: patch k lies on strip k mod strips at position k div strips; strip
// s is row s mod rowsPerPage of page s div rowsPerPage. Placing stops once
// every patch has its place.
void arrangeInStrips(std::vector<std::optional<Cell>>& out, int64_t pages, int64_t strips, int64_t perStrip,
                     int64_t rowsPerPage) {
  const int64_t n = static_cast<int64_t>(out.size());
  if (strips <= 0)
    return;
  if (pages == 1 && strips * perStrip > n)
    perStrip -= (strips * perStrip - n) / strips;
  int64_t row = 0, page = 1, placed = 0;
  for (int64_t s = 0; s < strips && placed < n; ++s) {
    if (row >= rowsPerPage) {
      row = 0;
      ++page;
    }
    for (int64_t q = 0; q < perStrip; ++q) {
      const int64_t k = s + q * strips;
      if (k >= n)
        break;
      out[static_cast<size_t>(k)] = Cell{page - 1, row, q};
      ++placed;
    }
    ++row;
  }
}

// Page by page; within a page column by column, each column top-down.
void arrangeReaderPatches(std::vector<std::optional<Cell>>& out, int64_t pages, int64_t rows, int64_t columns) {
  const int64_t n = static_cast<int64_t>(out.size());
  for (int64_t p = 0; p < pages; ++p) {
    int64_t columnsOnPage = columns;
    if (p == pages - 1) {
      const int64_t remaining = n - rows * columns * (pages - 1);
      if (remaining < rows * columns)
        columnsOnPage = static_cast<int64_t>(std::ceil(double(remaining) / double(rows)));
    }
    const int64_t base = p * rows * columns;
    for (int64_t r = 0; r < rows; ++r)
      for (int64_t c = 0; c < columnsOnPage; ++c) {
        const int64_t k = base + r + c * rows;
        if (k < n)
          out[static_cast<size_t>(k)] = Cell{p, r, c};
      }
  }
}

// The measuring side's arrangement by device code. Device codes 5 and 10
// share layout -1 with the handheld code 3, and code 15 (a display
// instrument) is arranged by none: layout -1 keeps the handheld's tall grid.
std::vector<std::optional<Cell>> arrangement(int device, int64_t n, int64_t pages, int64_t rows, int64_t columns) {
  std::vector<std::optional<Cell>> out(static_cast<size_t>(n));
  if (device <= 4 || kLayoutOfDevice[device] == -1) {
    arrangeInStrips(out, pages, static_cast<int64_t>(std::ceil(double(n) / double(columns))), columns, rows);
  } else if (device <= 9) {
    arrangeInStrips(out, pages, rows * pages, columns, rows);
  } else if (device <= 14) {
    arrangeReaderPatches(out, pages, rows, columns);
  } else if (device == 16) {
    for (int64_t p = 1; p <= pages; ++p)
      for (int64_t c = 0; c < columns; ++c)
        for (int64_t r = 0; r < rows; ++r) {
          const int64_t k = ((p - 1) * columns + c) * rows + r;
          if (k < n)
            out[static_cast<size_t>(k)] = Cell{p - 1, r, c};
        }
  }
  return out;
}

// Each patch its own inks, in whole steps of 10 % (and 5 % black), which the
// 8-bit pages keep apart.
std::array<double, 4> inksOf(int64_t i) {
  return {double(i % 10 * 10), double(i / 10 % 10 * 10), double(i / 100 % 10 * 10), 5};
}

struct Grid {
  int64_t rows = 0, columns = 0;
  double left = 0, top = 0, width = 0, height = 0;
};

// The patch grid a page names in its description.
Grid gridOf(const char* text) {
  Grid g;
  const int read = std::sscanf(text, "patch-grid/1 rows=%ld columns=%ld left=%lf top=%lf cell-width=%lf cell-height=%lf",
                               &g.rows, &g.columns, &g.left, &g.top, &g.width, &g.height);
  EXPECT_EQ(read, 6) << text;
  return g;
}

// The patch index printed in each cell of one TIFF page, found by its inks.
std::map<std::pair<int64_t, int64_t>, int64_t> cellsOfPage(const std::string& path, int64_t patches) {
  std::map<std::array<int, 4>, int64_t> byInks;
  for (int64_t i = 0; i < patches; ++i) {
    const auto v = inksOf(i);
    auto byte = [](double percent) { return int(std::lround(percent * 255.0 / 100.0)); };
    byInks[{byte(v[0]), byte(v[1]), byte(v[2]), byte(v[3])}] = i;
  }
  std::map<std::pair<int64_t, int64_t>, int64_t> cells;
  TIFF* t = TIFFOpen(path.c_str(), "r");
  EXPECT_NE(t, nullptr) << path;
  if (!t)
    return cells;
  uint32_t h = 0;
  float dpi = 0;
  const char* text = nullptr;
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetField(t, TIFFTAG_XRESOLUTION, &dpi);
  EXPECT_TRUE(TIFFGetField(t, TIFFTAG_IMAGEDESCRIPTION, &text));
  const Grid g = gridOf(text ? text : "");
  std::vector<std::vector<uint8_t>> lines(h, std::vector<uint8_t>(static_cast<size_t>(TIFFScanlineSize(t))));
  for (uint32_t y = 0; y < h; ++y)
    EXPECT_EQ(TIFFReadScanline(t, lines[y].data(), y, 0), 1);
  TIFFClose(t);
  for (int64_t r = 0; r < g.rows; ++r)
    for (int64_t c = 0; c < g.columns; ++c) {
      const size_t x = static_cast<size_t>((g.left + (c + 0.5) * g.width) * dpi);
      const size_t y = static_cast<size_t>((g.top + (r + 0.5) * g.height) * dpi);
      const uint8_t* p = &lines.at(y).at(x * 4);
      const auto found = byInks.find({p[0], p[1], p[2], p[3]});
      if (found != byInks.end())
        cells[{r, c}] = found->second;
      else
        EXPECT_EQ(p[0] + p[1] + p[2] + p[3], 0) << "cell " << r << "," << c << " of " << path << " holds no patch's inks";
    }
  return cells;
}

} // namespace

TEST(ChartPlacement, EveryDeviceCodesPagesHoldThePatchesWhereTheMeasuringSideArrangesThem) {
  for (int device = 0; device <= 16; ++device) {
    const int32_t layout = kLayoutOfDevice[device];
    SCOPED_TRACE(testing::Message() << "device " << device << ", layout " << layout);
    int64_t err = 0;
    // The cells of one A5 page, then a chart of a page and a third.
    auto makeChart = [&](int64_t n) {
      std::vector<KvHandle> colours;
      for (int64_t i = 0; i < n; ++i) {
        const auto v = inksOf(i);
        colours.push_back(color(KV_CS_CMYK, {v[0], v[1], v[2], v[3]}));
      }
      const KvHandle h = KvTestChartGeneratorCreate(colours.data(), static_cast<int32_t>(n), &err);
      for (KvHandle c : colours)
        KvColorRelease(c);
      KvTestChartGeneratorSetInstrumentLayoutType(h, layout, &err);
      KvTestChartGeneratorSetPaperFormat(h, 1, &err);
      KvTestChartGeneratorSetPatchWidthPercent(h, 100, &err);
      KvTestChartGeneratorSetPatchHeightPercent(h, 100, &err);
      return h;
    };
    const KvHandle probe = makeChart(1);
    const int64_t perPage = KvTestChartGeneratorGetMaximumNumberPatchRows(probe, &err) *
                            KvTestChartGeneratorGetNumberPatchColumns(probe, &err);
    KvTestChartGeneratorRelease(probe);
    ASSERT_GT(perPage, 6);
    const int64_t n = perPage + perPage / 3 + 1;
    const KvHandle chart = makeChart(n);
    ASSERT_EQ(err, 0);
    const int64_t pages = KvTestChartGeneratorGetNumberOfPages(chart, &err);
    const int64_t rows = KvTestChartGeneratorGetNumberPatchRows(chart, &err);
    const int64_t columns = KvTestChartGeneratorGetNumberPatchColumns(chart, &err);
    ASSERT_EQ(pages, 2);
    const std::string dir = vdt::test::makeTempFolder("placement").toStdString();
    Str path(dir + "/page.tif");
    ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart, path.h, 0, &err), 2);
    KvTestChartGeneratorRelease(chart);

    const std::vector<std::optional<Cell>> expected = arrangement(device, n, pages, rows, columns);
    int64_t checked = 0;
    for (int64_t page = 0; page < 2; ++page) {
      const auto printed = cellsOfPage(dir + "/page_" + std::to_string(page + 1) + "_2.tif", n);
      for (const auto& [cell, index] : printed) {
        ASSERT_TRUE(expected[static_cast<size_t>(index)].has_value()) << "patch " << index;
        EXPECT_EQ(*expected[static_cast<size_t>(index)], Cell(page, cell.first, cell.second)) << "patch " << index;
        ++checked;
      }
    }
    EXPECT_EQ(checked, n) << "every patch printed once";
  }
}
