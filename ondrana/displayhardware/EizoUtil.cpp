/*
 * Keeps the process-wide instance in a function-local static and supplies the plain answers: no
 * monitor found, no curves written, a save only logged.
 */
#include "EizoUtil.h"

#include "Logger.h"

namespace {
std::unique_ptr<EizoUtil>& slot() {
  static std::unique_ptr<EizoUtil> util;
  return util;
}
}  // namespace

EizoUtil* EizoUtil::instance() {
  if (!slot())
    slot() = std::make_unique<EizoUtil>();
  return slot().get();
}

// Destroys the former instance, so a pointer obtained earlier from instance() is no longer valid
// afterwards.
void EizoUtil::setInstance(std::unique_ptr<EizoUtil> util) { slot() = std::move(util); }

bool EizoUtil::findMonitor(int) { return false; }

bool EizoUtil::setDisplayLutsFromProfile(int displayIndex, const QString&, QString& errorOut) {
  errorOut = QStringLiteral("No supported monitor on display index %1.").arg(displayIndex);
  return false;
}

void EizoUtil::saveSettings(int monitorIndex, bool) {
  logDisplayInfo(QStringLiteral("Save Settings for a non-eizo pass through for monitor index: %1").arg(monitorIndex));
}
