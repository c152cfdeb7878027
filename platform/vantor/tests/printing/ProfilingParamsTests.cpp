// Printer-profile parameters of the profiling program: build settings,
// extra-ink and black generation, brightener (REZ) data, viewing.

#include "../TestHelpers.h"
#include "VantorProfiling.h"
#include "core/Handles.h"
#include "printer/PrinterParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using vantor::test::color;
using vantor::test::coordinates;
using vantor::test::Str;

namespace {

// Ties a parameters handle to a scope: a test that leaves early through a failed ASSERT still
// releases it. Use it as a local and do not copy it, since a copy would release the same handle a
// second time.
struct OwnedParams {
  OwnedParams() {
    // Starting from -1 makes the check below prove that the call itself wrote 0 on success. The
    // tests use the same start value for the same reason.
    int64_t err = -1;
    h = KvProfilePrinterParamsCreate(&err);
    // This is an EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not permit.
    EXPECT_EQ(err, 0);
  }
  ~OwnedParams() { KvProfilePrinterParamsRelease(h); }
  KvHandle h = 0;
};

// One row of the table for double settings: the setter and getter, the value a new object must
// report, the values accepted, and each refused value paired with its error code. The list of good
// values must not be empty, because its last entry is what the refused values are checked against.
struct DoubleParam {
  const char* name;
  void (*set)(KvHandle, double, int64_t*);
  double (*get)(KvHandle, int64_t*);
  double initial;
  std::vector<double> good;
  std::vector<std::pair<double, int64_t>> bad;
};

// The same row for int32_t settings. It is a separate type because the function pointer signatures
// differ.
struct IntParam {
  const char* name;
  void (*set)(KvHandle, int32_t, int64_t*);
  int32_t (*get)(KvHandle, int64_t*);
  int32_t initial;
  std::vector<int32_t> good;
  std::vector<std::pair<int32_t, int64_t>> bad;
};

// This setter also takes a colour space, so it does not fit the pointer type in IntParam. The
// wrapper fixes that argument to CMYK and lets the table treat the setting like the others.
void setAToB(KvHandle p, int32_t v, int64_t* e) { KvProfilePrinterParamsSetTableSizeAToBWithEnum(p, v, KV_CS_CMYK, e); }

// Reads a curve back as one vector, all first values followed by all second values, so a single
// comparison covers both halves. The curve {1, 1}, {0, 100} comes back as 1, 1, 0, 100.
std::vector<double> inkCurveFirst(KvHandle g) {
  int64_t err = 0;
  const int32_t n = KvInkGenerationGetCurveNumberOfPoints(g, &err);
  std::vector<double> first(static_cast<size_t>(n)), second(static_cast<size_t>(n));
  EXPECT_TRUE(KvInkGenerationGetCurvePoints(g, first.data(), second.data(), n, &err));
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Uses the same layout for a black curve: the k values, then the l values. Three points give six
// numbers, with k[i] and l[i] three places apart.
std::vector<double> blackPoints(KvHandle bg) {
  int64_t err = 0;
  const int32_t n = KvBlackGenerationGetCurveNumberOfPoints(bg, &err);
  std::vector<double> k(static_cast<size_t>(n)), l(static_cast<size_t>(n));
  EXPECT_TRUE(KvBlackGenerationGetCurvePoints(bg, k.data(), l.data(), n, &err));
  k.insert(k.end(), l.begin(), l.end());
  return k;
}

// Copies the numbers out of the colour handles, so they can still be compared after the handles
// have been released.
std::vector<std::vector<double>> coordinatesOf(const KvHandle* colors, int32_t count) {
  std::vector<std::vector<double>> out;
  for (int32_t i = 0; i < count; ++i)
    out.push_back(coordinates(colors[i]));
  return out;
}

// Serves both for colours the tests made and for those handed out by the getters, which the caller
// has to release as well. Checking the result confirms that each handle was live and a colour.
void releaseAll(const KvHandle* colors, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    EXPECT_TRUE(KvColorRelease(colors[i]));
}

} // namespace

// Every row runs the same sequence on a new parameters object: initial value, accepted values,
// refused values, then handle 0. Using a new object per row keeps one setting from affecting the
// next.
TEST(ProfilingParams, NumbersRoundTripAndRefusedValuesChangeNothing) {
  // Two kinds of refusal are kept apart: a finite number outside 0 to 100 gives OUT_OF_RANGE,
  // while NaN or infinity gives BAD_VALUE. Geometry accepts -3 as well as 45, so its row has only
  // NaN to refuse.
  const DoubleParam doubles[] = {
      {"smoothness", KvProfilePrinterParamsSetSmoothness, KvProfilePrinterParamsGetSmoothness, 50,
       {0, 12.5, 100}, {{-0.1, KV_ERR_OUT_OF_RANGE}, {100.5, KV_ERR_OUT_OF_RANGE}, {NAN, KV_ERR_BAD_VALUE}}},
      {"median smoothing", KvProfilePrinterParamsSetMedianOverallSmoothing,
       KvProfilePrinterParamsGetMedianOverallSmoothing, 50, {0, 73, 100},
       {{101, KV_ERR_OUT_OF_RANGE}, {INFINITY, KV_ERR_BAD_VALUE}}},
      {"neutralize grey", KvProfilePrinterParamsSetNeutralizeGray, KvProfilePrinterParamsGetNeutralizeGray, 0,
       {0, 40, 100}, {{-1, KV_ERR_OUT_OF_RANGE}, {NAN, KV_ERR_BAD_VALUE}}},
      {"saturation", KvProfilePrinterParamsSetSaturation, KvProfilePrinterParamsGetSaturation, 50,
       {0, 62.5, 100}, {{100.01, KV_ERR_OUT_OF_RANGE}, {-0.5, KV_ERR_OUT_OF_RANGE}, {NAN, KV_ERR_BAD_VALUE}}},
      {"contrast", KvProfilePrinterParamsSetContrast, KvProfilePrinterParamsGetContrast, 50, {0, 37.5, 100},
       {{-0.5, KV_ERR_OUT_OF_RANGE}, {101, KV_ERR_OUT_OF_RANGE}, {INFINITY, KV_ERR_BAD_VALUE}}},
      {"geometry", KvProfilePrinterParamsSetGeometry, KvProfilePrinterParamsGetGeometry, 0, {-3, 0.75, 45},
       {{NAN, KV_ERR_BAD_VALUE}}},
  };
  for (const DoubleParam& d : doubles) {
    SCOPED_TRACE(d.name);
    OwnedParams p;
    int64_t err = -1;
    EXPECT_DOUBLE_EQ(d.get(p.h, &err), d.initial);
    EXPECT_EQ(err, 0);
    for (double v : d.good) {
      d.set(p.h, v, &err);
      EXPECT_EQ(err, 0) << v;
      EXPECT_DOUBLE_EQ(d.get(p.h, &err), v);
    }
    // After the loop above, the last good value is the one stored. For smoothness that is 100, and
    // it must still be 100 after each of -0.1, 100.5 and NaN.
    const double kept = d.good.back();
    for (const auto& [v, code] : d.bad) {
      d.set(p.h, v, &err);
      EXPECT_EQ(err, code) << v;
      EXPECT_DOUBLE_EQ(d.get(p.h, &err), kept);
    }
    // Handle 0 names no object. The getter then returns 0.0, which is also a legal value for most
    // of these settings, so a caller can tell the two apart only by the error code.
    d.set(0, d.good.front(), &err);
    EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
    EXPECT_EQ(d.get(0, &err), 0.0);
    EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  }

  // The code depends on the kind of setting. Those with a fixed set of values answer
  // BAD_PARAMETER, so bit depth 12 is refused although it lies between 8 and 16; table sizes are
  // an index from 0 to 3 and answer OUT_OF_RANGE; version and colour space have codes of their
  // own. For the embedded version, -1 is a legal value and also the initial one.
  const IntParam ints[] = {
      {"bit depth", KvProfilePrinterParamsSetTableBitDepth, KvProfilePrinterParamsGetTableBitDepth, 16, {8, 16},
       {{12, KV_ERR_BAD_PARAMETER}, {0, KV_ERR_BAD_PARAMETER}}},
      {"embedded version", KvProfilePrinterParamsSetEmbeddedProfileVersion,
       KvProfilePrinterParamsGetEmbeddedProfileVersion, -1, {2, 4, -1},
       {{5, KV_ERR_BAD_PARAMETER}, {3, KV_ERR_BAD_PARAMETER}}},
      {"adaptation", KvProfilePrinterParamsSetChromaticAdaptation, KvProfilePrinterParamsGetChromaticAdaptation, 2,
       {3, 4, 5, 2}, {{1, KV_ERR_BAD_PARAMETER}, {6, KV_ERR_BAD_PARAMETER}, {-1, KV_ERR_BAD_PARAMETER}}},
      {"A2B size", setAToB, KvProfilePrinterParamsGetTableSizeAToBEnum, 2, {0, 1, 3},
       {{4, KV_ERR_OUT_OF_RANGE}, {-1, KV_ERR_OUT_OF_RANGE}}},
      {"B2A size", KvProfilePrinterParamsSetTableSizeBToAWithEnum, KvProfilePrinterParamsGetTableSizeBToAEnum, 2,
       {3, 0}, {{5, KV_ERR_OUT_OF_RANGE}}},
      {"version", KvProfilePrinterParamsSetProfileVersion, KvProfilePrinterParamsGetProfileVersion, 4, {2, 4},
       {{5, KV_ERR_INVALID_VERSION}}},
      {"colour space", KvProfilePrinterParamsSetColorSpace, KvProfilePrinterParamsGetColorSpace, KV_CS_CMYK,
       {KV_CS_RGB, KV_CS_5COLOR, KV_CS_6COLOR, KV_CS_7COLOR, KV_CS_8COLOR, KV_CS_NONE, KV_CS_CMYK},
       {{KV_CS_LAB, KV_ERR_COLORSPACE_NOT_SUPPORTED}, {KV_CS_CMY, KV_ERR_COLORSPACE_NOT_SUPPORTED}}},
  };
  for (const IntParam& d : ints) {
    SCOPED_TRACE(d.name);
    OwnedParams p;
    int64_t err = -1;
    EXPECT_EQ(d.get(p.h, &err), d.initial);
    EXPECT_EQ(err, 0);
    for (int32_t v : d.good) {
      d.set(p.h, v, &err);
      EXPECT_EQ(err, 0) << v;
      EXPECT_EQ(d.get(p.h, &err), v);
    }
    for (const auto& [v, code] : d.bad) {
      d.set(p.h, v, &err);
      EXPECT_EQ(err, code) << v;
      // The last good value doubles as the expected one here, so reordering a good list changes
      // what is compared, though not whether the check holds.
      EXPECT_EQ(d.get(p.h, &err), d.good.back());
    }
    d.set(0, d.good.front(), &err);
    EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  }
}

// Covers the settings that do not fit the tables above: a flag, the pairing of a table size with a
// colour space, and two values that are checked by looking into the object.
TEST(ProfilingParams, FlagsNamesAndTheTableSizeIndexTheSettersTake) {
  OwnedParams p;
  int64_t err = -1;
  EXPECT_EQ(KvProfilePrinterParamsGetUseMedianSmoothing(p.h, &err), 0);
  // Any non-zero byte means on and reads back as 1, so 7 comes back as 1. The 0 stands between the
  // other two so that 7 has to switch the flag on again and cannot pass on what the 1 left behind.
  for (uint8_t on : {1, 0, 7}) {
    KvProfilePrinterParamsSetUseMedianSmoothing(p.h, on, &err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(KvProfilePrinterParamsGetUseMedianSmoothing(p.h, &err), on ? 1 : 0);
  }
  // The index a ...WithEnum setter took comes back as it went in; the older
  // getters answer the same index.
  KvProfilePrinterParamsSetTableSizeAToBWithEnum(p.h, 1, KV_CS_NONE, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(KvProfilePrinterParamsGetTableSizeAToBEnum(p.h, &err), 1);
  EXPECT_EQ(KvProfilePrinterParamsGetTableSizeAToB(p.h, &err), 1);
  // Index 3 is valid by itself, so the refusal can only come from the Lab colour space. The index
  // must stay at 1, which shows that the space is checked before anything is stored.
  KvProfilePrinterParamsSetTableSizeAToBWithEnum(p.h, 3, KV_CS_LAB, &err);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_EQ(KvProfilePrinterParamsGetTableSizeAToBEnum(p.h, &err), 1);

  // What has no getter is read inside the engine.
  auto state = [&] {
    // The lambda returns its pair by value, so each call of state() is a snapshot of that moment
    // and has to be repeated after a setter.
    return vantor::handles().visit<vantor::PrinterParams>(
        p.h, [](const vantor::PrinterParams& x) { return std::pair(x.enableCxfData, x.extraColorNames); });
  };
  EXPECT_FALSE(state().first);
  KvProfilePrinterParamsSetEnableCxfData(p.h, 1, &err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(state().first);
  {
    // "Grün" holds a character outside ASCII, so the comparison below also shows that the bytes of
    // a name come through unchanged.
    Str orange("Orange"), green("Grün");
    const KvHandle names[] = {orange.h, green.h};
    KvProfilePrinterParamsSetExtraColorNames(p.h, names, 2, &err);
    EXPECT_EQ(err, 0);
  }  // the strings are gone: the parameters kept copies
  EXPECT_EQ(state().second, (std::vector<std::string>{"Orange", "Grün"}));
  {
    Str a("A");
    // All five handles are valid and even the same, which leaves the count as the only reason for
    // the refusal.
    const KvHandle five[] = {a.h, a.h, a.h, a.h, a.h};
    KvProfilePrinterParamsSetExtraColorNames(p.h, five, 5, &err);
    EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
    // The first entry is a proper string and the second a parameters object, so the type of every
    // entry has to be checked, not just that of the first.
    const KvHandle notAString[] = {a.h, p.h};
    KvProfilePrinterParamsSetExtraColorNames(p.h, notAString, 2, &err);
    EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
    KvProfilePrinterParamsSetExtraColorNames(p.h, nullptr, 1, &err);
    EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  }
  EXPECT_EQ(state().second.size(), 2u);
  // A null array is fine with a count of 0 and clears the names; with a count of 1, as above, it
  // is an INVALID_PTR error.
  KvProfilePrinterParamsSetExtraColorNames(p.h, nullptr, 0, &err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(state().second.empty());
}

// New parameters start out as CMYK, and limits made for the listed other spaces are still
// accepted. KV_CS_CMY is the counterexample at the end.
TEST(ProfilingParams, ColourSpacesJoinCmykForInkLimits) {
  for (int32_t space : {KV_CS_RGB, KV_CS_CMYK, KV_CS_5COLOR, KV_CS_8COLOR, KV_CS_NONE}) {
    SCOPED_TRACE(space);
    OwnedParams p;
    int64_t err = -1;
    KvHandle limit = KvInkLimitCreate(space, 250, &err);
    ASSERT_GT(limit, 0);
    KvProfilePrinterParamsSetInkLimit(p.h, limit, &err);
    EXPECT_EQ(err, 0);
    // The caller's limit is released before the value is read back, so the parameters cannot
    // depend on that handle. The copy fetched next belongs to the caller and needs its own
    // release.
    KvInkLimitRelease(limit);
    KvHandle copy = KvProfilePrinterParamsInkLimitCopy(p.h, &err);
    ASSERT_GT(copy, 0);
    EXPECT_EQ(KvInkLimitGetColorSpace(copy, &err), space);
    EXPECT_EQ(KvInkLimitGetInkValue(copy, &err), 250);
    KvInkLimitRelease(copy);
  }
  // A new object is needed here: only where no limit was ever set does a false from HasInkLimit
  // show that the refused one was not stored.
  OwnedParams p;
  int64_t err = -1;
  KvHandle cmy = KvInkLimitCreate(KV_CS_CMY, 250, &err);
  KvProfilePrinterParamsSetInkLimit(p.h, cmy, &err);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  EXPECT_FALSE(KvProfilePrinterParamsHasInkLimit(p.h, &err));
  KvInkLimitRelease(cmy);
}

// The map is copied when set and again when fetched. The test changes the caller's map after the
// set, then the fetched map, and expects the stored value to survive both.
TEST(ProfilingParams, CustomAttributesAreCopiesBothWays) {
  OwnedParams p;
  int64_t err = -1;
  // Without attributes the getter still returns a real, empty map and not 0, so the caller has to
  // release it in this case too.
  KvHandle empty = KvProfilePrinterParamsGetCustomAttributes(p.h, &err);
  ASSERT_GT(empty, 0);
  EXPECT_EQ(err, 0);
  int32_t n = -1;
  KvNameValueMapGetNames(empty, &n, &err);
  EXPECT_EQ(n, 0);
  KvNameValueMapRelease(empty);

  KvHandle map = KvNameValueMapCreate(&err);
  Str key("TableType"), value("Optimize Quality"), other("Custom");
  KvNameValueMapAddValue(map, key.h, value.h, &err);
  KvProfilePrinterParamsSetCustomAttributes(p.h, map, &err);
  EXPECT_EQ(err, 0);
  KvNameValueMapAddValue(map, key.h, other.h, &err);  // after the set: not seen
  KvNameValueMapRelease(map);

  KvHandle back = KvProfilePrinterParamsGetCustomAttributes(p.h, &err);
  ASSERT_GT(back, 0);
  EXPECT_EQ(vantor::test::take(KvNameValueMapGetValue(back, key.h, &err)), "Optimize Quality");
  KvNameValueMapAddValue(back, key.h, other.h, &err);  // nor is a change of the copy
  KvNameValueMapRelease(back);
  // A third map is fetched because the one just changed could not show whether the change had
  // reached the parameters.
  KvHandle again = KvProfilePrinterParamsGetCustomAttributes(p.h, &err);
  EXPECT_EQ(vantor::test::take(KvNameValueMapGetValue(again, key.h, &err)), "Optimize Quality");
  KvNameValueMapRelease(again);
  // A live handle of the wrong kind, here a string, gives TYPE_MISMATCH, whereas handle 0 gives
  // INVALID_HANDLE.
  EXPECT_EQ(KvProfilePrinterParamsGetCustomAttributes(key.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
}

TEST(InkGeneration, TheFiveCurvePresetsRoundTripThroughTheParameters) {
  // A curve point is first[i] with second[i], so both vectors must have the same length; the count
  // passed on is taken from first alone. The presets differ in point count, flag and amounts, so a
  // mix-up between inks would show.
  struct Preset {
    std::vector<double> first, second;
    int32_t preserve;
    double neutral, hue;
  } presets[] = {
      {{0, 0, 1, 1}, {0, 24, 64, 100}, 1, 0, 100},
      {{0, 0, 1, 1}, {0, 11, 56, 100}, 0, 35.5, 20},
      {{0, 1, 1}, {0, 56, 100}, 1, 100, 0},
      {{0.5, 1, 1}, {0, 56, 100}, 0, 50, 50},
      {{1, 1}, {0, 100}, 1, 12, 88},
  };
  OwnedParams p;
  int32_t ink = 0;
  for (const Preset& s : presets) {
    // Ink numbers run from 1 to 4 and then wrap: the five presets go to 1, 2, 3, 4 and 1 again,
    // since 4 % 4 + 1 is 1.
    ink = ink % 4 + 1;
    SCOPED_TRACE(ink);
    int64_t err = -1;
    const int32_t n = static_cast<int32_t>(s.first.size());
    // The two amounts come after the error pointer in this call, unlike in most of the others,
    // where the error pointer is last.
    KvHandle g = KvInkGenerationCreate(s.preserve, s.first.data(), s.second.data(), n, &err, s.neutral, s.hue);
    ASSERT_GT(g, 0);
    EXPECT_EQ(err, 0);
    KvProfilePrinterParamsSetExtraColorInkGeneration(p.h, g, ink, &err);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(KvInkGenerationRelease(g));  // the parameters hold a copy

    EXPECT_TRUE(KvProfilePrinterParamsHasExtraColorInkGeneration(p.h, ink, &err));
    KvHandle back = KvProfilePrinterParamsExtraColorInkGenerationCopy(p.h, ink, &err);
    ASSERT_GT(back, 0);
    EXPECT_DOUBLE_EQ(KvInkGenerationGetNeutralAmount(back, &err), s.neutral);
    EXPECT_DOUBLE_EQ(KvInkGenerationGetHueLikeness(back, &err), s.hue);
    EXPECT_EQ(KvInkGenerationGetPreserveGamut(back, &err), s.preserve);
    EXPECT_EQ(KvInkGenerationGetCurveNumberOfPoints(back, &err), n);
    std::vector<double> both = s.first;
    both.insert(both.end(), s.second.begin(), s.second.end());
    EXPECT_EQ(inkCurveFirst(back), both);
    EXPECT_EQ(err, 0);
    KvInkGenerationRelease(back);
  }
  int64_t err = -1;
  // The fifth preset replaced the first one's ink; the others stay.
  KvHandle first = KvProfilePrinterParamsExtraColorInkGenerationCopy(p.h, 1, &err);
  // The first preset had four points and the fifth has two, so the count alone tells which of them
  // ink 1 now holds.
  EXPECT_EQ(KvInkGenerationGetCurveNumberOfPoints(first, &err), 2);
  KvInkGenerationRelease(first);
  OwnedParams fresh;
  // Asking whether an ink has a generation is no error when it has none: the answer is false with
  // code 0. Asking for the copy in the same state returns 0 with NOT_PRESENT.
  EXPECT_FALSE(KvProfilePrinterParamsHasExtraColorInkGeneration(fresh.h, 2, &err));
  EXPECT_EQ(err, 0);
  EXPECT_EQ(KvProfilePrinterParamsExtraColorInkGenerationCopy(fresh.h, 2, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  // Numbers outside 1 to 4 are an error for both calls, so a false from Has needs its error code
  // to be read as "none set".
  for (int32_t bad : {0, 5, -1}) {
    EXPECT_FALSE(KvProfilePrinterParamsHasExtraColorInkGeneration(p.h, bad, &err));
    EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
    EXPECT_EQ(KvProfilePrinterParamsExtraColorInkGenerationCopy(p.h, bad, &err), 0);
    EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  }
}

// Each case spoils one argument of an otherwise usable call, so the expected code can be traced to
// that argument.
TEST(InkGeneration, BadCurvesAndHandlesGiveErrorsAndNoObject) {
  const double first[] = {0, 1, 1}, second[] = {0, 56, 100};
  // The limits differ per half: 1.5 is too large for a first value, which ends at 1, and -1 is too
  // small for a second value. The second entry of each array is valid.
  const double wideFirst[] = {0, 1.5}, negSecond[] = {-1, 100}, nanFirst[] = {NAN, 1};
  struct Case {
    const double* first;
    const double* second;
    int32_t count;
    double neutral, hue;
    int64_t code;
  } cases[] = {
      {first, second, 0, 10, 10, KV_ERR_OUT_OF_RANGE},     {first, second, -2, 10, 10, KV_ERR_OUT_OF_RANGE},
      {nullptr, second, 3, 10, 10, KV_ERR_INVALID_PTR},    {first, nullptr, 3, 10, 10, KV_ERR_INVALID_PTR},
      {wideFirst, second, 2, 10, 10, KV_ERR_OUT_OF_RANGE}, {first, negSecond, 2, 10, 10, KV_ERR_OUT_OF_RANGE},
      {nanFirst, second, 2, 10, 10, KV_ERR_BAD_VALUE},     {first, second, 3, 101, 10, KV_ERR_OUT_OF_RANGE},
      {first, second, 3, 10, NAN, KV_ERR_BAD_VALUE},       {first, second, 3, -5, 10, KV_ERR_OUT_OF_RANGE},
  };
  // Counting the live objects before and after shows that a refused creation leaves none
  // registered, which the returned 0 alone would not prove.
  const size_t before = vantor::handles().count(vantor::Kind::InkGeneration);
  for (const Case& c : cases) {
    int64_t err = 0;
    EXPECT_EQ(KvInkGenerationCreate(1, c.first, c.second, c.count, &err, c.neutral, c.hue), 0);
    EXPECT_EQ(err, c.code) << c.count;
  }
  EXPECT_EQ(vantor::handles().count(vantor::Kind::InkGeneration), before);
  int64_t err = 0;
  OwnedParams p;
  KvProfilePrinterParamsSetExtraColorInkGeneration(p.h, p.h, 1, &err);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_FALSE(KvProfilePrinterParamsHasExtraColorInkGeneration(p.h, 1, &err));
  // The object is valid this time, so OUT_OF_RANGE can only come from ink number 9.
  KvHandle g = KvInkGenerationCreate(0, first, second, 3, &err, 0, 0);
  KvProfilePrinterParamsSetExtraColorInkGeneration(p.h, g, 9, &err);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_EQ(KvInkGenerationGetNeutralAmount(p.h, &err), 0.0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  // The -1 values show that the call really writes, because the expected results are 0. With room
  // for one point, out[0] receives first[0] and out[1] receives second[0], both 0 for this curve.
  double out[2] = {-1, -1};
  EXPECT_TRUE(KvInkGenerationGetCurvePoints(g, out, out + 1, 1, &err));  // fewer than it has
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0);
  EXPECT_FALSE(KvInkGenerationGetCurvePoints(g, nullptr, nullptr, 3, &err));
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  EXPECT_TRUE(KvInkGenerationRelease(g));
  // The second release of the same handle must report failure, so a released handle is recognised
  // as such.
  EXPECT_FALSE(KvInkGenerationRelease(g));
}

// Types 0 to 7 are presets that bring their own curve, and type 8 is the custom curve that takes
// the caller's points. The test covers both kinds, then the refusals and the argument order of the
// preset function.
TEST(BlackGeneration, MaximumBlackFlagPresetCurvesWithoutPointsAndCustomType) {
  // No points: the type's preset curve from black start 0 to limit 100.
  for (int32_t type = 0; type <= 7; ++type) {
    SCOPED_TRACE(type);
    int64_t err = -1;
    KvHandle bg = KvBlackGenerationCreate(1, 1, nullptr, nullptr, 0, type, 100.0, &err);
    ASSERT_GT(bg, 0);
    EXPECT_EQ(err, 0);
    const double* k = nullptr;
    const double* l = nullptr;
    int32_t n = 0;
    // The preset function supplies the expected curve, called with the start and limit that a
    // creation without points should use. It returns an error code, so 0 is success, and it hands
    // out pointers instead of filling buffers. The values are copied into a vector before they are
    // compared.
    ASSERT_EQ(KvBlackGenerationGetPresetBlackCurve(type, &k, &l, &n, 0, 100), 0);
    std::vector<double> expected(k, k + n);
    expected.insert(expected.end(), l, l + n);
    EXPECT_EQ(blackPoints(bg), expected);
    EXPECT_EQ(KvBlackGenerationGetCurveType(bg, &err), type);
    EXPECT_EQ(KvBlackGenerationGetUseMaximumBlack(bg, &err), 1);
    EXPECT_EQ(err, 0);
    KvBlackGenerationRelease(bg);
  }
  // The flag round-trips through copies and through printer parameters.
  const double k[] = {0, 30, 80}, l[] = {100, 50, 0};
  for (int32_t flag : {0, 1}) {
    int64_t err = -1;
    // With type 8 the three points given are kept as they are: they come back as 0, 30, 80 and
    // 100, 50, 0, in the parameters' copy too. The 0 in second place is the value read back below
    // as the intelligent black setting.
    KvHandle bg = KvBlackGenerationCreate(flag, 0, k, l, 3, 8, 40, &err);
    ASSERT_GT(bg, 0);
    OwnedParams p;
    KvProfilePrinterParamsSetBlackGeneration(p.h, bg, &err);
    KvBlackGenerationRelease(bg);
    KvHandle back = KvProfilePrinterParamsBlackGenerationCopy(p.h, &err);
    EXPECT_EQ(KvBlackGenerationGetUseMaximumBlack(back, &err), flag);
    EXPECT_EQ(KvBlackGenerationGetCurveType(back, &err), 8);
    EXPECT_EQ(KvBlackGenerationGetIsIntelligentBlackEnabled(back, &err), 0);
    EXPECT_EQ(blackPoints(back), (std::vector<double>{0, 30, 80, 100, 50, 0}));
    KvBlackGenerationRelease(back);
  }
  // A custom curve needs its points; types beyond 8 do not exist.
  int64_t err = 0;
  EXPECT_EQ(KvBlackGenerationCreate(0, 1, nullptr, nullptr, 0, 8, 50, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvBlackGenerationCreate(0, 1, k, l, 3, 9, 50, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  // Several arguments are wrong at once, so the test asks only for some error and does not fix
  // which one is reported first.
  EXPECT_EQ(KvBlackGenerationCreate(0, 1, nullptr, nullptr, -1, -2, -1.0, &err), 0);
  EXPECT_NE(err, 0);
  EXPECT_EQ(KvBlackGenerationGetUseMaximumBlack(0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  // The preset keeps its declared order: type, outputs, black start, limit.
  const double* pk = nullptr;
  const double* pl = nullptr;
  int32_t n = 0;
  ASSERT_EQ(KvBlackGenerationGetPresetBlackCurve(3, &pk, &pl, &n, 30, 80), 0);
  EXPECT_DOUBLE_EQ(pk[n - 1], 80);
  // Black starts at 30, so points with a lightness of 100 - 30 = 70 or more must carry no black at
  // all. The check above covers the other end, where the last output equals the limit of 80.
  for (int32_t i = 0; i < n; ++i)
    if (pl[i] >= 70) {
      EXPECT_EQ(pk[i], 0) << pl[i];
    }
}

// The setter takes M2 before M0 and the getter returns M0 before M2. Distinct numbers in every
// list make a swap visible, and the trip through the printer parameters shows that the data
// outlives each handle it came from.
TEST(REZParams, GreyPatchesAndChartReadingsRoundTripInTheirOrders) {
  int64_t err = -1;
  KvHandle rez = KvProfileREZParamsCreate(&err);
  ASSERT_GT(rez, 0);
  std::vector<KvHandle> targets, m0, m2, made;
  // Each round gives different colours: the targets are 0, 0, 0, then 10, 8, 8, then 20, 16, 16,
  // while the M0 lightness falls from 95 to 85 to 75. A wrong order within a list would therefore
  // be noticed too.
  for (int i = 0; i < 3; ++i) {
    targets.push_back(color(KV_CS_CMYK, {10.0 * i, 8.0 * i, 8.0 * i, 0}));
    m0.push_back(color(KV_CS_LAB, {95.0 - 10 * i, 1, -6.0 + i}));   // brightened: bluer
    m2.push_back(color(KV_CS_LAB, {94.5 - 10 * i, 0.5, -1.0 + i}));
  }
  KvProfileREZParamsSetGrayPatches(rez, targets.data(), m2.data(), m0.data(), 3, &err);  // M2 before M0
  EXPECT_EQ(err, 0);
  // Here M0 comes first, unlike in the call above. Only two of the three readings are passed, so
  // this pair of lists cannot be confused with the grey patches.
  KvProfileREZParamsSetMeasuredUVSpectrals(rez, m0.data(), m2.data(), 2, &err);
  EXPECT_EQ(err, 0);
  KvHandle map = KvNameValueMapCreate(&err);
  Str key("ChartName"), value("REZ grey");
  KvNameValueMapAddValue(map, key.h, value.h, &err);
  KvProfileREZParamsSetREZCustomAttributes(rez, map, &err);
  EXPECT_EQ(err, 0);
  KvNameValueMapRelease(map);
  // The numbers have to be read now, because the handles are released in the next step.
  const auto expectTargets = coordinatesOf(targets.data(), 3), expectM0 = coordinatesOf(m0.data(), 3),
             expectM2 = coordinatesOf(m2.data(), 3);
  for (auto* list : {&targets, &m0, &m2})
    releaseAll(list->data(), 3);  // the REZ object keeps copies

  // Through printer parameters and back: a copy each way.
  OwnedParams p;
  // Having no REZ data is answered with 0 and no error, while the copy calls for ink generation
  // and view illuminant report NOT_PRESENT. Callers must not treat this 0 as a failure.
  EXPECT_EQ(KvProfilePrinterParamsGetREZParams(p.h, &err), 0);
  EXPECT_EQ(err, 0);  // none is an answer
  KvProfilePrinterParamsSetREZParams(p.h, rez, &err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(KvProfileREZParamsRelease(rez));
  KvHandle back = KvProfilePrinterParamsGetREZParams(p.h, &err);
  ASSERT_GT(back, 0);

  const KvHandle *t = nullptr, *a = nullptr, *b = nullptr;
  int32_t n = -1;
  EXPECT_TRUE(KvProfileREZParamsGetGrayPatches(back, &t, &a, &b, &n, &err));  // M0 before M2
  ASSERT_EQ(n, 3);
  EXPECT_EQ(coordinatesOf(t, n), expectTargets);
  EXPECT_EQ(coordinatesOf(a, n), expectM0);
  EXPECT_EQ(coordinatesOf(b, n), expectM2);
  // The colours in the returned lists belong to the caller. They are released before the next
  // getter call, which overwrites a and b.
  for (const KvHandle* list : {t, a, b})
    releaseAll(list, n);
  EXPECT_TRUE(KvProfileREZParamsGetMeasuredUVSpectrals(back, &a, &b, &n, &err));
  ASSERT_EQ(n, 2);
  // Only the first two readings were set, so the expected lists are cut to their first two
  // entries.
  EXPECT_EQ(coordinatesOf(a, n), std::vector(expectM0.begin(), expectM0.begin() + 2));
  EXPECT_EQ(coordinatesOf(b, n), std::vector(expectM2.begin(), expectM2.begin() + 2));
  releaseAll(a, n);
  releaseAll(b, n);
  // The attributes are read inside the engine. This shows that they came along when the REZ object
  // was copied into the parameters and out again.
  const auto attributes = vantor::handles().visit<vantor::REZParams>(
      back, [](const vantor::REZParams& r) { return r.attributes; });
  EXPECT_EQ(attributes, (vantor::NameValuePairs{{"ChartName", "REZ grey"}}));

  // A count of 0 clears; nothing set answers 0 colours.
  KvProfileREZParamsSetGrayPatches(back, nullptr, nullptr, nullptr, 0, &err);
  EXPECT_EQ(err, 0);
  // The getter succeeds with a count of 0 after clearing, so an empty result is told by the count
  // and not by the return value.
  EXPECT_TRUE(KvProfileREZParamsGetGrayPatches(back, &t, &a, &b, &n, &err));
  EXPECT_EQ(n, 0);
  KvProfileREZParamsRelease(back);
}

// A valid set of two patches is stored first, so that every refused call after it has something it
// could damage.
TEST(REZParams, BadInputGivesAnErrorAndChangesNothing) {
  int64_t err = -1;
  KvHandle rez = KvProfileREZParamsCreate(&err);
  KvHandle target = color(KV_CS_CMYK, {0, 0, 0, 0}), reading = vantor::test::lab(95, 0, -4);
  const KvHandle targets[] = {target, target}, readings[] = {reading, reading};
  KvProfileREZParamsSetGrayPatches(rez, targets, readings, readings, 2, &err);
  ASSERT_EQ(err, 0);
  // The first entry is valid and the second is handle 0, so the list must be checked to its end
  // before any of it is stored.
  const KvHandle withReleased[] = {reading, 0};
  // The members follow the setter's order, M2 before M0. In the last case the REZ object itself
  // stands in for a colour, which gives TYPE_MISMATCH.
  struct Case {
    const KvHandle* targets;
    const KvHandle* m2;
    const KvHandle* m0;
    int32_t count;
    int64_t code;
  } cases[] = {
      {targets, readings, withReleased, 2, KV_ERR_INVALID_HANDLE},
      {targets, nullptr, readings, 2, KV_ERR_INVALID_PTR},
      {targets, readings, readings, -1, KV_ERR_OUT_OF_RANGE},
      {targets, readings, &rez, 1, KV_ERR_TYPE_MISMATCH},
  };
  for (const Case& c : cases) {
    KvProfileREZParamsSetGrayPatches(rez, c.targets, c.m2, c.m0, c.count, &err);
    EXPECT_EQ(err, c.code) << c.count;
  }
  KvProfileREZParamsSetMeasuredUVSpectrals(rez, readings, withReleased, 2, &err);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  const KvHandle *t = nullptr, *a = nullptr, *b = nullptr;
  int32_t n = -1;
  EXPECT_TRUE(KvProfileREZParamsGetGrayPatches(rez, &t, &a, &b, &n, &err));
  EXPECT_EQ(n, 2);  // still the two set first
  for (const KvHandle* list : {t, a, b})
    releaseAll(list, n);
  EXPECT_TRUE(KvProfileREZParamsGetMeasuredUVSpectrals(rez, &a, &b, &n, &err));
  // The only attempt to set these readings was refused, so there must be none, not even the valid
  // first entry.
  EXPECT_EQ(n, 0);
  // The output pointers are checked as well: a null one fails the call with INVALID_PTR.
  EXPECT_FALSE(KvProfileREZParamsGetGrayPatches(rez, nullptr, &a, &b, &n, &err));
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  EXPECT_FALSE(KvProfileREZParamsGetGrayPatches(target, &t, &a, &b, &n, &err));
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  KvProfileREZParamsSetREZCustomAttributes(rez, target, &err);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  OwnedParams p;
  KvProfilePrinterParamsSetREZParams(p.h, target, &err);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_EQ(KvProfilePrinterParamsGetREZParams(p.h, &err), 0);
  KvColorRelease(target);
  KvColorRelease(reading);
  EXPECT_TRUE(KvProfileREZParamsRelease(rez));
  EXPECT_FALSE(KvProfileREZParamsRelease(rez));
}

// Begins with the answers for an object that has no view illuminant: Has is false without an
// error, and the copy call returns 0 with NOT_PRESENT.
TEST(ProfilingParams, ViewingIlluminantAndBacklightAreKeptAfterTheCallersRelease) {
  OwnedParams p;
  int64_t err = -1;
  EXPECT_FALSE(KvProfilePrinterParamsHasViewIlluminant(p.h, &err));
  EXPECT_EQ(err, 0);
  EXPECT_EQ(KvProfilePrinterParamsViewIlluminantCopy(p.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);

  KvHandle d65 = KvIlluminantCreateForDaylight(6500, &err);
  KvHandle env = KvViewingEnvironmentCreateWithIlluminant(d65, &err);
  KvHandle light = KvViewingBacklightCreateWithIlluminant(d65, &err);
  ASSERT_GT(env, 0);
  ASSERT_GT(light, 0);
  KvProfilePrinterParamsSetViewIlluminant(p.h, env, &err);
  EXPECT_EQ(err, 0);
  KvProfilePrinterParamsSetViewingBacklight(p.h, light, &err);
  EXPECT_EQ(err, 0);
  // All three handles are released before anything is read back, so the checks below pass only if
  // the parameters hold data of their own.
  KvViewingEnvironmentRelease(env);
  KvViewingBacklightRelease(light);
  KvIlluminantRelease(d65);

  EXPECT_TRUE(KvProfilePrinterParamsHasViewIlluminant(p.h, &err));
  KvHandle copy = KvProfilePrinterParamsViewIlluminantCopy(p.h, &err);
  ASSERT_GT(copy, 0);
  KvHandle il = KvViewingEnvironmentCreateIlluminantCopy(copy, &err);
  EXPECT_EQ(KvIlluminantGetType(il, &err), 5);  // daylight
  // The tolerance of 1 kelvin leaves room for a temperature that is computed and not simply
  // stored.
  EXPECT_NEAR(KvIlluminantGetCCT(il, &err), 6500, 1);
  KvIlluminantRelease(il);
  KvViewingEnvironmentRelease(copy);
  // The backlight is checked inside the engine, and only for being there; its contents are not
  // compared.
  const bool hasLight = vantor::handles().visit<vantor::PrinterParams>(
      p.h, [](const vantor::PrinterParams& x) { return x.viewingBacklight != nullptr; });
  EXPECT_TRUE(hasLight);

  KvProfilePrinterParamsSetViewIlluminant(p.h, p.h, &err);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  KvProfilePrinterParamsSetViewingBacklight(p.h, 0, &err);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  // Neither refused call may remove what was set before, so the illuminant must still be reported.
  EXPECT_TRUE(KvProfilePrinterParamsHasViewIlluminant(p.h, &err));
}
