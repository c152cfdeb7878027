// The exported functions of colour-space definitions and the conversions
// through them.

#include "definitions/ColorSpaceDefinition.h"
#include "science/Density.h"
#include "science/Illuminant.h"

#include <cmath>
#include <vector>

namespace vantor {

namespace {

// The constructor supplies D50 and the 2 degree observer, so the factories below differ in the
// space alone.
KvHandle makeDefinition(int32_t space) { return makeHandle<ColorSpaceDefinition>(space); }

// Returns a copy, so a conversion works with one fixed state even if the definition is changed
// meanwhile.
ColorSpaceDefinition definitionAt(KvHandle h) {
  return handles().visit<ColorSpaceDefinition>(h, [](const ColorSpaceDefinition& d) { return d; });
}

Color colorAt(KvHandle h) {
  return handles().visit<Color>(h, [](const Color& c) { return c; });
}

// Converted under the table's shared lock: no copy of the source colour.
Color convertedAt(KvHandle h, const ColorSpaceDefinition& d, const science::Spd* source, science::Adaptation method) {
  return handles().visit<Color>(h, [&](const Color& c) { return convertThrough(c, d, source, method); });
}

// Moves the finished colour into a shared object of its own; convertAll shares one block instead.
KvHandle addColor(Color&& c) { return handles().add(std::make_shared<Color>(std::move(c))); }

// Converts every colour or none: on a failure the colours made so far are
// released. The array stays the engine's until this thread converts again.
const KvHandle* convertAll(const KvHandle* colors, int32_t count, KvHandle definition, const KvHandle* illuminant,
                           int32_t adaptation) {
  // The colours themselves belong to the caller, who releases them.
  thread_local std::vector<KvHandle> result;
  // Cleared before the checks, so the array from an earlier call is not to be read after a failed
  // call either.
  result.clear();
  require(colors != nullptr, KV_ERR_INVALID_PTR);
  require(count > 0, KV_ERR_BAD_PARAMETER);
  // Copied once, so the whole batch is converted through the same definition.
  const ColorSpaceDefinition d = definitionAt(definition);
  std::optional<science::Spd> source;
  // The pointer, not the handle's value, says whether a light was given. Without one,
  // convertThrough takes the values as relative to the definition's own white, and the adaptation
  // code is not looked at.
  if (illuminant)
    source = handles().get<Illuminant>(*illuminant)->spd;
  const auto method = illuminant ? science::adaptationFromCode(adaptation) : science::Adaptation::None;
  // The new colours share one allocation that lives until the last of them
  // is released: converting thousands costs one allocation, not thousands.
  auto block = std::make_shared<std::vector<Color>>();
  block->reserve(static_cast<size_t>(count));
  // Every conversion is done before the first handle is made, so a colour that cannot be converted
  // leaves nothing to release.
  for (int32_t i = 0; i < count; ++i)
    block->push_back(convertedAt(colors[i], d, source ? &*source : nullptr, method));
  std::vector<KvHandle> made;
  // With the room taken here, push_back cannot fail after add has made a handle, which would then
  // be missing from the clean-up below.
  made.reserve(static_cast<size_t>(count));
  try {
    // Each pointer refers to one colour but shares ownership of the block. Releasing 999 of 1000
    // colours therefore still keeps the memory of the full block.
    for (Color& c : *block)
      made.push_back(handles().add(std::shared_ptr<Object>(block, &c)));
  } catch (...) {
    for (KvHandle h : made)
      handles().release(h, Kind::Color);
    throw;
  }
  // Replaced only once the whole batch has succeeded.
  result = std::move(made);
  return result.data();
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT uint8_t KvColorSpaceDefinitionRelease(KvHandle definition) {
  return quiet<uint8_t>(0, [&] { return handles().release(definition, Kind::ColorSpaceDefinition) ? 1 : 0; });
}

// The definition still holds D50: spectra are weighted by it, and convertThrough adapts the result
// to the sRGB white at the end.
KV_EXPORT KvHandle KvCreate_sRGB_ColorSpaceDefinition(void) {
  return quiet<int64_t>(0, [] { return makeDefinition(KV_CS_RGB); });
}
KV_EXPORT KvHandle KvCreateD502degLabColorSpaceDefinition(void) {
  return quiet<int64_t>(0, [] { return makeDefinition(KV_CS_LAB); });
}
KV_EXPORT KvHandle KvCreateD502degXYZColorSpaceDefinition(void) {
  return quiet<int64_t>(0, [] { return makeDefinition(KV_CS_XYZ); });
}

// The density definitions take one reserved argument (0).
KV_EXPORT KvHandle KvCreate_ISO_Density_Visual_ColorSpaceDefinition(int32_t) {
  // The density kinds are told apart by these numbers, 21 to 28. convertThrough passes the number
  // on to the density calculation and accepts just non-emissive spectra for it.
  return quiet<int64_t>(0, [] { return makeDefinition(21); });
}
KV_EXPORT KvHandle KvCreate_ISO_Density_Type1_ColorSpaceDefinition(int32_t) {
  return quiet<int64_t>(0, [] { return makeDefinition(22); });
}
KV_EXPORT KvHandle KvCreate_ISO_Density_Type2_ColorSpaceDefinition(int32_t) {
  return quiet<int64_t>(0, [] { return makeDefinition(23); });
}
KV_EXPORT KvHandle KvCreate_ISO_Density_Status_A_ColorSpaceDefinition(int32_t) {
  return quiet<int64_t>(0, [] { return makeDefinition(24); });
}
KV_EXPORT KvHandle KvCreate_ISO_Density_Status_M_ColorSpaceDefinition(int32_t) {
  return quiet<int64_t>(0, [] { return makeDefinition(25); });
}
KV_EXPORT KvHandle KvCreate_ISO_Density_Status_T_ColorSpaceDefinition(int32_t) {
  return quiet<int64_t>(0, [] { return makeDefinition(26); });
}
KV_EXPORT KvHandle KvCreate_ISO_Density_Status_E_ColorSpaceDefinition(int32_t) {
  return quiet<int64_t>(0, [] { return makeDefinition(27); });
}
KV_EXPORT KvHandle KvCreate_ISO_Density_Status_I_ColorSpaceDefinition(int32_t) {
  return quiet<int64_t>(0, [] { return makeDefinition(28); });
}

KV_EXPORT KvHandle KvCreateColorSpaceWithSpaceIllumAndObserver(int32_t space, KvHandle illuminant, int32_t observer,
                                                               int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // sRGB and the densities are refused here; they have factories of their own above.
    require(space == KV_CS_XYZ || space == KV_CS_LAB || space == KV_CS_LCH, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    const auto obs = science::observerFromCode(observer);
    require(obs.has_value(), KV_ERR_BAD_PARAMETER);
    // Filled in completely before it is added, so no other caller can reach it half set.
    auto d = std::make_shared<ColorSpaceDefinition>(space);
    // Copies the spectrum and the code, so the definition does not depend on the light's handle
    // afterwards.
    d->setIlluminant(*handles().get<Illuminant>(illuminant));
    d->observer = *obs;
    return handles().add(std::move(d));
  });
}

KV_EXPORT uint8_t KvSetColorSpaceDefinitionIlluminant(KvHandle definition, KvHandle illuminant, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // Looked up ahead of the change; the callback below then only copies from it.
    const auto il = handles().get<Illuminant>(illuminant);
    return handles().modify<ColorSpaceDefinition>(definition, [&](ColorSpaceDefinition& d) {
      // Spectrum and code change together. They have to agree, because white() picks the fixed D50
      // white by the code alone, without looking at the spectrum.
      d.setIlluminant(*il);
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvSetColorSpaceDefinitionObserverCurve(KvHandle definition, int32_t observer, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // An unknown code is refused before the definition is touched.
    const auto obs = science::observerFromCode(observer);
    require(obs.has_value(), KV_ERR_BAD_PARAMETER);
    return handles().modify<ColorSpaceDefinition>(definition, [&](ColorSpaceDefinition& d) {
      // This moves the white too: with D50 and another observer, white() no longer returns the
      // fixed value but works it out from the spectrum.
      d.observer = *obs;
      return uint8_t{1};
    });
  });
}

KV_EXPORT KvHandle KvConvertColorWithColorSpaceDefinition(KvHandle color, KvHandle definition, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const ColorSpaceDefinition d = definitionAt(definition);
    // With no source light and no method, reflectance spectra are weighted by the definition's
    // light and other values are read against its white. Emissive readings with a white point are
    // still adapted by Bradford inside convertThrough.
    return addColor(convertedAt(color, d, nullptr, science::Adaptation::None));
  });
}

KV_EXPORT const KvHandle* KvConvertColorsWithColorSpaceDefinition(const KvHandle* colors, int32_t count,
                                                                 KvHandle definition, int64_t* error) {
  return guarded<const KvHandle*>(error, nullptr,
                                  [&] { return convertAll(colors, count, definition, nullptr, 0); });
}

KV_EXPORT const KvHandle* KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(
    const KvHandle* colors, int32_t count, KvHandle illuminant, KvHandle definition, int32_t adaptation,
    int64_t* error) {
  // The address of a parameter is not null, so the handle is always looked up: a zero handle does
  // not mean that no light was given.
  return guarded<const KvHandle*>(error, nullptr,
                                  [&] { return convertAll(colors, count, definition, &illuminant, adaptation); });
}

KV_EXPORT KvHandle KvConvertSpectralToXyz(const double* values, int32_t reserved, int32_t type, int32_t count,
                                          int64_t* error) {
  (void)reserved;
  return guarded<int64_t>(error, 0, [&] {
    require(type == 0, KV_ERR_BAD_PARAMETER);  // reflectance is the one measurement type
    require(values != nullptr, KV_ERR_INVALID_PTR);
    // The spectrum is taken to start at 380 in steps of 10, so 36 values end at 730. The caller
    // must supply count of them.
    const science::SpectralRange range{380, 10, count};
    require(count >= 2 && science::rangeOnGrid(range), KV_ERR_NUM_COORDS_MISMATCH);
    // One value that is not finite would spread through the sums into X, Y and Z.
    for (int32_t i = 0; i < count; ++i)
      require(std::isfinite(values[i]), KV_ERR_BAD_VALUE);
    // Copied on the first call and shared by later ones; C++ makes this initialisation safe across
    // threads.
    static const science::Spd d50 = *science::standardIlluminant(1);
    // The white is a second output of spectrumToXyz and is not used here.
    science::Xyz xyz{}, white{};
    science::spectrumToXyz(values, range, d50, science::Observer::Cie1931TwoDegree, xyz, white);
    return makeHandle<Color>(KV_CS_XYZ, Coordinates{xyz.X, xyz.Y, xyz.Z});
  });
}

KV_EXPORT const KvHandle* KvConvertDisplayMeasurmentsToD50Lab(const KvHandle* colors, int32_t count, KvHandle white,
                                                              const double* reserved, int64_t* error) {
  (void)reserved;  // no extra values are needed for the conversion
  // Separate from the array in convertAll, so a batch conversion on this thread does not disturb
  // this one, nor the reverse.
  thread_local std::vector<KvHandle> result;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    result.clear();
    require(colors != nullptr, KV_ERR_INVALID_PTR);
    require(count > 0, KV_ERR_BAD_PARAMETER);
    // The white may be XYZ, Yxy or a spectrum, as readingXyz takes them. Its Y divides every
    // reading below, hence the check that it is above zero.
    const science::Xyz w = readingXyz(colorAt(white));
    require(std::isfinite(w.X) && std::isfinite(w.Z) && std::isfinite(w.Y) && w.Y > 0, KV_ERR_BAD_VALUE);
    const science::Xyz relativeWhite{w.X * 100.0 / w.Y, 100.0, w.Z * 100.0 / w.Y};
    std::vector<KvHandle> made;
    try {
      for (int32_t i = 0; i < count; ++i) {
        const science::Xyz r = readingXyz(colorAt(colors[i]));
        // Divided by the white's Y, not the reading's own, to keep how bright it is against the
        // white: Y 50 under a white of 200 becomes 25.
        const science::Xyz rel{r.X * 100.0 / w.Y, r.Y * 100.0 / w.Y, r.Z * 100.0 / w.Y};
        // A reading equal to the white matches relativeWhite and so is adapted onto the D50 white.
        const science::Lab lab = science::xyzToLab(
            science::adapt(rel, relativeWhite, science::kD50White, science::Adaptation::Bradford));
        made.push_back(makeHandle<Color>(KV_CS_LAB, Coordinates{lab.L, lab.a, lab.b}));
      }
    } catch (...) {
      // Handles are made as the loop runs, unlike in convertAll: if the third reading fails, the
      // first two are released here.
      for (KvHandle h : made)
        handles().release(h, Kind::Color);
      throw;
    }
    // Set after the whole batch has succeeded; the pointer holds until this thread calls this
    // function again.
    result = std::move(made);
    return result.data();
  });
}

} // extern "C"
