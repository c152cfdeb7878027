/*
 * Turns a table of compared patches into one HTML document, written piece by piece to the caller's
 * stream. Before the first tag, writeReport settles from the table's first row which device colour
 * columns can be shown; the table head and the rows both rely on that state. The parts then follow
 * in document order, and the methods taking a flag write a part's start with true and its end with
 * false, so the calls must stay paired. Numbers are formatted with a dot, which is swapped for the
 * locale's decimal point just before output. An exception stops the document where it stands,
 * without its closing tags.
 */
#include "analysis/QADataReportWriter.h"

#include "core/BaseSettings.h"
#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "core/Product.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DetailDataMappers.h"
#include "display/DisplayQAReferenceInfo.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/Patch.h"
#include "core/PatchLocation.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "analysis/ReportIlluminant.h"
#include "core/SpectralColorValue.h"
#include "analysis/StandardCriteria.h"
#include "core/RunningWorkflow.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QTextCodec>
#include <QTextStream>

#include <cmath>

namespace qareport {

const char* const kSource = "Sources/Common/QADataReportWriter";

QString appName() { return Product::applicationName(); }

// Names and paths come from files and users: never markup.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// The table head and the rows both ask this to decide on the XYZ and u'v' columns, so the two must
// keep using the same test or the cells no longer stand under their titles.
bool isDisplayWorkflow(WorkflowKind type) {
  return type == WorkflowKind::DisplayQA || type == WorkflowKind::ProjectorQA;
}

// Marked as not returning, because the code after a failed check uses the pointers it tested
// without another test.
[[noreturn]] void fail(const QString& text) { throw Exception(text); }

}  // namespace qareport



// The edition flag becomes 0 or 1 before the addition, so deviceColumns starts as 2 (CMYK) in the
// suite edition and as 1 (RGB) otherwise. The value 3, both columns, is never set here. A null
// stream is accepted at this point and refused by writeReport.
QADataReportWriter::QADataReportWriter(QTextStream* stream)
    : title(tr("Title")), deviceColumns(int(Product::isSuiteEdition()) + 1), stream(stream) {
  // The labels are translated once, here, so a writer keeps the language that was active when it
  // was made.
  passLabel = tr("Pass");
  failLabel = tr("Fail");
  testLabel = tr("Test");
  toleranceLabel = tr("Tolerance");
  measuredLabel = tr("Measured");
  statusLabel = tr("Status");
  summaryLabel = tr("Report summary");
  patchSetLabel = tr("Patch set");
  referenceLabel = tr("Reference");
  dataSetLabel = tr("Data set");
  unknownLabel = tr("[Unknown]");
  // This is a date pattern for QDateTime::toString and not a text to show, so a translation has to
  // remain a valid pattern.
  dateFormatLabel = tr("M/dd/yyyy --- hh:mm AP");
  observerLabel = tr("Observer angle");
  illuminantLabel = tr("Illuminant");
  patchLabel = tr("Patch");
  targetLabel = tr("Target");
  generalResultsLabel = tr("General Results");
  indexLabel = tr("Index");
  cmykLabel = tr("C M Y K");
  rgbLabel = tr("R G B");
  if (stream)
    stream->setCodec("UTF-8");
}

QADataReportWriter::~QADataReportWriter() = default;

// The result is meant for deviceColumns. It is never 3, so a report with both CMYK and RGB columns
// needs the field set directly.
int QADataReportWriter::deviceColumnsForKind(int kind) {
  switch (kind) {
    case 2: return 1;
    case 1: return 2;
    default: return 0;
  }
}

// The six characters are a minimum width: 3.14159 at two decimals gives "  3.14", while 123.456 at
// three decimals takes seven characters and is not cut. The decimal separator is a dot whatever
// the locale, which is what localised() looks for.
QString QADataReportWriter::formatNumber(double value, int decimals) {
  return QStringLiteral("%1").arg(value, 6, 'f', decimals, QLatin1Char(' '));
}

// It changes each dot in the text it is given, markup included, so it belongs on finished cells
// and not on larger pieces such as the style sheet.
QString QADataReportWriter::localised(QString text) { return text.replace(QLatin1Char('.'), QLocale().decimalPoint()); }

// The callers test the result for null and then fall back to the "unknown" label or a default
// measurement condition.
DataAnalysisModel* QADataReportWriter::reportModel() const {
  return analysisModel ? analysisModel : DataAnalysisModel::instance();
}

// A missing stream is refused before any state changes. A null table is allowed: the report then
// has its header and table heads but no patch rows.
void QADataReportWriter::writeReport(QAbstractItemModel* table) {
  if (!stream)
    qareport::fail(QStringLiteral("QADataReportWriter::writeReport(): no stream."));
  model = table;
  // This must come before any table output, since it can also narrow deviceColumns, which
  // writeDataTable and addDataTableRecords read.
  noDeviceValues = !hasDeviceValues();
  writeHtmlTag(true);
  writeBodyTag(true);
  writeHeaderTable(true);
  writeJobInformation();
  writeHeaderTable(false);
  if (criteria) {
    writeSummaryTable(true);
    // The test is strict: a table of exactly 500 rows does not count as a large chart, one of 501
    // does.
    addSummaryRecords(model && model->rowCount() > 500);
    writeSummaryTable(false);
  }
  writeDataTable(true);
  addDataTableRecords(model);
  writeDataTable(false);
  writeBodyTag(false);
  writeHtmlTag(false);
}

// Only the patch in column 0 of the first row is asked, and its answer stands for the whole table.
// An empty or null table counts as having no device values unless deviceColumns is outside 1 to 3.
bool QADataReportWriter::hasDeviceValues() {
  KvCT::Patch* patch = model && model->rowCount() > 0 ? MeasurementDetailModel::patchAt(model, model->index(0, 0)) : nullptr;
  KvCT::ColorValue* value = nullptr;
  const bool cmyk = patch && patch->targetColor(KvCT::KvCS_CMYK, value) && value;
  // Cleared so that a pointer left by the CMYK query cannot pass for an RGB value.
  value = nullptr;
  const bool rgb = patch && patch->targetColor(KvCT::KvCS_RGB, value) && value;
  switch (deviceColumns) {
    case 1: return rgb;
    case 2: return cmyk;
    // When both columns are wanted but the first patch has just one of the colours, the field
    // itself is reduced: 3 becomes 2 for CMYK alone or 1 for RGB alone. The reduced value stays in
    // the public field after the report, so a writer used again starts from it. With neither
    // colour it stays 3 and the result is false.
    case 3:
      if (cmyk && !rgb)
        deviceColumns = 2;
      else if (rgb && !cmyk)
        deviceColumns = 1;
      return cmyk || rgb;
    default: return true;
  }
}

QString QADataReportWriter::styleSheet() {
  static const char* common =
      "body     { font-family: \"Arial\", sans-serif; background-color: white; color: black;}\n"
      "h1       { font-size: x-large; text-align: center; color: black; }\n"
      "table, th, td { border: 1px solid black; border-collapse: collapse; margin-left: auto; margin-right: auto;\n"
      "                background-color: white; text-align: center; vertical-align: middle; padding: 2px; }\n"
      "th.left   { border-left-color: black; \n             }\n"
      "tr.nolines td     { border-style: none; border-color: white; };\n"
      "th.right  { border-right-color: black; }\n"
      "th.wide   { width: 1cm; }\n"
      "th.upper  { border-bottom-color: white; }\n"
      "th.sum    { background-color: black; text-align: left;  }\n"
      "table.measure { font-size: 6pt; }\n"
      "td       { }\n"
      "td.wr    { border-right-color: rgb(220, 220, 220); }\n"
      "td.left    { text-align: left; }\n"
      "tr.bk0 td { background-color: white;              color: black; font-size: 8pt; }\n"
      "tr.bk1 td { background-color: rgb(220, 220, 220); color: black; font-size: 8pt; }\n"
      "p.center { text-align: center; color: black; }\n";
  static const char* htmlFile =
      "th        { background-color: rgb(100, 100, 100); border-right-color: white; border-left-color: white; \n"
      "            font-size: 8pt; font-weight: bold; color: white; }\n"
      "th.title  { background-color: white; color: black; border-style: none; }\n"
      "th.top    { background-color: black; text-align: left; }\n";
  static const char* pdf =
      "th        {  \n            font-size: 8pt; font-weight: bold; }\n"
      "th.title  { border: 1px solid black; color: black; }\n"
      "th.top    { text-align: left; }\n";
  // The variant has to follow the common rules. Its plain th rule has the same specificity as the
  // common "table, th, td" rule, so the later one wins and gives HTML head cells their dark
  // background. The common th.sum rule is more specific and holds in either order.
  return QStringLiteral("<style type=\"text/css\">\n") + QString::fromUtf8(common) +
         QString::fromUtf8(pdfOutput ? pdf : htmlFile) + QStringLiteral("</style>\n");
}

// The style sheet is embedded in the head, so the document needs no second file beside it.
void QADataReportWriter::writeHtmlTag(bool open) {
  if (!open) {
    *stream << "</html>\n";
    return;
  }
  *stream << QStringLiteral(
                 "<html>\n<head>\n<meta http-equiv='Content-Type' content='text/html; charset=UTF-8' />\n"
                 "<title>%1 %2</title>\n%3\n</head>\n")
                 .arg(qareport::escaped(qareport::appName()), qareport::escaped(title), styleSheet());
}

void QADataReportWriter::writeBodyTag(bool open) { *stream << (open ? "<body>\n" : "</body>\n"); }

// Opening writes a complete table with the application name and title, then starts a second one
// for the job information. Closing therefore ends just that second table, and the rows from
// writeJobInformation must come between the two calls.
void QADataReportWriter::writeHeaderTable(bool open) {
  if (!open) {
    *stream << "</table>\n<br>\n";
    return;
  }
  const QString tableStart = QStringLiteral("<table style='border-style: none; padding: 8px;' width='95%'>\n");
  *stream << "<br>\n<br>\n" << tableStart;
  *stream << QStringLiteral(
                 "<tr>\n    <th class='title' style='font-size: 18pt; font-weight: bold; text-align: left;'>%1</th>\n"
                 "    <th class='title' style='font-size: 18pt; font-weight: bold; text-align: right;'>%2</th>\n"
                 "</tr></table>")
                 .arg(qareport::escaped(qareport::appName()), qareport::escaped(title));
  *stream << tableStart;
  *stream << QStringLiteral("<tr>\n    <th class='top' colspan='3'>&ensp;%2</th>\n</tr>\n").arg(qareport::escaped(generalResultsLabel));
}

// There are three forms: a print QA report, a display QA report and a plain comparison of two data
// sets. printQA starts out true, so a display QA report needs it cleared as well as qaReport set.
void QADataReportWriter::writeJobInformation() {
  static const QString resultRow = QStringLiteral(
      "<tr class='nolines'>\n"
      "    <td class='width: 33%; left' style='font-size: 9pt; font-weight: bold; border-style: none; border-color: "
      "white;'>&ensp;%1</td>\n"
      "    <td class='width: 33%; left' style='font-size: 9pt; font-weight: bold; color: %2; border-style: none; "
      "border-color: white;'>&ensp;%3</td>\n"
      "    <td style='width: 33%; text-align: right; font-size: 8pt; font-weight: bold; border-style: none; "
      "border-color: white;'>%4</td>\n"
      "</tr>");
  static const QString infoRow = QStringLiteral(
      "<tr class='nolines'>\n"
      "    <td class='left' style='width: 33%; font-size: 9pt;'>&ensp;%1</td>\n"
      "    <td class='left' style='width: 66%; font-size: 9pt;' colspan='2'>&ensp;%2</td>\n"
      "</tr>");
  // Both texts go into a single arg() call, which replaces all place markers in one pass. With
  // chained calls a file name containing "%2" would itself be taken for a marker.
  auto info = [this](const QString& label, const QString& value) {
    *stream << infoRow.arg(qareport::escaped(label), qareport::escaped(value));
  };
  const QString date = QDateTime::currentDateTime().toString(dateFormatLabel);
  // The colour shows only in a QA report, because otherwise the result cell is filled with an
  // empty text.
  const QString colour = passed ? QStringLiteral("green") : QStringLiteral("red");
  if (qaReport)
    *stream << resultRow.arg(qareport::escaped(summaryLabel), colour, qareport::escaped(resultText), qareport::escaped(date));
  else
    *stream << resultRow.arg(QString(), colour, QString(), qareport::escaped(date));

  if (qaReport && printQA) {
    ReferenceQASettingsModel* printQAModel = ReferenceQASettingsModel::instance();
    // The wedge name needs the settings model, the reference name also its record, so either line
    // can show the "unknown" label while the other is filled.
    PrinterQAInfo* record = printQAModel ? printQAModel->printerQAInfo() : nullptr;
    info(patchSetLabel,
         printQAModel ? QFileInfo(controlWedgeName(printQAModel->controlWedgeType())).fileName() : unknownLabel);
    info(referenceLabel, record ? QFileInfo(record->referenceFileName).fileName() : unknownLabel);
    return;
  }
  if (qaReport) {
    DataAnalysisModel* analysis = reportModel();
    DisplayQAReferenceInfo* reference = analysis ? analysis->getDisplayQAReferenceInfo() : nullptr;
    // A missing reference is logged and not thrown: the job information then ends after its result
    // row, and the rest of the report is still written.
    if (!reference) {
      Logger::instance(qareport::appName() + QStringLiteral("Logger.txt"))
          ->error(QString::fromLatin1(qareport::kSource), QStringLiteral("Display QA Report: No QA Reference Model."));
      return;
    }
    if (Product::isSuiteEdition())
      info(tr("Manufacturer"), reference->manufacturerId);
    info(tr("Model"), reference->displayName);
    if (Product::isSuiteEdition())
      info(tr("Serial Number"), reference->serialNumber);
    info(tr("Profile"), QFileInfo(reference->activeProfilePath).fileName());
    // completeBaseName drops the folder and just the last suffix, so "panel.v2.txt" is shown as
    // "panel.v2".
    info(tr("Target"), QFileInfo(reference->referenceName).completeBaseName());
    info(tr("Reference"), reference->referenceName);
    return;
  }
  DataAnalysisModel* analysis = reportModel();
  info(dataSetLabel + QStringLiteral(" 1"), analysis ? QFileInfo(analysis->getDataSetAFileName()).fileName() : unknownLabel);
  info(dataSetLabel + QStringLiteral(" 2"), analysis ? QFileInfo(analysis->getDataSetBFileName()).fileName() : unknownLabel);
  info(observerLabel, analysis ? QString::number(analysis->getObserverAngle()) + QChar(0x00B0) : unknownLabel);
  // Without a model the name is looked up for -1, where the lines above use the "unknown" label.
  info(illuminantLabel, reportIlluminantName(analysis ? analysis->getIlluminant() : -1));
}

void QADataReportWriter::writeSummaryTable(bool open) {
  *stream << (open ? "<br>\n<br>\n<table border='1' cellpadding='4' width='95%'>\n" : "</table><br>\n");
}

void QADataReportWriter::addSummaryRecords(bool largeChart) {
  *stream << QStringLiteral(
                 "<tr>\n<th class='sum'>&ensp;%1</th>\n<th class='sum' style='width: 15%;'>&ensp;%2</th>\n"
                 "<th class='sum' style='width: 15%;'>&ensp;%3</th>\n<th class='sum' style='width: 15%;'>&ensp;%4</th>\n"
                 "</tr>\n")
                 .arg(qareport::escaped(testLabel), qareport::escaped(toleranceLabel), qareport::escaped(measuredLabel), qareport::escaped(statusLabel));
  ReferenceQASettingsModel* printQAModel = ReferenceQASettingsModel::instance();
  const bool japanColor = printQAModel && printQAModel->usesSpecialWedge(true);
  // Pairs a tolerance's number with the condition for showing it; the place in the array below,
  // not the number, sets the row's place in the summary.
  struct Key {
    int kind;
    bool shown;
  };
  // Kinds 5 and 9 appear for large charts, 12 and 21 when deltaEType is 6, and 13 unless the
  // special wedge is in use. A new kind has to be entered here to appear in the report at all.
  const Key keys[] = {{2, true},  {1, true},  {4, true},  {3, true},  {5, largeChart}, {9, largeChart},
                      {6, true},  {7, true},  {8, true},  {10, true}, {11, true},      {15, true},
                      {12, deltaEType == 6}, {13, !japanColor},      {14, true},      {16, true},
                      {17, true}, {18, true}, {19, true}, {20, true}, {21, deltaEType == 6}, {22, true},
                      {23, true}, {24, true}};
  // Counts the rows written, not the kinds tried, so the alternating background stays regular when
  // a kind is hidden or the criteria have no tolerance for it.
  int row = 0;
  for (const Key& key : keys)
    if (key.shown)
      if (Tolerance* tolerance = criteria->tolerance(key.kind))
        addSummaryRecord(tolerance, row);
}

// The caller's row counter picks the background, bk0 for even and bk1 for odd, and is raised once
// at the end.
void QADataReportWriter::addSummaryRecord(Tolerance* tolerance, int& row) {
  const QString rowClass = row % 2 ? QStringLiteral("bk1") : QStringLiteral("bk0");
  const QString name = tolerance->description().isEmpty() ? tolerance->label() : tolerance->description();
  ReferenceQASettingsModel* printQAModel = ReferenceQASettingsModel::instance();
  const bool japanColor = printQAModel && printQAModel->usesSpecialWedge(true);
  const double limit = tolerance->firstLimit();
  QString limitText;
  int decimals = 1;
  // A limit of exactly zero means that the value is shown for information: the limit is a dash,
  // and no pass or fail is given below.
  if (limit == 0.0) {
    limitText = QStringLiteral("&ndash;");
    decimals = japanColor ? 0 : 1;
  } else if (!japanColor) {
    // Formatted without the locale, so a limit of 3 is "3.0" here, and localised() turns the dot
    // into the local decimal point with the rest of the row.
    limitText = QString::asprintf("%01.1f", limit);
  } else {
    // The special wedge shows two limits, and the measured value follows the precision of the
    // first. Limits 3 and 6 give "3 (< 6)" and no decimals, so 2.7 is shown as 3; limits 2.5 and 4
    // give "2.5 (< 4)" and one decimal.
    const QString first = QString::number(limit, 'g');
    limitText = QStringLiteral("%1 (< %2)").arg(first, QString::number(tolerance->secondLimit(), 'g'));
    decimals = first.contains(QLatin1Char('.')) ? 1 : 0;
  }
  // A row over no patch has no value: "n/a", and no verdict of its own.
  const bool judged = !std::isnan(tolerance->value());
  const QString measured = judged ? formatNumber(tolerance->value(), decimals) : QStringLiteral("n/a");
  *stream << localised(QStringLiteral("<tr class='%1'>\n    <td class='left'>&ensp;%2</td>\n    <td "
                                      "class='left'>&ensp;%3</td>\n    <td class='left'>&ensp;%4</td>\n")
                           .arg(rowClass, qareport::escaped(name), limitText, measured));
  QString colour = QStringLiteral("black");
  QString status = QStringLiteral("&ndash;");
  // Tested before the limit, so a row without a value shows "n/a" even where a limit exists, and
  // passes() is not asked about a value that is no number.
  if (!judged) {
    status = QStringLiteral("n/a");
  } else if (limit != 0.0) {
    // The verdict comes from the tolerance itself and not from the rounded number in the measured
    // cell, so the two can seem to differ close to a limit.
    const bool ok = tolerance->passes();
    colour = ok ? QStringLiteral("green") : QStringLiteral("red");
    // Just the label is escaped here; the dash set above is an HTML entity and would appear as
    // plain characters if the finished status were escaped.
    status = qareport::escaped(ok ? passLabel : failLabel);
  }
  *stream << QStringLiteral("    <td class='left' style='font-weight: bold; color: %1;'>&ensp;%2</td>\n</tr>\n")
                 .arg(colour, status);
  ++row;
}

// The head has two rows, one with the group titles and one with the column titles. The column row
// is chosen by workflow and device columns, and must match the cells that addDataTableRecords
// writes for the same state.
void QADataReportWriter::writeDataTable(bool open) {
  if (!open) {
    *stream << "</table>\n";
    return;
  }
  const bool display = qareport::isDisplayWorkflow(RunningWorkflow::kind());
  QString head;
  if (display && noDeviceValues)
    head = QStringLiteral(
        "<tr>\n<th></th>\n<th>%1</th>\n<th>L* a* b*</th>\n<th>L* a* b*</th>\n<th>XYZ</th>\n<th>u'v'</th>\n"
        "<th>%2</th>\n</tr>\n");
  else if (display && deviceColumns != 3)
    head = QStringLiteral(
        "<tr>\n<th></th>\n<th>%1</th>\n<th>%2</th>\n<th>L* a* b*</th>\n<th>L* a* b*</th>\n<th>XYZ</th>\n"
        "<th>u'v'</th>\n<th>%3</th>\n</tr>\n");
  else if (display)
    head = QStringLiteral(
        "<tr>\n<th></th>\n<th>%1</th>\n<th>%2</th>\n<th>%3</th>\n<th>L* a* b*</th>\n<th>L* a* b*</th>\n"
        "<th>XYZ</th>\n<th>u'v'</th>\n<th>%4</th>\n</tr>\n");
  else if (noDeviceValues)
    head = QStringLiteral("<tr>\n<th></th>\n<th>%1</th>\n<th>L* a* b*</th>\n<th>L* a* b*</th>\n<th>%2</th>\n</tr>\n");
  else if (deviceColumns != 3)
    head = QStringLiteral(
        "<tr>\n<th></th>\n<th>%1</th>\n<th>%2</th>\n<th>L* a* b*</th>\n<th>L* a* b*</th>\n<th>%3</th>\n</tr>\n");
  else
    head = QStringLiteral(
        "<tr>\n<th></th>\n<th>%1</th>\n<th>%2</th>\n<th>%3</th>\n<th>L* a* b*</th>\n<th>L* a* b*</th>\n"
        "<th>%4</th>\n</tr>\n");

  const QString deltaETitle = qareport::escaped(deltaEMapper ? deltaEMapper->label(0) : QString());
  const QString index = qareport::escaped(indexLabel);
  const QString upper = QStringLiteral(
      "<tr>\n<th class=\"upper\" colspan=\"2\">%1</th>\n<th class=\"upper\" colspan=\"%2\">%3</th>\n"
      "<th class=\"upper\" colspan=\"4\">%4</th>\n</tr>\n");
  *stream << "<br>\n<br>\n<table class=\"measure\" border=\"1\" cellpadding=\"4\" width=\"95%\">\n";
  *stream << upper.arg(qareport::escaped(patchLabel), QString::number(deviceColumns == 3 ? 3 : 2),
                       noDeviceValues ? qareport::escaped(measuredLabel) : qareport::escaped(targetLabel),
                       noDeviceValues ? deltaETitle : qareport::escaped(measuredLabel));
  // With no device columns the head ends after the group titles.
  if (deviceColumns == 0)
    return;
  // The tests run in the same order as those that chose the pattern, because each pattern has its
  // own number of place markers: two without device values, four with both device columns, three
  // otherwise. A mismatch would leave a marker in the page or shift the titles.
  if (noDeviceValues)
    *stream << head.arg(index, deltaETitle);
  else if (deviceColumns == 3)
    *stream << head.arg(index, qareport::escaped(cmykLabel), qareport::escaped(rgbLabel), deltaETitle);
  else
    *stream << head.arg(index, qareport::escaped(deviceColumns == 2 ? cmykLabel : rgbLabel), deltaETitle);
}

void QADataReportWriter::addDataTableRecords(QAbstractItemModel* table) {
  if (!table)
    return;
  ReferenceQASettingsModel* printQAModel = ReferenceQASettingsModel::instance();
  const int wedgeType = printQAModel ? printQAModel->controlWedgeType() : -1;
  const bool japanColor = printQAModel && printQAModel->usesSpecialWedge(true);
  const WorkflowKind workflow = RunningWorkflow::kind();
  const bool display = qareport::isDisplayWorkflow(workflow);
  // In the data analysis workflow the shared instance is used even when analysisModel is set;
  // other workflows go through reportModel().
  DataAnalysisModel* analysis = workflow == WorkflowKind::DataAnalysis ? DataAnalysisModel::instance() : reportModel();
  // Used for both columns when there is no analysis model: the difference mapper's condition, or 2
  // when there is no mapper either.
  const int fallback = deltaEMapper ? deltaEMapper->measurementCondition() : 2;
  const int condition1 = analysis ? analysis->getSelectedMeasurementCondition(1) : fallback;
  const int condition2 = analysis ? analysis->getSelectedMeasurementCondition(2) : fallback;
  const int differenceColumn = MeasurementDetailModel::differenceColumn(table, deltaEMapper);
  const int rows = table->rowCount();
  // These are row numbers counted from 1, which is why the loop compares i + 1: number 1505 is
  // loop index 1504. They apply to wedge type 15 alone.
  static const QList<int> placeholderRows = {1505, 1540, 1575, 1610, 1645};

  // Fetches a patch's L*a*b* under the given condition or throws, so the row code can use the
  // result without a test. It also hands back the measurement, which the XYZ step needs later. The
  // number in the message tells which patch failed, 0 for the first column and 1 for the second.
  auto labOf = [](KvCT::Patch* patch, int condition, int which, KvCT::MeasuredColorValue*& measured) {
    measured = nullptr;
    if (!patch || !patch->measuredColor(eIlluminationMode(condition), measured) || !measured)
      qareport::fail(QStringLiteral("QADataReportWriter::addDataTableRecords(): measuredColor() failed [%1].").arg(which));
    KvCT::ColorValue* value = nullptr;
    KvCT::LabColorValue* lab = nullptr;
    if (!measured->colorValue(KvCT::KvCS_Lab, value) || !value || !value->toLab(lab) || !lab)
      qareport::fail(QStringLiteral("QADataReportWriter::addDataTableRecords(): colorValue(Lab) failed [%1].").arg(which));
    return lab;
  };
  auto cell3 = [](const QString& a, const QString& b, const QString& c) {
    return localised(QStringLiteral("<td class=\"left\">&ensp;%1&emsp;&emsp;%2&emsp;&emsp;%3</td>\n").arg(a, b, c));
  };

  for (int i = 0; i < rows; ++i) {
    if (wedgeType == 15 && placeholderRows.contains(i + 1))
      continue;
    // The loop index is the place in the report and row the place in the table; they differ only
    // for the reordered wedges below.
    int row = i;
    if (japanColor && (wedgeType == 14 || wedgeType == 11 || wedgeType == 12)) {
      const int entry = wedgeType == 14 ? ReferenceQASettingsModel::getChartPatchIndex(i)
                                        : ReferenceQASettingsModel::getWedgePatchIndex(i);
      // An entry outside the table would read a row that is not there.
      if (entry <= 0 || entry > rows)
        qareport::fail(QStringLiteral("%1 -> Error: Tarvo to Japan Color Index Order index not valid in writeCGATSFieldData()")
                 .arg(QString::fromLatin1(qareport::kSource)));
      // Entries count from 1: an entry of 37 reads table row 36. The check above has already
      // refused 0 and anything beyond the last row.
      row = entry - 1;
    }
    KvCT::Patch* first = MeasurementDetailModel::patchAt(table, table->index(row, 0));
    KvCT::Patch* second = MeasurementDetailModel::patchAt(table, table->index(row, 1));
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::MeasuredColorValue* measuredSecond = nullptr;
    KvCT::LabColorValue* lab1 = labOf(first, condition1, 0, measured);
    KvCT::LabColorValue* lab2 = labOf(second, condition2, 1, measuredSecond);
    // Read from the table and not computed from the two L*a*b* values. When it is printed at the
    // end of the row, a value above 5000 is first reduced by 10000, so 10001.25 appears as 1.25.
    const double deltaE = table->index(row, differenceColumn).data(Qt::DisplayRole).toDouble();

    // The swatch shows the measured colour of column 0, also in a QA report, where the target's
    // L*a*b* is printed first.
    const QColor& swatch = lab1->displayRGB(-1);
    *stream << QStringLiteral(
                   "<tr>\n<td class=\"wr\">%1</td>\n<td>%2</td>\n")
                   .arg(QStringLiteral("<table><tr><td style=\"width: 1cm; background-color: rgb(%1, %2, %3); "
                                       "padding: 1px; font-size: 6pt; border-color: white;\">&emsp;</td></tr></table>")
                            .arg(QString::number(swatch.red()), QString::number(swatch.green()),
                                 QString::number(swatch.blue())),
                        japanColor ? qareport::escaped(first->location().sampleName()) : QString::number(row + 1));

    KvCT::ColorValue* cmyk = nullptr;
    KvCT::ColorValue* rgb = nullptr;
    // The size checks cover the fixed indexes in the two cell functions below, which must be
    // called only when their flag is true.
    const bool hasCmyk = first->targetColor(KvCT::KvCS_CMYK, cmyk) && cmyk && cmyk->coordinates().size() >= 4;
    const bool hasRgb = first->targetColor(KvCT::KvCS_RGB, rgb) && rgb && rgb->coordinates().size() >= 3;
    // Ink values are cut to whole numbers and not rounded, so 69.8 prints as 69, whereas RGB
    // values keep two decimals.
    auto cmykCell = [&] {
      const std::vector<double>& c = cmyk->coordinates();
      return localised(QStringLiteral("<td class=\"left\">&ensp;%1&emsp;&emsp;%2&emsp;&emsp;%3&emsp;&emsp;%4</td>\n")
                           .arg(QString::number(int(c[0])), QString::number(int(c[1])), QString::number(int(c[2])),
                                QString::number(int(c[3]))));
    };
    auto rgbCell = [&] {
      const std::vector<double>& c = rgb->coordinates();
      return cell3(formatNumber(c[0], 2), formatNumber(c[1], 2), formatNumber(c[2], 2));
    };
    // With both columns the CMYK cell comes before the RGB cell, the order of the column titles.
    if (deviceColumns == 2 && hasCmyk)
      *stream << cmykCell();
    else if (deviceColumns == 1 && hasRgb)
      *stream << rgbCell();
    else if (deviceColumns == 3 && hasCmyk && hasRgb)
      *stream << cmykCell() << rgbCell();

    // In a QA report column 1 holds the reference, so it is put first to stand under "Target" with
    // the measurement after it. A comparison keeps the order of the data sets.
    KvCT::LabColorValue* firstShown = qaReport ? lab2 : lab1;
    KvCT::LabColorValue* secondShown = qaReport ? lab1 : lab2;
    for (KvCT::LabColorValue* lab : {firstShown, secondShown})
      *stream << cell3(formatNumber(lab->L(), 2), formatNumber(lab->a(), 2), formatNumber(lab->b(), 2));

    // The XYZ of the measurement: from its L*a*b* where it holds both, else
    // from its spectrum under the L*a*b*'s illuminant and observer.
    KvCT::XYZColorValue xyz;
    bool haveXyz = false;
    KvCT::ColorValue* value = nullptr;
    if (measured->colorValue(KvCT::KvCS_XYZ, value) && value) {
      KvCT::XYZColorValue* stored = nullptr;
      if (value->toXYZ(stored) && stored) {
        xyz = *stored;
        haveXyz = true;
      }
      // Converted into a separate object, so that the stored XYZ remains in use when the
      // conversion fails; when it succeeds, the converted value replaces the stored one.
      KvCT::XYZColorValue converted;
      if (lab1->convertTo(converted)) {
        xyz = converted;
        haveXyz = true;
      }
    } else if (measured->colorValue(KvCT::KvCS_Spectral, value) && value) {
      KvCT::SpectralColorValue* spectrum = nullptr;
      haveXyz = value->toSpectral(spectrum) && spectrum && spectrum->convertTo(xyz, lab1->illuminant(), lab1->observer());
    } else if (printQA) {
      // The last resort for a measurement with neither XYZ nor spectrum, open just to print QA;
      // with printQA false such a patch ends the report with an exception.
      haveXyz = lab1->convertTo(xyz);
    }
    // This applies to each patch, even in workflows whose table has no XYZ column.
    if (!haveXyz)
      qareport::fail(QStringLiteral("QADataReportWriter::addDataTableRecords(): No measured data available"));

    // XYZ is printed on a scale of 100, so a Y of 0.95 appears as 95.000. The u'v' values are
    // derived from the unscaled XYZ.
    if (display) {
      *stream << cell3(formatNumber(xyz.X() * 100.0, 3), formatNumber(xyz.Y() * 100.0, 3),
                       formatNumber(xyz.Z() * 100.0, 3));
      // A failed u'v' conversion marks just this cell with an error text and lets the report go
      // on, unlike missing XYZ, which ends it.
      KvCT::UVPrimeColorValue uv;
      const QString uvCell = QStringLiteral("<td class=\"left\">&ensp;%1&emsp;&emsp;%2</td>\n");
      if (xyz.convertTo(uv) && uv.coordinates().size() >= 2)
        *stream << localised(uvCell.arg(formatNumber(uv.coordinates()[0], 3), formatNumber(uv.coordinates()[1], 3)));
      else
        *stream << uvCell.arg(qareport::escaped(tr("-error-")), QString());
    }
    // A difference that could not be computed shows as a dash, not "nan".
    const QString shown = std::isnan(deltaE) ? QStringLiteral("-")
                                             : formatNumber(deltaE > 5000.0 ? deltaE - 10000.0 : deltaE, 2);
    *stream << localised(QStringLiteral("<td>%1</td>\n</tr>\n").arg(shown));
  }
}
