#pragma once
// Engine strings: immutable UTF-8 texts behind a handle.

#include "core/Handles.h"

#include <mutex>
#include <string>

namespace vantor {

class UniString : public TypedObject<Kind::String> {
 public:
  explicit UniString(std::string utf8) : text(std::move(utf8)) {}
  const std::string text;

  // The text as NUL-terminated UTF-32, made on first request and kept with
  // the string (callers hold on to the pointer until they release it).
  const wchar_t* wide() const {
    std::call_once(wideOnce_, [this] { wide_ = utf32FromUtf8(text); });
    return wide_.c_str();
  }

  static std::wstring utf32FromUtf8(const std::string& text);

 private:
  mutable std::once_flag wideOnce_;
  mutable std::wstring wide_;
};

// A new engine string handle holding `utf8`.
int64_t makeString(std::string utf8);
// The text of a string handle (throws for anything else).
std::string stringText(int64_t handle);
// NUL-terminated bytes as valid UTF-8; invalid sequences become U+FFFD.
std::string validUtf8(const char* text);
// UTF-32 to UTF-8; invalid code points become U+FFFD.
std::string utf8FromUtf32(const wchar_t* text);
void appendUtf8(std::string& out, char32_t cp);
// Text of the C locale's multibyte encoding as UTF-8: bytes that encoding
// does not define become U+FFFD.
std::string utf8FromCLocaleMultibyte(const char* text);

} // namespace vantor
