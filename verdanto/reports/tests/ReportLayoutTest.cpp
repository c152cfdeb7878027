// How the engine places bands on pages: page header and footer on every
// page, the group header once, one detail band per record, bands never split,
// an oversized band placed once, group breaks, and what it asks the data.
#include "FakeDataset.h"
#include "FakePrintDialogs.h"
#include "PdfTools.h"
#include "PrinterSetup.h"
#include "ReportTestReport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

struct PageCase {
  int records;
  int pages;
};

class PageArithmetic : public ::testing::TestWithParam<PageCase> {};

// Letter without margins, header and footer 1 in, summary 2 in, rows 0.5 in:
// 14 rows fit on the first page, 18 on every later one.
TEST_P(PageArithmetic, PagesFollowTheBandHeights) {
  const PageCase c = GetParam();
  TableReport report(1, 2, 0.5, 1);
  FakeDataset data = FakeDataset::column("Name", rowNames(c.records));
  Reports::PrinterSetup setup;
  useLetter(setup, 150);
  ASSERT_TRUE(report.Run(&data, &setup));
  EXPECT_EQ(report.Document().PageCount(), c.pages);

  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  ASSERT_TRUE(printToPdf({&report.Document()}, setup, pdf));
  ASSERT_EQ(pdftest::pageCount(pdf), c.pages);
  const auto words = pdftest::words(pdf);
  ASSERT_FALSE(words.isEmpty());
  // Title and page number on every page; the summary once, on page 1, and
  // only when there is a record.
  const auto titles = pdftest::wordsNamed(words, "Title");
  ASSERT_EQ(titles.size(), c.pages);
  for (int page = 1; page <= c.pages; ++page) {
    EXPECT_EQ(titles[page - 1].page, page);
    const auto numbers = pdftest::wordsNamed(words, QString::number(page));
    ASSERT_FALSE(numbers.isEmpty()) << "page " << page;
    // The footer's top is 1 in above the page's bottom.
    EXPECT_NEAR(numbers.back().yMin, 792 - 72 + 3, 6);
  }
  const auto summaries = pdftest::wordsNamed(words, "Summary");
  EXPECT_EQ(summaries.size(), c.records > 0 ? 1 : 0);
  EXPECT_TRUE(pdftest::wordsNamed(words, "Placeholder").isEmpty());
  for (int r = 1; r <= c.records; ++r) {
    const auto row = pdftest::wordsNamed(words, QStringLiteral("Row%1").arg(r));
    ASSERT_EQ(row.size(), 1) << r;
    const int expectedPage = r <= 14 ? 1 : 2 + (r - 15) / 18;
    EXPECT_EQ(row[0].page, expectedPage) << r;
    // Row tops in inches: after header and summary on page 1, after the
    // header on later pages; each row wholly above the footer.
    const double top = expectedPage == 1 ? 3 + (r - 1) * 0.5 : 1 + ((r - 15) % 18) * 0.5;
    EXPECT_GT(row[0].yMin, top * 72) << r;
    EXPECT_LT(row[0].yMax, (top + 0.5) * 72) << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Records, PageArithmetic,
                         ::testing::Values(PageCase{0, 1}, PageCase{1, 1}, PageCase{14, 1}, PageCase{15, 2},
                                           PageCase{32, 2}, PageCase{33, 3}));

TEST(ReportLayout, LabelStockShorterThanTheBandGivesOnePagePerRecord) {
  // A 1 in card under a 1.166 in band: each band is placed once, cut at the
  // page's bottom, and the run ends.
  TableReport report(0, 0, 1.166, 0);
  FakeDataset data = FakeDataset::column("Name", rowNames(3));
  Reports::PrinterSetup setup;
  useLetter(setup, 300);
  setup.Printer().setPageLayout(QPageLayout(QPageSize(QSizeF(3.5, 1.0), QPageSize::Inch), QPageLayout::Portrait,
                                            QMarginsF(0, 0, 0, 0), QPageLayout::Inch));
  ASSERT_TRUE(report.Run(&data, &setup));
  EXPECT_EQ(report.Document().PageCount(), 3);
  EXPECT_EQ(data.runs, 1);
}

TEST(ReportLayout, BandTallerThanThePageIsPlacedOnceAndTheNextMovesOn) {
  TableReport report(1, 12, 0.5, 1);
  FakeDataset data = FakeDataset::column("Name", rowNames(2));
  Reports::PrinterSetup setup;
  useLetter(setup, 150);
  ASSERT_TRUE(report.Run(&data, &setup));
  // The summary fills page 1 (cut), the two rows go on page 2.
  EXPECT_EQ(report.Document().PageCount(), 2);
}

TEST(ReportLayout, GroupBreaksCloseAndReopenTheGroup) {
  TableReport report(0.5, 0.5, 0.3, 0.5);
  report.Group()->BreakOnChangeOf = "Batch";
  auto* footerText = report.add<Reports::ReportLabel>(report.GroupFooter, "End", 0.5, 0, 2, 0.3);
  footerText->Text = "End";
  report.GroupFooter.Height = 0.3;
  FakeDataset data({{{"Batch", "A"}, {"Name", "One"}},
                    {{"Batch", "A"}, {"Name", "Two"}},
                    {{"Batch", "B"}, {"Name", "Three"}}});
  Reports::PrinterSetup setup;
  useLetter(setup, 150);
  ASSERT_TRUE(report.Run(&data, &setup));
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  ASSERT_TRUE(printToPdf({&report.Document()}, setup, pdf));
  const QString text = pdftest::text(pdf);
  const QStringList lines = text.simplified().split(' ');
  const QStringList expected{"Title", "Summary", "One", "Two", "End", "Summary", "Three", "End", "1"};
  EXPECT_EQ(lines, expected) << text.toStdString();
}

TEST(ReportLayout, NestedGroupsAskTheirBreakFieldOncePerRecordAndPrintHeadersOnce) {
  TableReport report(0.5, 0.5, 0.3, 0.5);
  Reports::ReportSection innerHeader("InnerHeader");
  innerHeader.Height = 0.3;
  auto* heading = report.add<Reports::ReportLabel>(innerHeader, "Heading", 0.5, 0, 2, 0.3);
  heading->Text = "Heading";
  // The detail band moves to the inner group.
  auto outer = std::make_unique<Reports::ReportGroup>("Outer");
  outer->AddHeader(&report.Summary);
  auto inner = std::make_unique<Reports::ReportGroup>("Inner");
  inner->AddHeader(&innerHeader);
  inner->AddDetail(&report.Body);
  outer->AddSubGroup(std::move(inner));
  report.AddGroup(std::move(outer));
  FakeDataset data = FakeDataset::column("Name", rowNames(4));
  Reports::PrinterSetup setup;
  useLetter(setup, 150);
  ASSERT_TRUE(report.Run(&data, &setup));
  EXPECT_EQ(data.runs, 1);
  EXPECT_EQ(data.asked.count(QString()), 2 * 4);
  EXPECT_EQ(data.asked.count("Name"), 4);
  EXPECT_EQ(data.typed.count("Name"), 4);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  ASSERT_TRUE(printToPdf({&report.Document()}, setup, pdf));
  EXPECT_EQ(pdftest::text(pdf).simplified(), "Title Summary Heading Row1 Row2 Row3 Row4 1");
}

TEST(ReportLayout, RunWithoutDataGivesNoPagesAndASecondRunStartsAfresh) {
  TableReport report(1, 2, 0.5, 1);
  Reports::PrinterSetup setup;
  useLetter(setup, 72);
  EXPECT_TRUE(report.Run(nullptr, &setup));
  EXPECT_EQ(report.Document().PageCount(), 0);
  EXPECT_THROW(report.Document().Page(1), std::out_of_range);

  FakeDataset data = FakeDataset::column("Name", rowNames(20));
  ASSERT_TRUE(report.Run(&data, &setup));
  ASSERT_TRUE(report.Run(&data, &setup));
  EXPECT_EQ(data.runs, 2);
  EXPECT_EQ(report.Document().PageCount(), 2);
  EXPECT_NO_THROW(report.Document().Page(2));
  EXPECT_THROW(report.Document().Page(3), std::out_of_range);
  EXPECT_THROW(report.Run(&data, nullptr), std::invalid_argument);
}

TEST(ReportLayout, PageSizeAndResolutionComeFromTheSetUp) {
  TableReport report(1, 2, 0.5, 1);
  FakeDataset data = FakeDataset::column("Name", rowNames(1));
  Reports::PrinterSetup setup;
  useLetter(setup, 200, 0.25, QPageSize::A4);
  ASSERT_TRUE(report.Run(&data, &setup));
  const auto& doc = report.Document();
  EXPECT_EQ(doc.Dpi(), 200);
  const QSizeF a4(210 / 25.4 - 0.5, 297 / 25.4 - 0.5);
  EXPECT_NEAR(doc.PageSize().width(), a4.width() * 200, 2);
  EXPECT_NEAR(doc.PageSize().height(), a4.height() * 200, 2);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("out.pdf");
  ASSERT_TRUE(printToPdf({&doc}, setup, pdf));
  const QSizeF points = pdftest::pageSize(pdf);
  EXPECT_NEAR(points.width(), 595.3, 1);
  EXPECT_NEAR(points.height(), 841.9, 1);
  // The title stands 0.5 in from the printable area's left edge.
  const auto title = pdftest::wordsNamed(pdftest::words(pdf), "Title");
  ASSERT_EQ(title.size(), 1);
  EXPECT_NEAR(title[0].xMin, (0.25 + 0.5) * 72, 2);
}

TEST(ReportLayout, ResolutionCapAndItsLifting) {
  Reports::PrinterSetup setup;
  setup.Printer().setOutputFormat(QPrinter::PdfFormat);
  setup.Printer().setResolution(1200);
  EXPECT_EQ(setup.HorizontalResolution(), Reports::PrinterSetup::kDefaultMaxResolution);
  setup.MaxHorizontalResolution = -1;
  EXPECT_EQ(setup.HorizontalResolution(), 1200);
  EXPECT_EQ(setup.VerticalResolution(), Reports::PrinterSetup::kDefaultMaxResolution);
  setup.MaxVerticalResolution = 600;
  EXPECT_EQ(setup.VerticalResolution(), 600);
}

} // namespace
