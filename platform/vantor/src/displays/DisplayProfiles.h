#pragma once
// Display-profile bindings and display-profile parameters.

#include "core/Handles.h"
#include "namevaluemap/NameValueMap.h"

#include <string>
#include <vector>

namespace vantor {

// A display profile bound to displays (KvDisplayProfileMatchDisplaysCreate).
class DisplayProfile : public TypedObject<Kind::DisplayProfile> {
 public:
  std::string profilePath;
  std::string description;
  std::vector<int32_t> displays;  // indexes in the display list when bound
};

// The parameters of a display profile's build.
class DisplayParams : public TypedObject<Kind::DisplayParams> {
 public:
  // Ambient illuminance in lux; below 0 until a measurement sets it.
  double ambientLux = -1;
  bool useCiecam02 = false;
  NameValuePairs customAttributes;
};

} // namespace vantor
