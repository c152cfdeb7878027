#pragma once
// The suite's build of the profiling program: "Verdanto Display" by Korvel,
// without usage data or ambient-light monitoring.

#include "Customization.h"

class VerdantoCustomization : public Customization {
 public:
  VerdantoCustomization();
  QString applicationName() const override;
  QString organizationName() const override;
  bool supportsAmbientMonitoring() const override;
  bool offersUsageData() const override;
};
