/*
 * Checks isIccProfileFileName against a table of names: the ending .icc or .icm counts in any
 * case, while a bare "icc" or a further suffix does not.
 */
#include "core/AssetFileNames.h"

#include <gtest/gtest.h>

TEST(AssetFileNames, IccProfilesAreKnownByTheirEndingInAnyCase) {
  struct Case {
    const char* name;
    bool icc;
  };
  const Case cases[] = {
      {"/a/b/Printer.icc", true}, {"Printer.ICM", true}, {"x.IcC", true},  {"/a/profile.icc.txt", false},
      {"/a/icc", false},          {"profile.ic", false}, {"", false},      {"/a/b.mxf", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isIccProfileFileName(QString::fromUtf8(c.name)), c.icc) << c.name;
}
