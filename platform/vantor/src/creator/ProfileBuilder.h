#pragma once
// Printer profiles from measurements: the tables, their ICC file, and the
// refinement of an existing profile from new measurements.

#include "blackgen/BlackGeneration.h"
#include "creator/PrinterModel.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace vantor::creator {

struct BuildSettings {
  int aToBGrid = 17;
  int bToAGrid = 33;
  int version = 4;
  double totalInk = 400;  // percent
  BlackGeneration black = defaultBlackGeneration();
  double saturation = 1;
  double contrast = 1;
  double smoothness = 50;      // 0..100: the fit's smoothness, 50 the balance
  double medianSmoothing = 0;  // 0..100 percent of the neighbours' median, 0 off
  double neutralizeGray = 0;   // 0..100 percent pull of neutrals to a*b* 0
  int tableBits = 16;          // 8 or 16
  std::string description;  // empty: the file name without extension
};

struct BuildContext {
  std::function<void(double)> progress;  // 0..1, may be empty
  const std::atomic<bool>* cancelled = nullptr;
};

// Thrown inside a build when it is cancelled.
struct Cancelled {};

// Builds and writes a printer profile. Returns 0 or a KV_ERR_* code; throws
// Cancelled. Nothing is left at `path` unless the whole profile was written.
int64_t buildPrinterProfile(const std::vector<Sample>& samples, const BuildSettings& settings,
                            const std::string& path, const BuildContext& context);

// Refines the printer profile at `source` with measurements and writes the
// result to `path` (the same version and ink rules). The refinement is
// scaled back, down to none, so that the new profile fits the measurements
// at least as well as the old one.
int64_t optimizePrinterProfile(const std::vector<Sample>& samples, const std::string& source,
                               const std::string& path, const BuildContext& context);

// Each reading (but the paper's) blended by `percent` towards the median,
// channel by channel, of itself and its nearest neighbours in ink space,
// each neighbour's reading carried over to this patch's inks along the
// neighbours' local slope: one stray reading then bends the fit no more
// than its neighbours allow.
std::vector<Sample> medianSmoothed(const std::vector<Sample>& samples, double percent);

// Near-neutral readings (media-relative) pulled towards a* = b* = 0 by up
// to `percent`, the less the more chromatic they are.
void neutralizeGrays(std::vector<Sample>& samples, double percent);

// Absolute Lab to media-relative Lab for a media white (XYZ, Y = 100 for the
// perfect diffuser), by the scaling that ICC absolute colorimetry undoes.
Lab toMediaRelative(const Lab& absolute, const science::Xyz& mediaWhite);

} // namespace vantor::creator
