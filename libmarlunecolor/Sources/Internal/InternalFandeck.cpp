/*
 * Keeps a deck's swatches in one owning list, with two maps that lead from a swatch's id and book
 * order to its position. Opening, cloning and appending all add to the list and then call index,
 * so lookups depend on that pair of steps. The deck is also the IDataProvider that WriteDatabase
 * queries by position when it is saved. A deck path marks a deck tied to a file: such a deck is
 * not saved again, and its bridge data is not cleared.
 */
#include "InternalFandeck.h"

#include "BlankSwatch.h"
#include "Database.h"
#include "FandeckDatabaseWriter.h"
#include "InternalSwatch.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

using MCLInternal::Statement;

namespace {
// The ring of result texts of GetDataForSwatch, one for the class: a text
// stays unchanged during the next 31 calls.
char gRing[MCLInternal::FandeckCore::kRingSize][MCLInternal::FandeckCore::kRingBufferSize];
// The slot the next call takes, going from 31 back to 0. Calls on different decks advance it
// together.
size_t gRingNext = 0;
} // namespace

InternalFandeck* InternalFandeck::Create() {
  return new InternalFandeck();
}

// With loadContents, a deck without swatches gives null, whether the file could not be read or
// lists no colours. Without it the deck is returned even when the file could not be opened.
InternalFandeck* InternalFandeck::Open(const char* path, bool loadContents) {
  auto* deck = new InternalFandeck(path, loadContents);
  if (loadContents && deck->mSwatches.empty()) {
    delete deck;
    return nullptr;
  }
  return deck;
}

InternalFandeck* InternalFandeck::Clone() const {
  return new InternalFandeck(*this);
}

InternalFandeck::InternalFandeck() {
  AssignNewUniqueName();
}

InternalFandeck::InternalFandeck(const char* path, bool loadContents) {
  if (path)
    mDeckPath = path;
  mDatabase = MCLInternal::OpenReadOnly(path);
  if (!mDatabase)
    return;
  // The order is needed: LoadColors uses the deck id and the patches per page that ReadDeck sets.
  // If the colours fail, the deck fields go too, so no half-read deck remains.
  if (ReadDeck(mDatabase) && loadContents && !LoadColors())
    ForgetDeckFields();
  MCLInternal::Close(mDatabase);
  mDatabase = nullptr;
}

// The swatches are cloned because each deck deletes its own. Having no path, the clone can be
// saved to a file of its own.
InternalFandeck::InternalFandeck(const InternalFandeck& other) : IDataProvider(other) {
  CopyDeckFields(other);
  mSwatches.reserve(other.mSwatches.size());
  for (InternalSwatch* s : other.mSwatches) {
    mSwatches.push_back(s->Clone());
    index(mSwatches.size() - 1);
  }
}

InternalFandeck::~InternalFandeck() {
  for (InternalSwatch* s : mSwatches)
    delete s;
  if (mDatabase)
    MCLInternal::Close(mDatabase);
}

// Call it once the swatch is in the list. A later swatch with the same key replaces the earlier
// one: with book order 5 at positions 2 and 7, the lookup gives 7. The maps do not follow a key
// that changes afterwards.
void InternalFandeck::index(size_t position) {
  InternalSwatch* s = mSwatches[position];
  mIDToIndex[s->GetUniqueID()] = position;
  mBookOrderToIndex[s->GetBookOrder()] = position;
}

bool InternalFandeck::LoadColors() {
  std::vector<int32_t> ids;
  {
    // Without a colorID column no id is collected, and the deck counts as empty rather than
    // damaged.
    Statement s(mDatabase, "SELECT * FROM FandeckLayout WHERE fandeckID = ?1;");
    s.bindText(1, std::to_string(mFandeckID));
    const int column = s.findColumn("colorID");
    while (s.step() == SQLITE_ROW) {
      const char* value = column >= 0 ? s.columnText(column) : nullptr;
      if (!value)
        continue;
      const int32_t id = MCLInternal::ReadInteger32(value);
      if (id != -1)
        ids.push_back(id);
    }
    // The loop ends in the same way after the last row and after an error; this tells them apart.
    if (s.failed())
      return false;
  }
  if (ids.empty())
    return true;
  // Every per-colour table is read once for the whole deck.
  const MCLInternal::SwatchRowCache rows(mDatabase);
  // A book whose pages fail part way is not read in part: its colours would
  // come without names or values.
  if (rows.failed())
    return false;
  // A book whose colours have no L*a*b* row at all would show every colour
  // black: it cannot be read. A single colour without its row keeps the
  // default.
  const auto& lab = rows.table(MCLInternal::SwatchRowCache::kLabTable).rows;
  if (std::none_of(ids.begin(), ids.end(), [&lab](int32_t id) { return lab.count(std::to_string(id)) > 0; }))
    return false;
  // Swatches wait here until the whole book has been read. An early return frees them and leaves
  // mSwatches as it was.
  std::vector<std::unique_ptr<InternalSwatch>> read;
  read.reserve(ids.size());
  for (int32_t id : ids) {
    read.push_back(std::make_unique<InternalSwatch>(rows, id, mMaxPatchPerPage));
    // A value that is no number is no colour: the book is not read in part.
    if (read.back()->HasValueThatIsNoNumber())
      return false;
  }
  // Reserving first means that push_back cannot fail for lack of memory after release has given up
  // ownership.
  mSwatches.reserve(mSwatches.size() + read.size());
  for (auto& swatch : read) {
    mSwatches.push_back(swatch.release());
    index(mSwatches.size() - 1);
  }
  return true;
}

// Fills in the swatches of a deck opened without contents, whose deck id is already read. Returns
// an SQLite result code.
int InternalFandeck::LoadDeckContentsFromDatabase(const char* path) {
  if (!path)
    return SQLITE_MISUSE; // neither the caller nor the deck names a file
  int rc = SQLITE_OK;
  mDatabase = MCLInternal::OpenReadOnly(path, &rc);
  if (!mDatabase)
    return rc;
  // Swatches already present are kept and not loaded a second time, though the file is still
  // opened, so a bad path is reported.
  const bool read = !mSwatches.empty() || LoadColors();
  rc = MCLInternal::Close(mDatabase);
  mDatabase = nullptr;
  if (!read) {
    // Not read in part: the deck becomes one that cannot be read.
    ForgetDeckFields();
    return SQLITE_CORRUPT;
  }
  return rc;
}

// Searches the deck's file first and falls back to the swatches in memory when there is no path or
// the file cannot be read. The caller owns the array and frees it with delete[]; without hits it
// is null.
void InternalFandeck::PerformSearch(const char* text, int64_t& count, uint64_t*& colorIDs) {
  count = 0;
  colorIDs = nullptr;
  std::vector<uint64_t> hits;
  if (!mDeckPath || !MCLInternal::SearchDatabase(mDeckPath->c_str(), text, hits)) {
    // A search that failed part way may have left some hits behind.
    hits.clear();
    const std::string needle = MCLInternal::FoldAscii(text);
    for (InternalSwatch* s : mSwatches) {
      // A negative id is widened with its sign, so -2 becomes 2^64 - 2, which GetSwatchByID turns
      // back into -2.
      if (MCLInternal::ContainsFolded(s->GetDisplayName(), needle) ||
          MCLInternal::ContainsFolded(s->GetNumber(), needle))
        hits.push_back(static_cast<uint64_t>(static_cast<int64_t>(s->GetUniqueID())));
    }
  }
  if (hits.empty())
    return;
  colorIDs = new uint64_t[hits.size()];
  std::memcpy(colorIDs, hits.data(), hits.size() * sizeof(uint64_t));
  count = static_cast<int64_t>(hits.size());
}

// A failed write leaves the path unset, so the deck can be saved again.
bool InternalFandeck::SaveToDatabase(const char* path) {
  if (mDeckPath || !path)
    return false;
  if (!WriteDatabase(path, this))
    return false;
  mDeckPath = path;
  return true;
}

InternalSwatch* InternalFandeck::GetSwatchByID(uint64_t colorID) const {
  // Ids are 32-bit; one that does not fit names no swatch rather than the
  // swatch whose id its low bits happen to give.
  const auto id = static_cast<int64_t>(colorID);
  // For example, 2^32 + 1 would otherwise be cut down to id 1.
  if (id < INT32_MIN || id > INT32_MAX)
    return nullptr;
  const auto it = mIDToIndex.find(static_cast<int32_t>(id));
  return it == mIDToIndex.end() ? nullptr : mSwatches[it->second];
}

InternalSwatch* InternalFandeck::GetSwatchByBookOrder(int32_t bookOrder) const {
  const auto it = mBookOrderToIndex.find(bookOrder);
  return it == mBookOrderToIndex.end() ? nullptr : mSwatches[it->second];
}

InternalSwatch* InternalFandeck::LocateSwatch(int32_t page, int32_t position) const {
  if (mSwatches.empty())
    return nullptr;
  return GetSwatchByBookOrder(BookOrderOf(page, position));
}

// The deck takes ownership and deletes the swatch later, so a swatch may be appended once and to
// one deck.
void InternalFandeck::AppendSwatch(InternalSwatch* swatch) {
  if (!swatch)
    return;
  // The blank swatch is a shared instance that the deck must not own, so it just uses up a book
  // order. Swatch, blank, swatch in a new deck take 1, 2 and 3, and a lookup of 2 gives null.
  if (swatch == BlankSwatch::GetInstance()) {
    TakeNextBookOrder();
    return;
  }
  // 0 means that no order is set; another value is kept and leaves the counter alone. It has to be
  // settled before index uses it as a key.
  if (swatch->GetBookOrder() == 0)
    swatch->SetBookOrder(TakeNextBookOrder());
  mSwatches.push_back(swatch);
  index(mSwatches.size() - 1);
}

void InternalFandeck::ClearBridgeData() {
  if (mDeckPath)
    return;
  // Without the profile, IsDigitalBridge answers false, so a later save writes no bridge rows.
  mProfileData.set(0, nullptr);
  for (InternalSwatch* s : mSwatches)
    s->ClearBridgeData();
}

bool InternalFandeck::GetSpectralDataInfo(int32_t& start, int32_t& end, int32_t& step) {
  return SpectralDataInfo(start, end, step);
}

bool InternalFandeck::GetInkBaseList(std::vector<std::string>& names) {
  return InkBaseList(names);
}

const char* InternalFandeck::GetDataForSwatch(uint64_t position, DataName name) {
  InternalSwatch* s = SwatchAt(position);
  if (!s)
    return nullptr;
  // A slot is used up even when the answer is the swatch's own text; a position outside the deck
  // uses none.
  char* buffer = gRing[gRingNext];
  gRingNext = (gRingNext + 1) % kRingSize;
  return FormatSwatchValue(s, name, buffer);
}

const char* InternalFandeck::GetFandeckName() { return GetTitle(); }
// This and the next three getters lead to bytes the deck owns, valid until that blob is set again
// or the deck is deleted.
const uint8_t* InternalFandeck::GetVerticalCoverData(uint64_t* size) { return mVerticalCover.get(size); }
const uint8_t* InternalFandeck::GetHorizontalCoverData(uint64_t* size) { return mHorizontalCover.get(size); }
const uint8_t* InternalFandeck::GetProfileData(uint64_t* size) { return mProfileData.get(size); }
const uint8_t* InternalFandeck::GetSourceImageData(uint64_t* size) { return mSourceImageData.get(size); }
int64_t InternalFandeck::GetFandeckCreationDate() { return mCreationDate; }
const char* InternalFandeck::GetUniqueName() { return UniqueName(); }
uint64_t InternalFandeck::GetMaxPatchPerPageCount() { return mMaxPatchPerPage; }
uint64_t InternalFandeck::GetNumberOfColors() { return mSwatches.size(); }

// A position outside the deck leaves values untouched, so callers that reuse a vector clear it
// first.
void InternalFandeck::GetSpectralValues(uint64_t position, std::vector<double>& values) {
  if (InternalSwatch* s = SwatchAt(position))
    values = s->GetSpectralData();
}

void InternalFandeck::GetBridgeCMYKValues(uint64_t position, std::vector<double>& values) {
  if (InternalSwatch* s = SwatchAt(position))
    s->GetBridgeCMYK(values);
}

// On false the three outputs are not set, and the writer stores no SourceData row for the colour.
bool InternalFandeck::GetSourceSpectralDataInfo(uint64_t position, int32_t& start, int32_t& end, int32_t& step) {
  InternalSwatch* s = SwatchAt(position);
  if (!s || !s->HasSourceData())
    return false;
  s->GetSourceDataSpectralRange(&start, &end, &step);
  return true;
}

void InternalFandeck::GetSourceSpectralValues(uint64_t position, std::vector<double>& values) {
  InternalSwatch* s = SwatchAt(position);
  if (s && s->HasSourceData())
    values = s->GetSourceSpectralData();
}

void InternalFandeck::GetInkFormulation(uint64_t position, std::vector<double>& percentages) {
  if (InternalSwatch* s = SwatchAt(position))
    InkFormulationOf(s, percentages);
}

bool InternalFandeck::IsDigitalBridge() { return HasBridgeProfile(); }

// The first swatch speaks for the whole deck; the flag read from the file counts while no swatches
// are loaded.
bool InternalFandeck::IsAnalogBridge() {
  return mSwatches.empty() ? mHasReferenceCMYK : mSwatches.front()->IsAnalogBridge();
}
