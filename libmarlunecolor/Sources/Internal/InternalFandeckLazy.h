#pragma once
// A colour book that keeps its database open and builds each swatch from the
// file the first time it is asked for.

#include "FandeckCore.h"
#include "IDataProvider.h"
#include "Lock.h"

#include <map>
#include <vector>

class InternalSwatch;

class InternalFandeckLazy : public IDataProvider, public MCLInternal::FandeckCore {
public:
  using Blob = MCLInternal::Blob;

  static InternalFandeckLazy* Create();
  // Always a deck, also when the file can't be read; the flag has no effect.
  static InternalFandeckLazy* Open(const char* path, bool loadContents);
  InternalFandeckLazy* Clone();

  InternalFandeckLazy();
  InternalFandeckLazy(const char* path, bool loadContents);
  // Builds every swatch of the other deck that is not built yet, then copies.
  InternalFandeckLazy(InternalFandeckLazy& other);
  InternalFandeckLazy& operator=(const InternalFandeckLazy&) = delete;

  // The swatch at a position, built on first use; null outside the sequence.
  InternalSwatch* GetSwatchAtIndexFromSwatchesVector(int32_t position);
  InternalSwatch* GetSwatchByBookOrder(int32_t bookOrder);
  InternalSwatch* LocateSwatch(int32_t page, int32_t position);

  // Not supported: prints a line saying so and gives a non-zero number.
  int LoadDeckContentsFromDatabase(const char* path);
  // Finds nothing.
  void PerformSearch(const char* text, int64_t& count, uint64_t*& colorIDs);
  bool SaveToDatabase(const char* path);
  void ClearBridgeData();
  // How many swatches are built (for checks of the lazy loading).
  size_t BuiltSwatchCount();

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

  virtual ~InternalFandeckLazy();

private:
  // Reads the layout; false when the file fails it part way.
  bool LoadColors();
  // Builds the swatch of the Color id from the file and stores it at the
  // position; runs under the caller's lock.
  InternalSwatch* LazilyLoadInternalSwatchFromColorID(int32_t colorID, size_t position);
  InternalSwatch* swatchForPosition(uint64_t position);

  MCLInternal::Lock mLock;
  std::map<int32_t, size_t> mIDToIndex;
  std::map<int32_t, size_t> mBookOrderToIndex;
  std::vector<int32_t> mColorIDs;
  std::vector<InternalSwatch*> mSwatches; // null: not built yet
  sqlite3* mDatabase = nullptr;
};
