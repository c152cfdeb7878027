/* ASE swatch-exchange files, and the choice of reader for a palette file. */
#include "Internal.h"

#include <errno.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

/* ---- Reading ---- */

static int _numChannelsForSpace(const char model[4]) {
  if (memcmp(model, "CMYK", 4) == 0)
    return 4;
  if (memcmp(model, "Gray", 4) == 0)
    return 1;
  return 3; /* "RGB ", "LAB ", "Lab " and every unknown model */
}

static int32_t _colorSpaceConstantForString(const char model[4]) {
  if (memcmp(model, "RGB ", 4) == 0)
    return kACColorSpaceRGB;
  if (memcmp(model, "CMYK", 4) == 0)
    return kACColorSpaceCMYK;
  if (memcmp(model, "LAB ", 4) == 0 || memcmp(model, "Lab ", 4) == 0)
    return kACColorSpaceLab;
  if (memcmp(model, "Gray", 4) == 0)
    return kACColorSpaceGray;
  return -1;
}

static float readFloatBE(const unsigned char* b) {
  uint32_t bits = ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3];
  float v;
  memcpy(&v, &bits, sizeof v);
  return v;
}

/* One colour entry. Returns 1 when a colour was added; on 0, *stop tells
 * that the next block is no colour entry (the end of a group's list) or that
 * the stream failed, as opposed to the file ending; -1 that the entry holds
 * a value that is not a finite number, which refuses the file. */
static int _ACPaletteReadAdobeSwatchExchangeSwatch(ACPaletteRef palette, FILE* f, int* stop) {
  *stop = 0;
  uint16_t type;
  if (!sfReadU16(f, &type)) {
    *stop = !feof(f);
    return 0;
  }
  if (type != 0x0001) {
    fseek(f, -2, SEEK_CUR);
    *stop = 1;
    return 0;
  }
  uint32_t length; /* the body is read field by field */
  uint16_t nameLength;
  if (!sfReadU32(f, &length) || !sfReadU16(f, &nameLength))
    return 0;
  int ok;
  uint16_t* units = sfReadUnitsBE(f, nameLength, &ok);
  if (!ok)
    return 0;
  ACStringRef name = sfStringFromUnits(units, nameLength > 1 ? (size_t)nameLength - 1 : 0);
  free(units);
  if (!name)
    return 0;

  char model[4];
  unsigned char raw[16];
  uint16_t colorType;
  int channels = 0;
  ok = sfReadExact(f, model, 4);
  if (ok) {
    channels = _numChannelsForSpace(model);
    ok = sfReadExact(f, raw, (size_t)channels * 4) && sfReadU16(f, &colorType);
  }
  if (!ok) {
    ACStringRelease(name);
    return 0;
  }
  int32_t space = _colorSpaceConstantForString(model);
  if (space < 0) {
    char shown[5];
    for (int i = 0; i < 4; ++i)
      shown[i] = (model[i] >= 0x20 && model[i] < 0x7F) ? model[i] : '?';
    shown[4] = 0;
    printf("Unknown colorspace %s\n", shown);
    space = kACColorSpaceRGB;
  }
  /* Global, spot and normal colours all read alike. */
  double c[4];
  for (int i = 0; i < channels; ++i)
    c[i] = readFloatBE(raw + 4 * i);
  for (int i = 0; i < channels; ++i) {
    if (!isfinite(c[i])) {
      printf("ASE colour value %d is not a finite number\n", i + 1);
      ACStringRelease(name);
      *stop = -1;
      return 0;
    }
  }
  if (space == kACColorSpaceLab) {
    c[1] = (float)(((float)c[1] + 128.0f) / 255.0f);
    c[2] = (float)(((float)c[2] + 128.0f) / 255.0f);
  }
  ACColorRef color = ACColorCreateWithColorSpace(space);
  if (!color) {
    ACStringRelease(name);
    return 0;
  }
  ACColorSetName(color, name);
  ACStringRelease(name);
  ACColorSetCoordinates(color, c, channels);
  return sfPaletteAppendOwned(palette, color);
}

/* One group. Returns 1 on success; *end is set when no group header could
 * be read at all. */
static int _ACPaletteReadAdobeSwatchExchangeBlock(ACPaletteRef palette, FILE* f, int* end) {
  *end = 0;
  unsigned char head[4];
  if (!sfReadExact(f, head, 4)) {
    *end = 1;
    return 1;
  }
  uint16_t lowLength, nameLength;
  if (!sfReadU16(f, &lowLength) || !sfReadU16(f, &nameLength))
    return 0;
  int ok;
  uint16_t* units = sfReadUnitsBE(f, nameLength, &ok); /* the group's name is not kept */
  free(units);
  if (!ok)
    return 0;
  int stop = 0;
  while (_ACPaletteReadAdobeSwatchExchangeSwatch(palette, f, &stop))
    ;
  if (stop < 0)
    return 0;
  unsigned char groupEnd[6];
  if (!sfReadExact(f, groupEnd, 6))
    return 0;
  return stop;
}

int _ACPaletteReadAdobeSwatchExchangeFromFile(ACPaletteRef palette, FILE* f) {
  unsigned char head[4];
  uint16_t major, minor;
  uint32_t blocks;
  if (!sfReadExact(f, head, 4) || memcmp(head, "ASEF", 4) != 0 || !sfReadU16(f, &major) || major != 1)
    return 0;
  /* Neither is used: the blocks are read until the file ends. */
  if (!sfReadU16(f, &minor) || !sfReadU32(f, &blocks))
    return 1;
  /* Entries and groups are told by their type alone: the longest names make
   * a colour entry of 65536 bytes or more, which is still a colour entry. */
  static const unsigned char entry[2] = {0x00, 0x01};
  static const unsigned char group[2] = {0xC0, 0x01};
  for (;;) {
    unsigned char b[4];
    if (fread(b, 1, 4, f) < 4)
      return 1;
    if (fseek(f, -4, SEEK_CUR) != 0)
      return 0;
    if (memcmp(b, entry, 2) == 0) {
      int stop;
      if (!_ACPaletteReadAdobeSwatchExchangeSwatch(palette, f, &stop))
        return 0;
    } else if (memcmp(b, group, 2) == 0) {
      int end;
      if (!_ACPaletteReadAdobeSwatchExchangeBlock(palette, f, &end))
        return 0;
      if (end)
        return 1;
    } else {
      /* A group end outside a group or another block type: skip it by its
       * length. Every pass consumes at least the 6 header bytes, so the
       * reading always ends. */
      uint16_t type;
      uint32_t length;
      if (!sfReadU16(f, &type) || !sfReadU32(f, &length) || fseek(f, (long)length, SEEK_CUR) != 0)
        return 1;
    }
  }
}

/* ---- Writing ---- */

static const char* _aseColorSpaceForACColorSpace(int32_t space) {
  switch (space) {
  case kACColorSpaceCMYK:
  case kACColorSpaceWideCMYK: /* four ink values: only "CMYK" carries four */
    return "CMYK";
  case kACColorSpaceLab:
    return "LAB ";
  case kACColorSpaceGray:
    return "Gray";
  default:
    return "RGB ";
  }
}

static int writeFloatBE(FILE* f, float v) {
  uint32_t bits;
  memcpy(&bits, &v, sizeof bits);
  return sfWriteU32(f, bits);
}

int sfWriteASE(ACPaletteRef palette, FILE* f) {
  if (!sfWriteBytes(f, "ASEF", 4) || !sfWriteU16(f, 1) || !sfWriteU16(f, 0) ||
      !sfWriteU32(f, (uint32_t)palette->colorCount))
    return 0;
  for (int32_t i = 0; i < palette->colorCount; ++i) {
    ACColorRef color = palette->colors[i];
    uint32_t k = (uint32_t)color->coordinateCount;
    size_t n = color->name ? color->name->text.length : 0;
    /* The name's length word is signed 16-bit and counts the terminator. */
    if (n > 32766) {
      errno = EOVERFLOW;
      return 0;
    }
    uint32_t L = (uint32_t)n + 1;
    /* Below 65536 bytes the upper half is 0, as in every other writer's
     * files; the longest names need the full 32-bit length to stay readable. */
    uint32_t length = 2 + 2 * L + 4 + 4 * k + 2;
    if (!sfWriteU16(f, 0x0001) || !sfWriteU32(f, length) || !sfWriteU16(f, (uint16_t)L) ||
        (n && !sfWriteUnitsBE(f, color->name->text.units, n)) || !sfWriteU16(f, 0))
      return 0;
    if (!sfWriteBytes(f, _aseColorSpaceForACColorSpace(color->colorSpace), 4))
      return 0;
    for (uint32_t j = 0; j < k; ++j) {
      float v = (float)color->coordinates[j];
      if (color->colorSpace == kACColorSpaceLab && j > 0)
        v = 255.0f * v - 128.0f;
      /* No reader takes a value that is not a finite number back. */
      if (!isfinite(v)) {
        errno = ERANGE;
        return 0;
      }
      if (!writeFloatBE(f, v))
        return 0;
    }
    if (!sfWriteU16(f, color->colorSpace == kACColorSpaceLab ? 1 : 0))
      return 0;
  }
  return 1;
}

int32_t ACPaletteWriteASEToFile(ACPaletteRef palette, ACStringRef path) {
  if (!palette || !path)
    return 0;
  FILE* f = sfOpenForWriting(path);
  if (!f)
    return 0;
  int ok = sfWriteASE(palette, f);
  return sfFinishWrite(f, path, ok);
}

/* ---- Choosing the reader ---- */

ACPaletteRef sfPaletteCreateWithStream(FILE* f) {
  unsigned char head[6];
  size_t got = fread(head, 1, sizeof head, f);
  if (fseek(f, 0, SEEK_SET) != 0)
    return NULL;
  int ase = got >= 4 && memcmp(head, "ASEF", 4) == 0;
  int acb = got >= 4 && memcmp(head, "8BCB", 4) == 0;
  ACPaletteRef palette;
  if (ase || acb) {
    if (got < 6 || head[4] != 0 || head[5] != 1)
      return NULL;
    palette = ACPaletteCreate();
    if (!palette)
      return NULL;
    int ok = ase ? _ACPaletteReadAdobeSwatchExchangeFromFile(palette, f)
                 : _ACPaletteReadACBFromFile(palette, f);
    if (!ok) {
      ACPaletteRelease(palette);
      return NULL;
    }
    return palette;
  }
  /* Anything else is read as ACO: a version-1 block, then a version-2 block
   * whose named colours replace it; this road always gives a palette. */
  palette = ACPaletteCreate();
  if (!palette)
    return NULL;
  _ACPaletteReadColorBookVersionFromFile(palette, 1, f);
  _ACPaletteReadColorBookVersionFromFile(palette, 2, f);
  return palette;
}

ACPaletteRef ACPaletteCreateWithFile(ACStringRef path) {
  if (!path)
    return NULL;
  ACStringRef mode = sfStringFromUTF8("rb");
  FILE* f = ACStringOpenAsFile(path, mode);
  int error = errno;
  ACStringRelease(mode);
  if (!f) {
    printf("ACPalette ACPaletteCreateWithFile error opening file, err:%d\n", error);
    return NULL;
  }
  ACPaletteRef palette = sfPaletteCreateWithStream(f);
  fclose(f);
  return palette;
}

int32_t ACPaletteCanLoadFromData(const void* bytes, int32_t length) {
  /* Six bytes are needed to tell a version-1 file of any kind. */
  if (!bytes || length < 6)
    return 0;
  const unsigned char* b = (const unsigned char*)bytes;
  if (memcmp(b, "ASEF", 4) == 0 || memcmp(b, "8BCB", 4) == 0)
    return b[4] == 0 && b[5] == 1;
  return b[0] == 0 && b[1] == 1;
}
