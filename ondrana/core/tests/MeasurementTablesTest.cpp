/*
 * Pins down fixed lookup tables: calibration standard names, the conversions offered between
 * standards, engine codes, control wedge names and grey targets. The tests use no fixture and
 * share no state. Several checks concern keys that must not be found, because callers tell a
 * missing entry by a null pointer, an empty string or -1.
 */
#include "core/BaseSettings.h"
#include "core/CalibrationStandardNames.h"
#include "core/tests/TranslatorSupport.h"

#include <gtest/gtest.h>

TEST(CalibrationStandardNames, NamesByStyle) {
  CalibrationStandardNames names;
  ASSERT_NE(names.names(1), nullptr);
  EXPECT_EQ(names.names(1)->value(0), QStringLiteral("Unknown"));
  EXPECT_EQ(names.names(1)->value(2), QStringLiteral("FmDI - Fennimar"));
  EXPECT_EQ(names.names(2)->value(0), QStringLiteral("unknown"));
  // Styles 2 and 3 share one table, so the same pointer is expected, while 0 and 4 lie outside the
  // range and give null.
  EXPECT_EQ(names.names(3), names.names(2));
  EXPECT_EQ(names.names(3)->value(5), QStringLiteral("Reference"));
  EXPECT_EQ(names.names(0), nullptr);
  EXPECT_EQ(names.names(4), nullptr);
  // Entry 9 shows that copying adds to the target instead of clearing it. Standard 6 does not
  // exist and adds nothing, so the size ends at 2.
  QMap<int, QString> target{{9, QStringLiteral("kept")}};
  EXPECT_TRUE(names.copyLongName(3, target));
  EXPECT_EQ(target.value(3), QStringLiteral("KvDI - Korvel Legacy"));
  EXPECT_FALSE(names.copyLongName(6, target));
  EXPECT_EQ(target.size(), 2);
  EXPECT_EQ(kKvDIStandardName, QStringLiteral("KvDI"));
  EXPECT_EQ(kReferenceStandardName, QStringLiteral("Reference"));
}

// Standards 1 to 3 can be converted into one another, the others only kept as they are. "(no
// conversion)" goes to the declared standard even when it is also the recommended one, as in the
// 2, 2 row. A recommendation that is not on offer is ignored: with 4 and 1, only NIST is listed.
// Names without a remark keep a trailing space.
TEST(CalibrationStandardNames, ConversionChoices) {
  CalibrationStandardNames names;
  struct Case {
    int declared;
    int recommended;
    int from;
    QMap<int, QString> expected;
  };
  const Case cases[] = {
      {1, 3, 1, {{1, "KvGA (no conversion)"}, {2, "FmDI "}, {3, "KvDI (recommended)"}}},
      {2, 2, 2, {{1, "KvGA "}, {2, "FmDI (no conversion)"}, {3, "KvDI "}}},
      {4, 1, 4, {{4, "NIST (no conversion)"}}},
      {0, 0, 0, {{0, "Unknown (no conversion)"}}},
      {5, 1, 5, {{5, "Reference (no conversion)"}}},
  };
  for (const Case& c : cases) {
    const auto& choices = names.conversionChoices(c.declared, c.recommended);
    // The outer map lists all six standards whichever one is declared.
    EXPECT_EQ(choices.keys(), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(choices.value(c.from), c.expected) << c.declared << "/" << c.recommended;
  }
}

TEST(CalibrationStandardNames, LibraryCodes) {
  const QMap<int, int>& codes = engineStandardCodes();
  const std::pair<int, int> expected[] = {{0, -1}, {1, 2}, {2, 1}, {3, 0}, {4, -1}, {5, -1}};
  // The default of 99 tells a missing key apart from a stored -1.
  for (const auto& [standard, code] : expected)
    EXPECT_EQ(codes.value(standard, 99), code) << standard;
}

TEST(ControlWedges, NamesAndNumbers) {
  EXPECT_EQ(controlWedgeName(6), QString());
  EXPECT_EQ(controlWedgeName(7), QString());
  EXPECT_EQ(controlWedgeName(16), QString());
  EXPECT_EQ(controlWedgeName(-1), QString());
  EXPECT_EQ(controlWedgeName(12), QStringLiteral("Japan Color Control Strip: QeTarvo"));
  EXPECT_EQ(controlWedgeId(controlWedgeName(12)), 12);
  EXPECT_EQ(controlWedgeId(QString()), -1);
  // Names are matched exactly, including case.
  EXPECT_EQ(controlWedgeId(QStringLiteral("japan color control strip: qetarvo")), -1);
  EXPECT_EQ(BaseSettings::controlWedgeNames().size(), 14);
}

// Keys are text, not numbers: percentages need two decimals, so "10.20" is found and "10.2" is
// not. The 80 % black patch is present only in the 1650 table.
TEST(GreyTargets, TablesByChart) {
  EXPECT_EQ(BaseSettings::g7GreyTargets54().size(), 6);
  EXPECT_EQ(BaseSettings::g7GreyTargets300().size(), 26);
  EXPECT_EQ(BaseSettings::g7GreyTargets1650().size(), 22);
  EXPECT_EQ(BaseSettings::g7GreyTargets1617(), BaseSettings::g7GreyTargets54());
  const QString black = QStringLiteral("100.00,100.00,100.00,0.00");
  for (const auto& table : {BaseSettings::g7GreyTargets54(), BaseSettings::g7GreyTargets300(),
                            BaseSettings::g7GreyTargets1650()})
    EXPECT_EQ(table.value(black), QStringLiteral("C100 M100 Y100 K0,G7_GRAY"));
  const QString k80 = QStringLiteral("100.00,100.00,100.00,80.00");
  EXPECT_TRUE(BaseSettings::g7GreyTargets1650().contains(k80));
  EXPECT_FALSE(BaseSettings::g7GreyTargets300().contains(k80));
  EXPECT_FALSE(BaseSettings::g7GreyTargets54().contains(k80));
  EXPECT_FALSE(BaseSettings::g7GreyTargets300().contains(QStringLiteral("10.2,7.45,7.45,0.00")));
  EXPECT_EQ(BaseSettings::g7GreyTargets300().value(QStringLiteral("10.20,7.45,7.45,0.00")),
            QStringLiteral("C10.2 M7.45 Y7.45 K0,G7_GRAY"));
  EXPECT_EQ(BaseSettings::g7GreyTargets1617().value(QStringLiteral("25.00,19.00,19.00,0.00")),
            QStringLiteral("C25 M19 Y19 K0,G7_HC"));
  EXPECT_EQ(BaseSettings::g7GreyTargets1650().value(QStringLiteral("50.00,40.00,40.00,0.00")),
            QStringLiteral("C50 M40 Y40 K0,G7_HR"));
}
