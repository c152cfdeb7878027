#include "ScannerLog.h"

#include "Customization.h"
#include "Logger.h"

Logger* scannerLog() {
  return Logger::instance(Customization::instance()->applicationName() + QStringLiteral("ScannerLogger.txt"));
}
