#pragma once
// The monitor at a point, reached over DDC/CI: the virtual monitor behind a
// screen, or a real one through libddcutil.

#include <memory>
#include <string>

namespace quillon {

class Target {
 public:
  virtual ~Target() = default;
  // The current and maximum value of a VCP code; false when it cannot be read.
  virtual bool get(int code, int& current, int& maximum) = 0;
  virtual bool set(int code, int value) = 0;
  virtual std::string name() = 0;
  virtual std::string deviceId() = 0;
};

// The monitor at the global pixel: QUILLON_OK with the target, else
// QUILLON_NO_MONITOR or QUILLON_NOT_SUPPORTED.
int targetAt(int x, int y, std::unique_ptr<Target>& target);

} // namespace quillon
