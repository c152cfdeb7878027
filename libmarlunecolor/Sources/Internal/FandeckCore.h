#pragma once
// What the two deck classes share: the deck-wide fields, reading the deck row
// of a colour-book file, and the answers of the data provider that do not
// depend on how the swatches are held.

#include "IDataProvider.h"

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class InternalSwatch;

namespace MCLInternal {

// A byte count and the owned bytes (null when there are none).
struct Blob {
  uint64_t size = 0;
  std::unique_ptr<uint8_t[]> data;

  void set(uint64_t count, const void* bytes);
  void copyFrom(const Blob& other);
  // The bytes, or null (and 0) when there are none.
  const uint8_t* get(uint64_t* count) const;
};

// A new unique identifier as an allocated, zero-filled text of
// 2 x length + 2 bytes that the caller frees with free().
char* MCMarluneColorCreateUniqueIdentifier();

class FandeckCore {
public:
  FandeckCore() = default;
  FandeckCore(const FandeckCore&) = delete;
  FandeckCore& operator=(const FandeckCore&) = delete;

  int32_t mFandeckID = -1;
  std::optional<std::string> mTitle;
  int32_t mNmStart = 0;
  int32_t mNmEnd = 0;
  int32_t mNmStepSize = 0;
  uint64_t mMaxPatchPerPage = 7;
  uint64_t mMaxPageCount = 0;
  std::optional<std::string> mDeckPath;
  int64_t mCreationDate = 0;
  std::map<uint64_t, std::string> mInkBases;
  std::optional<std::string> mUniqueName;
  bool mHasReferenceCMYK = false;
  int32_t mNextBookOrder = 1;
  int32_t mVersion = 0;
  Blob mVerticalCover;
  Blob mHorizontalCover;
  Blob mProfileData;
  Blob mSourceImageData;

  const char* GetTitle() const { return mTitle ? mTitle->c_str() : nullptr; }
  const char* GetDeckPath() const { return mDeckPath ? mDeckPath->c_str() : nullptr; }
  // Null for a deck whose file gave none (or could not be read).
  const char* UniqueName() const { return mUniqueName ? mUniqueName->c_str() : nullptr; }

  void SetTitle(const char* title);
  void SetUniqueName(const char* name);
  void SetCreationDate(int64_t date) { mCreationDate = date; }
  void SetInkBases(uint64_t count, const char* const* names);
  void SetVerticalCover(uint64_t size, const void* bytes) { mVerticalCover.set(size, bytes); }
  void SetHorizontalCover(uint64_t size, const void* bytes) { mHorizontalCover.set(size, bytes); }
  void SetBridgeProfile(uint64_t size, const void* bytes) { mProfileData.set(size, bytes); }
  void SetSourceImageData(uint64_t size, const void* bytes) { mSourceImageData.set(size, bytes); }

  // Gives the deck a new unique identifier as its unique name.
  void AssignNewUniqueName();

  // Opening, steps after the connection is had: the deck row, the blobs, the
  // highest book order and the page count, the ink bases and the
  // reference-CMYK flag. False when the deck row can't be read, or a query
  // fails on the file (a damaged page); then the deck holds nothing it read
  // and no unique name, as a book that cannot be read.
  bool ReadDeck(sqlite3* db);
  // Back to a deck that read nothing (its path stays), with no unique name.
  void ForgetDeckFields();
  int ReadBlobForFandeckTable(sqlite3* db, const char* column, Blob& blob);

  // Copies the deck-wide fields of a clone: no path, a new unique name.
  void CopyDeckFields(const FandeckCore& other);

  // The book order of a page and position counted from 1, in 32-bit
  // arithmetic that wraps instead of overflowing.
  int32_t BookOrderOf(int32_t page, int32_t position) const;

  // Gives the next free book order and moves past it.
  int32_t TakeNextBookOrder();

  // Data-provider answers shared by both decks.
  bool SpectralDataInfo(int32_t& start, int32_t& end, int32_t& step) const;
  bool InkBaseList(std::vector<std::string>& names) const;
  void InkFormulationOf(InternalSwatch* swatch, std::vector<double>& percentages) const;
  bool HasBridgeProfile() const { return mProfileData.size != 0 && mProfileData.data; }

  // One value of a swatch as text, formatted into buffer (1024 bytes) where
  // the value is a number; the swatch's own text otherwise. Null for a value
  // outside the enumeration.
  static const char* FormatSwatchValue(InternalSwatch* swatch, IDataProvider::DataName name, char* buffer);
  static constexpr size_t kRingSize = 32;

private:
  bool ReadDeckFields(sqlite3* db);

public:
  static constexpr size_t kRingBufferSize = 1024;
};

// Case-insensitive (ASCII letters only, as the database's LIKE) test that
// haystack contains needle; an absent haystack counts as empty.
bool ContainsFolded(const char* haystack, const std::string& foldedNeedle);
std::string FoldAscii(const char* text);

// Search of a colour-book file: the Color ids whose display name or number
// contains the text. False when the file can't be read.
bool SearchDatabase(const char* path, const char* text, std::vector<uint64_t>& hits);

} // namespace MCLInternal
