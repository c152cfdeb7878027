/*
 * Keeps one process-wide monitor interface, built on first request; setting another, or null,
 * destroys the held one, so pointers fetched earlier must not be used afterwards.
 */
#include "display/Cncs_EizoIF_mac.h"

namespace eizointerface {
std::unique_ptr<Cncs_EizoIF_base>& slot() {
  static std::unique_ptr<Cncs_EizoIF_base> held;
  return held;
}
}  // namespace eizointerface

Cncs_EizoIF_base* monitorInterface() {
  if (!eizointerface::slot())
    eizointerface::slot() = std::make_unique<Cncs_EizoIF_mac>();
  return eizointerface::slot().get();
}

void setMonitorInterface(std::unique_ptr<Cncs_EizoIF_base> replacement) {
  eizointerface::slot() = std::move(replacement);
}
