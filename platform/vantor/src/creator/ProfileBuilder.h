#pragma once
// Printer profiles from measurements: the tables, their ICC file, and the
// refinement of an existing profile from new measurements.

#include "blackgen/BlackGeneration.h"
#include "creator/PrinterModel.h"
#include "inkgen/InkGeneration.h"

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantor::creator {

struct BuildSettings {
  int aToBGrid = 17;
  int bToAGrid = 33;
  int version = 4;
  double totalInk = 400;  // percent
  BlackGeneration black = defaultBlackGeneration();
  double saturation = 1;  // factor on chroma, 1 keeps it (settingFactor of the 0..100 setting)
  double contrast = 1;    // factor on lightness about L* 50, 1 keeps it
  double smoothness = 50;      // 0..100: the fit's smoothness, 50 the balance
  double medianSmoothing = 0;  // 0..100 percent of the neighbours' median, 0 off
  double neutralizeGray = 0;   // 0..100 percent pull of neutrals to a*b* 0
  int tableBits = 16;          // 8 or 16
  std::string description;  // empty: the file name without extension
  // An RGB printer: the samples' device values are 1 - R, 1 - G, 1 - B and
  // no black, and the profile's device space is RGB.
  bool rgb = false;
  // Carried by the file: the CxF3 text (the private tag, byte for byte),
  // the ICC metadata dictionary ('meta') and the adaptation of the viewing
  // white to D50 ('chad', row by row).
  std::optional<std::string> cxfText;
  std::vector<std::pair<std::string, std::string>> metadata;
  std::optional<std::array<double, 9>> chad;
  // Film seen in a light box: the header's device attributes say
  // transparency, and the film is modelled in its densities.
  bool transparency = false;
};

struct BuildContext {
  std::function<void(double)> progress;  // 0..1, may be empty
  const std::atomic<bool>* cancelled = nullptr;
  // Threads for the grid work, 0 for the cores the process may run on; the
  // profile's bytes are the same whatever the number.
  int threads = 0;
};

// Thrown inside a build when it is cancelled.
struct Cancelled {};

// Builds and writes a printer profile. Returns 0 or a KV_ERR_* code; throws
// Cancelled. Nothing is left at `path` unless the whole profile was written.
int64_t buildPrinterProfile(const std::vector<Sample>& samples, const BuildSettings& settings,
                            const std::string& path, const BuildContext& context);

// Extra inks of a CMYK+n printer (n = 1..4): their amounts per patch
// (0..1, beside the samples' CMYK), names (may be short) and ink
// generations (none: an extra ink comes in for colours of its hue beyond
// half its chroma).
struct ExtraInks {
  int count = 0;
  std::vector<std::array<double, 4>> amounts;  // one per sample
  std::vector<std::string> names;
  std::array<std::optional<InkGeneration>, 4> generations;
};

// Builds and writes the profile of a CMYK+n printer: CMYK is fitted as for
// buildPrinterProfile on the patches without extra ink, each extra ink as a
// filter over the print (its transmittance from its solid, its dot gain
// from its ramp); separations take the extra inks by their generations and
// CMYK for what remains, within the total ink limit.
int64_t buildExtraInkProfile(const std::vector<Sample>& samples, const ExtraInks& extras,
                             const BuildSettings& settings, const std::string& path, const BuildContext& context);

// Refines the printer profile at `source` with measurements and writes the
// result to `path` (the same version, table sizes and ink rules). The
// refinement is local: what the measurements say near them, fading to
// nothing with distance from them in device space and beyond the
// separations' ink limit, so that away from the chart the tables (and the
// separations that print there) stay as they were. It is scaled back, down
// to none, so that the new profile fits the measurements at least as well
// as the old one. Without a reading of the paper (no ink at all) the paper
// stays exactly as it was.
int64_t optimizePrinterProfile(const std::vector<Sample>& samples, const std::string& source,
                               const std::string& path, const BuildContext& context);

// What an optimised profile carries beside its tables: the CxF3 text and
// metadata as for a build (nothing: none), and the adaptation of the
// readings' viewing white to D50 ('chad', row by row; none: the source
// profile's, whose tables it refines).
// `earlier` are the readings the profile was built from (absolute L*a*b*):
// where the new readings' correction reaches one and no new reading lies
// near it (0.3 in ink space), what the profile got wrong there holds the
// correction to what that reading said.
struct OptimizeExtras {
  std::optional<std::string> cxfText;
  std::vector<std::pair<std::string, std::string>> metadata;
  std::optional<std::array<double, 9>> chad;
  std::vector<Sample> earlier;
};
int64_t optimizePrinterProfile(const std::vector<Sample>& samples, const std::string& source,
                               const std::string& path, const BuildContext& context,
                               const OptimizeExtras& extras);

// Each reading (but the paper's) blended by `percent` towards the median,
// channel by channel, of itself and its nearest neighbours in ink space,
// each neighbour's reading carried over to this patch's inks along the
// neighbours' local slope in the model's space (a film's densities, in
// which that slope is nearly straight): one stray reading then bends the
// fit no more than its neighbours allow.
std::vector<Sample> medianSmoothed(const std::vector<Sample>& samples, double percent,
                                   ModelSpace space = ModelSpace::Lab);

// Near-neutral readings (media-relative) pulled towards a* = b* = 0 by up
// to `percent`, the less the more chromatic they are.
void neutralizeGrays(std::vector<Sample>& samples, double percent);
// One colour pulled as neutralizeGrays pulls each sample.
Lab neutralizedGray(const Lab& lab, double percent);

// A saturation or contrast setting (0..100, 50 keeps the colours) as the
// factor the perceptual tables and the previews scale by: 0 halves, 100
// doubles. Printer parameters and previews share it, so a preview shows what
// a build with the same settings makes.
double settingFactor(double setting);

// Absolute Lab to media-relative Lab for a media white (XYZ, Y = 100 for the
// perfect diffuser), by the scaling that ICC absolute colorimetry undoes.
Lab toMediaRelative(const Lab& absolute, const science::Xyz& mediaWhite);

} // namespace vantor::creator
