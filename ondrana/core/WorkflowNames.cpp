/*
 * Translates workflow kinds and steps into the texts that files and settings carry, and back. Two
 * static tables hold the pairs; nameIn looks up by key, keyIn scans by text, and the public
 * functions only choose the table. The way back is not always the inverse: a key without a row
 * gives an empty name, which reads back as Unknown, and some steps share one name. The texts are a
 * stored format, so after changing one, files that carry the old text read as Unknown.
 */
#include "core/WorkflowNames.h"

#include <map>

namespace {

using K = WorkflowKind;

// The names workflow files carry; kinds and steps without a row have none.
const std::map<WorkflowKind, const char*>& workflowTypeNames() {
  // Built on the first call and kept for the rest of the run. A kind needs a row here to survive a
  // save and a load: BasicDisplayProfile (3) has none, so typeName gives an empty string and
  // typeForName turns that into Unknown (0).
  static const std::map<WorkflowKind, const char*> names = {
      {K::Unknown, "Unknown"},
      {K::DisplayProfile, "DisplayProfile"},
      {K::ProjectorProfile, "ProjectorProfile"},
      {K::PrinterProfileEasy, "PrinterProfileEasy"},
      {K::PrinterProfilePro, "PrinterProfilePro"},
      {K::PrinterProfileOptimization, "PrinterProfileOptimization"},
      {K::PrinterProfileREZ, "PrinterProfileREZ"},
      {K::PrinterProfileLinearization, "PrinterProfileLinearization"},
      {K::DisplayQA, "DisplayQA"},
      {K::DisplayUniformity, "DisplayUniformity"},
      {K::ProjectorQA, "ProjectorQA"},
      {K::PrinterQA, "PrinterQA"},
      {K::TabulaProof, "TabulaProof"},
      {K::DataAnalysis, "DataAnalysis"},
      {K::MeasureChart, "MeasureChart"},
      {K::MeasureReferenceChart, "MeasureReferenceChart"},
      {K::DeviceLinkProfile, "DeviceLinkProfile"},
      {K::LoadCalibration, "LoadCalibration"},
      {K::PrinterTransmissiveProfile, "PrinterTransmissiveProfile"},
      {K::PrinterTarvoTransmissiveProfile, "PrinterTarvoTransmissiveProfile"}};
  return names;
}

const std::map<Step, const char*>& stepNames() {
  // The projector steps reuse the display names: DisplayMeasurement and ProjectorMeasurement both
  // give "DisplayMeasurement", so the text alone cannot tell them apart and stepForName returns
  // the lower-numbered step. Some texts differ from the enumerator in case or spacing, such as
  // "monitorpatchset" and "QA Report", and have to stay exactly so to match stored ones.
  static const std::map<Step, const char*> names = {
      {Step::Unknown, "Unknown"},
      {Step::LandingsPage, "LandingsPage"},
      {Step::OndranaSettings, "OndranaSettings"},
      {Step::Tabula, "Tabula"},
      {Step::EasyModePrinterSelect, "EasyModePrinterSelect"},
      {Step::PatchSet, "PatchSet"},
      {Step::TestChart, "TestChart"},
      {Step::Measurement, "Measurement"},
      {Step::PrinterQAReference, "PrinterQAReference"},
      {Step::Linearization, "Linearization"},
      {Step::REZ, "REZ"},
      {Step::LightingParameters, "LightingParameters"},
      {Step::ProfileSettings, "ProfileSettings"},
      {Step::IccProfile, "IccProfile"},
      {Step::QAReport, "QA Report"},
      {Step::DisplayProfileOptions, "DisplayProfileOptions"},
      {Step::DisplayProfileSettings, "DisplayProfileSettings"},
      {Step::MonitorPatchSet, "monitorpatchset"},
      {Step::DisplayMeasurement, "DisplayMeasurement"},
      {Step::IccDisplayProfile, "IccDisplayProfile"},
      {Step::ProjectorProfileOptions, "DisplayProfileOptions"},
      {Step::ProjectorProfileSettings, "DisplayProfileSettings"},
      {Step::ProjectorMeasurement, "DisplayMeasurement"},
      {Step::IccProjectorProfile, "IccDisplayProfile"},
      {Step::DisplayQAReference, "DisplayQAReference"},
      {Step::DisplayQAMeasurement, "DisplayQAMeasurement"},
      {Step::Trending, "trending"},
      {Step::DisplayUniformity, "DisplayUniformity"},
      {Step::DisplayUniformityMeasurement, "DisplayUniformityMeasurement"},
      {Step::DisplayUniformityResults, "DisplayUniformityResults"},
      {Step::ProjectorQAReference, "DisplayQAReference"},
      {Step::ProjectorQAMeasurement, "DisplayQAMeasurement"},
      {Step::DataSetA, "DataSetA"},
      {Step::DataSetB, "DataSetB"},
      {Step::Comparison, "Comparison"},
      {Step::DeviceLinkProfile, "DeviceLinkProfile"},
      {Step::DeviceLinkProfileSettings, "DeviceLinkProfileSettings"},
      {Step::SelectDestinationProfile, "SelectDestinationProfile"},
      {Step::SelectSourceProfile, "SelectSourceProfile"},
      {Step::DisplayProfileLink, "DisplayProfileLink"},
      {Step::RgbPrinterProfileLink, "RgbPrinterProfileLink"},
      {Step::CmykPrinterProfileLink, "CmykPrinterProfileLink"},
      {Step::ScannerLoadTargetForm, "scannerloadtargetform"},
      {Step::ScannerReferenceForm, "scannerreferenceform"},
      {Step::ScannerTarget, "ScannerTarget"},
      {Step::IccScannerProfile, "IccScannerProfile"},
      {Step::DefineChart, "DefineChart"}};
  return names;
}

template <typename Key>
QString nameIn(const std::map<Key, const char*>& table, Key key) {
  // A number without a name, such as toWorkflowKind(99), finds no row and gives a null string.
  // Unknown does have a row, so it gives the word "Unknown" and not an empty text.
  const auto it = table.find(key);
  return it == table.end() ? QString() : QString::fromLatin1(it->second);
}

// The map is ordered by number, so the first match is the lowest number;
// Unknown (0) when none matches.
template <typename Key>
Key keyIn(const std::map<Key, const char*>& table, const QString& name) {
  // The map is sorted by key, so a search by text has to walk it. The comparison is
  // case-sensitive: "DisplayQA" gives kind 10, "displayqa" gives Unknown.
  for (const auto& [key, text] : table)
    if (name == QLatin1String(text)) return key;
  return Key::Unknown;
}

} // namespace

namespace WorkflowNames {

QString typeName(WorkflowKind kind) { return nameIn(workflowTypeNames(), kind); }
QString stepName(Step step) { return nameIn(stepNames(), step); }
WorkflowKind typeForName(const QString& name) { return keyIn(workflowTypeNames(), name); }
Step stepForName(const QString& name) { return keyIn(stepNames(), name); }

} // namespace WorkflowNames
