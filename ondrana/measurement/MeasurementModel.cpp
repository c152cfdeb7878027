#include "MeasurementModel.h"

#include "Logger.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "WorkflowModel.h"

#include <cmath>

MeasurementModel* gMeasurementModel = nullptr;

TestChartInfo* printerMeasurementChart() { return gMeasurementModel ? gMeasurementModel->testChartInfo() : nullptr; }

namespace {

bool isChartReader(int device) { return device >= 11 && device <= 14; }

// Fixed point with one decimal, right-aligned in four places: 6 gives " 6.0".
QString geometryText(float value) { return QStringLiteral("%1").arg(double(value), 4, 'f', 1); }

} // namespace

MeasurementModel::MeasurementModel(QObject* parent) : QObject(parent) {}

void MeasurementModel::resetMeasurementCalibration(bool reset) {
  if (!reset) return;
  if (chart_) chart_->setCalibrationStandard(-1, WorkflowModel::workflowType());
  emit sgSetMeasurementCalibration(-1);
}

MeasurementModel::MeasurementModel(TestChartWrapper* chartWrapper, TestChartInfo* chart)
    : chartWrapper_(chartWrapper), chart_(chart) {}

MeasurementModel::~MeasurementModel() = default;

QList<KvCT::Patch>& MeasurementModel::patches() { return chart_->getCorePatches(); }

namespace {

void placePatch(KvCT::Patch& patch, int page, int row, int column) {
  KvCT::PatchLocation& location = patch.location();
  location.setPage(page);
  location.setRow(row);
  location.setColumn(column);
}

}  // namespace

void MeasurementModel::arrangePatches(int pages, int rows, int columns) {
  if (!chart_) return;
  const int device = chart_->measurementDeviceCode();
  if (device >= 0 && device <= 4) {
    if (columns > 0)
      arrangePatchesInStrips(*chart_, pages, int(std::ceil(double(chart_->getCorePatches().size()) / columns)),
                             columns);
  } else if (device >= 5 && device <= 9) {
    arrangePatchesInStrips(*chart_, pages, rows * pages, columns);
  } else if (device >= 10 && device <= 14) {
    arrangeChartReaderPatches(pages, rows, columns);
  } else if (device == 16) {
    arrangeColumnWisePages(*chart_, pages, rows, columns);
  }
}

void MeasurementModel::arrangeColumnWisePages(TestChartInfo& chart, int pages, int rows, int columns) {
  QList<KvCT::Patch>& core = chart.getCorePatches();
  const int n = core.size();
  for (int p = 1; p <= pages; ++p)
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r) {
        const qint64 k = (qint64(p - 1) * columns + c) * rows + r;
        if (k < n) placePatch(core[int(k)], p, r, c);
      }
  chart.updateAllPatches();
}

void MeasurementModel::arrangePatchesInStrips(TestChartInfo& chart, int pages, int strips, int perStrip) {
  placeInStrips(chart, pages, strips, perStrip);
  // The full list follows the core patches' new places.
  chart.updateAllPatches();
}

void MeasurementModel::placeInStrips(TestChartInfo& chart, int pages, int strips, int perStrip) {
  if (strips <= 0) return;
  QList<KvCT::Patch>& core = chart.getCorePatches();
  const int n = core.size();
  if (pages == 1 && qint64(strips) * perStrip > n) perStrip -= int((qint64(strips) * perStrip - n) / strips);
  const int rowsPerPage = chart.getNumberPatchRows();
  int row = 0, page = 1, skipped = 0;
  for (int s = 0; s < strips; ++s) {
    if (row >= rowsPerPage) {
      row = 0;
      ++page;
    }
    for (int q = 0; q < perStrip; ++q) {
      if (qint64(s) * perStrip - skipped + q >= n) return;
      const qint64 k = s + qint64(q) * strips;
      if (k >= n) {
        ++skipped;
        break;
      }
      placePatch(core[int(k)], page, row, q);
    }
    ++row;
  }
}

void MeasurementModel::arrangeChartReaderPatches(int pages, int rows, int columns) {
  if (!chart_) return;
  placeChartReaderPatches(*chart_, pages, rows, columns);
  chart_->updateAllPatches();
}

void MeasurementModel::placeChartReaderPatches(TestChartInfo& chart, int pages, int rows, int columns) {
  if (pages <= 0) return;
  QList<KvCT::Patch>& core = chart.getCorePatches();
  const int n = core.size();
  int skipped = 0, columnsOnPage = columns;
  for (int p = 0; p < pages; ++p) {
    if (p == pages - 1) {
      const qint64 remaining = n - qint64(rows) * columns * (pages - 1);
      if (remaining < qint64(rows) * columns && rows > 0) columnsOnPage = int(std::ceil(double(remaining) / rows));
    }
    const qint64 base = qint64(p) * rows * columns;
    qint64 b = base;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columnsOnPage; ++c) {
        if (b - skipped + c >= n) return;
        const qint64 k = base + r + qint64(c) * rows;
        if (k >= n) {
          ++skipped;
          break;
        }
        placePatch(core[int(k)], p + 1, r, c);
      }
      b += columnsOnPage;
    }
  }
}

bool MeasurementModel::hasDeviceValues() {
  if (!chart_) return false;
  const QList<KvCT::Patch>& core = chart_->getCorePatches();
  return !core.isEmpty() && core.first().deviceDependentCount() > 0;
}

bool MeasurementModel::computeChartReaderGeometry(ChartReaderGeometry& geometry) {
  if (!chart_ || !isChartReader(chart_->measurementDeviceCode())) return false;
  const double width = chart_->getPatchSizeWidthValue();
  const double height = chart_->getPatchSizeHeightValue();
  if (width < 6.0 || height < 6.0) return false;
  geometry.PatchSizeX = float(width);
  geometry.PatchSizeY = float(height);
  geometry.NumberOfRows = chart_->getNumberPatchRows();
  geometry.NumberOfColumns = chart_->getNumberPatchColumns();
  geometry.BarSizeX = float(geometry.NumberOfColumns) * geometry.PatchSizeX;
  geometry.ChartSizeX = geometry.BarSizeX + 28;
  geometry.BarSizeY = 6.0f;
  geometry.DistancePaperEdgeToBar = 35.0f;
  geometry.DistBarToFirstLine = geometry.PatchSizeY * 0.5f + 9;
  geometry.MarkersDistance = geometry.BarSizeX + 14;
  geometry.MarkerPatchDistance = 10.5f;
  return true;
}

bool MeasurementModel::generatedChartGeometry(ChartReaderGeometry& geometry) {
  return chartWrapper_ && chartWrapper_->getSortaTestChartInfo(geometry);
}

bool MeasurementModel::chartGeometry(ChartReaderGeometry& geometry) {
  const int type = WorkflowModel::workflowType();
  if (type == 13 || type == 19) {
    // These charts come from files; their geometry came with them.
    geometry = geometry_;
  } else if (chartWrapper_ && generatedChartGeometry(geometry)) {
    // The generator's own geometry of the chart it laid out.
    geometry_ = geometry;
  } else {
    ChartReaderGeometry derived = geometry;
    if (computeChartReaderGeometry(derived)) {
      geometry = derived;
      geometry_ = derived;
    }
  }
  return geometry_.NumberOfRows != 0 && geometry_.NumberOfColumns != 0;
}

bool MeasurementModel::addChartGeometryAttributes(QMap<QString, QString>& attributes) {
  if (!chart_ || !isChartReader(chart_->measurementDeviceCode())) return true;
  ChartReaderGeometry g;
  if (!chartGeometry(g)) return false;
  attributes.insert(QStringLiteral("NumberOfRows"), QString::number(g.NumberOfRows));
  attributes.insert(QStringLiteral("NumberOfColumns"), QString::number(g.NumberOfColumns));
  attributes.insert(QStringLiteral("ChartSizeX"), geometryText(g.ChartSizeX));
  attributes.insert(QStringLiteral("BarSizeX"), geometryText(g.BarSizeX));
  attributes.insert(QStringLiteral("BarSizeY"), geometryText(g.BarSizeY));
  attributes.insert(QStringLiteral("DistancePaperEdgeToBar"), geometryText(g.DistancePaperEdgeToBar));
  attributes.insert(QStringLiteral("DistBarToFirstLine"), geometryText(g.DistBarToFirstLine));
  attributes.insert(QStringLiteral("MarkersDistance"), geometryText(g.MarkersDistance));
  attributes.insert(QStringLiteral("PatchSizeX"), geometryText(g.PatchSizeX));
  attributes.insert(QStringLiteral("PatchSizeY"), geometryText(g.PatchSizeY));
  attributes.insert(QStringLiteral("MarkerPatchDistance"), geometryText(g.MarkerPatchDistance));
  return true;
}

void MeasurementModel::setChartGeometry(const QMap<QString, QString>& attributes) {
  ChartReaderGeometry g;
  for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
    const QString& key = it.key();
    const QString value = it.value().trimmed();
    if (key == QLatin1String("NumberOfRows")) g.NumberOfRows = value.toInt();
    else if (key == QLatin1String("NumberOfColumns")) g.NumberOfColumns = value.toInt();
    else if (key == QLatin1String("ChartSizeX")) g.ChartSizeX = value.toFloat();
    else if (key == QLatin1String("BarSizeX")) g.BarSizeX = value.toFloat();
    else if (key == QLatin1String("BarSizeY")) g.BarSizeY = value.toFloat();
    else if (key == QLatin1String("DistancePaperEdgeToBar")) g.DistancePaperEdgeToBar = value.toFloat();
    else if (key == QLatin1String("DistBarToFirstLine")) g.DistBarToFirstLine = value.toFloat();
    else if (key == QLatin1String("MarkersDistance")) g.MarkersDistance = value.toFloat();
    else if (key == QLatin1String("PatchSizeX")) g.PatchSizeX = value.toFloat();
    else if (key == QLatin1String("PatchSizeY")) g.PatchSizeY = value.toFloat();
    else if (key == QLatin1String("MarkerPatchDistance")) g.MarkerPatchDistance = value.toFloat();
  }
  setChartReaderGeometry(g);
}

void MeasurementModel::notifyWorkflowLoaded() {
  emit sgTestChartInfoUpdated();
  emit sgWorkflowLoaded();
}

void MeasurementModel::refresh(bool force) {
  if (force || WorkflowModel::workflowType() != 13)
    rebuildMeasurementGrid();
  emit sgUpdateView();
}

void MeasurementModel::rebuildMeasurementGrid() {
  grid_.clear();
  if (!chart_)
    return;
  const int rows = chart_->getNumberPatchRows();
  const int columns = chart_->getNumberPatchColumns();
  const int pages = chart_->getNumberOfPages();
  if (!TestChartInfo::geometryWithinLimits(rows, columns) || pages < 0 || pages > TestChartInfo::kMaxPatchPages) {
    logError(LOG_LOCATION, QStringLiteral("Measurement grid of %1 x %2 x %3 refused.").arg(rows).arg(columns).arg(pages));
    return;
  }
  for (int page = 0; page < pages; ++page)
    grid_.append(QVector<QVector<int>>(rows, QVector<int>(columns, -1)));
  const QList<KvCT::Patch>& core = chart_->getCorePatches();
  for (int i = 0; i < core.size(); ++i) {
    const auto& location = core.at(i).location();
    const int page = location.page() - 1;
    const int row = location.row();
    const int column = location.column();
    if (page >= 0 && page < pages && row >= 0 && row < rows && column >= 0 && column < columns)
      grid_[page][row][column] = i;
  }
}
