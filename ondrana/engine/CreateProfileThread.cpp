#include "engine/CreateProfileThread.h"

#include "displayprofile/DisplayProfileWrapper.h"
#include "workflow/LinkProfileWorkflow.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

namespace {

// The condition recorded for the first data set of the current workflow;
// -1 when none is recorded or no workflow is current. Read under the
// current-workflow lock: the interface thread may replace the workflow.
int currentMeasurementCondition() {
  int condition = -1;
  WorkFlow::withCurrent([&condition](WorkFlow* current) {
    if (current)
      condition = current->measurementCondition(0);
  });
  return condition;
}

// The current workflow of the kind with a build registered in it, or null.
// Both happen under the current-workflow lock: a workflow replaced after
// that waits in its destructor for the build instead of going away under it.
template <typename Kind>
Kind* currentWorkflowForBuild() {
  Kind* workflow = nullptr;
  WorkFlow::withCurrent([&workflow](WorkFlow*) {
    workflow = Kind::getInstance();
    if (workflow)
      workflow->registerBuild();
  });
  return workflow;
}

}  // namespace

CreateProfileThread::CreateProfileThread(int workflowType) : QThread(nullptr), kind_(workflowType) {}

CreateProfileThread::~CreateProfileThread() = default;

void CreateProfileThread::startPrinterCreation(TestChartInfo& chart, ProfileSettingsInfo& settings,
                                               LightingInfo& lighting, const QString& path) {
  chart_ = &chart;
  settings_ = &settings;
  lighting_ = &lighting;
  path_ = path;
  // Copied here, on the user-interface thread, so the build never reads a
  // list the pages may change meanwhile.
  patches_ = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  optimizeProfilePath_ = chart.getOptimizeProfile();
  start();
}

void CreateProfileThread::startREZCreation(TestChartInfo& chart, ProfileSettingsInfo& settings,
                                           LightingInfo& lighting, REZInfo& rezInfo, const QString& path) {
  chart_ = &chart;
  settings_ = &settings;
  lighting_ = &lighting;
  rezInfo_ = &rezInfo;
  path_ = path;
  start();
}

void CreateProfileThread::startCreation(int64_t displayProfileObject, const QString& cxfText, const QString& path,
                                        bool alreadyBuilt) {
  displayProfileObject_ = displayProfileObject;
  cxfText_ = cxfText;
  path_ = path;
  needsBuild_ = !alreadyBuilt;
  start();
}

void CreateProfileThread::startScannerCreation(const QString& path) {
  path_ = path;
  start();
}

void CreateProfileThread::startLinkCreation(void* linkSettings, const QString& path) {
  linkSettings_ = linkSettings;
  path_ = path;
  start();
}

void CreateProfileThread::run() {
  // Made at start-up on the user-interface thread; here it is only read.
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  int status = 0;
  bool result = false;
  // A printer-kind start that was not a printer start leaves the records
  // unset: that is a failed build, not a crash.
  const bool printerRecords = chart_ && settings_ && lighting_;
  switch (kind_) {
    case 1:
    case 2:
    case 3:
    case 4:
      // The object logs its failures to the display log; the status stays 0.
      if (needsBuild_ && !DisplayProfileWrapper::buildProfile(displayProfileObject_))
        result = false;
      else
        result = DisplayProfileWrapper::saveProfile(displayProfileObject_, cxfText_, path_);
      break;
    case 5:
    case 6:
      result = printerRecords && wrapper->createPrinterProfile(path_, *settings_, *lighting_, *chart_, patches_, status);
      break;
    case 7: {
      const int condition = currentMeasurementCondition();
      result = chart_ && settings_ &&
               wrapper->optimizePrinterProfile(path_, optimizeProfilePath_, *settings_, *chart_, patches_, errorText_,
                                               condition, WorkflowModel::workflowType(), status);
      break;
    }
    case 8:
      result = printerRecords && rezInfo_ &&
               wrapper->createREZPrinterProfile(path_, *chart_, *settings_, *lighting_, *rezInfo_, status);
      break;
    case 16:
    case 17:
      // The current scanner workflow builds; no such workflow is a failed
      // build.
      if (ScannerProfileWorkflow* scanner = currentWorkflowForBuild<ScannerProfileWorkflow>())
        result = scanner->buildScannerProfile(path_, status);
      break;
    case 20:
      // The current device-link workflow builds with its own control; no
      // such workflow is a failed build.
      if (LinkProfileWorkflow* link = currentWorkflowForBuild<LinkProfileWorkflow>())
        result = link->createDeviceLinkProfile(&status);
      break;
    case 29:
    case 30:
      result = printerRecords && wrapper->createTransmissiveProfile(path_, *chart_, *settings_, *lighting_, status);
      break;
    default:
      result = true;
      break;
  }
  emit sgProfilingThreadFinished(result, status);
}
