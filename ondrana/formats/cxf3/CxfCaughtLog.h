#pragma once
// Shared by the CxF3 files: how a caught exception reaches a file's log.

#include "engine/Exception.h"
#include "core/MultiLogger.h"

#include <exception>

// The text of a caught exception goes to the stream's message line; nothing
// without a stream.
inline void logCaughtException(LogStream* log, const std::exception& caught) {
  if (!log)
    return;
  if (const auto* ours = dynamic_cast<const Exception*>(&caught))
    log->message(ours->message());
  else
    log->message(QString::fromStdString(caught.what()));
}
