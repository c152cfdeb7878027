// What travels with a colour (emissive mark, white, coordinates set later,
// user maps, locations), the coordinate counts of the colour spaces, and
// colours as records of bytes.

#include "TestHelpers.h"
#include "colors/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vantor::test;

namespace {

// The colour object behind a handle, copied out for inspection.
vantor::Color inside(KvHandle c) {
  return vantor::handles().visit<vantor::Color>(c, [](const vantor::Color& x) { return x; });
}

// The caller owns the returned handle and has to release it, as addUserMap does below. Pairs are
// added in the order given.
KvHandle nameValueMap(const std::vector<std::pair<std::string, std::string>>& pairs) {
  int64_t err = 0;
  KvHandle m = KvNameValueMapCreate(&err);
  for (const auto& p : pairs) {
    Str name(p.first), value(p.second);
    KvNameValueMapAddValue(m, name.h, value.h, &err);
  }
  return m;
}

// A failure comes back as its error code in angle brackets, so a test can expect a missing name
// with the same string comparison it uses for a value, and a failing test prints the code.
std::string mapValue(KvHandle map, const std::string& name) {
  int64_t err = 0;
  Str n(name);
  KvHandle v = KvNameValueMapGetValue(map, n.h, &err);
  return err == 0 ? take(v) : "<" + std::to_string(err) + ">";
}

// The colour keeps its own copy of the map, so the map made here is released at once and the
// caller has nothing to clean up. err starts at -1 so that the check for 0 also shows that the
// call writes it.
void addUserMap(KvHandle color, const std::string& key,
                const std::vector<std::pair<std::string, std::string>>& pairs) {
  int64_t err = -1;
  Str k(key);
  KvHandle m = nameValueMap(pairs);
  EXPECT_EQ(KvColorAddUserMap(color, k.h, m, &err), 1);
  EXPECT_EQ(err, 0);
  KvNameValueMapRelease(m);
}

// Calls twice: a null buffer with length 0 asks for the size, then a buffer of exactly that size
// is filled. The second call must return the same size as the first, which makes the helper a
// check of the size query too.
std::vector<uint8_t> colourRecord(KvHandle c) {
  int64_t err = -1;
  const int64_t size = KvColorCopyData(c, nullptr, 0, &err);
  EXPECT_EQ(err, 0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  EXPECT_EQ(KvColorCopyData(c, bytes.data(), size, &err), size);
  EXPECT_EQ(err, 0);
  return bytes;
}

// A spectral colour with every field set, as a measured patch would have it.
KvHandle fullColour() {
  // 36 rising values from 0.1 to 0.1 + 0.02 * 35 = 0.8. As they all differ, a coordinate that is
  // lost, repeated or moved shows up in a comparison.
  std::vector<double> spectrum(36);
  for (size_t i = 0; i < spectrum.size(); ++i)
    spectrum[i] = 0.1 + 0.02 * static_cast<double>(i);
  int64_t err = 0;
  KvHandle c = KvColorCreate(spectrum.data(), 36, KV_CS_SPECTRAL, 77, &err);
  KvColorSetSpectralParams(c, 380, 10, &err);
  KvColorSetEmmisive(c, 1, &err);
  KvColorSetWhitePoint(c, 95.05, 100, 108.9, &err);
  // The ü takes two bytes in UTF-8, so a text length counted in characters instead of bytes would
  // break the record.
  addUserMap(c, "Location", {{"Row", "3"}, {"Column", "12"}, {"Page", "1"}, {"SampleName", "Grün 3"}});
  // A map without pairs, so that copies and records also meet a key with nothing under it.
  addUserMap(c, "Extra", {});
  // This array ends with the function while the colour lives on, so the colour has to hold its own
  // copy of the locations.
  const double where[] = {3, 12};
  KvColorSetColorLocations(c, 2, where, &err);
  return c;
}

// Doubles are compared exactly, because a copy or a record has to bring back the same values and
// not merely close ones. The fields are checked one by one so that a failure names the field. A
// new field of Color needs a line here before the copy and record tests compare it.
void expectSameColour(const vantor::Color& a, const vantor::Color& b) {
  EXPECT_EQ(a.space, b.space);
  EXPECT_EQ(a.coords, b.coords);
  EXPECT_EQ(a.userData, b.userData);
  EXPECT_EQ(a.start, b.start);
  EXPECT_EQ(a.interval, b.interval);
  EXPECT_EQ(a.emissive, b.emissive);
  EXPECT_EQ(a.hasWhitePoint, b.hasWhitePoint);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(a.whitePoint[i], b.whitePoint[i]);
  EXPECT_EQ(a.userMaps, b.userMaps);
  EXPECT_EQ(a.locations, b.locations);
}

} // namespace

TEST(ColourFields, EmissiveMarkIsSetAndRead) {
  KvHandle c = color(KV_CS_XYZ, {40, 42, 30});
  int64_t err = -1;
  EXPECT_EQ(KvColorGetEmmisive(c, &err), 0);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(KvColorSetEmmisive(c, 1, &err), 1);
  EXPECT_EQ(KvColorGetEmmisive(c, &err), 1);
  EXPECT_EQ(KvColorSetEmmisive(c, 0, &err), 1);
  EXPECT_EQ(KvColorGetEmmisive(c, &err), 0);
  KvColorRelease(c);

  KvHandle s = KvUniStringCreate("x");
  // The three handles fail in different ways: zero, a colour that was released above, and a live
  // handle of another type. Only the last is a type mismatch; the other two are invalid handles.
  for (KvHandle bad : {KvHandle{0}, c, s}) {
    err = 0;
    // 0 is also the answer for a colour without the mark, so only err tells a refusal from a plain
    // "not emissive".
    EXPECT_EQ(KvColorGetEmmisive(bad, &err), 0);
    EXPECT_NE(err, 0);
    err = 0;
    EXPECT_EQ(KvColorSetEmmisive(bad, 1, &err), 0);
    EXPECT_EQ(err, bad == s ? KV_ERR_TYPE_MISMATCH : KV_ERR_INVALID_HANDLE);
  }
  KvUniStringRelease(s);
}

TEST(ColourFields, WhitePointIsKeptAsGiven) {
  KvHandle c = color(KV_CS_XYZ, {80, 85, 90});
  int64_t err = -1;
  EXPECT_EQ(KvColorSetWhitePoint(c, 95, 100, 108.9, &err), 1);
  EXPECT_EQ(err, 0);
  vantor::Color x = inside(c);
  EXPECT_TRUE(x.hasWhitePoint);
  EXPECT_EQ(x.whitePoint[0], 95);
  EXPECT_EQ(x.whitePoint[1], 100);
  EXPECT_EQ(x.whitePoint[2], 108.9);
  // A display white in its own units (cd/m²) stays in them.
  EXPECT_EQ(KvColorSetWhitePoint(c, 152.1, 160, 174.2, &err), 1);
  EXPECT_EQ(inside(c).whitePoint[1], 160);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Y has to be above 0, so both 0 and -1 are refused there. X and Z are tried with negative
  // values, and the last two rows bring in NaN and infinity.
  const double bad[][3] = {{95, 0, 108}, {95, -1, 108}, {-1, 100, 108}, {95, 100, -0.5}, {nan, 100, 100},
                           {95, std::numeric_limits<double>::infinity(), 100}};
  for (const auto& w : bad) {
    err = 0;
    EXPECT_EQ(KvColorSetWhitePoint(c, w[0], w[1], w[2], &err), 0);
    EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  }
  // Refused whites leave the last good one.
  EXPECT_EQ(inside(c).whitePoint[0], 152.1);
  KvColorRelease(c);
  err = 0;
  EXPECT_EQ(KvColorSetWhitePoint(c, 95, 100, 108, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST(ColourFields, SetCoordinatesTakesAsManyAsTheColourHas) {
  // In place, as the import converts spectra between calibration standards.
  std::vector<double> spectrum(36, 0.5);
  // The colour starts at 0.5 in every band and is then given 0.00 to 0.35 in steps of 0.01, so
  // reading back the new list shows that all 36 bands were replaced.
  KvHandle s = color(KV_CS_SPECTRAL, spectrum);
  for (size_t i = 0; i < spectrum.size(); ++i)
    spectrum[i] = 0.01 * static_cast<double>(i);
  int64_t err = -1;
  // There is no count argument: the colour's own number of coordinates decides how many doubles
  // are read, so the caller's array must hold at least that many.
  EXPECT_EQ(KvColorSetCoordinates(s, spectrum.data(), &err), 1);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(coordinates(s), spectrum);
  KvColorRelease(s);

  KvHandle c = color(KV_CS_CMYK, {0, 0, 0, 0});
  const double cmyk[] = {10, 20, 30, 40, 999};  // the fifth is not read
  EXPECT_EQ(KvColorSetCoordinates(c, cmyk, &err), 1);
  EXPECT_EQ(coordinates(c), (std::vector<double>{10, 20, 30, 40}));
  // The NaN comes second, behind a good value. The check of the coordinates after the two refused
  // calls shows that the colour still has its earlier values.
  const double nan[] = {10, std::nan(""), 30, 40};
  EXPECT_EQ(KvColorSetCoordinates(c, nan, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  EXPECT_EQ(KvColorSetCoordinates(c, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  EXPECT_EQ(coordinates(c), (std::vector<double>{10, 20, 30, 40}));
  KvColorRelease(c);

  // Densities stay densities: no value below 0.
  KvHandle d = color(24, {0.1, 0.2, 0.3});
  // Only the middle value is below 0. The error is KV_ERR_OUT_OF_RANGE, not the KV_ERR_BAD_VALUE
  // that a NaN gives.
  const double negative[] = {0.1, -0.2, 0.3};
  EXPECT_EQ(KvColorSetCoordinates(d, negative, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  KvColorRelease(d);
  // The values are still negative here, yet the error is about the handle: a released colour is
  // reported before its values are judged.
  EXPECT_EQ(KvColorSetCoordinates(d, negative, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST(ColourFields, YxyAndDensityColoursAreMade) {
  // Codes 20 and 29 lie just outside the run 21 to 28, whose members take three values. Within the
  // run a negative value and a wrong count are refused with different errors, while zeros are
  // accepted.
  struct Case {
    int32_t space;
    std::vector<double> values;
    int64_t error;
  } cases[] = {
      {KV_CS_YXY, {20, 0.3127, 0.3290}, 0},
      {KV_CS_YXY, {20, 0.3127}, KV_ERR_NUM_COORDS_MISMATCH},
      {21, {1.0, 1.0, 1.0}, 0},
      {22, {0.05, 0.1, 1.5}, 0},
      {25, {0, 0, 0}, 0},
      {28, {2.1, 0.2, 0.3}, 0},
      {26, {0.1, -0.01, 0.3}, KV_ERR_OUT_OF_RANGE},
      {27, {0.1, 0.2}, KV_ERR_NUM_COORDS_MISMATCH},
      {20, {0.1, 0.2, 0.3}, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {29, {0.1, 0.2, 0.3}, KV_ERR_COLORSPACE_NOT_SUPPORTED},
  };
  for (const Case& c : cases) {
    int64_t err = -1;
    KvHandle h = KvColorCreate(c.values.data(), static_cast<int32_t>(c.values.size()), c.space, 0, &err);
    EXPECT_EQ(err, c.error) << c.space;
    if (c.error == 0) {
      EXPECT_EQ(KvColorGetColorSpace(h, &err), c.space);
      // Exact comparison: the values are stored as given, with no rounding or conversion.
      EXPECT_EQ(coordinates(h), c.values);
    } else {
      EXPECT_EQ(h, 0);
    }
    // Reached for the refused cases too, where h is 0.
    KvColorRelease(h);
  }
}

TEST(ColourFields, CoordinateCountsOfTheColourSpaces) {
  // Each pair is a colour space code and its number of coordinates. The codes are not contiguous,
  // so a count cannot be worked out from the code alone.
  struct Case {
    int32_t space, count;
  } known[] = {{0, 3},  {1, 3},  {4, 3},  {5, 3},  {17, 3}, {21, 3}, {22, 3}, {23, 3}, {24, 3}, {25, 3},
               {26, 3}, {27, 3}, {28, 3}, {9, 4},  {13, 5}, {14, 6}, {15, 7}, {16, 8}, {12, 36}};
  for (const Case& c : known) {
    int32_t n = -1;
    EXPECT_EQ(KvColorSpaceCoordinateCount(c.space, &n), 1) << c.space;
    EXPECT_EQ(n, c.count) << c.space;
  }
  // Takes in the gaps between the known codes as well as numbers below and above them.
  for (int32_t unknown : {-1, 2, 3, 6, 7, 8, 10, 11, 18, 19, 20, 29, 30, 1000}) {
    // The -1 has to survive the call: an unknown code is reported by the return value 0 and the
    // output is left alone.
    int32_t n = -1;
    EXPECT_EQ(KvColorSpaceCoordinateCount(unknown, &n), 0) << unknown;
    EXPECT_EQ(n, -1) << unknown;
  }
  // Code 1 is known, so the 0 returned here comes from the null output pointer alone.
  EXPECT_EQ(KvColorSpaceCoordinateCount(1, nullptr), 0);
}

TEST(UserMaps, AColourKeepsItsOwnCopyUnderEachKey) {
  KvHandle c = lab(50, 10, -10);
  int64_t err = -1;
  Str key("Location");
  // Two pairs, so that the later replacement by a map with only a Row can show what happens to
  // Column.
  KvHandle m = nameValueMap({{"Row", "2"}, {"Column", "5"}});
  EXPECT_EQ(KvColorAddUserMap(c, key.h, m, &err), 1);
  // Changing or releasing the caller's map does not reach the colour.
  Str row("Row"), nine("9");
  KvNameValueMapAddValue(m, row.h, nine.h, &err);
  KvNameValueMapRelease(m);

  KvHandle got = KvColorGetUserMap(c, key.h, &err);
  ASSERT_EQ(err, 0);
  ASSERT_GT(got, 0);
  // Row was changed to 9 in the caller's map after it was added, so a colour sharing that map
  // would not read 2.
  EXPECT_EQ(mapValue(got, "Row"), "2");
  EXPECT_EQ(mapValue(got, "Column"), "5");
  // Each call gives a new map of the caller's.
  KvHandle again = KvColorGetUserMap(c, key.h, &err);
  EXPECT_NE(again, got);
  KvNameValueMapRelease(got);
  // The first map has been released by now, so reading the second shows that the two do not depend
  // on each other.
  EXPECT_EQ(mapValue(again, "Row"), "2");
  KvNameValueMapRelease(again);

  // Adding under the same key replaces the map; other keys stay.
  addUserMap(c, "Location", {{"Row", "8"}});
  addUserMap(c, "Measurement", {{"Device", "KvGA"}});
  got = KvColorGetUserMap(c, key.h, &err);
  EXPECT_EQ(mapValue(got, "Row"), "8");
  // Column was only in the first map. Its absence shows that a second add under the same key
  // replaces the whole map and does not merge the pairs.
  EXPECT_EQ(mapValue(got, "Column"), "<" + std::to_string(KV_ERR_NOT_PRESENT) + ">");
  KvNameValueMapRelease(got);
  Str measurement("Measurement");
  got = KvColorGetUserMap(c, measurement.h, &err);
  EXPECT_EQ(mapValue(got, "Device"), "KvGA");
  KvNameValueMapRelease(got);
  KvColorRelease(c);
}

TEST(UserMaps, AMissingMapAndBadArguments) {
  KvHandle c = lab(50, 0, 0);
  Str key("Location");
  int64_t err = 0;
  // A key that is valid but not in use gives KV_ERR_NOT_PRESENT, which a caller can tell from the
  // invalid handle error for a key of 0 further down.
  EXPECT_EQ(KvColorGetUserMap(c, key.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  KvHandle m = nameValueMap({{"a", "b"}});
  // Each row has one wrong argument and two good ones, so the error can only come from that one.
  // Colour, key and map are each tried as 0 and as a live handle of another type.
  struct Case {
    KvHandle color, key, map;
    int64_t error;
  } cases[] = {{0, key.h, m, KV_ERR_INVALID_HANDLE},
               {c, 0, m, KV_ERR_INVALID_HANDLE},
               {c, key.h, 0, KV_ERR_INVALID_HANDLE},
               {c, key.h, c, KV_ERR_TYPE_MISMATCH},
               {key.h, key.h, m, KV_ERR_TYPE_MISMATCH},
               {c, m, m, KV_ERR_TYPE_MISMATCH}};
  for (const Case& x : cases) {
    err = 0;
    EXPECT_EQ(KvColorAddUserMap(x.color, x.key, x.map, &err), 0);
    EXPECT_EQ(err, x.error);
  }
  // Nothing was attached by the refused calls.
  EXPECT_TRUE(inside(c).userMaps.empty());
  err = 0;
  EXPECT_EQ(KvColorGetUserMap(c, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  KvNameValueMapRelease(m);
  KvColorRelease(c);
}

TEST(ColourFields, LocationsAreSetAndCleared) {
  KvHandle c = color(KV_CS_CMYK, {0, 0, 0, 100});
  int64_t err = -1;
  const double rowColumn[] = {4, 17};
  EXPECT_EQ(KvColorSetColorLocations(c, 2, rowColumn, &err), 1);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(inside(c).locations, (std::vector<double>{4, 17}));
  // A count of 0 needs no array: the null pointer is accepted and the list is emptied. With a
  // count of 2 the same null pointer is refused below.
  EXPECT_EQ(KvColorSetColorLocations(c, 0, nullptr, &err), 1);
  EXPECT_TRUE(inside(c).locations.empty());

  const double nan[] = {1, std::nan("")};
  struct Case {
    int32_t count;
    const double* values;
    int64_t error;
  } cases[] = {{-1, rowColumn, KV_ERR_BAD_PARAMETER},
               {2, nullptr, KV_ERR_INVALID_PTR},
               {2, nan, KV_ERR_BAD_VALUE},
               {1025, rowColumn, KV_ERR_BAD_PARAMETER}};
  // Sets the pair again, since the list was cleared above. The refused calls have to leave exactly
  // these two values behind.
  KvColorSetColorLocations(c, 2, rowColumn, &err);
  for (const Case& x : cases) {
    err = 0;
    EXPECT_EQ(KvColorSetColorLocations(c, x.count, x.values, &err), 0);
    EXPECT_EQ(err, x.error);
  }
  EXPECT_EQ(inside(c).locations, (std::vector<double>{4, 17}));
  KvColorRelease(c);
}

TEST(ColourFields, CopyTakesEverything) {
  KvHandle c = fullColour();
  int64_t err = -1;
  KvHandle copy = KvColorCopy(c, &err);
  ASSERT_EQ(err, 0);
  // Compared before either colour is changed, so that a difference can only come from the copying.
  expectSameColour(inside(copy), inside(c));
  // The copy is independent: a change of the original stays there.
  addUserMap(c, "Location", {{"Row", "99"}});
  KvColorSetEmmisive(c, 0, &err);
  Str key("Location");
  KvHandle m = KvColorGetUserMap(copy, key.h, &err);
  EXPECT_EQ(mapValue(m, "Row"), "3");
  KvNameValueMapRelease(m);
  // The mark was taken off the original only, so the copy still has it.
  EXPECT_EQ(KvColorGetEmmisive(copy, &err), 1);
  KvColorRelease(c);
  KvColorRelease(copy);
}

TEST(ColourRecords, EveryFieldRoundTrips) {
  // The sources have 36, 3, 8 and 3 coordinates. Only the first is given maps, locations and a
  // white point here, so records with and without these parts are both read back.
  KvHandle sources[] = {fullColour(), lab(50, -20.5, 33.25), color(KV_CS_8COLOR, {1, 2, 3, 4, 5, 6, 7, 100}),
                        color(23, {0.0, 1.25, 2.5})};
  for (KvHandle source : sources) {
    const std::vector<uint8_t> bytes = colourRecord(source);
    int32_t status = -1;
    KvHandle back = KvColorCreateWithData(bytes.data(), static_cast<int64_t>(bytes.size()), &status);
    // An assertion and not an expectation, because the lines after it look inside the colour
    // behind the new handle.
    ASSERT_EQ(status, 0);
    ASSERT_GT(back, 0);
    expectSameColour(inside(back), inside(source));
    int64_t err = 0;
    EXPECT_TRUE(KvColorCompare(back, source, &err));
    // A record of the copy is the same bytes: nothing is lost or added.
    EXPECT_EQ(colourRecord(back), bytes);
    KvColorRelease(back);
    KvColorRelease(source);
  }
}

TEST(ColourRecords, CopyDataChecksTheBuffer) {
  KvHandle c = fullColour();
  int64_t err = -1;
  const int64_t size = KvColorCopyData(c, nullptr, 0, &err);
  ASSERT_GT(size, 0);
  // The buffer is filled with 0xAB and really has the full size; only the length passed is one
  // byte short. The unchanged pattern afterwards shows that a refusal writes nothing, not even the
  // part that would fit.
  std::vector<uint8_t> small(static_cast<size_t>(size), 0xAB);
  EXPECT_EQ(KvColorCopyData(c, small.data(), size - 1, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_EQ(small, std::vector<uint8_t>(static_cast<size_t>(size), 0xAB));
  // A negative length is a bad parameter, kept apart from a length that is merely too small.
  EXPECT_EQ(KvColorCopyData(c, small.data(), -5, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  KvColorRelease(c);
  // Asking for the size needs a live colour too: with a released handle the null buffer does not
  // turn the call into a success.
  EXPECT_EQ(KvColorCopyData(c, nullptr, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST(ColourRecords, TheStatusIsFourBytes) {
  // The drop code passes the address of an int; the bytes after it are its
  // neighbours' and stay as they were.
  const std::vector<uint8_t> garbage = {1, 2, 3};
  // The second word lies directly after the status. If the call stored eight bytes, as for the
  // int64_t errors of other calls, a status of 0 would also clear the 0x5A5A5A5A.
  int32_t words[2] = {-1, 0x5A5A5A5A};
  EXPECT_EQ(KvColorCreateWithData(garbage.data(), 3, &words[0]), 0);
  EXPECT_EQ(words[0], KV_ERR_BAD_VALUE);
  EXPECT_EQ(words[1], 0x5A5A5A5A);
  KvHandle c = lab(1, 2, 3);
  const std::vector<uint8_t> bytes = colourRecord(c);
  words[0] = -1;
  KvHandle back = KvColorCreateWithData(bytes.data(), static_cast<int64_t>(bytes.size()), &words[0]);
  EXPECT_GT(back, 0);
  EXPECT_EQ(words[0], 0);
  EXPECT_EQ(words[1], 0x5A5A5A5A);
  // A NULL status is allowed.
  KvHandle again = KvColorCreateWithData(bytes.data(), static_cast<int64_t>(bytes.size()), nullptr);
  EXPECT_GT(again, 0);
  KvColorRelease(again);
  KvColorRelease(back);
  KvColorRelease(c);
}

TEST(ColourRecords, DamagedRecordsAreRefused) {
  KvHandle c = fullColour();
  const std::vector<uint8_t> good = colourRecord(c);
  KvColorRelease(c);
  // Overwrites bytes of a fresh copy in place, so the length stays the same and each case differs
  // from the good record only at that offset.
  auto with = [&](size_t at, std::vector<uint8_t> replacement) {
    std::vector<uint8_t> b = good;
    std::copy(replacement.begin(), replacement.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  // Offsets of the record's fields: magic 0, version 4, reserved 6, space 8,
  // flags 12, user data 16, start 24, interval 32, white 40..63, coordinate
  // count 64.
  struct Case {
    // Numbers in the record have their low byte first. {35, 0, 0, 0} is a count of 35 where 36
    // coordinates follow, and {0xFF, 0xFF, 0xFF, 0x0F} is 268435455, about 2 GB of doubles. The
    // first coordinate starts at 68, after the four bytes of the count, and its replacement bytes
    // make 0x7FF8000000000000, a quiet NaN.
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"magic", with(0, {'K', 'v', 'C', 'x'})},
      {"version 2", with(4, {2, 0})},
      {"reserved", with(6, {1, 0})},
      {"space 11", with(8, {11, 0, 0, 0})},
      {"space of 3 values", with(8, {KV_CS_LAB, 0, 0, 0})},
      {"unknown flag", with(12, {7, 0, 0, 0})},
      {"zero interval", with(32, {0, 0, 0, 0, 0, 0, 0, 0})},
      {"coordinate count beyond the end", with(64, {0xFF, 0xFF, 0xFF, 0x0F})},
      {"coordinate count one short", with(64, {35, 0, 0, 0})},
      {"NaN coordinate", with(68, {0, 0, 0, 0, 0, 0, 0xF8, 0x7F})},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"trailing byte", [&] {
         auto b = good;
         b.push_back(0);
         return b;
       }()},
  };
  for (const Case& x : cases) {
    int32_t status = 0;
    // An empty vector may return a null data pointer, and null has its own error,
    // KV_ERR_INVALID_PTR. Passing the good record's address with size 0 makes this case test the
    // length alone.
    EXPECT_EQ(KvColorCreateWithData(x.bytes.empty() ? good.data() : x.bytes.data(),
                                    static_cast<int64_t>(x.bytes.size()), &status),
              0)
        << x.what;
    EXPECT_EQ(status, KV_ERR_BAD_VALUE) << x.what;
  }
  int32_t status = 0;
  // Faults in the arguments themselves have their own codes, unlike damage inside the bytes, which
  // gives KV_ERR_BAD_VALUE throughout the table above.
  EXPECT_EQ(KvColorCreateWithData(nullptr, 10, &status), 0);
  EXPECT_EQ(status, KV_ERR_INVALID_PTR);
  EXPECT_EQ(KvColorCreateWithData(good.data(), -1, &status), 0);
  EXPECT_EQ(status, KV_ERR_BAD_PARAMETER);
}

TEST(ColourRecords, TextsInARecordMustBeUtf8WithoutNul) {
  KvHandle c = lab(50, 0, 0);
  addUserMap(c, "K", {{"N", "V"}});
  std::vector<uint8_t> good = colourRecord(c);
  KvColorRelease(c);
  // The record ends with the one pair's value "V": its length, then 'V'.
  ASSERT_EQ(good.back(), 'V');
  // 0 is the NUL, 0xFF occurs nowhere in UTF-8, and 0xC3 opens a two-byte character whose second
  // byte cannot follow, as this is the last byte of the text.
  for (uint8_t bad : {uint8_t{0}, uint8_t{0xFF}, uint8_t{0xC3}}) {
    std::vector<uint8_t> b = good;
    b.back() = bad;
    int32_t status = 0;
    EXPECT_EQ(KvColorCreateWithData(b.data(), static_cast<int64_t>(b.size()), &status), 0);
    EXPECT_EQ(status, KV_ERR_BAD_VALUE) << int(bad);
  }
}

TEST(ColourRecords, FuzzedRecordsNeverCrash) {
  // Damaged copies of real records (bit flips, changed bytes, cut and
  // grown) and random bytes: every one is a colour or a refusal, never a
  // crash, a leak or an over-read (the sanitizers watch).
  std::vector<std::vector<uint8_t>> seeds;
  for (KvHandle c : {fullColour(), lab(50, 1, 2), color(21, {1, 1, 1})}) {
    seeds.push_back(colourRecord(c));
    KvColorRelease(c);
  }
  // The fixed seed repeats the same damage on each run of a build, so the i printed by a failure
  // leads back to its record.
  std::mt19937 rng(20261217);
  // Taken after the seed colours are released, so the count at the end has to come back to exactly
  // this number.
  const size_t before = vantor::handles().count(vantor::Kind::Color);
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    std::vector<uint8_t> b = seeds[static_cast<size_t>(i) % seeds.size()];
    switch (rng() % 5) {
      case 0: b[rng() % b.size()] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
      case 1:
        for (int k = 0; k < 4; ++k)
          b[rng() % b.size()] = static_cast<uint8_t>(rng());
        break;
      // The new size is below the old one and can be 0, so the empty record is tried as well.
      case 2: b.resize(rng() % b.size()); break;
      case 3: b.insert(b.begin() + static_cast<std::ptrdiff_t>(rng() % b.size()), static_cast<uint8_t>(rng())); break;
      default:
        b.resize(rng() % 256);
        for (auto& x : b)
          x = static_cast<uint8_t>(rng());
    }
    // An exact-size heap copy, so a read past the end is caught.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[b.size()]);
    std::memcpy(exact.get(), b.data(), b.size());
    int32_t status = -1;
    KvHandle h = KvColorCreateWithData(exact.get(), static_cast<int64_t>(b.size()), &status);
    // Only these two outcomes are allowed. The pointer is not null, even for an empty record,
    // since new[] of size 0 returns a non-null address, and the length is not negative, so the
    // argument errors cannot apply.
    ASSERT_TRUE((h > 0 && status == 0) || (h == 0 && status == KV_ERR_BAD_VALUE)) << i;
    if (h > 0) {
      ++accepted;
      // What was accepted is a whole colour: its record reads back the same.
      EXPECT_EQ(colourRecord(h), b) << i;
      KvColorRelease(h);
    }
  }
  EXPECT_EQ(vantor::handles().count(vantor::Kind::Color), before);
  // Some flips land on values that stay valid (a coordinate's low bit).
  EXPECT_GT(accepted, 0);
}
