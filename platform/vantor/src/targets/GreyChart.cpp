// The optical-brightener grey chart: for each neutral grey reference, 19
// device colours that match it under M2 when read with no brightener
// compensation (row A) up to full compensation (row S, the colour whose M0
// reading matches it), with the M2 and M0 spectra the chart predicts for
// each. The printer is modelled from the measured main chart by locally
// weighted quadratic regression of its spectra on the device values.

#include "VantorPrinting.h"
#include "colors/Color.h"
#include "core/Errors.h"
#include "inklimits/InkLimit.h"
#include "science/Spectral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace vantor {

namespace {

constexpr int kBands = 36;  // 380..730 nm every 10 nm
constexpr int kRows = 19;   // A..S
constexpr int kReferences = 4;
// The references' lightness when the caller gives none: N8, N6.5, N5, N3.5.
constexpr double kDefaultLightness[kReferences] = {80, 65, 50, 35};

using Spectrum = std::array<double, kBands>;
using Pair = std::array<double, 2 * kBands>;  // M2, then M0

// A reading on the 10 nm grid from 380 to 730 nm.
Spectrum bandsOf(const Color& c) {
  require(c.space == KV_CS_SPECTRAL, KV_ERR_COLORSPACE_MISMATCH);
  const std::vector<double> v = c.coords.vector();
  for (double x : v)
    require(std::isfinite(x), KV_ERR_BAD_VALUE);
  Spectrum out{};
  if (c.start == 380 && c.interval == 10 && v.size() == kBands) {
    std::copy(v.begin(), v.end(), out.begin());
    return out;
  }
  const science::SpectralRange range{c.start, c.interval, static_cast<int>(v.size())};
  const auto grid = science::resampleToGrid(v.data(), range);
  require(grid.has_value(), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
  for (int i = 0; i < kBands; ++i)
    out[static_cast<size_t>(i)] = (*grid)[static_cast<size_t>(2 * i)];  // the tables' grid starts at 380, 5 nm
  return out;
}

science::Lab labOfBands(const double* bands) {
  static const science::Spd d50 = *science::standardIlluminant(1);
  return science::spectrumToLab(bands, science::SpectralRange{}, d50, science::Observer::Cie1931TwoDegree);
}

// The device spaces a printer chart is made in: RGB and the ink spaces.
void requirePrinterSpace(int32_t space) {
  require(space == KV_CS_RGB || inkCount(space) > 0, KV_ERR_COLORSPACE_NOT_SUPPORTED);
}

// Device values as ink fractions 0..1 (RGB: how far a channel is from
// white).
std::vector<double> inkOf(int32_t space, const std::vector<double>& v) {
  std::vector<double> out;
  for (double x : v)
    out.push_back(std::clamp(space == KV_CS_RGB ? 1 - x / 255 : x / 100, 0.0, 1.0));
  return out;
}
std::vector<double> deviceOf(int32_t space, const std::vector<double>& ink) {
  std::vector<double> out;
  for (double t : ink)
    out.push_back(std::round((space == KV_CS_RGB ? 255 * (1 - t) : 100 * t) * 100) / 100);
  return out;
}

// Spectra of the printer at any device value, from the chart.
class PrinterSpectra {
 public:
  PrinterSpectra(std::vector<std::vector<double>> inks, std::vector<Pair> readings)
      : inks_(std::move(inks)), readings_(std::move(readings)), dims_(inks_.front().size()) {}

  Pair at(const std::vector<double>& x) const {
    // Near patches weigh most; the neighbourhood widens until it holds
    // enough of them for the regression.
    for (double h = 0.15;; h *= 1.4) {
      Pair out{};
      if (fit(x, h, out) || h > 4)
        return out;
    }
  }

 private:
  // The regression's terms about x: 1, the offsets of every ink, and the
  // products of the offsets of the first four.
  size_t terms() const {
    const size_t q = std::min<size_t>(dims_, 4);
    return 1 + dims_ + q * (q + 1) / 2;
  }
  void termsOf(const std::vector<double>& sample, const std::vector<double>& x, std::vector<double>& phi) const {
    const size_t q = std::min<size_t>(dims_, 4);
    size_t t = 0;
    phi[t++] = 1;
    for (size_t k = 0; k < dims_; ++k)
      phi[t++] = sample[k] - x[k];
    for (size_t i = 0; i < q; ++i)
      for (size_t j = i; j < q; ++j)
        phi[t++] = (sample[i] - x[i]) * (sample[j] - x[j]);
  }

  bool fit(const std::vector<double>& x, double h, Pair& out) const {
    const size_t n = terms();
    std::vector<double> a(n * n, 0.0), b(n * 2 * kBands, 0.0);
    double weightSum = 0;
    size_t used = 0;
    std::vector<double> phi(n);
    for (size_t s = 0; s < inks_.size(); ++s) {
      double d2 = 0;
      for (size_t k = 0; k < dims_; ++k)
        d2 += (inks_[s][k] - x[k]) * (inks_[s][k] - x[k]);
      if (d2 > 9 * h * h)
        continue;
      const double w = std::exp(-d2 / (2 * h * h));
      termsOf(inks_[s], x, phi);
      for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j)
          a[i * n + j] += w * phi[i] * phi[j];
        for (size_t c = 0; c < 2 * kBands; ++c)
          b[i * 2 * kBands + c] += w * phi[i] * readings_[s][c];
      }
      weightSum += w;
      ++used;
    }
    if (used < n + 2 || weightSum <= 1e-9)
      return false;
    // A little ridge on the slopes and curvatures keeps thin
    // neighbourhoods in hand.
    for (size_t i = 1; i < n; ++i)
      a[i * n + i] += 1e-6 * weightSum;
    // Gaussian elimination with partial pivoting; the intercept is the value.
    for (size_t col = 0; col < n; ++col) {
      size_t pivot = col;
      for (size_t r = col + 1; r < n; ++r)
        if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col]))
          pivot = r;
      if (std::fabs(a[pivot * n + col]) < 1e-12)
        return false;
      if (pivot != col) {
        for (size_t j = 0; j < n; ++j)
          std::swap(a[col * n + j], a[pivot * n + j]);
        for (size_t c = 0; c < 2 * kBands; ++c)
          std::swap(b[col * 2 * kBands + c], b[pivot * 2 * kBands + c]);
      }
      for (size_t r = 0; r < n; ++r) {
        if (r == col)
          continue;
        const double f = a[r * n + col] / a[col * n + col];
        if (f == 0)
          continue;
        for (size_t j = col; j < n; ++j)
          a[r * n + j] -= f * a[col * n + j];
        for (size_t c = 0; c < 2 * kBands; ++c)
          b[r * 2 * kBands + c] -= f * b[col * 2 * kBands + c];
      }
    }
    for (size_t c = 0; c < 2 * kBands; ++c)
      out[c] = std::clamp(b[c] / a[0], 0.0, 1.5);
    return true;
  }

  std::vector<std::vector<double>> inks_;
  std::vector<Pair> readings_;
  size_t dims_;
};

// The reading seen when a share f of the brightener's effect counts: M2
// mixed with M0.
Spectrum mixed(const Pair& p, double f) {
  Spectrum s{};
  for (int i = 0; i < kBands; ++i)
    s[static_cast<size_t>(i)] = (1 - f) * p[static_cast<size_t>(i)] + f * p[static_cast<size_t>(kBands + i)];
  return s;
}

// The first three inks (the rest stay off) whose reading at share f gives
// `target`, by Gauss-Newton from `x`.
void solveGrey(const PrinterSpectra& printer, const science::Lab& target, double f, std::vector<double>& x) {
  auto labAt = [&](const std::vector<double>& at) { return labOfBands(mixed(printer.at(at), f).data()); };
  for (int iteration = 0; iteration < 20; ++iteration) {
    const science::Lab here = labAt(x);
    const double r[3] = {here.L - target.L, here.a - target.a, here.b - target.b};
    if (std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]) < 0.02)
      return;
    double j[3][3];
    for (int k = 0; k < 3; ++k) {
      std::vector<double> step = x;
      const double dx = x[static_cast<size_t>(k)] > 0.5 ? -0.01 : 0.01;
      step[static_cast<size_t>(k)] += dx;
      const science::Lab moved = labAt(step);
      j[0][k] = (moved.L - here.L) / dx;
      j[1][k] = (moved.a - here.a) / dx;
      j[2][k] = (moved.b - here.b) / dx;
    }
    // Solve J d = -r (Cramer's rule on a 3 x 3).
    const double det = j[0][0] * (j[1][1] * j[2][2] - j[1][2] * j[2][1]) -
                       j[0][1] * (j[1][0] * j[2][2] - j[1][2] * j[2][0]) +
                       j[0][2] * (j[1][0] * j[2][1] - j[1][1] * j[2][0]);
    if (std::fabs(det) < 1e-9)
      return;
    double d[3];
    for (int k = 0; k < 3; ++k) {
      double m[3][3];
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
          m[row][col] = col == k ? -r[row] : j[row][col];
      d[k] = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0])) /
             det;
    }
    // Steps of at most a fifth of the range, within the inks' range.
    double largest = 0;
    for (double v : d)
      largest = std::max(largest, std::fabs(v));
    const double scale = largest > 0.2 ? 0.2 / largest : 1.0;
    for (int k = 0; k < 3; ++k)
      x[static_cast<size_t>(k)] = std::clamp(x[static_cast<size_t>(k)] + scale * d[k], 0.0, 1.0);
  }
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT const KvHandle* KvOpticalBrightenerValuesCreate(const KvHandle* m0Spectra, const KvHandle* m2Spectra,
                                                          int32_t count, const KvHandle* targets,
                                                          int32_t referenceCount, const KvHandle* referenceSpectra,
                                                          int32_t* countOut, const KvHandle** measurements,
                                                          int64_t* error) {
  thread_local std::vector<KvHandle> greys, readings;
  if (countOut)
    *countOut = 0;
  if (measurements)
    *measurements = nullptr;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(countOut != nullptr && measurements != nullptr, KV_ERR_INVALID_PTR);
    require(m0Spectra != nullptr && m2Spectra != nullptr && targets != nullptr, KV_ERR_INVALID_PTR);
    require(count >= 1, KV_ERR_BAD_PARAMETER);
    require(referenceCount == 0 || referenceCount == kReferences, KV_ERR_BAD_PARAMETER);
    require(referenceCount == 0 || referenceSpectra != nullptr, KV_ERR_INVALID_PTR);

    // The chart: device values, and its M2 and M0 readings on one grid.
    int32_t space = KV_CS_NONE;
    std::vector<std::vector<double>> inks;
    std::vector<Pair> pairs;
    bool paper = false;
    int first = -1;
    for (int32_t i = 0; i < count; ++i) {
      const auto target = handles().get<Color>(targets[i]);
      if (i == 0) {
        space = target->space;
        requirePrinterSpace(space);
      }
      require(target->space == space, KV_ERR_COLORSPACE_MISMATCH);
      inks.push_back(inkOf(space, target->coords.vector()));
      paper = paper || std::all_of(inks.back().begin(), inks.back().end(), [](double t) { return t <= 0.005; });
      const auto m2 = handles().get<Color>(m2Spectra[i]);
      const auto m0 = handles().get<Color>(m0Spectra[i]);
      // Readings of one kind: the same wavelengths throughout.
      const int samples = static_cast<int>(m2->coords.size());
      if (first < 0)
        first = samples;
      require(samples == first && static_cast<int>(m0->coords.size()) == first && m0->start == m2->start &&
                  m0->interval == m2->interval,
              KV_ERR_BAD_PARAMETER);
      const Spectrum a = bandsOf(*m2), b = bandsOf(*m0);
      Pair p{};
      std::copy(a.begin(), a.end(), p.begin());
      std::copy(b.begin(), b.end(), p.begin() + kBands);
      pairs.push_back(p);
    }
    require(paper, KV_ERR_BAD_PARAMETER);
    std::vector<science::Lab> references;
    for (int32_t r = 0; r < referenceCount; ++r) {
      const Spectrum s = bandsOf(*handles().get<Color>(referenceSpectra[r]));
      references.push_back(labOfBands(s.data()));
    }
    for (int r = referenceCount; r < kReferences && referenceCount == 0; ++r)
      references.push_back({kDefaultLightness[r], 0, 0});

    const PrinterSpectra printer(inks, pairs);
    const size_t channels = inks.front().size();
    std::vector<std::vector<double>> devices;
    std::vector<Pair> predicted;
    for (const science::Lab& reference : references) {
      // A grey-balanced start at the reference's lightness.
      std::vector<double> x(channels, 0.0);
      for (size_t k = 0; k < 3; ++k)
        x[k] = std::clamp(1 - reference.L / 100, 0.0, 1.0);
      for (int row = 0; row < kRows; ++row) {
        solveGrey(printer, reference, row / double(kRows - 1), x);
        devices.push_back(deviceOf(space, x));
        predicted.push_back(printer.at(inkOf(space, devices.back())));
      }
    }

    std::vector<std::vector<double>> spectra;
    for (const Pair& p : predicted)
      spectra.emplace_back(p.begin(), p.end());
    std::vector<KvHandle> madeGreys = makeColors(space, devices), madeReadings;
    try {
      madeReadings = makeColors(KV_CS_SPECTRAL, spectra);
    } catch (...) {
      for (KvHandle h : madeGreys)
        handles().release(h, Kind::Color);
      throw;
    }
    greys = std::move(madeGreys);
    readings = std::move(madeReadings);
    *countOut = static_cast<int32_t>(greys.size());
    *measurements = readings.data();
    return greys.data();
  });
}

} // extern "C"
