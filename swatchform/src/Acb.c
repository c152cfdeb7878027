/* ACB colour-book files: a book id, title, prefix, postfix and description,
 * then for each colour its name, a six-character code and its components as
 * bytes. */
#include "Internal.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

/* Each key ends in "=", because the reader finds the prefix and postfix by taking what follows the
   last one. */
static const char kTitleKey[] = "$$$/colorbook/MARLUNE/title=";
static const char kPrefixKey[] = "$$$/colorbook/MARLUNE/prefix=";
static const char kPostfixKey[] = "$$$/colorbook/MARLUNE/postfix=";
static const char kDescription[] =
    "\"$$$/colorbook/MARLUNE/description=Colour book made with Verdanto\"";

/* ---- Writing ---- */

static int _writeACBUTF16PString(FILE* f, ACStringRef s) {
  /* The count is in UTF-16 units, not bytes, and no terminator follows: "Red" is written as 00 00
     00 03 and six bytes. An unset text and an empty one both become a count of 0. */
  size_t n = s ? s->text.length : 0;
  if (n > UINT32_MAX)
    return 0;
  return sfWriteU32(f, (uint32_t)n) && sfWriteUnitsBE(f, n ? s->text.units : NULL, n);
}

/* A key followed by a text (nothing after the key when the text is unset). */
static int writeKeyed(FILE* f, const char* key, ACStringRef text) {
  /* The text is appended to a fresh string made from the key, which is released on success and
     failure alike. */
  ACStringRef s = sfStringFromUTF8(key);
  if (!s)
    return 0;
  int ok = (!text || sfStringAppendUnits(s, text->text.units, text->text.length)) &&
           _writeACBUTF16PString(f, s);
  ACStringRelease(s);
  return ok;
}

/* Compares ranges instead of calling isalnum, whose result depends on the locale and which is
   undefined for most values above 255. */
static int isAsciiAlnum(uint16_t u) {
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

/* The last six ASCII letters and digits of the name, in order and right
 * aligned; six zero bytes when the name holds anything outside ASCII. */
static void colorCode(ACStringRef name, unsigned char code[6]) {
  /* "Warm Red 12" gives "mRed12", while "Red" gives three zero bytes and then "Red". The zeroes
     must be set first, since they are both the padding and the answer for a missing or non-ASCII
     name. */
  memset(code, 0, 6);
  if (!name)
    return;
  const uint16_t* u = name->text.units;
  size_t n = name->text.length;
  for (size_t i = 0; i < n; ++i)
    if (u[i] >= 0x80)
      return;
  int at = 6;
  for (size_t i = n; i > 0 && at > 0; --i)
    if (isAsciiAlnum(u[i - 1]))
      code[--at] = (unsigned char)u[i - 1];
}

int sfWriteACB(ACPaletteRef palette, FILE* f, ACStringRef destination) {
  static const unsigned char head[6] = {'8', 'B', 'C', 'B', 0, 1};
  if (!sfWriteBytes(f, head, sizeof head) || !sfWriteU16(f, (uint16_t)palette->bookId))
    return 0;

  /* The last component of the destination path becomes the book's title, so the same palette saved
     under two file names gives two different files. */
  ACStringRef file = ACStringCopyLastPathComponent(destination);
  int ok = file && writeKeyed(f, kTitleKey, file);
  ACStringRelease(file);
  if (!ok || !writeKeyed(f, kPrefixKey, palette->prefix) ||
      !writeKeyed(f, kPostfixKey, palette->postfix) || !writeKeyed(f, kDescription, NULL))
    return 0;

  /* The count word holds 16 bits: a larger book cannot be written whole. */
  if (palette->colorCount > 32767) {
    /* No library call has failed at this point, so errno is set by hand to give the caller a
       reason. */
    errno = EOVERFLOW;
    return 0;
  }
  if (!sfWriteU16(f, (uint16_t)palette->colorCount) || !sfWriteU16(f, 7) || !sfWriteU16(f, 1))
    return 0;

  /* A book without colours is written as Lab. Otherwise the first colour decides for the whole
     book, and any space other than CMYK and Lab goes out as RGB. */
  int32_t space = kACColorSpaceLab;
  if (palette->colorCount > 0) {
    int32_t first = palette->colors[0]->colorSpace;
    space = first == kACColorSpaceCMYK ? kACColorSpaceCMYK
          : first == kACColorSpaceLab  ? kACColorSpaceLab
                                       : kACColorSpaceRGB;
  }
  int components = space == kACColorSpaceCMYK ? 4 : 3;
  if (!sfWriteU16(f, (uint16_t)space))
    return 0;

  for (int32_t i = 0; i < palette->colorCount; ++i) {
    ACColorRef color = palette->colors[i];
    if (!_writeACBUTF16PString(f, color->name))
      return 0;
    unsigned char code[6];
    colorCode(color->name, code);
    if (!sfWriteBytes(f, code, sizeof code))
      return 0;
    /* Each colour's own coordinates go under the book's space; a colour with
     * fewer coordinates than the book needs gets 0 for the missing ones. */
    unsigned char bytes[4];
    /* CMYK is inverted on the way out: a coordinate of 1.0 gives byte 0 and 0.0 gives 255. The
       other spaces map 1.0 to 255. */
    for (int k = 0; k < components; ++k) {
      if (k >= color->coordinateCount)
        bytes[k] = 0;
      else if (space == kACColorSpaceCMYK)
        bytes[k] = sfLow8((1.0 - color->coordinates[k]) * 255.0);
      else
        bytes[k] = sfLow8(color->coordinates[k] * 255.0);
    }
    if (!sfWriteBytes(f, bytes, (size_t)components))
      return 0;
  }
  /* The closing mark is eight bytes without a terminator. The reader stops after the counted
     colours and does not look at it. */
  return sfWriteBytes(f, space == kACColorSpaceLab ? "spflspot" : "spflproc", 8);
}

int32_t ACPaletteWriteACBToFile(ACPaletteRef palette, ACStringRef path) {
  if (!palette || !path)
    return 0;
  FILE* f = sfOpenForWriting(path);
  if (!f)
    return 0;
  int ok = sfWriteACB(palette, f, path);
  /* The result comes from sfFinishWrite and not from ok alone, so a failure that shows only when
     the file is finished is reported too. */
  return sfFinishWrite(f, path, ok);
}

/* ---- Reading ---- */

/* An unreadable or cut-short P-string reads as the empty text. */
static ACStringRef _readUTF16PStringFromFile(FILE* f) {
  uint32_t n;
  if (!sfReadU32(f, &n) || n == 0)
    return ACStringCreate();
  int ok;
  uint16_t* units = sfReadUnitsBE(f, n, &ok);
  ACStringRef s = ok ? sfStringFromUnits(units, n) : ACStringCreate();
  free(units);
  return s;
}

/* The text after the last "=", or the whole text when it holds none. */
static ACStringRef afterLastEquals(ACStringRef s) {
  /* "a=b=c" gives "c" and "abc=" gives the empty text. Without any "=" start stays 0 and the whole
     text is returned. */
  size_t start = 0;
  for (size_t i = 0; i < s->text.length; ++i)
    if (s->text.units[i] == '=')
      start = i + 1;
  if (start == s->text.length)
    return ACStringCreate();
  return sfStringFromUnits(s->text.units + start, s->text.length - start);
}

/* Returns 1 when the counted colours have all been read. On 0 the palette may already hold some of
   them, and sfPaletteCreateWithStream releases it. */
int _ACPaletteReadACBFromFile(ACPaletteRef palette, FILE* f) {
  unsigned char head[4];
  uint16_t version, bookId;
  if (!sfReadExact(f, head, 4) || memcmp(head, "8BCB", 4) != 0 || !sfReadU16(f, &version) ||
      version != 1 || !sfReadU16(f, &bookId))
    return 0;
  palette->bookId = (int16_t)bookId;

  /* The four texts have to be read in this order, as nothing but their own lengths separates them.
     Title and description are read only to move the stream past them. */
  ACStringRef title = _readUTF16PStringFromFile(f);
  ACStringRef prefix = _readUTF16PStringFromFile(f);
  ACStringRef postfix = _readUTF16PStringFromFile(f);
  ACStringRef description = _readUTF16PStringFromFile(f);
  int ok = title && prefix && postfix && description;
  if (ok) {
    /* Prefix and postfix must be set before the colour loop, which builds each full name from
       them. */
    ACStringRef text = afterLastEquals(prefix);
    ACPaletteSetPrefix(palette, text);
    ACStringRelease(text);
    text = afterLastEquals(postfix);
    ACPaletteSetPostfix(palette, text);
    ACStringRelease(text);
  }
  ACStringRelease(title);
  ACStringRelease(prefix);
  ACStringRelease(postfix);
  ACStringRelease(description);

  uint16_t count, pageSize, pageOffset, spaceWord;
  if (!ok || !sfReadU16(f, &count) || !sfReadU16(f, &pageSize) || !sfReadU16(f, &pageOffset) ||
      !sfReadU16(f, &spaceWord))
    return 0;
  /* A space word other than 2 and 7 is read as RGB with three component bytes. */
  int32_t space = spaceWord == 2 ? kACColorSpaceCMYK : spaceWord == 7 ? kACColorSpaceLab : kACColorSpaceRGB;
  int components = space == kACColorSpaceCMYK ? 4 : 3;

  /* The count is signed: 0x8000 and above is negative, so the loop does not run and the palette
     stays without colours. */
  for (int32_t i = 0; i < (int16_t)count; ++i) {
    ACStringRef name = _readUTF16PStringFromFile(f);
    if (!name)
      return 0;
    unsigned char code[6], bytes[4];
    if (!sfReadExact(f, code, 6) || !sfReadExact(f, bytes, (size_t)components)) {
      ACStringRelease(name);
      return 0;
    }
    if (name->text.length == 0) { /* a placeholder: read, never added */
      ACStringRelease(name);
      continue;
    }
    ACStringRef shortName = afterLastEquals(name);
    /* A name that ends in "=" has nothing after it; the whole name is then used so that the colour
       does not lose its name. */
    if (shortName && shortName->text.length == 0) {
      ACStringRelease(shortName);
      shortName = ACStringCopy(name);
    }
    ACStringRelease(name);
    /* Appending changes the first string, so the name is built on a copy and the palette's prefix
       stays as it is for the next colour. With prefix "AB ", name "12" and postfix " C" the full
       name is "AB 12 C". */
    ACStringRef full = palette->prefix ? ACStringCopy(palette->prefix) : ACStringCreate();
    ACColorRef color = ACColorCreateWithColorSpace(space);
    int made = shortName && full && color;
    if (made) {
      ACStringAppendString(full, shortName);
      ACStringAppendString(full, palette->postfix);
      ACColorSetName(color, full);
      ACColorSetShortName(color, shortName);
      double c[4];
      /* Undoes the writer's scaling: byte 255 is 0.0 in CMYK and 1.0 in the other spaces. */
      for (int k = 0; k < components; ++k)
        c[k] = space == kACColorSpaceCMYK ? 1.0 - bytes[k] / 255.0 : bytes[k] / 255.0;
      ACColorSetCoordinates(color, c, components);
    }
    ACStringRelease(full);
    ACStringRelease(shortName);
    if (!made) {
      ACColorRelease(color);
      return 0;
    }
    /* The palette takes over the reference, so the colour is not released here whichever way the
       call ends. */
    if (!sfPaletteAppendOwned(palette, color))
      return 0;
  }
  return 1;
}
