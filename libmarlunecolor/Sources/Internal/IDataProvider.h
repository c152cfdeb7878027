#pragma once
// One whole colour book as the database writer reads it: deck-wide data and,
// by position (0 to GetNumberOfColors() - 1), every swatch.

#include <cstdint>
#include <string>
#include <vector>

class IDataProvider {
public:
  // The single values of a swatch that GetDataForSwatch gives as text.
  enum DataName : int32_t {
    kPageNumDisplay = 0,
    kBookOrder = 1,
    kCompany = 2,
    kNumber = 3,
    kDisplayName = 4,
    kLabL = 5,
    kLabA = 6,
    kLabB = 7,
    kLChC = 8,
    kLChH = 9,
    kRed = 10,
    kGreen = 11,
    kBlue = 12,
    kHTMLData = 13,
    kRefC = 14,
    kRefM = 15,
    kRefY = 16,
    kRefK = 17,
    kBridgeL = 18,
    kBridgeA = 19,
    kBridgeB = 20,
    kBridgeRed = 21,
    kBridgeGreen = 22,
    kBridgeBlue = 23,
    kSourceOrigin = 24,
    kSourceName = 25
  };

  virtual bool GetSpectralDataInfo(int32_t& start, int32_t& end, int32_t& step) = 0;
  virtual bool GetInkBaseList(std::vector<std::string>& names) = 0;
  // The text stays unchanged during at least the next 31 calls; null for a
  // text the swatch lacks.
  virtual const char* GetDataForSwatch(uint64_t position, DataName name) = 0;
  virtual const char* GetFandeckName() = 0;
  virtual const uint8_t* GetVerticalCoverData(uint64_t* size) = 0;
  virtual const uint8_t* GetHorizontalCoverData(uint64_t* size) = 0;
  virtual const uint8_t* GetProfileData(uint64_t* size) = 0;
  virtual const uint8_t* GetSourceImageData(uint64_t* size) = 0;
  virtual int64_t GetFandeckCreationDate() = 0;
  virtual const char* GetUniqueName() = 0;
  virtual uint64_t GetMaxPatchPerPageCount() = 0;
  virtual uint64_t GetNumberOfColors() = 0;
  virtual void GetSpectralValues(uint64_t position, std::vector<double>& values) = 0;
  virtual void GetBridgeCMYKValues(uint64_t position, std::vector<double>& values) = 0;
  virtual bool GetSourceSpectralDataInfo(uint64_t position, int32_t& start, int32_t& end, int32_t& step) = 0;
  virtual void GetSourceSpectralValues(uint64_t position, std::vector<double>& values) = 0;
  virtual void GetInkFormulation(uint64_t position, std::vector<double>& percentages) = 0;
  virtual bool IsDigitalBridge() = 0;
  virtual bool IsAnalogBridge() = 0;

protected:
  ~IDataProvider() = default;
};
