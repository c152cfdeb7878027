/*
 * Decides whether a film profile can be built, what it is called and which base implementation
 * builds it. isDataComplete() is the gate: no build running, a film workflow active and every list
 * that workflow needs measured. stepsNotMeasured() makes the same list checks for the handheld
 * workflow and returns step titles instead, so a change to the required readings belongs in both.
 */
#include "transmissive/TransmissivePrinterIccProfileModel.h"

#include "core/PatchCollection.h"
#include "core/ProfileSettingsInfo.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"

#include <QCoreApplication>

TransmissivePrinterIccProfileModel::TransmissivePrinterIccProfileModel(TestChartInfo* chart,
                                                                       ProfileSettingsInfo* settings,
                                                                       LightingInfo* lighting, REZInfo* rez,
                                                                       PlusNColorInfo* plusNColors, QObject* parent)
    : PrinterIccProfileModel(chart, settings, lighting, rez, plusNColors, parent) {}

TransmissivePrinterIccProfileModel::~TransmissivePrinterIccProfileModel() = default;

// A file name already in the settings wins. Otherwise the proposed name is returned and also
// stored as filmProfileFileName, so this call can change the settings.
QString TransmissivePrinterIccProfileModel::profileName() {
  ProfileSettingsInfo* settings = profileSettings();
  if (settings && !settings->profileFileName.isEmpty())
    return settings->profileFileName;
  const QString name = proposedProfileName();
  if (settings)
    settings->filmProfileFileName = name;
  return name;
}

bool TransmissivePrinterIccProfileModel::isDataComplete() {
  // The build reads the record's lists on its own thread.
  if (isProfiling())
    return false;
  TestChartInfo* chart = testChart();
  const WorkflowKind workflowType = RunningWorkflow::kind();
  // The Core list must hold patches at all before the checks below ask whether they are measured.
  if (!chart || chart->getPatches(KvCT::kPatchKindCore, RunningWorkflow::session()).isEmpty() ||
      (workflowType != WorkflowKind::PrinterTransmissiveProfile &&
       workflowType != WorkflowKind::PrinterTarvoTransmissiveProfile))
    return false;
  const auto measured = [chart](const QString& kind) {
    return chart->hasMeasuredColors(chart->getCollectionPatches(kind));
  };
  for (const QString& kind : {KvCT::kPatchKindReflectiveSpot, KvCT::kPatchKindLightTable, KvCT::kPatchKindCore})
    if (!measured(kind))
      return false;
  // Only the handheld workflow needs the second chart. On clear film without a viewing light box
  // it therefore needs four lists: reflective spot, light table, core and second chart. Other
  // media and a viewing light box in use raise that to six.
  if (workflowType == WorkflowKind::PrinterTransmissiveProfile && !measured(KvCT::kPatchKindSecondChart))
    return false;
  // Media 0 is clear film: there is no back to read.
  if (chart->getMediaType() != 0 && !measured(KvCT::kPatchKindReflectiveBackspot))
    return false;
  if (chart->getViewingLightboxMeasurementsUsed() && !measured(KvCT::kPatchKindViewingEmissiveSpot))
    return false;
  return true;
}

// An empty result can also mean that there is no chart or that another workflow is active, so it
// does not prove the data complete; isDataComplete() answers that.
QStringList TransmissivePrinterIccProfileModel::stepsNotMeasured() {
  TestChartInfo* chart = testChart();
  const WorkflowKind workflowType = RunningWorkflow::kind();
  // The handheld route's steps; the scanning table's page tells its own.
  if (!chart || workflowType != WorkflowKind::PrinterTransmissiveProfile)
    return {};
  const auto measured = [chart](const QString& kind) {
    return chart->hasMeasuredColors(chart->getCollectionPatches(kind));
  };
  // The steps' own titles, as the workflow pane shows them.
  const auto title = [](const char* text) { return QCoreApplication::translate("MainFrame", text); };
  QStringList steps;
  if (!measured(KvCT::kPatchKindReflectiveSpot) || !measured(KvCT::kPatchKindLightTable))
    steps << title("Measure Light Box");
  // Core and back readings belong to one step, so its title appears once even when both are
  // missing.
  if (!measured(KvCT::kPatchKindCore) ||
      (chart->getMediaType() != 0 && !measured(KvCT::kPatchKindReflectiveBackspot)))
    steps << title("Measure Substrate and Chart");
  if (!measured(KvCT::kPatchKindSecondChart))
    steps << title("Measure 2nd Chart");
  if (chart->getViewingLightboxMeasurementsUsed() && !measured(KvCT::kPatchKindViewingEmissiveSpot))
    steps << title("Measure the Viewing Light Box");
  return steps;
}

// The qualified calls switch off virtual dispatch. Outside the two film workflows the call goes
// straight to IccProfileModel and passes over PrinterIccProfileModel's version.
void TransmissivePrinterIccProfileModel::createProfile(const QString& name) {
  const WorkflowKind workflowType = RunningWorkflow::kind();
  if (workflowType == WorkflowKind::PrinterTransmissiveProfile ||
      workflowType == WorkflowKind::PrinterTarvoTransmissiveProfile)
    PrinterIccProfileModel::createProfile(name);
  else
    IccProfileModel::createProfile(name);
}

// The chart title replaces the stored film name before the base handler runs, so that handler
// already finds the new name. A later profileName() call without an explicit file name overwrites
// it with the proposed one.
void TransmissivePrinterIccProfileModel::onTestChartInfoUpdated() {
  if (ProfileSettingsInfo* settings = profileSettings())
    settings->filmProfileFileName = chartTitle();
  IccProfileModel::onTestChartInfoUpdated();
}
