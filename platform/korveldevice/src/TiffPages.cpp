// Chart pages saved as TIFF files become pages of the virtual print, and
// the prints the chart printer lays on the virtual press are found here.
//
// The file is decoded whole, strip by strip or tile by tile, so compressed
// pages (LZW, Deflate, PackBits, with or without predictor) read as well as
// plain ones. CMYK pages give their inks as they are; RGB pages are separated
// the way a simple printer driver does it (black from the darkest channel,
// the rest in cyan, magenta and yellow).

#include <tiffio.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "Simulator.h"

namespace kv {

namespace {

void quiet(const char*, const char*, va_list) {}

// The largest strip or tile the reader decodes at once; a file asking for
// more is not a chart page.
constexpr tmsize_t kMaxBlock = tmsize_t{1} << 30;

// Mean sample values (0..1) of the middle of each cell of the patch grid.
class Cells {
 public:
  Cells(int64_t rows, int64_t columns, int samples, double left, double top, double cellW, double cellH)
      : rows_(rows), columns_(columns), samples_(samples), left_(left), top_(top), cellW_(cellW), cellH_(cellH),
        sums_(static_cast<size_t>(rows * columns * samples), 0.0),
        counts_(static_cast<size_t>(rows * columns * samples), 0.0) {}

  // The cell a pixel counts for, or -1: only the middle half of each cell
  // counts, the edges may show gaps or the neighbour's ink.
  int64_t cellAt(uint32_t x, uint32_t y) const {
    const double fy = (y + 0.5 - top_) / cellH_, fx = (x + 0.5 - left_) / cellW_;
    const double r = std::floor(fy), c = std::floor(fx);
    if (r < 0 || r >= static_cast<double>(rows_) || c < 0 || c >= static_cast<double>(columns_)) return -1;
    if (fy - r < 0.25 || fy - r > 0.75 || fx - c < 0.25 || fx - c > 0.75) return -1;
    return static_cast<int64_t>(r) * columns_ + static_cast<int64_t>(c);
  }
  void add(int64_t cell, int sample, double value) {
    const size_t i = static_cast<size_t>(cell * samples_ + sample);
    sums_[i] += value;
    counts_[i] += 1;
  }
  bool seen(int64_t cell) const { return counts_[static_cast<size_t>(cell * samples_)] > 0; }
  double mean(int64_t cell, int sample) const {
    const size_t i = static_cast<size_t>(cell * samples_ + sample);
    return counts_[i] > 0 ? sums_[i] / counts_[i] : 0.0;
  }

 private:
  int64_t rows_, columns_;
  int samples_;
  double left_, top_, cellW_, cellH_;
  std::vector<double> sums_, counts_;
};

struct Format {
  uint32_t width = 0, height = 0;
  uint16_t spp = 0, bps = 0, planar = PLANARCONFIG_CONTIG;
  int used = 0;  // samples taken from each pixel: 4 CMYK, 3 RGB
};

double sampleAt(const unsigned char* row, size_t index, uint16_t bps) {
  if (bps == 8) return row[index] / 255.0;
  uint16_t v;
  std::memcpy(&v, row + index * 2, 2);  // libtiff hands samples over in host order
  return v / 65535.0;
}

// Adds a block of decoded rows: `rows` rows of `columns` pixels starting at
// (x0, y0), `stride` bytes apart, of plane `plane` (-1: all samples in each
// pixel).
void addBlock(Cells& cells, const Format& f, const unsigned char* data, tmsize_t stride, uint32_t x0, uint32_t y0,
              uint32_t columns, uint32_t rows, int plane) {
  for (uint32_t j = 0; j < rows && y0 + j < f.height; ++j) {
    const unsigned char* line = data + static_cast<size_t>(j) * static_cast<size_t>(stride);
    for (uint32_t i = 0; i < columns && x0 + i < f.width; ++i) {
      const int64_t cell = cells.cellAt(x0 + i, y0 + j);
      if (cell < 0) continue;
      if (plane < 0) {
        for (int s = 0; s < f.used; ++s)
          cells.add(cell, s, sampleAt(line, static_cast<size_t>(i) * f.spp + static_cast<size_t>(s), f.bps));
      } else if (plane < f.used) {
        cells.add(cell, plane, sampleAt(line, i, f.bps));
      }
    }
  }
}

bool readStrips(TIFF* t, const Format& f, Cells& cells) {
  uint32_t rowsPerStrip = 0;
  TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, f.height);
  const uint32_t perPlane = (f.height + rowsPerStrip - 1) / rowsPerStrip;
  const uint32_t strips = TIFFNumberOfStrips(t);
  const tmsize_t stride = TIFFScanlineSize(t), size = TIFFStripSize(t);
  if (stride <= 0 || size <= 0 || size > kMaxBlock || perPlane == 0) return false;
  std::vector<unsigned char> buffer(static_cast<size_t>(size));
  for (uint32_t s = 0; s < strips; ++s) {
    const int plane = f.planar == PLANARCONFIG_CONTIG ? -1 : static_cast<int>(s / perPlane);
    const uint32_t y0 = (s % perPlane) * rowsPerStrip;
    if (TIFFReadEncodedStrip(t, s, buffer.data(), size) < 0) return false;
    addBlock(cells, f, buffer.data(), stride, 0, y0, f.width, rowsPerStrip, plane);
  }
  return true;
}

bool readTiles(TIFF* t, const Format& f, Cells& cells) {
  uint32_t tileW = 0, tileH = 0;
  if (!TIFFGetField(t, TIFFTAG_TILEWIDTH, &tileW) || !TIFFGetField(t, TIFFTAG_TILELENGTH, &tileH) || tileW == 0 ||
      tileH == 0)
    return false;
  const uint32_t across = (f.width + tileW - 1) / tileW, down = (f.height + tileH - 1) / tileH;
  const uint32_t tiles = TIFFNumberOfTiles(t);
  const tmsize_t stride = TIFFTileRowSize(t), size = TIFFTileSize(t);
  if (stride <= 0 || size <= 0 || size > kMaxBlock) return false;
  std::vector<unsigned char> buffer(static_cast<size_t>(size));
  for (uint32_t i = 0; i < tiles; ++i) {
    const uint32_t inPlane = i % (across * down);
    const int plane = f.planar == PLANARCONFIG_CONTIG ? -1 : static_cast<int>(i / (across * down));
    if (TIFFReadEncodedTile(t, i, buffer.data(), size) < 0) return false;
    addBlock(cells, f, buffer.data(), stride, (inPlane % across) * tileW, (inPlane / across) * tileH, tileW, tileH,
             plane);
  }
  return true;
}

// The page's resolution across and down, pixels per inch; false when it
// gives none.
bool resolutionOf(TIFF* t, double& x, double& y) {
  float xres = 0, yres = 0;
  uint16_t unit = RESUNIT_INCH;
  if (!TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres) || !TIFFGetField(t, TIFFTAG_YRESOLUTION, &yres)) return false;
  TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
  const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
  if (!(perInch > 0) || !(xres > 0) || !(yres > 0) || !std::isfinite(xres) || !std::isfinite(yres)) return false;
  x = xres * perInch;
  y = yres * perInch;
  return true;
}

// The patch grid a chart page names in its ImageDescription
// ("patch-grid/1 rows=R columns=C left=X top=Y cell-width=W cell-height=H",
// inches from the page's top-left corner, perhaps " column-gap=G" after), in pixels by the page's
// resolution. False when the page names none or it makes no sense.
bool gridFromDescription(TIFF* t, const Format& f, int64_t& rows, int64_t& columns, double& left, double& top,
                         double& width, double& height, double* pixelsPerInch = nullptr) {
  const char* text = nullptr;
  if (!TIFFGetField(t, TIFFTAG_IMAGEDESCRIPTION, &text) || !text) return false;
  std::istringstream in(text);
  std::string word;
  if (!(in >> word) || word != "patch-grid/1") return false;
  std::map<std::string, double> values;
  while (in >> word) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos) continue;
    double v = 0;
    const char* first = word.data() + eq + 1;
    const char* last = word.data() + word.size();
    auto r = std::from_chars(first, last, v);
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return false;
    values[word.substr(0, eq)] = v;
  }
  for (const char* key : {"rows", "columns", "left", "top", "cell-width", "cell-height"})
    if (!values.count(key)) return false;
  double px = 0, py = 0;
  if (!resolutionOf(t, px, py)) return false;
  const double r = values["rows"], c = values["columns"];
  if (r < 1 || c < 1 || r > 1000 || c > 1000 || r != std::floor(r) || c != std::floor(c)) return false;
  if (pixelsPerInch) *pixelsPerInch = px;
  rows = static_cast<int64_t>(r);
  columns = static_cast<int64_t>(c);
  left = values["left"] * px;
  top = values["top"] * py;
  width = values["cell-width"] * px * c;
  height = values["cell-height"] * py * r;
  // A chart with a gap between its columns names it; the last column's gap
  // need not lie on the page.
  const double gap = values.count("column-gap") ? values["column-gap"] * px : 0.0;
  if (!(gap >= 0) || !(gap < values["cell-width"] * px)) return false;
  // The grid lies on the page.
  return left >= 0 && top >= 0 && width > 0 && height > 0 && left + width - gap <= f.width + 1.0 &&
         top + height <= f.height + 1.0;
}

// The bar-code text a chart page's description carries after its grid
// (" barcode: " to the end); empty without one.
std::string barcodeFromDescription(TIFF* t) {
  const char* text = nullptr;
  if (!TIFFGetField(t, TIFFTAG_IMAGEDESCRIPTION, &text) || !text) return {};
  const std::string description(text);
  if (description.rfind("patch-grid/1", 0) != 0) return {};
  static const std::string kMark = " barcode: ";
  const size_t at = description.find(kMark);
  return at == std::string::npos ? std::string() : description.substr(at + kMark.size());
}

// Whether a chart page's description names it a light box's template
// (" template=1" among its grid's values).
bool templateFromDescription(TIFF* t) {
  const char* text = nullptr;
  if (!TIFFGetField(t, TIFFTAG_IMAGEDESCRIPTION, &text) || !text) return false;
  std::string description(text);
  if (description.rfind("patch-grid/1", 0) != 0) return false;
  const size_t barcode = description.find(" barcode: ");
  if (barcode != std::string::npos) description.resize(barcode);
  std::istringstream in(description);
  for (std::string word; in >> word;)
    if (word == "template=1") return true;
  return false;
}

// A TIFF file open for reading with the library's messages silenced until
// it is closed: a page that cannot be read is answered, not reported.
struct QuietTiff {
  TIFFErrorHandler error = TIFFSetErrorHandler(quiet);
  TIFFErrorHandler warning = TIFFSetWarningHandler(quiet);
  TIFF* t = nullptr;
  explicit QuietTiff(const std::string& path) : t(TIFFOpen(path.c_str(), "r")) {}
  ~QuietTiff() {
    if (t) TIFFClose(t);
    TIFFSetErrorHandler(error);
    TIFFSetWarningHandler(warning);
  }
  QuietTiff(const QuietTiff&) = delete;
  QuietTiff& operator=(const QuietTiff&) = delete;
};

} // namespace

bool readTiffPage(const std::string& path, int64_t rows, int64_t columns, double left, double top, double width,
                  double height, Page& page) {
  if (rows > 1000 || columns > 1000) return false;
  QuietTiff tiff(path);
  if (!tiff.t) return false;
  Format f;
  uint16_t photometric = 0;
  TIFFGetField(tiff.t, TIFFTAG_IMAGEWIDTH, &f.width);
  TIFFGetField(tiff.t, TIFFTAG_IMAGELENGTH, &f.height);
  TIFFGetFieldDefaulted(tiff.t, TIFFTAG_SAMPLESPERPIXEL, &f.spp);
  TIFFGetFieldDefaulted(tiff.t, TIFFTAG_BITSPERSAMPLE, &f.bps);
  TIFFGetFieldDefaulted(tiff.t, TIFFTAG_PLANARCONFIG, &f.planar);
  if (!TIFFGetField(tiff.t, TIFFTAG_PHOTOMETRIC, &photometric)) return false;
  if (photometric == PHOTOMETRIC_SEPARATED && f.spp >= 4)
    f.used = 4;
  else if (photometric == PHOTOMETRIC_RGB && f.spp >= 3)
    f.used = 3;
  else
    return false;
  if ((f.bps != 8 && f.bps != 16) || f.width == 0 || f.height == 0) return false;
  if (f.width > 60000 || f.height > 60000) return false;
  if (f.planar != PLANARCONFIG_CONTIG && f.planar != PLANARCONFIG_SEPARATE) return false;

  if (rows < 1 || columns < 1) {
    if (!gridFromDescription(tiff.t, f, rows, columns, left, top, width, height)) return false;
  } else if (width <= 0 || height <= 0) {
    left = 0;
    top = 0;
    width = f.width;
    height = f.height;
  }
  Cells cells(rows, columns, f.used, left, top, width / static_cast<double>(columns),
              height / static_cast<double>(rows));
  if (!(TIFFIsTiled(tiff.t) ? readTiles(tiff.t, f, cells) : readStrips(tiff.t, f, cells))) return false;

  page = Page{};
  page.rows = rows;
  page.columns = columns;
  // Where the patches lie on the paper, for the table's hands: the cells'
  // pitch by the page's resolution.
  double xPerInch = 0, yPerInch = 0;
  if (resolutionOf(tiff.t, xPerInch, yPerInch)) {
    page.pitchXMm = width / static_cast<double>(columns) / xPerInch * 25.4;
    page.pitchYMm = height / static_cast<double>(rows) / yPerInch * 25.4;
  }
  page.barcode = barcodeFromDescription(tiff.t);
  page.lightBoxTemplate = templateFromDescription(tiff.t);
  for (int64_t cell = 0; cell < rows * columns; ++cell) {
    if (f.used == 4) {
      page.cmyk.push_back({cells.mean(cell, 0), cells.mean(cell, 1), cells.mean(cell, 2), cells.mean(cell, 3)});
      continue;
    }
    // A cell outside the image reads as paper, as on a CMYK page.
    if (!cells.seen(cell)) {
      page.cmyk.push_back({0, 0, 0, 0});
      continue;
    }
    const double r = cells.mean(cell, 0), g = cells.mean(cell, 1), b = cells.mean(cell, 2);
    page.cmyk.push_back(separateRgb(r, g, b));
  }
  return true;
}

// Black replaces the grey the three inks share; each ink adds what its
// channel lacks beyond that grey. Continuous and monotone: a darker channel
// never takes ink away, so no near-black prints darker than black.
std::array<double, 4> separateRgb(double r, double g, double b) {
  const double k = 1 - std::max({r, g, b});
  auto ink = [k](double v) { return std::clamp(1 - v - k, 0.0, 1.0); };
  return {ink(r), ink(g), ink(b), k};
}

bool readTiffGrid(const std::string& path, int64_t& rows, int64_t& columns, double& cellWidthMm) {
  QuietTiff tiff(path);
  if (!tiff.t) return false;
  Format f;
  TIFFGetField(tiff.t, TIFFTAG_IMAGEWIDTH, &f.width);
  TIFFGetField(tiff.t, TIFFTAG_IMAGELENGTH, &f.height);
  double left = 0, top = 0, width = 0, height = 0, px = 0;
  if (!gridFromDescription(tiff.t, f, rows, columns, left, top, width, height, &px) || !(px > 0)) return false;
  cellWidthMm = width / static_cast<double>(columns) / px * 25.4;
  return true;
}

int64_t addTiffPage(const std::string& path, int64_t rows, int64_t columns, double left, double top, double width,
                    double height) {
  Page page;
  if (!readTiffPage(path, rows, columns, left, top, width, height, page)) return -1;
  pages().push_back(std::move(page));
  return static_cast<int64_t>(pages().size()) - 1;
}

// ---- The virtual press

std::string pressFolder() {
  std::string data;
  // The desktop's rule for the data folder: a relative XDG path counts as unset.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') data = x;
  else if (const char* h = std::getenv("HOME"); h && *h) data = std::string(h) + "/.local/share";
  return data.empty() ? std::string() : data + "/KorvelDevice/Virtual Press";
}

namespace {

// The visible entries of a folder that are plain folders (or files), by
// name; links are passed over so that nothing outside the folder is read.
std::vector<std::string> entriesOf(const std::string& folder, bool folders) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  if (folder.empty()) return names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code sc;
    const fs::file_status st = it->symlink_status(sc);
    if (sc || fs::is_symlink(st)) continue;
    if (folders ? fs::is_directory(st) : fs::is_regular_file(st)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool endsWithTif(const std::string& name) {
  auto lowerEnd = [&](const char* ext) {
    const size_t n = std::strlen(ext);
    if (name.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ext[i]) return false;
    return true;
  };
  return lowerEnd(".tif") || lowerEnd(".tiff");
}

} // namespace

std::vector<std::string> pressPrints(const std::string& folder) {
  std::vector<std::string> prints = entriesOf(folder, true);
  std::reverse(prints.begin(), prints.end());
  return prints;
}

std::vector<Page> readPrint(const std::string& folder) {
  std::vector<Page> out;
  for (const std::string& name : entriesOf(folder, false)) {
    if (!endsWithTif(name)) continue;
    Page page;
    // A page without a patch grid (a picture that is no chart) is not read.
    if (readTiffPage(folder + "/" + name, 0, 0, 0, 0, 0, 0, page)) out.push_back(std::move(page));
  }
  return out;
}

bool readHead(const std::string& folder, const std::vector<Page>& pages, HeadPosition& head) {
  namespace fs = std::filesystem;
  const std::string file = folder + "/head";
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(file, ec);
  if (ec || !fs::is_regular_file(st)) return false;
  std::ifstream in(file);
  int64_t page = 0, row = 0, column = 0;
  if (!(in >> page >> row >> column)) return false;
  if (page < 1 || page > static_cast<int64_t>(pages.size())) return false;
  const Page& p = pages[static_cast<size_t>(page - 1)];
  if (row < 1 || row > p.rows || column < 1 || column > p.columns) return false;
  head = {page - 1, row - 1, column - 1};
  return true;
}

} // namespace kv
