#pragma once
/*
 * libVantor, profiling half. The conventions of Vantor.h hold here too
 * (handles, error codes, threads); the printer-profile parameters and black
 * generation it extends are declared in VantorPrinting.h.
 */

#include "Vantor.h"
#include "VantorPrinting.h"

#ifdef __cplusplus
extern "C" {
#endif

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

#ifdef __cplusplus
}
#endif
