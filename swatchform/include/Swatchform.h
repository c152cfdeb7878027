/* Swatchform: reference-counted colours, palettes and strings, and the ACO,
 * ACB and ASE palette files. Plain C interface; the programs reach it by
 * exported name at run time, so every declaration here is an ABI promise. */
#ifndef SWATCHFORM_H
#define SWATCHFORM_H

#include <stdint.h>
#include <stdio.h>
#include <wchar.h>

#if defined(SWATCHFORM_BUILDING)
/* Programs look the names up at run time, so the marked functions need default visibility to stay
   in the dynamic symbol table even when the library is compiled with hidden symbols. Code that
   includes this header without building the library gets an empty macro. */
#define SF_EXPORT __attribute__((visibility("default")))
#else
#define SF_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The three structs are only declared here, so callers hold pointers and cannot depend on the
   layout. */
typedef struct _ACColor* ACColorRef;
typedef struct _ACPalette* ACPaletteRef;
typedef struct _ACString* ACStringRef;

/* Colour-space codes, numbered as in ACO files. */
typedef enum {
  kACColorSpaceRGB = 0,
  /* The ACO reader takes this space, but the ACO writer has no case for it and fails the whole
     write. */
  kACColorSpaceHSB = 1,
  /* ACO words and ACB bytes hold these values inverted: a coordinate of 1.0 is stored as 0. ASE
     stores them as they are. */
  kACColorSpaceCMYK = 2,
  /* All three coordinates are scaled: a* and b* are kept as (value + 128) / 255, so a neutral 0 is
     about 0.502. */
  kACColorSpaceLab = 7,
  kACColorSpaceGray = 8,
  /* Stored in ACO as ten-thousandths and not inverted, unlike the plain CMYK space: the word 10000
     reads as 1.0. */
  kACColorSpaceWideCMYK = 9
} ACColorSpace;

/* File types of the single-colour functions. */
enum { kACFileTypeACO = 0, kACFileTypeACB = 1 };

/* Text encodings, by the platform's numbers. */
enum {
  kACStringEncodingUTF8 = 0x08000100,
  kACStringEncodingUTF16 = 0x0100, /* host byte order, no byte-order mark */
  kACStringEncodingASCII = 0x0600,
  kACStringEncodingUTF16BE = 0x10000100,
  kACStringEncodingUTF16LE = 0x14000100
};

/* Colours */
SF_EXPORT ACColorRef ACColorCreateWithColorSpace(int32_t colorSpace);
SF_EXPORT ACColorRef ACColorRetain(ACColorRef color);
SF_EXPORT void ACColorRelease(ACColorRef color);
SF_EXPORT void ACColorSetCoordinates(ACColorRef color, const double* values, int32_t count);
SF_EXPORT void ACColorCopyCoordinates(ACColorRef color, double* values);
SF_EXPORT int32_t ACColorGetColorSpace(ACColorRef color);
SF_EXPORT int32_t ACColorGetCoordinateCount(ACColorRef color);
SF_EXPORT void ACColorSetName(ACColorRef color, ACStringRef name);
/* The ACB reader puts the bare colour name here and gives the full name the book's prefix and
   postfix as well. The ACO and ASE readers set only the full name. */
SF_EXPORT void ACColorSetShortName(ACColorRef color, ACStringRef name);
SF_EXPORT ACStringRef ACColorCopyName(ACColorRef color);
SF_EXPORT ACStringRef ACColorCopyShortName(ACColorRef color);
/* Reads one colour at the stream's position, without the version and count words of a block. Only
   the ACO type is handled; the ACB type gives NULL. With version 2 the name is read too. */
SF_EXPORT ACColorRef ACColorCreateFromFileType(FILE* stream, int32_t fileType, int16_t version);
SF_EXPORT int32_t ACColorWriteToFile(ACColorRef color, FILE* stream, int32_t fileType, int16_t version);

/* Palettes */
SF_EXPORT ACPaletteRef ACPaletteCreate(void);
SF_EXPORT ACPaletteRef ACPaletteRetain(ACPaletteRef palette);
SF_EXPORT void ACPaletteRelease(ACPaletteRef palette);
/* An ACB file keeps the low 16 bits and reads them back signed, so 40000 returns as -25536. */
SF_EXPORT void ACPaletteSetBookId(ACPaletteRef palette, int32_t bookId);
SF_EXPORT int32_t ACPaletteGetBookId(ACPaletteRef palette);
SF_EXPORT void ACPaletteSetPrefix(ACPaletteRef palette, ACStringRef prefix);
SF_EXPORT void ACPaletteSetPostfix(ACPaletteRef palette, ACStringRef postfix);
SF_EXPORT ACStringRef ACPaletteCopyPrefix(ACPaletteRef palette);
SF_EXPORT ACStringRef ACPaletteCopyPostfix(ACPaletteRef palette);
SF_EXPORT void ACPaletteAddColor(ACPaletteRef palette, ACColorRef color);
SF_EXPORT int32_t ACPaletteGetColorCount(ACPaletteRef palette);
SF_EXPORT ACColorRef ACPaletteGetColorAtIndex(ACPaletteRef palette, int32_t index);
/* ASE and ACB files that do not read give NULL, but anything with another signature is tried as
   ACO and gives a palette, perhaps an empty one. A result other than NULL therefore does not prove
   that the file held colours. */
SF_EXPORT ACPaletteRef ACPaletteCreateWithFile(ACStringRef path);
/* Looks at the first six bytes only, so 1 means that the signature and version fit, not that the
   rest will read. */
SF_EXPORT int32_t ACPaletteCanLoadFromData(const void* bytes, int32_t length);
/* Fails for more than 32767 colours, for a name above 32766 UTF-16 units and for a colour space
   the format's writer does not know. */
SF_EXPORT int32_t ACPaletteWriteACOToFile(ACPaletteRef palette, ACStringRef path);
SF_EXPORT int32_t ACPaletteWriteACBToFile(ACPaletteRef palette, ACStringRef path);
/* The colour count has 32 bits here, so the 32767 limit of the other two formats does not apply;
   the name limit of ACO does. */
SF_EXPORT int32_t ACPaletteWriteASEToFile(ACPaletteRef palette, ACStringRef path);

/* Strings. The platform string of this system is zero-terminated UTF-8. */
SF_EXPORT ACStringRef ACStringCreate(void);
SF_EXPORT ACStringRef ACStringCreateWithPlatformString(const char* utf8);
SF_EXPORT ACStringRef ACStringCreateWithCString(const char* text, uint32_t encoding);
SF_EXPORT ACStringRef ACStringCreateWithBytes(const void* bytes, int64_t byteCount, uint32_t encoding);
SF_EXPORT ACStringRef ACStringCreateWithWideString(const wchar_t* ignored);
SF_EXPORT ACStringRef ACStringCopy(ACStringRef string);
SF_EXPORT ACStringRef ACStringRetain(ACStringRef string);
SF_EXPORT void ACStringRelease(ACStringRef string);
SF_EXPORT char* ACStringCopyCString(ACStringRef string, uint32_t encoding);
SF_EXPORT wchar_t* ACStringCopyWideString(ACStringRef string);
SF_EXPORT FILE* ACStringOpenAsFile(ACStringRef path, ACStringRef mode);
SF_EXPORT int32_t ACStringGetCharacterAtIndex(ACStringRef string, int32_t index);
SF_EXPORT int32_t ACStringGetLength(ACStringRef string);
SF_EXPORT int32_t ACStringGetNumberOfBytesForEncoding(ACStringRef string, uint32_t encoding);
SF_EXPORT void ACStringShow(ACStringRef string);
SF_EXPORT void ACStringAppendString(ACStringRef string, ACStringRef toAppend);
SF_EXPORT ACStringRef ACStringCopyLastComponentSeparatedByString(ACStringRef string, ACStringRef separator);
SF_EXPORT ACStringRef ACStringCopyLastPathComponent(ACStringRef string);
SF_EXPORT int32_t ACStringGetNumberOfComponentsSeparatedByString(ACStringRef string, ACStringRef separator);
SF_EXPORT void ACStringCopyComponentsSeparatedByString(ACStringRef string, ACStringRef separator,
                                                       ACStringRef* components, int32_t* count);

/* Byte order: each swaps in place. */
SF_EXPORT void ACSwabShort(int16_t* value);
SF_EXPORT void ACSwabUShort(uint16_t* value);
SF_EXPORT void ACSwabShorts(int16_t* values, int32_t n);
SF_EXPORT void ACSwabLong(void* value); /* the first four bytes */
SF_EXPORT void ACSwabFloat(float* value);
SF_EXPORT void ACSwabFloats(float* values, int32_t n);
SF_EXPORT void ACBSwabShort(int16_t* value);
SF_EXPORT void ACBSwabUShort(uint16_t* value);
SF_EXPORT void ACBSwabShorts(int16_t* values, int32_t n);
SF_EXPORT void ACBSwabFloat(float* value);
SF_EXPORT void ACBSwabFloats(float* values, int32_t n);

#ifdef __cplusplus
} /* extern "C" */

/* Exported under their C++ symbols (the plain names are not found by dlsym):
 * _Z11ACBSwabLongPl, _Z21_doCleanupForWriteACBP8_IO_FILEP9_ACStringi and
 * _Z20_filenameWithoughExtPKcPc. */
SF_EXPORT void ACBSwabLong(long* value);
SF_EXPORT int32_t _doCleanupForWriteACB(FILE* file, ACStringRef path, int32_t succeeded);
SF_EXPORT void _filenameWithoughExt(const char* text, char* out);
#endif

#endif /* SWATCHFORM_H */
