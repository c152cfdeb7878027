#include "formats/cgats/XMLTessvaneFile.h"
#include "formats/cgats/DeviceValueRange.h"

#include "core/DeviceColorValues.h"
#include "FileNumbers.h"
#include "GuardedXml.h"
#include "core/Logger.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace {

struct TessvaneSpace {
  const char* word;
  int colorSpace;
  int chartType;
};

// Rows or columns of one page: patches are at least 6 mm a side, so a metre
// of sheet holds under 170.
constexpr int kMaxPageSide = 1000;
// The longest size or margin a chart description may give, in millimetres:
// more than any printed sheet's side.
constexpr double kMaxLength = 5000.0;

constexpr TessvaneSpace kTessvaneSpaces[] = {{"rgb", 0, 13},    {"cmyk", 1, 14},   {"5color", 2, 15},
                                             {"6color", 3, 16}, {"7color", 4, 17}, {"8color", 5, 18}};

struct ChartPlace {
  int page, row, column;
};

// The chart's patches in measuring order, as indices into `places`; none
// when that order does not take every patch exactly once. Page by page (1 to
// `pages`) a cursor walks the rows: each pass over the page's patches, in
// list order, takes the patch at the cursor and moves it one column on; a
// pass that meets another patch of the page while the cursor stands past the
// last column closes the row (the row count g runs over the whole chart, and
// in the variant the row after row `last` starts at column `emptySlots`).
// Every page makes as many passes as the chart has patches. The passes are
// followed through an index by position, so the cost grows with the number
// of patches and rows, not with their product.
std::optional<std::vector<int>> measuringOrder(const std::vector<ChartPlace>& places, int pages, int columns,
                                               qint64 last, int emptySlots, bool variant) {
  const qint64 count = qint64(places.size());
  struct Page {
    std::vector<int> patches;             // indices into places, in list order
    QHash<quint64, qint64> at;            // row and column -> place in `patches`
    int lastRow = -1;
  };
  const auto key = [](qint64 row, qint64 column) { return (quint64(quint32(row)) << 32) | quint32(column); };
  QHash<int, Page> byPage;
  for (int i = 0; i < int(count); ++i) {
    Page& page = byPage[places[size_t(i)].page];
    // Two patches in one place: the walk takes one of them at most.
    const quint64 place = key(places[size_t(i)].row, places[size_t(i)].column);
    if (page.at.contains(place)) return std::nullopt;
    page.at.insert(place, qint64(page.patches.size()));
    page.patches.push_back(i);
    page.lastRow = std::max(page.lastRow, places[size_t(i)].row);
  }
  std::vector<int> ordered;
  ordered.reserve(places.size());
  const Page none;
  qint64 g = 0;
  for (int p = 1; p <= pages; ++p) {
    const auto found = byPage.constFind(p);
    const Page& page = found == byPage.constEnd() ? none : *found;
    const qint64 size = qint64(page.patches.size());
    qint64 r = 0, c = 0;
    bool pageDone = false;
    for (qint64 pass = 0; pass < count && !pageDone; ++pass) {
      bool taken = false, moved = false;
      for (qint64 i = 0;;) {
        if (c < columns) {
          // No row closes before the patch at the cursor: it is taken when
          // it comes at or after i, in the next pass otherwise.
          const auto hit = r <= INT_MAX && c <= INT_MAX ? page.at.constFind(key(r, c)) : page.at.constEnd();
          if (hit != page.at.constEnd() && *hit >= i) {
            ordered.push_back(page.patches[size_t(*hit)]);
            ++c;
            taken = true;
          }
          break;
        }
        if (columns <= 0 && r > page.lastRow) {
          // Without columns every patch met closes a row, and none lies this
          // low: the rest of the page's passes only count rows.
          g += (size - i) + (count - pass - 1) * size;
          pageDone = true;
          break;
        }
        if (i >= size) break;
        const ChartPlace& place = places[size_t(page.patches[size_t(i)])];
        if (place.row == r && place.column == c) {
          ordered.push_back(page.patches[size_t(i)]);
          ++c;
          taken = true;
          break;
        }
        ++r;
        ++g;
        c = variant && g == last ? emptySlots : 0;
        moved = true;
        ++i;
      }
      // A pass that took nothing and moved nothing is the same ever after.
      if (!taken && !moved) break;
    }
  }
  if (qint64(ordered.size()) != count) return std::nullopt;
  return ordered;
}

}  // namespace

XMLTessvaneFile::XMLTessvaneFile(TestChartInfo* chart, Logger* logger, WorkflowSession session)
    : m_logger(logger), m_session(session) {
  if (chart) m_testChart = *chart;
  m_fileName = m_testChart.getFileBaseName();
}

XMLTessvaneFile::~XMLTessvaneFile() = default;

void XMLTessvaneFile::refuse(const QString& location, const QString& text) {
  if (m_reason.isEmpty())
    m_reason = text;
  m_logger->error(location, text);
}

bool XMLTessvaneFile::load(const QString& path, const std::atomic<bool>* cancelled) {
  m_cancelled = cancelled;
  m_reason.clear();
  m_fileName = QFileInfo(path).completeBaseName();
  QFile file(path);
  if (!file.exists()) {
    refuse(LOG_LOCATION, QStringLiteral("XML file does not exist"));
    return false;
  }
  QDomDocument document;
  QString error;
  if (!vdt::desktop::readXmlFile(path, document, &error, true)) {
    refuse(LOG_LOCATION, QStringLiteral("XML file content error: %1").arg(error));
    return false;
  }
  m_hasChartGeometry = false;
  const QDomElement root = document.documentElement();
  if (root.tagName() != QLatin1String("root")) {
    m_reason = QStringLiteral("The document is no Tessvane chart (its root element is \"%1\").").arg(root.tagName());
    return false;
  }
  // Nothing of a failed read stays: the chart changes only once the whole
  // file has been read.
  const TestChartInfo before = m_testChart;
  const bool read = parseHeader(root);
  if (stopped()) {
    m_logger->info(QStringLiteral("Reading the Tessvane XML file \"%1\" was cancelled.").arg(path));
    m_reason.clear();
    m_testChart = before;
    m_hasChartGeometry = false;
    return false;
  }
  if (!read) {
    refuse(LOG_LOCATION, QStringLiteral("Error calling parseHeader()"));
    m_testChart = before;
    m_hasChartGeometry = false;
    return false;
  }
  if (!setUpPatchesInMeasureOrder(false) && !setUpPatchesInMeasureOrder(true)) {
    refuse(LOG_LOCATION, QStringLiteral("Error calling setUpPatchesInMeasureOrder()"));
    m_testChart = before;
    m_hasChartGeometry = false;
    return false;
  }
  return true;
}

bool XMLTessvaneFile::parseHeader(const QDomElement& root) {
  TestChartInfo chart;
  chart.setFileBaseName(m_fileName);
  const QString spaceText = root.attribute(QStringLiteral("colorSpace"));
  const TessvaneSpace* space = nullptr;
  for (const TessvaneSpace& candidate : kTessvaneSpaces) {
    if (spaceText.contains(QLatin1String(candidate.word), Qt::CaseInsensitive)) {
      space = &candidate;
      break;
    }
  }
  if (!space) {
    refuse(LOG_LOCATION, QStringLiteral("Unsupported color space"));
    return false;
  }
  chart.colorSpace = space->colorSpace;
  chart.setTestChartType(space->chartType);
  chart.setTitle(root.attribute(QStringLiteral("targetName"), QStringLiteral("TessvaneChart")));

  double width = -1.0, patchWidth = -1.0, patchHeight = -1.0, leftMargin = -1.0, spacing = -1.0, thickness = -1.0;
  // A size or margin: absent, it is not given (ok false, the value
  // `absent`); given, it must be
  // a finite length a chart can have, or the file is refused (the sizes
  // would make the chart and its bars, or be dropped without a word).
  bool refused = false;
  const auto length = [this, &refused](const QDomElement& element, const char* name, bool* ok = nullptr,
                                       double absent = -1.0) {
    if (ok) *ok = false;
    const QString text = element.attribute(QLatin1String(name));
    if (text.trimmed().isEmpty()) return absent;
    const std::optional<double> value = vdt::desktop::finiteNumber(text, QLatin1String(name));
    if (!value || *value < 0 || *value > kMaxLength) {
      if (!refused)
        refuse(LOG_LOCATION, QStringLiteral("The chart's %1 \"%2\" is no length a chart can have (0 to %3 mm); "
                                                     "the Tessvane XML file is not read.")
                                          .arg(QLatin1String(name), text.left(40))
                                          .arg(kMaxLength));
      refused = true;
      return -1.0;
    }
    if (ok) *ok = true;
    return *value;
  };
  QDomElement pages;
  for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    const QString tag = child.tagName();
    if (tag == QLatin1String("pages")) {
      pages = child;
      break;
    }
    if (tag == QLatin1String("DrevlinReference")) {
      // An ink limit that is given must be a number of percent a chart can
      // have; read as 0 it became the chart's lowest limit without a word.
      const QString text = child.attribute(QStringLiteral("InkLimit"));
      if (child.hasAttribute(QStringLiteral("InkLimit"))) {
        const std::optional<double> limit = vdt::desktop::finiteNumber(text, QStringLiteral("InkLimit"));
        if (!limit || *limit <= 0 || *limit != std::floor(*limit)) {
          refuse(LOG_LOCATION, QStringLiteral("The chart's ink limit \"%1\" is no total ink limit (a whole "
                                                       "percentage above 0); the Tessvane XML file is not read.")
                                            .arg(text.left(40)));
          return false;
        }
        if (*limit <= 300 + 100 * space->colorSpace) chart.setInkLimit(int(*limit));
      } else {
        chart.setInkLimit(0);
      }
    } else if (tag == QLatin1String("basePageDescription")) {
      bool ok = false;
      double value = length(child, "topMargin", &ok);
      if (ok) chart.setPrintMarginTop(value);
      value = length(child, "leftMargin", &ok);
      if (ok) chart.setPrintMarginLeft(value);
      value = length(child, "bottomMargin", &ok);
      if (ok) chart.setPrintMarginBottom(value);
      value = length(child, "rightMargin", &ok);
      if (ok) chart.setPrintMarginRight(value);
      chart.setPaperOrientation(
          child.attribute(QStringLiteral("Orientation")).contains(QLatin1String("Portrait"), Qt::CaseInsensitive) ? 0 : 1);
      width = length(child, "Width", nullptr, 0.0);
    } else if (tag == QLatin1String("patchSpec")) {
      bool ok = false;
      patchHeight = length(child, "patchHeight", &ok);
      if (ok && patchHeight >= 6.0) chart.setPatchSizeHeightValueCm(patchHeight * 0.1);
      patchWidth = length(child, "patchWidth", &ok);
      if (ok && patchWidth >= 6.0) chart.setPatchSizeWidthValueCm(patchWidth * 0.1);
      const QString instrument = child.attribute(QStringLiteral("intendedInstrument"));
      if (instrument.contains(QLatin1String("Sorta"), Qt::CaseInsensitive)) {
        chart.setMeasurementDevice(11);
        chart.setTightMarginsEnabled(true);
        chart.setBarCodeEnabled(false);
      } else if (instrument == QLatin1String("Qe")) {
        chart.setMeasurementDevice(3);
      } else if (instrument.contains(QLatin1String("Qe Tarvo"), Qt::CaseInsensitive)) {
        chart.setMeasurementDevice(5);
      } else {
        chart.setMeasurementDevice(3);
      }
      const QDomElement configuration = child.firstChildElement();
      if (configuration.tagName() == QLatin1String("TargetConfiguration")) {
        if (configuration.attribute(QStringLiteral("DisplayName")).endsWith(QLatin1String("XL"))) {
          chart.setMeasurementDevice(12);
          chart.setTightMarginsEnabled(true);
          chart.setBarCodeEnabled(false);
        }
        const QDomElement design = configuration.firstChildElement();
        if (design.tagName() == QLatin1String("DesignSettings")) {
          leftMargin = length(design, "LeftMargin", nullptr, 0.0);
          const QDomElement bar = design.firstChildElement();
          if (bar.tagName() == QLatin1String("AlignmentBar")) {
            spacing = length(bar, "Spacing", nullptr, 0.0);
            thickness = length(bar, "Thickness", nullptr, 0.0);
          }
        }
      }
    }
  }
  if (refused || pages.isNull()) return false;

  QList<KvCT::Patch> patches;
  QList<int> rowsPerPage;
  int pageCount = 0;
  for (QDomElement page = pages.firstChildElement(); !page.isNull(); page = page.nextSiblingElement()) {
    if (page.tagName() != QLatin1String("targetPage")) continue;
    if (stopped()) return false;
    int rows = 0;
    if (!parseChartPage(chart, patches, page, rows)) {
      if (stopped()) return false;
      refuse(LOG_LOCATION, QStringLiteral("Error parsing Tessvane XML page"));
      return false;
    }
    rowsPerPage.append(rows);
    ++pageCount;
  }
  chart.setLayoutValues(rowsPerPage);
  chart.setPatches(patches, QStringLiteral("Core"));
  if (!rowsPerPage.isEmpty()) chart.setNumberPatchRows(rowsPerPage.first());
  chart.setNumberPatchPages(pageCount);

  if (thickness >= 0 && spacing >= 0 && leftMargin >= 0 && width >= 0 && patchWidth >= 6 && patchHeight >= 6) {
    m_hasChartGeometry = true;
    const float rows = chart.getNumberPatchRows(), columns = chart.getNumberPatchColumns();
    const float W = patchWidth, H = patchHeight, L = leftMargin, S = spacing, T = thickness;
    m_chartGeometry.NumberOfRows = chart.getNumberPatchRows();
    m_chartGeometry.NumberOfColumns = chart.getNumberPatchColumns();
    m_chartGeometry.ChartSizeX = L + L + columns * W;
    m_chartGeometry.BarSizeX = columns * W;
    m_chartGeometry.BarSizeY = T;
    m_chartGeometry.DistancePaperEdgeToBar = 34.0f;
    m_chartGeometry.DistBarToFirstLine = (T * 0.5f + S) + H * 0.5f;
    m_chartGeometry.MarkersDistance = columns * W + L;
    m_chartGeometry.PatchSizeX = W;
    m_chartGeometry.PatchSizeY = H;
    m_chartGeometry.MarkerPatchDistance = L * 0.5f + W * 0.5f;
    (void)rows;
  }
  m_testChart = chart;
  return true;
}

bool XMLTessvaneFile::parseChartPage(TestChartInfo& chart, QList<KvCT::Patch>& patches, const QDomElement& page,
                                     int& pageRows) {
  bool ok = false;
  const int total = page.attribute(QStringLiteral("totalPatches")).toInt(&ok);
  if (!ok) {
    refuse(LOG_LOCATION, QStringLiteral("Error converting -totalPatches- in parseChartPage()"));
    return false;
  }
  const bool rowPriority = page.attribute(QStringLiteral("Priority")).contains(QLatin1String("Row"), Qt::CaseInsensitive);
  const int rowsValue = page.attribute(QStringLiteral("Rows")).toInt(&ok);
  if (!ok) {
    refuse(LOG_LOCATION, QStringLiteral("Error converting -Rows- in parseChartPage()"));
    return false;
  }
  const int columnsValue = page.attribute(QStringLiteral("Columns")).toInt(&ok);
  if (!ok) {
    refuse(LOG_LOCATION, QStringLiteral("Error converting -Columns- in parseChartPage()"));
    return false;
  }
  int R = rowPriority ? rowsValue : columnsValue;
  const int C = rowPriority ? columnsValue : rowsValue;
  // Counts are bounded by what the page holds: no more patches than its
  // patch elements, in a grid with room for them whose sides a printed
  // sheet can have.
  int held = 0;
  for (QDomElement e = page.firstChildElement(QStringLiteral("patchSpec")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("patchSpec")))
    ++held;
  const qint64 places = qint64(R) * qint64(C);
  if (total < 0 || total > held || R < 0 || C < 0 || R > kMaxPageSide || C > kMaxPageSide || places < total) {
    refuse(LOG_LOCATION, QStringLiteral("Page of %1 patches in %2 rows and %3 columns holds %4 patches "
                                                 "in parseChartPage() of \"%5\"")
                                      .arg(total)
                                      .arg(rowsValue)
                                      .arg(columnsValue)
                                      .arg(held)
                                      .arg(m_fileName));
    return false;
  }
  chart.setNumberPatchColumns(C);
  pageRows = R;
  m_emptySlots = int(places - total);
  const int pageNumber = page.attribute(QStringLiteral("index")).toInt(&ok);
  if (!ok) {
    refuse(LOG_LOCATION, QStringLiteral("Error converting -index- in parseChartPage()"));
    return false;
  }
  if (total < 1) return true;

  const int channels = chart.getTestChartType() - 10;
  int made = 0;
  int a = rowPriority ? 1 : 0;
  int b = rowPriority ? 0 : 1;
  QDomNode node = page.firstChild();
  for (int n = 0; n < total && !node.isNull(); ++n, node = node.nextSibling()) {
    if (n % 1024 == 1023 && stopped()) return false;
    if (node.isNull() || !node.isElement() || node.toElement().tagName() != QLatin1String("patchSpec")) continue;
    const QDomElement patchElement = node.toElement();
    int row = 0, column = 0;
    if (rowPriority) {
      if (b < R) {
        ++b;
      } else {
        if (a == C - m_emptySlots) --R;
        ++a;
        b = 1;
      }
      row = b - 1;
      column = a - 1;
    } else {
      if (a >= C) {
        a = 1;
        ++b;
      } else {
        ++a;
      }
      row = b - 1;
      column = C - a;
    }
    KvCT::Patch patch;
    KvCT::PatchLocation location;
    location.setPage(pageNumber);
    location.setRow(row);
    location.setColumn(column);
    const int id = patchElement.attribute(QStringLiteral("Patch_ID")).toInt(&ok);
    location.setSampleId(ok && id >= 0 ? id : n + 1);
    patch.setLocation(location);
    patch.setPatchIndex(n);
    std::vector<double> values;
    for (const QString& part : patchElement.attribute(QStringLiteral("deviceValues")).split(QLatin1Char(' '))) {
      // NaN and infinity, which toDouble takes, are no device value either.
      QString error;
      const std::optional<double> value = vdt::desktop::finiteNumber(part, QStringLiteral("deviceValues"), &error);
      if (!value) {
        refuse(LOG_LOCATION, QStringLiteral("Patch %1 refused: %2.").arg(n + 1).arg(error));
        return false;
      }
      values.push_back(*value);
    }
    // Inks in percent, RGB on 0 to 255, as the CGATS reader takes them: a
    // colour outside its range means nothing to a profile.
    const double top = channels == 3 ? 255.0 : 100.0;
    for (double& value : values) {
      const double written = value;
      if (!devicevalues::takeInRange(value, top)) {
        refuse(LOG_LOCATION, QStringLiteral("Patch %1 refused: the device value %2 lies outside 0 to %3; the "
                                                     "Tessvane XML file is not read.")
                                          .arg(n + 1)
                                          .arg(written)
                                          .arg(top));
        return false;
      }
    }
    KvCT::ColorValue* device = int(values.size()) == channels ? KvCT::deviceColorValueForChannels(values) : nullptr;
    if (!device) {
      refuse(LOG_LOCATION, QStringLiteral("Unsupported color space in parseChartPage()"));
      return false;
    }
    patch.setTargetColor(device);
    delete device;
    patches.append(patch);
    ++made;
  }
  if (made != total) {
    refuse(LOG_LOCATION, QStringLiteral("Unequal patch count in parseChartPage()"));
    return false;
  }
  return true;
}

bool XMLTessvaneFile::setUpPatchesInMeasureOrder(bool variant) {
  const int device = m_testChart.measurementDeviceCode();
  if (device >= 11 && device <= 14) return true;
  const QList<KvCT::Patch> core = m_testChart.getPatches(QStringLiteral("Core"), m_session);
  const QList<int> rowsList = m_testChart.layoutValues();
  qint64 total = 0;
  for (int rows : rowsList) total += rows;
  std::vector<ChartPlace> places;
  places.reserve(size_t(core.size()));
  for (const KvCT::Patch& patch : core)
    places.push_back({patch.location().page(), patch.location().row(), patch.location().column()});
  const int pages = rowsList.isEmpty() ? 0 : m_testChart.getNumberPatchPages();
  const std::optional<std::vector<int>> order =
      measuringOrder(places, pages, m_testChart.getNumberPatchColumns(), total - 1, m_emptySlots, variant);
  if (!order) return false;
  QList<KvCT::Patch> ordered;
  ordered.reserve(core.size());
  for (int index : *order) ordered.append(core.at(index));
  m_testChart.setPatches(ordered, QStringLiteral("Core"));
  return true;
}
