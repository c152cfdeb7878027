/*
 * Pins the keys and texts of the printer and lighting option tables and the conversion between ICC
 * versions and list positions. Keys are compared as whole lists, so an added, lost or renumbered
 * entry fails.
 */
#include "settings/OptionLists.h"

#include <gtest/gtest.h>

TEST(PrinterVocabulary, GlossLevelsAndPrintStandards) {
  EXPECT_EQ(OptionLists::glossLevelNames.keys(), (QList<int>{-1, 0, 1}));
  EXPECT_EQ(OptionLists::glossLevelNames.value(-1), QStringLiteral("Unknown"));
  EXPECT_EQ(OptionLists::glossLevelNames.value(0), QStringLiteral("High Gloss"));
  EXPECT_EQ(OptionLists::glossLevelNames.value(1), QStringLiteral("Matte"));
  EXPECT_EQ(OptionLists::printStandardNames.keys(), (QList<int>{0, 1}));
  EXPECT_EQ(OptionLists::printStandardNames.value(0), QStringLiteral("ISO 12647-7:2016"));
  EXPECT_EQ(OptionLists::printStandardNames.value(1), QStringLiteral("ISO 12647-8:2021"));
}

TEST(PrinterVocabulary, IccVersionTableDependsOnTheArchitecture) {
  const QMap<int, QString> x86 = OptionLists::iccVersionNames(QStringLiteral("x86_64"));
  EXPECT_EQ(x86.keys(), (QList<int>{0, 1, 2}));
  EXPECT_EQ(x86.value(0), QStringLiteral("Version 2"));
  EXPECT_EQ(x86.value(1), QStringLiteral("Version 4 (default)"));
  EXPECT_EQ(x86.value(2), QStringLiteral("Version 4 (IccMAX Compatible)"));
  EXPECT_EQ(OptionLists::iccVersionNames(QStringLiteral("arm64")).keys(), (QList<int>{0, 1}));
  // An empty architecture name gets the short table, as arm64 does.
  EXPECT_EQ(OptionLists::iccVersionNames(QString()).keys(), (QList<int>{0, 1}));
  // Position 2 still converts where it is not offered.
  EXPECT_EQ(OptionLists::iccVersionForIndex(2), 5);
#if defined(__x86_64__)
  // Without an argument the table is that of the machine's own architecture, so the size is
  // checked on x86_64 builds only.
  EXPECT_EQ(OptionLists::iccVersionNames().size(), 3);
#endif
}

TEST(PrinterVocabulary, IccVersionConversions) {
  struct Case {
    int in, toVersion, toIndex;
  };
  // in: as a position for iccVersionForIndex and as a version for indexForIccVersion.
  const Case cases[] = {{0, 2, -1}, {1, 4, -1}, {2, 5, 0}, {3, -1, -1}, {4, -1, 1}, {5, -1, 2}, {-1, -1, -1}};
  // Each number is tried in both directions. For 2, position 2 is version 5, while version 2 is at
  // position 0. For 4 there is no such position, so the first answer is -1, while version 4 is at
  // position 1.
  for (const Case& c : cases) {
    EXPECT_EQ(OptionLists::iccVersionForIndex(c.in), c.toVersion) << c.in;
    EXPECT_EQ(OptionLists::indexForIccVersion(c.in), c.toIndex) << c.in;
  }
}

TEST(LightingVocabulary, StandardIlluminantNames) {
  const QMap<int, QString> names = OptionLists::standardIlluminantNames();
  EXPECT_EQ(names.keys(), (QList<int>{1, 2, 3, 4, 7, 9, 10, 11, 12, 16, 17, 18, 19, 20, 21}));
  EXPECT_EQ(names.value(3), QStringLiteral("D65"));
  EXPECT_EQ(names.value(7), QStringLiteral("A"));
  EXPECT_EQ(names.value(21), QStringLiteral("F12"));
  EXPECT_FALSE(names.contains(6));

  // The two tables do not hold the same keys: 2 and 4 are only in the first, 6 only in this one.
  // Neither can stand in for the other.
  const QMap<int, QString> fixed = OptionLists::untranslatedIlluminantNames();
  EXPECT_EQ(fixed.keys(), (QList<int>{1, 3, 6, 7, 9, 10, 11, 12, 16, 17, 18, 19, 20, 21}));
  EXPECT_EQ(fixed.value(6), QStringLiteral("Tungsten"));
  EXPECT_EQ(fixed.value(19), QStringLiteral("F10"));
}

TEST(LightingVocabulary, ChoiceTables) {
  const QMap<int, QString> choices = OptionLists::illuminantChoices();
  EXPECT_EQ(choices.keys(), (QList<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(choices.value(0), QStringLiteral("Standard Illuminants"));
  EXPECT_EQ(choices.value(1), QStringLiteral("Daylight Temperature..."));
  EXPECT_EQ(choices.value(2), QStringLiteral("Saved Measurements..."));
  EXPECT_EQ(choices.value(3), QStringLiteral("Measure..."));
  EXPECT_EQ(choices.value(4), QStringLiteral("From Measurement"));
  // A subset of the choices that keeps their keys and is not renumbered from 0, so 2 means saved
  // measurements in both tables.
  const QMap<int, QString> sources = OptionLists::lightSourceChoices();
  EXPECT_EQ(sources.keys(), (QList<int>{2, 3, 4}));
  EXPECT_EQ(sources.value(2), choices.value(2));
  EXPECT_EQ(sources.value(4), choices.value(4));
}
