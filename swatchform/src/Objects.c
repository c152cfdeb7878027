/* Colours, palettes and the byte-order functions. */
#include "Internal.h"

#include <stdlib.h>
#include <string.h>

/* Holds colours and palettes as reference-counted objects and reverses byte order in place. The
   colour space picked at creation fixes how many coordinates a colour has, and later copies rely
   on that count. A new object starts with one reference, and the release that brings the count to
   zero frees what it owns. Names, prefixes and postfixes are stored and returned as copies, while
   colours in a palette are shared by reference. The counts are plain integers, so threads that
   share an object need their own locking. */
static int32_t coordinateCountOf(int32_t colorSpace) {
  switch (colorSpace) {
  case kACColorSpaceRGB:
  case kACColorSpaceHSB:
  case kACColorSpaceLab:
    return 3;
  case kACColorSpaceCMYK:
  case kACColorSpaceWideCMYK:
    return 4;
  case kACColorSpaceGray:
    return 1;
  default:
    return 0;
  }
}

/* ---- Colours ---- */

ACColorRef ACColorCreateWithColorSpace(int32_t colorSpace) {
  /* A count of 0 means an unknown colour space, so no colour is made for it. */
  int32_t count = coordinateCountOf(colorSpace);
  if (count == 0)
    return NULL;
  ACColorRef c = (ACColorRef)calloc(1, sizeof(struct _ACColor));
  if (!c)
    return NULL;
  c->refCount = 1;
  c->colorSpace = colorSpace;
  c->name = sfStringFromUTF8("Untitled Color");
  c->shortName = sfStringFromUTF8("Untitled Color");
  /* Zeroed memory makes each coordinate start at 0.0. */
  c->coordinates = (double*)calloc((size_t)count, sizeof(double));
  c->coordinateCount = count;
  return c;
}

ACColorRef ACColorRetain(ACColorRef color) {
  if (color)
    ++color->refCount;
  return color;
}

void ACColorRelease(ACColorRef color) {
  if (!color)
    return;
  if (--color->refCount == 0) {
    free(color->coordinates);
    ACStringRelease(color->name);
    ACStringRelease(color->shortName);
    free(color);
  }
}

/* The count must match exactly: three values offered to a four-coordinate colour are ignored and
   its old coordinates stay. */
void ACColorSetCoordinates(ACColorRef color, const double* values, int32_t count) {
  if (!color || !values || count != color->coordinateCount)
    return;
  memcpy(color->coordinates, values, (size_t)count * sizeof(double));
}

/* The caller's array needs room for ACColorGetCoordinateCount values; no size is passed to check
   it. */
void ACColorCopyCoordinates(ACColorRef color, double* values) {
  if (!color || !values)
    return;
  memcpy(values, color->coordinates, (size_t)color->coordinateCount * sizeof(double));
}

int32_t ACColorGetColorSpace(ACColorRef color) { return color->colorSpace; }

int32_t ACColorGetCoordinateCount(ACColorRef color) { return color->coordinateCount; }

/* Sets the short name as well, so a different short name has to be set after this call. */
void ACColorSetName(ACColorRef color, ACStringRef name) {
  if (!color)
    return;
  /* Copying before releasing keeps this correct even when the argument is the colour's own name. A
     null name clears both fields. */
  ACStringRef copy = ACStringCopy(name);
  ACStringRelease(color->name);
  color->name = copy;
  /* A second copy, because strings are mutable: with a shared one, appending to the name would
     change the short name too. */
  copy = ACStringCopy(name);
  ACStringRelease(color->shortName);
  color->shortName = copy;
}

void ACColorSetShortName(ACColorRef color, ACStringRef name) {
  if (!color)
    return;
  ACStringRef copy = ACStringCopy(name);
  ACStringRelease(color->shortName);
  color->shortName = copy;
}

/* The caller owns the returned copy and must release it. */
ACStringRef ACColorCopyName(ACColorRef color) { return color ? ACStringCopy(color->name) : NULL; }

ACStringRef ACColorCopyShortName(ACColorRef color) {
  return color ? ACStringCopy(color->shortName) : NULL;
}

/* ---- Palettes ---- */

ACPaletteRef ACPaletteCreate(void) {
  ACPaletteRef p = (ACPaletteRef)calloc(1, sizeof(struct _ACPalette));
  if (!p)
    return NULL;
  p->refCount = 1;
  p->bookId = 3000;
  return p;
}

ACPaletteRef ACPaletteRetain(ACPaletteRef palette) {
  if (palette)
    ++palette->refCount;
  return palette;
}

/* Resets the array and the count together, so the palette can be filled again afterwards. */
void _ACPaletteRemoveAllColors(ACPaletteRef palette) {
  for (int32_t i = 0; i < palette->colorCount; ++i)
    ACColorRelease(palette->colors[i]);
  free(palette->colors);
  palette->colors = NULL;
  palette->colorCount = 0;
}

void ACPaletteRelease(ACPaletteRef palette) {
  if (!palette)
    return;
  if (--palette->refCount == 0) {
    /* Drops one reference per slot; a colour that was retained elsewhere outlives the palette. */
    _ACPaletteRemoveAllColors(palette);
    ACStringRelease(palette->prefix);
    ACStringRelease(palette->postfix);
    free(palette);
  }
}

void ACPaletteSetBookId(ACPaletteRef palette, int32_t bookId) { palette->bookId = bookId; }

int32_t ACPaletteGetBookId(ACPaletteRef palette) { return palette->bookId; }

/* The palette must not be null. A null prefix removes the current one. */
void ACPaletteSetPrefix(ACPaletteRef palette, ACStringRef prefix) {
  ACStringRef copy = ACStringCopy(prefix);
  ACStringRelease(palette->prefix);
  palette->prefix = copy;
}

void ACPaletteSetPostfix(ACPaletteRef palette, ACStringRef postfix) {
  ACStringRef copy = ACStringCopy(postfix);
  ACStringRelease(palette->postfix);
  palette->postfix = copy;
}

ACStringRef ACPaletteCopyPrefix(ACPaletteRef palette) { return ACStringCopy(palette->prefix); }

ACStringRef ACPaletteCopyPostfix(ACPaletteRef palette) { return ACStringCopy(palette->postfix); }

/* Leaves the reference count alone: the two callers below differ in whether the palette takes a
   new reference or the caller's own. */
static int appendColor(ACPaletteRef palette, ACColorRef color) {
  if (!palette || !color || palette->colorCount == INT32_MAX)
    return 0;
  ACColorRef* grown =
      (ACColorRef*)realloc(palette->colors, ((size_t)palette->colorCount + 1) * sizeof(ACColorRef));
  /* After a failed realloc the old array is still valid and still belongs to the palette. */
  if (!grown)
    return 0;
  palette->colors = grown;
  palette->colors[palette->colorCount++] = color;
  return 1;
}

/* Retains only after the append worked, so a failure leaks nothing. Adding one colour twice takes
   two slots and two references. */
void ACPaletteAddColor(ACPaletteRef palette, ACColorRef color) {
  if (appendColor(palette, color))
    ACColorRetain(color);
}

int sfPaletteAppendOwned(ACPaletteRef palette, ACColorRef color) {
  if (appendColor(palette, color))
    return 1;
  /* The caller's reference is used up on failure too, so the caller must not release the colour
     again. */
  ACColorRelease(color);
  return 0;
}

int32_t ACPaletteGetColorCount(ACPaletteRef palette) { return palette->colorCount; }

/* Returns a borrowed reference: retain it if it must outlive the palette. */
ACColorRef ACPaletteGetColorAtIndex(ACPaletteRef palette, int32_t index) {
  if (!palette || index < 0 || index >= palette->colorCount)
    return NULL;
  return palette->colors[index];
}

/* ---- Byte order ---- */

static void swap2(void* p) {
  /* Working on single bytes puts no alignment demand on the pointer. */
  unsigned char* b = (unsigned char*)p;
  unsigned char t = b[0];
  b[0] = b[1];
  b[1] = t;
}

/* Bytes 11 22 33 44 become 44 33 22 11. The swap ignores the host's own order, so a second call
   restores the value. */
static void swap4(void* p) {
  unsigned char* b = (unsigned char*)p;
  unsigned char t = b[0];
  b[0] = b[3];
  b[3] = t;
  t = b[1];
  b[1] = b[2];
  b[2] = t;
}

void ACSwabShort(int16_t* value) { swap2(value); }
void ACSwabUShort(uint16_t* value) { swap2(value); }
/* A count of zero or less changes nothing. */
void ACSwabShorts(int16_t* values, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    swap2(values + i);
}
/* Swaps four bytes, whatever the size of the type the caller points to. */
void ACSwabLong(void* value) { swap4(value); }
void ACSwabFloat(float* value) { swap4(value); }
void ACSwabFloats(float* values, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    swap4(values + i);
}

void ACBSwabShort(int16_t* value) { swap2(value); }
void ACBSwabUShort(uint16_t* value) { swap2(value); }
void ACBSwabShorts(int16_t* values, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    swap2(values + i);
}
void ACBSwabFloat(float* value) { swap4(value); }
void ACBSwabFloats(float* values, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    swap4(values + i);
}
