#pragma once
// What the readers of chart page files share: libtiff kept quiet while a
// file is read (the result says what went wrong), the largest page, and the
// physical resolution a file records.

#include <tiffio.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>

namespace pressel {

// Beyond this a page is no chart page: 150 million pixels is an A3 sheet at
// 1000 pixels per inch.
constexpr uint64_t kMaxPagePixels = 150'000'000;
// A page that records no resolution counts this many pixels an inch.
constexpr double kDefaultPixelsPerInch = 72;

struct QuietTiff {
  static void silent(const char*, const char*, va_list) {}
  TIFFErrorHandler error = TIFFSetErrorHandler(silent);
  TIFFErrorHandler warning = TIFFSetWarningHandler(silent);
  ~QuietTiff() {
    TIFFSetErrorHandler(error);
    TIFFSetWarningHandler(warning);
  }
};

// Pixels per inch along the resolution tag's axis of the current image.
inline double pixelsPerInch(TIFF* t, ttag_t tag) {
  float res = 0;
  uint16_t unit = RESUNIT_INCH;
  if (!TIFFGetField(t, tag, &res) || !std::isfinite(res) || res <= 0) return kDefaultPixelsPerInch;
  TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (unit == RESUNIT_CENTIMETER) return res * 2.54;
  if (unit == RESUNIT_INCH) return res;
  return kDefaultPixelsPerInch;  // a ratio only: no physical size recorded
}

} // namespace pressel
