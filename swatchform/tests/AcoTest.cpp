// ACO swatch files: golden bytes, round trips per colour space, the block
// rules of the reader and hostile input.
#include "SwatchformTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sf_test;

namespace {

// A version-1 record followed by the version-2 record of the same colour.
Bytes acoFile(const std::vector<Bytes>& v1Records, const std::vector<Bytes>& v2Records) {
  // Both counts come from the vectors and so are true to the records. Cases that need a false
  // count or a single block are put together by hand.
  Bytes out = concat({be16(1), be16((uint16_t)v1Records.size())});
  for (const Bytes& r : v1Records)
    out.insert(out.end(), r.begin(), r.end());
  Bytes v2 = concat({be16(2), be16((uint16_t)v2Records.size())});
  for (const Bytes& r : v2Records)
    v2.insert(v2.end(), r.begin(), r.end());
  out.insert(out.end(), v2.begin(), v2.end());
  return out;
}

// The length word counts the terminating zero: u"Red" gives 00 00 00 04 00 52 00 65 00 64 00 00,
// and an empty name has length 1.
Bytes namePart(const std::u16string& name) {
  return concat({be16(0), be16((uint16_t)(name.size() + 1)), utf16be(name), be16(0)});
}

// The version-1 block carries no name, so "Red" can only come from the second block. The first
// block takes 4 + 10 bytes and the second 4 + 10 + 12. 0.5 * 65535 = 32767.5 is cut to 7FFF.
TEST(Aco, OneRedColourIsTheseFortyBytesAndReadsBack) {
  Color red = makeColor(kACColorSpaceRGB, {1, 0.5, 0}, "Red");
  Palette p = makePalette({red.get()});
  const Bytes bytes = writeToBytes(p.get(), Format::ACO);
  EXPECT_EQ(hexString(bytes), hexString(hex("00 01 00 01  00 00 FF FF 7F FF 00 00 00 00"
                                            "00 02 00 01  00 00 FF FF 7F FF 00 00 00 00"
                                            "00 00 00 04 00 52 00 65 00 64 00 00")));
  Palette back = readBytes(bytes);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 1);
  ACColorRef c = ACPaletteGetColorAtIndex(back.get(), 0);
  EXPECT_EQ(ACColorGetColorSpace(c), kACColorSpaceRGB);
  EXPECT_EQ(nameOf(c), "Red");
  EXPECT_EQ(shortNameOf(c), "Red");
  EXPECT_EQ(coordsOf(c), (std::vector<double>{1, 32767.0 / 65535.0, 0}));
}

struct RecordCase {
  const char* what;
  int32_t space;
  std::vector<double> coords;
  const char* record;  // the ten bytes of the version-1 record
};

class AcoRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(AcoRecords, WordsAreWrittenByTheTable) {
  const RecordCase c = GetParam();
  Color color = makeColor(c.space, c.coords, "");
  Palette p = makePalette({color.get()});
  const Bytes bytes = writeToBytes(p.get(), Format::ACO);
  // Two block headers of four bytes, two records of ten and the six bytes of an empty name part.
  // The records therefore start at 4 and 18 and the name part at 28.
  ASSERT_EQ(bytes.size(), 4 + 10 + 4 + 10 + 6u);
  EXPECT_EQ(hexString(Bytes(bytes.begin() + 4, bytes.begin() + 14)), hexString(hex(c.record)));
  EXPECT_EQ(hexString(Bytes(bytes.begin() + 18, bytes.begin() + 28)), hexString(hex(c.record)));
  EXPECT_EQ(hexString(Bytes(bytes.begin() + 28, bytes.end())), "00 00 00 01 00 00");  // empty name: L = 1
}

// RGB is scaled by 65535; CMYK is inverted first, so 0.25 gives 0.75 * 65535 = 49151 = BFFF. Lab
// lightness and gray are scaled by 10000: 0.5 is 1388. a* and b* are stored as (x * 255 - 128) *
// 100: 0 gives -12800 = CE00 and 1 gives 12700 = 319C. Values out of range are not clamped but
// keep their low sixteen bits: 2 * 65535 = 1FFFE leaves FFFE.
INSTANTIATE_TEST_SUITE_P(
    Spaces, AcoRecords,
    ::testing::Values(RecordCase{"RGB", 0, {1, 0.5, 0}, "00 00 FF FF 7F FF 00 00 00 00"},
                      RecordCase{"CMYK", 2, {0, 1, 0.5, 0.25}, "00 02 FF FF 00 00 7F FF BF FF"},
                      RecordCase{"Lab mid", 7, {0.5, 128.0 / 255, 128.0 / 255}, "00 07 13 88 00 00 00 00 00 00"},
                      RecordCase{"Lab ends", 7, {1, 0, 1}, "00 07 27 10 CE 00 31 9C 00 00"},
                      RecordCase{"Gray", 8, {0.5}, "00 08 13 88 00 00 00 00 00 00"},
                      RecordCase{"RGB wraps", 0, {2, -1, 1.5}, "00 00 FF FE 00 01 7F FE 00 00"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
      // test, so the space in "Lab mid" has to be replaced.
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ')
          ch = '_';
      return n;
    });

struct RoundTrip {
  int32_t space;
  std::vector<double> coords;
  double tolerance;  // one step of the file's words
};

class AcoRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(AcoRoundTrip, ColoursReadBackAsWrittenApartFromTruncation) {
  const RoundTrip c = GetParam();
  Color color = makeColor(c.space, c.coords, "Swatch 1");
  Palette p = makePalette({color.get()});
  Palette back = readBytes(writeToBytes(p.get(), Format::ACO));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 1);
  ACColorRef got = ACPaletteGetColorAtIndex(back.get(), 0);
  EXPECT_EQ(ACColorGetColorSpace(got), c.space);
  EXPECT_EQ(nameOf(got), "Swatch 1");
  const std::vector<double> v = coordsOf(got);
  for (size_t i = 0; i < c.coords.size(); ++i)
    EXPECT_NEAR(v[i], c.coords[i], c.tolerance) << i;
}

// Writing truncates, so a coordinate may come back up to one step off. In Lab the tolerance is the
// step of a* and b*, 0.01 in a range of 255. Lightness has the coarser step 1/10000 and passes
// because 0.3 and 1 fall on whole steps; another lightness may need a wider tolerance.
INSTANTIATE_TEST_SUITE_P(Spaces, AcoRoundTrip,
                         ::testing::Values(RoundTrip{0, {0.2, 0.4, 0.6}, 1.0 / 65535},
                                           RoundTrip{2, {0.1, 0.2, 0.3, 0.9}, 1.0 / 65535},
                                           // a* and b* come back on the writer's scale (-128..127 onto 0..1)
                                           RoundTrip{7, {0.3, 0.2, 0.9}, 1.0 / 25500},
                                           RoundTrip{7, {1, 0, 1}, 1.0 / 25500},
                                           RoundTrip{8, {0.77}, 1.0 / 10000}));

TEST(Aco, LabMidpointReadsBackUnchanged) {
  Color lab = makeColor(kACColorSpaceLab, {0.5, 128.0 / 255, 128.0 / 255}, "Neutral");
  Palette back = readBytes(writeToBytes(makePalette({lab.get()}).get(), Format::ACO));
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 1);
  EXPECT_EQ(coordsOf(ACPaletteGetColorAtIndex(back.get(), 0)),
            (std::vector<double>{0.5, 128.0 / 255, 128.0 / 255}));
}

// CMYK words are inverted, so 7FFF reads as 1 - 32767/65535 = 32768/65535, while space 9 is read
// directly on a scale of 10000: 09C4 is 2500 and gives 0.25. The 12 34 in the RGB record lies
// beyond its three components and must leave no trace.
TEST(Aco, WordsOfOtherWritersReadByTheTable) {
  // HSB and wide CMYK cannot be written here but are read.
  const Bytes file = acoFile({}, {concat({hex("00 00 FF FF 00 00 7F FF 12 34"), namePart(u"rgb")}),
                                  concat({hex("00 01 FF FF 00 00 7F FF 00 00"), namePart(u"hsb")}),
                                  concat({hex("00 02 00 00 FF FF 7F FF FF FF"), namePart(u"cmyk")}),
                                  concat({hex("00 07 27 10 CE 00 31 9C 00 00"), namePart(u"lab")}),
                                  concat({hex("00 08 13 88 00 00 00 00 00 00"), namePart(u"gray")}),
                                  concat({hex("00 09 27 10 00 00 13 88 09 C4"), namePart(u"wide")})});
  Palette p = readBytes(file);
  ASSERT_EQ(ACPaletteGetColorCount(p.get()), 6);
  const std::vector<std::vector<double>> expected = {{1, 0, 32767.0 / 65535},
                                                     {1, 0, 32767.0 / 65535},
                                                     {1, 0, 32768.0 / 65535, 0},
                                                     {1, 0, 1},
                                                     {0.5},
                                                     {1, 0, 0.5, 0.25}};
  const int32_t spaces[] = {0, 1, 2, 7, 8, 9};
  for (int i = 0; i < 6; ++i) {
    ACColorRef c = ACPaletteGetColorAtIndex(p.get(), i);
    EXPECT_EQ(ACColorGetColorSpace(c), spaces[i]);
    const std::vector<double> v = coordsOf(c);
    for (size_t k = 0; k < v.size(); ++k)
      EXPECT_NEAR(v[k], expected[(size_t)i][k], 1e-12) << i << "/" << k;
  }
}

TEST(Aco, HsbAndWideCmykCannotBeWrittenAndLeaveNoFile) {
  for (int32_t space : {kACColorSpaceHSB, kACColorSpaceWideCMYK}) {
    Color ok = makeColor(kACColorSpaceRGB, {1, 1, 1}, "White");
    Color bad(ACColorCreateWithColorSpace(space));
    // The writable colour comes first, so the refusal arrives only with the second one. No file
    // may remain at the path afterwards.
    Palette p = makePalette({ok.get(), bad.get()});
    const std::string path = tempFolder() + "/x.aco";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(writePalette(p.get(), Format::ACO, path), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "ACColor _ACColorWriteACOToFile error unknown colorspace\n"
              "ACPalette ACPaletteWriteSwatchformBookToFile error writing version 0, err:0\n")
        << space;
    EXPECT_FALSE(fileExists(path));
  }
}

// Neither block is left out: both headers are written with count 0.
TEST(Aco, EmptyPaletteIsEightBytesAndReadsBackEmpty) {
  Palette p(ACPaletteCreate());
  const Bytes bytes = writeToBytes(p.get(), Format::ACO);
  EXPECT_EQ(hexString(bytes), "00 01 00 00 00 02 00 00");
  Palette back = readBytes(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ACPaletteGetColorCount(back.get()), 0);
  EXPECT_EQ(ACPaletteCanLoadFromData(bytes.data(), (int32_t)bytes.size()), 1);
}

// Colours from a version-1 block read as "Untitled Color", so the expected names also tell which
// of the two blocks the palette came from.
struct BlockCase {
  const char* what;
  Bytes file;
  std::vector<std::string> names;
};

class AcoBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(AcoBlocks, ReaderKeepsWhatItsBlocksGive) {
  const BlockCase& c = GetParam();
  Palette p = readBytes(c.file);
  ASSERT_NE(p, nullptr);  // the ACO road never gives null
  std::vector<std::string> names;
  for (int32_t i = 0; i < ACPaletteGetColorCount(p.get()); ++i)
    names.push_back(nameOf(ACPaletteGetColorAtIndex(p.get(), i)));
  EXPECT_EQ(names, c.names);
}

const Bytes rgb1 = hex("00 00 FF FF 00 00 00 00 00 00");
const Bytes rgb2 = hex("00 00 00 00 FF FF 00 00 00 00");
// Space code 3 is unknown to the reader. The record ends its block, but its ten bytes are
// consumed, so a block placed right after it can still be found.
const Bytes hsbCode3 = hex("00 03 00 00 00 00 00 00 00 00");

// A complete version-2 block replaces the colours of version 1 rather than adding to them.
// StopsAtCode3 announces four records, but only the two before the unknown one are kept. In
// Version2AfterBrokenRecord the next block starts right behind the unknown record and is read, so
// "Late" alone remains. 0x8000 is negative as a signed word: as a count it gives no colours, as a
// name length it fails the named block. RecordCutShort keeps the whole record and drops the three
// bytes after it.
INSTANTIATE_TEST_SUITE_P(
    Files, AcoBlocks,
    ::testing::Values(
        BlockCase{"OnlyVersion1", concat({be16(1), be16(2), rgb1, rgb2}), {"Untitled Color", "Untitled Color"}},
        BlockCase{"OnlyVersion2",
                  concat({be16(2), be16(2), rgb1, namePart(u"One"), rgb2, namePart(u"Two")}),
                  {"One", "Two"}},
        BlockCase{"Version2Replaces", acoFile({rgb1, rgb2}, {concat({rgb2, namePart(u"Green")})}), {"Green"}},
        BlockCase{"FirstWord3", concat({be16(3), be16(1), rgb1}), {}},
        BlockCase{"TextFile", hex("'Just some text, not a palette.'"), {}},
        BlockCase{"Empty", Bytes{}, {}},
        BlockCase{"StopsAtCode3", concat({be16(1), be16(4), rgb1, rgb2, hsbCode3, rgb1}),
                  {"Untitled Color", "Untitled Color"}},
        BlockCase{"Version2AfterBrokenRecord",
                  concat({be16(1), be16(4), rgb1, rgb2, hsbCode3, be16(2), be16(1), rgb1, namePart(u"Late")}),
                  {"Late"}},
        BlockCase{"EmptyName", acoFile({rgb1}, {concat({rgb1, namePart(u"")})}), {""}},
        BlockCase{"LengthZero", acoFile({rgb1}, {concat({rgb1, hex("00 00 00 00")})}), {""}},
        BlockCase{"NegativeCount", concat({be16(1), be16(0x8000), rgb1}), {}},
        // A named block that does not read whole leaves the unnamed one,
        // which holds every colour.
        BlockCase{"NegativeNameLength", acoFile({rgb1}, {concat({rgb1, hex("00 00 80 00 00 41")})}),
                  {"Untitled Color"}},
        BlockCase{"NameCutShort", acoFile({rgb1}, {concat({rgb1, hex("00 00 7F FF 00 41")})}), {"Untitled Color"}},
        BlockCase{"SecondNamedRecordDamaged",
                  acoFile({rgb1, rgb2, rgb1},
                          {concat({rgb1, namePart(u"One")}), concat({rgb2, hex("00 00 80 00 00 41")}),
                           concat({rgb1, namePart(u"Three")})}),
                  {"Untitled Color", "Untitled Color", "Untitled Color"}},
        BlockCase{"CountBeyondTheRecords", concat({be16(1), be16(30000), rgb1, rgb2}),
                  {"Untitled Color", "Untitled Color"}},
        BlockCase{"RecordCutShort", concat({be16(1), be16(2), rgb1, hex("00 00 FF")}), {"Untitled Color"}},
        BlockCase{"CountCutShort", hex("00 01 00"), {}}),
    [](const auto& info) { return std::string(info.param.what); });

// Two colours are the limit at each length, since the version-2 records must take the place of the
// version-1 ones and not be added to them.
TEST(Aco, EveryCutOfAValidFileReadsWithoutHarm) {
  Color a = makeColor(kACColorSpaceCMYK, {0.1, 0.2, 0.3, 0.4}, "Cyan-ish");
  Color b = makeColor(kACColorSpaceLab, {0.5, 0.1, 0.9}, "Lab");
  const Bytes full = writeToBytes(makePalette({a.get(), b.get()}).get(), Format::ACO);
  for (size_t n = 0; n <= full.size(); ++n) {
    Palette p = readBytes(Bytes(full.begin(), full.begin() + (long)n));
    ASSERT_NE(p, nullptr) << n;
    EXPECT_LE(ACPaletteGetColorCount(p.get()), 2) << n;
  }
}

TEST(Aco, SingleColourRecordsOnAStream) {
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  Color lab = makeColor(kACColorSpaceLab, {0.25, 0.5, 0.75}, "Blåbær");
  // Version 2 writes the name part after the record, version 1 does not. The request for an ACB
  // record writes nothing, as the position shows: 10 + 4 + 2 * 7 for the named record, with six
  // letters and the terminator, and 10 for the plain one.
  EXPECT_EQ(ACColorWriteToFile(lab.get(), f, kACFileTypeACO, 2), 1);
  EXPECT_EQ(ACColorWriteToFile(lab.get(), f, kACFileTypeACO, 1), 1);
  EXPECT_EQ(ACColorWriteToFile(lab.get(), f, kACFileTypeACB, 1), 0);
  EXPECT_EQ(ftell(f), 10 + 4 + 2 * 7 + 10);
  // A stream opened for update needs a repositioning between writing and reading.
  rewind(f);
  Color named(ACColorCreateFromFileType(f, kACFileTypeACO, 2));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(nameOf(named.get()), "Blåbær");
  EXPECT_EQ(ACColorCreateFromFileType(f, kACFileTypeACB, 1), nullptr);
  EXPECT_EQ(ftell(f), 28);  // another file type reads nothing
  Color plain(ACColorCreateFromFileType(f, kACFileTypeACO, 1));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(nameOf(plain.get()), "Untitled Color");
  EXPECT_NEAR(coordsOf(plain.get())[2], 0.75, 1.0 / 25500);
  fclose(f);
}

// Null does not mean that nothing was read: the ten bytes of the record are gone, and the stream
// stands at the name part.
TEST(Aco, RecordInAnUnknownSpaceConsumesItsTenBytesOnly) {
  FILE* f = tmpfile();
  const Bytes b = concat({hsbCode3, namePart(u"X")});
  fwrite(b.data(), 1, b.size(), f);
  rewind(f);
  EXPECT_EQ(ACColorCreateFromFileType(f, kACFileTypeACO, 2), nullptr);
  EXPECT_EQ(ftell(f), 10);
  fclose(f);
}

TEST(Aco, FailedWordWritePrintsItsStepWithTheErrorNumber) {
  // On Linux /dev/full opens normally but fails each write with error 28, no space left on device.
  FILE* full = fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // With a buffer the first words would seem to be written, and the error would surface only at a
  // flush, not at the colour space step expected below.
  setvbuf(full, nullptr, _IONBF, 0);  // every word reaches the device at once
  Color red = makeColor(kACColorSpaceRGB, {1, 0, 0}, "Red");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(ACColorWriteToFile(red.get(), full, kACFileTypeACO, 2), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "ACColor _ACColorWriteACOToFile error writting colorspace, err:28\n");
  fclose(full);
}

TEST(Aco, TooLongANameIsNotWritten) {
  // The length word is signed and includes the terminator: 32766 letters give 32767 = 7FFF, the
  // largest value, while 32767 letters would need 32768, which the reader takes as negative.
  Color c = makeColor(kACColorSpaceRGB, {1, 0, 0}, std::string(32767, 'n'));
  const std::string path = tempFolder() + "/long.aco";
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(writePalette(makePalette({c.get()}).get(), Format::ACO, path), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("error writting color name length"), std::string::npos) << out;
  EXPECT_FALSE(fileExists(path));
  Color fits = makeColor(kACColorSpaceRGB, {1, 0, 0}, std::string(32766, 'n'));
  Palette back = readBytes(writeToBytes(makePalette({fits.get()}).get(), Format::ACO));
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 1);
  EXPECT_EQ(nameOf(ACPaletteGetColorAtIndex(back.get(), 0)).size(), 32766u);
}

}  // namespace
