#pragma once
// One colour of a colour book held in memory.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace MCLInternal {
class SwatchRowCache;
}

class InternalSwatch {
public:
  // A code the library stores and hands back without giving it a meaning.
  using SourceDataOrigin = int32_t;

  // One entry of the ink formulation; the name stays the swatch's.
  struct InkFormula {
    const char* name = nullptr;
    double percentage = 0.0;
  };

  // An empty swatch.
  InternalSwatch();
  // Loads the colour with that Color id from an open colour-book database.
  InternalSwatch(sqlite3* db, int32_t colorID, uint64_t swatchesPerPage);
  // Loads the colour from rows read once for a whole deck; the same result
  // as the constructor above, without a dozen queries per colour.
  InternalSwatch(const MCLInternal::SwatchRowCache& rows, int32_t colorID, uint64_t swatchesPerPage);
  // A deep copy.
  InternalSwatch(const InternalSwatch& other);
  InternalSwatch& operator=(const InternalSwatch&) = delete;
  virtual ~InternalSwatch();

  InternalSwatch* Clone() const;
  // True when a colour value of the book (L*a*b*, LCh, sRGB, spectrum,
  // reference CMYK, bridge or source values) is no finite number ("NaN",
  // infinity, "abc", "91,5"), an L*a*b* value is missing (NULL) or beyond
  // any colour's, or an ink share is no percentage: such a colour is no
  // colour, and its book is not read.
  bool HasValueThatIsNoNumber() const { return mNotANumber; }

  virtual int32_t GetUniqueID();
  virtual void SetNumber(const char* text);
  virtual const char* GetNumber();
  virtual void SetCompanyName(const char* text);
  virtual const char* GetCompanyName();
  virtual void SetDisplayName(const char* text);
  virtual const char* GetDisplayName();
  virtual void SetPageNum(const char* text);
  virtual const char* GetPageNum();
  virtual int32_t GetPageNumber();
  virtual int32_t GetPageOffset();
  virtual int32_t GetBookOrder();
  virtual void SetBookOrder(int32_t bookOrder);
  virtual bool GetColor(int32_t space, uint64_t length, double* values);
  virtual void SetColor(int32_t space, uint64_t length, const double* values);
  virtual void SetHTML(const char* text);
  virtual const char* GetHTML();
  virtual bool GetBridgeColor(int32_t space, uint64_t length, double* values);
  virtual void SetBridgeColor(int32_t space, uint64_t length, const double* values);
  virtual bool GetBridgeCMYK(std::vector<double>& values);
  virtual void SetBridgeCMYK(const std::vector<double>& values);
  virtual bool IsDigitalBridge();
  virtual bool IsAnalogBridge();
  virtual bool HasSourceData();
  virtual void ClearBridgeData();
  virtual const std::vector<double>& GetSpectralData();
  virtual void SetSpectralData(uint64_t count, const double* values);
  virtual uint64_t GetInkFormulaCount();
  virtual void GetInkFormula(uint64_t index, InkFormula& entry);
  virtual void SetInkFormulation(uint64_t count, const char* const* names, const double* percentages);
  virtual SourceDataOrigin GetSourceDataOrigin();
  virtual void SetSourceDataOrigin(SourceDataOrigin origin);
  virtual const char* GetSourceDataName();
  virtual void SetSourceDataName(const char* text);
  virtual void GetSourceDataSpectralRange(int32_t* start, int32_t* end, int32_t* step);
  virtual void SetSourceDataSpectralRange(int32_t start, int32_t end, int32_t step);
  virtual const std::vector<double>& GetSourceSpectralData();
  virtual void SetSourceSpectralData(uint64_t count, const double* values);

  void InitSourceData();
  void InitBridgeData();

  // Row handlers in the form sqlite3_exec calls them; both return 0.
  static int ColorLoadCallback(void* swatch, int count, char** values, char** names);
  static int LoadInkFormulaCallback(void* swatch, int count, char** values, char** names);

private:
  static constexpr double kMaxLightness = 100.0;
  static constexpr double kMaxLabChroma = 200.0;
  struct BridgeData {
    double lab[3] = {-1.0, -1.0, -1.0};
    double rgb[3] = {-1.0, -1.0, -1.0};
    std::vector<double> device;
  };
  struct SourceData {
    SourceDataOrigin origin = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t step = 0;
    std::optional<std::string> name;
    std::vector<double> values;
  };
  struct FormulaEntry {
    std::string name;
    double percentage;
  };

  void applyColumn(const char* name, const char* value);
  void addInkFormula(const char* name, const char* percentage);
  void computePagePlace(uint64_t swatchesPerPage);

  int32_t mColorID = -1;
  std::optional<std::string> mNumber;
  std::optional<std::string> mDisplayName;
  std::optional<std::string> mCompany;
  std::optional<std::string> mPageNum;
  double mRGB[3] = {0.0, 0.0, 0.0};
  double mLab[3] = {0.0, 0.0, 0.0};
  double mLCh[2] = {0.0, 0.0}; // C*, h; the lightness is mLab[0]
  std::optional<std::string> mHTML;
  std::vector<double> mSpectral;
  int32_t mBookOrder = 0;
  int32_t mPageNumber = -1;
  int32_t mPageOffset = -1;
  double mDevice[8] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  bool mNotANumber = false;
  std::unique_ptr<BridgeData> mBridge;
  std::vector<FormulaEntry> mFormulation;
  std::unique_ptr<SourceData> mSource;
};

namespace MCLInternal {

// Every per-colour row of a colour-book file, read once, so that a whole deck
// loads with one pass per table instead of a dozen queries per colour. Holds
// for each colour id (as its decimal text) the first row each per-colour
// query would have found.
class SwatchRowCache {
public:
  explicit SwatchRowCache(sqlite3* db);

  struct Table {
    std::vector<std::string> names;
    // colour id text -> (column index, value) of the non-null columns.
    std::unordered_map<std::string, std::vector<std::pair<int, std::string>>> rows;
  };
  static constexpr int kTableCount = 11;
  // The L*a*b* rows (LabData), the first of the tables.
  static constexpr int kLabTable = 0;

  const Table& table(int index) const { return mTables[index]; }
  // Formulation rows of a colour: (ink-base name, percentage) or null texts.
  struct Formula {
    std::optional<std::string> name;
    std::optional<std::string> percentage;
  };
  const std::vector<Formula>* formulation(const std::string& key) const;
  // True when the file failed one of the queries part way (a damaged page):
  // the rows held are then no whole book.
  bool failed() const { return mFailed; }

private:
  bool mFailed = false;
  Table mTables[kTableCount];
  std::unordered_map<std::string, std::vector<Formula>> mFormulation;
};

} // namespace MCLInternal
