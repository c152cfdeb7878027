#pragma once
// The profiles the engine makes itself: the programs' resource profiles
// (built into the bundles at build time by tools/MakeResourceProfiles) and
// the reference profiles of the tests.

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::builtin {

struct ResourceProfile {
  std::string fileName;
  std::vector<uint8_t> bytes;
};

// Every resource profile of the programs' "profiles" folder, serialised with
// the engine's creator signature.
std::vector<ResourceProfile> resourceProfiles();

// Single profiles by kind.
std::vector<uint8_t> srgbProfile();
std::vector<uint8_t> labProfile(const std::string& description, int majorVersion);
std::vector<uint8_t> xyzProfile(const std::string& description);
// A generic CMYK printer: an analytic ink model (below) sampled into A2B0 and
// B2A0 tables. blackStrength 0 prints neutrals with CMY only, 1 replaces the
// whole grey component with black.
std::vector<uint8_t> cmykProfile(const std::string& description, double blackStrength);

// The ink model of cmykProfile, both ways (CMYK 0..1, CIELAB D50).
void cmykToLab(const double cmyk[4], double lab[3]);
void labToCmyk(const double lab[3], double blackStrength, double cmyk[4]);

} // namespace vantor::builtin
