// The measure-print-chart and measure-reference-chart workflows: custom
// attributes, the chart grid and its limits, previews, device lists and the
// wiring with the define-chart page.
#include "app/ProgramRegistration.h"
#include "widgets/ColorSample.h"
#include "measurement/DefinePatchChartView.h"
#include "core/LabColorValue.h"
#include "instruments/DeviceSDKWrapper.h"
#include "workflow/tests/LogLines.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "measurement/MeasureReferenceChartWorkflow.h"
#include "measurement/MeasurementModel.h"
#include "measurement/NoTestChartMeasurementModel.h"
#include "workflow/WorkflowModel.h"


#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The full set of custom attributes as a print-chart workflow writes them.
QMap<QString, QString> measureChartAttributes() {
  // Uses a workflow of its own on the stack and no file. The tests change single entries of the
  // result, so rows 5, columns 4, pages 2, device 6 and mode 3 are the values they expect for the
  // entries left alone.
  MeasurePrintChartWorkflow written;
  written.setNumberPatchRows(5);
  written.setNumberPatchColumns(4);
  written.setNumberPatchPages(2);
  written.testChartInfo().setMeasurementDevice(6);
  written.testChartInfo().setMeasurementMode(3);
  QMap<QString, QString> attributes;
  written.saveCustomAttributes(attributes);
  return attributes;
}

// Installs a define-chart page as the main frame would, for one test.
struct DefinePageInstalled {
  // The constructor body runs after the page has been built, so the global pointer refers to a
  // complete page. It must be set before the workflow is created, because the tests find the page
  // already wired after that.
  DefinePageInstalled() { gDefinePatchChartView = &page; }
  ~DefinePageInstalled() {
    // The workflow goes first, while the page and the global pointer are still valid for whatever
    // it does on leaving. The page itself is destroyed after this body, when nothing global points
    // to it.
    WorkFlow::createInstance(WorkflowKind::Unknown);
    gDefinePatchChartView = nullptr;
  }
  DefinePatchChartView page;
};

// Gives a patch a place but no colours. Pages count from 1, rows and columns from 0; a row or
// column of -1 means that the patch has no place.
KvCT::Patch placedPatch(int page, int row, int column) {
  KvCT::Patch patch;
  patch.location().setPage(page);
  patch.location().setRow(row);
  patch.location().setColumn(column);
  return patch;
}

// Ascending order lists the bottom item first, which for items on the same level is the order of
// insertion. Tests can therefore compare the drawing order as well as the places.
QList<QPointF> itemPositions(QGraphicsScene& scene) {
  QList<QPointF> positions;
  for (QGraphicsItem* item : scene.items(Qt::AscendingOrder)) positions << item->pos();
  return positions;
}

} // namespace

TEST(MeasureChartAttributes, WrittenAttributesReadBackWithAllKeys) {
  const QMap<QString, QString> attributes = measureChartAttributes();
  // QMap returns its keys sorted, so the expected list is alphabetical and says nothing about the
  // order of writing. The serial number has an entry although no test value was set for it.
  EXPECT_EQ(attributes.keys(), (QStringList{"ColorSpace", "MeasurementDevice", "MeasurementDeviceSerialNumber",
                                            "MeasurementMode", "NumberPatchColumns", "NumberPatchPages",
                                            "NumberPatchRows"}));
  MeasurePrintChartWorkflow read;
  EXPECT_TRUE(read.loadCustomAttributes(attributes));
  EXPECT_EQ(read.numberPatchRows(), 5);
  EXPECT_EQ(read.numberPatchColumns(), 4);
  EXPECT_EQ(read.numberPatchPages(), 2);
  EXPECT_EQ(read.testChartInfo().measurementDeviceCode(), 6);
  EXPECT_EQ(read.testChartInfo().getMeasurementMode(), 3);
}

// A missing attribute makes the load return false, yet the others are still applied: the rows
// become 5. The mode is set to 4 beforehand, since 4 differs from the 3 of the written set and
// shows that it was left alone.
TEST(MeasureChartAttributes, AMissingModeIsNamedWithItsBlankAndLeavesTheMode) {
  QMap<QString, QString> attributes = measureChartAttributes();
  attributes.remove(QStringLiteral("MeasurementMode"));
  MeasurePrintChartWorkflow read;
  read.testChartInfo().setMeasurementMode(4);
  EXPECT_FALSE(read.loadCustomAttributes(attributes));
  EXPECT_EQ(read.testChartInfo().getMeasurementMode(), 4);
  EXPECT_EQ(read.numberPatchRows(), 5);
  EXPECT_TRUE(logFileText("Logger.txt").contains(
      "MeasurePrintChartWorkflow: missing attributes { MeasurementMode  }. Some state will not be restored."));
}

// Unknown names do not fail the load: an unknown device becomes -1 and an unknown mode becomes 1.
// Attribute names are matched without regard to case, so "numberpatchrows" sets the rows to 7.
TEST(MeasureChartAttributes, UnknownNamesAndNonNumbers) {
  const struct {
    const char* key;
    const char* value;
    int rows, device, mode;
  } rows[] = {
      {"MeasurementDevice", "No such device", 5, -1, 3},
      {"MeasurementMode", "No such mode", 5, 6, 1},
      {"numberpatchrows", "7", 7, 6, 3},
  };
  for (const auto& row : rows) {
    QMap<QString, QString> attributes = measureChartAttributes();
    // QMap keys are case-sensitive, so the lower-case key would be added beside the original.
    // Removing NumberPatchRows first leaves the lower-case entry as the one source for the rows.
    attributes.remove(QString::fromLatin1(row.key).compare("numberpatchrows") == 0 ? QStringLiteral("NumberPatchRows")
                                                                                  : QString::fromLatin1(row.key));
    attributes.insert(QString::fromLatin1(row.key), QString::fromLatin1(row.value));
    MeasurePrintChartWorkflow read;
    EXPECT_TRUE(read.loadCustomAttributes(attributes)) << row.key;
    EXPECT_EQ(read.numberPatchRows(), row.rows) << row.key;
    EXPECT_EQ(read.testChartInfo().measurementDeviceCode(), row.device) << row.key;
    EXPECT_EQ(read.testChartInfo().getMeasurementMode(), row.mode) << row.key;
  }
}

// The limit itself is accepted and one more is refused: 200 passes, 201 does not. A refused count
// makes the load return false and leaves the previous count in place.
TEST(MeasureChartAttributes, CountsBeyondTheChartLimitsAreRefused) {
  const struct {
    const char* key;
    const char* value;
    bool accepted;
  } rows[] = {
      {"NumberPatchRows", "200", true},   {"NumberPatchColumns", "200", true},
      {"NumberPatchRows", "201", false},  {"NumberPatchColumns", "201", false},
      {"NumberPatchRows", "-1", false},   {"NumberPatchColumns", "2000000000", false},
      // A count that is no whole number is refused whole, never read as 0.
      {"NumberPatchRows", "abc", false},  {"NumberPatchRows", "", false},
      {"NumberPatchColumns", "8x", false}, {"NumberPatchColumns", "1.5", false},
      {"numberpatchrows", "7x", false},
  };
  for (const auto& row : rows) {
    QMap<QString, QString> attributes = measureChartAttributes();
    const bool rowsKey = QString::fromLatin1(row.key).compare(QLatin1String("NumberPatchRows"), Qt::CaseInsensitive) == 0;
    if (rowsKey)
      attributes.remove(QStringLiteral("NumberPatchRows"));
    attributes.insert(QString::fromLatin1(row.key), QString::fromLatin1(row.value));
    MeasurePrintChartWorkflow read;
    // 9 and 8 differ from the 5 and 4 in the attribute set, so a count that was kept cannot be
    // mistaken for one that was loaded.
    read.setNumberPatchRows(9);
    read.setNumberPatchColumns(8);
    EXPECT_EQ(read.loadCustomAttributes(attributes), row.accepted) << row.key << row.value;
    const int value = rowsKey ? read.numberPatchRows() : read.numberPatchColumns();
    const int previous = rowsKey ? 9 : 8;
    // For "200" the count must be 200; for "201" in the rows it must still be 9. The text is
    // converted only for accepted rows of the table.
    EXPECT_EQ(value, row.accepted ? QString::fromLatin1(row.value).toInt() : previous) << row.key << row.value;
  }
}

// The attribute holds the device's name, not its code, and each kind looks the name up among its
// own devices. The name listed for code 12 gives 12 in the reference kind and -1 in the print
// kind, and both loads still return true.
TEST(MeasureChartAttributes, AChartReaderNameKeepsItsCodeInTheReferenceKind) {
  const MeasurementDeviceMap_t readers = DeviceSDKWrapper::chartReaderModelNames();
  QMap<QString, QString> attributes = measureChartAttributes();
  attributes.insert(QStringLiteral("MeasurementDevice"), readers.value(MeasurementDevice(12)));
  MeasureReferenceChartWorkflow reference;
  EXPECT_TRUE(reference.loadCustomAttributes(attributes));
  EXPECT_EQ(reference.testChartInfo().measurementDeviceCode(), 12);
  // The print-chart kind offers no chart reader.
  MeasurePrintChartWorkflow print;
  EXPECT_TRUE(print.loadCustomAttributes(attributes));
  EXPECT_EQ(print.testChartInfo().measurementDeviceCode(), -1);
}

// The workflow's setter refuses a count above the limit and keeps the old one, while the setter of
// the chart info takes it. The rebuild must therefore check again: 100000 rows by 28 columns would
// be 2.8 million patches, and it leaves the list empty instead.
TEST(MeasureChartGrid, ALimitBeyondGeometryBuildsNoPatches) {
  MeasurePrintChartWorkflow workflow;
  workflow.setup();
  EXPECT_FALSE(workflow.setNumberPatchRows(TestChartInfo::kMaxPatchRows + 1));
  EXPECT_EQ(workflow.numberPatchRows(), 18);
  workflow.testChartInfo().setNumberPatchRows(100000);
  workflow.rebuildChartPatches();
  EXPECT_TRUE(workflow.testChartInfo().getCorePatches().isEmpty());
  // Counts within the limits make the same workflow usable again: 2 by 3 gives 6 patches.
  workflow.setNumberPatchRows(2);
  workflow.setNumberPatchColumns(3);
  workflow.rebuildChartPatches();
  EXPECT_EQ(workflow.testChartInfo().getCorePatches().size(), 6);
  workflow.clearChartPatches();
  EXPECT_TRUE(workflow.testChartInfo().getCorePatches().isEmpty());
}

// Cells are 10 units wide and high, so 28 columns by 18 rows cover 280 by 180. The fit rectangle
// keeps its corner at (5, 7) and becomes one cell larger each way, 290 by 190.
TEST(MeasureChartPreview, PrintChartGridOfSamples) {
  MeasurePrintChartWorkflow workflow;
  workflow.setup();
  QGraphicsScene scene;
  QRectF fit(5, 7, 1, 1);
  workflow.drawChartPreview(&scene, QTransform(), fit);
  EXPECT_EQ(scene.sceneRect(), QRectF(0, 0, 280, 180));
  EXPECT_EQ(fit, QRectF(5, 7, 290, 190));
  const QList<QPointF> positions = itemPositions(scene);
  ASSERT_EQ(positions.size(), 18 * 28);
  // The last cell, column 27 and row 17. The x coordinate comes from the column and y from the
  // row.
  EXPECT_TRUE(positions.contains(QPointF(270, 170)));
  EXPECT_TRUE(positions.contains(QPointF(10, 0)));
  auto* sample = dynamic_cast<ColorSample*>(scene.items().first());
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->size(), 10);
  EXPECT_EQ(sample->pen().width(), 0);
  EXPECT_EQ(sample->color(), QColor(Qt::black));
}

// Wide pages are stacked downwards and tall ones placed side by side, one cell apart. For 10 by 20
// the second page starts at y = 110, so row 3, column 4 lies at (40, 140). For 20 by 10 it starts
// at x = 110, which puts the same patch at (150, 30).
TEST(MeasureChartPreview, ReferencePagesStackByShape) {
  const struct {
    int rows, columns;
    QRectF fit;
    QPointF page2Row3Column4;
  } rows[] = {{10, 20, QRectF(0, 0, 200, 210), QPointF(40, 140)}, {20, 10, QRectF(0, 0, 210, 200), QPointF(150, 30)}};
  for (const auto& row : rows) {
    WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 0);
    MeasureReferenceChartWorkflow workflow;
    workflow.setup();
    workflow.setNumberPatchRows(row.rows);
    workflow.setNumberPatchColumns(row.columns);
    workflow.setNumberPatchPages(2);
    workflow.testChartInfo().setCorePatches(
        {placedPatch(2, 3, 4), placedPatch(1, 0, 0), placedPatch(1, -1, 2), placedPatch(1, 2, -1)});
    QGraphicsScene scene;
    // A leftover item that must be gone afterwards; the exact list of positions below would show
    // it.
    scene.addRect(0, 0, 1, 1);
    QRectF fit;
    workflow.drawChartPreview(&scene, QTransform(), fit);
    // Unlike the print-chart preview, the fit rectangle here equals the scene rectangle, with no
    // extra cell.
    EXPECT_EQ(fit, row.fit) << row.rows;
    EXPECT_EQ(scene.sceneRect(), row.fit) << row.rows;
    // Patches without a place are not drawn.
    EXPECT_EQ(itemPositions(scene), (QList<QPointF>{row.page2Row3Column4, QPointF(0, 0)})) << row.rows;
  }
}

// Since setup() is not called, there is no model to draw from. The scene is still emptied, but the
// fit rectangle keeps the caller's values.
TEST(MeasureChartPreview, ReferenceWithoutModelOnlyClears) {
  MeasureReferenceChartWorkflow workflow;
  QGraphicsScene scene;
  scene.addRect(0, 0, 1, 1);
  QRectF fit(1, 2, 3, 4);
  workflow.drawChartPreview(&scene, QTransform(), fit);
  EXPECT_TRUE(scene.items().isEmpty());
  EXPECT_EQ(fit, QRectF(1, 2, 3, 4));
}

TEST(MeasureReferenceChart, LoadButtonOnMeasurementAndDefineChartOnly) {
  MeasureReferenceChartWorkflow workflow;
  // Walks through the numbers from -1 to 80, so a step that wrongly allows the import shows up
  // with its number.
  for (int step = -1; step <= 80; ++step) EXPECT_EQ(workflow.canImport(toStep(step)), step == 8 || step == 57) << step;
  MeasurePrintChartWorkflow print;
  EXPECT_FALSE(print.canImport(Step::DefineChart));
  EXPECT_EQ(workflow.workflowName(), QStringLiteral("DefineReference"));
}

// Devices 11, 12 and 14 bring up the chart reader list. Device 15 is not among the row instruments
// listed below, yet gets their list, so that list also serves as the fallback.
TEST(MeasureReferenceChart, DeviceListFollowsTheChartInstrument) {
  const struct {
    int instrument;
    MeasurementDeviceMap_t expected;
  } rows[] = {{12, DeviceSDKWrapper::chartReaderModelNames()},
              {11, DeviceSDKWrapper::chartReaderModelNames()},
              {14, DeviceSDKWrapper::chartReaderModelNames()},
              {6, DeviceSDKWrapper::rowInstrumentNames()},
              {15, DeviceSDKWrapper::rowInstrumentNames()}};
  for (const auto& row : rows) {
    MeasureReferenceChartWorkflow workflow;
    workflow.testChartInfo().setMeasurementDevice(row.instrument);
    MeasurementDeviceMap_t offered;
    QObject::connect(&workflow, &MeasurePrintChartWorkflow::sgSetDeviceChoices,
                     [&offered](MeasurementDeviceMap_t devices) { offered = devices; });
    workflow.updateDeviceChoices();
    EXPECT_EQ(offered, row.expected) << row.instrument;
  }
  EXPECT_EQ(DeviceSDKWrapper::rowInstrumentNames().keys(),
            (QList<MeasurementDevice>{MeasurementDevice(0), MeasurementDevice(1), MeasurementDevice(2),
                                      MeasurementDevice(4), MeasurementDevice(6), MeasurementDevice(7),
                                      MeasurementDevice(8), MeasurementDevice(9)}));
}

TEST(MeasureChartViews, WithoutADefinePageSetupWorksAndAttachingDoesNothing) {
  // A page left installed by an earlier test would make this one meaningless, so it stops here.
  ASSERT_EQ(gDefinePatchChartView, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  auto* workflow = qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::createInstance(WorkflowKind::MeasureChart));
  ASSERT_NE(workflow, nullptr);
  ASSERT_NE(workflow->measurementModel(), nullptr);
  EXPECT_NE(workflow->measurementModel(), gMeasurementModel);
  // The addresses are compared: the model works on the workflow's own chart info, not on a copy,
  // and so sees changes to it directly.
  EXPECT_EQ(workflow->measurementModel()->testChartInfo(), &workflow->testChartInfo());
  KvCT::ColorValue* target = nullptr;
  EXPECT_TRUE(workflow->targetPatch().targetColor(KvCT::KvCS_RGB, target));
  QSignalSpy green(workflow, &MeasurePrintChartWorkflow::sgWorkflowStepSetGreen);
  workflow->attachViews();
  workflow->detachViews();
  EXPECT_EQ(green.count(), 0);
  WorkFlow::createInstance(WorkflowKind::Unknown);
}

// Creating the workflow connects it with the installed page, and detachViews() undoes that. The
// test sends signals before and after detaching and watches whether the page follows.
TEST(MeasureChartViews, PrintChartWiresTheDefinePage) {
  DefinePageInstalled installed;
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  auto* workflow = qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::createInstance(WorkflowKind::MeasureChart));
  ASSERT_NE(workflow, nullptr);
  EXPECT_FALSE(installed.page.isEditMode());
  EXPECT_EQ(installed.page.form()._cbxDeviceType->count(),
            DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::MeasureChart).size());

  emit workflow->sgSetDeviceChoices(DeviceSDKWrapper::chartReaderModelNames());
  // The new list replaces the entries that were there; it is not added to them.
  EXPECT_EQ(installed.page.form()._cbxDeviceType->count(), 4);

  // The page's preview is the workflow's.
  workflow->setNumberPatchRows(3);
  workflow->setNumberPatchColumns(2);
  emit workflow->measurementModel()->sgTestChartInfoUpdated();
  // Two columns and three rows of 10 units, plus one cell each way, make 30 by 40.
  EXPECT_EQ(installed.page.chartRectangle().size(), QSizeF(30, 40));

  workflow->detachViews();
  workflow->setNumberPatchRows(4);
  emit workflow->measurementModel()->sgTestChartInfoUpdated();
  // Four rows would make the height 50. The old 40 shows that the detached page no longer redraws.
  EXPECT_EQ(installed.page.chartRectangle().size(), QSizeF(30, 40));
  emit workflow->sgSetDeviceChoices(MeasurementDeviceMap_t());
  EXPECT_EQ(installed.page.form()._cbxDeviceType->count(), 4);
}

// Differs from the print kind in three visible ways: the page is in edit mode, the grid starts
// with no rows or columns, and the target patch has no RGB colour.
TEST(MeasureChartViews, ReferenceChartUsesTheReferenceLayoutAndChartReaders) {
  DefinePageInstalled installed;
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  auto* workflow =
      qobject_cast<MeasureReferenceChartWorkflow*>(WorkFlow::createInstance(WorkflowKind::MeasureReferenceChart));
  ASSERT_NE(workflow, nullptr);
  EXPECT_TRUE(installed.page.isEditMode());
  EXPECT_EQ(workflow->numberPatchRows(), 0);
  EXPECT_EQ(workflow->numberPatchColumns(), 0);
  EXPECT_FALSE(workflow->importedFromTessvaneXml());
  EXPECT_EQ(installed.page.form()._cbxDeviceType->count(),
            DeviceSDKWrapper::chartInstrumentNamesForWorkflow(WorkflowKind::MeasureReferenceChart).size());
  // The combo box stores device codes as item data; findData() returns -1 when a code is not
  // offered.
  EXPECT_GE(installed.page.form()._cbxDeviceType->findData(12), 0);
  // The reference kind's target patch has no colour.
  KvCT::ColorValue* target = nullptr;
  EXPECT_FALSE(workflow->targetPatch().targetColor(KvCT::KvCS_RGB, target));
  workflow->setNumberPatchRows(2);
  workflow->setNumberPatchColumns(3);
  // This time the signal comes from the workflow, not from its model. The reference preview adds
  // no extra cell, so 3 columns by 2 rows give 30 by 20.
  emit workflow->sgUpdateView();
  EXPECT_EQ(installed.page.chartRectangle().size(), QSizeF(30, 20));
  workflow->detachViews();
  workflow->setNumberPatchRows(4);
  emit workflow->sgUpdateView();
  EXPECT_EQ(installed.page.chartRectangle().size(), QSizeF(30, 20));
}

// Clearing removes the measured colours but keeps the patches: the first patch can still be read
// afterwards and has a count of 0.
TEST(MeasureChartModel, ClearMeasurementsEmptiesTheCorePatches) {
  MeasurePrintChartWorkflow workflow;
  workflow.setup();
  workflow.setNumberPatchRows(1);
  workflow.setNumberPatchColumns(2);
  workflow.rebuildChartPatches();
  KvCT::Patch& first = workflow.testChartInfo().getCorePatches().first();
  // The check on the return value makes sure that a colour was really added; otherwise the count
  // of 0 at the end would prove nothing.
  ASSERT_TRUE(first.addMeasuredColor(eIlluminationM1, new KvCT::LabColorValue(50, 0, 0, 1, 0)));
  EXPECT_EQ(workflow.testChartInfo().getCorePatches().first().measuredColorCount(), 1);
  workflow.clearMeasurements();
  EXPECT_EQ(workflow.testChartInfo().getCorePatches().first().measuredColorCount(), 0);
}
