#include "printerprofile/CreateProfileWorkflowModel.h"

#include "formats/cxf3/Cxf3ControlWedgeMeasurementFile.h"
#include "formats/cxf3/Cxf3REZProfileFile.h"
#include "engine/Exception.h"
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

void offerListConditions(QList<KvCT::Patch>& patches, int dataSet, int role) {
  if (patches.isEmpty())
    return;
  WorkFlow::getInstance()->setIlluminationModes(dataSet, patches.first().mConditionList());
  selectMeasurementConditionForDataSet(patches, role);
}

}  // namespace

PrintQAWorkflowCharts currentPrintQAWorkflowCharts() {
  PrintQAWorkflowCharts charts;
  if (ReferenceQASettingsModel* reference = ReferenceQASettingsModel::instance())
    charts.reference = reference->referenceChart();
  charts.printer = printerMeasurementChart();
  return charts;
}

void offerPrintQAListConditions(PrinterQAInfo& qa) {
  offerListConditions(qa.controlWedgePatches, 0, 1);
  offerListConditions(qa.referencePatches, 1, 2);
}

CreateProfileWorkflowModel::CreateProfileWorkflowModel(TestChartInfo* chart, REZInfo* rez,
                                                       ProfileSettingsInfo* settings, LightingInfo* lighting,
                                                       MeasurementModel* measurementModel, CxfWrapper* cxf)
    : chart_(chart), rez_(rez), settings_(settings), lighting_(lighting), measurementModel_(measurementModel),
      cxf_(cxf) {}

CreateProfileWorkflowModel::~CreateProfileWorkflowModel() = default;

bool CreateProfileWorkflowModel::saveWorkflowFile(const QString& path, QMap<QString, QString>& attributes) {
  if (!chart_ || !rez_ || !settings_ || !lighting_)
    return false;
  attributes.insert(QStringLiteral("ProfileFilename"), settings_->profileFileName);
  std::unique_ptr<Cxf3REZProfileFile> document(Cxf3REZProfileFile::create(path, printerworkflowfile::kVersion1_1));
  if (!document)
    return false;
  document->setSession(RunningWorkflow::session());
  try {
    return document->saveWorkflow(*chart_, *rez_, *settings_, *lighting_, attributes);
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
  try {
    return document->saveWorkflow(qa, attributes, currentPrintQAWorkflowCharts());
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
  }
  return false;
}

bool CreateProfileWorkflowModel::loadWorkflowFile(const QString& path, PrinterQAInfo& qa,
                                                  QMap<QString, QString>& attributes) {
  if (!chart_ || !rez_ || !settings_ || !lighting_)
    return false;
  QString title;
  bool loaded = false;
  try {
    int version = 0;
    std::unique_ptr<Cxf3REZProfileFile> document(Cxf3REZProfileFile::open(path, version));
    if (document) {
      document->setSession(RunningWorkflow::session());
      document->setWorkflowAttributesModel(WorkflowModel::instance());
    }
    if (document && document->loadWorkflow(*chart_, *rez_, *settings_, *lighting_, attributes, qa)) {
      loaded = true;
      title = document->name();
    }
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
  } else {
    try {
      int version = 0;
      std::unique_ptr<Cxf3ControlWedgeMeasurementFile> document(Cxf3ControlWedgeMeasurementFile::open(path, version));
      if (document) {
        document->setSession(RunningWorkflow::session());
        document->setWorkflowAttributesModel(WorkflowModel::instance());
      }
      // The title is the one of the document that read.
      if (document && document->loadWorkflow(qa, attributes, currentPrintQAWorkflowCharts())) {
        offerPrintQAListConditions(qa);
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
