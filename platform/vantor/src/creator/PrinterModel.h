#pragma once
// The printer's forward model (CMYK -> Lab) fitted to measurements, and its
// inversion under black generation and an ink limit.

#include "blackgen/BlackGeneration.h"
#include "science/ColorScience.h"

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace vantor::creator {

using Device = std::array<double, 4>;  // CMYK 0..1
using science::Lab;

struct Sample {
  Device device;
  Lab lab;  // absolute D50
};

// Monotone piecewise-linear map of [0, 1] onto [0, 1] with its inverse.
class Shaper {
 public:
  Shaper();  // identity
  explicit Shaper(std::vector<double> table);  // values at equal steps, 0 .. 1, increasing
  double operator()(double x) const;
  // The value at x and the mean slope over [x - h, x + h] (within [0, 1]).
  double withSlope(double x, double h, double& slope) const;
  double inverse(double u) const;
  const std::vector<double>& table() const { return table_; }

 private:
  std::vector<double> table_;
};

// What a model's grid holds: L*a*b*, or the densities of a transparency
// (-log10 of X, Y and Z over D50's white, held in L, a and b), in which its
// dyes' absorptions add up, so that the grid between its nodes follows the
// film where L*a*b* would curve.
enum class ModelSpace { Lab, Density };

// L*a*b* (D50) as densities, each at most kMostDensity.
Lab densitiesOf(const Lab& lab);
// Densities as L*a*b* (D50); with `jac`, the derivatives d Lab / d density.
Lab labOfDensities(const Lab& densities, double jac[3][3] = nullptr);
inline constexpr double kMostDensity = 6.0;

// Lab as a smooth function of CMYK: per-ink shapers (which straighten each
// ink's response) and a regular 4-D grid interpolated multilinearly, in the
// model's space.
class ForwardModel {
 public:
  ForwardModel() = default;
  ForwardModel(std::array<Shaper, 4> shapers, int grid, std::vector<Lab> nodes,
               ModelSpace space = ModelSpace::Lab);
  Lab operator()(const Device& d) const;
  // Lab and the derivatives d Lab / d ink (columns).
  Lab withJacobian(const Device& d, double jac[3][4]) const;
  const std::array<Shaper, 4>& shapers() const { return shapers_; }
  int grid() const { return grid_; }
  ModelSpace space() const { return space_; }
  // The grid's values, in the model's space.
  std::vector<Lab>& nodes() { return nodes_; }
  const std::vector<Lab>& nodes() const { return nodes_; }

 private:
  Lab evalShaped(const double u[4], double grad[3][4]) const;
  std::array<Shaper, 4> shapers_;
  int grid_ = 0;
  std::vector<Lab> nodes_;  // index ((k * g + y) * g + m) * g + c
  ModelSpace space_ = ModelSpace::Lab;
};

struct FitOptions {
  int grid = 11;
  double smoothness = 1.0;  // scales the curvature penalty
  int threads = 0;          // for the grid's solve, 0: as many as the cores
  ModelSpace space = ModelSpace::Lab;
};

// Shapers from the single-ink ramps among the samples (an ink with few ramp
// patches has its ramp completed from a first fit), then a regularised
// least-squares grid in the options' space: data misfit plus a curvature
// penalty along each axis, solved by conjugate gradients. `cancelled` is
// polled.
ForwardModel fitModel(const std::vector<Sample>& samples, const FitOptions& options,
                      const std::atomic<bool>* cancelled = nullptr);
// The distinct levels of one ink printed alone among the samples.
int rampLevels(const std::vector<Sample>& samples, int ink);
// A ramp of fewer measured levels than kWellSampledRamp is completed by
// fitModel from a first fit, at kCompletedRampSteps equal steps.
inline constexpr int kWellSampledRamp = 8;
inline constexpr int kCompletedRampSteps = 16;
// The shaper of one ink from its single-ink ramp among the samples (the
// identity when there are too few), relative to the paper's Lab.
Shaper rampShaper(const std::vector<Sample>& samples, int ink, const Lab& paper);
// The same grid fit on given shapers.
ForwardModel fitGrid(const std::vector<Sample>& samples, const std::array<Shaper, 4>& shapers,
                     int grid, double smoothness, const std::atomic<bool>* cancelled = nullptr,
                     int threads = 0);

// A model of any CMYK -> Lab function (a profile's transform): shapers from
// its single-ink ramps and the function sampled on a grid of those.
ForwardModel sampledModel(const std::function<Lab(const Device&)>& f, int grid);

// Total ink limit and the black channel's bounds for separations.
struct InkRules {
  double totalLimit = 4.0;  // sum of the four inks, 0..4
  double maxBlack = 1.0;
  std::array<double, 3> maxChromatic{1.0, 1.0, 1.0};  // 0 keeps an ink out
};

// Keeps a device value within the rules: black first, then the chromatic
// inks are projected onto what the limit leaves.
Device constrain(Device d, const InkRules& rules);

// Finds the device value whose Lab is closest to `target` (CIE 1976), with a
// weak pull of black towards `blackTarget` that chooses among the many CMYK
// of one colour. `start` is the first guess. Returns the remaining ΔE76.
double invert(const ForwardModel& model, const Lab& target, double blackTarget,
              const InkRules& rules, Device& start);

// The fit grid for a number of samples: finer as more samples pin it.
int fitGridFor(size_t samples);

// The black a separation aims at for a colour (0..1): the curve's black at
// the colour's lightness within the print's range from black to white,
// fading with chroma as the GCR amount allows.
class BlackAim {
 public:
  BlackAim(const BlackGeneration& black, double blackL, double whiteL);
  double operator()(const Lab& lab) const;

 private:
  MonotoneCurve curve_;
  double gcrScale_, blackL_, range_;
};

// invert from `start`, and where that misses by more than 1 ΔE76 a second
// start from a neutral of the target's lightness; the better one is kept.
double invertWithNeutralRetry(const ForwardModel& model, const Lab& target, double blackTarget,
                              const InkRules& rules, Device& start);

// Gamut of a model: the largest chroma per lightness and hue band.
class GamutShell {
 public:
  GamutShell(const ForwardModel& model, const InkRules& rules);
  double maxChroma(double L, double hueDegrees) const;
  double blackL() const { return blackL_; }
  double whiteL() const { return whiteL_; }
  Device darkest() const { return darkest_; }

 private:
  static constexpr int kL = 51, kH = 72;
  std::vector<double> cmax_;  // kL x kH
  double blackL_ = 0, whiteL_ = 100;
  Device darkest_{};
};

} // namespace vantor::creator
