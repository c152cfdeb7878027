// The exported test-chart generator functions.

#include "VantorPrinting.h"
#include "charts/TestChart.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "creator/ProfileBuilder.h"
#include "strings/UniString.h"
#include "namevaluemap/NameValueMap.h"
#include "targets/TargetGeneration.h"

#include <cctype>
#include <charconv>
#include <cmath>

using namespace vantor;
using namespace vantor::charts;

namespace {

// Lengths are stored in inches and converted only on the way in or out; unit 1 is centimetres, so
// 8.5 inches reads as 21.59.
double toUnit(const TestChart& c, double inches) { return c.unit == 1 ? inches * 2.54 : inches; }
double fromUnit(const TestChart& c, double v) { return c.unit == 1 ? v / 2.54 : v; }

// Common path of the getters: looks up the chart, runs f on it in place and casts the result to R.
// A failure is reported through error and gives the fallback.
template <typename R, typename F>
R query(KvHandle h, int64_t* error, R fallback, F&& f) {
  return guarded<R>(error, fallback, [&] {
    return handles().visit<TestChart>(h, [&](const TestChart& c) { return static_cast<R>(f(c)); });
  });
}

void requireFinite(double v) { require(std::isfinite(v), KV_ERR_BAD_VALUE); }

// The range test relies on the constants for five to eight colours being consecutive.
bool chartSpace(int32_t space) {
  return space == KV_CS_CMYK || space == KV_CS_CMY || space == KV_CS_RGB || space == KV_CS_GREY ||
         space == KV_CS_LAB || (space >= KV_CS_5COLOR && space <= KV_CS_8COLOR);
}

// A copy of the chart for writing outside the table's lock.
TestChart snapshot(KvHandle h) {
  return handles().visit<TestChart>(h, [](const TestChart& c) { return c; });
}

// Picks the output type from the extension, ignoring case: 1 for pdf, 2 for eps, 0 for everything
// else, including a path without a dot.
int typeOfPath(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of non-ASCII names can have where char is signed.
  for (char& ch : ext)
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == "pdf" ? 1 : ext == "eps" ? 2 : 0;
}

// Writes every page to its own file and returns the page count. The type, path, ink and page
// checks all come before the first write, but a page that fails ends the loop and leaves the files
// written before it in place.
int64_t saveAll(KvHandle h, const std::string& path, int type) {
  require(type >= 0 && type <= 2, KV_ERR_BAD_PARAMETER);
  require(!path.empty(), KV_ERR_FILE_CREATE);
  const TestChart chart = snapshot(h);
  // Type 1, the PDF, takes at most four inks; the other types are not limited here.
  require(type != 1 || chartInks(chart) <= 4, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  const Layout layout = layoutOf(chart);
  require(layout.pages > 0, KV_ERR_NOT_PRESENT);
  for (int p = 1; p <= layout.pages; ++p)
    if (int64_t e = writePage(chart, layout, p, type, pageFileName(path, p, layout.pages)))
      fail(e);
  return layout.pages;
}

} // namespace

extern "C" {

// Builds a chart from colour handles, copying space and coordinates so that the chart does not
// depend on the handles afterwards. A count of 0 gives an empty CMYK chart, to which null colors
// is allowed.
KV_EXPORT KvHandle KvTestChartGeneratorCreate(const KvHandle* colors, int32_t count, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    require(count >= 0, KV_ERR_OUT_OF_RANGE);
    require(colors || count == 0, KV_ERR_INVALID_PTR);
    auto chart = std::make_shared<TestChart>();
    chart->space = KV_CS_CMYK;
    for (int32_t i = 0; i < count; ++i) {
      Patch p = handles().visit<Color>(colors[i], [](const Color& c) { return Patch{c.space, c.coords.vector()}; });
      require(chartSpace(p.space), KV_ERR_COLORSPACE_NOT_SUPPORTED);
      // The first colour sets the space of the chart and the others must match it. GetPatches and
      // Save rely on this, since they use one space and one channel count for all patches.
      if (i == 0)
        chart->space = p.space;
      require(p.space == chart->space, KV_ERR_COLORSPACE_MISMATCH);
      chart->patches.push_back(std::move(p));
    }
    return handles().add(std::move(chart));
  });
}

KV_EXPORT KvHandle KvTestChartGeneratorCreateDefaultChart(int32_t colorSpace, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    auto chart = std::make_shared<TestChart>();
    chart->space = colorSpace;
    if (colorSpace == KV_CS_CMYK) {
      for (const Cmyk& c : generateTarget(0, 400, 50))
        chart->patches.push_back({KV_CS_CMYK, {c[0], c[1], c[2], c[3]}});
    } else if (colorSpace == KV_CS_RGB || colorSpace == KV_CS_CMY) {
      // Four levels per channel make 4 x 4 x 4 = 64 patches, the last channel changing fastest: 0,
      // 85, 170, 255 for RGB and 0, 33.3, 66.7, 100 for CMY.
      const double top = colorSpace == KV_CS_RGB ? 255 : 100;
      for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
          for (int c = 0; c < 4; ++c)
            chart->patches.push_back({colorSpace, {a * top / 3, b * top / 3, c * top / 3}});
    } else if (colorSpace == KV_CS_GREY) {
      // 21 grey steps of 12.75, from 0 to 255.
      for (int i = 0; i <= 20; ++i)
        chart->patches.push_back({KV_CS_GREY, {i * 255.0 / 20}});
    } else {
      // The chart gets its handle only at the end, so a refused space leaves nothing for the
      // caller to release.
      fail(KV_ERR_COLORSPACE_NOT_SUPPORTED);
    }
    chart->name = "Default Chart";
    return handles().add(std::move(chart));
  });
}

KV_EXPORT uint8_t KvTestChartGeneratorRelease(KvHandle h) {
  return quiet<uint8_t>(0, [&] { return handles().release(h, Kind::TestChartGenerator) ? 1 : 0; });
}

// The layout is worked out anew in this and the other layout queries, so a changed setting shows
// in the next call without any refresh.
KV_EXPORT int32_t KvTestChartGeneratorGetMaximumNumberPatchRows(KvHandle h, int64_t* e) {
  return query<int32_t>(h, e, 0, [](const TestChart& c) { return layoutOf(c).rowsPerPage; });
}
// This and the next three limits depend on the instrument layout alone, not on paper or patches,
// and come in the chart's current unit.
KV_EXPORT double KvTestChartGeneratorGetMaximumPatchHeight(KvHandle h, int64_t* e) {
  return query<double>(h, e, 0.0, [](const TestChart& c) { return toUnit(c, limitsFor(c.layoutType).maxH); });
}
KV_EXPORT double KvTestChartGeneratorGetMaximumPatchWidth(KvHandle h, int64_t* e) {
  return query<double>(h, e, 0.0, [](const TestChart& c) { return toUnit(c, limitsFor(c.layoutType).maxW); });
}
KV_EXPORT double KvTestChartGeneratorGetMinimalPatchHeight(KvHandle h, int64_t* e) {
  return query<double>(h, e, 0.0, [](const TestChart& c) { return toUnit(c, limitsFor(c.layoutType).minH); });
}
KV_EXPORT double KvTestChartGeneratorGetMinimalPatchWidth(KvHandle h, int64_t* e) {
  return query<double>(h, e, 0.0, [](const TestChart& c) { return toUnit(c, limitsFor(c.layoutType).minW); });
}
KV_EXPORT int64_t KvTestChartGeneratorGetNumberPatchColumns(KvHandle h, int64_t* e) {
  return query<int64_t>(h, e, 0, [](const TestChart& c) { return layoutOf(c).columns; });
}
// Rows of a full page; on a one-page chart the rows it uses.
KV_EXPORT int64_t KvTestChartGeneratorGetNumberPatchRows(KvHandle h, int64_t* e) {
  return query<int64_t>(h, e, 0, [](const TestChart& c) { return layoutOf(c).rows; });
}
KV_EXPORT int64_t KvTestChartGeneratorGetNumberOfPages(KvHandle h, int64_t* e) {
  return query<int64_t>(h, e, 0, [](const TestChart& c) { return layoutOf(c).pages; });
}
// -1 is the fallback here and also a value the setter accepts, so only the error code tells a
// failure from a chart set to -1. The same holds for the orientation.
KV_EXPORT int32_t KvTestChartGeneratorGetPaperFormat(KvHandle h, int64_t* e) {
  return query<int32_t>(h, e, -1, [](const TestChart& c) { return c.paperFormat; });
}
KV_EXPORT int32_t KvTestChartGeneratorGetPaperOrientation(KvHandle h, int64_t* e) {
  return query<int32_t>(h, e, -1, [](const TestChart& c) { return c.orientation; });
}
KV_EXPORT double KvTestChartGeneratorGetPatchHeightAbsolute(KvHandle h, int64_t* e) {
  return query<double>(h, e, 0.0, [](const TestChart& c) { return toUnit(c, layoutOf(c).patchH); });
}
KV_EXPORT double KvTestChartGeneratorGetPatchWidthAbsolute(KvHandle h, int64_t* e) {
  return query<double>(h, e, 0.0, [](const TestChart& c) { return toUnit(c, layoutOf(c).patchW); });
}
// Gives back the percentage as it was set; the resulting size in the current unit comes from
// GetPatchHeightAbsolute.
KV_EXPORT double KvTestChartGeneratorGetPatchHeightPercent(KvHandle h, int64_t* e) {
  return query<double>(h, e, 0.0, [](const TestChart& c) { return c.heightPercent; });
}
KV_EXPORT double KvTestChartGeneratorGetPatchWidthPercent(KvHandle h, int64_t* e) {
  return query<double>(h, e, 0.0, [](const TestChart& c) { return c.widthPercent; });
}
// 1 as soon as the chart has a page, 0 for a chart without pages.
KV_EXPORT int64_t KvTestChartGeneratorGetPreviewPageNumber(KvHandle h, int64_t* e) {
  return query<int64_t>(h, e, 0, [](const TestChart& c) { return layoutOf(c).pages > 0 ? 1 : 0; });
}
KV_EXPORT double KvTestChartGeneratorGetPrintablePaperHeight(KvHandle h, int64_t* e) {
  return query<double>(h, e, 0.0, [](const TestChart& c) {
    const Layout l = layoutOf(c);
    // Subtracts the margins of the computed layout, not the ones stored in the chart, which
    // GetPrintMargins returns.
    return toUnit(c, l.pageH - l.top - l.bottom);
  });
}
KV_EXPORT double KvTestChartGeneratorGetPrintablePaperWidth(KvHandle h, int64_t* e) {
  return query<double>(h, e, 0.0, [](const TestChart& c) {
    const Layout l = layoutOf(c);
    return toUnit(c, l.pageW - l.left - l.right);
  });
}
KV_EXPORT uint8_t KvTestChartGeneratorIsDSCABarcodeEnabled(KvHandle h, int64_t* e) {
  return query<uint8_t>(h, e, 0, [](const TestChart& c) { return c.barcode; });
}

// Changes only how lengths are read and returned from now on. Stored sizes stay in inches: a
// margin set as 2.54 in unit 1 reads as 1 after switching to unit 0.
KV_EXPORT void KvTestChartGeneratorSetDimensionsUnit(KvHandle h, int32_t unit, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    require(unit == 0 || unit == 1, KV_ERR_OUT_OF_RANGE);
    c.unit = unit;
  });
}
KV_EXPORT void KvTestChartGeneratorSetDSCABarcode(KvHandle h, uint8_t on, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) { c.barcode = on != 0; });
}
KV_EXPORT void KvTestChartGeneratorSetPaperFormat(KvHandle h, int32_t format, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    require(format >= -1 && format <= 25, KV_ERR_OUT_OF_RANGE);
    c.paperFormat = format;
  });
}
KV_EXPORT void KvTestChartGeneratorSetPaperOrientation(KvHandle h, int32_t orientation, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    require(orientation >= -1 && orientation <= 1, KV_ERR_OUT_OF_RANGE);
    c.orientation = orientation;
  });
}
// A custom paper size in the current unit; the paper format becomes custom.
KV_EXPORT void KvTestChartGeneratorSetPageDimensions(KvHandle h, double width, double height, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    requireFinite(width);
    requireFinite(height);
    // Converted before the range test, so the limits of 1 to 100 inches hold in both units; in
    // centimetres they are 2.54 to 254. A page of 21 x 29.7 cm is stored as about 8.27 x 11.69.
    const double w = fromUnit(c, width), hh = fromUnit(c, height);
    require(w >= 1 && hh >= 1 && w <= 100 && hh <= 100, KV_ERR_OUT_OF_RANGE);
    c.customWidth = w;
    c.customHeight = hh;
    c.paperFormat = 0;
  });
}
// Only infinite and NaN values are refused here; the percentage is stored as given, as is the
// width below.
KV_EXPORT void KvTestChartGeneratorSetPatchHeightPercent(KvHandle h, double percent, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    requireFinite(percent);
    c.heightPercent = percent;
  });
}
KV_EXPORT void KvTestChartGeneratorSetPatchWidthPercent(KvHandle h, double percent, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    requireFinite(percent);
    c.widthPercent = percent;
  });
}
// Margins arrive as top, bottom, left, right (current unit).
KV_EXPORT void KvTestChartGeneratorSetPrintMargins(KvHandle h, double top, double bottom, double left,
                                                   double right, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    // All four margins are checked before the first is stored, so one bad value leaves the old set
    // whole. The upper limit is 10 inches, or 25.4 in centimetres.
    for (double v : {top, bottom, left, right}) {
      requireFinite(v);
      require(v >= 0 && fromUnit(c, v) <= 10, KV_ERR_OUT_OF_RANGE);
    }
    c.top = fromUnit(c, top);
    c.bottom = fromUnit(c, bottom);
    c.left = fromUnit(c, left);
    c.right = fromUnit(c, right);
  });
}
// Filled in the order top, left, bottom, right.
KV_EXPORT void KvTestChartGeneratorGetPrintMargins(KvHandle h, double* top, double* left, double* bottom,
                                                   double* right, int64_t* e) {
  guarded<int>(e, 0, [&] {
    // All four pointers are required; a caller that wants one margin must still supply the rest.
    require(top && left && bottom && right, KV_ERR_INVALID_PTR);
    handles().visit<TestChart>(h, [&](const TestChart& c) {
      *top = toUnit(c, c.top);
      *left = toUnit(c, c.left);
      *bottom = toUnit(c, c.bottom);
      *right = toUnit(c, c.right);
      return 0;
    });
    return 0;
  });
}
KV_EXPORT void KvTestChartGeneratorSetInstrumentLayoutType(KvHandle h, int32_t type, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    // The result is dropped; the call comes first so that a type limitsFor refuses never reaches
    // the chart.
    limitsFor(type);
    c.layoutType = type;
  });
}
KV_EXPORT void KvTestChartGeneratorSetTestChartName(KvHandle h, KvHandle name, int64_t* e) {
  guarded<int>(e, 0, [&] {
    const std::string text = stringText(name);
    handles().modify<TestChart>(h, [&](TestChart& c) { c.name = text; });
    return 0;
  });
}
KV_EXPORT void KvTestChartGeneratorSetCopyrightString(KvHandle h, KvHandle text, int64_t* e) {
  guarded<int>(e, 0, [&] {
    const std::string t = stringText(text);
    handles().modify<TestChart>(h, [&](TestChart& c) { c.copyright = t; });
    return 0;
  });
}
KV_EXPORT void KvTestChartGeneratorSetInfoFormat(KvHandle h, KvHandle format, int64_t* e) {
  guarded<int>(e, 0, [&] {
    const std::string t = stringText(format);
    handles().modify<TestChart>(h, [&](TestChart& c) { c.infoFormat = t; });
    return 0;
  });
}

KV_EXPORT void KvTestChartGeneratorSetPageNumbering(KvHandle h, int32_t first, int32_t pages, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    // Either pages is 0 and first is 1, or first lies within 1 to pages. So (1, 0) and (3, 10)
    // pass, while (2, 0) and (5, 4) are refused.
    require(first >= 1 && pages >= 0 && (pages == 0 ? first == 1 : first <= pages), KV_ERR_OUT_OF_RANGE);
    c.firstPageNumber = first;
    c.printPages = pages;
  });
}

// ---- Layout queries and settings the profiling program adds

KV_EXPORT void KvTestChartSetIsTemplatePage(KvHandle h, uint8_t on, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) { c.templatePage = on != 0; });
}
KV_EXPORT void KvTestChartGeneratorSetDSCATightMargins(KvHandle h, uint8_t on, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) { c.tightMargins = on != 0; });
}
KV_EXPORT void KvChartGeneratorSetHeaderEdgePercent(KvHandle h, int32_t percent, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    require(percent >= 0 && percent <= 100, KV_ERR_OUT_OF_RANGE);
    c.headerEdgePercent = percent;
  });
}
KV_EXPORT void KvChartGeneratorSetGamutWarning(KvHandle h, const int32_t* marks, int32_t count, int64_t* e) {
  changeObject<TestChart>(h, e, [&](TestChart& c) {
    require(count >= 0 && (count == 0 || marks != nullptr), KV_ERR_BAD_PARAMETER);
    // Marks go by patch position, so there must be exactly one for each patch; a count of 0
    // removes them all.
    require(count == 0 || static_cast<size_t>(count) == c.patches.size(), KV_ERR_BAD_PARAMETER);
    for (int32_t i = 0; i < count; ++i)
      require(marks[i] >= 0 && marks[i] <= 2, KV_ERR_BAD_PARAMETER);
    // Reached only when every mark has passed, so a bad one leaves the earlier marks in force.
    c.gamutWarnings.assign(marks, marks + count);
  });
}
KV_EXPORT int32_t KvChartGeneratorGetHeaderEdgePercent(KvHandle h, int64_t* e) {
  return query<int32_t>(h, e, -1, [](const TestChart& c) { return c.headerEdgePercent; });
}
KV_EXPORT double KvTestChartGeneratorGetHeaderEdgeAbsolute(KvHandle h, int64_t* e) {
  return query<double>(h, e, -1.0, [](const TestChart& c) { return toUnit(c, headerEdge(c)); });
}
// Fixed bounds, the same for every chart; only the unit of the returned value depends on the
// handle.
KV_EXPORT double KvTestChartGeneratorGetMinimumHeaderEdgeSize(KvHandle h, int64_t* e) {
  return query<double>(h, e, -1.0, [](const TestChart& c) { return toUnit(c, kMinHeaderEdge); });
}
KV_EXPORT double KvTestChartGeneratorGetMaximumHeaderEdgeSize(KvHandle h, int64_t* e) {
  return query<double>(h, e, -1.0, [](const TestChart& c) { return toUnit(c, kMaxHeaderEdge); });
}
KV_EXPORT double KvTestChartGeneratorGetAbsolutePaperWidth(KvHandle h, int64_t* e) {
  return query<double>(h, e, -1.0, [](const TestChart& c) { return toUnit(c, layoutOf(c).pageW); });
}
KV_EXPORT double KvTestChartGeneratorGetAbsolutePaperHeight(KvHandle h, int64_t* e) {
  return query<double>(h, e, -1.0, [](const TestChart& c) { return toUnit(c, layoutOf(c).pageH); });
}
KV_EXPORT int32_t KvTestChartGeneratorGetDimensionsUnit(KvHandle h, int64_t* e) {
  return query<int32_t>(h, e, -1, [](const TestChart& c) { return c.unit; });
}
// Every page's strips (patch rows), the last page's own count included.
KV_EXPORT int32_t KvTestChartGeneratorGetStripCount(KvHandle h, int64_t* e) {
  return query<int32_t>(h, e, -1, [](const TestChart& c) {
    const Layout l = layoutOf(c);
    // Summed in 64 bits and capped at the end, because the result type is narrower. Pages of 20,
    // 20 and 7 rows give 47. Pages count from 0 here, but from 1 in the calls to writePage.
    int64_t strips = 0;
    for (int p = 0; p < l.pages; ++p)
      strips += rowsOnPage(c, l, p);
    return static_cast<int32_t>(std::min<int64_t>(strips, INT32_MAX));
  });
}

// The names and L*a*b* solids of the inks after the fourth (1 to 4 of them).
KV_EXPORT void KvChartGenerationSetNChannelsColorValues(KvHandle h, const KvHandle* names, const KvHandle* colors,
                                                        int32_t count, int64_t* e) {
  // Names and solids are paired by position and replace any earlier lists as a whole. Everything
  // is collected before the chart is touched, so one bad handle among them leaves it unchanged.
  guarded<int>(e, 0, [&] {
    require(count >= 1 && count <= 4, KV_ERR_OUT_OF_RANGE);
    require(names != nullptr && colors != nullptr, KV_ERR_INVALID_PTR);
    std::vector<std::string> inkNames;
    std::vector<science::Lab> solids;
    for (int32_t i = 0; i < count; ++i) {
      inkNames.push_back(stringText(names[i]));
      solids.push_back(handles().visit<Color>(colors[i], [](const Color& c) { return toLab(c); }));
    }
    handles().modify<TestChart>(h, [&](TestChart& c) {
      c.extraInkNames = std::move(inkNames);
      c.extraInkSolids = std::move(solids);
    });
    return 0;
  });
}

// The chart reader's geometry of the chart as a new name/value map:
// millimetres, whatever the dimension unit.
KV_EXPORT KvHandle KvChartGenerationGetSortaTestChartInfo(KvHandle h, int64_t* e) {
  return guarded<int64_t>(e, 0, [&] {
    const TestChart chart = snapshot(h);
    // Layouts without reader geometry end with an error rather than an empty map.
    require(hasReaderGeometry(chart.layoutType), KV_ERR_NOT_PRESENT);
    const Layout l = layoutOf(chart);
    // Two decimals with trailing zeros removed, so 12.50 becomes 12.5 and 7.00 becomes 7. The
    // zeros of 100.00 go only as far as the point, which is then dropped, leaving 100. The decimal
    // sign is a point in every locale.
    auto mm = [](double v) {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
      std::string s(buf, r.ptr);
      while (s.back() == '0')
        s.pop_back();
      if (s.back() == '.')
        s.pop_back();
      return s;
    };
    // The bar is as wide as the patch grid: 20 columns of 0.3 inch are 7.62 mm each and 152.4 mm
    // together.
    const double w = l.patchW * 25.4, hh = l.patchH * 25.4, bar = l.columns * w;
    auto map = std::make_shared<NameValueMap>();
    map->set("NumberOfRows", std::to_string(l.rows));
    map->set("NumberOfColumns", std::to_string(l.columns));
    map->set("ChartSizeX", mm(bar + 2 * kReaderChartBeyondGrid));
    map->set("BarSizeX", mm(bar));
    map->set("BarSizeY", mm(kReaderBarHeight));
    map->set("DistancePaperEdgeToBar", mm(kReaderBarTop));
    // Half a patch height is added because the distance runs to the middle of the first row, not
    // to its upper edge; patches of 7.62 mm add 3.81.
    map->set("DistanceBarToFirstLine", mm(hh / 2 + kReaderBarToGrid));
    // The markers' middles lie 7 mm outside the grid's ends.
    map->set("MarkerDistance", mm(bar + kReaderMarkerInside + kReaderMarkerOutside));
    map->set("PatchSizeX", mm(w));
    map->set("PatchSizeY", mm(hh));
    map->set("MarkerPatchDistance", mm(kReaderMarkerOutside));
    return handles().add(std::move(map));
  });
}

KV_EXPORT const KvHandle* KvTestChartGeneratorGetPatches(KvHandle h, int32_t* count, int64_t* e) {
  // The returned array belongs to this per-thread buffer and lasts until the next successful call
  // on the same thread. Callers must copy it if they need it longer and must not free it.
  thread_local std::vector<KvHandle> result;
  // Set before anything can fail, so after an error the caller sees 0 entries instead of an old
  // count.
  if (count)
    *count = 0;
  return guarded<const KvHandle*>(e, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    // One space for every patch of a chart.
    int32_t space = KV_CS_CMYK;
    std::vector<std::vector<double>> coordinates;
    // Only the coordinates are copied during the visit; the colour handles are made after it, so
    // the table is not entered again from inside.
    handles().visit<TestChart>(h, [&](const TestChart& c) {
      space = c.space;
      for (const Patch& p : c.patches)
        coordinates.push_back(p.coords);
      return 0;
    });
    result = makeColors(space, coordinates);
    *count = static_cast<int32_t>(result.size());
    // For an empty chart the pointer may be null although the call succeeded, so go by the count
    // and the error code.
    return result.data();
  });
}

KV_EXPORT int64_t KvTestChartSaveBitmapFilesAs(KvHandle h, KvHandle path, int32_t type, int64_t* e) {
  return guarded<int64_t>(e, 0, [&] { return saveAll(h, stringText(path), type); });
}

// The extension of the path decides the type; SaveBitmapFilesAs takes it from the caller instead.
// Both return the number of pages written.
KV_EXPORT int64_t KvTestChartSaveBitmapFiles(KvHandle h, KvHandle path, int64_t* e) {
  return guarded<int64_t>(e, 0, [&] {
    const std::string p = stringText(path);
    return saveAll(h, p, typeOfPath(p));
  });
}

// One page (from 1) to exactly `path`; returns a new string with the path.
KV_EXPORT KvHandle KvTestChartSaveBitmapFile(KvHandle h, KvHandle path, int32_t page, int64_t* e) {
  return guarded<int64_t>(e, 0, [&] {
    const std::string p = stringText(path);
    require(!p.empty(), KV_ERR_FILE_CREATE);
    // Layout and output work on one copy, so a change to the chart from another thread cannot make
    // them disagree halfway.
    const TestChart chart = snapshot(h);
    const Layout layout = layoutOf(chart);
    require(page >= 1 && page <= layout.pages, KV_ERR_OUT_OF_RANGE);
    // The path is used as it stands, whereas saveAll derives a name for each page through
    // pageFileName.
    if (int64_t err = writePage(chart, layout, page, typeOfPath(p), p))
      fail(err);
    return makeString(p);
  });
}

// Page `page` (from 1) as an RGBA image of width x height pixels.
KV_EXPORT KvHandle KvTestChartHBITMAPCreate(KvHandle h, int32_t page, int32_t width, int32_t height, int64_t* e) {
  return guarded<int64_t>(e, 0, [&] {
    // The bound keeps the largest image at 10000 x 10000 x 4 = 400 million bytes, which still fits
    // a 32-bit count.
    require(width >= 1 && height >= 1 && width <= 10000 && height <= 10000, KV_ERR_OUT_OF_RANGE);
    const TestChart chart = snapshot(h);
    const Layout layout = layoutOf(chart);
    require(page >= 1 && page <= layout.pages, KV_ERR_OUT_OF_RANGE);
    auto image = std::make_shared<ChartImage>();
    image->width = width;
    image->height = height;
    image->rgba = renderRgba(chart, layout, page, width, height);
    // The image is an object of its own: later changes to the chart do not alter it, and it is
    // released through KvTestChartHBITMAPRelease.
    return handles().add(std::move(image));
  });
}

// The size is in bytes and must cover the whole image, as nothing is copied in part: 200 x 100
// pixels need 80000. A larger buffer is accepted and its rest is left alone.
KV_EXPORT uint8_t KvTestChartHBITMAPGetPixels(KvHandle image, uint8_t* rgba, int64_t size, int64_t* e) {
  return guarded<uint8_t>(e, 0, [&] {
    require(rgba != nullptr, KV_ERR_INVALID_PTR);
    return handles().visit<ChartImage>(image, [&](const ChartImage& i) {
      require(size >= static_cast<int64_t>(i.rgba.size()), KV_ERR_OUT_OF_RANGE);
      std::copy(i.rgba.begin(), i.rgba.end(), rgba);
      return static_cast<uint8_t>(1);
    });
  });
}

KV_EXPORT uint8_t KvTestChartHBITMAPRelease(KvHandle image) {
  return quiet<uint8_t>(0, [&] { return handles().release(image, Kind::ChartImage) ? 1 : 0; });
}

// The engine's chart file: a CGATS text of the settings and the patches.
KV_EXPORT void KvTestChartSave(KvHandle h, KvHandle path, int64_t* e) {
  // The text is put together in memory from one copy of the chart and reaches the file in a single
  // replaceFile call at the end. Lengths are written in inches whatever the dimension unit.
  guarded<int>(e, 0, [&] {
    const std::string p = stringText(path);
    require(!p.empty(), KV_ERR_FILE_CREATE);
    const TestChart c = snapshot(h);
    const Layout l = layoutOf(c);
    // Keeps a text within one quoted field on one line: double quotes become single ones and line
    // breaks become spaces.
    auto quoted = [](const std::string& s) {
      std::string out = "\"";
      for (char ch : s)
        out += ch == '"' ? '\'' : (ch == '\n' || ch == '\r') ? ' ' : ch;
      return out + "\"";
    };
    // Four decimals with a point in every locale, so that the numbers can be read back anywhere; a
    // third is written as 0.3333.
    auto num = [](double v) {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
      return std::string(buf, r.ptr);
    };
    std::string t = "CGATS.17\nORIGINATOR \"Vantor\"\nDESCRIPTOR " + quoted(c.name) + "\nCOPYRIGHT " +
                    quoted(c.copyright) + "\nKV_LAYOUT_TYPE " + std::to_string(c.layoutType) +
                    "\nKV_PAPER_FORMAT " + std::to_string(c.paperFormat) + "\nKV_PAPER_ORIENTATION " +
                    std::to_string(c.orientation) + "\nKV_PATCH_WIDTH_INCHES " + num(l.patchW) +
                    "\nKV_PATCH_HEIGHT_INCHES " + num(l.patchH) + "\nKV_MARGINS_INCHES \"" + num(c.top) + " " +
                    num(c.left) + " " + num(c.bottom) + " " + num(c.right) + "\"\nKV_BARCODE " +
                    (c.barcode ? "1" : "0") + "\nKV_COLUMNS " + std::to_string(l.columns) + "\nKV_ROWS " +
                    std::to_string(l.rows) + "\nKV_PAGES " + std::to_string(l.pages) + "\n";
    // The channel count comes from the first patch, which stands for all since they share one
    // space. An empty chart has no channel fields.
    const int n = c.patches.empty() ? 0 : static_cast<int>(c.patches.front().coords.size());
    // The CGATS names of each space's channels; a three-colour chart has
    // its own (no black field), grey one GRAY field. A name that begins
    // with a digit reads as a number to other CGATS readers, so the
    // channels of five to eight colours are PC<n>_<channel>.
    static const char* cmyk[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    static const char* cmy[] = {"CMY_C", "CMY_M", "CMY_Y"};
    static const char* rgb[] = {"RGB_R", "RGB_G", "RGB_B"};
    static const char* lab[] = {"LAB_L", "LAB_A", "LAB_B"};
    // The two extra fields are SAMPLE_ID and SAMPLE_LOC, so a CMYK chart declares six. The count
    // must match the names after it and the values in each data row.
    t += "NUMBER_OF_FIELDS " + std::to_string(n + 2) + "\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_LOC";
    // More than four inks is tested first, so those charts never index the short name arrays. Six
    // colours give PC6_1 to PC6_6, and RGB is what remains at the end.
    for (int i = 0; i < n; ++i)
      t += " " + (chartInks(c) > 4 ? "PC" + std::to_string(n) + "_" + std::to_string(i + 1)
                  : c.space == KV_CS_CMYK                        ? std::string(cmyk[i])
                  : c.space == KV_CS_CMY                         ? std::string(cmy[i])
                  : c.space == KV_CS_LAB                         ? std::string(lab[i])
                  : c.space == KV_CS_GREY                        ? std::string("GRAY")
                                                                 : std::string(rgb[i]));
    t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + std::to_string(c.patches.size()) + "\nBEGIN_DATA\n";
    // Each patch's printed place, "<page>:<row label><column>", as the page
    // shows it. The place is written, never recomputed by a reader: a file
    // keeps the places its chart was printed with. It is quoted: unquoted,
    // a text that begins with a digit is a number to other readers.
    for (size_t i = 0; i < c.patches.size(); ++i) {
      KvChartCell cell;
      // The dash stays when cellOf finds no place for the patch. Otherwise page and column are
      // written from 1, and row labels run on over the pages: with 20 rows per page, row 3 of the
      // second page (both rows from 0) is passed to rowName as 23.
      std::string loc = "-";
      if (cellOf(c, l, i, cell))
        loc = std::to_string(cell.page + 1) + ":" + rowName(l.rows * cell.page + cell.row) +
              std::to_string(cell.column + 1);
      t += std::to_string(i + 1) + " \"" + loc + "\"";
      // The values follow in the channel order declared in the data format above.
      for (double v : c.patches[i].coords)
        t += " " + num(v);
      t += "\n";
    }
    t += "END_DATA\n";
    // An error code other than 0 is passed on through fail, so the caller learns of a file that
    // could not be written.
    if (int64_t err = replaceFile(p, std::vector<uint8_t>(t.begin(), t.end())))
      fail(err);
    return 0;
  });
}

} // extern "C"
