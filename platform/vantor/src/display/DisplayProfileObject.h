#pragma once
// The display profile object of a calibration run: its parameters, the
// patches it proposes, the measured patches and flare, and the calibration
// and profile it builds from them.

#include "display/DisplayCalibration.h"

#include <mutex>
#include <optional>
#include <vector>

namespace vantor {

class DisplayProfileObject : public TypedObject<Kind::DisplayProfileObject> {
 public:
  explicit DisplayProfileObject(DisplayParams p) : params(std::move(p)) {}
  ~DisplayProfileObject() override;

  // Guards everything below: a build runs on the program's profile thread.
  std::mutex mutex;
  DisplayParams params;
  std::vector<display::Reading> readings;
  std::vector<display::Vec3> flare;
  int passesGiven = 0;
  std::optional<display::CalibratedDisplay> built;

  // The colours last handed out, the object's until the same call again.
  std::vector<int64_t> nextTargets, previewTargets, colorTargets;

  // The RGB colours of pass 1 and pass 2 (0..255).
  std::vector<display::Vec3> firstPass() const;
  std::vector<display::Vec3> secondPass() const;
  display::Vec3 meanFlare() const;
};

// The colour space a display is matched to, with its published primaries
// and white (x, y of red, green, blue, white); native has none.
class DisplayMatchingParams : public TypedObject<Kind::DisplayMatchingParams> {
 public:
  int32_t colorSpace = 7;
  std::optional<std::array<double, 8>> primaries;
};

// The published primaries of a matching colour-space code; nothing for
// native (7) and for codes the engine does not match to.
bool isMatchingColorSpace(int32_t code);
std::optional<std::array<double, 8>> matchingPrimaries(int32_t code);

} // namespace vantor
