#pragma once
// Where the toolkit's classes report their failures: stream 0 of the toolkit
// logger, with the reporting source file and line as location.

#include "MultiLogger.h"

#include <QString>

#define KVCT_LOCATION (QStringLiteral(__FILE__ ":") + QString::number(__LINE__))

namespace KvCT {

inline void logToolkitError(const QString& location, const QString& text) {
  if (LogStream* stream = ColorToolsLogger::getStream(0))
    stream->error(location, text);
}

}  // namespace KvCT
