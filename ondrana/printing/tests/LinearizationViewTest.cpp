// The linearisation page: result files written from the printer measurement
// model and taken back, CGATS texts, refused names and files, the step
// buttons' Save and Import; and through the program's main frame a result
// saved by the page reopened in a fresh process, which then starts the
// printer profiling on that linearisation.
#include "printing/LinearizationForm.h"
#include "assets/AssetView.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"
#include "printing/LinearizationView.h"

#include "app/tests/MainFrameTestPages.h"

#include "formats/cgats/CGATSOptionsInfo.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "app/MainFrame.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "patchsets/PatchSetModel.h"
#include "core/TestChartInfo.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace linearizationtest {

// A measured CMYK ramp: targets with an L*a*b* reading under M0 and M2.
void fillMeasuredRamp(TestChartInfo& chart, int count) {
  // Every patch gets one target and two readings, so the chart counts as measured under M0 and M2
  // without any instrument.
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    // The ramp covers 0 to 100 % evenly with both ends included: 11 patches step by 10, 21 by 5
    // and 5 by 25. The count must be at least 2, because a count of 1 would divide by zero.
    const double tone = 100.0 * i / (count - 1);
    patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{tone, 0, 0, 0}));
    // The readings follow the tone in a straight line. At 50 % cyan the M0 reading is L* 75, a*
    // -15, b* -25; the M2 reading below is one L* lower, so the two conditions can be told apart.
    patch.addMeasuredColor(eIlluminationM0, new KvCT::LabColorValue(95 - 0.4 * tone, -0.3 * tone, -0.5 * tone, 1, 0));
    patch.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(94 - 0.4 * tone, -0.3 * tone, -0.5 * tone, 1, 0));
    patches.append(patch);
  }
  // The same colour space number that the page tests and the frame tests give to the workflow. The
  // CGATS test sets the workflow to 0 instead to provoke a mismatch.
  chart.colorSpace = 1;
  chart.setMeasurementDevice(1);
  chart.setPatches(patches, KvCT::kPatchKindCore);
  chart.setCalibrationStandard(1, WorkflowKind::PrinterProfilePro);
}

// A measured ramp of 11 patches in a model of its own, and a folder for
// the files it writes.
struct WrittenRamp {
  // The constructor body runs after all members are built, so the ramp goes into a chart that the
  // writer already points to.
  WrittenRamp() { fillMeasuredRamp(chart, 11); }
  TestChartInfo chart;
  // Declared after the chart because it is built with the chart's address, and therefore also
  // destroyed before it.
  MeasurementModel writer{nullptr, &chart};
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("linearization"));
};

// One message handed to the presenter, kept so that a test can count the messages and compare
// their words.
struct Box {
  MessagePresenter::Kind kind;
  QString title;
  QString text;
};

// Boxes, questions and file dialogs answered without blocking.
struct Answers {
  // The hooks are static and the presenter and chooser capture this object, so it must stay where
  // it was built for as long as they are set.
  Answers() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) { boxes.push_back({kind, title, text}); });
    // Each question put through the asker is declined.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                          const QString& folder, const QString& filter) {
      // The three arguments are joined with bars, so a test can compare caption, folder with
      // suggested name, and filter as one string.
      asked << caption + '|' + folder + '|' + filter;
      return mode == WorkflowFileDialog::Mode::Save ? saveAnswer : openAnswer;
    });
  }
  ~Answers() {
    // The hooks would outlive this object and call into a destroyed one, so they are emptied here.
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    WorkflowFileDialog::setChooser({});
  }
  std::vector<Box> boxes;
  QStringList asked;
  QString saveAnswer, openAnswer;
};

// Runs the page alone on a model and a chart, without the main frame. Tests change the chart
// directly and then tell the page through the model's signal or the page's own slot, while the
// answers member stands in for the user at message boxes and file dialogs.
class LinearizationPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The workflow instance and its kind are set up before the model and the page are built, and
    // TearDown deletes the instance only after both are gone.
    ASSERT_NE(WorkFlow::createInstance(WorkflowKind::PrinterProfileLinearization), nullptr);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileLinearization, 1);
    chart.colorSpace = 1;
    model = std::make_unique<MeasurementModel>(nullptr, &chart);
    page = std::make_unique<LinearizationView>(model.get());
    page->resize(904, 794);
    // A child widget reports itself visible only when its parents are shown. Without this call the
    // checks that the success label appears could not pass.
    page->show();
    // Tests append file names to this path directly, so it has to end with a separator.
    results = WorkspaceUtilities::linearizationResultsPath(1);
  }
  void TearDown() override {
    // The page was built on the model and the model on the chart, so they go in that order. They
    // are reset by hand because the fixture's members are otherwise destroyed only after TearDown,
    // when the workflow instance is already deleted.
    page.reset();
    model.reset();
    delete WorkFlow::getInstance();
  }
  Ui::LinearizationForm& ui() { return *page->form(); }

  Answers answers;
  TestChartInfo chart;
  std::unique_ptr<MeasurementModel> model;
  std::unique_ptr<LinearizationView> page;
  QString results;
};

}  // namespace linearizationtest

using namespace linearizationtest;

TEST_F(LinearizationPage, CreateWritesTheMeasuredChartAsAResultFile) {
  EXPECT_EQ(page->objectName(), "_linearizationView");
  EXPECT_FALSE(ui()._linearizationSuccessLabel->isVisible());
  EXPECT_FALSE(ui()._btnCreate->isEnabled());  // nothing measured yet

  fillMeasuredRamp(chart, 21);
  chart.setTitle(QStringLiteral("Press linear"));
  // The chart was filled without the model taking part, so the page learns of the patches and the
  // new title only through this signal.
  emit model->sgUpdateView();
  EXPECT_TRUE(ui()._btnCreate->isEnabled());
  EXPECT_EQ(ui()._linearizationLabel->text(), "Press linear");

  // The spies start after the update above, so the counts of one below belong to the click on
  // Create alone.
  QSignalSpy iterative(page.get(), &LinearizationView::sgEnableIterativeWorkflow);
  QSignalSpy green(page.get(), &LinearizationView::sgWorkflowStepSetGreen);
  QSignalSpy rebuild(page.get(), &LinearizationView::sgRebuildAssetView);
  ui()._linearizationNameLineEdit->setText(QStringLiteral("Press A"));
  ui()._btnCreate->click();
  const QString written = results + "Press A.rxf";
  ASSERT_TRUE(QFileInfo::exists(written));
  EXPECT_TRUE(answers.boxes.empty());
  EXPECT_EQ(iterative.count(), 1);
  ASSERT_EQ(green.count(), 1);
  EXPECT_EQ(green.at(0), (QList<QVariant>{QVariant::fromValue(Step::Linearization), true}));
  ASSERT_EQ(rebuild.count(), 1);
  EXPECT_EQ(rebuild.at(0).at(0).value<WorkflowKind>(), WorkflowKind::PrinterProfileLinearization);
  EXPECT_TRUE(ui()._linearizationSuccessLabel->isVisible());

  // The model's own measurement document, version 1.1, holding every patch.
  int version = 0;
  std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(written, version));
  ASSERT_TRUE(document);
  // The version is told by the class of the opened document rather than by the number passed to
  // open.
  EXPECT_NE(dynamic_cast<Cxf3MeasurementFile1_1*>(document.get()), nullptr);

  // An empty name writes ".rxf".
  ui()._linearizationNameLineEdit->clear();
  // This second click sends its signals after the spies were checked, so it does not disturb the
  // counts above.
  ui()._btnCreate->click();
  EXPECT_TRUE(QFileInfo::exists(results + ".rxf"));

  // The page as the user sees it.
  EXPECT_TRUE(page->grab().save(vdt::test::picturePath(QStringLiteral("linearization-page.png"))));
}

TEST_F(LinearizationPage, ANameThatLeavesTheResultsFolderIsRefused) {
  fillMeasuredRamp(chart, 5);
  emit model->sgUpdateView();
  // Other tests may have left results in this folder, so the listing is compared before and after
  // instead of being expected empty.
  const QStringList before = QDir(results).entryList(QDir::Files);
  // The names cover climbing out of the folder, entering a subfolder, the bare parent name and a
  // backslash as separator.
  for (const QString name : {QStringLiteral("../escaped"), QStringLiteral("sub/name"), QStringLiteral(".."),
                             QStringLiteral("a\\b")}) {
    answers.boxes.clear();
    // A new spy for each name starts at zero, so one refused name cannot hide a signal sent for
    // another.
    QSignalSpy green(page.get(), &LinearizationView::sgWorkflowStepSetGreen);
    ui()._linearizationNameLineEdit->setText(name);
    ui()._btnCreate->click();
    ASSERT_EQ(answers.boxes.size(), 1u) << name.toStdString();
    EXPECT_EQ(answers.boxes[0].title, "Error");
    EXPECT_TRUE(answers.boxes[0].text.startsWith("Unable to save linearization results"));
    EXPECT_EQ(green.count(), 0);
    EXPECT_FALSE(ui()._linearizationSuccessLabel->isVisible());
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(results).filePath("../escaped.rxf")));
  // The unchanged listing covers all four names at once, including the one with a backslash, which
  // could otherwise become an ordinary file name on some platforms.
  EXPECT_EQ(QDir(results).entryList(QDir::Files), before);
}

TEST_F(LinearizationPage, TakingFilesInTurnsTheStepsGreen) {
  // A result written by another model of the same chart.
  WrittenRamp ramp;
  MeasurementModel& writer = ramp.writer;
  const QString& folder = ramp.folder;
  // The capital extension checks that the page accepts the suffix in either case and still strips
  // it from the name it shows.
  const QString capitals = folder + "/Ramp Run.RXF";
  ASSERT_TRUE(writer.saveMeasurementFile(capitals));
  QFile garbage(folder + "/broken.rxf");
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("not a measurement document");
  garbage.close();
  // The content is the same valid document as the accepted file, so only the extension can be the
  // reason for the refusal.
  QFile::copy(capitals, folder + "/Ramp Run.mxf");

  struct Case {
    QString path;
    bool read;
    QString box;
  };
  // The good file comes last because the checks after the loop depend on what it leaves behind:
  // the visible success label and the last used path.
  const std::vector<Case> cases = {
      {folder + "/missing.rxf", false, "Unable to load linearization Results"},
      {folder + "/Ramp Run.mxf", false, "Invalid measurement file: \n\n" + folder + "/Ramp Run.mxf\n\n"},
      {folder + "/broken.rxf", false, "Invalid measurement file: \n\n" + folder + "/broken.rxf\n\n"},
      {capitals, true, QString()},
  };
  for (const Case& c : cases) {
    answers.boxes.clear();
    // A marker text: a refused file must leave it alone, while an accepted one replaces it with
    // the file's base name.
    ui()._linearizationNameLineEdit->setText(QStringLiteral("typed"));
    QSignalSpy green(page.get(), &LinearizationView::sgWorkflowStepSetGreen);
    QSignalSpy iterative(page.get(), &LinearizationView::sgEnableIterativeWorkflow);
    page->onLinearizationMeasurementDropped(c.path);
    if (!c.read) {
      // The document reader may have told of a damaged file first.
      ASSERT_FALSE(answers.boxes.empty()) << c.path.toStdString();
      // A document that cannot be read says why.
      if (c.path.endsWith(QLatin1String("broken.rxf")))
        EXPECT_TRUE(answers.boxes.back().text.startsWith(
            c.box + "The file cannot be read: \"broken.rxf\" is not well-formed XML: "))
            << answers.boxes.back().text.toStdString();
      else
        EXPECT_EQ(answers.boxes.back().text, c.box);
      EXPECT_EQ(green.count(), 0);
      EXPECT_EQ(ui()._linearizationNameLineEdit->text(), "typed");
      continue;
    }
    EXPECT_TRUE(answers.boxes.empty());
    EXPECT_EQ(chart.getCorePatches().size(), 11);
    EXPECT_EQ(ui()._linearizationNameLineEdit->text(), "Ramp Run");
    // One accepted file completes two steps, because the result brings its measured patches along.
    // The order is checked too: linearization first, then measurement.
    ASSERT_EQ(green.count(), 2);
    EXPECT_EQ(green.at(0), (QList<QVariant>{QVariant::fromValue(Step::Linearization), true}));
    EXPECT_EQ(green.at(1), (QList<QVariant>{QVariant::fromValue(Step::Measurement), true}));
    EXPECT_EQ(iterative.count(), 1);
    EXPECT_TRUE(ui()._linearizationSuccessLabel->isVisible());
    // The whole path is remembered, with its extension as written. The iterative start below hands
    // on this same path.
    EXPECT_EQ(WorkflowSettings::instance()->lastUsedFile(WorkflowKind::PrinterProfileLinearization), capitals);
  }
  page->onClearLinearizationMessage();
  EXPECT_FALSE(ui()._linearizationSuccessLabel->isVisible());

  // The iterative profile starts printer profiling with the last result.
  QSignalSpy start(page.get(), &LinearizationView::sgStartIterativeProfileWithProfileName);
  page->onIterativeLinearizationClicked();
  ASSERT_EQ(start.count(), 1);
  // The first argument is the full path of the result, not the bare name that the signal's name
  // suggests.
  EXPECT_EQ(start.at(0).at(0).toString(), capitals);
  EXPECT_EQ(start.at(0).at(1).value<WorkflowKind>(), WorkflowKind::PrinterProfilePro);
}

TEST_F(LinearizationPage, ACgatsTextOfTheChartIsTakenIn) {
  WrittenRamp ramp;
  MeasurementModel& writer = ramp.writer;
  const QString& folder = ramp.folder;
  const QString text = folder + "/Ramp Run_M0.txt";
  CGATSOptionsInfo options;
  options.selectedCGATSVersion = 1;
  options.writeLab = true;
  options.writeSpectrum = false;
  // The ramp has readings under M0 and M2, but only the M0 text is asked for, which is the file
  // name checked below.
  options.writeM0Only = true;
  // Written under the name of its condition.
  ASSERT_TRUE(writer.exportCgatsFiles(folder + "/Ramp Run.txt", options));
  ASSERT_TRUE(QFileInfo::exists(text)) << QDir(folder).entryList(QDir::Files).join(' ').toStdString();
  QSignalSpy green(page.get(), &LinearizationView::sgWorkflowStepSetGreen);
  page->onLinearizationMeasurementDropped(text);
  EXPECT_EQ(chart.getCorePatches().size(), 11);
  // Only the extension is dropped, so the condition suffix stays part of the name.
  EXPECT_EQ(ui()._linearizationNameLineEdit->text(), "Ramp Run_M0");
  ASSERT_FALSE(green.isEmpty());
  EXPECT_EQ(green.last(), (QList<QVariant>{8, true}));

  // Taken in while the workflow is set up for another colour space: the
  // question of the workflow change is asked as the program asks its own,
  // and declining leaves the page as it was.
  struct Runner {
    Runner(int answer) {
      // The runner takes the place of showing the dialog, and its return value counts as the
      // button pressed. The label is looked up under the object name Qt gives to the text of a
      // QMessageBox, so the dialog has to be a message box.
      MessagePresenter::setDialogRunner([this, answer](QDialog& dialog) {
        asked << dialog.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        return answer;
      });
    }
    ~Runner() { MessagePresenter::setDialogRunner({}); }
    QStringList asked;
  };
  for (const int answer : {int(QMessageBox::Cancel), int(QMessageBox::Ok)}) {
    // Both passes start from an empty chart and colour space 0, so the result of one answer cannot
    // be mistaken for that of the other.
    chart.setCorePatches({});
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileLinearization, 0);
    Runner runner(answer);
    green.clear();
    page->onLinearizationMeasurementDropped(text);
    ASSERT_EQ(runner.asked.size(), 1) << answer;
    EXPECT_TRUE(runner.asked.first().startsWith("The document Ramp Run_M0 could not be loaded into this workflow."))
        << runner.asked.first().toStdString();
    // Cancel leaves 0 patches and colour space 0; Ok takes in the 11 patches and moves the
    // workflow to colour space 1.
    EXPECT_EQ(chart.getCorePatches().size(), answer == QMessageBox::Ok ? 11 : 0) << answer;
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), answer == QMessageBox::Ok ? 1 : 0) << answer;
  }
}

TEST_F(LinearizationPage, SaveAndImportAnswerOnlyTheirStep) {
  fillMeasuredRamp(chart, 5);
  page->onUpdateView();
  // The file name suggested in the save dialog below is the one expected while this label is
  // empty.
  ui()._linearizationLabel->clear();
  answers.saveAnswer = results + "Saved.rxf";
  page->onSaveButtonPressed(Step::Measurement);
  page->onImportButtonPressed(Step::PrinterQAReference);
  // The answer for a save is already set, yet neither call for a foreign step may get as far as
  // opening a dialog.
  EXPECT_TRUE(answers.asked.isEmpty());
  QSignalSpy green(page.get(), &LinearizationView::sgWorkflowStepSetGreen);
  page->onSaveButtonPressed(Step::Linearization);
  ASSERT_EQ(answers.asked.size(), 1);
  EXPECT_EQ(answers.asked[0], "Save linearization results|" + results + "My linearization.rxf|" +
                                  "Linearization results files (*.rxf)");
  EXPECT_TRUE(QFileInfo::exists(results + "Saved.rxf"));
  // Saving through the step button only writes the file. Unlike Create, it neither turns the step
  // green nor shows the success label.
  EXPECT_EQ(green.count(), 0);
  EXPECT_FALSE(ui()._linearizationSuccessLabel->isVisible());

  // Import takes the chosen result in.
  answers.openAnswer = results + "Saved.rxf";
  page->onImportButtonPressed(Step::Linearization);
  // The list keeps growing through the test: entry 0 is the save dialog and entry 1 the import
  // dialog.
  ASSERT_EQ(answers.asked.size(), 2);
  EXPECT_EQ(answers.asked[1], "Select Linearization Result|" + results + "|Linearization Result (*.rxf )");
  EXPECT_EQ(ui()._linearizationNameLineEdit->text(), "Saved");

  // A save the model cannot write.
  answers.boxes.clear();
  // The folders in this path are never created here, so the chooser returns a name but the file
  // cannot be written.
  answers.saveAnswer = results + "absent/folder/x.rxf";
  page->onSaveButtonPressed(Step::Linearization);
  ASSERT_EQ(answers.boxes.size(), 1u);
  EXPECT_EQ(answers.boxes[0].text, "Unable to save linearization Results");
}

namespace linearizationtest {
// The parent test sets this environment variable and the child test reads it, so both take the
// name from here.
QString resultVariable() { return QStringLiteral("LINEARIZATION_RESULT_FILE"); }
}  // namespace linearizationtest

// Through the program's frame: the page is the registered one, the result it
// creates reopens in a process of its own.
TEST(LinearizationOnTheFrame, ACreatedResultReopensInAFreshProcess) {
  // Built before the frame and destroyed after it, so messages raised while the program starts or
  // closes are also caught.
  Answers answers;
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame = world.makeFrame();
  frame->startWorkflow(WorkflowKind::PrinterProfileLinearization, 1);
  auto* page = frame->pages().linearizationView.data();
  ASSERT_NE(page, nullptr);
  auto* measurement = frame->pages().measurementModel.data();
  ASSERT_NE(measurement, nullptr);
  fillMeasuredRamp(*measurement->testChartInfo(), 21);
  emit measurement->sgUpdateView();
  page->form()->_linearizationNameLineEdit->setText(QStringLiteral("Press linear"));
  page->form()->_btnCreate->click();
  const QString saved = WorkspaceUtilities::linearizationResultsPath(1) + "Press linear.rxf";
  ASSERT_TRUE(QFileInfo::exists(saved));
  EXPECT_TRUE(answers.boxes.empty());
  // The frame is closed before the child starts, so the result has to stand on the file alone.
  frame.reset();

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(resultVariable(), saved);
  child.setProcessEnvironment(env);
  // The child is this same test program, limited to one test. That test is disabled so that a
  // normal run skips it, hence the extra flag; the filter must match its name exactly.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=LinearizationFreshProcess.DISABLED_ResultTakenInStartsTheProfile")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // A filter that matches nothing can also end with exit code 0, so the output has to show that
  // one test really ran and passed.
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Run by the test above in a process of its own: the result, placed in this
// workspace, taken in through the asset tree's signal; the workflow pane's
// iterative button then starts printer profiling on it.
TEST(LinearizationFreshProcess, DISABLED_ResultTakenInStartsTheProfile) {
  const QString source = QString::fromLocal8Bit(qgetenv(resultVariable().toUtf8().constData()));
  // Without the parent test there is no variable, and the test stops here before it builds a
  // frame.
  ASSERT_FALSE(source.isEmpty());
  Answers answers;
  mainframetest::MainFrameTestWorld world;
  std::unique_ptr<MainFrame> frame = world.makeFrame();
  frame->startWorkflow(WorkflowKind::PrinterProfileLinearization, 1);
  const QString path = WorkspaceUtilities::linearizationResultsPath(1) + "Press linear.rxf";
  // QFile::copy does not overwrite, so this also requires that the workspace holds no result of
  // that name yet.
  ASSERT_TRUE(QFile::copy(source, path));
  auto* page = frame->pages().linearizationView.data();
  ASSERT_NE(page, nullptr);
  QObject* assets = frame->pages().assetView.data();
  QObject* button = frame->pages().workflowView->button(QStringLiteral("_linearizationButton"));
  ASSERT_NE(button, nullptr);
  // The signal is called by name, so the test needs no knowledge of the button's class, and a
  // missing signal makes the call return false. No events are run before the checks below, so the
  // result must be loaded by the time this call returns.
  ASSERT_TRUE(QMetaObject::invokeMethod(button, "sgLinearizationResultsDropped", Q_ARG(QString, path)));
  EXPECT_TRUE(answers.boxes.empty());
  auto* measurement = frame->pages().measurementModel.data();
  ASSERT_NE(measurement, nullptr);
  // The 21 patches are the ones the parent process measured, and they can reach this process only
  // through the file.
  EXPECT_EQ(measurement->testChartInfo()->getCorePatches().size(), 21);
  EXPECT_TRUE(measurement->testChartInfo()->hasMeasuredColor());
  EXPECT_EQ(page->form()->_linearizationNameLineEdit->text(), "Press linear");
  EXPECT_EQ(WorkflowSettings::instance()->lastUsedFile(WorkflowKind::PrinterProfileLinearization), path);
  (void)assets;

  QObject* pane = frame->pages().workflowView.data();
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(pane, "sgIterativeLinearizationProcessButtonClicked"));
  // The wait gives up after ten seconds without failing by itself; the check on the next line
  // reports a workflow that did not change.
  vdt::test::runEventsUntil([] { return toNumber(WorkflowModel::workflowKind()) == 6; }, 10000);
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::PrinterProfilePro);
  auto* patchSet = frame->pages().patchSetModel.data();
  ASSERT_NE(patchSet, nullptr);
  // The chart may not be there yet while the workflow is being set up, so it is tested before its
  // linearization name is read. That name is the base name, without folder or extension.
  vdt::test::runEventsUntil([&] { return patchSet->testChartInfo() &&
                                         patchSet->testChartInfo()->getLinearMeasurements() == "Press linear"; },
                            10000);
  EXPECT_EQ(patchSet->testChartInfo()->getLinearMeasurements(), "Press linear");
  // Checked again at the end, so that a message raised during the change to printer profiling also
  // fails the test.
  EXPECT_TRUE(answers.boxes.empty());
}
