#pragma once
// The module Swatchform: the codes the palette-file library uses for colour
// spaces and for the palette file kinds it writes.

#include <cstdint>

namespace Swatchform {

// Numbered as in ACO files; the library fixes the coordinate count of each.
enum class ACColorSpace : int64_t { RGB = 0, HSB = 1, CMYK = 2, Lab = 7, Gray = 8, WideCMYK = 9 };

enum class ACFileType : int64_t { ACO = 0, ACB = 1, ASE = 2 };

// Text crosses to the library in these encodings.
constexpr uint32_t kEncodingUTF8 = 0x08000100;
constexpr uint32_t kEncodingUTF16 = 0x0100;

} // namespace Swatchform
