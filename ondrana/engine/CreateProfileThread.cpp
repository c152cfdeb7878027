#include "CreateProfileThread.h"

#include "Exception.h"
#include "LinkProfileWorkflow.h"
#include "ProfileBuildHooks.h"
#include "TestChartInfo.h"
#include "VantorSDKWrapper.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

namespace ProfileBuildHooks {
std::function<bool(DisplayProfileWrapper*)> buildDisplayProfile;
std::function<bool(DisplayProfileWrapper*, const QString&, const QString&)> saveDisplayProfile;
std::function<bool(const QString&, int&)> createScannerProfile;
} // namespace ProfileBuildHooks

namespace {

// The condition recorded for the first data set of the current workflow;
// -1 when none is recorded or no workflow is current.
int currentMeasurementCondition() {
  try {
    return WorkFlow::getInstance()->measurementCondition(0);
  } catch (const Exception&) {
    return -1;
  }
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
  patches_ = chart.getPatches(QStringLiteral("Core"));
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

void CreateProfileThread::startCreation(DisplayProfileWrapper* displayProfile, const QString& cxfText,
                                        const QString& path, bool alreadyBuilt) {
  displayProfile_ = displayProfile;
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
  namespace hooks = ProfileBuildHooks;
  // A printer-kind start that was not a printer start leaves the records
  // unset: that is a failed build, not a crash.
  const bool printerRecords = chart_ && settings_ && lighting_;
  switch (kind_) {
    case 1:
    case 2:
    case 3:
    case 4:
      if (needsBuild_ && !(hooks::buildDisplayProfile && hooks::buildDisplayProfile(displayProfile_)))
        result = false;
      else
        result = hooks::saveDisplayProfile && hooks::saveDisplayProfile(displayProfile_, cxfText_, path_);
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
      result = hooks::createScannerProfile && hooks::createScannerProfile(path_, status);
      break;
    case 20:
      // The current device-link workflow builds with its own control; no
      // such workflow is a failed build.
      if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance())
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
