#pragma once
// The CxF3 text a profile carries: the private tag 'CxF ' of type 'data'
// (binary flag) with the UTF-8 bytes, no terminator. The profile builds write
// it, the profile readers read it back byte for byte.

#include <lcms2.h>

#include <optional>
#include <string>

namespace vantor {

inline constexpr cmsTagSignature kCxfTag = static_cast<cmsTagSignature>(0x43784620);  // 'CxF '

// Call under lcmsLock(). Throws KV_ERR_FAILURE when LittleCMS refuses.
void writeCxfTag(cmsHPROFILE h, const std::string& utf8);
// The text, nothing when the profile has no such tag; throws
// KV_ERR_BAD_VALUE for a damaged tag or text that is no UTF-8. Call under
// lcmsLock().
std::optional<std::string> readCxfTag(cmsHPROFILE h);

// Whether `text` is well-formed UTF-8 (no overlongs, surrogates or code
// points above U+10FFFF).
bool isUtf8(const std::string& text);

} // namespace vantor
