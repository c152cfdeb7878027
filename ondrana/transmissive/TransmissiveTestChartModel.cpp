#include "TransmissiveTestChartModel.h"

#include "Cxf3TransmissiveMeasurementFile.h"
#include "Logger.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "TransmissiveUtilities.h"
#include "Utilities.h"

#include <QFileInfo>

#include <exception>
#include <memory>

TransmissiveTestChartModel::TransmissiveTestChartModel(TestChartWrapper* wrapper, CxfWrapper* cxfWrapper,
                                                       TestChartInfo* record)
    : TestChartModel(wrapper, cxfWrapper, record) {}

TransmissiveTestChartModel::~TransmissiveTestChartModel() = default;

bool TransmissiveTestChartModel::isTransmissiveChartFilter(const QString& filter) const {
  for (const char* extension : {".t1xf", ".t2xf", ".cxf"})
    if (filter.contains(QLatin1String(extension), Qt::CaseInsensitive)) return true;
  return false;
}

bool TransmissiveTestChartModel::saveTestChart(const QString& path, const QString& selectedFilter) {
  if (path.isEmpty() || !isTransmissiveChartFilter(selectedFilter)) return false;
  return TransmissiveUtilities::saveFilmDocument(*record_, path);
}

void TransmissiveTestChartModel::selectPaperFormat(int id) {
  record_->setPaperOrientation(1);
  if (id == record_->getPaperFormat()) return;
  record_->setPaperFormat(id);
  // The template's grid, rows first.
  int rows = 0;
  int columns = 0;
  if (!lightTemplateNumberOfColumnsAndRows(record_->getPaperFormat(), rows, columns))
    logError(LOG_LOCATION,
             QStringLiteral("Failed to calculate number of columns and rows - lightTemplateNumberOfColumnsAndRows"));
  record_->setNumberPatchRows(rows);
  record_->setNumberPatchColumns(columns);
  const QList<KvCT::Patch> patches = TestChartWrapper::createBlankPatches(record_->getTestChartType(), rows, columns);
  if (patches.isEmpty()) logError(LOG_LOCATION, QStringLiteral("Failed to generate patches"));
  record_->setLightTablePatches(patches);
}

int TransmissiveTestChartModel::loadChartFile(const QString& path, int step) {
  bool loaded = false;
  {
    ChartRecordGuard guard(record_);
    loaded = TransmissiveUtilities::readFilmDocument(*record_, path, step);
    if (loaded) guard.keep();
  }
  emit sgUpdateView();
  return loaded ? Loaded : NotLoaded;
}

bool TransmissiveTestChartModel::loadChartFromProfile(const QString& path, int step) {
  emit sgAnimateUpdate(step);
  const QString fileName = QFileInfo(path).fileName();
  int version = 0;
  std::unique_ptr<Cxf3TransmissiveProfileFile> document;
  try {
    document.reset(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
  }
  if (!document) {
    logError(LOG_LOCATION, QStringLiteral("Unable to load Cxf data from profile %1.").arg(fileName));
    return true;
  }
  bool loaded = false;
  {
    ChartRecordGuard guard(record_);
    try {
      loaded = document->load(*record_, step);
    } catch (const std::exception& caught) {
      logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
    }
    if (loaded) guard.keep();
  }
  document.reset();
  if (!loaded) {
    logError(LOG_LOCATION, QStringLiteral("Failed to deSerialize and update from profile %1.").arg(fileName));
    return true;
  }
  emit sgUpdateView();
  emit sgTestChartInfoUpdated();
  return false;
}

bool TransmissiveTestChartModel::hasMeasuredCorePatches() const { return record_->hasMeasuredCorePatches(); }
int TransmissiveTestChartModel::getInkLimit() const { return record_->getInkLimit(); }
void TransmissiveTestChartModel::setInkLimit(int limit) { record_->setInkLimit(limit); }
