#include "creator/CorrectionField.h"

#include <algorithm>
#include <cmath>

namespace vantor::creator {

namespace {

// Share of what the trend leaves at a measurement that the interpolation
// leaves out: readings a little apart that disagree by their noise are not
// chased into a ripple between them.
constexpr double kNugget = 0.1;
// Total ink (0..4) over the separations' limit across which the field fades
// out.
constexpr double kInkFade = 0.25;

// Wendland's function of compact support, positive definite in four (and
// five) dimensions and twice differentiable: 1 at 0, 0 from 1 on.
double wendland(double r) {
  if (r >= 1)
    return 0;
  const double s = 1 - r;
  const double s2 = s * s;
  return s2 * s2 * s * (1 + 5 * r);
}

} // namespace

CorrectionField::CorrectionField(const std::vector<Sample>& differences, double reach, double inkLimit,
                                 const std::atomic<bool>* cancelled, const std::vector<Device>& anchors)
    : measurements_(differences.size()), reach_(reach), inkLimit_(inkLimit) {
  const size_t n = differences.size() + anchors.size();
  at_.reserve(n);
  measured_.reserve(n);
  for (const Sample& s : differences) {
    at_.push_back(s.device);
    measured_.push_back(s.lab);
  }
  for (const Device& d : anchors) {
    at_.push_back(d);
    measured_.push_back({0, 0, 0});
  }
  // What the trend leaves at each measurement, interpolated:
  // (K + nugget I) c = left, K the kernel between the measurements,
  // symmetric positive definite, solved by Cholesky's factors. An anchor
  // has no nugget: the field meets it exactly.
  std::vector<double> l(n * n, 0.0);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j <= i; ++j)
      l[i * n + j] = kernel(at_[i], at_[j]) + (i == j && i < measurements_ ? kNugget : 0.0);
  for (size_t j = 0; j < n; ++j) {
    if (cancelled && cancelled->load())
      return;
    double diag = l[j * n + j];
    for (size_t k = 0; k < j; ++k)
      diag -= l[j * n + k] * l[j * n + k];
    diag = std::sqrt(std::max(diag, 1e-12));
    l[j * n + j] = diag;
    for (size_t i = j + 1; i < n; ++i) {
      double v = l[i * n + j];
      for (size_t k = 0; k < j; ++k)
        v -= l[i * n + k] * l[j * n + k];
      l[i * n + j] = v / diag;
    }
  }
  std::vector<std::array<double, 3>> y(n);
  for (size_t i = 0; i < n; ++i) {
    const Lab t = trend(at_[i], nullptr);
    double v[3] = {measured_[i].L - t.L, measured_[i].a - t.a, measured_[i].b - t.b};
    for (size_t k = 0; k < i; ++k)
      for (int c = 0; c < 3; ++c)
        v[c] -= l[i * n + k] * y[k][c];
    for (int c = 0; c < 3; ++c)
      y[i][c] = v[c] / l[i * n + i];
  }
  for (size_t i = n; i-- > 0;) {
    double v[3] = {y[i][0], y[i][1], y[i][2]};
    for (size_t k = i + 1; k < n; ++k)
      for (int c = 0; c < 3; ++c)
        v[c] -= l[k * n + i] * y[k][c];
    for (int c = 0; c < 3; ++c)
      y[i][c] = v[c] / l[i * n + i];
  }
  coefficients_.reserve(n);
  for (size_t i = 0; i < n; ++i)
    coefficients_.push_back({y[i][0], y[i][1], y[i][2]});
}

double CorrectionField::kernel(const Device& a, const Device& b) const {
  double d2 = 0;
  for (int c = 0; c < 4; ++c)
    d2 += (a[c] - b[c]) * (a[c] - b[c]);
  if (d2 >= reach_ * reach_)
    return 0;
  return wendland(std::sqrt(d2) / reach_);
}

double CorrectionField::inkFade(const Device& d) const {
  const double t = (d[0] + d[1] + d[2] + d[3] - inkLimit_) / kInkFade;
  if (t <= 0)
    return 1;
  if (t >= 1)
    return 0;
  return 1 - t * t * (3 - 2 * t);
}

Lab CorrectionField::trend(const Device& d, double* weight) const {
  Lab sum{0, 0, 0};
  double w = 0, measuredWeight = 0;
  for (size_t i = 0; i < at_.size(); ++i) {
    const double k = kernel(d, at_[i]);
    if (k <= 0)
      continue;
    w += k;
    if (i < measurements_)
      measuredWeight += k;
    sum.L += k * measured_[i].L;
    sum.a += k * measured_[i].a;
    sum.b += k * measured_[i].b;
  }
  if (weight)
    *weight = std::min(measuredWeight, 1.0);
  // Where the kernels add up to less than one measurement's own weight, the
  // mean fades with them.
  w = std::max(w, 1.0);
  return {sum.L / w, sum.a / w, sum.b / w};
}

Lab CorrectionField::operator()(const Device& d) const {
  const double fade = inkFade(d);
  if (fade <= 0 || coefficients_.size() != at_.size())
    return {0, 0, 0};
  Lab sum = trend(d, nullptr);
  for (size_t i = 0; i < at_.size(); ++i) {
    const double k = kernel(d, at_[i]);
    if (k <= 0)
      continue;
    sum.L += k * coefficients_[i].L;
    sum.a += k * coefficients_[i].a;
    sum.b += k * coefficients_[i].b;
  }
  return {sum.L * fade, sum.a * fade, sum.b * fade};
}

double CorrectionField::weight(const Device& d) const {
  const double fade = inkFade(d);
  if (fade <= 0)
    return 0;
  double w = 0;
  trend(d, &w);
  return w * fade;
}

} // namespace vantor::creator
