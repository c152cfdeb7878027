// The printed verification report: its layout as built, its pages over a
// measured set printed to PDF and read back, captions and status colours at
// print time, and the kept page set-ups of labels and reports.
#include "ConfigurationUtilities.h"
#include "ReportFixture.h"

#include "FakePrintDialogs.h"
#include "Localize.h"
#include "PdfTools.h"
#include "Printing.h"
#include "ReportField.h"
#include "ValidationReport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>

using namespace verifytest;
using namespace reporttest;

namespace {

using Attributes = QList<QPair<QString, QString>>;

// Letter pages without margins: 11 in of printable height.
constexpr double kPrintableHeight = 11.0;

// Pages of a report over n patches by the band heights: page header 1.16,
// page footer 1, summary 5.258, separator 0.39, table heading 0.54, rows
// 0.2, group footers 0.09, 0.01 and 0.04; a band that would reach into the
// page footer starts the next page.
int pagesByBandHeights(int patches) {
  // The lower edge for bands is 10 in. Summary, separator and heading under the page header end at
  // 7.348 in, so 13 rows reach 9.948 in and a fourteenth no longer fits. A following page starts
  // at 1.16 in and takes 44 rows.
  const double footerTop = kPrintableHeight - 1.0;
  int pages = 1;
  double y = 1.16;
  bool placed = false;
  const auto place = [&](double height) {
    // The small allowance absorbs the rounding error of the added heights, so a band that ends on
    // the edge itself is not pushed to the next page. The first band cannot cause a break.
    if (placed && y + height > footerTop + 1e-9) {
      ++pages;
      y = 1.16;
    }
    y += height;
    placed = true;
  };
  // Without patches the summary, separator and heading are left out too, and the three group
  // footers alone still make one page.
  if (patches > 0) {
    place(5.258);
    place(0.39);
    place(0.54);
    for (int i = 0; i < patches; ++i)
      place(0.2);
  }
  // The group footers can break the page by themselves: after 13 rows at 9.948 in, the 0.09 in
  // footer would end at 10.038 in and moves to page 2.
  place(0.09);
  place(0.01);
  place(0.04);
  return pages;
}

// Name has to stay the first entry, because the test with three sets renames them through index 0.
// PaperIDs names a paper patch but no tolerance for it, which is what makes the paper test print
// "NA".
const Attributes kJudged{
    {"Name", "Coated Proof"}, {"GroupName", "Press Check"}, {"ChartFormat", "IT8.7/4"}, {"ToleranceSetNames", "Final"},
    {"MaximumDeltaE", "6"},   {"AverageDeltaE", "0.5"},     {"PaperIDs", "A1"}};

class ValidationReportPdf : public ::testing::Test {
 protected:
  // Runs a report over each set and prints every page into one file.
  QString print(const std::vector<QC*>& sets, std::vector<std::unique_ptr<ValidationReport>>* keep = nullptr) {
    // Each report is held by pointer, so the document addresses collected next to it stay valid
    // while this vector grows, and the reports live until the PDF is written.
    std::vector<std::unique_ptr<ValidationReport>> reports;
    std::vector<const Reports::Document*> documents;
    for (QC* qc : sets) {
      reports.push_back(std::make_unique<ValidationReport>());
      EXPECT_TRUE(reports.back()->Run(qc, &setup));
      documents.push_back(&reports.back()->Document());
    }
    // The counter gives each call a file of its own within the test's temporary directory.
    const QString pdf = dir.filePath(QStringLiteral("report%1.pdf").arg(++files));
    EXPECT_TRUE(printToPdf(documents, setup, pdf));
    // Moving the vector leaves the report objects where they are, so a test can read the texts and
    // colours that the handlers left in them after printing.
    if (keep)
      *keep = std::move(reports);
    return pdf;
  }
  void SetUp() override { useLetter(setup, 300); }

  LogoSkin skin;
  Reports::PrinterSetup setup;
  QTemporaryDir dir;
  int files = 0;
};

TEST(ValidationReportLayout, ItemsStandInTheirBandsInDrawingOrder) {
  ValidationReport report;
  // These heights are the ones pagesByBandHeights adds up; a change to a band has to be made in
  // both places.
  const std::pair<Reports::ReportSection*, double> heights[] = {
      {report.PageHeader.get(), 1.16},        {report.Summary.get(), 5.258},     {report.DetailSeparator.get(), 0.39},
      {report.PatchDetailHeader.get(), 0.54}, {report.Body.get(), 0.2},          {report.GroupFooter3.get(), 0.09},
      {report.GroupFooter2.get(), 0.01},      {report.GroupFooter1.get(), 0.04}, {report.PageFooter.get(), 1}};
  for (const auto& h : heights)
    EXPECT_DOUBLE_EQ(h.first->Height, h.second) << h.first->Name().toStdString();
  // Each list is compared as a sequence, so a control that moves within its band fails just like a
  // missing one. Where controls overlap, the order decides which lies on top, and the box shapes
  // at the head of a band belong under its texts.
  const std::vector<std::pair<QString, QStringList>> bands{
      {"PageHeader", {"Picture1", "Label1"}},
      {"Summary",
       {"RectangleShape24",
        "RectangleShape23",
        "RectangleShape22",
        "RectangleShape26",
        "RectangleShape25",
        "RectangleShape31",
        "RectangleShape30",
        "RectangleShape21",
        "RectangleShape20",
        "RectangleShape3",
        "RectangleShape2",
        "RectangleShape1",
        "Label2",
        "TargetName",
        "Label4",
        "Label5",
        "CustomerName",
        "measurementDevice",
        "Label7",
        "PassFail",
        "Label8",
        "Label10",
        "Label11",
        "MaximumDeltaE",
        "AverageDeltaE",
        "Label18",
        "TheDeltaEMethod",
        "RectangleShape4",
        "RectangleShape5",
        "RectangleShape6",
        "RectangleShape7",
        "Label17",
        "Label16",
        "Label15",
        "Label14",
        "MaxDETolerance",
        "AvgDeltaETolerance",
        "PaperDeltaETolerance",
        "PrimaryDeltaETolerance",
        "PrimaryDeltaHTolerance",
        "ComposedGreyDeltaHTolerance",
        "ComposedDeltaHActual",
        "PrimaryDeltaHActual",
        "PrimaryDeltaEActual",
        "PaperDeltaEActual",
        "AvgDeltaEActual",
        "MaxDeltaEActual",
        "MaximuMDeltaEStatus",
        "AvgDeltaEStatus",
        "PaperDeltaEStatus",
        "PrimaryDeltaEStatus",
        "PrimaryDeltaHStatus",
        "ComposedDeltaHStatus",
        "Field1",
        "Label31",
        "Field2",
        "RectangleShape19",
        "Label32",
        "Field3",
        "Label33",
        "ComposedGreyMaxDeltaChActual",
        "ComposedGreyMaxDeltaChStatus",
        "ComposedGreyMaxDeltaChTolerance",
        "ComposedGreyAveDeltaChLabel",
        "ComposedGreyMaxDeltaChLabel",
        "ComposedGreyAveDeltaChActual",
        "ComposedGreyAveDeltaChStatus",
        "ComposedGreyAveDeltaChTolerance",
        "ToleranceTitle",
        "ToleranceGroup",
        "BlackPointDiffActual",
        "BlackPointDiffLabel",
        "BlackPointDiffStatus",
        "BlackPointDiffTolerance",
        "AllPatchesQuantileActual",
        "AllPatchesQuantileStatus",
        "AllPatchesQuantileTolerance",
        "AllPatchesQuantilePercent",
        "WhitePointDiffLabel",
        "WhitePointDiffTolerance",
        "WhitePointDiffActual",
        "WhitePointDiffStatus",
        "MaximumDeltaCh",
        "Field4",
        "Field5",
        "Field6",
        "Field7",
        "Field8",
        "Field9",
        "AverageDeltaCh",
        "Field10",
        "Field11",
        "Field12",
        "Field13",
        "Field14",
        "Field16",
        "Field17",
        "InGamutAverageDeltaE"}},
      {"DetailSeparator", {"RectangleShape8", "Label6"}},
      {"PatchDetailHeader",
       {"RectangleShape27", "RectangleShape28", "RectangleShape29", "PatchLBL", "Label19", "Label20", "Label21",
        "Label22", "Label23", "Label24", "Label25", "Label26", "Label27", "Label28", "Label29", "Label30",
        "LineShape5"}},
      {"Body", {"RectangleShape9",  "RectangleShape10", "RectangleShape11", "RectangleShape12", "RectangleShape13",
                "RectangleShape14", "RectangleShape15", "RectangleShape16", "RectangleShape17", "RectangleShape18",
                "PatchName",        "TargetCMYK",       "TargetLab",        "measuredLab",      "PatchDeltaE",
                "PatchDeltaH",      "PatchDeltaL",      "PatchDeltaA",      "PatchDeltaB",      "PatchType",
                "Picture2"}},
      {"PageFooter", {"Label3", "PageNumberLabel1"}},
  };
  // The three group footers are missing from this map because no control list is given for them.
  const std::map<QString, Reports::ReportSection*> byName{{"PageHeader", report.PageHeader.get()},
                                                          {"Summary", report.Summary.get()},
                                                          {"DetailSeparator", report.DetailSeparator.get()},
                                                          {"PatchDetailHeader", report.PatchDetailHeader.get()},
                                                          {"Body", report.Body.get()},
                                                          {"PageFooter", report.PageFooter.get()}};
  for (const auto& band : bands) {
    QStringList names;
    for (const auto* c : byName.at(band.first)->Controls()) {
      names << c->Name();
      // A control's parent is the report itself, not the band that lists it.
      EXPECT_EQ(c->Parent, &report);
    }
    EXPECT_EQ(names, band.second) << band.first.toStdString();
  }
  EXPECT_TRUE(report.GroupFooter1->Controls().empty());
  // Groups: Summary around DetailSeparator around PatchDetailHeader with Body.
  const auto* outer = report.Group();
  // ASSERT is used for each group pointer because the lines after it read through that pointer.
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->Name(), "Summary_Group");
  EXPECT_EQ(outer->Header(), report.Summary.get());
  // The footers are numbered against the nesting: the outermost group closes with GroupFooter1 and
  // the innermost with GroupFooter3. On paper they therefore follow the rows in the order 3, 2, 1.
  EXPECT_EQ(outer->Footer(), report.GroupFooter1.get());
  const auto* middle = outer->SubGroup();
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->Header(), report.DetailSeparator.get());
  EXPECT_EQ(middle->Footer(), report.GroupFooter2.get());
  const auto* inner = middle->SubGroup();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Header(), report.PatchDetailHeader.get());
  EXPECT_EQ(inner->Footer(), report.GroupFooter3.get());
  EXPECT_EQ(inner->Detail(), report.Body.get());
  // The innermost group carries the rows as its detail, and nothing nests below it.
  EXPECT_EQ(inner->SubGroup(), nullptr);
  EXPECT_EQ(report.Units(), Reports::Unit::Inches);
}

// A control's own name says little about its source: measurementDevice reads "Printer", while
// Field3 reads "MeasurementDevice". The text is fetched by DataField, so odd spellings such as
// "MaximuMDeltaEStatus" must match the data source letter for letter. Correcting one side alone
// would cut the field off.
TEST(ValidationReportLayout, FieldsReadTheDataSourcesNamesAsWritten) {
  ValidationReport report;
  const std::pair<Reports::ReportField*, const char*> fields[] = {
      {report.MaximuMDeltaEStatus.get(), "MaximuMDeltaEStatus"},
      {report.Field5.get(), "MaxDChTolerance"},
      {report.Field4.get(), "MaxDeltaChActual"},
      {report.MaxDETolerance.get(), "MaxDETolerance"},
      {report.PatchDeltaH.get(), "DeltaH"},
      {report.ComposedDeltaHActual.get(), "ComposedDeltaHActual"},
      {report.ComposedGreyDeltaHTolerance.get(), "ComposedGreyDeltaHTolerance"},
      {report.measuredLab.get(), "MeasuredLab"},
      {report.measurementDevice.get(), "Printer"},
      {report.Field3.get(), "MeasurementDevice"},
      {report.Field1.get(), "PrintDateStamp"},
      {report.CustomerName.get(), "Customer"},
      {report.Field11.get(), "InGamutPatchesQuantilePercent"},
      {report.Field13.get(), "InGamutPatchesQuantileTolerance"},
      {report.Field10.get(), "InGamutPatchesQuantileActual"},
      {report.Field12.get(), "InGamutPatchesQuantileStatus"},
      {report.Field17.get(), "InGamutAverageDeltaETolerance"},
      {report.Field14.get(), "InGamutAverageDeltaEActual"},
      {report.Field16.get(), "InGamutAverageDeltaEStatus"},
  };
  for (const auto& f : fields)
    EXPECT_EQ(f.first->DataField, f.second) << f.first->Name().toStdString();
  EXPECT_EQ(report.Picture1->DataField, "Logo");
  EXPECT_EQ(report.Picture2->DataField, "Simulation");
  EXPECT_TRUE(report.Picture2->Stretch);
  EXPECT_EQ(report.PatchName->TextFont, "Arial Narrow");
  EXPECT_EQ(report.PatchName->TextSize, 9);
  // A background colour is stored apart from the switch that turns it on. AverageDeltaE has its
  // grey set but the switch off, and Label32 has it on.
  EXPECT_TRUE(report.Label32->HasBackColor);
  EXPECT_FALSE(report.AverageDeltaE->HasBackColor);
  EXPECT_EQ(report.AverageDeltaE->BackColor, 0xE1E1E1u);
  EXPECT_EQ(report.RectangleShape27->FillColor, 0x505050u);
  EXPECT_EQ(report.LineShape5->LineColor, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(report.LineShape5->X2, 7.49);
}

struct VerdictCase {
  const char* text;
  // Written as 0xRRGGBB without an alpha byte, as the controls hold their colours.
  QRgb colour;
};

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

// ColourByVerdict may change the colour only; the text has to come out as it went in.
TEST_P(Verdict, StatusTextsTakeTheirVerdictsColour) {
  Reports::ReportField field("Status");
  // No verdict uses this colour, so finding it afterwards proves that a text was not taken for a
  // verdict.
  field.TextColor = 0x123456;
  field.Text = GetParam().text;
  ValidationReport::ColourByVerdict(field);
  EXPECT_EQ(field.TextColor, GetParam().colour) << GetParam().text;
  EXPECT_EQ(field.Text, GetParam().text);
}

// The match depends on case: "successful" is no verdict, and the "na" in "Final" or "Signal" is
// not "NA". Capital "NA" outweighs both verdict words, so "Successful NA" turns grey. Empty texts
// and plain numbers keep their colour.
INSTANTIATE_TEST_SUITE_P(Texts, Verdict,
                         ::testing::Values(VerdictCase{"Successful ", 0x006400}, VerdictCase{"Successful A", 0x006400},
                                           // A level name that holds "na" in small letters stays a success.
                                           VerdictCase{"Successful Final", 0x006400},
                                           VerdictCase{"Successful Signal", 0x006400},
                                           VerdictCase{"Unsuccessful", 0xFF0000}, VerdictCase{"NA", 0x5A5A5A},
                                           VerdictCase{"Successful NA", 0x5A5A5A},
                                           VerdictCase{"Unsuccessful NA", 0x5A5A5A}, VerdictCase{"", 0x123456},
                                           VerdictCase{"3.5", 0x123456}, VerdictCase{"successful", 0x123456}));

// A translation filed by stored key, installed for the lifetime of the object.
class Translation : public QTranslator {
 public:
  // The function is stored before the translator is installed, because installing can already
  // cause lookups.
  explicit Translation(std::function<QString(const QString&)> translate) : translate_(std::move(translate)) {
    QCoreApplication::installTranslator(this);
  }
  // Leaves the application before the stored function is destroyed, so no later lookup reaches a
  // dead object.
  ~Translation() override { QCoreApplication::removeTranslator(this); }
  // Answers only lookups without a context, which is how the stored keys are asked for. A null
  // string means that there is no translation, and Qt then goes on to other translators or the
  // source text.
  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    if (context && *context)
      return QString();
    return translate_(QString::fromUtf8(sourceText));
  }
  // QTranslator calls itself empty when no messages were loaded into it. This one answers from a
  // function and must not be taken for empty.
  bool isEmpty() const override { return false; }

 private:
  std::function<QString(const QString&)> translate_;
};

TEST(ValidationReportLanguage, VerdictWordsAndCaptionsFollowTheUsersLanguage) {
  // Three keys are translated. The null string for the rest is what lets Label6 fall back to its
  // English caption further down.
  const Translation german([](const QString& key) -> QString {
    if (key == "Localize.klSuccessful")
      return "Bestanden";
    if (key == "Localize.klUnsuccessful")
      return "Durchgefallen";
    if (key == "Localize.klGeneralResults")
      return "Gesamtergebnis";
    return QString();
  });
  Reports::ReportField field("Status");
  field.Text = "Bestanden B";
  ValidationReport::ColourByVerdict(field);
  EXPECT_EQ(field.TextColor, 0x006400u);
  field.Text = "Durchgefallen";
  ValidationReport::ColourByVerdict(field);
  EXPECT_EQ(field.TextColor, 0xFF0000u);
  // The field is still red from the check before, so it is put back to 0 to show that the English
  // word is left alone while German is installed.
  field.TextColor = 0;
  field.Text = "Successful";
  ValidationReport::ColourByVerdict(field);
  EXPECT_EQ(field.TextColor, 0u);

  LogoSkin skin;
  ValidationReport report;
  auto qc = judgedSet(kJudged, measuredChart(3));
  Reports::PrinterSetup setup;
  useLetter(setup, 150);
  // The captions are looked up during the run, so they can be checked straight after it without
  // printing.
  ASSERT_TRUE(report.Run(qc.get(), &setup));
  EXPECT_EQ(report.Label32->Text, "Gesamtergebnis");
  // Captions without a translation keep the English text; the table heading
  // is English in every language.
  EXPECT_EQ(report.Label6->Text, "Patch Specifications and Measurement Details");
  EXPECT_EQ(report.Label21->Text, "Target");
}

// The run's handlers replace the captions the report was built with. Both ends are checked: the
// controls after printing and the text read back from the PDF.
TEST_F(ValidationReportPdf, HandlersReplaceCaptionsAndMakeTheHeadingBold) {
  std::vector<std::unique_ptr<ValidationReport>> reports;
  auto qc = judgedSet(kJudged, measuredChart(5));
  const QString pdf = print({qc.get()}, &reports);
  const ValidationReport& report = *reports[0];
  EXPECT_EQ(report.Label1->Text, "Verification Print");
  EXPECT_EQ(report.Label18->Text, "Delta E Method");
  EXPECT_EQ(report.MaximumDeltaE->Text, "Max Delta E");
  EXPECT_EQ(report.InGamutAverageDeltaE->Text, "Avg Delta E for select patches");
  EXPECT_TRUE(report.ToleranceTitle->Bold);
  EXPECT_TRUE(report.ToleranceGroup->Bold);
  const QString text = pdftest::text(pdf);
  for (const char* shown : {"Verification Print", "Report Summary", "Coated Proof", "IT8.7/4", "Press Check",
                            "Avg Delta Ch", "Delta E Method", "Delta E 76", "Printed from Korvel Verdanto"})
    EXPECT_TRUE(text.contains(shown)) << shown;
  // Captions from the built layout that must not reach the paper. "Delta E Method:" with its colon
  // is one of them, while the same words without it are expected above.
  for (const char* hidden : {"VerificationPrint", "Delta E Method:", "Success Status", "Untitled", "Target Name"})
    EXPECT_FALSE(text.contains(hidden)) << hidden;
}

// Joins the printing fixture with a patch count, so the same checks run for each count listed
// below.
class ReportPages : public ValidationReportPdf, public ::testing::WithParamInterface<int> {};

// The expected count comes from adding up band heights independently of the report engine, so a
// changed height or a different break rule shows up as a wrong page count.
TEST_P(ReportPages, PageCountFollowsTheBandHeights) {
  const int patches = GetParam();
  auto qc = judgedSet(kJudged, measuredChart(patches));
  const QString pdf = print({qc.get()});
  const int pages = pagesByBandHeights(patches);
  ASSERT_EQ(pdftest::pageCount(pdf), pages);
  const auto words = pdftest::words(pdf);
  ASSERT_FALSE(words.isEmpty());
  // The summary once, on page 1, when there are patches; title and plain
  // page number on every page.
  const auto general = pdftest::wordsNamed(words, "General");
  // "General" stands once in each summary and serves as its marker. Without patches there is no
  // summary to find.
  EXPECT_EQ(general.size(), patches > 0 ? 1 : 0);
  if (!general.isEmpty()) {
    EXPECT_EQ(general[0].page, 1);
  }
  for (int page = 1; page <= pages; ++page) {
    const QString text = pdftest::text(pdf, page);
    EXPECT_TRUE(text.contains("Verification Print")) << page;
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // The extracted text can end in lines that hold only white space, so these are skipped back to
    // the line with the page number.
    int last = lines.size() - 1;
    while (last > 0 && lines[last].trimmed().isEmpty())
      --last;
    EXPECT_TRUE(lines[last].trimmed().endsWith(QString::number(page))) << lines[last].toStdString();
  }
  // Each patch once, in row order.
  int previousPage = 1;
  double previousY = 0;
  for (int i = 0; i < patches; ++i) {
    // Rebuilds the chart's patch names: a letter for each 24 patches and a number from 1 to 24.
    // Index 23 is A24, index 24 is B1 and index 99 is E4.
    const QString name = QString(QLatin1Char(char('A' + i / 24 % 26))) + QString::number(i % 24 + 1);
    const auto found = pdftest::wordsNamed(words, name);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // Each name must stand further down the same page than the one before it, or on a later page.
    EXPECT_TRUE(found[0].page > previousPage || (found[0].page == previousPage && found[0].yMin > previousY))
        << name.toStdString();
    previousPage = found[0].page;
    previousY = found[0].yMin;
  }
}

// Counts around the breaks: 0 prints no summary, 13 fills page 1 so that only group footers move
// on, and 14 sends the first row to page 2. Pages 1 and 2 hold 13 + 44 = 57 rows, so 58 is the
// first count with a row on page 3.
INSTANTIATE_TEST_SUITE_P(Patches, ReportPages, ::testing::Values(0, 1, 13, 14, 58, 59, 100));

TEST_F(ValidationReportPdf, AGroupOfThreeSetsPrintsEveryPageOfEachReportInOrder) {
  const auto patchesA = measuredChart(40);
  const auto patchesB = measuredChart(24);
  const auto patchesC = measuredChart(72);
  Attributes a = kJudged, b = kJudged, c = kJudged;
  // Index 0 is the Name attribute.
  a[0].second = "First Set";
  b[0].second = "Second Set";
  c[0].second = "Third Set";
  auto qa = judgedSet(a, patchesA), qb = judgedSet(b, patchesB), qcc = judgedSet(c, patchesC);
  const QString pdf = print({qa.get(), qb.get(), qcc.get()});
  // The reports take 2, 2 and 3 pages, 7 in all, so the second summary stands on page 3 and the
  // third on page 5.
  const int pages = pagesByBandHeights(40) + pagesByBandHeights(24) + pagesByBandHeights(72);
  ASSERT_EQ(pdftest::pageCount(pdf), pages);
  const auto words = pdftest::words(pdf);
  const auto general = pdftest::wordsNamed(words, "General");
  ASSERT_EQ(general.size(), 3);
  EXPECT_EQ(general[0].page, 1);
  EXPECT_EQ(general[1].page, 1 + pagesByBandHeights(40));
  EXPECT_EQ(general[2].page, 1 + pagesByBandHeights(40) + pagesByBandHeights(24));
  // The word "Set" occurs only in the three names, so three finds mean that each name was printed
  // once.
  const auto sets = pdftest::wordsNamed(words, "Set");
  ASSERT_EQ(sets.size(), 3);
  EXPECT_TRUE(pdftest::text(pdf, general[1].page).contains("Second Set"));
  EXPECT_TRUE(pdftest::text(pdf, general[2].page).contains("Third Set"));
  // US Letter in points: 8.5 × 72 and 11 × 72.
  EXPECT_EQ(pdftest::pageSize(pdf), QSizeF(612, 792));
}

TEST_F(ValidationReportPdf, FontsAreTheArialStandIns) {
  auto qc = judgedSet(kJudged, measuredChart(3));
  const QString fonts = pdftest::fonts(print({qc.get()}));
  ASSERT_FALSE(fonts.isEmpty());
  // The report asks for Arial and Arial Narrow, and the PDF has to contain the Liberation fonts
  // that take their place.
  EXPECT_TRUE(fonts.contains("LiberationSans-Bold")) << fonts.toStdString();
  EXPECT_TRUE(fonts.contains("LiberationSansNarrow-Bold")) << fonts.toStdString();
  // The trailing blank matters: without it the search would also be met by
  // "LiberationSansNarrow-Bold", and a missing regular face would go unnoticed.
  EXPECT_TRUE(fonts.contains("LiberationSansNarrow ") || fonts.contains("LiberationSansNarrow-Regular"))
      << fonts.toStdString();
}

// How many pixels of the word's box lie near the colour.
int pixelsNear(const QImage& page, int dpi, const pdftest::Word& w, QRgb colour, int tolerance = 40) {
  // Word boxes come in points and the image in pixels, so each edge is divided by 72 and
  // multiplied by the resolution: at 300 dpi, 36 pt is pixel 150.
  int count = 0;
  for (int x = int(w.xMin / 72 * dpi); x <= int(w.xMax / 72 * dpi); ++x)
    for (int y = int(w.yMin / 72 * dpi); y <= int(w.yMax / 72 * dpi); ++y) {
      const QRgb p = page.pixel(x, y);
      // Each channel is compared by itself. The allowance lets the smoothed edges of the letters
      // count as well as their full-colour cores.
      if (std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
          std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
        ++count;
    }
  return count;
}

// Looks at red, green and blue only. The alpha of a rendered pixel is ignored, so it can be
// compared with a colour written as 0xRRGGBB.
bool nearColour(QRgb a, QRgb b, int tolerance = 6) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST_F(ValidationReportPdf, StatusColoursBandsAndHeadingOnThePage) {
  // Level "Final" passes the maximum ΔE, fails the average, has no paper
  // test: green, red and grey; the verdict itself stays black.
  std::vector<std::unique_ptr<ValidationReport>> reports;
  // The largest ΔE stays within 6 and passes, and the mean exceeds 0.5 and fails, so the set fails
  // as a whole.
  auto qc = judgedSet(kJudged, measuredChart(30));
  const QString pdf = print({qc.get()}, &reports);
  EXPECT_EQ(reports[0]->MaximuMDeltaEStatus->Text, "Successful Final");
  EXPECT_EQ(reports[0]->AvgDeltaEStatus->Text, "Unsuccessful");
  EXPECT_EQ(reports[0]->PaperDeltaEStatus->Text, "NA");
  EXPECT_EQ(reports[0]->PassFail->Text, "Unsuccessful");
  // The image is rendered and measured at this one resolution; a different value in either place
  // would read the wrong pixels.
  constexpr int dpi = 300;
  const QImage page = pdftest::render(pdf, 1, dpi);
  ASSERT_FALSE(page.isNull());
  const auto words = pdftest::words(pdf);
  // Column and row positions in points. The rows add the page header's 1.16 in to the offset
  // within the summary, so row 1 lies at (1.16 + 1.882) × 72, about 219 pt from the top.
  const double statusColumn = 5.6 * 72, toleranceColumn = 3.2 * 72, actualColumn = 4.7 * 72;
  const double row1 = (1.16 + 1.882) * 72, row2 = (1.16 + 2.086) * 72, row5 = (1.16 + 2.703) * 72;
  // "NA" and "Unsuccessful" stand in several places on the page, so a word is picked by its text
  // and its position: within 10 pt across and 8 pt down.
  const auto wordAt = [&](const QString& text, double x, double y) -> pdftest::Word {
    for (const auto& w : pdftest::wordsNamed(words, text))
      if (w.page == 1 && std::abs(w.xMin - x) < 10 && std::abs(w.yMin - y) < 8)
        return w;
    ADD_FAILURE() << "no " << text.toStdString() << " at " << x << "," << y;
    return {};
  };
  // The level name is the second word of the status, about 60 pt to the right of the first. It is
  // checked by itself because its small "na" must not turn it grey.
  const auto final = wordAt("Final", statusColumn + 60, row1);
  EXPECT_GT(pixelsNear(page, dpi, wordAt("Successful", statusColumn, row1), 0x006400), 20);
  EXPECT_GT(pixelsNear(page, dpi, final, 0x006400), 10);
  // Zero is a fair demand in spite of smoothed edges. Where green fading into the light background
  // reaches a red value of 70, its green channel is already near 140, too far from 0x5A for an
  // allowance of 20.
  EXPECT_EQ(pixelsNear(page, dpi, final, 0x5A5A5A, 20), 0);
  const auto failed = wordAt("Unsuccessful", statusColumn, row2);
  EXPECT_GT(pixelsNear(page, dpi, failed, 0xFF0000), 20);
  EXPECT_EQ(pixelsNear(page, dpi, failed, 0x006400, 20), 0);
  const auto na = wordAt("NA", statusColumn, row5);
  // The narrow allowance keeps black letters from passing as grey, and the next check makes sure
  // that no pixel comes near black.
  EXPECT_GT(pixelsNear(page, dpi, na, 0x5A5A5A, 12), 10);
  EXPECT_EQ(pixelsNear(page, dpi, na, 0x000000, 30), 0);
  // "NA" in the tolerance and actual columns has no handler: black.
  EXPECT_GT(pixelsNear(page, dpi, wordAt("NA", toleranceColumn, row5), 0x000000, 30), 10);
  EXPECT_GT(pixelsNear(page, dpi, wordAt("NA", actualColumn, row5), 0x000000, 30), 10);
  // The overall verdict is never coloured.
  const auto verdict = wordAt("Unsuccessful", 2.18 * 72, (1.16 + 0.39) * 72);
  // This is the PassFail field at the top of the summary. It holds the same word as the red status
  // in row 2, so it is found by its own position.
  EXPECT_GT(pixelsNear(page, dpi, verdict, 0x000000, 30), 20);
  EXPECT_EQ(pixelsNear(page, dpi, verdict, 0xFF0000, 60), 0);

  // Takes inches from the top left corner of the page, so the offsets below are band heights plus
  // a distance within the band.
  const auto at = [&](double x, double y) { return pdftest::pixelAt(page, dpi, x, y); };
  // Grey even rows, white odd rows, black title bar, dark grey heading.
  EXPECT_TRUE(nearColour(at(7.3, 1.16 + 2.17), 0xE1E1E1)) << std::hex << at(7.3, 1.16 + 2.17);
  EXPECT_TRUE(nearColour(at(7.3, 1.16 + 2.37), 0xFFFFFF)) << std::hex << at(7.3, 1.16 + 2.37);
  EXPECT_TRUE(nearColour(at(7.3, 1.16 + 4.69), 0xE1E1E1)) << std::hex << at(7.3, 1.16 + 4.69);
  EXPECT_TRUE(nearColour(at(7.3, 1.16 + 0.2), 0x000000)) << std::hex << at(7.3, 1.16 + 0.2);
  // The table heading starts at 1.16 + 5.258 + 0.39 = 6.808 in and is 0.54 in high, so 0.2 in
  // further down lies inside it.
  EXPECT_TRUE(nearColour(at(7.45, 1.16 + 5.258 + 0.39 + 0.2), 0x505050))
      << std::hex << at(7.45, 1.16 + 5.258 + 0.39 + 0.2);
  // A row's swatch shows the patch's target colour.
  const QColor swatch = measuredChart(1)[0]->getDelta()->GetTargetColourSimulation();
  // The first row starts at 7.348 in, right below the table heading.
  const double firstRow = 1.16 + 5.258 + 0.39 + 0.54;
  EXPECT_TRUE(nearColour(at(0.7, firstRow + 0.11), swatch.rgb() & 0xFFFFFF, 12))
      << std::hex << at(0.7, firstRow + 0.11);
}

// Two named levels, a quantile test and a long verdict: the widest texts the
// summary prints.
const Attributes kTwoLevels{{"Name", "Coated Proof"},
                            {"GroupName", "Press Check"},
                            {"ChartFormat", "IT8.7/4"},
                            {"ToleranceSetNames", "Standard,Strict"},
                            {"MaximumDeltaE", "8,10"},
                            {"AverageDeltaE", "3,4"},
                            {"PaperIDs", "A1"},
                            {"AllPatchesQuantile", "4,5,0.95"}};

// Every text of the report, by the report engine's font metrics, stays in
// its box: the summary's as printed, the table's for every patch record.
TEST_F(ValidationReportPdf, EveryTextStaysWithinItsBox) {
  std::vector<std::unique_ptr<ValidationReport>> reports;
  auto qc = judgedSet(kTwoLevels, measuredChart(60));
  qc->SetCustomFields("Acme Packaging", "Press 4", "PX-77");
  print({qc.get()}, &reports);
  ValidationReport& report = *reports[0];
  // The texts are measured at the printer's own resolution, the one they were printed with.
  const double dpi = setup.Printer().resolution();
  int checked = 0;
  for (Reports::ReportSection* band : {report.PageHeader.get(), report.Summary.get(), report.DetailSeparator.get(),
                                       report.PatchDetailHeader.get(), report.PageFooter.get()})
    for (Reports::ReportControl* control : band->Controls())
      if (auto* text = dynamic_cast<Reports::ReportLabel*>(control)) {
        ++checked;
        // The control's name and text go into the failure message, because the loop runs over a
        // whole report and a bare "false" would not tell which box is too small.
        EXPECT_TRUE(text->TextFits(dpi, dpi)) << text->Name().toStdString() << ": " << text->Text.toStdString();
      }
  // Guards the loop itself: if the cast stopped matching, nothing would be checked and the test
  // would pass unnoticed.
  EXPECT_GT(checked, 80);
  // After printing, the body's fields no longer hold the earlier rows, so the records are walked
  // once more from the first.
  qc->Run();
  int records = 0;
  for (; !qc->Eof(); qc->NextRecord(), ++records)
    for (Reports::ReportControl* control : report.Body->Controls())
      if (auto* field = dynamic_cast<Reports::ReportField*>(control)) {
        // Fills the field by its DataField, so the width is checked with the value the table would
        // print for this record.
        field->Text = qc->Field(field->DataField).toString();
        EXPECT_TRUE(field->TextFits(dpi, dpi)) << field->Name().toStdString() << ": " << field->Text.toStdString();
      }
  // One record per patch, which also proves that the walk covered the whole table.
  EXPECT_EQ(records, 60);
}

// The column heads of the metric table stand apart on the page: the level
// names end before "Actual" starts, and "Actual" before "Status".
TEST_F(ValidationReportPdf, TheColumnHeadsDoNotOverprint) {
  auto qc = judgedSet(kTwoLevels, measuredChart(5));
  const auto words = pdftest::words(print({qc.get()}));
  // The height of the heading line, about 200 pt from the top of the page. Words on this line are
  // told apart by their text alone.
  const double heading = (1.16 + 1.62) * 72;
  const auto headAt = [&](const QString& text) -> pdftest::Word {
    for (const auto& w : pdftest::wordsNamed(words, text))
      if (w.page == 1 && std::abs(w.yMin - heading) < 10)
        return w;
    ADD_FAILURE() << "no heading " << text.toStdString();
    return {};
  };
  const auto standard = headAt("Standard"), strict = headAt("Strict"), actual = headAt("Actual"),
             status = headAt("Status");
  // The box of the level names starts at 3.241 in and is 1.195 in wide, so it ends at 4.436 in.
  // One point of slack is allowed on either side.
  EXPECT_GE(standard.xMin, 3.241 * 72 - 1);
  EXPECT_LT(standard.xMax, strict.xMin);
  EXPECT_LE(strict.xMax, (3.241 + 1.195) * 72 + 1);
  EXPECT_LT(strict.xMax, actual.xMin);
  EXPECT_LT(actual.xMax, status.xMin);
}

TEST_F(ValidationReportPdf, AnEmptyCustomerPrintsNothingBesideItsCaption) {
  std::vector<std::unique_ptr<ValidationReport>> reports;
  auto qc = judgedSet(kJudged, measuredChart(2));
  // The customer is blank, and the printer carries blanks on both sides. The line expected below
  // shows that the printer is trimmed and joined to the third value with " - ".
  qc->SetCustomFields("  ", " Proof Press ", "SN-7");
  const QString text = pdftest::text(print({qc.get()}, &reports));
  EXPECT_TRUE(text.contains("Proof Press - SN-7"));
  const QStringList lines = text.split('\n');
  for (const QString& line : lines)
    if (line.trimmed().startsWith("Customer")) {
      EXPECT_EQ(line.trimmed(), "Customer");
    }
}

// ---- Page set-ups ----

class PageSetups : public ::testing::Test {
 protected:
  // The kept set-ups are global and outlive a test. They are dropped before each test, and
  // afterwards as well, so that no other test finds one.
  void SetUp() override {
    Printing::LabelPageSetup.reset();
    Printing::ReportPageSetup.reset();
  }
  void TearDown() override { SetUp(); }
  FakePrintDialogs dialogs;
};

using Getter = Reports::PrinterSetup* (*)(bool);

// The pair holds the getter under test and the getter of the other kind, so a test can show that
// the two set-ups are kept apart.
class EachPageSetup : public PageSetups, public ::testing::WithParamInterface<std::pair<Getter, Getter>> {};

TEST_P(EachPageSetup, CancelledKeepsNothingAndAsksAgain) {
  const Getter get = GetParam().first;
  dialogs.confirmPageSetup = false;
  // Cancelling yields a null pointer and leaves nothing behind, so the second call has to open the
  // dialog again. Callers must be ready for null.
  EXPECT_EQ(get(false), nullptr);
  EXPECT_EQ(get(false), nullptr);
  EXPECT_EQ(dialogs.pageSetupCalls, 2);
  EXPECT_EQ(dialogs.pageSetupParents, std::vector<QWidget*>({nullptr, nullptr}));
}

TEST_P(EachPageSetup, ConfirmedIsKeptAndHandedOutWithoutADialog) {
  const Getter get = GetParam().first;
  Reports::PrinterSetup* kept = get(false);
  ASSERT_NE(kept, nullptr);
  // A new set-up leaves here with -1 as the limit in both directions.
  EXPECT_EQ(kept->MaxHorizontalResolution, -1);
  EXPECT_EQ(kept->MaxVerticalResolution, -1);
  // The same pointer comes back while the set-up is kept, and the dialog count stays at 1.
  // Printing holds on to the object, so a caller must not delete it.
  EXPECT_EQ(get(false), kept);
  EXPECT_EQ(get(false), kept);
  EXPECT_EQ(dialogs.pageSetupCalls, 1);
}

TEST_P(EachPageSetup, AForcedDialogStartsFreshAndReplacesOnlyWhenConfirmed) {
  const Getter get = GetParam().first;
  const Getter other = GetParam().second;
  // Stands for a user who picks A5 in the dialog, which marks the kept set-up.
  dialogs.changeSetup = [](Reports::PrinterSetup& s) { s.Printer().setPageSize(QPageSize(QPageSize::A5)); };
  Reports::PrinterSetup* kept = get(true);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Printer().pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(dialogs.pageSetupCalls, 1);
  EXPECT_EQ(get(false), kept);

  // The forced dialog shows a new set-up with the defaults, not the kept one.
  dialogs.changeSetup = nullptr;
  dialogs.confirmPageSetup = false;
  EXPECT_EQ(get(true), nullptr);
  ASSERT_EQ(dialogs.setupsShown.size(), 2u);
  // The dialog works on a set-up of its own. If it were given the kept one, a cancelled dialog
  // could leave changes in it.
  EXPECT_NE(dialogs.setupsShown[1], kept);
  // A cancelled forced dialog answers null, yet the earlier set-up is still there for the next
  // plain call, A5 included.
  EXPECT_EQ(get(false), kept);
  EXPECT_EQ(kept->Printer().pageLayout().pageSize().id(), QPageSize::A5);

  dialogs.confirmPageSetup = true;
  // Confirming puts the new set-up in the place of the kept one, so `kept` is not read from here
  // on.
  Reports::PrinterSetup* replaced = get(true);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(get(false), replaced);
  // The new set-up started from the defaults, and changeSetup no longer picks A5.
  EXPECT_NE(replaced->Printer().pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(dialogs.pageSetupCalls, 3);

  // The other kind was never asked and still has none.
  dialogs.confirmPageSetup = false;
  // With the dialog set to cancel, null can only mean that no set-up of the other kind was kept; a
  // kept one would have come back without asking.
  EXPECT_EQ(other(false), nullptr);
}

// In the North American region the dialog opens on US Letter in inches;
// elsewhere on the printer's default.
TEST_P(EachPageSetup, TheNorthAmericanRegionOpensOnLetterInInches) {
  const Getter get = GetParam().first;
  // The region is a global setting, so its value is remembered here and put back after the loop.
  const QString region = ConfigurationUtilities::currentRegion;
  for (const char* place : {"NA", "EU"}) {
    SCOPED_TRACE(place);
    ConfigurationUtilities::currentRegion = QString::fromLatin1(place);
    const size_t before = dialogs.setupsShown.size();
    // The dialog is forced, because in the second round the set-up confirmed in the first is still
    // kept and would be handed out without one.
    ASSERT_NE(get(true), nullptr);
    ASSERT_EQ(dialogs.setupsShown.size(), before + 1);
    const QPageLayout shown = dialogs.setupsShown.back()->Printer().pageLayout();
    // A fresh printer carries the system's default layout, so the check outside North America does
    // not depend on the machine the test runs on.
    const QPageLayout fallback = QPrinter(QPrinter::HighResolution).pageLayout();
    if (QLatin1String(place) == QLatin1String("NA")) {
      EXPECT_EQ(shown.pageSize().id(), QPageSize::Letter);
      EXPECT_EQ(shown.units(), QPageLayout::Inch);
    } else {
      EXPECT_EQ(shown.pageSize().id(), fallback.pageSize().id());
      EXPECT_EQ(shown.units(), fallback.units());
    }
  }
  ConfigurationUtilities::currentRegion = region;
}

// Both orders are listed, so each getter is tested once as the one in use and once as the one that
// must stay untouched.
INSTANTIATE_TEST_SUITE_P(
    LabelAndReport, EachPageSetup,
    ::testing::Values(std::make_pair(&Printing::GetQCLabelPageSetup, &Printing::GetReportPageSetup),
                      std::make_pair(&Printing::GetReportPageSetup, &Printing::GetQCLabelPageSetup)));

} // namespace
