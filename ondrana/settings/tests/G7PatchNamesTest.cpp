/*
 * Looks up sample patches in the G7 name tables for four chart sizes and checks the name found
 * under each ink key. It also checks that the 1650 table equals the one in the settings and that a
 * table is built once and shared.
 */
#include "core/BaseSettings.h"
#include "settings/G7PatchNames.h"

#include <gtest/gtest.h>

TEST(G7PatchNames, TablesBySampleCount) {
  EXPECT_EQ(g7PatchNames54().size(), 6);
  EXPECT_EQ(g7PatchNames300().size(), 26);
  // Keys write each ink with two decimals, while names drop trailing zeros: "3.10,2.20,2.20,0.00"
  // leads to "C3.1 M2.2 Y2.2 K0". A key in another format finds nothing and yields an empty
  // string.
  const struct {
    const QMap<QString, QString>& table;
    const char* key;
    const char* value;
  } cases[] = {
      {g7PatchNames54(), "50.00,40.00,40.00,0.00", "C50 M40 Y40 K0,G7_HR"},
      {g7PatchNames54(), "3.10,2.20,2.20,0.00", "C3.1 M2.2 Y2.2 K0,G7_GRAY"},
      {g7PatchNames300(), "49.80,40.00,40.00,0.00", "C49.8 M40 Y40 K0,G7_HR"},
      {g7PatchNames300(), "98.04,96.86,96.86,0.00", "C98.04 M96.86 Y96.86 K0,G7_GRAY"},
      {g7PatchNames300(), "25.10,18.82,18.82,0.00", "C25.1 M18.82 Y18.82 K0,G7_HC"},
      {g7PatchNames1617(), "100.00,100.00,100.00,0.00", "C100 M100 Y100 K0,G7_GRAY"},
      {g7PatchNames1617(), "50.00,40.00,40.00,0.00", "C50 M40 Y40 K0,G7_HR"},
      {g7PatchNames1650(), "100.00,100.00,100.00,80.00", "C100 M100 Y100 K80,G7_GRAY"},
      {g7PatchNames1650(), "74.90,65.88,65.88,0.00", "C74.9 M65.88 Y65.88 K0,G7_SC"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.table.value(QLatin1String(c.key)), QLatin1String(c.value)) << c.key;
  // The settings' tables, built once.
  EXPECT_EQ(g7PatchNames1650(), BaseSettings::g7GreyTargets1650());
  EXPECT_EQ(&g7PatchNames300(), &g7PatchNames300());
}
