// The attributes the programs' instrument controllers set, each with the
// values the instrument takes. Anything else is refused and changes nothing.

#include "Settable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace kv {

namespace {

// How a value is judged: OneOf compares it with the row's own list, Truth and YesNo with two fixed
// words, and the other three read it as a number within limits set in settingValid.
enum class Rule { OneOf, Truth, YesNo, Count, NonNegative, Positive };

// One row permits one key for a set of instrument kinds over an inclusive range of generations. A
// key whose values differ between kinds or generations gets several rows.
struct Setting {
  unsigned kinds;  // bits of InstrumentKind
  int firstGeneration, lastGeneration;
  const char* key;
  Rule rule;
  // The list only points at its strings' array. That array lasts because the rows are initialised
  // in place at namespace scope; a list kept from a temporary would dangle.
  std::initializer_list<const char*> values;  // Rule::OneOf
};

// The enumerator's position picks the bit: Handheld is 1, Table 2, Reader 4, so kHandheld | kTable
// is 3 and a single row serves both.
constexpr unsigned bit(InstrumentKind k) { return 1u << static_cast<unsigned>(k); }
constexpr unsigned kHandheld = bit(InstrumentKind::Handheld), kTable = bit(InstrumentKind::Table),
                   kReader = bit(InstrumentKind::Reader), kColorimeter = bit(InstrumentKind::Colorimeter),
                   kCompact = bit(InstrumentKind::Compact);

// No two rows share a kind, a generation and a key. Keep it so: acceptsSetting stops at the first
// row that fits, and a second one would never be consulted.
const Setting kSettings[] = {
    // Handheld spectrophotometers.
    {kHandheld, 1, 3, "ScanDirectionKey", Rule::OneOf, {"1", "2"}},
    {kHandheld, 1, 3, "PatchesPerLine", Rule::Count, {}},
    // The tables pass the recognition on to their mounted handheld: their
    // pages set it before the rows, as the handheld's pages do.
    {kHandheld | kTable, 1, 3, "RecognitionKey", Rule::OneOf,
     {"RecognitionNone", "RecognitionBasic", "RecognitionCorrelation", "RecognitionPosition",
      "RecognitionPositionDark", "RecognitionFlash"}},
    {kHandheld, 1, 3, "IndicatorLedKey", Rule::OneOf,
     {"IndicatorLedSucceeded", "IndicatorLedFailed", "IndicatorLedWrongRow", "IndicatorLedWait4LeftScan",
      "IndicatorLedWait4RightScan", "IndicatorLedWait4Scan", "IndicatorLedOff"}},
    {kHandheld, 1, 3, "OnMeasurementSuccessNoLedIndication", Rule::Truth, {}},
    {kHandheld, 1, 3, "CalibratesOnButtonPress", Rule::Truth, {}},
    {kHandheld, 1, 3, "K71846Q", Rule::Truth, {}},
    {kHandheld, 1, 3, "LowResolutionScan", Rule::Truth, {}},
    {kHandheld, 1, 3, "AdaptiveMeasurements", Rule::Truth, {}},
    {kHandheld, 1, 3, "PrecisionCalibration", Rule::YesNo, {}},
    {kHandheld, 1, 3, "SimulateLampRestore", Rule::OneOf, {"yes"}},
    {kHandheld, 1, 3, "Reset", Rule::OneOf, {"All"}},
    {kHandheld, 3, 3, "EmissionScanIntegrationTime", Rule::Positive, {}},
    {kHandheld, 3, 3, "EmissionBacklight", Rule::OneOf, {"0", "1"}},
    // Scanning tables; the third generation spells its foil keys its own way.
    {kTable, 1, 3, "LowResolutionScan", Rule::Truth, {}},
    {kTable, 1, 2, "IlluminationMode", Rule::OneOf, {"0", "1"}},
    {kTable, 3, 3, "Illumination", Rule::OneOf, {"M0", "M1", "M2", "M3"}},
    {kTable, 1, 2, "EnableElectrostaticFoil", Rule::YesNo, {}},
    {kTable, 1, 2, "EnableElectrostaticFoilButton", Rule::YesNo, {}},
    {kTable, 3, 3, "ZaDAV3T_EnableElectrostaticFoil", Rule::Truth, {}},
    {kTable, 3, 3, "ZaDAV3T_EnableElectrostaticFoilButton", Rule::Truth, {}},
    {kTable, 3, 3, "SpotMeasureOnClick", Rule::Truth, {}},
    {kTable, 3, 3, "ScanChartGapSize", Rule::NonNegative, {}},
    {kTable, 3, 3, "PatchesPerLine", Rule::Count, {}},
    // Chart readers: the chart's description.
    {kReader, 1, 2, "IlluminationMode", Rule::OneOf, {"0", "1"}},
    {kReader, 1, 2, "ChartType", Rule::OneOf, {"BarcodeWorkflow", "BarcodeChartInfo", "Native"}},
    {kReader, 1, 2, "NumberOfRows", Rule::Count, {}},
    {kReader, 1, 2, "NumberOfColumns", Rule::Count, {}},
    {kReader, 1, 2, "ChartWidth", Rule::NonNegative, {}},
    {kReader, 1, 2, "LargeBarWidth", Rule::NonNegative, {}},
    {kReader, 1, 2, "LargeBarHeight", Rule::NonNegative, {}},
    {kReader, 1, 2, "DistanceToLargeBar", Rule::NonNegative, {}},
    {kReader, 1, 2, "DistanceToFirstLineY", Rule::NonNegative, {}},
    {kReader, 1, 2, "MarkerDistance", Rule::NonNegative, {}},
    {kReader, 1, 2, "PatchWidth", Rule::NonNegative, {}},
    {kReader, 1, 2, "PatchHeight", Rule::NonNegative, {}},
    {kReader, 1, 2, "DistanceToFirstField", Rule::NonNegative, {}},
    // Display colorimeters: the correction matrices they store, and how they
    // sample the screen.
    {kColorimeter, 1, 3, "Calibration_InternalKey", Rule::OneOf,
     {"Generic Type 1",  "Generic Type 2",  "Generic Type 3",  "Generic Type 4",  "Generic Type 5",
      "Generic Type 6",  "Generic Type 7",  "Generic Type 8",  "Generic Type 9",  "Generic Type 10",
      "Generic Type 11", "Generic Type 12", "Generic Type 13", "Generic Type 14", "Generic Type 15",
      "Generic Type 16", "Generic Type 17", "Generic Type 18", "Generic Type 19", "Generic Type 20",
      "Generic Type 21", "Generic Type 22", "Generic Type 23", "WAC1057",         "IOD210A",
      "__Generic CMF__"}},
    {kColorimeter, 1, 3, "ScreenMeasureMode", Rule::OneOf,
     {"CRT", "LCD", "LCDSim", "LCDSeq", "CRTFixed", "LCDSimFixed", "Burst", "AIO"}},
    // Compact spectrophotometer.
    {kCompact, 1, 3, "AutoCalibratesOnButtonPress", Rule::Truth, {}},
};

bool sameSettingKey(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal is given no end for b and would read past a
  // shorter one.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char may hold for bytes above
           // 127; hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A plain decimal number, nothing before or after it.
bool plainDecimal(const std::string& s, double& v) {
  if (s.empty()) return false;
  const char* b = s.data();
  // from_chars takes a leading minus but no plus, so the plus is skipped here. A lone "+" leaves
  // nothing to read and is refused.
  if (*b == '+') ++b;
  auto r = std::from_chars(b, s.data() + s.size(), v);
  // All the text must be used up: "12 mm" stops at the blank and fails. from_chars also reads
  // "inf" and "nan", which isfinite turns away.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

// Words are compared exactly, unlike keys: "True" is refused where "true" passes.
bool settingValid(const Setting& s, const std::string& value) {
  double v = 0;
  switch (s.rule) {
    case Rule::OneOf:
      return std::any_of(s.values.begin(), s.values.end(), [&](const char* ok) { return value == ok; });
    case Rule::Truth: return value == "true" || value == "false";
    case Rule::YesNo: return value == "yes" || value == "no";
    // Whole numbers from 1 to 1000: "24" passes, "24.5" differs from its floor, and "0" and "1001"
    // fall outside.
    case Rule::Count: return plainDecimal(value, v) && v >= 1 && v <= 1000 && v == std::floor(v);
    case Rule::NonNegative: return plainDecimal(value, v) && v >= 0 && v <= 10000;
    // Zero is excluded here, unlike NonNegative, while the upper limit of 60 is still accepted.
    case Rule::Positive: return plainDecimal(value, v) && v > 0 && v <= 60;
  }
  return false;
}

} // namespace

// Looks for the row by kind, generation and key, then judges the value. "patchesperline" with "24"
// on a third generation table yields "PatchesPerLine"; on a second generation table no row fits
// and the answer is false. A refusal leaves canonical untouched.
bool acceptsSetting(InstrumentKind kind, int generation, const std::string& key, const std::string& value,
                    std::string& canonical) {
  for (const Setting& s : kSettings) {
    if (!(s.kinds & bit(kind)) || generation < s.firstGeneration || generation > s.lastGeneration) continue;
    if (!sameSettingKey(s.key, key)) continue;
    // A bad value ends the search, since no later row could fit the same key.
    if (!settingValid(s, value)) return false;
    canonical = s.key;
    return true;
  }
  return false;
}

// Compares with regard to case, so pass the spelling that acceptsSetting returned: "reset" would
// not count as an action.
bool isActionSetting(const std::string& canonicalKey) {
  return canonicalKey == "Reset" || canonicalKey == "SimulateLampRestore";
}

} // namespace kv
