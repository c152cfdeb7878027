/*
 * Turns colour handles and printer parameters into the samples and settings a profile build fits.
 * readPatch gives each patch a first L*a*b*, and spectralCopy keeps its spectrum, if it has one,
 * at the same index. viewReadings then replaces the L*a*b* of the spectral patches for the viewing
 * light, and adaptationMatrix describes that same adaptation for the profile. correctBrighteners
 * changes only the spectra, so it has an effect only when it runs before viewReadings.
 */
#include "creator/Readings.h"

#include "VantorProfiling.h"
#include "core/Errors.h"

#include <algorithm>
#include <cmath>

namespace vantor::creator {

Sample readPatch(const Color& c, KvHandle measurement, int32_t space) {
  Sample s;
  const bool rgb = space == KV_CS_RGB;
  const size_t n = rgb ? 3 : 4;
  // The count is checked along with the space because the loop below reads exactly n coordinates.
  require(c.space == space && c.coords.size() == n, KV_ERR_COLORSPACE_MISMATCH);
  const double top = rgb ? 255.0 : 100.0;
  for (size_t i = 0; i < n; ++i) {
    // Tested before the range, so that a NaN is reported as a bad value and not as out of range.
    require(std::isfinite(c.coords[i]), KV_ERR_BAD_VALUE);
    require(c.coords[i] >= 0 && c.coords[i] <= top, KV_ERR_OUT_OF_RANGE);
    // RGB is turned round to run like ink: 255 gives 0, 51 gives 0.8 and 0 gives 1. CMYK is only
    // scaled, 40 percent to 0.4.
    s.device[i] = rgb ? 1 - c.coords[i] / top : c.coords[i] / top;
  }
  if (rgb)
    s.device[3] = 0;
  s.lab = labOf(measurement);
  require(std::isfinite(s.lab.L) && std::isfinite(s.lab.a) && std::isfinite(s.lab.b), KV_ERR_BAD_VALUE);
  return s;
}

Sample readPatch(KvHandle target, KvHandle measurement, int32_t space) {
  const Color c = handles().visit<Color>(target, [](const Color& color) { return color; });
  return readPatch(c, measurement, space);
}

// Callers store the null as well, since spectra and samples are paired by position.
std::shared_ptr<const Color> spectralCopy(KvHandle measurement) {
  return handles().visit<Color>(measurement, [](const Color& c) {
    return c.space == KV_CS_SPECTRAL ? std::make_shared<const Color>(c) : nullptr;
  });
}

BuildViewing viewingOf(const PrinterParams& p) {
  BuildViewing viewing;
  if (p.viewEnvironment)
    viewing.illuminant = p.viewEnvironment->illuminant.spd;
  // Set even without an illuminant; viewReadings and adaptationMatrix then return before they use
  // it.
  viewing.adaptation = science::adaptationFromCode(p.chromaticAdaptation);
  return viewing;
}

void viewReadings(std::vector<Sample>& samples, const std::vector<std::shared_ptr<const Color>>& spectra,
                  const BuildViewing& viewing) {
  // Without a viewing illuminant the samples keep the L*a*b* that readPatch took from the
  // measurement.
  if (!viewing.illuminant)
    return;
  for (size_t i = 0; i < samples.size() && i < spectra.size(); ++i) {
    if (!spectra[i])
      continue;
    const Color& c = *spectra[i];
    const science::SpectralRange range{c.start, c.interval, static_cast<int>(c.coords.size())};
    science::Xyz xyz{}, white{};
    science::spectrumToXyz(c.coords.data(), range, *viewing.illuminant, science::Observer::Cie1931TwoDegree, xyz,
                           white);
    // The white comes from the same call as xyz, so reading and white belong to the same
    // illuminant, observer and wavelength range.
    const science::Lab lab =
        science::xyzToLab(science::adapt(xyz, white, science::kD50White, viewing.adaptation));
    // A throw here leaves the samples before i already changed, so the list is not fit for use
    // after a failure.
    require(std::isfinite(lab.L) && std::isfinite(lab.a) && std::isfinite(lab.b), KV_ERR_BAD_VALUE);
    samples[i].lab = lab;
  }
}

BuildSettings settingsOf(const PrinterParams& p) {
  BuildSettings s;
  s.aToBGrid = aToBGridPoints(p.tableSizeAToB);
  s.bToAGrid = bToAGridPoints(p.tableSizeBToA);
  s.version = p.version;
  // Without a limit the total is four inks at 100 percent each, which restricts nothing.
  s.totalInk = p.inkLimit ? *p.inkLimit : 400.0;
  if (p.blackGeneration)
    s.black = effectiveBlackGeneration(*p.blackGeneration);
  s.saturation = creator::settingFactor(p.saturation);
  s.contrast = creator::settingFactor(p.contrast);
  s.smoothness = p.smoothness;
  // A strength of 0 stands for median smoothing switched off, whatever strength the parameters
  // hold.
  s.medianSmoothing = p.useMedianSmoothing ? p.medianOverallSmoothing : 0.0;
  s.neutralizeGray = p.neutralizeGray;
  s.tableBits = p.tableBitDepth;
  return s;
}

std::array<double, 9> adaptationMatrix(const BuildViewing& viewing,
                                       const std::vector<std::shared_ptr<const Color>>& spectra) {
  std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
  const bool viewed = std::any_of(spectra.begin(), spectra.end(), [](const auto& c) { return c != nullptr; });
  if (!viewing.illuminant || viewing.adaptation == science::Adaptation::None || !viewed)
    return m;
  // Must use the observer that viewReadings uses, or the matrix would describe another adaptation
  // than the one applied to the samples.
  const science::Xyz white = science::whiteOf(*viewing.illuminant, science::Observer::Cie1931TwoDegree);
  // The adaptations are linear in XYZ: the columns are the adapted unit
  // vectors.
  const science::Xyz unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Each pass fills one column of the row-by-row matrix: the adapted Y vector, col 1, lands in
  // m[1], m[4] and m[7].
  for (int col = 0; col < 3; ++col) {
    const science::Xyz v = science::adapt(unit[col], white, science::kD50White, viewing.adaptation);
    m[0 * 3 + col] = v.X;
    m[1 * 3 + col] = v.Y;
    m[2 * 3 + col] = v.Z;
  }
  return m;
}

namespace {

// Relative ultraviolet at the short end of the tables (380..400 nm) against
// the light at 560 nm, which the excitation of brighteners follows.
double ultraviolet(const science::Spd& spd) {
  // The tables' grid starts at 380 nm in 5 nm steps: 380..400 nm are the
  // first five samples, 560 nm the 37th.
  double uv = 0;
  for (int i = 0; i < 5; ++i)
    uv += spd[static_cast<size_t>(i)];
  const double ref = spd[36];
  // The mean of the five samples relative to 560 nm: 10, 20, 30, 40 and 50 against 100 give 0.3. A
  // light with nothing at 560 nm counts as 0.
  return ref > 0 ? uv / 5 / ref : 0.0;
}

} // namespace

void correctBrighteners(std::vector<std::shared_ptr<const Color>>& spectra, const std::vector<Color>& m0,
                        const std::vector<Color>& m2, const BuildViewing& viewing) {
  const auto incandescent = science::standardIlluminant(7);
  const auto viewingLight = viewing.illuminant ? viewing.illuminant : science::standardIlluminant(1);
  if (!incandescent || !viewingLight)
    return;
  // Ultraviolet of 0.6 against 0.2 for the incandescent light gives 3; a ratio of 6 is held at 4.
  const double excitation = std::clamp(ultraviolet(*viewingLight) / ultraviolet(*incandescent), 0.0, 4.0);
  for (size_t i = 0; i < spectra.size() && i < m0.size() && i < m2.size(); ++i) {
    if (!spectra[i])
      continue;
    const Color& r = *spectra[i];
    const Color& a = m0[i];
    const Color& b = m2[i];
    // The subtraction below goes by index, so all three spectra must have the same start, step and
    // length for k to mean one wavelength.
    if (a.space != KV_CS_SPECTRAL || b.space != KV_CS_SPECTRAL || a.coords.size() != r.coords.size() ||
        b.coords.size() != r.coords.size() || a.start != r.start || b.start != r.start ||
        a.interval != r.interval || b.interval != r.interval)
      continue;
    // Works on a copy, because the readings are const and other holders of the pointer must keep
    // seeing the uncorrected one.
    auto corrected = std::make_shared<Color>(r);
    for (size_t k = 0; k < r.coords.size(); ++k) {
      // Brighteners only add light (fluorescence): a negative share is noise.
      const double share = std::max(0.0, a.coords[k] - b.coords[k]);
      // With a reading of 0.80, M0 at 0.90, M2 at 0.84 and an excitation of 1.5, the result is
      // 0.80 + 1.5 * 0.06 = 0.89.
      corrected->coords.data()[k] = r.coords[k] + excitation * share;
    }
    spectra[i] = std::move(corrected);
  }
}

} // namespace vantor::creator
