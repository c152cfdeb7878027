#pragma once
// A display profile: its display parameters come from the embedded CxF3 data.

#include "Profile.h"

class DisplayProfile : public Profile {
 public:
  DisplayProfile() = default;
  ~DisplayProfile() override;

  bool usesCIECAM02() override;
  bool ambientLux(double& out) override;
  virtual bool createDisplayParams();
};
