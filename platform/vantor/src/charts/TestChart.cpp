#include "charts/TestChart.h"

#include "VantorPrinting.h"
#include "charts/Font5x7.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "creator/ProfileBuilder.h"
#include "images/TiffWriter.h"
#include "inklimits/InkLimit.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"


#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

// A fill: device inks (percent; CMYK first, then the extra inks) or RGB.
struct Paint {
  bool rgb = false;
  int inks = 4;
  std::array<double, 8> ink{};  // percent
  double r = 0, g = 0, b = 0;   // 0..255
};

Paint black() {
  Paint p;
  p.ink[3] = 100;
  return p;
}

double srgbEncode(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

// D50 Lab shown as sRGB (0..255) after a Bradford adaptation to D65.
std::array<double, 3> labToSrgb(const science::Lab& lab) {
  const science::Xyz d50 = science::labToXyz(lab);
  const double X = d50.X / 100, Y = d50.Y / 100, Z = d50.Z / 100;
  const double x65 = 0.9555766 * X - 0.0230393 * Y + 0.0631636 * Z;
  const double y65 = -0.0282895 * X + 1.0099416 * Y + 0.0210077 * Z;
  const double z65 = 0.0122982 * X - 0.0204830 * Y + 1.3299098 * Z;
  return {srgbEncode(3.2404542 * x65 - 1.5371385 * y65 - 0.4985314 * z65),
          srgbEncode(-0.9692660 * x65 + 1.8760108 * y65 + 0.0415560 * z65),
          srgbEncode(0.0556434 * x65 - 0.2040259 * y65 + 1.0572252 * z65)};
}

Paint paintOf(const Patch& p) {
  Paint out;
  switch (p.space) {
    case KV_CS_CMYK:
    case KV_CS_5COLOR:
    case KV_CS_6COLOR:
    case KV_CS_7COLOR:
    case KV_CS_8COLOR:
      out.inks = static_cast<int>(p.coords.size());
      std::copy(p.coords.begin(), p.coords.end(), out.ink.begin());
      break;
    case KV_CS_CMY: std::copy_n(p.coords.begin(), 3, out.ink.begin()); break;
    case KV_CS_RGB: out.rgb = true; out.r = p.coords[0]; out.g = p.coords[1]; out.b = p.coords[2]; break;
    case KV_CS_GREY: out.rgb = true; out.r = out.g = out.b = p.coords[0]; break;
    default: {
      const auto rgb = labToSrgb({p.coords[0], p.coords[1], p.coords[2]});
      out.rgb = true;
      out.r = rgb[0];
      out.g = rgb[1];
      out.b = rgb[2];
    }
  }
  for (double& v : out.ink)
    v = std::clamp(v, 0.0, 100.0);
  for (double* v : {&out.r, &out.g, &out.b})
    *v = std::clamp(*v, 0.0, 255.0);
  return out;
}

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
  // `channels` 3 (RGB) or 4 to 8 (inks); RGBA previews are made with
  // rgbaMode set: inks by the pages' separation formula, each extra ink a
  // tint of its solid (`tints`: the solids' sRGB, 0..1).
  RasterCanvas(int width, int height, int channels, double sx, double sy, const std::vector<uint8_t>& white)
      : w(width), h(height), n(channels), sx(sx), sy(sy), pixels(static_cast<size_t>(width) * height * channels) {
    // The paper's pixel, then the filled part copied onto the rest: a page
    // at print resolution is tens of millions of bytes.
    if (pixels.empty())
      return;
    std::copy(white.begin(), white.begin() + n, pixels.begin());
    for (size_t filled = static_cast<size_t>(n); filled < pixels.size();) {
      const size_t part = std::min(filled, pixels.size() - filled);
      std::memcpy(pixels.data() + filled, pixels.data(), part);
      filled += part;
    }
  }
  void fill(double x, double y, double pw, double ph, const Paint& p) override {
    uint8_t v[8] = {};
    if (n >= 4 && !rgbaMode) {
      for (int i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(std::lround(p.ink[static_cast<size_t>(i)] * 255.0 / 100.0));
    } else {
      double r = p.r, g = p.g, b = p.b;
      if (!p.rgb) {
        const double k = 1 - p.ink[3] / 100;
        r = 255 * (1 - p.ink[0] / 100) * k;
        g = 255 * (1 - p.ink[1] / 100) * k;
        b = 255 * (1 - p.ink[2] / 100) * k;
        for (int e = 4; e < p.inks && static_cast<size_t>(e - 4) < tints.size(); ++e) {
          const double t = p.ink[static_cast<size_t>(e)] / 100;
          const auto& solid = tints[static_cast<size_t>(e - 4)];
          r *= 1 - t * (1 - solid[0]);
          g *= 1 - t * (1 - solid[1]);
          b *= 1 - t * (1 - solid[2]);
        }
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
    // A cell that falls off the page's last row or column draws nothing.
    if (x1 <= x0 || y1 <= y0)
      return;
    // The first row pixel by pixel, the others copied from it.
    uint8_t* first = &pixels[(static_cast<size_t>(y0) * w + x0) * n];
    for (int xx = x0; xx < x1; ++xx)
      std::copy_n(v, n, first + static_cast<size_t>(xx - x0) * n);
    const size_t bytes = static_cast<size_t>(x1 - x0) * n;
    for (int yy = y0 + 1; yy < y1; ++yy)
      std::copy_n(first, bytes, &pixels[(static_cast<size_t>(yy) * w + x0) * n]);
  }
  void text(double x, double y, double size, const std::string& s) override {
    const double unit = size / 8;  // a glyph cell is 6 x 8 units
    // A character a cell: the texts are UTF-8, and a sign such as the
    // copyright's takes more than one byte.
    const std::wstring characters = UniString::utf32FromUtf8(s);
    for (size_t i = 0; i < characters.size(); ++i) {
      const auto& g = glyph(static_cast<char32_t>(characters[i]));
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g[row] >> (4 - col) & 1)
            fill(x + (i * 6 + col) * unit, y + row * unit, unit, unit, black());
    }
  }
  int w, h, n;
  double sx, sy;
  bool rgbaMode = false;
  std::vector<std::array<double, 3>> tints;
  std::vector<uint8_t> pixels;
};

// A UTF-8 text as a PDF or PostScript string of the single-byte encoding
// the page's font is set in: WinAnsi for PDF, ISO Latin-1 for PostScript
// (the same codes for the Latin-1 signs; WinAnsi also has the dashes,
// which Latin-1 writes as hyphens). Other characters become '?'. Codes
// above ASCII are written as octal escapes.
std::string fontText(const std::string& s, bool winAnsi) {
  std::string out;
  for (wchar_t wide : UniString::utf32FromUtf8(s)) {
    const char32_t cp = static_cast<char32_t>(wide);
    unsigned code = '?';
    if (cp >= 32 && cp < 127)
      code = static_cast<unsigned>(cp);
    else if (cp >= 0xA0 && cp <= 0xFF)
      code = static_cast<unsigned>(cp);
    else if (cp == 0x2013)
      code = winAnsi ? 0x96 : '-';
    else if (cp == 0x2014)
      code = winAnsi ? 0x97 : '-';
    if (code == '(' || code == ')' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code >= 128) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", code);
      out += escape;
    } else {
      out += static_cast<char>(code);
    }
  }
  return out;
}

std::string pdfText(const std::string& s) { return fontText(s, true); }
std::string postScriptText(const std::string& s) { return fontText(s, false); }

class PdfCanvas : public Canvas {
 public:
  explicit PdfCanvas(double pageH) : pageH(pageH) {}
  void fill(double x, double y, double w, double h, const Paint& p) override {
    if (p.rgb)
      ops += num(p.r / 255) + " " + num(p.g / 255) + " " + num(p.b / 255) + " rg ";
    else
      ops += num(p.ink[0] / 100) + " " + num(p.ink[1] / 100) + " " + num(p.ink[2] / 100) + " " + num(p.ink[3] / 100) +
             " k ";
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

// PostScript page content in points from the page's bottom-left corner:
// DeviceCMYK and DeviceRGB fills, and a DeviceN space of the chart's ink
// names (its tint transform to CMYK adds each extra ink's solid) for 5 to 8
// inks.
class EpsCanvas : public Canvas {
 public:
  EpsCanvas(double pageH, const std::vector<std::string>& names, const std::vector<std::array<double, 4>>& extraCmyk)
      : pageH(pageH), inks(static_cast<int>(names.size())) {
    if (inks <= 4)
      return;
    ops += "/KvInks [/DeviceN [";
    for (const std::string& name : names)
      ops += "(" + pdfText(name) + ") cvn ";
    ops += "] /DeviceCMYK {" + std::to_string(inks) + " array astore KvDict exch /t exch put KvDict begin";
    for (int c = 0; c < 4; ++c) {
      ops += " t " + std::to_string(c) + " get";
      for (size_t e = 0; e < extraCmyk.size(); ++e)
        ops += " t " + std::to_string(e + 4) + " get " + num(extraCmyk[e][static_cast<size_t>(c)]) + " mul add";
      ops += " 1 min";
    }
    ops += " end}] def\n";
  }
  void fill(double x, double y, double w, double h, const Paint& p) override {
    if (p.rgb) {
      ops += num(p.r / 255) + " " + num(p.g / 255) + " " + num(p.b / 255) + " setrgbcolor ";
    } else if (p.inks > 4 && inks > 4) {
      ops += "KvInks setcolorspace";
      for (int i = 0; i < inks; ++i)
        ops += " " + num(p.ink[static_cast<size_t>(i)] / 100);
      ops += " setcolor ";
    } else {
      ops += num(p.ink[0] / 100) + " " + num(p.ink[1] / 100) + " " + num(p.ink[2] / 100) + " " + num(p.ink[3] / 100) +
             " setcmykcolor ";
    }
    ops += num(x * 72) + " " + num((pageH - y - h) * 72) + " " + num(w * 72) + " " + num(h * 72) + " rectfill\n";
  }
  void text(double x, double y, double size, const std::string& s) override {
    const double pt = size * 72;
    ops += "0 0 0 1 setcmykcolor /Helvetica-Latin1 findfont " + num(pt, 2) + " scalefont setfont " +
           num(x * 72) + " " + num((pageH - y) * 72 - pt * 0.8) + " moveto (" + postScriptText(s) + ") show\n";
  }
  double pageH;
  int inks;
  std::string ops;
};

constexpr double kMm = 1 / 25.4;

// The bars of a bar code from x, `module` inches a module.
void drawBars(Canvas& canvas, const std::vector<int>& widths, double x, double y, double module, double height) {
  for (size_t i = 0; i < widths.size(); ++i) {
    if (i % 2 == 0)
      canvas.fill(x, y, widths[i] * module, height, black());
    x += widths[i] * module;
  }
}

int modulesOf(const std::vector<int>& widths) {
  int n = 0;
  for (int w : widths)
    n += w;
  return n;
}

void drawPage(const TestChart& chart, const Layout& l, int page, Canvas& canvas) {
  // The patches go where the chart model expects them (the shared placement
  // rule); rows are labelled by their number over the whole chart, as the
  // measuring steps count them.
  const int64_t rows = rowsOnPage(chart, l, page - 1);
  const int64_t firstRow = l.rows * (page - 1);
  const double label = std::min(0.08, l.patchH * 0.6);
  // The name and the notice above it take the room above the column
  // numbers; a low header scales them down rather than print over them.
  constexpr double kNameSize = 0.16, kNoticeAt = 0.22, kNoticeSize = 0.1, kHeaderGap = 0.02;
  const double room = l.gridY - label * 1.4 - kHeaderGap - l.top;
  const double scale = std::clamp(room / (kNoticeAt + kNoticeSize), 0.25, 1.0);
  canvas.text(l.left, l.top, kNameSize * scale, chart.name);
  canvas.text(l.left, l.top + kNoticeAt * scale, kNoticeSize * scale, chart.copyright);
  for (int c = 0; c < l.columns && rows > 0; ++c) {
    const std::string n = std::to_string(c + 1);
    canvas.text(l.gridX + c * l.columnPitch() + (l.patchW - n.size() * label * 0.75) / 2, l.gridY - label * 1.4,
                label, n);
  }
  for (int64_t r = 0; r < rows; ++r)
    canvas.text(l.gridX - kLabel + 0.03, l.gridY + r * l.patchH + (l.patchH - label) / 2, label,
                rowName(firstRow + r));
  const double line = 0.01;
  for (size_t i = 0; i < chart.patches.size(); ++i) {
    KvChartCell cell;
    if (!cellOf(chart, l, i, cell) || cell.page != page - 1)
      continue;
    const double x = l.gridX + static_cast<double>(cell.column) * l.columnPitch();
    const double y = l.gridY + static_cast<double>(cell.row) * l.patchH;
    if (!chart.templatePage) {
      canvas.fill(x, y, l.patchW, l.patchH, paintOf(chart.patches[i]));
      if (i < chart.gamutWarnings.size() && chart.gamutWarnings[i] != 0) {
        // A corner square that stays readable on the patch: dark on a light
        // patch, paper white on a dark one; the patch's middle stays clear
        // for the instruments.
        Paint mark = black();
        if (chart.gamutWarnings[i] == 2) {
          mark.ink[3] = 0;
          mark.rgb = chart.space == KV_CS_RGB || chart.space == KV_CS_GREY || chart.space == KV_CS_LAB;
          mark.r = mark.g = mark.b = 255;
        } else if (chart.space == KV_CS_RGB || chart.space == KV_CS_GREY || chart.space == KV_CS_LAB) {
          mark.rgb = true;
        }
        mark.inks = std::max(4, chartInks(chart));
        const double side = std::min(l.patchW, l.patchH) * 0.2;
        canvas.fill(x + side * 0.25, y + side * 0.25, side, side, mark);
      }
      continue;
    }
    // The template's cell: its outline and its number in the chart.
    canvas.fill(x, y, l.patchW, line, black());
    canvas.fill(x, y + l.patchH - line, l.patchW, line, black());
    canvas.fill(x, y, line, l.patchH, black());
    canvas.fill(x + l.patchW - line, y, line, l.patchH, black());
    const std::string number = std::to_string(i + 1);
    canvas.text(x + (l.patchW - number.size() * label * 0.75) / 2, y + (l.patchH - label) / 2, label, number);
  }
  if (chart.templatePage && rows > 0) {
    // Cut marks beyond the grid's corners.
    const double gap = 0.05, mark = 0.15, right = l.gridX + l.columns * l.columnPitch() - l.columnGap,
                 low = l.gridY + static_cast<double>(rows) * l.patchH;
    for (double cx : {l.gridX, right})
      for (double cy : {l.gridY, low}) {
        const double sx = cx == l.gridX ? -1 : 1, sy = cy == l.gridY ? -1 : 1;
        canvas.fill(sx < 0 ? cx - gap - mark : cx + gap, cy - line / 2, mark, line, black());
        canvas.fill(cx - line / 2, sy < 0 ? cy - gap - mark : cy + gap, line, mark, black());
      }
  }
  if (l.readerGeometry) {
    // The reader's markers, level with its bar, beside both ends.
    const double inside = kReaderMarkerInside * kMm, width = (kReaderMarkerOutside - kReaderMarkerInside) * kMm;
    canvas.fill(l.barX - inside - width, l.barY, width, l.barH, black());
    canvas.fill(l.barX + l.barW + inside, l.barY, width, l.barH, black());
  }
  const double bottom = l.pageH - l.bottom;
  if (chart.barcode) {
    const std::vector<int> bars = code128(barcodeText(chart.name, page));
    const int modules = modulesOf(bars);
    if (l.readerGeometry) {
      // The reader reads it in its bar.
      drawBars(canvas, bars, l.barX, l.barY, l.barW / modules, l.barH);
    } else {
      const double module = std::min(0.012, (l.pageW - l.left - l.right) / (modules + 20));
      drawBars(canvas, bars, l.left + 10 * module, bottom - kFooter - kBarcode + 0.05, module, kBarcode - 0.1);
    }
  }
  const double unit = chart.unit == 1 ? 2.54 : 1;
  canvas.text(l.left, bottom - 0.14, 0.1,
              slugLine(chart.infoFormat, chart.firstPageNumber + page - 1,
                       chart.printPages > 0 ? chart.printPages : l.pages, l.pageW * unit, l.pageH * unit,
                       chart.unit == 1 ? "cm" : "in"));
}

} // namespace

std::string patchGridText(const TestChart& chart, const Layout& l, int page) {
  std::string text = "patch-grid/1 rows=" + std::to_string(rowsOnPage(chart, l, page - 1)) +
                     " columns=" + std::to_string(l.columns) + " left=" + num(l.gridX) + " top=" + num(l.gridY) +
                     " cell-width=" + num(l.columnPitch()) + " cell-height=" + num(l.patchH);
  // A cell holds its column's gap at its right, and the last column's gap
  // is no paper the page must have: readers that check the grid lies on
  // the page leave it out.
  if (l.columnGap > 0)
    text += " column-gap=" + num(l.columnGap);
  // The light box's template says so, for the instruments that lay a film
  // chart's print over the box.
  if (chart.templatePage)
    text += " template=1";
  if (chart.barcode)
    text += " barcode: " + barcodeText(chart.name, page);
  return text;
}

int chartInks(const TestChart& chart) { return inkCount(chart.space); }

std::vector<std::string> inkNames(const TestChart& chart) {
  return vantor::inkNames(std::max(4, chartInks(chart)), chart.extraInkNames);
}

std::vector<science::Lab> extraSolids(const TestChart& chart) {
  // Orange, green, violet and a light red where the chart names none.
  static const science::Lab defaults[] = {{65, 45, 70}, {55, -60, 25}, {35, 45, -60}, {60, 55, 20}};
  std::vector<science::Lab> out;
  for (int e = 4; e < chartInks(chart); ++e) {
    const size_t i = static_cast<size_t>(e - 4);
    out.push_back(i < chart.extraInkSolids.size() ? chart.extraInkSolids[i] : defaults[i]);
  }
  return out;
}

double headerEdge(const TestChart& chart) {
  return kMinHeaderEdge + chart.headerEdgePercent / 100.0 * (kMaxHeaderEdge - kMinHeaderEdge);
}

bool hasReaderGeometry(int32_t layoutType) { return layoutType == 13 || layoutType == 14 || layoutType == 15; }

namespace {

int64_t writeTiffPage(const TestChart& chart, const Layout& l, int page, const std::string& path) {
  const int w = std::max(1, static_cast<int>(std::lround(l.pageW * kDpi)));
  const int h = std::max(1, static_cast<int>(std::lround(l.pageH * kDpi)));
  const int inks = chartInks(chart);
  // CMY pages print on the four-ink press with no black.
  const int n = inks == 0 ? 3 : std::max(inks, 4);
  RasterCanvas canvas(w, h, n, kDpi, kDpi, n == 3 ? std::vector<uint8_t>{255, 255, 255} : std::vector<uint8_t>(8, 0));
  drawPage(chart, l, page, canvas);
  TiffPicture picture;
  picture.width = static_cast<uint32_t>(w);
  picture.height = static_cast<uint32_t>(h);
  picture.samples = n;
  picture.pixels = canvas.pixels.data();
  picture.dpi = kDpi;
  picture.description = patchGridText(chart, l, page);
  if (n > 4)
    picture.inkNames = inkNames(chart);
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

// One page as Encapsulated PostScript (DSC 3.0): its bounding box is the
// page.
int64_t writeEps(const TestChart& chart, const Layout& l, int page, const std::string& path) {
  std::vector<std::array<double, 4>> extraCmyk;
  for (const science::Lab& solid : extraSolids(chart)) {
    // The alternate of an extra ink: its solid's sRGB taken as CMY, with the
    // grey part as black.
    const auto rgb = labToSrgb(solid);
    const double k = 1 - std::max({rgb[0], rgb[1], rgb[2]}) / 255;
    auto ink = [k](double v) { return k >= 1 ? 0.0 : std::clamp((1 - v / 255 - k) / (1 - k), 0.0, 1.0); };
    extraCmyk.push_back({ink(rgb[0]), ink(rgb[1]), ink(rgb[2]), k});
  }
  const int inks = chartInks(chart);
  EpsCanvas canvas(l.pageH, inks > 4 ? inkNames(chart) : std::vector<std::string>{}, extraCmyk);
  drawPage(chart, l, page, canvas);
  const std::string w = std::to_string(static_cast<long>(std::ceil(l.pageW * 72 - 1e-9)));
  const std::string h = std::to_string(static_cast<long>(std::ceil(l.pageH * 72 - 1e-9)));
  const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + w + " " + h +
                          "\n%%HiResBoundingBox: 0 0 " + num(l.pageW * 72, 2) + " " + num(l.pageH * 72, 2) +
                          "\n%%Title: (" + pdfText(chart.name) + ")\n%%Creator: (Vantor)\n%%LanguageLevel: 3\n" +
                          "%%Pages: 1\n%%DocumentData: Clean7Bit\n%%EndComments\n%%BeginProlog\n" +
                          "/KvDict 1 dict def\n" +
                          // Helvetica in ISO Latin-1, so that the signs of the
                          // texts (the copyright's, say) print as themselves.
                          "/Helvetica findfont dup length dict begin {1 index /FID ne {def} {pop pop} ifelse} "
                          "forall /Encoding ISOLatin1Encoding def currentdict end /Helvetica-Latin1 exch "
                          "definefont pop\n%%EndProlog\n%%Page: " + std::to_string(page) + " 1\n" +
                          "%%PageBoundingBox: 0 0 " + w + " " + h + "\nsave\n" + canvas.ops +
                          "restore\nshowpage\n%%Trailer\n%%EOF\n";
  return replaceFile(path, std::vector<uint8_t>(eps.begin(), eps.end()));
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

double columnGapFor(int32_t layoutType) { return layoutType == 8 || layoutType == 9 ? 1.0 * kMm : 0.0; }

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

bool lightBoxTemplateGrid(int32_t paperFormat, int64_t& rows, int64_t& columns) {
  switch (paperFormat) {
    case 2: rows = 6; columns = 9; return true;                               // A4
    // A3, 13x19 (the table's second entry of it), A2, 11x17, 13x19.
    case 3: case 4: case 5: case 17: case 19: rows = 9; columns = 12; return true;
    case 6: rows = 8; columns = 13; return true;                              // B4
    case 23: rows = 7; columns = 8; return true;                              // Legal
    case 24: rows = 5; columns = 10; return true;                             // Letter
    default: return false;
  }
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
  l.top = c.top;
  l.bottom = c.bottom;
  l.left = c.left;
  l.right = c.right;
  double width = 0, height = 0;
  if (hasReaderGeometry(c.layoutType)) {
    // The reader finds the patches by its bar, a fixed distance below the
    // paper's edge, and by the markers beside the bar; the bar code is
    // printed in the bar.
    l.readerGeometry = true;
    if (c.tightMargins)
      for (double* m : {&l.bottom, &l.left, &l.right})
        *m = std::min(*m, kReaderMinMargin * kMm);
    l.gridX = std::max(l.left + kLabel, kReaderChartBeyondGrid * kMm);
    l.gridY = (kReaderBarTop + kReaderBarHeight + kReaderBarToGrid) * kMm;
    width = l.pageW - std::max(l.right, kReaderChartBeyondGrid * kMm) - l.gridX;
    height = l.pageH - l.bottom - kFooter - l.gridY;
  } else {
    l.gridX = c.left + kLabel;
    l.gridY = c.top + headerEdge(c);
    width = l.pageW - c.left - c.right - kLabel;
    height = l.pageH - c.top - c.bottom - headerEdge(c) - kFooter - (c.barcode ? kBarcode : 0);
  }
  int64_t templateRows = 0, templateColumns = 0;
  if (c.layoutType == kProofLayout) {
    // The proof's fixed target, whatever the patch size and margins.
    const double cardW = l.pageW * kProofCardWidth, cardH = cardW * kProofCardHeight;
    l.patchW = cardW * (1 - 2 * kProofInsetX) / kProofColumns;
    l.patchH = cardH * (1 - 2 * kProofInsetY) / kProofRows;
    l.gridX = (l.pageW - cardW) / 2 + cardW * kProofInsetX;
    l.gridY = (l.pageH - cardH) / 2 + cardH * kProofInsetY;
    l.columns = kProofColumns;
    l.rowsPerPage = kProofRows;
  } else if (c.templatePage && c.paperFormat > 0 && lightBoxTemplateGrid(c.paperFormat, templateRows, templateColumns) &&
      c.patches.size() == static_cast<size_t>(templateRows * templateColumns) && width > 0 && height > 0) {
    // A template of exactly its paper's light-box cells (the handheld's,
    // recorded by its paper) prints that grid whatever the patch size:
    // square cells as large as the printable area holds, so that the sheet
    // taped to the box is the grid the film model recorded. Any other
    // template (the table's, recorded from this layout) is laid by the
    // sheet as chart pages are.
    l.patchW = l.patchH = std::min(width / templateColumns, height / templateRows);
    l.columns = static_cast<int>(templateColumns);
    l.rowsPerPage = static_cast<int>(templateRows);
  } else {
    // The last column needs no gap after it.
    l.columnGap = columnGapFor(c.layoutType);
    l.columns = width > 0 ? static_cast<int>(std::floor((width + l.columnGap) / l.columnPitch() + 1e-9)) : 0;
    l.rowsPerPage = height > 0 ? static_cast<int>(std::floor(height / l.patchH + 1e-9)) : 0;
  }
  const size_t perPage = static_cast<size_t>(l.columns) * l.rowsPerPage;
  l.pages = perPage ? static_cast<int>((c.patches.size() + perPage - 1) / perPage) : 0;
  l.rows = l.pages == 1 ? static_cast<int64_t>((c.patches.size() + l.columns - 1) / l.columns) : l.rowsPerPage;
  if ((c.layoutType == 8 || c.layoutType == 9) && l.pages > 1 && l.rows > 0) {
    // The first and second tables' patches fill their tall grid, every
    // page's rows, column by column: a chart of several pages has the
    // columns they fill, not every column a page would hold (its rows and
    // pages stay the same). The third table's charts keep the page's
    // columns: its film charts lie on the light-box template's grid, cell
    // for cell.
    const size_t tall = static_cast<size_t>(l.rows) * static_cast<size_t>(l.pages);
    l.columns = std::min(l.columns, static_cast<int>((c.patches.size() + tall - 1) / tall));
  }
  if (l.readerGeometry) {
    l.barX = l.gridX;
    l.barY = kReaderBarTop * kMm;
    l.barW = l.columns * l.patchW;
    l.barH = kReaderBarHeight * kMm;
  }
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

std::string slugLine(const std::string& format, int page, int pages, double width, double height,
                     const std::string& unit) {
  const std::string fmt = format.empty() ? "Page %d of %d" : format;
  auto threeDigits = [](double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 3);
    return std::string(buf, r.ptr);
  };
  std::string out;
  int counts = 0, sizes = 0, units = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (counts < 2 && fmt.compare(i, 2, "%d") == 0) {
      out += std::to_string(counts++ == 0 ? page : pages);
      i += 1;
    } else if (sizes < 2 && fmt.compare(i, 5, "%.3lg") == 0) {
      out += threeDigits(sizes++ == 0 ? width : height);
      i += 4;
    } else if (units < 1 && fmt.compare(i, 2, "%s") == 0) {
      out += unit;
      ++units;
      i += 1;
    } else {
      out += fmt[i];
    }
  }
  return out;
}

std::string barcodeText(const std::string& chartName, int page) {
  std::string name;
  for (unsigned char ch : chartName) {
    if (ch >= 'a' && ch <= 'z')
      ch = static_cast<unsigned char>(ch - 'a' + 'A');
    const bool kept = (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ' || ch == '-' || ch == '.';
    name += kept ? static_cast<char>(ch) : '*';
  }
  return std::to_string(page) + " " + name;
}

std::vector<int> code128(const std::string& text) {
  // Bar, space, bar, space, bar, space widths of the symbol values 0 to 106
  // (106, the stop, has a last bar of 2).
  static const char* const patterns[] = {
      "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
      "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
      "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
      "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
      "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
      "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
      "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
      "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
      "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
      "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
      "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
  std::vector<int> values = {104};  // start, code set B
  for (unsigned char ch : text)
    values.push_back(ch >= 32 && ch < 127 ? ch - 32 : '*' - 32);
  int check = values[0];
  for (size_t i = 1; i < values.size(); ++i)
    check += static_cast<int>(i) * values[i];
  values.push_back(check % 103);
  values.push_back(106);
  std::vector<int> widths;
  for (int v : values)
    for (const char* w = patterns[v]; *w; ++w)
      widths.push_back(*w - '0');
  return widths;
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
  switch (type) {
    case 0: return writeTiffPage(chart, layout, page, path);
    case 1:
      // A PDF page holds four inks at most.
      if (chartInks(chart) > 4)
        return KV_ERR_COLORSPACE_NOT_SUPPORTED;
      return writePdf(chart, layout, page, path);
    case 2: return writeEps(chart, layout, page, path);
    default: return KV_ERR_BAD_PARAMETER;
  }
}

std::vector<uint8_t> renderRgba(const TestChart& chart, const Layout& l, int page, int width, int height) {
  RasterCanvas canvas(width, height, 4, width / l.pageW, height / l.pageH, {255, 255, 255, 255});
  canvas.rgbaMode = true;
  for (const science::Lab& solid : extraSolids(chart)) {
    const auto rgb = labToSrgb(solid);
    canvas.tints.push_back({rgb[0] / 255, rgb[1] / 255, rgb[2] / 255});
  }
  drawPage(chart, l, page, canvas);
  return std::move(canvas.pixels);
}

} // namespace vantor::charts
