/*
 * Judges a name by its ending, without opening the file.
 */
#include "core/AssetFileNames.h"

bool isIccProfileFileName(const QString& name) {
  return name.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
         name.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive);
}
