#pragma once
// Display-profile bindings and display-profile parameters.

#include "colors/Color.h"
#include "core/Handles.h"
#include "namevaluemap/NameValueMap.h"

#include <array>
#include <optional>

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

  // Targets and build settings (codes in VantorProfiling.h).
  double contrastRatio = 0;
  double blackLuminance = 0;
  int32_t iterativeGridPoints = 0;
  int32_t initialPatchSet = 0;
  NameValuePairs dictTag;
  bool writeMmodTag = false;
  std::array<uint32_t, 4> mmod{};  // manufacturer, model, serial number, date
  int32_t profileVersion = 4;
  int32_t embeddedProfileVersion = -1;
  int32_t chromaticAdaptation = 2;
  int32_t profileType = 1;
  int32_t displayType = 1;
  int32_t gammaType = 0;
  double gamma = 2.2;
  std::array<double, 4> customGamma{1.0, 0.0, 0.0, 0.0};  // scale, offset, slope, breakpoint
  int32_t whitePointType = 0;
  int32_t illuminant = 2;
  int32_t daylightKelvin = 6504;
  std::array<double, 3> whiteYxy{1.0, 0.3127, 0.3290};
  std::string measuredWhiteName;
  std::optional<Color> measuredWhite;
  int32_t luminanceType = 0;
  double targetLuminance = 120.0;
  bool hitTargetLuminance = true;
  std::string measuredLuminanceName;
  std::optional<Color> measuredLuminance;
  bool hasInternalLuts = false;
  bool applyLinearVideoLuts = false;
};

namespace displays {

// The bytes of a readable display profile, else the error code the callers
// distinguish: KV_ERR_OPEN_PROFILE for a file that cannot be read,
// KV_ERR_NOT_VALID_ICC for no display ('mntr') profile.
std::vector<uint8_t> displayProfileBytes(const std::string& path);
// Writes a display's profile file atomically, making its folder where
// needed: KV_OK or the file's error code.
int64_t writeProfileFile(const std::string& target, const std::vector<uint8_t>& bytes);

} // namespace displays

} // namespace vantor
