/*
 * Builds illuminants from a standard code, a colour temperature or a caller's spectrum, and
 * answers queries about them through a handle-based C interface. Each creator reduces its input to
 * one power curve on the 5 nm grid, and that curve is what the white point, the XYZ and Yxy
 * colours and the resampled curves are worked out from. The pair of standard code and kelvin
 * records the origin: at most one is non-zero, and both are zero for a custom spectrum. The entry
 * points run inside guarded or quiet with a fallback result, and their checks go through require.
 */
#include "science/Illuminant.h"

#include "colors/Color.h"
#include "science/Adaptation.h"
#include "science/Temperature.h"
#include "strings/UniString.h"

#include <cmath>

namespace vantor {

// Custom must be tested first, because a daylight also has standardCode 0 and differs only by its
// kelvin.
int32_t Illuminant::type() const {
  if (isCustom())
    return 0;
  if (standardCode == 0)
    return 5;
  return standardCode == 6 ? 7 : standardCode;
}

// Worked out from spd on each call and not cached. The observer is fixed here, so the temperature,
// XYZ and Yxy queries all refer to the 2 degree white.
science::Xyz Illuminant::white() const { return science::whiteOf(spd, science::Observer::Cie1931TwoDegree); }

// A known code wins over kelvin. A daylight made from 5000 K has code 0, so it is called "5000 K"
// and not "D50".
std::string Illuminant::defaultName(int32_t code, double kelvin) {
  switch (code) {
    case 1: return "D50";
    case 2: return "D55";
    case 3: return "D65";
    case 4: return "D75";
    case 6: case 7: return "A";
    case 9: return "E";
    case 11: return "F2";
    case 16: return "F7";
    case 20: return "F11";
    default: break;
  }
  // Rounded to whole kelvin for display only: 6503.6 reads "6504 K" while the object keeps the
  // exact value.
  if (kelvin > 0)
    return std::to_string(static_cast<long>(std::lround(kelvin))) + " K";
  return "Custom";
}

namespace {

std::shared_ptr<const Illuminant> illuminantAt(KvHandle h) { return handles().get<Illuminant>(h); }

// A spectral colour of the illuminant's relative power from `first` to `last`
// nm every `step` nm, all on the 5 nm grid within 380..780.
KvHandle illuminantCurve(const Illuminant& il, int32_t first, int32_t last, int32_t step) {
  using namespace science;
  // A positive step has to be established before the division below. last need not lie on the
  // grid, only at or after first.
  require(step > 0 && first % kCieStepNm == 0 && step % kCieStepNm == 0 && last >= first, KV_ERR_BAD_PARAMETER);
  require(first >= kCieFirstNm && last <= kCieLastNm, KV_ERR_OUT_OF_RANGE);
  // A last that the step does not hit is left out: 400 to 425 by 10 gives 3 values, at 400, 410
  // and 420 nm.
  const int count = (last - first) / step + 1;
  require(count >= 2, KV_ERR_BAD_PARAMETER);
  std::vector<double> values(static_cast<size_t>(count));
  // The wavelength becomes an index into the 5 nm curve: first 400, step 10, i = 2 is 420 nm,
  // index (420 - 380) / 5 = 8.
  for (int i = 0; i < count; ++i)
    values[static_cast<size_t>(i)] = il.spd[static_cast<size_t>((first + i * step - kCieFirstNm) / kCieStepNm)];
  auto color = std::make_shared<Color>(KV_CS_SPECTRAL, Coordinates(values));
  color->start = first;
  color->interval = step;
  return handles().add(std::move(color));
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvIlluminantCreateForStandard(int32_t code, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const auto spd = science::standardIlluminant(code);
    require(spd.has_value(), KV_ERR_WRONG_ILLUMINANT);
    // The code is kept as passed, so 6 and 7 stay distinct in the object though both are named "A"
    // and report type 7.
    return makeHandle<Illuminant>(*spd, code, 0.0);
  });
}

KV_EXPORT KvHandle KvIlluminantCreateForDaylight(double kelvin, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // A colour temperature given by the user is the actual one: no c2
    // correction and no rounding, unlike the named D illuminants.
    const auto spd = science::daylight(kelvin, false);
    require(spd.has_value(), KV_ERR_BAD_VALUE);
    return makeHandle<Illuminant>(*spd, 0, kelvin);
  });
}

KV_EXPORT KvHandle KvIlluminantCreateForCustom(KvHandle spectrum, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // The lambda returns the colour by value, so the steps below work on a copy and not on the
    // held object.
    const Color c = handles().visit<Color>(spectrum, [](const Color& c) { return c; });
    // Only for a spectral colour are the coordinates samples along start and interval, so this
    // precedes building the range.
    require(c.space == KV_CS_SPECTRAL, KV_ERR_COLORSPACE_MISMATCH);
    science::SpectralRange range{c.start, c.interval, static_cast<int>(c.coords.size())};
    const auto spd = science::resampleToGrid(c.coords.data(), range);
    require(spd.has_value(), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
    double total = 0;
    // The check runs on the resampled curve, and a NaN fails it as well as a negative value.
    for (double v : *spd) {
      require(v >= 0, KV_ERR_BAD_VALUE);
      total += v;
    }
    require(total > 0, KV_ERR_BAD_VALUE);  // no light at all
    return makeHandle<Illuminant>(*spd, 0, 0.0);
  });
}

KV_EXPORT uint8_t KvIlluminantSetName(KvHandle illuminant, KvHandle name, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    std::string text = stringText(name);
    // The name is the only field of Illuminant's own that can change after creation; the curve,
    // code and kelvin are const.
    return handles().modify<Illuminant>(illuminant, [&](Illuminant& il) {
      il.name = std::move(text);
      return uint8_t{1};
    });
  });
}

KV_EXPORT KvHandle KvIlluminantGetName(KvHandle illuminant, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    std::string text = handles().visit<Illuminant>(illuminant, [](const Illuminant& il) { return il.name; });
    return makeString(std::move(text));
  });
}

KV_EXPORT int32_t KvIlluminantGetType(KvHandle illuminant, int64_t* error) {
  // The fallback is -1 because 0 is a real answer, the type of a custom illuminant.
  return guarded<int32_t>(error, -1, [&] { return illuminantAt(illuminant)->type(); });
}

KV_EXPORT double KvIlluminantGetCCT(KvHandle illuminant, int64_t* error) {
  return guarded<double>(error, 0.0, [&] {
    const auto il = illuminantAt(illuminant);
    // A daylight returns the temperature it was created with. Standard and custom illuminants hold
    // 0 and get an estimate from their white instead.
    if (il->kelvin > 0)
      return il->kelvin;
    const auto cct = science::robertsonCct(il->white());
    require(cct.has_value(), KV_ERR_OUT_OF_RANGE);
    return *cct;
  });
}

KV_EXPORT KvHandle KvIlluminantGetIlluminantCurve(KvHandle illuminant, int64_t* error) {
  // Fixed range of (730 - 380) / 10 + 1 = 36 values.
  return guarded<int64_t>(error, 0, [&] { return illuminantCurve(*illuminantAt(illuminant), 380, 730, 10); });
}

KV_EXPORT KvHandle KvComputeIlluminantCurve(KvHandle illuminant, int32_t first, int32_t last, int32_t step,
                                            int64_t* error) {
  return guarded<int64_t>(error, 0, [&] { return illuminantCurve(*illuminantAt(illuminant), first, last, step); });
}

KV_EXPORT KvHandle KvComputeIlluminantXYZ(KvHandle illuminant, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const science::Xyz w = illuminantAt(illuminant)->white();
    return makeHandle<Color>(KV_CS_XYZ, Coordinates{w.X, w.Y, w.Z});
  });
}

KV_EXPORT KvHandle KvComputeIlluminantYxy(KvHandle illuminant, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const science::Xyz w = illuminantAt(illuminant)->white();
    const double sum = w.X + w.Y + w.Z;
    require(sum > 0, KV_ERR_BAD_VALUE);
    // Luminance comes first, then x and y. Equal X, Y and Z give 100, 0.3333, 0.3333.
    return makeHandle<Color>(KV_CS_YXY, Coordinates{100.0, w.X / sum, w.Y / sum});
  });
}

KV_EXPORT uint8_t KvIlluminantRelease(KvHandle illuminant) {
  // There is no error pointer here: the caller learns the outcome only from the 1 or 0 returned.
  return quiet<uint8_t>(0, [&] { return handles().release(illuminant, Kind::Illuminant) ? 1 : 0; });
}

} // extern "C"
