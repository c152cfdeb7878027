/*
 * Decodes each message from UTF-8, echoes it to the debug output and passes it on if a target
 * logger was given; status values are ignored.
 */
#include "core/LogMessageObserver.h"

#include "core/Logger.h"

#include <QtDebug>

LogMessageObserver::LogMessageObserver(Logger* target) : target_(target) {}

void LogMessageObserver::update(const std::string& message) {
  const QString text = QString::fromUtf8(message.data(), int(message.size()));
  qDebug().noquote() << "LogMessageObserver::update = " << text;
  if (target_)
    target_->info(text);
}

void LogMessageObserver::status(int) {}
