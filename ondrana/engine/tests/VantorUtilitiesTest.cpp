/*
 * Checks VantorUtilities: daylight white points, colour space tables, copies between arrays and
 * lists, and name-value maps held by the engine. The table and array tests are plain computations
 * and set up no engine, while the others select the built library or a missing one first. Failure
 * tests count log lines exactly, so they need an empty log at the start, and they distinguish
 * forms that log from forms that return a message. The last two tests cover UniStringHolder's wide
 * text and reassignment.
 */
#include "engine/tests/EngineTestSupport.h"
#include "ExportedFunctions.h"
#include "core/EngineStrings.h"
#include "core/UniStringHolder.h"
#include "engine/VantorUtilities.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {
// The caller owns the returned map and must pass it to releaseMap. A creation error is recorded
// without ending the test.
int64_t newMap() {
  int64_t error = 0;
  const int64_t map = vdt::binder::vantor().call(VDT_FN(KvNameValueMapCreate), &error);
  EXPECT_EQ(error, 0);
  return map;
}
void releaseMap(int64_t map) { vdt::binder::vantor().call(VDT_FN(KvNameValueMapRelease), map); }
} // namespace

TEST(VantorUtilities, DaylightChromaticities) {
  enginetest::useBuiltEngine();
  // The argument is an index, not a temperature: 2 gives D65 and 0 gives D50. The result is the
  // pair x, y.
  const QList<double> d65 = VantorUtilities::standardDaylight_xy(2);
  ASSERT_EQ(d65.size(), 2);
  EXPECT_NEAR(d65[0], 0.3127, 0.0005);
  EXPECT_NEAR(d65[1], 0.3290, 0.0005);
  const QList<double> d50 = VantorUtilities::standardDaylight_xy(0);
  ASSERT_EQ(d50.size(), 2);
  EXPECT_NEAR(d50[0], 0.3457, 0.0005);
  EXPECT_NEAR(d50[1], 0.3585, 0.0005);
  // Compared without a tolerance: 6504 K must give exactly the doubles that index 2 gives, not
  // merely values close to them.
  EXPECT_EQ(VantorUtilities::convertColorTempTo_xy(6504), d65);
}

TEST(VantorUtilities, ImpossibleTemperatureGivesNothingAndALogLine) {
  enginetest::useBuiltEngine();
  // Index 4 leads to a daylight the engine refuses to create. The result is an empty list rather
  // than a pair of zeros, with one log line naming the engine function.
  EXPECT_TRUE(VantorUtilities::standardDaylight_xy(4).isEmpty());
  const QStringList log = enginetest::displayLog();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains(QLatin1String(" -> Error in KvIlluminantCreateForDaylight. Error code: ")))
      << log[0].toStdString();
}

TEST(VantorUtilities, WithoutTheEngineTheDaylightIsAnUnknownError) {
  ::setenv("VDT_VANTOR_LIBRARY", "/nonexistent/libVantor.so", 1);
  // With no library there is no engine error code to report, so the log line carries the general
  // text instead of the one checked in the previous test.
  vdt::binder::vantor().reset();
  EXPECT_TRUE(VantorUtilities::convertColorTempTo_xy(5000).isEmpty());
  const QStringList log = enginetest::displayLog();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].endsWith(QLatin1String("Unknown error in function convertColorTempTo_xy()"))) << log[0].toStdString();
}

TEST(VantorUtilities, ShortColorSpaceNames) {
  // Codes 13 to 16 are named by their channel count, which is the code minus 8: 13 gives "5 CLR"
  // and 16 gives "8 CLR". Codes without a short name, including -1 and 29, give an empty text.
  const std::pair<int, const char*> table[] = {
      {0, "XYZ"},  {1, "Lab"},  {2, "Luv"},    {3, "Ycb"},    {4, "Yxy"},    {5, "RGB"},   {6, "Gray"},
      {7, "Hsv"},  {8, "Hls"},  {9, "CMYK"},   {10, "CMY"},   {11, ""},      {12, ""},     {13, "5 CLR"},
      {14, "6 CLR"}, {15, "7 CLR"}, {16, "8 CLR"}, {17, "Lch"}, {18, ""}, {-1, ""}, {29, ""},
  };
  for (const auto& [code, name] : table)
    EXPECT_EQ(VantorUtilities::colorSpaceName(code), QString::fromLatin1(name)) << code;
}

TEST(VantorUtilities, ChannelCounts) {
  // A flag counts only as a single known bit. 8 gives 4 channels and 16 gives 5, while 3, which
  // has two bits set, gives -1 like 0 and 256.
  const std::pair<int, int> byFlag[] = {{0, -1}, {1, 3}, {2, 3}, {4, 3}, {8, 4}, {16, 5}, {32, 6},
                                        {64, 7}, {128, 8}, {256, -1}, {3, -1}};
  for (const auto& [flag, count] : byFlag)
    EXPECT_EQ(VantorUtilities::channelCountForKindFlag(flag), count) << flag;
  // Having no short name does not mean having no channel count: space 12 has an empty name above
  // but 36 channels here. Spaces 11 and 18 have neither.
  const std::pair<int, int> bySpace[] = {{0, 3},  {6, 3},  {8, 3},  {9, 4},  {10, 3}, {11, -1}, {12, 36},
                                         {13, 5}, {16, 8}, {17, 3}, {18, -1}, {-1, -1}, {29, -1}};
  for (const auto& [space, count] : bySpace)
    EXPECT_EQ(VantorUtilities::channelCountForColorSpace(space), count) << space;
  // This is not a full inverse of the table above. Several spaces have three channels, yet 3
  // always gives 5 (RGB), and 36 gives 29 rather than 12. 29 is the answer for a count without a
  // space of its own, and itself has no channel count.
  const std::pair<int, int> byCount[] = {{1, 29}, {2, 29}, {3, 5}, {4, 9}, {5, 13}, {8, 16}, {9, 29}, {36, 29}};
  for (const auto& [count, space] : byCount)
    EXPECT_EQ(VantorUtilities::colorSpaceForChannelCount(count), space) << count;
}

TEST(VantorUtilities, ColorFromAListTakesTheSpaceOfItsLength) {
  enginetest::useBuiltEngine();
  auto& engine = vdt::binder::vantor();
  // Four values select space 9, CMYK, by the count table. The handle belongs to the caller, hence
  // the release further down.
  const int64_t cmyk = VantorUtilities::colorFromDoubleList({10.0, 20.0, 30.0, 40.0});
  ASSERT_NE(cmyk, 0);
  int64_t error = 0;
  EXPECT_EQ(engine.call(VDT_FN(KvColorGetColorSpace), cmyk, &error), 9);
  double coordinates[4] = {};
  engine.call(VDT_FN(KvColorGetCoordinates), cmyk, coordinates, &error);
  EXPECT_EQ(coordinates[3], 40.0);
  engine.call(VDT_FN(KvColorRelease), cmyk);
  // Two values map to code 29, for which no colour is made, so the result is handle 0 and there is
  // nothing to release.
  EXPECT_EQ(VantorUtilities::colorFromDoubleList({1.0, 2.0}), 0);
}

TEST(VantorUtilities, ArraysAndLists) {
  const double values[] = {1.5, 2.5, 3.5, 4.5};
  EXPECT_EQ(VantorUtilities::toDoubleList(values, 3), (QList<double>{1.5, 2.5, 3.5}));
  EXPECT_EQ(VantorUtilities::arrayToDoubleVector(values, 2), (QVector<double>{1.5, 2.5}));
  // The range starts at index 1 and yields the elements at indexes 1, 2 and 3, so the source needs
  // all four entries.
  EXPECT_EQ(VantorUtilities::arrayRangeToList(values, 1, 3), (QList<double>{2.5, 3.5, 4.5}));
  double out[3] = {};
  VantorUtilities::toDoubleArray({7.0, 8.0, 9.0}, out);
  EXPECT_EQ(out[2], 9.0);
  // Only as many elements are written as the vector holds: one here, so out[1] keeps the 8.0 from
  // the call before. The target must have room for the whole source.
  VantorUtilities::doubleVectorToArray({6.0}, out);
  EXPECT_EQ(out[0], 6.0);
  EXPECT_EQ(out[1], 8.0);
}

TEST(VantorUtilities, CurvePointsToArrays) {
  // Filling with -1 makes an untouched slot recognizable, since no point used below has that
  // coordinate.
  double x[3] = {-1, -1, -1};
  double y[3] = {-1, -1, -1};
  EXPECT_EQ(VantorUtilities::curvePointsToArrays({}, x, y), -1);
  EXPECT_EQ(x[0], -1);
  // A null target is refused before anything is written: y[0] still holds its -1 although y itself
  // is valid.
  EXPECT_EQ(VantorUtilities::curvePointsToArrays({BlackCoordinate(0, 100)}, nullptr, y), -1);
  EXPECT_EQ(y[0], -1);
  // On success the result is the number of points, 2, and the third slot of each array stays as it
  // was.
  EXPECT_EQ(VantorUtilities::curvePointsToArrays({BlackCoordinate(0, 100), BlackCoordinate(80, 20)}, x, y), 2);
  EXPECT_EQ(x[1], 80);
  EXPECT_EQ(y[0], 100);
  EXPECT_EQ(x[2], -1);
}

TEST(VantorUtilities, NameValueMapsRoundTrip) {
  enginetest::useBuiltEngine();
  // The literal is split before the "e" because a hex escape takes every hex digit that follows,
  // and "e" is one. The entry with an empty value checks that such a pair survives the round trip
  // instead of being dropped.
  const QMap<QString, QString> pairs{{"CreatorApp", "Ondrana"},
                                     {QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e"), QString::fromUtf8("\xe2\x82\xac 5")},
                                     {"Empty", ""}};
  const int64_t map = newMap();
  VantorUtilities::toNameValueMap(map, pairs);
  EXPECT_EQ(VantorUtilities::fromNameValueMap(map), pairs);
  QMap<QString, QString> loaded;
  EXPECT_TRUE(VantorUtilities::loadCxf3NameValueMap(map, loaded));
  EXPECT_EQ(loaded, pairs);
  // Adding under a name that exists replaces its value, so the map read below has "now set" for
  // "Empty".
  EXPECT_TRUE(VantorUtilities::addNameValue(map, QStringLiteral("Empty"), QStringLiteral("now set")));
  QString message;
  QMap<QString, QString> read;
  EXPECT_TRUE(VantorUtilities::fromNameValueMap(map, read, message));
  EXPECT_TRUE(message.isEmpty());
  EXPECT_EQ(read.value("Empty"), QStringLiteral("now set"));
  releaseMap(map);
  EXPECT_TRUE(enginetest::mainLog().isEmpty());
}

TEST(VantorUtilities, MapFailuresAreReported) {
  enginetest::useBuiltEngine();
  const int64_t noMap = 0;
  // One failing entry does not stop the loop: both pairs are tried and each is logged, in QMap's
  // key order, a before b.
  VantorUtilities::toNameValueMap(noMap, {{"a", "1"}, {"b", "2"}});
  EXPECT_TRUE(VantorUtilities::fromNameValueMap(noMap).isEmpty());
  QMap<QString, QString> loaded;
  EXPECT_FALSE(VantorUtilities::loadCxf3NameValueMap(noMap, loaded));
  const QStringList log = enginetest::mainLog();
  // Two lines come from the two pairs, one from reading the map and one from the CxF3 load.
  ASSERT_EQ(log.size(), 4);
  EXPECT_TRUE(log[0].endsWith(QLatin1String(" : Error converting QMap entry to KvnameValueMap entry. key: a")))
      << log[0].toStdString();
  EXPECT_TRUE(log[1].endsWith(QLatin1String("key: b")));
  EXPECT_TRUE(log[2].endsWith(QLatin1String(" : Error converting KvnameValueMap to QMap.")));
  EXPECT_TRUE(log[3].contains(QLatin1String("VantorUtilities::loadCxf3NameValueMap(): KvNameValueMapGetNames() failed. Error = ")));

  // The forms with a message write no log line.
  QString message;
  EXPECT_FALSE(VantorUtilities::toNameValueMap(noMap, {{"k", "v"}}, message));
  EXPECT_EQ(message, QStringLiteral("Error converting QMap entry to KvnameValueMap entry. key: k"));
  QMap<QString, QString> read;
  EXPECT_FALSE(VantorUtilities::fromNameValueMap(noMap, read, message));
  EXPECT_EQ(message, QStringLiteral("Error converting KvnameValueMap to QMap."));
  EXPECT_FALSE(VantorUtilities::addNameValue(noMap, QStringLiteral("k"), QStringLiteral("v")));
  // Still four, so addNameValue too reports its failure only through the return value.
  EXPECT_EQ(enginetest::mainLog().size(), 4);
}

TEST(UniStringHolder, WideFormsAndAssignment) {
  enginetest::useBuiltEngine();
  const wchar_t* source = L"Pr\u00FCfdruck \u2206E";
  UniStringHolder holder(source);
  EXPECT_EQ(holder.text(), QString::fromWCharArray(source));
  EXPECT_EQ(std::wcscmp(holder.wide(), source), 0);
  // The wide form has already been requested for the old text, so this checks that assignment
  // renews the wide, UTF-8 and engine forms alike.
  holder = QStringLiteral("second");
  EXPECT_EQ(std::wcscmp(holder.wide(), L"second"), 0);
  EXPECT_STREQ(holder.utf8(), "second");
  const int64_t handle = holder.handle();
  ASSERT_NE(handle, 0);
  EXPECT_EQ(uniStringToText(handle), QStringLiteral("second"));
  // A holder made without a text still gives usable forms: an empty wide string, and a handle that
  // reads as empty.
  UniStringHolder empty;
  EXPECT_EQ(std::wcscmp(empty.wide(), L""), 0);
  EXPECT_EQ(uniStringToText(empty.handle()), QString());
}

TEST(UniStringHolder, AssignmentReplacesTheHandleAtOnce) {
  enginetest::useBuiltEngine();
  UniStringHolder holder(QStringLiteral("first"));
  const int64_t first = holder.handle();
  ASSERT_NE(first, 0);
  // The old handle is checked before handle() is called again, so its release must come from
  // assign itself and not from the next request.
  holder.assign(QStringLiteral("other"));
  // The first string went back to the engine when the text changed.
  EXPECT_STREQ(vdt::binder::vantor().call(VDT_FN(KvUniStringToUtf8), first), "");
  EXPECT_EQ(uniStringToText(holder.handle()), QStringLiteral("other"));
}
