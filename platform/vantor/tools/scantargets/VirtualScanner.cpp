/*
 * Turns CMYK colours into spectra with the two engine libraries, and spectra into scanner channel
 * values. A spectrum from print or film passes through response, sensor and encode in that order,
 * while lab and xyz measure the same spectrum colorimetrically. The scanner's constructor folds
 * the lamp into its weights once, so later readings need only a weighted sum. The noise generator
 * stands apart and is not applied by the scanner's own methods.
 */
#include "VirtualScanner.h"
#include "ExportedFunctions.h"

#include "Vantor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace scantargets {

namespace {

constexpr double kCentres[3] = {610, 540, 455};  // red, green, blue
constexpr double kSigma = 30;
constexpr double kD50White[3] = {96.42, 100.0, 82.49};

// The two branches meet at t = 6/29, where both give about 0.008856; below it the cube is replaced
// by a straight line.
double labInverse(double t) {
  constexpr double d = 6.0 / 29.0;
  return t > d ? t * t * t : 3 * d * d * (t - 4.0 / 29.0);
}

} // namespace

Engines::Engines(const std::string& vantorPath, const std::string& korvelPath)
    : vantor_("", vantorPath), korvel_("", korvelPath) {}

Spectrum Engines::print(const Cmyk& cmyk) {
  const double dots[4] = {cmyk.c / 100, cmyk.m / 100, cmyk.y / 100, cmyk.k / 100};
  Spectrum s{};
  korvel_.call(VDT_FN(KvSimulatorPrintSpectrum), dots, int64_t{1}, s.data());
  return s;
}

Spectrum Engines::film(const Cmyk& cmyk) {
  if (!hasPaper_) {
    paper_ = print({});
    hasPaper_ = true;
  }
  Spectrum printed = print(cmyk), t{};
  // A band at 1 % of the paper (density 2) becomes 0.01^1.5 = 0.001, density 3. The clamp stops a
  // band brighter than the paper from transmitting more than all the light, and keeps a negative
  // base out of pow.
  for (int i = 0; i < kBands; ++i)
    t[i] = std::pow(std::clamp(printed[i] / paper_[i], 0.0, 1.0), kFilmDensityRatio);
  return t;
}

Lab Engines::lab(const Spectrum& s) {
  int64_t error = 0;
  const KvHandle c = vantor_.call(VDT_FN(KvConvertSpectralToLabWithIlluminant), s.data(), "D50", int32_t{2}, int32_t{380}, int32_t{730},
      int32_t{10}, &error);
  double v[3] = {0, 0, 0};
  const bool ok = error == 0 && c > 0 &&
                  vantor_.call(VDT_FN(KvColorGetCoordinates), c, v, &error) &&
                  error == 0;
  // Released before the outcome is tested, so that the throw below does not leak the handle.
  vantor_.call(VDT_FN(KvColorRelease), c);
  if (!ok)
    throw std::runtime_error("the engine could not convert a spectrum to L*a*b*");
  return {v[0], v[1], v[2]};
}

std::array<double, 3> Engines::xyz(const Spectrum& s) {
  const Lab l = lab(s);
  // Reverses the L*a*b* formulas: L = 100 with a = b = 0 gives fy = 1 and so the white itself.
  const double fy = (l.L + 16) / 116;
  return {kD50White[0] * labInverse(fy + l.a / 500), kD50White[1] * labInverse(fy),
          kD50White[2] * labInverse(fy - l.b / 200)};
}

Spectrum Engines::d50() {
  int64_t error = 0;
  const KvHandle illuminant =
      vantor_.call(VDT_FN(KvIlluminantCreateForStandard), int32_t{1}, &error);
  KvHandle curve = 0;
  if (error == 0)
    curve = vantor_.call(VDT_FN(KvComputeIlluminantCurve), illuminant, int32_t{380}, int32_t{730}, int32_t{10}, &error);
  Spectrum s{};
  // The count is checked before the coordinates are fetched because they are written straight into
  // the 36 elements of s.
  bool ok = error == 0 && curve > 0 &&
            vantor_.call(VDT_FN(KvColorGetNumberOfCoordinates), curve, &error) == kBands &&
            vantor_.call(VDT_FN(KvColorGetCoordinates), curve, s.data(), &error) &&
            error == 0;
  vantor_.call(VDT_FN(KvColorRelease), curve);
  vantor_.call(VDT_FN(KvIlluminantRelease), illuminant);
  if (!ok)
    throw std::runtime_error("the engine gave no D50 curve");
  return s;
}

VirtualScanner::VirtualScanner(const Spectrum& lamp, ScannerSettings settings) : settings_(settings) {
  for (int c = 0; c < 3; ++c) {
    double sum = 0;
    for (int i = 0; i < kBands; ++i) {
      // Distance of the band from the channel's centre in sigmas: band 16 is 540 nm, so green
      // takes the lamp there undiminished. Dividing by the sum afterwards makes a spectrum of ones
      // read 1 in each channel.
      const double d = (380.0 + 10.0 * i - kCentres[c]) / kSigma;
      weights_[c][i] = lamp[i] * std::exp(-0.5 * d * d);
      sum += weights_[c][i];
    }
    for (double& w : weights_[c])
      w /= sum;
  }
}

Rgb VirtualScanner::response(const Spectrum& s) const {
  Rgb out{0, 0, 0};
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < kBands; ++i)
      out[c] += weights_[c][i] * s[i];
  return out;
}

Rgb VirtualScanner::sensor(const Rgb& response) const {
  Rgb out;
  // Dividing by 1 + flare keeps the white at the exposure gain, while black rises to 0.005 /
  // 1.005, about 0.005, with the default settings.
  for (int c = 0; c < 3; ++c)
    out[c] = std::clamp(settings_.exposure * (response[c] + settings_.flare) / (1 + settings_.flare), 0.0, 1.0);
  return out;
}

Rgb VirtualScanner::encode(const Rgb& sensor) const {
  Rgb out;
  for (int c = 0; c < 3; ++c)
    out[c] = std::pow(std::clamp(sensor[c], 0.0, 1.0), 1.0 / settings_.gamma);
  return out;
}

double Noise::uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  // Uses the top 53 bits over 2^53; the added half keeps the result above 0, so the logarithm in
  // normal() stays finite.
  return (static_cast<double>(state_ >> 11) + 0.5) / 9007199254740992.0;
}

double Noise::normal() {
  if (hasSpare_) {
    hasSpare_ = false;
    return spare_;
  }
  // Each pair of uniform draws yields two normal values, the second kept for the next call.
  // Separate statements fix the order of the draws, on which a repeatable sequence depends.
  const double r = std::sqrt(-2 * std::log(uniform()));
  const double t = 2 * M_PI * uniform();
  spare_ = r * std::sin(t);
  hasSpare_ = true;
  return r * std::cos(t);
}

} // namespace scantargets
