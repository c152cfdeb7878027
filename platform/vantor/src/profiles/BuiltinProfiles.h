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

// These resource profiles of the programs' "profiles" folder, serialised
// with the engine's creator signature.
std::vector<ResourceProfile> resourceProfiles();

// Single profiles by kind.
std::vector<uint8_t> srgbProfile();
std::vector<uint8_t> labProfile(const std::string& description, int majorVersion);
std::vector<uint8_t> xyzProfile(const std::string& description);

} // namespace vantor::builtin
