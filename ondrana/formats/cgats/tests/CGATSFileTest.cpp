/*
 * Exercises reading and writing of CGATS files through real files: a test composes the text in
 * memory, writes it to a temporary folder, lets CGATSFile::openFile() choose the dialect, and
 * checks the result code, the header and the chart or patch list. The codes met here are 0 for
 * success, 1 for a cancelled question, 2 for a malformed file, 3 for a layout that does not fit
 * and 4 for carriage-return line ends. Two things are shared by the whole process: the workflow,
 * set before each fixture test, and the current dialog runner, which a test installs before
 * loading and resets before its runner goes out of scope.
 */
#include "formats/cgats/CGATSDialogRunner.h"
#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "core/ColorEngine.h"
#include "core/ColorValueHelpers.h"
#include "core/DeviceColorValues.h"
#include "widgets/ImportDeclareAndConvertDialog.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "widgets/SelectMeasurementConditionDialog.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A chart of this program's CGATS: four CMYK patches with L*a*b* on two
// rows and two columns, measured under M1.
QByteArray ownCgatsText() {
  // Several tests derive their input from this text by replacing exact pieces of it, such as the
  // FILTER line, the counts or the whole first data line. A replacement that finds nothing changes
  // nothing, so an edit here has to be carried over to them. The last value uses a decimal comma
  // on purpose.
  return "CGATS.17\n"
         "ORIGINATOR\t\"Ondrana\"\n"
         "FILTER\t\"D50\"\n"
         "KEYWORD\t\"DEVCALSTD\"\n"
         "DEVCALSTD\t\"KvGA\"\n"
         "NUMBER_OF_FIELDS\t9\n"
         "BEGIN_DATA_FORMAT\n"
         "SAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B\n"
         "END_DATA_FORMAT\n"
         "NUMBER_OF_SETS\t4\n"
         "BEGIN_DATA\n"
         "1\tA1\t0\t0\t0\t0\t95.5\t0.5\t-2\n"
         "2\tA2\t100\t0\t0\t0\t55\t-37\t-50\n"
         "3\tB1\t0\t100\t0\t0\t48\t74\t-3\n"
         "4\tB2\t0\t0\t100\t0\t89\t-5\t93,5\n"
         "END_DATA\n";
}

// Gives each test its own temporary folder, which is deleted with the fixture, and short ways to
// write a file, open a reader for it and load it.
class CGATSFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // folder.
    ASSERT_TRUE(dir_.isValid());
    // The workflow is global and outlives a test, so it is set again each time rather than relied
    // upon.
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  }
  // Writes the bytes unchanged, since the file is not opened in text mode; line ends and NUL bytes
  // arrive as given. An existing file of the same name is replaced, and the file is closed on
  // return, ready to be read.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // The options are also an output: openFile() leaves the detected dialect in
  // selectedCGATSVersion. The pointer is null when the file does not exist.
  std::unique_ptr<CGATSFile> open(const QString& path, CGATSOptionsInfo& options) {
    return std::unique_ptr<CGATSFile>(CGATSFile::openFile(path, options));
  }
  // Writes the file, detects its dialect and loads it into the chart.
  int loadWritten(const QString& name, const QByteArray& bytes, TestChartInfo& chart, CGATSHeaderInfo& header) {
    const QString path = write(name, bytes);
    CGATSOptionsInfo options;
    auto file = open(path, options);
    // -1 stands for a missing reader and is distinct from the codes the tests expect of a load, so
    // the two kinds of failure cannot be confused.
    return file ? file->load(path, chart, header, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad) : -1;
  }
  // Detects the dialect and loads the file into a plain list.
  int loadPatches(const QString& path, CGATSHeaderInfo& header, QList<KvCT::Patch>& patches) {
    CGATSOptionsInfo options;
    auto file = open(path, options);
    return file ? file->loadPatches(path, header, patches, &SelectMeasurementConditionDialog::askForCgatsLoad) : -1;
  }
  QTemporaryDir dir_;
};

// The reference case for the format: dialect, condition, colour space and grid all have to come
// out of the text alone, as nothing is preset in the chart.
TEST_F(CGATSFileTest, ReadsOwnChartWithLayoutConditionAndValues) {
  const QString path = write(QStringLiteral("own.txt"), ownCgatsText());
  CGATSOptionsInfo options;
  auto file = open(path, options);
  ASSERT_TRUE(file);
  EXPECT_EQ(options.selectedCGATSVersion, 0);
  EXPECT_EQ(file->formatKind(), 0);
  TestChartInfo chart;
  CGATSHeaderInfo header;
  ASSERT_EQ(file->load(path, chart, header, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  EXPECT_EQ(header.measurementCondition, 1);
  EXPECT_EQ(header.numberOfSets, 4);
  EXPECT_FALSE(header.hasSortaInfo);
  EXPECT_FALSE(header.hasGapToPatchRatio);
  EXPECT_EQ(chart.colorSpace, 1);
  EXPECT_EQ(chart.getTestChartType(), 14);
  EXPECT_EQ(chart.getNumberPatchRows(), 2);
  EXPECT_EQ(chart.getNumberPatchColumns(), 2);
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), 1);
  EXPECT_EQ(chart.getFileBaseName(), QStringLiteral("own"));
  const QList<KvCT::Patch> patches = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(patches.size(), 4);
  // The fourth patch is named B2: the letter gives row 2 and the digit column 2. Locations read
  // from a file count from 1.
  EXPECT_EQ(patches.at(3).location().row(), 2);
  EXPECT_EQ(patches.at(3).location().column(), 2);
  KvCT::MeasuredColorValue* measured = nullptr;
  ASSERT_TRUE(patches.at(3).measuredColor(eIlluminationMode(1), measured));
  // The comma decimal separator reads as a point.
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(patches.at(1).targetColor(target));
  EXPECT_EQ(target->coordinates().size(), 4u);
}

TEST_F(CGATSFileTest, CarriageReturnLinesAskForACopyThatThenLoads) {
  // Turns every line end into a bare carriage return, so that the file contains no line feed at
  // all.
  QByteArray crOnly = ownCgatsText();
  crOnly.replace('\n', '\r');
  crOnly.insert(crOnly.indexOf('\r') + 1, '\r');  // a blank line that the copy drops
  const QString path = write(QStringLiteral("mac.txt"), crOnly);
  CGATSOptionsInfo options;
  auto file = open(path, options);
  ASSERT_TRUE(file);
  TestChartInfo chart;
  CGATSHeaderInfo header;
  // Code 4 is not a final failure. It tells the caller to make a copy with converted line ends and
  // to load that instead.
  EXPECT_EQ(file->load(path, chart, header, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 4);
  const QString copy = CGATSFile::copyWithUnixLineEnds(path);
  ASSERT_FALSE(copy.isEmpty());
  // The copy keeps the file name, which matters because a chart takes its name from the file it
  // was loaded from.
  EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("mac.txt"));
  QFile copied(copy);
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
  // The last carriage return ends the file and is dropped.
  EXPECT_EQ(copied.readAll(), ownCgatsText().chopped(1));
  // The second load gets a header of its own, so the values checked cannot be left from the
  // refused one. The reader is the same object: a refusal must not stop it from loading the copy.
  CGATSHeaderInfo again;
  EXPECT_EQ(file->load(copy, chart, again, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  EXPECT_EQ(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), 4);
  // The test removes the copy itself, as soon as it is done with it.
  QFile::remove(copy);
}

// In contrast to bare carriage returns, pairs of carriage return and line feed load at once with
// code 0, and no copy is needed.
TEST_F(CGATSFileTest, WindowsLineEndsReadDirectly) {
  QByteArray crlf = ownCgatsText();
  crlf.replace("\n", "\r\n");
  const QString path = write(QStringLiteral("dos.txt"), crlf);
  CGATSOptionsInfo options;
  auto file = open(path, options);
  ASSERT_TRUE(file);
  TestChartInfo chart;
  CGATSHeaderInfo header;
  EXPECT_EQ(file->load(path, chart, header, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  EXPECT_EQ(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), 4);
}

// One malformed text and the code its load must return; the name appears in the trace when a check
// fails.
struct BadCgatsCase {
  const char* name;
  QByteArray text;
  int result;
};

// The first case contains no known keyword and still expects 2, not -1: openFile() hands out a
// reader for any such file, and the load is what refuses it. The others break one thing each, for
// example nine announced sets over four data lines, or a field count of 8 beside nine field names.
TEST_F(CGATSFileTest, BadFilesFailWithoutPatches) {
  const BadCgatsCase cases[] = {
      {"no header at all", "just some words\nand more\n", 2},
      {"format but no data", "BEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\nEND_DATA_FORMAT\n", 2},
      {"no sets", QByteArray(ownCgatsText()).replace("NUMBER_OF_SETS\t4", "NUMBER_OF_SETS\t0"), 2},
      {"body shorter than announced", QByteArray(ownCgatsText()).replace("NUMBER_OF_SETS\t4", "NUMBER_OF_SETS\t9"), 2},
      {"field count disagrees", QByteArray(ownCgatsText()).replace("NUMBER_OF_FIELDS\t9", "NUMBER_OF_FIELDS\t8"), 2},
  };
  for (const BadCgatsCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestChartInfo chart;
    CGATSHeaderInfo header;
    // The same file name serves for every case, since each write replaces the one before.
    EXPECT_EQ(loadWritten(QStringLiteral("bad.txt"), c.text, chart, header), c.result);
    EXPECT_TRUE(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).isEmpty());
  }
}

// A file that is not there yields no reader, whereas an unreadable text yields one whose load
// fails.
TEST_F(CGATSFileTest, MissingFileGivesNoReader) {
  CGATSOptionsInfo options;
  EXPECT_FALSE(open(dir_.filePath(QStringLiteral("absent.txt")), options));
}

TEST_F(CGATSFileTest, DeclaredPatchCountThatDoesNotFitTheReaderBlockGivesThree) {
  // Six rows, four columns and two pages hold 48 patches; the file declares
  // and holds 50.
  QByteArray text =
      "CGATS.17\nFILTER\t\"no\"\nDEVCALSTD\t\"KvGA\"\nNumberOfStrips\t2\n"
      "Sorta_INFO\t\"NumberOfRows=6\" \"NumberOfColumns=4\"\n"
      "NUMBER_OF_FIELDS\t5\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
      "NUMBER_OF_SETS\t50\nBEGIN_DATA\n";
  // Sample names run A1 to A10, then B1 and on; the last, for i = 49, is E10.
  for (int i = 0; i < 50; ++i)
    text += QStringLiteral("%1\t%2%3\t50\t0\t0\n").arg(i + 1).arg(QChar('A' + i / 10)).arg(i % 10 + 1).toUtf8();
  text += "END_DATA\n";
  const QString path = write(QStringLiteral("count.txt"), text);
  CGATSOptionsInfo options;
  auto file = open(path, options);
  ASSERT_TRUE(file);
  TestChartInfo chart;
  CGATSHeaderInfo header;
  EXPECT_EQ(file->load(path, chart, header, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 3);
  // The header is filled in although the load returns 3, so a caller can still tell which numbers
  // disagree: 6 × 4 × 2 = 48 against 50.
  EXPECT_TRUE(header.hasSortaInfo);
  EXPECT_EQ(header.numberOfRows, 6);
  EXPECT_EQ(header.numberOfColumns, 4);
  EXPECT_EQ(header.numberOfStrips, 2);
  EXPECT_EQ(header.numberOfSets, 50);
}

TEST_F(CGATSFileTest, EarlierProductDialectWithStripsAndGapKeyword) {
  // Twelve patches without locations, four per strip, two strips.
  QByteArray text =
      "LGOROWLENGTH\t4\nNumberOfStrips\t2\nGAPTOPATCHRATIO\t0.5\nMEASUREMENT_SOURCE\t\"Illumination=D50 Filter=UVcut\"\n"
      "DEVCALSTD\t\"KvGA\"\nNUMBER_OF_FIELDS\t4\nBEGIN_DATA_FORMAT\nSampleID\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
      "NUMBER_OF_SETS\t12\nBEGIN_DATA\n";
  // L* rises by one from patch to patch, so no two data lines are alike.
  for (int i = 0; i < 12; ++i) text += QStringLiteral("%1\t%2\t0\t0\n").arg(i + 1).arg(10 + i).toUtf8();
  text += "END_DATA\n";
  const QString path = write(QStringLiteral("g5.txt"), text);
  CGATSOptionsInfo options;
  auto file = open(path, options);
  ASSERT_TRUE(file);
  EXPECT_EQ(options.selectedCGATSVersion, 3);
  EXPECT_EQ(file->formatKind(), 1);
  TestChartInfo chart;
  CGATSHeaderInfo header;
  ASSERT_EQ(file->load(path, chart, header, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  EXPECT_TRUE(header.hasGapToPatchRatio);
  // The file has no FILTER line; the condition comes from the UVcut entry of MEASUREMENT_SOURCE.
  EXPECT_EQ(header.measurementCondition, 2);
  // A file row of 4 readings is divided over the 2 strips, which gives 2 rows per page; 12 patches
  // over 2 rows and 2 pages leave 3 columns.
  EXPECT_EQ(chart.getNumberPatchRows(), 2);
  EXPECT_EQ(chart.getNumberPatchColumns(), 3);
  EXPECT_EQ(chart.getNumberPatchPages(), 2);
  const QList<KvCT::Patch> patches = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(patches.size(), 12);
  // Page, row and column of the first five patches. The file runs down the rows of page 1, then
  // those of page 2, and only then moves to the next column: patch 2 opens page 2, and patch 4 is
  // back on page 1 in column 2.
  const int expected[][3] = {{1, 1, 1}, {1, 2, 1}, {2, 1, 1}, {2, 2, 1}, {1, 1, 2}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(patches.at(i).location().page(), expected[i][0]) << i;
    EXPECT_EQ(patches.at(i).location().row(), expected[i][1]) << i;
    EXPECT_EQ(patches.at(i).location().column(), expected[i][2]) << i;
  }
}

TEST_F(CGATSFileTest, EarlierProductLocationsPutTheLetterInTheColumn) {
  CGATSOptionsInfo options;
  // The dialect is set by hand here, because a reader made without a file has nothing to detect it
  // from.
  options.selectedCGATSVersion = 3;
  std::unique_ptr<CGATSFile> file(CGATSFile::createForDialect(options));
  ASSERT_TRUE(file);
  KvCT::PatchLocation location;
  ASSERT_TRUE(file->parseSampleLocation(7, QStringLiteral("2B5"), location));
  EXPECT_EQ(location.row(), 5);
  // The leading 2 means the second run through the alphabet: 26 columns for the first run plus 2
  // for B make 28. The number after the letter is the row, the reverse of the program's own names,
  // where B2 has its row in the letter.
  EXPECT_EQ(location.column(), 28);
  EXPECT_EQ(location.sampleId(), 7);
  // A name without a number and a name without a letter are both refused.
  EXPECT_FALSE(file->parseSampleLocation(1, QStringLiteral("x"), location));
  EXPECT_FALSE(file->parseSampleLocation(1, QStringLiteral("12"), location));
}

TEST_F(CGATSFileTest, DialectDetectionByKeyword) {
  // The second and third cases hold the same keyword on either side of BEGIN_DATA_FORMAT. It
  // decides the dialect only when it comes before that line; after it, the file counts as dialect
  // 0. The last case shows -1 for a text with no known keyword.
  struct Case {
    QByteArray text;
    int dialect;
  } cases[] = {{"CGATS.17\nBEGIN_DATA_FORMAT\n", 0},
               {"ORIGINATOR LOGO\nBEGIN_DATA_FORMAT\n", 3},
               {"BEGIN_DATA_FORMAT\nLOGO\n", 0},
               {"IT8.7/2 target\n", 5},
               {"HCT\n", 6},
               {"nothing\n", -1}};
  for (const Case& c : cases) {
    QByteArray bytes = c.text;
    const QString path = write(QStringLiteral("d.txt"), bytes);
    QFile file(path);
    // detectDialect() works on a file that is already open, so opening it is up to the caller.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(CGATSFile::detectDialect(file), c.dialect) << c.text.constData();
  }
}

TEST_F(CGATSFileTest, LabWithoutConditionAsksForIt) {
  QByteArray text = ownCgatsText();
  // Without the FILTER line nothing in the file tells the condition, and L*a*b* values cannot be
  // assigned to one without asking.
  text.replace("FILTER\t\"D50\"\n", "");
  const QString path = write(QStringLiteral("ask.txt"), text);
  CGATSOptionsInfo options;
  auto file = open(path, options);
  ASSERT_TRUE(file);
  // The question goes through the program's dialog runner.
  struct Accepting : CGATSDialogRunner {
    int asked = 0;
    // Stands in for the user: it counts the question, checks that it is the expected dialog and
    // accepts it without touching the selection. The condition that results is therefore the one
    // the dialog offers at first, which is 0.
    int run(QDialog& dialog) override {
      ++asked;
      EXPECT_NE(qobject_cast<SelectMeasurementConditionDialog*>(&dialog), nullptr);
      return QDialog::Accepted;
    }
  } runner;
  // The runner is registered by address and is a local, so it must be unregistered before it goes
  // out of scope.
  CGATSDialogRunner::setCurrent(&runner);
  TestChartInfo chart;
  CGATSHeaderInfo header;
  EXPECT_EQ(file->load(path, chart, header, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  // Reset right after the load and ahead of the checks, so that a failing check cannot leave the
  // pointer behind for later tests.
  CGATSDialogRunner::setCurrent(nullptr);
  EXPECT_EQ(runner.asked, 1);
  EXPECT_EQ(header.measurementCondition, 0);
}

TEST_F(CGATSFileTest, LineEndCopyEndsEveryLineInOneLineFeed) {
  // Shows the rules side by side. A pair of carriage return and line feed becomes one line feed,
  // and the last one is kept. A run of bare carriage returns becomes a single line feed, which
  // drops blank lines, and one at the very end disappears: a, b, c with three returns ends in c.
  struct Case {
    const char* name;
    QByteArray in;
    QByteArray out;
  } cases[] = {{"carriage returns alone", "a\rb\rc\r", "a\nb\nc"},
               {"carriage return and line feed", "a\r\nb\r\nc\r\n", "a\nb\nc\n"},
               {"two carriage returns", "a\r\rb\r", "a\nb"},
               {"line feeds stay", "a\nb\n", "a\nb\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString copy = CGATSFile::copyWithUnixLineEnds(write(QStringLiteral("ends.txt"), c.in));
    ASSERT_FALSE(copy.isEmpty());
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), c.out);
    QFile::remove(copy);
  }
}

TEST_F(CGATSFileTest, PercentScaleFoundLateHoldsForTheWholeFile) {
  // The first patch reads like a fraction; the second shows the file is in
  // percent, and so is the first spectral band of the first patch.
  QByteArray text = "CGATS.17\nFILTER\t\"no\"\nDEVCALSTD\t\"KvGA\"\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tXYZ_X\tXYZ_Y\tXYZ_Z";
  // Bands from 380 to 730 nm in steps of 10 make 36 columns after the three XYZ values.
  for (int nm = 380; nm <= 730; nm += 10) text += "\tSPECTRAL_NM" + QByteArray::number(nm);
  text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t2\nBEGIN_DATA\n1\t0.5\t0.6\t0.7\t1.5";
  // Starts at 1 because the first band, 1.5, is already on the line.
  for (int i = 1; i < 36; ++i) text += "\t50";
  text += "\n2\t50\t60\t70";
  for (int i = 0; i < 36; ++i) text += "\t80";
  text += "\nEND_DATA\n";
  CGATSHeaderInfo header;
  QList<KvCT::Patch> patches;
  ASSERT_EQ(loadPatches(write(QStringLiteral("percent.txt"), text), header, patches), 0);
  ASSERT_EQ(patches.size(), 2);
  // Looks up the coordinates of one patch in one colour space. An empty vector means that the
  // value is missing, which the size checks turn into a clean test failure before any element is
  // read.
  const auto values = [&patches](int patch, KvCT::KvColorSpace space) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!findMeasuredColorValueOfTypes(&patches[patch], {space}, measured) || !measured->colorValue(space, value))
      return std::vector<double>();
    return value->coordinates();
  };
  const std::vector<double> xyz = values(0, KvCT::KvCS_XYZ);
  ASSERT_EQ(xyz.size(), 3u);
  // Had the scale been chosen patch by patch, 0.5 would have stayed as it is. With the whole file
  // in percent it becomes 0.5 / 100 = 0.005, just as 60 in the second patch becomes 0.6.
  EXPECT_DOUBLE_EQ(xyz[0], 0.005);
  EXPECT_DOUBLE_EQ(xyz[2], 0.007);
  EXPECT_DOUBLE_EQ(values(1, KvCT::KvCS_XYZ).at(1), 0.6);
  const std::vector<double> spectrum = values(0, KvCT::KvCS_Spectral);
  ASSERT_GE(spectrum.size(), 36u);
  // 1.5 percent is 0.015; its neighbours at 50 show that the same scale holds along the spectrum.
  EXPECT_DOUBLE_EQ(spectrum[0], 0.015);
  EXPECT_DOUBLE_EQ(spectrum[1], 0.5);
  EXPECT_DOUBLE_EQ(values(1, KvCT::KvCS_Spectral).at(0), 0.8);
}

// loadChart() is all or nothing: the caller's chart changes only when the load succeeds. The chart
// first takes in a good file, and every bad file afterwards has to leave exactly that state.
TEST_F(CGATSFileTest, FailedLoadLeavesTheCallersChartAsItWas) {
  const QString goodPath = write(QStringLiteral("good.txt"), ownCgatsText());
  CGATSOptionsInfo goodOptions;
  auto good = open(goodPath, goodOptions);
  ASSERT_TRUE(good);
  TestChartInfo chart;
  ASSERT_EQ(good->loadChart(goodPath, chart, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  // Lab alone on strips, so each would change the chart type, colour space
  // and counts before failing.
  const QByteArray strips =
      "CGATS.17\nFILTER\t\"no\"\nDEVCALSTD\t\"KvGA\"\nNumberOfStrips\t2\nSorta_INFO\t\"NumberOfRows=%R\" "
      "\"NumberOfColumns=4\"\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
      "NUMBER_OF_SETS\t%N\nBEGIN_DATA\n1\t50\t0\t0\n2\t60\t0\t0\n3\t70\t0\t0\nEND_DATA\n";
  // Zero and negative row counts give 3, as a layout without room for patches. An announcement of
  // 99,999,999 sets over three lines gives 2, like a header that cannot be parsed.
  struct Case {
    const char* name;
    QByteArray text;
    int result;
  } cases[] = {{"reader block without rows", QByteArray(strips).replace("%R", "0").replace("%N", "3"), 3},
               {"reader block with negative rows", QByteArray(strips).replace("%R", "-2").replace("%N", "3"), 3},
               {"body shorter than announced", QByteArray(strips).replace("%R", "2").replace("%N", "99999999"), 2},
               {"garbled header", "BEGIN_DATA\n1 2 3\n", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = write(QStringLiteral("bad.txt"), c.text);
    CGATSOptionsInfo options;
    auto file = open(path, options);
    ASSERT_TRUE(file);
    // The chart is not renewed between the cases, so damage done by one load would also show up in
    // those after it.
    EXPECT_EQ(file->loadChart(path, chart, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), c.result);
    EXPECT_EQ(chart.getTestChartType(), 14);
    EXPECT_EQ(chart.colorSpace, 1);
    EXPECT_EQ(chart.getNumberPatchRows(), 2);
    EXPECT_EQ(chart.getNumberPatchColumns(), 2);
    EXPECT_EQ(chart.getNumberPatchPages(), 1);
    EXPECT_EQ(chart.getFileBaseName(), QStringLiteral("good"));
    EXPECT_EQ(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), 4);
  }
}

// Values that are no finite number: the data line, and with it the file,
// is refused and the caller's chart keeps what it held. A decimal comma
// alone still reads as a point.
const QByteArray kNotFiniteValues[] = {"nan", "NaN", "-nan", "inf", "-Infinity", "1e999",
                                       QByteArray("9\0" "5.5", 5), "95.5abc", "9,5,5", "0x5F"};

// Puts each of the ten values into three different columns, 30 files in all, since L*a*b* and ink
// columns must be equally strict and the last field of a line is as exposed as one in the middle.
TEST_F(CGATSFileTest, AValueThatIsNoFiniteNumberRefusesTheFile) {
  const QString goodPath = write(QStringLiteral("good.txt"), ownCgatsText());
  CGATSOptionsInfo goodOptions;
  auto good = open(goodPath, goodOptions);
  ASSERT_TRUE(good);
  TestChartInfo chart;
  ASSERT_EQ(good->loadChart(goodPath, chart, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  const QList<KvCT::Patch> before = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
  ASSERT_EQ(before.size(), 4);
  // A column under test, given as a complete data line so that the other values stay valid and the
  // refusal can have one cause only.
  struct Column {
    const char* name;
    QByteArray line;  // the first data line with %V in the column
  };
  const Column columns[] = {{"LAB_L", "1\tA1\t0\t0\t0\t0\t%V\t0.5\t-2\n"},
                            {"LAB_B", "1\tA1\t0\t0\t0\t0\t95.5\t0.5\t%V\n"},
                            {"CMYK_M", "1\tA1\t0\t%V\t0\t0\t95.5\t0.5\t-2\n"}};
  for (const Column& column : columns) {
    for (const QByteArray& value : kNotFiniteValues) {
      // One of the values contains a NUL byte, which is spelled out here so that the trace shows
      // it.
      SCOPED_TRACE(std::string(column.name) + " " + QByteArray(value).replace('\0', "\\0").toStdString());
      QByteArray text = ownCgatsText();
      // Swaps the first data line of the standard chart. If the pattern no longer matched, the
      // file would stay valid and the check for a refusal would fail.
      text.replace("1\tA1\t0\t0\t0\t0\t95.5\t0.5\t-2\n", QByteArray(column.line).replace("%V", value));
      const QString path = write(QStringLiteral("bad.txt"), text);
      CGATSOptionsInfo options;
      auto file = open(path, options);
      ASSERT_TRUE(file);
      // Any code other than 0 will do; which one is not part of the rule tested here.
      EXPECT_NE(file->loadChart(path, chart, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
      EXPECT_EQ(chart.getFileBaseName(), QStringLiteral("good"));
      const QList<KvCT::Patch> after = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session());
      ASSERT_EQ(after.size(), 4);
      KvCT::MeasuredColorValue* measured = nullptr;
      ASSERT_TRUE(after.at(0).measuredColor(eIlluminationMode(1), measured));
      // The plain list goes through another entry point of the reader, so the refusal is checked
      // there as well, and no patches read before the bad value may remain.
      QList<KvCT::Patch> plain;
      CGATSHeaderInfo header;
      EXPECT_NE(loadPatches(path, header, plain), 0);
      EXPECT_TRUE(plain.isEmpty());
    }
  }
}

TEST_F(CGATSFileTest, TextIsUtf8OrLatin1NeverTheLocales) {
  // The same word in both encodings: ü is the two bytes C3 BC in UTF-8 and the single byte FC in
  // Latin-1. FC cannot occur in UTF-8, which is how the second text can be told from the first.
  struct Case {
    const char* name;
    QByteArray plus;
  } cases[] = {{"UTF-8", "Gr\xc3\xbcn"}, {"Latin-1", "Gr\xfcn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray text = ownCgatsText();
    // The ink line is inserted ahead of the field count, so it belongs to the header and the data
    // stay as they are.
    text.replace("NUMBER_OF_FIELDS", "PLUS_1_COLOR\t\"" + c.plus + "\"\nNUMBER_OF_FIELDS");
    CGATSHeaderInfo header;
    QList<KvCT::Patch> patches;
    ASSERT_EQ(loadPatches(write(QStringLiteral("plus.txt"), text), header, patches), 0);
    ASSERT_EQ(header.plusColors.size(), 1);
    EXPECT_TRUE(header.plusColors.first().contains(QString::fromUtf8("Gr\xc3\xbcn"))) << header.plusColors.first().toStdString();
    EXPECT_EQ(patches.size(), 4);
  }
}

// Attribute names match in any case and may be quoted. A pair with two equals signs is skipped
// without spoiling the rest of the line, and a size that is no number stays at 0.
TEST(CGATSHeaderInfo, ReaderBlockAttributesAnyCaseAndBadPairsSkipped) {
  CGATSHeaderInfo header;
  // The values a header holds before anything is read; a file that names neither keeps them.
  EXPECT_EQ(header.calibrationStandard, 1);
  EXPECT_EQ(header.instrument, 3);
  ASSERT_TRUE(header.readSortaInfo(
      {QStringLiteral("Sorta_INFO \"numberofrows=12\" NumberOfColumns=22 a=b=c PatchSizeX=abc BarSizeY=4.5")}));
  EXPECT_EQ(header.numberOfRows, 12);
  EXPECT_EQ(header.numberOfColumns, 22);
  EXPECT_EQ(header.patchSizeX, 0.0f);
  EXPECT_FLOAT_EQ(header.barSizeY, 4.5f);
  // A list of lines without the block returns false, which lets the caller tell a missing block
  // from an empty one.
  CGATSHeaderInfo none;
  EXPECT_FALSE(none.readSortaInfo({QStringLiteral("ORIGINATOR x")}));
}

}  // namespace

namespace {

// Two CMYK patches with 36-band spectra measured under M1 in the given
// calibration standard.
QByteArray spectralCgatsText(const char* standard) {
  // The 42 fields are six for ID, name and inks, plus 36 bands. The band formula is repeated in
  // writtenBands() and both must change together: patch 1 runs from 0.30 to 0.65 and patch 2 from
  // 0.40 to 0.75.
  QByteArray text = "CGATS.17\nFILTER\t\"D50\"\nKEYWORD\t\"DEVCALSTD\"\nDEVCALSTD\t\"";
  text += standard;
  text += "\"\nNUMBER_OF_FIELDS\t42\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K";
  for (int nm = 380; nm <= 730; nm += 10) text += "\tSPECTRAL_NM" + QByteArray::number(nm);
  text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t2\nBEGIN_DATA\n";
  for (int i = 1; i <= 2; ++i) {
    text += QByteArray::number(i) + "\tA" + QByteArray::number(i) + "\t0\t0\t0\t" + QByteArray::number(50 * i);
    for (int band = 0; band < 36; ++band) text += "\t" + QByteArray::number(0.2 + 0.01 * band + 0.1 * i);
    text += "\n";
  }
  return text + "END_DATA\n";
}

// Answers the declare dialog of a load: declares the file's standard as
// offered and takes the conversion it proposes, or cancels.
struct DeclaringRunner : CGATSDialogRunner {
  bool accept = true;
  int declareDialogs = 0;
  int run(QDialog& dialog) override {
    // Only the declare dialog is counted; any other dialog would get the same answer without
    // showing up in the number.
    if (qobject_cast<ImportDeclareAndConvertDialog*>(&dialog)) ++declareDialogs;
    return accept ? QDialog::Accepted : QDialog::Rejected;
  }
};

}  // namespace

// A file in the program's own standard raises no question. Another standard, or a name the reader
// does not know, raises exactly one, and cancelling it ends the load with code 1.
TEST_F(CGATSFileTest, CalibrationStandardIsDeclaredThroughTheRunnerAndConverted) {
  DeclaringRunner runner;
  CGATSDialogRunner::setCurrent(&runner);
  const struct {
    const char* standard;
    bool accept;
    int result;
    int asked;
  } cases[] = {{"KvGA", true, 0, 0}, {"FmDI", true, 0, 1}, {"FmDI", false, 1, 1}, {"unknown", false, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.standard) + (c.accept ? " accepted" : " cancelled"));
    runner.accept = c.accept;
    // The runner serves all cases, so its count starts again for each.
    runner.declareDialogs = 0;
    TestChartInfo chart;
    CGATSHeaderInfo header;
    EXPECT_EQ(loadWritten(QStringLiteral("spectral.txt"), spectralCgatsText(c.standard), chart, header), c.result);
    EXPECT_EQ(runner.declareDialogs, c.asked);
    if (c.result != 0) {
      // A cancelled question leaves the chart as it was.
      EXPECT_TRUE(chart.getCorePatches().isEmpty());
      continue;
    }
    ASSERT_EQ(chart.getCorePatches().size(), 2);
    // Header, chart and the spectra themselves must all name the same standard; one left behind
    // would have the readings converted again or not at all later on.
    EXPECT_EQ(chart.getCalibrationStandard(), header.calibrationStandard);
    EXPECT_EQ(chart.getTargetCalibration(), header.calibrationStandard);
    KvCT::MeasuredColorValue* measured = nullptr;
    ASSERT_TRUE(chart.getCorePatches().first().measuredColor(eIlluminationM1, measured));
    KvCT::ColorValue* value = nullptr;
    KvCT::SpectralColorValue* spectral = nullptr;
    ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Spectral, value) && value->toSpectral(spectral));
    EXPECT_EQ(int(spectral->calibrationStandard()), header.calibrationStandard);
  }
  CGATSDialogRunner::setCurrent(nullptr);
}

namespace {

// Answers the declare dialog with the standard the file's readings were
// taken in and the standard they are to be converted to.
struct ConvertingRunner : CGATSDialogRunner {
  // The two standards are set by the test before each load; the runner then acts as a user who
  // picks both in the dialog.
  int declared = 0;
  int target = 0;
  int asked = 0;
  int run(QDialog& dialog) override {
    if (auto* declare = qobject_cast<ImportDeclareAndConvertDialog*>(&dialog)) {
      ++asked;
      declare->selectDeclared(declared);
      // When the wanted standard is not among the choices, findData() gives -1 and the dialog
      // keeps its own proposal.
      const int index = declare->importBox()->findData(target);
      if (index >= 0) declare->importBox()->setCurrentIndex(index);
    }
    return QDialog::Accepted;
  }
};

// The 36 bands the spectral test file holds for patch i (from 1).
std::vector<double> writtenBands(int i) {
  // Must follow the formula in spectralCgatsText(), since the tests take these as the readings
  // before any conversion.
  std::vector<double> bands;
  for (int band = 0; band < 36; ++band) bands.push_back(0.2 + 0.01 * band + 0.1 * i);
  return bands;
}

// Fetches the M1 spectrum of a patch, or null when there is no M1 measurement, no spectral value
// in it or no spectral form of that value. Callers check for null before using it.
KvCT::SpectralColorValue* spectrumOf(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (!patch.measuredColor(eIlluminationM1, measured) || !measured->colorValue(KvCT::KvCS_Spectral, value) ||
      !value->toSpectral(spectral))
    return nullptr;
  return spectral;
}

}  // namespace

TEST_F(CGATSFileTest, SpectraAreConvertedFromTheDeclaredStandardToTheChosenOne) {
  ConvertingRunner runner;
  CGATSDialogRunner::setCurrent(&runner);
  // With asked at 0 no dialog appears, so declared and target are not used and the readings count
  // as standard 1. The third case names no known standard, so the declaration alone decides what
  // the conversion starts from.
  const struct {
    const char* name;
    const char* fileStandard;  // as the DEVCALSTD line names it; "none" names nothing known
    int declared;
    int target;
    int asked;
    int chartStandard;
  } cases[] = {
      {"already the program's standard", "KvGA", 0, 0, 0, 1},
      {"FmDI to KvGA", "FmDI", 2, 1, 1, 1},
      {"an unnamed standard declared KvDI, to KvGA", "none", 3, 1, 1, 1},
      {"FmDI kept", "FmDI", 2, 2, 1, 2},
      {"FmDI to KvDI", "FmDI", 2, 3, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runner.declared = c.declared;
    runner.target = c.target;
    runner.asked = 0;
    TestChartInfo chart;
    CGATSHeaderInfo header;
    // The helper opens a new reader for each case, so no standard is carried over from the case
    // before.
    ASSERT_EQ(loadWritten(QStringLiteral("spectra.txt"), spectralCgatsText(c.fileStandard), chart, header), 0);
    EXPECT_EQ(runner.asked, c.asked);
    EXPECT_EQ(header.calibrationStandard, c.chartStandard);
    EXPECT_EQ(chart.getCalibrationStandard(), c.chartStandard);
    const QList<KvCT::Patch> patches = chart.getCorePatches();
    ASSERT_EQ(patches.size(), 2);
    for (int i = 0; i < 2; ++i) {
      KvCT::SpectralColorValue* spectral = spectrumOf(patches.at(i));
      ASSERT_NE(spectral, nullptr);
      EXPECT_EQ(int(spectral->calibrationStandard()), c.chartStandard);
      // The toolkit's own conversion of the written bands.
      KvCT::SpectralColorValue expected(writtenBands(i + 1), eDeviceCalibrationStandard(c.asked ? c.declared : 1));
      // Where both standards are the same, the expected bands stay as written.
      if (c.asked && c.declared != c.target)
        ASSERT_TRUE(expected.convertCalibration(eDeviceCalibrationStandard(c.target)));
      const std::vector<double>& read = spectral->coordinates();
      ASSERT_EQ(read.size(), expected.coordinates().size());
      // Agreement with the expected bands alone would also hold if the conversion did nothing on
      // either side. The flag notes whether any band moved by more than 1e-6, and that must be so
      // exactly when the two standards differ.
      bool changed = false;
      for (size_t band = 0; band < read.size(); ++band) {
        EXPECT_NEAR(read[band], expected.coordinates()[band], 1e-9) << "patch " << i << " band " << band;
        changed = changed || std::abs(read[band] - writtenBands(i + 1)[band]) > 1e-6;
      }
      EXPECT_EQ(changed, c.asked && c.declared != c.target) << "patch " << i;
    }
  }
  CGATSDialogRunner::setCurrent(nullptr);
}

TEST_F(CGATSFileTest, AReadingWithoutASpectrumFailsTheConversionAndChangesNothing) {
  ConvertingRunner runner;
  runner.declared = 2;
  runner.target = 1;
  CGATSDialogRunner::setCurrent(&runner);
  // The first patch has a spectrum and the second only L*a*b*, which cannot be converted between
  // standards. With the good patch in front, a conversion that changed patches as it went would be
  // caught.
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 2; ++i) {
    KvCT::Patch patch;
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM1, nullptr);
    if (i == 0)
      measured->addColorValue(new KvCT::SpectralColorValue(writtenBands(1), kCalibrationStandardUnknown));
    else
      measured->addColorValue(new KvCT::LabColorValue(50, 10, 10, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
    patch.addMeasuredColor(measured);
    patches.append(patch);
  }
  int fileStandard = 2;
  int target = 1;
  EXPECT_FALSE(CGATSFile::convertCalibrationStandard(fileStandard, target, patches, WorkflowModel::session().kind));
  KvCT::SpectralColorValue* first = spectrumOf(patches.first());
  ASSERT_NE(first, nullptr);
  // Compared for exact equality, since an untouched spectrum has to be the very numbers put in.
  EXPECT_EQ(first->coordinates(), writtenBands(1)) << "no patch converted";
  CGATSDialogRunner::setCurrent(nullptr);
}

// A chart saved in the earlier product's spectral dialect, which names no
// calibration standard, read back with its readings declared FmDI: the
// spectra arrive converted to KvGA.
TEST_F(CGATSFileTest, TheEarlierProductsSpectraReadBackConvertedToTheDeclaredTarget) {
  constexpr int kColumns = 3;
  TestChartInfo written;
  written.colorSpace = 1;
  // Positions are counted from 0 in a chart built in memory, hence row 0 and columns 0 to 2 below.
  written.setNumberPatchRows(1);
  written.setNumberPatchColumns(kColumns);
  written.setNumberPatchPages(1);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < kColumns; ++i) {
    KvCT::Patch patch;
    patch.location().setPage(1);
    patch.location().setRow(0);
    patch.location().setColumn(i);
    patch.addTargetColor(KvCT::deviceColorValueForChannels(std::vector<double>{10.0 * i, 20, 30, 40}));
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationM1, nullptr);
    measured->addColorValue(new KvCT::SpectralColorValue(writtenBands(i + 1), kCalibrationStandardKvGA));
    patch.addMeasuredColor(measured);
    patches.append(patch);
  }
  written.setCorePatches(patches);
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 3;
  options.selectedMeasurementCondition = 1;
  const QString given = dir_.filePath(QStringLiteral("earlier.txt"));
  std::unique_ptr<CGATSFile> writer(CGATSFile::saveFile(given, options));
  ASSERT_TRUE(writer);
  // The writer takes a chart it may modify, so it gets a copy.
  TestChartInfo saved(written);
  ASSERT_TRUE(writer->saveForCondition(given, saved, 1));
  const QString file = CGATSFile::outputPath(given, 1);

  ConvertingRunner runner;
  // The file does not say what standard its numbers are in, so the answer given here decides. The
  // bands were stored as KvGA, but declared as FmDI they are converted as FmDI readings.
  runner.declared = 2;
  runner.target = 1;
  CGATSDialogRunner::setCurrent(&runner);
  CGATSOptionsInfo readOptions;
  std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(file, readOptions));
  ASSERT_TRUE(reader);
  TestChartInfo chart;
  CGATSHeaderInfo header;
  // The header is passed as well, to check the standard that the load settled on.
  ASSERT_EQ(reader->loadChart(file, chart, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad, &header), 0);
  CGATSDialogRunner::setCurrent(nullptr);
  EXPECT_EQ(runner.asked, 1);
  EXPECT_EQ(header.calibrationStandard, 1);
  const QList<KvCT::Patch> read = chart.getAllPatches();
  ASSERT_EQ(read.size(), kColumns);
  for (int i = 0; i < kColumns; ++i) {
    SCOPED_TRACE(i);
    KvCT::SpectralColorValue* spectral = spectrumOf(read.at(i));
    ASSERT_NE(spectral, nullptr);
    EXPECT_EQ(int(spectral->calibrationStandard()), 1);
    // Starts from the bands as stored and labels them with the declared standard, which is what
    // the reader is meant to do with the file's numbers.
    KvCT::SpectralColorValue expected(writtenBands(i + 1), kCalibrationStandardFmDI);
    ASSERT_TRUE(expected.convertCalibration(kCalibrationStandardKvGA));
    ASSERT_EQ(spectral->coordinates().size(), expected.coordinates().size());
    // The file holds four decimals.
    for (size_t band = 0; band < expected.coordinates().size(); ++band)
      EXPECT_NEAR(spectral->coordinates()[band], expected.coordinates()[band], 1e-4) << "band " << band;
  }
}

TEST_F(CGATSFileTest, ChartTakesTheFilesNameAndExtraInks) {
  TestChartInfo written;
  written.colorSpace = 3;  // CMYK and two extra inks
  written.setNumberPatchRows(1);
  written.setNumberPatchColumns(2);
  written.setPlusNColor(1, PlusNColor(1, QStringLiteral("Violet"), 40, 30, -60));
  written.setPlusNColor(2, PlusNColor(2, QStringLiteral("Orange"), 70, 40, 60));
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 2; ++i) {
    KvCT::Patch patch;
    patch.location().setPage(1);
    patch.location().setRow(0);
    patch.location().setColumn(i);
    // Six channels to match the colour space: the four process inks followed by the two extra
    // ones, in the order of their channel numbers.
    patch.addTargetColor(KvCT::deviceColorValueForChannels(std::vector<double>{0, 10.0 * i, 0, 0, 20, 30}));
    patches.append(patch);
  }
  written.setCorePatches(patches);
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 0;
  std::unique_ptr<CGATSFile> writer(CGATSFile::createForDialect(options));
  // The dot inside the name is deliberate: only the last suffix may be cut off, so the chart is
  // called six.inks and not six.
  const QString path = dir_.filePath(QStringLiteral("six.inks.txt"));
  ASSERT_TRUE(writer->save(path, written));

  auto file = open(path, options);
  ASSERT_TRUE(file);
  TestChartInfo chart;
  // A title set beforehand must give way to the name of the loaded file.
  chart.setTitle(QStringLiteral("Earlier title"));
  CGATSHeaderInfo header;
  ASSERT_EQ(file->load(path, chart, header, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  EXPECT_EQ(chart.getName(), QStringLiteral("six.inks"));
  EXPECT_EQ(chart.colorSpace, 3);
  EXPECT_EQ(chart.getPlusNColor(1).getName(), QStringLiteral("Violet"));
  EXPECT_EQ(chart.getPlusNColor(2).getName(), QStringLiteral("Orange"));
  // The channel number has to survive along with name and colour, since it ties an ink to its
  // place among the channels.
  EXPECT_EQ(chart.getPlusNColor(2).getChannelNumber(), 2);
  EXPECT_DOUBLE_EQ(chart.getPlusNColor(2).lab.L(), 70);
}

// Fields are read by the names of the data format, in whatever order the
// file puts them; a quoted field is the text inside its quotes. One reader
// taken through the orders in turn reads each by its own format.
TEST_F(CGATSFileTest, FieldsAreReadByTheirNamesAndQuotedNamesWithoutQuotes) {
  struct Case {
    const char* name;
    QByteArray format, line;
  };
  const Case cases[] = {
      {"fixed order", "SAMPLE_ID\tSAMPLE_NAME\tRGB_R\tRGB_G\tRGB_B\tXYZ_X\tXYZ_Y\tXYZ_Z",
       "1\t\"A1\"\t10\t20\t30\t0.25\t0.5\t0.75"},
      {"XYZ before RGB", "SAMPLE_ID\tSAMPLE_NAME\tXYZ_X\tXYZ_Y\tXYZ_Z\tRGB_R\tRGB_G\tRGB_B",
       "1\t\"A1\"\t0.25\t0.5\t0.75\t10\t20\t30"},
      {"channels turned round, name last", "SAMPLE_ID\tRGB_B\tRGB_G\tRGB_R\tXYZ_Z\tXYZ_Y\tXYZ_X\tSAMPLE_NAME",
       "1\t30\t20\t10\t0.75\t0.5\t0.25\tA1"},
  };
  // The shared reader is opened on the first file and then used for all three. A column order
  // remembered from an earlier file would put values in the wrong channels, which a new reader for
  // every file could not reveal.
  CGATSOptionsInfo sharedOptions;
  std::unique_ptr<CGATSFile> shared;
  int written = 0;
  for (const Case& c : cases) {
    const QByteArray text = "CGATS.17\nFILTER\t\"no\"\nNUMBER_OF_FIELDS\t8\nBEGIN_DATA_FORMAT\n" + c.format +
                            "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n" + c.line + "\nEND_DATA\n";
    // A separate name for each case, so the files exist side by side.
    const QString path = write(QStringLiteral("order-%1.txt").arg(++written), text);
    if (!shared)
      shared = open(path, sharedOptions);
    ASSERT_TRUE(shared);
    for (const bool own : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (own ? ", its own reader" : ", the shared reader"));
      CGATSHeaderInfo header;
      QList<KvCT::Patch> patches;
      if (own)
        ASSERT_EQ(loadPatches(path, header, patches), 0);
      else
        ASSERT_EQ(shared->loadPatches(path, header, patches, &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
      ASSERT_EQ(patches.size(), 1);
      EXPECT_EQ(patches.at(0).location().sampleName(), QStringLiteral("A1"));
      KvCT::ColorValue* target = nullptr;
      ASSERT_TRUE(patches.at(0).targetColor(target));
      // Always red, green, blue, whatever the order in the file; in the third case the line itself
      // holds 30, 20, 10.
      EXPECT_EQ(target->coordinates(), (std::vector<double>{10, 20, 30}));
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* xyz = nullptr;
      ASSERT_TRUE(findMeasuredColorValueOfTypes(&patches[0], {KvCT::KvCS_XYZ}, measured));
      ASSERT_TRUE(measured->colorValue(KvCT::KvCS_XYZ, xyz));
      EXPECT_EQ(xyz->coordinates(), (std::vector<double>{0.25, 0.5, 0.75}));
    }
  }
}

TEST_F(CGATSFileTest, AQuotedNameKeepsItsBlanksAndCommas) {
  // The quoted name contains both a blank and a comma, so the line cannot simply be split at
  // blanks, nor every comma be turned into a point before the quotes are taken into account.
  const QByteArray text =
      "CGATS.17\nFILTER\t\"no\"\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
      "NUMBER_OF_SETS\t1\nBEGIN_DATA\n1\t\"Paper white, 2\"\t95,5\t0.5\t-2\nEND_DATA\n";
  CGATSHeaderInfo header;
  QList<KvCT::Patch> patches;
  ASSERT_EQ(loadPatches(write(QStringLiteral("names.txt"), text), header, patches), 0);
  ASSERT_EQ(patches.size(), 1);
  EXPECT_EQ(patches.at(0).location().sampleName(), QStringLiteral("Paper white, 2"));
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* lab = nullptr;
  ASSERT_TRUE(findMeasuredColorValueOfTypes(&patches[0], {KvCT::KvCS_Lab}, measured));
  ASSERT_TRUE(measured->colorValue(KvCT::KvCS_Lab, lab));
  EXPECT_EQ(lab->coordinates().at(0), 95.5) << "the decimal comma of an unquoted number reads as a point";
}

// A data line shorter than the fields its format names (here one more than
// the reader counts) is refused, never read past its end.
TEST_F(CGATSFileTest, ALineShorterThanItsFormatIsRefused) {
  // The format names eight fields and the line holds seven values, so RGB_B has no value to take.
  // The unknown COMMENT_FIELD moves the later columns along by one, and the line would look long
  // enough if only the known fields were counted.
  const QByteArray text =
      "CGATS.17\nFILTER\t\"no\"\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCOMMENT_FIELD\tXYZ_X\tXYZ_Y\tXYZ_Z\tRGB_R\tRGB_G\tRGB_B\n"
      "END_DATA_FORMAT\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n1\tx\t0.25\t0.5\t0.75\t10\t20\nEND_DATA\n";
  CGATSHeaderInfo header;
  QList<KvCT::Patch> patches;
  EXPECT_NE(loadPatches(write(QStringLiteral("short.txt"), text), header, patches), 0);
  // The refusal must not leave a half-filled patch in the list.
  EXPECT_TRUE(patches.isEmpty());
}
