#pragma once
// The monitor interface of this platform: it reaches no such monitor, so
// every query answers none or failure.

#include "display/Cncs_EizoIF_base.h"

#include <memory>

class Cncs_EizoIF_mac : public Cncs_EizoIF_base {
 public:
  int openChannel() override { return 0; }
  quint32 lastErrorCode() override { return 0x80000011u; }
  void closeChannel() override {}
  int monitorCount() override { return 0; }
};

// The process-wide monitor interface, made on first use and kept until the
// program ends; shared by the monitor settings and the DDC controller.
Cncs_EizoIF_base* monitorInterface();
// Puts another interface in place (the process owns it from then on); null
// brings back this platform's. For a monitor backend.
void setMonitorInterface(std::unique_ptr<Cncs_EizoIF_base> monitorInterface);
