#pragma once
// An observer of the toolkit's message streams: update() receives each
// message of the stream it is attached to, possibly on another thread.

#include <string>

class ILogMessageObserver {
 public:
  ILogMessageObserver();
  virtual ~ILogMessageObserver();
  virtual void update(const std::string& message) = 0;
  virtual void status(int value) = 0;
};
