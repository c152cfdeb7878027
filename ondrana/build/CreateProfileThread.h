#pragma once
// Builds one ICC profile off the user-interface thread and reports its end
// with one signal. The kind of build follows the workflow type it is made
// for: each start makes the job of that kind from copies of the records it
// is handed, taken then, so the caller may change or drop them as soon as
// the start returns.

#include "build/ProfileBuildJob.h"
#include "core/WorkflowKind.h"

#include <QString>
#include <QThread>

#include <cstdint>
#include <functional>
#include <memory>

class LightingInfo;
struct LinkProfileInfo;
struct PrinterBuildRunning;
class ProfileSettingsInfo;
class REZInfo;
class TestChartInfo;

class CreateProfileThread : public QThread {
  Q_OBJECT
 public:
  explicit CreateProfileThread(WorkflowKind workflow);
  ~CreateProfileThread() override;

  // Printer (5, 6), optimisation (7) and transmissive (29, 30) builds: the
  // chart with its "Core" patches, the settings, the light, the
  // measurement model's chart and the profile it optimises are copied now.
  // An optimisation corrects under the measurement condition of the
  // current workflow's first data set (WorkFlow::
  // currentMeasurementCondition), -1 for none. `running` is what the caller
  // read of the running workflow and the measurement model for it
  // (build/PrinterProfileBuild.h); the thread reads neither.
  void startPrinterCreation(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                            const QString& path, int measurementCondition, const PrinterBuildRunning& running);
  // REZ builds (8): the same copies and the brightener record's.
  void startREZCreation(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                        REZInfo& rezInfo, const QString& path, const PrinterBuildRunning& running);
  // Display builds (1 to 4): saves the profile of the engine's display
  // profile object (DisplayProfileWrapper) with the CxF3 text, building it
  // first unless it is already built. The object stays the caller's, alive
  // until the signal has arrived.
  void startCreation(int64_t displayProfileObject, const QString& cxfText, const QString& path, bool alreadyBuilt);
  // Scanner (16, 17) and device-link (20) builds: the workflow of that
  // kind builds its profile itself (its progress control is the workflow's,
  // and a workflow that ends waits for the build it registered), so the
  // caller hands over how: `build` runs on the building thread, finds the
  // current workflow of its kind and builds, or answers false when there is
  // none (ScannerProfileWorkflow::buildCurrent, LinkProfileWorkflow::
  // buildCurrent). The link record is the workflow's own and is not read
  // here.
  using WorkflowBuild = std::function<bool(const QString& path, int& status)>;
  void startScannerCreation(const QString& path, WorkflowBuild build);
  void startLinkCreation(const LinkProfileInfo* linkSettings, const QString& path, WorkflowBuild build);

  WorkflowKind kind() const { return kind_; }
  // The error text an optimisation left; read after the signal.
  QString errorText() const { return job_ ? job_->errorText() : QString(); }

 signals:
  // Emitted once at the end of run, from the building thread: the build's
  // result and the engine status it wrote (0 for display builds).
  void sgProfilingThreadFinished(bool result, int status);

 protected:
  void run() override;

 private:
  // Runs the job, which replaces the one of an earlier start.
  void startJob(std::unique_ptr<ProfileBuildJob> job);
  // The job of this thread's kind from what a start handed over; a printer
  // kind without its records gets the failing job.
  struct Handed;
  std::unique_ptr<ProfileBuildJob> jobForKind(Handed& handed) const;

  const WorkflowKind kind_;
  std::unique_ptr<ProfileBuildJob> job_;
};
