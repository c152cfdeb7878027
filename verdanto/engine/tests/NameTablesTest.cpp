// The name tables of layouts, paper formats and orientations, and the colour
// names of Lab values.
#include "EngineFixture.h"
#include "Errors.h"
#include "KvColorRef.h"

using namespace enginetest;

// Digit text goes through its own mapping and is not the code itself: "6" gives 8 and "9" gives
// 13, while "8" gives -1. Names match in either case, so "zadav 2" gives 4, but a space before or
// after the name makes it unknown.
TEST(NameTables, LayoutTypes) {
  const struct { const char* text; int code; } cases[] = {
      {"Unknown", -1}, {"", -1}, {"-1", -1}, {"6", 8}, {"8", -1}, {"3", 3}, {"4", 4}, {"9", 13}, {"10", 14},
      {"QeSorta 2", 13}, {"QeSorta", 13}, {"qesorta 2 xl", 14}, {"zadav 2", 4}, {"ZaDav3(LA)", 5},
      {"ZaDav3(SA)", 6}, {"QeTarvo3(LA)", 10}, {" ZaDav 2", -1}, {"ZaDav 2 ", -1}, {"Tabula", 18}};
  for (const auto& c : cases)
    EXPECT_EQ(Vantor::LookupInstrumentLayoutType(c.text), c.code) << c.text;
  EXPECT_EQ(Vantor::StringValue(13), "QeSorta");
  EXPECT_EQ(Vantor::StringValue(7), "Unknown");
  EXPECT_EQ(Vantor::StringValue(19), "Unknown");
  EXPECT_EQ(Vantor::StringValue(-2), "Unknown");
  // Round trip over the whole code range. 7 is a gap inside it: its name is "Unknown", which looks
  // up as -1, so that code cannot come back as itself.
  for (int code = -1; code <= 18; ++code)
    EXPECT_EQ(Vantor::LookupInstrumentLayoutType(Vantor::StringValue(code)), code == 7 ? -1 : code) << code;
}

TEST(NameTables, PaperFormatsAndOrientations) {
  // Unlike the layouts, a format does not accept its number: "A4" gives 2 but "2" gives -1. Three
  // spellings share code 17, and the inner space in "A3 +" is enough to miss "A3+".
  const struct { const char* text; int code; } formats[] = {
      {"Unknown", -1}, {"", -1}, {"-1", -1}, {"2", -1}, {"A4", 2}, {"a3+", 4}, {"A3 +", -1},
      {"Ledger", 17}, {"Tabloid", 17}, {"11x17", 17}, {"Monarch", 25}, {"B5_JIS", 7}};
  for (const auto& c : formats)
    EXPECT_EQ(Vantor::LookupPaperFormat(c.text), c.code) << c.text;
  // This range has no gap, so each code must survive the trip, including 17 with its several
  // spellings.
  for (int code = -1; code <= 25; ++code)
    EXPECT_EQ(Vantor::LookupPaperFormat(Vantor::PaperFormatName(code)), code);
  // Orientations do accept their numbers, but "2" lies past the last code and gives -1.
  const struct { const char* text; int code; } orientations[] = {
      {"Unknown", -1}, {"", -1}, {"-1", -1}, {"PORTRAIT", 0}, {"0", 0}, {"landscape", 1}, {"1", 1}, {"2", -1}};
  for (const auto& c : orientations)
    EXPECT_EQ(Vantor::LookupPaperOrientation(c.text), c.code) << c.text;
  for (int code = -1; code <= 1; ++code)
    EXPECT_EQ(Vantor::LookupPaperOrientation(Vantor::PaperOrientationName(code)), code);
}

using FakeNames = FakeEngine;
using RealNames = RealEngine;

TEST_F(FakeNames, CentroidNames) {
  auto c = std::make_shared<KvColorRef>(QVector<double>{50, 0, 0}, 1);
  setInt("KvLookupCentroidIndexLab", 12);
  setText("KvLookupCentroidName", "Slate");
  EXPECT_EQ(Vantor::LookupCentroidNameFromLab(c), "Slate");
  EXPECT_EQ(calls("KvLookupCentroidName"), QStringList{"KvLookupCentroidName 12"});
  // Index 0 stands for no centroid. The name is then empty and the engine is not asked for one,
  // which is why the call count stays at 1.
  setInt("KvLookupCentroidIndexLab", 0);
  EXPECT_EQ(Vantor::LookupCentroidNameFromLab(c), "");
  EXPECT_EQ(countOf("KvLookupCentroidName"), 1);
  setInt("KvLookupCentroidIndexLab", 3);
  setError("KvLookupCentroidName", 48);
  EXPECT_EQ(Vantor::LookupCentroidNameFromLab(c), "");
  EXPECT_EQ(Vantor::LastError, 48);
  // The scripted index is still 3, yet a failed lookup reports 0, the same value as no centroid.
  // LastError tells the two apart.
  setError("KvLookupCentroidIndexLab", 21);
  EXPECT_EQ(Vantor::LookupCentroidIndexLab(c), 0);
  EXPECT_EQ(Vantor::LastError, 21);
  EXPECT_THROW(Vantor::LookupCentroidIndexLab(nullptr), vdt::shell::MissingObjectException);
}

// The exact centroid is left to the engine; an index of 1 or more is what separates a match from
// the 0 of no match.
TEST_F(RealNames, CentroidNameOfALabColour) {
  ASSERT_TRUE(engineHas("KvLookupCentroidIndexLab")) << "the engine lacks KvLookupCentroidIndexLab";
  auto c = std::make_shared<KvColorRef>(QVector<double>{95, 0, 2}, 1);
  const int64_t index = Vantor::LookupCentroidIndexLab(c);
  EXPECT_GE(index, 1);
  EXPECT_FALSE(Vantor::LookupCentroidNameFromLab(c).isEmpty());
}
