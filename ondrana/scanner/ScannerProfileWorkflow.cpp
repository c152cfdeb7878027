#include "ScannerProfileWorkflow.h"

#include "Binder.h"
#include "Customization.h"
#include "Logger.h"
#include "ScannerLog.h"

ScannerProfileWorkflow::ScannerProfileWorkflow(int workflowType, QObject* parent) : WorkFlow(workflowType, parent) {}

ScannerProfileWorkflow::~ScannerProfileWorkflow() {
  // No build thread can find this workflow after this; one that found it
  // before has registered its build and is waited for.
  withdraw();
  std::unique_lock<std::mutex> lock(buildLock_);
  buildEnded_.wait(lock, [this] { return !building_; });
}

ScannerProfileWorkflow* ScannerProfileWorkflow::getInstance() {
  try {
    return qobject_cast<ScannerProfileWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    return nullptr;
  }
}

void ScannerProfileWorkflow::registerBuild() {
  std::lock_guard<std::mutex> lock(buildLock_);
  building_ = true;
}

bool ScannerProfileWorkflow::buildScannerProfile(const QString& path, int& status) {
  registerBuild();
  status = 0;
  Logger* log = scannerLog();
  try {
    // Both kinds of target are built through the engine's input-profile
    // parameters; an engine without them cannot make a scanner profile.
    auto& engine = vdt::binder::vantor();
    for (const char* name : {"KvProfileInputParamsCreate", "KvProfileScannerCreate", "KvProfileScannerGenericCreate"})
      engine.symbol(name);
    // The target's patches come from the target image of the scanner pages;
    // without them there is nothing to build from.
    log->error(LOG_LOCATION, QStringLiteral("Failed to create profile %1: no target patches.").arg(path));
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    log->error(LOG_LOCATION,
               QStringLiteral("Failed to create profile %1: %2").arg(path, QString::fromUtf8(missing.what())));
  }
  {
    // Told under the lock: the destructor may go on, and take the condition
    // with it, as soon as the lock is free.
    std::lock_guard<std::mutex> lock(buildLock_);
    building_ = false;
    buildEnded_.notify_all();
  }
  return false;
}
