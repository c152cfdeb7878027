/*
 * Compares the choice lists and code conversions behind the display settings with expected codes,
 * then checks the colour primaries object and its name table. The list tests reduce a list to its
 * codes with codesOf, so that order and separators are compared without the labels, and check a
 * few labels singly. RestrictingCustomization supplies a product edition in which some entries
 * drop out. Tests that install a translator tell translated texts, which arrive in « » marks, from
 * texts that were fixed earlier.
 */
#include "app/Customization.h"
#include "settings/OptionLists.h"
#include "core/RGBPrimaries.h"
#include "core/tests/TranslatorSupport.h"

#include <gtest/gtest.h>

namespace {
// Keeps order and repeats, so the code -1 of a separator shows at each place where one stands in
// the list.
QList<int> codesOf(const ChoiceList& list) {
  QList<int> codes;
  for (const auto& [code, label] : list)
    codes << code;
  return codes;
}

// Switches two abilities off. Its productEdition() goes to the list builders: the luminance
// presets then lose codes 3 and 4, the black points lose code 3.
class RestrictingCustomization : public Customization {
 public:
  bool restrictsLuminanceTargets() const override { return true; }
  bool offersPrinterProfileSource() const override { return false; }
};
} // namespace

TEST(DisplayOptions, LuminancePresets) {
  const ChoiceList presets = OptionLists::luminancePresets();
  EXPECT_EQ(codesOf(presets), (QList<int>{0, 1, 2, 3, 4, -1, 5, -1, 6}));
  EXPECT_EQ(presets[0].second, QStringLiteral("  80 cd/m\u00B2"));
  EXPECT_EQ(presets[3].second, QStringLiteral("160 cd/m\u00B2 (ISO 3664 condition P2)"));
  EXPECT_EQ(presets[5].second, QStringLiteral("-"));
  // Codes 5 and 6 keep their numbers after 3 and 4 drop out, so a code must not be taken for a
  // position in the list.
  EXPECT_EQ(codesOf(OptionLists::luminancePresets(RestrictingCustomization().productEdition())),
            (QList<int>{0, 1, 2, -1, 5, -1, 6}));
}

TEST(DisplayOptions, LuminanceSources) {
  LuminanceSourceTypes sources;
  struct Case {
    bool saved, entry, basic;
    QList<int> tail;  // after the presets
  };
  // Code 8 comes in all four rows, 7 only in the row with saved set and basic clear, and the
  // separator with 9 only in the rows with entry set.
  const Case cases[] = {{true, true, false, {7, 8, -1, 9}},
                        {true, false, true, {8}},
                        {false, true, true, {8, -1, 9}},
                        {false, false, false, {8}}};
  // The nine skipped codes are the full preset list, its two separators included.
  for (const Case& c : cases)
    EXPECT_EQ(codesOf(sources.sourceChoices(c.saved, c.entry, c.basic)).mid(9), c.tail)
        << c.saved << c.entry << c.basic;
}

TEST(DisplayOptions, Conversions) {
  struct Case {
    const char* name;
    int (*convert)(int);
    std::vector<std::pair<int, int>> cases;
  };
  // Input without a counterpart gives -1, not the nearest entry: luminance 110 lies between the
  // presets 80 and 160 and still has no index.
  const Case conversions[] = {
      {"luminanceForIndex", OptionLists::luminanceForIndex, {{0, 80}, {4, 250}, {5, -1}, {-1, -1}}},
      {"indexForLuminance", OptionLists::indexForLuminance, {{80, 0}, {250, 4}, {110, -1}, {-1, -1}}},
      {"cieIlluminantToEngine", OptionLists::cieIlluminantToEngine, {{0, 0}, {3, 3}, {4, -1}, {-1, -1}}},
      {"cieIlluminantFromEngine", OptionLists::cieIlluminantFromEngine, {{2, 2}, {-2, -1}}},
      {"validatedCieIlluminantChoice", OptionLists::validatedCieIlluminantChoice, {{1, 1}, {7, -1}}},
      {"cieIlluminantFromWhitePointChoice", OptionLists::cieIlluminantFromWhitePointChoice, {{3, 3}, {4, -1}}},
      {"engineWhitePointType", OptionLists::engineWhitePointType, {{0, 5}, {3, 0}, {6, 7}, {7, -1}, {-1, -1}}},
      {"displayWhitePointKind", OptionLists::displayWhitePointKind, {{0, 3}, {2, -1}, {7, 6}, {8, -1}, {-1, -1}}},
  };
  for (const auto& c : conversions)
    for (const auto& [in, out] : c.cases)
      EXPECT_EQ(c.convert(in), out) << c.name << "(" << in << ")";
  // Engine type 2 has no entry in the display list and converts to -1, so it is left out. The
  // others must survive both conversions, for instance 0 to 3 and back to 0, or 7 to 6 and back to
  // 7.
  for (int type = 0; type <= 7; ++type)
    if (type != 2) {
      EXPECT_EQ(OptionLists::engineWhitePointType(OptionLists::displayWhitePointKind(type)), type);
    }
  // The table shifts by one at both checked ends: choice 0 is type 1 and choice 3 is type 4.
  EXPECT_EQ(OptionLists::cieIlluminantTypes().value(0), 1);
  EXPECT_EQ(OptionLists::cieIlluminantTypes().value(3), 4);
  EXPECT_EQ(&OptionLists::cieIlluminantTypes(), &OptionLists::cieIlluminantTypes());
}

TEST(DisplayOptions, BlackPointsKeepTheirCodes) {
  EXPECT_EQ(OptionLists::blackPointChoices().keys(), (QList<int>{0, 1, 2, 3, 4, 5}));
  const QMap<int, QString> without = OptionLists::blackPointChoices(RestrictingCustomization().productEdition());
  // The map leaves a gap at 3 instead of renumbering, so code 5 still means the measured black
  // point in either edition.
  EXPECT_EQ(without.keys(), (QList<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(without.value(5), QStringLiteral("Measured Black Point"));
}

TEST(DisplayOptions, MeasureSourcesAndWhitePoints) {
  EXPECT_EQ(OptionLists::measureSourceChoices(true).keys(), QList<int>{0});
  EXPECT_EQ(OptionLists::measureSourceChoices(false).value(2), QStringLiteral("...paper in booth"));
  EXPECT_EQ(codesOf(OptionLists::whitePointChoices()), (QList<int>{0, 1, 2, 3, -1, 4, -1, 5, 6, 7}));
  struct Case {
    int workflow;
    bool saved, entry;
    QList<int> tail;  // after the ten plain entries
  };
  // Code 8 needs workflow 1 as well as a saved entry, since workflow 3 with the same flags lacks
  // it. The entry flag adds the separator and 10 in workflows 1 and 3, while 2 and 4 add nothing.
  const Case cases[] = {{1, true, true, {8, 9, -1, 10}}, {1, false, false, {9}}, {3, true, true, {9, -1, 10}},
                        {2, true, true, {}},             {4, false, true, {}}};
  for (const Case& c : cases) {
    const ChoiceList list = OptionLists::whitePointChoicesForWorkflow(toWorkflowKind(c.workflow), c.saved, c.entry);
    EXPECT_EQ(codesOf(list).mid(0, 10), codesOf(OptionLists::whitePointChoices())) << c.workflow;
    EXPECT_EQ(codesOf(list).mid(10), c.tail) << c.workflow;
  }
  // This workflow gets no list at all, not even the ten plain entries.
  EXPECT_TRUE(OptionLists::whitePointChoicesForWorkflow(WorkflowKind::PrinterProfileEasy, true, true).isEmpty());
}

TEST(DisplayOptions, IlluminantNamesAreFromLoadTime) {
  InstalledTranslator translator;
  // The name table was filled before the translator was installed and keeps its plain text,
  // whereas the white point list below is translated when it is asked for.
  EXPECT_EQ(OptionLists::cieIlluminantNames.value(2), QStringLiteral("CIE Illuminant D65"));
  EXPECT_EQ(OptionLists::whitePointChoices()[2].second, QStringLiteral("«CIE Illuminant D65»"));
}

TEST(RGBPrimaries, CustomChoicesHoldCoordinates) {
  RGBPrimaries custom(7);
  EXPECT_TRUE(custom.isCustom());
  // Coordinates of 9 make it visible that the call writes its outputs, even when a new custom set
  // holds only zeros.
  QPointF r(9, 9), g(9, 9), b(9, 9);
  ASSERT_TRUE(custom.customPrimaries(r, g, b));
  EXPECT_EQ(r, QPointF(0, 0));
  ASSERT_TRUE(custom.setCustomPrimaries(0.64, 0.33, 0.30, 0.60, 0.15, 0.06));
  ASSERT_TRUE(custom.customPrimaries(r, g, b));
  EXPECT_EQ(r, QPointF(0.64, 0.33));
  EXPECT_EQ(g, QPointF(0.30, 0.60));
  EXPECT_EQ(b, QPointF(0.15, 0.06));
  RGBPrimaries srgb(1);
  EXPECT_FALSE(srgb.isCustom());
  EXPECT_FALSE(srgb.setCustomPrimaries(1, 1, 1, 1, 1, 1));
  // A fixed set refuses the request and must leave the caller's points as they were.
  QPointF keep(5, 5), keep2(6, 6), keep3(7, 7);
  EXPECT_FALSE(srgb.customPrimaries(keep, keep2, keep3));
  EXPECT_EQ(keep, QPointF(5, 5));
  EXPECT_EQ(srgb.redX, 0);
  EXPECT_FALSE(RGBPrimaries(42).isCustom());
  EXPECT_TRUE(RGBPrimaries(8).isCustom());
}

TEST(RGBPrimaries, NameTable) {
  InstalledTranslator translator;
  const QMap<int, QString>& names = RGBPrimaries::primariesNames();
  EXPECT_EQ(names.size(), 11);
  EXPECT_EQ(names.value(0), QStringLiteral("AdobeRGB"));
  // Only some names pass through the translator: Native and the custom entry carry the marks,
  // while the names of standards stay plain.
  EXPECT_EQ(names.value(6), QStringLiteral("«Native»"));
  EXPECT_EQ(names.value(8), QStringLiteral("«Custom u'v'...»"));
  EXPECT_EQ(names.value(9), QStringLiteral("NTSC"));
  EXPECT_EQ(names.lastKey(), 10);
  EXPECT_EQ(names.value(10), QStringLiteral("PAL/SECAM"));
  EXPECT_EQ(&names, &RGBPrimaries::primariesNames());
}
