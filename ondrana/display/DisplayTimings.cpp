/*
 * Keeps one table for the whole process in a function-local static, so a reference obtained from
 * current() shows the new values after setCurrent.
 */
#include "display/DisplayTimings.h"

#include <cmath>

namespace {
DisplayTimings& table() {
  static DisplayTimings timings;
  return timings;
}
}  // namespace

DisplayTimings DisplayTimings::atPace(double pace) const {
  // Written as a negation so that NaN, too, returns the table unchanged.
  if (!(pace > 0 && pace < 1))
    return *this;
  // Rounding up keeps a positive pause from becoming 0: 250 ms at pace 0.125 is 31.25, so 32.
  const auto part = [pace](int ms) { return static_cast<int>(std::ceil(ms * pace)); };
  DisplayTimings paced = *this;
  for (int* pause : {&paced.patchSettleMs, &paced.readingStepMs, &paced.monitorCommandMs, &paced.runStartMs,
                     &paced.measureDelayMs, &paced.pageStartMs, &paced.runEndMs, &paced.brightnessStepMs})
    *pause = part(*pause);
  return paced;
}

const DisplayTimings& DisplayTimings::current() { return table(); }

DisplayTimings DisplayTimings::setCurrent(const DisplayTimings& timings) {
  const DisplayTimings previous = table();
  table() = timings;
  return previous;
}
