#include "build/CreateProfileThread.h"

#include "build/ProfileBuildJobs.h"
#include "cxf3/Cxf3ProfileFile.h"
#include "cxf3/Cxf3REZProfileFile.h"
#include "core/WorkflowKind.h"
#include "workflow/LinkProfileWorkflow.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "workflow/WorkFlow.h"

#include <optional>

namespace {

// The condition recorded for the first data set of the current workflow;
// -1 when none is recorded or no workflow is current. Read under the
// current-workflow lock, at the start.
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

// The scanner and device-link workflows build their profiles themselves:
// their build's progress control is the workflow's, which its pages read
// and stop, and a workflow that ends waits in its destructor for the build
// it registered. So these two jobs find their workflow when they run, under
// the current-workflow lock, and a workflow that ended after the start is
// not built. No such workflow is a failed build.
class ScannerBuildJob : public ProfileBuildJob {
 public:
  explicit ScannerBuildJob(QString path) : path_(std::move(path)) {}
  bool run(int& status) override {
    ScannerProfileWorkflow* scanner = currentWorkflowForBuild<ScannerProfileWorkflow>();
    return scanner && scanner->buildScannerProfile(path_, status);
  }

 private:
  const QString path_;
};

class LinkBuildJob : public ProfileBuildJob {
 public:
  bool run(int& status) override {
    LinkProfileWorkflow* link = currentWorkflowForBuild<LinkProfileWorkflow>();
    return link && link->createDeviceLinkProfile(&status);
  }
};

}  // namespace

// What a start handed over, copied there.
struct CreateProfileThread::Handed {
  QString path;
  std::optional<PrinterBuildSnapshot> printer;
  std::shared_ptr<REZInfo> rez;
  DisplayBuildSnapshot display;
  int measurementCondition = -1;
};

CreateProfileThread::CreateProfileThread(int workflowType) : QThread(nullptr), kind_(workflowType) {}

CreateProfileThread::~CreateProfileThread() = default;

std::unique_ptr<ProfileBuildJob> CreateProfileThread::jobForKind(Handed& handed) const {
  const WorkflowKind kind = toWorkflowKind(kind_);
  if (isDisplayProfiling(kind)) {
    handed.display.path = handed.path;
    return std::make_unique<DisplayBuildJob>(handed.display);
  }
  switch (kind) {
    case WorkflowKind::PrinterProfileEasy:
    case WorkflowKind::PrinterProfilePro:
      if (handed.printer)
        return std::make_unique<PrinterBuildJob>(handed.path, std::move(*handed.printer));
      return std::make_unique<MissingRecordsJob>();
    case WorkflowKind::PrinterProfileOptimization:
      if (handed.printer)
        return std::make_unique<OptimizationBuildJob>(handed.path, std::move(*handed.printer),
                                                      handed.measurementCondition);
      return std::make_unique<MissingRecordsJob>();
    case WorkflowKind::PrinterProfileREZ:
      if (handed.printer && handed.rez)
        return std::make_unique<REZBuildJob>(handed.path, std::move(*handed.printer), handed.rez);
      return std::make_unique<MissingRecordsJob>();
    case WorkflowKind::BasicScannerProfile:
    case WorkflowKind::ScannerProfile:
      return std::make_unique<ScannerBuildJob>(handed.path);
    case WorkflowKind::DeviceLinkProfile:
      return std::make_unique<LinkBuildJob>();
    case WorkflowKind::PrinterTransmissiveProfile:
    case WorkflowKind::PrinterTarvoTransmissiveProfile:
      if (handed.printer)
        return std::make_unique<TransmissiveBuildJob>(handed.path, std::move(*handed.printer));
      return std::make_unique<MissingRecordsJob>();
    default:
      return std::make_unique<NoBuildJob>();
  }
}

void CreateProfileThread::startPrinterCreation(TestChartInfo& chart, ProfileSettingsInfo& settings,
                                               LightingInfo& lighting, const QString& path) {
  Handed handed;
  handed.path = path;
  handed.printer = takePrinterBuildSnapshot(chart, settings, lighting);
  if (toWorkflowKind(kind_) == WorkflowKind::PrinterProfileOptimization)
    handed.measurementCondition = currentMeasurementCondition();
  startJob(jobForKind(handed));
}

void CreateProfileThread::startREZCreation(TestChartInfo& chart, ProfileSettingsInfo& settings,
                                           LightingInfo& lighting, REZInfo& rezInfo, const QString& path) {
  Handed handed;
  handed.path = path;
  handed.printer = takePrinterBuildSnapshot(chart, settings, lighting);
  handed.rez = copyREZInfoForBuild(rezInfo);
  startJob(jobForKind(handed));
}

void CreateProfileThread::startCreation(int64_t displayProfileObject, const QString& cxfText, const QString& path,
                                        bool alreadyBuilt) {
  Handed handed;
  handed.path = path;
  handed.display.displayProfileObject = displayProfileObject;
  handed.display.cxfText = cxfText;
  handed.display.needsBuild = !alreadyBuilt;
  startJob(jobForKind(handed));
}

void CreateProfileThread::startScannerCreation(const QString& path) {
  Handed handed;
  handed.path = path;
  startJob(jobForKind(handed));
}

void CreateProfileThread::startLinkCreation(const LinkProfileInfo*, const QString& path) {
  Handed handed;
  handed.path = path;
  startJob(jobForKind(handed));
}

void CreateProfileThread::startJob(std::unique_ptr<ProfileBuildJob> job) {
  job_ = std::move(job);
  start();
}

void CreateProfileThread::run() {
  int status = 0;
  const bool result = job_ && job_->run(status);
  emit sgProfilingThreadFinished(result, status);
}
