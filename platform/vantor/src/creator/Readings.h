#pragma once
// From the callers' colours and parameters to what a printer-profile build
// fits: device values with their L*a*b* under the viewing light, and the
// build settings of printer-profile parameters.

#include "colors/Color.h"
#include "creator/ProfileBuilder.h"
#include "printer/PrinterParams.h"
#include "science/Adaptation.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vantor::creator {

// One patch: its device value (CMYK percent, or RGB 0..255 stored as
// 1 - value / 255 per channel with no black) and its reading's L*a*b*.
// Throws KV_ERR_COLORSPACE_MISMATCH for a target of another space.
Sample readPatch(KvHandle target, KvHandle measurement, int32_t space = KV_CS_CMYK);
Sample readPatch(const Color& target, KvHandle measurement, int32_t space);

// The spectral reading behind a measurement (null for other readings).
std::shared_ptr<const Color> spectralCopy(KvHandle measurement);

// The viewing conditions a build takes from its parameters.
struct BuildViewing {
  std::optional<science::Spd> illuminant;
  science::Adaptation adaptation = science::Adaptation::Bradford;
};
BuildViewing viewingOf(const PrinterParams& params);

// Spectral readings seen under the viewing illuminant, adapted to the D50
// of the profile connection space by the parameters' adaptation.
void viewReadings(std::vector<Sample>& samples, const std::vector<std::shared_ptr<const Color>>& spectra,
                  const BuildViewing& viewing);

// The build settings of printer-profile parameters (tables, version, ink
// rules, black generation, smoothing, bit depth).
BuildSettings settingsOf(const PrinterParams& params);

// The adaptation of the viewing white to D50 as a matrix (row by row) that
// viewReadings applied to these readings' spectra: the identity without an
// illuminant, for None, or when no reading is spectral (colorimetric
// readings stay D50's).
std::array<double, 9> adaptationMatrix(const BuildViewing& viewing,
                                       const std::vector<std::shared_ptr<const Color>>& spectra);

// Paper brighteners: each spectral reading gains the brightener share its
// patch shows between the readings with ultraviolet (M0, incandescent light)
// and without (M2), scaled by how much more (or less) ultraviolet the
// viewing light has than incandescent light, which excites them. Readings
// without a matching pair (by position, same spectral range) stay.
void correctBrighteners(std::vector<std::shared_ptr<const Color>>& spectra, const std::vector<Color>& m0,
                        const std::vector<Color>& m2, const BuildViewing& viewing);

} // namespace vantor::creator
