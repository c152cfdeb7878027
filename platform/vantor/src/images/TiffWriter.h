#pragma once
// The engine's 8-bit pictures (chart pages, separation previews) as TIFF
// files: LZW, 16 rows a strip, written whole through replaceFile.

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

struct TiffPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  int samples = 3;               // 1: grey (0 black); 3: RGB; 4: CMYK (ink set CMYK); 5..8: inks
  std::vector<std::string> inkNames;  // 5..8 samples: one name per ink (ink set multi-ink)
  const uint8_t* pixels = nullptr;  // rows top-down, samples interleaved
  double dpi = 0;                 // 0: no resolution recorded
  std::string description;        // ImageDescription; empty: none
  const uint8_t* icc = nullptr;   // the embedded ICC profile; none when iccSize is 0
  size_t iccSize = 0;
};

// KV_OK, or the engine's file error; an existing file is kept on failure.
int64_t writeTiff(const std::string& path, const TiffPicture& picture);

} // namespace vantor
