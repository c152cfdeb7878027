/* Mutable UTF-16 strings with conversion to and from UTF-8, UTF-16 and ASCII. */
#include "Internal.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

/* Keeps text as a counted array of UTF-16 code units in host byte order and converts it on the way
   in and out. Bytes are decoded into units and handed to sfStringFromUnits, which fills an empty
   string made here; toEncoding goes the other way into a buffer the caller frees. Decoding
   replaces malformed UTF-8 and non-ASCII bytes with U+FFFD, whereas ACStringCopyCString returns
   null for text it cannot express. The splitting functions share one scanner and differ in the
   visitor they give it. A new string has one reference, which its owner drops with
   ACStringRelease. */
static ACStringRef newString(void) {
  ACStringRef s = (ACStringRef)calloc(1, sizeof(struct _ACString));
  if (s)
    s->refCount = 1;
  return s;
}

/* Returns 1 on success. On failure it returns 0 and the string keeps its old units and length. */
int sfStringAppendUnits(ACStringRef s, const uint16_t* units, size_t length) {
  /* Leaving early avoids a realloc to size zero for an empty string, whose units may stay null. */
  if (length == 0)
    return 1;
  /* Keeps the combined length at or below SIZE_MAX / 2, so that doubling it into bytes cannot
     overflow. */
  if (length > (SIZE_MAX / 2) - s->text.length)
    return 0;
  uint16_t* grown = (uint16_t*)realloc(s->text.units, (s->text.length + length) * sizeof(uint16_t));
  if (!grown)
    return 0;
  memcpy(grown + s->text.length, units, length * sizeof(uint16_t));
  s->text.units = grown;
  s->text.length += length;
  return 1;
}

ACStringRef sfStringFromUnits(const uint16_t* units, size_t length) {
  ACStringRef s = newString();
  /* A string that could not be filled is released, so callers get the whole text or null. */
  if (s && !sfStringAppendUnits(s, units, length)) {
    ACStringRelease(s);
    return NULL;
  }
  return s;
}

/* UTF-8 to UTF-16; malformed sequences become U+FFFD. */
static ACStringRef fromUTF8(const unsigned char* p, size_t n) {
  /* One unit per input byte is enough: a four-byte sequence yields two units, and shorter or
     malformed ones yield one. The minimum of one keeps malloc from being asked for zero bytes. */
  uint16_t* units = (uint16_t*)malloc((n ? n : 1) * sizeof(uint16_t));
  if (!units)
    return NULL;
  size_t out = 0, i = 0;
  while (i < n) {
    unsigned c = p[i];
    uint32_t cp = 0xFFFD;
    size_t need = 0;
    uint32_t min = 0;
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c <= 0xDF) {
      cp = c & 0x1F; need = 1; min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      cp = c & 0x0F; need = 2; min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      cp = c & 0x07; need = 3; min = 0x10000;
    } else {
      cp = 0xFFFD;
    }
    size_t j = 1;
    for (; j <= need; ++j) {
      /* Checks the end of the input before reading the next byte, so a sequence cut off by the end
         is caught here. */
      if (i + j >= n || (p[i + j] & 0xC0) != 0x80)
        break;
      cp = (cp << 6) | (p[i + j] & 0x3F);
    }
    if (j <= need) {
      cp = 0xFFFD;  /* cut short: drop the lead byte and what followed it */
      /* Skips only the bytes that fitted. For E2 82 41, j stops at 2, one U+FFFD is written and 41
         is then decoded as the letter A. */
      i += j;
    } else {
      /* Rejects values that have a shorter form, lie above U+10FFFF or are surrogates. E0 80 AF
         gives 2F, which is below the minimum of 800, so all three bytes become one U+FFFD. */
      if (need && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
        cp = 0xFFFD;
      i += need + 1;
    }
    if (cp >= 0x10000) {
      /* Splits the value into a surrogate pair: 1F600 less 10000 is F600, giving D83D and DE00. */
      cp -= 0x10000;
      units[out++] = (uint16_t)(0xD800 | (cp >> 10));
      units[out++] = (uint16_t)(0xDC00 | (cp & 0x3FF));
    } else {
      units[out++] = (uint16_t)cp;
    }
  }
  ACStringRef s = sfStringFromUnits(units, out);
  free(units);
  return s;
}

/* The text must not be null, since its length is taken at once. */
ACStringRef sfStringFromUTF8(const char* text) {
  return fromUTF8((const unsigned char*)text, strlen(text));
}

static ACStringRef fromUTF16(const unsigned char* p, size_t units, int swap) {
  uint16_t* buf = (uint16_t*)malloc((units ? units : 1) * sizeof(uint16_t));
  if (!buf)
    return NULL;
  /* Copying the bytes first means the input need not be aligned for 16-bit access. */
  if (units)
    memcpy(buf, p, units * sizeof(uint16_t));
  if (swap)
    for (size_t i = 0; i < units; ++i)
      buf[i] = (uint16_t)((buf[i] >> 8) | (buf[i] << 8));
  ACStringRef s = sfStringFromUnits(buf, units);
  free(buf);
  return s;
}

/* The first byte in memory of the 16-bit value 1 is zero only when the high byte comes first. */
static int hostIsBigEndian(void) {
  const uint16_t one = 1;
  return *(const unsigned char*)&one == 0;
}

/* Bytes in an encoding to a string; NULL for an encoding we do not know. */
static ACStringRef fromBytes(const unsigned char* p, size_t n, uint32_t encoding) {
  switch (encoding) {
  case kACStringEncodingUTF8:
    return fromUTF8(p, n);
  case kACStringEncodingASCII: {
    uint16_t* buf = (uint16_t*)malloc((n ? n : 1) * sizeof(uint16_t));
    if (!buf)
      return NULL;
    /* Bytes outside ASCII are replaced rather than refused, so the length stays equal to the byte
       count. */
    for (size_t i = 0; i < n; ++i)
      buf[i] = p[i] < 0x80 ? p[i] : 0xFFFD;
    ACStringRef s = sfStringFromUnits(buf, n);
    free(buf);
    return s;
  }
  /* Plain UTF16 means host order. No byte order mark is looked for: one in the input stays as an
     ordinary unit. An odd last byte is dropped by n / 2. */
  case kACStringEncodingUTF16:
    return fromUTF16(p, n / 2, 0);
  case kACStringEncodingUTF16BE:
    return fromUTF16(p, n / 2, !hostIsBigEndian());
  case kACStringEncodingUTF16LE:
    return fromUTF16(p, n / 2, hostIsBigEndian());
  default:
    return NULL;
  }
}

ACStringRef ACStringCreate(void) { return newString(); }

/* Null gives an empty string here, whereas ACStringCreateWithCString gives null for it. */
ACStringRef ACStringCreateWithPlatformString(const char* utf8) {
  return utf8 ? sfStringFromUTF8(utf8) : newString();
}

ACStringRef ACStringCreateWithCString(const char* text, uint32_t encoding) {
  if (!text)
    return NULL;
  size_t n;
  if (encoding == kACStringEncodingUTF16 || encoding == kACStringEncodingUTF16BE ||
      encoding == kACStringEncodingUTF16LE) {
    /* Zero-terminated by a zero code unit. */
    const unsigned char* p = (const unsigned char*)text;
    n = 0;
    /* Stepping by two tests whole units, so zero bytes of neighbouring units are not taken for the
       end. In 41 00 00 01 00 00 the scan stops at n = 4. */
    while (p[n] != 0 || p[n + 1] != 0)
      n += 2;
  } else {
    n = strlen(text);
  }
  return fromBytes((const unsigned char*)text, n, encoding);
}

ACStringRef ACStringCreateWithBytes(const void* bytes, int64_t byteCount, uint32_t encoding) {
  /* A null pointer is accepted with a count of zero and makes an empty string in the known
     encodings. */
  if (byteCount < 0 || (!bytes && byteCount > 0))
    return NULL;
  return fromBytes((const unsigned char*)bytes, (size_t)byteCount, encoding);
}

ACStringRef ACStringCreateWithWideString(const wchar_t* ignored) {
  (void)ignored;
  return newString();
}

/* Makes an independent string with its own units; ACStringRetain instead shares the same one, so
   later appends show through both references. */
ACStringRef ACStringCopy(ACStringRef string) {
  if (!string)
    return NULL;
  return sfStringFromUnits(string->text.units, string->text.length);
}

ACStringRef ACStringRetain(ACStringRef string) {
  if (string)
    ++string->refCount;
  return string;
}

void ACStringRelease(ACStringRef string) {
  if (!string)
    return;
  if (--string->refCount == 0) {
    free(string->text.units);
    free(string);
  }
}

static size_t bytesPerUnit(uint32_t encoding) {
  switch (encoding) {
  case kACStringEncodingUTF8:
    /* Three bytes is the most a single unit needs. A surrogate pair takes four bytes for two
       units, which is within the six allowed. */
    return 3;
  case kACStringEncodingUTF16:
  case kACStringEncodingUTF16BE:
  case kACStringEncodingUTF16LE:
    return 2;
  case kACStringEncodingASCII:
    return 1;
  default:
    /* Zero marks an unknown encoding: toEncoding turns it into null and the byte count function
       into 0. */
    return 0;
  }
}

/* Converts into a zeroed buffer of the largest size plus 4 bytes. With
 * lossy set, lone surrogates become U+FFFD instead of failing. */
static char* toEncoding(ACStringRef s, uint32_t encoding, int lossy) {
  size_t per = bytesPerUnit(encoding);
  if (!s || per == 0)
    return NULL;
  const uint16_t* u = s->text.units;
  size_t n = s->text.length;
  /* The spare zero bytes end the text for both one-byte and two-byte encodings. */
  unsigned char* out = (unsigned char*)calloc(n * per + 4, 1);
  if (!out)
    return NULL;
  size_t o = 0;
  if (encoding == kACStringEncodingASCII) {
    for (size_t i = 0; i < n; ++i) {
      /* ASCII output fails as a whole on the first unit it cannot hold, even when lossy is set. */
      if (u[i] >= 0x80)
        goto fail;
      out[o++] = (unsigned char)u[i];
    }
  } else if (per == 2) {
    /* Swaps only when the requested order differs from the host's; plain UTF16 is copied as it is.
       Surrogates are not checked on this path. */
    int swap = (encoding == kACStringEncodingUTF16BE && !hostIsBigEndian()) ||
               (encoding == kACStringEncodingUTF16LE && hostIsBigEndian());
    for (size_t i = 0; i < n; ++i) {
      uint16_t v = swap ? (uint16_t)((u[i] >> 8) | (u[i] << 8)) : u[i];
      memcpy(out + 2 * i, &v, 2);
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      uint32_t cp = u[i];
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
        /* Joins a pair into one code point: D83D and DE00 give 10000 + F400 + 200 = 1F600. The
           extra step of i keeps the second half from being read again as a lone surrogate. */
        cp = 0x10000 + ((cp - 0xD800) << 10) + (u[i + 1] - 0xDC00);
        ++i;
      } else if (cp >= 0xD800 && cp <= 0xDFFF) {
        if (!lossy)
          goto fail;
        cp = 0xFFFD;
      }
      if (cp < 0x80) {
        out[o++] = (unsigned char)cp;
      } else if (cp < 0x800) {
        out[o++] = (unsigned char)(0xC0 | (cp >> 6));
        out[o++] = (unsigned char)(0x80 | (cp & 0x3F));
      } else if (cp < 0x10000) {
        out[o++] = (unsigned char)(0xE0 | (cp >> 12));
        out[o++] = (unsigned char)(0x80 | ((cp >> 6) & 0x3F));
        out[o++] = (unsigned char)(0x80 | (cp & 0x3F));
      } else {
        out[o++] = (unsigned char)(0xF0 | (cp >> 18));
        out[o++] = (unsigned char)(0x80 | ((cp >> 12) & 0x3F));
        out[o++] = (unsigned char)(0x80 | ((cp >> 6) & 0x3F));
        out[o++] = (unsigned char)(0x80 | (cp & 0x3F));
      }
    }
  }
  return (char*)out;
fail:
  free(out);
  return NULL;
}

/* The lossy form, for when some readable text matters more than an exact one; it still returns
   null for a null string or when memory runs out. */
char* sfStringUTF8(ACStringRef s) { return toEncoding(s, kACStringEncodingUTF8, 1); }

char* ACStringCopyCString(ACStringRef string, uint32_t encoding) {
  return toEncoding(string, encoding, 0);
}

wchar_t* ACStringCopyWideString(ACStringRef string) {
  (void)string;
  return NULL;
}

/* The strict conversion means a path with a lone surrogate opens nothing, instead of a file under
   an altered name. */
FILE* ACStringOpenAsFile(ACStringRef path, ACStringRef mode) {
  char* p = ACStringCopyCString(path, kACStringEncodingUTF8);
  char* m = ACStringCopyCString(mode, kACStringEncodingUTF8);
  FILE* f = NULL;
  if (p && m)
    f = fopen(p, m);
  /* Keeps the errno of fopen from being changed by the frees, so callers can report why opening
     failed. */
  int saved = errno;
  free(p);
  free(m);
  errno = saved;
  return f;
}

/* Converts the entire string to ASCII for each call, so one unit of 80 or above anywhere makes the
   result 0 for every index. An index out of range gives 0 too. */
int32_t ACStringGetCharacterAtIndex(ACStringRef string, int32_t index) {
  if (!string || index < 0 || (size_t)index >= string->text.length)
    return 0;
  char* ascii = ACStringCopyCString(string, kACStringEncodingASCII);
  if (!ascii)
    return 0;
  int32_t c = (int32_t)(signed char)ascii[index];
  free(ascii);
  return c;
}

/* Counts UTF-16 units, so a character stored as a surrogate pair counts as two. Longer strings are
   reported as INT32_MAX. */
int32_t ACStringGetLength(ACStringRef string) {
  if (!string)
    return 0;
  return string->text.length > INT32_MAX ? INT32_MAX : (int32_t)string->text.length;
}

/* An upper bound without the terminator, not the exact size: three ASCII letters give 9 for UTF-8. */
int32_t ACStringGetNumberOfBytesForEncoding(ACStringRef string, uint32_t encoding) {
  if (!string)
    return 0;
  uint64_t n = (uint64_t)string->text.length * bytesPerUnit(encoding);
  return n > INT32_MAX ? INT32_MAX : (int32_t)n;
}

void ACStringShow(ACStringRef string) {
  char* text = string ? sfStringUTF8(string) : NULL;
  fprintf(stderr, "{ ACStringRef contents = %s }\n", text ? text : "(null)");
  free(text);
}

void ACStringAppendString(ACStringRef string, ACStringRef toAppend) {
  if (!string || !toAppend)
    return;
  /* Appending a string to itself reads the units before they move. */
  if (string == toAppend) {
    /* The copy has its own units, which stay put when realloc moves the string's. */
    ACStringRef copy = ACStringCopy(toAppend);
    if (copy)
      sfStringAppendUnits(string, copy->text.units, copy->text.length);
    ACStringRelease(copy);
    return;
  }
  sfStringAppendUnits(string, toAppend->text.units, toAppend->text.length);
}

/* Calls visit(start, length) for every component; returns the count. */
typedef void (*ComponentVisitor)(void* context, const uint16_t* units, size_t length);

/* The string must not be null; the separator and the visitor may be. Matches are taken from the
   left and do not overlap: "aaa" split by "aa" gives an empty component and "a". */
static int32_t splitString(ACStringRef s, ACStringRef sep, ComponentVisitor visit, void* context) {
  const uint16_t* u = s->text.units;
  size_t n = s->text.length;
  const uint16_t* p = sep ? sep->text.units : NULL;
  size_t m = sep ? sep->text.length : 0;
  int32_t count = 0;
  size_t start = 0;
  /* With a null or empty separator nothing is searched for, and the whole string is the single
     component. */
  if (m > 0) {
    size_t i = 0;
    while (i + m <= n) {
      if (memcmp(u + i, p, m * sizeof(uint16_t)) == 0) {
        if (visit)
          visit(context, u + start, i - start);
        ++count;
        i += m;
        start = i;
      } else {
        ++i;
      }
    }
  }
  /* The rest after the last separator is always a component, even when empty, so "a/b/" has three.
     The null test avoids arithmetic on the null units of an empty string. */
  if (visit)
    visit(context, u ? u + start : NULL, n - start);
  return count + 1;
}

/* Each call replaces the previous component, so only the last one is left for the caller to
   release. */
static void keepLast(void* context, const uint16_t* units, size_t length) {
  ACStringRef* last = (ACStringRef*)context;
  ACStringRelease(*last);
  *last = sfStringFromUnits(units, length);
}

ACStringRef ACStringCopyLastComponentSeparatedByString(ACStringRef string, ACStringRef separator) {
  if (!string)
    return NULL;
  ACStringRef last = NULL;
  splitString(string, separator, keepLast, &last);
  return last;
}

/* A path that ends in a slash gives an empty string, not the folder name before it. */
ACStringRef ACStringCopyLastPathComponent(ACStringRef string) {
  ACStringRef slash = sfStringFromUTF8("/");
  ACStringRef last = ACStringCopyLastComponentSeparatedByString(string, slash);
  ACStringRelease(slash);
  return last;
}

/* Without a visitor the scanner only counts, which tells a caller how large an array
   ACStringCopyComponentsSeparatedByString needs. */
int32_t ACStringGetNumberOfComponentsSeparatedByString(ACStringRef string, ACStringRef separator) {
  if (!string)
    return 0;
  return splitString(string, separator, NULL, NULL);
}

/* Carries the output array and the running count through the visitor's single context pointer. */
struct Collector {
  ACStringRef* components;
  int32_t* count;
};

static void collect(void* context, const uint16_t* units, size_t length) {
  struct Collector* c = (struct Collector*)context;
  /* Writes without a bound, so the array must have room for all components. Each stored string
     belongs to the caller. */
  c->components[*c->count] = sfStringFromUnits(units, length);
  ++*c->count;
}

void ACStringCopyComponentsSeparatedByString(ACStringRef string, ACStringRef separator,
                                             ACStringRef* components, int32_t* count) {
  if (!count)
    return;
  *count = 0;
  if (!string || !components)
    return;
  /* Counting in a local variable leaves the caller's count at zero until the split is finished. */
  int32_t stored = 0;
  struct Collector c = {components, &stored};
  splitString(string, separator, collect, &c);
  *count = stored;
}
