#pragma once
// Conversion between UTF-8 and UTF-16 (machine byte order, no byte-order
// mark), behind the exported ToUTF16 and ToUTF8.

#include <cstdint>
#include <string>

namespace MCLInternal {

// Strict conversions: false for malformed input (overlong forms, encoded
// surrogates, values past U+10FFFF, truncated sequences, unpaired
// surrogates).
bool Utf8ToUtf16(const char* text, std::u16string& out);
bool Utf16ToUtf8(const uint16_t* text, std::string& out);

} // namespace MCLInternal
