/* Reads untrusted bytes with each reader, walks the result and writes it out
 * again in every format; a written ASE or ACB file must read back. */
#include "FuzzTargets.h"

#include "../src/Internal.h"

#include <stdlib.h>
#include <string.h>

static void walk(ACPaletteRef palette) {
  volatile double sink = 0;
  for (int32_t i = 0; i < ACPaletteGetColorCount(palette); ++i) {
    ACColorRef color = ACPaletteGetColorAtIndex(palette, i);
    double c[4];
    ACColorCopyCoordinates(color, c);
    for (int32_t k = 0; k < ACColorGetCoordinateCount(color); ++k)
      sink += c[k];
    ACStringRef name = ACColorCopyName(color);
    char* text = ACStringCopyCString(name, kACStringEncodingUTF16);
    free(text);
    ACStringRelease(name);
  }
  (void)sink;
}

/* Writes with one writer into memory; returns the bytes (free them) or NULL
 * when the writer refused the palette. */
static char* writeToMemory(ACPaletteRef palette, int format, size_t* size) {
  char* buffer = NULL;
  *size = 0;
  FILE* f = open_memstream(&buffer, size);
  if (!f)
    return NULL;
  ACStringRef path = sfStringFromUTF8("/fuzz/out.acb");
  int ok = format == kSwatchformFuzzASE   ? sfWriteASE(palette, f)
           : format == kSwatchformFuzzACB ? sfWriteACB(palette, f, path)
                                          : sfWriteACO(palette, f);
  ACStringRelease(path);
  fclose(f);
  if (!ok) {
    free(buffer);
    return NULL;
  }
  return buffer;
}

static ACPaletteRef readFromMemory(int reader, const uint8_t* data, size_t size) {
  if (size == 0)
    return NULL;
  FILE* f = fmemopen((void*)data, size, "rb");
  if (!f)
    return NULL;
  ACPaletteRef palette = NULL;
  if (reader == kSwatchformFuzzAny) {
    palette = sfPaletteCreateWithStream(f);
  } else {
    palette = ACPaletteCreate();
    int ok = 1;
    if (reader == kSwatchformFuzzASE)
      ok = _ACPaletteReadAdobeSwatchExchangeFromFile(palette, f);
    else if (reader == kSwatchformFuzzACB)
      ok = _ACPaletteReadACBFromFile(palette, f);
    else {
      _ACPaletteReadColorBookVersionFromFile(palette, 1, f);
      _ACPaletteReadColorBookVersionFromFile(palette, 2, f);
    }
    if (!ok) {
      ACPaletteRelease(palette);
      palette = NULL;
    }
  }
  fclose(f);
  return palette;
}

int SwatchformFuzzRead(int reader, const uint8_t* data, size_t size) {
  ACPaletteCanLoadFromData(data, size > INT32_MAX ? INT32_MAX : (int32_t)size);
  ACPaletteRef palette = readFromMemory(reader, data, size);
  if (!palette)
    return 0;
  walk(palette);
  static const int formats[3] = {kSwatchformFuzzASE, kSwatchformFuzzACB, kSwatchformFuzzACO};
  for (int i = 0; i < 3; ++i) {
    size_t n;
    char* bytes = writeToMemory(palette, formats[i], &n);
    if (!bytes)
      continue;
    ACPaletteRef again = readFromMemory(formats[i], (const uint8_t*)bytes, n);
    /* Our own files always read back: ASE and ACO colour for colour, ACB
     * without the colours that have no name. */
    if (formats[i] != kSwatchformFuzzACB &&
        (!again || ACPaletteGetColorCount(again) != ACPaletteGetColorCount(palette)))
      abort();
    if (formats[i] == kSwatchformFuzzACB && !again)
      abort();
    ACPaletteRelease(again);
    free(bytes);
  }
  ACPaletteRelease(palette);
  return 0;
}

#ifdef SWATCHFORM_FUZZ_READER
/* Built with clang's -fsanitize=fuzzer, one executable per reader. */
int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return SwatchformFuzzRead(SWATCHFORM_FUZZ_READER, data, size);
}
#endif
