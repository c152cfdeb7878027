#include "definitions/ColorSpaceDefinition.h"

#include "science/Density.h"
#include "science/Illuminant.h"

#include <cmath>

namespace vantor {

ColorSpaceDefinition::ColorSpaceDefinition(int32_t space) : space(space), illuminant(*science::standardIlluminant(1)) {}

void ColorSpaceDefinition::setIlluminant(const Illuminant& il) {
  illuminant = il.spd;
  illuminantCode = il.standardCode;
}

science::Xyz ColorSpaceDefinition::white() const {
  if (illuminantCode == 1 && observer == science::Observer::Cie1931TwoDegree)
    return science::kD50White;
  return science::whiteOf(illuminant, observer);
}

namespace {

using science::Xyz;

science::SpectralRange rangeOf(const Color& c) { return {c.start, c.interval, static_cast<int>(c.coords.size())}; }

Xyz scaled(const Xyz& v, double k) { return {v.X * k, v.Y * k, v.Z * k}; }

Xyz yxyToXyz(const Color& c) {
  const double Y = c.coords[0], x = c.coords[1], y = c.coords[2];
  require(y > 0, KV_ERR_BAD_VALUE);
  return {x / y * Y, Y, (1.0 - x - y) / y * Y};
}

// The colour's white point, scaled so that its Y is 100.
Xyz ownWhite(const Color& c) {
  require(std::isfinite(c.whitePoint[1]) && c.whitePoint[1] > 0, KV_ERR_BAD_VALUE);
  return {c.whitePoint[0] * 100.0 / c.whitePoint[1], 100.0, c.whitePoint[2] * 100.0 / c.whitePoint[1]};
}

} // namespace

Xyz readingXyz(const Color& c) {
  switch (c.space) {
    case KV_CS_XYZ: return {c.coords[0], c.coords[1], c.coords[2]};
    case KV_CS_YXY: return yxyToXyz(c);
    case KV_CS_SPECTRAL: {
      require(science::rangeOnGrid(rangeOf(c)), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
      return science::emissiveXyz(c.coords.data(), rangeOf(c), science::Observer::Cie1931TwoDegree);
    }
    default: fail(KV_ERR_COLORSPACE_NOT_SUPPORTED);
  }
}

Color convertThrough(const Color& c, const ColorSpaceDefinition& d, const science::Spd* source,
                     science::Adaptation method) {
  using namespace science;
  if (isDensitySpace(d.space)) {
    // Densities are a property of a reflecting or transmitting sample.
    require(c.space == KV_CS_SPECTRAL, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    require(!c.emissive, KV_ERR_COLORSPACE_MISMATCH);
    const auto dens = densities(c.coords.data(), rangeOf(c), d.space);
    require(dens.has_value(), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
    return Color(d.space, Coordinates{(*dens)[0], (*dens)[1], (*dens)[2]});
  }

  const Xyz target = d.white();
  const Xyz sourceWhite = source ? whiteOf(*source, d.observer) : target;
  Xyz xyz{}, white = sourceWhite;  // the values and the white they are relative to
  bool ownWhiteReading = false;
  switch (c.space) {
    case KV_CS_SPECTRAL: {
      const SpectralRange range = rangeOf(c);
      require(rangeOnGrid(range), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
      if (c.emissive) {
        xyz = emissiveXyz(c.coords.data(), range, d.observer);
        // Light without a reference white: as XYZ its photometric values;
        // otherwise it is its own white.
        if (!c.hasWhitePoint && d.space == KV_CS_XYZ)
          return Color(KV_CS_XYZ, Coordinates{xyz.X, xyz.Y, xyz.Z});
        if (!c.hasWhitePoint) {
          require(xyz.Y > 0, KV_ERR_BAD_VALUE);
          xyz = scaled(xyz, 100.0 / xyz.Y);
          white = xyz;
          ownWhiteReading = true;
        }
      } else {
        spectrumToXyz(c.coords.data(), range, source ? *source : d.illuminant, d.observer, xyz, white);
      }
      break;
    }
    case KV_CS_XYZ: xyz = {c.coords[0], c.coords[1], c.coords[2]}; break;
    case KV_CS_YXY: xyz = yxyToXyz(c); break;
    case KV_CS_LAB: case KV_CS_LCH: {
      const Lab lab = c.space == KV_CS_LAB ? Lab{c.coords[0], c.coords[1], c.coords[2]}
                                           : lchToLab(c.coords[0], c.coords[1], c.coords[2]);
      xyz = labToXyz(lab, c.emissive && c.hasWhitePoint ? ownWhite(c) : white);
      break;
    }
    default: fail(KV_ERR_COLORSPACE_NOT_SUPPORTED);
  }

  // Emissive readings are relative to their white: scaled so that it has
  // Y = 100 and adapted from it (Bradford unless a method was asked for).
  const bool relative = c.emissive && (c.hasWhitePoint || ownWhiteReading);
  if (c.emissive && c.hasWhitePoint) {
    const double k = 100.0 / c.whitePoint[1];
    if (c.space != KV_CS_LAB && c.space != KV_CS_LCH)
      xyz = scaled(xyz, k);
    white = ownWhite(c);
  }
  Adaptation how = method;
  if (relative && !source)
    how = Adaptation::Bradford;
  if (how != Adaptation::None)
    xyz = adapt(xyz, white, target, how);
  // Adapted or not (code "none"), values taken under another light are now
  // read against the definition's white.
  if (how != Adaptation::None || source)
    white = target;

  switch (d.space) {
    case KV_CS_XYZ: return Color(KV_CS_XYZ, Coordinates{xyz.X, xyz.Y, xyz.Z});
    case KV_CS_LAB: case KV_CS_LCH: {
      const Lab lab = xyzToLab(xyz, white);
      if (d.space == KV_CS_LAB)
        return Color(KV_CS_LAB, Coordinates{lab.L, lab.a, lab.b});
      double L, C, h;
      labToLch(lab, L, C, h);
      return Color(KV_CS_LCH, Coordinates{L, C, h});
    }
    case KV_CS_RGB: {
      // sRGB is defined for D65: from the values' white by Bradford.
      const auto rgb = xyzToSrgb255(adapt(xyz, white, srgbWhite(), Adaptation::Bradford));
      return Color(KV_CS_RGB, Coordinates{rgb[0], rgb[1], rgb[2]});
    }
    default: fail(KV_ERR_COLORSPACE_NOT_SUPPORTED);
  }
}

} // namespace vantor
