/*
 * Turns one TIFF into an RGBA image held in memory, together with its width and height in inches.
 * The checks on the header fields come first, so a file of the wrong kind or size is turned down
 * before its pixels are decoded. The caller's page is filled in only after the decode has
 * succeeded.
 */
#include "PageImages.h"

#include "Pressel.h"
#include "TiffReading.h"

#include <QFile>

namespace pressel {

namespace {

// The longest side accepted: 14500 pixels at 72 per inch come to about 201 inches and are refused.
constexpr double kMaxInches = 200;

} // namespace

int64_t readPage(const QString& path, PageImage& page) {
  QuietTiff quiet;
  TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!t) return PRESSEL_ERR_UNREADABLE_FILE;
  struct Close {
    TIFF* t;
    ~Close() { TIFFClose(t); }
  } close{t};

  uint32_t width = 0, height = 0;
  uint16_t photometric = 0, samples = 0, inkSet = INKSET_CMYK;
  if (!TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height) ||
      !TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric))
    return PRESSEL_ERR_UNREADABLE_FILE;
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(t, TIFFTAG_INKSET, &inkSet);
  const bool cmyk = photometric == PHOTOMETRIC_SEPARATED && samples >= 4 && inkSet == INKSET_CMYK;
  const bool rgb = photometric == PHOTOMETRIC_RGB && samples >= 3;
  if (!cmyk && !rgb) return PRESSEL_ERR_UNSUPPORTED_FILE;
  if (width == 0 || height == 0) return PRESSEL_ERR_UNREADABLE_FILE;
  char why[1024];
  if (!TIFFRGBAImageOK(t, why)) return PRESSEL_ERR_UNSUPPORTED_FILE;  // a sample layout libtiff cannot decode
  if (uint64_t{width} * height > kMaxPagePixels) return PRESSEL_ERR_UNSUPPORTED_FILE;

  const double w = width / pixelsPerInch(t, TIFFTAG_XRESOLUTION);
  const double h = height / pixelsPerInch(t, TIFFTAG_YRESOLUTION);
  if (w > kMaxInches || h > kMaxInches) return PRESSEL_ERR_UNSUPPORTED_FILE;

  // libtiff decodes every layout and compression it knows into RGBA words
  // (red in the lowest byte, so the bytes run R, G, B, A); CMYK by the plain
  // separation formula.
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
  if (image.isNull()) return PRESSEL_ERR_UNSUPPORTED_FILE;
  static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGBA words are read as bytes");
  // libtiff writes the rows back to back, so the image's lines must have no padding: 100 pixels
  // need exactly 400 bytes.
  if (image.bytesPerLine() != static_cast<int>(width) * 4) return PRESSEL_ERR_UNSUPPORTED_FILE;
  // The last argument stops the decoding at the first error, so a damaged file fails instead of
  // giving a part-filled page.
  if (!TIFFReadRGBAImageOriented(t, width, height, reinterpret_cast<uint32_t*>(image.bits()), ORIENTATION_TOPLEFT, 1))
    return PRESSEL_ERR_UNREADABLE_FILE;
  page.image = std::move(image);
  page.widthInches = w;
  page.heightInches = h;
  return PRESSEL_OK;
}

} // namespace pressel
