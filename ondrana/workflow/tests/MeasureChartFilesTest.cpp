// Workflow files and chart definitions of the measure-chart workflows:
// in-process round trips, chart-definition and reference imports, and the
// reopening of saved workflow files in a fresh process.
#include "app/ProgramRegistration.h"
#include "widgets/WidgetImportQuestions.h"
#include "core/DeviceColorValues.h"
#include "instruments/DeviceSDKWrapper.h"
#include "core/SpectralColorValue.h"
#include "engine/Exception.h"
#include "workflow/tests/LogLines.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "measurement/MeasureReferenceChartWorkflow.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "core/PrinterQAInfo.h"
#include "TestSupport.h"
#include "workflow/WorkflowModel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Accepts what the CxF3 import would ask about calibration standards.
struct MeasureChartImportAnswers : WidgetImportQuestions {
  // The program's dialogs, accepted as they are set up.
  int run(QDialog&) override { return 1; }
  // Answering Yes here and 1 (the value of QDialog::Accepted) in run() lets an import go through
  // its questions without waiting for a user.
  Button ask(const YesNo&) override { return Button::Yes; }
};

// Records the boxes shown instead of showing them, and answers the import's
// questions.
struct MeasureChartBoxes {
  // Installs both hooks for the lifetime of this object. Tests create it just before the import or
  // load they watch, so the texts recorded belong to that operation.
  MeasureChartBoxes() {
    // The lambda keeps this object's address, so the object has to stay where it was built until
    // the destructor takes the presenter out again.
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { texts << text; });
    CxfImportQuestions::setCurrent(&answers);
  }
  // Both hooks point into this object, so they must be withdrawn before its members go. An empty
  // function and a null pointer leave nothing behind that refers to it.
  ~MeasureChartBoxes() {
    MessagePresenter::setPresenter({});
    CxfImportQuestions::setCurrent(nullptr);
  }
  MeasureChartImportAnswers answers;
  // The message texts in the order shown; the kind, parent widget and remaining string of a box
  // are dropped.
  QStringList texts;
};

// Makes the workflow of the given type number the current one and returns it, or null when the
// instance is not a Kind. MeasureReferenceChartWorkflow derives from MeasurePrintChartWorkflow, so
// asking for the print class also works with type 19. Each call puts a new workflow in place, and
// callers then work through the new pointer.
template <typename Kind>
Kind* currentMeasureChart(int type, int colorSpace = 1) {
  WorkflowModel::setWorkflowType(toWorkflowKind(type), colorSpace);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  auto* workflow = qobject_cast<Kind*>(WorkFlow::createInstance(toWorkflowKind(type)));
  // Switched off before the caller gets the pointer, so the saves and loads of these tests run
  // without this check.
  if (workflow) workflow->setMismatchCheckEnabled(false);
  return workflow;
}

// A 3 × 2 × 2 chart measured with device 6 in mode 2.
void defineSmallChart(MeasurePrintChartWorkflow& workflow) {
  // The counts have to be set before rebuildChartPatches(), which lays out the core patches from
  // them. Tests below rely on these exact numbers, among them the damaged-count table, which
  // searches the file for them.
  workflow.setNumberPatchRows(3);
  workflow.setNumberPatchColumns(2);
  workflow.setNumberPatchPages(2);
  workflow.testChartInfo().setMeasurementDevice(6);
  workflow.testChartInfo().setMeasurementMode(2);
  workflow.rebuildChartPatches();
}

// Measured RGB patches on two pages of a 2 × 2 grid, as a reference file
// holds them.
QList<KvCT::Patch> referencePatches() {
  // Fills each page column by column. Pages count from 1, rows and columns from 0: i = 5 gives
  // page 2, row 1, column 0, and i = 6 gives page 2, row 0, column 1.
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 8; ++i) {
    KvCT::Patch patch;
    // The factors keep the components within 0 to 255 for eight patches: the last one, i = 7, is
    // (210, 100, 60).
    patch.addTargetColor(KvCT::RgbColorValue(i * 30, 100, 200 - i * 20));
    patch.location().setPage(i / 4 + 1);
    patch.location().setRow(i % 2);
    patch.location().setColumn((i / 2) % 2);
    patch.location().setSampleId(i);
    // A flat spectrum whose vector length must match the 36 bands of the range, from 380 in steps
    // of 10 up to 730. The level rises from 0.2 for the first patch to 0.55 for the last, so the
    // patches stay distinguishable. The test code does not delete the value after handing it over.
    patch.addMeasuredColor(eIlluminationM2,
                           new KvCT::SpectralColorValue(std::vector<double>(36, 0.2 + i * 0.05),
                                                        KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA));
    patches << patch;
  }
  return patches;
}

QString measureChartFolder() { return vdt::test::makeTempFolder(QStringLiteral("measure-charts")); }

// Runs one disabled test of this binary in a fresh process.
void runFreshProcess(const char* test, const QString& path) {
  // The file path travels in an environment variable because the arguments are taken up by the
  // test selection. reopenInThisProcess() reads the same variable name on the other side.
  QProcess child;
  // Starting from a copy of the parent's environment keeps settings such as library paths; a new,
  // empty environment would hand the child little more than the file path.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MEASURE_CHART_WORKFLOW_FILE"), path);
  child.setProcessEnvironment(env);
  // The binary starts itself again. The filter narrows the run to one test, for example
  // MeasureChartFreshProcess.DISABLED_ReopenPrintChart, which also keeps the child from running
  // the tests that start children. The first option is needed because names beginning with
  // DISABLED_ are otherwise skipped.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=MeasureChartFreshProcess.%1").arg(QLatin1String(test))});
  // Waits up to two minutes. A child that fails to start or takes longer ends the helper here,
  // before its exit code is looked at.
  ASSERT_TRUE(child.waitForFinished(120000));
  const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // The exit code is not enough: a filter that matches no test can also end with 0. The summary
  // line proves that one test ran and passed.
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace

// Saves a small chart, loads it into a new workflow and compares. The new workflow starts with 18
// rows, so the 3 found after loading must come from the file.
TEST(MeasureChartFiles, PrintChartWorkflowFileRoundTrip) {
  auto* written = currentMeasureChart<MeasurePrintChartWorkflow>(18);
  ASSERT_NE(written, nullptr);
  defineSmallChart(*written);
  const QString path = measureChartFolder() + QStringLiteral("/chart.cwxf");
  // Stands for an attribute the caller adds to the file; it has to come back in the loaded map
  // beside the workflow's own attributes.
  QMap<QString, QString> attributes{{QStringLiteral("WorkflowType"), QStringLiteral("MeasureChart")}};
  ASSERT_TRUE(written->saveAttributes(path, attributes));
  // The caller's map is not changed by the save.
  EXPECT_EQ(attributes.size(), 1);

  auto* read = currentMeasureChart<MeasurePrintChartWorkflow>(18);
  ASSERT_NE(read, written);
  EXPECT_EQ(read->numberPatchRows(), 18);
  // The spies are attached before the load because the signals they count are sent while
  // loadAttributes() runs.
  QSignalSpy green(read, &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen);
  QSignalSpy devices(read, &MeasurePrintChartWorkflow::sgSetDeviceChoices);
  QMap<QString, QString> loaded;
  ASSERT_TRUE(read->loadAttributes(path, loaded));
  EXPECT_EQ(loaded.value(QStringLiteral("WorkflowType")), QStringLiteral("MeasureChart"));
  EXPECT_EQ(loaded.value(QStringLiteral("NumberPatchRows")), QStringLiteral("3"));
  EXPECT_EQ(read->numberPatchRows(), 3);
  EXPECT_EQ(read->numberPatchColumns(), 2);
  EXPECT_EQ(read->numberPatchPages(), 2);
  // Six patches, not twelve: the core patches cover 3 rows by 2 columns, and the second page does
  // not multiply them.
  EXPECT_EQ(read->testChartInfo().getCorePatches().size(), 6);
  EXPECT_EQ(read->testChartInfo().measurementDeviceCode(), 6);
  EXPECT_EQ(read->testChartInfo().getMeasurementMode(), 2);
  // Nothing measured yet: the measurement step stays as it was.
  EXPECT_EQ(green.count(), 0);
  EXPECT_EQ(devices.count(), 1);
  // Replaces the current workflow, so that the next test does not start with this chart. The other
  // tests of this file that make a workflow current end the same way.
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

// A saved workflow file serves as a chart definition too: it is written with saveAttributes() and
// read with importChartDefinition(), without a question box or message left over.
TEST(MeasureChartFiles, AWrittenChartDefinitionImports) {
  auto* written = currentMeasureChart<MeasurePrintChartWorkflow>(18);
  ASSERT_NE(written, nullptr);
  defineSmallChart(*written);
  const QString path = measureChartFolder() + QStringLiteral("/definition.cwxf");
  QMap<QString, QString> attributes;
  ASSERT_TRUE(written->saveAttributes(path, attributes));

  auto* importing = currentMeasureChart<MeasurePrintChartWorkflow>(18);
  MeasureChartBoxes boxes;
  QSignalSpy updated(importing->measurementModel(), &MeasurementModel::sgUpdateView);
  ASSERT_TRUE(importing->importChartDefinition(path));
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_EQ(importing->numberPatchRows(), 3);
  EXPECT_EQ(importing->numberPatchColumns(), 2);
  EXPECT_EQ(importing->testChartInfo().measurementDeviceCode(), 6);
  EXPECT_EQ(importing->testChartInfo().getMeasurementMode(), 2);
  // One refresh for the whole import, however many values it changed.
  EXPECT_EQ(updated.count(), 1);
  // The refreshed grid places the six cells column by column.
  const auto& grid = importing->measurementModel()->measurementGrid();
  // The outer list holds one page and each inner vector is a row. With 3 rows, a patch's index is
  // column * 3 + row, so patch 4 sits in row 1, column 1.
  ASSERT_EQ(grid.size(), 1);
  EXPECT_EQ(grid[0], (QVector<QVector<int>>{{0, 3}, {1, 4}, {2, 5}}));
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

// A refused import has to return false, show the box and leave the chart alone. The patches are
// built beforehand so that a lost or rebuilt grid would show in their number.
TEST(MeasureChartFiles, AnUnreadableDefinitionIsRefusedWithTheBox) {
  auto* workflow = currentMeasureChart<MeasurePrintChartWorkflow>(18);
  ASSERT_NE(workflow, nullptr);
  workflow->rebuildChartPatches();
  const QString folder = measureChartFolder();
  const QString damaged = folder + QStringLiteral("/damaged.cwxf");
  // The XML breaks off after the opening root element, so the file starts like a CxF document but
  // cannot be parsed to its end.
  vdt::test::writeFile(damaged, "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">");
  MeasureChartBoxes boxes;
  // Starts as true so that the check below passes only if the import itself returned false.
  bool imported = true;
  try {
    imported = workflow->importChartDefinition(damaged);
  } catch (const std::exception&) {
    FAIL() << "the import raised";
  }
  EXPECT_FALSE(imported);
  EXPECT_TRUE(boxes.texts.contains(QStringLiteral("Error loading chart."))) << boxes.texts.join('|').toStdString();
  EXPECT_EQ(workflow->numberPatchRows(), 18);
  // The default grid of 18 rows by 28 columns, 504 patches, is still there.
  EXPECT_EQ(workflow->testChartInfo().getCorePatches().size(), 18 * 28);
  EXPECT_FALSE(workflow->importChartDefinition(folder + QStringLiteral("/missing.cwxf")));
  EXPECT_EQ(workflow->numberPatchRows(), 18);
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

// Uses measured patches set directly, without rebuildChartPatches(): 2 rows by 2 columns on two
// pages make the 8 patches expected after loading.
TEST(MeasureChartFiles, ReferenceWorkflowFileRoundTripAddsNoCustomAttributes) {
  auto* written = currentMeasureChart<MeasureReferenceChartWorkflow>(19, 0);
  ASSERT_NE(written, nullptr);
  written->testChartInfo().colorSpace = 0;
  written->setNumberPatchRows(2);
  written->setNumberPatchColumns(2);
  written->testChartInfo().setMeasurementDevice(12);
  written->testChartInfo().setCorePatches(referencePatches());
  const QString path = measureChartFolder() + QStringLiteral("/reference.rwxf");
  QMap<QString, QString> attributes{{QStringLiteral("WorkflowType"), QStringLiteral("MeasureReferenceChart")}};
  ASSERT_TRUE(written->saveAttributes(path, attributes));
  // No scan-mode name: the custom attributes were not added.
  EXPECT_NE(attributes.value(QStringLiteral("MeasurementMode")), QStringLiteral("Single Scan"));

  auto* read = currentMeasureChart<MeasureReferenceChartWorkflow>(19, 0);
  MeasureChartBoxes boxes;
  MeasurementDeviceMap_t offered;
  // The lambda writes to a local variable, so it must not run after the test returns; the workflow
  // that sends the signal is replaced in the last line.
  QObject::connect(read, &MeasurePrintChartWorkflow::sgSetDeviceChoices,
                   [&offered](MeasurementDeviceMap_t devices) { offered = devices; });
  QMap<QString, QString> loaded;
  ASSERT_TRUE(read->loadAttributes(path, loaded));
  EXPECT_EQ(read->testChartInfo().getCorePatches().size(), 8);
  EXPECT_EQ(read->numberPatchRows(), 2);
  EXPECT_EQ(read->testChartInfo().measurementDeviceCode(), 12);
  // Device 12 from the file is a chart reader, so loading offers the chart reader list.
  EXPECT_EQ(offered, DeviceSDKWrapper::chartReaderModelNames());
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

// The same saved file is read first as a reference measurement and then as a chart definition. A
// later import of a missing file must return false and keep the 8 patches already there.
TEST(MeasureChartFiles, AReferenceMeasurementImportsAndAFailedOneLeavesTheChart) {
  auto* written = currentMeasureChart<MeasureReferenceChartWorkflow>(19, 0);
  ASSERT_NE(written, nullptr);
  written->testChartInfo().colorSpace = 0;
  written->setNumberPatchRows(2);
  written->setNumberPatchColumns(2);
  written->testChartInfo().setCorePatches(referencePatches());
  const QString path = measureChartFolder() + QStringLiteral("/reference.cxf");
  QMap<QString, QString> attributes;
  ASSERT_TRUE(written->saveAttributes(path, attributes));

  auto* importing = currentMeasureChart<MeasureReferenceChartWorkflow>(19, 0);
  MeasureChartBoxes boxes;
  // On failure the last 1500 characters of the program log are printed, since the return value
  // gives no reason.
  ASSERT_TRUE(importing->importReferenceMeasurement(path)) << logFileText("Logger.txt").right(1500).toStdString();
  EXPECT_EQ(importing->testChartInfo().getCorePatches().size(), 8);
  EXPECT_EQ(importing->numberPatchRows(), 2);
  EXPECT_EQ(importing->numberPatchColumns(), 2);
  EXPECT_TRUE(importing->importChartDefinition(path));
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();

  EXPECT_FALSE(importing->importReferenceMeasurement(measureChartFolder() + QStringLiteral("/missing.cxf")));
  EXPECT_EQ(importing->testChartInfo().getCorePatches().size(), 8);
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

// ---- Fresh-process round trips through the workflow model

namespace {

// Saves the 3 × 2 × 2 chart of a kind on the define-chart step.
QString savedThroughTheModel(int kind, const QString& name) {
  PrinterQAInfo qa;
  WorkflowModel model(&qa, nullptr, nullptr);
  auto* workflow = currentMeasureChart<MeasurePrintChartWorkflow>(kind);
  if (!workflow) return QString();
  defineSmallChart(*workflow);
  workflow->testChartInfo().colorSpace = 1;
  // Replaces device 6 of the small chart with a chart reader; the reopening test for kind 19
  // expects 12.
  if (kind == 19) workflow->testChartInfo().setMeasurementDevice(12);
  // Set before the save, because the child expects to land on this step when it opens the file.
  model.setCurrentStep(Step::DefineChart);
  QSignalSpy saved(&model, &WorkflowModel::sgWorkflowSaved);
  const QString path = measureChartFolder() + QLatin1Char('/') + name;
  model.onSaveWorkFlow(path);
  WorkFlow::createInstance(WorkflowKind::Unknown);
  // The count is tested first, since first() needs an entry. The signal's first argument tells
  // whether the save succeeded.
  if (saved.count() != 1 || !saved.first().first().toBool()) return QString();
  return path;
}

// Opens the file of the parent in this process as the main frame would,
// which starts in kind 6 with a CMYK chart after the program's registration.
template <typename Kind>
void reopenInThisProcess(int kind, int device) {
  // Without the variable the path is empty and the next check fails, as happens when the disabled
  // tests are run by hand without it.
  const QString path = qEnvironmentVariable("MEASURE_CHART_WORKFLOW_FILE");
  ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
  registerProgramServices();
  PrinterQAInfo qa;
  WorkflowModel model(&qa, nullptr, nullptr);
  // A kind other than the file's, so that the kind found after the drop must have come from the
  // file.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  QSignalSpy loaded(&model, &WorkflowModel::sgWorkflowLoaded);
  QSignalSpy jumped(&model, &WorkflowModel::sgJumpToWorkflowStep);
  model.onWorkflowDropped(path);
  // No event loop runs between the drop and this check, so the load has to be finished and
  // reported when onWorkflowDropped() returns.
  ASSERT_EQ(loaded.count(), 1);
  EXPECT_TRUE(loaded.first().first().toBool());
  ASSERT_EQ(jumped.count(), 1);
  EXPECT_EQ(jumped.first().first().value<Step>(), Step::DefineChart);
  EXPECT_EQ(model.step(), Step::DefineChart);
  EXPECT_EQ(toNumber(WorkflowModel::workflowKind()), kind);
  // The cast tells the two classes apart for kind 19: a plain print-chart workflow would give null
  // here.
  auto* workflow = qobject_cast<Kind*>(WorkFlow::getInstance());
  ASSERT_NE(workflow, nullptr);
  EXPECT_EQ(WorkFlow::currentType(), kind);
  EXPECT_EQ(workflow->numberPatchRows(), 3);
  EXPECT_EQ(workflow->numberPatchColumns(), 2);
  EXPECT_EQ(workflow->numberPatchPages(), 2);
  EXPECT_EQ(workflow->testChartInfo().measurementDeviceCode(), device);
  EXPECT_EQ(workflow->testChartInfo().getMeasurementMode(), 2);
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

} // namespace

// The test name passed on must match the disabled test below. After a one-sided rename the filter
// would find nothing, and the check for one passed test would fail.
TEST(MeasureChartFreshProcess, PrintChartFileReopens) {
  const QString path = savedThroughTheModel(18, QStringLiteral("chart.cwxf"));
  ASSERT_FALSE(path.isEmpty());
  runFreshProcess("DISABLED_ReopenPrintChart", path);
}

TEST(MeasureChartFreshProcess, ReferenceChartFileReopens) {
  const QString path = savedThroughTheModel(19, QStringLiteral("reference.rwxf"));
  ASSERT_FALSE(path.isEmpty());
  runFreshProcess("DISABLED_ReopenReferenceChart", path);
}

// Does its work in the child started by PrintChartFileReopens; the arguments repeat the kind and
// device that savedThroughTheModel() stored.
TEST(MeasureChartFreshProcess, DISABLED_ReopenPrintChart) { reopenInThisProcess<MeasurePrintChartWorkflow>(18, 6); }

TEST(MeasureChartFreshProcess, DISABLED_ReopenReferenceChart) {
  reopenInThisProcess<MeasureReferenceChartWorkflow>(19, 12);
}

// Saves a chart with 50000 rows and expects both ways of reading it, as a definition and as a
// workflow file, to refuse it and keep the 18 by 28 grid.
TEST(MeasureChartFiles, AFileWithAGeometryBeyondTheLimitsIsRefused) {
  auto* written = currentMeasureChart<MeasurePrintChartWorkflow>(18);
  ASSERT_NE(written, nullptr);
  written->setNumberPatchColumns(2);
  // Only a damaged or foreign file carries such a count.
  written->testChartInfo().setNumberPatchRows(50000);
  const QString path = measureChartFolder() + QStringLiteral("/huge.cwxf");
  QMap<QString, QString> attributes;
  ASSERT_TRUE(written->saveAttributes(path, attributes));

  auto* importing = currentMeasureChart<MeasurePrintChartWorkflow>(18);
  importing->rebuildChartPatches();
  MeasureChartBoxes boxes;
  EXPECT_FALSE(importing->importChartDefinition(path));
  EXPECT_TRUE(boxes.texts.contains(QStringLiteral("Error loading chart.")));
  EXPECT_EQ(importing->numberPatchRows(), 18);
  EXPECT_EQ(importing->testChartInfo().getCorePatches().size(), 18 * 28);

  QMap<QString, QString> loaded;
  EXPECT_FALSE(importing->loadAttributes(path, loaded));
  EXPECT_EQ(importing->numberPatchRows(), 18);
  // The file's 2 columns are within the limits but are not taken over either: one bad count
  // refuses the whole layout.
  EXPECT_EQ(importing->numberPatchColumns(), 28);
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

// A layout count of a workflow file that is no whole number (emptied,
// changed in a letter, signed, a decimal) refuses the file with one box that
// names it; the workflow keeps its grid. Read as 0 it laid the chart out anew.
TEST(MeasureChartFiles, ADamagedCountRefusesTheFileWithOneBoxAndLeavesTheGrid) {
  auto* written = currentMeasureChart<MeasurePrintChartWorkflow>(18);
  ASSERT_NE(written, nullptr);
  defineSmallChart(*written);
  const QString sound = measureChartFolder() + QStringLiteral("/sound.cwxf");
  QMap<QString, QString> attributes;
  ASSERT_TRUE(written->saveAttributes(sound, attributes));
  const QByteArray text = vdt::test::readFile(sound);
  const struct {
    const char* key;
    // Must equal what defineSmallChart() sets, or the search for the attribute text finds nothing
    // and the test stops.
    const char* written;
    const char* damaged;
  } cases[] = {
      {"NumberPatchRows", "3", ""},     {"NumberPatchRows", "3", "x"},   {"NumberPatchRows", "3", "-3"},
      {"NumberPatchRows", "3", "3.0"},  {"NumberPatchRows", "3", "NaN"}, {"NumberPatchColumns", "2", "x"},
      {"NumberPatchColumns", "2", ""},  {"NumberPatchPages", "2", "x"},  {"NumberPatchPages", "2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1=\"%2\"").arg(QLatin1String(c.key), QLatin1String(c.damaged)).toStdString());
    const QByteArray from = QByteArray(c.key) + "=\"" + c.written + "\"";
    // Exactly one match means the replacement below damages this attribute and nothing else in the
    // file.
    ASSERT_EQ(text.count(from), 1);
    QByteArray damaged = text;
    damaged.replace(from, QByteArray(c.key) + "=\"" + c.damaged + "\"");
    const QString path = measureChartFolder() + QStringLiteral("/damaged.cwxf");
    vdt::test::writeFile(path, damaged);

    auto* read = currentMeasureChart<MeasurePrintChartWorkflow>(18);
    read->rebuildChartPatches();
    ASSERT_EQ(read->numberPatchRows(), 18);
    // Created anew in each round, so the single box counted below belongs to this load.
    MeasureChartBoxes boxes;
    QMap<QString, QString> loaded;
    EXPECT_FALSE(read->loadAttributes(path, loaded));
    // Has to stop the test when it fails, because the next lines index the first text.
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("The file \"damaged.cwxf\" is damaged and was not read:")))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QLatin1String(c.key))) << boxes.texts[0].toStdString();
    EXPECT_EQ(read->numberPatchRows(), 18);
    EXPECT_EQ(read->numberPatchColumns(), 28);
    EXPECT_EQ(read->testChartInfo().getCorePatches().size(), 18 * 28);
    // Refusing the file must not rewrite it: its bytes are still the damaged ones.
    EXPECT_EQ(vdt::test::readFile(path), damaged);
  }
  WorkFlow::createInstance(WorkflowKind::Unknown);
}
