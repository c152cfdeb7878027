/*
 * libMarluneColor: colour books (fandecks) kept in SQLite database files.
 *
 * A plain C interface over opaque handles. Ownership:
 *  - a deck from MCFandeckCreate, MCFandeckCreateEmpty or MCFandeckClone
 *    belongs to the caller until MCFandeckDestroy;
 *  - a swatch handed out by a deck belongs to the deck;
 *  - a swatch given to MCFandeckAppendSwatch passes to the deck;
 *  - a swatch from MCSwatchCreate that is never appended belongs to the
 *    caller until MCSwatchDestroy;
 *  - the blank swatch (MCSwatchGetBlankSwatch) belongs to the library and
 *    marks an empty place in a book; compare handles with it, never call a
 *    swatch function on it;
 *  - a search-result record belongs to the caller until
 *    MCSearchResultsRelease.
 * Texts going in are zero-terminated UTF-8 and copied; texts and bytes
 * coming out stay the object's until that item changes or the object goes.
 * Handles are not checked: only the destroy calls accept null.
 */
#ifndef MARLUNECOLOR_H
#define MARLUNECOLOR_H

#include <stdbool.h>
#include <stdint.h>

#define MC_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef void* MCFandeckRef;
typedef void* MCSwatchRef;
typedef struct MCSearchResults MCSearchResults;
typedef MCSearchResults* MCSearchResultsRef;

/* Colour space of the swatch colour calls. */
typedef int32_t MCColorSpace;
enum {
  kMCColorSpaceLab = 0,
  kMCColorSpaceLCh = 1,
  kMCColorSpaceRGB = 2,
  kMCColorSpaceCMYK = 3, /* device values, 4 channels */
  kMCColorSpaceDevice5 = 4,
  kMCColorSpaceDevice6 = 5,
  kMCColorSpaceDevice7 = 6,
  kMCColorSpaceDevice8 = 7
};

/* Making, saving and destroying decks */
/* A deck opened from a file; with loadContents, null unless it has colours.
   Without, a deck is returned also for a file that cannot be read (none
   there, no colour book, or one that cannot be read consistently, such as a
   copy taken while it was being written, with its hot journal beside it):
   such a deck alone has no unique name. Reading leaves nothing beside the
   file that was not there: a write-ahead-logged book whose log is beside it
   without the log's index is read, log and all, into memory. */
MC_EXPORT MCFandeckRef MCFandeckCreate(const char* path, bool loadContents);
MC_EXPORT MCFandeckRef MCFandeckCreateEmpty(void);
MC_EXPORT MCFandeckRef MCFandeckClone(MCFandeckRef deck);
MC_EXPORT int32_t MCFandeckLoadDeckContentsFromDatabase(MCFandeckRef deck, const char* path);
MC_EXPORT bool MCFandeckSaveToDatabase(MCFandeckRef deck, const char* path);
MC_EXPORT void MCFandeckDestroy(MCFandeckRef deck);

/* Deck values */
MC_EXPORT const char* MCFandeckGetTitle(MCFandeckRef deck);
MC_EXPORT void MCFandeckSetTitle(MCFandeckRef deck, const char* title);
MC_EXPORT const char* MCFandeckGetUniqueName(MCFandeckRef deck);
MC_EXPORT int32_t MCFandeckGetVersionNumber(MCFandeckRef deck);
MC_EXPORT int64_t MCFandeckGetCreationDate(MCFandeckRef deck);
MC_EXPORT void MCFandeckSetCreationDate(MCFandeckRef deck, int64_t date);
MC_EXPORT const char* MCFandeckGetDeckPath(MCFandeckRef deck);
MC_EXPORT int32_t MCFandeckGetSpectralDataStart(MCFandeckRef deck);
MC_EXPORT int32_t MCFandeckGetSpectralDataEnd(MCFandeckRef deck);
MC_EXPORT int32_t MCFandeckGetSpectralDataStep(MCFandeckRef deck);
MC_EXPORT void MCFandeckSetSpectralDataInfo(MCFandeckRef deck, int32_t start, int32_t end, int32_t step);
MC_EXPORT uint64_t MCFandeckGetMaxPatchPerPage(MCFandeckRef deck);
MC_EXPORT void MCFandeckSetMaxPatchPerPage(MCFandeckRef deck, uint64_t count);
MC_EXPORT uint64_t MCFandeckGetMaxPageValue(MCFandeckRef deck);
MC_EXPORT void MCFandeckSetInkBases(MCFandeckRef deck, uint64_t count, const char* const* names);
MC_EXPORT bool MCFandeckIsDigitalBridge(MCFandeckRef deck);
MC_EXPORT bool MCFandeckIsAnalogBridge(MCFandeckRef deck);
MC_EXPORT void MCFandeckClearBridgeData(MCFandeckRef deck);

/* Blobs: the getters give null and size 0 when the deck has none. */
MC_EXPORT const void* MCFandeckGetVerticalCoverData(MCFandeckRef deck, uint64_t* size);
MC_EXPORT const void* MCFandeckGetHorizontalCoverData(MCFandeckRef deck, uint64_t* size);
MC_EXPORT const void* MCFandeckGetBridgeProfileData(MCFandeckRef deck, uint64_t* size);
MC_EXPORT const void* MCFandeckGetSourceImageData(MCFandeckRef deck, uint64_t* size);
MC_EXPORT void MCFandeckSetVerticalCoverData(MCFandeckRef deck, uint64_t size, const void* bytes);
MC_EXPORT void MCFandeckSetHorizontalCoverData(MCFandeckRef deck, uint64_t size, const void* bytes);
MC_EXPORT void MCFandeckSetBridgeProfileData(MCFandeckRef deck, uint64_t size, const void* bytes);
MC_EXPORT void MCFandeckSetSourceImageData(MCFandeckRef deck, uint64_t size, const void* bytes);

/* Swatches */
MC_EXPORT uint64_t MCFandeckGetSwatchCount(MCFandeckRef deck);
MC_EXPORT MCSwatchRef MCFandeckGetSwatch(MCFandeckRef deck, uint64_t index);
MC_EXPORT MCSwatchRef MCFandeckGetSwatchByID(MCFandeckRef deck, uint64_t colorID);
MC_EXPORT MCSwatchRef MCFandeckGetSwatchByBookOrder(MCFandeckRef deck, int32_t bookOrder);
MC_EXPORT MCSwatchRef MCFandeckGetSwatchByPosition(MCFandeckRef deck, int32_t page, int32_t position);
MC_EXPORT void MCFandeckAppendSwatch(MCFandeckRef deck, MCSwatchRef swatch);

/* Search */
MC_EXPORT MCSearchResultsRef MCFandeckPerformSearch(MCFandeckRef deck, const char* text);
MC_EXPORT int64_t MCSearchResultsGetCount(MCSearchResultsRef results);
MC_EXPORT MCSwatchRef MCSearchResultsGetSwatch(MCSearchResultsRef results, uint64_t index);
MC_EXPORT void MCSearchResultsRelease(MCSearchResultsRef results);

MC_EXPORT void SuperSneakyUniqueNameSetter(void* deck, const char* uniqueName);

/* Swatches */
MC_EXPORT MCSwatchRef MCSwatchCreate(void);
MC_EXPORT void MCSwatchDestroy(MCSwatchRef swatch);
MC_EXPORT MCSwatchRef MCSwatchGetBlankSwatch(void);
MC_EXPORT int64_t MCSwatchGetUniqueID(MCSwatchRef swatch);
MC_EXPORT const char* MCSwatchGetNumber(MCSwatchRef swatch);
MC_EXPORT void MCSwatchSetNumber(MCSwatchRef swatch, const char* text);
MC_EXPORT const char* MCSwatchGetCompanyName(MCSwatchRef swatch);
MC_EXPORT void MCSwatchSetCompanyName(MCSwatchRef swatch, const char* text);
MC_EXPORT const char* MCSwatchGetName(MCSwatchRef swatch);
MC_EXPORT void MCSwatchSetName(MCSwatchRef swatch, const char* text);
MC_EXPORT const char* MCSwatchGetPageDisplayNumber(MCSwatchRef swatch);
MC_EXPORT void MCSwatchSetPageDisplayNumber(MCSwatchRef swatch, const char* text);
MC_EXPORT bool MCSwatchGetColor(MCSwatchRef swatch, MCColorSpace space, uint64_t length, double* values);
MC_EXPORT void MCSwatchSetColor(MCSwatchRef swatch, MCColorSpace space, uint64_t length, const double* values);
MC_EXPORT const char* MCSwatchGetHTML(MCSwatchRef swatch);
MC_EXPORT void MCSwatchSetHTML(MCSwatchRef swatch, const char* text);
MC_EXPORT uint64_t MCSwatchGetSpectralDataCount(MCSwatchRef swatch);
MC_EXPORT double MCSwatchGetSpectralData(MCSwatchRef swatch, uint64_t index);
MC_EXPORT void MCSwatchSetSpectralData(MCSwatchRef swatch, uint64_t count, const double* values);
MC_EXPORT int32_t MCSwatchGetPageNumber(MCSwatchRef swatch);
MC_EXPORT int32_t MCSwatchGetPageOffsetNumber(MCSwatchRef swatch);
MC_EXPORT int32_t MCSwatchGetBookOrderNumber(MCSwatchRef swatch);
MC_EXPORT void MCSwatchSetBookOrderNumber(MCSwatchRef swatch, int32_t bookOrder);
MC_EXPORT bool MCSwatchIsAnalogBridge(MCSwatchRef swatch);
MC_EXPORT bool MCSwatchIsDigitalBridge(MCSwatchRef swatch);
MC_EXPORT bool MCSwatchHasSourceData(MCSwatchRef swatch);
MC_EXPORT bool MCSwatchGetBridgeColor(MCSwatchRef swatch, MCColorSpace space, uint64_t length, double* values);
MC_EXPORT void MCSwatchSetBridgeColor(MCSwatchRef swatch, MCColorSpace space, uint64_t length, const double* values);
MC_EXPORT uint64_t MCSwatchGetInkFormulationCount(MCSwatchRef swatch);
MC_EXPORT void MCSwatchGetInkFormulation(MCSwatchRef swatch, uint64_t index, const char** name, double* percentage);
MC_EXPORT void MCSwatchSetInkFormulation(MCSwatchRef swatch, uint64_t count, const char* const* names,
                                         const double* percentages);
MC_EXPORT int32_t MCSwatchGetSourceDataOrigin(MCSwatchRef swatch);
MC_EXPORT void MCSwatchSetSourceDataOrigin(MCSwatchRef swatch, int32_t origin);
MC_EXPORT const char* MCSwatchGetSourceDataName(MCSwatchRef swatch);
MC_EXPORT void MCSwatchSetSourceDataName(MCSwatchRef swatch, const char* text);
MC_EXPORT void MCSwatchGetSourceDataSpectralRange(MCSwatchRef swatch, int32_t* start, int32_t* end, int32_t* step);
MC_EXPORT void MCSwatchSetSourceDataSpectralRange(MCSwatchRef swatch, int32_t start, int32_t end, int32_t step);
MC_EXPORT uint64_t MCSwatchGetSourceDataSpectralDataCount(MCSwatchRef swatch);
MC_EXPORT double MCSwatchGetSourceDataSpectralData(MCSwatchRef swatch, uint64_t index);
MC_EXPORT void MCSwatchSetSourceDataSpectralData(MCSwatchRef swatch, uint64_t count, const double* values);

/* Text helpers: UTF-8 <-> UTF-16 (machine byte order, no byte-order mark).
 * With a null buffer the count behind length becomes the units (bytes for
 * ToUTF8) needed plus one for a terminating zero, and the call gives true.
 * With a buffer the count must be at least the units needed; the text is
 * written, a terminating zero too when the count leaves room for it, and the
 * count becomes units + 1. */
MC_EXPORT bool ToUTF16(const char* text, uint16_t** buffer, uint64_t* length);
MC_EXPORT bool ToUTF8(const uint16_t* text, char** buffer, uint64_t* length);

#ifdef __cplusplus
} /* extern "C" */

/* Exported under names decorated with their argument types. */
MC_EXPORT void SearchResultsReleaser(MCSearchResults* results);
MC_EXPORT void ActualSuperSneakyFunction(void* deck, const char* uniqueName);
MC_EXPORT void ActualLazySuperSneakyFunction(void* deck, const char* uniqueName);
#endif

#endif /* MARLUNECOLOR_H */
