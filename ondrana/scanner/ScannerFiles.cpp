/*
 * Keeps one temporary folder per process, which Qt deletes at normal exit.
 */
#include "scanner/ScannerFiles.h"

#include <QDir>
#include <QTemporaryDir>

QString scannerTemporaryFolder() {
  static QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("scanner-XXXXXX")));
  return folder.isValid() ? folder.path() : QString();
}
