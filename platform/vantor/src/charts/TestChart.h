#pragma once
// Test-chart generator: patch colours laid out on pages for an instrument
// layout, paper format and orientation, patch size and margins; pages are
// written as TIFF or PDF files or rendered as page images.

#include "VantorChartPlacement.h"
#include "core/Handles.h"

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
  std::string name, copyright, infoFormat;
};

struct Limits {
  double minW, maxW, minH, maxH;
};
// Patch sizes an instrument can read (inches); throws KV_ERR_OUT_OF_RANGE
// for a layout type the engine does not know.
Limits limitsFor(int32_t layoutType);
// Paper size in inches (portrait); throws KV_ERR_OUT_OF_RANGE for an
// unknown format.
void paperSize(int32_t format, double& width, double& height);

struct Layout {
  double pageW = 0, pageH = 0;       // oriented paper
  double patchW = 0, patchH = 0;
  double gridX = 0, gridY = 0;       // top-left corner of the patch grid
  int columns = 0, rowsPerPage = 0;  // what fits on a page
  int pages = 0;
  // The rows of every page but the last, as the chart reports them: a
  // one-page chart has the rows it uses, any other the rows that fit.
  int64_t rows = 0;
};
Layout layoutOf(const TestChart& chart);

// Where patch `index` is printed, by the placement rule shared with the main
// program's chart model; false for a patch on no page.
bool cellOf(const TestChart& chart, const Layout& layout, size_t index, KvChartCell& cell);
// The patch rows of page `page` (from 0).
int64_t rowsOnPage(const TestChart& chart, const Layout& layout, int page);
// The label of a row counted over the whole chart from 0: A..Z, AA, AB, ...
std::string rowName(int64_t row);

// The slug line of a page: the format with its first two "%d" replaced by
// the page number and the page count (nothing else of it is interpreted).
std::string slugLine(const std::string& format, int page, int pages);

// The name of page `page` (1-based) of `pages` page files for `path`:
// the path itself for one page, else "<name>_<page>_<pages><.ext>".
std::string pageFileName(const std::string& path, int page, int pages);

// The patch grid of page `page` (1-based) as a TIFF page carries it in its
// ImageDescription, so that a page read back (a print laid on the simulated
// instruments' press, for one) finds its patches without being told:
//   "patch-grid/1 rows=R columns=C left=X top=Y cell-width=W cell-height=H"
// with the rows and columns of patch cells on this page and the grid's
// top-left corner and cell size in inches from the page's top-left corner.
std::string patchGridText(const TestChart& chart, const Layout& layout, int page);

// Writes page `page` (1-based) as a TIFF (type 0) or PDF (type 1) file,
// atomically; returns 0 or a KV_ERR_* code.
int64_t writePage(const TestChart& chart, const Layout& layout, int page, int type, const std::string& path);

// The page rendered as 8-bit RGBA pixels of the given size.
std::vector<uint8_t> renderRgba(const TestChart& chart, const Layout& layout, int page, int width, int height);

class ChartImage : public TypedObject<Kind::ChartImage> {
 public:
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

} // namespace vantor::charts
