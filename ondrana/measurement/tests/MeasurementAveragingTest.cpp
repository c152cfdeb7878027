// Averaging measurement files of one chart and the CGATS exchange of the
// measurement model, through the program's own document and CGATS classes.
#include "formats/cgats/CGATSFile.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "core/ColorValue.h"
#include "widgets/ConfirmationMessage.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "measurement/tests/MeasurementModelTestSupport.h"
#include "widgets/TabDelimitedFileDialog.h"
#include "app/tests/MainFrameTestPages.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "formats/cxf3/tests/CxfImportTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <cmath>
#include <memory>

namespace averagingtest {

// Makes a colour value of the given space with its coordinates set. Where the factory makes none
// for the space the result is null, and the callers here pass it on without looking, so ask for
// spaces the factory knows.
KvCT::ColorValue* madeValue(KvCT::KvColorSpace space, const std::vector<double>& coordinates) {
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(space);
  if (value) value->setCoordinates(coordinates);
  return value;
}

// Four inks from 0 to 100 in whole numbers: patch 9 gets 63, 16, 59 and 27 (117, 261 and 27 taken
// modulo 101). As 101 is prime, patches 0 to 100 all differ, so an exchanged pair shows. Patch 0
// is zero in every ink.
std::vector<double> cmykOf(int i) {
  return {double((i * 7) % 101), double((i * 13) % 101), double((i * 29) % 101), double((i * 3) % 101)};
}

// A smooth reflectance of the patch, scaled by level.
std::vector<double> reflectance(int patch, double level) {
  // The result is proportional to level, and the averaging tests rest on that: the mean of several
  // files of one patch is this same curve at the mean of their levels. The phase of 0.9 per patch
  // gives neighbouring patches different curves.
  std::vector<double> values;
  for (int i = 0; i < 36; ++i) values.push_back(level * (0.3 + 0.2 * std::sin(0.17 * i + patch * 0.9)));
  return values;
}

// The tests fill this by position, as in {12, 1.0, 2} for twelve patches at level 1.0 under
// standard 2. A field added or moved before the end changes what those lists mean, often without
// an error from the compiler.
struct ChartShape {
  int patches = 12;
  double level = 1.0;            // spectra scaled by this
  int standard = 1;              // calibration standard of the readings
  // Patch 0 has no ink of its own, so the shift is the whole of its cyan value: 0.2 here gives a
  // target of 0.2, 0, 0, 0.
  double targetShift = 0.0;      // added to patch 0's cyan target
  QList<eIlluminationMode> conditions{eIlluminationM0, eIlluminationM2};
};

// Builds the patches in index order, each with one CMYK target and one spectrum per condition of
// the shape. The same shape gives the same patches again, so a test can compute an expected
// reading from reflectance() alone.
QList<KvCT::Patch> measuredPatches(const ChartShape& shape) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < shape.patches; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    std::vector<double> target = cmykOf(i);
    if (i == 0) target[0] += shape.targetShift;
    patch.addTargetColor(madeValue(KvCT::KvCS_CMYK, target));
    for (eIlluminationMode condition : shape.conditions) {
      auto* measured = new KvCT::MeasuredColorValue(condition, &patch);
      // M0 readings lie a tenth above those of the other conditions, so a reading filed under the
      // wrong condition misses its expected value. At level 1.2 the M0 spectra are made at 1.32
      // and the M2 spectra at 1.2.
      const double conditionLevel = shape.level * (condition == eIlluminationM0 ? 1.1 : 1.0);
      measured->addColorValue(madeValue(KvCT::KvCS_Spectral, reflectance(i, conditionLevel)));
      patch.addMeasuredColor(measured);
    }
    patches.append(patch);
  }
  return patches;
}

// Replaces the chart's core patches with those of the shape and marks the chart as CMYK (1). A
// test that wants another colour space on the record has to set it after this call.
void fillChart(TestChartInfo& chart, const ChartShape& shape) {
  chart.colorSpace = 1;
  chart.setMeasurementDevice(3);
  chart.setPatches(measuredPatches(shape), KvCT::kPatchKindCore);
  chart.setCalibrationStandard(shape.standard, WorkflowKind::PrinterProfilePro);
}

// Gives -1 when the patch has no reading or no spectrum for the condition. The made reflectances
// are positive, so a missing reading fails the comparison instead of passing for a low value.
double spectralValue(const KvCT::Patch& patch, eIlluminationMode condition, int band) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* spectrum = nullptr;
  if (!patch.measuredColor(condition, measured) || !measured->colorValue(KvCT::KvCS_Spectral, spectrum)) return -1;
  return spectrum->coordinates().at(band);
}

// A measurement file of the shape, as a measurement page saves it.
QString measurementFile(const QString& folder, const QString& name, const ChartShape& shape) {
  // The chart and its model are local, so making a file leaves the record under test alone. The
  // base name of the file matters too: the refusals quote it after "File1:" and "File2:".
  TestChartInfo chart;
  fillChart(chart, shape);
  MeasurementModel writer(nullptr, &chart);
  const QString path = QDir(folder).filePath(name);
  // An ASSERT cannot stand in a function that returns a value, so a failed save is noted here and
  // the path is returned all the same; the test then fails again where it reads the file.
  EXPECT_TRUE(writer.saveMeasurementFile(path)) << name.toStdString();
  return path;
}

// The inherited chart_ and model_ play the page's record, on which the operations under test work,
// and folder_ takes the files. saved() leaves that record alone, while exportedM0() and
// fillRecord() overwrite it.
class MeasurementAveraging : public measurementtest::PrinterWorkflowTest {
 protected:
  QString saved(const QString& name, const ChartShape& shape) { return measurementFile(folder_, name, shape); }
  // A 12-patch chart's M0 readings exported as "<base>_M0.txt"; its path.
  QString exportedM0(const QString& base) {
    // The export goes through the fixture's own model, so whatever chart_ held is lost. Tests that
    // check an untouched record call fillRecord() after this, not before.
    fillChart(chart_, ChartShape{12});
    CGATSOptionsInfo options;
    options.writeM0Only = true;
    EXPECT_TRUE(model_->exportCgatsFiles(QDir(folder_).filePath(base + ".txt"), options));
    return QDir(folder_).filePath(base + "_M0.txt");
  }

  // The record before an operation that must leave it alone.
  void fillRecord() { fillChart(chart_, ChartShape{7, 0.5}); }
  // Seven patches at level 0.5 match none of the files the tests offer, so a record replaced even
  // in part shows in the count or in the reading. The ASSERT leaves this helper only; the calling
  // test runs on.
  void expectRecordUntouched() {
    ASSERT_EQ(chart_.getCorePatches().size(), 7);
    EXPECT_NEAR(spectralValue(chart_.getCorePatches().at(3), eIlluminationM2, 5), reflectance(3, 0.5)[5], 1e-6);
  }

};

TEST_F(MeasurementAveraging, ThreeFilesGiveTheirMean) {
  // The levels 1.0, 1.2 and 1.4 have the mean 1.2, the level the expected spectra are made at
  // below.
  const QStringList paths{saved("a.mxf", {12, 1.0}), saved("b.mxf", {12, 1.2}), saved("c.mxf", {12, 1.4})};
  QSignalSpy updated(model_.get(), &MeasurementModel::sgTestChartInfoUpdated);
  QSignalSpy calibration(model_.get(), &MeasurementModel::sgSetMeasurementCalibration);
  // Text left from an earlier call must not survive a success, so the string starts filled and has
  // to come back empty.
  QString error = QStringLiteral("stale");
  ASSERT_TRUE(model_->averageMeasurementFiles(paths, error)) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  ASSERT_EQ(chart_.getCorePatches().size(), 12);
  for (int i : {0, 5, 11})
    for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM2}) {
      // The same factor as in measuredPatches(): the M0 mean is expected at 1.2 * 1.1 = 1.32, the
      // M2 mean at 1.2.
      const double scale = condition == eIlluminationM0 ? 1.1 : 1.0;
      EXPECT_NEAR(spectralValue(chart_.getCorePatches().at(i), condition, 7), reflectance(i, 1.2 * scale)[7], 1e-4);
    }
  EXPECT_EQ(chart_.getFileBaseName(), QStringLiteral("MultipleFilesAveraged"));
  EXPECT_EQ(chart_.getCalibrationStandard(), 1);
  // Three files were read, yet the page is told once, of the finished mean and of its calibration
  // standard.
  EXPECT_EQ(updated.count(), 1);
  ASSERT_EQ(calibration.count(), 1);
  EXPECT_EQ(calibration.first().first().toInt(), 1);
}

// The saved average is pinned byte for byte (the creation stamps aside), so
// that a faster reading or summing of the files cannot change what is
// written.
TEST_F(MeasurementAveraging, TheSavedAverageKeepsItsBytes) {
  // The levels add up to 3.65, whose third has no finite decimal form, so a change in the
  // precision of the sum has digits to show in.
  const QStringList paths{saved("a.mxf", {12, 1.0}), saved("b.mxf", {12, 1.2}), saved("c.mxf", {12, 1.45})};
  QString error;
  ASSERT_TRUE(model_->averageMeasurementFiles(paths, error)) << error.toStdString();
  const QString path = QDir(folder_).filePath("average.mxf");
  ASSERT_TRUE(model_->saveMeasurementFile(path));
  QString text = QString::fromUtf8(vdt::test::readFile(path));
  // The stamp differs from run to run and would change the hash; the element stays, emptied, so
  // that its presence still counts.
  text.replace(QRegularExpression(QStringLiteral("<cc:CreationDate>[^<]*</cc:CreationDate>")),
               QStringLiteral("<cc:CreationDate/>"));
  // The hash covers the made data as well: a change to cmykOf(), reflectance() or fillChart()
  // alters it without any change in the program. On a mismatch the start of the text is printed
  // for comparison.
  EXPECT_EQ(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().toStdString(),
            "18efb326fe142a7fa842ac0df02077b538fb4105e4b2dcb05e6011eec4c88555")
      << text.left(2000).toStdString();
}

// More files than the threads reading ahead: every file counts once, in the
// order given, and a late file that does not fit is named against the first.
TEST_F(MeasurementAveraging, MoreFilesThanReadingThreadsKeepTheirOrder) {
  // With 8 threads this makes 10 files at levels 0.6 to 1.05, whose sum 8.25 gives the mean 0.825.
  // Every file has its own level, so one left out or counted twice moves the mean.
  const int count = QThread::idealThreadCount() + 2;
  QStringList paths;
  double levels = 0;
  for (int i = 0; i < count; ++i) {
    const double level = 0.6 + 0.05 * i;
    paths << saved(QStringLiteral("f%1.mxf").arg(i), {12, level});
    levels += level;
  }
  QString error;
  ASSERT_TRUE(model_->averageMeasurementFiles(paths, error)) << error.toStdString();
  ASSERT_EQ(chart_.getCorePatches().size(), 12);
  EXPECT_NEAR(spectralValue(chart_.getCorePatches().at(3), eIlluminationM2, 5), reflectance(3, levels / count)[5], 1e-4);

  // Only the last file is exchanged, so the misfit comes after all the others, yet the message
  // must still name the first file, f0, as the one it is measured against.
  paths.last() = saved(QStringLiteral("short.mxf"), {11});
  EXPECT_FALSE(model_->averageMeasurementFiles(paths, error));
  EXPECT_TRUE(error.endsWith(QStringLiteral("Expected: 12\nFound: 11\n\nFile1: f0\nFile2: short"))) << error.toStdString();
}

TEST_F(MeasurementAveraging, OneFileIsItsOwnMeasurement) {
  QString error;
  // A list of one file is accepted and gives that file's readings back at their own level.
  ASSERT_TRUE(model_->averageMeasurementFiles({saved("one.mxf", {12, 0.8})}, error));
  EXPECT_NEAR(spectralValue(chart_.getCorePatches().at(4), eIlluminationM2, 3), reflectance(4, 0.8)[3], 1e-4);
}

TEST_F(MeasurementAveraging, DifferentPatchCountsAreRefusedAndTheRecordKept) {
  fillRecord();
  const QStringList paths{saved("hundred.mxf", {100}), saved("ninety-nine.mxf", {99})};
  QSignalSpy updated(model_.get(), &MeasurementModel::sgTestChartInfoUpdated);
  QString error;
  EXPECT_FALSE(model_->averageMeasurementFiles(paths, error));
  EXPECT_EQ(error, QStringLiteral("Cannot average measurement files.\nAll files must have the same number of patches."
                                  "\n\nExpected: 100\nFound: 99\n\nFile1: hundred\nFile2: ninety-nine"));
  // A refusal sends no update, so the page has no reason to redraw a record that did not change.
  EXPECT_EQ(updated.count(), 0);
  expectRecordUntouched();
}

TEST_F(MeasurementAveraging, TargetsMustAgreeWithinATenth) {
  // The two shifts lie on either side of the tenth: patch 0's cyan is 0 in the first file and 0.05
  // or 0.2 in the second.
  struct Case {
    double shift;
    bool averages;
  };
  for (const Case& c : {Case{0.05, true}, Case{0.2, false}}) {
    // Filled anew in each round, because the round that averages replaces the record.
    fillRecord();
    const QStringList paths{saved("first.mxf", {12}), saved("second.mxf", {12, 1.0, 1, c.shift})};
    QString error;
    EXPECT_EQ(model_->averageMeasurementFiles(paths, error), c.averages) << c.shift;
    if (!c.averages) {
      EXPECT_EQ(error, QStringLiteral("Cannot average measurement files.\nAll files must have the same target values "
                                      "in the same order.\n\nFile1: first\nFile2: second"));
      expectRecordUntouched();
    }
  }
}

TEST_F(MeasurementAveraging, CalibrationStandardsMustAgree) {
  fillRecord();
  // The user declares the second file's standard and keeps it.
  cxfimporttest::ScriptedQuestions questions;
  questions.acceptWith(2, 2);
  QString error;
  // The two shapes agree in patch count, level and targets, so the standard, 1 against 2, is the
  // one thing left to refuse.
  EXPECT_FALSE(model_->averageMeasurementFiles({saved("kvga.mxf", {12, 1.0, 1}), saved("fmdi.mxf", {12, 1.0, 2})}, error));
  EXPECT_EQ(error, QStringLiteral("Cannot average measurement files.\nAll files must use the same calibration.\n\n"
                                  "File1: kvga\nFile2: fmdi"));
  expectRecordUntouched();
}

TEST_F(MeasurementAveraging, FilesThatDoNotOpenOrReadAreNamed) {
  cxfimporttest::RecordedMessages messages;
  fillRecord();
  const QString missing = QDir(folder_).filePath("missing.mxf");
  const QString damaged = QDir(folder_).filePath("damaged.mxf");
  // The text breaks off inside an open element, so the file exists and can be opened but is not
  // well-formed XML.
  vdt::test::writeFile(damaged, QByteArray("<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/"
                                           "CxF3-core\"><cc:FileInformation>"));
  const QString good = saved("good.mxf", {12});
  for (const QString& bad : {missing, damaged}) {
    QString error;
    // The good file stands first, so the failure comes when there is already something to average;
    // the record must stay as it was even then.
    EXPECT_FALSE(model_->averageMeasurementFiles({good, bad}, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error opening CxF file: \n\n")) ||
                error.startsWith(QStringLiteral("Error reading CxF file: \n\n")))
        << error.toStdString();
    // These messages end with the full path as it was given, unlike the averaging refusals, which
    // quote base names.
    EXPECT_TRUE(error.endsWith(bad)) << error.toStdString();
    expectRecordUntouched();
  }
  QString error;
  EXPECT_FALSE(model_->averageMeasurementFiles({}, error));
  EXPECT_EQ(error, QStringLiteral("Cannot average measurement files.\n"));
  expectRecordUntouched();
}

// ---- CGATS

// The number of data sets LittleCMS's IT8 parser finds; -1 when it refuses
// the file.
int lcmsSetCount(const QString& path) {
  // A second parser, independent of the program's own CGATS reader, so a mistake shared by its
  // writer and reader would still be noticed. The handle is ours to free once the count is read.
  cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path).constData());
  if (!it8) return -1;
  const int sets = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
  cmsIT8Free(it8);
  return sets;
}

TEST_F(MeasurementAveraging, EachConditionOfTheFirstPatchIsExportedUnlessOnlyM0IsAsked) {
  fillChart(chart_, ChartShape{12});
  const QString path = QDir(folder_).filePath("export.txt");
  CGATSOptionsInfo options;
  ASSERT_TRUE(model_->exportCgatsFiles(path, options));
  for (const QString& name : {"export_M0.txt", "export_M2.txt"}) {
    const QString file = QDir(folder_).filePath(name);
    ASSERT_TRUE(QFileInfo::exists(file)) << name.toStdString();
    EXPECT_EQ(lcmsSetCount(file), 12) << name.toStdString();
    // Removed so that the next export starts from an empty place: an M2 file left here would fail
    // the check that M0 alone is written.
    QFile::remove(file);
  }
  options.writeM0Only = true;
  ASSERT_TRUE(model_->exportCgatsFiles(path, options));
  EXPECT_TRUE(QFileInfo::exists(QDir(folder_).filePath("export_M0.txt")));
  EXPECT_FALSE(QFileInfo::exists(QDir(folder_).filePath("export_M2.txt")));

  // Nothing to write: M0 only of a chart read in M2 alone, or no patches.
  fillChart(chart_, ChartShape{12, 1.0, 1, 0, {eIlluminationM2}});
  // The options still ask for M0 only, and this chart has M2 readings alone, so the export reports
  // failure.
  EXPECT_FALSE(model_->exportCgatsFiles(QDir(folder_).filePath("m2.txt"), options));
  chart_.clearPatches();
  EXPECT_FALSE(model_->exportCgatsFiles(path, options));
}

TEST_F(MeasurementAveraging, AnExportedConditionReadsBack) {
  const QString back = exportedM0("back");
  // Emptied first, so the twelve patches found afterwards can only have come from the file.
  chart_.clearPatches();
  QSignalSpy loaded(model_.get(), &MeasurementModel::sgMeasurementFileLoaded);
  QSignalSpy view(model_.get(), &MeasurementModel::sgUpdateView);
  ASSERT_EQ(model_->loadCgatsFile(back), 0);
  ASSERT_EQ(chart_.getCorePatches().size(), 12);
  // The expected level is 1.1 since the file holds the M0 readings of a chart made at level 1.0.
  EXPECT_NEAR(spectralValue(chart_.getCorePatches().at(6), eIlluminationM0, 10), reflectance(6, 1.1)[10], 1e-3);
  EXPECT_EQ(loaded.count(), 1);
  EXPECT_GE(view.count(), 1);
}

TEST_F(MeasurementAveraging, CarriageReturnFilesReadThroughAPrivateCopy) {
  const QString file = exportedM0("cr");
  QByteArray text = vdt::test::readFile(file);
  // The order matters: pairs become single line feeds first, then those become carriage returns.
  // Replacing the line feeds straight away would turn each pair into two carriage returns, an
  // empty line after every row.
  text.replace("\r\n", "\n").replace('\n', '\r');
  vdt::test::writeFile(file, text);
  chart_.clearPatches();
  ASSERT_EQ(model_->loadCgatsFile(file), 0);
  EXPECT_EQ(chart_.getCorePatches().size(), 12);
  // The user's file stays as it was; no copy is left beside it.
  EXPECT_EQ(vdt::test::readFile(file), text);
  // The folder is searched for names holding "cr_M0", so a copy left under a name made from the
  // file's own would count as a second.
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files).filter(QStringLiteral("cr_M0")).size(), 1);
}

TEST_F(MeasurementAveraging, UnreadableCgatsFilesLeaveTheRecord) {
  cxfimporttest::RecordedMessages messages;
  fillRecord();
  const QString absent = QDir(folder_).filePath("absent.txt");
  // The result tells the failures apart: 5 for a file that cannot be opened, 2 for text that is no
  // CGATS, 0 for success.
  EXPECT_EQ(model_->loadCgatsFile(absent), 5);
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_EQ(messages.texts.first(), QStringLiteral("Error opening CGATS file: \n\n%1.").arg(absent));
  expectRecordUntouched();
  // Text that is no CGATS, and a body shorter than its header announces.
  const QString foreign = QDir(folder_).filePath("foreign.txt");
  vdt::test::writeFile(foreign, "not a measurement file\n");
  EXPECT_EQ(model_->loadCgatsFile(foreign), 2);
  expectRecordUntouched();
  const QString cut = exportedM0("cut");
  QByteArray text = vdt::test::readFile(cut);
  // The last match is needed, as END_DATA also begins the END_DATA_FORMAT line further up.
  text.truncate(text.lastIndexOf("END_DATA"));
  // The text now ends with the line feed of the last row. Searching from the byte before it finds
  // the end of the row above, so one row goes: the header announces 12 and 11 remain.
  text.truncate(text.lastIndexOf('\n', text.size() - 2));
  vdt::test::writeFile(cut, text);
  // exportedM0() put its twelve patches on the record, so the seven must be back before the check.
  fillRecord();
  EXPECT_NE(model_->loadCgatsFile(cut), 0);
  expectRecordUntouched();
}

// Answers the next OK/Cancel box and keeps its text.
void answerNextBox(QMessageBox::StandardButton button, QString* text) {
  // Call this before the step that opens the box: that step blocks in the box's own event loop,
  // where the timer then fires. One call answers one box, and the string must live until then.
  QTimer::singleShot(0, [button, text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    *text = box->text();
    box->button(button)->click();
  });
}

TEST_F(MeasurementAveraging, DecliningAnotherColourSetupKeepsTheRecord) {
  const QString cmyk = exportedM0("cmyk");
  // The page now holds an RGB workflow's chart.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 0);
  // fillRecord() marks the chart as CMYK, so the RGB mark has to follow it; the other way round
  // the file would fit and no question would come.
  fillRecord();
  chart_.colorSpace = 0;
  QString text;
  answerNextBox(QMessageBox::Cancel, &text);
  // Cancel gives 1, and neither the chart's colour space nor the workflow's may have moved by
  // then.
  EXPECT_EQ(model_->loadCgatsFile(cmyk), 1);
  EXPECT_EQ(text, QStringLiteral("The document cmyk_M0 could not be loaded into this workflow. The data uses a "
                                 "different color setup."));
  expectRecordUntouched();
  EXPECT_EQ(chart_.colorSpace, 0);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 0);

  // OK changes to the file's colour setup.
  QSignalSpy initialize(model_.get(), &MeasurementModel::sgInitializePatches);
  // The first answer was used up by the first load, so a second is set for this one.
  answerNextBox(QMessageBox::Ok, &text);
  EXPECT_EQ(model_->loadCgatsFile(cmyk), 0);
  EXPECT_EQ(chart_.getCorePatches().size(), 12);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1);
  EXPECT_EQ(initialize.count(), 1);
}

// ---- The same exchange on the program's own measurement model, in printer
// profiling entered as the program enters it.

class MeasurementExchangeInFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = world.makeFrame();
    frame->startWorkflow(WorkflowKind::PrinterProfilePro, 1);
    // Taken once the workflow has started, as the frame's own model is the one to test. The
    // pointer is borrowed: nothing here deletes it, and it is not to be used after the frame is
    // gone.
    model = gMeasurementModel;
    ASSERT_TRUE(model && model->testChartInfo());
    folder = vdt::test::makeTempFolder(QStringLiteral("exchange"));
    // The frame's notes (the discontinued-instrument warning among them),
    // answered OK and kept.
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      // The runner stands in for showing the box, so no test waits for a click.
      notes << box.text();
      return int(QMessageBox::Ok);
    });
  }
  void TearDown() override {
    // The runner holds a pointer to this fixture and writes to its notes, so it is taken out
    // before the fixture goes.
    ConfirmationMessage::setRunner({});
    frame.reset();
  }

  // Declared before the frame it makes, so that it is destroyed after it.
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame;
  MeasurementModel* model = nullptr;
  QString folder;
  QStringList notes;
};

TEST_F(MeasurementExchangeInFrame, AveragedRefusedExportedAndReadBack) {
  // A reference to the model's own record, so each later check sees what the last operation left
  // there.
  TestChartInfo& chart = *model->testChartInfo();
  // Three files dropped together give their mean.
  QString error;
  ASSERT_TRUE(model->averageMeasurementFiles({measurementFile(folder, "one.mxf", {40, 1.0}),
                                              measurementFile(folder, "two.mxf", {40, 1.3}),
                                              measurementFile(folder, "three.mxf", {40, 1.6})},
                                             error))
      << error.toStdString();
  EXPECT_EQ(chart.getFileBaseName(), QStringLiteral("MultipleFilesAveraged"));
  ASSERT_EQ(chart.getCorePatches().size(), 40);
  EXPECT_NEAR(spectralValue(chart.getCorePatches().at(9), eIlluminationM2, 20), reflectance(9, 1.3)[20], 1e-4);

  // 100 and 99 patches: refused, the mean stays.
  EXPECT_FALSE(model->averageMeasurementFiles(
      {measurementFile(folder, "hundred.mxf", {100}), measurementFile(folder, "ninety-nine.mxf", {99})}, error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot average measurement files.\nAll files must have the same "
                                              "number of patches.")));
  EXPECT_EQ(chart.getCorePatches().size(), 40);
  EXPECT_EQ(chart.getFileBaseName(), QStringLiteral("MultipleFilesAveraged"));

  // M0 and M2 in the program's own spectral dialect, one file each, that
  // LittleCMS reads; the M2 file reads back into the chart.
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 0;
  ASSERT_TRUE(model->exportCgatsFiles(QDir(folder).filePath("mean.txt"), options));
  EXPECT_EQ(lcmsSetCount(QDir(folder).filePath("mean_M0.txt")), 40);
  EXPECT_EQ(lcmsSetCount(QDir(folder).filePath("mean_M2.txt")), 40);
  ASSERT_EQ(model->loadCgatsFile(QDir(folder).filePath("mean_M2.txt")), 0);
  // The files were made with a discontinued instrument, whose name the export
  // kept: reading them back warns once that the data are reformatted.
  ASSERT_EQ(notes.size(), 1);
  EXPECT_TRUE(notes[0].contains(QStringLiteral("which is no longer supported"))) << notes[0].toStdString();
  ASSERT_EQ(chart.getCorePatches().size(), 40);
  EXPECT_NEAR(spectralValue(chart.getCorePatches().at(9), eIlluminationM2, 20), reflectance(9, 1.3)[20], 1e-3);

  // Tab-delimited text of the ink values and L*a*b* round-trips.
  const QString text = QDir(folder).filePath("mean-tab.txt");
  TabDelimitedInfo tabOptions;
  tabOptions.writeLab = true;
  {
    // The block ends the writing before the reading starts: the stream, declared last, is
    // destroyed first and flushes into the file while it is open, then the file closes. Without it
    // the reader could find the text cut short.
    TabDelimitedFileDialog writer(&chart, &tabOptions);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream stream(&file);
    ASSERT_TRUE(writer.writeTabDelimitedData(stream));
  }
  TestChartInfo back;
  // The reading chart starts without patches and is told that the columns are CMYK inks.
  back.colorSpace = 1;
  TabDelimitedFileDialog reader(&back, &tabOptions);
  ASSERT_EQ(reader.readTabDelimitedData(text, &back, false), 0);
  ASSERT_EQ(back.getCorePatches().size(), 40);
  KvCT::ColorValue* ink = nullptr;
  ASSERT_TRUE(back.getCorePatches().at(9).targetColor(ink));
  // Compared exactly, which works because the inks are whole numbers (63, 16, 59, 27) that lose
  // nothing when written as text.
  EXPECT_EQ(ink->coordinates(), cmykOf(9));
}

}  // namespace averagingtest
