// The exported swatch functions, the blank swatch and the text helpers.

#include "TestDecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Destroys its handle at the end of the test, even when a failed ASSERT leaves the test early. It
// must not be copied, or both copies would destroy the same handle.
struct Swatch {
  MCSwatchRef ref = MCSwatchCreate();
  ~Swatch() { MCSwatchDestroy(ref); }
};

} // namespace

TEST(MarluneColorSwatch, EmptySwatchHasTheDefaults) {
  Swatch s;
  EXPECT_EQ(MCSwatchGetUniqueID(s.ref), -1);
  EXPECT_EQ(MCSwatchGetNumber(s.ref), nullptr);
  EXPECT_EQ(MCSwatchGetName(s.ref), nullptr);
  EXPECT_EQ(MCSwatchGetCompanyName(s.ref), nullptr);
  EXPECT_EQ(MCSwatchGetPageDisplayNumber(s.ref), nullptr);
  EXPECT_EQ(MCSwatchGetHTML(s.ref), nullptr);
  double v[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  // These three spaces can be read from a new swatch and give zeros; the 9s show that the zeros
  // are really written. CMYK has no such default and is refused, so its absence can be told from
  // 0.
  for (MCColorSpace space : {kMCColorSpaceLab, kMCColorSpaceLCh, kMCColorSpaceRGB}) {
    ASSERT_TRUE(MCSwatchGetColor(s.ref, space, 3, v));
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[1], 0.0);
    EXPECT_EQ(v[2], 0.0);
  }
  EXPECT_FALSE(MCSwatchGetColor(s.ref, kMCColorSpaceCMYK, 4, v));
  EXPECT_EQ(MCSwatchGetBookOrderNumber(s.ref), 0);
  EXPECT_EQ(MCSwatchGetPageNumber(s.ref), -1);
  EXPECT_EQ(MCSwatchGetPageOffsetNumber(s.ref), -1);
  // Setting the book order does not work out a page from it: page and offset stay at -1.
  MCSwatchSetBookOrderNumber(s.ref, 8);
  EXPECT_EQ(MCSwatchGetBookOrderNumber(s.ref), 8);
  EXPECT_EQ(MCSwatchGetPageNumber(s.ref), -1);
  EXPECT_EQ(MCSwatchGetPageOffsetNumber(s.ref), -1);
  EXPECT_FALSE(MCSwatchIsAnalogBridge(s.ref));
  EXPECT_FALSE(MCSwatchIsDigitalBridge(s.ref));
  EXPECT_FALSE(MCSwatchHasSourceData(s.ref));
  EXPECT_EQ(MCSwatchGetSpectralDataCount(s.ref), 0u);
  EXPECT_EQ(MCSwatchGetSpectralData(s.ref, 0), 0.0);
  EXPECT_EQ(MCSwatchGetSourceDataSpectralDataCount(s.ref), 0u);
  EXPECT_EQ(MCSwatchGetSourceDataSpectralData(s.ref, 0), 0.0);
  EXPECT_EQ(MCSwatchGetSourceDataOrigin(s.ref), 0);
  int32_t start = 5, end = 5, step = 5;
  MCSwatchGetSourceDataSpectralRange(s.ref, &start, &end, &step);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  EXPECT_EQ(step, 0);
  EXPECT_EQ(MCSwatchGetInkFormulationCount(s.ref), 0u);
}

TEST(MarluneColorSwatch, TextsAreCopiedAndNullMakesThemAbsent) {
  Swatch s;
  std::string number = "MC 101 \"Ochre\"; 'x'";
  MCSwatchSetNumber(s.ref, number.c_str());
  // The caller's buffer changes after the call. A swatch that kept the pointer would now read "XC
  // 101", so the text must have been copied.
  number[0] = 'X';
  EXPECT_STREQ(MCSwatchGetNumber(s.ref), "MC 101 \"Ochre\"; 'x'");
  MCSwatchSetNumber(s.ref, nullptr);
  EXPECT_EQ(MCSwatchGetNumber(s.ref), nullptr);
}

TEST(MarluneColorSwatch, ColourValuesByColourSpace) {
  Swatch s;
  double v[8] = {};
  const double lab[4] = {50, 10, -20, 99};
  MCSwatchSetColor(s.ref, kMCColorSpaceLab, 4, lab); // only exactly 3 values set Lab
  ASSERT_TRUE(MCSwatchGetColor(s.ref, kMCColorSpaceLab, 3, v));
  EXPECT_EQ(v[0], 0.0);
  MCSwatchSetColor(s.ref, kMCColorSpaceLab, 3, lab);
  EXPECT_FALSE(MCSwatchGetColor(s.ref, kMCColorSpaceLab, 2, v));
  ASSERT_TRUE(MCSwatchGetColor(s.ref, kMCColorSpaceLab, 3, v));
  EXPECT_EQ(v[0], 50.0);
  EXPECT_EQ(v[1], 10.0);
  EXPECT_EQ(v[2], -20.0);

  // LCh with 4 values sets L*, C*, h; a* and b* keep their values.
  const double lch[4] = {60, 30, 200, 1};
  MCSwatchSetColor(s.ref, kMCColorSpaceLCh, 4, lch);
  ASSERT_TRUE(MCSwatchGetColor(s.ref, kMCColorSpaceLab, 3, v));
  // L* is shared by Lab and LCh, and no conversion takes place, so the two can disagree: a* 10 and
  // b* -20 correspond to a chroma of about 22.36, while C* stays 30.
  EXPECT_EQ(v[0], 60.0);
  EXPECT_EQ(v[1], 10.0);
  EXPECT_EQ(v[2], -20.0);
  ASSERT_TRUE(MCSwatchGetColor(s.ref, kMCColorSpaceLCh, 3, v));
  EXPECT_EQ(v[1], 30.0);
  EXPECT_EQ(v[2], 200.0);

  // CMYK with Y missing: false after C and M were written.
  const double cm[2] = {10, 20};
  // The -1 marks Y as missing. The swatch still counts as an analog bridge after this is set, even
  // though its CMYK cannot be read in full.
  const double cmyk[4] = {10, 20, -1.0, 5};
  MCSwatchSetColor(s.ref, kMCColorSpaceCMYK, 2, cm); // too short: nothing changes
  EXPECT_FALSE(MCSwatchIsAnalogBridge(s.ref));
  MCSwatchSetColor(s.ref, kMCColorSpaceCMYK, 4, cmyk);
  EXPECT_TRUE(MCSwatchIsAnalogBridge(s.ref));
  double out[4] = {7, 7, 7, 7};
  // Values are written one at a time until the missing one is met, so the buffer holds 10, 20 and
  // then the old 7. After false it is partly changed and must not be used as a colour.
  EXPECT_FALSE(MCSwatchGetColor(s.ref, kMCColorSpaceCMYK, 4, out));
  EXPECT_EQ(out[0], 10.0);
  EXPECT_EQ(out[1], 20.0);
  EXPECT_EQ(out[2], 7.0);

  // Device spaces of 5 to 8 channels; a space outside 0..7 is refused.
  const double six[6] = {1, 2, 3, 4, 5, 6};
  MCSwatchSetColor(s.ref, kMCColorSpaceDevice6, 6, six);
  ASSERT_TRUE(MCSwatchGetColor(s.ref, kMCColorSpaceDevice6, 6, v));
  EXPECT_EQ(v[5], 6.0);
  EXPECT_FALSE(MCSwatchGetColor(s.ref, kMCColorSpaceDevice7, 7, v)); // channel 7 was never set
  EXPECT_FALSE(MCSwatchGetColor(s.ref, kMCColorSpaceDevice6, 5, v));
  EXPECT_FALSE(MCSwatchGetColor(s.ref, 8, 8, v));
  EXPECT_FALSE(MCSwatchGetColor(s.ref, -1, 8, v));
}

TEST(MarluneColorSwatch, BridgeValues) {
  Swatch s;
  double v[8] = {};
  EXPECT_FALSE(MCSwatchGetBridgeColor(s.ref, kMCColorSpaceLab, 3, v));
  // LCh has no bridge form, but setting it makes the swatch a digital bridge.
  const double lch[3] = {50, 20, 30};
  MCSwatchSetBridgeColor(s.ref, kMCColorSpaceLCh, 3, lch);
  EXPECT_TRUE(MCSwatchIsDigitalBridge(s.ref));
  // The digital bridge flag says nothing about which colours can be read. After the LCh call no
  // Lab values exist, so callers must check what the getter returns.
  EXPECT_FALSE(MCSwatchGetBridgeColor(s.ref, kMCColorSpaceLab, 3, v));
  EXPECT_FALSE(MCSwatchGetBridgeColor(s.ref, kMCColorSpaceLCh, 3, v));

  const double lab[3] = {40, 1, 2};
  MCSwatchSetBridgeColor(s.ref, kMCColorSpaceLab, 3, lab);
  ASSERT_TRUE(MCSwatchGetBridgeColor(s.ref, kMCColorSpaceLab, 3, v));
  EXPECT_EQ(v[0], 40.0);
  EXPECT_EQ(v[2], 2.0);
  const double rgb[3] = {10, 20, 30};
  MCSwatchSetBridgeColor(s.ref, kMCColorSpaceRGB, 3, rgb);
  ASSERT_TRUE(MCSwatchGetBridgeColor(s.ref, kMCColorSpaceRGB, 3, v));
  EXPECT_EQ(v[1], 20.0);

  const double two[2] = {1, 2};
  MCSwatchSetBridgeColor(s.ref, kMCColorSpaceCMYK, 2, two); // too short: the list is emptied
  EXPECT_FALSE(MCSwatchGetBridgeColor(s.ref, kMCColorSpaceCMYK, 4, v));
  const double four[4] = {11, 22, 33, 44};
  MCSwatchSetBridgeColor(s.ref, kMCColorSpaceCMYK, 4, four);
  ASSERT_TRUE(MCSwatchGetBridgeColor(s.ref, kMCColorSpaceCMYK, 4, v));
  EXPECT_EQ(v[3], 44.0);
  EXPECT_FALSE(MCSwatchGetBridgeColor(s.ref, kMCColorSpaceDevice5, 5, v)); // only four values
}

TEST(MarluneColorSwatch, ListsAndInkFormulation) {
  Swatch s;
  const double values[3] = {0.5, 0.25, 0.125};
  MCSwatchSetSpectralData(s.ref, 3, values);
  EXPECT_EQ(MCSwatchGetSpectralDataCount(s.ref), 3u);
  EXPECT_EQ(MCSwatchGetSpectralData(s.ref, 2), 0.125);
  // One past the end gives 0.0, the same as a stored zero; the count is what tells them apart.
  EXPECT_EQ(MCSwatchGetSpectralData(s.ref, 3), 0.0);

  const char* names[2] = {"Yellow", "Black"};
  const double percentages[2] = {60.0, 40.0};
  MCSwatchSetInkFormulation(s.ref, 2, names, percentages);
  EXPECT_EQ(MCSwatchGetInkFormulationCount(s.ref), 2u);
  const char* name = nullptr;
  double percentage = 0;
  MCSwatchGetInkFormulation(s.ref, 1, &name, &percentage);
  EXPECT_STREQ(name, "Black");
  EXPECT_EQ(percentage, 40.0);
  // An index past the end overwrites both outputs, so "Black" and 40 do not linger from the call
  // before. The next call shows that both pointers may be null.
  MCSwatchGetInkFormulation(s.ref, 2, &name, &percentage);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(percentage, 0.0);
  MCSwatchGetInkFormulation(s.ref, 0, nullptr, nullptr);

  MCSwatchSetSourceDataName(s.ref, "Measured");
  EXPECT_TRUE(MCSwatchHasSourceData(s.ref));
  EXPECT_EQ(MCSwatchGetSourceDataOrigin(s.ref), 0);
  MCSwatchSetSourceDataOrigin(s.ref, 3);
  // Range and values are not checked against each other: 380 to 730 in steps of 10 would be 36
  // values, yet the three stored below are accepted.
  MCSwatchSetSourceDataSpectralRange(s.ref, 380, 730, 10);
  MCSwatchSetSourceDataSpectralData(s.ref, 3, values);
  int32_t start = 0, end = 0;
  MCSwatchGetSourceDataSpectralRange(s.ref, &start, &end, nullptr);
  EXPECT_EQ(start, 380);
  EXPECT_EQ(end, 730);
  EXPECT_EQ(MCSwatchGetSourceDataSpectralDataCount(s.ref), 3u);
  EXPECT_EQ(MCSwatchGetSourceDataSpectralData(s.ref, 1), 0.25);
  EXPECT_STREQ(MCSwatchGetSourceDataName(s.ref), "Measured");
}

TEST(MarluneColorSwatch, BlankSwatchIsOneSharedHandleThatStaysValid) {
  MCSwatchRef blank = MCSwatchGetBlankSwatch();
  EXPECT_EQ(blank, MCSwatchGetBlankSwatch());
  Swatch a, b;
  EXPECT_NE(a.ref, b.ref);
  EXPECT_NE(a.ref, blank);
  MCSwatchDestroy(nullptr);
  MCSwatchDestroy(blank); // ignored: the library keeps it
  EXPECT_EQ(MCSwatchGetBlankSwatch(), blank);
  // Misuse is reported, changes nothing and gives the empty swatch's answers.
  MCSwatchSetNumber(blank, "X");
  EXPECT_EQ(MCSwatchGetNumber(blank), nullptr);
  EXPECT_EQ(MCSwatchGetUniqueID(blank), -1);
  EXPECT_EQ(MCSwatchGetSpectralDataCount(blank), 0u);
  EXPECT_EQ(MCSwatchGetSourceDataSpectralData(blank, 0), 0.0);
  double v[3] = {1, 1, 1};
  // Lab fails on the blank swatch, while a created swatch answers true with zeros, so the two are
  // not interchangeable here.
  EXPECT_FALSE(MCSwatchGetColor(blank, kMCColorSpaceLab, 3, v));
}

TEST(MarluneColorText, Utf8ToUtf16RoundTripOutsideTheBasicPlane) {
  // "G", e acute, the euro sign, a G clef (U+1D11E) and a smiling face (U+1F600).
  const char* text = "G\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\xF0\x9F\x98\x80";
  uint64_t length = 0;
  // Conversion takes two calls: with a null buffer the needed length is reported, and the second
  // call fills a buffer of that size. The 0xFFFF filling makes a missing terminating zero show up.
  ASSERT_TRUE(ToUTF16(text, nullptr, &length));
  EXPECT_EQ(length, 8u); // 1 + 1 + 1 + 2 + 2 units, plus one
  std::vector<uint16_t> units(length, 0xFFFF);
  uint16_t* buffer = units.data();
  ASSERT_TRUE(ToUTF16(text, &buffer, &length));
  // Code points above U+FFFF become a pair: 0x1D11E - 0x10000 = 0xD11E, whose upper ten bits 0x34
  // are added to 0xD800 and lower ten bits 0x11E to 0xDC00, giving 0xD834 0xDD1E.
  const std::vector<uint16_t> expected = {0x47, 0xE9, 0x20AC, 0xD834, 0xDD1E, 0xD83D, 0xDE00, 0};
  EXPECT_EQ(units, expected);

  uint64_t bytes = 0;
  ASSERT_TRUE(ToUTF8(units.data(), nullptr, &bytes));
  EXPECT_EQ(bytes, std::strlen(text) + 1);
  std::vector<char> back(bytes, 'x');
  char* out = back.data();
  ASSERT_TRUE(ToUTF8(units.data(), &out, &bytes));
  EXPECT_STREQ(back.data(), text);
}

TEST(MarluneColorText, RefusesWhatCannotBeConverted) {
  uint64_t length = 0;
  // Empty text is refused just like null, so a caller that may hold "" has to handle it
  // beforehand.
  EXPECT_FALSE(ToUTF16("", nullptr, &length));
  EXPECT_FALSE(ToUTF16(nullptr, nullptr, &length));
  EXPECT_FALSE(ToUTF16("abc", nullptr, nullptr));
  // In order: two overlong forms, an encoded surrogate, a value above U+10FFFF, a sequence cut off
  // after two of three bytes, and a byte that UTF-8 does not use.
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ab\xE2\x82", "\xFF"})
    EXPECT_FALSE(ToUTF16(bad, nullptr, &length)) << bad;

  // A count too small is refused and left as it was.
  uint16_t small[2];
  uint16_t* buffer = small;
  length = 2;
  EXPECT_FALSE(ToUTF16("abc", &buffer, &length));
  EXPECT_EQ(length, 2u);
  // Exactly the units: written without the terminating zero.
  uint16_t three[3] = {9, 9, 9};
  buffer = three;
  length = 3;
  EXPECT_TRUE(ToUTF16("abc", &buffer, &length));
  // The reported length counts the terminating zero that was not written, 4 for a buffer of 3. It
  // must not be taken as the number of units to read.
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(three[2], u'c');

  // Surrogates must come as high then low. 0xD800 followed by 0x42 breaks that, and so does a low
  // one in first place.
  const uint16_t lone[] = {0x41, 0xD800, 0x42, 0};
  const uint16_t lowFirst[] = {0xDC00, 0xD800, 0};
  EXPECT_FALSE(ToUTF8(lone, nullptr, &length));
  EXPECT_FALSE(ToUTF8(lowFirst, nullptr, &length));
  const uint16_t empty[] = {0};
  EXPECT_FALSE(ToUTF8(empty, nullptr, &length));
}
