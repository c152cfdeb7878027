/*
 * Serves a colour book from an open read-only database and defers the costly part, building
 * swatches, until one is asked for. Opening reads the deck fields and then the layout, which fills
 * mSwatches with nulls and mColorIDs with the matching ids; the two vectors share one position
 * index. Lookups by position or book order end in GetSwatchAtIndexFromSwatchesVector, which builds
 * a missing swatch under mLock and keeps it for the life of the deck. Copying builds whatever is
 * still missing, because the copy gets no database handle.
 */
#include "InternalFandeckLazy.h"

#include "Database.h"
#include "FandeckDatabaseWriter.h"
#include "InternalSwatch.h"

#include <climits>
#include <cstdio>

using MCLInternal::Locker;
using MCLInternal::Statement;

namespace {
// One ring shared by all lazy decks: a buffer is handed out again after kRingSize further
// GetDataForSwatch calls that find a swatch, whichever deck they go to.
char gLazyRing[MCLInternal::FandeckCore::kRingSize][MCLInternal::FandeckCore::kRingBufferSize];
size_t gLazyRingNext = 0;
} // namespace

InternalFandeckLazy* InternalFandeckLazy::Create() {
  return new InternalFandeckLazy();
}

InternalFandeckLazy* InternalFandeckLazy::Open(const char* path, bool loadContents) {
  return new InternalFandeckLazy(path, loadContents);
}

InternalFandeckLazy* InternalFandeckLazy::Clone() {
  return new InternalFandeckLazy(*this);
}

InternalFandeckLazy::InternalFandeckLazy() {
  AssignNewUniqueName();
}

InternalFandeckLazy::InternalFandeckLazy(const char* path, bool) {
  // The path stays set even when opening fails below, so SaveToDatabase refuses such a deck.
  if (path)
    mDeckPath = path;
  mDatabase = MCLInternal::OpenReadOnly(path);
  if (!mDatabase)
    return;
  // The deck's own fields come first, since LoadColors selects the layout rows by mFandeckID.
  if (!ReadDeck(mDatabase)) {
    MCLInternal::Close(mDatabase);
    mDatabase = nullptr;
    return;
  }
  if (!LoadColors()) {
    // A layout the file fails part way is no book: nothing of it is kept.
    mSwatches.clear();
    // No swatch needs deleting here, as LoadColors adds only null entries. The vectors and maps
    // are emptied together because the maps hold positions in the vectors.
    mColorIDs.clear();
    mIDToIndex.clear();
    mBookOrderToIndex.clear();
    ForgetDeckFields();
    MCLInternal::Close(mDatabase);
    mDatabase = nullptr;
  }
}

InternalFandeckLazy::InternalFandeckLazy(InternalFandeckLazy& other) : IDataProvider(other) {
  // The other deck's lock is held throughout, as its missing swatches are built in the loop and
  // stored there too.
  Locker otherLock(other.mLock);
  Locker ownLock(mLock);
  CopyDeckFields(other);
  for (size_t i = 0; i < other.mSwatches.size(); ++i) {
    InternalSwatch* s = other.mSwatches[i];
    if (!s)
      s = other.LazilyLoadInternalSwatchFromColorID(other.mColorIDs[i], i);
    mSwatches.push_back(s->Clone());
  }
  mIDToIndex = other.mIDToIndex;
  mBookOrderToIndex = other.mBookOrderToIndex;
  mColorIDs = other.mColorIDs;
}

InternalFandeckLazy::~InternalFandeckLazy() {
  if (mDatabase)
    MCLInternal::Close(mDatabase);
  // Swatches read everything in their constructor and keep no database handle, so they can outlive
  // the closed connection. Pointers handed out earlier end here.
  for (InternalSwatch* s : mSwatches)
    delete s;
}

// Positions follow the order in which the rows arrive, not bookOrder. Rows (colorID 7, bookOrder
// 1), (9, 2), (7, 3) give mColorIDs 7, 9, 7; mIDToIndex[7] ends as 2, the last place, while book
// orders 1, 2, 3 map to positions 0, 1, 2.
bool InternalFandeckLazy::LoadColors() {
  Statement s(mDatabase, "SELECT * FROM FandeckLayout WHERE fandeckID = ?1;");
  s.bindText(1, std::to_string(mFandeckID));
  const int idColumn = s.findColumn("colorID");
  const int orderColumn = s.findColumn("bookOrder");
  while (s.step() == SQLITE_ROW) {
    // INT32_MAX stands for a value not found.
    const char* idText = idColumn >= 0 ? s.columnText(idColumn) : nullptr;
    const char* orderText = orderColumn >= 0 ? s.columnText(orderColumn) : nullptr;
    const int32_t id = idText ? MCLInternal::ReadInteger32(idText) : INT32_MAX;
    const int32_t order = orderText ? MCLInternal::ReadInteger32(orderText) : INT32_MAX;
    // Skipping the whole row keeps mSwatches and mColorIDs the same length.
    if (id == INT32_MAX || order == INT32_MAX)
      continue;
    mSwatches.push_back(nullptr);
    mColorIDs.push_back(id);
    mIDToIndex[id] = mSwatches.size() - 1;
    mBookOrderToIndex[order] = mSwatches.size() - 1;
  }
  // The loop also ends on an error, so only failed() tells a complete layout from a broken one.
  return !s.failed();
}

InternalSwatch* InternalFandeckLazy::LazilyLoadInternalSwatchFromColorID(int32_t colorID, size_t position) {
  // Stored at the position asked for, not at the one the id map names: two
  // places of a layout may hold the same colour, and each gets its swatch.
  auto* swatch = new InternalSwatch(mDatabase, colorID, mMaxPatchPerPage);
  delete mSwatches[position];
  mSwatches[position] = swatch;
  return swatch;
}

InternalSwatch* InternalFandeckLazy::GetSwatchAtIndexFromSwatchesVector(int32_t position) {
  // The check and the build share one lock, so two threads asking for the same position get the
  // same swatch.
  Locker lock(mLock);
  if (position < 0 || static_cast<size_t>(position) >= mSwatches.size())
    return nullptr;
  if (InternalSwatch* s = mSwatches[position])
    return s;
  return LazilyLoadInternalSwatchFromColorID(mColorIDs[position], static_cast<size_t>(position));
}

InternalSwatch* InternalFandeckLazy::swatchForPosition(uint64_t position) {
  // Without this check the narrowing cast could turn 4294967296 into 0 and return the first
  // swatch.
  if (position > static_cast<uint64_t>(INT32_MAX))
    return nullptr;
  return GetSwatchAtIndexFromSwatchesVector(static_cast<int32_t>(position));
}

InternalSwatch* InternalFandeckLazy::GetSwatchByBookOrder(int32_t bookOrder) {
  // Needs no lock, because the map changes only during construction.
  const auto it = mBookOrderToIndex.find(bookOrder);
  if (it == mBookOrderToIndex.end())
    return nullptr;
  return GetSwatchAtIndexFromSwatchesVector(static_cast<int32_t>(it->second));
}

InternalSwatch* InternalFandeckLazy::LocateSwatch(int32_t page, int32_t position) {
  return GetSwatchByBookOrder(BookOrderOf(page, position));
}

int InternalFandeckLazy::LoadDeckContentsFromDatabase(const char*) {
  const int printed = std::printf("%s - not supported\n", "InternalFandeckLazy::LoadDeckContentsFromDatabase");
  std::fflush(stdout);
  // Callers may compare the result with SQLITE_OK, which is 0, so 0 is never returned; the number
  // is a printf result, not a SQLite code.
  return printed != 0 ? printed : 1;
}

void InternalFandeckLazy::PerformSearch(const char*, int64_t& count, uint64_t*& colorIDs) {
  count = 0;
  colorIDs = nullptr;
}

bool InternalFandeckLazy::SaveToDatabase(const char* path) {
  if (mDeckPath || !path)
    return false;
  if (!WriteDatabase(path, this))
    return false;
  // Set only after a successful write, so a failed save can be tried again, while a saved deck
  // refuses a second one.
  mDeckPath = path;
  return true;
}

void InternalFandeckLazy::ClearBridgeData() {
  // In a deck with a path, swatches built later would read their bridge values from the file
  // again.
  if (mDeckPath)
    return;
  mProfileData.set(0, nullptr);
  Locker lock(mLock);
  for (InternalSwatch* s : mSwatches) {
    if (s)
      s->ClearBridgeData();
  }
}

size_t InternalFandeckLazy::BuiltSwatchCount() {
  Locker lock(mLock);
  size_t built = 0;
  for (InternalSwatch* s : mSwatches)
    built += s != nullptr;
  return built;
}

bool InternalFandeckLazy::GetSpectralDataInfo(int32_t& start, int32_t& end, int32_t& step) {
  return SpectralDataInfo(start, end, step);
}

bool InternalFandeckLazy::GetInkBaseList(std::vector<std::string>& names) {
  return InkBaseList(names);
}

const char* InternalFandeckLazy::GetDataForSwatch(uint64_t position, DataName name) {
  InternalSwatch* s = swatchForPosition(position);
  if (!s)
    return nullptr;
  char* buffer = gLazyRing[gLazyRingNext];
  // Moves on only once a swatch was found, so a bad position uses up no buffer.
  gLazyRingNext = (gLazyRingNext + 1) % kRingSize;
  return FormatSwatchValue(s, name, buffer);
}

const char* InternalFandeckLazy::GetFandeckName() { return GetTitle(); }
const uint8_t* InternalFandeckLazy::GetVerticalCoverData(uint64_t* size) { return mVerticalCover.get(size); }
const uint8_t* InternalFandeckLazy::GetHorizontalCoverData(uint64_t* size) { return mHorizontalCover.get(size); }
const uint8_t* InternalFandeckLazy::GetProfileData(uint64_t* size) { return mProfileData.get(size); }
const uint8_t* InternalFandeckLazy::GetSourceImageData(uint64_t* size) { return mSourceImageData.get(size); }
int64_t InternalFandeckLazy::GetFandeckCreationDate() { return mCreationDate; }
const char* InternalFandeckLazy::GetUniqueName() { return UniqueName(); }
uint64_t InternalFandeckLazy::GetMaxPatchPerPageCount() { return mMaxPatchPerPage; }

uint64_t InternalFandeckLazy::GetNumberOfColors() {
  Locker lock(mLock);
  // Counts places in the layout, built or not, so a colour placed twice counts twice.
  return mSwatches.size();
}

// An unknown position leaves values as the caller passed it; the other vector getters below do the
// same.
void InternalFandeckLazy::GetSpectralValues(uint64_t position, std::vector<double>& values) {
  if (InternalSwatch* s = swatchForPosition(position))
    values = s->GetSpectralData();
}

void InternalFandeckLazy::GetBridgeCMYKValues(uint64_t position, std::vector<double>& values) {
  if (InternalSwatch* s = swatchForPosition(position))
    s->GetBridgeCMYK(values);
}

bool InternalFandeckLazy::GetSourceSpectralDataInfo(uint64_t position, int32_t& start, int32_t& end,
                                                    int32_t& step) {
  InternalSwatch* s = swatchForPosition(position);
  // Tested first because GetSourceDataSpectralRange would report 0, 0, 0 for a swatch without
  // source data; on false the outputs stay untouched.
  if (!s || !s->HasSourceData())
    return false;
  s->GetSourceDataSpectralRange(&start, &end, &step);
  return true;
}

void InternalFandeckLazy::GetSourceSpectralValues(uint64_t position, std::vector<double>& values) {
  // Without the HasSourceData test, the empty list of a swatch with no source data would overwrite
  // the caller's values.
  InternalSwatch* s = swatchForPosition(position);
  if (s && s->HasSourceData())
    values = s->GetSourceSpectralData();
}

void InternalFandeckLazy::GetInkFormulation(uint64_t position, std::vector<double>& percentages) {
  if (InternalSwatch* s = swatchForPosition(position))
    InkFormulationOf(s, percentages);
}

bool InternalFandeckLazy::IsDigitalBridge() { return HasBridgeProfile(); }
// A deck-wide flag, so no swatch is built to answer, unlike InternalSwatch::IsAnalogBridge, which
// tests the swatch's own first device value.
bool InternalFandeckLazy::IsAnalogBridge() { return mHasReferenceCMYK; }
