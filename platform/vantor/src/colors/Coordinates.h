#pragma once
// A colour's coordinates: up to eight inline (every device space), more
// (spectra) on the heap. Colours are made and dropped by the million in
// conversions, so the common case costs no allocation of its own.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace vantor {

class Coordinates {
 public:
  static constexpr size_t kInline = 8;

  Coordinates() = default;
  Coordinates(const double* values, size_t n) : n_(n) {
    if (n_ > kInline)
      heap_.reset(new double[n_]);
    std::copy(values, values + n_, data());
  }
  Coordinates(std::initializer_list<double> v) : Coordinates(v.begin(), v.size()) {}
  explicit Coordinates(const std::vector<double>& v) : Coordinates(v.data(), v.size()) {}
  Coordinates(const Coordinates& o) : Coordinates(o.data(), o.n_) {}
  Coordinates& operator=(const Coordinates& o) {
    if (this != &o)
      *this = Coordinates(o);
    return *this;
  }
  Coordinates(Coordinates&&) noexcept = default;
  Coordinates& operator=(Coordinates&&) noexcept = default;

  size_t size() const { return n_; }
  double* data() { return heap_ ? heap_.get() : inline_; }
  const double* data() const { return heap_ ? heap_.get() : inline_; }
  const double* begin() const { return data(); }
  const double* end() const { return data() + n_; }
  double operator[](size_t i) const { return data()[i]; }
  std::vector<double> vector() const { return {begin(), end()}; }
  bool operator==(const Coordinates& o) const { return n_ == o.n_ && std::equal(begin(), end(), o.begin()); }

 private:
  size_t n_ = 0;
  double inline_[kInline] = {};
  std::unique_ptr<double[]> heap_;
};

} // namespace vantor
