/*
 * Exercises sets of four extra ink colours whose defaults live in the program's persistent
 * QSettings under keys made of the set's prefix, a plus sign and the channel, such as "3+1". A new
 * set starts from the stored defaults, and setColor writes them back, so data written through one
 * set reaches sets built later. Tests that expect the built-in inks therefore need a store without
 * entries for their prefix. The text form that toString and fromString exchange is separate and
 * also carries the generation settings, which the stored form leaves out.
 */
#include "core/PlusNColorInfo.h"
#include "core/Product.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {
// Opens the settings under the same two names on each call. QSettings objects for the same names
// in one process see each other's changes at once, so a temporary is enough to read or write.
QSettings store() {
  return QSettings(Product::organizationName(), Product::applicationName());
}

// Compares name, number and Lab with the arguments, but expects the generation settings at their
// fresh values of 50, 50, 2 and true. It therefore fits only colours whose settings were never
// changed or were reset.
void expectChannel(const PlusNColor& c, int channel, const char* name, double L, double a, double b) {
  SCOPED_TRACE(name);
  EXPECT_EQ(c.getChannelNumber(), channel);
  EXPECT_EQ(c.getName(), QString::fromLatin1(name));
  EXPECT_DOUBLE_EQ(c.lab.L(), L);
  EXPECT_DOUBLE_EQ(c.lab.a(), a);
  EXPECT_DOUBLE_EQ(c.lab.b(), b);
  EXPECT_DOUBLE_EQ(c.neutralAmount, 50);
  EXPECT_DOUBLE_EQ(c.hueLikeness, 50);
  EXPECT_EQ(c.separationsRange, 2);
  EXPECT_TRUE(c.preserveGamut);
}
} // namespace

// Channels run from 1 to 4. Any other number tried here gives a fresh colour with an empty name
// and channel -1, so a caller can tell it from a real ink.
TEST(PlusNColorInfo, FreshSetHoldsTheBuiltInInks) {
  PlusNColorInfo set;
  expectChannel(set.getColor(1), 1, "Orange", 68.02, 43.06, 68.15);
  expectChannel(set.getColor(2), 2, "Green", 87.82, -81.04, 71.47);
  expectChannel(set.getColor(3), 3, "Red", 54.28, 78.98, 64.91);
  expectChannel(set.getColor(4), 4, "Blue", 29.57, 67.02, -128.0);
  // The fields are name, L, a, b, preserveGamut, separationsRange, neutralAmount, hueLikeness and,
  // last, the channel.
  EXPECT_EQ(PlusNColorInfo::toString(set.getColor(1)), QStringLiteral("Orange|68.02|43.06|68.15|1|2|50|50|1"));
  for (const int channel : {0, 5, -1}) {
    const PlusNColor fresh = set.getColor(channel);
    EXPECT_TRUE(fresh.getName().isEmpty());
    EXPECT_EQ(fresh.getChannelNumber(), -1);
  }
}

TEST(PlusNColorInfo, SetColorBecomesTheChannelDefault) {
  PlusNColorInfo set;
  PlusNColor violet(2, QStringLiteral("Violet"), 40, 30, -60);
  violet.neutralAmount = 10;
  set.setColor(2, violet);
  EXPECT_EQ(set.getColor(2).getName(), QStringLiteral("Violet"));
  EXPECT_DOUBLE_EQ(set.getColor(2).neutralAmount, 10);
  // Only the name and the three Lab numbers are stored. The neutralAmount of 10 set above is not
  // among them, which is why the next set shows 50 again.
  EXPECT_EQ(store().value(QStringLiteral("-1+2")).toString(), QStringLiteral("Violet|40_30_-60"));
  // A new set starts from it, with fresh generation settings.
  PlusNColorInfo next;
  expectChannel(next.getColor(2), 2, "Violet", 40, 30, -60);
  // Another prefix keeps its own colours but shares the name.
  PlusNColorInfo cmyk1(2);
  EXPECT_EQ(cmyk1.getColor(2).getName(), QStringLiteral("Violet"));
  EXPECT_DOUBLE_EQ(cmyk1.getColor(2).lab.L(), 87.82);

  // Channels outside 1 to 4 must not leave stray keys in the store.
  set.setColor(5, violet);
  set.setColor(0, violet);
  EXPECT_FALSE(store().contains(QStringLiteral("-1+5")));
  EXPECT_FALSE(store().contains(QStringLiteral("-1+0")));
}

TEST(PlusNColorInfo, StoredDefaultThatDoesNotReadKeepsTheColour) {
  // Two numbers where three are needed: the name is still taken, but L and a read 0, not the 68.02
  // and 43.06 of the built-in Orange.
  store().setValue(QStringLiteral("3+1"), QStringLiteral("Cyan2|50_10"));
  // Here the count is right but L is negative, and L again reads 0.
  store().setValue(QStringLiteral("3+2"), QStringLiteral("Dark|-5_1_1"));
  store().sync();
  // The defaults are read during construction, so the entries have to be in the store before this
  // line.
  PlusNColorInfo set(3);
  EXPECT_EQ(set.getColor(1).getName(), QStringLiteral("Cyan2"));
  EXPECT_DOUBLE_EQ(set.getColor(1).lab.L(), 0);
  EXPECT_DOUBLE_EQ(set.getColor(1).lab.a(), 0);
  EXPECT_EQ(set.getColor(2).getName(), QStringLiteral("Dark"));
  EXPECT_DOUBLE_EQ(set.getColor(2).lab.L(), 0);
}

TEST(PlusNColorInfo, CopiesAreIndependent) {
  PlusNColorInfo set(4);
  PlusNColor ink = set.getColor(3);
  // hueLikeness is not part of the stored default, so finding 5 in the copy shows that the colours
  // themselves were copied and not read again from the store.
  ink.hueLikeness = 5;
  set.setColor(3, ink);
  PlusNColorInfo copy(set);
  EXPECT_DOUBLE_EQ(copy.getColor(3).hueLikeness, 5);
  ink.hueLikeness = 9;
  // Writing to the copy must leave the source at 5, which fails if the two share their colours.
  copy.setColor(3, ink);
  EXPECT_DOUBLE_EQ(set.getColor(3).hueLikeness, 5);
  PlusNColorInfo assigned;
  assigned = copy;
  EXPECT_DOUBLE_EQ(assigned.getColor(3).hueLikeness, 9);
}

// Reading needs exactly nine fields separated by bars. With any other count the result is a fresh
// colour, never a partly filled one.
TEST(PlusNColorInfo, TextForm) {
  struct Case {
    const char* text;
    const char* name;  // nullptr: a fresh colour
    int range;
    bool preserveGamut;
  };
  // A range of -4 becomes 2 and a range of 9 becomes 3. The last three texts have eight, ten and
  // ten fields; in the final one the bar inside the name causes the extra field.
  const Case cases[] = {
      {"Ink|50|0|0|1|-4|30|70|3", "Ink", 2, true},
      {"Ink|50|0|0|0|9|30|70|3", "Ink", 3, false},
      {"Ink|50|0|0|1|1|30|70", nullptr, 2, true},
      {"Ink|50|0|0|1|1|30|70|3|x", nullptr, 2, true},
      {"In|k|50|0|0|1|1|30|70|3", nullptr, 2, true},
  };
  for (const Case& c : cases) {
    const PlusNColor color = PlusNColorInfo::fromString(QString::fromLatin1(c.text));
    if (!c.name) {
      EXPECT_TRUE(color.getName().isEmpty()) << c.text;
      EXPECT_EQ(color.getChannelNumber(), -1) << c.text;
    } else {
      EXPECT_EQ(color.getName(), QString::fromLatin1(c.name)) << c.text;
      EXPECT_EQ(color.getChannelNumber(), 3) << c.text;
      EXPECT_DOUBLE_EQ(color.neutralAmount, 30) << c.text;
      EXPECT_DOUBLE_EQ(color.hueLikeness, 70) << c.text;
      EXPECT_DOUBLE_EQ(color.lab.L(), 50) << c.text;
    }
    EXPECT_EQ(color.separationsRange, c.range) << c.text;
    EXPECT_EQ(color.preserveGamut, c.preserveGamut) << c.text;
  }
  // Reading and writing again must give the same characters, including fractions such as 45.125
  // and whole numbers without a decimal point.
  for (const char* text : {"Orange|68.02|43.06|68.15|1|2|50|50|1", "Teal ink|45.125|-30.5|-12|0|3|12.5|99|4"}) {
    const QString written = QString::fromLatin1(text);
    EXPECT_EQ(PlusNColorInfo::toString(PlusNColorInfo::fromString(written)), written);
  }
}

// setColor has already saved Violet as the default, so the reset keeps its name and Lab and
// returns only the four generation settings to their fresh values.
TEST(PlusNColorInfo, ResetTakesTheSavedDefaultNotTheBuiltInOne) {
  PlusNColorInfo set;
  PlusNColor violet(2, QStringLiteral("Violet"), 40, 30, -60);
  violet.neutralAmount = 10;
  violet.hueLikeness = 20;
  violet.separationsRange = 0;
  violet.preserveGamut = false;
  set.setColor(2, violet);
  set.resetColor(2);
  expectChannel(set.getColor(2), 2, "Violet", 40, 30, -60);
  // Numbers outside 1 to 4 change nothing.
  set.resetColor(5);
  set.resetColor(0);
  expectChannel(set.getColor(1), 1, "Orange", 68.02, 43.06, 68.15);
}

// The name is compared with case. For L, a difference of 0.0999 still passes, while 68.12 and
// 67.9, about 0.1 and 0.12 away, do not. Channels 0 and 5 have no default, so nothing matches
// them.
TEST(PlusNColorInfo, DefaultTestNeedsTheExactNameAndCloseColour) {
  PlusNColorInfo set;
  struct Case {
    int channel;
    const char* name;
    double L;
    bool isDefault;
  };
  const Case cases[] = {
      {1, "Orange", 68.02, true},     {1, "Orange", 68.02 + 0.0999, true}, {1, "orange", 68.02, false},
      {1, "Orange", 68.12, false},    {1, "Orange", 67.9, false},         {5, "Orange", 68.02, false},
      {0, "Orange", 68.02, false},
  };
  for (const Case& c : cases) {
    const PlusNColor color(c.channel, QString::fromLatin1(c.name), c.L, 43.06, 68.15);
    EXPECT_EQ(set.isDefault(c.channel, color), c.isDefault) << c.name << " " << c.L << " " << c.channel;
  }
}

TEST(PlusNColorInfo, AssignAndSaveMakesTheOtherSetsInksTheDefaults) {
  PlusNColorInfo source(7);
  PlusNColorInfo target(7);
  PlusNColor teal(4, QStringLiteral("Teal"), 45, -30, -12);
  source.setColor(4, teal);
  // source.setColor has just written this key. Removing it makes sure that the value found below
  // was written by target.
  store().remove(QStringLiteral("7+4"));
  target.assignAndSaveDefaults(source);
  EXPECT_EQ(store().value(QStringLiteral("7+4")).toString(), QStringLiteral("Teal|45_-30_-12"));
  // Channel 1 was never set in either set, yet it is saved too: the call writes the other inks as
  // well as the changed one.
  EXPECT_EQ(store().value(QStringLiteral("7+1")).toString(), QStringLiteral("Orange|68.02_43.06_68.15"));
  target.saveDefaults();
  EXPECT_TRUE(target.isDefault(4, teal));
}

// The bar separates fields in both text forms. Left in the name, it would give the written text
// ten fields, and fromString would return a fresh colour.
TEST(PlusNColorInfo, BarInANameIsReplacedSoTheStoredChannelStaysReadable) {
  PlusNColorInfo set;
  set.setColor(1, PlusNColor(1, QStringLiteral("Deep|Orange"), 60, 40, 60));
  EXPECT_EQ(set.getColor(1).getName(), QStringLiteral("Deep/Orange"));
  const PlusNColor back = PlusNColorInfo::fromString(PlusNColorInfo::toString(set.getColor(1)));
  EXPECT_EQ(back.getName(), QStringLiteral("Deep/Orange"));
  EXPECT_EQ(back.getChannelNumber(), 1);
  EXPECT_EQ(store().value(QStringLiteral("-1+1")).toString(), QStringLiteral("Deep/Orange|60_40_60"));
}
