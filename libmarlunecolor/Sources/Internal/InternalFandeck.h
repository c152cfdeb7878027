#pragma once
// One colour book held wholly in memory: empty, read from a colour-book file,
// or copied from another deck.

#include "FandeckCore.h"
#include "IDataProvider.h"

#include <map>
#include <vector>

class InternalSwatch;

class InternalFandeck : public IDataProvider, public MCLInternal::FandeckCore {
public:
  using Blob = MCLInternal::Blob;

  // A new empty deck in memory.
  static InternalFandeck* Create();
  // A deck read from the colour-book file at path; null when contents were
  // asked for and none could be read. Never creates or changes a file.
  static InternalFandeck* Open(const char* path, bool loadContents);
  // A copy in memory with a new unique name and no path.
  InternalFandeck* Clone() const;

  InternalFandeck();
  InternalFandeck(const char* path, bool loadContents);
  InternalFandeck(const InternalFandeck& other);
  InternalFandeck& operator=(const InternalFandeck&) = delete;

  // Reads the colours of the deck from the file at path (the deck's own path
  // when null) while the deck has none; a SQLite result code.
  int LoadDeckContentsFromDatabase(const char* path);
  // Color ids of the swatches whose display name or number contains text.
  void PerformSearch(const char* text, int64_t& count, uint64_t*& colorIDs);
  bool SaveToDatabase(const char* path);

  uint64_t SwatchCount() const { return mSwatches.size(); }
  InternalSwatch* SwatchAt(uint64_t index) const { return index < mSwatches.size() ? mSwatches[index] : nullptr; }
  InternalSwatch* GetSwatchByID(uint64_t colorID) const;
  InternalSwatch* GetSwatchByBookOrder(int32_t bookOrder) const;
  InternalSwatch* LocateSwatch(int32_t page, int32_t position) const;
  // The deck takes the swatch over; the blank swatch leaves an empty place.
  void AppendSwatch(InternalSwatch* swatch);
  void ClearBridgeData();

  // IDataProvider
  bool GetSpectralDataInfo(int32_t& start, int32_t& end, int32_t& step) override;
  bool GetInkBaseList(std::vector<std::string>& names) override;
  const char* GetDataForSwatch(uint64_t position, DataName name) override;
  const char* GetFandeckName() override;
  const uint8_t* GetVerticalCoverData(uint64_t* size) override;
  const uint8_t* GetHorizontalCoverData(uint64_t* size) override;
  const uint8_t* GetProfileData(uint64_t* size) override;
  const uint8_t* GetSourceImageData(uint64_t* size) override;
  int64_t GetFandeckCreationDate() override;
  const char* GetUniqueName() override;
  uint64_t GetMaxPatchPerPageCount() override;
  uint64_t GetNumberOfColors() override;
  void GetSpectralValues(uint64_t position, std::vector<double>& values) override;
  void GetBridgeCMYKValues(uint64_t position, std::vector<double>& values) override;
  bool GetSourceSpectralDataInfo(uint64_t position, int32_t& start, int32_t& end, int32_t& step) override;
  void GetSourceSpectralValues(uint64_t position, std::vector<double>& values) override;
  void GetInkFormulation(uint64_t position, std::vector<double>& percentages) override;
  bool IsDigitalBridge() override;
  bool IsAnalogBridge() override;

  virtual ~InternalFandeck();

private:
  // Reads the deck's colours; false when the file fails a query part way,
  // and then no colour was added.
  bool LoadColors();
  void index(size_t position);

  std::vector<InternalSwatch*> mSwatches;
  std::map<int32_t, size_t> mIDToIndex;
  std::map<int32_t, size_t> mBookOrderToIndex;
  sqlite3* mDatabase = nullptr;
};
