// How the engine draws items: list order, BeforePrinting, text sized in
// points at any resolution, font families whatever their letter case,
// colours of texts, backgrounds, rectangles and lines, stretched pictures.
#include "FakeDataset.h"
#include "FakePrintDialogs.h"
#include "PdfTools.h"
#include "PrinterSetup.h"
#include "ReportLineShape.h"
#include "ReportPicture.h"
#include "ReportRectangleShape.h"
#include "ReportTestReport.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// A flat 64 by 64 picture as JPEG bytes, the form in which a data source hands over an image. JPEG
// is lossy even at quality 100, so compare its colours with a tolerance.
QByteArray jpegOf(const QColor& colour) {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 100);
  return bytes;
}

// Compares channel by channel and ignores alpha. With the default tolerance 0xE1E1E1 matches
// 0xE7E1E1, 6 apart in red, but not 0xE8E1E1.
bool near(QRgb a, QRgb b, int tolerance = 6) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Six digits for failure messages: the mask drops alpha and the padding keeps leading zeros, so
// blue reads 0000ff.
std::string hex(QRgb c) { return QString::number(c & 0xFFFFFF, 16).rightJustified(6, '0').toStdString(); }

// Shares one set-up and one temporary folder among the steps of a test. A failed ASSERT inside
// print leaves only that helper, not the calling test, so later checks may still run and fail on a
// missing file.
class Drawing : public ::testing::Test {
 protected:
  // Prints the report over data at dpi and keeps the file.
  void print(TableReport& report, FakeDataset& data, int dpi) {
    useLetter(setup, dpi);
    ASSERT_TRUE(report.Run(&data, &setup));
    // Numbered per call, so a test that prints in a loop gets a new file each time.
    pdf = dir.filePath(QStringLiteral("out%1.pdf").arg(++files));
    ASSERT_TRUE(printToPdf({&report.Document()}, setup, pdf));
  }
  Reports::PrinterSetup setup;
  QTemporaryDir dir;
  QString pdf;
  int files = 0;
};

// The handlers are installed in another order than the one expected, so the recorded order comes
// from the report's bands and not from the installation. Each handler notes the text it sees,
// which shows that field value and page number were filled in before it ran.
TEST_F(Drawing, HandlersRunInListOrderAfterTheFieldTookItsValue) {
  TableReport report(1, 1, 0.5, 1);
  QStringList order;
  Reports::OnBeforePrinting(*report.SummaryCaption, [&](Reports::ReportLabel& l) {
    order << l.Name();
    l.Text = "Replaced";
  });
  Reports::OnBeforePrinting(*report.Name, [&](Reports::ReportField& f) {
    order << f.Name() + "=" + f.Text;
    if (f.Text == "Late")
      f.TextColor = 0xFF0000;
  });
  Reports::OnBeforePrinting(*report.Title, [&](Reports::ReportLabel& l) { order << l.Name(); });
  Reports::OnBeforePrinting(*report.PageNumber,
                            [&](Reports::ReportPageNumberLabel& l) { order << "page " + l.Text; });
  FakeDataset data = FakeDataset::column("Name", {"Early", "Late"});
  print(report, data, 150);
  EXPECT_EQ(order, QStringList({"Title", "SummaryCaption", "Name=Early", "Name=Late", "page 1"}));
  const QString text = pdftest::text(pdf);
  EXPECT_TRUE(text.contains("Replaced"));
  EXPECT_FALSE(text.contains("Summary"));
  // The colour a handler set stays on the item.
  const auto late = pdftest::wordsNamed(pdftest::words(pdf), "Late");
  ASSERT_EQ(late.size(), 1);
  const QImage page = pdftest::render(pdf, 1, 150);
  ASSERT_FALSE(page.isNull());
  bool red = false;
  // Word boxes are in points, 72 to the inch, and the page is rendered at 150 dpi, so 72 points
  // become pixel 150. One reddish pixel is enough, as glyph edges blend with the paper.
  for (int x = int(late[0].xMin / 72 * 150); x < int(late[0].xMax / 72 * 150); ++x)
    for (int y = int(late[0].yMin / 72 * 150); y < int(late[0].yMax / 72 * 150); ++y)
      red = red || near(page.pixel(x, y) & 0xFFFFFF, 0xFF0000, 40);
  EXPECT_TRUE(red);
}

TEST_F(Drawing, AnEmptyValuePrintsNothingAndAnExceptionReachesTheCaller) {
  TableReport report(1, 1, 0.5, 1);
  FakeDataset data({{{"Name", QString()}}, {{"Name", "Shown"}}});
  print(report, data, 150);
  const QString text = pdftest::text(pdf);
  EXPECT_FALSE(text.contains("Placeholder"));
  EXPECT_TRUE(text.contains("Shown"));

  // The handler lets the empty first record pass and throws on the second, in the middle of a run.
  // The data source can be used again because its Run sets the cursor back to 0.
  Reports::OnBeforePrinting(*report.Name, [](Reports::ReportField& f) {
    if (f.Text == "Shown")
      throw std::runtime_error("handler failed");
  });
  EXPECT_THROW(report.Run(&data, &setup), std::runtime_error);
}

// The parameter is the resolution in dpi for which the report is laid out and printed.
class TextSize : public Drawing, public ::testing::WithParamInterface<int> {};

// 12 and 36 point texts keep their size in points whatever the resolution.
TEST_P(TextSize, PointsAreTheSameAtEveryResolution) {
  TableReport report(1, 1, 0.8, 1);
  report.Name->TextSize = 12;
  auto* big = report.add<Reports::ReportLabel>(report.Summary, "Big", 0.5, 0.1, 6, 0.8);
  big->Text = "Large";
  big->TextSize = 36;
  // Emptied so that the caption adds no words beside the large label in the same band.
  report.SummaryCaption->Text.clear();
  FakeDataset data = FakeDataset::column("Name", {"Small"});
  print(report, data, GetParam());
  const auto words = pdftest::words(pdf);
  const auto small = pdftest::wordsNamed(words, "Small");
  const auto large = pdftest::wordsNamed(words, "Large");
  ASSERT_EQ(small.size(), 1);
  ASSERT_EQ(large.size(), 1);
  // Word boxes are about the font size high.
  EXPECT_NEAR(small[0].yMax - small[0].yMin, 12 * 1.15, 2.5);
  // The expected heights are 13.8 points for the small text and 41.4 for the large one; the
  // tolerance grows with the size.
  EXPECT_NEAR(large[0].yMax - large[0].yMin, 36 * 1.15, 6);
}

// At 72 dpi a dot equals a point, so a forgotten conversion would show only at 150 and 600.
INSTANTIATE_TEST_SUITE_P(Dpi, TextSize, ::testing::Values(72, 150, 600));

// A single line wider than its box is drawn smaller so that it stays inside
// (it would print over its neighbour); a line that fits keeps its size.
TEST_F(Drawing, ASingleLineStaysWithinItsBox) {
  // Each alignment places the line differently in the box, so an overflow could show on either
  // side.
  for (int align : {0, 1, 2}) {
    TableReport report(1, 1, 0.5, 1);
    report.SummaryCaption->Text.clear();
    auto* wide = report.add<Reports::ReportLabel>(report.Summary, "Wide", 1, 0.1, 1, 0.2);
    wide->Text = "Successfully squeezed";
    wide->Bold = true;
    wide->TextAlign = align;
    auto* fits = report.add<Reports::ReportLabel>(report.Summary, "Fits", 3, 0.1, 2, 0.2);
    fits->Text = "Short";
    fits->TextAlign = align;
    // First makes sure the case is real: the box is 1 in wide, 300 dots at 300 dpi, and the bold
    // text at full size needs more.
    EXPECT_FALSE(QFontMetricsF(wide->FontAt(300)).horizontalAdvance(wide->Text) <= 300);
    EXPECT_TRUE(wide->TextFits(300, 300));
    EXPECT_LT(wide->DrawnFont(300, 300).pixelSize(), wide->FontAt(300).pixelSize());
    EXPECT_EQ(fits->DrawnFont(300, 300), fits->FontAt(300));
    // Wrapped texts are the wrapping's to fit.
    wide->WordWrap = true;
    EXPECT_EQ(wide->DrawnFont(300, 300), wide->FontAt(300));
    // Switched back before printing, since the page must show the single shrunken line.
    wide->WordWrap = false;
    FakeDataset data = FakeDataset::column("Name", {"Row"});
    print(report, data, 300);
    const auto words = pdftest::words(pdf);
    for (const char* word : {"Successfully", "squeezed"}) {
      const auto found = pdftest::wordsNamed(words, word);
      ASSERT_EQ(found.size(), 1) << word;
      // The box runs from 1 to 2 in, which is 72 to 144 points, with half a point of slack on each
      // side.
      EXPECT_GE(found[0].xMin, 1.0 * 72 - 0.5) << word << " align " << align;
      EXPECT_LE(found[0].xMax, 2.0 * 72 + 0.5) << word << " align " << align;
    }
    const auto shortWord = pdftest::wordsNamed(words, "Short");
    ASSERT_EQ(shortWord.size(), 1);
    EXPECT_NEAR(shortWord[0].yMax - shortWord[0].yMin, 12 * 1.15, 2.5);
  }
}

// Needs a system where Arial and Arial Narrow resolve to the Liberation families, since the checks
// look for those names in the PDF.
TEST_F(Drawing, FontFamiliesMatchWhateverTheirLetterCase) {
  TableReport report(1, 1, 0.5, 1);
  report.Title->TextFont = "arial";
  report.SummaryCaption->TextFont = "ARIAL NARROW";
  report.SummaryCaption->Bold = true;
  report.Name->TextFont = "Arial";
  FakeDataset data = FakeDataset::column("Name", {"Value"});
  print(report, data, 300);
  const QString fonts = pdftest::fonts(pdf);
  ASSERT_FALSE(fonts.isEmpty());
  // The name must start a line and be followed by white space, so LiberationSansNarrow-Bold does
  // not match. The count further down relies on the same pattern.
  EXPECT_TRUE(fonts.contains(QRegularExpression("\\nLiberationSans\\s"))) << fonts.toStdString();
  EXPECT_TRUE(fonts.contains("LiberationSansNarrow-Bold")) << fonts.toStdString();
  EXPECT_EQ(Reports::MatchFontFamily("liberation sans"), "Liberation Sans");
  // Title and value, one family in two spellings, give one font.
  EXPECT_EQ(fonts.count(QRegularExpression("\\nLiberationSans\\s")), 1) << fonts.toStdString();
}

TEST_F(Drawing, ColoursOfBackgroundsRectanglesLinesAndPictures) {
  TableReport report(1, 3, 0.5, 1);
  report.SummaryCaption->Text.clear();
  auto* box = report.add<Reports::ReportRectangleShape>(report.Summary, "Box", 0.5, 0.2, 3, 1);
  box->FillColor = 0xE1E1E1;
  box->BorderColor = 0x0000FF;
  // Overlaps the right third of Box, from 2.5 to 3.5 in, and is added after it.
  auto* cover = report.add<Reports::ReportRectangleShape>(report.Summary, "Cover", 2.5, 0.2, 1, 1);
  cover->FillColor = 0x505050;
  cover->BorderColor = 0x505050;
  auto* back = report.add<Reports::ReportLabel>(report.Summary, "Back", 4, 0.2, 2, 0.3);
  back->Text = "On black";
  back->HasBackColor = true;
  back->BackColor = 0x000000;
  back->TextColor = 0xFFFFFF;
  auto* unpainted = report.add<Reports::ReportLabel>(report.Summary, "Unpainted", 4, 0.6, 2, 0.3);
  unpainted->BackColor = 0xFF0000;  // stored, not painted
  unpainted->Text = "x";
  // The zero box does not matter: a line is drawn from its two end points, set below.
  auto* line = report.add<Reports::ReportLineShape>(report.Summary, "Rule", 0, 0, 0, 0);
  line->X1 = 0.5;
  line->Y1 = 2;
  line->X2 = 7.5;
  line->Y2 = 2;
  line->LineColor = 0x00FF00;
  auto* picture = report.add<Reports::ReportPicture>(report.Summary, "Swatch", 4, 1.5, 1, 0.4);
  picture->DataField = "Swatch";
  // A flat picture, if it decodes to exactly one colour, is drawn as a filled box; the
  // two-coloured one below has to go through real image scaling.
  picture->Stretch = true;
  // A picture of two colours, stretched: left half red, right half blue.
  QImage halves(20, 10, QImage::Format_RGB32);
  // All blue first; the loop then turns columns 0 to 9 of 20 red.
  halves.fill(QColor(0, 0, 255));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      halves.setPixel(x, y, qRgb(255, 0, 0));
  auto* fixed = report.add<Reports::ReportPicture>(report.Summary, "Fixed", 0.5, 2.5, 2, 0.4);
  fixed->Image = halves;
  fixed->Stretch = true;
  // Its field has no value, so drawing stops before the background is filled and the cyan must not
  // appear.
  auto* none = report.add<Reports::ReportPicture>(report.Summary, "NoSwatch", 5.5, 1.5, 1, 0.4);
  none->DataField = "Missing";
  none->BackColor = 0x00FFFF;
  FakeDataset data = FakeDataset::column("Name", {"Row"});
  // A shared value answers for every record, and the band that asks for it need not belong to one.
  data.shared["Swatch"] = jpegOf(QColor(200, 30, 40));
  const int dpi = 100;
  print(report, data, 300);
  const QImage page = pdftest::render(pdf, 1, dpi);
  ASSERT_FALSE(page.isNull());
  // Summary band starts at 1 in.
  const auto at = [&](double x, double y) { return pdftest::pixelAt(page, dpi, x, y); };
  // Heights are page inches, so 1.7 is 0.7 in down the summary band. At 1.5 in across only Box
  // lies there, at 3.0 in Cover lies on top.
  EXPECT_TRUE(near(at(1.5, 1.7), 0xE1E1E1)) << hex(at(1.5, 1.7));
  EXPECT_TRUE(near(at(3.0, 1.7), 0x505050)) << hex(at(3.0, 1.7));  // drawn later, covers
  // Sampled near the right end of the 2 in label, away from its short text.
  EXPECT_TRUE(near(at(5.9, 1.25), 0x000000)) << hex(at(5.9, 1.25));
  EXPECT_TRUE(near(at(5.9, 1.75), 0xFFFFFF)) << hex(at(5.9, 1.75));
  // 0xC81E28 is the JPEG's colour 200, 30, 40; the wider tolerance allows for compression loss.
  EXPECT_TRUE(near(at(4.5, 2.7), 0xC81E28, 12)) << hex(at(4.5, 2.7));
  EXPECT_TRUE(near(at(6.0, 2.7), 0xFFFFFF)) << hex(at(6.0, 2.7));
  EXPECT_TRUE(near(at(0.9, 3.7), 0xFF0000, 12)) << hex(at(0.9, 3.7));
  EXPECT_TRUE(near(at(2.1, 3.7), 0x0000FF, 12)) << hex(at(2.1, 3.7));
  // Thin edges: search a few pixels around the nominal place.
  const auto anyNear = [&](double x, double y, QRgb colour, bool vertical) {
    // A line one dot wide at 300 dpi is a third of a pixel at 100 dpi, so it may be blended or
    // land beside the computed pixel. The search runs across the line: along x for a vertical
    // edge, along y for a horizontal one.
    for (int d = -3; d <= 3; ++d) {
      const int px = int(x * dpi) + (vertical ? d : 0);
      const int py = int(y * dpi) + (vertical ? 0 : d);
      if (near(page.pixel(px, py) & 0xFFFFFF, colour, 70))
        return true;
    }
    return false;
  };
  // The left border of Box at 0.5 in, then the rule, 2 in down the band and so 3 in down the page.
  EXPECT_TRUE(anyNear(0.5, 1.7, 0x0000FF, true));
  EXPECT_TRUE(anyNear(6.5, 3.0, 0x00FF00, false));
}

// A job with no page must report failure and leave no file behind, not even an empty one.
TEST_F(Drawing, AJobWithoutPagesWritesNothing) {
  Reports::Document empty;
  useLetter(setup, 150);
  const QString file = dir.filePath("none.pdf");
  EXPECT_FALSE(printToPdf({&empty}, setup, file));
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Drawing, PagesOfSeveralDocumentsFormOneJob) {
  TableReport report(1, 1, 0.5, 1);
  FakeDataset data = FakeDataset::column("Name", rowNames(30));
  useLetter(setup, 150);
  ASSERT_TRUE(report.Run(&data, &setup));
  // Has to be a copy, because the second run replaces the pages of the report's own document.
  Reports::Document first = report.Document();
  FakeDataset other = FakeDataset::column("Name", {"Last"});
  ASSERT_TRUE(report.Run(&other, &setup));
  pdf = dir.filePath("job.pdf");
  ASSERT_TRUE(printToPdf({&first, &report.Document()}, setup, pdf));
  // With a 1 in summary 16 rows fit on the first page and 18 on the next, so 30 records take 2
  // pages and the other run's row stands on page 3.
  EXPECT_EQ(pdftest::pageCount(pdf), first.PageCount() + 1);
  EXPECT_TRUE(pdftest::text(pdf, first.PageCount() + 1).contains("Last"));
}

} // namespace
