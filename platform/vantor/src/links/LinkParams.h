#pragma once
// Device-link parameters: the two measured conditions and how the link
// maps one onto the other (see VantorProfiling.h for the engine's names of
// the sides).

#include "blackgen/BlackGeneration.h"
#include "core/Handles.h"
#include "creator/PrinterModel.h"

#include <array>
#include <optional>
#include <vector>

namespace vantor::links {

// One condition: its device space and measured chart. Device values are
// held as four inks 0..1; RGB is held as its complements (1 - R, 1 - G,
// 1 - B) with no black, so that paper white is zero ink on both kinds.
struct Side {
  int32_t space = KV_CS_CMYK;
  std::vector<creator::Sample> samples;
  double saturation = 50, contrast = 50;  // 0..100, 50 neutral
  double smoothing = 50;                  // 0..100
};

struct Preserve {
  bool on = false;
  int toneRange = 100, colorRange = 0, solidMapping = 1;
};

constexpr int kPreserveComponents = 7;  // C, Y, M, K, R, G, B in the engine's order

struct Settings {
  Side source;  // the link's output
  Side target;  // the link's input
  int32_t version = 4;
  int32_t embeddedVersion = -1;
  int32_t mapping = 1;    // 0 absolute, 1 relative, 2 relative + BPC, 3 perceptual
  int32_t inkLimit = -1;  // percent; -1 none
  int32_t linkType = 0;
  std::optional<BlackGeneration> black;
  int32_t grid = 17;
  std::array<Preserve, kPreserveComponents> preserve{};
};

class LinkParams : public TypedObject<Kind::LinkParams> {
 public:
  LinkParams(int32_t sourceSpace, int32_t targetSpace) {
    settings.source.space = sourceSpace;
    settings.target.space = targetSpace;
  }
  Settings settings;
};

} // namespace vantor::links
