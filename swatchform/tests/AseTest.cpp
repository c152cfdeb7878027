// ASE swatch-exchange files, the choice of reader for a palette file and
// files as other palette software writes them.
#include "SwatchformTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace sf_test;

namespace {

// Signature, major version 1 and minor version 0. The 32-bit block count comes after these eight
// bytes, so the first block starts at byte 12.
const Bytes header = hex("'ASEF' 00 01 00 00");

// The length counts the terminating zero, and unlike in ACO no zero word comes before it: u"C"
// gives 00 02 00 43 00 00.
Bytes nameField(const std::u16string& name) {
  return concat({be16((uint16_t)(name.size() + 1)), utf16be(name), be16(0)});
}

// A colour entry as the published layout gives it, with a true block length.
Bytes entry(const std::u16string& name, const char* model, std::initializer_list<float> values, uint16_t type) {
  // The model has four characters, filled up with a space where the name is shorter. The number of
  // values is not stored but follows from the model, so the caller has to pass as many as the
  // model needs.
  Bytes body = concat({nameField(name), hex(std::string("'") + model + "'")});
  for (float v : values)
    body = concat({body, beFloat(v)});
  body = concat({body, be16(type)});
  // The length covers the body alone, not the six bytes of block type and length. "Red" in RGB has
  // 2 + 8 bytes for the name, 4 for the model, 12 for the values and 2 for the type: 28 = 1C.
  return concat({be16(0x0001), be32((uint32_t)body.size()), body});
}

Bytes groupStart(const std::u16string& name) {
  const Bytes body = nameField(name);
  return concat({be16(0xC001), be32((uint32_t)body.size()), body});
}

const Bytes groupEnd = hex("C0 02 00 00 00 00");

// The block count is written as given and may differ from the number of parts; BlockCountIgnored
// relies on that.
Bytes aseFile(uint32_t blocks, std::initializer_list<Bytes> parts) {
  Bytes out = concat({header, be32(blocks)});
  for (const Bytes& p : parts)
    out = concat({out, p});
  return out;
}

// Twelve bytes come before the first block, then six of block head and 28 of body. 1, 0.5 and 0
// have exact float forms, so the coordinates can be compared for equality.
TEST(Ase, OneRedColourIsTheseFortySixBytesAndReadsBack) {
  Color red = makeColor(kACColorSpaceRGB, {1, 0.5, 0}, "Red");
  const Bytes bytes = writeToBytes(makePalette({red.get()}).get(), Format::ASE);
  EXPECT_EQ(hexString(bytes), hexString(hex("41 53 45 46 00 01 00 00 00 00 00 01"
                                            "00 01 00 00 00 1C 00 04 00 52 00 65 00 64 00 00 52 47 42 20"
                                            "3F 80 00 00 3F 00 00 00 00 00 00 00 00 00")));
  Palette back = readBytes(bytes);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 1);
  ACColorRef c = ACPaletteGetColorAtIndex(back.get(), 0);
  EXPECT_EQ(ACColorGetColorSpace(c), kACColorSpaceRGB);
  EXPECT_EQ(nameOf(c), "Red");
  EXPECT_EQ(coordsOf(c), (std::vector<double>{1, 0.5, 0}));
}

struct EntryCase {
  const char* what;
  int32_t space;
  std::vector<double> coords;
  Bytes entry;  // the block as written, name "C"
  // Differs from the space written where the format has no model for it: HSB comes back as RGB and
  // wide CMYK as CMYK.
  int32_t readSpace;
  std::vector<double> readBack;
};

class AseEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(AseEntries, WrittenByTheTableAndReadBack) {
  const EntryCase& c = GetParam();
  Color color = makeColor(c.space, c.coords, "C");
  const Bytes bytes = writeToBytes(makePalette({color.get()}).get(), Format::ASE);
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(hexString(Bytes(bytes.begin() + 12, bytes.end())), hexString(c.entry));
  Palette back = readBytes(bytes);
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 1);
  ACColorRef got = ACPaletteGetColorAtIndex(back.get(), 0);
  EXPECT_EQ(ACColorGetColorSpace(got), c.readSpace);
  EXPECT_EQ(nameOf(got), "C");
  EXPECT_EQ(coordsOf(got), c.readBack);
}

// Has no exact float form. The file holds floats, so the value read back equals (float)third and
// not third.
const double third = 1.0 / 3;

// Lightness is stored as it is, a* and b* on the scale -128..127: x * 255 - 128 turns 0 into -128,
// 1 into 127 and 128/255 into 0. Lab entries are written with colour type 1, the others with 0.
INSTANTIATE_TEST_SUITE_P(
    Spaces, AseEntries,
    ::testing::Values(
        EntryCase{"RGB", 0, {third, 0.25, 1}, entry(u"C", "RGB ", {(float)third, 0.25f, 1}, 0), 0,
                  {(float)third, 0.25, 1}},
        EntryCase{"CMYK", 2, {0, 1, 0.5, 0.2}, entry(u"C", "CMYK", {0, 1, 0.5f, 0.2f}, 0), 2,
                  {0, 1, 0.5, (float)0.2}},
        EntryCase{"LabMid", 7, {0.5, 128.0 / 255, 128.0 / 255}, entry(u"C", "LAB ", {0.5f, 0, 0}, 1), 7,
                  {0.5, (float)(128.0 / 255), (float)(128.0 / 255)}},
        EntryCase{"LabEnds", 7, {1, 0, 1}, entry(u"C", "LAB ", {1, -128, 127}, 1), 7, {1, 0, 1}},
        EntryCase{"Gray", 8, {0.75}, entry(u"C", "Gray", {0.75f}, 0), 8, {0.75}},
        // HSB has no model of its own: its coordinates go under "RGB ".
        EntryCase{"HSB", 1, {0.5, 0.25, 1}, entry(u"C", "RGB ", {0.5f, 0.25f, 1}, 0), 0, {0.5, 0.25, 1}},
        // Four ink values need the model that carries four.
        EntryCase{"WideCMYK", 9, {0.1, 0.2, 0.3, 0.4}, entry(u"C", "CMYK", {0.1f, 0.2f, 0.3f, 0.4f}, 0), 2,
                  {(float)0.1, (float)0.2, (float)0.3, (float)0.4}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Ase, EmptyNameIsTheTerminatorAlone) {
  Color c = makeColor(kACColorSpaceGray, {0}, "");
  const Bytes bytes = writeToBytes(makePalette({c.get()}).get(), Format::ASE);
  EXPECT_EQ(hexString(Bytes(bytes.begin() + 12, bytes.end())),
            hexString(hex("00 01 00 00 00 0E 00 01 00 00 'Gray' 00 00 00 00 00 00")));
  Palette back = readBytes(bytes);
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 1);
  EXPECT_EQ(nameOf(ACPaletteGetColorAtIndex(back.get(), 0)), "");
}

TEST(Ase, FileOfAnotherWriterWithGroupsAndEveryColourType) {
  // Groups leave no trace in the palette: their entries join one flat list in file order, and the
  // group without entries adds nothing. The block count of 8 includes the group starts and ends.
  const Bytes file =
      aseFile(8, {groupStart(u"Brand colours"), entry(u"Brand Cyan", "CMYK", {1, 0, 0, 0}, 1),
                  entry(u"Grau 50 %", "Gray", {0.5f}, 2), entry(u"Lab Rot", "Lab ", {54.29f / 100, 80.81f, 69.89f}, 0),
                  groupEnd, groupStart(u"Empty"), groupEnd, entry(u"Web Blue", "RGB ", {0, 0.4f, 0.8f}, 2)});
  EXPECT_EQ(ACPaletteCanLoadFromData(file.data(), (int32_t)file.size()), 1);
  Palette p = readBytes(file);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(ACPaletteGetColorCount(p.get()), 4);
  const char* names[] = {"Brand Cyan", "Grau 50 %", "Lab Rot", "Web Blue"};
  const int32_t spaces[] = {2, 8, 7, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(nameOf(ACPaletteGetColorAtIndex(p.get(), i)), names[i]);
    EXPECT_EQ(ACColorGetColorSpace(ACPaletteGetColorAtIndex(p.get(), i)), spaces[i]);
  }
  const std::vector<double> lab = coordsOf(ACPaletteGetColorAtIndex(p.get(), 2));
  EXPECT_FLOAT_EQ(lab[0], 0.5429f);
  EXPECT_FLOAT_EQ(lab[1], (80.81f + 128) / 255);
  EXPECT_FLOAT_EQ(lab[2], (69.89f + 128) / 255);
}

// The colour type, the last word of an entry, must not change what is read, so the three entries
// differ in it alone, apart from their names.
TEST(Ase, ColourTypesReadAlikeAndBothLabSpellingsAreLab) {
  for (const char* model : {"LAB ", "Lab "}) {
    const Bytes file = aseFile(3, {entry(u"S", model, {0.5f, 10, -20}, 1), entry(u"G", model, {0.5f, 10, -20}, 0),
                                   entry(u"N", model, {0.5f, 10, -20}, 2)});
    Palette p = readBytes(file);
    ASSERT_EQ(ACPaletteGetColorCount(p.get()), 3) << model;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ACColorGetColorSpace(ACPaletteGetColorAtIndex(p.get(), i)), kACColorSpaceLab);
      EXPECT_EQ(coordsOf(ACPaletteGetColorAtIndex(p.get(), i)), coordsOf(ACPaletteGetColorAtIndex(p.get(), 0)));
    }
  }
}

// The model is printed with all four characters, hence the space before the line end. "Y" shows
// that the unknown entry was consumed with three values, like RGB, and that reading went on at the
// next block.
TEST(Ase, UnknownModelIsReportedAndReadAsRgb) {
  const Bytes file = aseFile(2, {entry(u"X", "HSV ", {0.1f, 0.2f, 0.3f}, 0), entry(u"Y", "RGB ", {1, 1, 1}, 0)});
  ::testing::internal::CaptureStdout();
  Palette p = readBytes(file);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Unknown colorspace HSV \n");
  ASSERT_EQ(ACPaletteGetColorCount(p.get()), 2);
  EXPECT_EQ(ACColorGetColorSpace(ACPaletteGetColorAtIndex(p.get(), 0)), kACColorSpaceRGB);
  EXPECT_EQ(nameOf(ACPaletteGetColorAtIndex(p.get(), 1)), "Y");
}

struct AseFileCase {
  const char* what;
  Bytes file;
  // 0 is a different result from -1: a palette is given, but it holds no colours.
  int count;  // -1: null
};

class AseFiles : public ::testing::TestWithParam<AseFileCase> {};

TEST_P(AseFiles, ReadAsTheLayoutAllows) {
  Palette p = readBytes(GetParam().file);
  if (GetParam().count < 0) {
    EXPECT_EQ(p, nullptr);
    return;
  }
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ACPaletteGetColorCount(p.get()), GetParam().count);
}

// Cases also use parts of it. Without its first six bytes, the block type and length, it can
// follow a false length. Without its last three it ends inside the third value, since the colour
// type takes the last two.
const Bytes red = entry(u"Red", "RGB ", {1, 0, 0}, 0);

// Blocks of other types are skipped by their length, and one that reaches past the end stops the
// reading with the colours found so far, here none. Colour entries are read field by field
// whatever their length says. In GroupStartInsideAGroup the bytes C0 01 00 00 00 06 are taken as
// the end of A. The name of B then reads as block type 0002 with length 00420000, which lies past
// the end, so only the first red remains.
INSTANTIATE_TEST_SUITE_P(
    Files, AseFiles,
    ::testing::Values(
        AseFileCase{"HeaderOnly", aseFile(0, {}), 0},
        AseFileCase{"BlockCountIgnored", aseFile(99, {red}), 1},
        AseFileCase{"EndsInsideEntry", concat({aseFile(1, {}), Bytes(red.begin(), red.end() - 3)}), -1},
        AseFileCase{"Major2", hex("'ASEF' 00 02 00 00 00 00 00 00"), -1},
        AseFileCase{"FourBytes", hex("'ASEF'"), -1},
        AseFileCase{"FiveBytes", hex("'ASEF' 00"), -1},
        AseFileCase{"TrailingBytes", concat({aseFile(1, {red}), hex("00 01 00")}), 1},
        AseFileCase{"GroupWithoutEnd", aseFile(2, {groupStart(u"G"), red}), -1},
        AseFileCase{"GroupEndAtTopLevelSkipped", aseFile(2, {groupEnd, red}), 1},
        AseFileCase{"OtherBlockSkippedByLength", aseFile(2, {hex("00 05 00 00 00 03 AA BB CC"), red}), 1},
        AseFileCase{"HugeBlockEndsTheReading", aseFile(2, {hex("00 07 7F FF FF FF 00 00"), red}), 0},
        AseFileCase{"EntryLengthIsNotTrusted", aseFile(2, {hex("00 01 7F FF FF FF"), Bytes(red.begin() + 6, red.end()), red}), 2},
        AseFileCase{"HugeNameLength", aseFile(1, {hex("00 01 00 00 00 20 FF FF 00 41 00 42")}), -1},
        AseFileCase{"GroupNameCutShort", aseFile(1, {hex("C0 01 00 00 00 10 7F FF 00 41")}), -1},
        AseFileCase{"GroupHeaderCutShort", aseFile(1, {hex("C0 01 00 00")}), -1},
        // The six bytes after a group's entries are taken as its end unread.
        AseFileCase{"GroupStartInsideAGroup", aseFile(5, {groupStart(u"A"), red, groupStart(u"B"), red, groupEnd}), 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Ase, EveryCutOfAValidFileReadsWithoutHarm) {
  const Bytes full = aseFile(4, {groupStart(u"G"), red, entry(u"L", "LAB ", {0.5f, 1, 2}, 1), groupEnd, red});
  for (size_t n = 0; n <= full.size(); ++n) {
    Palette p = readBytes(Bytes(full.begin(), full.begin() + (long)n));
    if (p) {
      EXPECT_LE(ACPaletteGetColorCount(p.get()), 3) << n;
    }
  }
  // Without this check a reader that gave null for each length would pass the loop.
  EXPECT_EQ(ACPaletteGetColorCount(readBytes(full).get()), 3);
}

TEST(Ase, LongestNamesNeedAndGetTheFullBlockLength) {
  // With the terminator the name takes 65534 bytes. Adding 2 for its length, 4 for the model, 12
  // for the values and 2 for the type makes 65554 = 10012 in hexadecimal, more than sixteen bits
  // hold. The second colour shows that reading goes on at the right byte.
  Color longest = makeColor(kACColorSpaceRGB, {1, 0, 0}, std::string(32766, 'n'));
  Color next = makeColor(kACColorSpaceGray, {0.5}, "after");
  const Bytes bytes = writeToBytes(makePalette({longest.get(), next.get()}).get(), Format::ASE);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(hexString(Bytes(bytes.begin() + 12, bytes.begin() + 18)), "00 01 00 01 00 12");  // 65554 bytes
  Palette back = readBytes(bytes);
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 2);
  EXPECT_EQ(nameOf(ACPaletteGetColorAtIndex(back.get(), 0)).size(), 32766u);
  EXPECT_EQ(nameOf(ACPaletteGetColorAtIndex(back.get(), 1)), "after");

  // One more letter would make the name's length word 32768; the writer then returns 0 and leaves
  // no file.
  Color tooLong = makeColor(kACColorSpaceRGB, {1, 0, 0}, std::string(32767, 'n'));
  const std::string path = tempFolder() + "/long.ase";
  EXPECT_EQ(writePalette(makePalette({tooLong.get()}).get(), Format::ASE, path), 0);
  EXPECT_FALSE(fileExists(path));
}

// ---- Choosing the reader ----

TEST(PaletteFile, VersionTwoAcoIsReadButNotOfferedAsLoadable) {
  // A version-2 block with no version-1 block before it. The last two zero bytes of the hex text
  // are the word in front of the name length, which nameField does not write.
  const Bytes aco = concat({hex("00 02 00 01 00 00 FF FF 00 00 00 00 00 00 00 00"), nameField(u"R")});
  Palette p = readBytes(aco);
  ASSERT_EQ(ACPaletteGetColorCount(p.get()), 1);
  EXPECT_EQ(nameOf(ACPaletteGetColorAtIndex(p.get(), 0)), "R");
  EXPECT_EQ(ACPaletteCanLoadFromData(aco.data(), (int32_t)aco.size()), 0);
}

// Fewer than six bytes are refused here even where the reader would give a palette, as it does for
// 00 01. The version counts as well as the signature: 'ASEF' and '8BCB' both need a 1 after them.
TEST(PaletteFile, CanLoadFromDataLooksAtTheFirstSixBytes) {
  const std::pair<Bytes, int32_t> cases[] = {
      {hex("'ASEF' 00 01"), 1}, {hex("'ASEF' 00 02"), 0}, {hex("'8BCB' 00 01"), 1}, {hex("'8BCB' 00 00"), 0},
      {hex("00 01 00 00 00 02"), 1}, {hex("00 02 00 00 00 00"), 0}, {hex("'hello world'"), 0},
      {hex("'ASEF' 00"), 0}, {hex("00 01"), 0}};
  for (const auto& [bytes, expected] : cases)
    EXPECT_EQ(ACPaletteCanLoadFromData(bytes.data(), (int32_t)bytes.size()), expected) << hexString(bytes);
  EXPECT_EQ(ACPaletteCanLoadFromData(nullptr, 10), 0);
}

TEST(PaletteFile, PathThatCannotBeOpenedIsReportedAndGivesNull) {
  const std::string path = tempFolder() + "/missing.ase";
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(ACPaletteCreateWithFile(str(path).get()), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ACPalette ACPaletteCreateWithFile error opening file, err:2\n");
}

struct CrossCase {
  int32_t space;
  std::vector<double> coords;
};

class EveryFormat : public ::testing::TestWithParam<std::tuple<Format, CrossCase>> {};

// Each colour space through each format that holds it, several colours and
// names outside ASCII.
TEST_P(EveryFormat, PalettesRoundTrip) {
  const auto [format, c] = GetParam();
  Color first = makeColor(c.space, c.coords, "Première 1");
  Color second = makeColor(c.space, c.coords, "第二 2");
  Palette p = makePalette({first.get(), second.get()});
  const Bytes bytes = writeToBytes(p.get(), format);
  ASSERT_FALSE(bytes.empty());
  Palette back = readBytes(bytes);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(ACPaletteGetColorCount(back.get()), 2);
  // ACB cuts each component to one byte, the coarsest ACO step is 1/10000 for gray and Lab
  // lightness, and ASE loses only the rounding from double to float.
  const double tolerance = format == Format::ACB ? 1.0 / 255 : format == Format::ACO ? 1e-4 : 1e-6;
  for (int i = 0; i < 2; ++i) {
    ACColorRef got = ACPaletteGetColorAtIndex(back.get(), i);
    EXPECT_EQ(ACColorGetColorSpace(got), c.space);
    EXPECT_EQ(nameOf(got), nameOf(ACPaletteGetColorAtIndex(p.get(), i)));
    const std::vector<double> v = coordsOf(got);
    for (size_t k = 0; k < c.coords.size(); ++k)
      EXPECT_NEAR(v[k], c.coords[k], tolerance) << formatName(format) << " " << k;
  }
}

// The pairs are listed by hand because the formats do not hold the same spaces. Gray is not paired
// with ACB, and HSB and wide CMYK are absent: ACO refuses to write them, and ASE reads them back
// in another space.
INSTANTIATE_TEST_SUITE_P(
    Formats, EveryFormat,
    ::testing::Values(std::make_tuple(Format::ACO, CrossCase{0, {0.9, 0.1, 0.45}}),
                      std::make_tuple(Format::ACO, CrossCase{2, {0.9, 0.1, 0.45, 0.3}}),
                      std::make_tuple(Format::ACO, CrossCase{7, {0.9, 0.1, 0.45}}),
                      std::make_tuple(Format::ACO, CrossCase{8, {0.45}}),
                      std::make_tuple(Format::ACB, CrossCase{0, {0.9, 0.1, 0.45}}),
                      std::make_tuple(Format::ACB, CrossCase{2, {0.9, 0.1, 0.45, 0.3}}),
                      std::make_tuple(Format::ACB, CrossCase{7, {0.9, 0.1, 0.45}}),
                      std::make_tuple(Format::ASE, CrossCase{0, {0.9, 0.1, 0.45}}),
                      std::make_tuple(Format::ASE, CrossCase{2, {0.9, 0.1, 0.45, 0.3}}),
                      std::make_tuple(Format::ASE, CrossCase{7, {0.9, 0.1, 0.45}}),
                      std::make_tuple(Format::ASE, CrossCase{8, {0.45}})));

}  // namespace

// A value that is not a finite number is no colour: a file holding one is
// refused, in a group or outside, and a palette whose value would be written
// as one is not written.
TEST(Ase, NonFiniteValuesAreRefusedReadingAndWriting) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const float bad : {nan, inf, -inf}) {
    EXPECT_EQ(readBytes(aseFile(1, {entry(u"X", "RGB ", {0.5f, bad, 0}, 0)})), nullptr) << bad;
    EXPECT_EQ(readBytes(aseFile(3, {groupStart(u"G"), entry(u"X", "Gray", {bad}, 0), groupEnd})), nullptr) << bad;
    // One bad value between two good entries refuses the whole file, not just that entry.
    EXPECT_EQ(readBytes(aseFile(3, {red, entry(u"L", "LAB ", {50, bad, 1}, 1), red})), nullptr) << bad;
  }
  // A finite value far outside 0..1 is accepted: the rule is about being finite, not about range.
  EXPECT_NE(readBytes(aseFile(1, {entry(u"X", "RGB ", {0.5f, 1e30f, 0}, 0)})), nullptr);
  // 1e300 is finite as a double but lies beyond the range of float, so a check of the double alone
  // would let it through.
  for (const double bad : {double(nan), double(inf), 1e300}) {
    Color c = makeColor(kACColorSpaceRGB, {0.5, bad, 0}, "X");
    EXPECT_TRUE(writeToBytes(makePalette({c.get()}).get(), Format::ASE).empty()) << bad;
  }
}
