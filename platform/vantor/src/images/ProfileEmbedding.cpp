// Embedding a profile into a TIFF file: the pixels and the tags the engine's
// readers rely on are carried over unchanged, the profile byte for byte.

#include "VantorProfiling.h"
#include "core/Errors.h"
#include "images/VantorImage.h"
#include "images/TiffWriter.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <lcms2.h>
#include <tiffio.h>

#include <cstring>
#include <string>
#include <vector>

namespace vantor {

namespace {

// Closes the handle on whichever path readEmbedSource is left, including a failed check. The
// pointer must not be null, so it is wrapped only after the open has been tested.
struct EmbedTiffCloser {
  TIFF* t;
  ~EmbedTiffCloser() { TIFFClose(t); }
};

// Owns the pixels and texts read from the file. readEmbedSource leaves the pixel pointer,
// description and ink names of `picture` unset; KvImageEmbedProfile fills them in once the struct
// has reached its final place.
struct EmbedSource {
  TiffPicture picture;
  std::vector<uint8_t> pixels;
  std::string description;
  std::vector<std::string> inkNames;
};

// Tests the byte order mark and the version number 42 in that order: "II" 42 0 or "MM" 0 42.
// BigTIFF, whose version is 43, is answered with false, as is a file shorter than 4 bytes; a file
// that cannot be opened fails with its own error.
bool isTiffFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    fail(KV_ERR_FILE_OPEN);
  unsigned char head[4] = {};
  const size_t n = std::fread(head, 1, 4, f);
  std::fclose(f);
  return n == 4 && ((head[0] == 'I' && head[1] == 'I' && head[2] == 42 && head[3] == 0) ||
                    (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && head[3] == 42));
}

EmbedSource readEmbedSource(const std::string& path) {
  // Comes before libtiff opens the file, so that another format is reported as such and not as a
  // read error.
  require(isTiffFile(path), KV_ERR_IMAGE_INVALID_FILE_FORMAT);
  TIFF* t = TIFFOpen(path.c_str(), "r");
  require(t != nullptr, KV_ERR_IMAGE_READING);
  EmbedTiffCloser closer{t};
  EmbedSource s;
  TiffPicture& p = s.picture;
  uint16_t bits = 1, samples = 1, planar = PLANARCONFIG_CONTIG, photometric = 0, inkset = INKSET_CMYK, unit = 0;
  // These three tags have no usable default, so a file lacking one is refused; the ones below fall
  // back to the TIFF defaults.
  require(TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &p.width) == 1 && TIFFGetField(t, TIFFTAG_IMAGELENGTH, &p.height) == 1 &&
              TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric) == 1,
          KV_ERR_IMAGE_READING);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(t, TIFFTAG_INKSET, &inkset);
  // The rows are copied as they lie, so they must be strips of interleaved bytes. With one sample
  // per pixel, separate planes and interleaving are the same thing, hence the exception.
  require(bits == 8 && !TIFFIsTiled(t) && (planar == PLANARCONFIG_CONTIG || samples == 1), KV_ERR_BAD_VALUE);
  require(p.width > 0 && p.height > 0, KV_ERR_IMAGE_READING);
  require(pictureSizeFits(p.width, p.height), KV_ERR_OUT_OF_RANGE);
  const bool separated = photometric == PHOTOMETRIC_SEPARATED;
  // The sample count must match the photometric exactly, so an RGB file with an alpha channel (4
  // samples) is refused, not stripped of it.
  require((photometric == PHOTOMETRIC_MINISBLACK && samples == 1) || (photometric == PHOTOMETRIC_RGB && samples == 3) ||
              (separated && samples >= 4 && samples <= 8),
          KV_ERR_COLORSPACE_NOT_SUPPORTED);
  p.samples = samples;
  float xres = 0;
  if (TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres) == 1 && xres > 0) {
    TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
    // The writer stores pixels per inch: 118.11 per centimetre becomes about 300. Any unit but
    // centimetres is taken as inches.
    const double ppi = unit == RESUNIT_CENTIMETER ? xres * 2.54 : xres;
    // A tag no picture can have is not carried into the new file.
    if (usableResolution(ppi))
      p.dpi = ppi;
  }
  char* description = nullptr;
  if (TIFFGetField(t, TIFFTAG_IMAGEDESCRIPTION, &description) == 1 && description)
    s.description = description;
  if (samples >= 5) {
    require(inkset == INKSET_MULTIINK, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    char* names = nullptr;
    if (TIFFGetField(t, TIFFTAG_INKNAMES, &names) == 1 && names) {
      // The names follow one another, each ended by NUL.
      const char* at = names;
      for (int i = 0; i < samples; ++i) {
        // emplace_back copies up to the NUL and the pointer then steps over it: after "Cyan" it
        // moves on by 5.
        s.inkNames.emplace_back(at);
        at += std::strlen(at) + 1;
      }
    }
    // Also catches a missing InkNames tag, which leaves the list empty; writeTiff demands one name
    // per ink.
    require(s.inkNames.size() == static_cast<size_t>(samples), KV_ERR_IMAGE_READING);
  } else if (samples == 4) {
    // A file without the InkSet tag passes, because its default is CMYK.
    require(inkset == INKSET_CMYK, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  }
  const size_t stride = static_cast<size_t>(p.width) * samples;
  // TIFFReadScanline fills as many bytes as libtiff's scanline size, so it must equal the stride
  // or a row would spill into the next one and the last past the buffer.
  require(static_cast<size_t>(TIFFScanlineSize(t)) == stride, KV_ERR_IMAGE_READING);
  s.pixels.resize(stride * p.height);
  for (uint32_t y = 0; y < p.height; ++y)
    require(TIFFReadScanline(t, s.pixels.data() + y * stride, y, 0) == 1, KV_ERR_IMAGE_READING);
  return s;
}

// Whether a profile of this colour space describes pixels of these samples.
bool profileFitsSamples(cmsColorSpaceSignature space, int samples) {
  // Lab, XYZ and other spaces not listed fit no picture.
  switch (space) {
    case cmsSigGrayData: return samples == 1;
    case cmsSigRgbData: return samples == 3;
    case cmsSigCmykData: return samples == 4;
    case cmsSig5colorData: return samples == 5;
    case cmsSig6colorData: return samples == 6;
    case cmsSig7colorData: return samples == 7;
    case cmsSig8colorData: return samples == 8;
    default: return false;
  }
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT uint8_t KvImageEmbedProfile(KvHandle imagePath, KvHandle profilePath, KvHandle outputPath, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string in = stringText(imagePath);
    const std::string profile = stringText(profilePath);
    const std::string out = stringText(outputPath);
    require(!out.empty(), KV_ERR_FILE_CREATE);
    const std::vector<uint8_t> icc = readFile(profile, kMaxProfileBytes);
    cmsContext ctx = cmsCreateContext(nullptr, nullptr);
    cmsHPROFILE h = ctx ? cmsOpenProfileFromMemTHR(ctx, icc.data(), static_cast<cmsUInt32Number>(icc.size())) : nullptr;
    // XYZ only fills the variable when the profile did not open; the null check further down fails
    // before it is used.
    const cmsColorSpaceSignature space = h ? cmsGetColorSpace(h) : cmsSigXYZData;
    // Profile and context are released before the first check that can fail, so no error path
    // leaks them. From here on h serves only for the null test.
    if (h)
      cmsCloseProfile(h);
    if (ctx)
      cmsDeleteContext(ctx);
    require(h != nullptr, KV_ERR_OPEN_PROFILE);
    EmbedSource source = readEmbedSource(in);
    require(profileFitsSamples(space, source.picture.samples), KV_ERR_COLORSPACE_MISMATCH);
    // The picture only borrows the pixels and the profile bytes: `source` and `icc` must live, and
    // their vectors stay unresized, until writeTiff has returned.
    source.picture.pixels = source.pixels.data();
    source.picture.description = source.description;
    source.picture.inkNames = source.inkNames;
    source.picture.icc = icc.data();
    source.picture.iccSize = icc.size();
    if (const int64_t e = writeTiff(out, source.picture))
      fail(e);
    return static_cast<uint8_t>(1);
  });
}

} // extern "C"
