/*
 * Moves film measurements between files or ICC profiles and the shared chart record, and adapts
 * the base class's layout and regeneration to the film steps. Both loaders place a
 * ChartRecordGuard on the record before reading and call keep() only after the read has succeeded;
 * the signals that refresh the views come after that. The layout override adds places for the
 * second chart, and the regeneration override preserves the light box's grid.
 */
#include "transmissive/TransmissiveMeasurementModel.h"

#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "core/Logger.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"

#include <QFileInfo>

#include <cmath>
#include <exception>
#include <memory>

TransmissiveMeasurementModel::TransmissiveMeasurementModel(TestChartWrapper* chartWrapper, TestChartInfo* chart)
    : MeasurementModel(chartWrapper, chart) {}

TransmissiveMeasurementModel::~TransmissiveMeasurementModel() = default;

bool TransmissiveMeasurementModel::saveMeasurementFile(const QString& path) {
  TestChartInfo* chart = testChartInfo();
  if (!chart) return false;
  return TransmissiveUtilities::saveFilmDocument(*chart, path, true);
}

// A failed read returns before keep() and without a signal. On success keep() comes first, so
// receivers of sgUpdateView find the record already accepted.
bool TransmissiveMeasurementModel::loadTransmissiveMeasurementFile(const QString& path, Step step) {
  TestChartInfo* chart = testChartInfo();
  if (!chart) return false;
  ChartRecordGuard guard(chart);
  if (!TransmissiveUtilities::readFilmDocumentOfRun(*chart, path, step)) return false;
  guard.keep();
  emit sgUpdateView();
  return true;
}

bool TransmissiveMeasurementModel::loadMeasurementsFromProfile(const QString& path, Step step) {
  // Sent before the profile is opened, so these steps are signalled even when the load then fails.
  for (Step animated : {Step::TransmissiveTestChart1, Step::TransmissiveLightSource, Step::TransmissiveMeasurement1,
                        Step::TransmissiveTestChart2, Step::TransmissiveMeasurement2, Step::TransmissiveBacklight})
    emit sgAnimateUpdate(animated);
  const QString fileName = QFileInfo(path).fileName();
  TestChartInfo* chart = testChartInfo();
  int version = 0;
  std::unique_ptr<Cxf3TransmissiveProfileFile> document;
  // An exception while opening is logged and leaves the document null, so it ends in the same
  // check as a profile that yields no document.
  try {
    document.reset(Cxf3TransmissiveProfileFile::openFromProfile(path, version));
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
  }
  if (!document || !chart) {
    logError(LOG_LOCATION, QStringLiteral("Unable to load Cxf data from profile %1.").arg(fileName));
    return false;
  }
  document->setSession(RunningWorkflow::session());
  ChartRecordGuard guard(chart);
  // Stays false if load throws, so an exception and a plain refusal take the same way out, before
  // keep().
  bool read = false;
  try {
    read = document->load(*chart, step);
  } catch (const std::exception& caught) {
    logError(LOG_LOCATION, QString::fromUtf8(caught.what()));
  }
  if (!read) {
    logError(LOG_LOCATION, QStringLiteral("Failed to deSerialize and update from profile %1.").arg(fileName));
    return false;
  }
  // Checks the record as filled by the load, so it has to come after load and before keep().
  if (!Utilities::checkMeasurementColorSpace(*chart)) return false;
  guard.keep();
  // Stays -1 unless the document sets it, and is sent on either way. The document is destroyed
  // before the signals, so it no longer exists when their receivers run.
  int standard = -1;
  document->calibrationStandard(standard);
  document.reset();
  emit sgSetMeasurementCalibration(standard);
  emit sgMeasurementFileLoaded();
  emit sgUpdateView();
  emit sgTestChartInfoUpdated();
  return true;
}

void TransmissiveMeasurementModel::updatePatchLayout() {
  MeasurementModel::updatePatchLayout();
  TestChartInfo* chart = testChartInfo();
  const int columns = chart ? chart->getNumberPatchColumns() : 0;
  const bool secondChartStep = RunningWorkflow::kind() == WorkflowKind::PrinterTransmissiveProfile &&
                               RunningWorkflow::step() == Step::TransmissiveMeasurement2;
  if (!secondChartStep || columns <= 0)
    return;
  QList<KvCT::Patch>& second = chart->getSecondChartPatches();
  if (second.isEmpty())
    return;
  // The base places only the first chart's list: the second is placed in a
  // record of the same geometry and takes its places from there.
  TestChartInfo layout;
  layout.setNumberPatchRows(chart->getNumberPatchRows());
  layout.setNumberPatchColumns(columns);
  layout.setPatches(second, KvCT::kPatchKindCore);
  // The rows are rounded up so that a partly filled last one counts: 50 patches in 12 columns give
  // 4.17, hence 5 rows. Without the cast to double the integer division would give 4 and leave 2
  // patches out.
  arrangePatchesInStrips(layout, chart->getNumberOfPages(), int(std::ceil(double(second.size()) / columns)),
                         columns);
  const QList<KvCT::Patch>& placed = layout.getCorePatches();
  // Copies only the location, so the second chart's targets and readings stay as they are. The
  // double bound guards against lists of different length.
  for (int i = 0; i < second.size() && i < placed.size(); ++i)
    second[i].location() = placed[i].location();
  chart->updateAllPatches();
}

void TransmissiveMeasurementModel::regenerateTestChart() {
  // On the light box the template taped to it fixes the rows and columns;
  // the chart generator would lay its cells out as a film chart.
  TestChartInfo* chart = testChartInfo();
  const bool lightBox =
      chart && RunningWorkflow::step() == Step::TransmissiveLightSource;
  // Read before the base call, which may change them. Zero stands for "not the light box" and
  // skips the restoring below, which also keeps a null chart from being used there.
  const int rows = lightBox ? chart->getNumberPatchRows() : 0;
  const int columns = lightBox ? chart->getNumberPatchColumns() : 0;
  MeasurementModel::regenerateTestChart();
  if (rows > 0 && columns > 0) {
    chart->setNumberPatchRows(rows);
    chart->setNumberPatchColumns(columns);
  }
}
