// The display colour spaces by primaries kind, and the display option name
// tables with their engine codes.

#include "Binder.h"
#include "displayprofile/tests/BundledEngine.h"
#include "core/DisplayColorSpace.h"
#include "displayprofile/DisplayOptionNames.h"
#include "core/RGBPrimaries.h"
#include "core/YxyColorValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Builds a colour space from the factory for each kind in a table and checks its flags, white
// point and default gamma against that row. The query methods return whether they have an answer
// and write it through reference arguments, so the checks seed those arguments first to see what a
// refusal leaves behind. A second, separate test pins the option name tables and the two-way
// mapping between option indexes and engine codes.
class DisplayColorSpaces : public BundledEngineTest {};

}  // namespace

TEST_F(DisplayColorSpaces, KindsByTable) {
  struct Case {
    int kind;
    bool native, custom;
    int illuminant;  // -1 none
    double x, y;     // 0 none
    double gamma;
    const char* curve;
    bool gammaGiven;
  };
  // The long gammas are the float values 2.2f, 2.6f and 2.8f widened to double, since the check
  // below compares exactly and a plain 2.2 would fail. Kind 42 has no entry of its own, yet the
  // factory still returns an object that keeps that kind and has the standard gamma but no white
  // point.
  const Case cases[] = {
      {0, false, false, 2, 0.3127, 0.3290, 2.200000047683716, "Standard (default)", true},
      {1, false, false, 2, 0.3127, 0.3290, -1.0, "sRGB", false},
      {3, false, false, 2, 0.3127, 0.3290, 2.200000047683716, "Standard (default)", true},
      {4, false, false, -1, 0.314, 0.351, 2.5999999046325684, "Custom", true},
      {6, true, false, -1, 0, 0, 2.200000047683716, "Standard (default)", true},
      {8, false, true, -1, 0, 0, 2.200000047683716, "Standard (default)", true},
      {9, false, false, -1, 0.310, 0.316, 2.200000047683716, "Standard (default)", true},
      {10, false, false, 2, 0.3127, 0.3290, 2.799999952316284, "Custom", true},
      {42, false, false, -1, 0, 0, 2.200000047683716, "Standard (default)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::unique_ptr<DisplayColorSpace> space(DisplayColorSpace::factory(c.kind));
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->kind, c.kind);
    EXPECT_EQ(space->native, c.native);
    EXPECT_EQ(space->custom, c.custom);
    EXPECT_EQ(space->isSRGB(), c.kind == 1);
    ASSERT_NE(space->primaries, nullptr);
    EXPECT_EQ(space->primaries->choice, c.kind);
    // The seed -7 appears nowhere in the table, so a query that returns false must also leave its
    // argument alone to pass.
    int illuminant = -7;
    EXPECT_EQ(space->whitePointIlluminant(illuminant), c.illuminant >= 0);
    EXPECT_EQ(illuminant, c.illuminant >= 0 ? c.illuminant : -7);
    KvCT::xyColorValue xy;
    xy.setValue(0.5, 0.5);
    EXPECT_EQ(space->whitePointXy(xy), c.x != 0);
    EXPECT_EQ(xy.x(), c.x != 0 ? c.x : 0.5);
    EXPECT_EQ(xy.y(), c.y != 0 ? c.y : 0.5);
    double gamma = -1.0;
    QString curve;
    // For kind 1 the call returns false and leaves gamma at its seed of -1, but it still sets the
    // curve name to "sRGB".
    EXPECT_EQ(space->defaultGamma(gamma, curve), c.gammaGiven);
    EXPECT_EQ(gamma, c.gamma);
    EXPECT_EQ(curve, QString::fromLatin1(c.curve));
  }
}

TEST(DisplayOptionNames, TablesAndEngineCodes) {
  EXPECT_EQ(DisplayOptionNames::profileTypeNames(QStringLiteral("arm64")).keys(), QList<int>{1});
  EXPECT_EQ(DisplayOptionNames::profileTypeNames(QStringLiteral("x86_64")).keys(), (QList<int>{0, 1}));
  // The architecture is matched with its case: "X86_64" gets only the matrix type, as any other
  // name than "x86_64" does here.
  EXPECT_EQ(DisplayOptionNames::profileTypeNames(QStringLiteral("X86_64")).keys(), QList<int>{1});
  EXPECT_EQ(DisplayOptionNames::tableProfileTypeNames().value(0), QStringLiteral("Table based"));
  EXPECT_EQ(DisplayOptionNames::profileTypeNames().value(1), QStringLiteral("Matrix based (default)"));

  QMap<int, QString> names = DisplayOptionNames::gammaKindNames();
  // QMap returns its values in ascending key order, so this list also pins which index carries
  // which name.
  EXPECT_EQ(names.values(),
            (QStringList{"Standard (default)", "Custom", "sRGB", "BT1886"}));
  names.clear();
  EXPECT_EQ(DisplayOptionNames::gammaKindNames().size(), 4);

  struct Code {
    int in, out;
  };
  // Option 3 becomes engine code 5; indexes on either side of 0 to 3 give -1.
  for (const Code& c : {Code{0, 0}, Code{1, 1}, Code{2, 2}, Code{3, 5}, Code{-1, -1}, Code{4, -1}})
    EXPECT_EQ(DisplayOptionNames::toEngineGammaType(c.in), c.out) << c.in;
  // The way back is not the identity: 5 returns to 3, while engine code 3 itself is unknown and
  // gives -1.
  for (const Code& c : {Code{0, 0}, Code{2, 2}, Code{5, 3}, Code{3, -1}, Code{4, -1}, Code{6, -1}, Code{-2, -1}})
    EXPECT_EQ(DisplayOptionNames::fromEngineGammaType(c.in), c.out) << c.in;
  for (const Code& c : {Code{0, 0}, Code{2, 2}, Code{3, -1}, Code{-1, -1}}) {
    EXPECT_EQ(DisplayOptionNames::toEngineProfileType(c.in), c.out) << c.in;
    EXPECT_EQ(DisplayOptionNames::fromEngineProfileType(c.in), c.out) << c.in;
  }
}
