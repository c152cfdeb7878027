// The reference-file import of the reference-chart workflow: the Load button
// and the Tessvane XML reader. Until the readers exist the import refuses
// every file and leaves the chart as it is.

#include "MeasureReferenceChartWorkflow.h"

#include "Logger.h"

bool MeasureReferenceChartWorkflow::importTessvaneXml(const QString& path) {
  logError(LOG_LOCATION, QStringLiteral("Tessvane XML import is not available: %1").arg(path));
  return false;
}

void MeasureReferenceChartWorkflow::onImportButtonPressed(int wstep) { Q_UNUSED(wstep); }
