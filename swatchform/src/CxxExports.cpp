// The three exports that the library has always had under C++ symbols: a
// caller that looks up their plain names does not find them.
#include "Internal.h"

#include <string.h>

SF_EXPORT void ACBSwabLong(long* value) { ACSwabLong(value); }

// The closing step of the ACB writer: closes the stream and, when the book
// could not be written whole, removes the half-written file.
SF_EXPORT int32_t _doCleanupForWriteACB(FILE* file, ACStringRef path, int32_t succeeded) {
  return sfFinishWrite(file, path, succeeded);
}

// Copies the first run of characters that holds no full stop (leading full
// stops skipped), at most 4095 bytes, or the empty text when there is none.
SF_EXPORT void _filenameWithoughExt(const char* text, char* out) {
  if (!out)
    return;
  out[0] = 0;
  if (!text)
    return;
  while (*text == '.')
    ++text;
  size_t n = strcspn(text, ".");
  if (n > 4095)
    n = 4095;
  memcpy(out, text, n);
  out[n] = 0;
}
