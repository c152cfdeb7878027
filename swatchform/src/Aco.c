/* ACO swatch files: a version-1 block of unnamed colours followed by a
 * version-2 block of the same colours with their names. */
#include "Internal.h"

#include <errno.h>
#include <stdlib.h>

/* ---- Reading ---- */

static ACColorRef _ACColorCreateACOFromFile(FILE* f, int16_t version) {
  /* Each colour has a fixed ten bytes, the space word and four value words, however many values
     its space uses. */
  unsigned char b[10];
  if (!sfReadExact(f, b, sizeof b))
    return NULL;
  uint16_t w[5];
  /* The words are put together by shifting, so the result does not depend on the host's byte
     order: 0x12, 0x34 gives 0x1234. */
  for (int i = 0; i < 5; ++i)
    w[i] = (uint16_t)((b[2 * i] << 8) | b[2 * i + 1]);
  ACColorRef color = ACColorCreateWithColorSpace((int16_t)w[0]);
  if (!color)
    return NULL;

  double c[4] = {0, 0, 0, 0};
  switch (color->colorSpace) {
  case kACColorSpaceRGB:
  case kACColorSpaceHSB:
    for (int i = 0; i < 3; ++i)
      c[i] = w[i + 1] / 65535.0;
    break;
  case kACColorSpaceCMYK:
    /* Ink is stored inverted: the word 0 is full ink, 1.0, and 65535 is none, 0.0. */
    for (int i = 0; i < 4; ++i)
      c[i] = (65535.0 - w[i + 1]) / 65535.0;
    break;
  case kACColorSpaceLab:
    /* The inverse of the writer: a* and b* are stored as hundredths from
     * -12800 to 12700, and a coordinate is (a* + 128) / 255. */
    c[0] = w[1] / 10000.0;
    /* The cast restores the sign: -12800 gives 0.0, 0 gives about 0.502 and 12700 gives 1.0. */
    c[1] = (12800.0 + (int16_t)w[2]) / 25500.0;
    c[2] = (12800.0 + (int16_t)w[3]) / 25500.0;
    break;
  case kACColorSpaceGray:
    c[0] = w[1] / 10000.0;
    break;
  case kACColorSpaceWideCMYK:
    for (int i = 0; i < 4; ++i)
      c[i] = w[i + 1] / 10000.0;
    break;
  }
  ACColorSetCoordinates(color, c, color->coordinateCount);

  if (version == 2) {
    /* Version 2 adds a word that is ignored and a signed name length. A negative length refuses
       the colour. */
    uint16_t reserved, length;
    if (!sfReadU16(f, &reserved) || !sfReadU16(f, &length) || (int16_t)length < 0) {
      ACColorRelease(color);
      return NULL;
    }
    int ok;
    /* The length counts the terminator: 4 gives the three units of "Red", and both 0 and 1 give an
       empty name. */
    uint16_t* units = sfReadUnitsBE(f, length, &ok);
    if (!ok) {
      ACColorRelease(color);
      return NULL;
    }
    /* The last unit is the terminator. */
    ACStringRef name = sfStringFromUnits(units, length > 1 ? (size_t)length - 1 : 0);
    free(units);
    if (!name) {
      ACColorRelease(color);
      return NULL;
    }
    ACColorSetName(color, name);
    ACStringRelease(name);
  }
  return color;
}

ACColorRef ACColorCreateFromFileType(FILE* stream, int32_t fileType, int16_t version) {
  if (!stream || fileType != kACFileTypeACO)
    return NULL;
  return _ACColorCreateACOFromFile(stream, version);
}

/* The count and the colours of a block, appended to the palette. */
static int readBlockColors(ACPaletteRef palette, int16_t version, FILE* f) {
  uint16_t count;
  if (!sfReadU16(f, &count))
    return 0;
  /* The index and the count are both signed 16-bit, so the index reaches 32767 at most and cannot
     overflow. A negative count reads as no colours and still succeeds. */
  for (int16_t i = 0; i < (int16_t)count; ++i) {
    ACColorRef color = _ACColorCreateACOFromFile(f, version);
    /* Colours appended before a failure stay in the palette, so a version-1 block that is cut
       short still yields its first colours. */
    if (!color || !sfPaletteAppendOwned(palette, color))
      return 0;
  }
  return 1;
}

/* Called for version 1 and then version 2 on the same stream, each call going on where the last
   one stopped. In a file that starts with a version-2 block the first call steps back over the
   word and the second reads the block. */
int _ACPaletteReadColorBookVersionFromFile(ACPaletteRef palette, int16_t version, FILE* f) {
  uint16_t word;
  if (!sfReadU16(f, &word))
    return 0;
  int16_t found = (int16_t)word;
  if (found < 0 || found > 2 || found != version) {
    /* Leave the word for the next reader. */
    fseek(f, -2, SEEK_CUR);
    return 0;
  }
  if (version != 2) {
    _ACPaletteRemoveAllColors(palette);
    return readBlockColors(palette, version, f);
  }
  /* The named block replaces the unnamed one only when it reads whole: a
   * damaged one would leave a part of the colours, where the unnamed block
   * holds them all. */
  ACPaletteRef named = ACPaletteCreate();
  if (!named)
    return 0;
  const int whole = readBlockColors(named, version, f);
  /* The two palettes exchange their colour lists, so releasing the temporary one below frees the
     replaced unnamed colours. When the block did not read whole, the same release frees the
     partial list and the palette is unchanged. */
  if (whole) {
    ACColorRef* colors = palette->colors;
    const int32_t count = palette->colorCount;
    palette->colors = named->colors;
    palette->colorCount = named->colorCount;
    named->colors = colors;
    named->colorCount = count;
  }
  ACPaletteRelease(named);
  return whole;
}

/* ---- Writing ---- */

static int failed(const char* message) {
  /* The message is itself the format and errno its only argument, so callers must pass fixed texts
     with a single %d. Returning 0 lets them report and fail in one statement. */
  printf(message, errno);
  return 0;
}

static int writeWord(FILE* f, uint16_t word, const char* space, int coord) {
  if (sfWriteU16(f, word))
    return 1;
  printf("ACColor _ACColorWriteACOToFile error writting colorspace %s coord %d, err:%d\n", space, coord,
         errno);
  return 0;
}

/* The space word goes out before the space is checked, so a refused colour leaves it in the stream
   and the file must be treated as failed. */
static int _ACColorWriteACOToFile(ACColorRef color, FILE* f, int16_t version) {
  if (!sfWriteU16(f, (uint16_t)color->colorSpace))
    return failed("ACColor _ACColorWriteACOToFile error writting colorspace, err:%d\n");
  const double* c = color->coordinates;
  /* Words a space does not use stay 0 but are still written, because the reader expects four for
     every colour. */
  uint16_t w[4] = {0, 0, 0, 0};
  const char* space;
  switch (color->colorSpace) {
  case kACColorSpaceRGB:
    space = "RGB";
    for (int i = 0; i < 3; ++i)
      w[i] = sfLow16(c[i] * 65535.0);
    break;
  case kACColorSpaceCMYK:
    space = "CMYK";
    for (int i = 0; i < 4; ++i)
      w[i] = sfLow16(65535.0 - c[i] * 65535.0);
    break;
  case kACColorSpaceLab:
    space = "Lab";
    w[0] = sfLow16(c[0] * 10000.0);
    /* A coordinate of 0.5 gives (127.5 - 128) * 100 = -50, which the reader turns back into (12800
       - 50) / 25500 = 0.5. The limits 0.0 and 1.0 give -12800 and 12700. */
    w[1] = sfLow16((c[1] * 255.0 - 128.0) * 100.0);
    w[2] = sfLow16((c[2] * 255.0 - 128.0) * 100.0);
    break;
  case kACColorSpaceGray:
    space = "GrayScale";
    w[0] = sfLow16(c[0] * 10000.0);
    break;
  default:
    /* Not an error of the C library: the block lines report 0. */
    errno = 0;
    printf("ACColor _ACColorWriteACOToFile error unknown colorspace\n");
    return 0;
  }
  for (int i = 0; i < 4; ++i)
    if (!writeWord(f, w[i], space, i + 1))
      return 0;

  if (version == 2) {
    ACStringRef name = color->name;
    size_t n = name ? name->text.length : 0;
    if (!sfWriteU16(f, 0))
      return failed("ACColor _ACColorWriteACOToFile error writting color name padding, err:%d\n");
    /* The length word is signed 16-bit and counts the terminator. */
    if (n > 32766) {
      errno = EOVERFLOW;
      return failed("ACColor _ACColorWriteACOToFile error writting color name length, err:%d\n");
    }
    /* "Red" is written as length 4, three units and a zero word. A colour without a name gets
       length 1 and the zero word alone. */
    if (!sfWriteU16(f, (uint16_t)(n + 1)))
      return failed("ACColor _ACColorWriteACOToFile error writting color name length, err:%d\n");
    if (n && !sfWriteUnitsBE(f, name->text.units, n))
      return failed("ACColor _ACColorWriteACOToFile error writting color name, err:%d\n");
    if (!sfWriteU16(f, 0))
      return failed("ACColor _ACColorWriteACOToFile error writting color name padding, err:%d\n");
  }
  return 1;
}

/* Writes one colour at the stream's position; the version and count words of a block are the
   caller's task. Only the ACO type is handled. */
int32_t ACColorWriteToFile(ACColorRef color, FILE* stream, int32_t fileType, int16_t version) {
  if (!color || !stream || fileType != kACFileTypeACO)
    return 0;
  return _ACColorWriteACOToFile(color, stream, version);
}

static int _ACPaletteWriteAdobeColorBookVersionToFile(ACPaletteRef palette, FILE* f, int16_t version) {
  if (!sfWriteU16(f, (uint16_t)version))
    return failed("ACPalette _ACPaletteWriteAdobeColorBookVersionToFile error writing version, err:%d\n");
  /* The count word is signed 16-bit: a larger palette has no ACO form. */
  if (palette->colorCount > 32767) {
    errno = EOVERFLOW;
    return failed(
        "ACPalette _ACPaletteWriteAdobeColorBookVersionToFile error writing number of colors, err:%d\n");
  }
  if (!sfWriteU16(f, (uint16_t)palette->colorCount))
    return failed(
        "ACPalette _ACPaletteWriteAdobeColorBookVersionToFile error writing number of colors, err:%d\n");
  /* One colour that cannot be written ends the block, and with it the whole file. */
  for (int32_t i = 0; i < palette->colorCount; ++i)
    if (!ACColorWriteToFile(palette->colors[i], f, kACFileTypeACO, version))
      return 0;
  return 1;
}

/* The unnamed block must come first: the reader looks for version 1 before version 2 and keeps the
   unnamed colours when the named block does not read whole. */
int sfWriteACO(ACPaletteRef palette, FILE* f) {
  if (!_ACPaletteWriteAdobeColorBookVersionToFile(palette, f, 1))
    return failed("ACPalette ACPaletteWriteSwatchformBookToFile error writing version 0, err:%d\n");
  if (!_ACPaletteWriteAdobeColorBookVersionToFile(palette, f, 2))
    return failed("ACPalette ACPaletteWriteSwatchformBookToFile error writing version 1, err:%d\n");
  return 1;
}

int32_t ACPaletteWriteACOToFile(ACPaletteRef palette, ACStringRef path) {
  if (!palette || !path)
    return 0;
  FILE* f = sfOpenForWriting(path);
  if (!f)
    return failed("ACPalette ACPaletteWriteSwatchformBookToFile error creating file, err:%d\n");
  int ok = sfWriteACO(palette, f);
  if (!sfFinishWrite(f, path, ok)) {
    /* If ok is 0, the writer has already printed its own message, so only a failure in finishing
       the file is reported here. */
    if (ok)
      failed("ACPalette ACPaletteWriteSwatchformBookToFile error closing file, err:%d\n");
    return 0;
  }
  return 1;
}
