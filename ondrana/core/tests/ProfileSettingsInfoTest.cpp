/*
 * Checks the record of profile settings: its defaults, limits, extra ink set, map form and the
 * text form of its black curve. Setters correct or ignore values out of range, so the tests read
 * back what was stored. The extra inks sit in a separate PlusNColorInfo that the record either
 * owns or borrows, and changes made through the record reach that set. The default black curve is
 * compared with the points the engine itself returns.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/PlusNColorInfo.h"
#include "core/ProfileSettingsInfo.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
// The engine's own preset, asked directly.
QList<BlackCoordinate> enginePreset(int curveType, double blackStart, double maximumBlack) {
  // The engine fills in both array pointers and the count. Entry i of k and entry i of l form one
  // point.
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t count = 0;
  const int64_t error =
      vdt::binder::vantor().call(VDT_FN(KvBlackGenerationGetPresetBlackCurve), curveType, &k, &l, &count, blackStart, maximumBlack);
  EXPECT_EQ(error, 0);
  // The points are copied into a list of their own, so the result does not refer to the engine's
  // arrays.
  QList<BlackCoordinate> points;
  for (int32_t i = 0; i < count; ++i)
    points << BlackCoordinate(k[i], l[i]);
  return points;
}
} // namespace

// A new record has no device colour space (-1) and white point type 0, with -999 in all three
// coordinates.
TEST(ProfileSettingsInfo, NewRecordHoldsTheDefaults) {
  ProfileSettingsInfo info;
  EXPECT_DOUBLE_EQ(info.totalInkLimit(), 300);
  EXPECT_DOUBLE_EQ(info.saturation(), 50);
  EXPECT_DOUBLE_EQ(info.smoothness(), 50);
  EXPECT_DOUBLE_EQ(info.contrast(), 50);
  EXPECT_DOUBLE_EQ(info.neutralizeGray(), 0);
  EXPECT_EQ(info.iccVersion(), 4);
  EXPECT_EQ(info.embeddedProfileVersion(), -1);
  EXPECT_EQ(info.tableBitDepth(), 16);
  EXPECT_EQ(info.aToBTableSize(), 1);
  EXPECT_EQ(info.bToATableSize(), 1);
  EXPECT_EQ(info.blackCurveType(), 4);
  EXPECT_EQ(info.blackStart(), 30);
  EXPECT_EQ(info.blackWidth(), 50);
  EXPECT_DOUBLE_EQ(info.maxBlack(), 100);
  EXPECT_DOUBLE_EQ(info.geometry(), 45);
  EXPECT_EQ(info.deviceColorSpace(), -1);
  EXPECT_TRUE(info.intelligentBlack());
  EXPECT_TRUE(info.enableCxfData());
  EXPECT_FALSE(info.useMedianSmoothing);
  EXPECT_EQ(info.whitePointType, 0);
  EXPECT_DOUBLE_EQ(info.whitePoint.L(), -999);
  EXPECT_DOUBLE_EQ(info.whitePoint.a(), -999);
  EXPECT_DOUBLE_EQ(info.whitePoint.b(), -999);
  // The arguments repeat the defaults checked above: curve type 4, start 30 and maximum 100. If
  // one of those defaults changes, this call has to change with it.
  const QList<BlackCoordinate> preset = enginePreset(4, 30, 100);
  // Without this, two empty lists would compare equal and the check would prove nothing.
  ASSERT_FALSE(preset.isEmpty());
  EXPECT_EQ(info.blackCurvePoints(), preset);
}

// The argument of setDefaults decides only about the white point. With false the saturation
// returns to 50 while the white point stays; with true the type goes back to 0 and the coordinates
// to -999.
TEST(ProfileSettingsInfo, ResetKeepsTheWhitePointUnlessAsked) {
  ProfileSettingsInfo info;
  info.whitePointType = 2;
  info.whitePoint.setL(96);
  info.whitePoint.setA(1);
  info.whitePoint.setB(-3);
  info.setSaturation(80);
  info.setEnableCxfData(false);
  info.profileFileName = QStringLiteral("Press.icc");
  info.setDefaults(false);
  EXPECT_DOUBLE_EQ(info.saturation(), 50);
  EXPECT_EQ(info.whitePointType, 2);
  EXPECT_DOUBLE_EQ(info.whitePoint.L(), 96);
  EXPECT_DOUBLE_EQ(info.whitePoint.b(), -3);
  // Neither the switch nor the file name belong to the reset.
  EXPECT_FALSE(info.enableCxfData());
  EXPECT_EQ(info.profileFileName, QStringLiteral("Press.icc"));
  info.setDefaults(true);
  EXPECT_EQ(info.whitePointType, 0);
  EXPECT_DOUBLE_EQ(info.whitePoint.L(), -999);
}

// The upper limit is 100 for each channel: colour space 1 has four channels, so 450 becomes 400,
// and colour space 5 has eight, so 900 becomes 800. The lower limit of 120 holds even without a
// colour space, where 450 passes unchanged.
TEST(ProfileSettingsInfo, InkLimitClamp) {
  struct Case {
    int deviceColorSpace;
    double asked, stored;
  };
  const Case cases[] = {{1, 450, 400}, {1, 100, 120}, {1, 330, 330}, {-1, 450, 450},
                        {-1, 100, 120}, {0, 320, 300}, {5, 900, 800}};
  for (const Case& c : cases) {
    ProfileSettingsInfo info;
    info.setDeviceColorSpace(c.deviceColorSpace);
    info.setTotalInkLimit(c.asked);
    EXPECT_DOUBLE_EQ(info.totalInkLimit(), c.stored) << c.deviceColorSpace << " " << c.asked;
    // A value between the limits, so that the result after the slot cannot be left over from the
    // setter.
    info.setTotalInkLimit(250);
    info.onInkLimitUpdated(int(c.asked));
    EXPECT_DOUBLE_EQ(info.totalInkLimit(), c.stored) << "slot " << c.deviceColorSpace << " " << c.asked;
  }
}

// A real change of colour space replaces the ink limit, here with 600 for six channels. Setting
// the same space again keeps the user's 350.
TEST(ProfileSettingsInfo, DeviceColorSpaceSetsTheInkLimitOnlyWhenItChanges) {
  ProfileSettingsInfo info;
  info.setDeviceColorSpace(3);
  EXPECT_DOUBLE_EQ(info.totalInkLimit(), 600);
  info.setTotalInkLimit(350);
  info.setDeviceColorSpace(3);
  EXPECT_DOUBLE_EQ(info.totalInkLimit(), 350);
  // Going back to -1 gives 200, not the 300 that a new record holds with the same colour space.
  info.setDeviceColorSpace(-1);
  EXPECT_DOUBLE_EQ(info.totalInkLimit(), 200);
}

TEST(ProfileSettingsInfo, ExtraInkSettingsByChannel) {
  ProfileSettingsInfo info;
  // A negative mode becomes 2 and a mode above 3 becomes 3, while 1 is kept. The text form of the
  // ink corrects its range the same way.
  info.setPlusInkMode(1, -5);
  EXPECT_EQ(info.plusInkMode(1), 2);
  info.setPlusInkMode(1, 4);
  EXPECT_EQ(info.plusInkMode(1), 3);
  info.setPlusInkMode(1, 1);
  EXPECT_EQ(info.plusInkMode(1), 1);
  info.setPlusInkEnabled(2, false);
  EXPECT_FALSE(info.plusInkEnabled(2));
  info.setPlusInkValue1(3, 12.5);
  info.setPlusInkValue2(3, 87.5);
  EXPECT_DOUBLE_EQ(info.plusInkValue1(3), 12.5);
  EXPECT_DOUBLE_EQ(info.plusInkValue2(3), 87.5);
  EXPECT_EQ(info.plusNColor(3).getChannelNumber(), 3);

  // There is no ink at 0 or 5. Setters do nothing there, and getters answer with the values of a
  // fresh colour, so callers need no range check of their own.
  for (const int channel : {0, 5}) {
    info.setPlusInkMode(channel, 0);
    info.setPlusInkEnabled(channel, false);
    info.setPlusInkValue1(channel, 1);
    info.setPlusInkValue2(channel, 2);
    EXPECT_EQ(info.plusInkMode(channel), 2) << channel;
    EXPECT_TRUE(info.plusInkEnabled(channel)) << channel;
    EXPECT_DOUBLE_EQ(info.plusInkValue1(channel), 50) << channel;
    EXPECT_DOUBLE_EQ(info.plusInkValue2(channel), 50) << channel;
    EXPECT_EQ(info.plusNColor(channel).getChannelNumber(), -1) << channel;
  }

  // The ninth field is the channel, here 2. Both calls only convert; the colour is not put into
  // the record's set.
  const PlusNColor ink = info.plusNColorFromText(QStringLiteral("Violet|40|30|-60|1|1|20|70|2"));
  EXPECT_EQ(ink.getName(), QStringLiteral("Violet"));
  EXPECT_EQ(info.plusNColorText(ink), QStringLiteral("Violet|40|30|-60|1|1|20|70|2"));
}

// The second argument of setPlusNColorInfo says whether the record takes ownership. factorySet
// lives on the stack, so it may only ever be lent with false.
TEST(ProfileSettingsInfo, ExtraInkSetOwnership) {
  // Under the address sanitizer: each set is deleted exactly once, by its owner.
  PlusNColorInfo factorySet(1);
  factorySet.setColor(1, PlusNColor(1, QStringLiteral("Cyan2"), 55, -30, -40));
  {
    ProfileSettingsInfo info;
    info.setPlusNColorInfo(&factorySet, false);
    EXPECT_EQ(info.plusNColor(1).getName(), QStringLiteral("Cyan2"));
    info.setPlusInkValue1(1, 10);
    // A borrowed set is written directly: the 10 set through the record appears in factorySet.
    EXPECT_DOUBLE_EQ(factorySet.getColor(1).neutralAmount, 10);
    // A null set is ignored even with true, so the borrowed set stays in use and still answers 10.
    info.setPlusNColorInfo(nullptr, true);
    EXPECT_DOUBLE_EQ(info.plusInkValue1(1), 10);
    // An owned copy, replaced by an owned set, replaced by a borrowed one.
    info.copyPlusNColorInfo(&factorySet);
    info.setPlusInkValue1(1, 20);
    // After the copy the record writes to its own set, so the 20 does not reach factorySet.
    EXPECT_DOUBLE_EQ(factorySet.getColor(1).neutralAmount, 10);
    // Ownership passes to the record here. Nothing in the test deletes this set.
    info.setPlusNColorInfo(new PlusNColorInfo(2), true);
    info.copyPlusNColorInfo(nullptr);
    info.setPlusNColorInfo(&factorySet, false);
  }
  // The record is gone by now, and the set it borrowed last must still be alive and unchanged.
  EXPECT_DOUBLE_EQ(factorySet.getColor(1).neutralAmount, 10);
  {
    // Ends the record while it owns a copy, so its destructor has a set to delete.
    ProfileSettingsInfo info;
    info.copyPlusNColorInfo(&factorySet);
  }
}

// The white point coordinates are written only for a type above 0, which takes the map from three
// entries to six. They are written with four decimals, so 95.5 becomes 95.5000.
TEST(ProfileSettingsInfo, MapForm) {
  ProfileSettingsInfo info;
  QMap<QString, QString> map = info.toMap();
  EXPECT_EQ(map.size(), 3);
  EXPECT_EQ(map.value(QStringLiteral("TableType")), QStringLiteral("Custom"));
  EXPECT_EQ(map.value(QStringLiteral("PerceptualType")), QStringLiteral("Custom"));
  EXPECT_EQ(map.value(QStringLiteral("ProfileWhitePointType")), QStringLiteral("0"));

  info.whitePointType = 1;
  info.whitePoint.setL(95.5);
  info.whitePoint.setA(-0.25);
  info.whitePoint.setB(2);
  info.setTableType(2);
  // 7 has no name in the table, so the map gets an empty text for it.
  info.setPerceptualType(7);
  map = info.toMap();
  EXPECT_EQ(map.size(), 6);
  EXPECT_EQ(map.value(QStringLiteral("ProfileWhitePoint_L")), QStringLiteral("95.5000"));
  EXPECT_EQ(map.value(QStringLiteral("ProfileWhitePoint_a")), QStringLiteral("-0.2500"));
  EXPECT_EQ(map.value(QStringLiteral("ProfileWhitePoint_b")), QStringLiteral("2.0000"));
  EXPECT_EQ(map.value(QStringLiteral("TableType")), QStringLiteral("Optimize Size"));
  EXPECT_TRUE(map.value(QStringLiteral("PerceptualType")).isEmpty());

  // Round trip through another record.
  ProfileSettingsInfo other;
  // Starts at 1 so that the 0 after loading shows that an empty name resets the type and does not
  // leave it alone.
  other.setPerceptualType(1);
  other.loadFromMap(map, true);
  EXPECT_EQ(other.tableType(), 2);
  EXPECT_EQ(other.perceptualType(), 0);
  EXPECT_EQ(other.whitePointType, 1);
  EXPECT_DOUBLE_EQ(other.whitePoint.L(), 95.5);
  EXPECT_DOUBLE_EQ(other.whitePoint.a(), -0.25);
  EXPECT_DOUBLE_EQ(other.whitePoint.b(), 2);
}

// Names and numbers fail differently. The unknown table type "Huge" sets the type to 0 although it
// was 1, while the unreadable coordinate "abc" leaves -999 in place. Keys the record does not know
// are ignored.
TEST(ProfileSettingsInfo, LoadFromMapWithAndWithoutWhitePoint) {
  const QMap<QString, QString> map{{QStringLiteral("ProfileWhitePointType"), QStringLiteral("1")},
                                   {QStringLiteral("ProfileWhitePoint_L"), QStringLiteral("90")},
                                   {QStringLiteral("ProfileWhitePoint_a"), QStringLiteral("abc")},
                                   {QStringLiteral("TableType"), QStringLiteral("Huge")},
                                   {QStringLiteral("PerceptualType"), QStringLiteral("Saturation")},
                                   {QStringLiteral("ProfileFilename"), QStringLiteral("Proof.icc")},
                                   {QStringLiteral("Unrelated"), QStringLiteral("x")}};
  ProfileSettingsInfo with;
  with.setTableType(1);
  with.loadFromMap(map, true);
  EXPECT_EQ(with.whitePointType, 1);
  EXPECT_DOUBLE_EQ(with.whitePoint.L(), 90);
  // A value that is no number is skipped.
  EXPECT_DOUBLE_EQ(with.whitePoint.a(), -999);
  EXPECT_EQ(with.tableType(), 0);
  EXPECT_EQ(with.perceptualType(), 2);
  EXPECT_EQ(with.profileFileName, QStringLiteral("Proof.icc"));

  // With false the white point entries are passed over, but the rest of the map, such as the file
  // name, is still read.
  ProfileSettingsInfo without;
  without.loadFromMap(map, false);
  EXPECT_EQ(without.whitePointType, 0);
  EXPECT_DOUBLE_EQ(without.whitePoint.L(), -999);
  EXPECT_EQ(without.profileFileName, QStringLiteral("Proof.icc"));

  // Coordinates count only while the type is above 0.
  ProfileSettingsInfo zero;
  // "x1" is no number, so the type stays 0 and the L of 90 next to it is not taken.
  zero.loadFromMap({{QStringLiteral("ProfileWhitePointType"), QStringLiteral("x1")},
                    {QStringLiteral("ProfileWhitePoint_L"), QStringLiteral("90")}},
                   true);
  EXPECT_EQ(zero.whitePointType, 0);
  EXPECT_DOUBLE_EQ(zero.whitePoint.L(), -999);
}

// The text is the point count, two colons, then x,y pairs joined by bars with two decimals each.
// An empty curve is just "0", without the colons.
TEST(ProfileSettingsInfo, CurvePointText) {
  ProfileSettingsInfo info;
  info.setBlackCurvePoints({BlackCoordinate(0, 100), BlackCoordinate(100, 0)});
  EXPECT_EQ(info.blackCurvePointsText(), QStringLiteral("2::0.00,100.00|100.00,0.00"));
  info.setBlackCurvePoints({});
  EXPECT_EQ(info.blackCurvePointsText(), QStringLiteral("0"));

  struct Case {
    const char* text;
    QList<BlackCoordinate> points;
  };
  // The count must match the number of pairs and there must be exactly one double colon, otherwise
  // the list is empty. Inside a pair the reading is lenient: "a" counts as 0, and "10" without a
  // comma gives the point 10, 0.
  const Case cases[] = {
      {"2::0.00,100.00|100.00,0.00", {BlackCoordinate(0, 100), BlackCoordinate(100, 0)}},
      {"1::25,30", {BlackCoordinate(25, 30)}},
      {"3::0,0|50,40", {}},
      {"1::25,30::7", {}},
      {"0", {}},
      {"", {}},
      {"x::25,30", {}},
      {"1::a,30", {BlackCoordinate(0, 30)}},
      {"2::10|20,5", {BlackCoordinate(10, 0), BlackCoordinate(20, 5)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProfileSettingsInfo::blackCurvePointsFromText(QString::fromLatin1(c.text)), c.points) << c.text;

  // Two decimals round each coordinate by at most 0.005, so the preset returns only within that
  // distance.
  const QList<BlackCoordinate> preset = ProfileSettingsInfo().blackCurvePoints();
  info.setBlackCurvePoints(preset);
  const QList<BlackCoordinate> back = ProfileSettingsInfo::blackCurvePointsFromText(info.blackCurvePointsText());
  // Stops the test on a different size, because the loop below indexes both lists together.
  ASSERT_EQ(back.size(), preset.size());
  for (int i = 0; i < back.size(); ++i) {
    EXPECT_NEAR(back[i].x(), preset[i].x(), 0.005);
    EXPECT_NEAR(back[i].y(), preset[i].y(), 0.005);
  }
}
