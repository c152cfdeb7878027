// The CSV export of the output panel: the blocks and their lines, the commas
// inside values, the save dialog and the target file, and failed writes.
#include "OutputFixture.h"

#include "Extensions.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <csignal>
#include <sys/resource.h>

using namespace outputtest;
using namespace verifytest;

namespace {

// A comma inside a tolerance value separates levels and is no decimal comma: "3,5" means 3 for
// level A and 5 for level B. The quantile carries one number more, so "4,5,0.95" is 4 and 5 for
// the levels and 0.95 as the share of patches. Two level names therefore give two tolerance
// columns.
const Attributes kStandard = {{"Name", "Coated"},      {"ChartFormat", "3x24"},       {"GroupName", "Std"},
                              {"MaximumDeltaE", "3,5"}, {"AverageDeltaE", "2,4"},      {"ToleranceSetNames", "A,B"},
                              {"DeltaEMethod", "3"},    {"AllPatchesQuantile", "4,5,0.95"}};

// Adds a shortcut to the panel fixture for tests that look at single lines. Tests that need the
// raw bytes or a real CSV parser call the export themselves.
class CsvExport : public OutputTest {
 protected:
  // Exports the hosted group to out.csv and returns its lines. A second call in the same test
  // writes over the first file, so keep the lines and not the path. Host a group first, because
  // without one the export returns false.
  QStringList exportLines() {
    const QString file = folder + "/out.csv";
    // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a value.
    // After a failure the lines may be missing, so callers check the size before they index.
    EXPECT_TRUE(panel->ExportVerificationReportAsCSV(file));
    return linesOf(vdt::test::readFile(file));
  }
};

TEST_F(CsvExport, TwoSetsOfFortyAndTwentyFourPatches) {
  auto first = setOf(kStandard, chartOf(40));
  auto second = setOf(kStandard, chartOf(24));
  hostGroup(groupOf({first, second}));
  const QString file = folder + "/two.csv";
  ASSERT_TRUE(panel->ExportVerificationReportAsCSV(file));
  const QByteArray bytes = vdt::test::readFile(file);
  ASSERT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));  // no byte-order mark
  EXPECT_FALSE(bytes.contains('\r'));
  EXPECT_TRUE(bytes.endsWith('\n'));
  const QStringList lines = linesOf(bytes);
  // The size must hold before the fixed indexes below are used. The line break at the end of the
  // file adds no empty last line to this count.
  ASSERT_EQ(lines.size(), 127);

  // Each block: its header lines, then one row per patch in row order.
  for (int start : {0, 71}) {
    EXPECT_TRUE(lines[start].startsWith("General Results,")) << start;
    EXPECT_EQ(lines[start + 1], "Report Summary,Successful A");
    EXPECT_EQ(lines[start + 2], "Verification Target,Coated");
    EXPECT_EQ(lines[start + 3], "Chart Format,3x24");
    EXPECT_EQ(lines[start + 4], "Measurement Device,ZaDav 2");
    // No device or customer was typed, yet the caption keeps its comma, so the row still has two
    // cells.
    EXPECT_EQ(lines[start + 5], "Printer,");
    EXPECT_EQ(lines[start + 6], "Customer,");
    // The empty first cell puts the group name above the first level column and not above the
    // "Test" heading.
    EXPECT_EQ(lines[start + 7], ",Std");
    EXPECT_EQ(lines[start + 8], "Test,A,B,Actual,Status");
    EXPECT_EQ(lines[start + 24], "Delta E Method,Delta E 2000");
    EXPECT_EQ(lines[start + 25], "");
    EXPECT_EQ(lines[start + 26], "Patch Specifications and Measurement Details");
    EXPECT_EQ(lines[start + 27], " , ,Target,Measured,Delta");
    EXPECT_EQ(lines[start + 28], "Patch,CMYK,L*a*b*,L*a*b*,E,H,L*,a*,b*,Patch Type");
    EXPECT_TRUE(lines[start + 29].startsWith("A1,")) << lines[start + 29].toStdString();
    EXPECT_TRUE(lines[start + 30].startsWith("A2,")) << lines[start + 30].toStdString();
  }
  EXPECT_TRUE(lines[29 + 39].startsWith("B16,"));
  EXPECT_EQ(lines[69], "");
  EXPECT_EQ(lines[70], "");
  EXPECT_TRUE(lines[71 + 29 + 23].startsWith("A24,"));
  EXPECT_EQ(lines[125], "");
  EXPECT_EQ(lines[126], VerificationPrinter::copyrightNotice());
  // Ten columns mean nine commas. The count also shows that the colour values inside the CMYK and
  // L*a*b* cells bring in no comma of their own.
  for (int i = 29; i < 69; ++i)
    EXPECT_EQ(lines[i].count(','), 9) << lines[i].toStdString();

  // The sets keep report mode and the panel the last set.
  EXPECT_FALSE(first->isLabel);
  // The export walks through the sets with the panel's own current set, so afterwards the panel
  // stands on the last one, with that set's cursor at its end.
  EXPECT_EQ(panel->theQ, second);
  EXPECT_TRUE(second->Eof());
}

// Pins the order and the captions of the test rows, which readers of the file may address by
// position. A test without a tolerance keeps its row, so the positions don't depend on the set.
TEST_F(CsvExport, TheFifteenTestRowsInTheirOrder) {
  hostGroup(groupOf({setOf(kStandard, chartOf(3))}));
  const QStringList lines = exportLines();
  const QStringList captions = {"Max Delta E",
                                "Avg Delta E",
                                "Max Delta Ch",
                                "Avg Delta Ch",
                                "Paper Delta E",
                                "Primary Delta E",
                                "Primary Delta H",
                                "Composed Grey Delta H",
                                "Composed Grey Max Delta Ch",
                                "Composed Grey Avg Delta Ch",
                                "Max Delta E for 95% of patches",
                                "Max Delta E for % of select patches",
                                "Avg Delta E for select patches",
                                "Black Point Difference",
                                "White Point Difference"};
  ASSERT_GE(lines.size(), 24);
  for (int i = 0; i < captions.size(); ++i) {
    // Splitting at bare commas is enough here because no cell of these rows holds a comma. Tests
    // with such cells go through a real CSV parser.
    const QStringList columns = lines[9 + i].split(',');
    // Caption, level A, level B, actual value and status make five. The assertion stops the test
    // before a short row is indexed.
    ASSERT_EQ(columns.size(), 5) << lines[9 + i].toStdString();
    EXPECT_EQ(columns[0], captions[i]);
  }
  // A column per level, the quantile left out; absent tests "NA" under the
  // first level.
  EXPECT_EQ(lines[9], "Max Delta E,3,5,1.0,Successful A");
  EXPECT_EQ(lines[10].split(',').mid(1, 2), (QStringList{"2", "4"}));
  EXPECT_EQ(lines[19].split(',').mid(1, 2), (QStringList{"4", "5"}));
  EXPECT_EQ(lines[11], "Max Delta Ch,NA,,NA,NA");
  EXPECT_EQ(lines[23], "White Point Difference,NA,,NA,NA");
}


// The file as Python's csv module reads it: rows of cells.
QList<QStringList> readWithPython(const QString& file) {
  // Stays empty when Python is missing or fails, so callers assert the number of rows before they
  // index. An empty line comes back as a row without cells, which keeps row numbers equal to line
  // numbers as long as no cell holds a line break.
  QList<QStringList> rows;
  const QString python = QStandardPaths::findExecutable("python3");
  EXPECT_FALSE(python.isEmpty());
  QProcess reader;
  // The file name travels as an argument of its own and needs no quoting. Opening with newline=''
  // leaves line breaks inside quoted cells to the csv module, and JSON brings quotes, tabs and
  // line breaks back unchanged.
  reader.start(python, {"-c",
                        "import csv, json, sys\n"
                        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                        "    json.dump(list(csv.reader(f)), sys.stdout)\n",
                        file});
  EXPECT_TRUE(reader.waitForFinished(60000));
  EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
  for (const QJsonValue& row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
    QStringList cells;
    for (const QJsonValue& cell : row.toArray())
      cells << cell.toString();
    rows << cells;
  }
  return rows;
}

// Names keep their commas in quoted cells, and the set's group heads the
// level columns in a cell of its own, never fused with the "Test" heading.
TEST_F(CsvExport, CommasInNamesAreKeptAndNeverAddAColumn) {
  // This set has two named levels while the next has none, so the two blocks differ in their
  // number of columns.
  const Attributes named = {{"Name", "Coated, glossy"}, {"ChartFormat", "3x24, v2"}, {"GroupName", "Press check"},
                            {"MaximumDeltaE", "3"}, {"ToleranceSetNames", "A,B"}};
  const Attributes grouped = {{"Name", "Coated"}, {"GroupName", "Std, 2026"}, {"MaximumDeltaE", "3"}};
  hostGroup(groupOf({setOf(named, chartOf(2)), setOf(grouped, chartOf(2))}));
  panel->CustomerName()->setText("  Smith, Jones  ");
  panel->DeviceName()->setText("Test Press, Hall 2");
  panel->DeviceSerialNumber()->setText("SN,7");
  const QString file = folder + "/commas.csv";
  ASSERT_TRUE(panel->ExportVerificationReportAsCSV(file));
  const QList<QStringList> rows = readWithPython(file);
  ASSERT_EQ(rows.size(), 2 * (31 + 2) + 1);
  EXPECT_EQ(rows[2], (QStringList{"Verification Target", "Coated, glossy"}));
  EXPECT_EQ(rows[3], (QStringList{"Chart Format", "3x24, v2"}));
  // The device name and the serial number are joined with " - " into one cell, and the commas of
  // both survive in it.
  EXPECT_EQ(rows[5], (QStringList{"Printer", "Test Press, Hall 2 - SN,7"}));
  EXPECT_EQ(rows[6], (QStringList{"Customer", "Smith, Jones"}));
  EXPECT_EQ(rows[7], (QStringList{"", "Press check"}));
  EXPECT_EQ(rows[8], (QStringList{"Test", "A", "B", "Actual", "Status"}));
  // A level without a comma problem still has to line up: caption, A, B, actual value and status,
  // whatever the names above contain.
  EXPECT_EQ(rows[9].size(), 5);
  EXPECT_EQ(rows[33 + 7], (QStringList{"", "Std, 2026"}));
  EXPECT_EQ(rows[33 + 8], (QStringList{"Test", "Tolerance", "Actual", "Status"}));
  // The set keeps the trimmed texts for later runs.
  EXPECT_EQ(panel->theQ->CustomerName, "Smith, Jones");

  // A set without a group name leaves the line above the heading empty.
  hostGroup(groupOf({setOf({{"Name", "Plain"}, {"MaximumDeltaE", "3"}}, chartOf(2))}));
  const QStringList lines = exportLines();
  // The line is wholly empty, without the leading comma that a set with a group name has there.
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "Test,Tolerance,Actual,Status");
}

// Covers three levels, a test with fewer tolerances than levels, and a set without level names.
// The first set's level names decide nothing about the second block's columns.
TEST_F(CsvExport, EachLevelsToleranceIsACellOfItsOwn) {
  const Attributes three = {{"Name", "Coated"},         {"GroupName", "Std"},          {"ToleranceSetNames", "Standard,Strict,Loose"},
                            {"MaximumDeltaE", "8,10,12"}, {"AverageDeltaE", "3"},      {"AllPatchesQuantile", "4,5,6,0.95"}};
  const Attributes unnamed = {{"Name", "Plain"}, {"GroupName", "Std"}, {"MaximumDeltaE", "9"}};
  hostGroup(groupOf({setOf(three, chartOf(3)), setOf(unnamed, chartOf(3))}));
  const QString file = folder + "/levels.csv";
  ASSERT_TRUE(panel->ExportVerificationReportAsCSV(file));
  const QList<QStringList> rows = readWithPython(file);
  ASSERT_GT(rows.size(), 40);
  EXPECT_EQ(rows[7], (QStringList{"", "Std"}));
  EXPECT_EQ(rows[8], (QStringList{"Test", "Standard", "Strict", "Loose", "Actual", "Status"}));
  EXPECT_EQ(rows[9].mid(0, 4), (QStringList{"Max Delta E", "8", "10", "12"}));
  // Six cells: the caption, three levels, the actual value and the status.
  EXPECT_EQ(rows[9].size(), 6);
  // A test with fewer tolerances than levels keeps the columns in place.
  EXPECT_EQ(rows[10].mid(0, 4), (QStringList{"Avg Delta E", "3", "", ""}));
  EXPECT_EQ(rows[19].mid(1, 3), (QStringList{"4", "5", "6"}));
  // "NA" stands under the first level and the other levels stay empty, so the last two cells keep
  // their columns.
  EXPECT_EQ(rows[11], (QStringList{"Max Delta Ch", "NA", "", "", "NA", "NA"}));
  // A set without level names has one tolerance column, headed as the report heads it.
  int second = -1;
  // Finds the second block by its content. "Verification Target" is the third row of a block, so
  // the start lies two rows above the match. Empty rows are skipped before their first cell is
  // read.
  for (int i = 1; i < rows.size(); ++i)
    if (!rows[i].isEmpty() && rows[i][0] == "Verification Target" && rows[i].value(1) == "Plain")
      second = i - 2;
  // A start of -1 means that the set was not found, and 0 would be the first block. Both must stop
  // the test before the offsets are used.
  ASSERT_GT(second, 0);
  EXPECT_EQ(rows[second + 8], (QStringList{"Test", "Tolerance", "Actual", "Status"}));
  EXPECT_EQ(rows[second + 9].mid(0, 2), (QStringList{"Max Delta E", "9"}));
  EXPECT_EQ(rows[second + 9].size(), 4);
}

// A spreadsheet evaluates a cell that begins with =, +, - or @. The export puts an apostrophe
// before such text, while a plain number such as -12.5 stays as it is so that it can still be
// calculated with.
TEST_F(CsvExport, TypedNamesReachACsvReaderAsTextNeverAsFormulas) {
  struct Case {
    QString customer;
    QString cell;  // as the reader gives it
  };
  // The first character of the text decides, not that of the quoted cell: "=2+2" typed with its
  // quotes begins with a quote and gets no apostrophe. Quotes come back from the parser as they
  // were typed.
  const Case cases[] = {
      {"=1+1", "'=1+1"},
      {"+44 20 7946", "'+44 20 7946"},
      {"-x", "'-x"},
      {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
      {"Smith \"Big\" Co", "Smith \"Big\" Co"},
      {"\"=2+2\"", "\"=2+2\""},
      {"Plain & Sons", "Plain & Sons"},
      {"-12.5", "-12.5"},  // a number stays a number
      {"+3", "+3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.customer.toStdString());
    hostGroup(groupOf({setOf(kStandard, chartOf(3))}));
    panel->CustomerName()->setText(c.customer);
    // The quotes inside this name are apostrophes and need no doubling. Without a serial number
    // the cell ends with the name, with no " - " after it.
    panel->DeviceName()->setText("=cmd|' /C calc'!A0");
    const QString file = folder + "/typed.csv";
    ASSERT_TRUE(panel->ExportVerificationReportAsCSV(file));
    const QList<QStringList> rows = readWithPython(file);
    // Every line one row: 31 + 3 patches + the copyright line.
    ASSERT_EQ(rows.size(), 35);
    EXPECT_EQ(rows[6], (QStringList{"Customer", c.cell}));
    EXPECT_EQ(rows[5], (QStringList{"Printer", "'=cmd|' /C calc'!A0"}));
  }
}

TEST_F(CsvExport, NamesFromAReferenceFileReachACsvReaderAsTextNeverAsFormulas) {
  // A tolerance file and a chart whose names look like formulas, hold
  // quotes or a line break.
  QDomDocument doc;
  // The root's name is what the report gives as the verification target, so a formula in it would
  // open the second cell of row 2.
  QDomElement root = doc.createElement("Tolerances");
  root.setAttribute("Name", "=HYPERLINK(\"http://example.invalid\")");
  doc.appendChild(root);
  QDomElement set = doc.createElement("QCDescription");
  for (const auto& a : Attributes{{"GroupName", "-Std"},
                                  {"ChartFormat", "@3x24 \"v2\""},
                                  {"MaximumDeltaE", "9"},
                                  {"ToleranceSetNames", "+Gold"}})
    set.setAttribute(a.first, a.second);
  root.appendChild(set);
  // The names cover a formula, a quote, a line break, a plain number and a leading tab. "-4" reads
  // as a number and stays, while the tab counts as a formula start and gets the apostrophe.
  auto patches = patchesNamed({"=A1", "B\"2", "C\n3", "-4", "\tD5"});
  for (const auto& p : patches) {
    const auto d = p->getDelta();
    setDeltaE(d, 1);
    // Measured minus reference gives the exported delta: 48 - 50 = -2.0 for L*. A negative number
    // shows whether the minus sign is mistaken for a formula.
    d->referenceLabValues = {50, 1, -2};
    d->MeasuredLabValues = {48, 1.5, -2};
  }
  hostGroup(std::make_shared<QCGroup>(writeTemp("Std.qet", doc.toByteArray()), patches, 4));
  const QString file = folder + "/file.csv";
  ASSERT_TRUE(panel->ExportVerificationReportAsCSV(file));
  const QList<QStringList> rows = readWithPython(file);
  // The patch name with a line break takes two lines of text but one parsed row, so the count
  // stays at 31 + 5 + 1 = 37.
  ASSERT_EQ(rows.size(), 31 + 5 + 1);
  // The level name follows "Successful " here, so the cell doesn't begin with the plus sign and
  // gets no apostrophe. As a heading of its own in row 8 the same name does.
  EXPECT_EQ(rows[1], (QStringList{"Report Summary", "Successful +Gold"}));
  EXPECT_EQ(rows[2], (QStringList{"Verification Target", "'=HYPERLINK(\"http://example.invalid\")"}));
  EXPECT_EQ(rows[3], (QStringList{"Chart Format", "'@3x24 \"v2\""}));
  EXPECT_EQ(rows[7], (QStringList{"", "'-Std"}));
  EXPECT_EQ(rows[8], (QStringList{"Test", "'+Gold", "Actual", "Status"}));
  QStringList names, deltaL;
  for (int r = 29; r < 34; ++r) {
    ASSERT_EQ(rows[r].size(), 10) << r;
    names << rows[r][0];
    // Cell 6 is the L* delta, after the name, the three colour cells, E and H.
    deltaL << rows[r][6];
  }
  // Row order: the names sort by their letters, the ID-less ones first.
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()),
            (QSet<QString>{"'=A1", "B\"2", "C\n3", "-4", "'\tD5"}));
  // Numbers stay numbers.
  EXPECT_EQ(deltaL, (QStringList{"-2.0", "-2.0", "-2.0", "-2.0", "-2.0"}));
}

TEST_F(CsvExport, EmptyGroupsAndSets) {
  hostGroup(groupOf({}));
  EXPECT_EQ(exportLines(), QStringList{VerificationPrinter::copyrightNotice()});

  hostGroup(groupOf({setOf(kStandard, {})}));
  const QStringList lines = exportLines();
  // A set without patches keeps its 29 header lines and the two closing empty lines.
  ASSERT_EQ(lines.size(), 32);  // 31 and the copyright line
  EXPECT_EQ(lines[28], "Patch,CMYK,L*a*b*,L*a*b*,E,H,L*,a*,b*,Patch Type");
  EXPECT_EQ(lines[29], "");
  EXPECT_EQ(lines[30], "");
}

TEST_F(CsvExport, NoGroupSaysSoBeforeAnyDialogOrFile) {
  // With an empty documents folder the path below would point to the root of the file system and
  // the checks on it would say nothing.
  ASSERT_TRUE(Extensions::getDocumentsFolder().size() > 0);
  const QString verify = Extensions::getDocumentsFolder() + "/VerifyMeasurements";
  // Unanswered and answered with nothing alike.
  for (bool answered : {false, true}) {
    if (answered)
      hostGroup(nullptr);
    // The dialog has a usable answer ready, so an export that did ask would be seen by its request
    // and by the file it writes.
    dialogs->answer = folder + "/x.csv";
    panel->ExportReport_Action();
    EXPECT_TRUE(dialogs->requests.empty());
    EXPECT_FALSE(QFileInfo::exists(folder + "/x.csv"));
    EXPECT_FALSE(QFileInfo::exists(verify));
  }
  // One message for each of the two passes.
  EXPECT_EQ(dialogs->messages.size(), 2);
  EXPECT_TRUE(dialogs->messages.value(0).contains("no verification results"));

  // The writer itself leaves an existing file alone.
  vdt::test::writeFile(folder + "/old.csv", "old");
  EXPECT_FALSE(panel->ExportVerificationReportAsCSV(folder + "/old.csv"));
  EXPECT_EQ(vdt::test::readFile(folder + "/old.csv"), "old");
}

TEST_F(CsvExport, TheSaveDialogStartsInVerifyMeasurements) {
  hostGroup(groupOf({setOf(kStandard, chartOf(2))}));
  panel->DeviceName()->setText("Press");
  dialogs->answer.clear();  // cancelled
  panel->ExportReport_Action();
  // Stops the test here if nothing was asked, because front() of an empty container is undefined.
  ASSERT_EQ(dialogs->requests.size(), 1u);
  const auto& r = dialogs->requests.front();
  const QString verify = Extensions::getDocumentsFolder() + "/VerifyMeasurements";
  EXPECT_EQ(r.folder, verify);
  // The folder is made before the dialog opens, since the dialog starts in it, and it stays after
  // a cancel.
  EXPECT_TRUE(QFileInfo(verify).isDir());
  EXPECT_EQ(r.prompt, "Save Verification Print");
  EXPECT_EQ(r.title, "Save CSV");
  EXPECT_EQ(r.suggestedName, "Verification Print_Press.csv");
  EXPECT_EQ(r.filter, "CSV (*.csv)");
  EXPECT_TRUE(QDir(verify).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(dialogs->messages.isEmpty());
}

// Customer, device and serial number are joined by underscores and empty ones are left out with
// their underscore. A text of spaces isn't empty and stays untrimmed. A slash becomes a hyphen, so
// "../x" gives "..-x" and the name cannot lead into another folder.
TEST_F(CsvExport, SuggestedNames) {
  const struct {
    const char *customer, *device, *serial, *expected;
  } cases[] = {
      {"", "", "", "Verification Print.csv"},
      {"", "Press", "", "Verification Print_Press.csv"},
      {"Acme", "Press", "42", "Verification Print_Acme_Press_42.csv"},
      {"  ", "", "", "Verification Print_  .csv"},
      {"a/b", "../x", "", "Verification Print_a-b_..-x.csv"},
  };
  for (const auto& c : cases) {
    panel->CustomerName()->setText(c.customer);
    panel->DeviceName()->setText(c.device);
    panel->DeviceSerialNumber()->setText(c.serial);
    const QString name = panel->suggestedCsvName();
    EXPECT_EQ(name, c.expected);
    EXPECT_FALSE(name.contains('/'));
  }
}

// The ending is compared without regard to case and added when it is missing. Another ending isn't
// exchanged: "r.txt" becomes "r.txt.csv".
TEST_F(CsvExport, TheChosenNameAndItsEnding) {
  const struct {
    const char *chosen, *written;
  } cases[] = {
      {"r", "r.csv"}, {"r.txt", "r.txt.csv"}, {"R.CSV", "R.CSV"}, {"s.Csv", "s.Csv"}, {".csv", ".csv"}};
  hostGroup(groupOf({setOf(kStandard, chartOf(2))}));
  for (const auto& c : cases) {
    dialogs->answer = folder + "/" + c.chosen;
    panel->ExportReport_Action();
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + c.written)) << c.chosen;
  }
  EXPECT_FALSE(QFileInfo::exists(folder + "/r"));
  // No file existed under a name that the added ending produced, so there was nothing to ask
  // about.
  EXPECT_TRUE(dialogs->replaceAsked.isEmpty());
}

// The save dialog confirms the name that was chosen. If the added ending turns "r" into an
// existing "r.csv", the user has not yet agreed to replace that file, so the panel asks itself.
TEST_F(CsvExport, AFileReachedByTheEndingIsReplacedOnlyWhenAllowed) {
  hostGroup(groupOf({setOf(kStandard, chartOf(2))}));
  const QString existing = folder + "/r.csv";
  vdt::test::writeFile(existing, "keep");
  dialogs->answer = folder + "/r";
  dialogs->replaceAnswer = false;
  panel->ExportReport_Action();
  EXPECT_EQ(dialogs->replaceAsked, QStringList{existing});
  EXPECT_EQ(vdt::test::readFile(existing), "keep");

  dialogs->replaceAnswer = true;
  panel->ExportReport_Action();
  EXPECT_EQ(linesOf(vdt::test::readFile(existing)).size(), 34);

  // A name typed with the ending was confirmed by the save dialog itself.
  dialogs->answer = existing;
  panel->ExportReport_Action();
  // Still the two questions of the earlier calls, so the third export asked none.
  EXPECT_EQ(dialogs->replaceAsked.size(), 2);
}

TEST_F(CsvExport, AFailedWriteKeepsTheOldFile) {
  // With 200 patch rows the text is larger than the 4096 bytes allowed below, so the write must
  // fail on its way.
  hostGroup(groupOf({setOf(kStandard, chartOf(200))}));
  const QString file = folder + "/old.csv";
  vdt::test::writeFile(file, "old contents\n");
  // A file-size limit makes every write past it fail, also for root.
  std::signal(SIGXFSZ, SIG_IGN);
  // Passing the limit raises SIGXFSZ, which ends the process by default. With the signal ignored,
  // the write returns an error that the export can report.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit tight = old;
  // Lowering just the soft limit lets the process raise it again without special rights.
  tight.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &tight);
  const bool written = panel->ExportVerificationReportAsCSV(file);
  // The limit holds for the whole process, so it is lifted before the checks, whose own output may
  // go to a file.
  setrlimit(RLIMIT_FSIZE, &old);

  EXPECT_FALSE(written);
  EXPECT_EQ(vdt::test::readFile(file), "old contents\n");
  // The folder holds the old file and nothing else, so no half-written or temporary file is left
  // over.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"old.csv"});
  ASSERT_EQ(dialogs->messages.size(), 1);
  EXPECT_TRUE(dialogs->messages.first().contains("old.csv"));

  // A folder that does not exist.
  EXPECT_FALSE(panel->ExportVerificationReportAsCSV(folder + "/missing/x.csv"));
  // Each failed export adds exactly one message, also when the file cannot even be created.
  EXPECT_EQ(dialogs->messages.size(), 2);
}

} // namespace
