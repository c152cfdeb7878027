#include "strings/UniString.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <locale.h>

namespace vantor {

int64_t makeString(std::string utf8) { return makeHandle<UniString>(std::move(utf8)); }

std::string stringText(int64_t handle) {
  return handles().visit<UniString>(handle, [](const UniString& s) { return s.text; });
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    cp = 0xFFFD;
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

std::string validUtf8(const char* text) {
  // Engine strings hand out UTF-8 only: a byte that starts no valid sequence
  // (overlong forms, surrogates and code points above U+10FFFF included)
  // becomes U+FFFD.
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    const unsigned char c = *p;
    int len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++p;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4, cp = c & 0x07;
    }
    bool ok = len > 0;
    for (int i = 1; ok && i < len; ++i) {
      if ((p[i] & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
               (cp >= 0xD800 && cp <= 0xDFFF)))
      ok = false;
    if (ok) {
      out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(len));
      p += len;
    } else {
      appendUtf8(out, 0xFFFD);
      ++p;
    }
  }
  return out;
}

std::string utf8FromUtf32(const wchar_t* text) {
  static_assert(sizeof(wchar_t) == 4, "wide texts are UTF-32 on this platform");
  std::string out;
  for (const wchar_t* p = text; *p; ++p)
    appendUtf8(out, static_cast<char32_t>(static_cast<uint32_t>(*p)));
  return out;
}

std::wstring UniString::utf32FromUtf8(const std::string& text) {
  // Internal strings may carry any bytes; the valid form decodes safely.
  const std::string valid = validUtf8(text.c_str());
  std::wstring out;
  out.reserve(valid.size());
  const auto* p = reinterpret_cast<const unsigned char*>(valid.c_str());
  while (*p) {
    const unsigned char c = *p;
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int i = 1; i < len; ++i)
      cp = (cp << 6) | (p[i] & 0x3F);
    out += static_cast<wchar_t>(cp);
    p += len;
  }
  return out;
}

std::string utf8FromCLocaleMultibyte(const char* text) {
  // The C locale's own decoding, whatever locale the program has set: a
  // per-thread switch leaves the program's locale alone.
  static const locale_t cLocale = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  require(cLocale != static_cast<locale_t>(nullptr), KV_ERR_FAILURE);
  struct Use {
    explicit Use(locale_t l) : previous(uselocale(l)) {}
    ~Use() { uselocale(previous); }
    locale_t previous;
  } use(cLocale);
  std::string out;
  const size_t n = std::strlen(text);
  std::mbstate_t state{};
  for (size_t i = 0; i < n;) {
    wchar_t w = 0;
    const size_t r = std::mbrtowc(&w, text + i, n - i, &state);
    if (r == static_cast<size_t>(-1) || r == static_cast<size_t>(-2) || r == 0) {
      // A byte the encoding does not define (or a sequence cut short).
      appendUtf8(out, 0xFFFD);
      state = std::mbstate_t{};
      ++i;
    } else {
      appendUtf8(out, static_cast<char32_t>(static_cast<uint32_t>(w)));
      i += r;
    }
  }
  return out;
}

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvUniStringCreate(const char* utf8) {
  return quiet<int64_t>(0, [&] { return utf8 ? makeString(validUtf8(utf8)) : 0; });
}

KV_EXPORT KvHandle KvUniStringCreateFromWide(const wchar_t* text) {
  return quiet<int64_t>(0, [&] { return text ? makeString(utf8FromUtf32(text)) : 0; });
}

KV_EXPORT KvHandle KvUniStringCopy(KvHandle string) {
  return quiet<int64_t>(0, [&] { return makeString(stringText(string)); });
}

KV_EXPORT const char* KvUniStringToUtf8(KvHandle string) {
  // The object stays alive until it is released; its text never changes.
  return quiet<const char*>("", [&] {
    return handles().visit<UniString>(string, [](const UniString& s) { return s.text.c_str(); });
  });
}

KV_EXPORT const char* KvUniStringCopyCString(KvHandle string) { return KvUniStringToUtf8(string); }

KV_EXPORT KvHandle KvUniStringCreateFromUtf8(const char* utf8) { return KvUniStringCreate(utf8); }

KV_EXPORT KvHandle KvUniStringCreateFromMBCS(const char* text) {
  return quiet<int64_t>(0, [&] { return text ? makeString(utf8FromCLocaleMultibyte(text)) : 0; });
}

KV_EXPORT const wchar_t* KvUniStringToWide(KvHandle string) {
  // Made once and kept by the string, like its UTF-8 text.
  return quiet<const wchar_t*>(L"", [&] {
    return handles().visit<UniString>(string, [](const UniString& s) { return s.wide(); });
  });
}

KV_EXPORT char* KvUniStringCopyCStringData(KvHandle string) {
  return quiet<char*>(nullptr, [&] {
    const std::string text = stringText(string);
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
  });
}

KV_EXPORT void KvUniCStringRelease(char* text) { delete[] text; }

KV_EXPORT uint8_t KvUniStringRelease(KvHandle string) {
  return quiet<uint8_t>(0, [&] { return handles().release(string, Kind::String) ? 1 : 0; });
}

} // extern "C"
