#pragma once
// The engine's pictures: 8 bits a sample, samples interleaved, rows top-down,
// grey (1 sample), RGB (3) or CMYK (4), with the ICC profile of the file
// they were read from. TIFF is read by libtiff, PNG and JPEG by Qt.

#include "VantorProfiling.h"
#include "core/Handles.h"

#include <lcms2.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vantor {

struct Picture {
  uint32_t width = 0;
  uint32_t height = 0;
  int samples = 3;           // 1 grey, 3 RGB, 4 CMYK
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> icc;  // empty: no embedded profile

  size_t stride() const { return static_cast<size_t>(width) * static_cast<size_t>(samples); }
  int32_t colorSpace() const;  // KV_CS_GREY, KV_CS_RGB or KV_CS_CMYK
};

// Whether a picture of that size is one the engine takes (the limits of
// Vantor.h, which the program's own image readers share).
constexpr bool pictureSizeFits(uint64_t width, uint64_t height) {
  return width <= KV_IMAGE_MAX_SIDE && height <= KV_IMAGE_MAX_SIDE && width * height <= KV_IMAGE_MAX_PIXELS;
}
// Whether a resolution tag, in pixels per inch, counts (Vantor.h); a reader
// takes any other as none.
bool usableResolution(double ppi);

// Reads a TIFF, PNG or JPEG file by its content. Throws KV_ERR_FILE_OPEN for
// a file that cannot be opened, KV_ERR_OUT_OF_RANGE for a picture larger
// than pictureSizeFits takes (from the header, before a pixel is decoded),
// KV_ERR_BAD_VALUE for samples of other than 8 bits,
// KV_ERR_IMAGE_INVALID_FILE_FORMAT for another kind of file and
// KV_ERR_IMAGE_READING for a damaged one.
Picture readPicture(const std::string& path);
// The ICC profile embedded in a picture file, whatever its samples; empty
// without one. Errors as readPicture's but for the samples.
std::vector<uint8_t> readPictureProfile(const std::string& path);

// Writes the picture as an LZW TIFF with its profile, atomically; KV_OK or
// the engine's file error.
int64_t savePicture(const std::string& path, const Picture& picture);

// The picture scaled to width x height by area averaging (each output pixel
// the mean of the source area it covers).
Picture resizedPicture(const Picture& source, uint32_t width, uint32_t height);

// The profile the picture's pixels are in, opened in `ctx` (the caller
// closes it): the embedded one; without one, sRGB for RGB and sRGB's tone
// curve for grey when `assumeSrgb`, else KV_ERR_IMAGE_NO_EMBEDDED_PROFILE (always
// for CMYK). An embedded profile that cannot be read or is of another colour
// space than the pixels: KV_ERR_IMAGE_PROFILE.
cmsHPROFILE openPictureProfile(cmsContext ctx, const Picture& picture, bool assumeSrgb);
// The LittleCMS pixel type of the picture's samples.
cmsUInt32Number pictureFormat(const Picture& picture);

class VantorImage : public TypedObject<Kind::VantorImage> {
 public:
  // Guards the picture: row pointers handed out stay valid until a call
  // changes the picture.
  mutable std::mutex mutex;
  Picture picture;
};

} // namespace vantor
