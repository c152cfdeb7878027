/*
 * Turns TIFF files into floating-point luminance and prepares that for searching at many sizes.
 * readLuminance decodes a file into a Grey, pyramid takes such a picture over and halves it
 * repeatedly, and Summed builds a running-sum table from one, after which the total of a rectangle
 * costs four corner lookups whatever its size. The functions keep no state between calls, and a
 * file that cannot be used yields an empty optional instead of an exception.
 */
#include "Pictures.h"

#include "VantorDigitalCamera.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <memory>

namespace vdc {

namespace {

// Damaged files are expected here: libtiff's complaints are not printed,
// and only for this file (the process's other libtiff users keep theirs).
int silent(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Lets unique_ptr close the file on each early return of readLuminance.
struct TiffCloser {
  void operator()(TIFF* t) const { TIFFClose(t); }
};

// The largest picture read: the engine's limits, which the scanner pages
// share.
constexpr uint32_t kMaxSide = KV_IMAGE_MAX_SIDE;
constexpr uint64_t kMaxPixels = KV_IMAGE_MAX_PIXELS;

} // namespace

// Central differences: the neighbours lie two pixels apart, hence the halving. Values of 0.2 on
// the left and 0.6 on the right give dx = 0.2. Fails when the point or one of its four neighbours
// cannot be sampled, and value may already be written by then.
bool Grey::gradient(double x, double y, float& value, float& dx, float& dy) const {
  float l, r, u, d;
  if (!sample(x, y, value) || !sample(x - 1, y, l) || !sample(x + 1, y, r) || !sample(x, y - 1, u) ||
      !sample(x, y + 1, d))
    return false;
  dx = (r - l) / 2;
  dy = (d - u) / 2;
  return true;
}

std::optional<Grey> readLuminance(const std::string& path, double gamma) {
  std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
  if (!options)
    return std::nullopt;
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), silent, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), silent, nullptr);
  // 512 << 20 bytes is 512 MiB, the most libtiff may allocate in one piece for this file.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), 512 << 20);
  std::unique_ptr<TIFF, TiffCloser> t(TIFFOpenExt(path.c_str(), "r", options.get()));
  if (!t)
    return std::nullopt;
  uint32_t width = 0, height = 0;
  uint16_t bits = 0, samples = 0, format = SAMPLEFORMAT_UINT;
  if (TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 || TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &height) != 1)
    return std::nullopt;
  // Absent tags take the TIFF defaults; the default of 1 bit a sample is then refused below.
  TIFFGetFieldDefaulted(t.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(t.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(t.get(), TIFFTAG_SAMPLEFORMAT, &format);
  // The product is widened to 64 bits first, since two 32-bit sides could wrap round and pass the
  // limit.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<uint64_t>(width) * height > kMaxPixels || (bits != 8 && bits != 16) ||
      format != SAMPLEFORMAT_UINT || samples < 1 || samples > 4)
    return std::nullopt;
  char message[1024] = {};
  if (!TIFFRGBAImageOK(t.get(), message))
    return std::nullopt;
  // libtiff packs each pixel into 8 bits a channel, 16-bit files included, so tables of 256
  // entries are enough below.
  std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
  // Asks for the top row first; libtiff's plain RGBA call would start at the bottom.
  if (TIFFReadRGBAImageOriented(t.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 0) != 1)
    return std::nullopt;
  Grey g;
  g.width = static_cast<int>(width);
  g.height = static_cast<int>(height);
  float resolution = 0;
  uint16_t unit = RESUNIT_INCH;
  if (TIFFGetField(t.get(), TIFFTAG_XRESOLUTION, &resolution) == 1 && std::isfinite(resolution) && resolution > 0) {
    TIFFGetFieldDefaulted(t.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    // Pixels per centimetre become pixels per inch: 118 gives 299.72.
    g.ppi = unit == RESUNIT_CENTIMETER ? resolution * 2.54 : resolution;
    // A tag beyond any scan's is taken as none.
    if (g.ppi > double(KV_IMAGE_MAX_RESOLUTION))
      g.ppi = 0;
  }
  // One table a channel holds weight times value to the power gamma, which saves a pow for each
  // pixel. At gamma 2.2 a green of 128 adds 0.7152 * 0.2195 = 0.157. The weights sum to 1, so
  // white is 1.
  float lut[3][256];
  const float weights[3] = {0.2126f, 0.7152f, 0.0722f};
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i)
      lut[c][i] = weights[c] * static_cast<float>(std::pow(i / 255.0, gamma));
  g.v.resize(raster.size());
  for (size_t i = 0; i < raster.size(); ++i)
    g.v[i] = lut[0][TIFFGetR(raster[i])] + lut[1][TIFFGetG(raster[i])] + lut[2][TIFFGetB(raster[i])];
  return g;
}

// Level 0 is the base, however small, and each further level halves both sides until one is under
// 16: 100 x 60 gives 50 x 30, then 25 x 15, and stops. An odd last row or column is dropped.
std::vector<Grey> pyramid(Grey base) {
  std::vector<Grey> levels;
  levels.push_back(std::move(base));
  while (levels.back().width >= 16 && levels.back().height >= 16) {
    const Grey& from = levels.back();
    Grey half;
    half.width = from.width / 2;
    half.height = from.height / 2;
    half.ppi = from.ppi / 2;
    half.v.resize(static_cast<size_t>(half.width) * half.height);
    for (int y = 0; y < half.height; ++y) {
      const float* a = &from.v[static_cast<size_t>(2 * y) * from.width];
      const float* b = a + from.width;
      float* out = &half.v[static_cast<size_t>(y) * half.width];
      for (int x = 0; x < half.width; ++x)
        out[x] = 0.25f * (a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1]);
    }
    // This may reallocate the vector and leave `from` dangling, so it comes after its last use.
    levels.push_back(std::move(half));
  }
  return levels;
}

// The table has an extra row and column of zeros, so entry (x, y) is the sum of the pixels left of
// x and above y, and the borders need no special case.
Summed::Summed(const Grey& g) : width_(g.width), height_(g.height), sums_(static_cast<size_t>(g.width + 1) * (g.height + 1), 0.0) {
  const size_t stride = static_cast<size_t>(width_) + 1;
  for (int y = 0; y < height_; ++y) {
    double row = 0;
    for (int x = 0; x < width_; ++x) {
      row += g.at(x, y);
      sums_[(y + 1) * stride + x + 1] = sums_[y * stride + x + 1] + row;
    }
  }
}

// The sum from the origin to a fractional point, with each pixel counted by the part covered. For
// a single row of 2 and 4, corner(1.5, 1) is 2 + 0.5 * 4 = 4.
double Summed::corner(double x, double y) const {
  x = std::clamp(x, 0.0, static_cast<double>(width_));
  y = std::clamp(y, 0.0, static_cast<double>(height_));
  // At the far edge the last cell is used with a fraction of 1, so x0 + 1 stays inside the table.
  const int x0 = std::min(static_cast<int>(x), width_ - 1 < 0 ? 0 : width_ - 1);
  const int y0 = std::min(static_cast<int>(y), height_ - 1 < 0 ? 0 : height_ - 1);
  const double rx = x - x0, ry = y - y0;
  const size_t stride = static_cast<size_t>(width_) + 1;
  auto s = [&](int i, int j) { return sums_[static_cast<size_t>(j) * stride + i]; };
  const double top = s(x0, y0) + rx * (s(x0 + 1, y0) - s(x0, y0));
  const double low = s(x0, y0 + 1) + rx * (s(x0 + 1, y0 + 1) - s(x0, y0 + 1));
  return top + ry * (low - top);
}

// The area above and left of the box is subtracted twice, so it is added back once. Parts outside
// the picture count as nothing, because corner clamps.
double Summed::box(double x0, double y0, double x1, double y1) const {
  return corner(x1, y1) - corner(x0, y1) - corner(x1, y0) + corner(x0, y0);
}

} // namespace vdc
