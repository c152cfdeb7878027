#pragma once
// Scanner input profiles: the parameters of a build with the figures it
// leaves, and the built profile with the statistics of its file.

#include "core/Handles.h"
#include "input/ScannerModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

class InputParams : public TypedObject<Kind::InputParams> {
 public:
  int32_t version = 4;
  int32_t embeddedVersion = -1;
  input::ScanFigures figures;
};

// The mean differences of one set of patches.
struct DeltaEMeans {
  double de76 = 0, de2000 = 0, cmc = 0;
};

class InputProfile : public TypedObject<Kind::InputProfile> {
 public:
  std::string path;
  DeltaEMeans all, inGamut;
  int32_t inGamutCount = 0;
  int32_t outOfGamutCount = 0;
};

namespace input {

// The profile file of a fitted model; empty when LittleCMS cannot make it.
std::vector<uint8_t> profileBytes(const ScannerModel& model, int version, const std::string& description);

// Applies the profile (its bytes) to the scanned colours through LittleCMS
// and compares the result with the references; KV_ERR_NOT_VALID_ICC when
// LittleCMS cannot open or apply it.
void measureProfile(const std::vector<uint8_t>& bytes, const std::vector<ScanPatch>& patches, InputProfile& out);

} // namespace input
} // namespace vantor
