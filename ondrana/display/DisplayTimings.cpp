#include "display/DisplayTimings.h"

namespace {
DisplayTimings& table() {
  static DisplayTimings timings;
  return timings;
}
}  // namespace

const DisplayTimings& DisplayTimings::current() { return table(); }

DisplayTimings DisplayTimings::setCurrent(const DisplayTimings& timings) {
  const DisplayTimings previous = table();
  table() = timings;
  return previous;
}
