#pragma once
// The scanner-profiling workflow (types 16 and 17): an input profile for a
// scanner or camera from an image of a reference target.

#include "WorkFlow.h"

#include <condition_variable>
#include <mutex>

class ScannerProfileWorkflow : public WorkFlow {
  Q_OBJECT
 public:
  explicit ScannerProfileWorkflow(int workflowType = 17, QObject* parent = nullptr);
  // Stops being the current workflow first, then waits for a build still
  // running on the profile-building thread: it reads this object until it
  // returns.
  ~ScannerProfileWorkflow() override;

  // The current workflow when it is a scanner workflow, else null; never
  // logs.
  static ScannerProfileWorkflow* getInstance();

  // Counts a build as running before it starts: the profile-building thread
  // calls it while it holds the current-workflow lock (WorkFlow::withCurrent)
  // in which it found this workflow, so that a destructor starting after the
  // lock is let go waits for the build.
  void registerBuild();
  // Builds the input profile at `path` through the engine's input-profile
  // parameters, on the profile-building thread; `status` receives the
  // engine's code (0 until the engine is asked). A build that cannot be made
  // is an error line in the scanner log and false.
  bool buildScannerProfile(const QString& path, int& status);

 private:
  std::mutex buildLock_;
  std::condition_variable buildEnded_;
  bool building_ = false;
};
