// The data-analysis page's HTML report: written by the program's writer from
// a table with results, read back as HTML, its rows and cells compared.

#include "analysis/QADataReportWriter.h"

#include "analysis/tests/AnalysisTestSupport.h"

#include "analysis/DataAnalysisModel.h"
#include "core/DeviceColorValues.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/Patch.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "analysis/ReportIlluminant.h"
#include "analysis/StandardCriteria.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QTextStream>
#include <QTextTable>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>

namespace {

// Rows of two patches measured as L*a*b* under M2 and a difference in
// column 2, as the detail model shows them.
struct ResultTable : analysistest::DetailTable {
  // A single NaN in place of three L*a*b* values marks a side as not measured. The -1 fills an
  // argument of the base class that these tests do not vary.
  void addRow(const std::vector<double>& cmyk, const std::vector<double>& labA, const std::vector<double>& labB,
              double deltaE, bool measureA = true, bool measureB = true) {
    const std::vector<double> none = {std::nan("")};
    DetailTable::addRow(measureA ? labA : none, measureB ? labB : none, cmyk, -1, deltaE);
  }
  void addRows(int n) {
    // The remainders keep the numbers in range however many rows are asked for: cyan 0 to 99,
    // lightness 50 to 89 and difference 0.5 to 6.5. Row 0 has L*a*b* 50, 1.25, -2.5 against 50, 1,
    // -2.
    for (int i = 0; i < n; ++i) addRow({double(i % 100), 10, 20, 30}, {50.0 + i % 40, 1.25, -2.5}, {50.0, 1, -2}, 0.5 + (i % 7));
  }
};

// A workflow of the kind with the analysis model's conditions on M2.
struct Analysis {
  // The workflow and its type are set through static calls, so they outlast this object and apply
  // until the next Analysis replaces them. Each test therefore makes its own before it writes a
  // report.
  explicit Analysis(int workflowType) : model(nullptr, nullptr, &printerQA, nullptr) {
    WorkFlow::createInstance(toWorkflowKind(workflowType));
    WorkflowModel::setWorkflowType(toWorkflowKind(workflowType), 0);
    // Both data sets are set to M2 because the patches of ResultTable are measured under that
    // condition.
    model.setSelectedMeasurementCondition(1, eIlluminationM2);
    model.setSelectedMeasurementCondition(2, eIlluminationM2);
  }
  // Declared before the model because members are built in this order and the model's constructor
  // receives its address.
  PrinterQAInfo printerQA;
  DataAnalysisModel model;
};

// The report of the table, the writer set up by `configure` first and
// shown to `written` afterwards.
QString reportOf(QAbstractItemModel* table, const std::function<void(QADataReportWriter&)>& configure = {},
                 const std::function<void(const QADataReportWriter&)>& written = {}) {
  QString html;
  QTextStream stream(&html);
  QADataReportWriter writer(&stream);
  if (configure) configure(writer);
  writer.writeReport(table);
  // QTextStream buffers its output, so without the flush the end of the report could be absent
  // from the string.
  stream.flush();
  // The writer ends with this function, so its state can be looked at only here, through the
  // callback.
  if (written) written(writer);
  return html;
}

// A QA report of the model's comparison under the criteria.
QString qaReportOf(QAbstractItemModel* table, DataAnalysisModel* analysis, StandardCriteria* criteria = nullptr) {
  // Capturing by reference works because reportOf calls the lambda before it returns.
  return reportOf(table, [&](QADataReportWriter& writer) {
    writer.qaReport = true;
    writer.criteria = criteria;
    writer.analysisModel = analysis;
  });
}

// The report's rows: the cells' plain texts of every table of the document.
struct ParsedReport {
  explicit ParsedReport(const QString& html) {
    document.setHtml(html);
    QTextFrame* root = document.rootFrame();
    // Tables are frames directly under the root, so the cast picks them out and gives null for
    // other frames. Tables nested in a cell are not listed. The pointers belong to the document
    // and last as long as it does.
    for (QTextFrame* frame : root->childFrames())
      if (auto* table = qobject_cast<QTextTable*>(frame)) tables.push_back(table);
  }
  QStringList row(int tableIndex, int r) const {
    QStringList cells;
    QTextTable* t = tables.at(size_t(tableIndex));
    // Reads the first text block of each cell. simplified() also removes padding, so "  3.50"
    // compares as "3.50".
    for (int c = 0; c < t->columns(); ++c) cells << t->cellAt(r, c).firstCursorPosition().block().text().simplified();
    return cells;
  }
  QTextDocument document;
  std::vector<QTextTable*> tables;
};

}  // namespace

TEST(QADataReportWriter, DataAnalysisReportNamesItsDataSetsAndEveryPatch) {
  Analysis analysis(15);
  // This report gets no analysisModel on the writer, so the data set names, illuminant and
  // observer angle are reached through the static instance.
  DataAnalysisModel::setInstance(&analysis.model);
  analysis.model.setDataSetAFileName("/data/<b>A & %1<i>.txt");
  analysis.model.setDataSetBFileName("/data/second.mxf");
  analysis.model.setIlluminant(2);
  analysis.model.setObserverAngle(10);
  ResultTable table;
  // Chosen to show rounding to two decimals: -3.125 prints as -3.13 and 1.234 as 1.23.
  table.addRow({10, 20, 30, 40}, {51.5, 2.25, -3.125}, {50, 2, -3}, 1.234);
  table.addRow({0, 0, 0, 0}, {95, 0, 2}, {94.5, 0.5, 1.5}, 10003.5);

  const QString html = reportOf(&table.model, [](QADataReportWriter& writer) {
    writer.title = "Data Analysis";
    writer.deviceColumns = QADataReportWriter::deviceColumnsForKind(1);
  });
  // The instance points to a local object. Clearing it before the first ASSERT means that an early
  // return cannot leave the pointer behind.
  DataAnalysisModel::setInstance(nullptr);

  // Names reach the page as text, never as markup or refilled placeholders.
  EXPECT_TRUE(html.contains("&lt;b&gt;A &amp; %1&lt;i&gt;.txt")) << html.toStdString();
  EXPECT_FALSE(html.contains("<b>A"));
  ParsedReport report(html);
  ASSERT_GE(report.tables.size(), 3u);
  const QString text = report.document.toPlainText();
  for (const char* expected : {"Data set 1", "<b>A & %1<i>.txt", "Data set 2", "second.mxf", "Observer angle", "10°",
                               "Illuminant", "D65", "General Results"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  // No summary without a standard: the header's two tables, then the data.
  QTextTable* data = report.tables.back();
  // Two header rows and one row for each of the two patches.
  ASSERT_EQ(data->rows(), 4);
  const int last = int(report.tables.size()) - 1;
  // Spanned cells repeat in every column they cover.
  const QStringList upper = report.row(last, 0);
  EXPECT_EQ((QStringList{upper[0], upper[2], upper[4]}), (QStringList{"Patch", "Target", "Measured"}));
  // No difference mapper given: an untitled difference column.
  EXPECT_EQ(report.row(last, 1).mid(1, 5), (QStringList{"Index", "C M Y K", "L* a* b*", "L* a* b*", ""}));
  // Index, CMYK, first then second L*a*b* in a data-analysis report, the
  // difference with the mark taken off.
  EXPECT_EQ(report.row(last, 2).mid(1, 5), (QStringList{"1", "10 20 30 40", "51.50 2.25 -3.13", "50.00 2.00 -3.00", "1.23"}));
  // The difference 10003.5 carries a mark of 10000, and 3.50 is what remains.
  EXPECT_EQ(report.row(last, 3)[5], "3.50");
  // Looks at the raw HTML, since reading the parsed cell takes away the leading spaces that pad
  // the number to six characters.
  EXPECT_TRUE(html.contains("<td>  3.50</td>"));
}

TEST(QADataReportWriter, SummaryListsPresentCriteriaWithTheirMarks) {
  Analysis analysis(13);
  ResultTable table;
  table.addRows(3);
  StandardCriteria criteria;
  criteria.insertTolerance(1, new DeltaETolerance("Average %1E, all patches", 1.5, 3.0));
  // The value is judged as printed, with one decimal: 1.54 becomes 1.5 and passes a limit of 1.5,
  // while 2.06 below becomes 2.1 and fails 2.0.
  criteria.tolerance(1)->setValue(1.54);
  criteria.insertTolerance(2, new DeltaETolerance("Max. %1E", 2.0, 3.0));
  criteria.tolerance(2)->setValue(2.06);
  // A plain Tolerance has no limit, so its value is shown with dashes for tolerance and status.
  criteria.insertTolerance(6, new Tolerance("Shown only"));
  criteria.tolerance(6)->setValue(7.24);
  // The description takes the place of the label in the report, and a NaN value prints as n/a
  // without counting as passed or failed.
  auto* described = new DeltaETolerance("label", 4.0, 5.0);
  described->setDescription("Paper <white>");
  described->setValue(std::nan(""));
  criteria.insertTolerance(8, described);
  criteria.insertTolerance(5, new DeltaETolerance("Large chart only", 1.0, 1.0));

  // Filled from the callback, because the writer no longer exists once reportOf returns.
  bool noDeviceValues = false;
  const QString html = reportOf(
      &table.model,
      [&](QADataReportWriter& writer) {
        writer.qaReport = true;
        writer.criteria = &criteria;
        writer.analysisModel = &analysis.model;
        writer.resultText = "Failed.";
      },
      [&](const QADataReportWriter& writer) { noDeviceValues = writer.noDeviceValues; });

  ParsedReport report(html);
  // The two header tables come first, then the summary at index 2 and the patch data at index 3.
  ASSERT_EQ(report.tables.size(), 4u);
  // Order 2, 1, 6, 8; kind 5 waits for a chart above 500 patches.
  const std::vector<QStringList> expected = {
      {"Test", "Tolerance", "Measured", "Status"},
      {"Max. %1E", "2.0", "2.1", "Fail"},
      {"Average %1E, all patches", "1.5", "1.5", "Pass"},
      {"Shown only", "–", "7.2", "–"},
      {"Paper <white>", "4.0", "n/a", "n/a"}};
  ASSERT_EQ(report.tables[2]->rows(), int(expected.size()));
  for (size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(report.row(2, int(r)), expected[r]) << r;
  EXPECT_TRUE(html.contains("color: red; border-style: none; border-color: white;'>&ensp;Failed."));
  EXPECT_TRUE(report.document.toPlainText().contains("Report summary"));
  // The reference first in a QA report; CMYK patches under the default RGB
  // device columns show no device values.
  EXPECT_TRUE(noDeviceValues);
  // The L*a*b* pair begins at column 2 because no device column precedes it. The first value is
  // labB, the reference, followed by labA, the reverse of the data-analysis report above.
  EXPECT_EQ(report.row(3, 2).mid(2, 2), (QStringList{"50.00 1.00 -2.00", "50.00 1.25 -2.50"}));
}

TEST(QADataReportWriter, LargeChartsAddTheirCriteria) {
  struct Case { int rows; bool large; };
  // The two sizes lie on either side of the limit: at 500 rows kinds 5 and 9 are left out, and
  // from 501 they are listed.
  for (const Case c : {Case{500, false}, Case{501, true}}) {
    Analysis analysis(13);
    ResultTable table;
    table.addRows(c.rows);
    StandardCriteria criteria;
    criteria.insertTolerance(5, new DeltaETolerance("Kind five", 1.0, 1.0));
    criteria.insertTolerance(9, new DeltaETolerance("Kind nine", 1.0, 1.0));
    criteria.insertTolerance(1, new DeltaETolerance("Kind one", 1.0, 1.0));
    const QString html = qaReportOf(&table.model, &analysis.model, &criteria);
    EXPECT_EQ(html.contains("Kind five"), c.large) << c.rows;
    EXPECT_EQ(html.contains("Kind nine"), c.large) << c.rows;
    EXPECT_TRUE(html.contains("Kind one"));
    // Each patch row holds one cell of this class, so counting them counts the rows written.
    EXPECT_EQ(html.count("<td class=\"wr\">"), c.rows);
  }
}

TEST(QADataReportWriter, DecimalCommaLocaleWritesCommas) {
  // The default locale applies to the whole process. It is put back right after the report is
  // written, before an ASSERT can return early and leave later tests with commas.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Analysis analysis(13);
  ResultTable table;
  table.addRow({1, 2, 3, 4}, {51.5, 2.25, -3.125}, {50, 2, -3}, 1.25);
  StandardCriteria criteria;
  criteria.insertTolerance(1, new DeltaETolerance("Avg. all", 1.5, 3.0));
  criteria.tolerance(1)->setValue(1.24);
  const QString html = qaReportOf(&table.model, &analysis.model, &criteria);
  QLocale::setDefault(QLocale::c());
  ParsedReport report(html);
  ASSERT_EQ(report.tables.size(), 4u);
  EXPECT_EQ(report.row(2, 1), (QStringList{"Avg, all", "1,5", "1,2", "Pass"}));
  EXPECT_EQ(report.row(3, 2).mid(2, 3), (QStringList{"50,00 2,00 -3,00", "51,50 2,25 -3,13", "1,25"}));
}

TEST(QADataReportWriter, PrintQAJobNamesTheWedgeAndReference) {
  Analysis analysis(13);
  // A name with markup characters, to show that the reference is escaped like the data set names.
  analysis.printerQA.referenceFileName = "/refs/<ref>.txt";
  ReferenceQASettingsModel printQA(nullptr, nullptr, &analysis.printerQA);
  // With a null analysisModel the wedge and the reference come from this instance. It points to a
  // local, so it is cleared as soon as the report is done.
  ReferenceQASettingsModel::setInstance(&printQA);
  ResultTable table;
  table.addRows(1);
  const QString html = qaReportOf(&table.model, nullptr);
  ReferenceQASettingsModel::setInstance(nullptr);
  const QString text = ParsedReport(html).document.toPlainText();
  EXPECT_TRUE(text.contains("Patch set")) << text.toStdString();
  EXPECT_TRUE(text.contains("<ref>.txt"));

  // Without the print-QA model both are unknown.
  EXPECT_EQ(qaReportOf(&table.model, nullptr).count("[Unknown]"), 2);
}

TEST(QADataReportWriter, WedgeFifteenLeavesItsPlaceholderRowsOut) {
  // Outside print QA the rows keep their numbers, with the gaps.
  Analysis analysis(15);
  // With this wedge five of the 1674 rows are left out, which leaves the 1669 expected below.
  analysis.printerQA.controlWedgeType = 15;
  ReferenceQASettingsModel printQA(nullptr, nullptr, &analysis.printerQA);
  ReferenceQASettingsModel::setInstance(&printQA);
  ResultTable table;
  table.addRows(1674);
  const QString html = qaReportOf(&table.model, nullptr);
  ReferenceQASettingsModel::setInstance(nullptr);
  EXPECT_EQ(html.count("<td class=\"wr\">"), 1669);
  // The gaps lie 35 apart. The row before each gap is still there under its own number, so 1504 is
  // listed and 1505 is not.
  for (int gap : {1505, 1540, 1575, 1610, 1645}) {
    EXPECT_FALSE(html.contains(QString("</td>\n<td>%1</td>").arg(gap))) << gap;
    EXPECT_TRUE(html.contains(QString("</td>\n<td>%1</td>").arg(gap - 1))) << gap;
  }
}

TEST(QADataReportWriter, MissingMeasurementsStopTheReport) {
  struct Case { bool a; bool b; const char* text; };
  // The number in brackets tells which side has no measurement: 0 for the first patch of the row,
  // 1 for the second.
  for (const Case c : {Case{false, true, "measuredColor() failed [0]."}, Case{true, false, "measuredColor() failed [1]."}}) {
    Analysis analysis(13);
    ResultTable table;
    table.addRow({1, 2, 3, 4}, {50, 0, 0}, {50, 0, 0}, 0.0, c.a, c.b);
    QString html;
    QTextStream stream(&html);
    QADataReportWriter writer(&stream);
    try {
      writer.writeReport(&table.model);
      // Reached only if writeReport did not throw. It records a failure but lets the loop go on to
      // the other case.
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.message(), QString("QADataReportWriter::addDataTableRecords(): ") + c.text);
    }
  }
}

TEST(QADataReportWriter, DeviceColumnsAndNumbers) {
  // The result is a bit mask and differs from the kind: RGB is kind 2 but bit 1, CMYK is kind 1
  // but bit 2. A value of 3 therefore asks for both.
  EXPECT_EQ(QADataReportWriter::deviceColumnsForKind(2), 1);
  EXPECT_EQ(QADataReportWriter::deviceColumnsForKind(1), 2);
  EXPECT_EQ(QADataReportWriter::deviceColumnsForKind(0), 0);
  // The text is padded on the left to six characters. A longer one such as -12.345 is kept whole.
  EXPECT_EQ(QADataReportWriter::formatNumber(3.5, 2), "  3.50");
  EXPECT_EQ(QADataReportWriter::formatNumber(-12.345, 3), "-12.345");
  // CMYK and RGB asked, only CMYK there: CMYK for the whole table.
  Analysis analysis(13);
  ResultTable table;
  table.addRows(2);
  // The HTML is not needed here. Writing the report changes the writer's own deviceColumns from 3
  // to 2, and the callback reads that.
  reportOf(
      &table.model, [](QADataReportWriter& writer) { writer.deviceColumns = 3; },
      [](const QADataReportWriter& writer) {
        EXPECT_EQ(writer.deviceColumns, 2);
        EXPECT_FALSE(writer.noDeviceValues);
      });
}

TEST(QADataReportWriter, IlluminantNameKeepsTheLastNamedOne) {
  // The function remembers the last name it gave, so the order of these calls matters: 7 has no
  // name of its own and gives D65 because 2 came just before. The final call also leaves D50 as
  // the remembered name.
  EXPECT_EQ(reportIlluminantName(0), "D50");
  EXPECT_EQ(reportIlluminantName(2), "D65");
  EXPECT_EQ(reportIlluminantName(7), "D65");
  EXPECT_EQ(reportIlluminantName(0), "D50");
}

TEST(QADataReportWriter, JapanColorChartFollowsTheChartOrderAndNames) {
  Analysis analysis(13);
  // This wedge prints its rows in chart order and with sample names, and all 1674 of them appear.
  analysis.printerQA.controlWedgeType = 14;
  ReferenceQASettingsModel printQA(nullptr, nullptr, &analysis.printerQA);
  ReferenceQASettingsModel::setInstance(&printQA);
  ResultTable table;
  table.addRows(1674);
  // Each patch is named after its zero-based source row, so the position of a name in the HTML
  // shows where that row was printed. The angle brackets test the escaping as well.
  for (int r = 0; r < table.model.rowCount(); ++r)
    MeasurementDetailModel::patchAt(&table.model, table.model.index(r, 0))->location().setSampleName(QString("S<%1>").arg(r));
  const QString html = qaReportOf(&table.model, nullptr);
  ReferenceQASettingsModel::setInstance(nullptr);
  // getChartPatchIndex takes a zero-based chart position and returns a one-based patch number, so
  // 1 is subtracted to get the source row.
  const int first = ReferenceQASettingsModel::getChartPatchIndex(0) - 1;
  const int second = ReferenceQASettingsModel::getChartPatchIndex(1) - 1;
  const int a = html.indexOf(QString("<td>S&lt;%1&gt;</td>").arg(first));
  const int b = html.indexOf(QString("<td>S&lt;%1&gt;</td>").arg(second));
  // indexOf gives -1 for a name that is absent. Once a is known to be 0 or more, b > a shows both
  // that the second name is there and that it comes later.
  ASSERT_GE(a, 0);
  EXPECT_GT(b, a);
  EXPECT_EQ(html.count("<td class=\"wr\">"), 1674);
}
