#pragma once
// Scans as TIFF files: RGB, 8 or 16 bits a sample, uncompressed or LZW,
// with their resolution; and reading them back (the tests sample them).

#include "Render.h"

#include <string>

namespace scantargets {

struct TiffOptions {
  int bits = 8;
  bool lzw = false;
};

// Written beside the path and renamed over it; throws std::runtime_error
// when it cannot be.
void writeTiff(const std::string& path, const Picture& picture, TiffOptions options = {});
// One-channel 8-bit pictures (masks).
void writeGreyTiff(const std::string& path, int width, int height, const std::vector<uint8_t>& grey, double ppi);

// An RGB TIFF of 8 or 16 bits a sample as 16-bit samples (8-bit ones times
// 257); throws std::runtime_error for anything else.
Picture readTiff(const std::string& path);

} // namespace scantargets
