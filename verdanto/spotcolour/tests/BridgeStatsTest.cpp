// The simulation statistics: exact texts, "NA" before and without a
// simulation, statistics over the whole book while the table may list only
// the print-safe colours, a new tolerance without a new simulation, and the
// table's order by ΔE as numbers.
#include "BridgeStats.h"
#include "CMYKSwatch.h"
#include "EngineFixture.h"
#include "Fandeck.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "Extensions.h"
#include "KvSpotColorOptimization.h"
#include "Localize.h"
#include "TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

namespace {

TEST(BridgeStatsText, MethodNamesAreFixed) {
  // The numbers 2, 7 and -1 stand for no named method and give an empty text instead of an error.
  const std::pair<Vantor::KvDeltaEType, QString> cases[] = {
      {0, "DE CieLab"}, {1, "DE CMC"}, {2, ""}, {3, "DE 94"}, {4, "DE 2000"}, {7, ""}, {-1, ""}};
  for (const auto& [method, name] : cases)
    EXPECT_EQ(BridgeStatsText::methodName(method), name) << method;
}

TEST(BridgeStatsText, DeltaEHasTwoDecimalsAndNoLeadingZero) {
  // The zero before the point is dropped, so 0.5 reads ".50", and 0.004 rounds to ".00". A
  // negative number keeps its sign.
  const std::pair<double, QString> cases[] = {{0.5, ".50"},      {123.456, "123.46"}, {2.0, "2.00"},
                                              {10.5, "10.50"},   {0.0, ".00"},         {0.004, ".00"},
                                              {-1.25, "-1.25"}};
  for (const auto& [value, text] : cases)
    EXPECT_EQ(BridgeStatsText::deltaE(value), text) << value;
}

TEST(BridgeStatsText, ToleranceLine) {
  // The tolerance has one decimal where a ΔE has two, and two blanks stand before it. In the third
  // case 0.25 rounds up to 0.3 and, losing its zero, reads ".3".
  EXPECT_EQ(BridgeStatsText::toleranceLine(4, 2.0, 3, 10), "DE 2000 -  2.0 (3 of 10 in tolerance)");
  EXPECT_EQ(BridgeStatsText::toleranceLine(0, 4.0, 0, 1), "DE CieLab -  4.0 (0 of 1 in tolerance)");
  EXPECT_EQ(BridgeStatsText::toleranceLine(3, 0.25, 12, 2000), "DE 94 -  .3 (12 of 2000 in tolerance)");
  // An unknown method has no name; the line starts with the separator.
  EXPECT_EQ(BridgeStatsText::toleranceLine(2, 1.5, 1, 2), " -  1.5 (1 of 2 in tolerance)");
}

TEST(BridgeStatsText, TheOwnCompanyIsRegistered) {
  // The whole name must match, in any letter case, and keeps the spelling it came with; only the
  // registered sign is added. "Marlune Inks" merely begins with the name and stays as it is.
  EXPECT_EQ(BridgeStatsText::company("Marlune"), QString("Marlune") + QChar(0xAE));
  EXPECT_EQ(BridgeStatsText::company("MARLUNE"), QString("MARLUNE") + QChar(0xAE));
  EXPECT_EQ(BridgeStatsText::company("marlune"), QString("marlune") + QChar(0xAE));
  EXPECT_EQ(BridgeStatsText::company("Marlune Inks"), "Marlune Inks");
  EXPECT_EQ(BridgeStatsText::company(""), "");
}

// The panel over books written by libMarluneColor, simulated by the
// recording engine (its optimiser returns each colour's own Lab turned into
// CMYK, and its ΔE functions are real).
class StatsPanel : public ::testing::Test {
 protected:
  // The engine is replaced first, so the profiles and the panel made further down already work
  // with the recording one. The skin has to exist before the Lab profile can be written into its
  // folder.
  void SetUp() override {
    enginetest::useFakeEngine();
    spottest::useMarluneColor();
    skin = std::make_unique<skintest::TestSkin>();
    resources = skin->root();
    enginetest::writeFakeProfile(resources + "/profiles/Korvel Generic Lab Profile.icm", "Lab", 1, "abst");
    folder = vdt::test::makeTempFolder("decks");
    profile = std::make_shared<KvProfileRef>(enginetest::writeFakeProfile(folder + "/printer.icc", "Test Printer"));
    panel = std::make_unique<BridgeStats>();
    // These tests never show the panel, so the list's opening event is raised by hand.
    panel->Values()->Event_Open();
  }
  // The panel goes first, while the skin it was built with still exists.
  void TearDown() override {
    panel.reset();
    skin.reset();
  }
  // Writes a deck file named after the book and loads it back, so the tests work on a book that
  // was really read. Two books of the same name in one test would share a file.
  FandeckPtr book(const QString& name, const QVector<spottest::DeckColour>& colours) {
    return std::make_shared<Fandeck>(spottest::writeDeck(folder + "/" + name + ".deck", name, colours), false);
  }
  // The fixed order is book name, profile, tolerance, smallest and largest ΔE, average. Expected
  // lists such as kAllNA depend on it.
  QStringList labels() const {
    return {panel->fandeckName()->text(), panel->fandeckIccProfile()->text(), panel->tolerance()->text(),
            panel->minandMaxDE()->text(), panel->avgDE()->text()};
  }
  QStringList column(int c) const {
    QStringList out;
    for (int r = 0; r < panel->Values()->RowCount(); ++r)
      out << panel->Values()->CellText(r, c);
    return out;
  }
  // Gives the values in book order. Use it only after a simulation, since it reads the bridge of
  // each swatch without checking for one.
  QVector<double> deltaEs(const FandeckPtr& b) const {
    QVector<double> out;
    for (const auto& s : b->getSwatches())
      out << s->getDigitalBridge()->getDeltaE();
    return out;
  }
  std::unique_ptr<skintest::TestSkin> skin;
  QString resources, folder;
  KvProfileRefPtr profile;
  // Declared after the skin, so it would also be destroyed before it if TearDown did not run.
  std::unique_ptr<BridgeStats> panel;
};

// The companies cover the cases of the name column: the own company, the same in small letters,
// none at all, and another one.
QVector<spottest::DeckColour> fourColours() {
  return {{"A 1", "Marlune", 50, 10, 20}, {"A 2", "marlune", 70, -5, 0}, {"A 3", "", 30, 40, -30},
          {"A 4", "Other", 90, 0, 5}};
}

const QStringList kAllNA{"NA", "NA", "NA", "NA", "NA"};

}  // namespace

TEST_F(StatsPanel, NothingShownBeforeABookOrWithoutOne) {
  EXPECT_EQ(panel->getFandeck(), nullptr);
  EXPECT_EQ(panel->fandeckName()->text(), Localize::klNA());
  EXPECT_EQ(panel->StaticText10()->text(), Localize::klFandeck());
  EXPECT_EQ(panel->Values()->RowCount(), 0);
  // A profile alone is not enough: without a book the engine must not be called, which the count
  // of 0 below confirms.
  panel->setFandeck(nullptr, profile, 4, 2.0);
  EXPECT_EQ(labels(), kAllNA);
  EXPECT_EQ(panel->getFandeck(), nullptr);
  EXPECT_EQ(enginetest::countOf("KvSpotColorOptimizationConvertColors"), 0);
  // Neither a tolerance nor the filter does anything without a book.
  panel->UpdateTolerance(3.0);
  panel->SetPrintSafe(true);
  EXPECT_EQ(labels(), kAllNA);
  // The filter setting is remembered even with no book, ready for the next one.
  EXPECT_TRUE(panel->getPrintSafe());
}

TEST_F(StatsPanel, ASimulatedBookShowsItsStatisticsAndEveryColour) {
  const auto b = book("Four", fourColours());
  panel->setFandeck(b, profile, 4, 2.0);
  ASSERT_TRUE(b->getHasDigitalBridge());
  const QVector<double> de = deltaEs(b);
  // The expected texts are worked out from the ΔE values of the swatches, so the test holds
  // whatever numbers the engine's functions give.
  QVector<double> sorted = de;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  int within = 0;
  for (double v : de) {
    sum += v;
    // A ΔE exactly at the tolerance counts as within it. The comparison adds 1 or 0.
    within += v <= 2.0;
  }
  EXPECT_EQ(panel->fandeckName()->text(), "Four");
  EXPECT_EQ(panel->fandeckIccProfile()->text(), "Test Printer");
  EXPECT_EQ(panel->tolerance()->text(), QString("DE 2000 -  2.0 (%1 of 4 in tolerance)").arg(within));
  EXPECT_EQ(panel->minandMaxDE()->text(),
            Extensions::FormatNumber(sorted.first(), "-##.00") + " / " + Extensions::FormatNumber(sorted.last(), "-##.00"));
  EXPECT_EQ(panel->avgDE()->text(), Extensions::FormatNumber(sum / 4, "-##.00"));
  const QString reg = QString(QChar(0xAE));
  // Column 1 joins company and name with a blank, so a colour without a company begins with that
  // blank. The small-letter spelling gets the registered sign too.
  EXPECT_EQ(column(1), (QStringList{"Marlune" + reg + " A 1", "marlune" + reg + " A 2", " A 3", "Other A 4"}));
  ASSERT_EQ(panel->Values()->RowCount(), 4);
  const auto swatches = b->getSwatches();
  for (int r = 0; r < 4; ++r) {
    const auto bridge = swatches[r]->getDigitalBridge();
    // The tag of column 0 is the colour's number in the book, counted from 1. Sorting relies on it
    // to get back to book order.
    EXPECT_EQ(panel->Values()->CellTag(r, 0).toInt(), r + 1);
    EXPECT_EQ(panel->Values()->CellText(r, 2), Vantor::lab2String(bridge->getOriginalLab()));
    EXPECT_EQ(panel->Values()->CellText(r, 3), Vantor::lab2String(bridge->getDeviceLab()));
    EXPECT_EQ(panel->Values()->CellText(r, 4), bridge->getCMYKAsString(" "));
    EXPECT_EQ(panel->Values()->CellText(r, 5), Extensions::FormatNumber(de[r], "-##.00"));
    // The text is rounded to two decimals, but the tag keeps the full number, so sorting can
    // separate values that look equal.
    EXPECT_EQ(panel->Values()->CellTag(r, 5).toDouble(), de[r]);
    // Company and name are also kept apart in the tag; the filter test reads the bare name from
    // its second entry.
    EXPECT_EQ(panel->Values()->CellTag(r, 1).toStringList(),
              (QStringList{BridgeStatsText::company(swatches[r]->GetCompanyName()), swatches[r]->GetName()}));
  }
}

TEST_F(StatsPanel, PrintSafeFiltersTheTableButNotTheStatistics) {
  const auto b = book("Four", fourColours());
  // A very wide tolerance is enough for the first run. The real limit can only be chosen once the
  // ΔE values are known.
  panel->setFandeck(b, profile, 0, 1000.0);
  const QVector<double> de = deltaEs(b);
  // A tolerance exactly at the second colour's ΔE keeps it in.
  QVector<double> sorted = de;
  std::sort(sorted.begin(), sorted.end());
  // The second smallest of the four values. Since the limit itself counts as within, at least two
  // colours pass, or more if some are equal.
  const double limit = sorted[1];
  panel->UpdateTolerance(limit);
  // Read with the new tolerance in place but before the filter goes on, so a later difference
  // could only come from the filter.
  const QString avg = panel->avgDE()->text(), minMax = panel->minandMaxDE()->text();
  int within = 0;
  QStringList safeNames;
  for (int i = 0; i < 4; ++i)
    if (de[i] <= limit) {
      ++within;
      safeNames << b->getSwatches()[i]->GetName();
    }
  ASSERT_GE(within, 2);
  panel->SetPrintSafe(true);
  EXPECT_EQ(panel->Values()->RowCount(), within);
  QStringList listed;
  for (int r = 0; r < panel->Values()->RowCount(); ++r)
    listed << panel->Values()->CellTag(r, 1).toStringList().value(1);
  EXPECT_EQ(listed, safeNames);
  EXPECT_TRUE(panel->tolerance()->text().endsWith(QString("(%1 of 4 in tolerance)").arg(within)));
  // The statistics describe the whole book. If they were taken from the listed rows, the average
  // would change with the filter.
  EXPECT_EQ(panel->avgDE()->text(), avg);
  EXPECT_EQ(panel->minandMaxDE()->text(), minMax);
  panel->SetPrintSafe(false);
  EXPECT_EQ(panel->Values()->RowCount(), 4);
  // The filter survives a new book.
  panel->SetPrintSafe(true);
  // setFandeck fills the table again and must apply the filter that is already on.
  panel->setFandeck(b, profile, 0, limit);
  EXPECT_EQ(panel->Values()->RowCount(), within);
}

TEST_F(StatsPanel, ANewToleranceRecomputesOnlyTheColourDifferences) {
  const auto b = book("Four", fourColours());
  panel->setFandeck(b, profile, 3, 2.0);
  // The count of engine runs is the measure here: one for the first simulation, and still one
  // after the tolerance changes.
  const int runs = enginetest::countOf("KvSpotColorOptimizationConvertColors");
  ASSERT_EQ(runs, 1);
  const QStringList cmyk = column(4);
  panel->UpdateTolerance(100.0);
  EXPECT_EQ(enginetest::countOf("KvSpotColorOptimizationConvertColors"), runs);
  // The new tolerance is stored in the book itself, while the ΔE method chosen earlier stays.
  EXPECT_EQ(b->getDeltaETolerance(), 100.0);
  EXPECT_EQ(b->getDeltaEMethod(), 3);
  EXPECT_EQ(panel->tolerance()->text(), "DE 94 -  100.0 (4 of 4 in tolerance)");
  // The ink values come from the simulation and must not move when only the tolerance does.
  EXPECT_EQ(column(4), cmyk);
  panel->UpdateTolerance(0.0);
  // Zero is accepted and written as ".0". Only the start is compared, because the count depends on
  // how many colours match exactly.
  EXPECT_TRUE(panel->tolerance()->text().startsWith("DE 94 -  .0 ("));
}

TEST_F(StatsPanel, WithoutAProfileTheBookLosesItsSimulation) {
  const auto b = book("Four", fourColours());
  panel->setFandeck(b, profile, 4, 2.0);
  ASSERT_TRUE(b->getHasDigitalBridge());
  // A missing profile is a valid call that takes the simulation away from the book; the book
  // itself stays current and its name stays shown.
  panel->setFandeck(b, nullptr, 4, 2.0);
  EXPECT_EQ(labels(), (QStringList{"Four", Localize::klNA(), "NA", "NA", "NA"}));
  EXPECT_FALSE(b->getHasDigitalBridge());
  // Method 7 is one of the numbers without a name, so no ΔE method is left over from the earlier
  // simulation.
  EXPECT_EQ(b->getDeltaEMethod(), 7);
  EXPECT_EQ(panel->Values()->RowCount(), 0);
  EXPECT_EQ(panel->getFandeck(), b);
  // A tolerance typed now finds no simulation: "NA" stays, nothing divides.
  panel->UpdateTolerance(3.0);
  EXPECT_EQ(labels(), (QStringList{"Four", Localize::klNA(), "NA", "NA", "NA"}));
  panel->SetPrintSafe(true);
  EXPECT_EQ(panel->Values()->RowCount(), 0);
}

TEST_F(StatsPanel, ABookWithoutColoursKeepsNA) {
  // A ".deck" that is no colour book, and a colour book with no colour.
  const QString junk = folder + "/Junk.deck";
  {
    // The inner block closes the file, so its bytes are written out before Fandeck reads it.
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a colour book");
  }
  // Both books are without colours, one because the file is unreadable as a book and one because
  // it is empty. An average over no colours would divide by zero, so the texts have to stay "NA".
  for (const auto& b : {std::make_shared<Fandeck>(junk, true), book("Empty", {})}) {
    panel->setFandeck(b, profile, 4, 2.0);
    EXPECT_EQ(panel->tolerance()->text(), "NA");
    EXPECT_EQ(panel->minandMaxDE()->text(), "NA");
    EXPECT_EQ(panel->avgDE()->text(), "NA");
    EXPECT_EQ(panel->Values()->RowCount(), 0);
    EXPECT_FALSE(b->getHasDigitalBridge());
    panel->UpdateTolerance(1.0);
    EXPECT_EQ(panel->avgDE()->text(), "NA");
  }
}

TEST_F(StatsPanel, RowsSortByDeltaEAsNumbersAndBackToBookOrder) {
  const auto b = book("Four", fourColours());
  panel->setFandeck(b, profile, 0, 2.0);
  const QVector<double> de = deltaEs(b);
  // Column 5 is the ΔE, and true sorts upwards.
  panel->sortValues(5, true);
  QVector<double> shown;
  for (int r = 0; r < 4; ++r)
    shown << panel->Values()->CellTag(r, 5).toDouble();
  QVector<double> sorted = de;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(shown, sorted);
  // Row tags and cells moved together.
  for (int r = 0; r < 4; ++r) {
    // The row's tag holds the swatch. If only the cells moved, a row would show one colour's
    // numbers while standing for another.
    const auto swatch = panel->Values()->RowTag(r).value<SwatchPtr>();
    ASSERT_TRUE(swatch);
    EXPECT_EQ(swatch->getDigitalBridge()->getDeltaE(), shown[r]);
  }
  panel->sortValues(5, false);
  EXPECT_EQ(panel->Values()->CellTag(0, 5).toDouble(), sorted.last());
  // These columns have no order of their own and sort by the number in the book. Upwards gives 1
  // to 4 again, downwards puts 4 on top.
  for (int c : {0, 2, 3, 4}) {
    panel->sortValues(c, true);
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(panel->Values()->CellTag(r, 0).toInt(), r + 1) << c;
    panel->sortValues(c, false);
    EXPECT_EQ(panel->Values()->CellTag(0, 0).toInt(), 4) << c;
  }
  // Starts at a value that differs from the 0 expected at the end, so the last check proves that
  // the comparison wrote a result.
  int result = 99;
  // For column 1 the panel declines to compare. For column 9, which the table does not have, it
  // answers that the rows are equal.
  EXPECT_FALSE(panel->Values_CompareRows(0, 1, 1, result));
  EXPECT_TRUE(panel->Values_CompareRows(0, 1, 9, result));
  EXPECT_EQ(result, 0);
}

TEST_F(StatsPanel, TenPointFiftySortsAfterTwoPointThirty) {
  // Texts would put "10.50" first; the cell tags are numbers.
  panel->Values()->AddRow({"", "x", "", "", "", "10.50"});
  // The rows are added without a book, so the tags that setFandeck would fill have to be set by
  // hand: the number in column 0 and the ΔE in column 5.
  panel->Values()->setCellTag(0, 0, 1);
  panel->Values()->setCellTag(0, 5, 10.5);
  panel->Values()->AddRow({"", "y", "", "", "", "2.30"});
  panel->Values()->setCellTag(1, 0, 2);
  panel->Values()->setCellTag(1, 5, 2.3);
  panel->sortValues(5, true);
  EXPECT_EQ(panel->Values()->CellText(0, 5), "2.30");
  EXPECT_EQ(panel->Values()->CellText(1, 5), "10.50");
}

// Every text of the table fits its cell at the panel's size: the Lab values
// of strong colours, the ΔE, the headings, and "100" in an ink box of the
// CMYK column.
TEST_F(StatsPanel, EveryValueOfTheTableIsShownWhole) {
  // Chosen for long texts: three digits before the point and minus signs in the Lab values.
  const auto b = book("Strong", {{"B 1", "Marlune", 35.4, 78.6, -102.9}, {"B 2", "Marlune", 95.2, -88.7, 105.3}});
  // Laid out at the panel's size; not painted, since the recording engine
  // has no display profiles to paint the samples with.
  panel->resize(BridgeStats::kDesignWidth, BridgeStats::kDesignHeight);
  // The panel already has its size here, so the widths measured below are those of the laid-out
  // table.
  panel->setFandeck(b, profile, 4, 2.0);
  kvListBox* list = panel->Values();
  ASSERT_EQ(list->RowCount(), 2);
  // The item view's margin of a cell's text on either side.
  const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
  // Measured with the widget's own font, separately from the header's, since the two may differ.
  const QFontMetrics cells(list->QWidget::font());
  const QFontMetrics headings(list->horizontalHeader()->font());
  for (int c = 1; c < 6; ++c) {
    const int width = list->horizontalHeader()->sectionSize(c);
    const QString heading = list->horizontalHeaderItem(c)->text();
    // Checked for columns 1 and 4 as well, because the skip comes only afterwards: the panel draws
    // their cells but not their headings.
    EXPECT_LE(headings.horizontalAdvance(heading) + margin, width) << heading.toStdString();
    if (c == 1 || c == 4)
      continue;  // drawn by the panel itself
    for (int r = 0; r < 2; ++r)
      EXPECT_LE(cells.horizontalAdvance(list->CellText(r, c)) + margin, width)
          << list->CellText(r, c).toStdString() << " in a column of " << width;
  }
  QFont inks = list->QWidget::font();
  inks.setPointSize(10);
  // The CMYK column is shared by four equal ink boxes. Whole-number division drops the remainder,
  // so the narrowest box is tested.
  const int box = list->horizontalHeader()->sectionSize(4) / 4;
  // Two pixels are kept as room beside the widest ink value, 100.
  EXPECT_LE(QFontMetrics(inks).horizontalAdvance(QStringLiteral("100")) + 2, box);
}
