#pragma once
// Engine strings: immutable UTF-8 texts behind a handle.

#include "core/Handles.h"

#include <string>

namespace vantor {

class UniString : public TypedObject<Kind::String> {
 public:
  explicit UniString(std::string utf8) : text(std::move(utf8)) {}
  const std::string text;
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

} // namespace vantor
