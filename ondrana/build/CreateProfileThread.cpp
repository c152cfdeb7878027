/*
 * Turns each start call into one build job and runs it on the thread. A start gathers its inputs
 * in a Handed on the caller's thread, jobForKind picks the job by the kind fixed at construction,
 * and startJob stores it before the thread starts; run then executes it and emits the result. The
 * kind, not the start method, decides the job, so a start must suit the kind or the job lacks its
 * inputs. The job stays in job_ after the run so that its error text can still be read.
 */
#include "build/CreateProfileThread.h"

#include "build/PrinterProfileBuild.h"
#include "build/ProfileBuildJobs.h"
#include "core/WorkflowKind.h"
#include "formats/cxf3/Cxf3REZProfileFile.h"

#include <optional>

namespace {

// The scanner and device-link workflows build their profiles themselves,
// as their caller said at the start. No such workflow is a failed build.
class WorkflowBuildJob : public ProfileBuildJob {
 public:
  WorkflowBuildJob(QString path, CreateProfileThread::WorkflowBuild build)
      : path_(std::move(path)), build_(std::move(build)) {}
  // An empty function answers false here instead of throwing std::bad_function_call on the
  // building thread; status then keeps the 0 that run gave it.
  bool run(int& status) override { return build_ && build_(path_, status); }

 private:
  const QString path_;
  const CreateProfileThread::WorkflowBuild build_;
};

}  // namespace

// What a start handed over, copied there.
struct CreateProfileThread::Handed {
  QString path;
  // Filled by the printer and REZ starts only. jobForKind moves the snapshot out, so one Handed
  // can serve one job.
  std::optional<PrinterBuildSnapshot> printer;
  std::shared_ptr<REZInfo> rez;
  DisplayBuildSnapshot display;
  int measurementCondition = -1;
  WorkflowBuild workflowBuild;
};

CreateProfileThread::CreateProfileThread(WorkflowKind workflow) : QThread(nullptr), kind_(workflow) {}

// Does not wait for run, so the owner must let the thread finish first: Qt treats the destruction
// of a running QThread as fatal.
CreateProfileThread::~CreateProfileThread() = default;

std::unique_ptr<ProfileBuildJob> CreateProfileThread::jobForKind(Handed& handed) const {
  const WorkflowKind kind = kind_;
  if (isDisplayProfiling(kind)) {
    handed.display.path = handed.path;
    return std::make_unique<DisplayBuildJob>(handed.display);
  }
  switch (kind) {
    case WorkflowKind::PrinterProfileEasy:
    case WorkflowKind::PrinterProfilePro:
      // Without records the answer is still a job, not null, so the thread runs and the caller
      // gets its finishing signal as for other builds.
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
    case WorkflowKind::DeviceLinkProfile:
      return std::make_unique<WorkflowBuildJob>(handed.path, std::move(handed.workflowBuild));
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
                                               LightingInfo& lighting, const QString& path,
                                               int measurementCondition, const PrinterBuildRunning& running) {
  Handed handed;
  handed.path = path;
  handed.printer = takePrinterBuildSnapshot(chart, settings, lighting, running);
  // Other kinds keep the default: a condition of 2 passed for PrinterProfilePro leaves -1 in the
  // Handed.
  if (kind_ == WorkflowKind::PrinterProfileOptimization) handed.measurementCondition = measurementCondition;
  startJob(jobForKind(handed));
}

void CreateProfileThread::startREZCreation(TestChartInfo& chart, ProfileSettingsInfo& settings,
                                           LightingInfo& lighting, REZInfo& rezInfo, const QString& path,
                                           const PrinterBuildRunning& running) {
  Handed handed;
  handed.path = path;
  handed.printer = takePrinterBuildSnapshot(chart, settings, lighting, running);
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

void CreateProfileThread::startScannerCreation(const QString& path, WorkflowBuild build) {
  Handed handed;
  handed.path = path;
  handed.workflowBuild = std::move(build);
  startJob(jobForKind(handed));
}

void CreateProfileThread::startLinkCreation(const LinkProfileInfo*, const QString& path, WorkflowBuild build) {
  Handed handed;
  handed.path = path;
  handed.workflowBuild = std::move(build);
  startJob(jobForKind(handed));
}

// Call it only when no run is under way. Assigning job_ destroys the earlier job, which run would
// still be using, and QThread::start does nothing while the thread runs.
void CreateProfileThread::startJob(std::unique_ptr<ProfileBuildJob> job) {
  job_ = std::move(job);
  start();
}

void CreateProfileThread::run() {
  int status = 0;
  const bool result = job_ && job_->run(status);
  // Emitted before run returns, so a slot in another thread may run while isFinished() is still
  // false; wait for the thread before deleting this object.
  emit sgProfilingThreadFinished(result, status);
}
