#pragma once
// A display profile: its display parameters (ambient light, CIECAM02 flag)
// come from the CxF3 data embedded in it.

#include "formats/cxf3/Profile.h"

class DisplayProfile : public Profile {
 public:
  DisplayProfile() = default;
  ~DisplayProfile() override;

  bool usesCIECAM02() override;
  bool ambientLux(double& out) override;
  // Makes the display parameters and fills them from the embedded CxF3
  // data; a profile without such data keeps the engine's defaults (true).
  virtual bool createDisplayParams();
};
