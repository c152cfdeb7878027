#pragma once
// Test-chart generator: patch colours laid out on pages for an instrument
// layout, paper format and orientation, patch size and margins; pages are
// written as TIFF, PDF or EPS files or rendered as page images.

#include "VantorChartPlacement.h"
#include "core/Handles.h"
#include "science/ColorScience.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::charts {

struct Patch {
  int32_t space;
  std::vector<double> coords;
};

// Everything in inches inside; the dimension unit only converts at the C
// interface (0 inches, 1 centimetres).
class TestChart : public TypedObject<Kind::TestChartGenerator> {
 public:
  std::vector<Patch> patches;
  int32_t space = 0;  // colour space shared by all patches
  int32_t layoutType = -1;
  int32_t paperFormat = 2;  // A4
  int32_t orientation = 0;  // portrait
  double customWidth = 8.27, customHeight = 11.69;
  double top = 0.5, bottom = 0.5, left = 0.5, right = 0.5;
  double widthPercent = 50, heightPercent = 50;
  int32_t unit = 0;
  bool barcode = false;
  // A template page (the light box's): numbered cell outlines and cut
  // marks, no fill.
  bool templatePage = false;
  // The chart reader's minimum margins instead of the set ones (left, right
  // and bottom; the reader's bar keeps its place at the top).
  bool tightMargins = false;
  // The lead-in above the first row, in percent of its range.
  int32_t headerEdgePercent = 50;
  // The inks after the fourth of a 5- to 8-ink chart: names and solids.
  std::vector<std::string> extraInkNames;
  std::vector<science::Lab> extraInkSolids;
  std::string name, copyright, infoFormat;
  // The slug line's numbering when the chart's pages are sheets of a larger
  // print (a film chart's after its template): its first page's number and
  // the print's pages; 0 pages: the chart's own.
  int32_t firstPageNumber = 1, printPages = 0;
  // Out-of-gamut marks, one per patch (0 none, 1 dark, 2 light); empty: none.
  std::vector<int32_t> gamutWarnings;
};

// The number of inks of a chart's colour space: 4 for CMYK, 5 to 8 for the
// multi-ink spaces, 3 for CMY, 0 for the others.
int chartInks(const TestChart& chart);
// The names of every ink of a 5- to 8-ink chart (CMYK first) and the solids
// of the extra ones, the defaults where none were set.
std::vector<std::string> inkNames(const TestChart& chart);
std::vector<science::Lab> extraSolids(const TestChart& chart);

// The lead-in above the first row (inches): the smallest and largest, and
// the chart's own, min + p/100 x (max - min).
constexpr double kMinHeaderEdge = 0.35, kMaxHeaderEdge = 0.75;
double headerEdge(const TestChart& chart);

// Layouts whose pages carry the chart reader's geometry: its bar and markers
// above the patches (13, 14 and the grey chart's 15).
bool hasReaderGeometry(int32_t layoutType);

struct Limits {
  double minW, maxW, minH, maxH;
};
// Patch sizes an instrument can read (inches); throws KV_ERR_OUT_OF_RANGE
// for a layout type the engine does not know.
Limits limitsFor(int32_t layoutType);
// The gap between the columns of a layout's charts (inches): 1 mm for the
// first and second scanning tables (8, 9), none for every other layout.
double columnGapFor(int32_t layoutType);
// Paper size in inches (portrait); throws KV_ERR_OUT_OF_RANGE for an
// unknown format.
void paperSize(int32_t format, double& width, double& height);

struct Layout {
  double pageW = 0, pageH = 0;       // oriented paper
  double patchW = 0, patchH = 0;
  // The paper left between neighbouring columns (inches): the first and
  // second scanning tables' charts (layouts 8 and 9) have one, which their
  // corner check adds to the patch width; the others none. A column's
  // patches start a `columnPitch` after the last column's.
  double columnGap = 0;
  double columnPitch() const { return patchW + columnGap; }
  double gridX = 0, gridY = 0;       // top-left corner of the patch grid
  // What fits on a page; a chart of several pages of the first or second
  // table (8, 9) has only the columns its patches fill.
  int columns = 0, rowsPerPage = 0;
  int pages = 0;
  // The rows of every page but the last, as the chart reports them: a
  // one-page chart has the rows it uses, any other the rows that fit.
  int64_t rows = 0;
  // The margins in force (tight margins replace the set ones).
  double top = 0, bottom = 0, left = 0, right = 0;
  // The chart reader's bar above the grid, and its markers beside it, for
  // the layouts with the reader's geometry.
  bool readerGeometry = false;
  double barX = 0, barY = 0, barW = 0, barH = 0;
};

// The chart reader's figures (millimetres): the bar lies this far below the
// paper's top edge, the first row's top this far below the bar; a marker of
// the bar's height sits beside each end of the bar, from 3.5 mm to 10.5 mm
// outside the grid.
constexpr double kReaderBarTop = 35, kReaderBarHeight = 6, kReaderBarToGrid = 9;
constexpr double kReaderMarkerInside = 3.5, kReaderMarkerOutside = 10.5;
// How far the reader's chart reaches beyond the grid at each side, and the
// smallest margin it prints with (tight margins).
constexpr double kReaderChartBeyondGrid = 14, kReaderMinMargin = 5;
// The proof target (layout 18) lies as its card does, 6 patches across and 4
// down, row after row, under the holes of the proof page's overlay: a card
// 80 % of the page's width with the sides 3 : 2, centred on the page, whose
// holes sit on a grid inset 23/600 of the card's width at its left and right
// and 23/400 of its height at its top and bottom (the overlay picture's
// 600 x 400 pixels, holes from 30 with gaps of 14). Each patch fills its
// cell of that grid, so every hole shows the middle of one patch.
constexpr int32_t kProofLayout = 18;
constexpr int kProofColumns = 6, kProofRows = 4;
constexpr double kProofCardWidth = 0.8, kProofCardHeight = 400.0 / 600.0;
constexpr double kProofInsetX = 23.0 / 600, kProofInsetY = 23.0 / 400;
Layout layoutOf(const TestChart& chart);

// The light box's template grid of a paper (engine paper codes), as the
// film chart model lays it: false for a paper without a template. A
// template page of exactly rows x columns cells on such a paper prints
// this grid.
bool lightBoxTemplateGrid(int32_t paperFormat, int64_t& rows, int64_t& columns);

// Where patch `index` is printed, by the placement rule shared with the main
// program's chart model; false for a patch on no page.
bool cellOf(const TestChart& chart, const Layout& layout, size_t index, KvChartCell& cell);
// The patch rows of page `page` (from 0).
int64_t rowsOnPage(const TestChart& chart, const Layout& layout, int page);
// The label of a row counted over the whole chart from 0: A..Z, AA, AB, ...
std::string rowName(int64_t row);

// The slug line of a page: the format with its first two "%d" replaced by
// the page number and the page count, its first two "%.3lg" by the page's
// width and height (three significant digits) and its first "%s" by the
// unit's name. Nothing else of it is interpreted: other and further
// placeholders stay as they are.
std::string slugLine(const std::string& format, int page, int pages, double width = 0, double height = 0,
                     const std::string& unit = "in");

// The text a page's bar code carries: "<page> <chart name>", the name in
// bar-code form (letters a to z made capitals; every byte but A to Z, 0 to
// 9, blank, "-" and "." becomes "*").
std::string barcodeText(const std::string& chartName, int page);
// The bar and space widths (modules, starting with a bar) of a text in
// Code 128 (code set B: every printable ASCII character, "*" among them),
// with its start, check and stop characters.
std::vector<int> code128(const std::string& text);

// The name of page `page` (1-based) of `pages` page files for `path`:
// the path itself for one page, else "<name>_<page>_<pages><.ext>".
std::string pageFileName(const std::string& path, int page, int pages);

// The patch grid of page `page` (1-based) as a TIFF page carries it in its
// ImageDescription, so that a page read back (a print laid on the simulated
// instruments' press, for one) finds its patches without being told:
//   "patch-grid/1 rows=R columns=C left=X top=Y cell-width=W cell-height=H"
// with the rows and columns of patch cells on this page and the grid's
// top-left corner and cell size in inches from the page's top-left corner.
// A cell is a column pitch wide: a chart with a gap between its columns
// prints each patch at its cell's left, the gap at its right, and adds
// " column-gap=G" (inches) after the cell size.
// A light box's template page adds " template=1" after the cell size.
// A page with a bar code adds " barcode: " and the bar code's text, which
// runs to the end (it holds no "=", so readers of the numbers pass it by).
std::string patchGridText(const TestChart& chart, const Layout& layout, int page);

// Writes page `page` (1-based) as a TIFF (type 0), PDF (type 1) or EPS (type
// 2) file, atomically; returns 0 or a KV_ERR_* code.
int64_t writePage(const TestChart& chart, const Layout& layout, int page, int type, const std::string& path);

// The page rendered as 8-bit RGBA pixels of the given size.
std::vector<uint8_t> renderRgba(const TestChart& chart, const Layout& layout, int page, int width, int height);

class ChartImage : public TypedObject<Kind::ChartImage> {
 public:
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

} // namespace vantor::charts
