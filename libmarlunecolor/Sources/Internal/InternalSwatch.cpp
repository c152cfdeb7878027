#include "InternalSwatch.h"

#include "Database.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

using MCLInternal::ReadInteger32;
using MCLInternal::ReadReal;
using MCLInternal::Statement;

namespace {

// The per-colour queries, in the order they run; later ones win where two
// fill the same field. The colour id is bound as its decimal text, so a
// colorID stored as an integer does not match, as the format wants.
const char* const kColorQueries[MCLInternal::SwatchRowCache::kTableCount] = {
    "SELECT * FROM LabData WHERE colorID = ?1 LIMIT 1;",
    "SELECT * FROM sRGBData WHERE colorID = ?1 LIMIT 1;",
    "SELECT * FROM SpectralData WHERE colorID = ?1 LIMIT 1;",
    "SELECT number, company, displayName FROM Color WHERE id = ?1 LIMIT 1;",
    "SELECT HTMLData FROM HTML WHERE colorID = ?1 LIMIT 1;",
    "SELECT pageNumDisplay, bookOrder FROM FandeckLayout WHERE colorID = ?1 LIMIT 1;",
    "SELECT refC, refM, refY, refK FROM ReferenceCMYK WHERE colorID = ?1 LIMIT 1;",
    "SELECT bridgeL, bridgea, bridgeb FROM BridgeLab WHERE colorID = ?1 LIMIT 1;",
    "SELECT bridgeRed, bridgeGreen, bridgeBlue FROM BridgeRGB WHERE colorID = ?1 LIMIT 1;",
    "SELECT numberOfChannels, bridgeCMYKValues FROM BridgeCMYK WHERE colorID = ?1 LIMIT 1;",
    "SELECT origin, sourceName, sourceSpectralStart, sourceSpectralEnd, sourceSpectralStep, "
    "sourceSpectralData FROM SourceData WHERE colorID = ?1 LIMIT 1;"};

const char* const kFormulaQuery =
    "SELECT f.base, f.percentage, i.name FROM Formulation f, InkBases i "
    "WHERE i.id = f.base AND f.colorID = ?1;";

// The same rows for every colour at once: the key column first, then the
// columns of the query above. Table scans go in row-id order, so the first
// row kept per colour is the one LIMIT 1 finds.
const char* const kBulkQueries[MCLInternal::SwatchRowCache::kTableCount] = {
    "SELECT colorID, * FROM LabData;",
    "SELECT colorID, * FROM sRGBData;",
    "SELECT colorID, * FROM SpectralData;",
    "SELECT id, number, company, displayName FROM Color;",
    "SELECT colorID, HTMLData FROM HTML;",
    "SELECT colorID, pageNumDisplay, bookOrder FROM FandeckLayout;",
    "SELECT colorID, refC, refM, refY, refK FROM ReferenceCMYK;",
    "SELECT colorID, bridgeL, bridgea, bridgeb FROM BridgeLab;",
    "SELECT colorID, bridgeRed, bridgeGreen, bridgeBlue FROM BridgeRGB;",
    "SELECT colorID, numberOfChannels, bridgeCMYKValues FROM BridgeCMYK;",
    "SELECT colorID, origin, sourceName, sourceSpectralStart, sourceSpectralEnd, sourceSpectralStep, "
    "sourceSpectralData FROM SourceData;"};
const int kColorTable = 3;

const char* const kBulkFormulaQuery =
    "SELECT f.colorID, f.percentage, i.name FROM Formulation f CROSS JOIN InkBases i "
    "WHERE i.id = f.base;";

// Runs a statement and hands each row to a row handler the way sqlite3_exec
// does: column values and names as texts, NULL as a null pointer. False
// when the file failed the query part way (the rows handed were no whole
// answer).
bool forEachRow(Statement& s, void* context, int (*handler)(void*, int, char**, char**)) {
  if (!s.ok())
    return !s.failed();
  const int n = s.columnCount();
  std::vector<char*> names(n), values(n);
  for (int i = 0; i < n; ++i)
    names[i] = const_cast<char*>(s.columnName(i));
  while (s.step() == SQLITE_ROW) {
    for (int i = 0; i < n; ++i)
      values[i] = const_cast<char*>(s.columnText(i));
    if (handler(context, n, values.data(), names.data()) != 0)
      break;
  }
  return !s.failed();
}

int deviceCount(int32_t space) {
  return space >= 3 && space <= 7 ? space + 1 : 0;
}

void setText(std::optional<std::string>& field, const char* text) {
  if (text)
    field = text;
  else
    field.reset();
}

const char* getText(const std::optional<std::string>& field) {
  return field ? field->c_str() : nullptr;
}

} // namespace

InternalSwatch::InternalSwatch() = default;

InternalSwatch::InternalSwatch(sqlite3* db, int32_t colorID, uint64_t swatchesPerPage) : mColorID(colorID) {
  const std::string key = std::to_string(colorID);
  for (const char* sql : kColorQueries) {
    Statement s(db, sql);
    s.bindText(1, key);
    forEachRow(s, this, &ColorLoadCallback);
  }
  computePagePlace(swatchesPerPage);
  Statement f(db, kFormulaQuery);
  f.bindText(1, key);
  forEachRow(f, this, &LoadInkFormulaCallback);
}

InternalSwatch::InternalSwatch(const MCLInternal::SwatchRowCache& rows, int32_t colorID,
                               uint64_t swatchesPerPage)
    : mColorID(colorID) {
  const std::string key = std::to_string(colorID);
  for (int t = 0; t < MCLInternal::SwatchRowCache::kTableCount; ++t) {
    const auto& table = rows.table(t);
    const auto it = table.rows.find(key);
    if (it == table.rows.end())
      continue;
    for (const auto& [column, value] : it->second)
      applyColumn(table.names[column].c_str(), value.c_str());
    // The cache keeps the non-null columns only: a null one of the row is
    // handed on as null, as the per-colour queries hand it.
    for (size_t column = 1; column < table.names.size(); ++column) {
      const bool held = std::any_of(it->second.begin(), it->second.end(),
                                    [column](const auto& entry) { return size_t(entry.first) == column; });
      if (!held)
        applyColumn(table.names[column].c_str(), nullptr);
    }
  }
  computePagePlace(swatchesPerPage);
  if (const auto* formulas = rows.formulation(key)) {
    for (const auto& f : *formulas)
      addInkFormula(getText(f.name), getText(f.percentage));
  }
}

InternalSwatch::InternalSwatch(const InternalSwatch& other)
    : mColorID(other.mColorID),
      mNumber(other.mNumber),
      mDisplayName(other.mDisplayName),
      mCompany(other.mCompany),
      mPageNum(other.mPageNum),
      mHTML(other.mHTML),
      mSpectral(other.mSpectral),
      mBookOrder(other.mBookOrder),
      mPageNumber(other.mPageNumber),
      mPageOffset(other.mPageOffset),
      mBridge(other.mBridge ? std::make_unique<BridgeData>(*other.mBridge) : nullptr),
      mFormulation(other.mFormulation),
      mSource(other.mSource ? std::make_unique<SourceData>(*other.mSource) : nullptr) {
  std::memcpy(mRGB, other.mRGB, sizeof mRGB);
  std::memcpy(mLab, other.mLab, sizeof mLab);
  std::memcpy(mLCh, other.mLCh, sizeof mLCh);
  std::memcpy(mDevice, other.mDevice, sizeof mDevice);
  mNotANumber = other.mNotANumber;
}

InternalSwatch::~InternalSwatch() = default;

InternalSwatch* InternalSwatch::Clone() const {
  return new InternalSwatch(*this);
}

void InternalSwatch::computePagePlace(uint64_t swatchesPerPage) {
  // Page and position count from 1. Worked in 64 bits so that odd values in
  // a file (a negative book order, 0 or a huge count per page) give odd
  // places rather than a division by zero or an overflow.
  const int64_t perPage =
      swatchesPerPage == 0 ? 1 : static_cast<int64_t>(std::min<uint64_t>(swatchesPerPage, INT32_MAX));
  const int64_t b = static_cast<int64_t>(mBookOrder) - 1;
  const double page = std::trunc(static_cast<double>(b) / static_cast<double>(perPage)) + 1.0;
  mPageNumber = static_cast<int32_t>(std::clamp(page, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
  mPageOffset = static_cast<int32_t>(b % perPage + 1);
}

void InternalSwatch::applyColumn(const char* name, const char* value) {
  if (!name)
    return;
  auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
  const bool labColumn = is("L") || is("a") || is("b");
  // An L*a*b* row without one of its values (NULL) is no colour either: read
  // as 0 it would be a black or grey the book never held.
  if (!value) {
    if (labColumn)
      mNotANumber = true;
    return;
  }
  // A colour value that is not wholly one finite number ("abc", "91,5",
  // NaN, infinity) marks the colour as none; the value is still kept, so
  // that nothing reads as the default instead. An empty text is a value the
  // colour does not have (the writer leaves bridge values of a colour
  // without them empty) and reads as 0, but for L*a*b*, which every colour has.
  const auto ReadReal = [this, labColumn](const char* text) {
    double v = 0.0;
    if (!labColumn && *text == '\0')
      return v;
    if (!MCLInternal::ReadFiniteReal(text, &v)) {
      mNotANumber = true;
      v = MCLInternal::ReadReal(text);
    }
    return v;
  };
  // L* from 0 to 100, a* and b* within 200, well beyond the widest gamut a
  // surface colour reaches: a value beyond is no colour, as 500 or 1e308 are.
  const auto ReadLab = [&](int channel) {
    const double v = ReadReal(value);
    const bool within = channel == 0 ? v >= 0.0 && v <= kMaxLightness : std::fabs(v) <= kMaxLabChroma;
    if (!within)
      mNotANumber = true;
    return v;
  };
  const auto AppendList = [this](const char* text, std::vector<double>& values) {
    const size_t from = values.size();
    MCLInternal::AppendList(text, values);
    for (size_t i = from; i < values.size(); ++i)
      if (!std::isfinite(values[i]))
        mNotANumber = true;
  };
  if (is("L"))
    mLab[0] = ReadLab(0);
  else if (is("a"))
    mLab[1] = ReadLab(1);
  else if (is("b"))
    mLab[2] = ReadLab(2);
  else if (is("C"))
    mLCh[0] = ReadReal(value);
  else if (is("H"))
    mLCh[1] = ReadReal(value);
  else if (is("red"))
    mRGB[0] = ReadReal(value);
  else if (is("green"))
    mRGB[1] = ReadReal(value);
  else if (is("blue"))
    mRGB[2] = ReadReal(value);
  else if (is("reflectance"))
    AppendList(value, mSpectral);
  else if (is("number"))
    SetNumber(value);
  else if (is("displayName"))
    SetDisplayName(value);
  else if (is("company"))
    SetCompanyName(value);
  else if (is("HTMLData"))
    SetHTML(value);
  else if (is("pageNumDisplay"))
    SetPageNum(value);
  else if (is("bookOrder"))
    mBookOrder = ReadInteger32(value);
  else if (is("refC"))
    mDevice[0] = ReadReal(value);
  else if (is("refM"))
    mDevice[1] = ReadReal(value);
  else if (is("refY"))
    mDevice[2] = ReadReal(value);
  else if (is("refK"))
    mDevice[3] = ReadReal(value);
  else if (is("bridgeL") || is("bridgea") || is("bridgeb")) {
    InitBridgeData();
    mBridge->lab[is("bridgeL") ? 0 : is("bridgea") ? 1 : 2] = ReadReal(value);
  } else if (is("bridgeCMYKValues")) {
    InitBridgeData();
    AppendList(value, mBridge->device);
  } else if (is("bridgeRed") || is("bridgeGreen") || is("bridgeBlue")) {
    InitBridgeData();
    mBridge->rgb[is("bridgeRed") ? 0 : is("bridgeGreen") ? 1 : 2] = ReadReal(value);
  } else if (is("origin")) {
    InitSourceData();
    mSource->origin = ReadInteger32(value);
  } else if (is("sourceName")) {
    InitSourceData();
    mSource->name = value;
  } else if (is("sourceSpectralStart")) {
    InitSourceData();
    mSource->start = ReadInteger32(value);
  } else if (is("sourceSpectralEnd")) {
    InitSourceData();
    mSource->end = ReadInteger32(value);
  } else if (is("sourceSpectralStep")) {
    InitSourceData();
    mSource->step = ReadInteger32(value);
  } else if (is("sourceSpectralData")) {
    InitSourceData();
    AppendList(value, mSource->values);
  }
}

int InternalSwatch::ColorLoadCallback(void* swatch, int count, char** values, char** names) {
  auto* self = static_cast<InternalSwatch*>(swatch);
  for (int i = 0; i < count; ++i)
    self->applyColumn(names[i], values[i]);
  return 0;
}

void InternalSwatch::addInkFormula(const char* name, const char* percentage) {
  if (!name || !percentage)
    return;
  // A share that is no number of percent ("inf", "abc", 250) is no recipe:
  // shown, it would be taken for one.
  double p = 0.0;
  if (!MCLInternal::ReadFiniteReal(percentage, &p) || p < 0.0 || p > 100.0) {
    mNotANumber = true;
    return;
  }
  if (p == 0.0)
    return;
  mFormulation.push_back({name, p});
}

int InternalSwatch::LoadInkFormulaCallback(void* swatch, int count, char** values, char** names) {
  const char* name = nullptr;
  const char* percentage = nullptr;
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(names[i], "name") == 0)
      name = values[i];
    else if (std::strcmp(names[i], "percentage") == 0)
      percentage = values[i];
  }
  static_cast<InternalSwatch*>(swatch)->addInkFormula(name, percentage);
  return 0;
}

void InternalSwatch::InitBridgeData() {
  if (!mBridge)
    mBridge = std::make_unique<BridgeData>();
}

void InternalSwatch::InitSourceData() {
  if (!mSource)
    mSource = std::make_unique<SourceData>();
}

int32_t InternalSwatch::GetUniqueID() { return mColorID; }
void InternalSwatch::SetNumber(const char* text) { setText(mNumber, text); }
const char* InternalSwatch::GetNumber() { return getText(mNumber); }
void InternalSwatch::SetCompanyName(const char* text) { setText(mCompany, text); }
const char* InternalSwatch::GetCompanyName() { return getText(mCompany); }
void InternalSwatch::SetDisplayName(const char* text) { setText(mDisplayName, text); }
const char* InternalSwatch::GetDisplayName() { return getText(mDisplayName); }
void InternalSwatch::SetPageNum(const char* text) { setText(mPageNum, text); }
const char* InternalSwatch::GetPageNum() { return getText(mPageNum); }
int32_t InternalSwatch::GetPageNumber() { return mPageNumber; }
int32_t InternalSwatch::GetPageOffset() { return mPageOffset; }
int32_t InternalSwatch::GetBookOrder() { return mBookOrder; }
void InternalSwatch::SetBookOrder(int32_t bookOrder) { mBookOrder = bookOrder; }
void InternalSwatch::SetHTML(const char* text) { setText(mHTML, text); }
const char* InternalSwatch::GetHTML() { return getText(mHTML); }

bool InternalSwatch::GetColor(int32_t space, uint64_t length, double* values) {
  switch (space) {
  case 0:
    if (length < 3)
      return false;
    values[0] = mLab[0];
    values[1] = mLab[1];
    values[2] = mLab[2];
    return true;
  case 1:
    if (length < 3)
      return false;
    values[0] = mLab[0];
    values[1] = mLCh[0];
    values[2] = mLCh[1];
    return true;
  case 2:
    if (length < 3)
      return false;
    values[0] = mRGB[0];
    values[1] = mRGB[1];
    values[2] = mRGB[2];
    return true;
  default: {
    const int n = deviceCount(space);
    if (n == 0 || length < static_cast<uint64_t>(n))
      return false;
    for (int i = 0; i < n; ++i) {
      if (mDevice[i] == -1.0)
        return false;
      values[i] = mDevice[i];
    }
    return true;
  }
  }
}

void InternalSwatch::SetColor(int32_t space, uint64_t length, const double* values) {
  switch (space) {
  case 0:
    if (length == 3) {
      mLab[0] = values[0];
      mLab[1] = values[1];
      mLab[2] = values[2];
    }
    break;
  case 1:
    if (length >= 3) {
      mLab[0] = values[0];
      mLCh[0] = values[1];
      mLCh[1] = values[2];
    }
    break;
  case 2:
    if (length >= 3) {
      mRGB[0] = values[0];
      mRGB[1] = values[1];
      mRGB[2] = values[2];
    }
    break;
  default: {
    const int n = deviceCount(space);
    if (n != 0 && length >= static_cast<uint64_t>(n)) {
      for (int i = 0; i < n; ++i)
        mDevice[i] = values[i];
    }
    break;
  }
  }
}

bool InternalSwatch::GetBridgeColor(int32_t space, uint64_t length, double* values) {
  if (!mBridge)
    return false;
  switch (space) {
  case 0:
    if (length < 3 || mBridge->lab[0] == -1.0)
      return false;
    std::memcpy(values, mBridge->lab, sizeof mBridge->lab);
    return true;
  case 2:
    if (length < 3 || mBridge->rgb[0] == -1.0)
      return false;
    std::memcpy(values, mBridge->rgb, sizeof mBridge->rgb);
    return true;
  default: {
    const int n = deviceCount(space);
    if (n == 0 || length < static_cast<uint64_t>(n) || mBridge->device.size() < static_cast<size_t>(n))
      return false;
    for (int i = 0; i < n; ++i)
      values[i] = mBridge->device[i];
    return true;
  }
  }
}

void InternalSwatch::SetBridgeColor(int32_t space, uint64_t length, const double* values) {
  InitBridgeData();
  switch (space) {
  case 0:
    if (length == 3)
      std::memcpy(mBridge->lab, values, sizeof mBridge->lab);
    break;
  case 2:
    if (length >= 3)
      std::memcpy(mBridge->rgb, values, sizeof mBridge->rgb);
    break;
  default: {
    const int n = deviceCount(space);
    if (n == 0)
      break;
    mBridge->device.clear();
    if (length >= static_cast<uint64_t>(n))
      mBridge->device.assign(values, values + n);
    break;
  }
  }
}

bool InternalSwatch::GetBridgeCMYK(std::vector<double>& values) {
  if (!mBridge)
    return false;
  values = mBridge->device;
  return true;
}

void InternalSwatch::SetBridgeCMYK(const std::vector<double>& values) {
  InitBridgeData();
  mBridge->device = values;
}

bool InternalSwatch::IsDigitalBridge() { return mBridge != nullptr; }
// A not-a-number value counts as a value.
bool InternalSwatch::IsAnalogBridge() { return !(mDevice[0] == -1.0); }
bool InternalSwatch::HasSourceData() { return mSource != nullptr; }
void InternalSwatch::ClearBridgeData() { mBridge.reset(); }

const std::vector<double>& InternalSwatch::GetSpectralData() { return mSpectral; }

void InternalSwatch::SetSpectralData(uint64_t count, const double* values) {
  if (count == 0 || !values)
    mSpectral.clear();
  else
    mSpectral.assign(values, values + count);
}

uint64_t InternalSwatch::GetInkFormulaCount() { return mFormulation.size(); }

void InternalSwatch::GetInkFormula(uint64_t index, InkFormula& entry) {
  if (index >= mFormulation.size())
    return;
  entry.name = mFormulation[index].name.c_str();
  entry.percentage = mFormulation[index].percentage;
}

void InternalSwatch::SetInkFormulation(uint64_t count, const char* const* names, const double* percentages) {
  std::vector<FormulaEntry> entries;
  if (names && percentages) {
    entries.reserve(count);
    for (uint64_t i = 0; i < count; ++i)
      entries.push_back({names[i] ? names[i] : "", percentages[i]});
  }
  mFormulation = std::move(entries);
}

InternalSwatch::SourceDataOrigin InternalSwatch::GetSourceDataOrigin() { return mSource ? mSource->origin : 0; }

void InternalSwatch::SetSourceDataOrigin(SourceDataOrigin origin) {
  InitSourceData();
  mSource->origin = origin;
}

const char* InternalSwatch::GetSourceDataName() { return mSource ? getText(mSource->name) : nullptr; }

void InternalSwatch::SetSourceDataName(const char* text) {
  InitSourceData();
  setText(mSource->name, text);
}

void InternalSwatch::GetSourceDataSpectralRange(int32_t* start, int32_t* end, int32_t* step) {
  if (start)
    *start = mSource ? mSource->start : 0;
  if (end)
    *end = mSource ? mSource->end : 0;
  if (step)
    *step = mSource ? mSource->step : 0;
}

void InternalSwatch::SetSourceDataSpectralRange(int32_t start, int32_t end, int32_t step) {
  InitSourceData();
  mSource->start = start;
  mSource->end = end;
  mSource->step = step;
}

const std::vector<double>& InternalSwatch::GetSourceSpectralData() {
  static const std::vector<double> empty;
  return mSource ? mSource->values : empty;
}

void InternalSwatch::SetSourceSpectralData(uint64_t count, const double* values) {
  InitSourceData();
  if (count == 0 || !values)
    mSource->values.clear();
  else
    mSource->values.assign(values, values + count);
}

namespace MCLInternal {

namespace {

// The key a per-colour query would match for this value: only a text equal
// to the id's decimal text matches a colorID column (an integer stored there
// never equals the bound text); the Color key is the integer row id.
bool keyOf(const Statement& s, bool integerKey, std::string& key) {
  const int type = s.columnType(0);
  if (type == SQLITE_TEXT) {
    const char* t = s.columnText(0);
    if (!t)
      return false;
    key = t;
    return true;
  }
  if (integerKey && type == SQLITE_INTEGER) {
    key = std::to_string(s.columnInt64(0));
    return true;
  }
  return false;
}

} // namespace

SwatchRowCache::SwatchRowCache(sqlite3* db) {
  for (int t = 0; t < kTableCount; ++t) {
    Statement s(db, kBulkQueries[t]);
    mFailed = mFailed || s.failed();
    if (!s.ok())
      continue; // a missing table or column leaves those fields at their defaults
    Table& table = mTables[t];
    const int n = s.columnCount();
    for (int i = 0; i < n; ++i) {
      const char* name = s.columnName(i);
      table.names.emplace_back(name ? name : "");
    }
    // Column 0 is the key, added in front of the query's own columns.
    table.names[0].clear();
    std::string key;
    while (s.step() == SQLITE_ROW) {
      if (!keyOf(s, t == kColorTable, key))
        continue;
      auto [it, inserted] = table.rows.try_emplace(key);
      if (!inserted)
        continue; // the first row of a colour wins
      for (int i = 1; i < n; ++i) {
        if (const char* v = s.columnText(i))
          it->second.emplace_back(i, v);
      }
    }
    mFailed = mFailed || s.failed();
  }
  Statement f(db, kBulkFormulaQuery);
  std::string key;
  while (f.ok() && f.step() == SQLITE_ROW) {
    if (!keyOf(f, false, key))
      continue;
    Formula entry;
    if (const char* p = f.columnText(1))
      entry.percentage = p;
    if (const char* name = f.columnText(2))
      entry.name = name;
    mFormulation[key].push_back(std::move(entry));
  }
  mFailed = mFailed || f.failed();
}

const std::vector<SwatchRowCache::Formula>* SwatchRowCache::formulation(const std::string& key) const {
  const auto it = mFormulation.find(key);
  return it == mFormulation.end() ? nullptr : &it->second;
}

} // namespace MCLInternal
