/*
 * Builds a chart from the A2B colours of the opened profile: the device colours become patches,
 * the L*a*b* colours their measurements. The work is done on a local list that replaces the
 * chart's patches only after both steps succeeded.
 */
#include "formats/cxf3/Cxf3ExternalProfileFile.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "core/Logger.h"
#include "core/PatchVec.h"
#include "core/TestChartInfo.h"
#include "formats/cxf3/CxfImportQuestions.h"

#include <QGuiApplication>

bool Cxf3ExternalProfileFile::loadTestChart(TestChartInfo& chart, WorkflowKind) { return loadFromAToB(chart, -1); }

bool Cxf3ExternalProfileFile::loadFromAToB(TestChartInfo& chart, int condition) {
  cxfhandles::Colors deviceColors;
  cxfhandles::Colors labColors;
  if (!readAToBColors(profilePath_.handle(), deviceColors, labColors))
    return false;

  QList<KvCT::Patch> patches;
  KvCT::PatchVec vec(patches);
  if (!vec.kvAddTargets(deviceColors.data(), deviceColors.count())) {
    logError(LOG_LOCATION, QStringLiteral("Failed to add targets"));
    return false;
  }
  // The answer passes the same range check as a condition given by the caller: 1 stays 1, a
  // negative one becomes M2.
  if (condition == -1) {
    condition = CxfImportQuestions::current().measurementCondition();
  }
  // The A2B colours stand for one of M0, M1 or M2; M3 and anything unknown
  // are read as M2.
  if (condition >= eIlluminationM2 || condition < 0)
    condition = eIlluminationM2;
  if (!vec.kvSetMeasurements(eIlluminationMode(condition), labColors.data(), labColors.count())) {
    logError(LOG_LOCATION, QStringLiteral("Failed to add measurements"));
    return false;
  }
  chart.setSelectedMeasurementCondition(condition);
  chart.setPatches(patches, QStringLiteral("Core"));
  // Takes one cursor off Qt's override stack; with none set the call does nothing.
  QGuiApplication::restoreOverrideCursor();
  return true;
}
