#include "formats/cgats/XMLTessvaneFile.h"

#include "core/DeviceColorValues.h"
#include "FileNumbers.h"
#include "GuardedXml.h"
#include "core/Logger.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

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

constexpr TessvaneSpace kTessvaneSpaces[] = {{"rgb", 0, 13},    {"cmyk", 1, 14},   {"5color", 2, 15},
                                             {"6color", 3, 16}, {"7color", 4, 17}, {"8color", 5, 18}};

}  // namespace

XMLTessvaneFile::XMLTessvaneFile(TestChartInfo* chart, Logger* logger, WorkflowSession session)
    : m_logger(logger), m_session(session) {
  if (chart) m_testChart = *chart;
  m_fileName = m_testChart.getFileBaseName();
}

XMLTessvaneFile::~XMLTessvaneFile() = default;

bool XMLTessvaneFile::load(const QString& path) {
  m_fileName = QFileInfo(path).completeBaseName();
  QFile file(path);
  if (!file.exists()) {
    m_logger->error(LOG_LOCATION, QStringLiteral("XML file does not exist"));
    return false;
  }
  QDomDocument document;
  QString error;
  if (!vdt::desktop::readXmlFile(path, document, &error, true)) {
    m_logger->error(LOG_LOCATION, QStringLiteral("XML file content error: %1").arg(error));
    return false;
  }
  m_hasChartGeometry = false;
  const QDomElement root = document.documentElement();
  if (root.tagName() != QLatin1String("root")) return false;
  // Nothing of a failed read stays: the chart changes only once the whole
  // file has been read.
  const TestChartInfo before = m_testChart;
  if (!parseHeader(root)) {
    m_logger->error(LOG_LOCATION, QStringLiteral("Error calling parseHeader()"));
    m_testChart = before;
    m_hasChartGeometry = false;
    return false;
  }
  if (!setUpPatchesInMeasureOrder(false) && !setUpPatchesInMeasureOrder(true)) {
    m_logger->error(LOG_LOCATION, QStringLiteral("Error calling setUpPatchesInMeasureOrder()"));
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
    m_logger->error(LOG_LOCATION, QStringLiteral("Unsupported color space"));
    return false;
  }
  chart.colorSpace = space->colorSpace;
  chart.setTestChartType(space->chartType);
  chart.setTitle(root.attribute(QStringLiteral("targetName"), QStringLiteral("TessvaneChart")));

  double width = -1.0, patchWidth = -1.0, patchHeight = -1.0, leftMargin = -1.0, spacing = -1.0, thickness = -1.0;
  QDomElement pages;
  for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    const QString tag = child.tagName();
    if (tag == QLatin1String("pages")) {
      pages = child;
      break;
    }
    if (tag == QLatin1String("DrevlinReference")) {
      const int limit = child.attribute(QStringLiteral("InkLimit")).toInt();
      if (limit <= 300 + 100 * space->colorSpace) chart.setInkLimit(limit);
    } else if (tag == QLatin1String("basePageDescription")) {
      bool ok = false;
      double value = child.attribute(QStringLiteral("topMargin")).toDouble(&ok);
      if (ok) chart.setPrintMarginTop(value);
      value = child.attribute(QStringLiteral("leftMargin")).toDouble(&ok);
      if (ok) chart.setPrintMarginLeft(value);
      value = child.attribute(QStringLiteral("bottomMargin")).toDouble(&ok);
      if (ok) chart.setPrintMarginBottom(value);
      value = child.attribute(QStringLiteral("rightMargin")).toDouble(&ok);
      if (ok) chart.setPrintMarginRight(value);
      chart.setPaperOrientation(
          child.attribute(QStringLiteral("Orientation")).contains(QLatin1String("Portrait"), Qt::CaseInsensitive) ? 0 : 1);
      width = child.attribute(QStringLiteral("Width")).toDouble();
    } else if (tag == QLatin1String("patchSpec")) {
      bool ok = false;
      patchHeight = child.attribute(QStringLiteral("patchHeight")).toDouble(&ok);
      if (!ok) patchHeight = -1.0;
      else if (patchHeight >= 6.0) chart.setPatchSizeHeightValueCm(patchHeight * 0.1);
      patchWidth = child.attribute(QStringLiteral("patchWidth")).toDouble(&ok);
      if (!ok) patchWidth = -1.0;
      else if (patchWidth >= 6.0) chart.setPatchSizeWidthValueCm(patchWidth * 0.1);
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
          leftMargin = design.attribute(QStringLiteral("LeftMargin")).toDouble();
          const QDomElement bar = design.firstChildElement();
          if (bar.tagName() == QLatin1String("AlignmentBar")) {
            spacing = bar.attribute(QStringLiteral("Spacing")).toDouble();
            thickness = bar.attribute(QStringLiteral("Thickness")).toDouble();
          }
        }
      }
    }
  }
  if (pages.isNull()) return false;

  QList<KvCT::Patch> patches;
  QList<int> rowsPerPage;
  int pageCount = 0;
  for (QDomElement page = pages.firstChildElement(); !page.isNull(); page = page.nextSiblingElement()) {
    if (page.tagName() != QLatin1String("targetPage")) continue;
    int rows = 0;
    if (!parseChartPage(chart, patches, page, rows)) {
      m_logger->error(LOG_LOCATION, QStringLiteral("Error parsing Tessvane XML page"));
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
    m_logger->error(LOG_LOCATION, QStringLiteral("Error converting -totalPatches- in parseChartPage()"));
    return false;
  }
  const bool rowPriority = page.attribute(QStringLiteral("Priority")).contains(QLatin1String("Row"), Qt::CaseInsensitive);
  const int rowsValue = page.attribute(QStringLiteral("Rows")).toInt(&ok);
  if (!ok) {
    m_logger->error(LOG_LOCATION, QStringLiteral("Error converting -Rows- in parseChartPage()"));
    return false;
  }
  const int columnsValue = page.attribute(QStringLiteral("Columns")).toInt(&ok);
  if (!ok) {
    m_logger->error(LOG_LOCATION, QStringLiteral("Error converting -Columns- in parseChartPage()"));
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
    m_logger->error(LOG_LOCATION, QStringLiteral("Page of %1 patches in %2 rows and %3 columns holds %4 patches "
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
    m_logger->error(LOG_LOCATION, QStringLiteral("Error converting -index- in parseChartPage()"));
    return false;
  }
  if (total < 1) return true;

  const int channels = chart.getTestChartType() - 10;
  int made = 0;
  int a = rowPriority ? 1 : 0;
  int b = rowPriority ? 0 : 1;
  QDomNode node = page.firstChild();
  for (int n = 0; n < total && !node.isNull(); ++n, node = node.nextSibling()) {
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
        m_logger->error(LOG_LOCATION, QStringLiteral("Patch %1 refused: %2.").arg(n + 1).arg(error));
        return false;
      }
      values.push_back(*value);
    }
    KvCT::ColorValue* device = int(values.size()) == channels ? KvCT::deviceColorValueForChannels(values) : nullptr;
    if (!device) {
      m_logger->error(LOG_LOCATION, QStringLiteral("Unsupported color space in parseChartPage()"));
      return false;
    }
    patch.setTargetColor(device);
    delete device;
    patches.append(patch);
    ++made;
  }
  if (made != total) {
    m_logger->error(LOG_LOCATION, QStringLiteral("Unequal patch count in parseChartPage()"));
    return false;
  }
  return true;
}

bool XMLTessvaneFile::setUpPatchesInMeasureOrder(bool variant) {
  const int device = m_testChart.measurementDeviceCode();
  if (device >= 11 && device <= 14) return true;
  const QList<KvCT::Patch> core = m_testChart.getPatches(QStringLiteral("Core"), m_session);
  const int columns = m_testChart.getNumberPatchColumns();
  const int pages = m_testChart.getNumberPatchPages();
  const QList<int> rowsList = m_testChart.layoutValues();
  int total = 0;
  for (int rows : rowsList) total += rows;
  const int last = total - 1;
  QList<KvCT::Patch> ordered;
  int g = 0;
  for (int p = 1; p <= pages && !rowsList.isEmpty(); ++p) {
    int c = 0, r = 0;
    for (int pass = 0; pass < core.size(); ++pass) {
      for (const KvCT::Patch& patch : core) {
        const KvCT::PatchLocation& location = patch.location();
        if (location.page() != p) continue;
        if (location.row() == r && location.column() == c) {
          ordered.append(patch);
          ++c;
          break;
        }
        if (c >= columns) {
          ++r;
          ++g;
          c = 0;
          if (variant && g == last) c = m_emptySlots;
        }
      }
    }
  }
  if (ordered.size() != core.size()) return false;
  m_testChart.setPatches(ordered, QStringLiteral("Core"));
  return true;
}
