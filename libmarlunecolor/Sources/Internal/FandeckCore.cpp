/*
 * Loads a deck's own fields from a colour-book database, keeps them in memory, and turns swatch
 * values into text for a data provider. ReadDeck runs the checks and queries in a fixed order,
 * because the layout query needs the deck's id and the page count needs the patches per page; any
 * failure puts the fields back to their defaults. The book-order methods then number swatches from
 * the state that was read, and the ink methods match a swatch's formula against the deck's bases.
 * SearchDatabase stands apart: it opens a book by path and uses no deck state.
 */
#include "FandeckCore.h"

#include "Database.h"
#include "InternalSwatch.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace MCLInternal {

// Copies the bytes. The old data is released first, so bytes must not point into this blob. The
// size is set last: if the allocation throws, the blob is left empty rather than with a size and
// no data.
void Blob::set(uint64_t count, const void* bytes) {
  data.reset();
  size = 0;
  if (count == 0 || !bytes)
    return;
  data.reset(new uint8_t[count]);
  std::memcpy(data.get(), bytes, count);
  size = count;
}

void Blob::copyFrom(const Blob& other) {
  if (other.data && other.size)
    set(other.size, other.data.get());
  else
    set(0, nullptr);
}

// The pointer is borrowed and holds only until the blob is next set. Without data the count is 0
// and the result null.
const uint8_t* Blob::get(uint64_t* count) const {
  const bool has = data && size;
  if (count)
    *count = has ? size : 0;
  return has ? data.get() : nullptr;
}

// The caller owns the result and releases it with free. The buffer is zero-filled and larger than
// the text (74 bytes for 36 characters), so the copy needs no terminator of its own. Null when
// memory runs out.
char* MCMarluneColorCreateUniqueIdentifier() {
  const std::string id = NewUniqueIdentifier();
  char* buffer = static_cast<char*>(std::calloc(2 * id.size() + 2, 1));
  if (buffer)
    std::memcpy(buffer, id.data(), id.size());
  return buffer;
}

void FandeckCore::SetTitle(const char* title) {
  if (title)
    mTitle = title;
  else
    mTitle.reset();
}

void FandeckCore::SetUniqueName(const char* name) {
  // A deck always keeps some unique name once it has one; null is refused.
  if (name)
    mUniqueName = name;
}

// If no identifier could be allocated, SetUniqueName ignores the null and the deck keeps the name
// it had.
void FandeckCore::AssignNewUniqueName() {
  char* id = MCMarluneColorCreateUniqueIdentifier();
  SetUniqueName(id);
  std::free(id);
}

// Keys are the positions 0 to count - 1. A null name is kept as empty text, so the bases after it
// do not move up; a null array just clears the list.
void FandeckCore::SetInkBases(uint64_t count, const char* const* names) {
  mInkBases.clear();
  if (!names)
    return;
  for (uint64_t i = 0; i < count; ++i)
    mInkBases[i] = names[i] ? names[i] : "";
}

// All or nothing: a read that fails halfway must not leave some fields from the file beside older
// ones.
bool FandeckCore::ReadDeck(sqlite3* db) {
  if (ReadDeckFields(db))
    return true;
  ForgetDeckFields();
  return false;
}

// Resets mUniqueName directly, since SetUniqueName refuses null. mDeckPath is left alone.
void FandeckCore::ForgetDeckFields() {
  mFandeckID = -1;
  mTitle.reset();
  mNmStart = mNmEnd = mNmStepSize = 0;
  mMaxPatchPerPage = 7;
  mMaxPageCount = 0;
  mCreationDate = 0;
  mInkBases.clear();
  mUniqueName.reset();
  mHasReferenceCMYK = false;
  mNextBookOrder = 1;
  mVersion = 0;
  for (Blob* blob : {&mVerticalCover, &mHorizontalCover, &mProfileData, &mSourceImageData})
    blob->set(0, nullptr);
}

bool FandeckCore::ReadDeckFields(sqlite3* db) {
  {
    // A book SQLite finds damaged (a page of any of its tables) is not
    // opened to be read in part later, with black or nameless colours: it
    // is a book that cannot be read from the start.
    Statement check(db, "PRAGMA quick_check;");
    // A whole book gives the single row "ok"; a damaged one gives a description of the first
    // problem instead, so one step is enough.
    const bool whole = check.step() == SQLITE_ROW && check.columnText(0) && std::strcmp(check.columnText(0), "ok") == 0;
    if (!whole)
      return false;
  }
  // A book SQLite finds whole but without the tables its colours are read
  // from, or one of their columns, would give black or nameless colours (or,
  // without its layout, none at all): it cannot be read either.
  for (const char* needed : {"SELECT id, number, company, displayName FROM Color LIMIT 0;",
                             "SELECT colorID, L, a, b FROM LabData LIMIT 0;",
                             "SELECT fandeckID, colorID, bookOrder FROM FandeckLayout LIMIT 0;"}) {
    // Preparing alone makes SQLite resolve the table and column names, so the statement is never
    // stepped.
    Statement s(db, needed);
    if (!s.ok())
      return false;
  }
  {
    Statement s(db, "SELECT * FROM Fandeck;");
    if (!s.ok())
      return false;
    const int n = s.columnCount();
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
      // Columns are matched by name, so their order in the table does not matter and a missing one
      // leaves its field alone. With several rows, the last value that is not NULL stays.
      for (int i = 0; i < n; ++i) {
        const char* name = s.columnName(i);
        if (!name)
          continue;
        auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
        // Only the columns taken here are read as text: the blob columns
        // are read whole below.
        if (!(is("name") || is("id") || is("nmStart") || is("nmEnd") || is("nmStepSize") ||
              is("creationDate") || is("uniqueName") || is("maxPatchPerPage") || is("version")))
          continue;
        const char* value = s.columnText(i);
        if (!value)
          continue; // NULL: the field keeps its value
        if (is("name"))
          mTitle = value;
        else if (is("id"))
          mFandeckID = ReadInteger32(value);
        else if (is("nmStart"))
          mNmStart = ReadInteger32(value);
        else if (is("nmEnd"))
          mNmEnd = ReadInteger32(value);
        else if (is("nmStepSize"))
          mNmStepSize = ReadInteger32(value);
        else if (is("creationDate"))
          mCreationDate = ReadInteger(value);
        else if (is("uniqueName"))
          SetUniqueName(value);
        else if (is("maxPatchPerPage"))
          mMaxPatchPerPage = static_cast<uint64_t>(ReadInteger(value));
        else if (is("version"))
          mVersion = ReadInteger32(value);
      }
    }
    // The loop also ends on an error, and rows read before one are not a whole answer. An empty
    // table ends with SQLITE_DONE and passes.
    if (rc != SQLITE_DONE)
      return false;
  }

  // A blob column the book does not have leaves its field empty; one that
  // the file fails to give fails the read.
  for (auto [column, blob] : {std::pair{"verticalCover", &mVerticalCover}, std::pair{"horizontalCover", &mHorizontalCover},
                              std::pair{"profileData", &mProfileData}, std::pair{"sourceImageData", &mSourceImageData}}) {
    if (FileFailed(ReadBlobForFandeckTable(db, column, *blob)))
      return false;
  }

  int32_t highest = 0;
  {
    // MAX over no rows still gives one row, holding NULL, which reads as 0; the first book order
    // is then 1.
    Statement s(db, "SELECT MAX( bookOrder ) FROM FandeckLayout WHERE fandeckID = ?1;");
    s.bindText(1, std::to_string(mFandeckID));
    if (s.step() == SQLITE_ROW)
      highest = ReadInteger32(s.columnText(0));
    if (s.failed())
      return false;
  }
  // Added as unsigned, because a signed addition would overflow at the largest int32_t.
  mNextBookOrder = static_cast<int32_t>(static_cast<uint32_t>(highest) + 1u);
  // Must come before the division below, which a 0 from the file would spoil.
  if (mMaxPatchPerPage == 0)
    mMaxPatchPerPage = 7;
  // Rounded up so that a partly filled page counts: with 7 patches per page, a highest order of 14
  // gives 2 pages, 15 gives 3 and 0 gives none.
  mMaxPageCount = static_cast<uint64_t>(
      std::ceil(static_cast<double>(static_cast<uint32_t>(highest)) / static_cast<double>(mMaxPatchPerPage)));

  {
    // The table is optional. Without it the prepare fails, both columns are -1 and step gives no
    // row, yet failed() stays false because a missing table is no file failure.
    Statement s(db, "SELECT * FROM InkBases;");
    const int idColumn = s.findColumn("id");
    const int nameColumn = s.findColumn("name");
    while (s.step() == SQLITE_ROW) {
      const char* name = nameColumn >= 0 ? s.columnText(nameColumn) : nullptr;
      if (!name)
        continue;
      const char* id = idColumn >= 0 ? s.columnText(idColumn) : nullptr;
      mInkBases[static_cast<uint64_t>(ReadInteger(id))] = name;
    }
    if (s.failed())
      return false;
  }

  {
    Statement s(db, "SELECT COUNT( refC ) FROM ReferenceCMYK WHERE refC IS NOT NULL;");
    if (s.step() == SQLITE_ROW)
      mHasReferenceCMYK = s.columnInt64(0) != 0;
    if (s.failed())
      return false;
  }
  // A deck that was read always has a unique name, so that one without is
  // known for a file that could not be read.
  if (!UniqueName())
    AssignNewUniqueName();
  return true;
}

// Reads the row with rowid 1 and gives an SQLite result code. On an error, or for a value of zero
// bytes, the blob keeps what it held.
int FandeckCore::ReadBlobForFandeckTable(sqlite3* db, const char* column, Blob& blob) {
  sqlite3_blob* handle = nullptr;
  int rc = sqlite3_blob_open(db, "main", "Fandeck", column, 1, 0, &handle);
  if (rc != SQLITE_OK) {
    sqlite3_blob_close(handle);
    return rc;
  }
  const int bytes = sqlite3_blob_bytes(handle);
  if (bytes > 0) {
    // The size comes from the file, so a failed allocation becomes SQLITE_NOMEM, which FileFailed
    // counts as a failed read, instead of an exception.
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]);
    if (!data) {
      rc = SQLITE_NOMEM;
    } else {
      rc = sqlite3_blob_read(handle, data.get(), bytes, 0);
      // A blob that can't be read whole stays absent rather than holding
      // half-read bytes.
      if (rc == SQLITE_OK) {
        blob.data = std::move(data);
        blob.size = static_cast<uint64_t>(bytes);
      }
    }
  }
  // The handle is closed even after a failed read, and the earlier error takes precedence over the
  // result of closing.
  const int closed = sqlite3_blob_close(handle);
  return rc != SQLITE_OK ? rc : closed;
}

// The copy is a deck of its own: it gets a fresh unique name and no path, while covers, profile
// and image are duplicated byte for byte. The other deck must not be this one, since setting a
// blob releases its old data first.
void FandeckCore::CopyDeckFields(const FandeckCore& other) {
  mFandeckID = other.mFandeckID;
  mTitle = other.mTitle;
  mNmStart = other.mNmStart;
  mNmEnd = other.mNmEnd;
  mNmStepSize = other.mNmStepSize;
  mMaxPatchPerPage = other.mMaxPatchPerPage;
  mMaxPageCount = other.mMaxPageCount;
  mCreationDate = other.mCreationDate;
  mHasReferenceCMYK = other.mHasReferenceCMYK;
  mNextBookOrder = other.mNextBookOrder;
  mVersion = other.mVersion;
  mDeckPath.reset();
  AssignNewUniqueName();
  mInkBases = other.mInkBases;
  mVerticalCover.copyFrom(other.mVerticalCover);
  mHorizontalCover.copyFrom(other.mHorizontalCover);
  mProfileData.copyFrom(other.mProfileData);
  mSourceImageData.copyFrom(other.mSourceImageData);
}

// Pages and positions count from 1: with 7 patches per page, page 3 position 2 gives (3 - 1) * 7 +
// 2 = 16. Unsigned arithmetic makes extreme input wrap instead of overflowing.
int32_t FandeckCore::BookOrderOf(int32_t page, int32_t position) const {
  const uint32_t order = (static_cast<uint32_t>(page) - 1u) * static_cast<uint32_t>(mMaxPatchPerPage) +
                         static_cast<uint32_t>(position);
  return static_cast<int32_t>(order);
}

// Each call uses up one number, so a caller should take it only for a swatch it will place.
int32_t FandeckCore::TakeNextBookOrder() {
  const int32_t order = mNextBookOrder;
  mNextBookOrder = static_cast<int32_t>(static_cast<uint32_t>(mNextBookOrder) + 1u);
  return order;
}

// Equal start and end, as in a deck just reset, mean that there is no spectral range; the outputs
// are then left untouched.
bool FandeckCore::SpectralDataInfo(int32_t& start, int32_t& end, int32_t& step) const {
  if (mNmStart == mNmEnd)
    return false;
  start = mNmStart;
  end = mNmEnd;
  step = mNmStepSize;
  return true;
}

// Appends to names, and the result tells whether the whole vector holds anything, including what
// the caller put in.
bool FandeckCore::InkBaseList(std::vector<std::string>& names) const {
  for (const auto& [key, name] : mInkBases)
    names.push_back(name);
  return !names.empty();
}

// Appends one percentage per ink base, in the order InkBaseList gives the names, so the two lists
// line up. With bases A, B, C and a formula of only B at 30, it appends 0, 30, 0. An ink that is
// not among the bases is left out.
void FandeckCore::InkFormulationOf(InternalSwatch* swatch, std::vector<double>& percentages) const {
  std::vector<InternalSwatch::InkFormula> formula;
  const uint64_t count = swatch->GetInkFormulaCount();
  formula.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    InternalSwatch::InkFormula entry;
    swatch->GetInkFormula(i, entry);
    formula.push_back(entry);
  }
  for (const auto& [key, base] : mInkBases) {
    double percentage = 0.0;
    for (const auto& entry : formula) {
      // The first entry with the base's name wins; later ones with the same name are not added to
      // it.
      if (entry.name && base == entry.name) {
        percentage = entry.percentage;
        break;
      }
    }
    percentages.push_back(percentage);
  }
}

// Text values come back as the swatch's own pointer and may be null; numbers are written to
// buffer, which must hold kRingBufferSize bytes. A caller must therefore not assume that the
// result lies in buffer.
const char* FandeckCore::FormatSwatchValue(InternalSwatch* swatch, IDataProvider::DataName name, char* buffer) {
  using D = IDataProvider;
  // Sized for the longest request below, 5 values. The results of GetColor are not checked, so a
  // colour the swatch does not write comes out as "0.000000".
  double values[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
  int which = 0;
  switch (name) {
  case D::kPageNumDisplay:
    return swatch->GetPageNum();
  case D::kCompany:
    return swatch->GetCompanyName();
  case D::kNumber:
    return swatch->GetNumber();
  case D::kDisplayName:
    return swatch->GetDisplayName();
  case D::kHTMLData:
    return swatch->GetHTML();
  case D::kSourceName:
    return swatch->GetSourceDataName();
  case D::kBookOrder:
    std::snprintf(buffer, kRingBufferSize, "%d", swatch->GetBookOrder());
    return buffer;
  case D::kSourceOrigin:
    std::snprintf(buffer, kRingBufferSize, "%d", swatch->GetSourceDataOrigin());
    return buffer;
  case D::kLabL:
  case D::kLabA:
  case D::kLabB:
    swatch->GetColor(0, 5, values);
    // The subtraction relies on the names of a group having consecutive values in the enumeration;
    // the groups below do the same.
    which = name - D::kLabL;
    break;
  case D::kLChC:
  case D::kLChH:
    swatch->GetColor(1, 5, values);
    // The + 1 skips the first value of this colour space: kLChC takes index 1 and kLChH index 2.
    which = name - D::kLChC + 1;
    break;
  case D::kRed:
  case D::kGreen:
  case D::kBlue:
    swatch->GetColor(2, 3, values);
    which = name - D::kRed;
    break;
  case D::kRefC:
  case D::kRefM:
  case D::kRefY:
  case D::kRefK:
    swatch->GetColor(3, 4, values);
    which = name - D::kRefC;
    break;
  case D::kBridgeL:
  case D::kBridgeA:
  case D::kBridgeB:
    // Empty text tells a missing bridge colour apart from a real 0, which would print as
    // "0.000000".
    if (!swatch->IsDigitalBridge()) {
      buffer[0] = '\0';
      return buffer;
    }
    swatch->GetBridgeColor(0, 5, values);
    which = name - D::kBridgeL;
    break;
  case D::kBridgeRed:
  case D::kBridgeGreen:
  case D::kBridgeBlue:
    if (!swatch->IsDigitalBridge()) {
      buffer[0] = '\0';
      return buffer;
    }
    swatch->GetBridgeColor(2, 3, values);
    which = name - D::kBridgeRed;
    break;
  default:
    return nullptr;
  }
  return FormatReal(values[which], buffer, kRingBufferSize);
}

// Changes only a to z, whatever the locale, and leaves the bytes of multi-byte UTF-8 characters
// alone. SQLite's LIKE by default ignores case for the same letters, which keeps both searches
// alike.
std::string FoldAscii(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The needle must already have gone through FoldAscii, or its lower-case letters will never match.
// An empty needle is found in any text, a null haystack included.
bool ContainsFolded(const char* haystack, const std::string& foldedNeedle) {
  return FoldAscii(haystack).find(foldedNeedle) != std::string::npos;
}

// Appends the ids found, in ascending order. False means the book could not be opened or read; a
// book without these columns gives true and no hits.
bool SearchDatabase(const char* path, const char* text, std::vector<uint64_t>& hits) {
  sqlite3* db = OpenReadOnly(path);
  if (!db)
    return false;
  {
    // The text is a bound parameter, and its own "%", "_" and "\" are
    // escaped, so that it is searched for as it is: the same hits as the
    // search in memory.
    std::string pattern = "%";
    // The text "50%" becomes the pattern %50\%%, where only the outer signs are wildcards. Null or
    // empty text gives %%, which matches any row whose name or number is not NULL.
    for (const char* p = text ? text : ""; *p; ++p) {
      if (*p == '%' || *p == '_' || *p == '\\')
        pattern += '\\';
      pattern += *p;
    }
    pattern += '%';
    Statement s(db,
                "SELECT id FROM Color WHERE displayName LIKE ?1 ESCAPE '\\' OR number LIKE ?1 ESCAPE '\\' "
                "ORDER BY id;");
    s.bindText(1, pattern);
    while (s.step() == SQLITE_ROW)
      hits.push_back(static_cast<uint64_t>(ReadInteger(s.columnText(0))));
    // Hits up to a damaged page are no answer.
    if (s.failed()) {
      hits.clear();
      Close(db);
      return false;
    }
  }
  Close(db);
  return true;
}

} // namespace MCLInternal
