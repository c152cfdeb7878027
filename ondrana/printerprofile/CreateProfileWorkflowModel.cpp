#include "printerprofile/CreateProfileWorkflowModel.h"

#include "formats/cxf3/Cxf3ControlWedgeMeasurementFile.h"
#include "formats/cxf3/Cxf3REZProfileFile.h"
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "core/PatchCollection.h"
#include "core/Step.h"
#include "engine/Exception.h"
#include "core/CalibrationStandardNames.h"
#include "core/InstrumentNames.h"
#include "core/LightingInfo.h"
#include "core/Logger.h"
#include "core/PrinterQAInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "analysis/DataAnalysisModel.h"
#include "measurement/MeasurementModel.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "workflow/WorkflowModel.h"

#include <QFileInfo>

#include <memory>

namespace printerworkflowfile {

constexpr int kVersion1_1 = 3;

} // namespace printerworkflowfile

namespace {

// The wedge's own instrument and the condition it is judged under travel
// with the file beside the reference chart's attributes, which name the
// reference's.
const QString kWedgeDevice = QStringLiteral("ControlWedgeMeasurementDevice");
const QString kWedgeCondition = QStringLiteral("ControlWedgeMeasurementCondition");
// And how it was scanned (single or dual scan, spot, ...), which the
// measuring page shows again.
const QString kWedgeMode = QStringLiteral("ControlWedgeMeasurementMode");

// The list's conditions offered for the data set; the one recorded for it
// is selected when the list holds it, else the list's first.
void offerListConditions(QList<KvCT::Patch>& patches, int dataSet, int role, int recorded) {
  if (patches.isEmpty())
    return;
  const KvCT::IlluminationModeList conditions = patches.first().mConditionList();
  WorkFlow::getInstance()->setIlluminationModes(dataSet, conditions);
  DataAnalysisModel* analysis = DataAnalysisModel::instance();
  if (analysis && recorded >= 0 && conditions.contains(static_cast<eIlluminationMode>(recorded))) {
    analysis->setSelectedMeasurementCondition(role, recorded);
    return;
  }
  selectMeasurementConditionForDataSet(patches, role);
}

// The attribute's number; -1 without one.
int recordedCondition(const QMap<QString, QString>& attributes, const QString& key) {
  bool number = false;
  const int condition = attributes.value(key).toInt(&number);
  return number ? condition : -1;
}

}  // namespace

bool CreateProfileWorkflowModel::isFilmWorkflow() {
  const WorkflowKind kind = RunningWorkflow::kind();
  return kind == WorkflowKind::PrinterTransmissiveProfile || kind == WorkflowKind::PrinterTarvoTransmissiveProfile;
}

bool CreateProfileWorkflowModel::addEveryFilmList(const QString& path) {
  try {
    int version = 0;
    std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> document(
        Cxf3TransmissiveMeasurementFile1_1::open(path, version));
    if (document) {
      document->setSession(RunningWorkflow::session());
      if (document->addEveryList(*chart_))
        return true;
    }
  } catch (const std::exception& error) {
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  saveRefusal_ = tr("The film's lists could not be written to the workflow file.");
  return false;
}

bool CreateProfileWorkflowModel::readEveryFilmList(const QString& path, std::unique_ptr<TestChartInfo>& lists) {
  try {
    int version = 0;
    std::unique_ptr<Cxf3TransmissiveMeasurementFile1_1> document(
        Cxf3TransmissiveMeasurementFile1_1::open(path, version));
    // A document of another version is no film workflow file of this
    // program's: the workflow's own document decides on it.
    if (!document)
      return true;
    document->setSession(RunningWorkflow::session());
    // A file of the earlier form holds the list of its step alone, which
    // the chart has read.
    if (!document->holdsEveryList())
      return true;
    auto read = std::make_unique<TestChartInfo>(*chart_);
    if (!document->load(*read, Step::TransmissiveBacklight))
      return false;
    lists = std::move(read);
    return true;
  } catch (const std::exception& error) {
    logError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  return false;
}

void CreateProfileWorkflowModel::restoreFilmRouteState(const TestChartInfo& lists) {
  // The viewing light the file's steps chose: its readings are in the file
  // whichever light was chosen.
  chart_->setViewingLightboxMeasurementsUsed(lists.getViewingLightboxMeasurementsUsed());
  // A chart read, whole or in part, is measured on as the scan that read
  // its first reading left it: a measurement is under way, and the next
  // scan adds to the readings rather than starting afresh without them.
  for (const QString& kind : {KvCT::kPatchKindCore, KvCT::kPatchKindSecondChart})
    if (chart_->hasAnyMeasuredColor(chart_->getCollectionPatches(kind))) {
      chart_->setMeasurementState(kCalibrationStandardKvGA, RunningWorkflow::kind());
      break;
    }
}

PrintQAWorkflowCharts currentPrintQAWorkflowCharts() {
  PrintQAWorkflowCharts charts;
  if (ReferenceQASettingsModel* reference = ReferenceQASettingsModel::instance())
    charts.reference = reference->referenceChart();
  charts.printer = printerMeasurementChart();
  return charts;
}

void offerPrintQAListConditions(PrinterQAInfo& qa, int wedgeCondition, int referenceCondition) {
  offerListConditions(qa.controlWedgePatches, 0, 1, wedgeCondition);
  offerListConditions(qa.referencePatches, 1, 2, referenceCondition);
}

CreateProfileWorkflowModel::CreateProfileWorkflowModel(TestChartInfo* chart, REZInfo* rez,
                                                       ProfileSettingsInfo* settings, LightingInfo* lighting,
                                                       MeasurementModel* measurementModel, CxfWrapper* cxf)
    : chart_(chart), rez_(rez), settings_(settings), lighting_(lighting), measurementModel_(measurementModel),
      cxf_(cxf) {}

CreateProfileWorkflowModel::~CreateProfileWorkflowModel() = default;

bool CreateProfileWorkflowModel::saveWorkflowFile(const QString& path, QMap<QString, QString>& attributes) {
  saveRefusal_.clear();
  if (!chart_ || !rez_ || !settings_ || !lighting_)
    return false;
  attributes.insert(QStringLiteral("ProfileFilename"), settings_->profileFileName);
  std::unique_ptr<Cxf3REZProfileFile> document(Cxf3REZProfileFile::create(path, printerworkflowfile::kVersion1_1));
  if (!document)
    return false;
  document->setSession(RunningWorkflow::session());
  try {
    if (document->saveWorkflow(*chart_, *rez_, *settings_, *lighting_, attributes))
      return !isFilmWorkflow() || addEveryFilmList(path);
    saveRefusal_ = document->saveRefusal();
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
  }
  return false;
}

bool CreateProfileWorkflowModel::saveControlWedgeWorkflowFile(const QString& path, PrinterQAInfo& qa,
                                                              const QMap<QString, QString>& attributes) {
  std::unique_ptr<Cxf3ControlWedgeMeasurementFile> document(
      Cxf3ControlWedgeMeasurementFile::create(path, printerworkflowfile::kVersion1_1));
  if (!document)
    return false;
  QMap<QString, QString> withWedge = attributes;
  if (chart_) {
    withWedge.insert(kWedgeDevice, InstrumentNames::chartInstrumentNames().value(chart_->getMeasurementDevice()));
    // The condition settled for the readings, with the user where they were
    // asked; else the one the chart selects.
    int condition = chart_->getSelectedMeasurementCondition();
    WorkFlow::withCurrent([&condition](WorkFlow* workflow) {
      if (workflow && workflow->measurementCondition(0) >= 0)
        condition = workflow->measurementCondition(0);
    });
    withWedge.insert(kWedgeCondition, QString::number(condition));
    if (chart_->getMeasurementMode() > 0)
      withWedge.insert(kWedgeMode, QString::number(chart_->getMeasurementMode()));
  }
  try {
    return document->saveWorkflow(qa, withWedge, currentPrintQAWorkflowCharts());
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
  }
  return false;
}

bool CreateProfileWorkflowModel::refusesAsDamaged(const QString& path) {
  try {
    int version = 0;
    std::unique_ptr<Cxf3REZProfileFile> document(Cxf3REZProfileFile::open(path, version));
    if (!document) {
      // A CxF3 document of neither this program nor its engine is no
      // workflow file either kind of document reads.
      CxfIO::showDamage(path, tr("It carries no version stamp of this program or its engine (\"cc:FileInformation\")."));
      return true;
    }
    if (version != printerworkflowfile::kVersion1_1)
      return false;
    document->setSession(RunningWorkflow::session());
    return !document->workflowDamage().isEmpty();
  } catch (const Exception& error) {
    // The version check showed why the file does not read; reading it
    // again would only say it again.
    logError(LOG_LOCATION, error.message());
    return true;
  }
}

bool CreateProfileWorkflowModel::loadWorkflowFile(const QString& path, PrinterQAInfo& qa,
                                                  QMap<QString, QString>& attributes) {
  if (!chart_ || !rez_ || !settings_ || !lighting_)
    return false;
  QString title;
  bool loaded = false;
  bool damaged = false;
  try {
    int version = 0;
    std::unique_ptr<Cxf3REZProfileFile> document(Cxf3REZProfileFile::open(path, version));
    if (document) {
      document->setSession(RunningWorkflow::session());
      document->setWorkflowAttributesModel(WorkflowModel::instance());
    }
    // A film workflow's file holds its every list beside the chart: read
    // first, so that a file refused there leaves the workflow as it was.
    std::unique_ptr<TestChartInfo> filmLists;
    const bool listsRefused = isFilmWorkflow() && !readEveryFilmList(path, filmLists);
    if (!listsRefused && document &&
        document->loadWorkflow(*chart_, *rez_, *settings_, *lighting_, attributes, qa)) {
      loaded = true;
      title = document->name();
      if (filmLists) {
        for (const QString& kind : filmLists->collection().getKinds())
          chart_->setPatches(filmLists->getCollectionPatches(kind), kind);
        restoreFilmRouteState(*filmLists);
        chart_->updateAllPatches();
      }
    }
    // A damaged file was refused with its reason: it is no print-QA file
    // to try next.
    damaged = !loaded && ((document && !document->damage().isEmpty()) || listsRefused);
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
  }
  if (loaded) {
    const QString device = Utilities::spotInstrumentName(int(chart_->getMeasurementDevice()));
    if (!device.isEmpty()) {
      emit sgDisplayDiscontinuedWarning(
          tr("The file \"%1\" was created by the %2 device, which is no longer supported in Ondrana. The "
             "measurement data will be reformatted for the ZaDav 3 device.")
              .arg(title, device));
      chart_->setMeasurementDevice(0);
      return false;
    }
  } else if (damaged) {
    return false;
  } else {
    try {
      int version = 0;
      std::unique_ptr<Cxf3ControlWedgeMeasurementFile> document(Cxf3ControlWedgeMeasurementFile::open(path, version));
      if (document) {
        document->setSession(RunningWorkflow::session());
        document->setWorkflowAttributesModel(WorkflowModel::instance());
      }
      // The title is the one of the document that read.
      const PrintQAWorkflowCharts charts = currentPrintQAWorkflowCharts();
      if (document && document->loadWorkflow(qa, attributes, charts)) {
        // The wedge was laid out and measured with its own instrument, and
        // judged under the conditions settled before it was saved.
        const QString device = attributes.value(kWedgeDevice);
        const MeasurementDeviceMap_t names = InstrumentNames::chartInstrumentNames();
        const int wedgeCondition = recordedCondition(attributes, kWedgeCondition);
        const int wedgeMode = recordedCondition(attributes, kWedgeMode);
        ReferenceQASettingsModel* qaModel = ReferenceQASettingsModel::instance();
        for (TestChartInfo* chart : {chart_, qaModel ? qaModel->wedgeChart() : nullptr}) {
          if (!chart)
            continue;
          // Recorded as the user's choice: an instrument attached now does
          // not replace it.
          if (!device.isEmpty() && names.values().contains(device)) {
            chart->setMeasurementDevice(int(names.key(device)));
            chart->setProfileDevice(int(names.key(device)));
          }
          if (wedgeCondition >= 0)
            chart->setSelectedMeasurementCondition(wedgeCondition);
          if (wedgeMode > 0)
            chart->setMeasurementMode(wedgeMode);
        }
        offerPrintQAListConditions(qa, wedgeCondition,
                                   charts.reference ? charts.reference->getSelectedMeasurementCondition() : -1);
        loaded = true;
        title = document->name();
      }
    } catch (const Exception& error) {
      logError(LOG_LOCATION, error.message());
    }
    if (!loaded)
      return false;
  }
  emit sgUpdateIndependentTitleString(title);
  emit sgUpdateView();
  return true;
}

int CreateProfileWorkflowModel::colorSpace() const { return chart_ ? chart_->colorSpace : -1; }

QString CreateProfileWorkflowModel::profileFileName() const {
  return settings_ ? settings_->profileFileName : QString();
}
