#include "workflow/WorkflowModel.h"

#include "core/BaseSettings.h"
#include "core/Product.h"
#include "formats/cxf3/CxfIO.h"
#include "formats/cxf3/CxfWrapper.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/OverrideCursor.h"
#include "workflow/PrinterWorkflowFiles.h"
#include "core/PrinterQAInfo.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowNames.h"
#include "workflow/WorkFlow.h"
#include "settings/WorkspaceUtilities.h"
#include "widgets/MatchControlWedge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <map>

namespace {

WorkflowModel* processModel = nullptr;

// The control wedge the chart generator lays out for the scanning table.
constexpr int kGeneratedProofChart = 14;

using K = WorkflowKind;

// The film routes' steps have no names in the step table: a workflow file
// saved on one carries it by its number under this key, so that it opens on
// that step again rather than on the route's first.
const QString kTransmissiveStepKey = QStringLiteral("TransmissiveWorkflowStep");

bool isStepOfTheFilmRoute(WorkflowKind kind, int step) {
  if (kind == K::PrinterTransmissiveProfile)
    return step >= toNumber(Step::TransmissiveTestChart1) && step <= toNumber(Step::TransmissiveIccProfile);
  if (kind == K::PrinterTarvoTransmissiveProfile)
    return step >= toNumber(Step::TarvoTransPatchSet) && step <= toNumber(Step::TarvoTransIccProfile);
  return false;
}

const std::map<WorkflowKind, const char*>& usageLabels() {
  static const std::map<WorkflowKind, const char*> labels = {
      {K::DisplayProfile, "Display Profiling Workflow"},
      {K::ProjectorProfile, "Projector Profiling Workflow"},
      {K::BasicDisplayProfile, "Basic Display Profiling Workflow"},
      {K::BasicProjectorProfile, "Basic Projector Profiling Workflow"},
      {K::PrinterProfileEasy, "Basic Printer Profiling Workflow"},
      {K::PrinterProfilePro, "Printer Profiling Workflow"},
      {K::PrinterProfileOptimization, "Printer Profiling Optimization Workflow"},
      {K::PrinterProfileREZ, "Printer Profiling Workflow(REZ)"},
      {K::PrinterProfileLinearization, "Linearization Workflow"},
      {K::DisplayQA, "Display QA Workflow"},
      {K::DisplayUniformity, "Display Univormity Workflow"},
      {K::PrinterQA, "Printer QA Workflow"},
      {K::DataAnalysis, "Data Analysis Workflow"},
      {K::BasicScannerProfile, "Basic Scanner Profiling Workflow"},
      {K::ScannerProfile, "Scanner Profiling Workflow"},
      {K::MeasureChart, "Measure Print Chart Workflow"},
      {K::MeasureReferenceChart, "Measure Reference Chart Workflow"},
      {K::DeviceLinkProfile, "Link Profiling Workflow"},
      {K::PatchSetEditor, "Patchset Editor Workflow"},
      {K::LoadCalibration, "Load Calibration Workflow"},
      {K::AdvancedCalibrationEditor, "Advanced Editor Workflow"},
      {K::PrinterTransmissiveProfile, "Transmissive Profiling with ZaDav3 PLUS"},
      {K::PrinterTarvoTransmissiveProfile, "Transmissive Profiling with QeTarvo3 PLUS"}};
  return labels;
}

template <typename Key>
QString nameIn(const std::map<Key, const char*>& table, Key key) {
  const auto it = table.find(key);
  return it == table.end() ? QString() : QString::fromLatin1(it->second);
}

Logger* modelLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
}

} // namespace

// A failed or interrupted save must never leave a damaged file nor empty an
// older one: the writer writes beside it, and a rename replaces it at once.
bool WorkflowModel::saveReplacing(const QString& filePath, const std::function<bool(const QString&)>& write,
                                  QString* why) {
  const QFileInfo target(filePath);
  QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                           QStringLiteral("-XXXXXX.") + target.suffix());
  if (!temporary.open()) {
    modelLog()->error(LOG_LOCATION, QStringLiteral("Cannot write into the folder of %1.").arg(filePath));
    if (why)
      *why = tr("\"%1\" cannot be written: %2.").arg(QDir::toNativeSeparators(filePath), temporary.errorString());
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
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    modelLog()->error(LOG_LOCATION, QStringLiteral("Cannot replace %1.").arg(filePath));
    if (why)
      *why = tr("\"%1\" cannot be replaced: %2.").arg(QDir::toNativeSeparators(filePath), reason);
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
                             PrinterWorkflowFiles* printerModel)
    : printerQAInfo_(printerQAInfo), displayModel_(displayModel), printerModel_(printerModel) {
  processModel = this;
  RunningWorkflow::setStep(step());
}

WorkflowModel::~WorkflowModel() {
  if (processModel != this) return;
  processModel = nullptr;
  RunningWorkflow::setStep(Step::Unknown);
}

WorkflowModel* WorkflowModel::instance() { return processModel; }

WorkflowKind WorkflowModel::workflowKind() { return RunningWorkflow::kind(); }

int WorkflowModel::testChartColorSpace() { return RunningWorkflow::testChartColorSpace(); }

void WorkflowModel::setWorkflowType(WorkflowKind kind, int testChartColorSpace) {
  RunningWorkflow::set(kind, testChartColorSpace);
}

WorkflowSession WorkflowModel::session() { return RunningWorkflow::session(); }

void WorkflowModel::setCurrentStep(Step step) {
  currentStep_ = step;
  if (processModel == this) RunningWorkflow::setStep(step);
}

QString WorkflowModel::workflowTypeName(WorkflowKind workflowType) { return WorkflowNames::typeName(workflowType); }

QString WorkflowModel::stepName(Step step) { return WorkflowNames::stepName(step); }

WorkflowKind WorkflowModel::workflowTypeForName(const QString& name) { return WorkflowNames::typeForName(name); }

Step WorkflowModel::stepForName(const QString& name) { return WorkflowNames::stepForName(name); }

QString WorkflowModel::workflowUsageName() {
  const QString label = nameIn(usageLabels(), workflowKind());
  return label.isEmpty() ? QStringLiteral("unknown") : label;
}

QString WorkflowModel::currentMeasurementsPath() {
  const int colorSpace = testChartColorSpace();
  switch (workflowKind()) {
    case WorkflowKind::PrinterProfileOptimization: return WorkspaceUtilities::optimizationMeasurementsPath(colorSpace);
    case WorkflowKind::PrinterProfileLinearization:
      return WorkspaceUtilities::linearizationMeasurementsPath(colorSpace);
    case WorkflowKind::PrinterQA: return WorkspaceUtilities::qaMeasurementsPath(colorSpace);
    case WorkflowKind::MeasureChart: return WorkspaceUtilities::measureChartMeasurementsPath(colorSpace);
    case WorkflowKind::MeasureReferenceChart: return WorkspaceUtilities::measureReferenceMeasurementsPath(colorSpace);
    default: return WorkspaceUtilities::measurementsPath(colorSpace);
  }
}

bool WorkflowModel::updateFromAttributeMap(const QMap<QString, QString>& attributes) {
  for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
    if (it.key() == QLatin1String("WorkflowType")) {
      RunningWorkflow::set(WorkflowNames::typeForName(it.value()), RunningWorkflow::testChartColorSpace());
    } else if (it.key() == QLatin1String("WorkflowStep")) {
      setCurrentStep(stepForName(it.value()));
    } else if (it.key() == QLatin1String("ControlWedgeType")) {
      if (printerQAInfo_) printerQAInfo_->controlWedgeType = controlWedgeId(it.value());
    } else if (it.key() == QLatin1String("ReferenceFileName")) {
      if (printerQAInfo_) printerQAInfo_->referenceFileName = it.value();
    }
  }
  // A film route's step, carried by its number where its name is empty, is
  // taken once the file's kind is known.
  if (const auto step = attributes.constFind(kTransmissiveStepKey);
      step != attributes.constEnd() && stepForName(attributes.value(QStringLiteral("WorkflowStep"))) == Step::Unknown) {
    bool number = false;
    const int saved = step.value().toInt(&number);
    if (number && isStepOfTheFilmRoute(workflowKind(), saved))
      setCurrentStep(toStep(saved));
  }
  return true;
}

void WorkflowModel::announceWorkflowType() {
  emit sgWorkFlowTypeChangedUpdateView(workflowKind(), testChartColorSpace());
}

QMap<QString, QString> WorkflowModel::workflowAttributes() const {
  QMap<QString, QString> attributes;
  attributes.insert(QStringLiteral("WorkflowType"), workflowTypeName(workflowKind()));
  attributes.insert(QStringLiteral("WorkflowStep"), stepName(currentStep_));
  attributes.insert(QStringLiteral("ControlWedgeType"),
                    printerQAInfo_ ? controlWedgeName(printerQAInfo_->controlWedgeType) : QString());
  attributes.insert(QStringLiteral("ReferenceFileName"), printerQAInfo_ ? printerQAInfo_->referenceFileName : QString());
  if (stepName(currentStep_).isEmpty() && isStepOfTheFilmRoute(workflowKind(), toNumber(currentStep_)))
    attributes.insert(kTransmissiveStepKey, QString::number(toNumber(currentStep_)));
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
  saveRefusal_.clear();
  // A file its folder does not take is named with the reason.
  QString unwritten;
  const bool saved = writeWorkflowFileReplacing(filePath, attributes, unwritten);
  if (!saved && saveRefusal_.isEmpty())
    saveRefusal_ = unwritten;
  return saved;
}

bool WorkflowModel::writeWorkflowFileReplacing(const QString& filePath, QMap<QString, QString>& attributes,
                                               QString& unwritten) {
  const WorkflowKind named = workflowKind();
  if (named == WorkflowKind::MeasureChart || named == WorkflowKind::MeasureReferenceChart ||
      named == WorkflowKind::DeviceLinkProfile) {
    WorkFlow* workflow = nullptr;
    try {
      workflow = WorkFlow::getInstance();
    } catch (const Exception& error) {
      // Raised inside a slot it would end the program; nothing is written.
      modelLog()->error(LOG_LOCATION, error.message());
      return false;
    }
    return saveReplacing(
        filePath, [&](const QString& path) { return workflow->saveAttributes(path, attributes); }, &unwritten);
  }
  const bool display = named == WorkflowKind::DisplayProfile || named == WorkflowKind::ProjectorProfile;
  const workflowfiles::DisplayWorkflowFiles& files = workflowfiles::displayWorkflowFiles();
  if (display && files.owner && files.writer) {
    const bool saved =
        saveReplacing(filePath, [&](const QString& path) { return files.writer(path, attributes); }, &unwritten);
    emit sgRebuildAssetView(named);
    return saved;
  }
  // The printer workflow file model writes the printer kinds.
  if (!display && printerModel_) {
    bool saved = false;
    if (named == WorkflowKind::PrinterQA) {
      saved = printerQAInfo_ && saveReplacing(filePath, [&](const QString& path) {
                return printerModel_->saveControlWedgeWorkflowFile(path, *printerQAInfo_, attributes);
              }, &unwritten);
    } else {
      saved = saveReplacing(
          filePath, [&](const QString& path) { return printerModel_->saveWorkflowFile(path, attributes); }, &unwritten);
      if (!saved)
        saveRefusal_ = printerModel_->saveRefusal();
      emit sgRebuildAssetView(named);
    }
    return saved;
  }
  // Without the printer workflow file model, and without the display
  // workflow model, those saves fail.
  modelLog()->error(LOG_LOCATION, QStringLiteral("No %1 model writes workflow files of kind %2: %3")
                                      .arg(display ? QStringLiteral("display workflow") : QStringLiteral("printer profile"))
                                      .arg(toNumber(named))
                                      .arg(filePath));
  if (named != WorkflowKind::PrinterQA)
    emit sgRebuildAssetView(named);
  return false;
}

void WorkflowModel::onSaveWorkFlow(const QString& filePath) {
  savedFile_ = filePath;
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

bool WorkflowModel::isCxfDocument(const QString& filePath) {
  CxfWrapper* cxf = CxfWrapper::instance();
  const int64_t stream = cxf->validateCxfFile(filePath);
  if (stream == 0) {
    modelLog()->error(LOG_LOCATION, QStringLiteral("Cannot read the workflow file: %1").arg(filePath));
    return false;
  }
  cxf->closeStream(stream);
  return true;
}

void WorkflowModel::continueInKindRead() {
  WorkFlow* readInto = nullptr;
  WorkFlow::withCurrent([&readInto](WorkFlow* current) { readInto = current; });
  if (!readInto || WorkFlow::currentKind() == workflowKind())
    return;
  // What the read recorded for the measurements (set 0) and the reference
  // (set 1) goes on with the file's workflow.
  struct DataSet {
    KvCT::IlluminationModeList modes;
    int condition = -1;
    int standard = -1;
  } sets[2];
  for (int set = 0; set < 2; ++set) {
    readInto->illuminationModes(set, sets[set].modes);
    sets[set].condition = readInto->measurementCondition(set);
    sets[set].standard = readInto->calibrationStandard(set);
  }
  WorkFlow* workflow = WorkFlow::createInstance(workflowKind());
  if (!workflow)
    return;
  // Taken over as read: the user settles a mismatch when the pages show
  // the data sets.
  workflow->setMismatchCheckEnabled(false);
  for (int set = 0; set < 2; ++set) {
    workflow->setIlluminationModes(set, sets[set].modes);
    if (sets[set].condition >= 0)
      workflow->setMeasurementCondition(set, sets[set].condition);
    if (sets[set].standard >= 0)
      workflow->setCalibrationStandard(set, sets[set].standard);
  }
  workflow->setMismatchCheckEnabled(true);
}

void WorkflowModel::layPrinterQAWedge() {
  if (!printerQAInfo_)
    return;
  const PrinterQAInfo& qa = *printerQAInfo_;
  // The printer chart is the wedge as the record holds it, laid out in the
  // rows and columns of its kind.
  if (TestChartInfo* chart = printerModel_ ? printerModel_->testChart() : nullptr) {
    chart->colorSpace = 1;
    chart->setCorePatches(qa.controlWedgePatches);
    int rows = 0, columns = 0;
    printerQAChartGeometry(qa.controlWedgeType, rows, columns);
    // The Japan Color proof chart for the scanning table is generated to
    // fit its page, so its rows and columns are those it was measured in:
    // the places its patches were saved at. The measuring page lays it out
    // again by them, and each reading stays where it was read.
    if (qa.controlWedgeType == kGeneratedProofChart) {
      int savedRows = 0, savedColumns = 0;
      for (const KvCT::Patch& patch : qa.controlWedgePatches) {
        savedRows = std::max(savedRows, patch.location().row() + 1);
        savedColumns = std::max(savedColumns, patch.location().column() + 1);
      }
      if (savedRows > 0 && savedColumns > 0) {
        rows = savedRows;
        columns = savedColumns;
      }
    }
    chart->setNumberPatchRows(rows);
    chart->setNumberPatchColumns(columns);
    // The count announced while the file was read was that of the chart
    // before it: the wedge's pages now, which the chart's pages follow.
    chart->setNumberPatchPages(chart->getNumberOfPages());
    // A wedge of a kind the user can pick is the chosen one: its layout can
    // be saved again.
    chart->controlWedgeSelected = !controlWedgeName(qa.controlWedgeType).isEmpty();
    emit sgUpdatePageNumInfo(QString::number(chart->getNumberOfPages()));
  }
}

void WorkflowModel::completePrinterQA() {
  if (!printerQAInfo_)
    return;
  const PrinterQAInfo& qa = *printerQAInfo_;
  emit sgPrinterQAInfoChanged();
  emit sgReferenceFileSelected(QFileInfo(qa.referenceFileName).fileName());
  // The wedge judged against the reference it was saved with; the steps up to
  // the reference are done when the reference still holds every wedge
  // colour.
  TestChartInfo wedge;
  wedge.colorSpace = 1;
  KvCT::PatchList_t wedgePatches = qa.controlWedgePatches;
  KvCT::PatchList_t referencePatches = qa.referencePatches;
  if (::matchControlWedge(wedgePatches, referencePatches, {})) {
    wedge.setCorePatches(wedgePatches);
    emit sgQAReferenceFileSelected(&wedge);
    for (Step step : {Step::Measurement, Step::PrinterQAReference, Step::TestChart})
      emit sgWorkflowStepSetGreen(step, true);
  }
  emit sgWorkflowStepSetGreen(Step::TestChart, true);
}

bool WorkflowModel::readWithWorkflowObject(const QString& filePath, WorkflowKind workflowType,
                                           QMap<QString, QString>& attributes) {
  // The current workflow stays until the file is known to be a readable
  // workflow document: a missing or damaged file must not cost the user
  // the workflow they are in.
  if (!isCxfDocument(filePath))
    return false;
  // A valid CxF3 document may still be no workflow file of the kind: it is
  // read first into a workflow that is current only for that read, and the
  // values the reader applies to this model are taken back afterwards. Only
  // a file that read replaces the current workflow, which then reads it
  // with its views attached as every new workflow does.
  if (!readsAsWorkflowFile(filePath, workflowType))
    return false;
  WorkFlow* workflow = WorkFlow::createInstance(workflowType);
  if (workflowType == WorkflowKind::DeviceLinkProfile) {
    for (Step step : {Step::DeviceLinkProfileSettings, Step::SelectDestinationProfile, Step::SelectSourceProfile})
      emit sgAnimateUpdate(step);
  } else {
    emit sgAnimateUpdate(Step::Measurement);
  }
  return workflow->loadAttributes(filePath, attributes);
}

bool WorkflowModel::readsAsWorkflowFile(const QString& filePath, WorkflowKind workflowType) {
  const WorkflowKind kind = workflowKind();
  const int colorSpace = testChartColorSpace();
  const Step step = currentStep_;
  int controlWedgeType = 0;
  QString referenceFileName;
  if (printerQAInfo_) {
    controlWedgeType = printerQAInfo_->controlWedgeType;
    referenceFileName = printerQAInfo_->referenceFileName;
  }
  const bool read = WorkFlow::tryLoadAttributes(workflowType, filePath);
  RunningWorkflow::set(kind, colorSpace);
  setCurrentStep(step);
  if (printerQAInfo_) {
    printerQAInfo_->controlWedgeType = controlWedgeType;
    printerQAInfo_->referenceFileName = referenceFileName;
  }
  return read;
}

void WorkflowModel::onLoadWorkFlow(const QString& filePath) { onWorkflowDropped(filePath); }

void WorkflowModel::onWorkflowDropped(const QString& filePath) {
  if (mayReplace_ && !mayReplace_()) return;
  loadRefusalTold_ = false;
  // A file refused with its own box (its damage named) is told once.
  const int boxesBefore = CxfIO::damageBoxesShown();
  const auto refused = [this, boxesBefore] {
    loadRefusalTold_ = CxfIO::damageBoxesShown() != boxesBefore;
    emit sgWorkflowLoaded(false);
  };
  const OverrideCursor waiting(Qt::WaitCursor);
  QMap<QString, QString> attributes;
  bool kindAnnounced = false;
  const int dot = filePath.lastIndexOf(QLatin1Char('.'));
  const QString suffix = dot < 0 ? QString() : filePath.mid(dot);

  const bool displayFile = suffix == QLatin1String(".dwxf") || suffix == QLatin1String(".pjxf");
  const workflowfiles::DisplayWorkflowFiles& files = workflowfiles::displayWorkflowFiles();
  if (displayFile && files.owner && files.reader) {
    // The display workflow model reads the file into copies first: a file
    // that does not read leaves the current workflow as it was.
    if (!files.reader(filePath, attributes)) {
      modelLog()->error(LOG_LOCATION, QStringLiteral("Cannot read the workflow file: %1").arg(filePath));
      refused();
      return;
    }
    // Projector files too are opened in the display workflow.
    WorkFlow::createInstance(WorkflowKind::DisplayProfile);
    RunningWorkflow::set(workflowKind(), 0);
  } else if (suffix == QLatin1String(".pwxf") && printerModel_) {
    // A missing or damaged file costs nothing. A printer workflow file is
    // read into the program's records and the current workflow: the steps it
    // refills wave, and the current kind starts afresh before it is read.
    // The damage check first: it tells the user why a file does not read,
    // also one the engine does not read at all.
    if (printerModel_->refusesAsDamaged(filePath) || !isCxfDocument(filePath)) {
      refused();
      return;
    }
    for (Step step : {Step::PatchSet, Step::TestChart, Step::Measurement, Step::REZ, Step::PrinterQAReference,
                      Step::IccProfile})
      emit sgAnimateUpdate(step);
    WorkFlow::createInstance(workflowKind());
    emit sgWorkFlowTypeChanged(workflowKind(), testChartColorSpace());
    PrinterQAInfo fallbackQA;
    const bool read =
        printerModel_->loadWorkflowFile(filePath, printerQAInfo_ ? *printerQAInfo_ : fallbackQA, attributes);
    // The chart read decides the colour space (print-QA files set theirs
    // below).
    if (read) {
      RunningWorkflow::set(workflowKind(), printerModel_->colorSpace());
      kindAnnounced = true;
      continueInKindRead();
    }
    const TestChartInfo* chart = printerModel_->testChart();
    emit sgUpdatePageNumInfo(QString::number(chart ? chart->getNumberOfPages() : 0));
    if (!read) {
      refused();
      return;
    }
  } else if (displayFile || suffix == QLatin1String(".pwxf")) {
    // Read by the display workflow model and the printer profile model;
    // until they are given, the current workflow stays and the open fails.
    modelLog()->error(LOG_LOCATION, QStringLiteral("No model reads %1 workflow files: %2").arg(suffix, filePath));
    refused();
    return;
  }
  const bool printerFile = suffix == QLatin1String(".pwxf");
  if (!displayFile && !printerFile) {
    WorkflowKind kind = WorkflowKind::Unknown;
    if (suffix == QLatin1String(".cwxf"))
      kind = WorkflowKind::MeasureChart;
    else if (suffix == QLatin1String(".rwxf"))
      kind = WorkflowKind::MeasureReferenceChart;
    else if (suffix == QLatin1String(".lwxf"))
      kind = WorkflowKind::DeviceLinkProfile;
    else
      return;
    if (!readWithWorkflowObject(filePath, kind, attributes)) {
      refused();
      return;
    }
  }

  updateFromAttributeMap(attributes);
  if (workflowKind() == WorkflowKind::PrinterQA) {
    RunningWorkflow::set(workflowKind(), 1);
  } else if (workflowKind() == WorkflowKind::Unknown || testChartColorSpace() == -1) {
    refused();
    return;
  }

  emit sgInitializePatches(false);
  const Step savedStep = currentStep_;
  if (!kindAnnounced)
    emit sgWorkFlowTypeChanged(workflowKind(), testChartColorSpace());
  emit sgWorkFlowTypeChangedUpdateView(workflowKind(), testChartColorSpace());
  emit sgRebuildAssetView(workflowKind());
  if (workflowKind() == WorkflowKind::PrinterQA)
    layPrinterQAWedge();
  emit sgWorkflowLoaded(true);
  emit sgInitializePatches(true);
  emit sgCheckForSaved();
  if (workflowKind() == WorkflowKind::PrinterProfileLinearization)
    emit sgWorkflowStepSetGreen(Step::Linearization, true);
  else if (workflowKind() == WorkflowKind::PrinterQA)
    completePrinterQA();

  // The receivers may have moved the step; a file saved on a real page
  // returns to it.
  if (savedStep >= Step::LandingsPage)
    setCurrentStep(savedStep);
  emit sgJumpToWorkflowStep(currentStep_);
}
