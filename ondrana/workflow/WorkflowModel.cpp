#include "WorkflowModel.h"

#include "BaseSettings.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "Logger.h"
#include "OverrideCursor.h"
#include "CreateProfileWorkflowModel.h"
#include "PrinterQAInfo.h"
#include "WorkFlow.h"
#include "WorkspaceUtilities.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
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

Logger* modelLog() {
  return Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"));
}

constexpr int kPrinterQAWorkflow = 13;

} // namespace

// A failed or interrupted save must never leave a damaged file nor empty an
// older one: the writer writes beside it, and a rename replaces it at once.
bool WorkflowModel::saveReplacing(const QString& filePath, const std::function<bool(const QString&)>& write) {
  const QFileInfo target(filePath);
  QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                           QStringLiteral("-XXXXXX.") + target.suffix());
  if (!temporary.open()) {
    modelLog()->error(LOG_LOCATION, QStringLiteral("Cannot write into the folder of %1.").arg(filePath));
    return false;
  }
  const QString temporaryPath = temporary.fileName();
  temporary.close();
  if (!write(temporaryPath))
    return false;
  if (QFileInfo(temporaryPath).size() == 0)
    return true;
  QFile::setPermissions(temporaryPath, target.exists() ? QFile::permissions(filePath)
                                                       : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                             QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
  if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(filePath).constData()) != 0) {
    modelLog()->error(LOG_LOCATION, QStringLiteral("Cannot replace %1.").arg(filePath));
    return false;
  }
  temporary.setAutoRemove(false);
  return true;
}

WorkflowModel* gWorkflowModel = nullptr;

namespace workflowfiles {

struct DisplayWorkflowFiles {
  QPointer<QObject> owner;
  WorkflowModel::WorkflowFileAccess writer;
  WorkflowModel::WorkflowFileAccess reader;
};

DisplayWorkflowFiles& displayWorkflowFiles() {
  static DisplayWorkflowFiles files;
  return files;
}

} // namespace workflowfiles

void WorkflowModel::setDisplayWorkflowFiles(QObject* owner, WorkflowFileAccess writer, WorkflowFileAccess reader) {
  workflowfiles::DisplayWorkflowFiles& files = workflowfiles::displayWorkflowFiles();
  files.owner = owner;
  files.writer = std::move(writer);
  files.reader = std::move(reader);
}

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

void WorkflowModel::announceWorkflowType() {
  emit sgWorkFlowTypeChangedUpdateView(currentWorkflowType, currentTestChartColorSpace);
}

QMap<QString, QString> WorkflowModel::workflowAttributes() const {
  QMap<QString, QString> attributes;
  attributes.insert(QStringLiteral("WorkflowType"), workflowTypeName(currentWorkflowType));
  attributes.insert(QStringLiteral("WorkflowStep"), stepName(currentStep_));
  attributes.insert(QStringLiteral("ControlWedgeType"),
                    printerQAInfo_ ? controlWedgeName(printerQAInfo_->controlWedgeType) : QString());
  attributes.insert(QStringLiteral("ReferenceFileName"), printerQAInfo_ ? printerQAInfo_->referenceFileName : QString());
  return attributes;
}

void WorkflowModel::printerQAChartGeometry(int controlWedgeType, int& rows, int& columns) {
  static constexpr int kRows[] = {3, 3, 50, 2, 49, 25, 2, 2, 3, 3, 6, 2, 2, 2, 27, 35};
  static constexpr int kColumns[] = {28, 28, 33, 27, 33, 12, 27, 27, 24, 24, 12, 27, 27, 27, 31, 24};
  if (controlWedgeType < 0 || controlWedgeType >= int(std::size(kRows))) {
    rows = 2;
    columns = 27;
    return;
  }
  rows = kRows[controlWedgeType];
  columns = kColumns[controlWedgeType];
}

// ---- Saving

bool WorkflowModel::writeWorkflowFile(const QString& filePath, QMap<QString, QString>& attributes) {
  const int kind = currentWorkflowType;
  if (kind == 18 || kind == 19 || kind == 20) {
    WorkFlow* workflow = nullptr;
    try {
      workflow = WorkFlow::getInstance();
    } catch (const Exception& error) {
      // Raised inside a slot it would end the program; nothing is written.
      modelLog()->error(LOG_LOCATION, error.message());
      return false;
    }
    return saveReplacing(filePath, [&](const QString& path) { return workflow->saveAttributes(path, attributes); });
  }
  const bool display = kind == 1 || kind == 2;
  const workflowfiles::DisplayWorkflowFiles& files = workflowfiles::displayWorkflowFiles();
  if (display && files.owner && files.writer) {
    const bool saved = saveReplacing(filePath, [&](const QString& path) { return files.writer(path, attributes); });
    emit sgRebuildAssetView(kind);
    return saved;
  }
  // The printer workflow file model writes the printer kinds.
  if (!display && printerModel_) {
    bool saved = false;
    if (kind == kPrinterQAWorkflow) {
      saved = printerQAInfo_ && saveReplacing(filePath, [&](const QString& path) {
                return printerModel_->saveControlWedgeWorkflowFile(path, *printerQAInfo_, attributes);
              });
    } else {
      saved = saveReplacing(filePath, [&](const QString& path) { return printerModel_->saveWorkflowFile(path, attributes); });
      emit sgRebuildAssetView(kind);
    }
    return saved;
  }
  // Without the printer workflow file model, and without the display
  // workflow model, those saves fail.
  modelLog()->error(LOG_LOCATION, QStringLiteral("No %1 model writes workflow files of kind %2: %3")
                                      .arg(display ? QStringLiteral("display workflow") : QStringLiteral("printer profile"))
                                      .arg(kind)
                                      .arg(filePath));
  if (kind != kPrinterQAWorkflow)
    emit sgRebuildAssetView(kind);
  return false;
}

void WorkflowModel::onSaveWorkFlow(const QString& filePath) {
  bool saved = false;
  {
    const OverrideCursor waiting(Qt::WaitCursor);
    QMap<QString, QString> attributes = workflowAttributes();
    saved = writeWorkflowFile(filePath, attributes);
  }
  emit sgRebuildWorkflowSelector(true);
  emit sgWorkflowSaved(saved);
}

// ---- Opening

bool WorkflowModel::readWithWorkflowObject(const QString& filePath, int workflowType,
                                           QMap<QString, QString>& attributes) {
  // The current workflow stays until the file is known to be a readable
  // workflow document: a missing or damaged file must not cost the user
  // the workflow they are in.
  CxfWrapper* cxf = CxfWrapper::instance();
  const int64_t stream = cxf->validateCxfFile(filePath);
  if (stream == 0)
    return false;
  cxf->closeStream(stream);
  // A valid CxF3 document may still be no workflow file of the kind: it is
  // read first into a workflow that is current only for that read, and the
  // values the reader applies to this model are taken back afterwards. Only
  // a file that read replaces the current workflow, which then reads it
  // with its views attached as every new workflow does.
  if (!readsAsWorkflowFile(filePath, workflowType))
    return false;
  WorkFlow* workflow = WorkFlow::createInstance(workflowType);
  if (workflowType == 20) {
    for (int step : {43, 44, 45})
      emit sgAnimateUpdate(step);
  } else {
    emit sgAnimateUpdate(8);
  }
  return workflow->loadAttributes(filePath, attributes);
}

bool WorkflowModel::readsAsWorkflowFile(const QString& filePath, int workflowType) {
  const int kind = currentWorkflowType;
  const int colorSpace = currentTestChartColorSpace;
  const int step = currentStep_;
  int controlWedgeType = 0;
  QString referenceFileName;
  if (printerQAInfo_) {
    controlWedgeType = printerQAInfo_->controlWedgeType;
    referenceFileName = printerQAInfo_->referenceFileName;
  }
  const bool read = WorkFlow::tryLoadAttributes(workflowType, filePath);
  currentWorkflowType = kind;
  currentTestChartColorSpace = colorSpace;
  currentStep_ = step;
  if (printerQAInfo_) {
    printerQAInfo_->controlWedgeType = controlWedgeType;
    printerQAInfo_->referenceFileName = referenceFileName;
  }
  return read;
}

void WorkflowModel::onLoadWorkFlow(const QString& filePath) { onWorkflowDropped(filePath); }

void WorkflowModel::onWorkflowDropped(const QString& filePath) {
  const OverrideCursor waiting(Qt::WaitCursor);
  QMap<QString, QString> attributes;
  const int dot = filePath.lastIndexOf(QLatin1Char('.'));
  const QString suffix = dot < 0 ? QString() : filePath.mid(dot);

  const bool displayFile = suffix == QLatin1String(".dwxf") || suffix == QLatin1String(".pjxf");
  const workflowfiles::DisplayWorkflowFiles& files = workflowfiles::displayWorkflowFiles();
  if (displayFile && files.owner && files.reader) {
    // The display workflow model reads the file into copies first: a file
    // that does not read leaves the current workflow as it was.
    if (!files.reader(filePath, attributes)) {
      modelLog()->error(LOG_LOCATION, QStringLiteral("Cannot read the workflow file: %1").arg(filePath));
      emit sgWorkflowLoaded(false);
      return;
    }
    // Projector files too are opened in the display workflow.
    WorkFlow::createInstance(1);
    currentTestChartColorSpace = 0;
  } else if (suffix == QLatin1String(".pwxf") && printerModel_) {
    PrinterQAInfo fallbackQA;
    if (!printerModel_->loadWorkflowFile(filePath, printerQAInfo_ ? *printerQAInfo_ : fallbackQA, attributes)) {
      emit sgWorkflowLoaded(false);
      return;
    }
    // The chart read decides the colour space (print-QA files set theirs
    // below).
    updateFromAttributeMap(attributes);
    currentTestChartColorSpace = printerModel_->colorSpace();
  } else if (displayFile || suffix == QLatin1String(".pwxf")) {
    // Read by the display workflow model and the printer profile model;
    // until they are given, the current workflow stays and the open fails.
    modelLog()->error(LOG_LOCATION, QStringLiteral("No model reads %1 workflow files: %2").arg(suffix, filePath));
    emit sgWorkflowLoaded(false);
    return;
  }
  const bool printerFile = suffix == QLatin1String(".pwxf");
  if (!displayFile && !printerFile) {
    int kind = 0;
    if (suffix == QLatin1String(".cwxf"))
      kind = 18;
    else if (suffix == QLatin1String(".rwxf"))
      kind = 19;
    else if (suffix == QLatin1String(".lwxf"))
      kind = 20;
    else
      return;
    if (!readWithWorkflowObject(filePath, kind, attributes)) {
      emit sgWorkflowLoaded(false);
      return;
    }
  }

  updateFromAttributeMap(attributes);
  if (currentWorkflowType == kPrinterQAWorkflow) {
    currentTestChartColorSpace = 1;
  } else if (currentWorkflowType == 0 || currentTestChartColorSpace == -1) {
    emit sgWorkflowLoaded(false);
    return;
  }

  emit sgInitializePatches(false);
  const int savedStep = currentStep_;
  emit sgWorkFlowTypeChanged(currentWorkflowType, currentTestChartColorSpace);
  emit sgWorkFlowTypeChangedUpdateView(currentWorkflowType, currentTestChartColorSpace);
  emit sgRebuildAssetView(currentWorkflowType);
  emit sgWorkflowLoaded(true);
  emit sgInitializePatches(true);
  emit sgCheckForSaved();
  if (currentWorkflowType == 9)
    emit sgWorkflowStepSetGreen(10, true);

  // The receivers may have moved the step; a file saved on a real page
  // returns to it.
  if (savedStep >= 2)
    currentStep_ = savedStep;
  emit sgJumpToWorkflowStep(currentStep_);
}
