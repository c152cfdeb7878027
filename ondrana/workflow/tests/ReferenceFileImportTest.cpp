/*
 * Runs the reference chart import from the load button to the finished chart, for CGATS files,
 * tab-delimited text, Tessvane XML and reference measurement files. A test writes a file, and
 * press stores the path and filter that the replaced file chooser will answer before it triggers
 * the import. The outcome is then read from the step signal, the collected message boxes and the
 * workflow's chart. The workflow instance, the session's colour space and the dialog hooks live
 * outside the fixture, so SetUp puts them in place and TearDown removes the hooks again.
 */
#include "app/ProgramRegistration.h"
#include "measurement/MeasureReferenceChartWorkflow.h"

#include "formats/cgats/CGATSDialogRunner.h"
#include "formats/cgats/CGATSFile.h"
#include "widgets/ImportDeclareAndConvertDialog.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "measurement/ReferenceFileDialog.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Four CMYK patches with L*a*b* measured under M1, on two rows and two
// columns; extra header lines go before the data format.
QByteArray importCgats(const QByteArray& extraHeader = QByteArray(), const char* space = "CMYK") {
  // Exactly "RGB" gives three device fields; any other text gives the four CMYK ones.
  const bool rgb = QByteArray(space) == "RGB";
  QByteArray fields = rgb ? "RGB_R\tRGB_G\tRGB_B" : "CMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K";
  QByteArray device = rgb ? "10\t20\t30" : "10\t20\t30\t40";
  // The extra header is followed directly by BEGIN_DATA_FORMAT, so it must end with its own line
  // break when it is not empty.
  QByteArray text = "CGATS.17\nFILTER\t\"D50\"\nDEVCALSTD\t\"KvGA\"\n" + extraHeader +
                    "BEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\t" + fields +
                    "\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t4\nBEGIN_DATA\n";
  const char* names[] = {"A1", "A2", "B1", "B2"};
  // All four patches carry the same colours and differ just in id and name, for example "1 A1 10
  // 20 30 40 50 0 0" with tabs between.
  for (int i = 0; i < 4; ++i)
    text += QByteArray::number(i + 1) + "\t" + names[i] + "\t" + device + "\t50\t0\t0\n";
  return text + "END_DATA\n";
}

// A chart whose numbers disagree: 6 rows by 4 columns is 24 patches a page, two strips make 48,
// but 50 sets are declared and written.
QByteArray importInconsistentCgats() {
  QByteArray text =
      "CGATS.17\nFILTER\t\"no\"\nDEVCALSTD\t\"KvGA\"\nNumberOfStrips\t2\n"
      "Sorta_INFO\t\"NumberOfRows=6\" \"NumberOfColumns=4\"\n"
      "BEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\nEND_DATA_FORMAT\n"
      "NUMBER_OF_SETS\t50\nBEGIN_DATA\n";
  // Ten names to a letter: i = 0 gives A1, i = 9 gives A10 and i = 49 gives E10.
  for (int i = 0; i < 50; ++i)
    text += QStringLiteral("%1\t%2%3\t0\t0\t0\t0\n").arg(i + 1).arg(QChar('A' + i / 10)).arg(i % 10 + 1).toUtf8();
  return text + "END_DATA\n";
}

// A variant of the format without a CGATS.17 line, with SampleID in place of SAMPLE_ID and with a
// gap ratio in the header. The import has to accept it and settles on instrument kind 5, where the
// plain file gives 3.
QByteArray importGravenor5() {
  QByteArray text =
      "LGOROWLENGTH\t2\nGAPTOPATCHRATIO\t0.3\nFILTER\t\"UV\"\nDEVCALSTD\t\"KvGA\"\n"
      "BEGIN_DATA_FORMAT\nSampleID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
      "NUMBER_OF_SETS\t4\nBEGIN_DATA\n";
  const char* names[] = {"A1", "A2", "B1", "B2"};
  for (int i = 0; i < 4; ++i) text += QByteArray::number(i + 1) + "\t" + names[i] + "\t0\t0\t0\t0\t50\t0\t0\n";
  return text + "END_DATA\n";
}

// One page of 2 rows by 3 columns, so 6 patches, with device values but no measured colours. The
// targetName attribute ends up as the chart's title.
QByteArray importTessvane() {
  QByteArray text =
      "<?xml version=\"1.0\"?>\n<root colorSpace=\"CMYK\" targetName=\"Tessvane\">\n"
      "<patchSpec patchHeight=\"7\" patchWidth=\"7\" intendedInstrument=\"Qe\"/>\n<pages>\n"
      "<targetPage totalPatches=\"6\" Priority=\"Row\" Rows=\"2\" Columns=\"3\" index=\"1\">\n";
  // The ink case in the table below replaces the end of the last patch line together with the
  // closing page tag. Changing the quotes or the line break here would make that replacement find
  // nothing.
  for (int i = 0; i < 6; ++i) text += "<patchSpec Patch_ID=\"" + QByteArray::number(i + 1) + "\" deviceValues=\"1 2 3 4\"/>\n";
  return text + "</targetPage>\n</pages>\n</root>\n";
}

const char* const kCgatsFilter = "Gravenor5 CGATS files (*.txt)";
const char* const kTdtFilter = "Tab Delimited Text files (TDT) (*.txt)";

// The load's calibration question for files that name no standard: KvGA
// declared, nothing converted.
struct DeclaringKvGA : CGATSDialogRunner {
  int run(QDialog& dialog) override {
    // The dialog is never shown, so the test does not wait for a user. Dialogs of another class
    // are accepted with whatever they hold.
    if (auto* declare = qobject_cast<ImportDeclareAndConvertDialog*>(&dialog)) declare->selectDeclared(1);
    return QDialog::Accepted;
  }
};

// Stands in for the user: it answers the file chooser and the calibration dialog, and keeps the
// messages that would have been shown.
class ReferenceFileImportTest : public ::testing::Test {
 protected:
  // Must stand being called more than once on the same object, since the table test calls it again
  // for each case to start without the chart of the case before.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    CGATSDialogRunner::setCurrent(&runner_);
    // The second argument is the session's colour space. With 1 the CMYK charts are accepted and
    // an RGB chart is refused.
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
    registerProgramServices();  // the measure-chart workflows stand with their pages
    WorkFlow::createInstance(WorkflowKind::MeasureReferenceChart);
    workflow_ = MeasureReferenceChartWorkflow::getInstance();
    ASSERT_NE(workflow_, nullptr);
    workflow_->setMismatchCheckEnabled(false);
    // Boxes are recorded in the order they appear, so a test can check both their number and their
    // sequence.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString&, const QString& text) {
      messages_.append({kind, text});
    });
    ReferenceFileDialog::setChooser([this](QWidget*, const QString& title, const QString& folder,
                                           const QString& filters, QString* selected) {
      ++asked_;
      title_ = title;
      folder_ = folder;
      filters_ = filters;
      // The pointer works in both directions: on entry it holds the filter the import proposes, on
      // return the one the user picked. It has to be read before the next line overwrites it.
      offeredFilter_ = *selected;
      *selected = answerFilter_;
      return answerPath_;
    });
  }
  void TearDown() override {
    // The hooks refer to this fixture object and to its runner. Left in place, they would be
    // called after the object is gone.
    MessagePresenter::setPresenter({});
    ReferenceFileDialog::setChooser({});
    CGATSDialogRunner::setCurrent(nullptr);
  }
  // Returns the full path. A file of the same name is overwritten, and the data is complete on
  // return because the QFile closes as it goes out of scope.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    // An EXPECT and not an ASSERT, since gtest's fatal checks return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Presses Load on the step with the user answering path and filter;
  // returns whether step 8 was marked done.
  bool press(int step, const QString& path, const QString& filter) {
    answerPath_ = path;
    answerFilter_ = filter;
    // The spy has to exist before the button is pressed, as it records just what is emitted after
    // its creation.
    QSignalSpy green(workflow_, SIGNAL(sgWorkflowStepSetGreen(Step, bool)));
    workflow_->onImportButtonPressed(toStep(step));
    // An import that never reports on the step counts as not done. The check also keeps last()
    // away from an empty list.
    if (green.isEmpty()) return false;
    // If the step is reported several times, the final report is the one that counts.
    const QList<QVariant> last = green.last();
    EXPECT_EQ(last.at(0).value<Step>(), Step::Measurement);
    return last.at(1).toBool();
  }
  // Returns a list of its own, so a test can keep the patches of one import and look at them after
  // another.
  QList<KvCT::Patch> core() { return workflow_->testChartInfo().getPatches(QStringLiteral("Core"), WorkflowModel::session()); }
  // The last error box: readers may show their own before the import's.
  QString errorText() const {
    QString last;
    // Warnings are passed over, so a refusal told by a warning alone gives an empty string here.
    for (const auto& [kind, text] : messages_)
      if (kind == MessagePresenter::Kind::Critical) last = text;
    return last;
  }

  DeclaringKvGA runner_;
  // The directory and the files written into it are deleted together with the fixture, so tests
  // cannot see each other's files.
  QTemporaryDir dir_;
  MeasureReferenceChartWorkflow* workflow_ = nullptr;
  QList<QPair<MessagePresenter::Kind, QString>> messages_;
  // Counts the chooser calls, which shows whether a step asked for a file at all.
  int asked_ = 0;
  QString title_, folder_, filters_, offeredFilter_;
  QString answerPath_, answerFilter_;
};

TEST_F(ReferenceFileImportTest, FilterListTitleAndFolderPerStep) {
  // An empty path is a cancelled chooser. Nothing is loaded, but the title, folder and filters it
  // was given have been recorded.
  press(8, QString(), QString());
  EXPECT_EQ(title_, QStringLiteral("Select reference measurement"));
  EXPECT_TRUE(folder_.contains(QStringLiteral("MeasureReferenceMeasurements")));
  EXPECT_EQ(filters_, QStringLiteral("Gravenor5 CGATS files (*.txt);;Reference Measurement Files (*.rmxf);;"
                                     "Tab Delimited Text files (TDT) (*.txt)"));
  EXPECT_EQ(offeredFilter_, QStringLiteral("Measurement Files (*.rmxf)"));
  press(57, QString(), QString());
  EXPECT_EQ(title_, QStringLiteral("Select reference patch set"));
  EXPECT_TRUE(folder_.contains(QStringLiteral("PatchSets")));
  EXPECT_EQ(offeredFilter_, QString());
  EXPECT_EQ(filters_, QStringLiteral("Gravenor5 CGATS files (*.txt);;Reference Measurement Files (*.rmxf);;"
                                     "Tessvane XML files (*.xml);;Tab Delimited Text files (TDT) (*.txt)"));
  // Step 9 has no file to load, so the button must not open the chooser and the count stays as it
  // was.
  const int before = asked_;
  press(9, QString(), QString());
  EXPECT_EQ(asked_, before);
}

TEST_F(ReferenceFileImportTest, CancelStoresTheFilterAndChangesNothingElse) {
  workflow_->testChartInfo().setTitle(QStringLiteral("before"));
  // The filter is stored for this workflow kind and step even though no file was chosen.
  EXPECT_FALSE(press(8, QString(), QString::fromLatin1(kTdtFilter)));
  EXPECT_EQ(WorkflowSettings::instance()->lastMeasurementFilter(WorkflowKind::MeasureReferenceChart, Step::Measurement),
            QString::fromLatin1(kTdtFilter));
  press(8, QString(), QString::fromLatin1(kCgatsFilter));
  // The second press is offered the filter stored by the first one, and then stores its own answer
  // in its place.
  EXPECT_EQ(offeredFilter_, QString::fromLatin1(kTdtFilter));
  EXPECT_EQ(WorkflowSettings::instance()->lastMeasurementFilter(WorkflowKind::MeasureReferenceChart, Step::Measurement),
            QString::fromLatin1(kCgatsFilter));
  EXPECT_EQ(workflow_->testChartInfo().getTitle(), QStringLiteral("before"));
  EXPECT_TRUE(messages_.isEmpty());
}

// One row of the table test: a file to write, the filter to answer, and what the import should
// leave behind.
struct ImportCase {
  const char* name;
  const char* file;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  QByteArray (*content)();
  const char* filter;
  bool green;
  // The start of the one error box, empty for none.
  QString error;
  int patches;
  // Compared just for imports that succeed; the refused cases carry 0 as a filler.
  int instrument;
};

TEST_F(ReferenceFileImportTest, ResultsByFileKindAndContent) {
  const QString inconsistent =
      QStringLiteral("File data has inconsistent patch count.\n\nChart dimensions:\t6 rows, 4 columns, 2 pages.\n"
                     "Patches implied:\t24 per page (48 total).\nPatches declared:\t50 total.");
  // For .txt names the answered filter picks the reader, which is why REF.TXT appears twice with
  // different results. Other extensions go by the name: chart.XML is read as Tessvane XML although
  // the CGATS filter was answered. A %1 in an error stands for the full path, filled in by the
  // loop.
  const ImportCase cases[] = {
      {"own CGATS, upper-case name", "REF.TXT", [] { return importCgats(); }, kCgatsFilter, true, {}, 4, 3},
      {"CGATS with the reader block", "reader.txt",
       [] { return importCgats("Sorta_INFO\t\"NumberOfRows=2\" \"NumberOfColumns=2\" \"PatchSizeX=8\"\n"); },
       kCgatsFilter, true, {}, 4, 11},
      {"earlier product's CGATS with the gap keyword", "g5.txt", importGravenor5, kCgatsFilter, true, {}, 4, 5},
      {"CR-only line ends", "cr.txt", [] { return importCgats().replace('\n', '\r'); }, kCgatsFilter, true, {}, 4, 3},
      {"CRLF line ends", "crlf.txt", [] { return importCgats().replace("\n", "\r\n"); }, kCgatsFilter, true, {}, 4, 3},
      {"inconsistent patch count", "count.txt", importInconsistentCgats, kCgatsFilter, false,
       QStringLiteral("Cannot accept CGATS file: \n\n%1 \n\n") + inconsistent, 0, 0},
      {"CGATS without data", "empty.txt", [] { return QByteArray("BEGIN_DATA_FORMAT\nCMYK_C\nEND_DATA_FORMAT\n"); },
       kCgatsFilter, false, QStringLiteral("Error reading CGATS file: \n\n%1."), 0, 0},
      {"a reference target without its data", "it8.txt", [] { return QByteArray("IT8.7/2\nBEGIN_DATA_FORMAT\n"); },
       kCgatsFilter, false, QStringLiteral("Error reading CGATS file: \n\n%1."), 0, 0},
      // The box gives the reason the reader names.
      {"CGATS of spectra on no grid and no other colour", "offgrid.txt",
       [] {
         // The two bands at 740 and 750 nm lie above the 400 to 700 nm needed, and there is no
         // L*a*b* to fall back on. The field count is right (1 id, 4 inks, 2 bands make 7), so
         // that cannot be the cause of the refusal.
         return QByteArray("CGATS.17\nNUMBER_OF_FIELDS\t7\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\t"
                           "SPECTRAL_NM740\tSPECTRAL_NM750\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n"
                           "1\t0\t0\t0\t0\t0.5\t0.5\nEND_DATA\n");
       },
       kCgatsFilter, false,
       QStringLiteral("Error reading CGATS file: \n\n%1.\n\nThe CGATS file holds no patch measurements: its spectral "
                      "fields (2 bands from 740 to 750 nm) lie on no grid that gives 400 to 700 nm, and it holds no "
                      "other colour of its patches."),
       0, 0},
      {"a reference target, which this import does not take", "q60.txt",
       [] {
         // This one is complete and readable, so it is refused with "Cannot accept", whereas the
         // cut-off target above fails with "Error reading".
         return QByteArray(
             "IT8.7/2\nORIGINATOR\t\"Varnholt\"\nFILTER\t\"no\"\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
             "NUMBER_OF_SETS\t2\nBEGIN_DATA\n1\t50\t0\t0\n2\t60\t1\t1\nEND_DATA\n");
       },
       kCgatsFilter, false,
       QStringLiteral("Cannot accept CGATS file: \n\n%1 \n\nIt is not in the format generated by Gravenor5 CGATS."), 0, 0},
      {"CGATS read as tab-delimited text", "REF.TXT", [] { return importCgats(); }, kTdtFilter, false, {}, 0, 0},
      {"unknown extension", "notes.csv", [] { return QByteArray("a,b\n"); }, kCgatsFilter, false,
       QStringLiteral("Unrecognized file extension:\n\n%1"), 0, 0},
      {"unreadable reference measurement", "bad.rmxf", [] { return QByteArray("<nothing/>"); }, kCgatsFilter, false,
       QStringLiteral("Error opening reference measurement file: \n\n%1."), 0, 0},
      {"Tessvane XML read by name from step 8", "chart.XML", importTessvane, kCgatsFilter, true, {}, 6, 3},
      // The box gives the reason, as the log does.
      {"broken Tessvane XML", "broken.xml", [] { return QByteArray("<root colorSpace=\"Lab\"><pages/></root>"); },
       kCgatsFilter, false, QStringLiteral("Error opening Tessvane XML file: \n\n%1.\n\nUnsupported color space"), 0,
       0},
      {"Tessvane XML with an ink of 150 %", "ink.xml",
       [] { return importTessvane().replace("deviceValues=\"1 2 3 4\"/>\n</targetPage>",
                                            "deviceValues=\"150 2 3 4\"/>\n</targetPage>"); },
       kCgatsFilter, false,
       QStringLiteral("Error opening Tessvane XML file: \n\n%1.\n\nPatch 6 refused: the device value 150 lies outside "
                      "0 to 100; the Tessvane XML file is not read."),
       0, 0},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand so that each case starts with an empty chart. Otherwise a refused case would
    // still show the patches of the last accepted one, and its expected 0 would fail.
    SetUp();
    const QString path = write(QString::fromLatin1(c.file), c.content());
    const bool green = press(8, path, QString::fromLatin1(c.filter));
    EXPECT_EQ(green, c.green);
    const QString error = errorText();
    if (c.error.isEmpty()) {
      EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    } else {
      // Converted to std::string so that gtest prints a mismatch as readable text.
      EXPECT_EQ(error.toStdString(), c.error.arg(path).toStdString());
    }
    EXPECT_EQ(core().size(), c.patches);
    if (c.green) EXPECT_EQ(workflow_->testChartInfo().instrumentKind(), c.instrument);
    // SetUp does not empty this list. Without the clearing, a successful case after a refused one,
    // such as chart.XML after bad.rmxf, would find the older error.
    messages_.clear();
  }
}

// The L*a*b* of the patch's measurement of the condition.
std::vector<double> labOf(const KvCT::Patch& patch, int condition) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* lab = nullptr;
  // The order matters: the measurement pointer is followed only once the first call has filled it.
  // A patch lacking either value gives an empty list, which fails the caller's comparison instead
  // of ending the program.
  if (!patch.measuredColor(eIlluminationMode(condition), measured) || !measured->colorValue(KvCT::KvCS_Lab, lab))
    return {};
  return lab->coordinates();
}

// Reference sheets written the way other programs write them: a 24-patch
// sheet (SAMPLE_ID and L*a*b*) of a target no kind names, and a 50-patch
// passport-style sheet whose names (SAT1, WBP1, NEU8) are no row letters.
// Each becomes the reference chart, laid out by names of the row-and-column
// form or else in file order, every patch with its L*a*b* and its name.
TEST_F(ReferenceFileImportTest, ReferenceSheetsOfOtherProgramsBecomeTheReferenceChart) {
  QStringList questions;
  // Answers yes to every question and keeps its text, so that the number and wording can be
  // checked.
  MessagePresenter::setAsker([&questions](QWidget*, const QString&, const QString& text) {
    questions << text;
    return true;
  });
  struct Case {
    const char* file;
    int patches, rows, columns;
    // A patch's name, its place counted from 0 and its L*a*b*.
    int index;
    const char* name;
    int row, column;
    std::vector<double> lab;
  };
  // The first sheet is filled along its rows: index 7 is row 1, column 1 of 6 columns (1 * 6 + 1).
  // The second has names that give no place, so file order runs down the columns: index 32 is row
  // 0 of column 4 with 8 rows (4 * 8 + 0). Its 50 patches leave 14 of the 64 places empty.
  const Case cases[] = {
      {"checker24-reference.txt", 24, 4, 6, 7, "B2", 1, 1, {40.60, 10.90, -45.20}},
      {"passport50-reference.txt", 50, 8, 8, 32, "SAT1", 0, 4, {47.50, 68.20, 47.90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // SetUp is not repeated in this loop, so the second sheet is imported over the chart of the
    // first, and the records have to be emptied here.
    messages_.clear();
    questions.clear();
    // The macro must expand to a string literal, because it is joined with the "/" at compile
    // time.
    const QString path = QStringLiteral(CGATS_FOREIGN_DATA "/") + QLatin1String(c.file);
    EXPECT_TRUE(press(8, path, QString::fromLatin1(kCgatsFilter)));
    EXPECT_TRUE(errorText().isEmpty()) << errorText().toStdString();
    // The sheet names no device values: the user confirms the workflow's.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Does it contain measurements of CMYK patches?")));
    const TestChartInfo& chart = workflow_->testChartInfo();
    EXPECT_EQ(chart.getNumberPatchRows(), c.rows);
    EXPECT_EQ(chart.getNumberPatchColumns(), c.columns);
    EXPECT_EQ(chart.getNumberPatchPages(), 1);
    // Kept in a named list, since the location reference taken below points into it.
    const QList<KvCT::Patch> patches = core();
    ASSERT_EQ(patches.size(), c.patches);
    const KvCT::PatchLocation& at = patches.at(c.index).location();
    EXPECT_EQ(at.sampleName(), QString::fromLatin1(c.name));
    EXPECT_EQ(at.row(), c.row);
    EXPECT_EQ(at.column(), c.column);
    // Measured as the user answered the load's question (M0).
    EXPECT_EQ(labOf(patches.at(c.index), 0), c.lab);
    // The case checks a single patch closely; this loop makes sure that no other patch lies below
    // the last row or has lost its L*a*b*.
    for (const KvCT::Patch& patch : patches) {
      EXPECT_LT(patch.location().row(), c.rows) << patch.location().sampleName().toStdString();
      EXPECT_EQ(labOf(patch, 0).size(), 3u) << patch.location().sampleName().toStdString();
    }
  }
  // The asker refers to the local question list, and TearDown does not reset it, so it is removed
  // here.
  MessagePresenter::setAsker({});
}

TEST_F(ReferenceFileImportTest, RefusedCgatsLeavesTheChartAsItWas) {
  // The tests of a refused file need a loaded chart to compare with, so a failure at this point
  // ends the test.
  ASSERT_TRUE(press(8, write(QStringLiteral("first.txt"), importCgats()), QString::fromLatin1(kCgatsFilter)));
  const int rows = workflow_->testChartInfo().getNumberPatchRows();
  // An RGB chart in a CMYK workflow: the colour-space check refuses it after
  // the reader has read it.
  EXPECT_FALSE(press(8, write(QStringLiteral("rgb.txt"), importCgats({}, "RGB")), QString::fromLatin1(kCgatsFilter)));
  EXPECT_TRUE(errorText().startsWith(QStringLiteral("Chart not loaded."))) << errorText().toStdString();
  EXPECT_EQ(workflow_->testChartInfo().colorSpace, 1);
  EXPECT_EQ(workflow_->testChartInfo().getFileBaseName(), QStringLiteral("first"));
  EXPECT_EQ(workflow_->testChartInfo().getNumberPatchRows(), rows);
  const QList<KvCT::Patch> kept = core();
  ASSERT_EQ(kept.size(), 4);
  KvCT::ColorValue* target = nullptr;
  ASSERT_TRUE(kept.first().targetColor(target));
  // Four values mean that the CMYK target is still there; the refused file would have given three.
  EXPECT_EQ(target->coordinates().size(), 4u);
  messages_.clear();
  // A second kind of refusal, by patch count this time, must keep the same four patches and not
  // the 50 of the file.
  EXPECT_FALSE(press(8, write(QStringLiteral("count.txt"), importInconsistentCgats()), QString::fromLatin1(kCgatsFilter)));
  EXPECT_EQ(core().size(), 4);
}

TEST_F(ReferenceFileImportTest, TessvaneFlagFollowsTheImportKind) {
  EXPECT_FALSE(workflow_->importedFromTessvaneXml());
  ASSERT_TRUE(press(57, write(QStringLiteral("chart.xml"), importTessvane()), QStringLiteral("Tessvane XML files (*.xml)")));
  EXPECT_TRUE(workflow_->importedFromTessvaneXml());
  EXPECT_EQ(workflow_->testChartInfo().getTitle(), QStringLiteral("Tessvane"));

  // Tab-delimited text leaves the flag alone.
  QTimer::singleShot(0, [] {
    if (auto* asked = qobject_cast<QDialog*>(QApplication::activeModalWidget())) asked->accept();
  });
  // Each line holds four device values followed by L*a*b*, seven numbers in all.
  ASSERT_TRUE(press(8, write(QStringLiteral("tdt.txt"), "1 2 3 4 50 0 0\n5 6 7 8 60 1 1\n9 9 9 9 70 2 2\n"),
                    QString::fromLatin1(kTdtFilter)));
  EXPECT_TRUE(workflow_->importedFromTessvaneXml());
  EXPECT_EQ(core().size(), 3);
  // The text gives no layout. Its three patches end up on a grid of 2 by 2, with one place left
  // over.
  EXPECT_EQ(workflow_->testChartInfo().getNumberPatchColumns(), 2);
  EXPECT_EQ(workflow_->testChartInfo().getNumberPatchRows(), 2);

  // A CGATS import, unlike tab-delimited text, clears the flag again.
  ASSERT_TRUE(press(8, write(QStringLiteral("ref.txt"), importCgats()), QString::fromLatin1(kCgatsFilter)));
  EXPECT_FALSE(workflow_->importedFromTessvaneXml());
}

// The reader leaves the workflow's colour space to the import, which gives it
// the chart's once the whole file is read, and keeps it on a refused file.
TEST_F(ReferenceFileImportTest, ATessvaneImportGivesTheWorkflowTheChartsColourSpaceOnlyWhenItIsRead) {
  // SetUp chose 1, which is also what the CMYK chart gives. Starting from 0 makes it visible when
  // the import changes the value.
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 0);
  // The root names a colour space but holds no pages, so the file is refused after that name could
  // already have been read.
  EXPECT_FALSE(press(57, write(QStringLiteral("short.xml"), "<?xml version=\"1.0\"?>\n<root colorSpace=\"CMYK\"></root>\n"),
                     QStringLiteral("Tessvane XML files (*.xml)")));
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 0);
  ASSERT_TRUE(press(57, write(QStringLiteral("chart.xml"), importTessvane()), QStringLiteral("Tessvane XML files (*.xml)")));
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1);
}

TEST_F(ReferenceFileImportTest, TabDelimitedRefusalsAreWarningsAndKeepTheChart) {
  ASSERT_TRUE(press(8, write(QStringLiteral("first.txt"), importCgats()), QString::fromLatin1(kCgatsFilter)));
  // This file is never written, so it cannot be opened at all. The next one opens, but its single
  // line has three numbers where seven are needed.
  EXPECT_FALSE(press(8, dir_.filePath(QStringLiteral("absent.txt")), QString::fromLatin1(kTdtFilter)));
  EXPECT_FALSE(press(8, write(QStringLiteral("bad.txt"), "1 2 3\n"), QString::fromLatin1(kTdtFilter)));
  // Exactly two boxes also means that the successful import before them showed none.
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_EQ(messages_.at(0).first, MessagePresenter::Kind::Warning);
  EXPECT_EQ(messages_.at(0).second, QStringLiteral("Unable to load Tab Delimited Text measurement"));
  EXPECT_EQ(messages_.at(1).second, QStringLiteral("Invalid Tab Delimited Text measurement file."));
  EXPECT_EQ(core().size(), 4);
}

TEST_F(ReferenceFileImportTest, LineEndsThatStayUnreadableAfterOneCopyAreRefused) {
  // A first line holding the keywords of a whole header reads as carriage
  // returns alone, also in the copy: one copy is tried, then the warning.
  const QString path = write(QStringLiteral("stuck.txt"), "DESCRIPTOR CREATED INSTRUMENTATION\n" + importCgats());
  EXPECT_FALSE(press(8, path, QString::fromLatin1(kCgatsFilter)));
  // A single box shows that the import gave up after one copy and did not ask or warn again.
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_.at(0).first, MessagePresenter::Kind::Warning);
  EXPECT_EQ(messages_.at(0).second, QStringLiteral("Cannot load CGATS file stuck.txt"));
  EXPECT_TRUE(core().isEmpty());
}

TEST_F(ReferenceFileImportTest, CarriageReturnCopyGoesOnceLoaded) {
  const QString path = write(QStringLiteral("mac.txt"), importCgats().replace('\n', '\r'));
  // The converted copy has this name in the reader's private folder.
  const QString copy = CGATSFile::copyWithUnixLineEnds(path);
  ASSERT_FALSE(copy.isEmpty());
  // The copy made by the test has to go before the import runs, so that the last check speaks
  // about the import's own copy.
  ASSERT_TRUE(QFile::remove(copy));
  ASSERT_TRUE(press(8, path, QString::fromLatin1(kCgatsFilter)));
  EXPECT_EQ(core().size(), 4);
  EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(ReferenceFileImportTest, PagesFollowThePatchCountOverRowsTimesColumns) {
  // Twenty patches without locations on a three-by-three reader sheet.
  QByteArray text =
      "CGATS.17\nFILTER\t\"no\"\nDEVCALSTD\t\"KvGA\"\nNumberOfStrips\t1\n"
      "Sorta_INFO\t\"NumberOfRows=3\" \"NumberOfColumns=3\"\n"
      "BEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t20\nBEGIN_DATA\n";
  // There is no SAMPLE_NAME field, so the places have to come from the order of the sets and the
  // sheet size.
  for (int i = 0; i < 20; ++i) text += QByteArray::number(i + 1) + "\t1\t2\t3\t4\n";
  text += "END_DATA\n";
  ASSERT_TRUE(press(8, write(QStringLiteral("twenty.txt"), text), QString::fromLatin1(kCgatsFilter)));
  EXPECT_EQ(workflow_->testChartInfo().getNumberPatchRows(), 3);
  EXPECT_EQ(workflow_->testChartInfo().getNumberPatchColumns(), 3);
  // A page holds 3 * 3 = 9 patches, so 20 need three pages, the last with 2. The header's single
  // strip does not limit this.
  EXPECT_EQ(workflow_->testChartInfo().getNumberPatchPages(), 3);
  EXPECT_EQ(workflow_->testChartInfo().instrumentKind(), 11);
  // Locations count from 0 once the chart is accepted.
  int smallestRow = 99;
  // The start value of 99 lies above any row of this sheet, so an empty chart would leave it
  // unchanged and fail the check.
  for (const KvCT::Patch& patch : core()) smallestRow = std::min(smallestRow, patch.location().row());
  EXPECT_EQ(smallestRow, 0);
}

TEST_F(ReferenceFileImportTest, ReaderGeometryReachesTheMeasurementModel) {
  ASSERT_TRUE(press(8,
                    write(QStringLiteral("reader.txt"),
                          importCgats("Sorta_INFO\t\"NumberOfRows=2\" \"NumberOfColumns=2\" \"PatchSizeX=8\"\n")),
                    QString::fromLatin1(kCgatsFilter)));
  // The geometry is parsed from the Sorta_INFO header by the reader and has to be passed on to the
  // model that the workflow holds, not just to the chart.
  const ChartReaderGeometry& geometry = workflow_->measurementModel()->storedChartGeometry();
  EXPECT_EQ(geometry.NumberOfRows, 2);
  EXPECT_EQ(geometry.NumberOfColumns, 2);
  EXPECT_FLOAT_EQ(geometry.PatchSizeX, 8.0f);
  // Condition 1 is M1, following the header's FILTER of D50.
  EXPECT_EQ(workflow_->testChartInfo().getSelectedMeasurementCondition(), 1);
}

}  // namespace
