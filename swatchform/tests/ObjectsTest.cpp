// Colours, palettes, strings and byte order: the records and their rules of
// ownership.
#include "SwatchformTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sf_test;

namespace {

// One colour space code and the number of coordinates a colour in it must have.
struct SpaceCase {
  int32_t code;
  int32_t coordinates;  // 0: no colour space
};

class ColourCreation : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(ColourCreation, KnownSpacesGiveZeroedNamedColoursOthersNull) {
  const SpaceCase c = GetParam();
  Color color(ACColorCreateWithColorSpace(c.code));
  if (c.coordinates == 0) {
    EXPECT_EQ(color, nullptr);
    return;
  }
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(ACColorGetColorSpace(color.get()), c.code);
  EXPECT_EQ(ACColorGetCoordinateCount(color.get()), c.coordinates);
  // coordsOf returns as many values as the colour reports, so space 2 is compared with four zeros.
  EXPECT_EQ(coordsOf(color.get()), std::vector<double>(c.coordinates, 0.0));
  EXPECT_EQ(nameOf(color.get()), "Untitled Color");
  EXPECT_EQ(shortNameOf(color.get()), "Untitled Color");
  EXPECT_NE(color->name, color->shortName);  // two separate strings
}

// Codes 0, 1, 2, 7, 8 and 9 are accepted. The rest cover the whole gap from 3 to 6 and the first
// code beyond either end.
INSTANTIATE_TEST_SUITE_P(Spaces, ColourCreation,
                         ::testing::Values(SpaceCase{0, 3}, SpaceCase{1, 3}, SpaceCase{2, 4}, SpaceCase{7, 3},
                                           SpaceCase{8, 1}, SpaceCase{9, 4}, SpaceCase{3, 0}, SpaceCase{4, 0},
                                           SpaceCase{5, 0}, SpaceCase{6, 0}, SpaceCase{10, 0},
                                           SpaceCase{-1, 0}));

TEST(Colour, SetCoordinatesWithTheWrongCountChangesNothing) {
  Color cmyk = makeColor(kACColorSpaceCMYK, {0.1, 0.2, 0.3, 0.4}, "C");
  const double three[3] = {0.9, 0.9, 0.9};
  // Three values for a colour of four are refused as a whole; the first three are not overwritten.
  ACColorSetCoordinates(cmyk.get(), three, 3);
  EXPECT_EQ(coordsOf(cmyk.get()), (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
  const double outside[4] = {-0.5, 1.5, 2, 0};  // the library never clamps
  ACColorSetCoordinates(cmyk.get(), outside, 4);
  EXPECT_EQ(coordsOf(cmyk.get()), (std::vector<double>{-0.5, 1.5, 2, 0}));
}

TEST(Colour, SetNameSetsBothNamesAndSetShortNameOnlyTheShortOne) {
  Color c(ACColorCreateWithColorSpace(kACColorSpaceRGB));
  String name = str("Warm Red");
  ACColorSetName(c.get(), name.get());
  EXPECT_EQ(nameOf(c.get()), "Warm Red");
  EXPECT_EQ(shortNameOf(c.get()), "Warm Red");
  EXPECT_NE(c->name, name.get());  // a copy, never the caller's string
  // The temporary string is gone by the end of this statement, so the check below passes only if
  // the colour keeps a copy.
  ACColorSetShortName(c.get(), str("Red").get());
  EXPECT_EQ(nameOf(c.get()), "Warm Red");
  EXPECT_EQ(shortNameOf(c.get()), "Red");
  // Null removes the short name, and the copy function then returns null, not an empty string.
  ACColorSetShortName(c.get(), nullptr);
  EXPECT_EQ(ACColorCopyShortName(c.get()), nullptr);
}

TEST(Colour, CopiedNameIsSeparateFromTheColour) {
  Color c = makeColor(kACColorSpaceRGB, {1, 0, 0}, "Red");
  String copy(ACColorCopyName(c.get()));
  // Appending changes the string in place. If the copy shared its text with the colour, the
  // colour's name would change as well.
  ACStringAppendString(copy.get(), str(" Dark").get());
  EXPECT_EQ(text(copy.get()), "Red Dark");
  EXPECT_EQ(nameOf(c.get()), "Red");
}

TEST(Palette, NewPaletteHasBookId3000AndNothingElse) {
  Palette p(ACPaletteCreate());
  EXPECT_EQ(p->refCount, 1);
  EXPECT_EQ(ACPaletteGetBookId(p.get()), 3000);
  EXPECT_EQ(ACPaletteGetColorCount(p.get()), 0);
  EXPECT_EQ(ACPaletteCopyPrefix(p.get()), nullptr);
  EXPECT_EQ(ACPaletteCopyPostfix(p.get()), nullptr);
  // An empty palette has no valid index, so even 0 gives null.
  EXPECT_EQ(ACPaletteGetColorAtIndex(p.get(), 0), nullptr);
}

// Uses raw references so that each release happens at a chosen point. The colour's count goes from
// 1 at creation to 3 after two additions, then to 2 when the caller lets go.
TEST(Palette, ColourAddedTwiceLivesUntilThePaletteReleasesBothEntries) {
  ACColorRef c = ACColorCreateWithColorSpace(kACColorSpaceGray);
  ACPaletteRef p = ACPaletteCreate();
  ACPaletteAddColor(p, c);
  ACPaletteAddColor(p, c);
  EXPECT_EQ(c->refCount, 3);
  ACColorRelease(c);  // the caller's reference
  EXPECT_EQ(c->refCount, 2);
  EXPECT_EQ(ACPaletteGetColorCount(p), 2);
  EXPECT_EQ(ACPaletteGetColorAtIndex(p, 0), c);
  EXPECT_EQ(ACPaletteGetColorAtIndex(p, 1), c);
  EXPECT_EQ(nameOf(ACPaletteGetColorAtIndex(p, 1)), "Untitled Color");  // still alive
  // Retain returns its argument and raises the count to 2. The first release below brings it back
  // to 1, which is why the palette may still be read after it.
  EXPECT_EQ(ACPaletteRetain(p), p);
  ACPaletteRelease(p);
  EXPECT_EQ(p->refCount, 1);
  ACPaletteRelease(p);  // releases the colour twice; the sanitizers see any leak or double free
}

TEST(Palette, ColourAtIndexOutsideThePaletteIsNull) {
  Color a = makeColor(kACColorSpaceRGB, {0, 0, 0}, "A");
  Color b = makeColor(kACColorSpaceRGB, {1, 1, 1}, "B");
  Palette p = makePalette({a.get(), b.get()});
  // Valid indexes run from 0 to the count minus one, here 0 and 1, so both neighbours of that
  // range are tried.
  EXPECT_EQ(ACPaletteGetColorAtIndex(p.get(), -1), nullptr);
  EXPECT_EQ(ACPaletteGetColorAtIndex(p.get(), 2), nullptr);
  // The very same object comes back, not a copy, and without a reference for the caller to
  // release.
  EXPECT_EQ(ACPaletteGetColorAtIndex(p.get(), 1), b.get());
  EXPECT_EQ(p->colors[0], a.get());
}

TEST(Palette, PrefixAndPostfixAreCopiesAndNullClearsThem) {
  Palette p(ACPaletteCreate());
  String prefix = str("PANTONE ");
  ACPaletteSetPrefix(p.get(), prefix.get());
  ACPaletteSetPostfix(p.get(), str(" C").get());
  EXPECT_NE(p->prefix, prefix.get());
  // The copy functions hand over a new string, so the result is wrapped to be released after the
  // comparison.
  EXPECT_EQ(text(String(ACPaletteCopyPrefix(p.get())).get()), "PANTONE ");
  EXPECT_EQ(text(String(ACPaletteCopyPostfix(p.get())).get()), " C");
  ACPaletteSetPrefix(p.get(), nullptr);
  EXPECT_EQ(ACPaletteCopyPrefix(p.get()), nullptr);
  // The id is stored as given, with no range check: a negative one comes back unchanged.
  ACPaletteSetBookId(p.get(), -7);
  EXPECT_EQ(ACPaletteGetBookId(p.get()), -7);
}

// ---- Strings ----

TEST(String, RetainAndReleaseCountAndNullIsHarmless) {
  EXPECT_EQ(ACStringRetain(nullptr), nullptr);
  ACStringRelease(nullptr);
  EXPECT_EQ(ACStringCopy(nullptr), nullptr);
  ACStringRef s = ACStringCreate();
  EXPECT_EQ(s->refCount, 1);
  EXPECT_EQ(ACStringRetain(s), s);
  EXPECT_EQ(s->refCount, 2);
  ACStringRelease(s);
  ACStringRelease(s);
}

// Components must hold exactly count entries and at least one, since the test sizes its array by
// count and compares the last entry.
struct SplitCase {
  const char* text;
  const char* separator;
  int32_t count;
  std::vector<std::string> components;
};

class StringSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StringSplit, CountsComponentsAndCopiesTheLast) {
  const SplitCase c = GetParam();
  String s = str(c.text), sep = str(c.separator);
  EXPECT_EQ(ACStringGetNumberOfComponentsSeparatedByString(s.get(), sep.get()), c.count);
  EXPECT_EQ(text(String(ACStringCopyLastComponentSeparatedByString(s.get(), sep.get())).get()),
            c.components.back());
  // The caller provides the array, and the library fills it without being told its size. It must
  // therefore be sized from the component count first.
  std::vector<ACStringRef> parts((size_t)c.count, nullptr);
  // Starts at a value no split can give, so a count that was never written is noticed.
  int32_t n = -1;
  ACStringCopyComponentsSeparatedByString(s.get(), sep.get(), parts.data(), &n);
  ASSERT_EQ(n, c.count);
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_EQ(text(parts[(size_t)i]), c.components[(size_t)i]);
    // Each component is a string of its own that the caller has to release.
    ACStringRelease(parts[(size_t)i]);
  }
}

// There is always one component more than separators, so an empty text gives one empty component
// and "==" gives three. Matching runs from left to right without overlap: in "a::b:::c" the first
// two of the three colons are the separator and the third stays in ":c".
INSTANTIATE_TEST_SUITE_P(
    Texts, StringSplit,
    ::testing::Values(SplitCase{"a=b=c", "=", 3, {"a", "b", "c"}}, SplitCase{"abc", "=", 1, {"abc"}},
                      SplitCase{"key=", "=", 2, {"key", ""}}, SplitCase{"", "=", 1, {""}},
                      SplitCase{"==", "=", 3, {"", "", ""}}, SplitCase{"a::b:::c", "::", 3, {"a", "b", ":c"}},
                      SplitCase{"Grün=Blau", "=", 2, {"Grün", "Blau"}}));

TEST(String, LastPathComponentIsTheFileNameWithItsExtension) {
  String s = str("/home/someone/Swatches/Autumn 2024.ase");
  EXPECT_EQ(text(String(ACStringCopyLastPathComponent(s.get())).get()), "Autumn 2024.ase");
}

TEST(String, CharacterAtIndexIsAsciiOrZero) {
  String s = str("Ab~");
  EXPECT_EQ(ACStringGetCharacterAtIndex(s.get(), 0), 'A');
  EXPECT_EQ(ACStringGetCharacterAtIndex(s.get(), 2), '~');
  // Index 3 equals the length. It gives zero like any other index outside the text.
  EXPECT_EQ(ACStringGetCharacterAtIndex(s.get(), 3), 0);
  EXPECT_EQ(ACStringGetCharacterAtIndex(s.get(), -1), 0);
  // A single character outside ASCII makes every index give zero, even that of the plain C at the
  // start. The loop also runs one past the last of the five characters.
  String accented = str("Cafés");
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_EQ(ACStringGetCharacterAtIndex(accented.get(), i), 0) << i;
}

TEST(String, CopyCStringConvertsIntoAZeroFilledBufferOrGivesNull) {
  String s = str("Grün 😀");  // 7 code units: the emoji is a surrogate pair
  EXPECT_EQ(ACStringGetLength(s.get()), 7);
  // An upper bound, not the exact size: three bytes for each of the 7 units makes 21, although
  // this text needs only 10 in UTF-8.
  EXPECT_EQ(ACStringGetNumberOfBytesForEncoding(s.get(), kACStringEncodingUTF8), 21);
  EXPECT_EQ(ACStringGetNumberOfBytesForEncoding(s.get(), kACStringEncodingUTF16), 14);
  EXPECT_EQ(ACStringGetNumberOfBytesForEncoding(s.get(), kACStringEncodingASCII), 7);

  char* utf8 = ACStringCopyCString(s.get(), kACStringEncodingUTF8);
  ASSERT_NE(utf8, nullptr);
  EXPECT_STREQ(utf8, "Grün 😀");
  // The bytes after the text are zero up to four beyond the bound, so indexes 10 to 24 are
  // checked.
  for (size_t i = std::strlen(utf8); i < 21 + 4; ++i)
    EXPECT_EQ(utf8[i], 0) << i;
  free(utf8);

  char* utf16 = ACStringCopyCString(s.get(), kACStringEncodingUTF16);
  ASSERT_NE(utf16, nullptr);
  // Nine units are 18 bytes, the bound of 14 plus the four spare bytes. Units 7 and 8 are thus the
  // zero padding after the text.
  uint16_t units[9];
  std::memcpy(units, utf16, sizeof units);
  EXPECT_EQ(units[2], 0x00FC);  // host order
  EXPECT_EQ(units[5], 0xD83D);
  EXPECT_EQ(units[7], 0);
  EXPECT_EQ(units[8], 0);
  free(utf16);

  // ASCII has no form for the ü or the emoji. The conversion fails as a whole, although the byte
  // count above was given without complaint.
  EXPECT_EQ(ACStringCopyCString(s.get(), kACStringEncodingASCII), nullptr);
  EXPECT_EQ(ACStringCopyCString(nullptr, kACStringEncodingUTF8), nullptr);
  // A low surrogate with no high one before it can be stored as a string but has no UTF-8 form, so
  // the failure shows up only on conversion.
  const uint16_t lone[2] = {'a', 0xDC00};
  String broken(ACStringCreateWithBytes(lone, 4, kACStringEncodingUTF16));
  EXPECT_EQ(ACStringCopyCString(broken.get(), kACStringEncodingUTF8), nullptr);
}

TEST(String, CreationFromBytesKeepsEveryUnitGiven) {
  // The length is given, so the zero byte in the middle is an ordinary character and does not end
  // the text.
  String s(ACStringCreateWithBytes("a\0b", 3, kACStringEncodingUTF8));
  EXPECT_EQ(ACStringGetLength(s.get()), 3);
  // In UTF-16 the end is a zero unit, not a zero byte. On a little-endian host R is stored as 52
  // 00, and a search by bytes would stop after the first one.
  const uint16_t units[] = {'R', 'e', 'd', 0};
  String wide(ACStringCreateWithCString(reinterpret_cast<const char*>(units), kACStringEncodingUTF16));
  EXPECT_EQ(text(wide.get()), "Red");
  String big(ACStringCreateWithBytes("\0R\0e", 4, kACStringEncodingUTF16BE));
  EXPECT_EQ(text(big.get()), "Re");
  String platform(ACStringCreateWithPlatformString("Blau"));
  EXPECT_EQ(text(platform.get()), "Blau");
  String ascii(ACStringCreateWithCString("Gray 50", kACStringEncodingASCII));
  EXPECT_EQ(text(ascii.get()), "Gray 50");
  String appended = str("Ab");
  // Source and target are the same string. An append that read its source while growing the target
  // could run on into what it had just added.
  ACStringAppendString(appended.get(), appended.get());
  EXPECT_EQ(text(appended.get()), "AbAb");
}

TEST(String, WideStringsAreNotConverted) {
  String s(ACStringCreateWithWideString(L"ignored"));
  // The input is dropped, but the result is a real, empty string that must be released. In the
  // other direction the answer is null.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->refCount, 1);
  EXPECT_EQ(ACStringGetLength(s.get()), 0);
  EXPECT_EQ(ACStringCopyWideString(str("x").get()), nullptr);
}

TEST(String, ShowWritesTheTextToStandardError) {
  ::testing::internal::CaptureStderr();
  ACStringShow(str("Grün").get());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "{ ACStringRef contents = Grün }\n");
}

TEST(String, OpenAsFileOpensByUtf8PathOrGivesNull) {
  const std::string path = tempFolder() + "/Grün.txt";
  FILE* f = ACStringOpenAsFile(str(path).get(), str("wb").get());
  ASSERT_NE(f, nullptr);
  fputs("x", f);
  fclose(f);
  // The quoted x in hex() notation is the single byte written above.
  EXPECT_EQ(readFile(path), hex("'x'"));
  // The folder does not exist, so the file cannot be opened and the result is null.
  EXPECT_EQ(ACStringOpenAsFile(str(tempFolder() + "/missing/x").get(), str("rb").get()), nullptr);
}

// ---- Byte order ----

TEST(ByteOrder, SwapsInPlace) {
  unsigned char four[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ACSwabLong(four);
  EXPECT_EQ(0, std::memcmp(four, "\x04\x03\x02\x01\x05\x06\x07\x08", 8));  // of 64 bits only the first four bytes
  // A second swap undoes the first. The cast only satisfies the parameter type, and again just
  // four bytes are touched.
  ACBSwabLong(reinterpret_cast<long*>(four));
  EXPECT_EQ(0, std::memcmp(four, "\x01\x02\x03\x04\x05\x06\x07\x08", 8));

  int16_t shorts[2] = {0x0102, 0x0304};
  // A count of zero or below leaves the array alone, so both values must still be as written.
  ACSwabShorts(shorts, 0);
  ACBSwabShorts(shorts, -1);
  EXPECT_EQ(shorts[0], 0x0102);
  ACSwabShorts(shorts, 2);
  EXPECT_EQ(shorts[0], 0x0201);
  EXPECT_EQ(shorts[1], 0x0403);
  ACBSwabShort(&shorts[0]);
  EXPECT_EQ(shorts[0], 0x0102);
  uint16_t u = 0xFF00;
  ACSwabUShort(&u);
  EXPECT_EQ(u, 0x00FF);
  ACBSwabUShort(&u);
  EXPECT_EQ(u, 0xFF00);

  float f[2] = {1.0f, 0.5f};
  ACSwabFloats(f, 2);
  unsigned char raw[8];
  // Swapped floats are compared as raw bytes, since they no longer hold meaningful numbers. On a
  // little-endian host 1.0f lies in memory as 00 00 80 3F and becomes 3F 80 00 00.
  std::memcpy(raw, f, 8);
  EXPECT_EQ(hexString(Bytes(raw, raw + 8)), "3F 80 00 00 3F 00 00 00");
  // Both families of functions reverse the bytes in the same way, so one undoes the other.
  ACBSwabFloats(f, 2);
  ACSwabFloat(&f[0]);
  ACBSwabFloat(&f[0]);
  EXPECT_EQ(f[0], 1.0f);
  EXPECT_EQ(f[1], 0.5f);
}

TEST(FileName, WithoutExtensionIsTheFirstRunWithoutAFullStop) {
  // Full stops at the start are skipped and the name ends at the next one: "..hidden.ase" gives
  // "hidden" and "a.b.c" gives "a". With nothing but full stops the result is empty.
  const std::pair<const char*, const char*> cases[] = {
      {"Red.aco", "Red"}, {"..hidden.ase", "hidden"}, {"plain", "plain"}, {"...", ""}, {"", ""}, {"a.b.c", "a"}};
  for (const auto& [in, out] : cases) {
    char buffer[4096];
    // Filling the buffer first means a missing terminator shows up as trailing x characters.
    std::memset(buffer, 'x', sizeof buffer);
    _filenameWithoughExt(in, buffer);
    EXPECT_STREQ(buffer, out) << in;
  }
  std::string longName(6000, 'n');
  // The function is not told the buffer size, so a caller must provide 4096 bytes. The 6000
  // characters are cut to 4095 plus the terminator.
  std::vector<char> buffer(4096);
  _filenameWithoughExt(longName.c_str(), buffer.data());
  EXPECT_EQ(std::strlen(buffer.data()), 4095u);
}

}  // namespace
