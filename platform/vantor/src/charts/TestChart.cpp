#include "charts/TestChart.h"

#include "VantorPrinting.h"
#include "charts/Font5x7.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "creator/ProfileBuilder.h"
#include "images/TiffWriter.h"
#include "strings/UniString.h"


#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::charts {

namespace {

constexpr double kDpi = 150;
constexpr double kHeader = 0.55, kFooter = 0.3, kBarcode = 0.3, kLabel = 0.3;

std::string num(double v, int decimals = 4) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

struct Paint {
  bool rgb = false;
  double c = 0, m = 0, y = 0, k = 0;  // percent
  double r = 0, g = 0, b = 0;         // 0..255
};

Paint black() { return {false, 0, 0, 0, 100, 0, 0, 0}; }

double srgbEncode(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

Paint paintOf(const Patch& p) {
  Paint out;
  switch (p.space) {
    case KV_CS_CMYK: out = {false, p.coords[0], p.coords[1], p.coords[2], p.coords[3]}; break;
    case KV_CS_CMY: out = {false, p.coords[0], p.coords[1], p.coords[2], 0}; break;
    case KV_CS_RGB: out.rgb = true; out.r = p.coords[0]; out.g = p.coords[1]; out.b = p.coords[2]; break;
    case KV_CS_GREY: out.rgb = true; out.r = out.g = out.b = p.coords[0]; break;
    default: {  // Lab (D50) shown as sRGB after a Bradford adaptation to D65
      const science::Xyz d50 = science::labToXyz({p.coords[0], p.coords[1], p.coords[2]});
      const double X = d50.X / 100, Y = d50.Y / 100, Z = d50.Z / 100;
      const double x65 = 0.9555766 * X - 0.0230393 * Y + 0.0631636 * Z;
      const double y65 = -0.0282895 * X + 1.0099416 * Y + 0.0210077 * Z;
      const double z65 = 0.0122982 * X - 0.0204830 * Y + 1.3299098 * Z;
      out.rgb = true;
      out.r = srgbEncode(3.2404542 * x65 - 1.5371385 * y65 - 0.4985314 * z65);
      out.g = srgbEncode(-0.9692660 * x65 + 1.8760108 * y65 + 0.0415560 * z65);
      out.b = srgbEncode(0.0556434 * x65 - 0.2040259 * y65 + 1.0572252 * z65);
    }
  }
  for (double* v : {&out.c, &out.m, &out.y, &out.k})
    *v = std::clamp(*v, 0.0, 100.0);
  for (double* v : {&out.r, &out.g, &out.b})
    *v = std::clamp(*v, 0.0, 255.0);
  return out;
}

bool rgbChart(const TestChart& chart) { return chart.space != KV_CS_CMYK && chart.space != KV_CS_CMY; }

// Drawing in inches from the page's top-left corner.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void fill(double x, double y, double w, double h, const Paint& paint) = 0;
  // `size` is the height of a line of text.
  virtual void text(double x, double y, double size, const std::string& s) = 0;
};

class RasterCanvas : public Canvas {
 public:
  RasterCanvas(int width, int height, int channels, double sx, double sy, const std::vector<uint8_t>& white)
      : w(width), h(height), n(channels), sx(sx), sy(sy), pixels(static_cast<size_t>(width) * height * channels) {
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = white[i % n];
  }
  void fill(double x, double y, double pw, double ph, const Paint& p) override {
    uint8_t v[4];
    if (n == 4 && !rgbaMode) {
      const double src[4] = {p.c, p.m, p.y, p.k};
      for (int i = 0; i < 4; ++i)
        v[i] = static_cast<uint8_t>(std::lround(src[i] * 255.0 / 100.0));
    } else {
      double r = p.r, g = p.g, b = p.b;
      if (!p.rgb) {
        r = 255 * (1 - p.c / 100) * (1 - p.k / 100);
        g = 255 * (1 - p.m / 100) * (1 - p.k / 100);
        b = 255 * (1 - p.y / 100) * (1 - p.k / 100);
      }
      v[0] = static_cast<uint8_t>(std::lround(r));
      v[1] = static_cast<uint8_t>(std::lround(g));
      v[2] = static_cast<uint8_t>(std::lround(b));
      v[3] = 255;
    }
    const int x0 = std::clamp(static_cast<int>(std::lround(x * sx)), 0, w);
    const int x1 = std::clamp(static_cast<int>(std::lround((x + pw) * sx)), 0, w);
    const int y0 = std::clamp(static_cast<int>(std::lround(y * sy)), 0, h);
    const int y1 = std::clamp(static_cast<int>(std::lround((y + ph) * sy)), 0, h);
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx)
        std::copy_n(v, n, &pixels[(static_cast<size_t>(yy) * w + xx) * n]);
  }
  void text(double x, double y, double size, const std::string& s) override {
    const double unit = size / 8;  // a glyph cell is 6 x 8 units
    for (size_t i = 0; i < s.size(); ++i) {
      const auto& g = glyph(s[i]);
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g[row] >> (4 - col) & 1)
            fill(x + (i * 6 + col) * unit, y + row * unit, unit, unit, black());
    }
  }
  int w, h, n;
  double sx, sy;
  bool rgbaMode = false;
  std::vector<uint8_t> pixels;
};

std::string pdfText(const std::string& s) {
  std::string out;
  for (unsigned char ch : s) {
    if (ch == '(' || ch == ')' || ch == '\\')
      out += '\\';
    out += (ch >= 32 && ch < 127) ? static_cast<char>(ch) : '?';
  }
  return out;
}

class PdfCanvas : public Canvas {
 public:
  explicit PdfCanvas(double pageH) : pageH(pageH) {}
  void fill(double x, double y, double w, double h, const Paint& p) override {
    if (p.rgb)
      ops += num(p.r / 255) + " " + num(p.g / 255) + " " + num(p.b / 255) + " rg ";
    else
      ops += num(p.c / 100) + " " + num(p.m / 100) + " " + num(p.y / 100) + " " + num(p.k / 100) + " k ";
    ops += num(x * 72) + " " + num((pageH - y - h) * 72) + " " + num(w * 72) + " " + num(h * 72) + " re f\n";
  }
  void text(double x, double y, double size, const std::string& s) override {
    const double pt = size * 72;
    ops += "0 0 0 1 k BT /F1 " + num(pt, 2) + " Tf " + num(x * 72) + " " + num((pageH - y) * 72 - pt * 0.8) +
           " Td (" + pdfText(s) + ") Tj ET\n";
  }
  double pageH;
  std::string ops;
};

void drawPage(const TestChart& chart, const Layout& l, int page, Canvas& canvas) {
  canvas.text(chart.left, chart.top, 0.16, chart.name);
  canvas.text(chart.left, chart.top + 0.22, 0.1, chart.copyright);
  // The patches go where the chart model expects them (the shared placement
  // rule); rows are labelled by their number over the whole chart, as the
  // measuring steps count them.
  const int64_t rows = rowsOnPage(chart, l, page - 1);
  const int64_t firstRow = l.rows * (page - 1);
  const double label = std::min(0.08, l.patchH * 0.6);
  for (int c = 0; c < l.columns && rows > 0; ++c) {
    const std::string n = std::to_string(c + 1);
    canvas.text(l.gridX + c * l.patchW + (l.patchW - n.size() * label * 0.75) / 2, l.gridY - label * 1.4, label, n);
  }
  for (int64_t r = 0; r < rows; ++r)
    canvas.text(l.gridX - kLabel + 0.03, l.gridY + r * l.patchH + (l.patchH - label) / 2, label,
                rowName(firstRow + r));
  for (size_t i = 0; i < chart.patches.size(); ++i) {
    KvChartCell cell;
    if (!cellOf(chart, l, i, cell) || cell.page != page - 1)
      continue;
    const double x = l.gridX + static_cast<double>(cell.column) * l.patchW;
    const double y = l.gridY + static_cast<double>(cell.row) * l.patchH;
    canvas.fill(x, y, l.patchW, l.patchH, paintOf(chart.patches[i]));
  }
  const double bottom = l.pageH - chart.bottom;
  if (chart.barcode) {
    // Page identification bars: start 1011, the page and the page count in
    // eight bits each, stop 1101; a one is a wide bar, a zero a narrow one.
    std::string bits = "1011";
    for (int v : {page, l.pages})
      for (int b = 7; b >= 0; --b)
        bits += (v >> b & 1) ? '1' : '0';
    bits += "1101";
    double x = chart.left;
    const double y = bottom - kFooter - kBarcode + 0.05;
    for (char bit : bits) {
      const double w = bit == '1' ? 0.06 : 0.025;
      canvas.fill(x, y, w, kBarcode - 0.1, black());
      x += w + 0.03;
    }
  }
  canvas.text(chart.left, bottom - 0.14, 0.1, slugLine(chart.infoFormat, page, l.pages));
}

} // namespace

std::string patchGridText(const TestChart& chart, const Layout& l, int page) {
  return "patch-grid/1 rows=" + std::to_string(rowsOnPage(chart, l, page - 1)) +
         " columns=" + std::to_string(l.columns) + " left=" + num(l.gridX) + " top=" + num(l.gridY) +
         " cell-width=" + num(l.patchW) + " cell-height=" + num(l.patchH);
}

namespace {

int64_t writeTiffPage(const TestChart& chart, const Layout& l, int page, const std::string& path) {
  const int w = std::max(1, static_cast<int>(std::lround(l.pageW * kDpi)));
  const int h = std::max(1, static_cast<int>(std::lround(l.pageH * kDpi)));
  const bool rgb = rgbChart(chart);
  const int n = rgb ? 3 : 4;
  RasterCanvas canvas(w, h, n, kDpi, kDpi, rgb ? std::vector<uint8_t>{255, 255, 255} : std::vector<uint8_t>{0, 0, 0, 0});
  drawPage(chart, l, page, canvas);
  TiffPicture picture;
  picture.width = static_cast<uint32_t>(w);
  picture.height = static_cast<uint32_t>(h);
  picture.samples = n;
  picture.pixels = canvas.pixels.data();
  picture.dpi = kDpi;
  picture.description = patchGridText(chart, l, page);
  return writeTiff(path, picture);
}

int64_t writePdf(const TestChart& chart, const Layout& l, int page, const std::string& path) {
  PdfCanvas canvas(l.pageH);
  drawPage(chart, l, page, canvas);
  std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
  std::vector<size_t> offsets;
  auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(l.pageW * 72, 2) + " " + num(l.pageH * 72, 2) +
         "] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>");
  object("<< /Length " + std::to_string(canvas.ops.size()) + " >>\nstream\n" + canvas.ops + "\nendstream");
  object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t o : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return replaceFile(path, std::vector<uint8_t>(pdf.begin(), pdf.end()));
}

} // namespace

Limits limitsFor(int32_t t) {
  switch (t) {
    case -1: case 0: return {0.25, 1.0, 0.25, 1.0};
    case 1: return {0.4, 1.2, 0.4, 1.2};
    case 2: return {0.25, 0.6, 0.25, 0.6};
    case 3: case 4: case 16: return {0.28, 1.0, 0.28, 1.0};
    case 5: case 6: return {0.2, 0.6, 0.2, 0.6};
    case 8: case 9: case 10: case 11: return {0.24, 0.6, 0.24, 0.6};
    case 12: return {0.25, 0.5, 0.3, 0.6};
    case 13: case 14: case 15: return {0.22, 0.5, 0.22, 0.5};
    case 17: return {0.3, 0.8, 0.3, 0.8};
    case 18: return {0.3, 1.0, 0.3, 1.0};
    default: fail(KV_ERR_OUT_OF_RANGE);
  }
}

void paperSize(int32_t f, double& w, double& h) {
  static const double sizes[][2] = {
      {0, 0},          {5.83, 8.27},  {8.27, 11.69}, {11.69, 16.54}, {13, 19},    {16.54, 23.39},
      {9.84, 13.9},    {7.17, 10.12}, {6.93, 9.84},  {6.38, 9.02},   {4.125, 9.5}, {4.33, 8.66},
      {4, 6},          {5, 7},        {8, 10},       {8, 12},        {11, 14},    {11, 17},
      {13, 17},        {13, 19},      {17, 22},      {7.25, 10.5},   {5.83, 7.87}, {8.5, 14},
      {8.5, 11},       {3.875, 7.5}};
  require(f >= 1 && f <= 25, KV_ERR_OUT_OF_RANGE);
  w = sizes[f][0];
  h = sizes[f][1];
}

Layout layoutOf(const TestChart& c) {
  Layout l;
  if (c.paperFormat == 0) {
    l.pageW = c.customWidth;
    l.pageH = c.customHeight;
  } else {
    paperSize(c.paperFormat < 0 ? 2 : c.paperFormat, l.pageW, l.pageH);
  }
  if (c.orientation == 1)
    std::swap(l.pageW, l.pageH);
  const Limits lim = limitsFor(c.layoutType);
  l.patchW = std::max(0.05, lim.minW + (lim.maxW - lim.minW) * c.widthPercent / 100);
  l.patchH = std::max(0.05, lim.minH + (lim.maxH - lim.minH) * c.heightPercent / 100);
  l.gridX = c.left + kLabel;
  l.gridY = c.top + kHeader;
  const double width = l.pageW - c.left - c.right - kLabel;
  const double height = l.pageH - c.top - c.bottom - kHeader - kFooter - (c.barcode ? kBarcode : 0);
  l.columns = width > 0 ? static_cast<int>(std::floor(width / l.patchW + 1e-9)) : 0;
  l.rowsPerPage = height > 0 ? static_cast<int>(std::floor(height / l.patchH + 1e-9)) : 0;
  const size_t perPage = static_cast<size_t>(l.columns) * l.rowsPerPage;
  l.pages = perPage ? static_cast<int>((c.patches.size() + perPage - 1) / perPage) : 0;
  l.rows = l.pages == 1 ? static_cast<int64_t>((c.patches.size() + l.columns - 1) / l.columns) : l.rowsPerPage;
  return l;
}

bool cellOf(const TestChart& c, const Layout& l, size_t index, KvChartCell& cell) {
  return KvChartPatchCell(c.layoutType, l.rows, l.columns, l.pages, static_cast<int64_t>(c.patches.size()),
                          static_cast<int64_t>(index), &cell) != 0;
}

int64_t rowsOnPage(const TestChart& c, const Layout& l, int page) {
  return KvChartRowsOnPage(c.layoutType, l.rows, l.columns, l.pages, static_cast<int64_t>(c.patches.size()), page);
}

std::string rowName(int64_t row) {
  std::string s;
  for (int64_t r = row + 1; r > 0; r = (r - 1) / 26)
    s.insert(s.begin(), static_cast<char>('A' + (r - 1) % 26));
  return s;
}

std::string slugLine(const std::string& format, int page, int pages) {
  const std::string fmt = format.empty() ? "Page %d of %d" : format;
  std::string out;
  int used = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (used < 2 && fmt.compare(i, 2, "%d") == 0) {
      out += std::to_string(used++ == 0 ? page : pages);
      ++i;
    } else {
      out += fmt[i];
    }
  }
  return out;
}

std::string pageFileName(const std::string& path, int page, int pages) {
  if (pages <= 1)
    return path;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string stem = hasExt ? path.substr(0, dot) : path;
  const std::string ext = hasExt ? path.substr(dot) : "";
  return stem + "_" + std::to_string(page) + "_" + std::to_string(pages) + ext;
}

int64_t writePage(const TestChart& chart, const Layout& layout, int page, int type, const std::string& path) {
  return type == 1 ? writePdf(chart, layout, page, path) : writeTiffPage(chart, layout, page, path);
}

std::vector<uint8_t> renderRgba(const TestChart& chart, const Layout& l, int page, int width, int height) {
  RasterCanvas canvas(width, height, 4, width / l.pageW, height / l.pageH, {255, 255, 255, 255});
  canvas.rgbaMode = true;
  drawPage(chart, l, page, canvas);
  return std::move(canvas.pixels);
}

} // namespace vantor::charts
