/*
 * Loads a scan into one premultiplied RGBA bitmap with 8 or 16 bits a channel, then reads,
 * rotates, searches or saves it. The constructor chooses between the libtiff and the Qt loader and
 * afterwards drops an image beyond the size limits; load failures are logged and leave the object
 * without an image. Format, depth, width and height describe the same bitmap and must change
 * together, as they do in rotate. An image can count as present and still have no readable pixels,
 * so pixel access first goes through createBitmapContext.
 */
#include "scanner/ImageProcessor.h"

#include "core/Logger.h"
#include "scanner/ScannerLog.h"

#include <QFile>
#include <QImageReader>
#include <QSaveFile>

#include <tiffio.h>
#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <vector>

namespace imageprocessor {

// The line of every image that cannot be decoded (the log's readers know it).
QString noImageLine() { return QStringLiteral("CGImageSourceCreateImageAtIndex failed. ImageRef is NULL."); }

// libtiff's own messages would go to stderr; the processor reports its
// failures in the scanner log instead.
int quietTiffHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The handlers belong to the single open call, so the process-wide libtiff handlers stay as they
// are.
struct TiffOptions {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TiffOptions() {
    // The handler's return value of 1 tells libtiff not to pass the message on to its global
    // handler.
    TIFFOpenOptionsSetErrorHandlerExtR(options, quietTiffHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quietTiffHandler, nullptr);
  }
  ~TiffOptions() { TIFFOpenOptionsFree(options); }
};

struct TiffCloser {
  void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// Decides by the first four bytes, not by the file name: the byte order mark II or MM, then 42 for
// classic TIFF or 43 for BigTIFF in that byte order.
bool looksLikeTiff(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  const QByteArray head = f.read(4);
  return head.size() == 4 && ((head[0] == 'I' && head[1] == 'I' && (head[2] == 42 || head[2] == 43) && head[3] == 0) ||
                              (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && (head[3] == 42 || head[3] == 43)));
}

// Scales the colours by the pixel's alpha and leaves alpha itself alone: an 8-bit 200 with alpha
// 128 becomes 200 * 128 / 255 = 100.4, stored as 100.
template <typename T>
void premultiply(T* px, int count, double full) {
  for (int i = 0; i < count; ++i, px += 4) {
    const double a = px[3] / full;
    for (int c = 0; c < 3; ++c)
      px[c] = static_cast<T>(std::lround(px[c] * a));
  }
}

// A bright, nearly neutral pixel with dark pixels m rows above and below
// it: part of a thin bright line on a dark ground.
template <typename T>
bool isMarkPixel(const uchar* bits, int x, int y, int stride, double divisor, int threshold, int m) {
  // The stride counts bytes while x counts pixels of four channels, so the row is found before the
  // cast to the sample type.
  const auto sample = [&](int py, int c) {
    return reinterpret_cast<const T*>(bits + static_cast<size_t>(py) * stride)[4 * x + c] / divisor;
  };
  const double t = threshold;
  const double r = sample(y, 0), g = sample(y, 1), b = sample(y, 2);
  if (!(r > t && g > t && b > t))
    return false;
  // The channels may differ by up to 24 steps: (230, 220, 215) passes with differences of 15, 10
  // and 5, while (230, 220, 200) fails. The cast drops fractions, so 24.9 still counts as 24.
  if (static_cast<int>(std::fabs(b - r)) > 24 || static_cast<int>(std::fabs(r - g)) > 24 ||
      static_cast<int>(std::fabs(g - b)) > 24)
    return false;
  // Both rows must exist, which the search margins in findMark provide. A bright band passes only
  // up to 2m - 1 rows: with m = 10, row 9 of a 19-row band has its neighbours at -1 and 19, just
  // outside the band.
  for (int py : {y + m, y - m})
    if (!(sample(py, 0) < t && sample(py, 2) < t && sample(py, 1) < t))
      return false;
  return true;
}

// Whether a resolution the file gives is one a scan can have.
bool usableResolution(double ppi) { return std::isfinite(ppi) && ppi >= 0 && ppi <= ImageProcessor::kMaxResolution; }

}  // namespace imageprocessor

ImageProcessor::ImageProcessor(const QString& path) {
  using imageprocessor::usableResolution;
  // No file named: an image without a picture (a target kind not yet
  // loaded), which is nothing to report.
  if (path.isEmpty())
    return;
  if (!QFile::exists(path)) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("Image source is NULL."));
    return;
  }
  if (imageprocessor::looksLikeTiff(path))
    loadTiff(path);
  else
    loadOther(path);
  // The loaders report an oversized image as present, without decoding it if its size was known
  // beforehand, so that the refusal text is written here for both of them.
  if (hasImage_ && !fitsTheLimits(width_, height_)) {
    if (width_ > kMaxSide || height_ > kMaxSide)
      refusal_ = QStringLiteral("Image of %1 x %2 pixels is larger than %3 pixels a side.")
                     .arg(width_)
                     .arg(height_)
                     .arg(kMaxSide);
    else
      refusal_ = QStringLiteral("Image of %1 x %2 pixels has more than the %3 pixels a scan may have.")
                     .arg(width_)
                     .arg(height_)
                     .arg(kMaxPixels);
    scannerLog()->error(LOG_LOCATION, refusal_);
    // The width and height keep the refused size; only the picture itself is given up.
    hasImage_ = false;
    pixels_ = QImage();
  }
  // The values stay stored; resolution() repeats this test and gives none of them out. Here the
  // reason is recorded once, and the image itself remains usable.
  if (xResolution_ && yResolution_ &&
      (!usableResolution(*xResolution_) || !usableResolution(*yResolution_))) {
    resolutionRefusal_ = QStringLiteral("Resolution of %1 x %2 ppi is beyond the %3 ppi a scan may have; it is not "
                                        "used.")
                             .arg(*xResolution_, 0, 'g', 10)
                             .arg(*yResolution_, 0, 'g', 10)
                             .arg(kMaxResolution);
    scannerLog()->error(LOG_LOCATION, resolutionRefusal_);
  }
}

void ImageProcessor::loadTiff(const QString& path) {
  using namespace imageprocessor;
  TiffOptions opts;
  // The options are declared before the handle and are therefore freed after it is closed.
  TiffPtr tif(TIFFOpenExt(QFile::encodeName(path).constData(), "r", opts.options));
  if (!tif) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("Image source is NULL."));
    return;
  }
  TIFF* t = tif.get();

  // Properties of image 0.
  hasProperties_ = true;
  // Compression and resolution are collected before any check of the picture, so they are known
  // even for an image that cannot be decoded.
  uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &compression);
  compression_ = compression;
  float xres = 0, yres = 0;
  uint16_t unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
  const bool hasX = TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres) == 1;
  const bool hasY = TIFFGetField(t, TIFFTAG_YRESOLUTION, &yres) == 1;
  // Without a real unit the numbers are only a ratio of the sides, so the resolution stays unset.
  if (unit == RESUNIT_INCH || unit == RESUNIT_CENTIMETER) {
    // 118 pixels per centimetre become 118 * 2.54 = 299.72 ppi, which resolution() reports as 299.
    const double toPpi = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    if (hasX)
      xResolution_ = xres * toPpi;
    if (hasY)
      yResolution_ = yres * toPpi;
  }

  uint32_t w = 0, h = 0;
  uint16_t bits = 1, spp = 1, format = SAMPLEFORMAT_UINT, photometric = 0, planar = PLANARCONFIG_CONTIG;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &format);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
  // This tag has no default in libtiff, so its absence has to be remembered separately.
  const bool hasPhotometric = TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric) == 1;
  uint16_t extraCount = 0;
  uint16_t* extra = nullptr;
  TIFFGetFieldDefaulted(t, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
  // Only the first extra sample is looked at: a fourth channel that is not declared as alpha must
  // not make the picture transparent.
  const uint16_t alphaKind = extraCount > 0 && extra ? extra[0] : EXTRASAMPLE_UNSPECIFIED;

  if (w == 0 || h == 0) {
    scannerLog()->error(LOG_LOCATION, imageprocessor::noImageLine());
    return;
  }
  // Capped before the cast: a width of 3,000,000,000 would otherwise turn into a negative int.
  width_ = static_cast<int>(std::min<uint32_t>(w, 1u << 30));
  height_ = static_cast<int>(std::min<uint32_t>(h, 1u << 30));
  if (!fitsTheLimits(width_, height_)) {
    hasImage_ = true;  // refused by the caller, before any pixel is decoded
    bits_ = bits;
    return;
  }

  if (format == SAMPLEFORMAT_IEEEFP) {
    // Decodes, but no bitmap takes floating-point samples.
    hasImage_ = true;
    bits_ = bits;
    return;
  }

  // Plain RGB is decoded row by row here because the general libtiff route further down delivers
  // only 8 bits a channel and would lose the depth of a 16-bit scan.
  const bool plainRgb = hasPhotometric && photometric == PHOTOMETRIC_RGB && spp >= 3 && (bits == 8 || bits == 16) &&
                        format == SAMPLEFORMAT_UINT && !TIFFIsTiled(t);
  if (plainRgb) {
    hasAlpha_ = spp >= 4 && (alphaKind == EXTRASAMPLE_ASSOCALPHA || alphaKind == EXTRASAMPLE_UNASSALPHA);
    QImage img(width_, height_, bits == 16 ? QImage::Format_RGBA64_Premultiplied : QImage::Format_RGBA8888_Premultiplied);
    if (img.isNull()) {
      scannerLog()->error(LOG_LOCATION, QStringLiteral("Failed to allocate memory for the bitmap."));
      return;
    }
    const int bytes = bits / 8;
    std::vector<uint8_t> line(static_cast<size_t>(TIFFScanlineSize(t)) + 16);
    // Interleaved pixels lie as many samples apart as the file has channels; in a separate plane
    // they are neighbours.
    const int contigStride = planar == PLANARCONFIG_CONTIG ? spp : 1;
    for (int y = 0; y < height_; ++y) {
      uchar* dst = img.scanLine(y);
      // Opaque unless the file's alpha says otherwise.
      if (bits == 16)
        std::fill_n(reinterpret_cast<uint16_t*>(dst), static_cast<size_t>(width_) * 4, uint16_t(0xFFFF));
      else
        std::fill_n(dst, static_cast<size_t>(width_) * 4, uint8_t(0xFF));
      const int planes = planar == PLANARCONFIG_CONTIG ? 1 : (hasAlpha_ ? 4 : 3);
      for (int plane = 0; plane < planes; ++plane) {
        // Leaving here keeps hasImage_ false, and the half-filled bitmap is dropped because
        // pixels_ is set only after the last row.
        if (TIFFReadScanline(t, line.data(), static_cast<uint32_t>(y), static_cast<uint16_t>(plane)) < 0) {
          scannerLog()->error(LOG_LOCATION, imageprocessor::noImageLine());
          return;
        }
        const int first = planar == PLANARCONFIG_CONTIG ? 0 : plane;
        const int count = planar == PLANARCONFIG_CONTIG ? (hasAlpha_ ? 4 : 3) : 1;
        for (int x = 0; x < width_; ++x)
          for (int c = 0; c < count; ++c) {
            // In an interleaved 16-bit file with 5 samples, channel 1 of pixel 2 is read at (2 * 5
            // + 1) * 2 = 22 and written at (2 * 4 + 1) * 2 = 18.
            const size_t from = (static_cast<size_t>(x) * contigStride + c) * bytes;
            const size_t to = (static_cast<size_t>(x) * 4 + first + c) * bytes;
            std::memcpy(dst + to, line.data() + from, bytes);
          }
      }
      // Runs after the last plane of the row, since alpha arrives last in planar files. Associated
      // alpha is already multiplied in and must not be applied twice.
      if (hasAlpha_ && alphaKind == EXTRASAMPLE_UNASSALPHA) {
        if (bits == 16)
          premultiply(reinterpret_cast<uint16_t*>(dst), width_, 65535.0);
        else
          premultiply(dst, width_, 255.0);
      }
    }
    bits_ = bits;
    pixels_ = img;
    hasImage_ = true;
    return;
  }

  // Anything else that libtiff can turn into RGBA (grey, palette, tiled,
  // YCbCr) arrives as 8-bit samples.
  char message[1024] = {};
  if (!TIFFRGBAImageOK(t, message)) {
    scannerLog()->error(LOG_LOCATION, imageprocessor::noImageLine());
    return;
  }
  QImage img(width_, height_, QImage::Format_RGBA8888_Premultiplied);
  // The final 0 lets libtiff continue past decoding errors, so a damaged file can still give a
  // picture.
  if (img.isNull() || !TIFFReadRGBAImageOriented(t, static_cast<uint32_t>(width_), static_cast<uint32_t>(height_),
                                                 reinterpret_cast<uint32_t*>(img.bits()), ORIENTATION_TOPLEFT, 0)) {
    scannerLog()->error(LOG_LOCATION, imageprocessor::noImageLine());
    return;
  }
  // libtiff packs ABGR in a 32-bit word: on this little-endian machine that
  // is R, G, B, A in memory, premultiplied.
  hasAlpha_ = extraCount > 0;
  // Describes the bitmap, not the file: the pixel readers choose their sample type by this value.
  bits_ = 8;
  pixels_ = img;
  hasImage_ = true;
}

void ImageProcessor::loadOther(const QString& path) {
  QImageReader reader(path);
  // The orientation noted in the file is not applied, so the picture keeps the sides that the size
  // check below reads.
  reader.setAutoTransform(false);
  if (!reader.canRead()) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("Image source is NULL."));
    return;
  }
  // No TIFF properties: such a file counts as compressed; no resolution
  // either, as it is no scan this program can judge.
  hasProperties_ = true;
  // The header's size is tested before decoding. A format that cannot tell its size is decoded
  // first and judged by the constructor.
  const QSize size = reader.size();
  if (size.isValid() && !fitsTheLimits(size.width(), size.height())) {
    hasImage_ = true;
    width_ = size.width();
    height_ = size.height();
    bits_ = 8;
    return;
  }
  QImage img = reader.read();
  if (img.isNull()) {
    scannerLog()->error(LOG_LOCATION, imageprocessor::noImageLine());
    return;
  }
  // More than 32 bits a pixel means more than 8 bits a channel, which is kept as 16.
  const bool deep = img.depth() > 32;
  hasAlpha_ = img.hasAlphaChannel();
  pixels_ = img.convertToFormat(deep ? QImage::Format_RGBA64_Premultiplied : QImage::Format_RGBA8888_Premultiplied);
  bits_ = deep ? 16 : 8;
  width_ = img.width();
  height_ = img.height();
  hasImage_ = true;
}

// Both directions are needed; on false, x and y are left untouched.
bool ImageProcessor::resolution(double& x, double& y) const {
  using imageprocessor::usableResolution;
  if (!hasProperties_ || !xResolution_ || !yResolution_ || !usableResolution(*xResolution_) ||
      !usableResolution(*yResolution_))
    return false;
  // Whole pixels per inch, as the scanner pages compare them.
  x = std::trunc(*xResolution_);
  y = std::trunc(*yResolution_);
  return true;
}

// Allocates nothing: it checks once that there are pixels of a readable depth and remembers a
// success. A floating-point TIFF fails here, having an image but no bitmap.
bool ImageProcessor::createBitmapContext() {
  if (bitmapReady_)
    return true;
  if (!hasImage_ || pixels_.isNull() || (bits_ != 8 && bits_ != 16)) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("Context not created!"));
    return false;
  }
  bitmapReady_ = true;
  return true;
}

const uchar* ImageProcessor::sampleRow(int y) const { return pixels_.constScanLine(y); }

QColor ImageProcessor::pixelColor(const QPoint& point) {
  if (!bitmapReady_ && !createBitmapContext())
    return QColor();
  // Points outside give an invalid colour instead of an error; the patch sampling relies on this
  // for areas that reach past the image.
  if (point.x() < 0 || point.y() < 0 || point.x() >= width_ || point.y() >= height_)
    return QColor();
  if (bits_ == 16) {
    const auto* px = reinterpret_cast<const uint16_t*>(sampleRow(point.y())) + 4 * point.x();
    // Alpha is left out and the stored colours are premultiplied, so the transparent corners of a
    // rotated image read as black.
    return QColor(QRgba64::fromRgba64(px[0], px[1], px[2], 65535));
  }
  const uchar* px = sampleRow(point.y()) + 4 * point.x();
  return QColor(px[0], px[1], px[2]);
}

bool ImageProcessor::rotate(double degrees) {
  if (!hasImage_)
    return false;
  if (pixels_.isNull() || (bits_ != 8 && bits_ != 16)) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("Failed to create bitmap context to rotate the Image"));
    return false;
  }
  // Screen coordinates run downwards: a positive angle there turns
  // clockwise as seen.
  const double angle = degrees * 0.017453292519943295;
  const double c = std::cos(angle), s = std::sin(angle);
  const double w = width_, h = height_;
  // The corner (0, 0) stays in place, hence the zeros. For 200 x 100 turned by 90 degrees, x runs
  // from -100 to 0 and y from 0 to 200, giving 100 x 200.
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const auto& [px, py] : {std::pair{w, 0.0}, std::pair{0.0, h}, std::pair{w, h}}) {
    const double x = px * c - py * s, y = px * s + py * c;
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  const double newW = maxX - minX, newH = maxY - minY;
  // Written as a negated test so that NaN is refused as well; an angle that is not finite leaves
  // the extents at 0 and also ends here.
  if (!(newW >= 1 && newH >= 1) || newW > kMaxSide || newH > kMaxSide || !fitsTheLimits(qint64(newW), qint64(newH))) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("Failed to create bitmap context to rotate the Image"));
    return false;
  }
  const int nw = static_cast<int>(newW), nh = static_cast<int>(newH);
  QImage out(nw, nh, pixels_.format());
  if (out.isNull()) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("Failed to create bitmap context to rotate the Image"));
    return false;
  }
  // New pixels with no source stay transparent, which is why the result has alpha whatever the
  // source had.
  out.fill(Qt::transparent);
  const int pixelBytes = bits_ == 16 ? 8 : 4;
  // The source centre lands on the new centre; every new pixel takes the
  // source pixel under its centre.
  for (int Y = 0; Y < nh; ++Y) {
    uchar* dst = out.scanLine(Y);
    const double dy = Y + 0.5 - nh / 2.0;
    for (int X = 0; X < nw; ++X) {
      const double dx = X + 0.5 - nw / 2.0;
      // This is the inverse rotation, from new to old. At 90 degrees on 200 x 100, new pixel (99,
      // 0) has dx = 49.5 and dy = -99.5, giving sx = 0.5 and sy = 0.5: the old top left arrives at
      // the top right.
      const double sx = w / 2.0 + dx * c + dy * s;
      const double sy = h / 2.0 - dx * s + dy * c;
      if (sx < 0 || sy < 0 || sx >= w || sy >= h)
        continue;
      const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
      // Pixels are copied whole, without blending, so no colour appears that the scan did not
      // contain.
      std::memcpy(dst + X * pixelBytes, sampleRow(iy) + ix * pixelBytes, pixelBytes);
    }
  }
  // The members change only now, so a failure above leaves the image as it was. Clearing the flag
  // makes the next access check the new bitmap.
  pixels_ = out;
  width_ = nw;
  height_ = nh;
  hasAlpha_ = true;
  bitmapReady_ = false;
  return true;
}

bool ImageProcessor::saveAsTiff(const QString& path) const {
  using namespace imageprocessor;
  if (!hasImage_ || pixels_.isNull() || path.isEmpty())
    return false;
  // Written beside and renamed over the target: a failure leaves what was
  // there.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  // Closing the TIFF handle closes its descriptor too, while QSaveFile still needs its own for the
  // commit, so libtiff gets a duplicate.
  const int fd = ::dup(file.handle());
  if (fd < 0)
    return false;
  TiffOptions opts;
  TIFF* t = TIFFFdOpenExt(fd, QFile::encodeName(path).constData(), "w", opts.options);
  // If opening fails, no handle has taken over the duplicate, and it must be closed by hand.
  if (!t) {
    ::close(fd);
    return false;
  }
  TiffPtr tif(t);
  const int spp = hasAlpha_ ? 4 : 3;
  const int bytes = bits_ / 8;
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width_));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height_));
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(spp));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(bits_));
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  // The default strip size is computed from the row size, so width, samples and depth must be set
  // before it.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  if (hasAlpha_) {
    // The bitmap is premultiplied, and the file has to say so, or a reader would multiply the
    // colours by alpha again.
    const uint16_t assoc = EXTRASAMPLE_ASSOCALPHA;
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &assoc);
  }
  std::vector<uint8_t> line(static_cast<size_t>(width_) * spp * bytes);
  for (int y = 0; y < height_; ++y) {
    const uchar* src = sampleRow(y);
    // With alpha, a file row equals a bitmap row. Without it, the fourth channel of the bitmap is
    // skipped pixel by pixel.
    if (hasAlpha_) {
      std::memcpy(line.data(), src, line.size());
    } else {
      for (int x = 0; x < width_; ++x)
        std::memcpy(line.data() + static_cast<size_t>(x) * 3 * bytes, src + static_cast<size_t>(x) * 4 * bytes, 3 * bytes);
    }
    // Returning without a commit makes QSaveFile discard what was written, so the old target file
    // stays.
    if (TIFFWriteScanline(t, line.data(), static_cast<uint32_t>(y), 0) < 0)
      return false;
  }
  if (!TIFFFlush(t))
    return false;
  // The handle must be closed before the commit, so that everything libtiff still holds is in the
  // file when it is renamed.
  tif.reset();
  return file.commit();
}

bool ImageProcessor::isMarkPixel16(const uchar* bits, int x, int y, int stride) const {
  // 16-bit samples compare on the 8-bit scale (up to 257).
  return imageprocessor::isMarkPixel<uint16_t>(bits, x, y, stride, 255.0, markThreshold, markDistance);
}

bool ImageProcessor::isMarkPixel8(const uchar* bits, int x, int y, int stride) const {
  return imageprocessor::isMarkPixel<uint8_t>(bits, x, y, stride, 1.0, markThreshold, markDistance);
}

// x and y count from the block's corner. The origin moves there, while the stride remains that of
// the whole image.
bool ImageProcessor::isMarkPixel(const QRect& block, int x, int y) const {
  const int stride = static_cast<int>(pixels_.bytesPerLine());
  const int pixelBytes = bits_ == 16 ? 8 : 4;
  const uchar* origin = pixels_.constBits() + static_cast<size_t>(block.top()) * stride + block.left() * pixelBytes;
  return bits_ == 16 ? isMarkPixel16(origin, x, y, stride) : isMarkPixel8(origin, x, y, stride);
}

// Goes row by row and stops at the first hit, so the nearest row wins over the nearest column. The
// point is relative to the block and stays unchanged when nothing is found.
bool ImageProcessor::findMark(const QRect& block, QPoint& point, bool bottomUp, bool rightToLeft) const {
  // Searches keep the mark distance free at the block's edges, so that the
  // pixels above and below a candidate lie in the block.
  const int w = block.width(), v = block.height(), m = markDistance;
  // With 100 rows and m = 10 the search covers rows 10 to 88 downwards or 89 to 11 upwards, so y -
  // m and y + m stay within 0 to 99. A block of fewer than 2m + 2 rows is not searched at all.
  const int firstY = bottomUp ? v - 1 - m : m, lastY = bottomUp ? m + 1 : v - 2 - m;
  const int firstX = rightToLeft ? w - 1 - m : m, lastX = rightToLeft ? m + 1 : w - 2 - m;
  const int stepY = bottomUp ? -1 : 1, stepX = rightToLeft ? -1 : 1;
  for (int y = firstY; bottomUp ? y >= lastY : y <= lastY; y += stepY)
    for (int x = firstX; rightToLeft ? x >= lastX : x <= lastX; x += stepX)
      if (isMarkPixel(block, x, y)) {
        point = QPoint(x, y);
        return true;
      }
  return false;
}

bool ImageProcessor::findMarkFromBottomRight(const QRect& block, QPoint& point) const {
  return findMark(block, point, true, true);
}

bool ImageProcessor::findMarkFromBottomLeft(const QRect& block, QPoint& point) const {
  return findMark(block, point, true, false);
}

bool ImageProcessor::findMarkFromTopRight(const QRect& block, QPoint& point) const {
  return findMark(block, point, false, true);
}

bool ImageProcessor::findMarkFromTopLeft(const QRect& block, QPoint& point) const {
  return findMark(block, point, false, false);
}

// Finds one mark in each corner region and fails if one of them is missing. The caller's list is
// changed only on success, and the threshold stays set for the pixel tests.
bool ImageProcessor::autoCrop(QList<QPoint>& corners, int threshold) {
  if (!hasImage_) {
    scannerLog()->error(LOG_LOCATION, imageprocessor::noImageLine());
    return false;
  }
  markThreshold = threshold;
  if (!createBitmapContext())
    return false;
  const int W = width_, H = height_;
  // An image of 6000 x 8000 gives blocks 1000 wide, the right ones starting at x = 5000, and lower
  // blocks from row 4000 to 7899. The middle two thirds of the width are not searched.
  const int b = W / 6, h = H / 2, r = (5 * W) / 6;
  const QRect image(0, 0, W, H);
  // The lower blocks end 100 rows above the bottom; an image too low for
  // that searches them to its bottom.
  const int lowerHeight = h >= 100 ? h - 100 : H - h;
  const QRect a = QRect(0, 0, b, h) & image;
  const QRect bb = QRect(r, 0, b, h) & image;
  const QRect c = QRect(0, h, b, lowerHeight) & image;
  const QRect d = QRect(r, h, b, lowerHeight) & image;
  // A target scanned upside down has its lower marks where the upright one
  // has its upper marks, close to the edge: when a lower block holds none,
  // it is searched again down to the bottom of the image, so that such a
  // scan is cropped and then told to be upside down.
  const QRect cToBottom = QRect(0, h, b, H - h) & image;
  const QRect dToBottom = QRect(r, h, b, H - h) & image;
  QPoint pa, pb, pc, pd;
  // Each block is searched from its corner nearest the image's centre, so the hit is the innermost
  // part of the mark rather than something at the scan's edge.
  if (a.isEmpty() || !findMarkFromBottomRight(a, pa))
    return false;
  if (bb.isEmpty() || !findMarkFromBottomLeft(bb, pb))
    return false;
  // The second search is skipped when the longer block equals the first, as in a low image,
  // because it would only repeat the failure.
  if ((c.isEmpty() || !findMarkFromTopRight(c, pc)) &&
      (cToBottom == c || cToBottom.isEmpty() || !findMarkFromTopRight(cToBottom, pc)))
    return false;
  if ((d.isEmpty() || !findMarkFromTopLeft(d, pd)) &&
      (dToBottom == d || dToBottom.isEmpty() || !findMarkFromTopLeft(dToBottom, pd)))
    return false;
  corners.clear();
  // Block positions become image positions: with r = 5000, a hit at (20, 300) in the right block
  // is (5020, 300). The order is top left, top right, bottom left, bottom right, as the patch
  // extractor expects.
  corners << pa << pb + QPoint(r, 0) << pc + QPoint(0, h) << pd + QPoint(r, h);
  return true;
}

// The returned QImage shares its pixels with this object until one side writes to them, so handing
// it out costs no copy. An image without a readable bitmap gives a null one.
QImage ImageProcessor::toImage() {
  if (!createBitmapContext())
    return QImage();
  return pixels_;
}
