// The chart generator's pages beyond the patches: header edge, paper and
// strips, the chart reader's geometry with its bar and markers, template
// pages, 5- to 8-ink charts (multi-ink TIFF, EPS DeviceN, previews), EPS
// pages, the bar code and its text, the slug line's format and bad input.

#include "../TestHelpers.h"
#include "TestSupport.h"
#include "VantorPrinting.h"
#include "charts/Font5x7.h"
#include "charts/TestChart.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <set>

using namespace vantor::test;

namespace {

// A chart of `n` patches of one colour space, every patch its own inks.
KvHandle makeChart(int32_t space, int n, int32_t layout = -1) {
  const int inks = space == KV_CS_RGB ? 3 : space == KV_CS_CMYK ? 4 : space - KV_CS_5COLOR + 5;
  std::vector<KvHandle> colours;
  for (int i = 0; i < n; ++i) {
    std::vector<double> v(static_cast<size_t>(inks));
    for (int k = 0; k < inks; ++k)
      v[static_cast<size_t>(k)] = space == KV_CS_RGB ? (i * 37 + k * 71) % 256 : (i * 7 + k * 13) % 11 * 10;
    colours.push_back(color(space, v));
  }
  int64_t err = 0;
  const KvHandle h = KvTestChartGeneratorCreate(colours.data(), n, &err);
  EXPECT_EQ(err, 0);
  for (KvHandle c : colours)
    KvColorRelease(c);
  KvTestChartGeneratorSetInstrumentLayoutType(h, layout, &err);
  return h;
}

std::string pageFolder() { return vdt::test::makeTempFolder("pages").toStdString(); }

// A TIFF page read whole: its lines and a few tags.
struct TiffPage {
  explicit TiffPage(const std::string& path) {
    TIFF* t = TIFFOpen(path.c_str(), "r");
    EXPECT_NE(t, nullptr) << path;
    if (!t)
      return;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(t, TIFFTAG_INKSET, &inkSet);
    TIFFGetField(t, TIFFTAG_NUMBEROFINKS, &inks);
    const char* names = nullptr;
    if (TIFFGetField(t, TIFFTAG_INKNAMES, &names) && names) {
      // InkNames: NUL-separated names, as many as there are inks.
      const char* p = names;
      for (int i = 0; i < samples; ++i) {
        inkNames.emplace_back(p);
        p += std::strlen(p) + 1;
      }
    }
    const char* text = nullptr;
    if (TIFFGetField(t, TIFFTAG_IMAGEDESCRIPTION, &text) && text)
      description = text;
    for (uint32_t y = 0; y < height; ++y) {
      lines.emplace_back(static_cast<size_t>(TIFFScanlineSize(t)));
      EXPECT_EQ(TIFFReadScanline(t, lines.back().data(), y, 0), 1);
    }
    TIFFClose(t);
  }
  // The samples of the pixel at (x, y) inches (150 dpi).
  std::vector<int> at(double x, double y) const {
    const size_t px = static_cast<size_t>(x * 150), py = static_cast<size_t>(y * 150);
    std::vector<int> out;
    for (int s = 0; s < samples; ++s)
      out.push_back(lines.at(py).at(px * samples + static_cast<size_t>(s)));
    return out;
  }
  uint32_t width = 0, height = 0;
  uint16_t samples = 0, inkSet = 0, inks = 0;
  std::vector<std::string> inkNames;
  std::string description;
  std::vector<std::vector<uint8_t>> lines;
};

std::string mapValue(KvHandle map, const char* name) {
  Str key(name);
  int64_t err = 0;
  const KvHandle v = KvNameValueMapGetValue(map, key.h, &err);
  return err == 0 ? take(v) : "<missing>";
}

} // namespace

TEST(ChartPages, HeaderEdgePaperUnitAndStrips) {
  const KvHandle chart = makeChart(KV_CS_CMYK, 100, 4);
  int64_t err = 0;
  EXPECT_EQ(KvChartGeneratorGetHeaderEdgePercent(chart, &err), 50);
  KvChartGeneratorSetHeaderEdgePercent(chart, 25, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvChartGeneratorGetHeaderEdgePercent(chart, &err), 25);
  const double mn = KvTestChartGeneratorGetMinimumHeaderEdgeSize(chart, &err);
  const double mx = KvTestChartGeneratorGetMaximumHeaderEdgeSize(chart, &err);
  EXPECT_LT(mn, mx);
  EXPECT_NEAR(KvTestChartGeneratorGetHeaderEdgeAbsolute(chart, &err), mn + 0.25 * (mx - mn), 1e-12);
  // The lead-in puts the first row that far below the top margin.
  const std::string dir = pageFolder();
  Str path(dir + "/p.tif");
  ASSERT_GE(KvTestChartSaveBitmapFilesAs(chart, path.h, 0, &err), 1);
  const TiffPage page(KvTestChartGeneratorGetNumberOfPages(chart, &err) == 1 ? dir + "/p.tif" : dir + "/p_1_" +
                          std::to_string(KvTestChartGeneratorGetNumberOfPages(chart, &err)) + ".tif");
  char top[32];
  std::snprintf(top, sizeof top, "top=%.4f", 0.5 + mn + 0.25 * (mx - mn));
  EXPECT_NE(page.description.find(top), std::string::npos) << page.description;

  EXPECT_EQ(KvTestChartGeneratorGetDimensionsUnit(chart, &err), 0);
  EXPECT_DOUBLE_EQ(KvTestChartGeneratorGetAbsolutePaperWidth(chart, &err), 8.27);
  EXPECT_DOUBLE_EQ(KvTestChartGeneratorGetAbsolutePaperHeight(chart, &err), 11.69);
  KvTestChartGeneratorSetDimensionsUnit(chart, 1, &err);
  KvTestChartGeneratorSetPaperOrientation(chart, 1, &err);
  EXPECT_EQ(KvTestChartGeneratorGetDimensionsUnit(chart, &err), 1);
  EXPECT_NEAR(KvTestChartGeneratorGetAbsolutePaperWidth(chart, &err), 11.69 * 2.54, 1e-9);
  EXPECT_NEAR(KvTestChartGeneratorGetAbsolutePaperHeight(chart, &err), 8.27 * 2.54, 1e-9);
  EXPECT_NEAR(KvTestChartGeneratorGetHeaderEdgeAbsolute(chart, &err), (mn + 0.25 * (mx - mn)) * 2.54, 1e-9);
  KvChartGeneratorSetHeaderEdgePercent(chart, 101, &err);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_EQ(KvChartGeneratorGetHeaderEdgePercent(chart, &err), 25);
  KvTestChartGeneratorRelease(chart);

  // Strips: all pages' patch rows, the tall grid's, the table's and the
  // reader's pages alike.
  for (int32_t layout : {4, 8, 13}) {
    SCOPED_TRACE(layout);
    const KvHandle big = makeChart(KV_CS_CMYK, 400, layout);
    KvTestChartGeneratorSetPaperFormat(big, 1, &err);
    const int64_t pages = KvTestChartGeneratorGetNumberOfPages(big, &err);
    const int64_t rows = KvTestChartGeneratorGetNumberPatchRows(big, &err);
    const int64_t columns = KvTestChartGeneratorGetNumberPatchColumns(big, &err);
    ASSERT_GT(pages, 1);
    const int64_t expected = layout == 4 ? (400 + columns - 1) / columns : rows * pages;
    EXPECT_EQ(KvTestChartGeneratorGetStripCount(big, &err), expected);
    KvTestChartGeneratorRelease(big);
  }
}

// The first and second scanning tables' charts leave 1 mm of paper between
// their columns, the distance their corner check adds to the patch width;
// the third table's charts (and the other layouts) print their columns side
// by side. A page's cell is the column pitch, the patch at its left.
TEST(ChartPages, TheEarlierTablesChartsLeaveAMillimetreBetweenColumns) {
  struct Case {
    int32_t layout;
    double gapMm;
  };
  for (const Case& c : {Case{8, 1.0}, Case{9, 1.0}, Case{10, 0.0}, Case{11, 0.0}, Case{4, 0.0}}) {
    SCOPED_TRACE(c.layout);
    const KvHandle chart = makeChart(KV_CS_CMYK, 300, c.layout);
    int64_t err = 0;
    KvTestChartGeneratorSetPaperFormat(chart, 2, &err);
    KvTestChartGeneratorSetPaperOrientation(chart, 1, &err);
    ASSERT_EQ(err, 0);
    const double width = KvTestChartGeneratorGetPatchWidthAbsolute(chart, &err);  // inches
    const int64_t columns = KvTestChartGeneratorGetNumberPatchColumns(chart, &err);
    const int64_t pages = KvTestChartGeneratorGetNumberOfPages(chart, &err);
    ASSERT_GT(columns, 2);
    const std::string dir = pageFolder();
    Str path(dir + "/p.tif");
    ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart, path.h, 0, &err), pages);
    const TiffPage page(pages == 1 ? dir + "/p.tif" : dir + "/p_1_" + std::to_string(pages) + ".tif");
    double left = 0, top = 0, cw = 0, ch = 0;
    ASSERT_EQ(std::sscanf(page.description.c_str(),
                          "patch-grid/1 rows=%*d columns=%*d left=%lf top=%lf cell-width=%lf cell-height=%lf", &left,
                          &top, &cw, &ch),
              4)
        << page.description;
    const double gap = c.gapMm / 25.4;
    EXPECT_NEAR(cw, width + gap, 1e-4);
    // The gap is named, for readers that check the grid lies on the page.
    double named = 0;
    const size_t at = page.description.find(" column-gap=");
    if (at != std::string::npos) named = std::stod(page.description.substr(at + 12));
    EXPECT_NEAR(named, gap, 1e-4) << page.description;
    // As many columns as the printable width holds, the last without a gap
    // after it: the A4 sheet's 0.5 in margins and the row labels' 0.3 in.
    const double printable = 11.69 - 0.5 - 0.5 - 0.3;
    EXPECT_LE(columns * (width + gap) - gap, printable + 1e-9);
    EXPECT_GT((columns + 1) * (width + gap) - gap, printable);
    if (gap > 0) {
      // Paper between the first two columns, ink on both sides of it.
      const double y = top + ch / 2;
      for (int s = 0; s < 4; ++s)
        EXPECT_EQ(page.at(left + width + gap / 2, y)[static_cast<size_t>(s)], 0) << s;
      int inked = 0;
      for (int s = 0; s < 4; ++s)
        inked += page.at(left + width + gap + 0.02, y)[static_cast<size_t>(s)] +
                 page.at(left + width - 0.02, y)[static_cast<size_t>(s)];
      EXPECT_GT(inked, 0);
    }
    KvTestChartGeneratorRelease(chart);
  }
}

TEST(ChartPages, TheReadersGeometryIsReportedInMillimetresAndPrintedThere) {
  const KvHandle chart = makeChart(KV_CS_CMYK, 60, 13);
  int64_t err = 0;
  Str name("Press 60");
  KvTestChartGeneratorSetTestChartName(chart, name.h, &err);
  KvTestChartGeneratorSetDSCABarcode(chart, 1, &err);
  KvTestChartGeneratorSetDimensionsUnit(chart, 1, &err);  // the map stays in millimetres
  const double w = KvTestChartGeneratorGetPatchWidthAbsolute(chart, &err) * 10;
  const double h = KvTestChartGeneratorGetPatchHeightAbsolute(chart, &err) * 10;
  const int64_t columns = KvTestChartGeneratorGetNumberPatchColumns(chart, &err);
  const int64_t rows = KvTestChartGeneratorGetNumberPatchRows(chart, &err);
  const KvHandle map = KvChartGenerationGetSortaTestChartInfo(chart, &err);
  ASSERT_EQ(err, 0);
  auto number = [&](const char* key) { return std::stod(mapValue(map, key)); };
  EXPECT_EQ(mapValue(map, "NumberOfRows"), std::to_string(rows));
  EXPECT_EQ(mapValue(map, "NumberOfColumns"), std::to_string(columns));
  const struct {
    const char* key;
    double value;
  } figures[] = {{"PatchSizeX", w},
                 {"PatchSizeY", h},
                 {"BarSizeX", columns * w},
                 {"ChartSizeX", columns * w + 28},
                 {"BarSizeY", 6},
                 {"DistancePaperEdgeToBar", 35},
                 {"DistanceBarToFirstLine", h / 2 + 9},
                 {"MarkerDistance", columns * w + 14},
                 {"MarkerPatchDistance", 10.5}};
  for (const auto& f : figures)
    EXPECT_NEAR(number(f.key), f.value, 0.006) << f.key;
  KvNameValueMapRelease(map);

  // The page: bar code in the bar 35 mm down, markers of the bar's height
  // 3.5 to 10.5 mm beyond its ends, the first row 9 mm below the bar.
  const std::string dir = pageFolder();
  Str path(dir + "/reader.tif");
  ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart, path.h, 0, &err), 1);
  const TiffPage page(dir + "/reader.tif");
  const double mm = 1 / 25.4, barTop = 35 * mm, barMiddle = 38 * mm;
  char top[32];
  std::snprintf(top, sizeof top, "top=%.4f", 50 * mm);
  EXPECT_NE(page.description.find(top), std::string::npos) << page.description;
  EXPECT_EQ(page.description.substr(page.description.find(" barcode: ")), " barcode: 1 PRESS 60");
  double left = 0;
  ASSERT_EQ(std::sscanf(page.description.c_str(), "patch-grid/1 rows=%*d columns=%*d left=%lf", &left), 1);
  const double right = left + columns * w * mm;
  EXPECT_EQ(page.at(left - 7 * mm, barMiddle)[3], 255);   // left marker
  EXPECT_EQ(page.at(right + 7 * mm, barMiddle)[3], 255);  // right marker
  EXPECT_EQ(page.at(left - 2 * mm, barMiddle)[3], 0);     // the gap before the bar
  EXPECT_EQ(page.at(left - 7 * mm, barTop - 1 * mm)[3], 0);
  int bars = 0;
  for (double x = left; x < right; x += 0.1 * mm)
    bars += page.at(x, barMiddle)[3] == 255;
  EXPECT_GT(bars, 20);

  // Tight margins: the reader's own minimum, so wider pages of patches.
  KvTestChartGeneratorSetDimensionsUnit(chart, 0, &err);
  KvTestChartGeneratorSetPrintMargins(chart, 1, 1, 1, 1, &err);
  const int64_t wide = KvTestChartGeneratorGetNumberPatchColumns(chart, &err);
  KvTestChartGeneratorSetDSCATightMargins(chart, 1, &err);
  ASSERT_EQ(err, 0);
  EXPECT_GT(KvTestChartGeneratorGetNumberPatchColumns(chart, &err), wide);
  EXPECT_GT(KvTestChartGeneratorGetPrintablePaperWidth(chart, &err), 8.27 - 2);

  // A handheld chart has no reader geometry.
  KvTestChartGeneratorSetInstrumentLayoutType(chart, 4, &err);
  EXPECT_EQ(KvChartGenerationGetSortaTestChartInfo(chart, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  KvTestChartGeneratorRelease(chart);
}

TEST(ChartPages, ATemplatePageOutlinesAndNumbersTheCellsWithoutFills) {
  const KvHandle chart = makeChart(KV_CS_CMYK, 12, 4);
  int64_t err = 0;
  KvTestChartSetIsTemplatePage(chart, 1, &err);
  KvTestChartGeneratorSetPatchWidthPercent(chart, 100, &err);
  KvTestChartGeneratorSetPatchHeightPercent(chart, 100, &err);
  ASSERT_EQ(err, 0);
  const std::string dir = pageFolder();
  Str path(dir + "/template.tif");
  ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart, path.h, 0, &err), 1);
  const TiffPage page(dir + "/template.tif");
  double left = 0, top = 0, cw = 0, ch = 0;
  ASSERT_EQ(std::sscanf(page.description.c_str(),
                        "patch-grid/1 rows=%*d columns=%*d left=%lf top=%lf cell-width=%lf cell-height=%lf", &left,
                        &top, &cw, &ch),
            4);
  // The page says it is the light box's template, for the instruments that
  // lay a film chart's print over the box; a chart page does not.
  EXPECT_NE(page.description.find(" template=1"), std::string::npos) << page.description;
  KvTestChartSetIsTemplatePage(chart, 0, &err);
  Str chartPath(dir + "/chart.tif");
  ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart, chartPath.h, 0, &err), 1);
  EXPECT_EQ(TiffPage(dir + "/chart.tif").description.find("template="), std::string::npos);
  // No ink but black anywhere on the page.
  for (const auto& line : page.lines)
    for (size_t i = 0; i < line.size(); i += 4)
      ASSERT_EQ(line[i] + line[i + 1] + line[i + 2], 0);
  EXPECT_EQ(page.at(left + 0.003, top + ch / 2)[3], 255);       // the first cell's outline
  EXPECT_EQ(page.at(left + cw * 0.1, top + ch * 0.1)[3], 0);     // its inside is paper
  EXPECT_EQ(page.at(left - 0.05 - 0.1, top)[3], 255);            // a cut mark beyond the corner
  int number = 0;  // the number "1" in the middle of the first cell
  for (double x = left + cw * 0.3; x < left + cw * 0.7; x += 0.005)
    number += page.at(x, top + ch / 2)[3] == 255;
  EXPECT_GT(number, 0);
  KvTestChartGeneratorRelease(chart);
}

// The light box's template prints its paper's grid, whatever the patch size
// and layout would fit: the film chart model records these rows and columns
// and the rows are scanned over the printed cells.
TEST(ChartPages, ATemplatePagePrintsItsPapersLightBoxGrid) {
  struct Case {
    int32_t paper;
    int rows, columns;
  } const cases[] = {{2, 6, 9}, {3, 9, 12}, {5, 9, 12}, {17, 9, 12}, {19, 9, 12}, {6, 8, 13}, {23, 7, 8}, {24, 5, 10}};
  const std::string dir = pageFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    const KvHandle chart = makeChart(KV_CS_CMYK, c.rows * c.columns, 12);
    int64_t err = 0;
    KvTestChartSetIsTemplatePage(chart, 1, &err);
    KvTestChartGeneratorSetPaperFormat(chart, c.paper, &err);
    KvTestChartGeneratorSetPaperOrientation(chart, 1, &err);
    ASSERT_EQ(err, 0);
    Str path(dir + "/template.tif");
    ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart, path.h, 0, &err), 1);
    const TiffPage page(dir + "/template.tif");
    int rows = 0, columns = 0;
    double cw = 0, ch = 0;
    ASSERT_EQ(std::sscanf(page.description.c_str(),
                          "patch-grid/1 rows=%d columns=%d left=%*f top=%*f cell-width=%lf cell-height=%lf", &rows,
                          &columns, &cw, &ch),
              4);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(columns, c.columns);
    EXPECT_DOUBLE_EQ(cw, ch);  // square cells, as the box's template has
    KvTestChartGeneratorRelease(chart);
  }
}

TEST(ChartPages, SixInkChartsNameTheirInksInTiffAndEpsAndTintThePreview) {
  const KvHandle chart = makeChart(KV_CS_6COLOR, 30, 4);
  int64_t err = 0;
  Str orange("Orange"), green("Green");
  const KvHandle names[] = {orange.h, green.h};
  const KvHandle solids[] = {lab(65, 45, 70), lab(55, -60, 25)};
  KvChartGenerationSetNChannelsColorValues(chart, names, solids, 2, &err);
  ASSERT_EQ(err, 0);
  const std::string dir = pageFolder();
  Str tif(dir + "/six.tif"), eps(dir + "/six.eps"), pdf(dir + "/six.pdf");
  ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart, tif.h, 0, &err), 1);
  const TiffPage page(dir + "/six.tif");
  EXPECT_EQ(page.samples, 6);
  EXPECT_EQ(page.inkSet, INKSET_MULTIINK);
  EXPECT_EQ(page.inks, 6);
  EXPECT_EQ(page.inkNames, (std::vector<std::string>{"Cyan", "Magenta", "Yellow", "Black", "Orange", "Green"}));
  // The first patch's six inks at its cell's middle.
  double left = 0, top = 0, cw = 0, ch = 0;
  std::sscanf(page.description.c_str(), "patch-grid/1 rows=%*d columns=%*d left=%lf top=%lf cell-width=%lf cell-height=%lf",
              &left, &top, &cw, &ch);
  const std::vector<int> first = page.at(left + cw / 2, top + ch / 2);
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(first[static_cast<size_t>(k)], std::lround((k * 13) % 11 * 10 * 255.0 / 100.0)) << k;

  ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart, eps.h, 2, &err), 1);
  const QByteArray text = vdt::test::readFile(QString::fromStdString(dir + "/six.eps"));
  EXPECT_TRUE(text.contains("/DeviceN [(Cyan) cvn (Magenta) cvn (Yellow) cvn (Black) cvn (Orange) cvn (Green) cvn ]"));
  EXPECT_TRUE(text.contains("KvInks setcolorspace 0.0000 0.2000 0.4000 0.6000 0.8000 1.0000 setcolor"));

  // PDF pages hold four inks at most.
  EXPECT_EQ(KvTestChartSaveBitmapFilesAs(chart, pdf.h, 1, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/six.pdf")));

  // The preview: the first cell as the separation formula, tinted by the
  // two solids.
  const int pw = 827, ph = 1169;
  const KvHandle image = KvTestChartHBITMAPCreate(chart, 1, pw, ph, &err);
  std::vector<uint8_t> rgba(static_cast<size_t>(pw) * ph * 4);
  ASSERT_TRUE(KvTestChartHBITMAPGetPixels(image, rgba.data(), static_cast<int64_t>(rgba.size()), &err));
  KvTestChartHBITMAPRelease(image);
  const size_t px = static_cast<size_t>((left + cw / 2) * 100), py = static_cast<size_t>((top + ch / 2) * 100);
  const uint8_t* pixel = &rgba[(py * pw + px) * 4];
  const double ink[6] = {0, 0.2, 0.4, 0.6, 0.8, 1.0};
  // The solids' sRGB, as the engine shows L*a*b*.
  vantor::charts::Patch o{KV_CS_LAB, {65, 45, 70}}, g{KV_CS_LAB, {55, -60, 25}};
  vantor::charts::TestChart solo;
  solo.space = KV_CS_LAB;
  solo.patches = {o, g};
  solo.layoutType = 4;
  const auto soloLayout = vantor::charts::layoutOf(solo);
  const auto soloPixels = vantor::charts::renderRgba(solo, soloLayout, 1, 827, 1169);
  KvChartCell oc{}, gc{};
  ASSERT_TRUE(vantor::charts::cellOf(solo, soloLayout, 0, oc));
  ASSERT_TRUE(vantor::charts::cellOf(solo, soloLayout, 1, gc));
  auto solid = [&](const KvChartCell& c, int channel) {
    const size_t x = static_cast<size_t>((soloLayout.gridX + (c.column + 0.5) * soloLayout.patchW) * 100);
    const size_t y = static_cast<size_t>((soloLayout.gridY + (c.row + 0.5) * soloLayout.patchH) * 100);
    return soloPixels[(y * 827 + x) * 4 + static_cast<size_t>(channel)] / 255.0;
  };
  for (int c = 0; c < 3; ++c) {
    const double expected = 255 * (1 - ink[c]) * (1 - ink[3]) * (1 - ink[4] * (1 - solid(oc, c))) *
                            (1 - ink[5] * (1 - solid(gc, c)));
    EXPECT_NEAR(pixel[c], expected, 2.0) << c;
  }
  KvColorRelease(solids[0]);
  KvColorRelease(solids[1]);
  KvTestChartGeneratorRelease(chart);
}

TEST(ChartPages, EpsPagesAreOneDscPageEachWithThePatchesFills) {
  for (int32_t space : {KV_CS_CMYK, KV_CS_RGB}) {
    SCOPED_TRACE(space);
    const KvHandle chart = makeChart(space, 200, 4);
    int64_t err = 0;
    KvTestChartGeneratorSetPaperFormat(chart, 1, &err);
    const int64_t pages = KvTestChartGeneratorGetNumberOfPages(chart, &err);
    ASSERT_GT(pages, 1);
    const std::string dir = pageFolder();
    Str path(dir + "/chart.eps");
    ASSERT_EQ(KvTestChartSaveBitmapFiles(chart, path.h, &err), pages);
    for (int64_t p = 1; p <= pages; ++p) {
      const QByteArray eps = vdt::test::readFile(
          QString::fromStdString(dir + "/chart_" + std::to_string(p) + "_" + std::to_string(pages) + ".eps"));
      EXPECT_TRUE(eps.startsWith("%!PS-Adobe-3.0 EPSF-3.0\n"));
      EXPECT_TRUE(eps.contains("\n%%BoundingBox: 0 0 420 596\n"));  // A5 in points, rounded up
      EXPECT_TRUE(eps.contains("\n%%Pages: 1\n"));
      EXPECT_EQ(eps.count("\n%%Page: "), 1);
      EXPECT_TRUE(eps.contains(QByteArray("\n%%Page: ") + QByteArray::number(qlonglong(p)) + " 1\n"));
      EXPECT_TRUE(eps.trimmed().endsWith("%%EOF"));
      EXPECT_EQ(eps.count("showpage"), 1);
    }
    // The first patch's fill at its cell on page 1.
    vantor::charts::TestChart model;
    model.layoutType = 4;
    model.paperFormat = 1;
    model.space = space;
    model.patches.resize(200, {space, space == KV_CS_RGB ? std::vector<double>{0, 71, 142}
                                                         : std::vector<double>{0, 20, 50, 80}});
    const auto l = vantor::charts::layoutOf(model);
    const QByteArray first =
        vdt::test::readFile(QString::fromStdString(dir + "/chart_1_" + std::to_string(pages) + ".eps"));
    char fill[160];
    if (space == KV_CS_RGB)
      std::snprintf(fill, sizeof fill, "0.0000 %.4f %.4f setrgbcolor %.4f %.4f", 71 / 255.0, 142 / 255.0, l.gridX * 72,
                    (l.pageH - l.gridY - l.patchH) * 72);
    else
      std::snprintf(fill, sizeof fill, "0.0000 0.2000 0.4000 0.6000 setcmykcolor %.4f %.4f", l.gridX * 72,
                    (l.pageH - l.gridY - l.patchH) * 72);
    EXPECT_TRUE(first.contains(fill)) << fill;
    KvTestChartGeneratorRelease(chart);
  }
}

TEST(ChartPages, TheBarCodeCarriesThePageAndTheChartNameInCode128) {
  using vantor::charts::barcodeText;
  using vantor::charts::code128;
  EXPECT_EQ(barcodeText("Press 2989 v1.2-a", 3), "3 PRESS 2989 V1.2-A");
  EXPECT_EQ(barcodeText("Ab_12/x", 1), "1 AB*12*X");
  EXPECT_EQ(barcodeText("Grün", 2), "2 GR**N");  // each byte of a non-ASCII letter
  EXPECT_EQ(barcodeText("", 1), "1 ");

  // The symbols read back from the widths: start B, the text, the check
  // character (mod 103), the stop; three bars of even width sum in 11
  // modules each.
  const std::string text = "12 AB*12";
  const std::vector<int> widths = code128(text);
  ASSERT_EQ(widths.size(), (text.size() + 3) * 6 + 1);
  std::vector<std::string> symbols;
  for (size_t i = 0; i + 7 < widths.size(); i += 6) {
    std::string s;
    int sum = 0, bars = 0;
    for (size_t k = 0; k < 6; ++k) {
      s += char('0' + widths[i + k]);
      sum += widths[i + k];
      bars += k % 2 == 0 ? widths[i + k] : 0;
    }
    EXPECT_EQ(sum, 11);
    EXPECT_EQ(bars % 2, 0);
    symbols.push_back(s);
  }
  EXPECT_EQ(symbols.front(), "211214");  // start, code set B
  std::string stop;
  for (size_t k = widths.size() - 7; k < widths.size(); ++k)
    stop += char('0' + widths[k]);
  EXPECT_EQ(stop, "2331112");
  // The code set's symbols are told apart by their patterns; the text's
  // symbols and the check symbol read back by them.
  auto patternOf = [](char ch) {
    const std::vector<int> one = code128(std::string(1, ch));
    std::string s;
    for (size_t k = 6; k < 12; ++k)
      s += char('0' + one[k]);
    return s;
  };
  std::set<std::string> patterns;
  for (int ch = 32; ch < 127; ++ch)
    patterns.insert(patternOf(char(ch)));
  EXPECT_EQ(patterns.size(), 95u);
  for (size_t i = 0; i < text.size(); ++i)
    EXPECT_EQ(symbols[i + 1], patternOf(text[i])) << i;
  int check = 104;
  for (size_t i = 0; i < text.size(); ++i)
    check += int(i + 1) * (text[i] - 32);
  ASSERT_LT(check % 103, 95);
  EXPECT_EQ(symbols.back(), patternOf(char(check % 103 + 32)));

  // A handheld page draws it above the slug line and names it in the grid's
  // description.
  const KvHandle chart = makeChart(KV_CS_CMYK, 20, 4);
  int64_t err = 0;
  Str name("my chart");
  KvTestChartGeneratorSetTestChartName(chart, name.h, &err);
  KvTestChartGeneratorSetDSCABarcode(chart, 1, &err);
  const std::string dir = pageFolder();
  Str path(dir + "/bars.tif");
  ASSERT_EQ(KvTestChartSaveBitmapFilesAs(chart, path.h, 0, &err), 1);
  const TiffPage page(dir + "/bars.tif");
  EXPECT_EQ(page.description.substr(page.description.find(" barcode: ")), " barcode: 1 MY CHART");
  int bars = 0;
  for (double x = 0.5; x < 4; x += 0.004)
    bars += page.at(x, 11.69 - 0.5 - 0.3 - 0.15)[3] == 255;
  EXPECT_GT(bars, 50);
  KvTestChartGeneratorRelease(chart);
}

// Formats of every shape: the engine reads them itself, never through
// printf, and what it does not know stays as it is.
TEST(ChartPages, AnySlugLineFormatIsSafe) {
  const KvHandle chart = makeChart(KV_CS_CMYK, 10, 4);
  std::mt19937 rng(11);
  const std::string pieces[] = {"%", "d", "s", "n", "x", ".3lg", "%d", "%s", "%n", "%.3lg", "%%", "*", "l", " ", "é", "%99999d"};
  int64_t err = 0;
  for (int round = 0; round < 300; ++round) {
    std::string format;
    const int n = static_cast<int>(rng() % 12);
    for (int i = 0; i < n; ++i)
      format += pieces[rng() % std::size(pieces)];
    Str f(format);
    KvTestChartGeneratorSetInfoFormat(chart, f.h, &err);
    ASSERT_EQ(err, 0);
    const KvHandle image = KvTestChartHBITMAPCreate(chart, 1, 60, 80, &err);
    ASSERT_EQ(err, 0) << format;
    KvTestChartHBITMAPRelease(image);
    const std::string line = vantor::charts::slugLine(format, 1, 2, 8.27, 11.7, "in");
    if (format.find("%d") == std::string::npos && format.find("%s") == std::string::npos &&
        format.find("%.3lg") == std::string::npos && !format.empty())
      EXPECT_EQ(line, format);
  }
  KvTestChartGeneratorRelease(chart);
}

// The page labels print what they say: the slug line's "Page: 1 of 4;
// Size: ..." and any other printable ASCII text draw their own signs, and
// only a sign outside the font is drawn as '?'.
TEST(ChartPages, EveryPrintableAsciiSignHasItsOwnGlyph) {
  const auto& unknown = vantor::charts::glyph(static_cast<char32_t>(0x263A));
  for (char ch = ' '; ch <= '~'; ++ch) {
    SCOPED_TRACE(std::string(1, ch));
    if (ch != '?')
      EXPECT_NE(vantor::charts::glyph(ch), unknown);
    if (ch != ' ')
      EXPECT_NE(vantor::charts::glyph(ch), vantor::charts::glyph(' '));
  }
  EXPECT_NE(vantor::charts::glyph(';'), vantor::charts::glyph(':'));
}

// A chart whose pages are sheets of a larger print (a film chart after its
// template) numbers them so in its slug line: page 1 of the chart prints
// as the literal text "2 of 4" would.
TEST(ChartPages, TheSlugLineNumbersTheSheetsOfALargerPrint) {
  const std::string dir = pageFolder();
  const auto pageWith = [&](const char* format, int first, int pages, const char* name) {
    const KvHandle chart = makeChart(KV_CS_CMYK, 12, 4);
    int64_t err = 0;
    Str f(format);
    KvTestChartGeneratorSetInfoFormat(chart, f.h, &err);
    if (first > 0)
      KvTestChartGeneratorSetPageNumbering(chart, first, pages, &err);
    EXPECT_EQ(err, 0);
    Str path(dir + "/" + name);
    EXPECT_EQ(KvTestChartSaveBitmapFilesAs(chart, path.h, 0, &err), 1);
    KvTestChartGeneratorRelease(chart);
    return TiffPage(dir + "/" + name).lines;
  };
  const auto numbered = pageWith("Page: %d of %d; Size", 2, 4, "numbered.tif");
  EXPECT_EQ(numbered, pageWith("Page: 2 of 4; Size", 0, 0, "literal.tif"));
  EXPECT_NE(numbered, pageWith("Page: %d of %d; Size", 0, 0, "own.tif"));
  EXPECT_EQ(pageWith("Page: %d of %d; Size", 1, 0, "again.tif"), pageWith("Page: 1 of 1; Size", 0, 0, "one.tif"));

  // A first sheet beyond the print, or before its first, changes nothing.
  const KvHandle chart = makeChart(KV_CS_CMYK, 12, 4);
  for (const auto& [first, pages] : {std::pair{0, 4}, {5, 4}, {2, 0}, {1, -1}}) {
    int64_t err = 0;
    KvTestChartGeneratorSetPageNumbering(chart, first, pages, &err);
    EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE) << first << " of " << pages;
  }
  KvTestChartGeneratorRelease(chart);
}

TEST(ChartPages, BadInputGivesErrorCodesAndNoFiles) {
  int64_t err = 0;
  const KvHandle chart = makeChart(KV_CS_CMYK, 10, 4);
  const KvHandle notAChart = lab(50, 0, 0);
  Str ink("Orange");
  const KvHandle names[] = {ink.h};
  const KvHandle solids[] = {notAChart};
  const struct {
    const char* what;
    std::function<void()> call;
    int64_t code;
  } cases[] = {
      {"strip count of a colour", [&] { KvTestChartGeneratorGetStripCount(notAChart, &err); }, KV_ERR_TYPE_MISMATCH},
      {"header edge of nothing", [&] { KvChartGeneratorGetHeaderEdgePercent(0, &err); }, KV_ERR_INVALID_HANDLE},
      {"negative header edge", [&] { KvChartGeneratorSetHeaderEdgePercent(chart, -1, &err); }, KV_ERR_OUT_OF_RANGE},
      {"no ink names", [&] { KvChartGenerationSetNChannelsColorValues(chart, nullptr, solids, 1, &err); }, KV_ERR_INVALID_PTR},
      {"five extra inks", [&] { KvChartGenerationSetNChannelsColorValues(chart, names, solids, 5, &err); }, KV_ERR_OUT_OF_RANGE},
      {"a solid that is a string", [&] {
         const KvHandle wrong[] = {ink.h};
         KvChartGenerationSetNChannelsColorValues(chart, names, wrong, 1, &err);
       }, KV_ERR_TYPE_MISMATCH},
      {"an ink name that is a colour", [&] { KvChartGenerationSetNChannelsColorValues(chart, solids, solids, 1, &err); },
       KV_ERR_TYPE_MISMATCH},
      {"reader geometry of a colour", [&] { KvChartGenerationGetSortaTestChartInfo(notAChart, &err); }, KV_ERR_TYPE_MISMATCH},
      {"template flag of nothing", [&] { KvTestChartSetIsTemplatePage(12345678, 1, &err); }, KV_ERR_INVALID_HANDLE},
      {"tight margins of nothing", [&] { KvTestChartGeneratorSetDSCATightMargins(0, 1, &err); }, KV_ERR_INVALID_HANDLE},
      {"paper width of nothing", [&] { KvTestChartGeneratorGetAbsolutePaperWidth(0, &err); }, KV_ERR_INVALID_HANDLE},
      {"unit of a colour", [&] { KvTestChartGeneratorGetDimensionsUnit(notAChart, &err); }, KV_ERR_TYPE_MISMATCH},
  };
  for (const auto& c : cases) {
    err = 0;
    c.call();
    EXPECT_EQ(err, c.code) << c.what;
  }
  EXPECT_EQ(KvChartGeneratorGetHeaderEdgePercent(chart, &err), 50);
  const std::string dir = pageFolder();
  Str path(dir + "/x.eps");
  EXPECT_EQ(KvTestChartSaveBitmapFilesAs(chart, path.h, 3, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_TRUE(QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden).isEmpty());
  KvColorRelease(notAChart);
  KvTestChartGeneratorRelease(chart);
}

namespace {

// The patch cell of the first patch of a one-page chart saved as a TIFF, and
// the pixels at its marked corner and its middle.
struct MarkedCell {
  std::vector<int> corner, middle;
};

MarkedCell firstCellOf(KvHandle chart, const std::string& file) {
  int64_t err = 0;
  Str path(file);
  EXPECT_EQ(KvTestChartSaveBitmapFilesAs(chart, path.h, 0, &err), 1);
  const TiffPage page(file);
  double left = 0, top = 0, cw = 0, ch = 0;
  EXPECT_EQ(std::sscanf(page.description.c_str(),
                        "patch-grid/1 rows=%*d columns=%*d left=%lf top=%lf cell-width=%lf cell-height=%lf", &left,
                        &top, &cw, &ch),
            4);
  const double side = std::min(cw, ch) * 0.2;
  return {page.at(left + side * 0.75, top + side * 0.75), page.at(left + cw / 2, top + ch / 2)};
}

} // namespace

TEST(ChartPages, GamutMarksAreDrawnInTheCornerOfTheirPatchesAndCleared) {
  const KvHandle chart = makeChart(KV_CS_CMYK, 4, 18);
  int64_t err = 0;
  const std::string dir = pageFolder();
  const MarkedCell plain = firstCellOf(chart, dir + "/plain.tif");
  // Mark 1 is dark on the patch, mark 2 paper white; the middle is the patch.
  const int32_t dark[] = {1, 0, 0, 0}, light[] = {2, 0, 0, 0};
  KvChartGeneratorSetGamutWarning(chart, dark, 4, &err);
  ASSERT_EQ(err, 0);
  const MarkedCell marked = firstCellOf(chart, dir + "/dark.tif");
  EXPECT_EQ(marked.corner, (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(marked.middle, plain.middle);
  KvChartGeneratorSetGamutWarning(chart, light, 4, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(firstCellOf(chart, dir + "/light.tif").corner, (std::vector<int>{0, 0, 0, 0}));

  // The preview shows the mark as well: a black square in the first cell.
  KvChartGeneratorSetGamutWarning(chart, dark, 4, &err);
  const KvHandle withMark = KvTestChartHBITMAPCreate(chart, 1, 400, 518, &err);
  KvChartGeneratorSetGamutWarning(chart, nullptr, 0, &err);
  ASSERT_EQ(err, 0);
  const KvHandle cleared = KvTestChartHBITMAPCreate(chart, 1, 400, 518, &err);
  std::vector<uint8_t> a(400 * 518 * 4), b(a.size());
  KvTestChartHBITMAPGetPixels(withMark, a.data(), static_cast<int64_t>(a.size()), &err);
  KvTestChartHBITMAPGetPixels(cleared, b.data(), static_cast<int64_t>(b.size()), &err);
  EXPECT_NE(a, b);
  // Cleared, the page is the unmarked one again.
  EXPECT_EQ(firstCellOf(chart, dir + "/cleared.tif").corner, plain.corner);
  KvTestChartHBITMAPRelease(withMark);
  KvTestChartHBITMAPRelease(cleared);

  // A wrong count or mark is refused and keeps the marks in force.
  KvChartGeneratorSetGamutWarning(chart, dark, 4, &err);
  const int32_t three[] = {1, 1, 1}, bad[] = {0, 3, 0, 0};
  KvChartGeneratorSetGamutWarning(chart, three, 3, &err);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  KvChartGeneratorSetGamutWarning(chart, bad, 4, &err);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(firstCellOf(chart, dir + "/kept.tif").corner, (std::vector<int>{0, 0, 0, 255}));
  KvChartGeneratorSetGamutWarning(0, dark, 4, &err);
  EXPECT_NE(err, 0);
  KvTestChartGeneratorRelease(chart);
}
