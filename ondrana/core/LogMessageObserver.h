#pragma once
// Forwards the toolkit's stream messages into a log file as information lines.

#include "core/ILogMessageObserver.h"

class Logger;

class LogMessageObserver : public ILogMessageObserver {
 public:
  explicit LogMessageObserver(Logger* target);
  void update(const std::string& message) override;
  void status(int value) override;

 private:
  Logger* target_;
};
