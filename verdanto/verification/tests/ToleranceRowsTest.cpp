// The rules of the tolerance table's rows and texts, without widgets.
#include "ToleranceRows.h"

#include <gtest/gtest.h>

using namespace ToleranceRows;

TEST(ToleranceRows, RowsOfBothTables) {
  // The numbers are test indexes and not row positions. The page leaves out 6 and the
  // specification leaves out 9, 10 and 11, so a row must be mapped through this list before its
  // index is used.
  EXPECT_EQ(tests(Table::Page), QVector<int64_t>({0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(tests(Table::Specification), QVector<int64_t>({0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15}));
  EXPECT_EQ(label(0), "Max Delta E");
  EXPECT_EQ(label(2), "Paper Delta E");
  EXPECT_EQ(label(8), "Composed Grey Avg Delta Ch");
  EXPECT_EQ(label(9), "Max Delta E for % of patches");
  EXPECT_EQ(label(12), "Max Delta E for % of select patches");
  EXPECT_EQ(label(15), "Max Delta Ch");
  // Labels exist for 0 to 15; an index outside that range gives an empty text on either side.
  EXPECT_EQ(label(16), "");
  EXPECT_EQ(label(-1), "");
  EXPECT_TRUE(isQuantile(9));
  EXPECT_TRUE(isQuantile(12));
  EXPECT_FALSE(isQuantile(0));
}

TEST(ToleranceRows, TypedTexts) {
  struct Case {
    const char* typed;
    const char* page;
    const char* specification;
  };
  // The page keeps each item of a list and the specification only the first. Signs, spaces and a
  // percent sign are dropped, and an item that is no number becomes 0. A comma always separates,
  // so "2,5" means 2 and 5.
  const Case cases[] = {
      {"-2.5, 3 ,x", "2.5,3,0", "2.5"},
      {"2.50", "2.5", "2.5"},
      {"3.0", "3", "3"},
      {"0,0", "0,0", "0"},
      {"0", "0", "0"},
      {"", "0", "0"},
      {"abc", "0", "0"},
      {"-4", "4", "4"},
      {"2,5", "2,5", "2"},
      {"  1.25  ", "1.25", "1.25"},
      {"95%", "95", "95"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pageText(c.typed), c.page) << c.typed;
    EXPECT_EQ(specificationText(c.typed), c.specification) << c.typed;
  }
  EXPECT_EQ(numberText(0.95), "0.95");
  EXPECT_EQ(numberText(95.0 / 100), "0.95");
  // A quotient must not show the digits of binary rounding, since these texts are compared and
  // read as typed numbers. Negative zero likewise loses its sign.
  EXPECT_EQ(numberText(3.5 / 100), "0.035");
  EXPECT_EQ(numberText(-0.0), "0");
}

TEST(ToleranceRows, Levels) {
  // The row with the most tolerances decides, with three as the upper limit. In a quantile row the
  // last item is the share and does not count: "3.5,0.95" is one level, and "3.5" alone is none.
  EXPECT_EQ(maxLevels({}), 0);
  EXPECT_EQ(maxLevels({{"2,3", false}, {"4", false}}), 2);
  EXPECT_EQ(maxLevels({{"1,2,3,4", false}}), 3);
  EXPECT_EQ(maxLevels({{"3.5,0.95", true}}), 1);
  EXPECT_EQ(maxLevels({{"3.5", true}}), 0);
  EXPECT_EQ(maxLevels({{"2", false}, {"3,4,0.9", true}}), 2);
}

TEST(ToleranceRows, LevelNamesFromTheSourceSetOrAsTheShippedStandards) {
  const QStringList shipped{"Strict", "Standard", "Relaxed"};
  // Names from the source are taken only when it has a non-blank one for each level; otherwise the
  // shipped names step in, cut to the number of levels. There are three of these, so four levels
  // still get three names.
  const struct {
    int64_t levels;
    QStringList source;
    QStringList names;
  } cases[] = {
      {0, shipped, {}},
      {1, shipped, {}},  // one level has no name: its column reads "Tolerance"
      {2, {}, {"Strict", "Standard"}},
      {3, {}, shipped},
      {3, shipped, shipped},
      {2, shipped, {"Strict", "Standard"}},
      {2, {"Press", "Proof"}, {"Press", "Proof"}},
      {3, {"Press", "Proof"}, shipped},  // a level the source does not name
      {2, {"Press", " "}, {"Strict", "Standard"}},
      {4, {}, shipped},
  };
  for (const auto& c : cases)
    EXPECT_EQ(levelNames(c.levels, c.source), c.names) << c.levels << " " << c.source.join(',').toStdString();
}

TEST(ToleranceRows, QuantileShare) {
  struct Case {
    const char* text;
    int64_t levels;
    bool complete;
    const char* fraction;
  };
  // Only the last item is treated as a share, and one above 1 is divided by 100: 95 becomes 0.95
  // and 5 becomes 0.05, while 1 stays 1. In "4.95,95" the tolerance is left as it is. A lone "3.5"
  // is last too, hence 0.035.
  const Case cases[] = {
      {"3.5,95", 1, true, "3.5,0.95"},
      {"3.5,0.95", 1, true, "3.5,0.95"},
      {"4.95,95", 1, true, "4.95,0.95"},
      {"3.5,4,95", 2, true, "3.5,4,0.95"},
      {"3.5,4,1", 2, true, "3.5,4,1"},
      {"2.5,5", 1, true, "2.5,0.05"},
      {"3.5,95%", 1, true, "3.5,0.95"},
      {"3.5", 2, false, "0.035"},
      // Alone, the share without its tolerance is refused too.
      {"3.5", 0, false, "0.035"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quantileComplete(c.text, c.levels), c.complete) << c.text;
    EXPECT_EQ(quantileAsFraction(c.text), c.fraction) << c.text;
  }
}

TEST(ToleranceRows, HoldRefusals) {
  const QString unmatched = "You must enter the same number of tolerance sets for all tests";
  const QString tooMany = "The maximum number of tolerance sets is three";
  const QString warning = "Quantile value requires tolerance and percent. Enter percent last (3.5, 0.95)";
  struct Case {
    const char* text;
    bool quantile;
    int64_t levels;
    QString refusal;
  };
  // Too few values give the first message and too many the second, even at two levels, where
  // "3.5,4,5,0.9" holds three tolerances. A quantile row adds the hint about the share on a line
  // of its own.
  const Case cases[] = {
      {"4", false, 2, unmatched},
      {"2,3", false, 2, ""},
      {"1,2,3,4", false, 3, tooMany},
      {"3.5,95", true, 1, ""},
      {"3.5", true, 1, unmatched + "\n" + warning},
      {"3.5", true, 0, unmatched + "\n" + warning},
      {"3.5,4,5,0.9", true, 2, tooMany + "\n" + warning},
      {"2,3,4,0.9", true, 3, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(holdRefusal({c.text, c.quantile}, c.levels), c.refusal) << c.text << " at " << c.levels;
}
