/*
 * Looks up the scanner log by a name built from the application's.
 */
#include "scanner/ScannerLog.h"

#include "core/Product.h"
#include "core/Logger.h"

Logger* scannerLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("ScannerLogger.txt"));
}
