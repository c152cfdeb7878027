// The verification label: its 67 items in drawing order, the texts as they
// print (7 pt, tolerances closed up) and the card printed to PDF.
#include "OutputFixture.h"

#include "FakePrintDialogs.h"
#include "PdfTools.h"
#include "QCLabel.h"
#include "ReportField.h"
#include "ReportLineShape.h"
#include "ReportRectangleShape.h"

#include <QSet>

using namespace outputtest;

namespace {

// Checks the label in three stages: the items as the constructor lays them out, their texts after
// a run over a set, and the printed card read back from a PDF as words and pixels. The order
// matters: the page set-up is fixed and the set put into label mode before Run, and only after Run
// do the items hold the set's texts and the document its page for printing. A table row shows the
// test at the same index in getTestsInUse, so a row's number is not the test's number. The four
// tests below are 0, 1, 2 and 9, and the last number of the quantile is its share of patches, not
// a fourth tolerance.
const Attributes kFourTests = {{"Name", "Coated"},          {"GroupName", "Std Group"},
                               {"ToleranceSetNames", "A,B,C"}, {"MaximumDeltaE", "3,5,7"},
                               {"AverageDeltaE", "2,3,4"},  {"PaperDeltaH", "1"},
                               {"AllPatchesQuantile", "4,5,6,0.95"}};

// Finds fields as well as plain labels, since a ReportField is also a ReportLabel; a rectangle or
// line gives null.
Reports::ReportLabel* textItem(const QCLabel& label, const QString& name) {
  return dynamic_cast<Reports::ReportLabel*>(label.item(name));
}

TEST(QCLabelLayout, SixtySevenItemsInDrawingOrder) {
  QCLabel label;
  ASSERT_EQ(label.items().size(), 67u);
  EXPECT_EQ(label.Units(), Reports::Unit::Inches);
  // The body's controls are the label's own items, by address and in the same order, as the loop
  // below confirms.
  ASSERT_EQ(label.Body.Controls().size(), 67u);
  EXPECT_DOUBLE_EQ(label.Body.Height, 1.166);
  EXPECT_DOUBLE_EQ(label.PageHeader.Height, 0);
  EXPECT_TRUE(label.PageHeader.Controls().empty());
  EXPECT_DOUBLE_EQ(label.PageFooter.Height, 0);
  ASSERT_NE(label.Group(), nullptr);
  EXPECT_EQ(label.Group()->Name(), "detailGroup");
  EXPECT_EQ(label.Group()->Detail(), &label.Body);

  int rectangles = 0, lines = 0, fields = 0, labels = 0, handlers = 0;
  for (size_t i = 0; i < label.items().size(); ++i) {
    const auto* item = label.items()[i].get();
    EXPECT_EQ(label.Body.Controls()[i], item);
    EXPECT_EQ(item->Parent, &label);
    handlers += item->BeforePrinting ? 1 : 0;
    // The field is tried before the label on purpose: a field passes both casts, so the other way
    // round all 53 texts would count as labels and none as fields.
    if (auto* r = dynamic_cast<const Reports::ReportRectangleShape*>(item)) {
      ++rectangles;
      EXPECT_EQ(r->BorderWidth, 1);
      EXPECT_EQ(r->FillColor, 0xFFFFFFu);
    } else if (dynamic_cast<const Reports::ReportLineShape*>(item)) {
      ++lines;
    } else if (dynamic_cast<const Reports::ReportField*>(item)) {
      ++fields;
    } else if (dynamic_cast<const Reports::ReportLabel*>(item)) {
      ++labels;
    }
  }
  EXPECT_EQ(rectangles, 11);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(fields, 49);
  EXPECT_EQ(labels, 4);
  EXPECT_EQ(handlers, 47);

  // Where the order looks arbitrary it is kept: row 1's texts come before
  // row 0's band, the rules after every rectangle.
  const QStringList order = [&] {
    QStringList out;
    for (const auto& i : label.items())
      out << i->Name();
    return out;
  }();
  EXPECT_EQ(order.first(), "RectangleOuter");
  EXPECT_LT(order.indexOf("Tolerance1"), order.indexOf("RectangleMax"));
  EXPECT_LT(order.indexOf("RectangleStatusFull"), order.indexOf("RectangleStatus"));
  // Items 64 to 66, the last three.
  EXPECT_EQ(order.mid(64), (QStringList{"Title10", "LineShapeLD", "LineShapeDT"}));
  EXPECT_EQ(order.indexOf("LineShapeTA"), 43);

  const auto* field = dynamic_cast<Reports::ReportField*>(label.item("Tolerance3"));
  ASSERT_NE(field, nullptr);
  // The item's name has a plain row number, the data field a two-digit one: Tolerance3 reads
  // Tolerance03.
  EXPECT_EQ(field->DataField, "Tolerance03");
  EXPECT_EQ(field->TextFont, "arial");
  // The size in the layout; a run brings the table's texts down to 5.
  EXPECT_DOUBLE_EQ(field->TextSize, 8);
  EXPECT_EQ(field->TextAlign, 1);
  EXPECT_EQ(QRectF(field->Left, field->Top, field->Width, field->Height), QRectF(0.95, 0.5, 0.55, 0.08));
  const auto* ta = dynamic_cast<Reports::ReportLineShape*>(label.item("LineShapeTA"));
  ASSERT_NE(ta, nullptr);
  // Tolerance3's box ends at 0.95 + 0.55 = 1.5, right on this upright rule.
  EXPECT_EQ(QLineF(ta->X1, ta->Y1, ta->X2, ta->Y2), QLineF(1.5, 0.17, 1.5, 1.13));
}

TEST(QCLabelLayout, RunsOfBlanksAreClosedUp) {
  EXPECT_EQ(QCLabel::tolPad(), "     ");
  EXPECT_EQ(QCLabel::tolPadSmall(), "   ");
  // Each full five blanks become three and the rest stay: 4 remain 4, 9 become 3 + 4 = 7, and 16
  // become 9 + 1 = 10.
  for (int n = 0; n <= 16; ++n)
    EXPECT_EQ(QCLabel::closeUpTolerances(QString(n, ' ')).size(), 3 * (n / 5) + n % 5) << n;
  EXPECT_EQ(QCLabel::closeUpTolerances("3     5     7"), "3   5   7");
  EXPECT_EQ(QCLabel::closeUpTolerances("A         B"), "A       B");
  EXPECT_EQ(QCLabel::closeUpTolerances("NA"), "NA");
  EXPECT_EQ(QCLabel::closeUpTolerances(""), "");
}

// Gives the print tests one page set-up, used for the run and again for the PDF, so the card is
// printed on the page it was laid out for. The set-up has to be made and label mode switched on
// before Run, which is why the tests go through run() and not straight to the label.
class QCLabelPrint : public OutputTest {
 protected:
  // Runs a label over the set in label mode at 300 dpi on Letter.
  bool run(QCLabel& label, QC& set) {
    reporttest::useLetter(setup, 300, 0.25);
    set.setIsLabel(true);
    return label.Run(&set, &setup);
  }
  Reports::PrinterSetup setup;
};

TEST_F(QCLabelPrint, TheTextsAsTheyPrint) {
  auto set = setOf(kFourTests, chartOf(30));
  QCLabel label;
  ASSERT_TRUE(run(label, *set));
  EXPECT_EQ(label.Document().PageCount(), 1);
  // Row 3 therefore shows test 9, the quantile, which explains the "95%" expected of DeltaType3.
  EXPECT_EQ(set->getTestsInUse(), (QVector<int64_t>{0, 1, 2, 9}));

  EXPECT_EQ(textItem(label, "Title0")->Text, "Max");
  EXPECT_EQ(textItem(label, "DeltaType3")->Text, "95%");
  // The commas of the attribute have become gaps of three blanks, the closed-up form.
  EXPECT_EQ(textItem(label, "Tolerance0")->Text, "3   5   7");
  EXPECT_EQ(textItem(label, "Tolerance3")->Text, "4   5   6");
  EXPECT_EQ(textItem(label, "ToleranceTitle")->Text, "A       B       C");
  EXPECT_EQ(textItem(label, "TargetName")->Text, "Coated");
  EXPECT_EQ(textItem(label, "ToleranceGroupName")->Text, "Std Group");
  // Only the start is compared, since the name of the level passed follows the word.
  EXPECT_TRUE(textItem(label, "PassFail")->Text.startsWith("Successful"));
  // Rows past the last test print blank, never their placeholders.
  for (int row = 4; row <= 10; ++row)
    for (const char* family : {"Title", "DeltaType", "Tolerance", "Actual"})
      EXPECT_EQ(textItem(label, family + QString::number(row))->Text, "") << family << row;

  // Five and seven are exact as doubles, so plain equality will do. Of the 53 texts, 46 at five
  // and one at seven leave six in other sizes, four of which are checked by name below.
  int atSeven = 0;
  for (const auto& i : label.items())
    if (const auto* t = dynamic_cast<const Reports::ReportLabel*>(i.get()))
      atSeven += t->TextSize == 7.0 ? 1 : 0;
  // The table's texts print smaller still, to fit its rows.
  EXPECT_EQ(atSeven, 1);
  int atFive = 0;
  for (const auto& i : label.items())
    if (const auto* t = dynamic_cast<const Reports::ReportLabel*>(i.get()))
      atFive += t->TextSize == 5.0 ? 1 : 0;
  EXPECT_EQ(atFive, 46);
  EXPECT_DOUBLE_EQ(textItem(label, "LabelPrintedFrom")->TextSize, 7);
  EXPECT_DOUBLE_EQ(textItem(label, "TargetName")->TextSize, 11);
  EXPECT_DOUBLE_EQ(textItem(label, "PassFail")->TextSize, 12);
  EXPECT_DOUBLE_EQ(textItem(label, "LabelStatus")->TextSize, 10);
  EXPECT_DOUBLE_EQ(textItem(label, "DateAndTime")->TextSize, 10);
}

TEST_F(QCLabelPrint, AFailedTestShowsItsResultInRedAndAnUnjudgedSetSaysSo) {
  // chartOf(30): largest ΔE 3, mean about 1.5.
  struct Case {
    const char* what;
    Attributes attributes;
    // Actual0 is the largest ΔE and Actual1 the mean, red when the result misses a tolerance. In
    // the first case 3 exceeds A's only limit of 1, so Actual0 is red; B has no maximum to miss
    // and its mean of about 1.5 is within 9, so the verdict is "Successful B". Without level names
    // the verdict keeps its trailing blank. With the unknown method 3 would exceed 1 too, but
    // nothing is judged and both stay black.
    QVector<unsigned> colours;  // Actual0, Actual1
    QString passFail;
  };
  const Case cases[] = {
      {"fails A and has no tolerance at B",
       {{"ToleranceSetNames", "A,B"}, {"MaximumDeltaE", "1"}, {"AverageDeltaE", "9,9"}},
       {0xFF0000, 0x000000},
       "Successful B"},
      {"fails both", {{"ToleranceSetNames", "A,B"}, {"MaximumDeltaE", "1,2"}, {"AverageDeltaE", "1,1"}},
       {0xFF0000, 0xFF0000},
       "Unsuccessful"},
      {"passes", {{"MaximumDeltaE", "5"}, {"AverageDeltaE", "5"}}, {0x000000, 0x000000}, "Successful "},
      {"unknown ΔE method", {{"DeltaEMethod", "8"}, {"MaximumDeltaE", "1"}, {"AverageDeltaE", "1"}},
       {0x000000, 0x000000},
       "Not evaluated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto set = setOf(c.attributes, chartOf(30));
    QCLabel label;
    ASSERT_TRUE(run(label, *set));
    EXPECT_EQ(textItem(label, "Actual0")->TextColor, c.colours[0]);
    EXPECT_EQ(textItem(label, "Actual1")->TextColor, c.colours[1]);
    EXPECT_EQ(textItem(label, "PassFail")->Text, c.passFail);
  }
}

TEST_F(QCLabelPrint, ElevenRowsAtMost) {
  Attributes all = {{"Name", "All"}};
  // Tests 9 and 12 are the quantiles and need a share after the tolerance; the others take a bare
  // number.
  for (int t = 0; t < QC::kTestCount; ++t)
    all.append(qMakePair(QString(QC::testAttributes()[t]), QString(t == 9 || t == 12 ? "3,0.9" : "3")));
  auto set = setOf(all, chartOf(10));
  QCLabel label;
  ASSERT_TRUE(run(label, *set));
  // Without more tests in use than the label has rows, the loop below would say nothing about the
  // limit.
  ASSERT_GT(set->getTestsInUse().size(), 11);
  for (int row = 0; row <= 10; ++row)
    EXPECT_EQ(textItem(label, QString("Title%1").arg(row))->Text, set->GetLabelTitle(set->getTestsInUse()[row]));
}

TEST_F(QCLabelPrint, OneCardPrintedToPdf) {
  auto set = setOf(kFourTests, chartOf(30));
  QCLabel label;
  ASSERT_TRUE(run(label, *set));
  const QString pdf = folder + "/label.pdf";
  ASSERT_TRUE(reporttest::printToPdf({&label.Document()}, setup, pdf));
  EXPECT_EQ(pdftest::pageCount(pdf), 1);
  const QString text = pdftest::text(pdf);
  for (const char* expected : {"Printed from Korvel Verdanto", "Coated", "Std Group", "Status", "Signed", "Actual",
                               "Max", "Avg", "Paper", "Successful"})
    EXPECT_TRUE(text.contains(expected)) << expected;
  // Texts the layout holds until a run replaces them. "Title5" belongs to a row past the four
  // tests, so it has to print blank.
  for (const char* placeholder : {"The Title", "Date and Time", "Group Name", "Title5"})
    EXPECT_FALSE(text.contains(placeholder)) << placeholder;

  // The words of the card stand where the layout puts them (points, from the
  // page's corner: 0.25 in margin).
  const auto words = pdftest::words(pdf);
  const auto signedWord = pdftest::wordsNamed(words, "Signed");
  ASSERT_EQ(signedWord.size(), 1);
  // The caption's left edge is 1.92 in from the card's corner: (0.25 + 1.92) * 72 = 156.24 points,
  // give or take 3.
  EXPECT_NEAR(signedWord[0].xMin, (0.25 + 1.92) * 72, 3);
  const auto printed = pdftest::wordsNamed(words, "Printed");
  ASSERT_EQ(printed.size(), 1);
  // 7 pt, not the layout's 9.
  EXPECT_LT(printed[0].yMax - printed[0].yMin, 8.5);

  // White boxes with black borders: inside the status cell, on its border.
  const QImage page = pdftest::render(pdf, 1, 150);
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(pdftest::pixelAt(page, 150, 0.25 + 1.95, 0.25 + 0.37), 0xFFFFFFu);
  // 0.17 in down the card is the top edge of the table.
  EXPECT_EQ(pdftest::pixelAt(page, 150, 0.25 + 1.0, 0.25 + 0.17), 0x000000u);
}

// The texts of the table on the printed card, looked at as a picture: no
// glyph touches a rule, neither the rules between the rows (the row texts
// once sat on them, their descenders across them) nor those between the
// columns ("Comp Grey Avg" once ran into "dCh").
TEST_F(QCLabelPrint, TheTableTextsKeepClearOfTheRules) {
  // Three levels and eight tests, with long titles among them, to crowd the columns.
  const Attributes northAmerican = {
      {"Name", "Coated Offset NA"}, {"GroupName", "Press check"}, {"ToleranceSetNames", "Strict,Standard,Relaxed"},
      {"AllPatchesQuantile", "3,4,5,0.95"}, {"MaximumDeltaE", "4,5,6"}, {"AverageDeltaE", "1,2,3"},
      {"PrimaryDeltaE", "2,3,5"}, {"PaperDeltaH", "1,2,3"}, {"ComposedGreyDeltaH", "1.5,2.5,3.5"},
      {"ComposedGreyAveDeltaCh", "1,2,3"}, {"BlackPointDiff", "4,5,6"}};
  auto set = setOf(northAmerican, chartOf(30));
  QCLabel label;
  ASSERT_TRUE(run(label, *set));
  // Rows go by test number, not by the order of the attributes: five of the tests given have
  // numbers below 8, so "Comp Grey Avg", test 8, lands in row 5 although the quantile is written
  // first.
  EXPECT_EQ(textItem(label, "Title5")->Text, "Comp Grey Avg");
  const QString pdf = folder + "/label.pdf";
  ASSERT_TRUE(reporttest::printToPdf({&label.Document()}, setup, pdf));
  // Fine enough that a pixel is 0.12 points, so small gaps between glyph and rule still show.
  constexpr int dpi = 600;
  const QImage page = pdftest::render(pdf, 1, dpi);
  ASSERT_FALSE(page.isNull());
  // The table, from the page's corner (a quarter-inch margin).
  const QRect table(int((0.25 + 0.08) * dpi), int((0.25 + 0.17) * dpi), int(1.75 * dpi), int(0.97 * dpi));
  // Pixels darker than half grey count as ink; the pale fringe of smoothed edges does not.
  const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
  // Rules: rows and columns of pixels dark across nearly the whole table.
  const auto rules = [&](bool rows) {
    QSet<int> found;
    const int from = rows ? table.top() : table.left(), to = rows ? table.bottom() : table.right();
    const int acrossFrom = rows ? table.left() : table.top(), acrossTo = rows ? table.right() : table.bottom();
    // Four pixels more on either side, because the frame's border may fall just outside the
    // rounded rectangle.
    for (int at = from - 4; at <= to + 4; ++at) {
      int n = 0;
      for (int across = acrossFrom; across <= acrossTo; ++across)
        n += (rows ? dark(across, at) : dark(at, across)) ? 1 : 0;
      // Nine tenths keeps lines of text out: a row of pixels across the 1050 of the table needs
      // more than 944 dark ones, which broken-up glyphs do not reach.
      if (n > (acrossTo - acrossFrom) * 9 / 10)
        found << at;
    }
    return found;
  };
  const QSet<int> ruleRows = rules(true), ruleColumns = rules(false);
  // The sets hold pixel rows and columns, and a rule several pixels thick adds each of them, hence
  // lower bounds and not exact counts.
  EXPECT_GE(ruleRows.size(), 12);    // the frame's edges and the rows' bands
  EXPECT_GE(ruleColumns.size(), 5);  // the frame's sides and the three column rules
  const auto nearRule = [](const QSet<int>& rules, int at) {
    // Two pixels to either side, so ink needs a gap of at least 1/300 in from a rule.
    for (int d = -2; d <= 2; ++d)
      if (rules.contains(at + d))
        return true;
    return false;
  };
  int inked = 0, touching = 0;
  for (int y = table.top(); y <= table.bottom(); ++y)
    for (int x = table.left(); x <= table.right(); ++x) {
      // The rules' own pixels are left out, or each of them would count as touching.
      if (!dark(x, y) || ruleRows.contains(y) || ruleColumns.contains(x))
        continue;
      ++inked;
      if (nearRule(ruleRows, y) || nearRule(ruleColumns, x))
        ++touching;
    }
  // A blank table would also have nothing touching a rule; this makes sure that there was text to
  // look at.
  EXPECT_GT(inked, 2000);
  EXPECT_EQ(touching, 0);
}

} // namespace

// Every text of the label, by the report engine's font metrics, stays in its
// box, and on the page the level names end before "Actual" and the verdict
// and its caption keep to their frames.
TEST_F(QCLabelPrint, EveryTextStaysWithinItsBox) {
  // Whole words as level names, longer than the A, B, C of the other sets, to fill the heading and
  // the verdict.
  const Attributes twoLevels = {{"Name", "Coated"},         {"GroupName", "Std Group"},
                                {"ToleranceSetNames", "Standard,Strict"}, {"MaximumDeltaE", "8,10"},
                                {"AverageDeltaE", "3,4"},   {"PaperDeltaH", "1"},
                                {"AllPatchesQuantile", "4,5,0.95"}};
  auto set = setOf(twoLevels, chartOf(30));
  QCLabel label;
  ASSERT_TRUE(run(label, *set));
  // The metrics are taken at the resolution of the printer the label was run for, since glyph
  // widths are rounded differently at another.
  const double dpi = setup.Printer().resolution();
  int checked = 0;
  for (const auto& item : label.items())
    if (const auto* text = dynamic_cast<const Reports::ReportLabel*>(item.get())) {
      ++checked;
      EXPECT_TRUE(text->TextFits(dpi, dpi)) << text->Name().toStdString() << ": " << text->Text.toStdString();
    }
  // The 49 fields and 4 labels; a text that the cast missed would otherwise go unchecked without
  // notice.
  EXPECT_EQ(checked, 53);
  // The largest ΔE of 3 is within 8 as well as 10, and the verdict names the first level passed,
  // not the last.
  EXPECT_EQ(textItem(label, "PassFail")->Text, "Successful Standard");

  const QString pdf = folder + "/label.pdf";
  ASSERT_TRUE(reporttest::printToPdf({&label.Document()}, setup, pdf));
  const auto words = pdftest::words(pdf);
  // For words that stand on the card once. "Strict" does, in the heading, because the verdict
  // names the other level; "Standard" is in both places and could not be looked up this way.
  const auto one = [&](const QString& text) {
    const auto found = pdftest::wordsNamed(words, text);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    return found.isEmpty() ? pdftest::Word{} : found[0];
  };
  // Page coordinates: the label's items plus the quarter-inch margin.
  const auto right = [&](const char* name) {
    const auto* item = label.item(name);
    // The right edge of the item's box in points, with half a point allowed for rounding.
    return (0.25 + item->Left + item->Width) * 72 + 0.5;
  };
  EXPECT_LT(one("Strict").xMax, one("Actual").xMin);
  EXPECT_LE(one("Strict").xMax, right("ToleranceTitle"));
  // "patches" ends the title of the quantile row and "95%" is the next column's text, so the title
  // must stop before it.
  EXPECT_LT(one("patches").xMax, one("95%").xMin);
  EXPECT_LE(one("Status").xMax, right("LabelStatus"));
  EXPECT_LE(one("Signed").xMax, right("LabelSigned"));
  EXPECT_LE(one("Successful").xMax, right("PassFail"));
}
