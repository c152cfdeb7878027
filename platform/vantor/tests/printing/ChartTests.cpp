// Test-chart generator: layout queries, units, margins, page files (TIFF and
// PDF), page images, the engine's chart file and bad input.

#include "../TestHelpers.h"
#include "TestSupport.h"
#include "VantorPrinting.h"
#include "charts/TestChart.h"
#include "targets/TargetGeneration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <tiffio.h>

#include <cmath>
#include <cstdio>

using namespace vantor::test;

namespace {

// Owns one generator handle for the length of a test. The destructor releases it, so keep it as a
// plain local: a copy would hold the same handle and release it a second time.
struct Chart {
  explicit Chart(const std::vector<vantor::Cmyk>& patches) {
    std::vector<KvHandle> colours;
    for (const auto& p : patches)
      colours.push_back(color(KV_CS_CMYK, {p[0], p[1], p[2], p[3]}));
    int64_t err = 0;
    // The colour handles are released straight after this call, so the generator must not depend
    // on them. Reading the patches back in a later test shows that it still has their values.
    h = KvTestChartGeneratorCreate(colours.data(), static_cast<int32_t>(colours.size()), &err);
    for (KvHandle c : colours)
      KvColorRelease(c);
  }
  ~Chart() { KvTestChartGeneratorRelease(h); }
  KvHandle h = 0;
};

// The tests count the files in this folder, hidden ones too, so it has to start out empty.
std::string folder() { return vdt::test::makeTempFolder("charts").toStdString(); }

} // namespace

TEST(TestChart, LayoutFollowsInstrumentPaperAndOrientation) {
  Chart chart(vantor::generateTarget(9, 400, 2989));
  ASSERT_GT(chart.h, 0);
  int64_t err = 0;
  KvTestChartGeneratorSetInstrumentLayoutType(chart.h, 13, &err);
  KvTestChartGeneratorSetDSCABarcode(chart.h, 1, &err);
  KvTestChartGeneratorSetPaperFormat(chart.h, 2, &err);
  KvTestChartGeneratorSetPaperOrientation(chart.h, 0, &err);
  KvTestChartGeneratorSetPrintMargins(chart.h, 0.5, 0.5, 0.5, 0.5, &err);
  ASSERT_EQ(err, 0);
  const int64_t cols = KvTestChartGeneratorGetNumberPatchColumns(chart.h, &err);
  const int64_t rows = KvTestChartGeneratorGetNumberPatchRows(chart.h, &err);
  const int64_t pages = KvTestChartGeneratorGetNumberOfPages(chart.h, &err);
  EXPECT_GT(cols, 10);
  EXPECT_GT(rows, 10);
  // Together these two bounds say that the page count is the smallest that holds all patches. If a
  // page held 30 x 40 = 1200, three pages would pass (3600 >= 2989) and two would not reach (2400
  // < 2989).
  EXPECT_GE(cols * rows * pages, 2989);
  EXPECT_LT(cols * rows * (pages - 1), 2989);
  EXPECT_TRUE(KvTestChartGeneratorIsDSCABarcodeEnabled(chart.h, &err));
  // The patches fit inside the printable width.
  EXPECT_LE(cols * KvTestChartGeneratorGetPatchWidthAbsolute(chart.h, &err),
            KvTestChartGeneratorGetPrintablePaperWidth(chart.h, &err));
  // No unit has been set, so sizes are in inches here: the paper is 8.27 wide, and the left and
  // right margins take 0.5 each.
  EXPECT_NEAR(KvTestChartGeneratorGetPrintablePaperWidth(chart.h, &err), 8.27 - 1.0, 1e-9);
  // Landscape swaps the page: more columns, fewer rows.
  KvTestChartGeneratorSetPaperOrientation(chart.h, 1, &err);
  EXPECT_GT(KvTestChartGeneratorGetNumberPatchColumns(chart.h, &err), cols);
  EXPECT_LT(KvTestChartGeneratorGetMaximumNumberPatchRows(chart.h, &err), rows);
  EXPECT_EQ(KvTestChartGeneratorGetPaperOrientation(chart.h, &err), 1);
  // A bigger patch percentage gives bigger patches and more pages.
  KvTestChartGeneratorSetPatchWidthPercent(chart.h, 100, &err);
  // At 100 percent the patch is as large as the layout allows, so fewer fit on a page and the same
  // 2989 patches need more pages than before.
  KvTestChartGeneratorSetPatchHeightPercent(chart.h, 100, &err);
  EXPECT_NEAR(KvTestChartGeneratorGetPatchWidthAbsolute(chart.h, &err),
              KvTestChartGeneratorGetMaximumPatchWidth(chart.h, &err), 1e-12);
  EXPECT_GT(KvTestChartGeneratorGetNumberOfPages(chart.h, &err), pages);
  EXPECT_EQ(err, 0);
}

TEST(TestChart, AbsoluteSizesUnitsAndMargins) {
  Chart chart(vantor::generateTarget(7, 400, 917));
  int64_t err = 0;
  KvTestChartGeneratorSetInstrumentLayoutType(chart.h, 6, &err);
  KvTestChartGeneratorSetDimensionsUnit(chart.h, 1, &err);
  // What the program does for an absolute size: percent of min..max.
  const double mn = KvTestChartGeneratorGetMinimalPatchWidth(chart.h, &err);
  const double mx = KvTestChartGeneratorGetMaximumPatchWidth(chart.h, &err);
  // Inverts width = min + percent / 100 * (max - min). With a range of 0.6 to 1.0, a width of 0.8
  // would be 50 percent. The wanted width has to lie inside the range of the chosen layout.
  KvTestChartGeneratorSetPatchWidthPercent(chart.h, (0.8 - mn) / (mx - mn) * 100, &err);
  EXPECT_NEAR(KvTestChartGeneratorGetPatchWidthAbsolute(chart.h, &err), 0.8, 1e-9);
  // Changing the unit converts the reported size and leaves the patch itself alone: 0.8 cm reads
  // as about 0.315 in. The margins and page size set below are therefore in inches.
  KvTestChartGeneratorSetDimensionsUnit(chart.h, 0, &err);
  EXPECT_NEAR(KvTestChartGeneratorGetPatchWidthAbsolute(chart.h, &err), 0.8 / 2.54, 1e-9);
  // Setter and getter take the sides in different orders, so the second value read back is the
  // left margin, 0.2, and the third the bottom one, 0.3. Four different numbers make a swapped
  // pair show.
  KvTestChartGeneratorSetPrintMargins(chart.h, 0.1, 0.3, 0.2, 0.4, &err);  // top, bottom, left, right
  double a = 0, b = 0, c = 0, d = 0;
  KvTestChartGeneratorGetPrintMargins(chart.h, &a, &b, &c, &d, &err);  // top, left, bottom, right
  EXPECT_DOUBLE_EQ(a, 0.1);
  EXPECT_DOUBLE_EQ(b, 0.2);
  EXPECT_DOUBLE_EQ(c, 0.3);
  EXPECT_DOUBLE_EQ(d, 0.4);
  EXPECT_EQ(err, 0);
  // Giving a page its own size resets the paper format to 0. The printable width is then 10 less
  // the left 0.2 and right 0.4 set above, which is 9.4.
  KvTestChartGeneratorSetPageDimensions(chart.h, 10, 12, &err);
  EXPECT_EQ(KvTestChartGeneratorGetPaperFormat(chart.h, &err), 0);
  EXPECT_NEAR(KvTestChartGeneratorGetPrintablePaperWidth(chart.h, &err), 10 - 0.6, 1e-9);
}

TEST(TestChart, PagesAsTiffAndPdfWithExactValuesAndSlugLine) {
  std::vector<vantor::Cmyk> patches = vantor::generateTarget(9, 400, 2989);
  // Replaces a patch and adds none, so the total stays 2989. Its inks are known here and are
  // looked for later in both the TIFF pixels and the PDF fill colour.
  patches[0] = {25, 50, 0, 10};
  Chart chart(patches);
  int64_t err = 0;
  Str name("Press 2989"), slug("Verdanto Test Chart: %d of %d - Total Patches: 2989"), copyright("(c) Test");
  KvTestChartGeneratorSetTestChartName(chart.h, name.h, &err);
  KvTestChartGeneratorSetCopyrightString(chart.h, copyright.h, &err);
  KvTestChartGeneratorSetInfoFormat(chart.h, slug.h, &err);
  KvTestChartGeneratorSetInstrumentLayoutType(chart.h, 13, &err);
  KvTestChartGeneratorSetDSCABarcode(chart.h, 1, &err);
  const int64_t pages = KvTestChartGeneratorGetNumberOfPages(chart.h, &err);
  ASSERT_GT(pages, 1);
  const std::string dir = folder();
  Str tif(dir + "/temp.tif");
  // File type 0 writes TIFF pages, and the result is the number of pages written. With several
  // pages the given path serves as a pattern: "temp.tif" becomes "temp_1_3.tif" and so on if there
  // are three, and no file gets the plain name.
  EXPECT_EQ(KvTestChartSaveBitmapFilesAs(chart.h, tif.h, 0, &err), pages);
  EXPECT_EQ(err, 0);
  for (int p = 1; p <= pages; ++p)
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir + "/temp_" + std::to_string(p) + "_" +
                                                     std::to_string(pages) + ".tif")));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/temp.tif")));

  TIFF* t = TIFFOpen((dir + "/temp_1_" + std::to_string(pages) + ".tif").c_str(), "r");
  ASSERT_NE(t, nullptr);
  // TIFFGetField is variadic and writes through these pointers without a type check, so the widths
  // must match the tags: 32 bits for the image size, 16 bits for samples and photometric.
  uint32_t w = 0, h = 0;
  uint16_t spp = 0, photometric = 0;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
  EXPECT_EQ(photometric, PHOTOMETRIC_SEPARATED);
  EXPECT_EQ(spp, 4);
  // Pages are drawn at 150 pixels per inch. 8.27 * 150 is 1240.5, so a tolerance of one pixel
  // allows rounding either way.
  EXPECT_NEAR(w, 8.27 * 150, 1);
  EXPECT_NEAR(h, 11.69 * 150, 1);
  // The first patch's centre holds its CMYK values.
  vantor::charts::TestChart model;
  // The model has to repeat the layout type and bar code set on the generator, while paper and
  // margins stay at their defaults in both. Only positions are wanted from it, so the number of
  // patches matters and their colours do not.
  model.layoutType = 13;
  model.barcode = true;
  model.patches.resize(2989);
  const auto layout = vantor::charts::layoutOf(model);
  // Turns the patch centre from inches to pixels, and the cast drops the fraction. A grid starting
  // at 0.5 with patches 0.3 wide gives 0.65 * 150 = 97.5, so column 97.
  const uint32_t cx = static_cast<uint32_t>((layout.gridX + layout.patchW / 2) * 150);
  const uint32_t cy = static_cast<uint32_t>((layout.gridY + layout.patchH / 2) * 150);
  // One buffer is reused for all rows, so after the loop it holds row cy, the one through the
  // patch centre.
  std::vector<uint8_t> line(TIFFScanlineSize(t));
  for (uint32_t y = 0; y <= cy; ++y)  // compressed strips read in order
    ASSERT_EQ(TIFFReadScanline(t, line.data(), y, 0), 1);
  // The four inks of a pixel lie side by side, hence cx * 4. Percent is scaled to 0..255 and
  // rounded: 25 gives 63.75 and so 64, 50 gives 127.5 and so 128, 10 gives 25.5 and so 26.
  EXPECT_EQ(line[cx * 4 + 0], 64);
  EXPECT_EQ(line[cx * 4 + 1], 128);
  EXPECT_EQ(line[cx * 4 + 2], 0);
  EXPECT_EQ(line[cx * 4 + 3], 26);
  TIFFClose(t);

  Str pdf(dir + "/chart.pdf");
  // This call takes no file type; a path ending in .pdf gives PDF pages, named by the same page
  // pattern as the TIFF files.
  EXPECT_EQ(KvTestChartSaveBitmapFiles(chart.h, pdf.h, &err), pages);
  const QByteArray second =
      vdt::test::readFile(QString::fromStdString(dir + "/chart_2_" + std::to_string(pages) + ".pdf"));
  EXPECT_TRUE(second.startsWith("%PDF-1.4"));
  EXPECT_TRUE(second.trimmed().endsWith("%%EOF"));
  // Searching the raw bytes for drawing operators works because the page content is stored
  // uncompressed. Compressing it would break these checks even if the pages looked the same.
  EXPECT_TRUE(second.contains(
      QByteArray::fromStdString("(Verdanto Test Chart: 2 of " + std::to_string(pages) + " - Total Patches: 2989) Tj")));
  EXPECT_TRUE(second.contains("(Press 2989) Tj"));
  const QByteArray first =
      vdt::test::readFile(QString::fromStdString(dir + "/chart_1_" + std::to_string(pages) + ".pdf"));
  // The PDF operator "k" sets a CMYK fill with inks from 0 to 1, so the first patch's 25, 50, 0
  // and 10 percent are divided by 100.
  EXPECT_TRUE(first.contains("0.2500 0.5000 0.0000 0.1000 k"));
  EXPECT_TRUE(first.contains("\\(c\\) Test"));  // PDF string escaping

  // One page to an exact path.
  Str single(dir + "/single.pdf");
  // Saving a single page uses the path as given, without a page suffix, and returns the written
  // path as a string handle.
  KvHandle written = KvTestChartSaveBitmapFile(chart.h, single.h, 2, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(take(written), dir + "/single.pdf");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(dir + "/single.pdf")));
  // Pages count from 1, so the page count plus one is the first number past the end.
  KvTestChartSaveBitmapFile(chart.h, single.h, static_cast<int32_t>(pages) + 1, &err);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
}

TEST(TestChart, OnePageChartsKeepTheirNameAndImagesRender) {
  Chart chart(vantor::generateTarget(0, 400, 50));
  int64_t err = 0;
  const std::string dir = folder();
  Str path(dir + "/small.tif");
  EXPECT_EQ(KvTestChartSaveBitmapFilesAs(chart.h, path.h, 0, &err), 1);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(dir + "/small.tif")));
  // Hidden files are counted as well, so a temporary file left behind by the save would fail this.
  EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden).size(), 1);

  // Asks for page 1 at 413 x 584 pixels, close to the proportions of the 8.27 x 11.69 page, with
  // four bytes a pixel in the buffer below.
  KvHandle image = KvTestChartHBITMAPCreate(chart.h, 1, 413, 584, &err);
  ASSERT_GT(image, 0);
  std::vector<uint8_t> rgba(413 * 584 * 4);
  EXPECT_TRUE(KvTestChartHBITMAPGetPixels(image, rgba.data(), static_cast<int64_t>(rgba.size()), &err));
  EXPECT_EQ(rgba[0], 255);  // paper in the corner
  size_t dark = 0;
  // Steps over whole pixels and looks at the first channel; the comparison adds 1 for a dark pixel
  // and 0 otherwise.
  for (size_t i = 0; i < rgba.size(); i += 4)
    dark += rgba[i] < 128;
  EXPECT_GT(dark, 1000u);  // patches and text
  EXPECT_TRUE(KvTestChartHBITMAPRelease(image));
  // The first release ends the handle's life, so a second one must report failure.
  EXPECT_FALSE(KvTestChartHBITMAPRelease(image));

  int32_t count = 0;
  // The colours in the list are handles the caller has to release, which the loop does after
  // comparing. The comparison is exact, so ink values must pass through the generator unchanged.
  const KvHandle* list = KvTestChartGeneratorGetPatches(chart.h, &count, &err);
  ASSERT_EQ(count, 50);
  const auto expected = vantor::generateTarget(0, 400, 50);
  for (int i = 0; i < count; ++i) {
    const auto c = coordinates(list[i]);
    EXPECT_EQ(c, std::vector<double>(expected[i].begin(), expected[i].end()));
    KvColorRelease(list[i]);
  }

  Str cgats(dir + "/chart.txt");
  KvTestChartSave(chart.h, cgats.h, &err);
  EXPECT_EQ(err, 0);
  const QByteArray text = vdt::test::readFile(QString::fromStdString(dir + "/chart.txt"));
  EXPECT_TRUE(text.startsWith("CGATS.17"));
  EXPECT_TRUE(text.contains("NUMBER_OF_SETS 50"));
  EXPECT_TRUE(text.contains("END_DATA"));
}

TEST(TestChart, BadInputGivesErrorsAndNoFiles) {
  int64_t err = 0;
  // An empty chart is valid: creation succeeds and it has zero pages. The error comes when it is
  // saved.
  KvHandle empty = KvTestChartGeneratorCreate(nullptr, 0, &err);
  ASSERT_GT(empty, 0);
  EXPECT_EQ(KvTestChartGeneratorGetNumberOfPages(empty, &err), 0);
  const std::string dir = folder();
  Str path(dir + "/x.tif");
  EXPECT_EQ(KvTestChartSaveBitmapFilesAs(empty, path.h, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  KvTestChartGeneratorRelease(empty);

  // A chart's patches must share one colour space, so CMYK next to RGB is refused and no generator
  // is made.
  KvHandle mixed[] = {color(KV_CS_CMYK, {1, 2, 3, 4}), color(KV_CS_RGB, {1, 2, 3})};
  EXPECT_EQ(KvTestChartGeneratorCreate(mixed, 2, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  // The zero handle comes second, after a valid one, so a check of the first entry alone would not
  // be enough. The valid one is still needed further down and is released at the end.
  KvHandle bad[] = {mixed[0], 0};
  EXPECT_EQ(KvTestChartGeneratorCreate(bad, 2, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  Chart chart(vantor::generateTarget(0, 400, 50));
  // Layout types are not one unbroken range: 7 is refused although 6 and 8 are accepted in other
  // tests.
  KvTestChartGeneratorSetInstrumentLayoutType(chart.h, 7, &err);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  KvTestChartGeneratorSetPaperFormat(chart.h, 26, &err);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  // NaN compares false with every limit, so a plain "below minimum or above maximum" test would
  // let it through. It has its own error, apart from out of range.
  KvTestChartGeneratorSetPatchWidthPercent(chart.h, NAN, &err);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  Str type(dir + "/x.tif");
  KvTestChartSaveBitmapFilesAs(chart.h, type.h, 5, &err);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  Str unwritable("/nonexistent-folder/chart.tif");
  EXPECT_EQ(KvTestChartSaveBitmapFilesAs(chart.h, unwritable.h, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_FILE_CREATE);
  // A live handle of the wrong kind, a colour where a generator is expected, is told apart from an
  // invalid handle.
  KvTestChartGeneratorGetNumberOfPages(mixed[0], &err);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  // Both failed saves into this folder must leave nothing behind, not even a hidden partial file.
  EXPECT_TRUE(QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden).isEmpty());
  KvColorRelease(mixed[0]);
  KvColorRelease(mixed[1]);
}

// The TIFF and PDF pages, their row labels and the chart file all put each
// patch where the shared placement rule says, for the tall-grid handheld
// layout (short last page), the scanning table and the chart reader.
TEST(TestChart, PagesLabelsAndChartFileFollowTheSharedPlacement) {
  using vantor::charts::cellOf;
  using vantor::charts::layoutOf;
  using vantor::charts::rowName;
  for (int32_t type : {3, 8, 13}) {
    SCOPED_TRACE(type);
    // Every patch its own colour.
    vantor::charts::TestChart model;
    model.layoutType = type;
    model.paperFormat = 1;  // A5
    model.barcode = type == 13;
    // The largest patches keep the number per page low, so filling more than one page takes fewer
    // of them.
    model.widthPercent = model.heightPercent = 100;
    // Measured while the model still has no patches, so the page capacity must come from paper and
    // patch size alone.
    const size_t perPage = [&] {
      const auto l = layoutOf(model);
      return static_cast<size_t>(l.columns) * l.rowsPerPage;
    }();
    ASSERT_GT(perPage, 3u);
    // The digits of the patch number become the inks: patch 347 gets 70, 40, 30 and 5. Colours
    // repeat after 1000 patches, so a misplaced patch shows up as long as there are fewer.
    std::vector<vantor::Cmyk> patches;
    // One full page and about a third of the next: a capacity of 60 gives 60 + 20 + 1 = 81
    // patches. That makes two pages with a short last one.
    for (size_t i = 0; i < perPage + perPage / 3 + 1; ++i)
      patches.push_back({double(i % 10 * 10), double(i / 10 % 10 * 10), double(i / 100 % 10 * 10), 5});
    for (const auto& p : patches)
      model.patches.push_back({KV_CS_CMYK, {p[0], p[1], p[2], p[3]}});
    // The layout is computed again because the page count depends on the patches just added.
    const auto l = layoutOf(model);
    ASSERT_EQ(l.pages, 2);

    Chart chart(patches);
    int64_t err = 0;
    KvTestChartGeneratorSetInstrumentLayoutType(chart.h, type, &err);
    KvTestChartGeneratorSetDSCABarcode(chart.h, model.barcode, &err);
    KvTestChartGeneratorSetPaperFormat(chart.h, 1, &err);
    KvTestChartGeneratorSetPatchWidthPercent(chart.h, 100, &err);
    KvTestChartGeneratorSetPatchHeightPercent(chart.h, 100, &err);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(KvTestChartGeneratorGetNumberPatchRows(chart.h, &err), l.rows);
    const std::string dir = folder();
    Str tif(dir + "/p.tif"), pdf(dir + "/p.pdf"), cgats(dir + "/chart.txt");
    ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart.h, tif.h, 0, &err), 2);
    ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart.h, pdf.h, 1, &err), 2);
    KvTestChartSave(chart.h, cgats.h, &err);
    ASSERT_EQ(err, 0);

    // Every patch's cell centre on its TIFF page holds its inks.
    for (int page = 1; page <= 2; ++page) {
      // Keeps the whole page in memory, since scanlines must be read in order while the patches
      // are looked up afterwards at any row.
      std::vector<std::vector<uint8_t>> lines;
      TIFF* t = TIFFOpen((dir + "/p_" + std::to_string(page) + "_2.tif").c_str(), "r");
      ASSERT_NE(t, nullptr);
      uint32_t h = 0;
      TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
      // The page names its own patch grid: rows of this page, columns, and
      // the grid's corner and cell size in inches.
      const char* grid = nullptr;
      ASSERT_TRUE(TIFFGetField(t, TIFFTAG_IMAGEDESCRIPTION, &grid));
      char expected[200];
      // Pages count from 1 in file names but from 0 in the layout, hence page - 1. The row count
      // is the page's own, so the short second page may name fewer rows than the first.
      std::snprintf(expected, sizeof expected,
                    "patch-grid/1 rows=%lld columns=%d left=%.4f top=%.4f cell-width=%.4f cell-height=%.4f",
                    static_cast<long long>(vantor::charts::rowsOnPage(model, l, page - 1)), l.columns, l.gridX,
                    l.gridY, l.columnPitch(), l.patchH);
      // A chart with paper between its columns names the gap; a page with a
      // bar code adds its text (page and chart name).
      char gap[40] = "";
      if (l.columnGap > 0) std::snprintf(gap, sizeof gap, " column-gap=%.4f", l.columnGap);
      const std::string withBarcode =
          std::string(expected) + gap + (model.barcode ? " barcode: " + std::to_string(page) + " " : "");
      // The description belongs to the open TIFF, so it must be compared before TIFFClose.
      EXPECT_STREQ(grid, withBarcode.c_str());
      for (uint32_t y = 0; y < h; ++y) {
        lines.emplace_back(TIFFScanlineSize(t));
        ASSERT_EQ(TIFFReadScanline(t, lines.back().data(), y, 0), 1);
      }
      TIFFClose(t);
      int placed = 0;
      for (size_t i = 0; i < patches.size(); ++i) {
        KvChartCell cell;
        ASSERT_TRUE(cellOf(model, l, i, cell));
        if (cell.page != page - 1)
          continue;
        ++placed;
        // A column's patch starts a column pitch after the last one's.
        const size_t x = static_cast<size_t>((l.gridX + cell.column * l.columnPitch() + 0.5 * l.patchW) * 150);
        const size_t y = static_cast<size_t>((l.gridY + (cell.row + 0.5) * l.patchH) * 150);
        for (size_t k = 0; k < 4; ++k)
          ASSERT_EQ(lines[y][x * 4 + k], std::lround(patches[i][k] * 255.0 / 100.0)) << "patch " << i << ", ink " << k;
      }
      // Without this, a page to which no patch was assigned would pass unnoticed.
      EXPECT_GT(placed, 0);
    }

    // The PDF's second page: the first patch placed on it at its cell, and
    // its first row labelled with the row's number over the whole chart.
    const QByteArray second = vdt::test::readFile(QString::fromStdString(dir + "/p_2_2.pdf"));
    for (size_t i = 0; i < patches.size(); ++i) {
      KvChartCell cell;
      ASSERT_TRUE(cellOf(model, l, i, cell));
      if (cell.page != 1 || cell.row != 0 || cell.column != 0)
        continue;
      char fill[160];
      // PDF measures in points, 72 to the inch, from the bottom of the page upwards, so y is the
      // patch's lower edge. A page 8 high with the grid at 1 and patches 0.5 high gives 6.5 * 72 =
      // 468.
      std::snprintf(fill, sizeof fill, "%.4f %.4f %.4f %.4f k %.4f %.4f", patches[i][0] / 100, patches[i][1] / 100,
                    patches[i][2] / 100, patches[i][3] / 100, l.gridX * 72, (l.pageH - l.gridY - l.patchH) * 72);
      EXPECT_TRUE(second.contains(fill)) << fill;
    }
    // rowName counts from 0, so the first page uses 0 to l.rows - 1 and l.rows is the first row of
    // the second.
    EXPECT_TRUE(second.contains(QByteArray::fromStdString("(" + rowName(l.rows) + ") Tj")));

    // The chart file names each patch's printed place.
    const QList<QByteArray> lines = vdt::test::readFile(QString::fromStdString(dir + "/chart.txt")).split('\n');
    const int begin = lines.indexOf("BEGIN_DATA");
    ASSERT_GE(begin, 0);
    for (size_t i = 0; i < patches.size(); ++i) {
      KvChartCell cell;
      ASSERT_TRUE(cellOf(model, l, i, cell));
      // value() gives an empty array past the end of the file, which splits into a single field,
      // so a missing line fails the size check below and is not read out of bounds.
      const QList<QByteArray> fields = lines.value(begin + 1 + static_cast<int>(i)).split(' ');
      ASSERT_GE(fields.size(), 2);
      EXPECT_EQ(fields[0].toStdString(), std::to_string(i + 1));
      // The place is page, row name over the whole chart, then column, with page and column
      // counted from 1. With 20 rows a page, page index 1, row 0, column 2 reads "2:",
      // rowName(20), "3".
      EXPECT_EQ(fields[1].toStdString(), "\"" + std::to_string(cell.page + 1) + ":" +
                                             rowName(l.rows * cell.page + cell.row) + std::to_string(cell.column + 1) +
                                             "\"");
    }
  }
}

TEST(TestChart, SlugLinesAndPageNames) {
  using vantor::charts::pageFileName;
  using vantor::charts::slugLine;
  EXPECT_EQ(slugLine("Chart: %d of %d - Total Patches: 12", 2, 3), "Chart: 2 of 3 - Total Patches: 12");
  // Two "%d", two "%.3lg" and one "%s" are read, nothing else.
  EXPECT_EQ(slugLine("%s %n %x %d%%d %d", 1, 2), "in %n %x 1%2 %d");
  EXPECT_EQ(slugLine("Ondrana Test Chart Page: %d of %d; Size: %.3lg x %.3lg %s", 1, 3, 21.0, 29.7, "cm"),
            "Ondrana Test Chart Page: 1 of 3; Size: 21 x 29.7 cm");
  // Placeholders beyond the allowed number stay as written, as do near misses such as "%.3g" and
  // "%lg". Three significant digits turn 11.6929 into 11.7.
  EXPECT_EQ(slugLine("%.3lg %.3lg %.3lg %s %s %.3g %lg", 1, 1, 8.2677, 11.6929, "in"), "8.27 11.7 %.3lg in %s %.3g %lg");
  EXPECT_EQ(slugLine("%.3lg", 1, 1, 1234.5, 0), "1.23e+03");
  // A placeholder cut off by the end of the text is copied as it stands, so matching must stop at
  // the end.
  EXPECT_EQ(slugLine("%", 1, 1), "%");
  EXPECT_EQ(slugLine("end %.3l", 1, 1), "end %.3l");
  EXPECT_EQ(slugLine("", 1, 1), "Page 1 of 1");
  EXPECT_EQ(pageFileName("/a/temp.tif", 1, 1), "/a/temp.tif");
  EXPECT_EQ(pageFileName("/a/temp.tif", 2, 3), "/a/temp_2_3.tif");
  // The extension is looked for in the file name alone; the dot in the folder "/a.b" must not
  // attract the page suffix.
  EXPECT_EQ(pageFileName("/a.b/temp", 1, 2), "/a.b/temp_1_2");
}
