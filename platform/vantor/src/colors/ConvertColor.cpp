// KvConvertColor: a colour's coordinates in another of the colorimetric
// spaces XYZ, Yxy, CIELAB and LCh. Only the coordinates change: CIELAB is
// taken against the connection space's D50 white, as everywhere in the
// engine, and whatever travels with the colour (emissive mark, white, user
// data, user maps, locations) goes with the new one. Conversions relative to
// another white or illuminant go through colour-space definitions.

#include "colors/Color.h"
#include "science/Chromaticity.h"

#include <cmath>

namespace vantor {
namespace {

bool isColorimetric(int32_t space) {
  return space == KV_CS_XYZ || space == KV_CS_YXY || space == KV_CS_LAB || space == KV_CS_LCH;
}

// The coordinates of `c` (a colorimetric colour) in `target`.
Coordinates convertedCoordinates(const Color& c, int32_t target) {
  using namespace science;
  if (c.space == target)
    return c.coords;
  // XYZ and Yxy meet through XYZ, CIELAB and LCh through CIELAB; a change
  // between the two families crosses once.
  const bool fromXyzFamily = c.space == KV_CS_XYZ || c.space == KV_CS_YXY;
  const bool toXyzFamily = target == KV_CS_XYZ || target == KV_CS_YXY;
  Xyz xyz{};
  Lab lab{};
  if (c.space == KV_CS_XYZ) {
    xyz = {c.coords[0], c.coords[1], c.coords[2]};
  } else if (c.space == KV_CS_YXY) {
    const auto v = yxyToXyz({c.coords[0], c.coords[1], c.coords[2]});
    require(v.has_value(), KV_ERR_BAD_VALUE);
    xyz = *v;
  } else if (c.space == KV_CS_LAB) {
    lab = {c.coords[0], c.coords[1], c.coords[2]};
  } else {
    lab = lchToLab(c.coords[0], c.coords[1], c.coords[2]);
  }
  if (fromXyzFamily && !toXyzFamily)
    lab = xyzToLab(xyz);
  else if (!fromXyzFamily && toXyzFamily)
    xyz = labToXyz(lab);

  switch (target) {
    case KV_CS_XYZ: return {xyz.X, xyz.Y, xyz.Z};
    case KV_CS_YXY: {
      const Yxy v = xyzToYxy(xyz);
      return {v.Y, v.x, v.y};
    }
    case KV_CS_LAB: return {lab.L, lab.a, lab.b};
    default: {
      double L, C, h;
      labToLch(lab, L, C, h);
      return {L, C, h};
    }
  }
}

} // namespace
} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvConvertColor(KvHandle color, int32_t colorSpace, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    require(isColorimetric(colorSpace), KV_ERR_COLORSPACE_NOT_SUPPORTED);
    auto out = handles().visit<Color>(color, [&](const Color& c) {
      require(isColorimetric(c.space), KV_ERR_COLORSPACE_NOT_SUPPORTED);
      Coordinates coords = convertedCoordinates(c, colorSpace);
      auto made = std::make_shared<Color>(c);
      made->space = colorSpace;
      made->coords = std::move(coords);
      return made;
    });
    // Values far outside the spaces (an overflow to infinity) are refused.
    validateColor(out->space, out->coords.data(), static_cast<int64_t>(out->coords.size()));
    return handles().add(std::move(out));
  });
}

} // extern "C"
