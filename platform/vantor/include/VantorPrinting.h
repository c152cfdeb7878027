#pragma once
/*
 * libVantor, printing half: black generation, printer-profile parameters,
 * profiling targets and the printer-profile creator. The conventions of
 * Vantor.h hold here too (handles, error codes, threads).
 *
 * Units: CMYK in percent 0..100; Lab D50; total ink limits in percent summed
 * over all inks; black start and black limit in percent.
 */

#include "Vantor.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Black generation ------------------------------------------------------
   A black curve is K (percent) against the lightness L* of a neutral grey,
   both 0..100; the engine maps L 100 to the paper and L 0 to the printer's
   darkest black when it builds a profile.
   Curve types: 0 Minimum, 1 Very Light, 2 Light, 3 Medium, 4 Medium Heavy,
   5 Heavy, 6 Very Heavy, 7 Max. Black start is the darkness (100 - L, in
   percent of the printer's range) where black begins; black limit is the
   most black the curve reaches (at the darkest neutral).
   The GCR amount (0..100) is how much of the curve's black saturated
   colours keep: 0 gives black in near-neutrals only, 100 the full curve
   black up to high chroma. */

/* Returns the error code. *kValues and *lValues point to *count doubles that
   the engine owns; they stay valid until the next call of this function on
   the same thread. The points run from L 100 down to L 0. */
KV_EXPORT int64_t KvBlackGenerationGetPresetBlackCurve(int32_t curveType, const double** kValues,
                                                       const double** lValues, int32_t* count,
                                                       double blackStart, double blackLimit);
/* useMaximumBlack (see VantorProfiling.h; 0 keeps the curve as it is) and
   intelligentBlack: 0 or 1, kept and reported. The points (2..4096, L
   strictly monotonic, K 0..100, finite) are copied; a count of 0 takes the
   type's preset curve. Curve type 8 is a custom curve. -1 asks for the
   default: as the count, no points (the arrays may be NULL); as the type,
   3 (Medium); as the GCR amount, 50. */
KV_EXPORT KvHandle KvBlackGenerationCreate(int32_t useMaximumBlack, int32_t intelligentBlack,
                                           const double* kValues, const double* lValues,
                                           int32_t count, int32_t curveType, double gcrAmount,
                                           int64_t* error);
KV_EXPORT KvHandle KvBlackGenerationCopy(KvHandle blackGeneration, int64_t* error);
KV_EXPORT uint8_t KvBlackGenerationRelease(KvHandle blackGeneration);
/* 0: black from a curve (the only type the engine makes). */
KV_EXPORT int32_t KvBlackGenerationGetBlackType(KvHandle blackGeneration, int64_t* error);
/* The lightness range (in L*) over which the curve lays down black. */
KV_EXPORT double KvBlackGenerationGetBlackWidth(KvHandle blackGeneration, int64_t* error);
KV_EXPORT int32_t KvBlackGenerationGetCurveNumberOfPoints(KvHandle blackGeneration,
                                                          int64_t* error);
KV_EXPORT int32_t KvBlackGenerationGetCurveType(KvHandle blackGeneration, int64_t* error);
KV_EXPORT uint8_t KvBlackGenerationGetIsIntelligentBlackEnabled(KvHandle blackGeneration,
                                                               int64_t* error);
/* The largest K of the curve, percent. */
KV_EXPORT double KvBlackGenerationGetMaxBlackInk(KvHandle blackGeneration, int64_t* error);
KV_EXPORT double KvBlackGenerationGetGCRAmount(KvHandle blackGeneration, int64_t* error);
/* Copies min(count, the curve's points) points into the caller's buffers. */
KV_EXPORT uint8_t KvBlackGenerationGetCurvePoints(KvHandle blackGeneration, double* kValues,
                                                  double* lValues, int32_t count, int64_t* error);
/* Resamples a curve of n points at `count` lightnesses evenly spaced from the
   curve's lowest to its highest L (count 1: the lowest L), by monotone cubic
   interpolation. No handle, no error code: returns 0 for bad arguments and
   then writes nothing. */
KV_EXPORT uint8_t KvBlackGenerationGetCurveInterpolation(const double* kPoints,
                                                         const double* lPoints, int32_t n,
                                                         double* kOut, double* lOut,
                                                         int32_t count);

/* ---- Printer-profile parameters ---------------------------------------------
   Defaults of a new object: CMYK, table sizes 2, ICC version 4, measurement
   type 1, device filter 0, geometry 0, saturation 50, contrast 50, no ink limit
   (all inks at 100 %), no black generation (a Medium curve, start 0, limit
   100, GCR 50 is used then).
   Table sizes (A2B grid / B2A grid): 0 9/17, 1 13/25, 2 17/33, 3 21/45.
   Setters copy what they are given; the caller's objects may go at once. */
KV_EXPORT KvHandle KvProfilePrinterParamsCreate(int64_t* error);
KV_EXPORT uint8_t KvProfilePrinterParamsRelease(KvHandle params);
/* RGB (5), CMYK (9), CMYK+1..+4 (13..16) or 29 (the measurements decide);
   the same for the table size's colour space and the ink limit's. */
KV_EXPORT void KvProfilePrinterParamsSetColorSpace(KvHandle params, int32_t colorSpace,
                                                   int64_t* error);
KV_EXPORT int32_t KvProfilePrinterParamsGetColorSpace(KvHandle params, int64_t* error);
KV_EXPORT void KvProfilePrinterParamsSetTableSizeAToBWithEnum(KvHandle params, int32_t tableSize,
                                                              int32_t colorSpace, int64_t* error);
KV_EXPORT void KvProfilePrinterParamsSetTableSizeBToAWithEnum(KvHandle params, int32_t tableSize,
                                                              int64_t* error);
KV_EXPORT int64_t KvProfilePrinterParamsGetTableSizeAToB(KvHandle params, int64_t* error);
KV_EXPORT int64_t KvProfilePrinterParamsGetTableSizeBToA(KvHandle params, int64_t* error);
/* 2 or 4. */
KV_EXPORT void KvProfilePrinterParamsSetProfileVersion(KvHandle params, int32_t version,
                                                       int64_t* error);
KV_EXPORT int32_t KvProfilePrinterParamsGetProfileVersion(KvHandle params, int64_t* error);
/* 0..3 (M0..M3), kept with the parameters. */
KV_EXPORT void KvProfilePrinterParamsSetMeasurementType(KvHandle params, int32_t type,
                                                        int64_t* error);
KV_EXPORT int32_t KvProfilePrinterParamsGetMeasurementType(KvHandle params, int64_t* error);
KV_EXPORT void KvProfilePrinterParamsSetDeviceFilterType(KvHandle params, int32_t type,
                                                         int64_t* error);
KV_EXPORT void KvProfilePrinterParamsSetGeometry(KvHandle params, double geometry,
                                                 int64_t* error);
KV_EXPORT void KvProfilePrinterParamsSetInkLimit(KvHandle params, KvHandle inkLimit,
                                                 int64_t* error);
KV_EXPORT void KvProfilePrinterParamsSetBlackGeneration(KvHandle params, KvHandle blackGeneration,
                                                        int64_t* error);
/* Copies the name/value map's pairs. */
KV_EXPORT void KvProfilePrinterParamsSetCustomAttributes(KvHandle params, KvHandle nameValueMap,
                                                         int64_t* error);
/* Saturation and contrast are settings 0..100 with 50 keeping the colours
   (0 halves chroma, respectively lightness contrast; 100 doubles it), the
   scale of the separation previews. */
KV_EXPORT void KvProfilePrinterParamsSetSaturation(KvHandle params, double saturation,
                                                   int64_t* error);
KV_EXPORT void KvProfilePrinterParamsSetContrast(KvHandle params, double contrast,
                                                 int64_t* error);
KV_EXPORT double KvProfilePrinterParamsGetContrast(KvHandle params, int64_t* error);
KV_EXPORT double KvProfilePrinterParamsGetSaturation(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfilePrinterParamsHasInkLimit(KvHandle params, int64_t* error);
KV_EXPORT uint8_t KvProfilePrinterParamsHasBlackGeneration(KvHandle params, int64_t* error);
/* New handles, released by the caller; KV_ERR_NOT_PRESENT when none is set. */
KV_EXPORT KvHandle KvProfilePrinterParamsInkLimitCopy(KvHandle params, int64_t* error);
KV_EXPORT KvHandle KvProfilePrinterParamsBlackGenerationCopy(KvHandle params, int64_t* error);

/* ---- Profiling targets -------------------------------------------------------
   Patch sets by target type, generated (never copied from a published
   chart):
     0 a 50-patch CMYK check set; 5 328, 6 530, 7 917, 8 1379 and 9 2989
       CMYK patches; 10 a fixed chart of 1485 patches laid out like a public
       characterisation chart (CMY grids at six black levels plus ramps);
       11 928 and 12 1617 patches in the structure of the industry's
       characterisation charts (CMY grids at black levels, ramps, the grey
       and overprint ramps, made up by farthest points);
     1 50 RGB patches; 2, 3, 4 the RGB grids of 7, 9 and 12 steps a channel
       (343, 729, 1728 patches, 0..255);
     13..16 CMYK with n = type - 12 extra inks (colour space 13..16): the
       530-patch CMYK set, each extra ink's ramp and its overprints with
       every other ink;
     17 CMYK and 18 RGB variable sets of exactly patchCount (>= 50)
       patches, reserved2 percent of them below the middle lightness (L* 50
       by the pages' separation formula) as far as there are such colours.
   patchCount is an upper bound on the count (a smaller one trims the set;
   it must leave room for the paper white, solids and ramps, else
   KV_ERR_OUT_OF_RANGE). Every patch keeps within the ink limit (0 = none;
   a limit must be of the set's colour space, else
   KV_ERR_COLORSPACE_MISMATCH; an RGB limit limits nothing). extraColors:
   the extra inks' colours, extraCount = n for 13..16 and 0 for every other
   type (else KV_ERR_BAD_PARAMETER); reserved1 (3) is not read.
   Deterministic for the same arguments.
   The returned array of *count new colour handles belongs to the engine and
   stays valid until the next call on the same thread; the colours belong to
   the caller. */
/* Types 0..12. */
KV_EXPORT const KvHandle* KvChartCreate(int32_t targetType, KvHandle inkLimit, int32_t* count,
                                        int64_t* error);
KV_EXPORT const KvHandle* KvChartCreateAdv(int32_t targetType, KvHandle inkLimit,
                                           const KvHandle* extraColors, int32_t extraCount,
                                           int32_t reserved1, int32_t reserved2,
                                           int32_t patchCount, int32_t* count, int64_t* error);
/* As KvChartCreateAdv (darkLightRatio is its reserved2), with each ink's
   tones respaced by a printer's linearisation: the `linearizationCount`
   targets (CMY, CMYK, 5..8 inks or RGB, in the order of the chart's inks)
   and their measurements (spectral, or any colour that converts to
   L*a*b*). A tone t becomes the ink value at which the ink's measured ramp
   (its single-ink patches from the paper white, which must be among them)
   has gathered t percent of its whole CIEDE2000 difference, so that equal
   tone steps print as equal colour steps. Inks without a ramp keep their
   values; the ink limit holds afterwards too. */
KV_EXPORT const KvHandle* KvChartCreateAdvWithLinearization(int32_t targetType, KvHandle inkLimit,
                                                            const KvHandle* extraColors, int32_t extraCount,
                                                            int32_t darkLightRatio, int32_t patchCount,
                                                            int32_t* count, const KvHandle* linearizationTargets,
                                                            const KvHandle* linearizationSpectra,
                                                            int32_t linearizationCount, int64_t* error);
/* Correction colours for an optimised second chart: *count L*a*b* (D50)
   aims, *count on entry the number wanted (1..4096; 0 or less takes 100),
   on return the number made. A tenth lie on the neutral axis from L* 16 to
   just below the paper of a reference print (the
   engine's default paper and process inks at 300 % total ink), the rest at
   low-discrepancy (Halton) points of lightness, hue and area-spread chroma
   within 85 % of that print's largest chroma. Deterministic for the same
   count. The array belongs to the engine until this thread's next call; the
   colours are the caller's (KvReleaseChart). KV_ERR_OUT_OF_RANGE above
   4096, KV_ERR_INVALID_PTR for a NULL count. */
KV_EXPORT const KvHandle* KvColorCorrectionValuesLabCreate(int32_t* count, int64_t* error);
/* The targets of an optimised second chart: a printer model (CMYK for
   target type 0, RGB for 1, else KV_ERR_BAD_PARAMETER) is fitted to the
   first chart's `patchCount` (at least 10, else KV_ERR_OUT_OF_RANGE)
   targets and their measurements (spectral, or any colour that converts
   to L*a*b*; D50), and gives the device values that reach the
   `correctionCount` correction colours (moved into the model's gamut where
   they lie beyond it), then for each correction colour in turn those of
   its neighbours 5 L* lighter and darker: *count = 3 x correctionCount
   colours of the targets' space. CMYK keeps within the most ink the first
   chart laid down and separates by the black generation (0: the default,
   as for a build); RGB takes none. Targets of another space give
   KV_ERR_COLORSPACE_MISMATCH. Deterministic for the same arguments. The
   array belongs to the engine until this thread's next call; the colours
   are the caller's (KvReleaseChart). */
KV_EXPORT const KvHandle* KvOptimizedTargetCreate(int32_t targetType, const KvHandle* correctionValues,
                                                  int32_t correctionCount, const KvHandle* targets,
                                                  const KvHandle* measurements, int32_t patchCount, int32_t* count,
                                                  KvHandle blackGeneration, int64_t* error);
/* The linearisation chart of a colour space (CMY, CMYK, 5..8 inks, RGB):
   paper white, then a ramp of steps - 1 tones (100 j / (steps - 1) percent,
   j = 1..steps - 1) of each ink alone, then of the first three inks'
   overprints (1+2, 1+3, 2+3, 1+2+3): 8 x steps - 7 patches for CMYK (28
   steps give 217). RGB ramps lower their channels. steps 2..256. Array as
   above. */
KV_EXPORT const KvHandle* KvLinearizationPatchesCreate(int32_t colorSpace, int32_t steps, int32_t* count,
                                                       int64_t* error);

/* ---- Optical-brightener grey chart --------------------------------------------
   The grey chart of a printed, measured main chart: `count` patches, their
   device colours (`targets`: RGB, CMY, CMYK or 5..8 inks, one space; paper
   white among them) and spectral readings under M0 and M2 (one set of
   wavelengths on the 5 nm grid within 360..830 nm). For each grey reference
   (`referenceCount` 0 or 4 spectra, N8, N6.5, N5, N3.5; with none, the
   neutrals of L* 80, 65, 50 and 35) 19 device colours, rows A to S, in the
   chart's space: row A reads as the reference under M2, row S under M0
   (full brightener compensation), the rows between mix the two readings
   evenly. The colours use the first three inks (CMYK: no black, no extra
   ink). *countOut (76) new colours in reference order, each reference's
   rows in order; *measurements the same number of new spectral colours of
   72 values, the 36 M2 values (380..730 nm every 10 nm) the chart predicts
   for the colour followed by its 36 M0 values. Both arrays belong to the
   engine until this thread's next call; the colours are the caller's.
   No paper white, another reference count or readings of differing
   wavelengths: KV_ERR_BAD_PARAMETER. */
KV_EXPORT const KvHandle* KvOpticalBrightenerValuesCreate(const KvHandle* m0Spectra, const KvHandle* m2Spectra,
                                                          int32_t count, const KvHandle* targets,
                                                          int32_t referenceCount, const KvHandle* referenceSpectra,
                                                          int32_t* countOut, const KvHandle** measurements,
                                                          int64_t* error);

/* ---- Test-chart generator ----------------------------------------------------
   Patch colours (all of one space: CMYK, CMY, RGB, grey, Lab, or 5 to 8
   inks) laid out on pages. Dimensions are in the current unit (0 inches,
   the default; 1 centimetres). Defaults: layout -1 (generic), A4 portrait,
   margins 0.5 in, patch size 50 % of the layout's range, header edge 50 %,
   no barcode.
   Layout: a header (chart name, copyright line, column numbers), row
   letters at the left (rows counted over the whole chart: A, B, ... Z, AA),
   the patch grid, then the optional bar code and the slug line at the
   bottom. The grid's top-left corner lies 0.3 in right of the left margin
   and the header edge below the top margin (0.35 in + p/100 x 0.4 in, 0.55
   in by default); each cell is one patch wide and high. Columns and rows
   per page follow from paper, orientation, margins and patch size; pages
   from the patch count.
   The chart reader's layouts (13, 14 and the grey chart's 15) place the grid
   by the reader's geometry instead: its bar 35 mm below the paper's top edge
   and 6 mm high, over the grid's width, with a marker of the bar's height
   from 3.5 to 10.5 mm beyond each end; the first row's top 9 mm below the
   bar; the grid at least 14 mm from the left and right paper edges. The bar
   code, when enabled, is printed in the bar.
   The bar code (Code 128) carries "<page> <chart name>", the name in
   bar-code form: capitals, every byte but A to Z, 0 to 9, blank, "-" and
   "." made "*". A TIFF page's patch-grid description ends with the same
   text after " barcode: ".
   Previews (KvTestChartHBITMAPCreate) show CMYK as the pages' separation
   (R = 255 (1 - C)(1 - K), ...), each extra ink as a tint of its solid.
   Placement (VantorChartPlacement.h; the main program's chart model reads
   the pages by the same rule): the reader layouts 13, 14, 15 and 17 fill
   page after page, each page column after column, each column top-down;
   every other layout is one tall grid cut into pages, each column running
   from the top of the first page to the bottom of the last before the next
   column begins, the last page having the rows the patches still need (the
   tables 8 to 11: full pages).
   The chart file (KvTestChartSave) gives each patch's printed place.
   Patch sizes by layout type (inches, min..max): -1, 0 0.25..1; 1 0.4..1.2;
   2 0.25..0.6; 3, 4, 16 0.28..1; 5, 6 0.2..0.6; 8..11 0.24..0.6; 12
   0.25..0.5 x 0.3..0.6; 13..15 0.22..0.5; 17 0.3..0.8; 18 0.3..1. A
   percentage p gives min + p/100 x (max - min) (not clamped; at least 0.05 in).
   Paper formats 0 custom (KvTestChartGeneratorSetPageDimensions), 1..25 as
   the main program's table, -1 unknown (laid out as A4); orientation 0
   portrait, 1 landscape, -1 unknown (portrait). */
KV_EXPORT KvHandle KvTestChartGeneratorCreate(const KvHandle* colors, int32_t count, int64_t* error);
/* 50 CMYK patches, 64 RGB or CMY patches, or 21 grey steps. */
KV_EXPORT KvHandle KvTestChartGeneratorCreateDefaultChart(int32_t colorSpace, int64_t* error);
KV_EXPORT uint8_t KvTestChartGeneratorRelease(KvHandle generator);
KV_EXPORT int32_t KvTestChartGeneratorGetMaximumNumberPatchRows(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetMaximumPatchHeight(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetMaximumPatchWidth(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetMinimalPatchHeight(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetMinimalPatchWidth(KvHandle generator, int64_t* error);
KV_EXPORT int64_t KvTestChartGeneratorGetNumberPatchColumns(KvHandle generator, int64_t* error);
/* Rows of a full page; on a one-page chart the rows it uses. */
KV_EXPORT int64_t KvTestChartGeneratorGetNumberPatchRows(KvHandle generator, int64_t* error);
KV_EXPORT int64_t KvTestChartGeneratorGetNumberOfPages(KvHandle generator, int64_t* error);
KV_EXPORT int32_t KvTestChartGeneratorGetPaperFormat(KvHandle generator, int64_t* error);
KV_EXPORT int32_t KvTestChartGeneratorGetPaperOrientation(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetPatchHeightAbsolute(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetPatchWidthAbsolute(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetPatchHeightPercent(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetPatchWidthPercent(KvHandle generator, int64_t* error);
/* 1 when the chart has a page, else 0. */
KV_EXPORT int64_t KvTestChartGeneratorGetPreviewPageNumber(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetPrintablePaperHeight(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetPrintablePaperWidth(KvHandle generator, int64_t* error);
KV_EXPORT uint8_t KvTestChartGeneratorIsDSCABarcodeEnabled(KvHandle generator, int64_t* error);
KV_EXPORT void KvTestChartGeneratorSetDimensionsUnit(KvHandle generator, int32_t unit, int64_t* error);
KV_EXPORT void KvTestChartGeneratorSetDSCABarcode(KvHandle generator, uint8_t on, int64_t* error);
KV_EXPORT void KvTestChartGeneratorSetPaperFormat(KvHandle generator, int32_t format, int64_t* error);
KV_EXPORT void KvTestChartGeneratorSetPaperOrientation(KvHandle generator, int32_t orientation,
                                                       int64_t* error);
KV_EXPORT void KvTestChartGeneratorSetPageDimensions(KvHandle generator, double width, double height,
                                                     int64_t* error);
KV_EXPORT void KvTestChartGeneratorSetPatchHeightPercent(KvHandle generator, double percent,
                                                         int64_t* error);
KV_EXPORT void KvTestChartGeneratorSetPatchWidthPercent(KvHandle generator, double percent,
                                                        int64_t* error);
/* Set takes top, bottom, left, right; Get fills top, left, bottom, right. */
KV_EXPORT void KvTestChartGeneratorSetPrintMargins(KvHandle generator, double top, double bottom,
                                                   double left, double right, int64_t* error);
KV_EXPORT void KvTestChartGeneratorGetPrintMargins(KvHandle generator, double* top, double* left,
                                                   double* bottom, double* right, int64_t* error);
/* -1..18 without 7. */
KV_EXPORT void KvTestChartGeneratorSetInstrumentLayoutType(KvHandle generator, int32_t layoutType,
                                                           int64_t* error);
KV_EXPORT void KvTestChartGeneratorSetTestChartName(KvHandle generator, KvHandle name, int64_t* error);
KV_EXPORT void KvTestChartGeneratorSetCopyrightString(KvHandle generator, KvHandle text, int64_t* error);
/* The slug line; its first "%d" becomes the page number, the second the page
   count, the first two "%.3lg" the paper's width and height in the current
   unit (three significant digits), the first "%s" the unit's name ("in" or
   "cm"). The engine reads the text itself (it is never a printf format):
   other placeholders, and these beyond their count, stay as they are. */
KV_EXPORT void KvTestChartGeneratorSetInfoFormat(KvHandle generator, KvHandle format, int64_t* error);
/* The slug line's numbering of pages that are sheets of a larger print: the
   chart's first page is sheet `first` (1 and up) of `pages` (0: the
   chart's own count, numbered from 1, as at start). A first sheet beyond
   the pages is KV_ERR_OUT_OF_RANGE and changes nothing. */
KV_EXPORT void KvTestChartGeneratorSetPageNumbering(KvHandle generator, int32_t first, int32_t pages, int64_t* error);
/* A template page (the light box's): every cell outlined and numbered from
   1 in chart order, cut marks beyond the grid's corners, no fills. A
   template of exactly its paper's light-box cells prints that grid in square
   cells (A4 6 x 9; A3, A2, 11x17, 13x19 9 x 12; B4 8 x 13; Legal 7 x 8;
   Letter 5 x 10, rows x columns); any other is laid by the sheet. */
KV_EXPORT void KvTestChartSetIsTemplatePage(KvHandle generator, uint8_t isTemplate, int64_t* error);
/* The chart reader's minimum margins (5 mm) for the left, right and bottom
   margins where the set ones are wider; reader layouts only, kept by the
   others. */
KV_EXPORT void KvTestChartGeneratorSetDSCATightMargins(KvHandle generator, uint8_t on, int64_t* error);
/* The header edge, the lead-in above the first row: percent 0..100 of the
   range from the minimum to the maximum (current unit). */
KV_EXPORT void KvChartGeneratorSetHeaderEdgePercent(KvHandle generator, int32_t percent, int64_t* error);
KV_EXPORT int32_t KvChartGeneratorGetHeaderEdgePercent(KvHandle generator, int64_t* error);
/* Out-of-gamut marks, one per patch in patch order: 0 none, 1 a dark mark
   (for a light patch), 2 a light mark (for a dark patch), drawn in the
   patch's top-left corner on rendered and saved pages. An empty array
   (count 0) clears them; any other count than the chart's patches, or a mark
   outside 0..2, is KV_ERR_BAD_PARAMETER and keeps the marks. */
KV_EXPORT void KvChartGeneratorSetGamutWarning(KvHandle generator, const int32_t* marks, int32_t count,
                                               int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetHeaderEdgeAbsolute(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetMinimumHeaderEdgeSize(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetMaximumHeaderEdgeSize(KvHandle generator, int64_t* error);
/* The inks after the fourth of a 5- to 8-ink chart: `count` (1..4) names
   (engine strings) and solids (L*a*b*, or colours that convert to it). The
   page files name the inks by them, the previews tint by the solids.
   Without them the inks are "Ink 5", ... */
KV_EXPORT void KvChartGenerationSetNChannelsColorValues(KvHandle generator, const KvHandle* names,
                                                        const KvHandle* colors, int32_t count,
                                                        int64_t* error);
/* The oriented paper (current unit). */
KV_EXPORT double KvTestChartGeneratorGetAbsolutePaperWidth(KvHandle generator, int64_t* error);
KV_EXPORT double KvTestChartGeneratorGetAbsolutePaperHeight(KvHandle generator, int64_t* error);
/* 0 inches, 1 centimetres. */
KV_EXPORT int32_t KvTestChartGeneratorGetDimensionsUnit(KvHandle generator, int64_t* error);
/* The patch rows of all pages together. */
KV_EXPORT int32_t KvTestChartGeneratorGetStripCount(KvHandle generator, int64_t* error);
/* The chart reader's geometry (reader layouts 13 to 15; KV_ERR_NOT_PRESENT
   for any other) as a new name/value map of decimal texts in millimetres,
   whatever the unit: "NumberOfRows", "NumberOfColumns" (of a page),
   "PatchSizeX" w, "PatchSizeY" h, "BarSizeX" columns x w, "ChartSizeX"
   BarSizeX + 28, "BarSizeY" 6, "DistancePaperEdgeToBar" 35,
   "DistanceBarToFirstLine" h/2 + 9, "MarkerDistance" BarSizeX + 14,
   "MarkerPatchDistance" 10.5. */
KV_EXPORT KvHandle KvChartGenerationGetSortaTestChartInfo(KvHandle generator, int64_t* error);
/* New colour handles in an engine-owned array, valid until the next call on
   the same thread; the colours belong to the caller. */
KV_EXPORT const KvHandle* KvTestChartGeneratorGetPatches(KvHandle generator, int32_t* count,
                                                         int64_t* error);
/* Writes every page: type 0 TIFF (CMYK, or RGB for RGB/grey/Lab charts,
   150 dpi, LZW; 5 to 8 inks as a multi-ink TIFF with the inks' names), 1
   PDF (exact CMYK or RGB fills; KV_ERR_COLORSPACE_NOT_SUPPORTED for 5 to 8
   inks), 2 EPS (DSC 3.0, one page a file, its bounding box the page;
   DeviceCMYK or DeviceRGB fills, a DeviceN space of the ink names for 5 to
   8 inks); any other type KV_ERR_BAD_PARAMETER. One page: the path itself;
   n pages: "<name>_<page>_<n><ext>" beside it. Returns the number of files.
   KV_ERR_NOT_PRESENT for a chart without a page. Each file is replaced
   atomically. */
KV_EXPORT int64_t KvTestChartSaveBitmapFilesAs(KvHandle generator, KvHandle path, int32_t type,
                                               int64_t* error);
/* The same with the type from the extension (".pdf" PDF, ".eps" EPS, else
   TIFF). */
KV_EXPORT int64_t KvTestChartSaveBitmapFiles(KvHandle generator, KvHandle path, int64_t* error);
/* Page `page` (from 1) to exactly `path`; returns a new string of the path. */
KV_EXPORT KvHandle KvTestChartSaveBitmapFile(KvHandle generator, KvHandle path, int32_t page,
                                             int64_t* error);
/* Page `page` (from 1) rendered as width x height RGBA pixels. */
KV_EXPORT KvHandle KvTestChartHBITMAPCreate(KvHandle generator, int32_t page, int32_t width,
                                            int32_t height, int64_t* error);
/* Copies width x height x 4 bytes (size is the buffer's size). */
KV_EXPORT uint8_t KvTestChartHBITMAPGetPixels(KvHandle image, uint8_t* rgba, int64_t size,
                                              int64_t* error);
KV_EXPORT uint8_t KvTestChartHBITMAPRelease(KvHandle image);
/* The engine's chart file: CGATS text with the layout and every patch. */
KV_EXPORT void KvTestChartSave(KvHandle generator, KvHandle path, int64_t* error);

/* ---- Spot-colour optimisation ------------------------------------------------
   For a CMYK printer profile (path as an engine string): the CMYK whose
   absolute colorimetric Lab (through the profile's A2B) comes closest to
   each Lab colour by the chosen difference, within the total ink coverage
   and using at most the given number of inks. reserved: pass 0. The
   illuminant (0 or an illuminant handle) is checked; colours are D50.
   Defaults: CIEDE2000 with weights 1, 1, 1, no ink weighting, 4 inks,
   coverage 400. */
KV_EXPORT KvHandle KvGetSpotColorOptimizationRef(KvHandle profilePath, int32_t reserved,
                                                 KvHandle illuminant, int64_t* error);
KV_EXPORT uint8_t KvGetSpotColorOptimizationRelease(KvHandle optimizer);
/* method: 0 CIE 1976, 1 CMC (weights l, c), 3 CIE 1994, 4 CIEDE2000 (weights
   kL, kC, kH); NULL weights mean 1, 1, 1. The weights are copied. */
KV_EXPORT void KvSpotColorOptimizationSetDeltaEMethod(KvHandle optimizer, int32_t method,
                                                      const double* weights, int64_t* error);
/* Four non-negative costs (colour-difference units per full ink) that the
   search adds for using C, M, Y and K. Copied. */
KV_EXPORT void KvSpotColorOptimizationSetInkWeighting(KvHandle optimizer, const double* weights,
                                                      int64_t* error);
KV_EXPORT void KvSpotColorOptimizationSetMaximumNumberOfInks(KvHandle optimizer, int32_t count,
                                                             int64_t* error);
KV_EXPORT void KvSpotColorOptimizationSetTotalInkCoverage(KvHandle optimizer, double coverage,
                                                          int64_t* error);
/* `count` new CMYK colours in an engine-owned array (valid until the next
   call on the same thread); the colours belong to the caller. */
KV_EXPORT const KvHandle* KvSpotColorOptimizationConvertColors(KvHandle optimizer,
                                                               const KvHandle* colors,
                                                               int32_t count, int64_t* error);

/* ---- Gamut boundary ---------------------------------------------------------------
   The gamut of a device profile (CMYK, CMY, RGB, grey or five to eight inks;
   path as an engine string) under a rendering intent (0..3), in Lab (D50):
   for every half unit of L* and every whole degree of hue the chroma where
   the gamut ends, traced on the faces of the device cube (the lines where
   L* crosses each level, linear between the lattice's colours). In-gamut
   tests, distances (CIE 1976 units: beyond the outline at the colour's L*,
   or from the nearest L* of the gamut; 0 inside) and slices use it. The
   mesh is a closed triangle mesh on it: a subdivided icosahedron (642
   vertices, 1280 faces) around the middle of the gamut's lightness range,
   each vertex where the gamut ends in its direction. reserved: pass NULL.
   Queries without an error code answer 0/false for a bad handle or index. */
KV_EXPORT KvHandle KvExtractGamutBoundary3DFromProfile(KvHandle profilePath, int32_t intent,
                                                       void* reserved, int64_t* error);
KV_EXPORT uint8_t KvGamutBoundary3DRelease(KvHandle gamut);
KV_EXPORT uint8_t KvColorInGamut(KvHandle gamut, KvHandle color);
/* True inside (distance 0); false outside with the distance to the mesh. */
KV_EXPORT uint8_t KvColorInGamutGetDistance(KvHandle gamut, KvHandle color, double* distance);
KV_EXPORT int64_t KvGetNumberOfGamutBoundaryFaces(KvHandle gamut);
KV_EXPORT int64_t KvGetNumberOfGamutBoundaryVertices(KvHandle gamut);
KV_EXPORT int64_t KvGetNumberOfGamutBoundaryEdge(KvHandle gamut);
/* Three vertex indexes of a face. */
KV_EXPORT uint8_t KvGetGamutBoundaryFaceIDs(KvHandle gamut, int64_t face, int64_t* vertexIds);
/* A new Lab colour (released by the caller) for a vertex. */
KV_EXPORT uint8_t KvGetGamutBoundaryVertex(KvHandle gamut, int64_t vertex, KvHandle* color);
/* The outline at lightness L at equal hue steps from 0 degrees, each point
   the most chromatic colour inside (on the grey axis where the hue has
   none): *count points asked (3..3600, else 18), and at the least one at
   every degree (360); *count out. New Lab colours in an engine-owned array
   (valid until the next call on the same thread); the colours belong to the
   caller. */
KV_EXPORT const KvHandle* KvGetGamutBoundarySliceForL(KvHandle gamut, double L, int32_t* count,
                                                     int64_t* error);

/* ---- Separation preview ------------------------------------------------------
   A sample TIFF image (RGB taken as sRGB; any layout libtiff reads) separated
   for a CMYK printer profile (the full-ink preview profile, or any CMYK
   profile) with a black curve and an ink limit. All paths are engine
   strings; the Lab profile must be a readable Lab profile. */
KV_EXPORT KvHandle KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile(KvHandle labProfilePath,
                                                                             KvHandle cmykProfilePath,
                                                                             KvHandle imagePath,
                                                                             int64_t* error);
KV_EXPORT uint8_t KvPrintPreviewTransformRelease(KvHandle preview);
/* Writes five RGB TIFFs: the composite as the printer would print it, and the
   cyan, magenta, yellow and black separations, each in its ink's tint (black
   as grey). The black curve is the preset curve's K and L points, which run
   from L 100 down to a last point at L 0 (at most 64 points; no count is
   passed). Saturation and contrast 0..100 with 50 keeping the image's (0
   halves, 100 doubles), as the printer parameters hold them; GCR 50 %.
   reserved1..4 and blackWidth are accepted and not used. An image path
   other than the preview's own is read anew. */
KV_EXPORT uint8_t KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(
    KvHandle preview, KvHandle imagePath, KvHandle compositePath, KvHandle cyanPath,
    KvHandle magentaPath, KvHandle yellowPath, KvHandle blackPath, int64_t reserved1,
    int32_t curveType, int64_t reserved2, int32_t reserved3, const double* kCurve,
    const double* lCurve, int64_t* error, double totalInk, double saturation, double contrast,
    double reserved4, double blackWidth);

/* ---- Optimised second chart of a film -----------------------------------------
   The device targets of a film's second chart, from its first chart read in
   a light box. The first chart is taken as a transmissive build takes it
   (KvCxf3CreateProfileWithBacklightAdv: `measurements` over the mean of the
   `lightBoxCount` light-box spectra, by `readingKind`; seen in the light box
   times `lightFactor` through the diffusing medium of a translucent film,
   `media` 5, from `reflectiveSpot` and `backSpot`; 4 is a clear film), and
   the film model is fitted to it relative to the film's white. chartCode
   17: CMYK targets (percent), 18: RGB (0..255). The second chart holds the
   film's white first, then, in their order, a target for each of the
   `correctionCount` correction colours (Lab, LCh, XYZ or spectral; D50,
   relative to the white) the film reaches within the first chart's ink
   limit (its largest total coverage) and the black generation (0: the
   default one). *status: 0, or 127 identical targets read more than
   CIEDE2000 5 apart, 128 a gamut the film cannot be profiled in (too little
   lightness range or chroma, or no correction colour reached), 129 no
   white (paper) target, 130 a patch lighter than the white, 131 the white
   darker than the target's black (its most inked patch), 27 bad arrays,
   counts (fewer than 10 patches) or a chart code, or another KV_ERR_* code
   of the build. *targetCount new colours in an engine-owned array valid
   until this thread's next call; the colours are the caller's
   (KvReleaseChart). NULL and *targetCount 0 on failure. */
KV_EXPORT const KvHandle* KvOptimizedBacklightTargetCreate(
    int32_t chartCode, const KvHandle* correctionValues, int32_t correctionCount, const KvHandle* lightBoxSpectra,
    KvHandle reflectiveSpot, const KvHandle* targets, const KvHandle* measurements, KvHandle backSpot,
    int32_t readingKind, int32_t media, int32_t count, int32_t lightBoxCount, int32_t* targetCount,
    KvHandle blackGeneration, int64_t* status, double lightFactor);

/* ---- Printer finder -----------------------------------------------------------
   The system's printers, read when the finder is made: CUPS's queues (their
   names; the driver is the queue's "printer-make-and-model"; a CMYK printer
   is one whose PPD offers a CMYK ColorModel, a PostScript printer one whose
   PPD has *PSVersion; host and address come from its "device-uri"), or,
   when the environment variable VDT_VANTOR_PRINTERS names a file, the
   printers that file lists (see src/printerfinder/PrinterFinder.h; no print
   server is asked). Printers are named by engine strings; a name the finder
   does not list gives KV_ERR_NOT_PRESENT, as does a host or address a
   printer has none of. Texts are new engine strings the caller releases. */
KV_EXPORT KvHandle KvPrinterFinderObjectCreate(int64_t* error);
KV_EXPORT int32_t KvPrinterFinderGetNumberOfPrinters(KvHandle finder, int64_t* error);
/* index 0 .. count - 1 (KV_ERR_OUT_OF_RANGE else). */
KV_EXPORT KvHandle KvPrinterFinderGetPrinterName(KvHandle finder, int32_t index, int64_t* error);
/* "" when the system names no driver. */
KV_EXPORT KvHandle KvPrinterFinderGetDriverName(KvHandle finder, KvHandle printerName, int64_t* error);
KV_EXPORT uint8_t KvPrinterFinderIsCMYKPrinter(KvHandle finder, KvHandle printerName, int64_t* error);
KV_EXPORT uint8_t KvPrinterFinderIsPostscriptPrinter(KvHandle finder, KvHandle printerName, int64_t* error);
/* The host its device URI names, and that host's first address (numeric). */
KV_EXPORT KvHandle KvPrinterFinderGetHostName(KvHandle finder, KvHandle printerName, int64_t* error);
KV_EXPORT KvHandle KvPrinterFinderGetIPAddress(KvHandle finder, KvHandle printerName, int64_t* error);
KV_EXPORT uint8_t KvPrinterFinderObjectRelease(KvHandle finder);

/* ---- Callback delivery -------------------------------------------------------
   The engine's asynchronous work (profile builds) reports through plain
   function pointers. A host program with an event loop installs a dispatcher
   that runs `task(context)` on its main thread later (for Qt: post a queued
   call to the application object); the engine then hands every report to
   it, in order. Without a dispatcher (or after setting NULL) the reports are
   called directly on the engine's worker thread. The dispatcher itself may
   be called from any thread and must not block on the main thread. */
typedef void (*KvTask)(void* context);
typedef void (*KvCallbackDispatcher)(KvTask task, void* context);
KV_EXPORT void KvSetCallbackDispatcher(KvCallbackDispatcher dispatcher);

/* ---- Printer-profile creation -----------------------------------------------
   The callback record (40 bytes): version (1), begin, progress, end, and a
   user word (0) passed back as the first argument of every callback. */
typedef struct KvProfileCreatorCallbacks {
  int64_t version;
  void (*didBegin)(int64_t user);
  void (*didUpdate)(int64_t user, double progress);
  void (*didEnd)(int64_t user, int64_t status);
  int64_t user;
} KvProfileCreatorCallbacks;

/* End statuses: 0 success (the profile is at the output path); otherwise
   KV_BUILD_CANCELLED, or a KV_ERR_* code (KV_ERR_BAD_VALUE for unusable
   measurements, KV_ERR_FILE_CREATE / KV_ERR_FILE_WRITE for the file,
   KV_ERR_OPEN_PROFILE for a profile to optimise that cannot be read). */
enum { KV_BUILD_CANCELLED = 2 };

/* targets: `count` CMYK colours; measurements: `count` Lab, LCh, XYZ or
   spectral colours (spectra are taken under D50, 2 degree observer), entry j
   measuring target j. outputPath: an engine string. Everything is copied.
   Returns 0 only for unusable arguments (negative count, NULL buffers with a
   count, NULL record, a path that is not a string); bad patch contents are
   reported by the build's end status. No error code. */
KV_EXPORT KvHandle KvProfileCreatorCreate(const KvHandle* targets, const KvHandle* measurements,
                                          KvHandle outputPath, int32_t count,
                                          const KvProfileCreatorCallbacks* callbacks);
/* Starts a build with the parameters (copied at the call); false when the
   creator or the parameters are unknown or a build of this creator has
   already started. */
KV_EXPORT uint8_t KvProfileCreatorBuildProfileAsync(KvHandle creator, KvHandle params);
/* Refines the printer profile at `profilePath` (engine string) with the
   creator's measurements and writes the result to the output path. */
KV_EXPORT uint8_t KvProfileCreatorOptimizeProfileAsync(KvHandle creator, KvHandle profilePath);
KV_EXPORT void KvProfileCreatorCancel(KvHandle creator);
KV_EXPORT uint8_t KvProfileCreatorIsCancelled(KvHandle creator);
KV_EXPORT uint8_t KvProfileCreatorIsDone(KvHandle creator);
KV_EXPORT uint8_t KvProfileCreatorIsRunning(KvHandle creator);
/* Releasing a running creator cancels its build and waits for the worker;
   the end report is still delivered. */
KV_EXPORT uint8_t KvProfileCreatorRelease(KvHandle creator);

#ifdef __cplusplus
}
#endif
