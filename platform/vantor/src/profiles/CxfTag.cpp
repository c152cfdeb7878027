/*
 * Stores a text in a profile's private tag and reads it back, working on raw tag bytes because
 * LittleCMS has no handler for this tag. Reading also accepts the 'text' type and checks the
 * result as UTF-8.
 */
#include "profiles/CxfTag.h"

#include "core/Errors.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace vantor {

void writeCxfTag(cmsHPROFILE h, const std::string& utf8) {
  // The limit keeps the size plus header within 32 bits.
  require(utf8.size() < (1u << 30), KV_ERR_BAD_VALUE);
  // The header is the type, four reserved zero bytes and a big-endian flag, so "abc" takes 15
  // bytes.
  std::vector<uint8_t> raw(12 + utf8.size(), 0);
  std::memcpy(raw.data(), "data", 4);
  raw[11] = 1;  // binary: the bytes as they are
  std::memcpy(raw.data() + 12, utf8.data(), utf8.size());
  require(cmsWriteRawTag(h, kCxfTag, raw.data(), static_cast<cmsUInt32Number>(raw.size())) != 0, KV_ERR_FAILURE);
}

// Empty text passes. E2 82 AC, for example, collects 0x02, 0x82, then 0x20AC, which is in range
// for three bytes.
bool isUtf8(const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len = 0;
    char32_t cp = 0;
    // C0 and C1 could only start overlong forms, and lead bytes above F4 only code points past
    // U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(len) > n)
      return false;
    for (int k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += static_cast<size_t>(len);
  }
  return true;
}

std::optional<std::string> readCxfTag(cmsHPROFILE h) {
  if (!cmsIsTag(h, kCxfTag))
    return std::nullopt;
  const cmsUInt32Number size = cmsReadRawTag(h, kCxfTag, nullptr, 0);
  // Also keeps the header subtractions below from wrapping around.
  require(size >= 12, KV_ERR_BAD_VALUE);
  std::vector<uint8_t> raw(size);
  require(cmsReadRawTag(h, kCxfTag, raw.data(), size) == size, KV_ERR_BAD_VALUE);
  std::string text;
  if (std::memcmp(raw.data(), "data", 4) == 0) {
    text.assign(reinterpret_cast<const char*>(raw.data()) + 12, raw.size() - 12);
    // ASCII data (flag 0) ends at its NUL.
    if (raw[11] == 0 && raw[8] == 0 && raw[9] == 0 && raw[10] == 0) {
      const size_t nul = text.find('\0');
      if (nul != std::string::npos)
        text.resize(nul);
    }
  } else if (std::memcmp(raw.data(), "text", 4) == 0) {
    text.assign(reinterpret_cast<const char*>(raw.data()) + 8, raw.size() - 8);
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
      text.resize(nul);
  } else {
    fail(KV_ERR_BAD_VALUE);
  }
  require(isUtf8(text), KV_ERR_BAD_VALUE);
  return text;
}

} // namespace vantor
