/* Reads untrusted bytes with each reader and through the public file entry
 * point, walks the result (no value that is not a finite number) and writes
 * it out again in every format; a written file must read back with the same
 * colours: values and names. */
#include "FuzzTargets.h"

#include "../src/Internal.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Walks every colour; a reader never gives a value that is not a finite
 * number. */
static void walk(ACPaletteRef palette) {
  volatile double sink = 0;
  for (int32_t i = 0; i < ACPaletteGetColorCount(palette); ++i) {
    ACColorRef color = ACPaletteGetColorAtIndex(palette, i);
    double c[4];
    ACColorCopyCoordinates(color, c);
    for (int32_t k = 0; k < ACColorGetCoordinateCount(color); ++k) {
      if (!isfinite(c[k]))
        abort();
      sink += c[k];
    }
    ACStringRef name = ACColorCopyName(color);
    char* text = ACStringCopyCString(name, kACStringEncodingUTF16);
    free(text);
    ACStringRelease(name);
  }
  (void)sink;
}

static int sameName(ACColorRef a, ACColorRef b) {
  ACStringRef x = ACColorCopyName(a);
  ACStringRef y = ACColorCopyName(b);
  const size_t nx = x ? x->text.length : 0, ny = y ? y->text.length : 0;
  const int same = nx == ny && (nx == 0 || memcmp(x->text.units, y->text.units, nx * sizeof(uint16_t)) == 0);
  ACStringRelease(x);
  ACStringRelease(y);
  return same;
}

/* How far a value may move through a format: ASE keeps floats, ACO 16-bit
 * steps of at least 1/65535 (hundredths of a* and b*: 1/25500). */
static int closeEnough(double a, double b, int format) {
  const double scale = fabs(a) > 1 ? fabs(a) : 1;
  const double allowed = format == kSwatchformFuzzASE ? 1e-6 * scale : 1e-4;
  return fabs(a - b) <= allowed;
}

/* The colours read back from an own file are the palette's, colour for
 * colour: space, values and names. */
static int sameColors(ACPaletteRef palette, ACPaletteRef again, int format) {
  if (ACPaletteGetColorCount(again) != ACPaletteGetColorCount(palette))
    return 0;
  for (int32_t i = 0; i < ACPaletteGetColorCount(palette); ++i) {
    ACColorRef a = ACPaletteGetColorAtIndex(palette, i);
    ACColorRef b = ACPaletteGetColorAtIndex(again, i);
    if (ACColorGetCoordinateCount(a) != ACColorGetCoordinateCount(b) || !sameName(a, b))
      return 0;
    double x[4], y[4];
    ACColorCopyCoordinates(a, x);
    ACColorCopyCoordinates(b, y);
    for (int32_t k = 0; k < ACColorGetCoordinateCount(a); ++k)
      if (!closeEnough(x[k], y[k], format))
        return 0;
  }
  return 1;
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

/* The bytes through the public entry point, ACPaletteCreateWithFile, from a
 * private file; NULL when no file could be made. *made tells whether one
 * was. */
static ACPaletteRef readThroughFile(const uint8_t* data, size_t size, int* made) {
  *made = 0;
  const char* folder = getenv("TMPDIR");
  char path[4096];
  if (snprintf(path, sizeof path, "%s/swatchform-fuzz-XXXXXX", folder && *folder ? folder : "/tmp") >=
      (int)sizeof path)
    return NULL;
  int fd = mkstemp(path);
  if (fd < 0)
    return NULL;
  FILE* f = fdopen(fd, "wb");
  if (!f) {
    close(fd);
    unlink(path);
    return NULL;
  }
  const int written = fwrite(data, 1, size, f) == size;
  if (fclose(f) != 0 || !written) {
    unlink(path);
    return NULL;
  }
  *made = 1;
  ACStringRef name = sfStringFromUTF8(path);
  ACPaletteRef palette = ACPaletteCreateWithFile(name);
  ACStringRelease(name);
  unlink(path);
  return palette;
}

int SwatchformFuzzRead(int reader, const uint8_t* data, size_t size) {
  ACPaletteCanLoadFromData(data, size > INT32_MAX ? INT32_MAX : (int32_t)size);
  ACPaletteRef palette = readFromMemory(reader, data, size);
  if (reader == kSwatchformFuzzAny && size > 0) {
    /* The public file entry point reads what the stream reader reads. */
    int made;
    ACPaletteRef fromFile = readThroughFile(data, size, &made);
    if (made && (!fromFile) != (!palette))
      abort();
    if (fromFile && !sameColors(palette, fromFile, kSwatchformFuzzASE))
      abort();
    ACPaletteRelease(fromFile);
  }
  if (!palette)
    return 0;
  walk(palette);
  /* Values read from an ACO file are ACO's 16-bit steps, which an ACO file
   * holds again; others may lie outside what ACO can hold. */
  const int fromACO =
      reader == kSwatchformFuzzACO ||
      (reader == kSwatchformFuzzAny && !(size >= 4 && (memcmp(data, "ASEF", 4) == 0 || memcmp(data, "8BCB", 4) == 0)));
  static const int formats[3] = {kSwatchformFuzzASE, kSwatchformFuzzACB, kSwatchformFuzzACO};
  for (int i = 0; i < 3; ++i) {
    size_t n;
    char* bytes = writeToMemory(palette, formats[i], &n);
    if (!bytes)
      continue;
    ACPaletteRef again = readFromMemory(formats[i], (const uint8_t*)bytes, n);
    /* Our own files always read back: ASE colour for colour with the same
     * values and names, ACO with the same count (and values and names when
     * they came from ACO), ACB without the colours that have no name. */
    if (!again)
      abort();
    walk(again);
    if (formats[i] == kSwatchformFuzzASE && !sameColors(palette, again, kSwatchformFuzzASE))
      abort();
    if (formats[i] == kSwatchformFuzzACO &&
        (ACPaletteGetColorCount(again) != ACPaletteGetColorCount(palette) ||
         (fromACO && !sameColors(palette, again, kSwatchformFuzzACO))))
      abort();
    if (formats[i] == kSwatchformFuzzACB && ACPaletteGetColorCount(again) > ACPaletteGetColorCount(palette))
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
