#pragma once
// Errors of the colour values go to stream 0 of the toolkit's logger with the
// reporting source position as "file:line".

#include "core/MultiLogger.h"

#include <QString>

namespace KvCT {

inline void logValueError(const QString& location, const QString& text) {
  if (LogStream* stream = ColorToolsLogger::getStream(0))
    stream->error(location, text);
}

}  // namespace KvCT

#define KVCT_VALUE_ERROR(text) ::KvCT::logValueError(QStringLiteral(__FILE__ ":%1").arg(__LINE__), (text))
