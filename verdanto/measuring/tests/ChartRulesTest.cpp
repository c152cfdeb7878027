// The page's rules by themselves: instrument models and layouts, paper-size
// codes, proposed file names, the removal question and the variations of a
// collection colour.
#include "ChartsFixture.h"

#include "TargetSelectionByDeviceWidget.h"

#include <QString>

using namespace chartstest;
using Page = TargetSelectionByDeviceWidget;

namespace {

// One call of modelOf and layoutTypeOf: the first five fields are the arguments, the rest the
// expected results.
struct ModelCase {
  // The index of the pressed family button, or -1 for none, which must give empty names and layout
  // -1.
  int family;
  bool legacy;
  qint64 zaDav, qeSorta;
  bool la;
  const char* deviceType;
  bool noM1;
  const char* folder;
  int layout;
};

// The rows fix which input wins. Model 1 stays "ZaDav" with legacy mode and the la flag both set,
// legacy mode turns model 3 into "ZaDav 2", and the la flag turns model 3 into "ZaDav 3 Plus". An
// unknown number 0 falls back to "ZaDav 3" or "QeSorta".
const ModelCase kModelCases[] = {
    {0, false, 1, 0, false, "ZaDav", true, "ZaDav", 3},
    {0, true, 1, 0, true, "ZaDav", true, "ZaDav", 3},
    {0, false, 2, 0, false, "ZaDav 2", false, "ZaDav", 4},
    {0, true, 3, 0, false, "ZaDav 2", false, "ZaDav", 4},
    {0, false, 3, 0, true, "ZaDav 3 Plus", false, "ZaDav", 5},
    {0, false, 3, 0, false, "ZaDav 3", false, "ZaDav", 6},
    {0, false, 0, 0, false, "ZaDav 3", false, "ZaDav", 6},
    {1, false, 0, 0, false, "QeTarvo", true, "QeTarvo", 8},
    {2, false, 0, 2, false, "QeSorta XL", true, "QeSorta", 14},
    {2, false, 0, 3, false, "QeSorta 2", false, "QeSorta", 13},
    {2, false, 0, 4, false, "QeSorta 2 XL", false, "QeSorta", 14},
    {2, false, 0, 1, false, "QeSorta", true, "QeSorta", 13},
    {2, false, 0, 0, false, "QeSorta", true, "QeSorta", 13},
    {-1, false, 3, 4, false, "", false, "", -1},
};

} // namespace

// The device type varies with the model, but the folder stays that of the family, so "ZaDav 3
// Plus" still reads "ZaDav".
TEST(ChartRules, ModelAndLayoutOfEachFamily) {
  for (const ModelCase& c : kModelCases) {
    SCOPED_TRACE(testing::Message() << "family " << c.family << " zadav " << c.zaDav << " sorta " << c.qeSorta);
    const Page::Model m = Page::modelOf(c.family, c.legacy, c.zaDav, c.qeSorta, c.la);
    EXPECT_EQ(m.deviceType, QString(c.deviceType));
    EXPECT_EQ(m.noM1Support, c.noM1);
    EXPECT_EQ(m.familyFolder, QString(c.folder));
    EXPECT_EQ(Page::layoutTypeOf(c.family, c.legacy, c.zaDav, c.qeSorta, c.la), c.layout);
  }
}

// In "NA" the code is the row plus 2, with no selection (-1) treated as row 0. In "EU" row 1 gives
// 0 and rows 0 and 2 give 1. The empty and the unknown region give 0 for the rows tried here.
TEST(ChartRules, PaperSizeCodes) {
  const struct {
    const char* region;
    int row, code;
  } cases[] = {{"NA", 0, 2}, {"NA", 1, 3}, {"NA", 2, 4}, {"NA", -1, 2}, {"EU", 0, 1}, {"EU", 1, 0},
               {"EU", 2, 1}, {"", 1, 0},   {"XX", 2, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Page::paperSizeCode(c.region, c.row), c.code) << c.region << " " << c.row;
}

TEST(ChartRules, ProposedFileNamesHoldNoSeparatorsOrControlCharacters) {
  EXPECT_EQ(Page::safeFileName("Profile 917 Patches"), "Profile 917 Patches");
  EXPECT_EQ(Page::safeFileName("a/b\\c:d"), "a_b_c_d");
  EXPECT_EQ(Page::safeFileName(QString("x") + QChar(0x0a) + "y" + QChar(0x7f)), "x_y_");
  // Only a leading dot is replaced, and the slash as a separator; the second dot stays.
  EXPECT_EQ(Page::safeFileName("../up"), "_._up");
  EXPECT_EQ(Page::safeFileName(".hidden"), "_hidden");
}

// Replacing one mark after the other would turn "50%2 Grey" into "50Set Grey", because the second
// pass would find the mark inside the chart name.
TEST(ChartRules, RemovalQuestionSubstitutesInOnePass) {
  const QString text = "Remove \"%1\" and \"%2\"?";
  EXPECT_EQ(Page::removalMessage(text, "Chart", "Set"), "Remove \"Chart\" and \"Set\"?");
  // What was put in is never searched again.
  EXPECT_EQ(Page::removalMessage(text, "50%2 Grey", "Set"), "Remove \"50%2 Grey\" and \"Set\"?");
  EXPECT_EQ(Page::removalMessage(text, "C", "T%1"), "Remove \"C\" and \"T%1\"?");
  // Only the first of each; the order in the text does not matter.
  EXPECT_EQ(Page::removalMessage("%2 then %1, %1", "A", "B"), "B then A, %1");
  EXPECT_EQ(Page::removalMessage("no marks", "A", "B"), "no marks");
}

namespace {

// Seeds the list with one colour and returns what the call appended, with n steps of size s. Index
// 0 is skipped because it is the seed itself.
QVector<QVector<double>> variations(const QVector<double>& colour, int space, qint64 n, qint64 s) {
  QVector<KvColorRefPtr> list{std::make_shared<KvColorRef>(colour, space)};
  Page::AppendOptimizationGrid(list, n, s);
  QVector<QVector<double>> out;
  for (int i = 1; i < list.size(); ++i)
    out << list[i]->getCoordinates();
  return out;
}

} // namespace

class Variations : public enginetest::RealEngine {};

// C would become -5 or 5, and -5 is dropped, which leaves 1 x 2 x 2 x 2 = 8 colours. None of them
// keeps an original component value.
TEST_F(Variations, EveryComponentDiffersAndNoneLeavesTheRange) {
  // C 0 admits only C 5; each other component two values.
  const auto v = variations({0, 40, 40, 20}, Vantor::kvColorSpaceCMYK, 1, 5);
  const QVector<QVector<double>> expected = {{5, 35, 35, 15}, {5, 35, 35, 25}, {5, 35, 45, 15}, {5, 35, 45, 25},
                                             {5, 45, 35, 15}, {5, 45, 35, 25}, {5, 45, 45, 15}, {5, 45, 45, 25}};
  EXPECT_EQ(v, expected);
}

// Each component has 2n candidates, n below and n above, and the counts multiply: n 2 gives 4 x 4
// x 4 x 4 = 256. Values out of range are dropped and not clamped, so 97 keeps only 92. With no
// steps or a step of 0 nothing is added.
TEST_F(Variations, CountsByStepsAndBounds) {
  const struct {
    QVector<double> colour;
    qint64 n, s;
    int count;
  } cases[] = {
      {{50, 50, 50, 50}, 1, 5, 16},
      {{50, 50, 50, 50}, 2, 5, 256},
      {{50, 50, 50, 50}, 0, 5, 0},
      {{50, 50, 50, 50}, 2, 0, 0},
      {{0, 50, 50, 50}, 1, 5, 8},
      {{100, 50, 50, 50}, 1, 5, 8},  // above 100 is skipped like below 0
      {{100, 100, 0, 0}, 1, 5, 1},
      {{97, 50, 50, 50}, 1, 5, 8},   // 102 is out
      {{49.5, 50, 50, 50}, 1, 10, 16},
  };
  for (const auto& c : cases)
    EXPECT_EQ(variations(c.colour, Vantor::kvColorSpaceCMYK, c.n, c.s).size(), c.count)
        << c.colour[0] << " n " << c.n << " s " << c.s;
}

// Components are rounded before stepping: 12.5 becomes 13 and gives 12 and 14, 30.5 becomes 31 and
// gives 30 and 32, while 40.49 becomes 40 and gives 39 and 41.
TEST_F(Variations, HalvesRoundUpAndTheLastComponentVariesFastest) {
  const auto v = variations({12.5, 20.4, 30.5, 40.49}, Vantor::kvColorSpaceCMYK, 1, 1);
  ASSERT_EQ(v.size(), 16);
  EXPECT_EQ(v.first(), (QVector<double>{12, 19, 30, 39}));
  EXPECT_EQ(v[1], (QVector<double>{12, 19, 30, 41}));
  EXPECT_EQ(v[2], (QVector<double>{12, 19, 32, 39}));
  EXPECT_EQ(v.last(), (QVector<double>{14, 21, 32, 41}));
}

// A colour with three components adds nothing, and an empty list, which has no colour to start
// from, stays empty.
TEST_F(Variations, OnlyFourComponentColoursVary) {
  EXPECT_TRUE(variations({50, 50, 50}, Vantor::kvColorSpaceRGB, 1, 5).isEmpty());
  QVector<KvColorRefPtr> empty;
  Page::AppendOptimizationGrid(empty, 1, 5);
  EXPECT_TRUE(empty.isEmpty());
}
