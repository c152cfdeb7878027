// The printing conditions each display QA standard target offers.

#include "displayprofile/DisplayQAPrintingConditions.h"

#include <gtest/gtest.h>

// Targets 0 and 2 share the same three conditions, and 1 and 3 the same 26. Targets 4 and 5 have
// none, and an index outside the range, such as -1 or 99, gives an empty map as well.
TEST(PrintingConditionNames, ConditionsByStandardTarget) {
  struct Case {
    int index;
    int count;
    const char* first;
    const char* last;
  } cases[] = {
      {0, 3, "GRACoL 2006 Coated 1", "SWOP 2006 Coated 5"}, {1, 26, "GRACoL 2006 Coated 1", "FOGRA52"},
      {2, 3, "GRACoL 2006 Coated 1", "SWOP 2006 Coated 5"}, {3, 26, "GRACoL 2006 Coated 1", "FOGRA52"},
      {4, 0, "", ""}, {5, 0, "", ""}, {-1, 0, "", ""}, {99, 0, "", ""},
  };
  for (const Case& c : cases) {
    const QMap<int, QString> names = printingConditionNames(c.index);
    ASSERT_EQ(names.size(), c.count) << c.index;
    // first(), last(), firstKey() and lastKey() need a map that is not empty, so the empty cases
    // stop here.
    if (c.count == 0)
      continue;
    // Keys are unique integers, so with the size already checked, a first key of 0 and a last of
    // count - 1 mean numbering without gaps: 26 conditions use 0 to 25.
    EXPECT_EQ(names.firstKey(), 0) << c.index;
    EXPECT_EQ(names.lastKey(), c.count - 1) << c.index;
    EXPECT_EQ(names.first(), c.first) << c.index;
    EXPECT_EQ(names.last(), c.last) << c.index;
  }
}

TEST(PrintingConditionNames, TheFullListInOrder) {
  const QStringList expected = {
      "GRACoL 2006 Coated 1", "SWOP 2006 Coated 3", "SWOP 2006 Coated 5", "FOGRA31L", "FOGRA32L", "FOGRA33L",
      "FOGRA34L", "FOGRA35L", "FOGRA36L", "FOGRA37L", "FOGRA38L", "FOGRA39L", "FOGRA40L", "FOGRA41L", "FOGRA42L",
      "FOGRA43L", "FOGRA44L", "FOGRA45L", "FOGRA46L", "FOGRA47L", "FOGRA9S", "FOGRA48L", "FOGRA49L", "FOGRA50L",
      "FOGRA51", "FOGRA52"};
  // values() follows ascending keys, so this comparison also pins each name to its number.
  EXPECT_EQ(QStringList(printingConditionNames(3).values()), expected);
  // A fresh map every call: changing one leaves the next untouched.
  QMap<int, QString> changed = printingConditionNames(1);
  changed.clear();
  EXPECT_EQ(printingConditionNames(1).size(), 26);
}
