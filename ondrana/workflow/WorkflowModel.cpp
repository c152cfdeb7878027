#include "WorkflowModel.h"

#include "BaseSettings.h"
#include "PrinterQAInfo.h"
#include "WorkspaceUtilities.h"

#include <map>

namespace {

int currentWorkflowType = 0;
int currentTestChartColorSpace = -1;
WorkflowModel* processModel = nullptr;

// The names workflow files carry; kinds and steps without a row have none.
const std::map<int, const char*>& workflowTypeNames() {
  static const std::map<int, const char*> names = {
      {0, "Unknown"},          {1, "DisplayProfile"},          {2, "ProjectorProfile"},
      {5, "PrinterProfileEasy"}, {6, "PrinterProfilePro"},     {7, "PrinterProfileOptimization"},
      {8, "PrinterProfileREZ"}, {9, "PrinterProfileLinearization"}, {10, "DisplayQA"},
      {11, "DisplayUniformity"}, {12, "ProjectorQA"},          {13, "PrinterQA"},
      {14, "TabulaProof"},     {15, "DataAnalysis"},           {18, "MeasureChart"},
      {19, "MeasureReferenceChart"}, {20, "DeviceLinkProfile"}, {27, "LoadCalibration"},
      {29, "PrinterTransmissiveProfile"}, {30, "PrinterTarvoTransmissiveProfile"}};
  return names;
}

const std::map<int, const char*>& stepNames() {
  static const std::map<int, const char*> names = {
      {0, "Unknown"}, {2, "LandingsPage"}, {3, "OndranaSettings"}, {4, "Tabula"}, {5, "EasyModePrinterSelect"},
      {6, "PatchSet"}, {7, "TestChart"}, {8, "Measurement"}, {9, "PrinterQAReference"}, {10, "Linearization"},
      {11, "REZ"}, {12, "LightingParameters"}, {13, "ProfileSettings"}, {14, "IccProfile"}, {15, "QA Report"},
      {16, "DisplayProfileOptions"}, {17, "DisplayProfileSettings"}, {18, "monitorpatchset"},
      {19, "DisplayMeasurement"}, {20, "IccDisplayProfile"}, {21, "DisplayProfileOptions"},
      {22, "DisplayProfileSettings"}, {24, "DisplayMeasurement"}, {25, "IccDisplayProfile"},
      {26, "DisplayQAReference"}, {27, "DisplayQAMeasurement"}, {28, "trending"}, {29, "DisplayUniformity"},
      {30, "DisplayUniformityMeasurement"}, {31, "DisplayUniformityResults"}, {34, "DisplayQAReference"},
      {35, "DisplayQAMeasurement"}, {36, "DataSetA"}, {37, "DataSetB"}, {38, "Comparison"},
      {42, "DeviceLinkProfile"}, {43, "DeviceLinkProfileSettings"}, {44, "SelectDestinationProfile"},
      {45, "SelectSourceProfile"}, {46, "DisplayProfileLink"}, {47, "RgbPrinterProfileLink"},
      {48, "CmykPrinterProfileLink"}, {53, "scannerloadtargetform"}, {54, "scannerreferenceform"},
      {55, "ScannerTarget"}, {56, "IccScannerProfile"}, {57, "DefineChart"}};
  return names;
}

const std::map<int, const char*>& usageLabels() {
  static const std::map<int, const char*> labels = {
      {1, "Display Profiling Workflow"},
      {2, "Projector Profiling Workflow"},
      {3, "Basic Display Profiling Workflow"},
      {4, "Basic Projector Profiling Workflow"},
      {5, "Basic Printer Profiling Workflow"},
      {6, "Printer Profiling Workflow"},
      {7, "Printer Profiling Optimization Workflow"},
      {8, "Printer Profiling Workflow(REZ)"},
      {9, "Linearization Workflow"},
      {10, "Display QA Workflow"},
      {11, "Display Univormity Workflow"},
      {13, "Printer QA Workflow"},
      {15, "Data Analysis Workflow"},
      {16, "Basic Scanner Profiling Workflow"},
      {17, "Scanner Profiling Workflow"},
      {18, "Measure Print Chart Workflow"},
      {19, "Measure Reference Chart Workflow"},
      {20, "Link Profiling Workflow"},
      {26, "Patchset Editor Workflow"},
      {27, "Load Calibration Workflow"},
      {28, "Advanced Editor Workflow"},
      {29, "Transmissive Profiling with ZaDav3 PLUS"},
      {30, "Transmissive Profiling with QeTarvo3 PLUS"}};
  return labels;
}

QString nameIn(const std::map<int, const char*>& table, int number) {
  const auto it = table.find(number);
  return it == table.end() ? QString() : QString::fromLatin1(it->second);
}

// The map is ordered, so the first match is the lowest number.
int numberIn(const std::map<int, const char*>& table, const QString& name) {
  for (const auto& [number, text] : table)
    if (name == QLatin1String(text)) return number;
  return 0;
}

} // namespace

WorkflowModel::WorkflowModel(PrinterQAInfo* printerQAInfo, DisplayWorkflowModel* displayModel,
                             CreateProfileWorkflowModel* printerModel)
    : printerQAInfo_(printerQAInfo), displayModel_(displayModel), printerModel_(printerModel) {
  processModel = this;
}

WorkflowModel::~WorkflowModel() {
  if (processModel == this) processModel = nullptr;
}

WorkflowModel* WorkflowModel::instance() { return processModel; }

int WorkflowModel::workflowType() { return currentWorkflowType; }

int WorkflowModel::testChartColorSpace() { return currentTestChartColorSpace; }

void WorkflowModel::setWorkflowType(int workflowType, int testChartColorSpace) {
  currentWorkflowType = workflowType;
  currentTestChartColorSpace = testChartColorSpace;
}

QString WorkflowModel::workflowTypeName(int workflowType) { return nameIn(workflowTypeNames(), workflowType); }

QString WorkflowModel::stepName(int step) { return nameIn(stepNames(), step); }

int WorkflowModel::workflowTypeForName(const QString& name) { return numberIn(workflowTypeNames(), name); }

int WorkflowModel::stepForName(const QString& name) { return numberIn(stepNames(), name); }

QString WorkflowModel::workflowUsageName() {
  const QString label = nameIn(usageLabels(), currentWorkflowType);
  return label.isEmpty() ? QStringLiteral("unknown") : label;
}

QString WorkflowModel::currentMeasurementsPath() {
  const int colorSpace = currentTestChartColorSpace;
  switch (currentWorkflowType) {
    case 7: return WorkspaceUtilities::optimizationMeasurementsPath(colorSpace);
    case 9: return WorkspaceUtilities::linearizationMeasurementsPath(colorSpace);
    case 13: return WorkspaceUtilities::qaMeasurementsPath(colorSpace);
    case 18: return WorkspaceUtilities::measureChartMeasurementsPath(colorSpace);
    case 19: return WorkspaceUtilities::measureReferenceMeasurementsPath(colorSpace);
    default: return WorkspaceUtilities::measurementsPath(colorSpace);
  }
}

bool WorkflowModel::updateFromAttributeMap(const QMap<QString, QString>& attributes) {
  for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
    if (it.key() == QLatin1String("WorkflowType")) {
      currentWorkflowType = workflowTypeForName(it.value());
    } else if (it.key() == QLatin1String("WorkflowStep")) {
      currentStep_ = stepForName(it.value());
    } else if (it.key() == QLatin1String("ControlWedgeType")) {
      if (printerQAInfo_) printerQAInfo_->controlWedgeType = controlWedgeId(it.value());
    } else if (it.key() == QLatin1String("ReferenceFileName")) {
      if (printerQAInfo_) printerQAInfo_->referenceFileName = it.value();
    }
  }
  return true;
}
