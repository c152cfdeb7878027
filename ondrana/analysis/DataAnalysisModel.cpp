/*
 * Holds the two measurement data sets, A (role 1) and B (role 2), that the data comparison works
 * on, each with its file name, measurement condition and Lab converter. Loaders read a CGATS file,
 * a CxF document or a profile into one role, and an update signal tells listeners that a set or
 * its condition changed. Conditions and their choices are mirrored into the WorkFlow singleton,
 * which numbers the same sets 0 and 1. Once both sets are filled, they can be paired patch by
 * patch through their target colors. Calibration standards are kept in the chart, not here.
 */
#include "analysis/DataAnalysisModel.h"
#include "widgets/SelectMeasurementConditionDialog.h"

#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSHeaderInfo.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/Cxf3MeasurementOnlyFile1_1.h"
#include "analysis/DetailDataMappers.h"
#include "display/DisplayQAReferenceInfo.h"
#include "engine/Exception.h"
#include "settings/MessagePresenter.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/ColorValueHelpers.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PrinterQAInfo.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "formats/cgats/XMLIDEAllianceFile.h"
#include "instruments/DeviceSDKWrapper.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {
// The model that code without a pointer of its own reaches through instance(); it is null until
// setInstance() is called and again after that model is destroyed.
DataAnalysisModel* processAnalysisModel = nullptr;
} // namespace

// The four pointers are stored as passed, and the destructor does not delete them. The chart,
// printer QA and display QA pointers may be null, since their users test them first.
DataAnalysisModel::DataAnalysisModel(CxfWrapper* cxf, TestChartInfo* chart, PrinterQAInfo* printerQA,
                                     DisplayQAReferenceInfo* displayQA)
    : cxf_(cxf),
      chart_(chart),
      printerQA_(printerQA),
      displayQA_(displayQA),
      labConverterA_(std::make_unique<LabDataMapper>(false, 3)),
      labConverterB_(std::make_unique<LabDataMapper>(false, 3)) {}

DataAnalysisModel::~DataAnalysisModel() {
  // The comparison keeps the registration of another model intact when a model that is not the
  // current one is destroyed.
  if (processAnalysisModel == this) processAnalysisModel = nullptr;
}

DataAnalysisModel* DataAnalysisModel::instance() { return processAnalysisModel; }

void DataAnalysisModel::setInstance(DataAnalysisModel* model) { processAnalysisModel = model; }

// The running workflow's kind goes along with the standard, so a change of workflow has to come
// before this call. Without a chart the call does nothing.
void DataAnalysisModel::setDataSetACalibrationStandard(int standard) {
  if (chart_) chart_->setCalibrationStandard(standard, RunningWorkflow::kind());
}

void DataAnalysisModel::setDataSetBCalibrationStandard(int standard) {
  if (chart_) chart_->setTargetCalibration(standard);
}

int DataAnalysisModel::getDataSetACalibrationStandard() const {
  // -1 stands for "no chart" here and in the getter for data set B.
  return chart_ ? chart_->getCalibrationStandard() : -1;
}

int DataAnalysisModel::getDataSetBCalibrationStandard() const {
  return chart_ ? chart_->getTargetCalibration() : -1;
}

// An unknown role yields 0, which differs from the -1 that clearing a data set stores.
int DataAnalysisModel::getSelectedMeasurementCondition(int role) const {
  if (role == 1) return conditionA_;
  if (role == 2) return conditionB_;
  return 0;
}

// Makes one condition current for a role in all three places that hold it: the member, the role's
// Lab converter and the workflow. Roles other than 1 and 2 change nothing and emit nothing.
void DataAnalysisModel::setSelectedMeasurementCondition(int role, int condition) {
  WorkFlow* workflow = WorkFlow::getInstance();
  if (role != 1 && role != 2) return;
  // Roles count from 1, the workflow's data sets from 0: role 2 becomes data set 1.
  const int dataSet = role - 1;
  (role == 1 ? conditionA_ : conditionB_) = condition;
  getLabConverter(role).setMeasurementCondition(condition);
  // The old condition is cleared before the new one is set, and the signal follows last, so that
  // directly connected slots find the member, converter and workflow already in step.
  workflow->clearMeasurementCondition(dataSet);
  workflow->setMeasurementCondition(dataSet, condition);
  if (role == 1)
    emit sgUpdateDataSetA();
  else
    emit sgUpdateDataSetB();
}

// Sets both conditions at once without a signal and without writing to the workflow, unlike
// setSelectedMeasurementCondition(). Callers that need listeners to refresh must see to that
// themselves.
void DataAnalysisModel::useSettledMeasurementConditions(int conditionA, int conditionB) {
  conditionA_ = conditionA;
  conditionB_ = conditionB;
  getLabConverter(1).setMeasurementCondition(conditionA);
  getLabConverter(2).setMeasurementCondition(conditionB);
}

// Returns false and leaves the caller's list untouched when no choices were stored for the role. A
// stored empty list still returns true.
bool DataAnalysisModel::getMeasurementConditionChoices(int role, KvCT::IlluminationModeList& choices) const {
  const auto it = conditionChoices_.constFind(role);
  if (it == conditionChoices_.constEnd()) return false;
  choices = *it;
  return true;
}

void DataAnalysisModel::setMeasurementConditionChoices(int role, const KvCT::IlluminationModeList& choices) {
  WorkFlow* workflow = WorkFlow::getInstance();
  conditionChoices_.insert(role, choices);
  workflow->setIlluminationModes(role == 1 ? 0 : 1, choices);
}

// A bad role is logged but still gets converter A, so the returned reference is valid for every
// argument.
LabDataMapper& DataAnalysisModel::getLabConverter(int role) {
  if (role == 2)
    return *labConverterB_;
  if (role != 1)
    logError(LOG_LOCATION, QStringLiteral("DataAnalysisModel::getLabConverter(): Bad DataSetRole %1.").arg(role));
  return *labConverterA_;
}

void DataAnalysisModel::clearPrinterQAInfo() {
  if (printerQA_) printerQA_->reset();
}

void DataAnalysisModel::clearDataSetA() {
  dataSetA_.clear();
  dataSetAFileName_ = QString();
  // -1 marks the condition as not set, the same value that loadCgats() tests for in a file header.
  conditionA_ = -1;
  emit sgUpdateDataSetA();
}

void DataAnalysisModel::clearDataSetB() {
  dataSetB_.clear();
  dataSetBFileName_ = QString();
  conditionB_ = -1;
  emit sgUpdateDataSetB();
}

void DataAnalysisModel::clearDisplayQAReferenceInfo() {
  if (displayQA_) displayQA_->reset();
}

// Used when the file itself names the condition: the list of choices shrinks to that single entry
// before it is selected, so the selection is always among the choices. The selection emits the
// role's update signal.
void DataAnalysisModel::takeCondition(int role, int condition) {
  setMeasurementConditionChoices(role, {eIlluminationMode(condition)});
  setSelectedMeasurementCondition(role, condition);
}

bool DataAnalysisModel::loadCgatsFile(const QString& path, int role) { return loadCgats(path, role, false); }

// Reads the file into a temporary list, checks it, and only then replaces the role's set; any role
// but 2 means data set A. A file that cannot be opened leaves the old set in place, while one
// refused for its content empties it. isCopy is true only for the inner call on a converted copy.
bool DataAnalysisModel::loadCgats(const QString& path, int role, bool isCopy) {
  // The refusal text belongs to the latest load only; it is filled again below if the reader
  // reports an error.
  cgatsRefusal_.clear();
  WorkFlow::getInstance();
  CGATSHeaderInfo header;
  CGATSOptionsInfo options;
  std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(path, options));
  if (!reader) {
    WorkFlow::showError(tr("Error opening CGATS file: \n\n%1.").arg(path));
    return false;
  }
  QList<KvCT::Patch>& dataSet = role == 2 ? dataSetB_ : dataSetA_;
  // The reader appends: read into a list of its own, so that an earlier set
  // never mixes with the new one.
  QList<KvCT::Patch> patches;
  const int result = reader->loadPatches(path, header, patches, &SelectMeasurementConditionDialog::askForCgatsLoad);
  // Result 4 leads to a second try on a copy with Unix line ends. The inner call passes isCopy as
  // true, so a copy that gives 4 again fails there instead of recursing without end.
  if (result == 4) {
    if (isCopy) return false;
    const QString copy = CGATSFile::copyWithUnixLineEnds(path);
    if (copy.isEmpty()) return false;
    const bool loaded = loadCgats(copy, role, true);
    // The copy is removed whether or not it loaded.
    QFile::remove(copy);
    // The set came from the user's file, not from the private copy.
    if (loaded) (role == 2 ? dataSetBFileName_ : dataSetAFileName_) = path;
    return loaded;
  }
  if (result != 0) {
    dataSet.clear();
    cgatsRefusal_ = reader->refusal();
    logError(LOG_LOCATION, QStringLiteral("Error reading CGATS file: %1").arg(path));
    return false;
  }
  logInfo(QStringLiteral("loaded cgats file: %1").arg(path));
  const int colorSpace = header.deviceColorSpace;
  const int condition = header.measurementCondition;
  if (!header.hasDeviceValues) {
    // A reference sheet of L*a*b* or XYZ alone reads, but the comparison
    // pairs the two sets' patches by their device values.
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                           tr("The document %1 cannot be compared in this workflow.")
                               .arg(QFileInfo(path).completeBaseName()),
                           tr("%1 holds no device values, and data comparison pairs the patches of the two data "
                              "sets by their RGB or CMYK values. Please load a measurement file that holds them.")
                               .arg(QFileInfo(path).fileName()));
    dataSet.clear();
    logError(LOG_LOCATION, QStringLiteral("CGATS file without device values: %1").arg(path));
    return false;
  }
  const int workflowSpace = RunningWorkflow::testChartColorSpace();
  // Data set B must match the running workflow's color space, while data set A is accepted with
  // its own and sets the workflow to it further down. With a workflow space of 1, a B file of
  // space 2 is refused and the same file as A is taken.
  if (role == 2 && colorSpace != workflowSpace) {
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                           tr("The document %1 cannot be loaded into this workflow. The data uses a different color "
                              "setup.")
                               .arg(QFileInfo(path).completeBaseName()),
                           tr("Please load a %1 CGATS document instead.").arg(workflowSpace));
    dataSet.clear();
    logError(LOG_LOCATION, QStringLiteral("Tried loading CGATS file with incorrect color space: %1").arg(path));
    return false;
  }
  // The patches are in place before takeCondition(), because that call already emits an update
  // signal and listeners may read the set at once.
  dataSet = patches;
  if (role == 2) {
    dataSetBFileName_ = path;
    if (condition != -1) takeCondition(2, condition);
    setDataSetBCalibrationStandard(header.calibrationStandard);
    emit sgUpdateDataSetB();
  } else {
    dataSetAFileName_ = path;
    // This comes before the calibration standard is set, since that setter reads the kind of the
    // running workflow.
    RunningWorkflow::set(WorkflowKind::DataAnalysis, colorSpace);
    if (condition != -1) takeCondition(1, condition);
    setDataSetACalibrationStandard(header.calibrationStandard);
    emit sgUpdateDataSetA();
  }
  return true;
}

namespace {

// A document that cannot be read is refused, never thrown to the page.
template <typename Open>
bool loadDocument(DataAnalysisModel& model, const QString& path, int role, Open&& open) {
  try {
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> document(open(path, version));
    // The session is handed over before load() runs. A null document skips both steps and counts
    // as a failed load.
    if (document) document->setSession(RunningWorkflow::session());
    return document && document->load(model, role);
  } catch (const Exception& e) {
    logError(LOG_LOCATION, e.message());
    return false;
  }
}

}  // namespace

bool DataAnalysisModel::loadMeasurementFile(const QString& path, int role) {
  return loadDocument(*this, path, role, [](const QString& p, int& v) { return Cxf3MeasurementFile::open(p, v); });
}

bool DataAnalysisModel::loadMeasurementOnlyFile(const QString& path, int role) {
  return loadDocument(*this, path, role,
                      [](const QString& p, int& v) {
                        Cxf3MeasurementOnlyFile1_1* document = Cxf3MeasurementOnlyFile1_1::open(p, v);
                        if (document) {
                          // The grid callback is set here because loadDocument() calls load() as
                          // soon as this function has returned the document.
                          document->setChartGrid(&WorkFlow::layOnCurrentGrid);
                        }
                        return document;
                      });
}

bool DataAnalysisModel::loadProfile(const QString& path, int role) {
  const QString name = QFileInfo(path).fileName();
  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> document;
  try {
    document.reset(Cxf3MeasurementFile::openFromProfile(path, version));
  } catch (const Exception& e) {
    logError(LOG_LOCATION, e.message());
  }
  // Reached both when opening threw, which is already logged above, and when it returned null. The
  // model has not been touched yet, so nothing needs restoring.
  if (!document) {
    logError(LOG_LOCATION,
             QStringLiteral("Unsupported version of profile. Failed to deSerialize and update from profile: %1").arg(name));
    return false;
  }
  document->setSession(RunningWorkflow::session());
  QList<KvCT::Patch>& dataSet = role == 2 ? dataSetB_ : dataSetA_;
  QString& fileName = role == 2 ? dataSetBFileName_ : dataSetAFileName_;
  // load() works directly on this model and may change the set before it fails or throws, so the
  // set and its name are kept for putting back.
  const QList<KvCT::Patch> before = dataSet;
  const QString nameBefore = fileName;
  bool loaded = false;
  try {
    loaded = document->load(*this, role);
  } catch (const Exception& e) {
    logError(LOG_LOCATION, e.message());
  }
  if (!loaded) {
    // Nothing of the earlier set is lost.
    dataSet = before;
    fileName = nameBefore;
    logError(LOG_LOCATION, QStringLiteral("Failed to deSerialize and update from profile: %1").arg(name));
    return false;
  }
  // The name is set before the signal, so that slots reading it see the new path.
  fileName = path;
  if (role == 2)
    emit sgUpdateDataSetB();
  else
    emit sgUpdateDataSetA();
  return true;
}

// Pairs the sets so that equal indexes hold the same target color, and stores both lists. B is
// tried as the guide first: with 10 patches in A and 4 of them in B, both sets end up with 4. If a
// patch of B has no partner, A becomes the guide. When neither direction works, false is returned
// and both sets stay as they were. No signal is emitted.
bool DataAnalysisModel::matchDataSets(const QList<KvCT::Patch>& a, const QList<KvCT::Patch>& b) {
  // The callers pass the model's own lists: work on copies.
  const QList<KvCT::Patch> listA = a;
  const QList<KvCT::Patch> listB = b;
  const auto partners = [](const QList<KvCT::Patch>& from, const QList<KvCT::Patch>& in, QList<KvCT::Patch>& out) {
    out.clear();
    for (const KvCT::Patch& patch : from) {
      KvCT::Patch partner;
      // One patch without a partner ends this direction; the partly filled list is cleared by the
      // next call.
      if (!ReferenceQASettingsModel::findPatchByTargetColor(in, patch, partner)) return false;
      out.append(partner);
    }
    return true;
  };
  QList<KvCT::Patch> found;
  if (partners(listB, listA, found)) {
    // The partners taken from A get the locations of B's patches, so both sets share one layout.
    for (int i = 0; i < found.size(); ++i) found[i].setLocation(listB[i].location());
    dataSetA_ = found;
    dataSetB_ = listB;
    return true;
  }
  if (partners(listA, listB, found)) {
    dataSetA_ = listA;
    dataSetB_ = found;
    return true;
  }
  return false;
}

QString DataAnalysisModel::getTitle() const {
  const WorkflowKind kind = RunningWorkflow::kind();
  if (kind == WorkflowKind::DisplayQA || kind == WorkflowKind::ProjectorQA) {
    if (!displayQA_ || displayQA_->activeProfilePath.isEmpty()) return tr("(No active profile)");
    // Only the last suffix is dropped: "press.v2.icc" gives "press.v2".
    return QFileInfo(displayQA_->activeProfilePath).completeBaseName();
  }
  return chart_ ? chart_->getTitle() : QString();
}

bool DataAnalysisModel::exportIDEAllianceReport(const QString& fileName, IDEAllianceOptionsInfo* options) {
  Logger* logger = Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
  XMLIDEAllianceFile file(printerQA_, logger);
  // The report names the chart's instrument as the print-QA workflow lists it.
  const QString instrument = chart_ ? DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::PrinterQA)
                                          .value(chart_->getMeasurementDevice())
                                    : QString();
  return file.saveFile(fileName, instrument, options);
}

// Takes the condition from the first measured value of the first patch and applies it to the role;
// the other patches are not examined. Returns false, with nothing changed, if the list is empty,
// that patch has no measured value, or no model is registered.
bool selectMeasurementConditionForDataSet(QList<KvCT::Patch>& patches, int role) {
  if (patches.isEmpty())
    return false;
  KvCT::MeasuredColorValue* measured = nullptr;
  if (!patches.first().measuredColorByIndex(0, measured) || !measured)
    return false;
  KvCT::ColorValue* value = nullptr;
  // The color value found is not used further; the search only makes sure that the measurement
  // holds one of the print measurement spaces before its condition is adopted.
  if (!findColorValueOfTypes(measured, printMeasurementSpaces(), value))
    return false;
  DataAnalysisModel* analysis = DataAnalysisModel::instance();
  if (!analysis)
    return false;
  analysis->setSelectedMeasurementCondition(role, measured->measurementCondition());
  return true;
}
