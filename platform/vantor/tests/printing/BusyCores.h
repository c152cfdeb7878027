#pragma once
// Other programs keeping cores busy while a benchmark builds: one spinning
// shell (`while :; do :; done`) pinned to each of the first cores this
// process may run on, for as long as the object lives. A build is measured
// beside them as a user's machine runs it, never idle.

#include <sys/types.h>

#include <vector>

namespace vantor::test {

class BusyCores {
 public:
  // `percent` of the cores, rounded down (50 on fifteen cores: seven), each
  // kept busy by one spinner; past 100 the cores take a second spinner
  // each in turn (200: two on every core).
  explicit BusyCores(int percent);
  ~BusyCores();
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

  // The spinners that could be started.
  int spinners() const { return static_cast<int>(spinners_.size()); }

 private:
  std::vector<pid_t> spinners_;
};

// User and system CPU seconds this process has used so far, its threads
// together (the spinners are processes of their own and not counted).
struct CpuTimes {
  double user = 0, system = 0;
  static CpuTimes now();
};

} // namespace vantor::test
