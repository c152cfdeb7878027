#pragma once
/*
 * libVantor: the colour engine of the suite, as a plain C interface.
 *
 * Conventions shared by every function:
 * - Engine objects are opaque 64-bit signed handles. 0 is none; a valid handle
 *   is greater than 0. Each kind of object has its own release function. A
 *   handle that was released, was never made, or names an object of another
 *   kind is reported as KV_ERR_INVALID_HANDLE (or KV_ERR_TYPE_MISMATCH), never
 *   a crash. Handles are never reused for a new object.
 * - A function that can fail takes the address of the caller's 64-bit error
 *   code as its last argument. The caller sets it to 0; the engine writes 0 on
 *   success and one of the KV_ERR_* codes on failure. A NULL address is
 *   allowed (the code is then lost). Release functions, the engine-string
 *   functions and the version queries take no error code.
 * - Numbers cross as 8-byte doubles; colour-space codes, counts and rendering
 *   intents as 32-bit signed integers; arrays of handles as arrays of int64_t.
 * - Texts are engine strings (KvUniString handles) or NUL-terminated UTF-8
 *   where a function says so. A `const char*` that the engine returns belongs
 *   to the engine: never free it.
 * - Every function may be called from any thread. One object may be used from
 *   several threads at once; releasing it while another thread still uses a
 *   pointer the engine handed out for it (a string's text) is the caller's
 *   error.
 *
 * Coordinates of the colour spaces (KV_CS_*):
 *   XYZ 0       X, Y, Z with Y = 100 for the perfect white
 *   Lab 1       L* 0..100, a*, b* (CIELAB, D50 unless a function says otherwise)
 *   RGB 5       red, green, blue on 0..255
 *   grey 6      0..255 (0 black, 255 white)
 *   CMYK 9      cyan, magenta, yellow, black in percent 0..100
 *   CMY 10      percent 0..100
 *   spectral 12 reflectance factors 0..1, by default from 380 nm every 10 nm
 *   5-8 colour 13..16, inks in percent 0..100
 *   LCh 17      L*, C*ab, h in degrees 0..360 (D50)
 *
 * Where the engine's callers differ:
 * - KvIlluminantCreateForDaylight: one caller passes (error, kelvin); this
 *   library follows the main program's order (kelvin, error).
 * - KvGetDisplayList: one caller passes a third argument; the main program's
 *   tray reminder passes two (count address, error address), which this
 *   library takes. A third argument is ignored.
 * - Error codes: every function writes a 64-bit code, as the main program
 *   reads it; a caller that reads 32 bits sees the same value.
 */

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

// The engine and the instrument framework both name their mark KV_EXPORT;
// each header sets its own for the declarations that follow it.
#undef KV_EXPORT
#if defined(__GNUC__)
#define KV_EXPORT __attribute__((visibility("default")))
#else
#define KV_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int64_t KvHandle;

/* Error codes (0 is success). */
enum {
  KV_OK = 0,
  KV_ERR_FAILURE = 1,
  KV_ERR_OPEN_PROFILE = 3,
  KV_ERR_WRONG_ILLUMINANT = 15,
  KV_ERR_SPECTRAL_PARAMS_MISMATCH = 16,
  KV_ERR_NUM_COORDS_MISMATCH = 17,
  KV_ERR_COLORSPACE_NOT_SUPPORTED = 19,
  KV_ERR_INVALID_HANDLE = 21,
  KV_ERR_MEM_ALLOC = 26,
  KV_ERR_BAD_PARAMETER = 27,
  KV_ERR_INVALID_PTR = 28,
  KV_ERR_INVALID_VERSION = 29,
  KV_ERR_NOT_VALID_ICC = 31,
  KV_ERR_FILE_OPEN = 36,
  KV_ERR_FILE_CREATE = 37,
  KV_ERR_FILE_WRITE = 39,
  KV_ERR_NOT_IMPLEMENTED = 45,
  KV_ERR_BAD_VALUE = 46,
  KV_ERR_OUT_OF_RANGE = 48,
  KV_ERR_NOT_PRESENT = 50,
  KV_ERR_COLORSPACE_MISMATCH = 68,
  KV_ERR_NO_DISPLAYS_FOUND = 73,
  KV_ERR_DISPLAY_NAME = 74,
  KV_ERR_INSTALL_PROFILE = 75,
  KV_ERR_GETTING_DISPLAY_PROFILE = 76,
  KV_ERR_TARGET_INVALID_DATA = 79,
  KV_ERR_GET_LUTS = 80,
  KV_ERR_SET_LUTS = 81,
  KV_ERR_TYPE_MISMATCH = 95,
  KV_ERR_UNEXPECTED_EXCEPTION = 97,
  KV_ERR_CREATING_TRANSFORM = 116,
  KV_ERR_BAD_TRANSFORM_APPLY = 118,
  KV_ERR_GET_DISPLAY_LUTS = 123,
  KV_ERR_UNSUPPORTED_PLATFORM = 125
};

/* Colour spaces. */
enum {
  KV_CS_XYZ = 0,
  KV_CS_LAB = 1,
  KV_CS_LUV = 2,
  KV_CS_YCBCR = 3,
  KV_CS_YXY = 4,
  KV_CS_RGB = 5,
  KV_CS_GREY = 6,
  KV_CS_HSV = 7,
  KV_CS_HLS = 8,
  KV_CS_CMYK = 9,
  KV_CS_CMY = 10,
  KV_CS_SPECTRAL = 12,
  KV_CS_5COLOR = 13,
  KV_CS_6COLOR = 14,
  KV_CS_7COLOR = 15,
  KV_CS_8COLOR = 16,
  KV_CS_LCH = 17,
  KV_CS_NONE = 29
};

/* The largest picture the suite's image readers take (the engine's, the
   target recognition's and the profiling program's scanner pages alike), as
   the file's header gives it, checked before a pixel is decoded: at most
   KV_IMAGE_MAX_SIDE pixels across and down and KV_IMAGE_MAX_PIXELS pixels in
   all. A resolution tag counts only from 0 to KV_IMAGE_MAX_RESOLUTION pixels
   per inch; a reader takes any other (an absurd or damaged tag) as none. */
enum {
  KV_IMAGE_MAX_SIDE = 32767,
  KV_IMAGE_MAX_PIXELS = 64 << 20,
  KV_IMAGE_MAX_RESOLUTION = 32767
};

/* ---- Engine strings ---------------------------------------------------- */
/* No error code; a refused creation returns 0. */
KV_EXPORT KvHandle KvUniStringCreate(const char* utf8);
/* From NUL-terminated UTF-32 (wchar_t is 32 bits here); invalid code points
   become U+FFFD. */
KV_EXPORT KvHandle KvUniStringCreateFromWide(const wchar_t* text);
KV_EXPORT KvHandle KvUniStringCopy(KvHandle string);
/* The string's UTF-8 text, owned by the string and valid until it is
   released; "" for a handle that is not a string. */
KV_EXPORT const char* KvUniStringToUtf8(KvHandle string);
/* The same text as KvUniStringToUtf8, kept by the string: the caller does not
   free it. */
KV_EXPORT const char* KvUniStringCopyCString(KvHandle string);
KV_EXPORT uint8_t KvUniStringRelease(KvHandle string);

/* ---- Colours ----------------------------------------------------------- */
/* count must fit the colour space (3 for XYZ/Lab/LCh/RGB/..., 1 grey, 4 CMYK,
   5..8 for 13..16, 1..1024 samples for spectral). userData is kept with the
   colour for the caller; pass 0. A spectrum of one value is kept as it is,
   but one value gives no colorimetry: converting it (Lab, XYZ, densities,
   colour differences) fails with KV_ERR_SPECTRAL_PARAMS_MISMATCH. */
KV_EXPORT KvHandle KvColorCreate(const double* coordinates, int32_t count, int32_t colorSpace,
                                 int64_t userData, int64_t* error);
KV_EXPORT KvHandle KvColorCopy(KvHandle color, int64_t* error);
/* True when both colours have the same colour space and identical
   coordinates. */
KV_EXPORT uint8_t KvColorCompare(KvHandle color, KvHandle other, int64_t* error);
/* KV_CS_NONE on error. */
KV_EXPORT int32_t KvColorGetColorSpace(KvHandle color, int64_t* error);
/* 0 on error. */
KV_EXPORT int64_t KvColorGetNumberOfCoordinates(KvHandle color, int64_t* error);
/* Writes KvColorGetNumberOfCoordinates doubles to `coordinates`. */
KV_EXPORT uint8_t KvColorGetCoordinates(KvHandle color, double* coordinates, int64_t* error);
/* Spectral colours only: first and last wavelength and the interval in nm.
   Nothing is written for other colours (KV_ERR_COLORSPACE_MISMATCH). */
KV_EXPORT uint8_t KvColorGetSpectralParams(KvHandle color, double* start, double* end,
                                           double* interval, int64_t* error);
/* Spectral colours only: the first wavelength and the interval (nm); the last
   wavelength follows from the number of samples. */
KV_EXPORT uint8_t KvColorSetSpectralParams(KvHandle color, double start, double interval,
                                           int64_t* error);
KV_EXPORT uint8_t KvColorRelease(KvHandle color);

/* ---- Colour differences -------------------------------------------------
   Both colours are taken as CIELAB (D50): Lab as it is, LCh, XYZ and spectral
   colours (D50, 2 degree observer) converted. Another colour space gives
   KV_ERR_COLORSPACE_NOT_SUPPORTED and NaN. The first colour is the
   reference where the formula has one (1994, CMC). */
KV_EXPORT double KvCalculateDeltaE(KvHandle first, KvHandle second, int64_t* error);
KV_EXPORT double KvCalculateDeltaE94WithLch(KvHandle first, KvHandle second, double kL, double kC,
                                            double kH, int64_t* error);
KV_EXPORT double KvCalculateDeltaECMC(KvHandle first, KvHandle second, double l, double c,
                                      int64_t* error);
KV_EXPORT double KvCalculateDeltaE2000(KvHandle first, KvHandle second, double kL, double kC,
                                       double kH, int64_t* error);

/* ---- Spectra ------------------------------------------------------------
   Reflectance samples from `start` to `end` nm every `interval` nm (within
   380..780, multiples of 5) to a Lab colour under the named illuminant
   ("D50", "D55", "D65", "D75", "A", "E", "F2", "F7", "F11", or "Dnn" for the
   daylight of nn hundred kelvin). observer: 2 or 0 for the CIE 1931 2 degree
   observer, 10 or 1 for the CIE 1964 10 degree observer. The Lab white is the
   illuminant's own white, so a perfect reflector gives L* 100, a* b* 0. */
KV_EXPORT KvHandle KvConvertSpectralToLabWithIlluminant(const double* spectrum,
                                                        const char* illuminant, int32_t observer,
                                                        int32_t start, int32_t end,
                                                        int32_t interval, int64_t* error);

/* Illuminants. Standard codes: 1 D50, 2 D55, 3 D65, 4 D75, 6 tungsten (A),
   7 A, 9 E, 11 F2, 16 F7, 20 F11. Daylight: 4000..25000 K. */
KV_EXPORT KvHandle KvIlluminantCreateForStandard(int32_t code, int64_t* error);
KV_EXPORT KvHandle KvIlluminantCreateForDaylight(double kelvin, int64_t* error);
KV_EXPORT uint8_t KvIlluminantRelease(KvHandle illuminant);

/* ---- Ink limits --------------------------------------------------------- */
/* Total area coverage in percent over all inks of an ink colour space (CMY,
   CMYK, 5..8 colour): 0..100 x the number of inks. */
KV_EXPORT KvHandle KvInkLimitCreate(int32_t colorSpace, int32_t totalLimit, int64_t* error);
KV_EXPORT KvHandle KvInkLimitCopy(KvHandle inkLimit, int64_t* error);
KV_EXPORT int32_t KvInkLimitGetColorSpace(KvHandle inkLimit, int64_t* error);
KV_EXPORT int32_t KvInkLimitGetInkValue(KvHandle inkLimit, int64_t* error);
KV_EXPORT uint8_t KvInkLimitRelease(KvHandle inkLimit);

/* ---- ICC profiles ------------------------------------------------------- */
KV_EXPORT KvHandle KvProfileFromPathCreate(KvHandle path, int64_t* error);
KV_EXPORT uint8_t KvProfileRelease(KvHandle profile);
/* Data colour space and connection space as KV_CS_* codes (KV_CS_NONE with
   KV_ERR_COLORSPACE_NOT_SUPPORTED for a space without a code). */
KV_EXPORT int32_t KvProfileGetColorSpace(KvHandle profile, int64_t* error);
KV_EXPORT int32_t KvProfileGetConnectionSpace(KvHandle profile, int64_t* error);
/* New engine strings, released by the caller. */
KV_EXPORT KvHandle KvProfileGetCreator(KvHandle profile, int64_t* error);
KV_EXPORT KvHandle KvProfileGetDescription(KvHandle profile, int64_t* error);
KV_EXPORT KvHandle KvProfileGetDeviceClass(KvHandle profile, int64_t* error);
/* The profile's file; KV_ERR_NOT_PRESENT for a profile made in memory. */
KV_EXPORT KvHandle KvProfileGetLocation(KvHandle profile, int64_t* error);
/* The header's rendering intent (0..3). */
KV_EXPORT int64_t KvProfileGetRenderingIntent(KvHandle profile, int64_t* error);
/* The header's encoded version, such as 0x04300000 for 4.3. */
KV_EXPORT int64_t KvProfileGetVersion(KvHandle profile, int64_t* error);
/* Whether the profile file at `path` (an engine string) holds measurement
   data: the characterisation target tag 'targ'. */
KV_EXPORT uint8_t KvProfileContainsDataTag(KvHandle path, int64_t* error);

typedef struct KvDateTime {
  int32_t year, month, day, hour, minute, second;
} KvDateTime;
/* The creation date of the profile file at `path`, in UTC: the date of the
   profile header, or the file's own time when the header has none. All zero
   on error. */
KV_EXPORT KvDateTime KvProfileGetCreationTime(KvHandle path, int64_t* error);

/* The engine's version text; no error code. */
KV_EXPORT const char* KvVantorQueryVersion(void);
/* major, minor, revision, build, and a new engine string with the build date
   (released by the caller). Any pointer may be NULL. No error code. */
KV_EXPORT void KvVantorVersion(int64_t* major, int64_t* minor, int64_t* revision, int64_t* build,
                               KvHandle* buildDate);

/* ---- Transforms ----------------------------------------------------------
   A chain of `count` profiles, the first the source, the last the
   destination. Only intents[0] is read (the whole chain uses it); NULL means
   perceptual. The fast variant builds the same transform. */
KV_EXPORT KvHandle KvTransformCreate(const KvHandle* profiles, int32_t count,
                                     const int32_t* intents, int64_t* error);
KV_EXPORT KvHandle KvTransformCreateFast(const KvHandle* profiles, int32_t count,
                                         const int32_t* intents, int64_t* error);
/* Converts one colour and returns a new colour in the destination's space.
   The colour must be in the source's space; a Lab source also takes LCh,
   XYZ and spectral colours, an XYZ source Lab and LCh colours. */
KV_EXPORT KvHandle KvTransformDoTransform(KvHandle transform, KvHandle color, int64_t* error);
KV_EXPORT uint8_t KvTransformRelease(KvHandle transform);

/* ---- Displays ------------------------------------------------------------
   Displays are numbered as the desktop lists its screens, from 0. The list
   comes from the program's QGuiApplication: call these functions on its
   thread. Without a GUI application there are no displays. */
/* The display's profile; KV_ERR_GETTING_DISPLAY_PROFILE when the display has
   no profile file (callers fall back to sRGB). */
KV_EXPORT KvHandle KvDisplayProfileGetWithMonitorIndex(int32_t index, int64_t* error);
/* An array of *count new display handles (each released with
   KvDisplayInfoRelease). The array belongs to the engine and stays valid
   until the next KvGetDisplayList call of the same thread. */
KV_EXPORT const KvHandle* KvGetDisplayList(int32_t* count, int64_t* error);
/* A new engine string with the path of the display's profile file. */
KV_EXPORT KvHandle KvDisplayProfileGetPathWithMonitorIndex(int32_t index, int64_t* error);
KV_EXPORT KvHandle KvDisplayInfoGetDisplayName(KvHandle display, int64_t* error);
KV_EXPORT uint8_t KvDisplayInfoRelease(KvHandle display);

/* ---- Named-colour profiles -----------------------------------------------
   Writes an ICC named-colour profile (ncl2) of `count` colours: Lab colours
   (the PCS values), device colours (all of one device colour space) and
   names (engine strings); the tag holds the PCS values in the legacy
   16-bit Lab encoding in either version, as ICC keeps it for this tag.
   text1 becomes the description and manufacturer text, text2 the model
   text (both may be 0); the copyright is the engine's, the media white
   point the PCS white (D50). version: 2 or 4.
   reserved1 and reserved2 are ignored (pass 0). The file is replaced
   atomically. */
KV_EXPORT uint8_t KvNamedColorProfileCreate(KvHandle path, const KvHandle* labColors,
                                            int64_t reserved1, const KvHandle* deviceColors,
                                            int64_t reserved2, const KvHandle* names,
                                            int32_t count, KvHandle text1, KvHandle text2,
                                            int64_t version, int64_t* error);
/* The named colours of a named-colour profile file, as
   KvNamedColorProfileCreate takes them: for colour i (from 0) a new Lab
   colour of its PCS value (decoded from the tag's legacy 16-bit encoding), a
   new device colour in the profile's device space (percent for inks, 0..255
   for RGB and grey) and a new engine string of its name, each the caller's
   to release. Answers the number of colours; with a capacity smaller than
   that it makes nothing. KV_ERR_NOT_VALID_ICC for a file that is no
   named-colour profile, KV_ERR_FILE_OPEN for one that cannot be read. */
KV_EXPORT int32_t KvNamedColorProfileCopyColors(KvHandle path, KvHandle* labColors, KvHandle* deviceColors,
                                                KvHandle* names, int32_t capacity, int64_t* error);

/* ---- Name/value maps -----------------------------------------------------
   Texts keyed by texts; adding a name again replaces its value. */
KV_EXPORT KvHandle KvNameValueMapCreate(int64_t* error);
KV_EXPORT uint8_t KvNameValueMapAddValue(KvHandle map, KvHandle name, KvHandle value,
                                         int64_t* error);
KV_EXPORT uint8_t KvNameValueMapAppend(KvHandle map, KvHandle other, int64_t* error);
KV_EXPORT KvHandle KvNameValueMapCopy(KvHandle map, int64_t* error);
/* A new engine string; KV_ERR_NOT_PRESENT for a name that is not there. */
KV_EXPORT KvHandle KvNameValueMapGetValue(KvHandle map, KvHandle name, int64_t* error);
KV_EXPORT uint8_t KvNameValueMapRelease(KvHandle map);

/* ---- Colour names --------------------------------------------------------
   The nearest named centroid (by CIEDE2000) of a Lab colour, from 1. */
KV_EXPORT int64_t KvLookupCentroidIndexLab(KvHandle color, int64_t* error);
/* The name of a centroid; "" with KV_ERR_OUT_OF_RANGE for another index. */
KV_EXPORT const char* KvLookupCentroidName(int32_t index, int64_t* error);

/* ---- Strings, maps, colour records and colorimetric conversions -----------
   Colour-space codes 21..28 are densities (visual, ISO type 1, ISO type 2,
   status A, M, T, E, I): three values >= 0, blue, green and red. */

/* The same as KvUniStringCreate. */
KV_EXPORT KvHandle KvUniStringCreateFromUtf8(const char* utf8);
/* From NUL-terminated text in the C locale's multibyte encoding (ASCII),
   whatever locale the program has set; bytes it does not define become
   U+FFFD. */
KV_EXPORT KvHandle KvUniStringCreateFromMBCS(const char* text);
/* The string's text as NUL-terminated UTF-32, owned by the string and valid
   until it is released; L"" for a handle that is not a string. */
KV_EXPORT const wchar_t* KvUniStringToWide(KvHandle string);
/* A new NUL-terminated UTF-8 copy of the text that the caller owns and hands
   back with KvUniCStringRelease; NULL for a handle that is not a string. */
KV_EXPORT char* KvUniStringCopyCStringData(KvHandle string);
/* Frees a copy of KvUniStringCopyCStringData; NULL is ignored. */
KV_EXPORT void KvUniCStringRelease(char* text);

/* The map's names as *count new engine strings (released one by one by the
   caller), in the order they were first added. The array belongs to the
   engine and stays valid until this thread's next call; never NULL on
   success, even for an empty map. */
KV_EXPORT const KvHandle* KvNameValueMapGetNames(KvHandle map, int32_t* count, int64_t* error);

/* Releases the `count` colours of an array the engine handed out (the array
   itself stays the engine's). Entries that are no live colour are passed
   over; the result is 1 when every entry was a colour (and for count 0),
   0 for a NULL array or a negative count. */
KV_EXPORT uint8_t KvReleaseChart(const KvHandle* colors, int32_t count);

/* Emissive readings (displays, light sources) are taken relative to their
   white by the conversions that read the mark. The flag, the white, the user
   maps and the locations travel with the colour: KvColorCopy, KvConvertColor
   and the colour records keep them. */
KV_EXPORT uint8_t KvColorGetEmmisive(KvHandle color, int64_t* error);
KV_EXPORT uint8_t KvColorSetEmmisive(KvHandle color, uint8_t emissive, int64_t* error);
/* The white of an emissive reading, in the units of the reading (Y > 0,
   X, Z >= 0); KV_ERR_BAD_VALUE otherwise. */
KV_EXPORT uint8_t KvColorSetWhitePoint(KvHandle color, double X, double Y, double Z, int64_t* error);
/* Replaces the coordinates: reads as many doubles as the colour has, checked
   as KvColorCreate checks them (nothing changes on error). */
KV_EXPORT uint8_t KvColorSetCoordinates(KvHandle color, const double* coordinates, int64_t* error);
/* A new name/value map (released by the caller) with a copy of the colour's
   user map under `key` (an engine string); 0 and KV_ERR_NOT_PRESENT when the
   colour has none. */
KV_EXPORT KvHandle KvColorGetUserMap(KvHandle color, KvHandle key, int64_t* error);
/* The colour keeps a copy of `map` under `key`, replacing a map it had under
   that key. */
KV_EXPORT uint8_t KvColorAddUserMap(KvHandle color, KvHandle key, KvHandle map, int64_t* error);
/* Where the colour sits on its chart (row and column): `count` finite
   numbers, 0..1024; 0 clears them. */
KV_EXPORT uint8_t KvColorSetColorLocations(KvHandle color, int32_t count, const double* locations,
                                           int64_t* error);
/* The number of coordinates the callers give a colour space: 3 for 0, 1, 4,
   5, 17 and 21..28, 4 for 9, 5..8 for 13..16, 36 for 12 (380..730 nm every
   10 nm). 0 (and nothing written) for any other code or a NULL count. */
KV_EXPORT uint8_t KvColorSpaceCoordinateCount(int32_t colorSpace, int32_t* count);

/* The colour as a record of bytes (versioned; everything the colour holds).
   With a NULL buffer only the size is returned; a capacity below the size
   gives KV_ERR_OUT_OF_RANGE and writes nothing. Returns the size. */
KV_EXPORT int64_t KvColorCopyData(KvHandle color, void* buffer, int64_t capacity, int64_t* error);
/* A new colour from a record of KvColorCopyData. The status is written as
   four bytes (int32_t; NULL allowed): 0, or KV_ERR_BAD_VALUE for bytes that
   are no such record (wrong length, version or value), KV_ERR_INVALID_PTR for
   NULL bytes; 0 is returned then. */
KV_EXPORT KvHandle KvColorCreateWithData(const void* bytes, int64_t length, int32_t* status);

/* A new colour with the coordinates of an XYZ, Yxy (Y, x, y), Lab or LCh
   colour in another of these four spaces (CIELAB against D50). A Yxy colour
   with y = 0 and Y > 0 gives KV_ERR_BAD_VALUE; XYZ black takes the D50
   white's chromaticity. Other spaces: KV_ERR_COLORSPACE_NOT_SUPPORTED. */
KV_EXPORT KvHandle KvConvertColor(KvHandle color, int32_t colorSpace, int64_t* error);

/* A transform from the profile file at sourcePath to the one at
   destinationPath (UTF-8 paths) for an ICC intent 0..3 (3 absolute
   colorimetric). Device spaces of 1 to 8 channels on either side. */
KV_EXPORT KvHandle KvTransformCreateHandleFromTwoProfiles(const char* sourcePath,
                                                         const char* destinationPath, int32_t intent,
                                                         int64_t* error);

/* ==== Colour-space definitions, illuminants, viewing, CCT and lux ==== */

/* ---- Colour-space definitions --------------------------------------------
   A definition names a target space and the illuminant and observer that
   spectra are weighted by and that XYZ and L*a*b* values are relative to
   (D50 and the 2 degree observer unless set). Released with
   KvColorSpaceDefinitionRelease; the creators without an error code return 0
   when they fail. */
KV_EXPORT uint8_t KvColorSpaceDefinitionRelease(KvHandle definition);
/* sRGB (IEC 61966-2-1) on 0..255, clipped; values are taken as D50 and
   adapted to D65 by Bradford. */
KV_EXPORT KvHandle KvCreate_sRGB_ColorSpaceDefinition(void);
KV_EXPORT KvHandle KvCreateD502degLabColorSpaceDefinition(void);
KV_EXPORT KvHandle KvCreateD502degXYZColorSpaceDefinition(void);
/* space: KV_CS_XYZ, KV_CS_LAB or KV_CS_LCH; observer 0 or 2 for 2 degrees,
   1 or 10 for 10 degrees. */
KV_EXPORT KvHandle KvCreateColorSpaceWithSpaceIllumAndObserver(int32_t space, KvHandle illuminant,
                                                               int32_t observer, int64_t* error);
KV_EXPORT uint8_t KvSetColorSpaceDefinitionIlluminant(KvHandle definition, KvHandle illuminant,
                                                      int64_t* error);
KV_EXPORT uint8_t KvSetColorSpaceDefinitionObserverCurve(KvHandle definition, int32_t observer,
                                                         int64_t* error);
/* ISO 5 standard densities (ISO 5-3) of reflectance spectra, colour spaces 21
   to 28 in this order: blue, green and red density (visual and types 1 and 2
   repeat their one value). The argument is reserved: pass 0. */
KV_EXPORT KvHandle KvCreate_ISO_Density_Visual_ColorSpaceDefinition(int32_t reserved);
KV_EXPORT KvHandle KvCreate_ISO_Density_Type1_ColorSpaceDefinition(int32_t reserved);
KV_EXPORT KvHandle KvCreate_ISO_Density_Type2_ColorSpaceDefinition(int32_t reserved);
KV_EXPORT KvHandle KvCreate_ISO_Density_Status_A_ColorSpaceDefinition(int32_t reserved);
KV_EXPORT KvHandle KvCreate_ISO_Density_Status_M_ColorSpaceDefinition(int32_t reserved);
KV_EXPORT KvHandle KvCreate_ISO_Density_Status_T_ColorSpaceDefinition(int32_t reserved);
KV_EXPORT KvHandle KvCreate_ISO_Density_Status_E_ColorSpaceDefinition(int32_t reserved);
KV_EXPORT KvHandle KvCreate_ISO_Density_Status_I_ColorSpaceDefinition(int32_t reserved);

/* ---- Conversions through a definition -------------------------------------
   A new colour in the definition's space from a spectral, XYZ, Yxy, L*a*b*
   or LCh colour: spectra by the CIE weighted sum under the definition's
   illuminant and observer (densities from spectra only). Emissive colours
   are relative to their white point, adapted from it by Bradford; an
   emissive spectrum without one is a light: as XYZ its photometric values
   (683 lm/W), in other spaces relative to itself. */
KV_EXPORT KvHandle KvConvertColorWithColorSpaceDefinition(KvHandle color, KvHandle definition,
                                                          int64_t* error);
/* count new colours, in order, all or none. The array belongs to the engine
   and stays valid until this thread's next call of this function or the one
   below; the colours belong to the caller (each released on its own). */
KV_EXPORT const KvHandle* KvConvertColorsWithColorSpaceDefinition(const KvHandle* colors, int32_t count,
                                                                 KvHandle definition, int64_t* error);
/* The same for colours taken under `illuminant`, adapted to the definition's
   white: 2 Bradford, 3 Sharp, 4 CMCCAT2000, 5 CAT02, any other code none. */
KV_EXPORT const KvHandle* KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(
    const KvHandle* colors, int32_t count, KvHandle illuminant, KvHandle definition, int32_t adaptation,
    int64_t* error);
/* count reflectance factors from 380 nm every 10 nm to a new XYZ colour (D50,
   2 degrees). reserved: pass 0; type 0 (reflectance) is the one type. */
KV_EXPORT KvHandle KvConvertSpectralToXyz(const double* values, int32_t reserved, int32_t type,
                                          int32_t count, int64_t* error);
/* Display readings (XYZ, Yxy or emitted spectra) relative to the display's
   white reading, adapted to D50 by Bradford, as count new L*a*b* colours in
   an engine-owned array, valid until this thread's next call of this
   function. reserved may be NULL and is not read. */
KV_EXPORT const KvHandle* KvConvertDisplayMeasurmentsToD50Lab(const KvHandle* colors, int32_t count,
                                                              KvHandle white, const double* reserved,
                                                              int64_t* error);

/* ---- Illuminants (see also KvIlluminantCreateForStandard) -----------------
   A custom illuminant from a spectral colour on the 5 nm grid within
   360..830 nm (non-negative, not all 0). */
KV_EXPORT KvHandle KvIlluminantCreateForCustom(KvHandle spectrum, int64_t* error);
KV_EXPORT uint8_t KvIlluminantSetName(KvHandle illuminant, KvHandle name, int64_t* error);
/* A new engine string: the name set, else "D50", "A", ..., "6500 K" or
   "Custom". */
KV_EXPORT KvHandle KvIlluminantGetName(KvHandle illuminant, int64_t* error);
/* 0 custom, 5 daylight, else the standard code it was made with (tungsten,
   6, reads as A, 7); -1 on error. */
KV_EXPORT int32_t KvIlluminantGetType(KvHandle illuminant, int64_t* error);
/* Kelvin: a daylight's own, else by Robertson's method. */
KV_EXPORT double KvIlluminantGetCCT(KvHandle illuminant, int64_t* error);
/* New spectral colours of the relative power: 380..730 nm every 10 nm, or
   first..last every step nm (multiples of 5 within 380..780). */
KV_EXPORT KvHandle KvIlluminantGetIlluminantCurve(KvHandle illuminant, int64_t* error);
KV_EXPORT KvHandle KvComputeIlluminantCurve(KvHandle illuminant, int32_t first, int32_t last, int32_t step,
                                            int64_t* error);
/* A new XYZ colour of the illuminant's white (2 degrees), Y = 100. */
KV_EXPORT KvHandle KvComputeIlluminantXYZ(KvHandle illuminant, int64_t* error);

/* ---- Viewing ---------------------------------------------------------------
   Environments and light-box backlights keep a copy of the illuminant. */
KV_EXPORT KvHandle KvViewingEnvironmentCreateWithIlluminant(KvHandle illuminant, int64_t* error);
/* A new illuminant, a copy of the environment's. */
KV_EXPORT KvHandle KvViewingEnvironmentCreateIlluminantCopy(KvHandle environment, int64_t* error);
KV_EXPORT uint8_t KvViewingEnvironmentRelease(KvHandle environment);
/* The light box alone (a clear medium). */
KV_EXPORT KvHandle KvViewingBacklightCreateWithIlluminant(KvHandle illuminant, int64_t* error);
/* The light box seen through a translucent medium whose reflectance spectra
   over a white backing (reflective) and over a black one (back spot) give
   its transmittance, sqrt(reflective - back spot); factor (> 0) scales the
   light. */
KV_EXPORT KvHandle KvViewingBacklightCreateWithIlluminantAndReflectance(KvHandle illuminant,
                                                                        KvHandle reflective,
                                                                        KvHandle backspot, double factor,
                                                                        int64_t* error);
KV_EXPORT uint8_t KvViewingBacklightRelease(KvHandle backlight);

/* ---- Colour temperature and illuminance ------------------------------------
   Correlated colour temperature in kelvin by Robertson's method; 0 with an
   error for a colour outside its range (below about 1667 K). */
KV_EXPORT double KvGetColorTempFromXYZ(double X, double Y, double Z, int64_t* error);
/* Of an emitted spectrum (spectral colour). */
KV_EXPORT double KvGetColorTempFromSpectralEmissive(KvHandle color, int64_t* error);
/* Illuminance in lux of spectral irradiance: units 1 (W m^-2 nm^-1); count 31
   (400..700 nm) or 36 (380..730 nm), every 10 nm. 683 x sum E y-bar 10 nm. */
KV_EXPORT double KvGetLUXFromEmissiveSpectral31Or36(const double* values, int32_t units, int32_t count,
                                                    int64_t* error);

/* ==== end of colour-space definitions, illuminants, viewing, CCT and lux ==== */

#ifdef __cplusplus
}
#endif
