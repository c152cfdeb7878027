/* Records and helpers shared by the parts of the library; nothing here is
 * exported. */
#ifndef SWATCHFORM_INTERNAL_H
#define SWATCHFORM_INTERNAL_H

#define SWATCHFORM_BUILDING 1
#include "Swatchform.h"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

struct _ACString {
  int32_t refCount;
  struct {
    uint16_t* units; /* UTF-16 code units, host order */
    size_t length;
  } text;
};

struct _ACColor {
  int32_t refCount;
  int32_t colorSpace;
  ACStringRef name;
  ACStringRef shortName;
  double* coordinates;
  int32_t coordinateCount;
};

struct _ACPalette {
  int32_t refCount;
  int32_t bookId;
  ACStringRef prefix;
  ACStringRef postfix;
  int32_t colorCount;
  ACColorRef* colors;
};

/* Strings */
ACStringRef sfStringFromUnits(const uint16_t* units, size_t length);
ACStringRef sfStringFromUTF8(const char* text);
int sfStringAppendUnits(ACStringRef s, const uint16_t* units, size_t length);
/* Zero-terminated UTF-8 copy (lone surrogates become U+FFFD); free() it. */
char* sfStringUTF8(ACStringRef s);

/* Palettes */
void _ACPaletteRemoveAllColors(ACPaletteRef palette);
/* Appends and takes over the caller's reference; on failure releases it. */
int sfPaletteAppendOwned(ACPaletteRef palette, ACColorRef color);

/* Reading from an untrusted stream. */
int sfReadExact(FILE* f, void* buffer, size_t n);
int sfReadU16(FILE* f, uint16_t* value);
int sfReadU32(FILE* f, uint32_t* value);
/* Reads n UTF-16BE code units; the buffer grows only as bytes arrive, so a
 * hostile count costs no more memory than the file holds. Returns a malloc'd
 * array in host order (NULL with n == 0 is fine), or NULL with *ok = 0. */
uint16_t* sfReadUnitsBE(FILE* f, uint64_t n, int* ok);

/* Writing: each returns 1 when the bytes were handed to the stream. */
int sfWriteBytes(FILE* f, const void* bytes, size_t n);
int sfWriteU16(FILE* f, uint16_t value);
int sfWriteU32(FILE* f, uint32_t value);
int sfWriteUnitsBE(FILE* f, const uint16_t* units, size_t n);

/* Truncation toward zero of which the low 16 or 8 bits are kept; values out
 * of range wrap, as an integer of any width would. */
uint16_t sfLow16(double value);
uint8_t sfLow8(double value);

/* Opens a destination for writing ("wb"). */
FILE* sfOpenForWriting(ACStringRef path);
/* Flushes and closes; when anything failed removes the file, but only a
 * regular file (never a device such as /dev/full). Returns the final result. */
int sfFinishWrite(FILE* f, ACStringRef path, int ok);

/* Readers, on a stream at the start of the file. */
int _ACPaletteReadColorBookVersionFromFile(ACPaletteRef palette, int16_t version, FILE* f);
int _ACPaletteReadACBFromFile(ACPaletteRef palette, FILE* f);
int _ACPaletteReadAdobeSwatchExchangeFromFile(ACPaletteRef palette, FILE* f);
/* The choice of ACPaletteCreateWithFile on an open stream. */
ACPaletteRef sfPaletteCreateWithStream(FILE* f);

/* Writers on an open stream; the ACB title is made from the destination. */
int sfWriteACO(ACPaletteRef palette, FILE* f);
int sfWriteACB(ACPaletteRef palette, FILE* f, ACStringRef destination);
int sfWriteASE(ACPaletteRef palette, FILE* f);

#ifdef __cplusplus
}
#endif

#endif
