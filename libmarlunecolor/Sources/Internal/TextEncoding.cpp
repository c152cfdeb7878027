#include "TextEncoding.h"

#include "../MarluneColor.h"

#include <cstring>

namespace MCLInternal {

bool Utf8ToUtf16(const char* text, std::u16string& out) {
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    const unsigned char c = *p;
    char32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      cp = c & 0x1F;
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      cp = c & 0x0F;
      extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      cp = c & 0x07;
      extra = 3;
    } else {
      return false;
    }
    ++p;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80)
        return false; // also stops at the terminating zero
      cp = (cp << 6) | (*p & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past the last plane.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return true;
}

bool Utf16ToUtf8(const uint16_t* text, std::string& out) {
  out.clear();
  for (const uint16_t* p = text; *p; ++p) {
    char32_t cp = *p;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      const uint16_t low = p[1];
      if (low < 0xDC00 || low > 0xDFFF)
        return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      ++p;
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return false;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return true;
}

} // namespace MCLInternal

namespace {

// The two-call protocol shared by both directions: a size query with a null
// buffer, then the conversion into the caller's array.
template <typename Unit, typename Converted>
bool deliver(bool converted, const Converted& units, Unit** buffer, uint64_t* length) {
  if (!converted || units.empty())
    return false;
  const uint64_t u = units.size();
  if (!buffer) {
    *length = u + 1;
    return true;
  }
  if (*length < u || !*buffer)
    return false;
  const uint64_t room = *length;
  *length = u + 1;
  std::memcpy(*buffer, units.data(), u * sizeof(Unit));
  // The terminating zero goes in only when the caller gave room for it;
  // callers that allocate the size the query reported get a proper string.
  if (room > u)
    (*buffer)[u] = 0;
  return true;
}

} // namespace

extern "C" bool ToUTF16(const char* text, uint16_t** buffer, uint64_t* length) {
  if (!text || !length)
    return false;
  std::u16string units;
  const bool ok = MCLInternal::Utf8ToUtf16(text, units);
  return deliver(ok, units, buffer, length);
}

extern "C" bool ToUTF8(const uint16_t* text, char** buffer, uint64_t* length) {
  if (!text || !length)
    return false;
  std::string bytes;
  const bool ok = MCLInternal::Utf16ToUtf8(text, bytes);
  return deliver(ok, bytes, buffer, length);
}
