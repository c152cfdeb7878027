#pragma once
// The profiles the engine makes itself without measurements: the programs'
// sRGB, Lab and XYZ resource profiles (written into the bundles at build time
// by tools/MakeResourceProfiles, which builds the CMYK ones from the
// simulated press with the printer-profile creator).

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::builtin {

struct ResourceProfile {
  std::string fileName;
  std::vector<uint8_t> bytes;
};

// These resource profiles (all but the CMYK ones made by the creator) of the programs' "profiles" folder, serialised
// with the engine's creator signature.
std::vector<ResourceProfile> resourceProfiles();

// Single profiles by kind.
std::vector<uint8_t> srgbProfile();
std::vector<uint8_t> labProfile(const std::string& description, int majorVersion);
std::vector<uint8_t> xyzProfile(const std::string& description);
// A display profile of sRGB's primaries and white with linear curves.
std::vector<uint8_t> linearProfile(const std::string& description);
// The resource profile of CMYK with 1..4 extra inks (orange, green, violet,
// light black) on the default paper and inks.
std::vector<uint8_t> plusNResourceProfile(int extraInks);

} // namespace vantor::builtin
