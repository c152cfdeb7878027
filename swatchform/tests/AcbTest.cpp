// ACB colour-book files: golden bytes, the colour code, round trips of the
// component bytes and hostile input.
#include "SwatchformTestSupport.h"

#include <gtest/gtest.h>

using namespace sf_test;

namespace {

// The count is in UTF-16 units, not bytes, and no terminator follows: u"Red" gives 00 00 00 03 00
// 52 00 65 00 64.
Bytes pstring(const std::u16string& s) { return concat({be32((uint32_t)s.size()), utf16be(s)}); }

const std::u16string description = u"\"$$$/colorbook/MARLUNE/description=Colour book made with Verdanto\"";

// The header of a book as this library writes it, up to the colour space.
Bytes bookHead(uint16_t id, const std::u16string& file, const std::u16string& prefix, const std::u16string& postfix,
               uint16_t count, uint16_t space) {
  // The count is whatever the caller says, so a case can announce more records than it appends.
  return concat({hex("'8BCB' 00 01"), be16(id), pstring(u"$$$/colorbook/MARLUNE/title=" + file),
                 pstring(u"$$$/colorbook/MARLUNE/prefix=" + prefix),
                 pstring(u"$$$/colorbook/MARLUNE/postfix=" + postfix), pstring(description), be16(count), be16(7),
                 be16(1), be16(space)});
}

// A record is the counted name, a six-byte code and one byte per component. 0.5 * 255 = 127.5 is
// cut to 7F, so the colour reads back as 127/255 and not as 0.5.
TEST(Acb, OneRedColourIsWrittenAsTheBookLayout) {
  Color red = makeColor(kACColorSpaceRGB, {1, 0.5, 0}, "Red");
  Palette p = makePalette({red.get()});
  const Bytes bytes = writeToBytes(p.get(), Format::ACB, "Warm Reds");
  const Bytes expected = concat({bookHead(3000, u"Warm Reds.acb", u"", u"", 1, 0), pstring(u"Red"),
                                 hex("00 00 00 'Red'"), hex("FF 7F 00"), hex("'spflproc'")});
  EXPECT_EQ(hexString(bytes), hexString(expected));
  EXPECT_EQ(hexString(Bytes(bytes.begin(), bytes.begin() + 8)), "38 42 43 42 00 01 0B B8");

  Palette back = readBytes(bytes);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 1);
  ACColorRef c = ACPaletteGetColorAtIndex(back.get(), 0);
  EXPECT_EQ(nameOf(c), "Red");
  EXPECT_EQ(shortNameOf(c), "Red");
  EXPECT_EQ(coordsOf(c), (std::vector<double>{1, 127.0 / 255, 0}));
  EXPECT_EQ(ACPaletteGetBookId(back.get()), 3000);
  EXPECT_EQ(text(String(ACPaletteCopyPrefix(back.get())).get()), "");
}

// With no first colour to take a space from, the book is written as space 7. The closing marker
// follows the space: 'spflspot' for Lab, 'spflproc' for RGB and CMYK.
TEST(Acb, EmptyPaletteIsAnEmptyLabBook) {
  Palette p(ACPaletteCreate());
  const Bytes bytes = writeToBytes(p.get(), Format::ACB, "E");
  EXPECT_EQ(hexString(bytes), hexString(concat({bookHead(3000, u"E.acb", u"", u"", 0, 7), hex("'spflspot'")})));
  Palette back = readBytes(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ACPaletteGetColorCount(back.get()), 0);
}

// 40000 is 9C40 in hexadecimal. The file keeps all sixteen bits, but the reader takes them as
// signed: 40000 - 65536 = -25536.
TEST(Acb, BookIdIsSixteenBitsSigned) {
  Palette p(ACPaletteCreate());
  ACPaletteSetBookId(p.get(), 40000);
  const Bytes bytes = writeToBytes(p.get(), Format::ACB);
  EXPECT_EQ(hexString(Bytes(bytes.begin() + 6, bytes.begin() + 8)), "9C 40");
  EXPECT_EQ(ACPaletteGetBookId(readBytes(bytes).get()), -25536);
}

struct CodeCase {
  std::string name;
  const char* code;
};

class AcbCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(AcbCodes, CodeIsTheLastSixAsciiLettersAndDigits) {
  Color c = makeColor(kACColorSpaceRGB, {0, 0, 0}, GetParam().name);
  const Bytes bytes = writeToBytes(makePalette({c.get()}).get(), Format::ACB, "B");
  // The header is rebuilt only for its length, which is where the first record starts. Its title
  // must be as long as the one the writer makes from "B".
  const size_t head = bookHead(3000, u"B.acb", u"", u"", 1, 0).size();
  String name = str(GetParam().name);
  // Four bytes of count, then two per UTF-16 unit. "Grün" has five bytes in UTF-8 but four units,
  // so its name takes 4 + 2 * 4 = 12 bytes.
  const size_t nameBytes = 4 + 2 * (size_t)ACStringGetLength(name.get());
  ASSERT_GE(bytes.size(), head + nameBytes + 6);
  EXPECT_EQ(hexString(Bytes(bytes.begin() + (long)(head + nameBytes), bytes.begin() + (long)(head + nameBytes + 6))),
            hexString(hex(GetParam().code)));
}

// Spaces and punctuation are dropped before the last six characters are taken: "PANTONE 123 C"
// becomes PANTONE123C and then NE123C. Shorter results are filled with zero bytes on the left. A
// letter outside ASCII, as in "Grün", empties the whole code instead of being dropped.
INSTANTIATE_TEST_SUITE_P(Names, AcbCodes,
                         ::testing::Values(CodeCase{"Red", "00 00 00 'Red'"}, CodeCase{"Grün", "00 00 00 00 00 00"},
                                           CodeCase{"PANTONE 123 C", "'NE123C'"},
                                           CodeCase{"Cool Gray 11", "'Gray11'"}, CodeCase{"", "00 00 00 00 00 00"},
                                           CodeCase{"a-b_c!", "00 00 00 'abc'"}));

TEST(Acb, RgbAndLabBytesSurviveAReadAndAWriteAndCmykLosesAtMostOne) {
  for (uint16_t space : {0, 7, 2}) {
    const int k = space == 2 ? 4 : 3;
    Bytes records;
    for (int v = 0; v < 256; ++v) {
      const char16_t letter = (char16_t)('a' + v % 26);
      // The code has to be what the writer derives from a name such as "Ca", four zero bytes and
      // the two letters, or the comparison below would fail on bytes that are not components.
      // Names repeat after 26 records, and the repeats are kept.
      records = concat({records, pstring(std::u16string(u"C") + letter), hex("00 00 00 00 'C'"), Bytes{(uint8_t)letter}});
      for (int j = 0; j < k; ++j)
        records.push_back((uint8_t)v);
    }
    // Id 3000 and the title "in.acb" are what the writer will produce for a palette named "in", so
    // the two files can be compared byte for byte.
    const Bytes file = concat({bookHead(3000, u"in.acb", u"", u"", 256, space), records,
                               hex(space == 7 ? "'spflspot'" : "'spflproc'")});
    Palette p = readBytes(file);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(ACPaletteGetColorCount(p.get()), 256);
    EXPECT_EQ(ACColorGetColorSpace(ACPaletteGetColorAtIndex(p.get(), 0)), space);
    const Bytes again = writeToBytes(p.get(), Format::ACB, "in");
    ASSERT_EQ(again.size(), file.size());
    int lower = 0;
    for (size_t i = 0; i < file.size(); ++i) {
      if (again[i] == file[i])
        continue;
      ASSERT_EQ(space, 2) << "byte " << i;
      ASSERT_EQ(again[i] + 1, file[i]) << "byte " << i;
      ++lower;
    }
    // CMYK bytes hold 1 - ink, so a read and a write invert twice. Of the 256 byte values 42 come
    // back one lower, and each record carries its value four times.
    if (space == 2) {
      EXPECT_EQ(lower, 42 * 4);  // the truncation of 1 - byte / 255
    }
  }
}

TEST(Acb, ColoursAreWrittenUnderTheFirstColoursSpace) {
  Color lab = makeColor(kACColorSpaceLab, {1, 0.5, 0}, "L");
  Color rgb = makeColor(kACColorSpaceRGB, {0.2, 0.4, 0.6}, "R");
  Color gray = makeColor(kACColorSpaceGray, {0.5}, "G");
  const Bytes bytes = writeToBytes(makePalette({lab.get(), rgb.get(), gray.get()}).get(), Format::ACB, "M");
  // A record has no space of its own, and coordinates are not converted: RGB 0.2, 0.4, 0.6 become
  // 33 66 99 in a Lab book. Gray has one coordinate, and the other two bytes are zero.
  const Bytes tail = concat({pstring(u"L"), hex("00 00 00 00 00 'L' FF 7F 00"), pstring(u"R"),
                             hex("00 00 00 00 00 'R' 33 66 99"), pstring(u"G"), hex("00 00 00 00 00 'G' 7F 00 00"),
                             hex("'spflspot'")});
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(hexString(Bytes(bytes.end() - (long)tail.size(), bytes.end())), hexString(tail));
  Palette back = readBytes(bytes);
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 3);
  EXPECT_EQ(ACColorGetColorSpace(ACPaletteGetColorAtIndex(back.get(), 1)), kACColorSpaceLab);

  Color cmyk = makeColor(kACColorSpaceCMYK, {0, 1, 0.5, 0.2}, "K");
  const Bytes c = writeToBytes(makePalette({cmyk.get(), rgb.get()}).get(), Format::ACB, "C");
  // Under CMYK the bytes are inverted: 0.2 gives 0.8 * 255 = 204 = CC. This also holds for the RGB
  // colour, whose missing fourth component is written as 00.
  const Bytes cmykTail = concat({pstring(u"K"), hex("00 00 00 00 00 'K' FF 00 7F CC"), pstring(u"R"),
                                 hex("00 00 00 00 00 'R' CC 99 66 00"), hex("'spflproc'")});
  EXPECT_EQ(hexString(Bytes(c.end() - (long)cmykTail.size(), c.end())), hexString(cmykTail));
}

TEST(Acb, PrefixAndPostfixJoinTheNamesOnReading) {
  Color c = makeColor(kACColorSpaceCMYK, {0, 0, 0, 1}, "PANTONE Black C");
  Palette p = makePalette({c.get()});
  ACPaletteSetPrefix(p.get(), str("PANTONE ").get());
  ACPaletteSetPostfix(p.get(), str(" C").get());
  Palette back = readBytes(writeToBytes(p.get(), Format::ACB));
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 1);
  EXPECT_EQ(text(String(ACPaletteCopyPrefix(back.get())).get()), "PANTONE ");
  EXPECT_EQ(text(String(ACPaletteCopyPostfix(back.get())).get()), " C");
  // The writer stores full names, so a book read back has them twice.
  EXPECT_EQ(nameOf(ACPaletteGetColorAtIndex(back.get(), 0)), "PANTONE PANTONE Black C C");
  EXPECT_EQ(shortNameOf(ACPaletteGetColorAtIndex(back.get(), 0)), "PANTONE Black C");
}

TEST(Acb, BooksOfOtherWritersReadWithKeyedNamesAndPlaceholders) {
  // The reader keeps what follows the "=" of a keyed string and takes an unkeyed one, "Warm Red",
  // whole. The record with the empty name still has to be consumed with its code and four
  // components, or "Warm Red" would be read from the wrong place.
  const Bytes file = concat({hex("'8BCB' 00 01 0B B9"), pstring(u"$$$/colorbook/X/title=Some Book"),
                             pstring(u"$$$/colorbook/X/prefix=PANTONE "), pstring(u"$$$/colorbook/X/postfix= C"),
                             pstring(u"$$$/colorbook/X/description=Copyright"), be16(3), be16(7), be16(1), be16(2),
                             pstring(u"$$$/colorbook/X/color=Yellow 012"), hex("'Y012C '"), hex("00 0A 80 FF"),
                             pstring(u""), hex("00 00 00 00 00 00 01 02 03 04"),
                             pstring(u"Warm Red"), hex("'WarmR '"), hex("FF 00 00 FF")});
  Palette p = readBytes(file);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ACPaletteGetBookId(p.get()), 3001);
  ASSERT_EQ(ACPaletteGetColorCount(p.get()), 2);  // the placeholder is skipped
  ACColorRef a = ACPaletteGetColorAtIndex(p.get(), 0);
  EXPECT_EQ(ACColorGetColorSpace(a), kACColorSpaceCMYK);
  EXPECT_EQ(nameOf(a), "PANTONE Yellow 012 C");
  EXPECT_EQ(shortNameOf(a), "Yellow 012");
  EXPECT_EQ(coordsOf(a), (std::vector<double>{1, 1 - 10.0 / 255, 1 - 128.0 / 255, 0}));
  ACColorRef b = ACPaletteGetColorAtIndex(p.get(), 1);
  EXPECT_EQ(nameOf(b), "PANTONE Warm Red C");
  EXPECT_EQ(coordsOf(b), (std::vector<double>{0, 1, 1, 0}));
}

struct HostileCase {
  const char* what;
  Bytes file;
  bool readable;
};

class AcbHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(AcbHostile, GivesNullOrAPaletteNeverMore) {
  Palette p = readBytes(GetParam().file);
  EXPECT_EQ(p != nullptr, GetParam().readable);
}

// Announces one RGB record, which the cases append whole, damaged or not at all. It has to stay
// below description, which bookHead reads: globals of one file are initialised in order.
const Bytes okHead = bookHead(1, u"x", u"", u"", 1, 0);

// A count of 0x8000 is negative as a signed word, so no record is expected and a palette is still
// given, while a count of 1 without a record gives null. The closing marker may be missing, but a
// component may not.
INSTANTIATE_TEST_SUITE_P(
    Files, AcbHostile,
    ::testing::Values(
        HostileCase{"Version2", hex("'8BCB' 00 02 00 01 00 00 00 00"), false},
        HostileCase{"FourBytes", hex("'8BCB'"), false},
        HostileCase{"FiveBytes", hex("'8BCB' 00"), false},
        HostileCase{"HeaderOnly", hex("'8BCB' 00 01 00 01"), false},
        HostileCase{"HugeTitleCount", concat({hex("'8BCB' 00 01 00 01 7F FF FF FF"), hex("00 41 00 42")}), false},
        HostileCase{"HugeNameCount", concat({okHead, hex("FF FF FF FF 00 41"), hex("'ABCDEF' 01 02 03")}), false},
        HostileCase{"EndsInsideComponents", concat({okHead, pstring(u"A"), hex("'ABCDEF' 01 02")}), false},
        HostileCase{"CountBeyondTheRecords", okHead, false},
        HostileCase{"NegativeCount", bookHead(1, u"x", u"", u"", 0x8000, 0), true},
        HostileCase{"NoMarker", concat({okHead, pstring(u"A"), hex("'ABCDEF' 01 02 03")}), true}),
    [](const auto& info) { return std::string(info.param.what); });

// Below four bytes the signature is incomplete and the ACO reader takes over, which gives a
// palette. From four bytes on, null and a palette are both accepted.
TEST(Acb, EveryCutOfAValidBookReadsWithoutHarm) {
  Color a = makeColor(kACColorSpaceCMYK, {0.1, 0.2, 0.3, 0.4}, "One");
  Color b = makeColor(kACColorSpaceCMYK, {0.5, 0.1, 0.9, 0}, "Two");
  const Bytes full = writeToBytes(makePalette({a.get(), b.get()}).get(), Format::ACB);
  for (size_t n = 0; n <= full.size(); ++n) {
    Palette p = readBytes(Bytes(full.begin(), full.begin() + (long)n));
    if (n < 4) {
      EXPECT_NE(p, nullptr) << n;  // too short to be anything but ACO
    }
    if (p) {
      EXPECT_LE(ACPaletteGetColorCount(p.get()), 2) << n;
    }
  }
}

}  // namespace
