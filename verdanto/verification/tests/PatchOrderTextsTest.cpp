// Patch types, row order and the texts of the tests.
#include "VerificationFixture.h"

using namespace verifytest;

namespace {

// Checks the texts and the row order that QC derives from its description element and its patches.
// The tests share no state: where a QC is needed, one is built on the spot from a few attributes,
// and row keys, sorting and percentages are called on the class itself. Group membership is
// decided by the patch object, not by its name, so the lookups pass the same objects the QC was
// given. Sorting compares the row keys, which makes the key table the ground for the sorting
// table.
TEST(PatchTypes, WordsOfEveryGroupThatHoldsTheObject) {
  const auto patches = patchesNamed({"P", "C", "G", "K", "I", "N", "PK", "ALL"});
  QDomDocument doc;
  // A name listed twice ("C,ALL,C") still gives its word once, and one that matches no patch
  // ("Nowhere") changes nothing.
  QC qc(element(doc, {{"PaperIDs", "P,PK,ALL"},
                      {"PrimaryIDs", "C,ALL,C"},
                      {"ComposedGreyIDs", "G,ALL,Nowhere"},
                      {"BlackPointIDs", "K,PK,ALL"},
                      {"InGamutIDs", "I,C,ALL"}}),
        patches, 0, "", "");
  struct Case {
    QString name;
    QString words;
  };
  // The words come in a fixed order, paper, primary, grey, black and then the star for in gamut,
  // joined by single blanks. C is in PrimaryIDs and InGamutIDs, hence "Primary *".
  const Case cases[] = {{"P", "Paper"},      {"C", "Primary *"},    {"G", "Grey"},
                        {"K", "Black"},      {"I", "*"},            {"N", ""},
                        {"PK", "Paper Black"}, {"ALL", "Paper Primary Grey Black *"}};
  for (const auto& c : cases)
    EXPECT_EQ(qc.getPatchTypeDisplayName(deltasOf(patches, c.name)), c.words) << c.name.toStdString();
  EXPECT_EQ(qc.getPatchTypeDisplayName(nullptr), "");
  // Same name, another object: in no group.
  EXPECT_EQ(qc.getPatchTypeDisplayName(std::make_shared<Deltas>("P")), "");
}

TEST(RowOrder, RowKeys) {
  struct Case {
    QString name;
    QString key;
  };
  // The key is the first run of non-digits that has digits after it, with the number padded to
  // three places: "12AB34" drops the leading 12 and gives "AB034", "A1x" drops the x. A name
  // without such a pair is its own key. Longer numbers are not cut ("A1000"), and leading zeros
  // fall away however many there are.
  const Case cases[] = {{"A1", "A001"},      {"B12", "B012"},   {"AA3", "AA003"},  {"12AB34", "AB034"},
                        {"A1x", "A001"},     {"A01", "A001"},   {"Paper", "Paper"}, {"123", "123"},
                        {"P 7", "P 007"},    {"A1000", "A1000"}, {"a0", "a000"},   {"", ""},
                        {"B00000000000000000000000000042", "B042"}, {"x\n5", "x\n005"}};
  for (const auto& c : cases)
    EXPECT_EQ(QC::rowKey(c.name), c.key) << c.name.toStdString();
}

QStringList namesOf(const QVector<DeltasPtr>& patches) {
  QStringList out;
  for (const auto& p : patches)
    out << p->getName();
  return out;
}

TEST(RowOrder, SortsByRowThenColumnAndKeepsTheInput) {
  struct Case {
    QStringList in;
    QStringList out;
  };
  // Keys are compared as plain text. A24 becomes "A024" and sorts before "AA001", since a digit
  // comes before a letter; "A1000" comes before "A999", since 1 comes before 9; small letters
  // follow capitals.
  const Case cases[] = {
      {{"B1", "A10", "A2", "A1"}, {"A1", "A2", "A10", "B1"}},
      {{"AA1", "B1", "A24"}, {"A24", "AA1", "B1"}},
      {{"A999", "A1000"}, {"A1000", "A999"}},
      {{"b2", "A3", "B1"}, {"A3", "B1", "b2"}},
      {{"A01", "Paper", "A1", "C1"}, {"A01", "A1", "C1", "Paper"}},  // equal keys keep their order
      {{}, {}},
  };
  for (const auto& c : cases) {
    QVector<DeltasPtr> in;
    for (const QString& n : c.in)
      in << std::make_shared<Deltas>(n);
    // The copy holds the same pointers, so comparing it later shows that the input was neither
    // reordered nor refilled.
    const QVector<DeltasPtr> before = in;
    const auto out = QC::SortToRow(in);
    EXPECT_EQ(namesOf(out), c.out) << c.in.join(',').toStdString();
    EXPECT_EQ(in, before);
    for (const auto& p : out)
      EXPECT_TRUE(in.contains(p));
  }
}

TEST(TestTexts, ToleranceStringsAndLabelTexts) {
  QDomDocument doc;
  // In a quantile the last number is the share of patches and those before it are tolerances:
  // "3.5,0.95" gives the label "95%".
  QC qc(element(doc, {{"AllPatchesQuantile", "3.5,0.95"},
                      {"InGamutPatchesQuantile", "4,0.57"},
                      {"AverageDeltaE", "2,3.25"},
                      {"MaximumDeltaCh", "6"}}),
        {}, 4, "", "");
  struct Case {
    int64_t test;
    QString tolerances, title, type;
  };
  // Title and type depend on the test's number alone, except for the percentage of 9 and 12; a
  // test without an attribute has just an empty tolerance string. 16 and -1 are no tests and give
  // three empty texts.
  const Case cases[] = {{0, "", "Max", "dE"},
                        {1, "2,3.25", "Avg", "dE"},
                        {4, "", "Primary", "dH"},
                        {5, "", "Comp Grey", "dH"},
                        {7, "", "Comp Grey Max", "dCh"},
                        {8, "", "Comp Grey Avg", "dCh"},
                        {9, "3.5,0.95", "Max % patches", "95%"},
                        {10, "", "Black Point Diff", "dE"},
                        {11, "", "White Point Diff", "dE"},
                        {12, "4,0.57", "Max % patches *", "57%"},
                        {13, "", "Avg *", "dE"},
                        {14, "", "Avg", "dCh"},
                        {15, "6", "Max", "dCh"},
                        {16, "", "", ""},
                        {-1, "", "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(qc.getToleranceString(c.test), c.tolerances) << c.test;
    EXPECT_EQ(qc.GetLabelTitle(c.test), c.title) << c.test;
    EXPECT_EQ(qc.GetLabelDeltaType(c.test), c.type) << c.test;
  }
  // The tolerance string is the element's attribute.
  QDomElement out = doc.createElement("QCDescription");
  qc.getXML(out);
  EXPECT_EQ(out.attribute("AllPatchesQuantile"), qc.getToleranceString(9));
  // Without a tolerance the quantile has no percentage.
  QC empty;
  EXPECT_EQ(empty.GetLabelDeltaType(9), "");
}

TEST(TestTexts, Percentages) {
  // 0.57 times 100 falls a hair below 57 in doubles, so cutting off the decimals would give 56.
  // Shares that are not whole percents keep their decimals, as 33.3 does.
  const std::pair<double, const char*> cases[] = {{0.57, "57"}, {0.95, "95"}, {0.333, "33.3"},
                                                  {1, "100"},   {0, "0"},     {0.0001, "0.01"}};
  for (const auto& c : cases)
    EXPECT_EQ(QC::percentText(c.first), c.second) << c.first;
}

TEST(TestTexts, ChartFormatCaption) {
  struct Case {
    QString format;
    Vantor::KvInstrumentLayoutTypes layout;
    QString withLayout;
  };
  // An unnamed layout still gets a caption, with "Unknown", and an empty format leaves the blank
  // before "for" in place.
  const Case cases[] = {{"3x24", 4, "3x24 for ZaDav 2"}, {"3x24", 7, "3x24 for Unknown"}, {"", 8, " for QeTarvo"}};
  for (const auto& c : cases) {
    QDomDocument doc;
    QC qc(element(doc, {{"ChartFormat", c.format}}), {}, c.layout, "", "");
    EXPECT_EQ(qc.getFormattingString(false), c.format);
    EXPECT_EQ(qc.getFormattingString(true), c.withLayout);
  }
}

} // namespace
