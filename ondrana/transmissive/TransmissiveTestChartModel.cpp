/*
 * Ties the film workflow's chart record to its outside sources: chart files, profiles and the
 * paper size. Loading goes through TransmissiveUtilities, which fills the record, and the views
 * are told by signal afterwards. Both chart pages share that one record, so a change made here for
 * one page is at once what the other reads.
 */
#include "transmissive/TransmissiveTestChartModel.h"

#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "core/Logger.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"

#include <QFileInfo>

#include <exception>
#include <memory>

TransmissiveTestChartModel::TransmissiveTestChartModel(TestChartWrapper* wrapper, CxfWrapper* cxfWrapper,
                                                       TestChartInfo* record)
    : TestChartModel(wrapper, cxfWrapper, record) {}

TransmissiveTestChartModel::~TransmissiveTestChartModel() = default;

bool TransmissiveTestChartModel::isTransmissiveChartFilter(const QString& filter) const {
  // The match is on the filter's text, in any case: "Test Chart Files (*.t1xf)" passes, "(*.txt)"
  // does not.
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
  // Choosing the same size again must stop here, because the steps below replace the light table's
  // patches with blank ones.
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

int TransmissiveTestChartModel::loadChartFile(const QString& path, Step step) {
  bool loaded = false, refused = false;
  {
    // The guard puts the record back unless keep() is reached. Its block closes before
    // sgUpdateView, so the views read the settled record.
    ChartRecordGuard guard(record_);
    loaded = TransmissiveUtilities::readFilmDocumentOfRun(*record_, path, step, &refused);
    if (loaded) guard.keep();
  }
  emit sgUpdateView();
  // A refusal over colour space has its own code, so that the caller can leave out its general
  // warning.
  return loaded ? Loaded : refused ? RefusedForColorSpace : NotLoaded;
}

bool TransmissiveTestChartModel::loadChartFromProfile(const QString& path, Step step) {
  emit sgAnimateUpdate(step);
  // The reader's answer is turned round: false from it becomes true here, and the two update
  // signals are skipped.
  if (!TransmissiveUtilities::readFilmProfile(*record_, path, step)) return true;
  emit sgUpdateView();
  emit sgTestChartInfoUpdated();
  return false;
}

bool TransmissiveTestChartModel::hasMeasuredCorePatches() const { return record_->hasMeasuredCorePatches(RunningWorkflow::session()); }
int TransmissiveTestChartModel::getInkLimit() const { return record_->getInkLimit(); }
void TransmissiveTestChartModel::setInkLimit(int limit) { record_->setInkLimit(limit); }
