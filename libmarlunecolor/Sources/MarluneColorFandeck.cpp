// The exported colour-book and search-result functions: thin layers over
// InternalFandeck.

#include "MarluneColor.h"

#include "Internal/BlankSwatch.h"
#include "Internal/InternalFandeck.h"
#include "Internal/InternalFandeckLazy.h"
#include "Internal/InternalSwatch.h"

// Passes colour books and search hits across a C interface as handles, casting each handle back to
// its internal class without a check. A search keeps colour IDs and a borrowed deck pointer; a hit
// becomes a swatch when it is asked for, so the deck must outlive its results. IDs can thus be
// found before the deck's contents are loaded and give swatches afterwards. Lookups by book order
// or position answer the shared blank swatch for an empty place, while those by index or ID pass
// on null.
struct MCSearchResults {
  InternalFandeck* fandeck; // not owned
  int64_t count;
  uint64_t* colorIDs; // owned; null when count is 0
};

namespace {

InternalFandeck* deck(MCFandeckRef ref) {
  return static_cast<InternalFandeck*>(ref);
}

MCSwatchRef orBlank(InternalSwatch* swatch) {
  return swatch ? swatch : BlankSwatch::GetInstance();
}

void releaseResults(MCSearchResults* results) {
  if (!results)
    return;
  delete[] results->colorIDs;
  delete results;
}

} // namespace

extern "C" {

// A book that can't be read gives null when loadContents is true. When it is false the result is a
// deck whose unique name is null, so test that name before using the deck.
MCFandeckRef MCFandeckCreate(const char* path, bool loadContents) {
  return InternalFandeck::Open(path, loadContents);
}

MCFandeckRef MCFandeckCreateEmpty(void) {
  return InternalFandeck::Create();
}

MCFandeckRef MCFandeckClone(MCFandeckRef ref) {
  return deck(ref)->Clone();
}

// Returns 0 on success. A null path means the deck's own file; a deck made in memory has none, so
// the load then fails with a non-zero code.
int32_t MCFandeckLoadDeckContentsFromDatabase(MCFandeckRef ref, const char* path) {
  InternalFandeck* d = deck(ref);
  return d->LoadDeckContentsFromDatabase(path ? path : d->GetDeckPath());
}

// Works once per deck: success sets the deck path, and a deck that has a path, opened ones
// included, refuses to be saved. Clone it to write it elsewhere.
bool MCFandeckSaveToDatabase(MCFandeckRef ref, const char* path) {
  return deck(ref)->SaveToDatabase(path);
}

void MCFandeckDestroy(MCFandeckRef ref) {
  delete deck(ref);
}

const char* MCFandeckGetTitle(MCFandeckRef ref) { return deck(ref)->GetTitle(); }
void MCFandeckSetTitle(MCFandeckRef ref, const char* title) { deck(ref)->SetTitle(title); }
const char* MCFandeckGetUniqueName(MCFandeckRef ref) { return deck(ref)->GetUniqueName(); }
int32_t MCFandeckGetVersionNumber(MCFandeckRef ref) { return deck(ref)->mVersion; }
int64_t MCFandeckGetCreationDate(MCFandeckRef ref) { return deck(ref)->mCreationDate; }
void MCFandeckSetCreationDate(MCFandeckRef ref, int64_t date) { deck(ref)->SetCreationDate(date); }
const char* MCFandeckGetDeckPath(MCFandeckRef ref) { return deck(ref)->GetDeckPath(); }
int32_t MCFandeckGetSpectralDataStart(MCFandeckRef ref) { return deck(ref)->mNmStart; }
int32_t MCFandeckGetSpectralDataEnd(MCFandeckRef ref) { return deck(ref)->mNmEnd; }
int32_t MCFandeckGetSpectralDataStep(MCFandeckRef ref) { return deck(ref)->mNmStepSize; }

void MCFandeckSetSpectralDataInfo(MCFandeckRef ref, int32_t start, int32_t end, int32_t step) {
  InternalFandeck* d = deck(ref);
  d->mNmStart = start;
  d->mNmEnd = end;
  d->mNmStepSize = step;
}

uint64_t MCFandeckGetMaxPatchPerPage(MCFandeckRef ref) { return deck(ref)->GetMaxPatchPerPageCount(); }
void MCFandeckSetMaxPatchPerPage(MCFandeckRef ref, uint64_t count) { deck(ref)->mMaxPatchPerPage = count; }
uint64_t MCFandeckGetMaxPageValue(MCFandeckRef ref) { return deck(ref)->mMaxPageCount; }

void MCFandeckSetInkBases(MCFandeckRef ref, uint64_t count, const char* const* names) {
  deck(ref)->SetInkBases(count, names);
}

bool MCFandeckIsDigitalBridge(MCFandeckRef ref) { return deck(ref)->IsDigitalBridge(); }
bool MCFandeckIsAnalogBridge(MCFandeckRef ref) { return deck(ref)->IsAnalogBridge(); }
// Has no effect once the deck has a path; clear a clone instead.
void MCFandeckClearBridgeData(MCFandeckRef ref) { deck(ref)->ClearBridgeData(); }

const void* MCFandeckGetVerticalCoverData(MCFandeckRef ref, uint64_t* size) {
  return deck(ref)->mVerticalCover.get(size);
}
const void* MCFandeckGetHorizontalCoverData(MCFandeckRef ref, uint64_t* size) {
  return deck(ref)->mHorizontalCover.get(size);
}
const void* MCFandeckGetBridgeProfileData(MCFandeckRef ref, uint64_t* size) {
  return deck(ref)->mProfileData.get(size);
}
const void* MCFandeckGetSourceImageData(MCFandeckRef ref, uint64_t* size) {
  return deck(ref)->GetSourceImageData(size);
}
void MCFandeckSetVerticalCoverData(MCFandeckRef ref, uint64_t size, const void* bytes) {
  deck(ref)->SetVerticalCover(size, bytes);
}
void MCFandeckSetHorizontalCoverData(MCFandeckRef ref, uint64_t size, const void* bytes) {
  deck(ref)->SetHorizontalCover(size, bytes);
}
void MCFandeckSetBridgeProfileData(MCFandeckRef ref, uint64_t size, const void* bytes) {
  deck(ref)->SetBridgeProfile(size, bytes);
}
void MCFandeckSetSourceImageData(MCFandeckRef ref, uint64_t size, const void* bytes) {
  deck(ref)->SetSourceImageData(size, bytes);
}

uint64_t MCFandeckGetSwatchCount(MCFandeckRef ref) { return deck(ref)->SwatchCount(); }
MCSwatchRef MCFandeckGetSwatch(MCFandeckRef ref, uint64_t index) { return deck(ref)->SwatchAt(index); }
MCSwatchRef MCFandeckGetSwatchByID(MCFandeckRef ref, uint64_t colorID) { return deck(ref)->GetSwatchByID(colorID); }

MCSwatchRef MCFandeckGetSwatchByBookOrder(MCFandeckRef ref, int32_t bookOrder) {
  return orBlank(deck(ref)->GetSwatchByBookOrder(bookOrder));
}

// Page and position count from 1: page 3, position 1 at 7 patches per page is book order 15.
MCSwatchRef MCFandeckGetSwatchByPosition(MCFandeckRef ref, int32_t page, int32_t position) {
  return orBlank(deck(ref)->LocateSwatch(page, position));
}

// Appending the blank swatch uses up a book order without adding to the count: A, blank, B gives A
// order 1, B order 3 and a count of 2.
void MCFandeckAppendSwatch(MCFandeckRef ref, MCSwatchRef swatch) {
  deck(ref)->AppendSwatch(static_cast<InternalSwatch*>(swatch));
}

MCSearchResultsRef MCFandeckPerformSearch(MCFandeckRef ref, const char* text) {
  // Starts as an empty result because PerformSearch fills count and colorIDs in place. The array
  // it stores must come from new[], as releaseResults frees it with delete[].
  auto* results = new MCSearchResults{deck(ref), 0, nullptr};
  results->fandeck->PerformSearch(text, results->count, results->colorIDs);
  return results;
}

int64_t MCSearchResultsGetCount(MCSearchResultsRef results) { return results->count; }

MCSwatchRef MCSearchResultsGetSwatch(MCSearchResultsRef results, uint64_t index) {
  // The sign is tested before the cast: a count of -1 would become the largest uint64_t and let
  // almost any index through.
  if (results->count <= 0 || index >= static_cast<uint64_t>(results->count))
    return nullptr;
  return results->fandeck->GetSwatchByID(results->colorIDs[index]);
}

void MCSearchResultsRelease(MCSearchResultsRef results) {
  releaseResults(results);
}

void SuperSneakyUniqueNameSetter(void* ref, const char* uniqueName) {
  static_cast<InternalFandeck*>(ref)->SetUniqueName(uniqueName);
}

} // extern "C"

// Frees the same record as MCSearchResultsRelease, so call just one of the two for a result.
void SearchResultsReleaser(MCSearchResults* results) {
  releaseResults(results);
}

void ActualSuperSneakyFunction(void* ref, const char* uniqueName) {
  static_cast<InternalFandeck*>(ref)->SetUniqueName(uniqueName);
}

// A cast from void* neither checks nor adjusts the address, so ref must have been made from an
// InternalFandeckLazy pointer.
void ActualLazySuperSneakyFunction(void* ref, const char* uniqueName) {
  static_cast<InternalFandeckLazy*>(ref)->SetUniqueName(uniqueName);
}
