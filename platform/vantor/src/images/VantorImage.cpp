/*
 * Turns TIFF, PNG and JPEG files into interleaved 8-bit pictures, scales and saves them, and
 * offers them to C callers through handles. A read starts in pictureFile, which picks the kind
 * from the leading bytes; TIFF then goes through libtiff by path, while PNG and JPEG are decoded
 * by Qt and have their ICC profile searched for in the raw file bytes. Inner functions report
 * trouble by throwing through require and fail, except savePicture, which returns a code. The
 * exported functions wrap that work in guarded and hold the image's mutex while they touch the
 * picture of an existing handle.
 */
#include "images/VantorImage.h"

#include "VantorProfiling.h"
#include "core/Errors.h"
#include "images/TiffWriter.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <QColorSpace>
#include <QFile>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace vantor {

// A sample count other than 1 or 4 counts as RGB here, as it does in pictureFormat and
// openPictureProfile, so the three have to change together.
int32_t Picture::colorSpace() const {
  return samples == 1 ? KV_CS_GREY : samples == 4 ? KV_CS_CMYK : KV_CS_RGB;
}

// Both ends belong to the range: 0 and the maximum itself pass. NaN and the infinities are turned
// away by the first test.
bool usableResolution(double ppi) { return std::isfinite(ppi) && ppi >= 0 && ppi <= double(KV_IMAGE_MAX_RESOLUTION); }

namespace {

// An empty picture is `emptyCode`; one beyond the limits is out of range,
// so that the caller can say why the file was refused.
void requireSize(uint64_t width, uint64_t height, int64_t emptyCode) {
  // Emptiness is tested first because its code depends on the caller: a reading error for a file,
  // out of range for sizes passed in as arguments.
  require(width > 0 && height > 0, emptyCode);
  require(pictureSizeFits(width, height), KV_ERR_OUT_OF_RANGE);
}

// Closes the file on each way out of the reader, including the exceptions thrown by require and
// fail. Memory that libtiff lends out, such as the ICC data, ends with it and has to be copied
// before then.
struct TiffCloser {
  TIFF* t;
  ~TiffCloser() { TIFFClose(t); }
};

// Pictures libtiff turns into RGB itself: palettes, YCbCr, inverted grey.
Picture readTiffAsRgb(TIFF* t, Picture p) {
  // One packed 32-bit value per pixel. The caller has already run requireSize, which bounds this
  // allocation.
  std::vector<uint32_t> raster(static_cast<size_t>(p.width) * p.height);
  // The top-left orientation puts the top row first in the raster, which is the row order of
  // Picture.
  require(TIFFReadRGBAImageOriented(t, p.width, p.height, raster.data(), ORIENTATION_TOPLEFT, 0) == 1,
          KV_ERR_IMAGE_READING);
  p.samples = 3;
  p.pixels.resize(raster.size() * 3);
  // The packed value also carries alpha, which is dropped here. Inverted grey ends up as three
  // equal samples, not as a one-sample picture.
  for (size_t i = 0; i < raster.size(); ++i) {
    p.pixels[i * 3 + 0] = static_cast<uint8_t>(TIFFGetR(raster[i]));
    p.pixels[i * 3 + 1] = static_cast<uint8_t>(TIFFGetG(raster[i]));
    p.pixels[i * 3 + 2] = static_cast<uint8_t>(TIFFGetB(raster[i]));
  }
  return p;
}

// Copies the colour samples of one decoded strip or tile (w x h pixels of
// `stored` samples each, or one sample plane) into the picture at (x0, y0);
// extra samples such as alpha are left out.
void placeBlock(Picture& p, const uint8_t* block, uint32_t blockWidth, uint32_t x0, uint32_t y0, uint32_t w,
                uint32_t h, int stored, int plane) {
  // The step between rows follows the full block width, not w. With tiles 256 wide and a picture
  // 300 wide, the second tile has x0 = 256 and w = 44, but its rows still lie 256 pixels apart.
  const size_t blockStride = static_cast<size_t>(blockWidth) * (plane < 0 ? stored : 1);
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* src = block + y * blockStride;
    uint8_t* dst = p.pixels.data() + (y0 + y) * p.stride() + static_cast<size_t>(x0) * p.samples;
    for (uint32_t x = 0; x < w; ++x) {
      // A negative plane means interleaved samples, so the first p.samples of each pixel are
      // copied at once. Otherwise the block holds a single sample per pixel, written to position
      // `plane` of each target pixel.
      if (plane < 0)
        std::memcpy(dst + static_cast<size_t>(x) * p.samples, src + static_cast<size_t>(x) * stored, p.samples);
      else
        dst[static_cast<size_t>(x) * p.samples + plane] = src[x];
    }
  }
}

Picture readTiffPicture(const std::string& path, bool profileOnly) {
  TIFF* t = TIFFOpen(path.c_str(), "r");
  require(t != nullptr, KV_ERR_IMAGE_READING);
  TiffCloser closer{t};
  Picture p;
  uint16_t bits = 1, stored = 1, planar = PLANARCONFIG_CONTIG, photometric = 0, inkset = INKSET_CMYK;
  // These three tags have no usable default, so a file without one of them is refused. The tags
  // below fall back to libtiff's defaults.
  require(TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &p.width) == 1 && TIFFGetField(t, TIFFTAG_IMAGELENGTH, &p.height) == 1 &&
              TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric) == 1,
          KV_ERR_IMAGE_READING);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &stored);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(t, TIFFTAG_INKSET, &inkset);
  uint32_t iccSize = 0;
  void* icc = nullptr;
  // The pointer belongs to libtiff, so the bytes are copied while the file is still open.
  if (TIFFGetField(t, TIFFTAG_ICCPROFILE, &iccSize, &icc) == 1 && icc && iccSize > 0)
    p.icc.assign(static_cast<const uint8_t*>(icc), static_cast<const uint8_t*>(icc) + iccSize);
  // Leaving before the size and depth checks lets readPictureProfile serve files whose pixels are
  // refused, such as 16-bit ones. The result then has its dimensions and profile but no pixels.
  if (profileOnly)
    return p;
  requireSize(p.width, p.height, KV_ERR_IMAGE_READING);
  // This comes before the switch, so it also holds for the kinds that libtiff converts: a 4-bit
  // palette picture is refused too.
  require(bits == 8, KV_ERR_BAD_VALUE);

  switch (photometric) {
    case PHOTOMETRIC_MINISBLACK:
      p.samples = 1;
      break;
    case PHOTOMETRIC_RGB:
      p.samples = 3;
      break;
    case PHOTOMETRIC_SEPARATED:
      // More than four stored samples are accepted; those after the fourth are treated as extra
      // samples and not copied.
      require(inkset == INKSET_CMYK && stored >= 4, KV_ERR_COLORSPACE_NOT_SUPPORTED);
      p.samples = 4;
      break;
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_PALETTE:
    case PHOTOMETRIC_YCBCR:
      // The profile already read moves along with p and stays attached to the converted pixels.
      return readTiffAsRgb(t, std::move(p));
    default:
      fail(KV_ERR_COLORSPACE_NOT_SUPPORTED);
  }
  // With fewer stored samples than the colour space needs, placeBlock would read beyond each
  // pixel.
  require(stored >= p.samples, KV_ERR_IMAGE_READING);
  p.pixels.assign(p.stride() * p.height, 0);
  // With one stored sample, separate planes and interleaved samples are the same layout, so the
  // simpler path serves both.
  const bool contig = planar == PLANARCONFIG_CONTIG || stored == 1;
  // Planes past the colour samples, such as a separate alpha plane, are not read at all.
  const int planes = contig ? 1 : p.samples;
  if (TIFFIsTiled(t)) {
    uint32_t tw = 0, th = 0;
    require(TIFFGetField(t, TIFFTAG_TILEWIDTH, &tw) == 1 && TIFFGetField(t, TIFFTAG_TILELENGTH, &th) == 1 && tw > 0 &&
                th > 0,
            KV_ERR_IMAGE_READING);
    const tmsize_t size = TIFFTileSize(t);
    // placeBlock trusts tw, th and the sample count when it walks the buffer, so the buffer must
    // be at least as large as they imply. The product is taken in 64 bits.
    require(size > 0 && static_cast<uint64_t>(size) >= static_cast<uint64_t>(tw) * th * (contig ? stored : 1),
            KV_ERR_IMAGE_READING);
    std::vector<uint8_t> block(static_cast<size_t>(size));
    for (int plane = 0; plane < planes; ++plane)
      for (uint32_t y = 0; y < p.height; y += th)
        for (uint32_t x = 0; x < p.width; x += tw) {
          const uint32_t tile = TIFFComputeTile(t, x, y, 0, static_cast<uint16_t>(plane));
          require(TIFFReadEncodedTile(t, tile, block.data(), size) >= 0, KV_ERR_IMAGE_READING);
          // Tiles at the right and bottom edges reach past the picture; only the part inside it is
          // copied.
          placeBlock(p, block.data(), tw, x, y, std::min(tw, p.width - x), std::min(th, p.height - y), stored,
                     contig ? -1 : plane);
        }
  } else {
    uint32_t rows = p.height;
    TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &rows);
    // A file without the tag gets libtiff's default, a huge number meaning a single strip. The
    // clamp turns that into the picture's height, which keeps the buffer below in bounds, and the
    // lower limit of 1 keeps the loop moving.
    rows = std::clamp<uint32_t>(rows, 1, p.height);
    const size_t rowBytes = static_cast<size_t>(p.width) * (contig ? stored : 1);
    std::vector<uint8_t> block(rowBytes * rows);
    for (int plane = 0; plane < planes; ++plane)
      for (uint32_t y = 0; y < p.height; y += rows) {
        // The last strip may be shorter: 100 rows in strips of 16 leave 4 rows for the strip that
        // starts at row 96.
        const uint32_t h = std::min(rows, p.height - y);
        const uint32_t strip = TIFFComputeStrip(t, y, static_cast<uint16_t>(plane));
        const tmsize_t got = TIFFReadEncodedStrip(t, strip, block.data(), static_cast<tmsize_t>(rowBytes * h));
        // A strip that decodes short is an error; otherwise rows left in the buffer from the strip
        // before would be copied as if they were its own.
        require(got >= static_cast<tmsize_t>(rowBytes * h), KV_ERR_IMAGE_READING);
        placeBlock(p, block.data(), p.width, 0, y, p.width, h, stored, contig ? -1 : plane);
      }
  }
  return p;
}

uint32_t bigEndian32(const uint8_t* b) {
  // Each byte is widened before its shift. As a plain int, a first byte of 0x80 or more would be
  // shifted into the sign bit.
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

// A zlib stream unpacked, at most as large as the largest profile the engine
// reads (a small chunk must not unpack into gigabytes); empty when damaged.
std::vector<uint8_t> inflated(const uint8_t* data, size_t size) {
  // Zeroed allocator fields make zlib use its own default allocation functions.
  z_stream z{};
  if (inflateInit(&z) != Z_OK)
    return {};
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  std::vector<uint8_t> out;
  uint8_t buffer[65536];
  int rc = Z_OK;
  // The size is tested between rounds, so the output can pass the limit by at most one buffer
  // before the loop stops. Truncated input ends it as well, since inflate then returns something
  // other than Z_OK.
  while (rc == Z_OK && out.size() <= kMaxProfileBytes) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
  }
  inflateEnd(&z);
  // Only a stream that reached its proper end counts; a partly unpacked profile is dropped.
  return rc == Z_STREAM_END && out.size() <= kMaxProfileBytes ? out : std::vector<uint8_t>{};
}

// The profile of a PNG's iCCP chunk, byte for byte; empty when there is none.
std::vector<uint8_t> pngProfile(const QByteArray& file) {
  const auto* b = reinterpret_cast<const uint8_t*>(file.constData());
  const size_t n = static_cast<size_t>(file.size());
  // The walk starts after the 8-byte signature. A chunk is length (4), type (4), data and checksum
  // (4), hence the 12: a 13-byte IHDR at 8 puts the next chunk at 33.
  for (size_t at = 8; at + 12 <= n;) {
    const uint32_t length = bigEndian32(b + at);
    // The loop condition ensures that n - at - 12 does not go below zero. A chunk claiming more
    // than the rest of the file ends the search.
    if (length > n - at - 12)
      break;
    const uint8_t* type = b + at + 4;
    const uint8_t* data = b + at + 8;
    // The PNG standard puts iCCP before the image data, so there is nothing to find from here on.
    if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
      break;
    if (std::memcmp(type, "iCCP", 4) == 0) {
      // The data is a profile name of up to 79 bytes, a null, one byte for the compression method
      // and then the zlib stream. Method 0 is the only one defined, and the pointer test makes
      // sure that its byte lies inside the chunk.
      const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, std::min<uint32_t>(length, 80)));
      if (!nul || nul + 2 > data + length || nul[1] != 0)
        return {};
      return inflated(nul + 2, static_cast<size_t>(data + length - (nul + 2)));
    }
    at += 12 + length;
  }
  return {};
}

// The profile of a JPEG's APP2 "ICC_PROFILE" markers, joined in their order.
std::vector<uint8_t> jpegProfile(const QByteArray& file) {
  const auto* b = reinterpret_cast<const uint8_t*>(file.constData());
  const size_t n = static_cast<size_t>(file.size());
  std::vector<std::vector<uint8_t>> parts;
  // The walk starts after the two-byte start marker and ends at the first position that does not
  // hold 0xff.
  for (size_t at = 2; at + 4 <= n && b[at] == 0xff;) {
    const uint8_t marker = b[at + 1];
    if (marker == 0xda || marker == 0xd9)  // the image data starts
      break;
    if (marker == 0xff || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
      ++at;
      continue;
    }
    // The stored length counts its own two bytes but not the marker, so the data is length - 2
    // bytes and the next marker lies at + 2 + length.
    const size_t length = (size_t{b[at + 2]} << 8) | b[at + 3];
    if (length < 2 || at + 2 + length > n)
      break;
    const uint8_t* data = b + at + 4;
    const size_t size = length - 2;
    // Twelve bytes of identifier, a sequence number and a count come before the profile data; more
    // than 14 means at least one byte of profile.
    if (marker == 0xe2 && size > 14 && std::memcmp(data, "ICC_PROFILE\0", 12) == 0) {
      const size_t seq = data[12], count = data[13];
      if (seq == 0 || count == 0 || seq > count)
        return {};
      // Sequence numbers start at 1, and seq <= count keeps the index below in range. A repeated
      // number replaces the earlier part.
      parts.resize(std::max(parts.size(), count));
      parts[seq - 1].assign(data + 14, data + size);
    }
    at += 2 + length;
  }
  std::vector<uint8_t> icc;
  for (const auto& part : parts) {
    // An empty slot is a part that did not turn up: with markers 1 and 3 of 3, slot 1 stays empty
    // and no profile is returned instead of one with a hole.
    if (part.empty())
      return {};
    icc.insert(icc.end(), part.begin(), part.end());
  }
  return icc;
}

// A profile is kept only for pixels of its own colour space (Qt delivers a
// CMYK JPEG's pixels as RGB).
bool profileFits(const std::vector<uint8_t>& icc, int samples) {
  // An ICC header takes 128 bytes and names its data colour space in the four bytes at offset 16;
  // "RGB " is padded with a space. Only 1 and 3 samples occur here, since this serves the Qt path.
  if (icc.size() < 128)
    return false;
  const char* space = reinterpret_cast<const char*>(icc.data() + 16);
  return std::memcmp(space, samples == 1 ? "GRAY" : "RGB ", 4) == 0;
}

// Formats with 16 bits a channel. They are refused because the later convertToFormat would quietly
// reduce them to 8 bits.
bool deepFormat(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_Grayscale16:
      return true;
    default:
      return false;
  }
}

Picture readQtPicture(const std::string& path, const QByteArray& file, bool png) {
  QImageReader reader(QString::fromStdString(path), png ? "png" : "jpeg");
  // Size and depth from the header: a picture the engine refuses is not
  // decoded first (a small PNG can unpack into gigabytes).
  const QSize claimed = reader.size();
  // Where the header gives no valid size, the check on the decoded image below is the one that
  // counts.
  if (claimed.isValid())
    requireSize(static_cast<uint64_t>(claimed.width()), static_cast<uint64_t>(claimed.height()),
                KV_ERR_IMAGE_READING);
  require(!deepFormat(reader.imageFormat()), KV_ERR_BAD_VALUE);
  QImage image = reader.read();
  require(!image.isNull(), KV_ERR_IMAGE_READING);
  // Tested again on the decoded image, because the format may not be known before decoding.
  require(!deepFormat(image.format()), KV_ERR_BAD_VALUE);
  Picture p;
  p.width = static_cast<uint32_t>(image.width());
  p.height = static_cast<uint32_t>(image.height());
  requireSize(p.width, p.height, KV_ERR_IMAGE_READING);
  // A palette picture counts as grey when all its colours are grey. Other formats, one-bit ones
  // included, become RGB.
  const bool grey = image.format() == QImage::Format_Grayscale8 ||
                    (image.format() == QImage::Format_Indexed8 && image.allGray());
  p.samples = grey ? 1 : 3;
  image = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  require(!image.isNull(), KV_ERR_MEM_ALLOC);
  p.pixels.resize(p.stride() * p.height);
  // Rows are copied one by one because QImage pads its lines to four bytes: 5 RGB pixels take 15
  // bytes in Picture but 16 in the QImage.
  for (uint32_t y = 0; y < p.height; ++y)
    std::memcpy(p.pixels.data() + y * p.stride(), image.constScanLine(static_cast<int>(y)), p.stride());
  p.icc = png ? pngProfile(file) : jpegProfile(file);
  if (p.icc.empty() && image.colorSpace().isValid()) {
    // An sRGB or gamma chunk declares the space without a profile.
    const QByteArray icc = image.colorSpace().iccProfile();
    p.icc.assign(icc.begin(), icc.end());
  }
  // A profile for another space is not an error here. The picture goes on without one, and
  // openPictureProfile then treats it as having none embedded.
  if (!profileFits(p.icc, p.samples))
    p.icc.clear();
  return p;
}

} // namespace

// TYPE_CMYK_8 takes 0 as no ink, which agrees with the white paper of KvVantorImageCreateAndSetup.
cmsUInt32Number pictureFormat(const Picture& p) {
  return p.samples == 1 ? TYPE_GRAY_8 : p.samples == 4 ? TYPE_CMYK_8 : TYPE_RGB_8;
}

cmsHPROFILE openPictureProfile(cmsContext ctx, const Picture& p, bool assumeSrgb) {
  const cmsColorSpaceSignature space =
      p.samples == 1 ? cmsSigGrayData : p.samples == 4 ? cmsSigCmykData : cmsSigRgbData;
  if (!p.icc.empty()) {
    cmsHPROFILE h = cmsOpenProfileFromMemTHR(ctx, p.icc.data(), static_cast<cmsUInt32Number>(p.icc.size()));
    require(h != nullptr, KV_ERR_IMAGE_PROFILE);
    if (cmsGetColorSpace(h) != space) {
      // The handle is a plain pointer with no owner yet, so it must be closed before fail throws.
      cmsCloseProfile(h);
      fail(KV_ERR_IMAGE_PROFILE);
    }
    return h;
  }
  // CMYK has no assumed profile, so it ends here whatever assumeSrgb says.
  require(assumeSrgb && p.samples != 4, KV_ERR_IMAGE_NO_EMBEDDED_PROFILE);
  if (p.samples == 3)
    return cmsCreate_sRGBProfileTHR(ctx);
  // Parameters g, a, b, c, d of the type 4 curve: (aX + b)^g from d upwards, cX below. At X = 1
  // the base is 1/1.055 + 0.055/1.055 = 1, so white stays 1; at 0.04045 both branches give about
  // 0.0031.
  const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  cmsToneCurve* curve = cmsBuildParametricToneCurve(ctx, 4, srgb);
  require(curve != nullptr, KV_ERR_MEM_ALLOC);
  cmsHPROFILE h = cmsCreateGrayProfileTHR(ctx, cmsD50_xyY(), curve);
  // The profile holds its own copy of the curve. Freeing it before the check also covers the case
  // where no profile was made.
  cmsFreeToneCurve(curve);
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return h;
}

namespace {

enum class FileKind { Tiff, Png, Jpeg };

// The kind of a picture file by its first bytes, and for PNG and JPEG the
// file's bytes.
FileKind pictureFile(const std::string& path, QByteArray& contents) {
  // Only regular files: a FIFO named like a picture must not hang the read.
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file is accepted. An empty path, a missing
  // file and a directory all give the same error.
  require(!path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode), KV_ERR_FILE_OPEN);
  QFile f(QString::fromStdString(path));
  require(f.open(QIODevice::ReadOnly), KV_ERR_FILE_OPEN);
  // peek leaves the read position at the start, so the read further down still delivers the
  // header.
  const QByteArray head = f.peek(8);
  const auto* b = reinterpret_cast<const uint8_t*>(head.constData());
  // "II" marks little-endian and "MM" big-endian files, so the version number is 42, 0 in one and
  // 0, 42 in the other; 43 is BigTIFF. For TIFF `contents` stays empty, as libtiff opens the path
  // itself.
  const bool tiff = head.size() >= 4 && ((b[0] == 'I' && b[1] == 'I' && (b[2] == 42 || b[2] == 43) && b[3] == 0) ||
                                         (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && (b[3] == 42 || b[3] == 43)));
  if (tiff)
    return FileKind::Tiff;
  // The size is tested first, so a file shorter than the signature is not compared past its end.
  const bool png = head.size() == 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0;
  const bool jpeg = head.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
  require(png || jpeg, KV_ERR_IMAGE_INVALID_FILE_FORMAT);
  // A regular file says its size: a read of the whole bound would take a
  // buffer of 256 MB for every picture, however small.
  contents = f.read(std::min(f.size(), static_cast<qint64>(256) << 20));
  return png ? FileKind::Png : FileKind::Jpeg;
}

} // namespace

Picture readPicture(const std::string& path) {
  QByteArray contents;
  const FileKind kind = pictureFile(path, contents);
  if (kind == FileKind::Tiff)
    return readTiffPicture(path, false);
  // Qt decodes from the path; the bytes already in memory serve only the search for the profile.
  return readQtPicture(path, contents, kind == FileKind::Png);
}

std::vector<uint8_t> readPictureProfile(const std::string& path) {
  QByteArray contents;
  const FileKind kind = pictureFile(path, contents);
  if (kind == FileKind::Tiff)
    return readTiffPicture(path, true).icc;
  // Unlike readPicture, this does not compare the profile with the pixels: a CMYK JPEG yields its
  // CMYK profile here, while readPicture drops it.
  std::vector<uint8_t> icc = kind == FileKind::Png ? pngProfile(contents) : jpegProfile(contents);
  if (!icc.empty() || kind == FileKind::Jpeg)
    return icc;
  // A PNG's sRGB or gamma chunk declares its space without a profile: the
  // picture as read says what it is. Deeper samples leave it undeclared.
  try {
    // This decodes the whole picture, so a PNG without an iCCP chunk costs a full read and can
    // raise the size and damage errors of readPicture.
    return readQtPicture(path, contents, true).icc;
  } catch (const Error& e) {
    if (e.code() == KV_ERR_BAD_VALUE)
      return {};
    throw;
  }
}

int64_t savePicture(const std::string& path, const Picture& p) {
  if (path.empty())
    return KV_ERR_FILE_CREATE;
  // `out` only borrows the pixels and the profile, so p must stay unchanged until writeTiff
  // returns. The resolution stays 0, so none is recorded.
  TiffPicture out;
  out.width = p.width;
  out.height = p.height;
  out.samples = p.samples;
  out.pixels = p.pixels.data();
  out.icc = p.icc.empty() ? nullptr : p.icc.data();
  out.iccSize = p.icc.size();
  return writeTiff(path, out);
}

// Both pictures must have sides above 0, since spans divides by the target side and subtracts 1
// from the source side. KvVantorImageResize checks the new size before calling.
Picture resizedPicture(const Picture& src, uint32_t width, uint32_t height) {
  Picture out;
  out.width = width;
  out.height = height;
  out.samples = src.samples;
  out.icc = src.icc;
  out.pixels.resize(out.stride() * height);
  // Per output column/row, the source cells it covers with their overlap.
  struct Span {
    uint32_t first = 0;
    std::vector<double> weights;
  };
  // Splits `from` cells into `to` equal spans whose weights add up to 1. From 5 to 2 the scale is
  // 2.5: span 0 covers cells 0 to 2 with 0.4, 0.4, 0.2 and span 1 cells 2 to 4 with 0.2, 0.4, 0.4.
  // Enlarging works too: from 2 to 3, the middle span takes 0.5 of each cell.
  auto spans = [](uint32_t from, uint32_t to) {
    std::vector<Span> s(to);
    const double scale = static_cast<double>(from) / to;
    for (uint32_t i = 0; i < to; ++i) {
      const double a = i * scale, b = (i + 1) * scale;
      s[i].first = static_cast<uint32_t>(a);
      // ceil(b) - 1 leaves out a cell that is only touched at its edge: b = 3 ends at cell 2. The
      // minimum guards against b being rounded just above `from`, which would name a cell past the
      // end.
      const uint32_t last = std::min(from - 1, static_cast<uint32_t>(std::ceil(b)) - 1);
      for (uint32_t j = s[i].first; j <= last; ++j)
        s[i].weights.push_back((std::min(b, j + 1.0) - std::max(a, static_cast<double>(j))) / scale);
    }
    return s;
  };
  const std::vector<Span> xs = spans(src.width, width), ys = spans(src.height, height);
  const int n = src.samples;
  // Sums are kept as doubles for a whole output row, so rounding happens once per sample and not
  // once per source row.
  std::vector<double> row(static_cast<size_t>(width) * n);
  for (uint32_t y = 0; y < height; ++y) {
    std::fill(row.begin(), row.end(), 0.0);
    for (size_t k = 0; k < ys[y].weights.size(); ++k) {
      const uint8_t* s = src.pixels.data() + (ys[y].first + k) * src.stride();
      const double wy = ys[y].weights[k];
      for (uint32_t x = 0; x < width; ++x)
        for (size_t m = 0; m < xs[x].weights.size(); ++m) {
          // The overlap of a source pixel with the output pixel is a rectangle, so its share is
          // the row weight times the column weight.
          const double w = wy * xs[x].weights[m];
          const uint8_t* px = s + static_cast<size_t>(xs[x].first + m) * n;
          for (int c = 0; c < n; ++c)
            row[static_cast<size_t>(x) * n + c] += w * px[c];
        }
    }
    uint8_t* d = out.pixels.data() + y * out.stride();
    // The clamp comes before rounding because the added weights can miss 1 by a tiny amount.
    for (size_t i = 0; i < row.size(); ++i)
      d[i] = static_cast<uint8_t>(std::lround(std::clamp(row[i], 0.0, 255.0)));
  }
  return out;
}

} // namespace vantor

using namespace vantor;

namespace {

// Shared by the simple getters: f runs under the image's lock, so it cannot see a picture that
// KvVantorImageResize is replacing. `fallback` is the value for a failed call.
template <typename R, typename F>
R readImage(KvHandle h, int64_t* error, R fallback, F&& f) {
  return guarded<R>(error, fallback, [&] {
    const auto image = handles().get<VantorImage>(h);
    std::lock_guard lock(image->mutex);
    return f(image->picture);
  });
}

} // namespace

extern "C" {

KV_EXPORT KvHandle KvVantorImageCreateFromFile(KvHandle path, int32_t options, int64_t* error) {
  return guarded<KvHandle>(error, 0, [&] {
    const std::string file = stringText(path);
    require(options == 0, KV_ERR_BAD_PARAMETER);
    auto image = std::make_shared<VantorImage>();
    // The picture is read completely before the handle is added, so a failed read leaves no handle
    // behind.
    image->picture = readPicture(file);
    return handles().add(std::move(image));
  });
}

KV_EXPORT KvHandle KvVantorImageCreateAndSetup(int32_t width, int32_t height, int32_t samplesPerPixel,
                                              int32_t colorSpace, int64_t* error) {
  return guarded<KvHandle>(error, 0, [&] {
    // Tested while still signed, since the casts below would turn a negative side into a huge one.
    require(width > 0 && height > 0, KV_ERR_OUT_OF_RANGE);
    requireSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height), KV_ERR_OUT_OF_RANGE);
    // Count and space must agree: three samples declared as KV_CS_CMY are refused although the
    // count would fit.
    const bool fits = (samplesPerPixel == 1 && colorSpace == KV_CS_GREY) ||
                      (samplesPerPixel == 3 && colorSpace == KV_CS_RGB) ||
                      (samplesPerPixel == 4 && colorSpace == KV_CS_CMYK);
    require(fits, KV_ERR_COLORSPACE_MISMATCH);
    auto image = std::make_shared<VantorImage>();
    Picture& p = image->picture;
    p.width = static_cast<uint32_t>(width);
    p.height = static_cast<uint32_t>(height);
    p.samples = samplesPerPixel;
    // White paper: no ink for CMYK, full light otherwise.
    p.pixels.assign(p.stride() * p.height, colorSpace == KV_CS_CMYK ? 0 : 255);
    return handles().add(std::move(image));
  });
}

// Gives up the handle; it does not blank the pixels. The result is 1 when a handle was released,
// otherwise 0.
KV_EXPORT uint8_t KvVantorImageClear(KvHandle image) {
  return quiet<uint8_t>(0, [&] { return handles().release(image, Kind::VantorImage) ? 1 : 0; });
}

// Height comes before width in this signature, the reverse of KvVantorImageCreateAndSetup. Only
// mode 0 is accepted.
KV_EXPORT uint8_t KvVantorImageResize(KvHandle h, int32_t mode, int32_t height, int32_t width, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const auto image = handles().get<VantorImage>(h);
    require(mode == 0, KV_ERR_BAD_PARAMETER);
    require(width > 0 && height > 0, KV_ERR_OUT_OF_RANGE);
    requireSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height), KV_ERR_OUT_OF_RANGE);
    std::lock_guard lock(image->mutex);
    // An unchanged size leaves the pixels and the row pointers handed out as they are. Any other
    // size replaces the pixel buffer, and earlier row pointers must no longer be used.
    if (image->picture.width != static_cast<uint32_t>(width) || image->picture.height != static_cast<uint32_t>(height))
      image->picture = resizedPicture(image->picture, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    return static_cast<uint8_t>(1);
  });
}

KV_EXPORT uint8_t KvVantorImageSaveAsTiff(KvHandle h, KvHandle path, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const auto image = handles().get<VantorImage>(h);
    const std::string file = stringText(path);
    // Held through the whole write, so the pixels cannot be replaced while they go to the file.
    std::lock_guard lock(image->mutex);
    // savePicture returns its error as a code; fail turns it into the exception used by the rest
    // of the call.
    if (const int64_t e = savePicture(file, image->picture))
      fail(e);
    return static_cast<uint8_t>(1);
  });
}

KV_EXPORT int32_t KvVantorImageGetWidth(KvHandle image, int64_t* error) {
  return readImage<int32_t>(image, error, 0, [](const Picture& p) { return static_cast<int32_t>(p.width); });
}

KV_EXPORT int32_t KvVantorImageGetHeight(KvHandle image, int64_t* error) {
  return readImage<int32_t>(image, error, 0, [](const Picture& p) { return static_cast<int32_t>(p.height); });
}

KV_EXPORT int32_t KvVantorImageGetSamplesPerPixel(KvHandle image, int64_t* error) {
  return readImage<int32_t>(image, error, 0, [](const Picture& p) { return static_cast<int32_t>(p.samples); });
}

KV_EXPORT int32_t KvVantorImageGetColorSpace(KvHandle image, int64_t* error) {
  return readImage<int32_t>(image, error, static_cast<int32_t>(KV_CS_NONE),
                            [](const Picture& p) { return p.colorSpace(); });
}

// A size of 0 means no embedded profile but is also the fallback of a failed call.
KV_EXPORT int64_t KvVantorImageGetICCProfileSize(KvHandle image, int64_t* error) {
  return readImage<int64_t>(image, error, 0, [](const Picture& p) { return static_cast<int64_t>(p.icc.size()); });
}

KV_EXPORT uint8_t* KvVantorImageGetRowPointer(KvHandle h, int32_t row, int64_t* error) {
  return guarded<uint8_t*>(error, nullptr, [&] {
    const auto image = handles().get<VantorImage>(h);
    std::lock_guard lock(image->mutex);
    require(row >= 0 && static_cast<uint32_t>(row) < image->picture.height, KV_ERR_OUT_OF_RANGE);
    // The lock ends with this call while the pointer lives on, so callers must not resize the
    // image while using it. Rows have no padding: in an RGB picture 100 pixels wide, row 2 starts
    // at byte 600.
    return image->picture.pixels.data() + static_cast<size_t>(row) * image->picture.stride();
  });
}

} // extern "C"
