#pragma once
/*
 * libVantor, profiling half: what the profiling program asks of the engine
 * beyond Vantor.h. The conventions of Vantor.h hold (handles, the 64-bit
 * error code written last, engine strings, engine-owned arrays); the
 * printer-profile parameters and black generation extended here are
 * declared in VantorPrinting.h.
 *
 * The header is in sections by area; each section is self-contained.
 */

#include "Vantor.h"
#include "VantorPrinting.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ======================================================================== */
/* ==== Displays and display profiles ===================================== */
/* ======================================================================== */

/* ---- Displays ------------------------------------------------------------
   On the handles of KvGetDisplayList (GUI thread, as there). */

/* Stable across runs and sessions: a hash of the display's maker, model and
   serial number (and its connector when it reports no serial number);
   always >= 0. */
KV_EXPORT int32_t KvDisplayInfoGetDisplayId(KvHandle display, int64_t* error);
/* The display's index in the list, the index that
   KvDisplayProfileGetPathWithMonitorIndex and
   KvDisplayProfileGetWithMonitorIndex take; -1 on error. */
KV_EXPORT int32_t KvDisplayInfoGetAdapterId(KvHandle display, int64_t* error);
/* New engine strings: the connector ("DP-1"); the maker and model
   ("Maker Model", either alone when the other is unknown); the maker; the
   serial number ("" when the display reports none). */
KV_EXPORT KvHandle KvDisplayInfoGetDeviceName(KvHandle display, int64_t* error);
KV_EXPORT KvHandle KvDisplayInfoGetDisplayHardwareId(KvHandle display, int64_t* error);
KV_EXPORT KvHandle KvDisplayInfoGetManufacturerId(KvHandle display, int64_t* error);
KV_EXPORT KvHandle KvDisplayInfoGetSerialNumberCopy(KvHandle display, int64_t* error);
KV_EXPORT uint8_t KvDisplayInfoGetIsPrimary(KvHandle display, int64_t* error);
/* 1 for a display whose maker is Apple. */
KV_EXPORT uint8_t KvDisplayInfoGetIsAppleDisplay(KvHandle display, int64_t* error);
/* No such hardware on this platform: always 0 (an error only for a bad
   handle). */
KV_EXPORT uint8_t KvDisplayInfoGetIsiMac4kOrAbove(KvHandle display, int64_t* error);
KV_EXPORT uint8_t KvIs2016OrLaterMacbookPro(void);
/* The refresh rate in whole hertz (rounded); 0 on error. */
KV_EXPORT uint32_t KvDisplayInfoGetFrequency(KvHandle display, int64_t* error);
/* Releases the `count` display handles of a KvGetDisplayList array (the
   array itself stays the engine's). Entries that are no live display are
   passed over; 1 when all were displays, 0 for a NULL array or a negative
   count. */
KV_EXPORT uint8_t KvDisplayInfoListRelease(const KvHandle* displays, int32_t count);

/* ---- Display profiles ------------------------------------------------------
   Binds the display profile at `profilePath` (an engine string) to the
   displays named by `displays` (engine strings: a display's name, device
   name or hardware id): the profile becomes each display's profile file, as
   KvDisplayProfileGetWithMonitorIndex reads it. `description` (an engine
   string, may be 0) is kept with the binding. Errors, with nothing changed:
   KV_ERR_OPEN_PROFILE (3) for a file that cannot be read,
   KV_ERR_NOT_VALID_ICC (31) for one that is no display ('mntr') profile,
   KV_ERR_DISPLAY_NAME (74) for a text that names no display,
   KV_ERR_BAD_PARAMETER for no displays. Released with
   KvDisplayProfileRelease (the binding stays). */
KV_EXPORT KvHandle KvDisplayProfileMatchDisplaysCreate(KvHandle profilePath, const KvHandle* displays,
                                                       int32_t count, KvHandle description,
                                                       int64_t* error);
KV_EXPORT uint8_t KvDisplayProfileRelease(KvHandle displayProfile);

/* ---- Video-card curves and profile installation ----------------------------
   Curves are 768 16-bit values: 256 per channel, red, then green, then blue
   (0..65535 for inputs 0..255). Each returns 1 on success, 0 on error. */

/* Loads the curves into display `displayIndex`'s video card. The display's
   virtual monitor always takes them; then the real ramps: under X11 with
   RandR gamma the CRTC of the screen's output, resampled to its size and
   read back. Offscreen the virtual monitor is the only video card (0).
   KV_ERR_BAD_PARAMETER (27) for a count other than 768,
   KV_ERR_INVALID_PTR for no values, KV_ERR_OUT_OF_RANGE (48) for no such
   display, KV_ERR_SET_LUTS (81) when the X server refuses them or reads
   back others, KV_ERR_UNSUPPORTED_PLATFORM (125) where the platform has no
   video-card ramps (Wayland, minimal, X without RandR gamma). */
KV_EXPORT uint8_t KvSetLUTs(int32_t displayIndex, const uint16_t* luts, int32_t count, int64_t* error);
/* The video-card curves of the profile file at `profilePath` (an engine
   string): its 'vcgt' tag (table or formula; tables of another size are
   resampled to 256 entries), else its 'kvlc' tag (the curves of a display
   calibrated in hardware, laid out as a table 'vcgt'). `buffer` takes 768
   values (NULL: only the count); `count` gets 768. KV_ERR_GET_LUTS (80)
   for a profile without curves or with damaged ones, KV_ERR_FILE_OPEN (36)
   for a file that cannot be read, KV_ERR_NOT_VALID_ICC (31) for one that
   is no profile. */
KV_EXPORT uint8_t KvProfileExtractLutData(KvHandle profilePath, uint16_t* buffer, int32_t* count, int64_t* error);
/* The curves the display itself holds: the 'kvlc' tag when present (a
   hardware-calibrated display, whose 'vcgt' is linear), else 'vcgt'; as
   KvProfileExtractLutData otherwise, KV_ERR_GET_DISPLAY_LUTS (123) for
   none. */
KV_EXPORT uint8_t KvProfileExtractDisplayLutData(KvHandle profilePath, uint16_t* buffer, int32_t* count,
                                                 int64_t* error);
/* Installs the display ('mntr') profile at `profilePath` as display
   `displayIndex`'s profile: its per-screen profile file (written
   atomically), the X root window's _ICC_PROFILE(_n) property under X11,
   then its curves into the video card as KvSetLUTs loads them (those
   KvProfileExtractLutData reads; linear without). KV_ERR_NOT_VALID_ICC (31) for no display profile,
   KV_ERR_OUT_OF_RANGE (48) for no such display, KV_ERR_UNSUPPORTED_PLATFORM
   (125) where curves other than linear cannot be loaded, KV_ERR_INSTALL_PROFILE
   (75) for other failures. */
KV_EXPORT uint8_t KvInstallActivateDisplayProfile(KvHandle profilePath, int32_t displayIndex, int64_t* error);

/* Display-profile parameters. */
KV_EXPORT KvHandle KvProfileDisplayParamsCreate(int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsRelease(KvHandle params);
/* The ambient illuminance in lux; -1 until it was measured. */
KV_EXPORT double KvProfileDisplayParamsGetAmbient(KvHandle params, int64_t* error);
/* Whether the profile models the viewing conditions with CIECAM02 (off
   until KvProfileDisplayParamsSetUseCIECAM02 turns it on). */
KV_EXPORT uint8_t KvProfileDisplayParamsGetUseCIECAM02(KvHandle params, int64_t* error);
/* The parameters keep a copy of the map; Get gives a new map (released by
   the caller), empty when none was set. */
KV_EXPORT uint8_t KvProfileDisplayParamsSetCustomAttributes(KvHandle params, KvHandle map, int64_t* error);
KV_EXPORT KvHandle KvProfileDisplayParamsGetCustomAttributes(KvHandle params, int64_t* error);

/* ---- Display-profile parameters: targets and build settings -------------
   What a display profile's build aims at. Setters validate and store (a
   value out of range gives KV_ERR_BAD_PARAMETER and changes nothing); the
   getters read back what was stored. Everything set here travels with the
   parameters through KvMarshalProfileParamsToCxf3 / KvProfileParamsFromCxf3.
   Defaults of new parameters: contrast ratio 0 (native), black luminance 0,
   no patch-set sizes, ICC version 4, no embedded version (-1), chromatic
   adaptation 2 (Bradford), profile type 1 (matrix), display type 1
   (monitor), tone curve gamma 2.2, white point CIE illuminant 2 (D65),
   luminance type 0 with target 120 cd/m2 and hit-target on, no internal
   LUTs, video-card LUTs not linear.

   Codes. Tone curve: 0 gamma, 1 custom gamma, 2 sRGB, 3 native, 5 BT.1886.
   White point: 0 CIE illuminant (0..3 = D50, D55, D65, D75), 1 native,
   3 Y x y, 4 Y u' v', 5 daylight temperature, 6 measured (from a file),
   7 Y x y measured with the instrument. Luminance: 0 preset, 1 custom,
   2 native, 3 measured (from a file), 4 same as the white, 5 measured with
   the instrument. ICC version 2, 4 or 5 (embedded: -1 none, or 2, 4, 5);
   chromatic adaptation 2 Bradford, 3 Sharp, 4 CMCCAT2000, 5 CAT02; profile
   type 0 table, 1 matrix, 2 both; display type 0 projector, 1 monitor. */

/* Target contrast ratio n (n:1); 0 native, -1 none; anything else below 0
   is refused. */
KV_EXPORT uint8_t KvProfileDisplayParamsSetContrastRatio(KvHandle params, int64_t* error, double ratio);
KV_EXPORT double KvProfileDisplayParamsGetContrastRatio(KvHandle params, int64_t* error);
/* Target black in cd/m2 (>= 0; 0 none). */
KV_EXPORT uint8_t KvProfileDisplayParamsSetBlackLuminance(KvHandle params, int64_t* error, double value);
KV_EXPORT double KvProfileDisplayParamsGetBlackLuminance(KvHandle params, int64_t* error);
/* Patch plan: grid points per axis of the iterative set (0 none, else
   2..17) and size of the initial set (0 none, else 1..1000). */
KV_EXPORT uint8_t KvProfileDisplayParamsSetNumIterativeGridPoints(KvHandle params, int32_t n, int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetNumIterativeGridPoints(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetNumInitialPatchSet(KvHandle params, int32_t n, int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetNumInitialPatchSet(KvHandle params, int64_t* error);
/* The profile's dictionary tag ('dict'): a copy of the map is kept; Get
   gives a new map. */
KV_EXPORT uint8_t KvProfileDisplayParamsSetDictTagMap(KvHandle params, KvHandle map, int64_t* error);
KV_EXPORT KvHandle KvProfileDisplayParamsGetDictTagMap(KvHandle params, int64_t* error);
/* Whether the profile gets a make-and-model tag ('mmod'), and its four
   numbers: manufacturer, model, serial number, manufacture date. */
KV_EXPORT uint8_t KvProfileDisplayParamsSetWrite_mmod_Tag(KvHandle params, uint8_t write, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsGetWrite_mmod_Tag(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSet_mmod_TagInfo(KvHandle params, uint32_t manufacturer, uint32_t model,
                                                        uint32_t serialNumber, uint32_t date, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsGet_mmod_TagInfo(KvHandle params, uint32_t* manufacturer, uint32_t* model,
                                                        uint32_t* serialNumber, uint32_t* date, int64_t* error);
/* The make-and-model numbers of the display at `displayIndex` in
   KvGetDisplayList: its display id, then the manufacturer (the three-letter
   maker code packed as in EDID when the maker's name starts with three
   letters, else a hash of the name), the model (a hash of the model name),
   the serial number (its number when it is all digits, else a hash) and the
   manufacture date (0: displays do not report it here).
   KV_ERR_DISPLAY_NAME for an index outside the list. */
KV_EXPORT uint8_t KvGet_mmod_TagInfo(int32_t displayIndex, uint32_t* displayId, uint32_t* manufacturer,
                                     uint32_t* model, uint32_t* serialNumber, uint32_t* date, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetProfileVersion(KvHandle params, int32_t version, int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetProfileVersion(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetEmbeddedProfileVersion(KvHandle params, int32_t version, int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetEmbeddedProfileVersion(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetChromaticAdaptation(KvHandle params, int32_t method, int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetChromaticAdaptation(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetProfileType(KvHandle params, int32_t type, int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetProfileType(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetDisplayType(KvHandle params, int32_t type, int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetDisplayType(KvHandle params, int64_t* error);
/* Tone curve. Gamma 0.1..10; the custom gamma's four further numbers are
   the scale, offset, linear-segment slope and breakpoint of the curve
   (1, 0, 0, 0 for a plain power law; breakpoint 0..1, scale > 0). */
KV_EXPORT uint8_t KvProfileDisplayParamsSetGamma(KvHandle params, double gamma, int64_t* error);
KV_EXPORT double KvProfileDisplayParamsGetGamma(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetCustomGamma(KvHandle params, int64_t* error, double gamma, double scale,
                                                       double offset, double slope, double breakpoint);
KV_EXPORT uint8_t KvProfileDisplayParamsGetCustomGamma(KvHandle params, double* gamma, double* scale, double* offset,
                                                       double* slope, double* breakpoint, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetSRGBGamma(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetBT1886_EOTF(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetNativeGamma(KvHandle params, int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetGammaType(KvHandle params, int64_t* error);
/* Ambient illuminance in lux (>= 0, or -1 for none measured). */
KV_EXPORT uint8_t KvProfileDisplayParamsSetAmbient(KvHandle params, double lux, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetUseCIECAM02(KvHandle params, uint8_t use, int64_t* error);
/* Luminance: type (codes above), target in cd/m2 (> 0), whether the build
   must reach it exactly. The measured luminance keeps its source's name (an
   engine string), a copy of its colour (Y x y, space 4, or a spectrum,
   space 12) and the luminance; Get gives a new string and a new colour. */
KV_EXPORT uint8_t KvProfileDisplayParamsSetLuminanceType(KvHandle params, int32_t type, int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetLuminanceType(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetTargetLuminosity(KvHandle params, double luminance, int64_t* error);
KV_EXPORT double KvProfileDisplayParamsGetTargetLuminosity(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetHitTargetLuminosity(KvHandle params, uint8_t hit, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsGetHitTargetLuminosity(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetMeasuredLuminance(KvHandle params, KvHandle name, KvHandle color,
                                                             int64_t* error, double luminance);
KV_EXPORT uint8_t KvProfileDisplayParamsGetMeasuredLuminance(KvHandle params, KvHandle* name, KvHandle* color,
                                                             double* luminance, int64_t* error);
/* White point. Daylight 4000..25000 K; CIE illuminant 0..3; Y x y with
   Y > 0, x, y > 0, x + y < 1 and type 3 or 7; Y u' v' with u', v' > 0
   (kept as its Y x y, read back as type 4). The measured white keeps its
   name and colour as the measured luminance does. */
KV_EXPORT uint8_t KvProfileDisplayParamsSetWhitePointDaylightTemp(KvHandle params, int32_t kelvin, int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetWhitePointDaylightTemp(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetWhitePointCIEIlluminant(KvHandle params, int32_t illuminant,
                                                                   int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetWhitePointCIEIlluminant(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetWhiteYxy(KvHandle params, double Y, double x, double y, int32_t type,
                                                    int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsGetWhiteYxy(KvHandle params, double* Y, double* x, double* y, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetWhiteYupvp(KvHandle params, double Y, double u, double v, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetNativeWhitePoint(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetMeasuredWhitePoint(KvHandle params, KvHandle name, KvHandle color,
                                                              int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsGetMeasuredWhitePoint(KvHandle params, KvHandle* name, KvHandle* color,
                                                              int64_t* error);
KV_EXPORT int32_t KvProfileDisplayParamsGetWhitePointType(KvHandle params, int64_t* error);
/* A display calibrated in hardware: internal LUTs, video-card LUTs linear. */
KV_EXPORT uint8_t KvProfileDisplayParamsSetHasInternalLUTs(KvHandle params, uint8_t has, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsGetHasInternalLUTs(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsSetApplyLinearVideoLuts(KvHandle params, uint8_t apply, int64_t* error);
KV_EXPORT uint8_t KvProfileDisplayParamsGetApplyLinearVideoLuts(KvHandle params, int64_t* error);
/* Writes the parameters, one setting a line, to the engine's log (stderr
   when VANTOR_LOG is set, else nowhere); an error only for a bad handle. */
KV_EXPORT uint8_t KvProfileDisplayParamsPrint(KvHandle params, int64_t* error);

/* ---- Display profile objects ---------------------------------------------
   A display profile object proposes the patches to measure on a display,
   takes the measured patches and flare readings, builds the display's
   calibration curves and profile from its parameters (a copy of a
   KvProfileDisplayParams record) and saves the profile.

   Arrays and colours handed out by an object (GetNextTarget,
   GetTargetPreview, GetTargetForColors) stay the object's until its next
   call of the same function or its release; callers never free them. Each
   colour is RGB (space 5) and carries its location: the numbers page 1,
   row, column (KvColorSetColorLocations) and the user map "Location" with
   "Page", "Row" and "Column".

   Patch plan: pass 1 is black, white, red, green, blue and a neutral ramp,
   NumInitialPatchSet patches in all (at least 6; 11 when none is set);
   pass 2 is that ramp sent through the provisional curves of pass 1 (the
   ramp itself before pass 1 was measured) followed by a grid of n x n x n
   RGB colours, n = NumIterativeGridPoints (red slowest; none for 0); after
   both, GetNextTarget gives 0 colours.

   The build: the display's white is the target white at the target
   luminance, lowered to what the display reaches at that white (with
   hit-target off: the brightest it reaches there); its black is the one the
   contrast ratio or black luminance asks for, never below the display's own
   black with the mean flare; the curves bring the greys from that black to
   the white along the tone curve (gamma, custom, sRGB, native or BT.1886
   over the black). With CIECAM02 on and the room's light measured, the
   exponent of a gamma, custom or BT.1886 curve is scaled by 0.69 over the
   surround factor of CIECAM02: the ratio of the room's light on a white
   surface (lux / pi) to the screen's white is average (0.69) from 0.2,
   dim (0.59) from 0.01, else dark (0.525). The profile ('mntr', RGB, XYZ
   connection space) describes the display through its curves: matrix and
   TRC (profile type 1), A2B0 / B2A0 tables (0) or both (2); 'wtpt' holds
   D50, the PCS illuminant, in version 4 and the display's white (Y 1) in
   version 2, 'lumi' its luminance, 'chad' the chosen adaptation of the
   display's white to D50; 'vcgt' the curves (linear for a display calibrated in
   hardware, whose curves go in the private tag 'kvlc', laid out as a table
   'vcgt'); 'meta' the parameters' dictionary (in version 2, which has no
   dictionary type, the private tag 'kvmd' holds it: see
   KvProfileGetMetaDataMap), 'mmod' when asked. ICC version 2 is written as
   2.4, 4 and 5 as 4.3; a version 4 file carries its MD5 profile ID.

   The functions the profiling program reads the status of return it (0 on
   success, a KV_ERR_* code) and take no error slot. A failure changes
   nothing in the object. */
KV_EXPORT KvHandle KvDisplayProfileObjectRefCreate(KvHandle params, int64_t* error);
/* Takes a copy of new parameters; the measured patches and flare stay. */
KV_EXPORT int64_t KvDisplayProfileObjectModifyParameters(KvHandle object, KvHandle params);
/* The next pass (above) as *count colours; *count 0 after the second. */
KV_EXPORT const KvHandle* KvDisplayProfileObjectGetNextTarget(KvHandle object, int32_t* count, int64_t* error);
/* The targets of a pass without moving on: kind 0 the first pass, kind 1
   the second (from the provisional curves once the first pass is measured,
   else linear); other kinds KV_ERR_BAD_PARAMETER. */
KV_EXPORT const KvHandle* KvDisplayProfileObjectGetTargetPreview(KvHandle object, int32_t* count, int32_t kind,
                                                                 int64_t* error);
/* The display RGB (clipped to 0..255) that shows each L*a*b* (D50) colour,
   through the built profile, else through the model of the patches measured
   so far; KV_ERR_TARGET_INVALID_DATA without black, white and primaries.
   `count` may be 0. */
KV_EXPORT const KvHandle* KvDisplayProfileObjectGetTargetForColors(KvHandle object, const KvHandle* labColors,
                                                                   int32_t count, int64_t* error);
/* Measured patches: RGB targets (0..255) and their emissive readings, XYZ in
   cd/m2 or spectral radiance (W/(sr m2 nm), 380 nm by 10 nm unless the
   colour says otherwise), accumulated over calls. */
KV_EXPORT int64_t KvDiplayProfileObjectSetPatches(KvHandle object, const KvHandle* rgbTargets,
                                                  const KvHandle* measurements, int32_t count);
/* Flare readings (XYZ in cd/m2 or spectral) of the screen showing black
   under the room's light; their mean is added to the display's black.
   `ambientLux` (-1 when none was measured, else >= 0) becomes the
   parameters' ambient illuminance. */
KV_EXPORT int64_t KvDiplayProfileObjectAddFlareMeasurements(KvHandle object, const KvHandle* flare, int32_t count,
                                                            double ambientLux);
/* Builds the curves and the profile from the measured patches;
   KV_ERR_TARGET_INVALID_DATA when black, white or a primary was not
   measured. */
KV_EXPORT int64_t KvDiplayProfileObjectBuildProfile(KvHandle object);
/* Writes the built profile to `path` (an engine string), whole or not at
   all, with the CxF3 text `cxfText` (an engine string; may be 0 or empty for
   none) byte for byte in its 'CxF ' tag. KV_ERR_TARGET_INVALID_DATA before a
   build. */
KV_EXPORT int64_t KvDisplayProfileObjectSaveProfile(KvHandle object, KvHandle cxfText, KvHandle path);
KV_EXPORT uint8_t KvDisplayProfileObjectRefRelease(KvHandle object);

/* ---- Display matching --------------------------------------------------
   The RGB colour space a display is matched to: 0 sRGB, 1 Adobe RGB,
   2 Rec. 709, 3 Rec. 601, 4 SMPTE-C, 5 DCI-P3, 7 native (the display's own
   primaries); other codes KV_ERR_BAD_PARAMETER. New parameters: native. */
KV_EXPORT KvHandle KvDisplayMatchingParamsCreate(int64_t* error);
KV_EXPORT uint8_t KvDisplayMatchingParamsSetRGBColorSpace(KvHandle params, int32_t colorSpace, int64_t* error);
KV_EXPORT uint8_t KvDisplayMatchingParamsRelease(KvHandle params);

/* A new Yxy colour (space 4) of the illuminant's white with Y 100. */
KV_EXPORT KvHandle KvComputeIlluminantYxy(KvHandle illuminant, int64_t* error);

/* The primary targets of a uniformity run: `channels` 15 (bits 0..3: white,
   red, green, blue) at `levels` 5 (255, 204, 153, 102, 51 of each, in that
   order, channel by channel): 20 RGB colours in an engine-owned array
   (valid until this thread's next call; never released by the caller).
   Other arguments KV_ERR_BAD_PARAMETER. */
KV_EXPORT const KvHandle* KvDisplayUniformityGetPrimaryTarget(int32_t channels, int32_t levels, int32_t* count,
                                                             int64_t* error);

/* ==== end of displays and display profiles ==== */

/* ======================================================================== */
/* ==== Profile queries, editable profiles, CMYK+n profiles =============== */
/* ======================================================================== */

/* ---- Profile queries -------------------------------------------------------
   `path` arguments are engine strings naming a profile file; `profile`
   arguments are KvProfileFromPathCreate handles. A damaged profile gives
   KV_ERR_NOT_VALID_ICC, an unreadable file KV_ERR_FILE_OPEN, a missing tag
   KV_ERR_NOT_PRESENT (50); nothing is written to the outputs then. */

/* A new name/value map of the profile's ICC metadata dictionary ('meta');
   empty when the profile has none. A version 2 profile of the engine keeps
   the same pairs in the private tag 'kvmd' (a dataType of UTF-8 text, one
   "name=value" line per pair, '%', '=' and line ends written as %25, %3D,
   %0A and %0D), read here when there is no 'meta'. */
KV_EXPORT KvHandle KvProfileGetMetaDataMap(KvHandle profile, int64_t* error);
/* The header's device attributes (bit 0: transparency, bit 1: matte,
   bit 2: negative, bit 3: black and white). */
KV_EXPORT uint64_t KvProfileGetDeviceAttributes(KvHandle profile, int64_t* error);
/* A new engine string with the CxF3 text the profile carries (the private
   tag 'CxF ', see below), byte for byte; KV_ERR_NOT_PRESENT when it has
   none, KV_ERR_BAD_VALUE when the tag is damaged or its text no UTF-8. */
KV_EXPORT KvHandle KvProfileGetCxfDataBuffer(KvHandle path, int64_t* error);
/* The L*a*b* (absolute, D50) of the solids of the extra inks of a profile of
   5 to 8 inks (spaces 13..16), through its A2B table, in channel order:
   *count new colours in an engine-owned array (valid until this thread's
   next call; release the colours with KvReleaseChart). KV_ERR_NOT_PRESENT
   for a profile without extra inks. `reserved` (may be NULL) receives 0. */
KV_EXPORT uint8_t KvProfileGetExtraColorData(KvHandle profile, int64_t* reserved, const KvHandle** colors,
                                             int32_t* count, int64_t* error);
/* Device colours and their L*a*b* (absolute, D50) through the profile's A2B
   table: the 328 patches of KvChartCreate type 5 for a CMYK profile, a cube
   of 9 steps a side (729) for an RGB profile. Two engine-owned arrays of
   *count new colours each (valid until this thread's next call; the colours
   are the caller's, KvReleaseChart). KV_ERR_NOT_PRESENT without an A2B
   table, KV_ERR_COLORSPACE_NOT_SUPPORTED for other spaces. */
KV_EXPORT uint8_t KvProfileGetColorDataFromAtoB(KvHandle path, const KvHandle** deviceColors,
                                                const KvHandle** labColors, int32_t* count,
                                                int64_t* error);
/* The Y of the device white over the Y of the device black (absolute
   colorimetry); KV_ERR_BAD_VALUE for a black of Y 0. */
KV_EXPORT uint8_t KvProfileGetContrastRatio(KvHandle path, double* ratio, int64_t* error);
/* The white the device shows, scaled so that Y is the luminance tag's
   ('lumi', cd/m2): the media white point ('wtpt'); in a version 4 profile
   whose 'wtpt' is the PCS white (D50), that taken back through its
   chromatic adaptation ('chad'). KV_ERR_NOT_PRESENT without 'wtpt' or
   'lumi'. */
KV_EXPORT uint8_t KvProfileGetWhiteXYZ(KvHandle path, double* X, double* Y, double* Z, int64_t* error);
/* The nine numbers of the chromatic adaptation tag ('chad'), row by row;
   KV_ERR_NOT_PRESENT without it. */
KV_EXPORT uint8_t KvProfileGetChromaticAdaptation(KvHandle profile, double* matrix, int64_t* error);
/* Whether the profile holds a tag of this signature ('lumi' is
   0x6C756D69). */
KV_EXPORT uint8_t KvIsTagInProfile(KvHandle path, uint32_t signature, int64_t* error);

/* The private tag of the CxF3 text: signature 'CxF ' (0x43784620), type
   'data' (flag 1, binary) holding the UTF-8 bytes without terminator. */
#define KV_CXF_TAG_SIGNATURE 0x43784620u

/* ---- Editable profiles -------------------------------------------------------
   A profile file held as its bytes: reading and setting XYZ tags, then saving
   with every other tag byte for byte as it was. */
KV_EXPORT KvHandle KvEditableICCProfileFromPathCreate(KvHandle path, int64_t* error);
/* The XYZ numbers of an XYZ-type tag as *count new XYZ colours (Y = 100 for
   1.0 in the tag) in an engine-owned array, valid until this thread's next
   call; the colours are the caller's. KV_ERR_NOT_PRESENT for a missing tag,
   KV_ERR_TYPE_MISMATCH for a tag of another type. */
KV_EXPORT const KvHandle* KvEditableICCProfileGetXYZTagValues(KvHandle profile, uint32_t signature,
                                                              int32_t* count, int64_t* error);
/* Sets (or adds) an XYZ-type tag to `count` (1..256) XYZ colours. A tag of
   another type is not replaced (KV_ERR_TYPE_MISMATCH). */
KV_EXPORT uint8_t KvEditableICCProfileSetXYZTagValues(KvHandle profile, uint32_t signature,
                                                      const KvHandle* colors, int32_t count,
                                                      int64_t* error);
/* Writes the profile to `path` (an engine string) atomically: the tags set
   are new, every other tag and the header keep their bytes (the header's
   size and, after a change, its profile id, which is then 0). */
KV_EXPORT uint8_t KvEditableICCProfileSaveToPath(KvHandle profile, KvHandle path, int64_t* error);
KV_EXPORT uint8_t KvEditableICCProfileRelease(KvHandle profile);

/* ---- CMYK+n profiles ---------------------------------------------------------
   Writes (replacing atomically) the output profile of CMYK with n = count - 5
   extra inks (spaces 13..16) at `path` (an engine string), both directions,
   from `count` (6..9) L*a*b* colours (D50): paper white, the solids of cyan,
   magenta, yellow and black, and the n extra solids, in that order. Its
   colorant table names the inks as the charts do ("Cyan" ... "Black", then
   "Ink 5" ...), with their solids; its gamut tag is the engine's gamut
   boundary of the profile. */
KV_EXPORT uint8_t KvProfileCmykPlusNCreate(const KvHandle* labColors, int32_t count, KvHandle path,
                                           int64_t* error);
/* Releases the handle of a built device profile. */
KV_EXPORT uint8_t KvDeviceProfileRelease(KvHandle deviceProfile);

/* ==== end of profile queries, editable profiles, CMYK+n profiles ==== */

/* ---- Printer-profile parameters: build settings, extra inks, brighteners ----
   Defaults of a new object beside those of VantorPrinting.h: smoothness 50,
   median smoothing off with overall median smoothing 50, grey
   neutralisation 0, 16-bit tables, no embedded profile version (-1),
   chromatic adaptation 2 (Bradford), no CxF3 data, no extra-ink names or
   ink generations, no brightener data, no viewing illuminant or backlight.
   Colour spaces: RGB (5), CMYK (9), CMYK+1..+4 (13..16) and 29 (the space
   the measurements have). Setters copy what they are given, so callers
   release what they made; getters of objects hand out new handles.

   Meaning in a build: smoothness (0..100) weights the fitted model's
   smoothness against the readings (50 is the engine's balance, 0 follows
   the readings most closely); median smoothing replaces each reading by a
   blend (overall median smoothing 0..100 percent) of itself and the median
   of its nearest neighbours in ink space; grey neutralisation (0..100
   percent) pulls near-neutral readings to a* = b* = 0; the bit depth (8 or
   16) is the precision of the profile's tables; the chromatic adaptation
   (2 Bradford, 3 Sharp, 4 CMCCAT2000, 5 CAT02) adapts spectral readings
   seen under the viewing illuminant to D50. */
KV_EXPORT void KvProfilePrinterParamsSetSmoothness(KvHandle params, double smoothness, int64_t* error);
KV_EXPORT double KvProfilePrinterParamsGetSmoothness(KvHandle params, int64_t* error);
KV_EXPORT void KvProfilePrinterParamsSetMedianOverallSmoothing(KvHandle params, double amount,
                                                               int64_t* error);
KV_EXPORT double KvProfilePrinterParamsGetMedianOverallSmoothing(KvHandle params, int64_t* error);
KV_EXPORT void KvProfilePrinterParamsSetUseMedianSmoothing(KvHandle params, uint8_t on, int64_t* error);
KV_EXPORT uint8_t KvProfilePrinterParamsGetUseMedianSmoothing(KvHandle params, int64_t* error);
KV_EXPORT void KvProfilePrinterParamsSetNeutralizeGray(KvHandle params, double amount, int64_t* error);
KV_EXPORT double KvProfilePrinterParamsGetNeutralizeGray(KvHandle params, int64_t* error);
/* 8 or 16. */
KV_EXPORT void KvProfilePrinterParamsSetTableBitDepth(KvHandle params, int32_t bits, int64_t* error);
KV_EXPORT int32_t KvProfilePrinterParamsGetTableBitDepth(KvHandle params, int64_t* error);
/* The ICC version of a profile embedded with the data: -1 none, 2 or 4;
   anything else (5 too) gives KV_ERR_BAD_PARAMETER. */
KV_EXPORT void KvProfilePrinterParamsSetEmbeddedProfileVersion(KvHandle params, int32_t version,
                                                               int64_t* error);
KV_EXPORT int32_t KvProfilePrinterParamsGetEmbeddedProfileVersion(KvHandle params, int64_t* error);
/* 2 Bradford, 3 Sharp, 4 CMCCAT2000, 5 CAT02. */
KV_EXPORT void KvProfilePrinterParamsSetChromaticAdaptation(KvHandle params, int32_t code,
                                                            int64_t* error);
KV_EXPORT int32_t KvProfilePrinterParamsGetChromaticAdaptation(KvHandle params, int64_t* error);
KV_EXPORT double KvProfilePrinterParamsGetGeometry(KvHandle params, int64_t* error);
/* A new name/value map with the custom attributes (empty when none were
   set); released by the caller. */
KV_EXPORT KvHandle KvProfilePrinterParamsGetCustomAttributes(KvHandle params, int64_t* error);
/* The 0..3 table-size index that the ...WithEnum setters take. */
KV_EXPORT int32_t KvProfilePrinterParamsGetTableSizeAToBEnum(KvHandle params, int64_t* error);
KV_EXPORT int32_t KvProfilePrinterParamsGetTableSizeBToAEnum(KvHandle params, int64_t* error);
/* Whether the built profile carries its measurement data as CxF3 text. */
KV_EXPORT void KvProfilePrinterParamsSetEnableCxfData(KvHandle params, uint8_t on, int64_t* error);
/* The names of the extra inks 1..count (engine strings, count 0..4; 0 clears
   them), which label the colorant table of a CMYK+n profile. */
KV_EXPORT void KvProfilePrinterParamsSetExtraColorNames(KvHandle params, const KvHandle* names,
                                                        int32_t count, int64_t* error);
/* The ink generation of extra ink `ink` (1..4). */
KV_EXPORT void KvProfilePrinterParamsSetExtraColorInkGeneration(KvHandle params, KvHandle inkGeneration,
                                                                int32_t ink, int64_t* error);
KV_EXPORT uint8_t KvProfilePrinterParamsHasExtraColorInkGeneration(KvHandle params, int32_t ink,
                                                                   int64_t* error);
/* A new ink generation; KV_ERR_NOT_PRESENT when the ink has none. */
KV_EXPORT KvHandle KvProfilePrinterParamsExtraColorInkGenerationCopy(KvHandle params, int32_t ink,
                                                                     int64_t* error);
/* Brightener data (a KvProfileREZParams object). GetREZParams gives a new
   object, or 0 with no error when the parameters carry none. */
KV_EXPORT void KvProfilePrinterParamsSetREZParams(KvHandle params, KvHandle rezParams, int64_t* error);
KV_EXPORT KvHandle KvProfilePrinterParamsGetREZParams(KvHandle params, int64_t* error);
/* The viewing environment prints are judged under. */
KV_EXPORT void KvProfilePrinterParamsSetViewIlluminant(KvHandle params, KvHandle viewingEnvironment,
                                                       int64_t* error);
KV_EXPORT uint8_t KvProfilePrinterParamsHasViewIlluminant(KvHandle params, int64_t* error);
/* A new viewing environment; KV_ERR_NOT_PRESENT when none is set. */
KV_EXPORT KvHandle KvProfilePrinterParamsViewIlluminantCopy(KvHandle params, int64_t* error);
/* The light box of transmissive media. */
KV_EXPORT void KvProfilePrinterParamsSetViewingBacklight(KvHandle params, KvHandle backlight,
                                                         int64_t* error);

/* ---- Extra-ink generation ----------------------------------------------------
   The curve gives the extra ink's amount (second coordinates, percent
   0..100) against where it comes in (first coordinates, 0..1), 1..256
   points, copied. Neutral amount and hue likeness are percentages 0..100. */
KV_EXPORT KvHandle KvInkGenerationCreate(int32_t preserveGamut, const double* first, const double* second,
                                         int32_t count, int64_t* error, double neutralAmount,
                                         double hueLikeness);
KV_EXPORT uint8_t KvInkGenerationRelease(KvHandle inkGeneration);
KV_EXPORT double KvInkGenerationGetNeutralAmount(KvHandle inkGeneration, int64_t* error);
KV_EXPORT double KvInkGenerationGetHueLikeness(KvHandle inkGeneration, int64_t* error);
KV_EXPORT uint8_t KvInkGenerationGetPreserveGamut(KvHandle inkGeneration, int64_t* error);
KV_EXPORT int32_t KvInkGenerationGetCurveNumberOfPoints(KvHandle inkGeneration, int64_t* error);
/* Copies min(count, the curve's points) points into the caller's buffers. */
KV_EXPORT uint8_t KvInkGenerationGetCurvePoints(KvHandle inkGeneration, double* first, double* second,
                                                int32_t count, int64_t* error);

/* ---- Black generation: maximum black ----------------------------------------
   KvBlackGenerationCreate's first argument is the use-maximum-black flag:
   the darkest neutral then takes full black whatever the curve's limit. A
   count of 0 (the arrays may be NULL) takes the preset curve of the type
   (black start 0, limit 100); type 8 is a custom curve and needs points. */
KV_EXPORT uint8_t KvBlackGenerationGetUseMaximumBlack(KvHandle blackGeneration, int64_t* error);

/* ---- Brightener (REZ) parameters ---------------------------------------------
   Colours are copied. Note the orders: SetGrayPatches takes the targets,
   then the readings without ultraviolet (M2), then those with it (M0);
   GetGrayPatches gives targets, M0, M2. Handed-out arrays belong to the
   engine and stay valid until the next call of the same function on the
   same thread; the colours in them are new and belong to the caller. A
   count of 0 clears what was set. */
KV_EXPORT KvHandle KvProfileREZParamsCreate(int64_t* error);
KV_EXPORT uint8_t KvProfileREZParamsRelease(KvHandle rezParams);
KV_EXPORT void KvProfileREZParamsSetREZCustomAttributes(KvHandle rezParams, KvHandle nameValueMap,
                                                        int64_t* error);
KV_EXPORT void KvProfileREZParamsSetGrayPatches(KvHandle rezParams, const KvHandle* targets,
                                                const KvHandle* m2, const KvHandle* m0, int32_t count,
                                                int64_t* error);
KV_EXPORT uint8_t KvProfileREZParamsGetGrayPatches(KvHandle rezParams, const KvHandle** targets,
                                                   const KvHandle** m0, const KvHandle** m2,
                                                   int32_t* count, int64_t* error);
KV_EXPORT void KvProfileREZParamsSetMeasuredUVSpectrals(KvHandle rezParams, const KvHandle* m0,
                                                        const KvHandle* m2, int32_t count, int64_t* error);
KV_EXPORT uint8_t KvProfileREZParamsGetMeasuredUVSpectrals(KvHandle rezParams, const KvHandle** m0,
                                                           const KvHandle** m2, int32_t* count,
                                                           int64_t* error);

/* ======================================================================== */
/* ==== CxF3 streams and marshalling ====================================== */
/* ======================================================================== */

/* ---- Streams -----------------------------------------------------------------
   A stream is one CxF3 document held by the engine (a handle, released with
   KvCxf3CloseStream). Colour groups are the ObjectType of the document's
   objects; a measurement (condition) is a ColorSpecification, named by its
   Id ("M1_Measurement_spec"). Errors beside those of Vantor.h:
   KV_ERR_CXF_NO_DATA (94) for a document without what was asked,
   KV_ERR_CXF_EXCEPTION (96) for text that is no readable CxF3 document,
   KV_ERR_COLORSPEC_ID_NOT_FOUND (111) and KV_ERR_COLORGROUP_ID_NOT_FOUND
   (112) for an unknown measurement or colour group,
   KV_ERR_NO_COLORSPEC_IN_COLORGROUP (100), KV_ERR_NO_COLORGROUP_FOR_COLORSPEC
   (110), KV_ERR_CXF_DATA_SIZE_MISMATCH (86) for lists of different lengths.
   Functions with a `message` address write a new engine string naming the
   element or group at fault there when they fail (the caller releases it);
   on success they leave it as it was.

   Arrays handed out (colours, names, colour spaces) belong to the engine and
   stay valid until this thread's next call of the same function; the
   colours and strings in them are new and belong to the caller
   (KvReleaseChart, KvUniStringRelease). Colours come back with their
   spectral range, emissive mark and "Location" user map. */
enum {
  KV_ERR_CXF_DATA_SIZE_MISMATCH = 86,
  KV_ERR_CXF_NO_DATA = 94,
  KV_ERR_CXF_EXCEPTION = 96,
  KV_ERR_NO_COLORSPEC_IN_COLORGROUP = 100,
  KV_ERR_NO_COLORGROUP_FOR_COLORSPEC = 110,
  KV_ERR_COLORSPEC_ID_NOT_FOUND = 111,
  KV_ERR_COLORGROUP_ID_NOT_FOUND = 112
};

/* A new, empty document. */
KV_EXPORT KvHandle KvCxf3OpenStream(int64_t* error);
/* Replaces the document with the one in `utf8` (NUL-terminated); on failure
   the document stays as it was. Reading is lenient: unqualified engine
   elements and elements out of order are taken, and a colour value that
   cannot be read is left out alone (a later failure it causes names it and
   its object). */
KV_EXPORT uint8_t KvCxf3ReadStream(KvHandle stream, const char* utf8, int64_t* error);
/* Why the last KvCxf3ReadStream of the stream refused its text (the element
   or value it could not read, or the XML error and its line): a new string
   at *text, or 0 when that read succeeded. */
KV_EXPORT uint8_t KvCxf3GetReadFailure(KvHandle stream, KvHandle* text, int64_t* error);
/* What the last read left out, one line per value naming its object and
   what is wrong with it: a new string at *text, or 0 when it left out
   nothing. */
KV_EXPORT uint8_t KvCxf3GetRefusedValues(KvHandle stream, KvHandle* text, int64_t* error);
/* The document as NUL-terminated UTF-8 text, kept by the stream until its
   next write or its close; `length` (may be NULL) receives its length in
   bytes. */
KV_EXPORT uint8_t KvCxf3WriteStream(KvHandle stream, const char** text, int64_t* length, int64_t* error);
KV_EXPORT uint8_t KvCxf3CloseStream(KvHandle stream, int64_t* error);
/* The creator and the application name and version that KvCxf3SetAppVersion
   wrote ("" when the file has none), read from the header only: three new
   engine strings. */
KV_EXPORT uint8_t KvCxf3GetFileVersionOnly(const char* utf8, KvHandle* creator, KvHandle* application,
                                           KvHandle* version, int64_t* error);
/* Stamps the header with "VantorAppName" and "VantorAppVersion". */
KV_EXPORT uint8_t KvCxf3SetAppVersion(KvHandle stream, KvHandle application, KvHandle version,
                                      int64_t* error);

/* ---- Adding ---------------------------------------------------------------------
   One object per colour, named group + index from 1. `params` (0, printer-
   or display-profile parameters): printer parameters with extra-ink names
   name the extra channels of 5- to 8-colour values. */
KV_EXPORT uint8_t KvCxf3AddColors(KvHandle stream, KvHandle objectType, const KvHandle* colors, int32_t count,
                                  KvHandle params, KvHandle* message, int64_t* error);
/* A measurement condition (a ColorSpecification of that Id, reflectance);
   adding one that exists changes nothing. */
KV_EXPORT uint8_t KvCxf3AddMeasurementCondition(KvHandle stream, KvHandle measurement, int64_t* error);
/* Colours of `group` measured under an added condition. */
KV_EXPORT uint8_t KvCxf3AddMeasuredColors(KvHandle stream, KvHandle group, KvHandle measurement,
                                          const KvHandle* colors, int32_t count, KvHandle* message,
                                          int64_t* error);
/* Printer- or display-profile parameters, kept with the document (a second
   call replaces them). */
KV_EXPORT uint8_t KvCxf3AddProfileParams(KvHandle stream, KvHandle params, int64_t* error);
/* The extra-ink names of printer parameters as the Names of objects of type
   objectType + "_SpotColor", which the group's 5- to 8-colour values refer
   to. */
KV_EXPORT uint8_t KvCxf3AddSpotColorNames(KvHandle stream, KvHandle objectType, KvHandle params,
                                          int64_t* error);
/* Name/value pairs of the document (added to those it has). Names must be
   XML names. */
KV_EXPORT uint8_t KvCxf3AddCustomAttributes(KvHandle stream, KvHandle map, int64_t* error);
/* Adds the document's pairs to the caller's map (none: nothing added). */
KV_EXPORT uint8_t KvCxf3GetCustomAttributes(KvHandle stream, KvHandle map, int64_t* error);

/* Version-1.0 layouts: targets as "Target", and the readings as
   "Measurement" (AddData, AddMeasurementDataWithCustomAttributes) or as
   "UVMeasurement" (M0) and "VISMeasurement" (M2); REZ grey patches as
   "GrayTarget", "GrayUVMeasurement", "GrayVISMeasurement". `params` and
   `map` may be 0; `reserved` is unused. */
KV_EXPORT uint8_t KvCxf3AddData(KvHandle stream, int32_t count, const KvHandle* measurements,
                                const KvHandle* targets, KvHandle params, KvHandle* message, void* reserved,
                                int64_t* error);
KV_EXPORT uint8_t KvCxf3AddUvInclUvExclData(KvHandle stream, int32_t count, const KvHandle* targets,
                                            const KvHandle* m0, const KvHandle* m2, KvHandle params,
                                            KvHandle map, KvHandle* message, int64_t* error);
KV_EXPORT uint8_t KvCxf3AddMeasurementDataWithCustomAttributes(KvHandle stream, int32_t count,
                                                               const KvHandle* m2, const KvHandle* targets,
                                                               KvHandle params, KvHandle map,
                                                               KvHandle* message, int64_t* error);
KV_EXPORT uint8_t KvCxf3AddREZData(KvHandle stream, int32_t count, const KvHandle* targets, const KvHandle* m0,
                                   const KvHandle* m2, int32_t grayCount, const KvHandle* grayTargets,
                                   const KvHandle* grayM0, const KvHandle* grayM2, KvHandle params,
                                   KvHandle map, KvHandle* message, int64_t* error);

/* ---- Reading -------------------------------------------------------------------- */
KV_EXPORT uint8_t KvCxf3GetVantorColorGroupNames(KvHandle stream, const KvHandle** names, int32_t* count,
                                                 int64_t* error);
KV_EXPORT uint8_t KvCxf3GetColorSpacesForGroupID(KvHandle stream, KvHandle group, const int32_t** spaces,
                                                 int32_t* count, int64_t* error);
/* The first colour value of each object of the group. */
KV_EXPORT uint8_t KvCxf3GetColors(KvHandle stream, KvHandle group, const KvHandle** colors, int32_t* count,
                                  int64_t* error);
/* The group's values in one colour space (objects without one are passed
   over; none at all: KV_ERR_CXF_NO_DATA). */
KV_EXPORT uint8_t KvCxf3GetColorsByColorSpace(KvHandle stream, KvHandle group, int32_t colorSpace,
                                              const KvHandle** colors, int32_t* count, int64_t* error);
/* Every value measured under the condition, in document order. */
KV_EXPORT uint8_t KvCxf3GetColorsByMeasurementID(KvHandle stream, KvHandle measurement, const KvHandle** colors,
                                                 int32_t* count, int64_t* error);
/* The object a colour handed out by a stream was read from: its ObjectType,
   Name and Id (new strings; an address may be NULL); KV_ERR_NOT_PRESENT for a
   colour that no document gave. */
KV_EXPORT uint8_t KvCxf3GetColorObject(KvHandle color, KvHandle* objectType, KvHandle* name, KvHandle* id,
                                       int64_t* error);
/* How many objects of the type the document holds, those without a value
   included (0 for a type it does not hold). */
KV_EXPORT uint8_t KvCxf3GetObjectCount(KvHandle stream, KvHandle objectType, int32_t* count, int64_t* error);
/* The condition of the group's measured values (a new string). */
KV_EXPORT uint8_t KvCxf3GetMeasurementID(KvHandle stream, KvHandle objectType, KvHandle* id, int64_t* error);
/* Every condition of the group's measured values, in document order. */
KV_EXPORT uint8_t KvCxf3GetMeasurementIDs(KvHandle stream, KvHandle objectType, const KvHandle** ids, int32_t* count,
                                          int64_t* error);
/* The group's values in one colour space measured under one condition, one
   per object (objects without one are passed over; none: KV_ERR_CXF_NO_DATA). */
KV_EXPORT uint8_t KvCxf3GetGroupColorsByMeasurementID(KvHandle stream, KvHandle objectType, KvHandle measurement,
                                                      int32_t colorSpace, const KvHandle** colors, int32_t* count,
                                                      int64_t* error);
/* The first group with values under the condition (a new string). */
KV_EXPORT uint8_t KvCxf3GetColorGroupForMeasurement(KvHandle stream, KvHandle measurement, KvHandle* group,
                                                    int64_t* error);
/* The profile parameters kept with the document. *params 0: a new object
   of the kind kept; display- or printer-profile parameters: filled from the
   document's parameters of the same kind. KV_ERR_CXF_NO_DATA when the
   document has none (of that kind). */
KV_EXPORT uint8_t KvCxf3GetDisplayProfileParams(KvHandle stream, KvHandle* params, int64_t* error);

/* ---- Measurement conditions -----------------------------------------------------
   Illumination 0 M0_Incandescent, 1 M1_Daylight, 2 M2_UVExcluded,
   3 M3_Polarized (with DevicePolarization), 4 Ambient; filter 1 Filter_None,
   2 Filter_UVExcluded, 3 Filter_UVD65, 4 Filter_Partial, 5 Filter_Custom;
   type 0 Spectrum_Emissive, 1 Spectrum_Reflectance, 2 Spectrum_Transmittance
   with device class 1 DeviceClass_Spot, 2 DeviceClass_Scanning (0 none).
   Getters give KV_ERR_NOT_PRESENT when the condition does not say. */
KV_EXPORT uint8_t KvCxf3SetMeasurementIllumination(KvHandle stream, KvHandle measurement, int32_t illumination,
                                                   int64_t* error);
KV_EXPORT uint8_t KvCxf3GetMeasurementIllumination(KvHandle stream, KvHandle measurement, int32_t* illumination,
                                                   int64_t* error);
KV_EXPORT uint8_t KvCxf3SetMeasurementFilterType(KvHandle stream, KvHandle measurement, int32_t filter,
                                                 int64_t* error);
KV_EXPORT uint8_t KvCxf3GetMeasurementFilterType(KvHandle stream, KvHandle measurement, int32_t* filter,
                                                 int64_t* error);
KV_EXPORT uint8_t KvCxf3SetMeasurementType(KvHandle stream, KvHandle measurement, int32_t type,
                                           int32_t deviceClass, int64_t* error);
/* The calibration standard of the conditions of a group's values: type 0
   none, 1 "KvGA", 2 `name` (an engine string). Get gives a new string, ""
   for none. */
KV_EXPORT uint8_t KvCxf3SetCalibrationStandard(KvHandle stream, KvHandle group, int32_t type, KvHandle name,
                                               int64_t* error);
KV_EXPORT uint8_t KvCxf3GetCalibrationStandard(KvHandle stream, KvHandle group, KvHandle* name, int64_t* error);

/* ---- Processing parameters -----------------------------------------------------
   Which colour groups an optimisation and the unmarshal functions read: a
   map from role keys ("M0MeasurementsObjectType", ...,
   "REZGrayValuesObjectType", "GrayUVIncludeObjectType",
   "REZGrayUVExcludeObjectType", ...) to group or condition names, and the
   selected group and condition (a role key of the map or a name). */
KV_EXPORT KvHandle KvCxf3ProcessFileParamsCreate(int64_t* error);
KV_EXPORT uint8_t KvCxf3ProcessFileParamsRelease(KvHandle params);
KV_EXPORT uint8_t KvCxf3ProcessFileParamsSetColorGroupNames(KvHandle params, KvHandle map, int64_t* error);
KV_EXPORT uint8_t KvCxf3ProcessFileParamsSetSelectedColorGroupName(KvHandle params, KvHandle name,
                                                                   int64_t* error);
KV_EXPORT uint8_t KvCxf3ProcessFileParamsSetSelectedColorSpecName(KvHandle params, KvHandle name,
                                                                  int64_t* error);

/* ---- CxF3 data of profiles -------------------------------------------------------
   A stream of the CxF3 text an ICC profile carries (KV_CXF_TAG_SIGNATURE);
   KV_ERR_NOT_PRESENT for a profile without. Closed with KvCxf3CloseStream. */
KV_EXPORT KvHandle KvCxf3ProfileOpenStream(KvHandle iccPath, int64_t* error);
KV_EXPORT uint8_t KvCxf3ProfileGetVersionInfo(KvHandle stream, KvHandle* creator, KvHandle* application,
                                              KvHandle* version, int64_t* error);
/* The text as the profile carries it (a new string). */
KV_EXPORT uint8_t KvCxf3ProfileGetCxfData(KvHandle stream, KvHandle* text, int64_t* error);

/* ---- Marshalling ------------------------------------------------------------------
   Marshal functions give a new engine string with a CxF3 text (0 on
   failure); unmarshal functions read a text (an engine string) into
   `stream`, replacing its document, and hand out what the matching writer
   put in. Parameters come back as new objects. */
KV_EXPORT KvHandle KvMarshalProfileParamsToCxf3(KvHandle params, KvHandle* message, int64_t* error);
KV_EXPORT KvHandle KvUnmarshalProfileParamsFromCxf3(KvHandle stream, KvHandle text, KvHandle* message,
                                                    int64_t* error);
/* What KvCxf3AddData wrote: *measurements NULL when the text has none.
   `processParams` (0 or processing parameters) selects the measurements'
   group or condition and where REZ grey patches are read from; *params is 0
   when the text carries no parameters. */
KV_EXPORT uint8_t KvDataUnmarshalFromCxf3(KvHandle stream, KvHandle text, const KvHandle** measurements,
                                          const KvHandle** targets, int32_t* count, KvHandle* params,
                                          KvHandle* message, KvHandle processParams, int64_t* error);
/* Targets, the measurements ("Measurement" or, failing that, "VISMeasurement";
   NULL when none) and the custom attributes (into `map`). */
KV_EXPORT uint8_t KvPatchDataWithCustomAttributesUnmarshalFromCxf3(KvHandle stream, KvHandle text,
                                                                   const KvHandle** targets, int32_t* count,
                                                                   const KvHandle** measurements, KvHandle map,
                                                                   KvHandle* message, int64_t* error);
/* What KvCxf3AddMeasurementDataWithCustomAttributes wrote. */
KV_EXPORT uint8_t KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(
    KvHandle stream, KvHandle text, const KvHandle** measurements, const KvHandle** targets, int32_t* count,
    KvHandle processParams, KvHandle map, KvHandle* message, int64_t* error);
/* What KvCxf3AddREZData wrote. */
KV_EXPORT uint8_t KvREZDataUnMarshalFromCxf3(KvHandle stream, KvHandle text, int32_t* count,
                                             const KvHandle** targets, const KvHandle** m0, const KvHandle** m2,
                                             int32_t* grayCount, const KvHandle** grayTargets,
                                             const KvHandle** grayM0, const KvHandle** grayM2, KvHandle map,
                                             KvHandle* message, int64_t* error);
/* A control wedge and a reference chart (count 0: none), M2 readings. */
KV_EXPORT KvHandle KvPrinterQAWorkflowMarshalToCxf3(int32_t wedgeCount, const KvHandle* wedgeTargets,
                                                    const KvHandle* wedgeM2, int32_t referenceCount,
                                                    const KvHandle* referenceTargets,
                                                    const KvHandle* referenceM2, KvHandle map,
                                                    KvHandle* message, int64_t* error);
KV_EXPORT uint8_t KvPrinterQAWorkflowUnMarshalFromCxf3(KvHandle stream, KvHandle text, int32_t* wedgeCount,
                                                       const KvHandle** wedgeTargets, const KvHandle** wedgeM2,
                                                       int32_t* referenceCount,
                                                       const KvHandle** referenceTargets,
                                                       const KvHandle** referenceM2, KvHandle map,
                                                       KvHandle* message, int64_t* error);
/* Ambient readings with their display-profile parameters (may be 0). */
KV_EXPORT KvHandle KvAmbientDataMarshalToCxf3(int32_t count, const KvHandle* colors, KvHandle displayParams,
                                              KvHandle* message, int64_t* error);
KV_EXPORT uint8_t KvAmbientDataUnmarshalFromCxf3(KvHandle stream, KvHandle text, const KvHandle** colors,
                                                 int32_t* count, KvHandle* displayParams, KvHandle* message,
                                                 int64_t* error);
/* Two sets of emissive readings with their targets ("Measurement" and
   "Target", then "Measurement2" and "Target2"; the second may be empty),
   with display-profile parameters (may be 0). */
KV_EXPORT KvHandle KvDisplayDataMarshalToCxf3(int32_t firstCount, const KvHandle* firstEmissive,
                                              const KvHandle* firstTargets, int32_t secondCount,
                                              const KvHandle* secondEmissive, const KvHandle* secondTargets,
                                              KvHandle displayParams, KvHandle* message, int64_t* error);

/* ==== end of CxF3 streams and marshalling ==== */

/* ======================================================================== */
/* ==== Images ============================================================ */
/* ======================================================================== */

/* An engine image: 8 bits a sample, samples interleaved, rows top-down; grey
   (1 sample, 0 black), RGB (3) or CMYK (4, 0 no ink), with the ICC profile
   embedded in the file it was read from. TIFF files are read by libtiff
   (strips or tiles, either planar layout; palette, YCbCr and inverted grey
   as RGB; extra samples such as alpha dropped), PNG and JPEG files by Qt,
   each recognised by its content.
   Errors: KV_ERR_FILE_OPEN for a file that cannot be opened;
   KV_ERR_OUT_OF_RANGE for a picture beyond the limits of Vantor.h
   (KV_IMAGE_MAX_SIDE, KV_IMAGE_MAX_PIXELS), found from its header before a
   pixel is decoded; 46 (KV_ERR_BAD_VALUE) for samples of other than 8 bits
   (16-bit pictures; a PNG's from its header too);
   58 for a file that is no TIFF, PNG or JPEG; 72 for a damaged picture;
   KV_ERR_COLORSPACE_NOT_SUPPORTED for other colour spaces (CIELab TIFF).
   No function writes part of a file: a failed save leaves what was there. */
enum {
  KV_ERR_IMAGE_INVALID_FILE_FORMAT = 58,
  KV_ERR_IMAGE_SAVE = 71,
  KV_ERR_IMAGE_READING = 72,
  KV_ERR_IMAGE_PROFILE = 99,  /* the embedded profile cannot be used */
  KV_ERR_IMAGE_NO_EMBEDDED_PROFILE = 100
};
/* options: 0. */
KV_EXPORT KvHandle KvVantorImageCreateFromFile(KvHandle path, int32_t options, int64_t* error);
/* A white image (255 for grey and RGB, 0 for CMYK) without a profile;
   samples per pixel and colour space must agree (1 KV_CS_GREY, 3 KV_CS_RGB,
   4 KV_CS_CMYK), else KV_ERR_COLORSPACE_MISMATCH; within the limits of
   Vantor.h (KV_IMAGE_MAX_SIDE, KV_IMAGE_MAX_PIXELS), else KV_ERR_OUT_OF_RANGE. */
KV_EXPORT KvHandle KvVantorImageCreateAndSetup(int32_t width, int32_t height, int32_t samplesPerPixel,
                                              int32_t colorSpace, int64_t* error);
/* Releases the image. */
KV_EXPORT uint8_t KvVantorImageClear(KvHandle image);
/* Scales to width x height by area averaging (mode 0, the only one); the
   profile stays. Note the order: height before width. */
KV_EXPORT uint8_t KvVantorImageResize(KvHandle image, int32_t mode, int32_t height, int32_t width,
                                      int64_t* error);
/* An LZW TIFF with the image's profile, written atomically. */
KV_EXPORT uint8_t KvVantorImageSaveAsTiff(KvHandle image, KvHandle path, int64_t* error);
KV_EXPORT int32_t KvVantorImageGetWidth(KvHandle image, int64_t* error);
KV_EXPORT int32_t KvVantorImageGetHeight(KvHandle image, int64_t* error);
KV_EXPORT int32_t KvVantorImageGetSamplesPerPixel(KvHandle image, int64_t* error);
/* KV_CS_GREY, KV_CS_RGB or KV_CS_CMYK. */
KV_EXPORT int32_t KvVantorImageGetColorSpace(KvHandle image, int64_t* error);
/* The size in bytes of the embedded profile; 0 without one. */
KV_EXPORT int64_t KvVantorImageGetICCProfileSize(KvHandle image, int64_t* error);
/* Row `row` (0 the top) of width x samples bytes, readable and writable;
   valid until the image changes (Resize, an applied preview, Clear). */
KV_EXPORT uint8_t* KvVantorImageGetRowPointer(KvHandle image, int32_t row, int64_t* error);

/* ---- Print preview of an image ------------------------------------------------
   Transforms released with KvPrintPreviewTransformRelease. The image's
   colours are read perceptually through its profile (sRGB for RGB and grey
   images without one; a CMYK image needs one: 100). The L*a*b* profile
   must be a readable L*a*b* profile. The CMYK transform separates for the
   printer of `cmykProfilePath`; the L*a*b* one makes an RGB proof. */
KV_EXPORT KvHandle KvGetPrintPreviewTransformPerceptualCMYKWithVantorImage(KvHandle labProfilePath,
                                                                          KvHandle cmykProfilePath, KvHandle image,
                                                                          int64_t* error);
KV_EXPORT KvHandle KvGetPrintPreviewTransformPerceptualLabWithVantorImage(KvHandle labProfilePath, KvHandle image,
                                                                         int64_t* error);
/* Renders `image` into `output`, an image of the same width and height,
   which takes the result's layout: through a CMYK transform the separation
   (4 samples, CMYK, the printer's profile embedded); through an L*a*b* one
   the proof (3 samples, sRGB, its profile embedded). blackType 0..3,
   curveType 0..8, reserved 4; totalInk 0..400 percent; saturation and
   contrast 0..100 with 50 keeping the image's (0 halves, 100 doubles);
   neutralizeGray 0..100 percent pull of near-neutrals to grey; blackWidth
   finite (the curve's points carry the black); the black curve as `count`
   (2..4096) points K (0..100) against L (0..100, strictly monotonic). */
KV_EXPORT uint8_t KvApplyPrintPreviewWithVantorImage(KvHandle transform, KvHandle image, KvHandle output,
                                                     int32_t blackType, int32_t curveType, int32_t reserved,
                                                     double totalInk, double saturation, double contrast,
                                                     double neutralizeGray, double blackWidth, int32_t count,
                                                     const double* kCurve, const double* lCurve, int64_t* error);

/* ---- Colours and profiles of image files --------------------------------------
   The number of colours KvExtractColorsFromImage gives (1..256, 8 until
   set); 0 refuses another count and keeps the last. Engine-wide. */
KV_EXPORT uint8_t KvSetMaximumColorCountForImageExtraction(int32_t count);
/* The n dominant colours of the image file as n L*a*b* triples (D50,
   relative colorimetric from its profile, sRGB for RGB and grey without
   one, 100 for CMYK without one), the most
   frequent first: k-means over the pixels, seeded with the most frequent
   colour and then each time the colour that weight times distance favours.
   KV_ERR_OUT_OF_RANGE when the image has fewer distinct colours than n;
   nothing is written on error. */
KV_EXPORT uint8_t KvExtractColorsFromImage(KvHandle imagePath, double* labValues, int64_t* error);
/* Writes the profile embedded in the image file (of any bit depth) to
   `outputPath`, byte for byte (100 without one). */
KV_EXPORT uint8_t KvPixelMapExtractProfileFromImage(KvHandle imagePath, KvHandle outputPath, int64_t* error);
/* Converts the image file from its embedded profile to the grey, RGB or CMYK
   profile at `profilePath` (perceptual) and writes it as a TIFF with that
   profile. status: 0, 100 without an embedded profile, 46 for 16 bits. */
KV_EXPORT uint8_t KvImageTransform(KvHandle imagePath, KvHandle profilePath, KvHandle outputPath, int64_t* status);
/* Writes the 8-bit TIFF `imagePath` to `outputPath` (the same path
   replaces it) with the profile at `profilePath` embedded, byte for byte,
   in place of any it had; pixels, resolution (a tag Vantor.h does not count
   is left out), description and ink names are kept. The file is replaced atomically. KV_ERR_COLORSPACE_MISMATCH when the
   profile's colour space is not the pixels' (grey, RGB, CMYK, 5 to 8 inks),
   KV_ERR_OPEN_PROFILE for a file that is no profile, the image errors of
   the readers otherwise; nothing is written on error. */
KV_EXPORT uint8_t KvImageEmbedProfile(KvHandle imagePath, KvHandle profilePath, KvHandle outputPath,
                                      int64_t* error);

/* ==== end of images ==== */
/* ==== Progress controls ================================================= */
/* ======================================================================== */

/* A progress control follows one long build (printer profiles, device
   links, optimisations): the build raises its value from 0 to the maximum
   and checks between stages whether it was stopped. A stopped build ends
   with KV_ERR_STOPPED_BY_USER, no handle and no file. Any thread may read
   or stop a control while a build runs; a running build holds its own
   reference, so releasing the control meanwhile is safe. */
enum { KV_ERR_STOPPED_BY_USER = 53 };

/* A new control of `maximum` (> 0; the programs pass 100) at value 0;
   KV_ERR_BAD_PARAMETER for another maximum. */
KV_EXPORT KvHandle KvProgressControlObjectCreate(int32_t maximum, int64_t* error);
/* The current value, 0..maximum (never falling during a build); -1 on
   error. */
KV_EXPORT int32_t KvProgressControlGetCurrentValue(KvHandle control, int64_t* error);
/* Stops the builds bound to the control (now or later); 1 on success. */
KV_EXPORT uint8_t KvProgressControlStopProcess(KvHandle control, int64_t* error);
KV_EXPORT uint8_t KvProgressControlObjectRelease(KvHandle control);

/* ==== end of progress controls ==== */

/* ======================================================================== */
/* ==== Device links, brightener correction, spot clusters, light ========= */
/* ======================================================================== */

/* ---- Device-link parameters --------------------------------------------------
   A device link converts the device values of one printing condition into
   those of another. The engine names the two sides by what the link does:
   the target side is the condition whose device values the link takes (its
   input), the source side the condition it writes device values for (its
   output). Each side is known by its measured chart: device values (RGB 5
   or CMYK 9, the side's colour space) and their readings (L*a*b*, XYZ or
   spectral; absolute, D50).

   Setters return 1 and change the parameters, or 0 and an error with
   nothing changed: KV_ERR_INVALID_HANDLE / KV_ERR_TYPE_MISMATCH for a
   handle that is no link parameters, KV_ERR_OUT_OF_RANGE for a number
   outside its range. Defaults: version 4, no embedded-profile version (-1),
   relative colorimetric mapping (1), no ink limit (the output side's own
   400 %), link type 0 with the engine's default black generation, 17 grid
   points, saturation and contrast 50 (neutral) and smoothing 50 on both
   sides, no preserved colours. */

/* Link types. */
enum {
  kKvLinkType_BlackGenParameters = 0,  /* black by the black generation */
  kKvLinkType_PreserveBlackChannel = 1, /* input black stays black (CMYK to CMYK) */
  kKvLinkType_SpectralMatch = 2         /* the input's readings reproduced as measured, paper included */
};

/* `sourceSpace` and `targetSpace`: 5 RGB or 9 CMYK, else
   KV_ERR_COLORSPACE_NOT_SUPPORTED. */
KV_EXPORT KvHandle KvLinkProfileParamsCreate(int32_t sourceSpace, int32_t targetSpace, int64_t* error);
KV_EXPORT uint8_t KvLinkProfileParamsRelease(KvHandle params);
/* The measured chart of one side (replacing any set before): `count`
   (>= 1) device values in the side's colour space
   (KV_ERR_COLORSPACE_MISMATCH otherwise) and as many readings. The colours
   are copied. */
KV_EXPORT uint8_t KvLinkProfileParamsSetSourceData(KvHandle params, const KvHandle* deviceColors,
                                                   const KvHandle* measuredColors, int32_t count, int64_t* error);
KV_EXPORT uint8_t KvLinkProfileParamsSetTargetData(KvHandle params, const KvHandle* deviceColors,
                                                   const KvHandle* measuredColors, int32_t count, int64_t* error);
/* ICC version of the link, 2 or 4 (else KV_ERR_INVALID_VERSION); the
   version of the side profiles the link records in its metadata, 2 or 4
   (-1 none). */
KV_EXPORT uint8_t KvLinkProfileParamsSetProfileVersion(KvHandle params, int32_t version, int64_t* error);
KV_EXPORT uint8_t KvLinkProfileParamsSetEmbeddedProfileVersion(KvHandle params, int32_t version,
                                                               int64_t* error);
/* 0 absolute colorimetric (paper to paper as measured), 1 relative
   colorimetric, 2 relative colorimetric with black-point compensation,
   3 perceptual (the input's range of lightness and chroma fitted into the
   output's gamut). */
KV_EXPORT uint8_t KvLinkProfileParamsSetGamutMapping(KvHandle params, int32_t mapping, int64_t* error);
/* Total ink of the output in percent, 1..400 (CMYK output only:
   KV_ERR_COLORSPACE_MISMATCH for an RGB output side). */
KV_EXPORT uint8_t KvLinkProfileParamsSetInkLimit(KvHandle params, int32_t totalPercent, int64_t* error);
/* kKvLinkType_*; preserving the black channel needs CMYK on both sides
   (KV_ERR_COLORSPACE_NOT_SUPPORTED). */
KV_EXPORT uint8_t KvLinkProfileParamsSetLinkType(KvHandle params, int32_t linkType, int64_t* error);
/* The black generation of the output's CMYK (copied). */
KV_EXPORT uint8_t KvLinkProfileParamsSetBlackGeneration(KvHandle params, KvHandle blackGeneration,
                                                        int64_t* error);
/* Grid points of the link's table on each input axis, 2..33. */
KV_EXPORT uint8_t KvLinkProfileParamsSetTableDimensions(KvHandle params, int32_t gridPoints, int64_t* error);
/* Keeps one ink or ink pair pure from CMYK to CMYK: component 0 cyan,
   1 yellow, 2 magenta, 3 black, 4 red (M+Y), 5 green (C+Y), 6 blue (C+M).
   `toneRange` (0..100): the input ramp, in percent of the ink(s), that
   stays pure; `colorRange` (0..100): how much of the other inks (percent)
   an input may carry and still be drawn towards the pure output, fading
   to none at that amount; `solidMapping`: 1 the input's solid prints the
   output's solid, with the tones between matched by their distance from
   paper, 2 the tones matched colorimetrically (the solid may take less or,
   clipped, all of the ink), 3 the ink amounts unchanged. A component set
   again replaces its settings; sides that are not both CMYK ignore them. */
KV_EXPORT uint8_t KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(
    KvHandle params, int32_t component, int32_t toneRange, int32_t colorRange, int32_t solidMapping,
    int64_t* error);
/* Perceptual rendering of each side, 0..100 with 50 neutral: the target
   side's values shape how its colours are read, the source side's how they
   are rendered. Smoothing 0..100 (50 the balance) of the fit of each
   side's chart. */
KV_EXPORT uint8_t KvLinkProfileParamsSetSourcePerceptualSaturation(KvHandle params, double value, int64_t* error);
KV_EXPORT uint8_t KvLinkProfileParamsSetSourcePerceptualContrast(KvHandle params, double value, int64_t* error);
KV_EXPORT uint8_t KvLinkProfileParamsSetSourceSmoothing(KvHandle params, double value, int64_t* error);
KV_EXPORT uint8_t KvLinkProfileParamsSetTargetPerceptualSaturation(KvHandle params, double value, int64_t* error);
KV_EXPORT uint8_t KvLinkProfileParamsSetTargetPerceptualContrast(KvHandle params, double value, int64_t* error);
KV_EXPORT uint8_t KvLinkProfileParamsSetTargetSmoothing(KvHandle params, double value, int64_t* error);

/* ---- Device links --------------------------------------------------------------
   Builds the device link of the parameters and writes it (atomically) to
   `path` (an engine string): ICC class 'link', creator "kvcm", the version
   asked for, input the target side's colour space, output the source
   side's, one table (AToB0) of the grid points asked for, the pairs of
   `map` (0: none) in its metadata dictionary ('meta'; 'kvmd' in version 2,
   see KvProfileGetMetaDataMap). `control` (0: none) is a progress control, raised from 0 to its maximum; a stop sent through
   it ends the build with KV_ERR_STOPPED_BY_USER (53), no handle and no file. A side
   without data gives KV_ERR_NOT_PRESENT, a chart too small or too uneven to
   model KV_ERR_BAD_VALUE. Returns a device-profile handle naming the file
   (KvDeviceProfileRelease). */
KV_EXPORT KvHandle KvLinkProfileCreateAdv(KvHandle params, KvHandle path, KvHandle map, KvHandle control,
                                          int64_t* error);

/* ---- Reading device links -------------------------------------------------------
   A device link (ICC class 'link', any maker) opened for reading from the
   file at `path` (an engine string): KV_ERR_FILE_OPEN for no readable file,
   KV_ERR_NOT_VALID_ICC (31) for bytes that are no profile, a profile of
   another class or a link whose table (AToB0) LittleCMS cannot use. Close
   it with KvLinkClose (KV_ERR_INVALID_HANDLE for a handle that is no open
   link). */
KV_EXPORT KvHandle KvLinkOpen(KvHandle path, int64_t* error);
KV_EXPORT uint8_t KvLinkClose(KvHandle link, int64_t* error);
/* The link's input and output colour spaces: KV_CS_RGB, KV_CS_CMYK,
   KV_CS_5COLOR .. KV_CS_8COLOR, else KV_CS_NONE. */
KV_EXPORT int32_t KvGetLinkInputColorSpace(KvHandle link, int64_t* error);
KV_EXPORT int32_t KvGetLinkOutputColorSpace(KvHandle link, int64_t* error);
/* The link's first curves (its table's leading curve set), 256 points per
   input channel at 0, 1/255 .. 1, interleaved by channel (value k belongs to
   channel k mod n), 0..1; straight lines when the link has none. The array
   belongs to the link and stays valid until the next call of this function
   on it or its close. */
KV_EXPORT uint8_t KvGetLinkInputCurve(KvHandle link, const double** values, int64_t* count, int64_t* error);
/* The rest of the link (every stage after the first curves) evaluated at
   each node of its table: *gridPoints nodes per input axis (a table-less
   link is sampled at 17), the first input slowest, one value (0..1) per
   output channel; *count values in all. Kept like the curves. */
KV_EXPORT uint8_t KvGetLinkRenderedData(KvHandle link, const double** values, int64_t* count,
                                        int32_t* gridPoints, int64_t* error);

/* ---- Brightener correction -------------------------------------------------------
   Readings of `count` patches with the paper's optical brightener excited
   (M0, ultraviolet included) and without (M2, ultraviolet excluded),
   spectral with the same wavelengths. Each patch's brightener share
   (M0 - M2) is added to its M2 reading: *countOut corrected spectral
   colours (copies of the M2 readings otherwise) in an engine-owned array
   (valid until this thread's next call; release the colours with
   KvReleaseChart). The neutral grey references carry no brightener: the
   relative difference they show between the modes is the instrument's own
   and is taken out of every patch's share. `grayColors` holds the
   `grayCount` grey patches' readings, each patch's M0 reading followed by
   its M2 reading; `grayIndices` (`indexCount`, 0..4) names the patches of
   the references N8, N6.5, N5 and N3.5 in that order, -1 for one that is
   missing. With M0 = M2 the result is M2. */
KV_EXPORT const KvHandle* KvOpticalBrightenerSpectralValuesCreate(
    const KvHandle* m0, const KvHandle* m2, int32_t count, int32_t grayCount, const KvHandle* grayColors,
    int32_t* countOut, const int32_t* grayIndices, int32_t indexCount, int64_t* error);

/* ---- Spot clusters -------------------------------------------------------------
   Per spot colour (L*a*b* D50, or any colour the L*a*b* profile converts),
   its device values through the printer profile at `profilePath`
   (relative colorimetric), then its neighbours in steps of 2.5 % ink:
   mode 0 4, 1 8, 2 16, 3 24 (KV_ERR_OUT_OF_RANGE else). Each neighbour
   moves one ink: one step on every ink before two, the inks that change
   the colour most first, up then down; a step out of 0..100 % is passed
   over for the next. The device colours,
   spot by spot, the spot's own first, in an engine-owned array as above.
   `labProfilePath` names the L*a*b* profile the spots are given in. */
KV_EXPORT const KvHandle* KvSpotClusterCreateSpecifiedCount(KvHandle profilePath, KvHandle labProfilePath,
                                                            const KvHandle* spots, int32_t count,
                                                            int32_t* countOut, int32_t mode, int64_t* error);

/* ---- Light metrics ----------------------------------------------------------------
   36 values, 380..730 nm every 10 nm. */
/* The correlated colour temperature (kelvin) of a reflectance seen under
   the equal-energy illuminant E. */
KV_EXPORT double KvGetColorTempFromSpectralReflectance(const double* values, int64_t* error);
/* The CIE general colour rendering index Ra (CIE 13.3) of a light's
   relative spectral power; start and interval in nm (0 for 380 and 10),
   every wavelength on the 5 nm grid from 380 to 780 nm
   (KV_ERR_SPECTRAL_PARAMS_MISMATCH otherwise); KV_ERR_OUT_OF_RANGE for a
   light whose colour temperature lies outside 1667..25000 K. */
KV_EXPORT double KvGetCRIFromSpectral(const double* values, int32_t startNm, int32_t intervalNm, int64_t* error);
/* Illuminance in lux of spectral irradiance in W m^-2 nm^-1. */
KV_EXPORT double KvGetLUXFromSpectral(const double* values, int64_t* error);

/* ==== end of device links, brightener correction, spot clusters, light ==== */
/* ==== Printer-profile builds with progress controls ====================== */
/* ======================================================================== */

/* Builds the printer profile of `count` patches and writes it, whole or not
   at all, at `outputPath` (an engine string); returns its device profile
   (KvDeviceProfileRelease). Targets: RGB (0..255), CMYK or CMYK+1..+4
   (13..16; percent), all of one space, which the parameters' colour space
   (or 29) must match; extra inks need their solids and ramps among the
   patches and are separated by their ink generations (a colour of an extra
   ink's hue beyond half its chroma takes it without one), named in the
   colorant table by the parameters' extra-ink names;
   measurements: L*a*b*, LCh, XYZ or spectral colours, entry j measuring
   target j. The parameters (0: the defaults) give the table sizes, bit
   depth, version (2 or 4), ink limit and black generation, smoothing and
   the viewing illuminant with its chromatic adaptation: spectral readings
   are seen under it and adapted to D50, and the adaptation of its white to
   D50 becomes the 'chad' tag. Brightener data in the parameters (readings
   with and without ultraviolet, by position) correct the readings for the
   ultraviolet of the viewing light. With CxF3 data enabled, the stream's
   text (0: none) is embedded byte for byte (KV_CXF_TAG_SIGNATURE); the map
   (0: none) becomes the ICC metadata dictionary ('meta'; 'kvmd' in version
   2, see KvProfileGetMetaDataMap). `control` (0: none) follows the build. Errors: KV_ERR_BAD_PARAMETER for no patches,
   KV_ERR_COLORSPACE_MISMATCH, KV_ERR_COLORSPACE_NOT_SUPPORTED (5 to 8
   inks), KV_ERR_BAD_VALUE for unusable readings, KV_ERR_FILE_CREATE,
   KV_ERR_STOPPED_BY_USER. */
KV_EXPORT KvHandle KvCxf3CreateProfileAdv(KvHandle stream, const KvHandle* targets, const KvHandle* measurements,
                                          KvHandle outputPath, int32_t count, KvHandle params, KvHandle metadata,
                                          KvHandle control, int64_t* error);
/* A transmissive (film) profile seen in a light box. `lightBoxSpectra`:
   `lightBoxCount` spectral readings of the light box alone (their mean is
   its light); `measurements`: per patch, a spectral reading of the light
   box through it (`readingKind` 1) or its transmittance (0). The film is
   seen in the parameters' viewing backlight, else in the light box's light
   times `lightFactor`, which for a translucent medium (`media` 5; 4 is a
   clear one) passes the diffuser whose reflectance over white
   (`reflectiveSpot`) and over black (`backSpot`, 0 for none) give its
   transmittance. The profile's device attributes say transparency (see
   KvProfileGetDeviceAttributes). The rest as KvCxf3CreateProfileAdv. */
KV_EXPORT KvHandle KvCxf3CreateProfileWithBacklightAdv(
    KvHandle stream, const KvHandle* lightBoxSpectra, KvHandle reflectiveSpot, const KvHandle* targets,
    const KvHandle* measurements, KvHandle backSpot, double lightFactor, int32_t readingKind, int32_t media,
    KvHandle outputPath, int32_t count, int32_t lightBoxCount, KvHandle params, KvHandle metadata,
    KvHandle control, int64_t* error);
/* Refines the CMYK printer profile at `profilePath` with new readings of
   `count` patches and writes the result at `outputPath` (same version,
   table sizes and ink rules); the correction is scaled back so the result
   fits the new readings at least as well as the old profile. The readings
   the profile carries as CxF3 text ("Target" with the group or condition
   `processParams` selects, 0: "Measurement") hold the correction where no
   new reading lies near. With CxF3 data enabled in `params`, the profile's
   CxF3 text is carried over; `metadata` as for a build. Errors as for a
   build, KV_ERR_COLORSPACE_NOT_SUPPORTED for other than CMYK patches, and
   KV_ERR_FILE_OPEN / KV_ERR_NOT_VALID_ICC for the profile. */
KV_EXPORT KvHandle KvProfileCreateOptimizedAdv(KvHandle profilePath, const KvHandle* targets,
                                               const KvHandle* measurements, KvHandle outputPath, int32_t count,
                                               KvHandle params, KvHandle control, KvHandle metadata,
                                               KvHandle processParams, int64_t* error);
/* `count` device colours of the output profile's space (CMYK: spread over
   device space within the most ink its separations use, with paper,
   solids, overprints and ramps; CMYK+n: three quarters so, the rest the
   extra inks' ramps and the extra inks over CMYK; RGB: a cube and greys)
   for an optimisation chart: an engine-owned array valid until this thread's next call, the
   colours the caller's (KvReleaseChart). KV_ERR_OUT_OF_RANGE for a count
   too small for the fixed patches. */
KV_EXPORT const KvHandle* KvOptimizedTargetCreateFromProfile(KvHandle profilePath, int32_t count, int64_t* error);

/* ==== end of printer-profile builds with progress controls ==== */

/* ======================================================================== */
/* ==== Scanner input profiles ============================================ */
/* ======================================================================== */

/* ---- Input-profile parameters ------------------------------------------------
   The settings of a scanner profile build and, once a build has run with
   them, its figures. */
enum {
  /* The build wrote the profile and its statistics, but the two lightest
     neutral patches read full scale in every channel: the scan was
     overexposed. The handle is returned with this code. */
  KV_WARN_SCAN_OVEREXPOSED = 79
};
KV_EXPORT KvHandle KvProfileInputParamsCreate(int64_t* error);
KV_EXPORT uint8_t KvProfileInputParamsRelease(KvHandle params);
/* 2 (a version 2.1 file) or 4 (version 4.3, the default); any other value
   is KV_ERR_BAD_PARAMETER. */
KV_EXPORT uint8_t KvProfileInputParamsSetProfileVersion(KvHandle params, int32_t version, int64_t* error);
/* 5 (the caller asks for a profile a version 5 reader takes) or -1 (none,
   the default); any other value is KV_ERR_BAD_PARAMETER. The value is kept,
   but the file stays of the version above: LittleCMS writes no version 5
   (iccMAX) profiles, and a version 5 reader takes a version 4 one. */
KV_EXPORT uint8_t KvProfileInputParamsSetEmbeddedProfileVersion(KvHandle params, int32_t version, int64_t* error);
/* The figures of the last build made with these parameters, each -1 until
   a build has fitted its model (a build refused for its arguments leaves
   them as they were):
   - highlight clip: percent of the patches with a channel at 255 (read
     from 254.5 on);
   - shadow clip: percent of the patches with a channel at 0 (up to 0.5);
   - neutral-ramp bumps: the neutral patches (C*ab below 5) in order of
     their reference L*; every step to a neutral at least 1 L* lighter than
     the last one counted whose mean channel value does not rise is a bump;
   - initial ΔE and its maximum: the mean and the largest CIE 1976
     difference of the shaper-and-matrix stage of the model (before the
     correction table) to the references;
   - average gamma: the mean of the three channels' exponents gamma of
     v = Y^(1/gamma), fitted to the neutrals (v the channel value over 255,
     Y the reference luminance, 1 for the perfect white). */
KV_EXPORT double KvProfileInputParamsGetHighlightClipPercent(KvHandle params, int64_t* error);
KV_EXPORT double KvProfileInputParamsGetShadowClipPercent(KvHandle params, int64_t* error);
KV_EXPORT double KvProfileInputParamsGetNeutralRampBumps(KvHandle params, int64_t* error);
KV_EXPORT double KvProfileInputParamsGetInitialDeltaE(KvHandle params, int64_t* error);
KV_EXPORT double KvProfileInputParamsGetMaximumInitialDeltaE(KvHandle params, int64_t* error);
KV_EXPORT double KvProfileInputParamsGetAverageGamma(KvHandle params, int64_t* error);

/* ---- Scanner profiles --------------------------------------------------------
   An input profile for a scanner or camera from the scan of a reference
   target: `labColors[i]` is the reference of patch i (L*a*b*, LCh, XYZ or
   spectral, D50), `rgbColors[i]` its scanned colour (RGB 0..255); both
   counts must be equal. The model: the neutral patches (C*ab below 5)
   give each channel a power-law shaper; a 3 x 3 matrix takes the shaped
   channels to XYZ (D50), fitted by least squares in L*a*b*; a table of
   17 x 17 x 17 nodes over the scanned channels corrects what is left by a
   smooth (second-difference regularised) fit to the patches. The profile
   (class 'scnr', RGB to PCS L*a*b*, A2B0 and A2B1, 'wtpt' D50, 'desc' the
   file's name without its suffix, 'cprt', creator "kvcm", version 2.1 or
   4.3 by the parameters) is written, whole or not at all, at `path` (an
   engine string), and the figures of the build go into the parameters.
   The returned input profile (KvInputProfileRelease) holds the statistics
   of the written file, read back through LittleCMS. The build uses no
   state shared with other calls: it may run on any thread.
   Errors: KV_ERR_BAD_PARAMETER for a target code or counts that do not
   fit; KV_ERR_INVALID_PTR for missing arrays; KV_ERR_INVALID_HANDLE /
   KV_ERR_TYPE_MISMATCH for handles; KV_ERR_COLORSPACE_MISMATCH for
   reference or scanned colours of other spaces; KV_ERR_BAD_VALUE for
   channel values outside 0..255; KV_ERR_NOT_VALID_ICC when the file
   cannot be written (no file is left). KV_WARN_SCAN_OVEREXPOSED comes with
   a profile and its file. */
/* Target codes and their patch counts: 0 (Tabula 24: 24), 1 (Tabula SG:
   140), 7 (IT8.7 without its extended columns: 264), 10 (extended IT8.7:
   288). */
KV_EXPORT KvHandle KvProfileScannerCreate(int32_t targetCode, const KvHandle* labColors, const KvHandle* rgbColors,
                                          int32_t labCount, int32_t rgbCount, KvHandle params, KvHandle path,
                                          int64_t* error);
/* A target of any layout: `locations` and `locationsAgain` each hold
   `labCount` pairs (row - 1, column - 1) of 32-bit integers, not negative,
   no pair twice, and both arrays alike (KV_ERR_BAD_PARAMETER otherwise);
   at least 4 patches. */
KV_EXPORT KvHandle KvProfileScannerGenericCreate(const KvHandle* labColors, const KvHandle* rgbColors,
                                                 int32_t labCount, int32_t rgbCount, const int32_t* locations,
                                                 const int32_t* locationsAgain, KvHandle params, KvHandle path,
                                                 int64_t* error);
KV_EXPORT uint8_t KvInputProfileRelease(KvHandle profile);

/* ---- Statistics of a scanner profile -----------------------------------------
   The written profile applied by LittleCMS (RGB to L*a*b*, relative
   colorimetric) to the build's scanned colours, against their references:
   the mean CIE 1976, CIEDE2000 or CMC (2:1) difference over every patch,
   or over the patches in gamut (no channel at 0 or 255, as for the clip
   figures). True with the value; KV_ERR_NOT_PRESENT when no patch is in
   gamut. */
KV_EXPORT uint8_t KvInputProfileGetAverageDeltaEAll(KvHandle profile, double* value, int64_t* error);
KV_EXPORT uint8_t KvInputProfileGetAverageDeltaE2000(KvHandle profile, double* value, int64_t* error);
KV_EXPORT uint8_t KvInputProfileGetAverageDeltaECMC(KvHandle profile, double* value, int64_t* error);
KV_EXPORT uint8_t KvInputProfileGetAverageDeltaEInGamut(KvHandle profile, double* value, int64_t* error);
KV_EXPORT uint8_t KvInputProfileGetAverageDeltaE2000InGamut(KvHandle profile, double* value, int64_t* error);
KV_EXPORT uint8_t KvInputProfileGetAverageDeltaECMCInGamut(KvHandle profile, double* value, int64_t* error);
/* The number of patches in gamut and the number out of it. */
KV_EXPORT uint8_t KvInputProfileGetPercentInAndOutGamut(KvHandle profile, int32_t* inGamut, int32_t* outOfGamut,
                                                        int64_t* error);

/* ==== end of scanner input profiles ==== */

#ifdef __cplusplus
}
#endif
