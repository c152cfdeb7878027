#pragma once
// Pictures as linear luminance: read from TIFF files through libtiff,
// halved into pyramids, sampled between pixels and integrated over boxes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vdc {

struct Grey {
  int width = 0, height = 0;
  double ppi = 0;  // 0: the file gave none
  std::vector<float> v;

  float at(int x, int y) const { return v[static_cast<size_t>(y) * width + x]; }
  // Bilinear between pixel centres (pixel (i, j) covers [i, i + 1) x [j, j + 1));
  // false outside the picture.
  bool sample(double x, double y, float& value) const {
    const double fx = x - 0.5, fy = y - 0.5;
    if (!(fx >= 0 && fy >= 0 && fx < width - 1 && fy < height - 1))
      return false;
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float rx = static_cast<float>(fx - x0), ry = static_cast<float>(fy - y0);
    const float* p = &v[static_cast<size_t>(y0) * width + x0];
    const float top = p[0] + rx * (p[1] - p[0]);
    const float low = p[width] + rx * (p[width + 1] - p[width]);
    value = top + ry * (low - top);
    return true;
  }
  // The gradient there, by central differences of the bilinear samples.
  bool gradient(double x, double y, float& value, float& dx, float& dy) const;
};

// The luminance of a TIFF picture (8 or 16 bits a sample, grey or RGB,
// any layout and compression libtiff reads), each channel raised to
// `gamma`; nothing for a file that is no such picture.
std::optional<Grey> readLuminance(const std::string& path, double gamma);

// Halves of the picture by two-by-two means, down to a few pixels.
std::vector<Grey> pyramid(Grey base);

// A summed-area table: the integral of the picture over any box, whose edges
// may fall between pixels.
class Summed {
 public:
  explicit Summed(const Grey& g);
  double box(double x0, double y0, double x1, double y1) const;
  // The same over whole pixels.
  double pixels(int x0, int y0, int x1, int y1) const {
    const size_t stride = static_cast<size_t>(width_) + 1;
    return sums_[y1 * stride + x1] - sums_[y1 * stride + x0] - sums_[y0 * stride + x1] + sums_[y0 * stride + x0];
  }

 private:
  double corner(double x, double y) const;
  int width_, height_;
  std::vector<double> sums_;  // (width + 1) x (height + 1)
};

} // namespace vdc
