/*
 * Checks how the measure-chart workflow lays out its patch grid, what it starts with, and how it
 * stores its state as named text attributes. Most tests build a workflow on the stack and read the
 * result back through its test chart record. The setup test instead sets the workflow type,
 * registers the program services and creates the shared instance before fetching it. The attribute
 * tests pass a string map from a saving workflow to a loading one, or hand the loader an
 * incomplete map.
 */
#include "app/ProgramRegistration.h"
#include "instruments/DeviceSDKWrapper.h"
#include "workflow/tests/LogLines.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "workflow/WorkflowModel.h"

#include <gtest/gtest.h>

TEST(MeasurePrintChartWorkflow, RebuiltPatchesAreNumberedColumnByColumnOnPageOne) {
  MeasurePrintChartWorkflow workflow;
  workflow.setup();
  workflow.setNumberPatchRows(3);
  workflow.setNumberPatchColumns(2);
  workflow.rebuildChartPatches();
  const QList<KvCT::Patch>& core = workflow.testChartInfo().getCorePatches();
  ASSERT_EQ(core.size(), 6);
  // Each entry is row, column, sample id. The id counts down a column before moving to the next,
  // so id = column * rows + row: with 3 rows, row 1 of column 1 gets 1 * 3 + 1 = 4.
  const int expected[6][3] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {0, 1, 3}, {1, 1, 4}, {2, 1, 5}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(core[i].location().row(), expected[i][0]) << i;
    EXPECT_EQ(core[i].location().column(), expected[i][1]) << i;
    EXPECT_EQ(core[i].location().sampleId(), expected[i][2]) << i;
    EXPECT_EQ(core[i].location().page(), 1);
    KvCT::ColorValue* target = nullptr;
    // The call fills in the pointer, which starts null, so the test has to stop here on failure
    // before the next line follows it.
    ASSERT_TRUE(core[i].targetColor(KvCT::KvCS_RGB, target));
    EXPECT_EQ(target->coordinates(), (std::vector<double>{150, 150, 150}));
  }
}

TEST(MeasurePrintChartWorkflow, SetupGivesTheDefaultGridAndTheWorkflowColourSpace) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  WorkFlow::createInstance(WorkflowKind::MeasureChart);
  MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance();
  ASSERT_NE(workflow, nullptr);
  EXPECT_EQ(workflow->numberPatchRows(), 18);
  EXPECT_EQ(workflow->numberPatchColumns(), 28);
  EXPECT_EQ(workflow->testChartInfo().colorSpace, 1);
  EXPECT_FALSE(workflow->usesPrinterAndPaper());
  EXPECT_EQ(workflow->workflowName(), QStringLiteral("DefineChart"));
}

TEST(MeasurePrintChartWorkflow, CustomAttributesRoundTrip) {
  // The map goes from device to display name. It must not be empty, because lastKey has no valid
  // answer on an empty map.
  const auto devices = DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::MeasureChart);
  ASSERT_FALSE(devices.isEmpty());
  const MeasurementDevice device = devices.lastKey();

  MeasurePrintChartWorkflow written;
  written.setNumberPatchRows(12);
  written.setNumberPatchColumns(7);
  written.setNumberPatchPages(3);
  written.testChartInfo().colorSpace = 1;
  written.testChartInfo().setMeasurementDevice(device);
  written.testChartInfo().setMeasurementMode(2);
  // An unrelated entry is put in first to show that saving adds to the caller's map and does not
  // replace it.
  QMap<QString, QString> attributes{{QStringLiteral("Other"), QStringLiteral("x")}};
  ASSERT_TRUE(written.saveCustomAttributes(attributes));
  EXPECT_EQ(attributes.value(QStringLiteral("NumberPatchRows")), QStringLiteral("12"));
  EXPECT_EQ(attributes.value(QStringLiteral("ColorSpace")), QStringLiteral("CMYK"));
  EXPECT_EQ(attributes.value(QStringLiteral("MeasurementDevice")), devices.value(device));
  // Colour space, device and mode are stored as names, not numbers: mode 2 becomes this text and
  // has to be turned back into 2 on loading.
  EXPECT_EQ(attributes.value(QStringLiteral("MeasurementMode")), QStringLiteral("Dual Scan"));
  EXPECT_EQ(attributes.value(QStringLiteral("Other")), QStringLiteral("x"));

  MeasurePrintChartWorkflow read;
  EXPECT_TRUE(read.loadCustomAttributes(attributes));
  EXPECT_EQ(read.numberPatchRows(), 12);
  EXPECT_EQ(read.numberPatchColumns(), 7);
  // Compared with the stored text and not with 3, so this line checks loading alone.
  EXPECT_EQ(read.testChartInfo().getNumberPatchPages(), attributes.value(QStringLiteral("NumberPatchPages")).toInt());
  EXPECT_EQ(read.testChartInfo().measurementDeviceCode(), int(device));
  EXPECT_EQ(read.testChartInfo().getMeasurementMode(), 2);
}

TEST(MeasurePrintChartWorkflow, MissingAttributesAreLoggedAndThePresentOnesApplied) {
  MeasurePrintChartWorkflow workflow;
  // Set beforehand so that a load without a MeasurementMode entry can be seen to leave the mode at
  // 4.
  workflow.testChartInfo().setMeasurementMode(4);
  // The first key is in lower case and still sets the rows to 5, so key matching must ignore case.
  const QMap<QString, QString> attributes{{QStringLiteral("numberpatchrows"), QStringLiteral("5")},
                                          {QStringLiteral("NumberPatchColumns"), QStringLiteral("9")},
                                          {QStringLiteral("NumberPatchPages"), QStringLiteral("2")},
                                          {QStringLiteral("MeasurementDevice"), QStringLiteral("No such device")},
                                          {QStringLiteral("MeasurementDeviceSerialNumber"), QStringLiteral("17")}};
  // False means that something was missing, not that nothing was done: the values present are
  // applied all the same.
  EXPECT_FALSE(workflow.loadCustomAttributes(attributes));
  EXPECT_EQ(workflow.numberPatchRows(), 5);
  EXPECT_EQ(workflow.numberPatchColumns(), 9);
  // A device name that is not known gives code -1 and does not count as a missing attribute.
  EXPECT_EQ(workflow.testChartInfo().measurementDeviceCode(), -1);
  EXPECT_EQ(workflow.testChartInfo().getMeasurementMode(), 4);
  // ColorSpace is absent from the map too, yet the message names MeasurementMode alone. The two
  // spaces before the brace are part of the matched text.
  EXPECT_TRUE(logFileText("Logger.txt")
                  .contains(QLatin1String(
                      "MeasurePrintChartWorkflow: missing attributes { MeasurementMode  }. Some state will not be restored.")));
}

TEST(MeasurePrintChartWorkflow, UnknownModeNameSetsModeOne) {
  MeasurePrintChartWorkflow workflow;
  workflow.testChartInfo().setMeasurementMode(4);
  // Unlike a missing entry, which keeps the old mode, an unknown name moves it from 4 to 1. The
  // return value is not looked at, as this map lacks the other attributes.
  workflow.loadCustomAttributes({{QStringLiteral("MeasurementMode"), QStringLiteral("Triple Scan")}});
  EXPECT_EQ(workflow.testChartInfo().getMeasurementMode(), 1);
}
